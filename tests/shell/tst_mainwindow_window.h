/*
 * Stands in for the real window and for the user's dialogs in the window tests. The window's
 * overrides write an entry to a log before they act, so the order of the entries is the order of
 * the calls. Some then go on to the plain window's own step, while others end at the entry. The
 * dialogs take file names from a queue that the test fills beforehand, and keep titles, texts and
 * captions as joined strings for it to compare.
 */
#pragma once

#include "foundation/seams/kwdialogs.h"
#include "shell/mainwindow/kwplainwindow.h"

#include <QtCore/QFile>
#include <QtCore/QStringList>
#include <QtWidgets/QDialog>

#include <functional>

// The plain window with every hook the frame calls written to a log, and the older
// document form written as a marker file so the tests can tell which form was chosen.
class LoggingWindow : public KwPlainWindow
{
public:
    // The default list holds just a program name, so a test that passes nothing gets a window with
    // no file or mode argument.
    explicit LoggingWindow(const QStringList &arguments = {QStringLiteral("KwDraw7")})
    {
        setArguments(arguments);
    }

    QStringList log;
    // Read when createMenus runs, so a test has to change it before the menus are built.
    bool withClipboard = true;

    void createMenus() override
    {
        log << "createMenus";
        createStandardMenus(withClipboard, true);
    }

    void createGraphics() override { log << "createGraphics"; KwPlainWindow::createGraphics(); }
    void createActions() override { log << "createActions"; KwPlainWindow::createActions(); }
    void actionsCreated() override { log << "actionsCreated"; }
    void createToolBars() override { log << "createToolBars"; KwPlainWindow::createToolBars(); }
    void createCentralWidget() override
    {
        log << "createCentralWidget";
        KwPlainWindow::createCentralWidget();
    }
    void newGraphic() override { log << "newGraphic"; KwPlainWindow::newGraphic(); }
    void runInterview() override { log << "runInterview"; }
    // Reports success without opening the path, so the caller goes on as if the related file had
    // been read.
    bool openRelatedFile(const QString &path) override
    {
        log << "openRelatedFile " + path;
        return true;
    }
    void openOLEFile() override { log << "openOLEFile"; }
    void openFile(const QString &path) override
    {
        log << "openFile " + path;
        KwPlainWindow::openFile(path);
    }
    void checkClipboardForGraphic() override { log << "checkClipboardForGraphic"; }
    void greenTick() override { log << "greenTick"; }
    void greenTickCopy() override { log << "greenTickCopy"; }
    void saveSelectedToID(KwGraphicCollection *) override { log << "saveSelectedToID"; }
    void saveFileToCloud() override { log << "saveFileToCloud"; }
    void copyWordTemplateFileToUserProfile(bool interactive) override
    {
        // The flag is logged as a digit: "copyWordTemplate 1" for an interactive call,
        // "copyWordTemplate 0" for a quiet one.
        log << QStringLiteral("copyWordTemplate %1").arg(interactive);
    }
    bool saveFile(const QString &path) override
    {
        log << "saveFile " + path;
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write(QByteArray(4, '\0') + "LEGACY");
        file.close();
        // Reached after the file could be opened; a failed open returns earlier and leaves the
        // current file as it was.
        setCurrentFile(path);
        return true;
    }
};

// Answers the file dialogs from a queue and records every message box.
class ScriptedDialogs : public KwDialogs
{
public:
    QStringList fileNames;
    QStringList messages; // "title|text"
    QStringList captions; // "caption|dir|filter" of every file dialog

    int message(QWidget *, Icon, const QString &title, const QString &text, int, int defaultButton) override
    {
        messages << title + QLatin1Char('|') + text;
        return defaultButton;
    }
    QString openFileName(QWidget *, const QString &caption, const QString &dir,
                         const QString &filter, QString *) override
    {
        captions << caption + QLatin1Char('|') + dir + QLatin1Char('|') + filter;
        // Names are taken from the front, one per dialog. An empty queue gives a null string,
        // which is how Qt's file dialogs report a cancel.
        return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
    }
    QString saveFileName(QWidget *, const QString &caption, const QString &dir,
                         const QString &filter, QString *) override
    {
        captions << caption + QLatin1Char('|') + dir + QLatin1Char('|') + filter;
        return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
    }
    // Runs before the dialog is accepted, so a test can read or fill its widgets. It may stay
    // unset.
    std::function<void(QDialog *)> onExec;

    int exec(QDialog *dialog) override
    {
        if (onExec)
            onExec(dialog);
        dialog->accept();
        return QDialog::Accepted;
    }
};
