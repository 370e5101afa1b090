/*
 * Builds and runs the main window: start-up from the command line, status bar buttons, the
 * window's place on the screen, the film strip's signals and the commands on the current graphic.
 * startUp() does most of the building, so services and arguments that are to take part in it must
 * be set after construction but before that call. The first argument sets m_mode, which separates
 * an ordinary window from one editing an inserted object, and closing differs between the two.
 * Most commands ask m_collection for its current graphic and leave graphics alone when there is
 * none. Several methods have empty bodies here and act only where a derived window supplies its
 * own.
 */
#include "shell/mainwindow/kwmainwindow.h"

#include "foundation/record/kwsettingscheck.h"
#include "foundation/widgets/kwfileicon.h"
#include "foundation/widgets/kwscrolledform.h"
#include "shell/graphics/kwfilmstrip.h"
#include "shell/graphics/kwgraphicbase.h"
#include "shell/graphics/kwgraphiccollection.h"
#include "shell/graphics/kwgraphicthumbnails.h"
#include "shell/cloud/kwimagedownloader.h"
#include "shell/kwshelllog.h"
#include "shell/mainwindow/kwframeservices.h"
#include "shell/mainwindow/kwscrollarea.h"
#include "foundation/seams/kwdialogs.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDataStream>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QMetaMethod>
#include <QtCore/QSettings>
#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtNetwork/QNetworkProxyFactory>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QToolBar>

namespace {
// The maker's web domain; the update check and the services take their addresses from
// settings of their own.
const char *const defaultOrganisationDomain = "norvane.com";

// First synchronisation after start-up, in milliseconds; sync() then runs every 180 s.
constexpr int firstSyncInterval = 30000;

// Passes through tempFilePath(), so a name that would lead out of the temporary folder removes
// nothing.
void removeTempFile(const QString &name)
{
    const QString path = KwMainWindow::tempFilePath(name);
    if (!path.isEmpty())
        QFile::remove(path);
}
} // namespace

KwMainWindow::KwMainWindow(QWidget *parent, Qt::WindowFlags flags, bool scrolledPage,
                           const KwProductIdentity &product)
    : QMainWindow(parent, flags)
    , m_scrolledPage(scrolledPage)
    , m_product(product)
{
    m_localStore.setProduct(m_product.number());
    // Network access takes its proxy from the system settings from here on, for the whole
    // application.
    QNetworkProxyFactory::setUseSystemConfiguration(true);
    connect(qApp, &QApplication::focusChanged, this, &KwMainWindow::focusChanged);
    m_imageDownloader = new KwImageDownloader(this);
    connect(m_imageDownloader, &KwImageDownloader::complete, this, &KwMainWindow::imageDownloaded);
    removeTempFile(m_product.fileCode() + QStringLiteral("DBExtractFinished.ini"));
    removeTempFile(m_product.fileCode() + QStringLiteral("ExtractFinished.ini"));
    // A constructor cannot reach the derived window's template installation, so its
    // silent run (which only adds missing templates) is made at the start of startUp().
}

KwMainWindow::~KwMainWindow()
{
    // Destroying the widgets moves the focus; the derived window is gone by now.
    disconnect(qApp, &QApplication::focusChanged, this, &KwMainWindow::focusChanged);
    delete m_cloudProgress; // a cloud load still pending: its busy dialog has no parent
    // Deleted while the window's own members still exist. The pointer is cleared because later
    // events may still reach methods that test m_collection before using it.
    delete m_collection;
    m_collection = nullptr;
    // The "Connect" tool bar is never added to the window, so nothing else owns it.
    delete m_connectToolBar;
}

// Read from the settings at each call, so a change shows at once. It depends on the organisation
// and application names that startUp() sets, since they decide which file is read.
QString KwMainWindow::ownerName()
{
    return QSettings().value(QStringLiteral("userName")).toString();
}

QString KwMainWindow::cloudUserName()
{
    return QSettings().value(QStringLiteral("cloudUserName")).toString();
}

