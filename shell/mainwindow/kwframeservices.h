#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

// The network side of the main window: the cloud graphics store, the graphic and option
// synchronisation services and the update checker. The frame only drives them through
// this interface; the window takes one with setServices() and does without while none is
// given (no synchronisation, no update check, options count as downloaded at once).
class KwFrameServices : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~KwFrameServices() override = default;

    // False while the services have nowhere to go (no service address set): they then send
    // nothing, and the window says so once.
    virtual bool isAvailable() const { return true; }
    // Owner and user name of the account, for the stores and both synchronisations.
    virtual void setIdentity(const QString &owner, const QString &userName) = 0;
    // Starts the download of the stored options ("getopt"); ends with optionsSyncComplete().
    virtual void startOptionsDownload() = 0;
    // The settings file changed: send the options to the options service.
    virtual void settingsFileChanged(const QString &path) = 0;
    // Synchronises recent graphics (all of them when all is set) with the cloud store.
    virtual void syncGraphics(bool all) = 0;
    // The update check: asks the version page when forced, else only when automatic
    // checking is on and the last request is old enough.
    virtual void checkForUpdates(bool force) = 0;
    // Asks the cloud store for the record of id; its reply text arrives as
    // recordAvailable(), an empty text when the request failed. Without a cloud store
    // the reply is empty at once.
    virtual void requestRecord(const QString &id)
    {
        Q_UNUSED(id);
        emit recordAvailable(QString());
    }
    // Deletes the owner's record of id from the cloud store.
    virtual void deleteRecord(const QString &owner, const QString &id)
    {
        Q_UNUSED(owner);
        Q_UNUSED(id);
    }

signals:
    void optionsSyncComplete();
    void recordAvailable(const QString &reply);
};
