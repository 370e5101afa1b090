#pragma once

#include "shell/mainwindow/kwmainwindow.h"

// The least derived window the frame needs: the standard actions, menus and tool bars, a
// document of plain pages, and the current document form for reading and writing. Each
// program runs on it until its own window exists. The older document form belongs to the
// program's own window; this one refuses it with a message.
class KwPlainWindow : public KwMainWindow
{
    Q_OBJECT

public:
    explicit KwPlainWindow(const KwProductIdentity &product = KwProductIdentity::drawing(),
                           bool scrolledPage = true, QWidget *parent = nullptr);

    void createActions() override;
    void createToolBars() override;
    void createMenus() override;
    void actionsCreated() override;
    void createGraphics() override;
    void focusReturnedHook() override;
    void updateManageToolBar() override;

    bool saveFile(const QString &path) override;
    bool readFile(const QString &path, KwGraphicCollection *collection,
                  QByteArray *geometry) override;
    int readForMerge(const QString &path, QByteArray *geometry) override;
    void applyState(const QByteArray &geometry) override;

    QToolBar *manageToolBar() const { return m_manageToolBar; }

public slots:
    void toolsPreferences() override;
    void editGraphic() override;
    void editSelection(KwGraphicBase *graphic) override;
    void newGraphic() override;
    void newCopyGraphic() override;
    void cleanUp() override;

private:
    void addPage(KwGraphicBase *page);

    QToolBar *m_manageToolBar = nullptr;
};
