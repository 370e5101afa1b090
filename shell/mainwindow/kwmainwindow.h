#pragma once

#include "foundation/image/kwimageid.h"
#include "shell/database/kwgraphicdatabaselocal.h"
#include "shell/graphics/kwgraphicsdatabaserecord.h"
#include "shell/mainwindow/kwproductidentity.h"

#include <QtCore/QByteArray>
#include <QtCore/QFileSystemWatcher>
#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QProgressDialog>

#include <array>
#include <functional>

class KwFilmStrip;
class KwFrameServices;
class KwGraphicBase;
class KwGraphicCollection;
class KwImageDownloader;
class KwScrollArea;
class QAction;
class QMenu;
class QPushButton;
class QToolBar;
class QUrl;

// The main-window frame both programs derive from. It owns the document (a graphic
// collection made by the derived window), the film strip, the standard actions, menus and
// tool bars, and runs the start-up sequence; a derived window supplies the graphics, its
// own actions and menus and the reading of document files through the virtual hooks.
class KwMainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // Start modes fixed by the command line.
    enum Mode { Normal = 0, NewObject = 1, EditObject = 2, UpdateObject = 4 };

    // The standard actions, in the order createStandardActions() makes them.
    enum StandardAction {
        NewGraphic,
        CloneGraphic,
        FileNew,
        FileOpen,
        FileMerge,
        ExportDatabase,
        MergeDatabase,
        FileClose,
        FileSave,
        FilePrint,
        EditCopy,
        EditCut,
        EditPaste,
        GreenTick,
        GreenTickDataUrl,
        RedCross,
        ConnectExternal,
        EditUndo,
        EditRedo,
        HelpOnline,
        HelpFile,
        HelpManual,
        HelpQuickReference,
        HelpWhatsNew,
        RegisterNewsletter,
        RegisterTutorials,
        CheckForUpdates,
        WordIntegration,
        VisitSite,
        ConnectWord,
        ConnectPowerpoint,
        ConnectOneNote,
        ConnectPages,
        ConnectKeynote,
        ConnectLibreOffice,
        ConnectMathML,
        ConnectLatex,
        ConnectOther,
        ConnectBreak,
        OpenConnectedFolder,
        ConvertWordDocument,
        ConvertFolder,
        About,
        ViewHistory,
        SyncRecent,
        SyncAll,
        Exit,
        SelectAll,
        Preferences,
        RerunInterview,
        StandardActionCount
    };

    // Forms of a document file, recognised from its first bytes.
    enum class DocumentForm { Unreadable, Current, Drawing, Older };
    // What an action of the window runs.
    using Command = void (*)(KwMainWindow &window);

    static constexpr int recentFileCount = 9;

    KwMainWindow(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags(),
                 bool scrolledPage = false,
                 const KwProductIdentity &product = KwProductIdentity::drawing());
    ~KwMainWindow() override;

    const KwProductIdentity &product() const { return m_product; }

    virtual void startUp();
    // The command line read by startUp(), index 0 being the program: the application's
    // arguments unless others were set (a launcher handing over its own).
    QStringList arguments() const;
    void setArguments(const QStringList &arguments);
    // Set by startUp() when the command line asked only for the Word integration: the
    // caller ends the process with code 0 without showing the window.
    bool quitRequested() const { return m_quitRequested; }

    virtual void openFile(const QString &path);
    virtual void createActions() = 0;
    virtual void createToolBars() = 0;
    virtual void createMenus() = 0;
    virtual void actionsCreated() = 0;
    virtual void createGraphics() = 0;
    virtual void focusReturnedHook() = 0;
    virtual void fillStandardMenus(bool withClipboard, bool unused);
    virtual void updateManageToolBar() = 0;
    virtual void createCentralWidget();

    // Services of the network Parts; not owned. Connects their signals to the window.
    void setServices(KwFrameServices *services);
    KwFrameServices *services() const { return m_services; }
    KwGraphicDatabaseLocal &localStore() { return m_localStore; }
    // Fetches images that a copied web page only refers to; its completion reaches
    // imageDownloaded().
    KwImageDownloader *imageDownloader() const { return m_imageDownloader; }

    KwGraphicCollection *collection() const { return m_collection; }
    KwFilmStrip *filmStrip() const { return m_filmStrip; }
    QWidget *centralPart() const { return m_central; }
    KwScrollArea *scrollArea() const { return m_scrollArea; }
    QAction *action(StandardAction which) const { return m_actions[which]; }
    const QList<QAction *> &saveAsActions() const { return m_saveAsActions; }
    const QList<QAction *> &recentFileActions() const { return m_recentFileActs; }
    QAction *recentSeparator() const { return m_recentSeparator; }
    QMenu *fileMenu() const { return m_fileMenu; }
    QMenu *editMenu() const { return m_editMenu; }
    QMenu *toolsMenu() const { return m_toolsMenu; }
    QMenu *helpMenu() const { return m_helpMenu; }
    QMenu *resourcesMenu() const { return m_resourcesMenu; }
    QMenu *saveAsMenu() const { return m_saveAsMenu; }
    QMenu *connectMenu() const { return m_connectMenu; }
    QToolBar *graphsToolBar() const { return m_graphsToolBar; }
    QToolBar *connectToolBar() const { return m_connectToolBar; }
    QPushButton *historyButton() const { return m_historyButton; }
    QPushButton *publicButton() const { return m_publicButton; }
    QPushButton *linkButton() const { return m_linkButton; }
    QPushButton *propertiesButton() const { return m_propertiesButton; }
    const QTimer &syncTimer() const { return m_syncTimer; }
    const QFileSystemWatcher &settingsWatcher() const { return m_settingsWatcher; }

    int mode() const { return m_mode; }
    QString oleFile() const { return m_oleFile; }
    QString currentFile() const { return m_curFile; }
    bool isAutoSave() const { return m_autoSave; }
    void setAutoSave(bool autoSave) { m_autoSave = autoSave; }
    bool startedWithFile() const { return m_startedWithFile; }
    bool isModified() const { return m_modified; }
    bool optionsSynced() const { return m_optionsSynced; }
    bool cropImages() const { return m_cropImages; }
    bool scrolledPage() const { return m_scrolledPage; }
    QImage thumbImage() const { return m_thumbImage; }

    // Office connection: the current target (0 none, see ConnectTarget), the remembered
    // default and the office document last connected.
    enum ConnectTarget {
        NoTarget = 0, WordTarget, PowerpointTarget, PagesTarget, KeynoteTarget, FileTarget,
        OneNoteTarget, LibreOfficeTarget, MathMLTarget, LatexTarget
    };
    int connectionTarget() const { return m_connectionTarget; }
    int defaultTarget() const { return m_defaultTarget; }
    QString connectedFile() const { return m_connectedFile; }
    // The record of the graphic last loaded by identifier; setPublic() stores it again.
    const KwGraphicsDatabaseRecord &loadedRecord() const { return m_currentRecord; }
    // The busy dialog of a pending cloud load; none otherwise.
    QProgressDialog *cloudProgressDialog() const { return m_cloudProgress; }
    // Reads the connect hand-off file (single use) and connects to the document it names.
    bool readConnectedDocument();
    // Writes "UP" or "NO" for the office side after 750 ms.
    void writeOleStatus(bool updated);
    void updateConnectIcon();
    // Name of a product number in messages.
    static QString productName(int product);
    // Greyscale 100 x 66 PNG of image, base64 text: the stored thumbnail.
    // The stored thumbnail text of a picture: 100 x 66 pixels at most, grey, PNG, base64;
    // of the beginning of a picture far longer than that when beginning is set.
    static QString thumbTextOf(const QImage &image, bool beginning = false);
    // Ends the process at once with status 0 (inserted-object runs); tests replace it.
    static void setProcessExit(std::function<void(int)> exit);

    // Owner and user name stamped on graphics and given to the stores: the user's own
    // name setting ("userName") and the cloud user name ("cloudUserName"), empty when unset.
    static QString ownerName();
    static QString cloudUserName();
    // Stores the cloud user name at once and hands it to the services.
    void setCloudUserName(const QString &name);
    // A name offered when there is none yet: letters and digits of the login or owner
    // name followed by a number.
    static QString suggestedUserName();

    DocumentForm documentForm(const QString &path) const;
    // Whether a file is read in the current form: by its first bytes where they are the
    // current form's or begin with streamHead (the program's stream form, which Save As
    // writes whatever suffix is typed), else by its suffix.
    bool readsInCurrentForm(const QString &path, const QByteArray &streamHead) const;
    // The file-system path of a file in the temporary folder; empty when name is not a
    // plain file name (a separator, "." or "..").
    static QString tempFilePath(const QString &name);
    // The status text shown once at start-up while no service address is set.
    static QString noServiceMessage();
    // The status text after a graphic went into the local store.
    static QString storedInHistoryMessage();
    // The status text when the local store could not take a graphic.
    static QString notStoredMessage();

    void restoreStartState();
    // The name ends in one of this program's document suffixes (either form, any case).
    bool isOwnDocumentName(const QString &path) const;
    // Opens a document named on the command line, or refuses it with one message.
    void openNamedDocument(const QString &path);
    void connectFilmStrip();
    void createStandardActions();
    void createStandardMenus(bool withClipboard, bool unused);
    void createStandardToolBars();
    void selectCurrentInFilmStrip();
    // Moves the pages read for a merge from scratch into the window's collection (hidden,
    // remembering the window's rectangle); answers how many.
    int adoptMergedPages(KwGraphicCollection &scratch);
    // After a read: connects every page's repaints, refills the film strip, makes sure a
    // page exists and is current, and restores the saved window geometry.
    void attachPages(const QByteArray &geometry);
    // Whether a graphic of the document other than besides has the identifier id.
    bool holdsOtherGraphic(const QString &id, const KwGraphicBase *besides) const;
    // The window geometry a document saved, put back where it was saved: Qt moves a
    // window saved within 20 pixels of the screen's top down by that much, for a title bar
    // it supposes there, so that without a window manager (no frame at all) every Open
    // moved the window down.
    void restoreDocumentGeometry(const QByteArray &geometry);
    // A new graphic of the collection holding a copy of the current one (a blank one when
    // there is none), for the window to add; null without a collection.
    KwGraphicBase *createCopyOfCurrentGraphic();
    void documentChanged();

    virtual void mergeFile(const QString &path, bool showMessage);
    virtual bool saveFile(const QString &path) = 0;
    virtual bool writeFile(const QString &path, bool verbose);
    // A failed read is told to the user once: by the reader through refuseRead() when it
    // has its own message (a file of a refused old form), else by the open.
    virtual bool readFile(const QString &path, KwGraphicCollection *collection,
                          QByteArray *geometry) = 0;
    virtual int readForMerge(const QString &path, QByteArray *geometry) = 0;
    virtual void applyState(const QByteArray &geometry) = 0;
    virtual void graphicRecordHook(const KwGraphicsDatabaseRecord &record);

    void setCurrentFile(const QString &fileName);
    void updateRecentFileActions();
    static QString strippedName(const QString &path);

    // Reads a document of the current form ("kwdx" magic, three version bytes, the
    // collection's block, geometry, state) into collection; false, with the collection
    // left as it was, for another form or a damaged file. Derived readFile() uses it.
    bool readCurrentForm(const QString &path, KwGraphicCollection *collection,
                         QByteArray *geometry);
    // A reader's own refusal of a file: the open or merge shows it in place of its own
    // message, once the open document is back on screen.
    void refuseRead(const QString &title, const QString &text);

