// The frame's standard actions, menus and tool bars. The action list and the menu
// layouts are tables; the builders only read them.
#include "shell/mainwindow/kwmainwindow.h"
#include "foundation/widgets/kwfileicon.h"

#include "foundation/util/kwproducttables.h"
#include "shell/graphics/kwfilmstrip.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtGui/QKeySequence>
#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QToolBar>

namespace {

// How an action gets its keys. None sets nothing; Standard takes the platform's bindings for
// standardKey plus the extra keys in shortcutText; Text takes shortcutText alone; AllQuit takes
// the platform's bindings and does not read shortcutText.
enum class Shortcut { None, Standard, Text, AllQuit };

// One standard action as data. The rows are filled by position, so a new field or a changed order
// has to be carried through the whole table.
struct ActionRow
{
    // The key under which the finished action is stored in m_actions. Menu layouts and tool bars
    // find it by this id, so an id named in a layout needs a row in the table.
    KwMainWindow::StandardAction id;
    const char *text; // translated in the window's context; nullptr: built from the product
    const char *icon; // under ":/Toolbar/Resources/"
    Shortcut shortcut;
    // Read for Standard and AllQuit only; rows of the other two kinds carry NoKey.
    QKeySequence::StandardKey standardKey;
    // The key of Shortcut::Text; with Shortcut::Standard, keys (split at ';') the action
    // answers besides the platform's.
    const char *shortcutText;
    // Receives the window as its argument, so one plain function serves whichever window the
    // action belongs to.
    KwMainWindow::Command run;
};

using A = KwMainWindow;

// A member of the window run without arguments; a virtual one runs the program's own
// window's. A row naming a member the window lacks does not compile.
template <auto member>
void call(KwMainWindow &window)
{
    (window.*member)();
}

// Interactive: the action asks before it copies.
void integrateIntoWord(KwMainWindow &window)
{
    window.copyWordTemplateFileToUserProfile();
}
// Filler for rows whose kind of shortcut does not look at standardKey.
constexpr auto NoKey = QKeySequence::UnknownKey;

// In the order the actions are made; the Save As list, "E&xit" and the recent-file
// entries are made between SyncAll and SelectAll.
const ActionRow actionRows[] = {
    {A::NewGraphic, QT_TRANSLATE_NOOP("KwMainWindow", "Create New Graphic"), "ToolbarNewPage.png", Shortcut::None, NoKey, nullptr, call<&A::newGraphic>},
    {A::CloneGraphic, QT_TRANSLATE_NOOP("KwMainWindow", "Clone Current Graphic"), "ToolbarNewCopyPage.png", Shortcut::None, NoKey, nullptr, call<&A::newCopyGraphic>},
    {A::FileNew, QT_TRANSLATE_NOOP("KwMainWindow", "New"), "ToolbarNewFile.png", Shortcut::Standard, QKeySequence::New, nullptr, call<&A::fileNew>},
    {A::FileOpen, QT_TRANSLATE_NOOP("KwMainWindow", "Open..."), "ToolbarOpen.png", Shortcut::Standard, QKeySequence::Open, nullptr, call<&A::fileOpen>},
    {A::FileMerge, QT_TRANSLATE_NOOP("KwMainWindow", "Merge a File..."), nullptr, Shortcut::None, NoKey, nullptr, call<&A::fileMerge>},
    {A::ExportDatabase, QT_TRANSLATE_NOOP("KwMainWindow", "Export Graphics Database..."), nullptr, Shortcut::None, NoKey, nullptr, call<&A::fileExportDatabase>},
    {A::MergeDatabase, QT_TRANSLATE_NOOP("KwMainWindow", "Merge a Graphics Database..."), nullptr, Shortcut::None, NoKey, nullptr, call<&A::fileMergeDatabase>},
    {A::FileClose, QT_TRANSLATE_NOOP("KwMainWindow", "Close"), nullptr, Shortcut::Standard, QKeySequence::Close, nullptr, call<&A::closeDocument>},
    {A::FileSave, QT_TRANSLATE_NOOP("KwMainWindow", "Save"), "ToolbarSave.png", Shortcut::Standard, QKeySequence::Save, nullptr, call<&A::fileSave>},
    {A::FilePrint, QT_TRANSLATE_NOOP("KwMainWindow", "Print"), "ToolbarPrint.png", Shortcut::Standard, QKeySequence::Print, nullptr, call<&A::filePrint>},
    {A::EditCopy, QT_TRANSLATE_NOOP("KwMainWindow", "Copy"), "ToolbarCopy.png", Shortcut::Standard, QKeySequence::Copy, nullptr, call<&A::editCopy>},
    {A::EditCut, QT_TRANSLATE_NOOP("KwMainWindow", "Cut"), "ToolbarCut.png", Shortcut::Standard, QKeySequence::Cut, nullptr, call<&A::editCut>},
    {A::EditPaste, QT_TRANSLATE_NOOP("KwMainWindow", "Paste"), "ToolbarPaste.png", Shortcut::Standard, QKeySequence::Paste, nullptr, call<&A::editPaste>},
    {A::GreenTick, QT_TRANSLATE_NOOP("KwMainWindow", "Copy Graphic and Return"), "GreenTick.png", Shortcut::Text, NoKey, "Ctrl+R", call<&A::greenTick>},
    {A::GreenTickDataUrl, QT_TRANSLATE_NOOP("KwMainWindow", "Copy Graphic As A Data URL and Return"), "GreenTickURL.png", Shortcut::Text, NoKey, "Ctrl+U", call<&A::greenTickDataURL>},
    {A::RedCross, QT_TRANSLATE_NOOP("KwMainWindow", "Return without Update"), "RedCross.png", Shortcut::None, NoKey, nullptr, call<&A::redCross>},
    {A::ConnectExternal, QT_TRANSLATE_NOOP("KwMainWindow", "Connect to External Program"), "BlueLink.png", Shortcut::None, NoKey, nullptr, call<&A::connectToFile>},
    {A::EditUndo, QT_TRANSLATE_NOOP("KwMainWindow", "&Undo"), "undo.png", Shortcut::Standard, QKeySequence::Undo, nullptr, call<&A::editUndo>},
    {A::EditRedo, QT_TRANSLATE_NOOP("KwMainWindow", "&Redo"), "redo.png", Shortcut::Standard, QKeySequence::Redo, "Ctrl+Y;Ctrl+Shift+Z", call<&A::editRedo>},
    {A::HelpOnline, QT_TRANSLATE_NOOP("KwMainWindow", "Read Online &Help"), nullptr, Shortcut::None, NoKey, nullptr, call<&A::helpOnlineHelp>},
    {A::HelpFile, QT_TRANSLATE_NOOP("KwMainWindow", "Read &Help File"), nullptr, Shortcut::None, NoKey, nullptr, call<&A::helpReadFile>},
    {A::HelpManual, QT_TRANSLATE_NOOP("KwMainWindow", "Read &Manual (PDF)"), nullptr, Shortcut::None, NoKey, nullptr, call<&A::helpReadPDF>},
    {A::HelpQuickReference, QT_TRANSLATE_NOOP("KwMainWindow", "Read &Quick Reference (PDF)"), nullptr, Shortcut::None, NoKey, nullptr, call<&A::helpReadQuickRef>},
    {A::HelpWhatsNew, QT_TRANSLATE_NOOP("KwMainWindow", "Read &What's New (PDF)"), nullptr, Shortcut::None, NoKey, nullptr, call<&A::helpReadWhatsNew>},
    {A::RegisterNewsletter, QT_TRANSLATE_NOOP("KwMainWindow", "Register for Norvane Newsletter"), nullptr, Shortcut::None, NoKey, nullptr, call<&A::helpRegisterNorvaneNews>},
    {A::RegisterTutorials, QT_TRANSLATE_NOOP("KwMainWindow", "Register for Email Tutorials"), nullptr, Shortcut::None, NoKey, nullptr, call<&A::helpRegisterEmailTutes>},
    {A::CheckForUpdates, QT_TRANSLATE_NOOP("KwMainWindow", "Check for Updates"), nullptr, Shortcut::None, NoKey, nullptr, call<&A::helpCheckForUpdates>},
    {A::WordIntegration, QT_TRANSLATE_NOOP("KwMainWindow", "Integrate Norvane Products Into Word"), nullptr, Shortcut::None, NoKey, nullptr, integrateIntoWord},
    {A::VisitSite, QT_TRANSLATE_NOOP("KwMainWindow", "Go to Varnel Site"), nullptr, Shortcut::None, NoKey, nullptr, call<&A::visitVarnelSite>},
    {A::ConnectWord, QT_TRANSLATE_NOOP("KwMainWindow", "Connect with Word Document"), "wordWin.png", Shortcut::None, NoKey, nullptr, call<&A::connectToWord>},
    {A::ConnectPowerpoint, QT_TRANSLATE_NOOP("KwMainWindow", "Connect with Powerpoint Presentation"), "powerpointWin.png", Shortcut::None, NoKey, nullptr, call<&A::connectToPowerpoint>},
    {A::ConnectOneNote, QT_TRANSLATE_NOOP("KwMainWindow", "Connect with OneNote"), "oneNoteWin.png", Shortcut::None, NoKey, nullptr, call<&A::connectToOneNote>},
    {A::ConnectPages, QT_TRANSLATE_NOOP("KwMainWindow", "Connect with Pages File"), "pagesMac.png", Shortcut::None, NoKey, nullptr, call<&A::connectToPages>},
    {A::ConnectKeynote, QT_TRANSLATE_NOOP("KwMainWindow", "Connect with Keynote File"), "keynoteMac.png", Shortcut::None, NoKey, nullptr, call<&A::connectToKeynote>},
    {A::ConnectLibreOffice, QT_TRANSLATE_NOOP("KwMainWindow", "Connect with LibreOffice/OpenOffice"), "libreOffice.png", Shortcut::None, NoKey, nullptr, call<&A::connectToLibreMath>},
    {A::ConnectMathML, QT_TRANSLATE_NOOP("KwMainWindow", "Connect with MathML"), "mathML.png", Shortcut::None, NoKey, nullptr, call<&A::connectToMathML>},
    {A::ConnectLatex, QT_TRANSLATE_NOOP("KwMainWindow", "Connect with LaTeX"), "latex.png", Shortcut::None, NoKey, nullptr, call<&A::connectToLatex>},
    {A::ConnectOther, QT_TRANSLATE_NOOP("KwMainWindow", "Connect with file..."), nullptr, Shortcut::None, NoKey, nullptr, call<&A::connectToOther>},
    {A::ConnectBreak, QT_TRANSLATE_NOOP("KwMainWindow", "Break Connection"), nullptr, Shortcut::None, NoKey, nullptr, call<&A::connectBreak>},
    {A::OpenConnectedFolder, QT_TRANSLATE_NOOP("KwMainWindow", "Open Containing Folder"), nullptr, Shortcut::None, NoKey, nullptr, call<&A::openConnectedFolder>},
    {A::ConvertWordDocument, QT_TRANSLATE_NOOP("KwMainWindow", "Convert OLE Graphics in Word Document"), nullptr, Shortcut::None, NoKey, nullptr, call<&A::extractFromWordOLEtoDatabase>},
    {A::ConvertFolder, QT_TRANSLATE_NOOP("KwMainWindow", "Convert OLE Graphics in A Folder"), nullptr, Shortcut::None, NoKey, nullptr, call<&A::extractFromSubdirectoryToDatabase>},
    {A::About, nullptr, "ToolbarHelp.png", Shortcut::None, NoKey, nullptr, call<&A::about>},
    {A::ViewHistory, QT_TRANSLATE_NOOP("KwMainWindow", "View History..."), "historyIcon.png", Shortcut::None, NoKey, nullptr, call<&A::viewHistory>},
    {A::SyncRecent, QT_TRANSLATE_NOOP("KwMainWindow", "Synchronize recent graphics with cloud"), "graphicCloudSync.png", Shortcut::None, NoKey, nullptr, call<&A::sync>},
    {A::SyncAll, QT_TRANSLATE_NOOP("KwMainWindow", "Synchronize ALL graphics with cloud"), "graphicCloudSync.png", Shortcut::None, NoKey, nullptr, call<&A::syncAll>},
    {A::Exit, QT_TRANSLATE_NOOP("KwMainWindow", "E&xit"), nullptr, Shortcut::AllQuit, QKeySequence::Quit, nullptr, call<&QWidget::close>},
    {A::SelectAll, QT_TRANSLATE_NOOP("KwMainWindow", "Select &All"), nullptr, Shortcut::Standard, QKeySequence::SelectAll, nullptr, call<&A::editSelectAll>},
    {A::Preferences, QT_TRANSLATE_NOOP("KwMainWindow", "&Preferences..."), nullptr, Shortcut::Standard, QKeySequence::Preferences, nullptr, call<&A::toolsPreferences>},
    {A::RerunInterview, QT_TRANSLATE_NOOP("KwMainWindow", "&Rerun Initial Preference Selection..."), nullptr, Shortcut::None, NoKey, nullptr, call<&A::rerunInterview>},
};

// Texts of standard actions that differ by product.
struct ProductTextRow
{
    int product;
    KwMainWindow::StandardAction id;
    const char *text;
};

// Applied after all actions exist, as a replacement of the text alone: icon, keys and command stay
// those of the action's own row. Product 0 matches no row here and keeps the "Graphic" wording.
const ProductTextRow productTextRows[] = {
    {1, A::GreenTick, QT_TRANSLATE_NOOP("KwMainWindow", "Copy Equation and Return")},
    {1, A::GreenTickDataUrl, QT_TRANSLATE_NOOP("KwMainWindow", "Copy Equation As A Data URL and Return")},
};

// One Save As entry. Its label comes either from the product name and suffix or from the format
// name, and the same choice decides what the action carries as data.
struct SaveAsRow
{
    const char *suffix; // after the product name; nullptr: text is the format
    const char *format; // nullptr: from the file code
    bool currentForm;   // the file code's data carries the trailing "X"
    KwMainWindow::Command run;
};

// The order here is the order in the Save As menu. The menu builder puts a separator in front of
// the SVG entry, so moving that row moves the dividing line with it.
const SaveAsRow saveAsRows[] = {
    {QT_TRANSLATE_NOOP("KwMainWindow", " File"), nullptr, true, call<&A::fileSaveAsEx>},
    {QT_TRANSLATE_NOOP("KwMainWindow", " File (Verbose)"), nullptr, false, call<&A::fileSaveAsVerbose>},
    {QT_TRANSLATE_NOOP("KwMainWindow", " File (Legacy)"), nullptr, false, call<&A::fileSaveAs>},
    {nullptr, "SVG", false, call<&A::fileSaveAsSVG>},
    {nullptr, "BMP", false, call<&A::fileExport>},
    {nullptr, "JPG", false, call<&A::fileExport>},
    {nullptr, "PNG", false, call<&A::fileExport>},
    {nullptr, "TIF", false, call<&A::fileExport>},
};

// Menu layouts. Separator marks a separator, SaveAsMenu the Save As sub-menu, Recent the
// recent-file block (separator and nine entries), HelpDocuments the three help files that
// are listed only when they exist beside the program.
enum Item : int {
    // The layouts mix these markers with StandardAction ids in the same int arrays, so the two
    // sets of values must not overlap. The markers keep to negative numbers for that reason.
    Separator = -1,
    SaveAsMenu = -2,
    Recent = -3,
    HelpDocuments = -4,
    // The Copy action, listed only when the menus are built with withClipboard set.
    ClipboardCopy = -5,
    // Cut and Paste together, under the same condition as ClipboardCopy.
    ClipboardCutPaste = -6,
    AboutAction = -7,
};

// File menu of the drawing program in Normal mode. It is also the layout for any product number
// other than the equation program's.
const int normalFile[] = {A::FileNew, A::NewGraphic, A::FileOpen, A::FileClose, A::FileSave,
                          SaveAsMenu, Separator, A::FilePrint, Separator, A::ExportDatabase,
                          A::MergeDatabase, Recent, Separator, A::Exit};
// Shared by both programs in Normal mode. Without the clipboard entries the two "Copy ... and
// Return" actions follow the separator directly, and Select All comes right after them.
const int normalEdit[] = {A::EditUndo, A::EditRedo, Separator, ClipboardCopy, A::GreenTick,
                          A::GreenTickDataUrl, ClipboardCutPaste, A::SelectAll};
const int normalTools[] = {A::Preferences, A::RerunInterview, Separator, A::ViewHistory,
                           A::SyncRecent, A::SyncAll, Separator, A::ConvertWordDocument,
                           A::ConvertFolder};
const int normalConnect[] = {A::ConnectWord, A::ConnectPowerpoint, A::ConnectOneNote};
// Shared by both programs in Normal mode. HelpDocuments may add anything from no entry to three,
// so the separators are placed to look right even when it adds none.
const int normalHelp[] = {A::HelpOnline, HelpDocuments, A::HelpQuickReference, Separator,
                          A::RegisterNewsletter, A::RegisterTutorials, A::CheckForUpdates,
                          Separator, A::WordIntegration, Separator, AboutAction};

// The equation program lists no "Create New Graphic" in its File menu, ends its Tools
// menu with the six targets it offers and lists the same six in the Connect menu.
const int equationFile[] = {A::FileNew, A::FileOpen, A::FileClose, A::FileSave,
                            SaveAsMenu, Separator, A::FilePrint, Separator, A::ExportDatabase,
                            A::MergeDatabase, Recent, Separator, A::Exit};
const int equationTools[] = {A::Preferences, A::RerunInterview, Separator, A::ViewHistory,
                             A::SyncRecent, A::SyncAll, Separator, A::ConvertWordDocument,
                             A::ConvertFolder, Separator, A::ConnectWord, A::ConnectPowerpoint,
                             A::ConnectOneNote, A::ConnectLibreOffice, A::ConnectMathML,
                             A::ConnectLatex};
const int equationConnect[] = {A::ConnectWord, A::ConnectPowerpoint, A::ConnectOneNote,
                               A::ConnectLibreOffice, A::ConnectMathML, A::ConnectLatex};


// The object layouts serve every mode except Normal, for both programs. This one has no Recent
// marker, so filling it neither sets m_recentSeparator nor refreshes the recent-file entries.
const int objectFile[] = {A::FileSave, SaveAsMenu};
// Copy is named directly here instead of through ClipboardCopy, so it is listed whatever
// withClipboard says; Cut and Paste still depend on it.
const int objectEdit[] = {A::EditUndo, A::EditRedo, Separator, A::EditCopy, ClipboardCutPaste,
                          A::SelectAll};
const int objectTools[] = {A::Preferences};
// The Normal help menu without the online help and the Word integration.
const int objectHelp[] = {HelpDocuments, A::HelpQuickReference, Separator, A::RegisterNewsletter,
                          A::RegisterTutorials, A::CheckForUpdates, Separator, AboutAction};

// The same in all modes. The two registration entries also appear in Help; both menus show the
// same action objects, so a change of text or state appears in both places.
const int resources[] = {A::VisitSite, Separator, A::RegisterNewsletter, A::RegisterTutorials};

// Ties a help action to the file whose presence decides whether the action is listed.
struct HelpDocument
{
    KwMainWindow::StandardAction action;
    KwProduct::File file;
};
const HelpDocument helpDocuments[] = {
    {A::HelpFile, KwProduct::File::HtmlHelp},
    {A::HelpManual, KwProduct::File::Manual},
    {A::HelpWhatsNew, KwProduct::File::WhatsNew},
};

bool helpDocumentExists(KwProduct::File file)
{
    // Looked up beside the executable each time the menus are filled, not when a menu opens: a
    // file that turns up later is not listed until the next fill.
    return QFile::exists(KwProduct::filePath(file, QCoreApplication::applicationDirPath()));
}

} // namespace

