/*
 * Answers the form posts of the cloud clients from two public maps, graphics and options, which a
 * test can also fill or inspect directly. The server passes each request to handle, which first
 * applies silentActions and failingActions, then checks the method and picks handleGraphics or
 * handleOptions by the end of the path. Those two read or change the maps and answer in plain
 * text. Records go out as "name:value" fields joined by fieldSeparator, while a list of ids is
 * joined by commas.
 */
#include "kwtestcloudservice.h"

namespace {
const QString fieldSeparator = QStringLiteral("***,***");
const QStringList dataFields = {"data", "data1", "data2", "data3", "data4", "data5"};
// The position in this list ties a name to an index in Options::parts, both when storing and when
// replying, so the order matters.
const QStringList optionFields = {"options", "options1", "options2", "options3", "options4", "options5"};

KwTestHttpServer::Response text(const QString &body)
{
    KwTestHttpServer::Response response;
    response.body = body.toUtf8();
    return response;
}
}

KwTestCloudService::KwTestCloudService(QObject *parent)
    : QObject(parent)
{
    m_server.setHandler([this](const KwTestHttpServer::Request &request) { return handle(request); });
}

void KwTestCloudService::addGraphic(const QString &id, const QString &owner, qint64 created,
                                    const QString &data)
{
    // Replaces a graphic already stored under the id. The creation time is kept as decimal text,
    // like a posted form field, and "list" turns it back into a number.
    graphics[id] = Graphic{{"id", id}, {"owner", owner}, {"user", owner + "-user"},
                           {"tags", "t"}, {"meta", "m"}, {"created", QString::number(created)},
                           {"data", data}, {"thumb", "th"}, {"permissions", ""}, {"product", "0"}};
}

QString KwTestCloudService::optionsKey(const QString &owner, const QString &user,
                                       const QString &product)
{
    // For example owner "ann", user "ann-user" and product "0" give "ann/ann-user/0".
    // handleOptions builds its keys here too, so a test that uses this function reaches the same
    // entry.
    return owner + QLatin1Char('/') + user + QLatin1Char('/') + product;
}

QString KwTestCloudService::recordReply(const QString &id) const
{
    // An unknown id gives an empty graphic and so a record of empty values; handleGraphics
    // therefore checks that the id exists before calling this.
    const Graphic g = graphics.value(id);
    QStringList fields = {"owner:" + g.value("owner"), "user:" + g.value("user"),
                          "tags:" + g.value("tags"), "meta:" + g.value("meta"),
                          "created:" + g.value("created")};
    for (const QString &name : dataFields) {
        // Tests for presence and not for content, so a data field stored empty is still sent.
        if (g.contains(name))
            fields << name + ":" + g.value(name);
    }
    fields << "thumb:" + g.value("thumb") << "permissions:" + g.value("permissions")
           << "product:" + g.value("product") << "id:" + g.value("id");
    return fields.join(fieldSeparator);
}

KwTestHttpServer::Response KwTestCloudService::handle(const KwTestHttpServer::Request &request)
{
    const QString action = request.field("action");
    // Both sets are checked before the method and path, so they apply to any request with that
    // action. An action in both sets gets no answer, because this test comes first.
    if (silentActions.contains(action)) {
        KwTestHttpServer::Response none;
        none.answer = false;
        return none;
    }
    if (failingActions.contains(action)) {
        KwTestHttpServer::Response failure = text("internal error");
        failure.status = 500;
        return failure;
    }
    if (request.method != "POST")
        return KwTestHttpServer::Response{404, "not found"};
    if (request.path.endsWith("/graphicsDatabase.php"))
        return handleGraphics(request);
    if (request.path.endsWith("/optionsDatabase.php"))
        return handleOptions(request);
    return KwTestHttpServer::Response{404, "not found"};
}

KwTestHttpServer::Response KwTestCloudService::handleGraphics(const KwTestHttpServer::Request &request)
{
    const QString action = request.field("action");
    const QString id = request.field("id");
    // The posted form becomes the whole record: fields of an earlier update that are not posted
    // again are gone.
    if (action == "update") {
        Graphic g;
        for (const auto &pair : request.form) {
            if (pair.first != "action")
                g.insert(pair.first, pair.second);
        }
        graphics[id] = g;
        return text("ok");
    }
    if (action == "get")
        return text(graphics.contains(id) ? recordReply(id) : QString());
    if (action == "delete") {
        // Only the owner's request removes the graphic, but the answer is "ok" either way.
        if (graphics.value(id).value("owner") == request.field("owner"))
            graphics.remove(id);
        return text("ok");
    }
    if (action == "list") {
        const qint64 start = request.field("start").toLongLong();
        const qint64 stop = request.field("stop").toLongLong();
        QStringList ids;
        // The map is walked in id order, so successive pages fit together as long as the graphics
        // stay the same. Both time limits are exclusive: with start 100, a graphic created at 100
        // is left out.
        for (const Graphic &g : graphics) {
            const qint64 created = g.value("created").toLongLong();
            if (g.value("owner") == request.field("owner") && created > start && created < stop)
                ids << g.value("id");
        }
        // The partition is an offset into the matching ids, and a missing field counts as 0.
        const int from = request.field("nextPartition").toInt();
        const QStringList page = ids.mid(from, pageSize);
        const bool more = from + pageSize < ids.size();
        // Two fields come before the ids: the next offset and "r", both empty on the last page.
        // With 250 matches and a pageSize of 100, offset 0 starts the reply with "100,r" and
        // offset 200 leaves both empty, as 300 is not below 250.
        QStringList reply = {more ? QString::number(from + pageSize) : QString(), more ? "r" : ""};
        reply += page;
        return text(reply.join(','));
    }
    return KwTestHttpServer::Response{400, "unknown action"};
}

KwTestHttpServer::Response KwTestCloudService::handleOptions(const KwTestHttpServer::Request &request)
{
    const QString key = optionsKey(request.field("owner"), request.field("user"),
                                   request.field("product"));
    const QString action = request.field("action");
    if (action == "getopt") {
        if (!options.contains(key))
            return text(QString());
        const Options stored = options.value(key);
        QStringList fields = {"synctime:" + stored.synctime};
        // Parts beyond the six known names are not sent.
        for (int i = 0; i < stored.parts.size() && i < optionFields.size(); ++i)
            fields << optionFields.at(i) + ":" + stored.parts.at(i);
        return text(fields.join(fieldSeparator));
    }
    if (action == "updateopt") {
        Options stored;
        stored.synctime = request.field("synctime");
        // Walks the known names and not the form, so the parts are stored in name order however
        // the client posted them.
        for (const QString &name : optionFields) {
            if (request.hasField(name))
                stored.parts << request.field(name);
        }
        options[key] = stored;
        return text("ok");
    }
    return KwTestHttpServer::Response{400, "unknown action"};
}
