/*
 * Sends graphic operations to the graphics service, one network manager per request, and turns the
 * answers into signals. Each operation passes its fields to send() together with the slot for the
 * answer; the slot calls readAnswer(), which takes the body, releases the reply and reports a
 * failure through requestFailed. A listing runs from event to event: getList() emits one page and
 * calls requestList() with the continuation it read, until there is none. The page counters and
 * the set of seen pages belong to the object, so a second listing must not start before the first
 * has ended.
 */
#include "shell/cloud/kwgraphicdatabasecloud.h"

#include "shell/cloud/kwformpost.h"

#include "foundation/number/kwnumberconversion.h"
#include "shell/kwshelllog.h"

#include <QtCore/QCryptographicHash>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>

#include <cmath>

namespace {

QString wholeNumber(qint64 value)
{
    // A double holds whole numbers exactly up to 9007199254740992 (2 to the power of 53), so
    // values within that range pass unchanged.
    return numberToText(double(value));
}
}

KwGraphicDatabaseCloud::KwGraphicDatabaseCloud(QObject *parent)
    : QObject(parent)
{
}

void KwGraphicDatabaseCloud::send(const KwFormPost::Fields &fields, AnswerSlot answer)
{
    const QUrl service = KwServiceEndpoints::graphicsService();
    if (service.isEmpty()) {
        // No service address: nothing is sent, and the request fails as unanswered.
        QString action;
        // The answer slot is not called in this case, so the action is taken from the fields to
        // name the failed request.
        for (const auto &field : fields) {
            if (field.first == QLatin1String("action"))
                action = field.second;
        }
        // Queued, so that the signal comes after the caller has returned, as a failure from the
        // network would. With this as its context, the call is dropped if the object is deleted
        // first.
        QMetaObject::invokeMethod(this, [this, action] { emit requestFailed(action, 0); },
                                  Qt::QueuedConnection);
        return;
    }
    // The slot is connected to the manager, not to the reply, so a manager must carry this one
    // request only; readAnswer() disposes of both.
    QNetworkAccessManager *manager = KwFormPost::newManager(this);
    connect(manager, &QNetworkAccessManager::finished, this, answer);
    KwFormPost::post(manager, service, fields, m_timeout);
}

bool KwGraphicDatabaseCloud::readAnswer(QNetworkReply *reply, const char *action, QByteArray *body)
{
    // Failure and status are noted before the reply is released. The body is taken even after a
    // failure, because finish() is also what schedules the reply and its manager for deletion.
    const bool failed = KwFormPost::failed(reply);
    const int status = KwFormPost::httpStatus(reply);
    *body = KwFormPost::finish(reply);
    if (failed) {
        // The reply can still be asked for its error text: its deletion waits for the event loop.
        qWarning("KwGraphicDatabaseCloud: \"%s\" failed (HTTP status %d): %s", action, status,
                 qPrintable(reply->errorString()));
        emit requestFailed(QString::fromLatin1(action), status);
        return false;
    }
    qCDebug(kwShellLog) << "reply" << *body;
    return true;
}

QStringList KwGraphicDatabaseCloud::dataParts(const QString &data)
{
    QStringList parts;
    // The last part takes what remains: were partLength 10, then 25 characters would give parts of
    // 10, 10 and 5.
    for (int at = 0; at < data.size(); at += partLength)
        parts << data.mid(at, partLength);
    // Empty data still yields one empty part, so that insertRecord() sends a "data" field in every
    // case.
    if (parts.isEmpty())
        parts << QString();
    return parts;
}

// True means only that the record was handed to send(); the outcome follows as insertFinished, or
// as requestFailed with the action "update".
bool KwGraphicDatabaseCloud::insertRecord(const KwGraphicsDatabaseRecord &r)
{
    // parseRecord() turns data of this length into an empty record, so such a record could not be
    // read back and is not sent.
    if (r.data.size() >= dataLimit) {
        qWarning("KwGraphicDatabaseCloud::insertRecord: %s refused, its data (%d characters) "
                 "does not fit the service",
                 qPrintable(r.id), int(r.data.size()));
        return false;
    }
    KwFormPost::Fields fields = {
        {QStringLiteral("id"), r.id},
        {QStringLiteral("tags"), r.tags},
        {QStringLiteral("owner"), r.owner},
        {QStringLiteral("user"), r.username},
        {QStringLiteral("product"), numberToText(r.product)},
        {QStringLiteral("permissions"), r.permissions},
        {QStringLiteral("created"), wholeNumber(r.created)},
        {QStringLiteral("meta"), r.meta},
    };
    const QStringList parts = dataParts(r.data);
    qCDebug(kwShellLog) << "DataString" << r.data;
    qCDebug(kwShellLog) << "DataList" << parts;
    for (int i = 0; i < parts.size(); ++i) {
        // Three parts are named data, data1 and data2. parseRecord() knows names up to data5, so
        // partLength and dataLimit together must keep the parts to six.
        const QString name = i == 0 ? QStringLiteral("data") : QStringLiteral("data%1").arg(i);
        fields.append({name, parts.at(i)});
    }
    fields.append({QStringLiteral("thumb"), r.thumb});
    fields.append({QStringLiteral("action"), QStringLiteral("update")});
    send(fields, &KwGraphicDatabaseCloud::insertRecordFinished);
    qCDebug(kwShellLog) << "Inserted Cloud Record" << r.id << r.created;
    return true;
}

