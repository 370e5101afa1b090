/*
 * Carries an update check from the decision to ask through to the dialog. check() decides whether
 * a request is due, requestVersions() sends it and notes the day, and the network manager's
 * finished signal later brings the answer to replyReceived(). There the page is read line by line,
 * and records that fit the running product and its rules go to offer(). Dates kept in the settings
 * space out the automatic checks, and a failed request shows the user nothing.
 */
#include "shell/update/kwupdatechecker.h"

#include "foundation/seams/kwclock.h"
#include "foundation/seams/kwdialogs.h"
#include "shell/cloud/kwformpost.h"
#include "shell/cloud/kwserviceendpoints.h"
#include "shell/update/kwupdateavailabledlg.h"
#include "shell/update/kwversionrecord.h"
#include "shell/kwshelllog.h"

#include <QtCore/QDate>
#include <QtCore/QDebug>
#include <QtCore/QSettings>
#include <QtCore/QStringList>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

namespace {
// The first offered minor must stay above the program's own minor, because replyReceived()
// compares records with this number and not with the running minor. With 3, a program at 7.002 is
// offered 7.003 but not 7.002.
const KwUpdateChecker::Rules updateRules[] = {
    // product, first offered minor, days between checks, days between major notices
    {0, 3, 7, 30}, // the drawing program, 7.002
    {1, 3, 7, 30}, // the equation program, 6.002
};

const QString updatesGroup = QStringLiteral("Updates");

// An invalid date (missing or unreadable) lies before every date.
bool liesBeforeToday(const QDate &date, const QDate &today)
{
    return !date.isValid() || date < today;
}
} // namespace

KwUpdateChecker::KwUpdateChecker(const KwProductIdentity &product, QObject *parent)
    : QObject(parent)
    , m_product(product)
    , m_rules(rulesFor(product))
{
}

KwUpdateChecker::Rules KwUpdateChecker::rulesFor(const KwProductIdentity &product)
{
    for (const Rules &rules : updateRules) {
        if (rules.product == product.number())
            return rules;
    }
    qWarning("KwUpdateChecker::rulesFor: no update rules for product %d", product.number());
    // A program at 7.002 without a row gets 3 here, with the same 7 and 30 days as the table rows.
    return Rules {product.number(), product.minorVersion() + 1, 7, 30};
}

void KwUpdateChecker::check(bool force)
{
    QSettings settings;
    settings.beginGroup(updatesGroup);
    if (force) {
        settings.endGroup();
        requestVersions();
        return;
    }
    const bool enabled = settings.value(QStringLiteral("CheckForUpdates"), true).toBool();
    const QDate lastCheck = settings.value(QStringLiteral("LastCheck")).toDate();
    settings.endGroup();
    const QDate today = KwClock::now().date();
    // A missing date stays invalid through addDays() and counts as before today, so a first check
    // is due at once. With 7 days, a request sent on the 1st gives the 8th, and the next one can
    // go out from the 9th.
    if (enabled && liesBeforeToday(lastCheck.addDays(m_rules.daysBetweenChecks), today))
        requestVersions();
}

void KwUpdateChecker::requestVersions()
{
    // Returning without an address leaves LastCheck alone, so the check stays due.
    const QUrl page = KwServiceEndpoints::versionPage();
    if (page.isEmpty()) {
        qCDebug(kwShellLog) << "KwUpdateChecker: no service address set; no update check";
        return;
    }
    if (!m_manager) {
        m_manager = new QNetworkAccessManager(this);
        // Connected once, together with creating the manager; connecting per request would handle
        // each later reply several times.
        connect(m_manager, &QNetworkAccessManager::finished, this,
                &KwUpdateChecker::replyReceived);
        KwFormPost::prepareManager(m_manager);
    }
    KwFormPost::limitSize(m_manager->get(KwFormPost::request(page, m_timeout)));
    // Written when sent: a failed request also waits for the next interval.
    QSettings settings;
    settings.setValue(updatesGroup + QStringLiteral("/LastCheck"), KwClock::now().date());
}

void KwUpdateChecker::replyReceived(QNetworkReply *reply)
{
    // Only a 2xx answer of the allowed size is the page; anything else offers nothing.
    const bool failed = KwFormPost::failed(reply);
    const QByteArray body = KwFormPost::readBody(reply);
    const QString page = failed ? QString() : QString::fromUtf8(body);
    // Deletion waits for the event loop, so the status can still be read below.
    reply->deleteLater();
    if (failed) {
        qWarning("KwUpdateChecker: the version page could not be read (HTTP status %d)",
                 KwFormPost::httpStatus(reply));
        return;
    }

    const QStringList lines = page.split(QLatin1Char('\n'), Qt::KeepEmptyParts);
    for (const QString &line : lines) {
        KwVersionRecord record;
        // The result can be ignored: a line that fails to parse leaves noProduct, which the next
        // test skips.
        record.parse(line);
        if (record.product() != m_product.number())
            continue;
        if (record.majorVersion() == m_product.majorVersion() && record.minorVersion() >= m_rules.firstOfferedMinor) {
            offer(record, false);
        } else if (record.majorVersion() > m_product.majorVersion()) {
            QSettings settings;
            settings.beginGroup(updatesGroup);
            // Read again here, so a forced check with checking switched off can still offer a
            // minor update but no new major version.
            if (!settings.value(QStringLiteral("CheckForUpdates"), true).toBool())
                continue;
            const QDate today = KwClock::now().date();
            const QDate lastMajor = settings.value(QStringLiteral("LastCheckMajor")).toDate();
            settings.endGroup();
            if (liesBeforeToday(lastMajor.addDays(m_rules.daysBetweenMajorNotices), today))
                offer(record, true);
            settings.setValue(updatesGroup + QStringLiteral("/LastCheckMajor"), today);
        }
    }
}

void KwUpdateChecker::offer(const KwVersionRecord &record, bool majorNotice)
{
    KwUpdateAvailableDlg dialog(m_product);
    dialog.setVersions(record.majorVersion(), record.minorVersion());
    dialog.setUrls(record.downloadUrl(), record.whatsNewUrl());
    if (majorNotice)
        dialog.showMajorNotice(record.majorVersion());
    KwDialogs::instance()->exec(&dialog);
}