// Joins a plain name to the temporary folder: "a.ini" gives a path there, while "../a.ini",
// "x/a.ini" and "C:a.ini" are refused.
QString KwMainWindow::tempFilePath(const QString &name)
{
    // Names come from the command line and from office documents: only a plain file name
    // may be joined to the temporary folder.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")
        || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || name.contains(QLatin1Char(':')) || name.contains(QChar(0))) {
        // An empty result means refused. Callers test for it: removeTempFile() then does nothing,
        // and startUp() clears the inserted object's file name.
        return QString();
    }
    return QDir(QDir::tempPath()).filePath(name);
}

// Exchanges the services and moves the signal connections to the new ones. The window does not
// delete them in its destructor; null takes the services away.
void KwMainWindow::setServices(KwFrameServices *services)
{
    // Connecting the same object again would deliver each of its signals twice.
    if (m_services == services)
        return;
    if (m_services)
        disconnect(m_services, nullptr, this, nullptr);
    m_services = services;
    if (!m_services)
        return;
    connect(m_services, &KwFrameServices::optionsSyncComplete, this,
            &KwMainWindow::finishedOptionsSync);
    connect(m_services, &KwFrameServices::recordAvailable, this,
            &KwMainWindow::cloudRecordReceived);
}

// A separate flag tells a list that was set but is empty from one that was never set; only the
// latter falls back to the process arguments.
QStringList KwMainWindow::arguments() const
{
    return m_argumentsSet ? m_arguments : QCoreApplication::arguments();
}

void KwMainWindow::setArguments(const QStringList &arguments)
{
    m_arguments = arguments;
    m_argumentsSet = true;
}

