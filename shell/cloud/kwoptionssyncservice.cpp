/*
 * Keeps the application's settings file in step with a copy held by the options service, using the
 * file's modification time against the copy's "synctime". downloadOptions() posts the query and
 * optionsDownloaded() decides: a newer copy is applied value by value, an older one is replaced by
 * an upload of the local file. The text travels as base64 cut into numbered parts. Local-only keys
 * are removed before sending, and isOptionValue() filters what comes in. optionsSyncComplete()
 * ends each download, while the answer to an upload is only logged.
 */
#include "shell/cloud/kwoptionssyncservice.h"

#include "foundation/number/kwnumberconversion.h"
#include "foundation/record/kwsettingscheck.h"
#include "shell/cloud/kwformpost.h"
#include "shell/kwshelllog.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryFile>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtCore/QTextCodec>
#include <QtCore/QTextStream>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>

#include <cmath>

namespace {

// The path follows from the organisation and application names, which must be set before this is
// called.
QString settingsFileName()
{
    return QSettings().fileName();
}

// Index 0 gives "options" and index 2 gives "options2". Upload and download share these names, so
// both have to change together.
QString partName(int index)
{
    return index == 0 ? QStringLiteral("options") : QStringLiteral("options%1").arg(index);
}

// Top-level keys of a Qt INI file are written in its "[General]" section.
bool isSectionLine(const QString &line)
{
    return line.trimmed().startsWith(QLatin1Char('['));
}

bool isGeneralSection(const QString &line)
{
    return line.trimmed() == QLatin1String("[General]");
}

// Compares the trimmed text before the first "=", case-sensitively; a line without "=" holds no
// key.
bool isLocalKeyLine(const QString &line)
{
    const int equals = line.indexOf(QLatin1Char('='));
    if (equals < 0)
        return false;
    return KwOptionsSyncService::localOnlyKeys().contains(line.left(equals).trimmed());
}

// The lines of text, ends kept, less its top-level local-only key lines.
QStringList withoutLocalLines(const QString &text)
{
    QStringList kept;
    // Keys before the first section header are top-level keys too.
    bool inGeneral = true;
    int from = 0;
    while (from < text.size()) {
        int end = text.indexOf(QLatin1Char('\n'), from);
        // The end lies just past the line break, so each line keeps its own and joining the kept
        // lines restores the rest of the text unchanged. A last line without a break runs to the
        // end of the text.
        end = end < 0 ? text.size() : end + 1;
        const QString line = text.mid(from, end - from);
        from = end;
        if (isSectionLine(line))
            inGeneral = isGeneralSection(line);
        else if (inGeneral && isLocalKeyLine(line))
            continue;
        kept.append(line);
    }
    return kept;
}
}

KwOptionsSyncService::KwOptionsSyncService(int product, QObject *parent)
    : QObject(parent)
    , m_product(product)
{
}

// These keys are taken out of the text before an upload. The way in needs no separate test for
// them, because isOptionValue() refuses top-level keys.
QStringList KwOptionsSyncService::localOnlyKeys()
{
    return {QStringLiteral("Credentials"), QStringLiteral("CredentialKey")};
}

QString KwOptionsSyncService::withoutLocalKeys(const QString &text)
{
    return withoutLocalLines(text).join(QString());
}