// The returned record is always empty, as the fetch has only been started. The reply's text comes
// later with recordAvailable, in the form parseRecord() takes apart.
KwGraphicsDatabaseRecord KwGraphicDatabaseCloud::getRecord(const QString &id)
{
    qCDebug(kwShellLog) << "KwGraphicDatabaseCloud::getRecord " << id;
    send({{QStringLiteral("id"), id}, {QStringLiteral("action"), QStringLiteral("get")}},
         &KwGraphicDatabaseCloud::getRecordFinished);
    return KwGraphicsDatabaseRecord();
}

// True says nothing about the outcome: a failure is reported later by requestFailed with the
// action "delete", and a success raises no signal.
bool KwGraphicDatabaseCloud::deleteRecord(const QString &owner, const QString &id)
{
    send({{QStringLiteral("id"), id},
          {QStringLiteral("owner"), owner},
          {QStringLiteral("action"), QStringLiteral("delete")}},
         &KwGraphicDatabaseCloud::deleteRecordFinished);
    qCDebug(kwShellLog) << "delete cloud record" << id;
    return true;
}

void KwGraphicDatabaseCloud::requestList(const QString &owner, const QString &user, qint64 start,
                                         qint64 stop, const QString &nextPartition,
                                         const QString &nextRow)
{
    const KwFormPost::Fields fields = {
        {QStringLiteral("owner"), owner},
        {QStringLiteral("user"), user},
        {QStringLiteral("start"), wholeNumber(start)},
        {QStringLiteral("stop"), wholeNumber(stop)},
        {QStringLiteral("action"), QStringLiteral("list")},
        {QStringLiteral("nextRow"), nextRow},
        {QStringLiteral("nextPartition"), nextPartition},
    };
    qCDebug(kwShellLog) << KwFormPost::body(fields);
    // Two empty tokens mean the first page of a new listing. Resetting on a continuation as well
    // would keep the limits and the repetition test in getList() from ever taking hold.
    if (nextPartition.isEmpty() && nextRow.isEmpty()) {
        m_listPages = 0;
        m_listedIds = 0;
        m_seenPages.clear();
    }
    send(fields, &KwGraphicDatabaseCloud::getList);
    // The answer brings only the tokens of the next page, so getList() needs these values to
    // repeat the same query.
    m_owner = owner;
    m_user = user;
    m_start = start;
    m_stop = stop;
}

void KwGraphicDatabaseCloud::getRecordFinished(QNetworkReply *reply)
{
    QByteArray body;
    if (readAnswer(reply, "get", &body))
        emit recordAvailable(QString::fromUtf8(body));
}

void KwGraphicDatabaseCloud::insertRecordFinished(QNetworkReply *reply)
{
    QByteArray body;
    if (readAnswer(reply, "update", &body))
        emit insertFinished();
}

void KwGraphicDatabaseCloud::deleteRecordFinished(QNetworkReply *reply)
{
    QByteArray body;
    // The body is not used, but the call releases the reply and its manager and reports a failure.
    readAnswer(reply, "delete", &body);
}