// Brings the window up in a fixed order: settings identity, arguments, graphics and actions, menus
// and bars, then the start document. Collection and film strip have to exist before
// connectFilmStrip() and createCentralWidget(), which skip whatever is missing.
void KwMainWindow::startUp()
{
    setFocusPolicy(Qt::StrongFocus);
    setContextMenuPolicy(Qt::NoContextMenu);

    // These names and the INI format decide which file a plain QSettings() opens, so they come
    // before the first one is made. Any settings read earlier could come from another file.
    QCoreApplication::setOrganizationName(QStringLiteral("Norvane"));
    QCoreApplication::setApplicationVersion(m_product.versionText());
    QCoreApplication::setApplicationName(m_product.applicationName());
    QSettings::setDefaultFormat(QSettings::IniFormat);
    // Before anything reads the file: QSettings would decode a damaged value of any
    // section with Qt's unchecked readers.
    KwSettingsCheck::refuseDamagedValuesInFile(QSettings().fileName());
    // Read from the settings itself, so this has to follow the check above.
    QCoreApplication::setOrganizationDomain(
        QSettings().value(QStringLiteral("organisationDomain"),
                          QString::fromLatin1(defaultOrganisationDomain)).toString());

    copyWordTemplateFileToUserProfile(false);

    const QStringList arguments = this->arguments();
    if (arguments.size() >= 2) {
        // Compared in upper case, so "oleedit" works like "OLEEDIT". Any other first argument,
        // such as a document path, leaves m_mode as it is.
        const QString first = arguments.at(1).toUpper();
        if (first == QLatin1String("OLENEW")) {
            m_mode = NewObject;
        } else if (first == QLatin1String("OLEEDIT")) {
            m_mode = EditObject;
        } else if (first == QLatin1String("OLEUPDATE")) {
            m_mode = UpdateObject;
        } else if (first == QLatin1String("WORD")) {
            copyWordTemplateFileToUserProfile(true);
            // This run only installs the templates. It returns before any graphic, menu or timer
            // exists, so the caller has to look at m_quitRequested before going on to use the
            // window.
            m_quitRequested = true;
            return;
        }
    }
    if (arguments.size() >= 3) {
        m_oleFile = arguments.at(2);
        // Only the inserted-object modes need a plain name in the temporary folder; an ordinary
        // start may have any second argument. A refused name is cleared, but start-up goes on.
        if (m_mode != Normal && tempFilePath(m_oleFile).isEmpty()) {
            qWarning("KwMainWindow::startUp: refused inserted-object file name %s",
                     qPrintable(m_oleFile));
            m_oleFile.clear();
        }
    }

    createGraphics();
    createActions();
    actionsCreated();

    // The identity goes first, because the options download that follows belongs to that account.
    if (m_services) {
        m_services->setIdentity(ownerName(), cloudUserName());
        m_services->startOptionsDownload();
    }

    createMenus();
    createToolBars();
    connectFilmStrip();
    createCentralWidget();
    addStatusButtons();

    m_localStore.setOwner(ownerName());
    if (m_services)
        m_services->setIdentity(ownerName(), cloudUserName());
    if (m_services && !m_services->isAvailable())
        statusBar()->showMessage(noServiceMessage());
    qCDebug(kwShellLog) << "User name" << cloudUserName();

    // The unique connection keeps sync() from running twice per tick if start-up were run again.
    connect(&m_syncTimer, &QTimer::timeout, this, &KwMainWindow::sync, Qt::UniqueConnection);
    m_syncTimer.start(firstSyncInterval);

    restoreStartState();

    // An update run leaves this file in place; every other mode clears it away.
    if (m_mode != UpdateObject)
        removeTempFile(m_product.fileCode() + QStringLiteral("SubExtract.ini"));

    const QString settingsFile = QSettings().fileName();
    if (!QFile::exists(settingsFile)) {
        // A file can only be watched once it exists; an empty INI file reads as no settings.
        QDir().mkpath(QFileInfo(settingsFile).absolutePath());
        // Append mode keeps the contents if another program creates the file between the test and
        // this line. The temporary QFile closes it again at the end of the statement.
        QFile(settingsFile).open(QIODevice::WriteOnly | QIODevice::Append);
    }
    m_settingsWatcher.addPath(settingsFile);
    // From here on, writes by this program to its own settings file also reach syncOptions().
    connect(&m_settingsWatcher, &QFileSystemWatcher::fileChanged, this, &KwMainWindow::syncOptions,
            Qt::UniqueConnection);

    checkClipboardForGraphic();
    // Until a document is named the title shows the unnamed document.
    if (windowTitle().isEmpty())
        updateTitle();

    // Without an options service the options count as downloaded: what waits for the
    // download (update check, "BaseDoc" settings, first-run interview) runs now.
    if (!m_services)
        finishedOptionsSync();
}

QString KwMainWindow::noServiceMessage()
{
    return tr("The cloud gallery, options sync and update check are off: no service address "
              "is set (Services/baseAddress).");
}