// Makes every action the menus and tool bars refer to, so it has to run before createStandardMenus
// and createStandardToolBars. m_product must be set by then, since labels, Save As data and the
// product-specific texts are taken from it. The Save As and recent-file lists are appended to
// without being cleared, so a second run would double them.
void KwMainWindow::createStandardActions()
{
    const QString iconFolder = QStringLiteral(":/Toolbar/Resources/");
    auto makeAction = [&](const ActionRow &row) {
        // A row without text is labelled from the product: for the drawing program "About Kw
        // Draw...". The other texts are looked up in the "KwMainWindow" context, which has to
        // match the one marked in the tables or the translation is not found.
        const QString text = row.text
            ? tr(row.text)
            : tr("About ") + m_product.name() + QStringLiteral("...");
        auto *action = new QAction(text, this);
        if (row.icon)
            action->setIcon(KwFileIcon::fromFile(iconFolder + QString::fromLatin1(row.icon)));
        switch (row.shortcut) {
        case Shortcut::Standard: {
            // All of the platform's bindings come first, and Qt treats the first key of the list
            // as the primary one. A standard key the platform does not bind gives an empty list,
            // which leaves the action without a key unless the row adds some.
            QList<QKeySequence> keys = QKeySequence::keyBindings(row.standardKey);
            const QStringList also = row.shortcutText
                ? QString::fromLatin1(row.shortcutText).split(QLatin1Char(';'))
                : QStringList();
            for (const QString &text : also) {
                // Compared as key sequences, not as text. Where the platform binds Redo to
                // Ctrl+Shift+Z alone, the row's "Ctrl+Y;Ctrl+Shift+Z" adds just Ctrl+Y, and the
                // action ends with Ctrl+Shift+Z, Ctrl+Y.
                if (!keys.contains(QKeySequence(text)))
                    keys << QKeySequence(text);
            }
            action->setShortcuts(keys);
            break;
        }
        case Shortcut::Text:
            // The whole text is read as one key sequence; it is not split at ';' as the extra keys
            // of a Standard row are.
            action->setShortcut(QKeySequence(QString::fromLatin1(row.shortcutText)));
            break;
        case Shortcut::AllQuit:
            action->setShortcuts(QKeySequence::keyBindings(row.standardKey));
            break;
        case Shortcut::None:
            break;
        }
        connectCommand(action, row.run);
        m_actions[row.id] = action;
    };

    for (const ActionRow &row : actionRows) {
        // The Exit row also marks the place where the Save As and recent-file actions are made.
        // Without this row both lists would stay empty, and so would the menu parts built from
        // them.
        if (row.id == Exit) {
            const QString upperCode = m_product.fileCode().toUpper();
            for (const SaveAsRow &saveAs : saveAsRows) {
                QAction *action;
                if (saveAs.suffix) {
                    // The suffix brings its own leading space, giving "Kw Draw File (Verbose)"; a
                    // translation has to keep that space.
                    action = new QAction(m_product.name() + tr(saveAs.suffix), this);
                    // With the file code "kwd" the first row carries "KWDX" and the next two both
                    // carry "KWD". The verbose and legacy forms therefore cannot be told apart by
                    // this data, only by the command each one runs.
                    action->setData(saveAs.currentForm ? upperCode + QLatin1Char('X') : upperCode);
                } else {
                    action = new QAction(QString::fromLatin1(saveAs.format) + QStringLiteral("..."),
                                         this);
                    // The bare format name, without the dots of the label and untranslated. The
                    // menu builder compares it with "SVG", and the four picture formats share one
                    // command, so the data has to stay distinct for each format.
                    action->setData(QString::fromLatin1(saveAs.format));
                }
                connectCommand(action, saveAs.run);
                m_saveAsActions.append(action);
            }
            makeAction(row);
            for (int i = 0; i < recentFileCount; ++i) {
                auto *action = new QAction(this);
                // The slots start hidden and without text, so one that has no file to offer leaves
                // no blank line in the menu.
                action->setVisible(false);
                connectCommand(action, call<&A::openRecentFile>);
                m_recentFileActs.append(action);
            }
            // The Exit action has already been made above, ahead of the recent-file slots; falling
            // through would make it a second time.
            continue;
        }
        makeAction(row);
    }

    for (const ProductTextRow &row : productTextRows) {
        if (row.product == m_product.number())
            m_actions[row.id]->setText(tr(row.text));
    }

    // This entry doubles as a switch: it shows a tick that a click flips. The starting state comes
    // from the stored setting, and with no stored value it is off.
    QAction *updates = m_actions[CheckForUpdates];
    updates->setCheckable(true);
    updates->setChecked(QSettings().value(QStringLiteral("Updates/CheckForUpdates"), false).toBool());
    // The present state is part of the condition, so this can switch the action off but never on:
    // one that is already disabled stays so even when m_connectionTarget is not 0.
    m_actions[OpenConnectedFolder]->setEnabled(m_connectionTarget != 0
                                               && m_actions[OpenConnectedFolder]->isEnabled());
}