public slots:
    virtual void update();
    virtual void runInterview();
    virtual void rerunInterview();
    virtual void graphicModified(KwGraphicBase *graphic);
    virtual void toolsPreferences() = 0;
    virtual void editGraphic() = 0;
    virtual void editSelection(KwGraphicBase *graphic) = 0;
    virtual void newGraphic() = 0;
    virtual void newCopyGraphic() = 0;
    virtual void sync();
    virtual void syncAll();
    virtual void finishedOptionsSync();
    virtual void syncOptions(const QString &path);
    virtual void cleanUp() = 0;
    virtual void changeSelection(KwGraphicBase *graphic);
    virtual void loadFromIDHelper();
    virtual void fileNew();
    virtual void fileNewEmpty();
    virtual void fileOpen();
    virtual void fileMerge();
    virtual void fileClose();
    // File > Close: asks about unsaved changes first, and leaves an unnamed document, so
    // that a Save after it asks for a name instead of writing the empty document over
    // the file just closed.
    void closeDocument();
    virtual bool fileSave();
    virtual bool fileSaveAs();
    virtual bool fileSaveAsEx();
    virtual bool fileSaveAsVerbose();
    virtual void editSelectAll();
    virtual void editUndo();
    virtual void editRedo();
    virtual void editCut();
    virtual void editPaste();
    // Opens the file of the recent-file action that sent the signal.
    virtual void openRecentFile();
    virtual void connectToMathML();
    virtual void connectToLatex();
    virtual void deleteGraphic(KwGraphicBase *deletedWidget);
    virtual void hideFilmStrip();
    virtual void showFilmStrip();
    // Decodes the stored thumbnail of id into thumbImage(); returns its creation date.
    QString fillThumbImage(const QString &id);

    // Hooks of the office connection, clipboard and store commands. The frame calls them
    // at the points below; they do nothing until those commands are built into the window.
    virtual void suspendFocusIn();
    virtual void greenTick();
    virtual void greenTickCopy();
    virtual void saveSelectedToID(KwGraphicCollection *collection);
    virtual void saveFileToCloud();
    virtual bool openRelatedFile(const QString &path);
    virtual void openOLEFile();
    // Takes a graphic from the clipboard that another program put there (a picture with
    // a graphic's identifier, HTML carrying one, or the identifier as text); a clipboard
    // this program filled itself is passed over.
    virtual void checkClipboardForGraphic();
    virtual void copyWordTemplateFileToUserProfile(bool interactive = true);
    // The clipboard is checked when the program becomes active again after another
    // program had the focus for more than a second, not when the focus comes back from
    // the program's own dialogs and menus; a command running then (a modal dialog or a
    // menu open, or the focus in another of the program's windows) defers the check
    // until the focus is back in this window with no command running.
    virtual void focusChanged(QWidget *old, QWidget *now);
    // Looks for a graphic's identifier in an image taken from the clipboard.
    virtual void focusInHelper(const QImage &image);
    // The clipboard names a graphic of the open document (one copied from it): that
    // graphic becomes the current one, and nothing is loaded over the current graphic.
    // False when no graphic of the document has the identifier.
    bool showDocumentGraphic(const QUuid &id);
    // The image downloader finished: its bytes, read as an image (null when they are
    // none), go to focusInHelper().
    virtual void imageDownloaded();

    // Store commands.
    virtual bool saveGraphicRecord(KwGraphicsDatabaseRecord &record);
    virtual void saveToID(KwGraphicBase *graphic);
    void kwCloudSave(KwGraphicBase *graphic);
    void kwCloudSaveAndClip();
    virtual void loadFromID(const KwImageID &info);
    virtual void cloudRecordReceived(const QString &reply);
    virtual void cancelCloudRequest();
    virtual void loadCloudRecord(const QString &reply);
    virtual void deleteID(const QString &id);
    void setPublic();
    virtual void fileExportDatabase();
    virtual void fileMergeDatabase();
    virtual void mergeDatabase(const QString &path, bool report);

    // Clipboard, export and printing.
    virtual void editCopy();
    virtual bool fileExport();
    virtual bool fileSaveAsSVG();
    virtual void filePrint();
    virtual void writeBitmap(bool prepareArgument);

    // Office connection and inserted-object runs.
    virtual void connectToFile();
    virtual void connectToWord();
    virtual void connectToPowerpoint();
    virtual void connectToOneNote();
    virtual void connectToPages();
    virtual void connectToKeynote();
    virtual void connectToLibreMath();
    virtual void connectToOther();
    virtual void connectBreak();
    virtual void _saveDefaultConnect();
    virtual void openConnectedFolder();
    virtual bool mergeOLEConvertFiles(const QString &documentPath);
    virtual void greenTickDataURL();
    virtual void redCross();

    // Conversion of graphics embedded in Word documents.
    virtual void extractFromWordOLE();
    virtual void extractFromWordOLEtoDatabase();
    virtual void extractFromSubdirectoryToDatabase();

    // Help menu, about box and update check (kwhelpcommands.cpp). The help slots open
    // their document with openHelpDocument(); "%APP%" in a target is the program's folder.
    virtual void checkForUpdates(bool force = false);
    virtual void helpCheckForUpdates();
    virtual void helpOnlineHelp();
    virtual void helpReadFile();
    virtual void helpReadPDF();
    virtual void helpReadQuickRef();
    virtual void helpReadWhatsNew();
    virtual void helpRegisterNorvaneNews();
    virtual void helpRegisterEmailTutes();
    void visitVarnelSite();
    void about();
    void openHelpDocument(const QString &target);

    // The dialogs on stored graphics (kwgraphicdialogcommands.cpp).
    virtual void viewHistory();
    void editGraphicProperties();
    void followLink();
    virtual void changeUsername();

