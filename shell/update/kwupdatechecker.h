#pragma once

#include "shell/cloud/kwserviceendpoints.h"
#include "shell/mainwindow/kwproductidentity.h"

#include <QtCore/QObject>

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
    // The table's row for product; for a product without one, the next minor version.
    static Rules rulesFor(const KwProductIdentity &product);

    // Sends the version request when forced, or when checking is on and the last request
    // lies more than daysBetweenChecks days back.
    void check(bool force);
    void requestVersions();

public slots:
    void replyReceived(QNetworkReply *reply);

private:
    void offer(const KwVersionRecord &record, bool majorNotice);

    KwProductIdentity m_product;
    Rules m_rules;
    QNetworkAccessManager *m_manager = nullptr;
    int m_timeout = KwServiceEndpoints::defaultTimeout;
};
