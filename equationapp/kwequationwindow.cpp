/*
 * Runs the main window of an equation document: it builds the menus and bars and keeps the current
 * entry, the film strip and the two editing bars in step. Editing commands work on the text bar's
 * editor, while picture and notation copies work on the collection's current entry. The set-up
 * steps depend on each other: createGraphics makes the collection whose bars createToolBars
 * embeds, createActions makes the actions createMenus lists, and createMenus makes the ones the
 * manage tool bar shows. The connection target and the window mode decide what that tool bar
 * holds, and refreshToolBarForTarget has to run after either changes.
 */
#include "equationapp/kwequationwindow.h"

#include "equationapp/kweentrybuttonbar.h"
#include "equationapp/kweentrytextbar.h"
#include "equationapp/kwequationapplog.h"
#include "equationapp/kwequationcollection.h"
#include "equationapp/kwequationevaluator.h"
#include "equationapp/kwequationwidget.h"
#include "equationapp/kwewidgetpreferencestree.h"
#include "equationapp/kwewizardpageintro.h"
#include "equation/dialogs/construct/kweconstructtext.h"
#include "equation/dialogs/interview/kweinterviewfields.h"
#include "equation/dialogs/interview/kwewizardpagestandardfont.h"
#include "equation/richtext/kwtextresources.h"
#include "foundation/number/kwnumberconversion.h"
#include "foundation/seams/kwdialogs.h"
#include "foundation/units/kwdisplaymetrics.h"
#include "foundation/util/kwclipboard.h"
#include "shell/graphics/kwfilmstrip.h"
#include "shell/mainwindow/kwscrollarea.h"

#include <QtCore/QMetaObject>
#include <QtCore/QSettings>
#include <QtGui/QClipboard>
#include <QtGui/QCloseEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocumentFragment>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QWizard>

#include <cmath>

