#pragma once

#include "shell/cloud/kwgraphicdatabasecloud.h"
#include "shell/cloud/kwgraphicsyncservice.h"
#include "shell/cloud/kwoptionssyncservice.h"
#include "shell/mainwindow/kwframeservices.h"
#include "shell/mainwindow/kwproductidentity.h"
#include "shell/update/kwupdatechecker.h"

class KwGraphicDatabaseLocal;

// The frame's network services on the maker's web services: the window's own cloud
// client (single fetches and deletes), the graphic synchronisation, the options
// synchronisation and the update check.
class KwCloudServices : public KwFrameServices
{
    Q_OBJECT

public:
    // local is the window's store, not owned; product the running program.
    KwCloudServices(KwGraphicDatabaseLocal *local, const KwProductIdentity &product,
                    QObject *parent = nullptr);

    // While "Services/baseAddress" names no address, every operation below sends nothing:
    // the options count as downloaded, fetches answer empty, the rest does nothing.
    bool isAvailable() const override;
    void setIdentity(const QString &owner, const QString &userName) override;
    void startOptionsDownload() override;
    void settingsFileChanged(const QString &path) override;
    void syncGraphics(bool all) override;
    void checkForUpdates(bool force) override;
    void requestRecord(const QString &id) override;
    void deleteRecord(const QString &owner, const QString &id) override;

    KwGraphicDatabaseCloud &cloud() { return m_cloud; }
    KwGraphicSyncService &graphicSync() { return m_graphicSync; }
    KwOptionsSyncService &optionsSync() { return m_optionsSync; }
    KwUpdateChecker &updateChecker() { return m_updateChecker; }

private:
    KwGraphicDatabaseCloud m_cloud;
    KwGraphicSyncService m_graphicSync;
    KwOptionsSyncService m_optionsSync;
    KwUpdateChecker m_updateChecker;
};