// Decides whether a fetched value may replace a local one. It must be in a group, outside the
// machine's own groups, and neither its key nor its text may point to a place. "Editor/fontSize"
// with "12" passes; "Editor/lastFolder" is refused by its name.
bool KwOptionsSyncService::isOptionValue(const QString &key, const QVariant &value)
{
    const QStringList names = key.split(QLatin1Char('/'));
    // Top-level keys (user names, recent files, the window, the login) are the machine's.
    if (names.size() < 2)
        return false;
    static const QStringList machineGroups = {
        QStringLiteral("General"), QStringLiteral("Services"), QStringLiteral("Sync"),
        QStringLiteral("Updates"), QStringLiteral("Credentials"), QStringLiteral("Galleries"),
    };
    if (machineGroups.contains(names.first(), Qt::CaseInsensitive))
        return false;
    // Names that say a key holds a place, whatever its group.
    static const QRegularExpression placeName(
        QStringLiteral("location|folder|path|director|file|database|address|url|server|host|"
                       "proxy|credential|password"),
        QRegularExpression::CaseInsensitiveOption);
    for (const QString &name : names) {
        if (placeName.match(name).hasMatch())
            return false;
    }
    // Values that are a path or an address: absolute paths of either system, a home
    // folder, anything with a scheme.
    static const QRegularExpression place(
        QStringLiteral("^\\s*([/\\\\~]|[A-Za-z]:[/\\\\]|file:)|://"),
        QRegularExpression::CaseInsensitiveOption);
    if (value.userType() == QMetaType::QUrl)
        return false;
    QStringList texts;
    if (value.userType() == QMetaType::QStringList)
        texts = value.toStringList();
    else if (value.userType() == QMetaType::QString || value.userType() == QMetaType::QByteArray)
        texts << value.toString();
    // One entry that is a place refuses the whole list.
    for (const QString &text : texts) {
        if (place.match(text).hasMatch())
            return false;
    }
    return true;
}

QList<QPair<QString, QVariant>> KwOptionsSyncService::optionValues(const QString &text)
{
    QList<QPair<QString, QVariant>> values;
    // QSettings reads INI only from a file. A damaged value of the copy would reach Qt's
    // unchecked readers as soon as its section is read: such entries are left out first.
    QTemporaryFile file(QDir::temp().filePath(QStringLiteral("kwoptions-XXXXXX.ini")));
    if (!file.open())
        return values;
    file.write(KwSettingsCheck::withoutDamagedValues(text.toUtf8(),
                                                     QStringLiteral("the options service's copy")));
    // Closing flushes the text to disk before QSettings reads it by name. The temporary file is
    // removed when it goes out of scope, after the QSettings object declared below it.
    file.close();
    const QSettings fetched(file.fileName(), QSettings::IniFormat);
    for (const QString &key : fetched.allKeys()) {
        const QVariant value = fetched.value(key);
        if (isOptionValue(key, value))
            values.append({key, value});
        else
            qCDebug(kwShellLog) << "KwOptionsSyncService: fetched key kept local" << key;
    }
    return values;
}

int KwOptionsSyncService::applyOptionValues(const QString &fetched)
{
    const QList<QPair<QString, QVariant>> values = optionValues(fetched);
    QSettings settings;
    int changed = 0;
    for (const auto &pair : values) {
        // Equal values are not set again: a changed value makes QSettings rewrite the file, and
        // that moves the modification time which optionsDownloaded() compares with "synctime". The
        // count returned covers only real changes.
        if (settings.value(pair.first) == pair.second)
            continue;
        settings.setValue(pair.first, pair.second);
        ++changed;
    }
    settings.sync();
    return changed;
}