namespace {
// The destructor writes both keys and createToolBars reads them back; renaming one loses the place
// the user gave that bar.
const QString buttonBarKey = QStringLiteral("ButtonBar Location");
const QString textBarKey = QStringLiteral("TextBar Location");

// Ties a stored target number to the icon of the Connect button and to the method startUp runs to
// reconnect to it.
struct TargetRow
{
    int target;
    const char *icon;
    void (KwEquationWindow::*reconnect)(); // nullptr: no target to reconnect to
};

// Target numbers as stored in documents and under "defaultConnect" (no target has 5).
const TargetRow targetRows[] = {
    {0, ":/Toolbar/Resources/BlueLink.png", nullptr},
    {1, ":/Toolbar/Resources/wordWin.png", &KwEquationWindow::connectToWord},
    {2, ":/Toolbar/Resources/powerpointWin.png", &KwEquationWindow::connectToPowerpoint},
    {3, ":/Toolbar/Resources/pagesMac.png", &KwEquationWindow::connectToPages},
    {4, ":/Toolbar/Resources/keynoteMac.png", &KwEquationWindow::connectToKeynote},
    {6, ":/Toolbar/Resources/oneNoteWin.png", &KwEquationWindow::connectToOneNote},
    {7, ":/Toolbar/Resources/libreOffice.png", &KwEquationWindow::connectToLibreMath},
    {8, ":/Toolbar/Resources/mathML.png", &KwEquationWindow::connectToMathML},
    {9, ":/Toolbar/Resources/latex.png", &KwEquationWindow::connectToLatex},
};

// Searches by number because the numbers have a gap and cannot serve as indexes: 6 is found in the
// sixth row, and 5 gives nullptr. Callers have to test the result, since the number can come from
// stored data.
const TargetRow *targetRow(int target)
{
    for (const TargetRow &row : targetRows) {
        if (row.target == target)
            return &row;
    }
    return nullptr;
}

struct RetitleRow
{
    KwMainWindow::StandardAction action;
    const char *text;
};

// QT_TRANSLATE_NOOP only marks the texts for translation; createActions translates them with tr().
// The context has to stay the class name, or tr() would not find them.
const RetitleRow targetTitles[] = {
    {KwMainWindow::ConnectWord, QT_TRANSLATE_NOOP("KwEquationWindow", "Target Word")},
    {KwMainWindow::ConnectPowerpoint, QT_TRANSLATE_NOOP("KwEquationWindow", "Target PowerPoint")},
    {KwMainWindow::ConnectOneNote, QT_TRANSLATE_NOOP("KwEquationWindow", "Target OneNote")},
    {KwMainWindow::ConnectPages, QT_TRANSLATE_NOOP("KwEquationWindow", "Target Pages")},
    {KwMainWindow::ConnectKeynote, QT_TRANSLATE_NOOP("KwEquationWindow", "Target KeyNote")},
    {KwMainWindow::ConnectLibreOffice,
     QT_TRANSLATE_NOOP("KwEquationWindow", "Target LibreOffice/OpenOffice")},
    {KwMainWindow::ConnectMathML, QT_TRANSLATE_NOOP("KwEquationWindow", "Target MathML")},
    {KwMainWindow::ConnectLatex, QT_TRANSLATE_NOOP("KwEquationWindow", "Target LaTeX")},
    {KwMainWindow::ConnectBreak, QT_TRANSLATE_NOOP("KwEquationWindow", "No Specific Target")},
};

// A copy notation's menu text and the slot its action triggers. A row's index is also its number
// in chooseCopyAs and editCopyAs.
struct CopyAsRow
{
    const char *text;
    void (KwEquationWindow::*run)();
};

// In the order the actions are made; the menu lists them in copyAsMenuOrder.
const CopyAsRow copyAsRows[] = {
    {QT_TRANSLATE_NOOP("KwEquationWindow", "Copy As LaTeX"), &KwEquationWindow::copyAsLaTeX},
    {QT_TRANSLATE_NOOP("KwEquationWindow", "Copy As LaTeX (Simple)"), &KwEquationWindow::copyAsUnwrappedLatex},
    {QT_TRANSLATE_NOOP("KwEquationWindow", "Copy As Moodle LaTeX"), &KwEquationWindow::copyAsMoodle},
    {QT_TRANSLATE_NOOP("KwEquationWindow", "Copy As MathML"), &KwEquationWindow::copyAsMathML},
    {QT_TRANSLATE_NOOP("KwEquationWindow", "Copy As Microsoft Office Equation"), &KwEquationWindow::copyAsOMML},
    {QT_TRANSLATE_NOOP("KwEquationWindow", "Copy As LibreOffice/OpenOffice Equation"),
     &KwEquationWindow::copyAsLibre},
};
// Indexes into copyAsRows: the fifth menu line is row 5 (LibreOffice) and the sixth is row 4
// (Microsoft Office). Only the display order changes here; the row numbers passed to chooseCopyAs
// stay those of copyAsRows.
const int copyAsMenuOrder[] = {0, 1, 2, 3, 5, 4};

// Manage tool bar rows. Separator, CopyAs, Evaluate, DegRad and Connect stand for the
// window's own entries.
enum ManageItem : int { Separator = -1, CopyAs = -2, Evaluate = -3, DegRad = -4, Connect = -5 };
// These arrays mix StandardAction values with the negative ManageItem values, so no standard
// action may use -1 to -5. refreshToolBarForTarget treats whatever is not a ManageItem as a
// standard action.
const int normalManage[] = {KwMainWindow::NewGraphic, KwMainWindow::FilePrint, KwMainWindow::EditCut,
                            KwMainWindow::EditCopy, CopyAs, KwMainWindow::EditPaste, Separator,
                            Evaluate, DegRad, Separator, Connect, KwMainWindow::GreenTick,
                            KwMainWindow::RedCross, Separator, KwMainWindow::About};
// The bar for an equation edited as an object: Save takes the place of New, and there is no
// Connect button.
const int objectManage[] = {KwMainWindow::FileSave, KwMainWindow::FilePrint, KwMainWindow::EditCut,
                            KwMainWindow::EditCopy, CopyAs, KwMainWindow::EditPaste, Separator,
                            Evaluate, DegRad, Separator, KwMainWindow::GreenTick,
                            KwMainWindow::RedCross, Separator, KwMainWindow::About};

// Accepts a stored number only when it is exactly one of the four areas. A missing key, 0, or a
// combination such as 3 (left and right together) gives the top area, so a damaged setting cannot
// leave a bar without a place.
Qt::ToolBarArea storedArea(const QSettings &settings, const QString &key)
{
    const int area = settings.value(key, int(Qt::TopToolBarArea)).toInt();
    switch (area) {
    case Qt::LeftToolBarArea:
    case Qt::RightToolBarArea:
    case Qt::TopToolBarArea:
    case Qt::BottomToolBarArea:
        return Qt::ToolBarArea(area);
    default:
        return Qt::TopToolBarArea;
    }
}
} // namespace

KwEquationWindow::KwEquationWindow(QWidget *parent, Qt::WindowFlags flags)
    : KwMainWindow(parent, flags, true, KwProductIdentity::equation())
{
    // Has to agree with the degrees icon createMenus gives the action, because editDegRad only
    // toggles the two together.
    m_degrees = true;
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("KwEquation5Class"));
    resize(600, 400);
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralWidget"));
    setCentralWidget(central);
    menuBar()->setObjectName(QStringLiteral("menuBar"));
    menuBar()->setGeometry(QRect(0, 0, 600, 21));
    statusBar()->setObjectName(QStringLiteral("statusBar"));
    setWindowTitle(QCoreApplication::translate("KwEquation5Class", "KwEquation5"));
    QMetaObject::connectSlotsByName(this);
    setWindowTitle(tr("Kw Equation Cloud"));

    // The screen's resolution, once at start-up.
    currentDpi = logicalDpiX();

    // Made without a parent, so the destructor deletes it. readHandOverFont reads the font for
    // object equations from this file.
    m_handOver = new QSettings(QSettings::IniFormat, QSettings::UserScope,
                               QStringLiteral("Norvane"), QStringLiteral("kweAdjust"));
}