// Makes the four buttons from one table and connects them from a second one, which can only be
// filled once the buttons exist.
void KwMainWindow::addStatusButtons()
{
    struct ButtonRow
    {
        // A pointer to member, not to a button, so the static table can be shared by all windows
        // and filled in for whichever one is being built.
        QPushButton *KwMainWindow::*member;
        const char *icon;
        QSize maximum;
        // Both texts are kept untranslated in the static table and go through tr() when the button
        // is made, so they follow the language in use at that time.
        const char *toolTip;
        const char *text;
        bool checkable;
        bool hidden;
    };
    static const ButtonRow rows[] = {
        {&KwMainWindow::m_historyButton, ":/Toolbar/Resources/historyIcon.png", QSize(24, 24),
         QT_TR_NOOP("History"), "", false, false},
        {&KwMainWindow::m_publicButton, ":/Toolbar/Resources/graphicPublic.png", QSize(24, 24),
         QT_TR_NOOP("Make Graphic Public"), "", true, false},
        {&KwMainWindow::m_linkButton, ":/Toolbar/Resources/graphicLink.png", QSize(140, 24),
         QT_TR_NOOP("Open linked information in browser"), QT_TR_NOOP("More Information"), false,
         true},
        {&KwMainWindow::m_propertiesButton, ":/Toolbar/Resources/graphicProperties.png",
         QSize(24, 24), QT_TR_NOOP("Edit Graphic Properties"), "", false, false},
    };
    for (const ButtonRow &row : rows) {
        auto *button = new QPushButton(KwFileIcon::fromFile(QString::fromLatin1(row.icon)),
                                       row.text[0] ? tr(row.text) : QString(), statusBar());
        button->setFlat(true);
        button->setMaximumSize(row.maximum);
        button->setToolTip(tr(row.toolTip));
        button->setCheckable(row.checkable);
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        if (row.hidden)
            button->hide();
        this->*row.member = button;
    }
    // Not static, unlike the table above: it holds the buttons of this particular window.
    const struct
    {
        QPushButton *button;
        const char *slot;
    } clicks[] = {
        {m_historyButton, "viewHistory()"},
        {m_publicButton, "setPublic()"},
        {m_linkButton, "followLink()"},
        {m_propertiesButton, "editGraphicProperties()"},
    };
    for (const auto &click : clicks) {
        // metaObject() is virtual, so a slot declared in a derived class is found too. A slot that
        // does not exist disables its button instead of leaving one that does nothing when
        // clicked.
        const int index = metaObject()->indexOfSlot(click.slot);
        if (index < 0) {
            click.button->setEnabled(false);
            continue;
        }
        connect(click.button, QMetaMethod::fromSignal(&QPushButton::clicked), this,
                metaObject()->method(index));
    }
    // Added in the order History, Public, Properties, Link.
    statusBar()->addPermanentWidget(m_historyButton);
    statusBar()->addPermanentWidget(m_publicButton);
    statusBar()->addPermanentWidget(m_propertiesButton);
    statusBar()->addPermanentWidget(m_linkButton);
}

// The command is copied into the connection and called with this window. Naming this as context
// ends the connection together with the window.
void KwMainWindow::connectCommand(QAction *action, Command command)
{
    connect(action, &QAction::triggered, this, [this, command] { command(*this); });
}

// At a first start geometry is empty and restoreGeometry() changes nothing; the size the window
// has by then is still fitted to the screen.
void KwMainWindow::restoreWindowGeometry(const QByteArray &geometry)
{
    restoreGeometry(geometry);
    keepOnScreen();
}