// Creates the menus empty, fills them, then puts five of them on the menu bar in the order shown
// to the user. Save As is reached through the File menu, and the Connect menu is not added to the
// bar here. The window is the parent of each menu and deletes it, since adding a menu to the bar
// does not pass on ownership.
void KwMainWindow::createStandardMenus(bool withClipboard, bool unused)
{
    m_saveAsMenu = new QMenu(tr("&Save As"), this);
    m_fileMenu = new QMenu(tr("&File"), this);
    m_editMenu = new QMenu(tr("&Edit"), this);
    m_toolsMenu = new QMenu(tr("&Tools"), this);
    m_helpMenu = new QMenu(tr("&Help"), this);
    m_resourcesMenu = new QMenu(tr("&Resources"), this);
    m_connectMenu = new QMenu(tr("Connect"), this);
    // All seven menus must exist by now, because filling adds to them through the member pointers.
    fillStandardMenus(withClipboard, unused);
    menuBar()->addMenu(m_fileMenu);
    menuBar()->addMenu(m_editMenu);
    menuBar()->addMenu(m_toolsMenu);
    menuBar()->addMenu(m_resourcesMenu);
    menuBar()->addMenu(m_helpMenu);
}

// Translates the layout tables into menu entries, choosing the tables by mode and product. It adds
// without clearing first: run on menus that still hold their entries, it would insert the
// separators again.
void KwMainWindow::fillStandardMenus(bool withClipboard, bool)
{
    for (QAction *action : qAsConst(m_saveAsActions)) {
        // Sets the program's own file forms apart from the general formats: three entries, the
        // separator, then SVG, BMP, JPG, PNG and TIF.
        if (action->data().toString() == QLatin1String("SVG"))
            m_saveAsMenu->addSeparator();
        m_saveAsMenu->addAction(action);
    }

    // The layout is taken as a reference to the array itself, which keeps its length for the loop;
    // as a plain pointer the loop could not tell where it ends.
    auto fill = [&](QMenu *menu, const auto &items) {
        for (const int item : items) {
            switch (item) {
            case Separator:
                menu->addSeparator();
                break;
            case SaveAsMenu:
                menu->addMenu(m_saveAsMenu);
                break;
            case Recent:
                // One member holds this separator, so a layout should name Recent once; with a
                // second block the member would refer to the later separator alone.
                m_recentSeparator = menu->addSeparator();
                for (QAction *action : qAsConst(m_recentFileActs))
                    menu->addAction(action);
                // Called when the separator member is set and the slots are in the menu, so the
                // refresh works on the complete block.
                updateRecentFileActions();
                break;
            case HelpDocuments:
                for (const HelpDocument &document : helpDocuments) {
                    if (helpDocumentExists(document.file))
                        menu->addAction(m_actions[document.action]);
                }
                break;
            case ClipboardCopy:
                if (withClipboard)
                    menu->addAction(m_actions[EditCopy]);
                break;
            case ClipboardCutPaste:
                if (withClipboard) {
                    menu->addAction(m_actions[EditCut]);
                    menu->addAction(m_actions[EditPaste]);
                }
                break;
            case AboutAction:
                menu->addAction(m_actions[About]);
                break;
            // Whatever is not a marker is taken as an action id. A new marker therefore needs a
            // case of its own, or its negative value would be used to look up an action.
            default:
                menu->addAction(m_actions[item]);
                break;
            }
        }
    };
    // Decided by product number, not by name, so renaming a product does not change its menus.
    const bool equation = m_product.number() == KwProductIdentity::equation().number();
    if (m_mode == Normal) {
        if (equation) {
            fill(m_fileMenu, equationFile);
            fill(m_editMenu, normalEdit);
            fill(m_toolsMenu, equationTools);
            fill(m_connectMenu, equationConnect);
        } else {
            fill(m_fileMenu, normalFile);
            fill(m_editMenu, normalEdit);
            fill(m_toolsMenu, normalTools);
            fill(m_connectMenu, normalConnect);
        }
        fill(m_helpMenu, normalHelp);
        // Comes after the Connect menu has its entries. In the other modes both steps are left
        // out, and nothing here adds to that menu.
        setUpConnectMenu();
    } else {
        fill(m_fileMenu, objectFile);
        fill(m_editMenu, objectEdit);
        fill(m_toolsMenu, objectTools);
        fill(m_helpMenu, objectHelp);
    }
    // Outside the mode check because this menu is the same everywhere.
    fill(m_resourcesMenu, resources);
}