// The tool bars are children of the window and still exist while this body runs, so their areas
// can be asked for here. Either pointer is null when createToolBars never ran, and then the stored
// place is left as it was.
KwEquationWindow::~KwEquationWindow()
{
    QSettings settings;
    if (m_buttonBarToolBar)
        settings.setValue(buttonBarKey, int(toolBarArea(m_buttonBarToolBar)));
    if (m_textBarToolBar)
        settings.setValue(textBarKey, int(toolBarArea(m_textBarToolBar)));
    settings.sync();
    delete m_handOver;
}

// The cast is unchecked and relies on createGraphics putting nothing but a KwEquationCollection
// into m_collection. Callers that may run without a collection test m_collection first.
KwEquationCollection *KwEquationWindow::equationCollection() const
{
    return static_cast<KwEquationCollection *>(m_collection);
}

// Null while there is no collection, which is why callers outside the set-up test the result;
// textBar() works the same way.
KwEEntryButtonBar *KwEquationWindow::buttonBar() const
{
    return m_collection ? equationCollection()->buttonBar() : nullptr;
}

KwEEntryTextBar *KwEquationWindow::textBar() const
{
    return m_collection ? equationCollection()->textBar() : nullptr;
}

// A number without a row gets the icon of row 0, the one for no target: 5 shows the blue link, for
// example.
QString KwEquationWindow::targetIcon(int target)
{
    const TargetRow *row = targetRow(target);
    return QString::fromLatin1(row ? row->icon : targetRows[0].icon);
}

void KwEquationWindow::startUp()
{
    KwMainWindow::startUp();
    if (m_quitRequested)
        return;
    // Only a normal window reconnects to the default target. Number 0 has a row but no reconnect
    // method, and an unknown number has no row, so both leave the connection alone.
    if (m_mode == Normal) {
        const TargetRow *row = targetRow(m_defaultTarget);
        if (row && row->reconnect)
            (this->*row->reconnect)();
    }
    // Runs after the reconnection so that the icon and the enabled actions show the target that is
    // now set.
    refreshToolBarForTarget();
    if (KwEEntryButtonBar *bar = buttonBar())
        bar->updateToolbar();
    if (KwGraphicBase *current = m_collection ? m_collection->currentGraphic() : nullptr) {
        // UniqueConnection keeps graphicModified from running twice per change if this pair is
        // already connected. Qt can recognise duplicates only for member functions, so a lambda
        // would not work here.
        connect(current, &KwGraphicBase::graphicModified, this, &KwEquationWindow::graphicModified,
                Qt::UniqueConnection);
    }
    if (KwEEntryButtonBar *bar = buttonBar())
        bar->focusEditor();
}

void KwEquationWindow::createGraphics()
{
    auto *collection = new KwEquationCollection(this);
    m_collection = collection;
    // An entry the collection asks for leaves the button bar's text alone, whereas newGraphic
    // clears it.
    connect(collection, &KwEquationCollection::entryWanted, this, [this] { addEntry(false); });
}

void KwEquationWindow::createActions()
{
    createStandardActions();
    for (const RetitleRow &row : targetTitles)
        action(row.action)->setText(tr(row.text));
    // The list is filled in the order of copyAsRows, and createMenus, chooseCopyAs and editCopyAs
    // all index it by row.
    for (const CopyAsRow &row : copyAsRows) {
        auto *copyAs = new QAction(tr(row.text), this);
        connect(copyAs, &QAction::triggered, this, row.run);
        m_copyAsActions.append(copyAs);
    }
    // The wizard is made once and reused for each interview. finished is emitted for a cancelled
    // wizard too, so interviewComplete has to check the result.
    if (!m_wizard) {
        m_wizard = new QWizard(this);
        connect(m_wizard, &QWizard::finished, this, &KwEquationWindow::interviewComplete);
    }
}

void KwEquationWindow::actionsCreated()
{
}

void KwEquationWindow::focusReturnedHook()
{
}