// Shrinks the window to the room there is, then shifts it so that the frame too lies inside the
// free area. Maximised and full-screen windows are left to the window manager.
void KwMainWindow::keepOnScreen()
{
    const QScreen *shown = screen();
    if (!shown || (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    const QRect free = shown->availableGeometry();
    const QSize room = KwScrolledForm::windowArea(this);
    // The minimum size is applied last and so wins over the room, even on a screen too small for
    // it.
    const QSize size = this->size().boundedTo(room).expandedTo(minimumSize());
    // The frame round the window where a window manager gave it one (none is known before
    // the window shows: then the size alone leaves room for one).
    const QRect outer = frameGeometry();
    const QRect inner = geometry();
    // Widths of the frame on each side: with the outer top at 100 and the inner top at 130, the
    // title bar takes 30.
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                         outer.bottom() - inner.bottom());
    // QRect::right() is the last column inside, hence the 1. With a free area ending at 1919, a
    // frame of 8 and a width of 800 the limit is 1112; the content then ends at 1911 and the frame
    // at 1919.
    const int right = free.right() - frame.right() - size.width() + 1;
    const int bottom = free.bottom() - frame.bottom() - size.height() + 1;
    // The left and top limits are applied last, so a window larger than the screen runs over at
    // the right and bottom and keeps its title bar in reach.
    const int x = qMax(free.left() + frame.left(), qMin(inner.left(), right));
    const int y = qMax(free.top() + frame.top(), qMin(inner.top(), bottom));
    // An unchanged place is not set again, which avoids needless move and resize events.
    if (size != inner.size() || QPoint(x, y) != inner.topLeft())
        setGeometry(QRect(QPoint(x, y), size));
}

// Opens what the window starts with: a new graphic in the last saved window place, the named file,
// or the inserted object. Only a start without arguments restores the saved geometry.
void KwMainWindow::restoreStartState()
{
    const QStringList arguments = this->arguments();
    // The first entry is the program itself, so a list of one means that nothing was asked for.
    if (arguments.size() <= 1) {
        m_startedWithFile = false;
        QSettings settings;
        restoreWindowGeometry(settings.value(QStringLiteral("mainWindowGeometry")).toByteArray());
        // The 0 is a version number and has to match the one given to saveState() in closeEvent();
        // with another, Qt refuses the saved state.
        restoreState(settings.value(QStringLiteral("mainWindowState")).toByteArray(), 0);
        newGraphic();
        KwGraphicBase *current = m_collection ? m_collection->currentGraphic() : nullptr;
        if (m_publicButton && current)
            m_publicButton->setChecked(current->permissions() == QLatin1String("public"));
        return;
    }
    switch (m_mode) {
    case Normal:
        m_startedWithFile = true;
        removeTempFile(m_oleFile + QStringLiteral("temp"));
        if (isOwnDocumentName(arguments.at(1))) {
            openNamedDocument(arguments.at(1));
            break;
        }
        openRelatedFile(arguments.at(1));
        if (m_collection)
            m_collection->update();
        checkClipboardForGraphic();
        break;
    case NewObject:
    case EditObject:
    case UpdateObject:
        openOLEFile();
        if (m_collection)
            m_collection->update();
        break;
    default:
        break;
    }
}

// Compares what follows the last dot, ignoring case: for a file code "abc", "Plan.v2.ABC" is an
// own document and "Plan.abc.txt" is not.
bool KwMainWindow::isOwnDocumentName(const QString &path) const
{
    const QString suffix = QFileInfo(path).suffix();
    return suffix.compare(m_product.fileCode(), Qt::CaseInsensitive) == 0
        || suffix.compare(m_product.currentSuffix(), Qt::CaseInsensitive) == 0;
}

void KwMainWindow::openNamedDocument(const QString &path)
{
    // A document of this program named on the command line is opened as it is; one that
    // is missing or unreadable is refused with one message and the window starts with a
    // new graphic, writing nothing beside it.
    openFile(path);
    // No current graphic after openFile() is taken to mean that nothing was loaded.
    if (m_collection && !m_collection->currentGraphic()) {
        newGraphic();
        // The replacement page counts as unmodified; otherwise closeEvent() would save a graphic
        // the user never touched.
        m_collection->setModified(false);
    }
    if (m_collection)
        m_collection->update();
}

// Connects whichever of the two objects exist. Unique connections let it run again without
// doubling the signals.
void KwMainWindow::connectFilmStrip()
{
    if (m_filmStrip) {
        connect(m_filmStrip, &KwFilmStrip::selectionChanged, this, &KwMainWindow::changeSelection,
                Qt::UniqueConnection);
        connect(m_filmStrip, &KwFilmStrip::selectionEdited, this, &KwMainWindow::editSelection,
                Qt::UniqueConnection);
        connect(m_filmStrip->thumbnails(), &KwGraphicThumbnails::deleteWidget, this,
                &KwMainWindow::deleteGraphic, Qt::UniqueConnection);
    }
    if (m_collection) {
        connect(m_collection, &KwGraphicCollection::hideFilmStrip, this,
                &KwMainWindow::hideFilmStrip, Qt::UniqueConnection);
        connect(m_collection, &KwGraphicCollection::showFilmStrip, this,
                &KwMainWindow::showFilmStrip, Qt::UniqueConnection);
        connect(m_collection, &KwGraphicCollection::uiMovingFocus, this,
                &KwMainWindow::suspendFocusIn, Qt::UniqueConnection);
    }
}

// Puts the collection either inside a scroll area or directly into the window. Without scrolling,
// an m_central that is already set is kept. setCentralWidget() passes ownership of the widget to
// the window.
void KwMainWindow::createCentralWidget()
{
    if (m_scrolledPage) {
        if (!m_scrollArea)
            m_scrollArea = new KwScrollArea(this);
        m_central = m_scrollArea;
        if (m_collection) {
            m_collection->setScrollArea(m_scrollArea);
            // A fixed size holds against setWidgetResizable() below, so a smaller window scrolls
            // over the page instead of squeezing it.
            m_collection->setFixedSize(1133, 1133);
            m_scrollArea->setWidget(m_collection);
        }
        m_scrollArea->setWidgetResizable(true);
    } else {
        if (!m_central)
            m_central = m_collection;
        if (m_collection)
            m_collection->setGeometry(100, 100, 300, 300);
    }
    if (m_central)
        setCentralWidget(m_central);
}

// Repaints the central widget, where the graphic is drawn; updating the window alone would not
// repaint its children.
void KwMainWindow::update()
{
    if (m_central)
        m_central->update();
    else
        QMainWindow::update();
}

// Empty here, but finishedOptionsSync() calls it as its last step, once the options are settled.
void KwMainWindow::runInterview()
{
}

void KwMainWindow::rerunInterview()
{
}

void KwMainWindow::loadFromIDHelper()
{
}

void KwMainWindow::editCut()
{
}

void KwMainWindow::editPaste()
{
}

void KwMainWindow::connectToMathML()
{
}

void KwMainWindow::connectToLatex()
{
}

void KwMainWindow::graphicModified(KwGraphicBase *)
{
    update();
}

void KwMainWindow::graphicRecordHook(const KwGraphicsDatabaseRecord &)
{
}

// Marks the document as changed and, with automatic saving on, writes it at once. Each caller
// therefore makes its change first and calls this last.
void KwMainWindow::documentChanged()
{
    m_modified = true;
    if (m_autoSave)
        fileSave();
}

// Switches to another page and gives the window the size it last had with that page. The place
// stays: a window at (40, 60) going to a page that remembers 500 x 400 at (200, 200) becomes 500 x
// 400 at (40, 60).
void KwMainWindow::changeSelection(KwGraphicBase *graphic)
{
    if (graphic && m_collection) {
        KwGraphicBase *old = m_collection->currentGraphic();
        const QRect oldGeometry = geometry();
        // Stored before the switch, while the old page is still the current one. A page that never
        // had a rectangle leaves the window's size alone.
        if (old)
            old->setRememberedRect(oldGeometry);
        m_collection->changeSelection(graphic);
        KwGraphicBase *current = m_collection->currentGraphic();
        if (current) {
            current->setRememberedIndex(m_collection->currentIndex());
            const QRect remembered = current->rememberedRect();
            if (remembered.isValid()) {
                setGeometry(QRect(oldGeometry.topLeft(), remembered.size()));
                // The remembered size was taken at another place and may reach past the screen
                // edge from this one.
                keepOnScreen();
            }
        }
    }
    documentChanged();
}

// undoRedoCalled() follows the change, so its receivers see the graphic in its new state. Without
// a current graphic it is not sent.
void KwMainWindow::editUndo()
{
    KwGraphicBase *current = m_collection ? m_collection->currentGraphic() : nullptr;
    if (!current)
        return;
    current->undo();
    emit undoRedoCalled();
}

void KwMainWindow::editRedo()
{
    KwGraphicBase *current = m_collection ? m_collection->currentGraphic() : nullptr;
    if (!current)
        return;
    current->redo();
    emit undoRedoCalled();
}

void KwMainWindow::editSelectAll()
{
    if (KwGraphicBase *current = m_collection ? m_collection->currentGraphic() : nullptr)
        current->selectAll();
}

void KwMainWindow::hideFilmStrip()
{
    if (m_graphsToolBar)
        m_graphsToolBar->hide();
}

void KwMainWindow::showFilmStrip()
{
    if (m_graphsToolBar)
        m_graphsToolBar->show();
}

// Removes the page only if the collection still holds it, so a pointer to a page already gone is
// compared but not used.
void KwMainWindow::deleteGraphic(KwGraphicBase *deletedWidget)
{
    suspendFocusIn();
    if (m_collection && m_collection->graphics().contains(deletedWidget)) {
        m_collection->deleteWidget(deletedWidget);
        // Gone from the document, which must be saved again.
        m_collection->markModified();
    }
    // After the removal another page may be the current one, and the film strip has to show that
    // one as selected.
    selectCurrentInFilmStrip();
    documentChanged();
}

void KwMainWindow::selectCurrentInFilmStrip()
{
    if (m_filmStrip && m_collection && m_collection->currentGraphic())
        m_filmStrip->selectGraphic(m_collection->currentGraphic());
}

// Runs what had to wait for the stored options. It is reached through optionsSyncComplete(), or
// directly from startUp() when there are no services.
void KwMainWindow::finishedOptionsSync()
{
    m_optionsSynced = true;
    checkForUpdates(false);
    if (m_collection)
        m_collection->readBaseDocSettings();
    runInterview();
}

// Passes a change of the settings file on to the services and keeps the watch alive. A path whose
// file is missing at that moment is not added, since only an existing file can be watched.
void KwMainWindow::syncOptions(const QString &path)
{
    if (m_services)
        m_services->settingsFileChanged(path);
    // Writers that replace the file end the watch; watch the new file again.
    if (!m_settingsWatcher.files().contains(path) && QFile::exists(path))
        m_settingsWatcher.addPath(path);
}

void KwMainWindow::suspendFocusIn()
{
}

// Data that is not a readable picture gives a null QImage, which is passed on like any other, so
// focusInHelper() has to expect it.
void KwMainWindow::imageDownloaded()
{
    focusInHelper(QImage::fromData(m_imageDownloader->data()));
}

// Keys go to the current graphic alone; the base class handler is not called.
void KwMainWindow::keyPressEvent(QKeyEvent *event)
{
    KwGraphicBase *current = m_collection ? m_collection->currentGraphic() : nullptr;
    if (current)
        current->handleKeyPress(event);
}

// Every change of size arrives here, including those made by changeSelection() and keepOnScreen(),
// and makes the current graphic release its caches.
void KwMainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    if (KwGraphicBase *current = m_collection ? m_collection->currentGraphic() : nullptr)
        current->releaseCaches();
}