void KwGraphicDatabaseCloud::getList(QNetworkReply *reply)
{
    const int status = KwFormPost::httpStatus(reply);
    QByteArray body;
    if (!readAnswer(reply, "list", &body))
        return;
    const QString text = QString::fromUtf8(body);
    qCDebug(kwShellLog) << status << "reply" << text;
    QStringList pieces = text.split(QLatin1Char(','), Qt::KeepEmptyParts);
    // The first two pieces are the continuation, the rest identifiers: "p,r,a,b" lists a and b. An
    // empty body splits into one piece, and two pieces or fewer hold no identifiers, so the
    // listing ends.
    if (pieces.size() <= 2) {
        emit cloudListComplete();
        return;
    }
    m_nextPartition = pieces.takeFirst();
    m_nextRow = pieces.takeFirst();
    // A page is known by its continuation and by its identifiers: either repeating means
    // the server goes round in circles.
    const auto digest = [](const QString &text) {
        // A digest takes 20 bytes however long the page is, which keeps the set of seen pages
        // small.
        return QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1);
    };
    const QByteArray tokens = digest(QStringLiteral("next:") + m_nextPartition
                                     + QLatin1Char(',') + m_nextRow);
    // The prefixes keep the two kinds of digest apart in the one set, so a continuation cannot be
    // taken for a list of identifiers with the same text.
    const QByteArray ids = digest(QStringLiteral("ids:") + pieces.join(QLatin1Char(',')));
    ++m_listPages;
    m_listedIds += pieces.size();
    // Without a partition token no further page is requested, so only the identifiers of such a
    // page are compared.
    const bool repeated = (!m_nextPartition.isEmpty() && m_seenPages.contains(tokens))
        || m_seenPages.contains(ids);
    // The counters already include this page: were m_maximumPages 3, the fourth page would be
    // refused before its identifiers are emitted.
    if (repeated || m_listPages > m_maximumPages || m_listedIds > m_maximumIds) {
        qWarning("KwGraphicDatabaseCloud: listing ended at page %d (%d identifiers): %s",
                 m_listPages, m_listedIds,
                 repeated ? "the page repeats an earlier one" : "beyond the listing's limits");
        // cloudListComplete is not emitted here, so a receiver can tell a listing cut short from a
        // whole one.
        emit requestFailed(QStringLiteral("list"), status);
        return;
    }
    m_seenPages.insert(tokens);
    m_seenPages.insert(ids);
    emit partialCloudListAvailable(pieces);
    if (m_nextPartition.isEmpty())
        emit cloudListComplete();
    else
        requestList(m_owner, m_user, m_start, m_stop, m_nextPartition, m_nextRow);
}

KwGraphicsDatabaseRecord KwGraphicDatabaseCloud::parseRecord(const QString &reply)
{
    KwGraphicsDatabaseRecord record;
    const QStringList records = reply.split(KwFormPost::recordSeparator, Qt::SkipEmptyParts);
    // Only the first record is read, and it has to begin with its owner; other text, or an empty
    // reply, gives a default record.
    if (records.isEmpty() || !records.first().startsWith(QLatin1String("owner:")))
        return record;
    const QStringList pieces = records.first().split(KwFormPost::fieldSeparator, Qt::KeepEmptyParts);
    qCDebug(kwShellLog) << "cloud record" << pieces;

    enum class Field { Owner, User, Tags, Meta, Created, Data, DataPart, Thumb, Permissions,
                       Product, Id };
    struct Key
    {
        const char *text;
        Field field;
    };
    // Each key includes its colon, so "data:" does not match a piece beginning with "data1:", and
    // the order of the table has no effect.
    static const Key keys[] = {
        {"owner:", Field::Owner}, {"user:", Field::User}, {"tags:", Field::Tags},
        {"meta:", Field::Meta}, {"created:", Field::Created}, {"data:", Field::Data},
        {"data1:", Field::DataPart}, {"data2:", Field::DataPart}, {"data3:", Field::DataPart},
        {"data4:", Field::DataPart}, {"data5:", Field::DataPart}, {"thumb:", Field::Thumb},
        {"permissions:", Field::Permissions}, {"product:", Field::Product}, {"id:", Field::Id},
    };
    for (const QString &piece : pieces) {
        for (const Key &key : keys) {
            const QLatin1String name(key.text);
            if (!piece.startsWith(name))
                continue;
            // Cut after the key alone, so a value may contain colons itself: "meta:a:b" gives a:b.
            const QString value = piece.mid(name.size());
            switch (key.field) {
            case Field::Owner: record.owner = value; break;
            case Field::User: record.username = value; break;
            case Field::Tags: record.tags = value; break;
            case Field::Meta: record.meta = value; break;
            case Field::Created: {
                const double number = textToNumber(value, false);
                // A number beyond 64 bits (or not a number) cannot be a time: keep unset.
                record.created = std::isfinite(number) && std::fabs(number) < 9.2e18
                                     ? qint64(number) : -1;
                break;
            }
            // This assigns while the numbered parts append, so the pieces have to arrive with
            // "data:" first and the parts in ascending order.
            case Field::Data: record.data = value; break;
            case Field::DataPart:
                // A part of just three hyphens adds nothing: data:AB, data1:CD and data2:--- give
                // ABCD.
                if (value != QLatin1String("---"))
                    record.data += value;
                break;
            case Field::Thumb: record.thumb = value; break;
            case Field::Permissions: record.permissions = value; break;
            case Field::Product: {
                const double number = textToNumber(value, false);
                // The bound lies just below 2147483647, the largest 32-bit int, so the conversion
                // cannot overflow; text that is no finite number gives -1 too.
                record.product = std::isfinite(number) && std::fabs(number) < 2.1e9 ? int(number) : -1;
                break;
            }
            case Field::Id: record.id = value; break;
            }
        }
    }
    // Tested on the joined data, since the single parts do not show the total; a record too long
    // is returned as an empty one, not cut short.
    if (record.data.size() >= dataLimit)
        return KwGraphicsDatabaseRecord();
    return record;
}