void KwEquationWindow::createMenus()
{
    createStandardMenus(true, true);
    action(ConvertWordDocument)->setVisible(false);
    action(ConvertFolder)->setVisible(false);

    m_copyAsAction = new QAction(QIcon(QStringLiteral(":/Toolbar/Resources/ToolbarMathML.png")),
                                 tr("Copy as Equation/MathML"), this);
    m_copyAsAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+G")));
    m_copyAsMenu = new QMenu(tr("Copy As"), this);
    for (const int index : copyAsMenuOrder)
        m_copyAsMenu->addAction(m_copyAsActions.at(index));
    // The default action is what the button and Ctrl+G run, through editCopyAs. It starts as
    // LaTeX, row 0, and chooseCopyAs moves it to the notation used last.
    m_copyAsMenu->setDefaultAction(m_copyAsActions.first());
    m_copyAsAction->setMenu(m_copyAsMenu);
    m_copyAsAction->setText(m_copyAsMenu->defaultAction()->text());
    connect(m_copyAsAction, &QAction::triggered, this, &KwEquationWindow::editCopyAs);
    editMenu()->insertAction(action(EditCut), m_copyAsAction);

    m_evaluateAction = new QAction(QIcon(QStringLiteral(":/Toolbar/Resources/Calculator.png")),
                                   tr("Evaluate Selection (Ctrl+E)"), this);
    m_evaluateAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+E")));
    connect(m_evaluateAction, &QAction::triggered, this, &KwEquationWindow::editEvaluate);
    editMenu()->insertAction(action(EditPaste), m_evaluateAction);

    m_degRadAction = new QAction(QIcon(QStringLiteral(":/Toolbar/Resources/degrees.png")),
                                 tr("Degrees/Radians"), this);
    connect(m_degRadAction, &QAction::triggered, this, &KwEquationWindow::editDegRad);

    // The Tools and Connect menus get the same treatment: two standard actions go, and the action
    // for no specific target is appended at the end.
    for (QMenu *menu : {toolsMenu(), connectMenu()}) {
        menu->removeAction(action(ConnectOther));
        menu->removeAction(action(OpenConnectedFolder));
        menu->addAction(action(ConnectBreak));
    }
}

void KwEquationWindow::createToolBars()
{
    m_manageToolBar = new QToolBar(tr("Manage Kw Equation"), this);
    m_manageToolBar->setObjectName(QStringLiteral("ManageKwEquation"));
    m_manageToolBar->setIconSize(QSize(32, 32));
    m_manageToolBar->setFloatable(false);
    m_manageToolBar->setMovable(false);
    addToolBar(Qt::TopToolBarArea, m_manageToolBar);

    createStandardToolBars();
    // Needs the copy, evaluate and degrees actions from createMenus, and the button bar of the
    // collection, which it also sets up for the target.
    refreshToolBarForTarget();

    m_buttonBarToolBar = new QToolBar(this);
    m_buttonBarToolBar->setObjectName(QStringLiteral("ButtonBarToolBar"));
    m_buttonBarToolBar->addWidget(buttonBar());
    m_buttonBarToolBar->setFloatable(false);
    m_textBarToolBar = new QToolBar(this);
    m_textBarToolBar->setObjectName(QStringLiteral("TextBarToolBar"));
    m_textBarToolBar->addWidget(textBar());
    m_textBarToolBar->setFloatable(false);
    // Routes the editor's events through eventFilter, which decides who gets the Copy key.
    textBar()->textEdit()->installEventFilter(this);
    // Keys, sizes and fonts the bar refuses (the text would be too large to lay out) say
    // why in the status bar.
    if (auto *safe = qobject_cast<KwSafeTextEdit *>(textBar()->textEdit()))
        connect(safe, &KwSafeTextEdit::refused, this,
                [this](const QString &reason) { statusBar()->showMessage(reason, 8000); });

    const QSettings settings;
    const Qt::ToolBarArea buttonArea = storedArea(settings, buttonBarKey);
    const Qt::ToolBarArea textArea = storedArea(settings, textBarKey);
    // The break before each bar starts a new line in its area, so with both at the top the buttons
    // and the text stand on separate lines, buttons first. The last break makes a bar added to the
    // text bar's area later begin below it.
    addToolBarBreak(buttonArea);
    addToolBar(buttonArea, m_buttonBarToolBar);
    addToolBarBreak(textArea);
    addToolBar(textArea, m_textBarToolBar);
    addToolBarBreak(textArea);
}

void KwEquationWindow::updateManageToolBar()
{
    refreshToolBarForTarget();
}

