// The equation window's office side: the targets, the green tick and red cross, and the
// picture an inserted-object run hands back to the office add-in.
#include "equationapp/kwequationwindow.h"

#include "equationapp/kwequationcollection.h"
#include "equationapp/kwequationwidget.h"
#include "foundation/image/kwimageid.h"
#include "shell/office/kwofficescripts.h"

#include <QtCore/QSettings>
#include <QtCore/QUuid>
#include <QtGui/QGuiApplication>
#include <QtGui/QWindow>
#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStatusBar>

namespace {
// Ties a target number to its menu action and window title. The title is only marked for
// translation here; connectToTarget passes it through tr when it is used.
struct ConnectRow
{
    int target;
    KwMainWindow::StandardAction action;
    const char *title;
};

// Targets of the connect slots; the last row is "No Specific Target".
const ConnectRow connectRows[] = {
    {KwMainWindow::WordTarget, KwMainWindow::ConnectWord,
     QT_TRANSLATE_NOOP("KwEquationWindow", "Kw Equation - Targeting Word")},
    {KwMainWindow::PowerpointTarget, KwMainWindow::ConnectPowerpoint,
     QT_TRANSLATE_NOOP("KwEquationWindow", "Kw Equation - Targeting Powerpoint")},
    {KwMainWindow::PagesTarget, KwMainWindow::ConnectPages,
     QT_TRANSLATE_NOOP("KwEquationWindow", "Kw Equation - Targeting Pages")},
    {KwMainWindow::KeynoteTarget, KwMainWindow::ConnectKeynote,
     QT_TRANSLATE_NOOP("KwEquationWindow", "Kw Equation - Targeting Keynote")},
    {KwMainWindow::OneNoteTarget, KwMainWindow::ConnectOneNote,
     QT_TRANSLATE_NOOP("KwEquationWindow", "Kw Equation - Targeting OneNote")},
    {KwMainWindow::LibreOfficeTarget, KwMainWindow::ConnectLibreOffice,
     QT_TRANSLATE_NOOP("KwEquationWindow", "Kw Equation - Targeting LibreOffice/OpenOffice")},
    {KwMainWindow::MathMLTarget, KwMainWindow::ConnectMathML,
     QT_TRANSLATE_NOOP("KwEquationWindow", "Kw Equation - Targeting MathML")},
    {KwMainWindow::LatexTarget, KwMainWindow::ConnectLatex,
     QT_TRANSLATE_NOOP("KwEquationWindow", "Kw Equation - Targeting LaTeX")},
    {KwMainWindow::NoTarget, KwMainWindow::ConnectBreak,
     QT_TRANSLATE_NOOP("KwEquationWindow", "Kw Equation")},
};

// Entries smaller than this in both directions carry no identifier marks.
constexpr int smallestMarkedEntry = 70;
constexpr int insertedObjectDpi = 720;
} // namespace

// The common body of the connect slots. A number without a row in the table returns early and
// changes nothing, neither the stored target nor the title.
void KwEquationWindow::connectToTarget(int target)
{
    const ConnectRow *row = nullptr;
    for (const ConnectRow &candidate : connectRows) {
        if (candidate.target == target)
            row = &candidate;
    }
    if (!row)
        return;
    // Set before the calls below, since the default is saved and the tool bar refreshed without
    // the target being passed to them.
    m_connectionTarget = quint8(target);
    // Choosing no target leaves the menu's earlier default action in place.
    if (target != NoTarget && connectMenu())
        connectMenu()->setDefaultAction(action(row->action));
    _saveDefaultConnect();
    setWindowTitle(tr(row->title));
    refreshToolBarForTarget();
    raise();
}

void KwEquationWindow::connectToWord() { connectToTarget(WordTarget); }
void KwEquationWindow::connectToPowerpoint() { connectToTarget(PowerpointTarget); }
void KwEquationWindow::connectToPages() { connectToTarget(PagesTarget); }
void KwEquationWindow::connectToKeynote() { connectToTarget(KeynoteTarget); }
void KwEquationWindow::connectToOneNote() { connectToTarget(OneNoteTarget); }
void KwEquationWindow::connectToLibreMath() { connectToTarget(LibreOfficeTarget); }
void KwEquationWindow::connectToMathML() { connectToTarget(MathMLTarget); }
void KwEquationWindow::connectToLatex() { connectToTarget(LatexTarget); }
void KwEquationWindow::connectBreak() { connectToTarget(NoTarget); }

