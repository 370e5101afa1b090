/*
 * Forwards the frame's calls to the member services and passes their results back as the frame's
 * own signals. Single fetches and deletes go through m_cloud, the other calls to the two
 * synchronisations and the update checker. Graphic synchronisation, deletes, changed settings and
 * update checks do nothing without a service address. A fetch and the options download are passed
 * on regardless, because each of them owes an answer.
 */
#include "shell/cloud/kwcloudservices.h"

KwCloudServices::KwCloudServices(KwGraphicDatabaseLocal *local, const KwProductIdentity &product,
                                 QObject *parent)
    : KwFrameServices(parent)
    , m_cloud(this)
    , m_graphicSync(local, QString(), this)
    , m_optionsSync(product.number(), this)
    , m_updateChecker(product, this)
{
    connect(&m_optionsSync, &KwOptionsSyncService::optionsSyncComplete, this,
            &KwFrameServices::optionsSyncComplete);
    connect(&m_cloud, &KwGraphicDatabaseCloud::recordAvailable, this,
            &KwFrameServices::recordAvailable);
    // A fetch that failed is answered like one that found nothing.
    connect(&m_cloud, &KwGraphicDatabaseCloud::requestFailed, this,
            [this](const QString &action, int) {
                // Only a failed fetch is answered: a failed delete must not look like the result
                // of a fetch still under way.
                if (action == QLatin1String("get"))
                    emit recordAvailable(QString());
            });
}

bool KwCloudServices::isAvailable() const
{
    return KwServiceEndpoints::isConfigured();
}

void KwCloudServices::setIdentity(const QString &owner, const QString &userName)
{
    // Both synchronisations get the same identity, so that graphics and options belong to one
    // owner and user.
    m_graphicSync.setOwner(owner);
    m_graphicSync.setUser(userName);
    m_optionsSync.setOwner(owner);
    m_optionsSync.setUser(userName);
}

void KwCloudServices::startOptionsDownload()
{
    m_optionsSync.downloadOptions();
}

void KwCloudServices::settingsFileChanged(const QString &)
{
    if (isAvailable())
        m_optionsSync.uploadLocalOptions();
}

void KwCloudServices::syncGraphics(bool all)
{
    if (!isAvailable())
        return;
    if (all)
        m_graphicSync.startFullSync();
    else
        m_graphicSync.startRecentSync();
}

void KwCloudServices::checkForUpdates(bool force)
{
    if (isAvailable())
        m_updateChecker.check(force);
}

void KwCloudServices::requestRecord(const QString &id)
{
    // Without a service the cloud client answers the fetch as failed, later.
    m_cloud.getRecord(id);
}

void KwCloudServices::deleteRecord(const QString &owner, const QString &id)
{
    if (isAvailable())
        m_cloud.deleteRecord(owner, id);
}