// Rebuilds the manage tool bar from the row for the window's mode and passes the target on to the
// button bar. It returns at once while the tool bar does not exist yet, so it may be called early
// in the set-up.
void KwEquationWindow::refreshToolBarForTarget()
{
    if (!m_manageToolBar)
        return;
    // clear() takes the actions off the bar but leaves the separators it made alive.
    const QList<QAction *> shown = m_manageToolBar->actions();
    m_manageToolBar->clear();
    // The list was taken before clear(), since the bar no longer knows its actions afterwards.
    // Only separators whose parent is the bar are deleted; the other actions belong to menus as
    // well and have to survive. Without this, each refresh would leave its separators behind.
    for (QAction *item : shown) {
        if (item->isSeparator() && item->parent() == m_manageToolBar)
            delete item;
    }
    // A generic lambda, because the two rows are arrays of different lengths (15 and 14 items).
    // The auto reference keeps the array type, which the range loop needs to find the end.
    auto fill = [this](const auto &items) {
        for (const int item : items) {
            switch (item) {
            case Separator:
                m_manageToolBar->addSeparator();
                break;
            case CopyAs:
                m_manageToolBar->addAction(m_copyAsAction);
                break;
            case Evaluate:
                m_manageToolBar->addAction(m_evaluateAction);
                break;
            case DegRad:
                m_manageToolBar->addAction(m_degRadAction);
                break;
            case Connect:
                action(ConnectExternal)->setIcon(QIcon(targetIcon(m_connectionTarget)));
                m_manageToolBar->addAction(action(ConnectExternal));
                break;
            default:
                m_manageToolBar->addAction(action(StandardAction(item)));
                break;
            }
        }
    };
    if (m_mode == Normal) {
        fill(normalManage);
        // Target 0 means no connection, so there is neither a folder to open nor a link to break.
        const bool targeted = m_connectionTarget != 0;
        action(OpenConnectedFolder)->setEnabled(targeted);
        action(ConnectBreak)->setEnabled(targeted);
    } else {
        fill(objectManage);
    }
    if (KwEEntryButtonBar *bar = buttonBar())
        bar->setupForConnection(m_connectionTarget);
}

void KwEquationWindow::createCentralWidget()
{
    KwMainWindow::createCentralWidget();
    // The base class makes the scroll area just before, and without it there is nothing to connect
    // the collection to.
    if (m_scrollArea && m_collection)
        equationCollection()->buildScrollConnections();
}

// Makes an entry's repaint requests reach the collection and, when there is one, the film strip.
// UniqueConnection lets it be called again for the same entry without doubling the repaints.
void KwEquationWindow::connectEntry(KwGraphicBase *entry)
{
    connect(entry, &KwGraphicBase::needUpdate, equationCollection(), &KwEquationCollection::update,
            Qt::UniqueConnection);
    if (m_filmStrip) {
        connect(entry, &KwGraphicBase::needUpdate, m_filmStrip, QOverload<>::of(&QWidget::update),
                Qt::UniqueConnection);
    }
}

void KwEquationWindow::newGraphic()
{
    addEntry(true);
}

// Creates an entry, adds it to the collection and the film strip, and marks the document as
// changed. clearBar tells a new, empty entry (true, from newGraphic) from one wanted for text
// already in the bar (false, from entryWanted). The entry joins the collection before its
// remembered index is read, so that the index counts it in.
void KwEquationWindow::addEntry(bool clearBar)
{
    if (!m_collection)
        return;
    KwGraphicBase *entry = m_collection->createGraphic(ownerName(), cloudUserName());
    m_collection->addGraphic(entry);
    entry->setRememberedIndex(m_collection->currentIndex());
    entry->setRememberedRect(geometry());
    connectEntry(entry);
    if (m_filmStrip) {
        m_filmStrip->addGraphic(entry);
        m_filmStrip->selectGraphic(entry);
    }
    // The strip appears with the second entry; a single entry needs no choice.
    if (m_collection->count() > 1)
        showFilmStrip();
    if (KwEEntryButtonBar *bar = buttonBar(); bar && clearBar)
        bar->clearTextEdit();
    equationCollection()->update();
    documentChanged();
}

void KwEquationWindow::deleteGraphic(KwGraphicBase *deletedWidget)
{
    // After the base call this pointer may refer to a deleted entry, so it is only compared, never
    // followed. When the current entry is still the same one, the bars are left alone and keep the
    // text and cursor as they are.
    KwGraphicBase *before = m_collection ? m_collection->currentGraphic() : nullptr;
    KwMainWindow::deleteGraphic(deletedWidget);
    if (!m_collection)
        return;
    // Another entry, or none, is current now: the bars show it, so that the next key
    // goes into the entry on screen.
    KwEquationWidget *entry = equationCollection()->currentEntry();
    if (entry && entry != before)
        equationCollection()->loadEntryIntoBars(entry);
    else if (!entry)
        equationCollection()->clearBar();
}

void KwEquationWindow::newCopyGraphic()
{
}

void KwEquationWindow::editGraphic()
{
}

void KwEquationWindow::cleanUp()
{
}