// A window for an inserted object does not close by itself: the event is refused and greenTick()
// takes over. An ordinary window stores its place, saves unsaved work without asking and closes.
void KwMainWindow::closeEvent(QCloseEvent *event)
{
    if (m_mode != Normal) {
        event->ignore();
        greenTick();
        return;
    }
    QSettings settings;
    // Read back by restoreStartState(); both sides have to use the same two keys.
    settings.setValue(QStringLiteral("mainWindowGeometry"), saveGeometry());
    settings.setValue(QStringLiteral("mainWindowState"), saveState(0));
    settings.sync();
    if (m_collection && m_collection->isModified())
        greenTickCopy();
    event->accept();
}

// Moves all pages of scratch into this window's collection and returns how many there were.
// m_collection must exist.
int KwMainWindow::adoptMergedPages(KwGraphicCollection &scratch)
{
    // A list of its own, so the loop does not depend on what happens to scratch's list while pages
    // leave it.
    const QList<KwGraphicBase *> pages = scratch.graphics();
    QRect rect = this->geometry();
    rect.setHeight(rect.height() + 75);
    for (KwGraphicBase *page : pages) {
        // The new parent now owns the page, so it outlives scratch. Hiding it explicitly keeps it
        // from appearing together with the collection.
        page->setParent(m_collection);
        page->hide();
        m_collection->addGraphic(page);
        page->setRememberedRect(rect);
    }
    return pages.size();
}