// Returns a null string for anything that is not a complete copy, which the caller tests with
// isNull(). Ten bytes encode to 16 characters, so an answer of 15 is refused, and a length of
// encodedLimit or more is refused just as uploadOptions() refuses to send it.
QString KwOptionsSyncService::decodeOptions(const QString &encoded)
{
    // Parts are cut at multiples of four characters; a length between them means a cut.
    if (encoded.isEmpty() || encoded.size() >= encodedLimit || encoded.size() % 4 != 0)
        return QString();
    const auto decoded = QByteArray::fromBase64Encoding(encoded.toUtf8(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (decoded.decodingStatus != QByteArray::Base64DecodingStatus::Ok || decoded.decoded.isEmpty())
        return QString();
    QTextCodec::ConverterState state;
    const QString text = QTextCodec::codecForName("UTF-8")->toUnicode(
        decoded.decoded.constData(), decoded.decoded.size(), &state);
    // remainingChars catches a text that ends in the middle of a multi-byte character,
    // invalidChars a byte sequence that is not UTF-8.
    if (state.invalidChars != 0 || state.remainingChars != 0)
        return QString();
    return text;
}

// Gives 0 when there is no file yet, so a stored copy with a positive "synctime" counts as newer.
qint64 KwOptionsSyncService::settingsFileTime()
{
    const QFileInfo info(settingsFileName());
    return info.exists() ? info.lastModified().toMSecsSinceEpoch() : 0;
}

void KwOptionsSyncService::downloadOptions()
{
    if (!KwServiceEndpoints::isConfigured()) {
        // No service: nothing to fetch; the start-up goes on as after an empty answer.
        QMetaObject::invokeMethod(this, &KwOptionsSyncService::optionsSyncComplete,
                                  Qt::QueuedConnection);
        return;
    }
    const KwFormPost::Fields fields = {
        {QStringLiteral("owner"), m_owner},
        {QStringLiteral("user"), m_user},
        {QStringLiteral("product"), numberToText(m_product)},
        {QStringLiteral("action"), QStringLiteral("getopt")},
    };
    qCDebug(kwShellLog) << KwFormPost::body(fields);
    // Each request has a manager of its own, so the answers to "getopt" and "updateopt" reach
    // different slots.
    QNetworkAccessManager *manager = KwFormPost::newManager(this);
    connect(manager, &QNetworkAccessManager::finished, this,
            &KwOptionsSyncService::optionsDownloaded);
    KwFormPost::post(manager, KwServiceEndpoints::optionsService(), fields, m_timeout);
}

void KwOptionsSyncService::optionsDownloaded(QNetworkReply *reply)
{
    const bool failed = KwFormPost::failed(reply);
    const int status = KwFormPost::httpStatus(reply);
    const QString text = QString::fromUtf8(KwFormPost::finish(reply));
    if (failed) {
        // Not an empty store: the local file must not be sent over a copy we did not see.
        qWarning("KwOptionsSyncService: \"getopt\" failed (HTTP status %d): %s", status,
                 qPrintable(reply->errorString()));
        emit optionsSyncComplete();
        return;
    }

    qint64 synctime = 0;
    // Filled with empty texts so that each part can be stored by its index, in whatever order the
    // fields arrive.
    QStringList parts;
    for (int i = 0; i < partCount; ++i)
        parts << QString();
    if (!text.isEmpty()) {
        const QStringList pieces = text.split(KwFormPost::fieldSeparator, Qt::KeepEmptyParts);
        for (const QString &piece : pieces) {
            if (piece.startsWith(QLatin1String("synctime:"))) {
                const double number = textToNumber(piece.mid(9), false);
                // Converting a double outside the range of qint64 is undefined, and 9.2e18 lies
                // just below its maximum. A number that is not finite or too large becomes 0, like
                // a missing one.
                synctime = std::isfinite(number) && std::fabs(number) < 9.2e18 ? qint64(number) : 0;
                continue;
            }
            for (int i = partCount - 1; i >= 0; --i) {
                // The colon belongs to the compared name, so "options:" does not match a piece
                // such as "options2:QUJD", which puts "QUJD" into parts[2].
                const QString name = partName(i) + QLatin1Char(':');
                if (piece.startsWith(name)) {
                    parts[i] = piece.mid(name.size());
                    break;
                }
            }
        }
        // The settings' contents are not logged, only their size.
        qCDebug(kwShellLog) << "Retrieved Options" << synctime << parts.join(QString()).size()
                            << "characters";
    }
    // Joined before decoding, because the upload cuts the encoded text as a whole and not the
    // settings.
    const QString fetched = decodeOptions(parts.join(QString()));

    // Also the time that uploadOptions() sends. With a file time of 5000 and a "synctime" of 4000
    // the file is uploaded with 5000, and a later download that returns 5000 finds both in step.
    // An empty answer counts as 0: an existing file is uploaded, and without a file 0 equals 0 and
    // nothing is sent.
    m_localTime = settingsFileTime();
    if (synctime > m_localTime) {
        qCDebug(kwShellLog) << "NEW SETTINGS" << m_localTime - synctime;
        if (fetched.isNull()) {
            qWarning("KwOptionsSyncService: the stored options are empty, cut short or "
                     "undecodable; the local settings are kept");
        } else {
            // Applied whether or not the debug line is on.
            const int taken = applyOptionValues(fetched);
            qCDebug(kwShellLog) << "option values taken" << taken;
        }
    } else if (synctime == m_localTime) {
        qCDebug(kwShellLog) << "Cloud and local settings already in sync";
    } else {
        qCDebug(kwShellLog) << "Cloud sync earlier - upload local options"
                            << m_localTime - synctime;
        uploadOptions(readSettingsAsString());
    }
    // Does not wait for an upload started above; that answer goes to uploadOptionsFinished().
    emit optionsSyncComplete();
}

void KwOptionsSyncService::uploadLocalOptions()
{
    // uploadOptions() sends m_localTime without reading it anew, so it has to be refreshed first.
    m_localTime = settingsFileTime();
    uploadOptions(readSettingsAsString());
}

// True means only that the request was posted. m_localTime must already hold the time of the
// settings file that text came from.
bool KwOptionsSyncService::uploadOptions(const QString &text)
{
    if (!KwServiceEndpoints::isConfigured())
        return false;
    const QString encoded = QString::fromLatin1(withoutLocalKeys(text).toUtf8().toBase64());
    // Measured after encoding, which makes four characters of every three bytes. A text of exactly
    // encodedLimit is refused too, since decodeOptions() would not accept it back.
    if (encoded.size() >= encodedLimit) {
        qWarning("KwOptionsSyncService::uploadOptions: the settings (%d encoded characters) do "
                 "not fit the service; not sent", int(encoded.size()));
        return false;
    }
    QStringList parts;
    // A text four characters longer than partLength gives a full "options" and an "options1" of
    // four characters. An empty text gives no part, so one empty part is added below to keep the
    // "options" field in the form.
    for (int at = 0; at < encoded.size(); at += partLength)
        parts << encoded.mid(at, partLength);
    if (parts.isEmpty())
        parts << QString();
    qCDebug(kwShellLog) << "DataList" << parts.size() << "parts";

    KwFormPost::Fields fields = {
        {QStringLiteral("owner"), m_owner},
        {QStringLiteral("user"), m_user},
        {QStringLiteral("product"), numberToText(m_product)},
    };
    for (int i = 0; i < parts.size(); ++i)
        fields.append({partName(i), parts.at(i)});
    // A double holds a present-day time in milliseconds exactly, so the value can come back equal
    // to the file's time.
    fields.append({QStringLiteral("synctime"), numberToText(double(m_localTime))});
    fields.append({QStringLiteral("action"), QStringLiteral("updateopt")});
    QNetworkAccessManager *manager = KwFormPost::newManager(this);
    connect(manager, &QNetworkAccessManager::finished, this,
            &KwOptionsSyncService::uploadOptionsFinished);
    KwFormPost::post(manager, KwServiceEndpoints::optionsService(), fields, m_timeout);
    return true;
}

// Only logs the outcome: no signal tells the caller of a failure, and nothing is sent again from
// here.
void KwOptionsSyncService::uploadOptionsFinished(QNetworkReply *reply)
{
    const bool failed = KwFormPost::failed(reply);
    const int status = KwFormPost::httpStatus(reply);
    const QByteArray body = KwFormPost::finish(reply);
    if (failed)
        qWarning("KwOptionsSyncService: \"updateopt\" failed (HTTP status %d): %s", status,
                 qPrintable(reply->errorString()));
    else
        qCDebug(kwShellLog) << "reply" << body;
}

// Gives the file's raw INI text, with line ends turned into "\n" by text mode, as
// withoutLocalLines() expects.
QString KwOptionsSyncService::readSettingsAsString()
{
    QFile file(settingsFileName());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    QTextStream stream(&file);
    return stream.readAll();
}

// Replaces the whole file, unlike applyOptionValues(), which sets single keys. Keys that text
// lacks are gone afterwards, local-only ones included, so text must be a complete settings file.
void KwOptionsSyncService::writeStringToSettings(const QString &text)
{
    QFile file(settingsFileName());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return;
    file.write(KwSettingsCheck::withoutDamagedValues(text.toUtf8(), settingsFileName()));
}