// In normal mode the entry is measured, copied in the target's format and the window goes to the
// back, with the program still running. The other modes go through insertIntoObject, which ends
// the process.
void KwEquationWindow::greenTick()
{
    if (m_mode != Normal) {
        insertIntoObject();
        return;
    }
    // The field being edited gets its focus-out event here, before the entry is laid out and
    // measured.
    if (QWidget *focused = focusWidget())
        focused->clearFocus();
    KwEquationWidget *entry = m_collection ? equationCollection()->currentEntry() : nullptr;
    bool tooSmall = false;
    if (entry) {
        entry->setExportDrawing(false);
        // The size is read after a fresh layout, so the test below judges the entry as it now
        // stands.
        entry->relayout();
        // Both directions must be within the limit: 70 by 70 is too small, while 71 by 20 is not.
        tooSmall = entry->measured().width <= smallestMarkedEntry
            && entry->measured().height <= smallestMarkedEntry;
        // Only this step is skipped for a small entry; the copy for the target below still runs.
        if (!tooSmall)
            greenTickCopy();
    }
    // The copyAs calls also make their format the Copy As default, so a green tick can change what
    // Ctrl+G does next. Without a specific target nothing more is copied here.
    switch (m_connectionTarget) {
    case WordTarget:
        copyAsOMML();
        raiseWordWindow();
        break;
    case PowerpointTarget:
        copyAsOMML();
        break;
    case PagesTarget:
        // The copy comes before the script because the script pastes what the clipboard holds;
        // Keynote and OneNote below follow the same order.
        editCopy();
        runPagesPasteScript();
        break;
    case KeynoteTarget:
        editCopy();
        runKeynotePasteScript();
        break;
    case OneNoteTarget:
        copyAsOMML();
        pasteIntoOneNote();
        break;
    case LibreOfficeTarget:
        copyAsLibre();
        break;
    case MathMLTarget:
        copyAsMathML();
        break;
    case LatexTarget:
        copyAsLaTeX();
        break;
    default:
        break;
    }
    lower();
    sync();
    // After the synchronisation's own notice, which would hide it at once.
    if (tooSmall)
        statusBar()->showMessage(tr("Equation too small to embed ID"), 5000);
}

// Hands the entry to the add-in as a bitmap and ends the process. Settings are synced explicitly,
// so they are on disk before the exit. Without a current entry no picture is written and the
// status reports false.
void KwEquationWindow::insertIntoObject()
{
    QSettings settings;
    settings.setValue(QStringLiteral("mainWindowGeometry"), saveGeometry());
    settings.setValue(QStringLiteral("mainWindowState"), saveState(0));
    settings.sync();

    // A bare file name in the temporary folder; a name that is not one was refused at
    // start-up, and then no picture is written.
    const QString path = m_oleFile.isEmpty() ? QString() : tempFilePath(m_oleFile + QStringLiteral(".bmp"));
    documentChanged();

    KwEquationWidget *entry = m_collection ? equationCollection()->currentEntry() : nullptr;
    bool written = false;
    int lowering = 0;
    if (entry) {
        // The new identifier has to exist before the marks are drawn, as they encode entry->id().
        entry->newID();
        // Also fills in lowering and comes before lastRenderDpi is read for the size of the marks.
        QImage image = entry->insertedObjectPicture(insertedObjectDpi, m_collection->cropMargin(),
                                                    &lowering);
        // Marks as large as the border the picture was made with.
        encodeImageID(image, QUuid(entry->id()), false, 0, idMarkSize(int(entry->lastRenderDpi())));
        // The tests run left to right, so save is not tried with an empty path or a null image.
        written = !path.isEmpty() && !image.isNull() && image.save(path, "BMP");
        if (!written)
            qWarning("KwEquationWindow::greenTick: picture %s not written", qPrintable(path));
    }

    // Clears the running mark that readFile set. The values are synced before the status is
    // written, so a reader acting on the status finds them already in place.
    m_handOver->setValue(QStringLiteral("Control/Running"), 0);
    m_handOver->setValue(QStringLiteral("Lowering/Amount"), lowering);
    m_handOver->sync();
    if (entry)
        kwCloudSave(entry);
    // Without a picture the add-in must not take the object as updated.
    writeOleStatus(written);
    exitProcess(0);
}

// In normal mode the program keeps running: the entry is copied as OMML whatever the target, and
// the window goes to the back. Otherwise the add-in is told that nothing was updated and the
// process ends.
void KwEquationWindow::redCross()
{
    if (m_mode == Normal) {
        copyAsOMML();
        lower();
        return;
    }
    m_handOver->setValue(QStringLiteral("Control/Running"), 0);
    m_handOver->sync();
    writeOleStatus(false);
    exitProcess(0);
}

void KwEquationWindow::raiseWordWindow()
{
    // Only the windows of this process can be searched here; Word's is found by its title.
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        // The whole title must match, so "Word - Letter" is passed over, as is a hidden window.
        // The first match ends the search.
        if (window->title() == QLatin1String("Word") && window->isVisible()) {
            window->raise();
            window->requestActivate();
            return;
        }
    }
}

void KwEquationWindow::pasteIntoOneNote()
{
    runOneNotePasteScript();
}