void KwEquationWindow::changeSelection(KwGraphicBase *graphic)
{
    // The entry picked in the film strip (a click or an arrow) is the one shown and edited,
    // so its cell's delete cross and the bars act on the entry on screen. The window keeps
    // its size: every entry holds the window's geometry.
    if (!graphic || !m_collection || !m_collection->graphics().contains(graphic))
        return;
    // Picking the entry that is already current changes nothing in the collection, but the focus
    // still goes back to the editor.
    if (graphic != m_collection->currentGraphic())
        m_collection->changeSelection(graphic);
    // What is typed next goes into the entry picked, not into the strip's arrow buttons.
    if (KwEEntryButtonBar *bar = buttonBar())
        bar->focusEditor();
}

void KwEquationWindow::editSelection(KwGraphicBase *)
{
}

void KwEquationWindow::toolsPreferences()
{
    auto *settings = new QSettings;
    auto *dialog = new KwEWidgetPreferencesTree(equationCollection(), settings->fileName(), this);
    // exec() blocks until the dialog closes. The entry is then loaded into the bars whatever the
    // answer was.
    KwDialogs::instance()->exec(dialog);
    delete dialog;
    delete settings;
    // Typing continues at the zoom just chosen.
    if (KwEquationWidget *entry = m_collection ? equationCollection()->currentEntry() : nullptr)
        equationCollection()->loadEntryIntoBars(entry);
}

// Shows the preferences wizard for the current entry, unless the collection is already marked as
// interviewed. It returns while the wizard is still open; the answers arrive in interviewComplete.
void KwEquationWindow::runInterview()
{
    KwEquationCollection *collection = m_collection ? equationCollection() : nullptr;
    if (!collection || collection->interviewed())
        return;
    KwEquationWidget *entry = collection->currentEntry();
    if (!entry)
        return;
    KwEWizardPageStandardFont *standardFont = nullptr;
    // The pages stay in the wizard between runs, so they are added on the first run only; adding
    // them again would show each page twice. standardFont is therefore set, and its widgets
    // updated, on that run alone.
    if (!collection->interviewPagesAdded()) {
        m_wizard->addPage(new KwEWizardPageIntro);
        standardFont = KwEInterviewFields::addPages(*m_wizard);
        KwEInterviewFields::keepPagesOneSize(*m_wizard);
        collection->setInterviewPagesAdded(true);
    }
    // Every run begins at the first page; a finished wizard keeps its last one, and the
    // restart puts the fields back before they are set.
    m_wizard->restart();
    KwEInterviewFields::setFields(*m_wizard, entry->options());
    if (standardFont)
        standardFont->updateWidgets();
    m_wizard->setWindowTitle(tr("Kw Equation Preferences"));
    m_wizard->show();
}

// Clearing the flag lets runInterview past its own check. It can be set again straight away
// because show() does not wait, and so a rerun the user cancels still counts as interviewed.
void KwEquationWindow::rerunInterview()
{
    if (!m_collection)
        return;
    m_collection->setInterviewed(false);
    runInterview();
    m_collection->setInterviewed(true);
}

// Stores the wizard's answers in the current entry and in the settings. A cancelled wizard changes
// nothing, not even the interviewed flag.
void KwEquationWindow::interviewComplete(int result)
{
    qCDebug(kwEquationAppLog) << "loadPreferencesFromWizard result" << result;
    if (result != QDialog::Accepted || !m_collection)
        return;
    KwEquationWidget *entry = equationCollection()->currentEntry();
    if (!entry)
        return;
    KwEInterviewFields::readFields(*m_wizard, entry->editOptions());
    // The answers are stored with the entry too: the document must then be saved.
    equationCollection()->entryOptionsEdited();
    m_collection->setInterviewed(true);
    entry->options().saveSettings(QStringLiteral("Default Equation Options"));
    m_collection->saveBaseDocSettings();
    // readFields changed the options in place, which lays nothing out by itself; without this call
    // the entry would keep its old look and measurements.
    entry->relayout();
    entry->update();
    equationCollection()->update();
}

void KwEquationWindow::editEvaluate()
{
    if (!m_collection || !equationCollection()->currentEntry())
        return;
    // The selection is evaluated, else the clipboard's text. It is read without being
    // copied, so that an undefined result leaves the clipboard as it was.
    QClipboard *clipboard = QGuiApplication::clipboard();
    const QTextCursor cursor = textBar() ? textBar()->textEdit()->textCursor() : QTextCursor();
    const QString text = cursor.hasSelection() ? cursor.selection().toPlainText() : clipboard->text();
    KwEquationEvaluator evaluator;
    evaluator.setDegrees(m_degrees);
    const double value = evaluator.evaluateText(text);
    // emptyValue is the evaluator's mark for no result, compared exactly because it is returned as
    // such and not calculated. The early return comes before the clipboard is touched.
    if (value == emptyValue) {
        statusBar()->showMessage(evaluator.wasEquation()
                                     ? tr("Undefined: select the side of the equation to evaluate")
                                     : tr("Undefined"));
        return;
    }
    // Written out in full, a value of more than 15 digits shows the noise of the double
    // (6.02E23/2 as 300999999999999964348416): such a value goes out in E notation, with
    // the 13 digits that survive the rounding of a long product (170!).
    const QString shown = std::fabs(value) >= 1e15 ? KwEConstructText::scientificNumber(value, 12)
                                                   : numberToText(value, 8);
    clipboard->clear();
    KwClipboard::setText(shown);
    statusBar()->showMessage(tr("%1 copied to the clipboard").arg(shown));
}

