#pragma once

#include "shell/mainwindow/kwproductidentity.h"

#include <QtCore/QObject>
#include <QtCore/QUrl>

class QNetworkAccessManager;
class QNetworkReply;
struct KwVersionRecord;

// Asks the maker's version page whether a newer version of the running program exists
// and shows the update dialog when one does. Shared by both programs: the product number
// and version come from the program's identity, the offer rules from a table by product.
// Settings group "Updates": "CheckForUpdates" (missing reads as on), "LastCheck" (day the
// last request was sent), "LastCheckMajor" (day of the last new-major reply).
class KwUpdateChecker : public QObject
{
    Q_OBJECT

public:
    struct Rules
    {
        int product;
        int firstOfferedMinor; // within the running major version
        int daysBetweenChecks; // an automatic check waits until more days have passed
        int daysBetweenMajorNotices;
    };

    explicit KwUpdateChecker(const KwProductIdentity &product, QObject *parent = nullptr);

    // The rules for the running program.
    const Rules &rules() const { return m_rules; }
    static Rules rulesFor(int product);

    // Sends the version request when forced, or when checking is on and the last request
    // lies more than daysBetweenChecks days back.
    void check(bool force);
    void requestVersions();

    // The version page; the maker's site unless set (tests).
    QUrl versionPage() const;
    void setVersionPage(const QUrl &url) { m_versionPage = url; }

public slots:
    void replyReceived(QNetworkReply *reply);

private:
    void offer(const KwVersionRecord &record, bool majorNotice);

    KwProductIdentity m_product;
    Rules m_rules;
    QNetworkAccessManager *m_manager = nullptr;
    QUrl m_versionPage;
};