signals:
    void undoRedoCalled();
    void needFocus();
    void clearClipboard();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

    // Connects an action's triggered() to a command of the window.
    void connectCommand(QAction *action, Command command);
    // QWidget::restoreGeometry, the window then kept within its screen's free area as
    // the dialogs are (KwScrolledForm::windowArea): a geometry saved on a larger screen
    // or at a smaller scale would put the status bar and the film strip off the screen.
    void restoreWindowGeometry(const QByteArray &geometry);
    // A window larger than its screen's free area made to fit it, and moved onto it.
    void keepOnScreen();
    // The programs ask this before a changed document is replaced or the program ends:
    // Save (true once saved), Discard (true, the changes are given up) or Cancel (false:
    // everything stays as it was). *discarded tells the second case. An inserted object
    // is never asked about: it goes back to its document instead (the green tick).
    bool saveChangesFirst(bool *discarded = nullptr);
    // Changes the document's file lacks: the collection is modified, or changes went
    // to the graphics history only.
    bool hasUnsavedChanges() const;
    // The file named by the action that sent the signal (a recent-file entry); empty
    // for another sender. Taken before anything is asked: a save rewrites the actions.
    QString recentFileOfSender() const;
    // Opens a recent file as the recent-file entries do.
    void openRecentPath(const QString &path);
    // File > Open, a recent file and closing as the programs run them: the question
    // above first. Changes given up for an open that then brings no other document (the
    // file dialog cancelled, the file refused) are still there, and still unsaved. The
    // interview has no parent: left open, it would keep the program running with no
    // window of its own, so it closes with the window.
    void fileOpenAfterQuestion();
    void openRecentFileAfterQuestion();
    void closeAfterQuestion(QCloseEvent *event, QWidget *interview);
    // Tells in the status bar which file a save wrote, and in which folder.
    void reportSaved(const QString &path);
    // After a picture of the current graphic was asked for at dpi: the status bar says
    // when it was made at a lower resolution, or (made false) could not be made for want
    // of memory.
    void reportPictureResolution(bool made, int dpi);
    // Hands a help address to the desktop; a message says so when nothing opens it.
    void openOrSay(const QUrl &url);
    // Ends the process (or calls the replacement set by setProcessExit).
    void exitProcess(int status);

    QImage m_thumbImage;
    KwGraphicCollection *m_collection = nullptr;
    QWidget *m_central = nullptr;
    KwScrollArea *m_scrollArea = nullptr;
    QString m_oleFile;
    KwGraphicDatabaseLocal m_localStore;
    KwFrameServices *m_services = nullptr;
    KwImageDownloader *m_imageDownloader = nullptr;
    QFileSystemWatcher m_settingsWatcher;
    QString m_connectedFile;
    quint8 m_connectionTarget = 0;
    int m_defaultTarget = 1;
    int m_mode = Normal;
    KwGraphicsDatabaseRecord m_currentRecord;
    // While a record of another graphic is loaded over the current one (the history):
    // the current one keeps its identity when that graphic is open too (loadFromID).
    bool m_loadKeepsIdentity = false;
    QPointer<QProgressDialog> m_cloudProgress;
    qint64 m_focusOutAt = 0; // KwClock milliseconds when the application last lost the focus
    // The window the focus left the application from; a window of the program's that is
    // hidden by the time the focus comes back took the focus away with it.
    QPointer<QWidget> m_focusLeftFrom;
    // The program became active after another program; the check waits for a command.
    bool m_clipboardCheckDue = false;
    // A graphic made for a record the clipboard named: it stays only when the record
    // loads into it (also from the cloud, later).
    QPointer<KwGraphicBase> m_pageForLoad;
    QPointer<KwGraphicBase> m_pageBeforeLoad;

    std::array<QAction *, StandardActionCount> m_actions {};
    QList<QAction *> m_saveAsActions;
    QList<QAction *> m_recentFileActs;
    QAction *m_recentSeparator = nullptr;
    QMenu *m_saveAsMenu = nullptr;
    QMenu *m_fileMenu = nullptr;
    QMenu *m_editMenu = nullptr;
    QMenu *m_toolsMenu = nullptr;
    QMenu *m_helpMenu = nullptr;
    QMenu *m_resourcesMenu = nullptr;
    QMenu *m_connectMenu = nullptr;
    QToolBar *m_graphsToolBar = nullptr;
    QToolBar *m_connectToolBar = nullptr;
    KwFilmStrip *m_filmStrip = nullptr;
    QPushButton *m_historyButton = nullptr;
    QPushButton *m_publicButton = nullptr;
    QPushButton *m_linkButton = nullptr;
    QPushButton *m_propertiesButton = nullptr;

    QTimer m_syncTimer;
    bool m_optionsSynced = false;
    QString m_curFile;
    bool m_autoSave = false;
    bool m_startedWithFile = false;
    bool m_modified = false;
    bool m_cropImages = true;
    bool m_scrolledPage = false;
    bool m_quitRequested = false;
    bool m_lastReadOk = false; // the last openFile() read its document
    // Changes stored in the graphics history, which took them as stored (the graphics'
    // modified flags are clear), but not yet written to the document's file; also a
    // graphic loaded from the history or the cloud over the current one.
    bool m_unsavedInHistory = false;
    // The refusal the reader of the running open or merge gave (title, text).
    QString m_readRefusalTitle;
    QString m_readRefusalText;
    bool m_argumentsSet = false;
    bool m_userNameDialogOpen = false;
    QStringList m_arguments;
    KwProductIdentity m_product;