// Rebuilds the film strip and the connections for the pages now in the collection, then makes sure
// there is at least one page and a current one. m_collection must exist; pages that were connected
// before are not connected twice.
void KwMainWindow::attachPages(const QByteArray &geometry)
{
    const QRect rect = this->geometry();
    if (m_filmStrip)
        m_filmStrip->clear();
    for (KwGraphicBase *page : m_collection->graphics()) {
        // QWidget::update has several overloads; QOverload<> picks the one without arguments.
        connect(page, &KwGraphicBase::needUpdate, m_collection, QOverload<>::of(&QWidget::update),
                Qt::UniqueConnection);
        if (m_filmStrip) {
            connect(page, &KwGraphicBase::needUpdate, m_filmStrip,
                    QOverload<>::of(&QWidget::update), Qt::UniqueConnection);
            m_filmStrip->addGraphic(page);
        }
        page->setRememberedRect(rect);
    }
    if (m_collection->count() == 0)
        newGraphic();
    // Asked after newGraphic(), which may already have made its page the current one.
    if (!m_collection->currentGraphic())
        m_collection->setCurrentIndex(0);
    if (m_collection->count() > 1)
        showFilmStrip();
    else
        hideFilmStrip();
    selectCurrentInFilmStrip();
    suspendFocusIn();
    // Comes last, when the film strip is already shown or hidden and a current page is certain.
    restoreDocumentGeometry(geometry);
}

