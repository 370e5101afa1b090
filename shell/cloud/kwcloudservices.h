#pragma once

#include "shell/cloud/kwgraphicdatabasecloud.h"
#include "shell/cloud/kwgraphicsyncservice.h"
#include "shell/cloud/kwoptionssyncservice.h"
#include "shell/mainwindow/kwframeservices.h"

class KwGraphicDatabaseLocal;

// The frame's network services on the maker's web services: the window's own cloud
// client (single fetches and deletes), the graphic synchronisation and the options
// synchronisation. There is no update checker among them yet, so checkForUpdates() does
// nothing.
class KwCloudServices : public KwFrameServices
{
    Q_OBJECT

public:
    // local is the window's store, not owned; product the running program's number.
    KwCloudServices(KwGraphicDatabaseLocal *local, int product, QObject *parent = nullptr);

    void setIdentity(const QString &owner, const QString &userName) override;
    void startOptionsDownload() override;
    void settingsFileChanged(const QString &path) override;
    void syncGraphics(bool all) override;
    void checkForUpdates(bool verbose) override;
    void requestRecord(const QString &id) override;
    void deleteRecord(const QString &owner, const QString &id) override;

    KwGraphicDatabaseCloud &cloud() { return m_cloud; }
    KwGraphicSyncService &graphicSync() { return m_graphicSync; }
    KwOptionsSyncService &optionsSync() { return m_optionsSync; }

private:
    KwGraphicDatabaseCloud m_cloud;
    KwGraphicSyncService m_graphicSync;
    KwOptionsSyncService m_optionsSync;
};