// Undo and redo use the text editor's own history. The signal is emitted even when there is no
// text bar.
void KwEquationWindow::editUndo()
{
    if (KwEEntryTextBar *bar = textBar())
        bar->textEdit()->undo();
    emit undoRedoCalled();
}

void KwEquationWindow::editRedo()
{
    if (KwEEntryTextBar *bar = textBar())
        bar->textEdit()->redo();
    emit undoRedoCalled();
}

void KwEquationWindow::editCut()
{
    if (KwEEntryTextBar *bar = textBar())
        bar->textEdit()->cut();
}

void KwEquationWindow::editSelectAll()
{
    // The entry is edited as the bar's text: Select All selects that text, as Ctrl+A does.
    if (KwEEntryTextBar *bar = textBar()) {
        bar->textEdit()->selectAll();
        bar->textEdit()->setFocus();
    }
}

void KwEquationWindow::editPaste()
{
    if (KwEEntryTextBar *bar = textBar())
        bar->textEdit()->paste();
}

bool KwEquationWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The text bar keeps the keyboard, and would take the Copy key for its selection even
    // when there is none: then the key is the Edit menu's Copy, the equation as a picture.
    KwEEntryTextBar *bar = textBar();
    // The type is tested before the cast, because only key events, ShortcutOverride among them,
    // may be treated as a QKeyEvent.
    if (bar && watched == bar->textEdit() && event->type() == QEvent::ShortcutOverride
        && static_cast<QKeyEvent *>(event)->matches(QKeySequence::Copy)
        && !bar->textEdit()->textCursor().hasSelection()) {
        // An accepted ShortcutOverride would give the key to the editor. Ignoring it, and
        // returning true so that the editor never sees it, makes Qt go on to the menu shortcut,
        // which runs editCopy. With a selection the event passes through and the editor copies the
        // selected text.
        event->ignore();
        return true;
    }
    return KwMainWindow::eventFilter(watched, event);
}

void KwEquationWindow::editCopy()
{
    if (!m_collection)
        return;
    KwEquationWidget *entry = equationCollection()->currentEntry();
    if (!entry)
        return;
    // As the frame's Copy: the picture carries a new identifier, which the entry takes,
    // so that the picture pasted back opens this entry as it was copied.
    entry->newID();
    entry->relayout();
    const QImage image = m_collection->renderCurrentWithID(
        m_collection->copyResolution(), !m_collection->transparentPNG(), true, false, 0);
    // The new identifier has changed the entry, so the document counts as modified even when no
    // picture came out.
    m_collection->setModified(true);
    if (!image.isNull())
        KwClipboard::setImage(image);
    documentChanged();
    reportPictureResolution(!image.isNull(), m_collection->copyResolution());
}

// Reports the failure to the user itself and returns false without creating a file.
bool KwEquationWindow::saveAsEMF(const QString &fileName)
{
    KwDialogs::warning(this, tr("Kw Equation"),
                       tr("Cannot write file %1:\n%2.")
                           .arg(fileName, tr("EMF pictures cannot be written on this system")));
    return false;
}

// sync() comes first to pick up what another program has written to the file since the last read.
// A size that is not a number or not above zero becomes 12: "abc" and "-3" both give 12, while
// "10.5" stays 10.5. The group has to be closed again, or the next read would look for its keys
// inside it.
void KwEquationWindow::readHandOverFont()
{
    m_handOver->sync();
    m_handOver->beginGroup(QStringLiteral("Font"));
    m_handOverFontName = m_handOver->value(QStringLiteral("Name"), QStringLiteral("Times New Roman"))
                             .toString();
    bool ok = false;
    const double size = m_handOver->value(QStringLiteral("Size"), QStringLiteral("12")).toDouble(&ok);
    m_handOverFontSize = ok && size > 0 ? size : 12;
    m_handOver->endGroup();
}

void KwEquationWindow::closeEvent(QCloseEvent *event)
{
    closeAfterQuestion(event, m_wizard);
}

void KwEquationWindow::fileOpen()
{
    fileOpenAfterQuestion();
}