// Builds the film strip's bar at the bottom of the window and the bar with the office targets. It
// takes the latter's entries from m_actions, so the actions must have been made first.
void KwMainWindow::createStandardToolBars()
{
    m_filmStrip = new KwFilmStrip(this);

    m_graphsToolBar = new QToolBar(tr("Graphs"));
    // Qt's saveState and restoreState recognise a tool bar by its object name, so it stays
    // untranslated, unlike the title, and changing it would lose a stored position.
    m_graphsToolBar->setObjectName(QStringLiteral("Graphs"));
    // The strip starts as a child of the window; adding it to the bar makes it the bar's child,
    // which from then on owns it.
    m_graphsToolBar->addWidget(m_filmStrip);
    m_graphsToolBar->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    m_graphsToolBar->setContextMenuPolicy(Qt::NoContextMenu);
    // Minimum and maximum are equal, which pins the height at 82 pixels while the width may grow
    // with the window. Change the two values together.
    m_graphsToolBar->setMinimumHeight(82);
    m_graphsToolBar->setMaximumHeight(82);
    addToolBar(Qt::BottomToolBarArea, m_graphsToolBar);
    hideFilmStrip();

    m_connectToolBar = new QToolBar(tr("Connect"));
    m_connectToolBar->setObjectName(QStringLiteral("Connect"));
    // The bar shows the same action objects as the menus, so enabling, disabling or renaming one
    // takes effect in both.
    m_connectToolBar->addAction(m_actions[ConnectWord]);
    m_connectToolBar->addAction(m_actions[ConnectPowerpoint]);
    m_connectToolBar->addAction(m_actions[ConnectOneNote]);
    // The bar is left hidden and, unlike the Graphs bar, is not placed in a tool bar area by this
    // method.
    m_connectToolBar->hide();
}