namespace {
// The normal geometry QWidget::saveGeometry wrote (its second rectangle, after the
// magic number, the version and the frame geometry); invalid for anything else.
QRect savedNormalGeometry(const QByteArray &geometry)
{
    QDataStream stream(geometry);
    // QWidget::saveGeometry() writes with this stream version, so reading has to use it too.
    stream.setVersion(QDataStream::Qt_4_0);
    quint32 magic = 0;
    quint16 major = 0;
    quint16 minor = 0;
    QRect frame;
    QRect normal;
    // The frame rectangle is read only to get past it to the normal one.
    stream >> magic >> major >> minor >> frame >> normal;
    // An array that ends too early sets the stream's status, so cut-off data is refused like
    // foreign data.
    if (stream.status() != QDataStream::Ok || magic != 0x1D9D0CB || major < 1)
        return QRect();
    return normal;
}
} // namespace

// Applies the geometry stored with a document; an empty one leaves the window where it is.
void KwMainWindow::restoreDocumentGeometry(const QByteArray &geometry)
{
    if (geometry.isEmpty())
        return;
    restoreGeometry(geometry);
    // One not yet shown, whose frame is not known, is where Qt put it; so is one
    // maximised or full screen.
    if (isVisible() && !isMaximized() && !isFullScreen()) {
        // Put back where the frame the window really has fits on the screen above the
        // saved place; Qt moves it down for a title bar of 20 pixels whatever the frame is.
        const QRect saved = savedNormalGeometry(geometry);
        const QScreen *shownOn = screen();
        const QRect available = shownOn ? shownOn->availableGeometry() : QRect();
        // Height of the title bar and upper border, taken from the window as it is now.
        const int frameTop = this->geometry().top() - frameGeometry().top();
        // With the free area starting at 0 and a title bar of 30, a saved top of 40 puts the frame
        // at 10 and is used. A saved top of 20 would put it at -10, so Qt's placement stays.
        if (saved.isValid() && saved.intersects(available) && saved.top() - frameTop >= available.top()
            && saved != this->geometry())
            setGeometry(saved);
    }
    keepOnScreen();
}

// Copies by writing the current graphic to record text and reading that into a new one, so the
// copy is built from text alone. Without a current graphic the new one is returned as created;
// without a collection the result is null.
KwGraphicBase *KwMainWindow::createCopyOfCurrentGraphic()
{
    if (!m_collection)
        return nullptr;
    KwGraphicBase *current = m_collection->currentGraphic();
    KwGraphicBase *copy = m_collection->createGraphic(ownerName(), cloudUserName());
    if (current && copy)
        copy->fromRecordText(current->recordText(0));
    return copy;
}