void KwEquationWindow::openRecentFile()
{
    openRecentFileAfterQuestion();
}

void KwEquationWindow::fileNew()
{
    // When the user backs out of the question, the current document stays as it is.
    if (!saveChangesFirst())
        return;
    KwMainWindow::fileNew();
    // Only object equations take the handed-over font, and only after the base class has made the
    // new document, so that the font is applied to the new one.
    if (m_mode == NewObject || m_mode == EditObject) {
        readHandOverFont();
        equationCollection()->applyStandardFont(m_handOverFontName, m_handOverFontSize);
    }
}

void KwEquationWindow::fileClose()
{
    KwMainWindow::fileClose();
    if (m_collection)
        equationCollection()->clearBar();
}

// Brings the window in line with a collection whose entries have just been replaced: it reconnects
// them, refills the film strip, makes sure that one entry exists and is current, and then restores
// the geometry. The strip is cleared first, or the previous cells would remain beside the new
// ones.
void KwEquationWindow::applyState(const QByteArray &geometry)
{
    if (!m_collection)
        return;
    // The parameter hides the method of the same name, hence this->.
    const QRect rect = this->geometry();
    if (m_filmStrip)
        m_filmStrip->clear();
    for (KwGraphicBase *entry : m_collection->graphics()) {
        connectEntry(entry);
        if (m_filmStrip)
            m_filmStrip->addGraphic(entry);
        entry->setRememberedRect(rect);
    }
    // An empty document gets one entry, so that graphicAt(0) below has something to return.
    if (m_collection->count() == 0)
        newGraphic();
    if (!m_collection->currentGraphic())
        m_collection->changeSelection(m_collection->graphicAt(0));
    if (m_collection->count() > 1)
        showFilmStrip();
    else
        hideFilmStrip();
    selectCurrentInFilmStrip();
    refreshToolBarForTarget();
    // Automatic saving follows the connection: on with a target, off for target 0.
    m_autoSave = m_connectionTarget != 0;
    restoreDocumentGeometry(geometry);
    activateWindow();
}

// Makes the picked notation the default, so that the button and Ctrl+G repeat it, then runs the
// entry's writer. The choice is remembered even when there is no entry to copy. value() gives
// nullptr for a row outside the list, which ends the call.
void KwEquationWindow::chooseCopyAs(int row, void (KwEquationWidget::*writer)())
{
    QAction *chosen = m_copyAsActions.value(row);
    if (!chosen)
        return;
    m_copyAsMenu->setDefaultAction(chosen);
    m_copyAsAction->setText(chosen->text());
    if (!m_collection)
        return;
    if (KwEquationWidget *entry = equationCollection()->currentEntry())
        (entry->*writer)();
}

// Rows of copyAsRows.
void KwEquationWindow::copyAsLaTeX() { chooseCopyAs(0, &KwEquationWidget::copyLaTeX); }
void KwEquationWindow::copyAsUnwrappedLatex() { chooseCopyAs(1, &KwEquationWidget::copyUnwrappedLaTeX); }
void KwEquationWindow::copyAsMoodle() { chooseCopyAs(2, &KwEquationWidget::copyMoodle); }
void KwEquationWindow::copyAsMathML() { chooseCopyAs(3, &KwEquationWidget::copyMathML); }
void KwEquationWindow::copyAsOMML() { chooseCopyAs(4, &KwEquationWidget::copyOfficeMath); }
void KwEquationWindow::copyAsLibre() { chooseCopyAs(5, &KwEquationWidget::copyStarMath); }

// Runs the default notation again. The list has to follow the order of copyAsRows, since the index
// of the default action picks the method: after a MathML copy the default is row 3, which is
// copyAsMathML. Without a default action indexOf gives -1 and nothing is copied.
void KwEquationWindow::editCopyAs()
{
    const int row = m_copyAsActions.indexOf(m_copyAsMenu->defaultAction());
    const QVector<void (KwEquationWindow::*)()> copies = {
        &KwEquationWindow::copyAsLaTeX, &KwEquationWindow::copyAsUnwrappedLatex,
        &KwEquationWindow::copyAsMoodle, &KwEquationWindow::copyAsMathML,
        &KwEquationWindow::copyAsOMML, &KwEquationWindow::copyAsLibre};
    if (row >= 0 && row < copies.size())
        (this->*copies.at(row))();
}

void KwEquationWindow::editDegRad()
{
    // The new unit counts from the next evaluation, as editEvaluate passes m_degrees to a fresh
    // evaluator each time.
    m_degrees = !m_degrees;
    m_degRadAction->setIcon(QIcon(m_degrees ? QStringLiteral(":/Toolbar/Resources/degrees.png")
                                            : QStringLiteral(":/Toolbar/Resources/radians.png")));
}