private:
    // The graphic the clipboard names: the document's own graphic of that identifier
    // becomes current; a stored record loads into the current graphic when that is
    // untouched, else into a new graphic, so that nothing the user drew is replaced.
    void openClipboardGraphic(const KwImageID &info);
    // Takes the graphic made for a clipboard record out again when nothing loaded into it
    // (and no cloud load is still pending), going back to the graphic before.
    void dropUnusedLoadPage();
    // Whether a command is under way: a modal dialog or a menu is open.
    static bool commandRunning();
    // Loads a stored graphic over the current one, whose changes go to the history
    // first: View History's pick of another graphic loses nothing drawn on this one.
    void loadOverCurrent(const KwImageID &info);
    // Runs open() after the question, for the two commands above.
    template<typename Open>
    void openAfterQuestion(Open open);
    void addStatusButtons();
    // The Connect menu's default action from "defaultConnect", and the Connect action's
    // drop-down menu and text.
    void setUpConnectMenu();
    QAction *targetAction(int target) const;
    void connectWithScript(int target);
    // Waits for a marker file in the temporary folder; tells the user when it gives up.
    bool waitForHandOff(const QString &name);
    QString shownName() const;
    void updateTitle();
    // Makes the current graphic's thumbnail afresh when it has none or was changed since.
    void refreshCurrentThumbnail();
};
