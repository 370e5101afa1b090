// The drawing window's editing, format, panel and font commands. Each acts on the
// current page and leaves the canvas alone when there is none.
#include "draw/window/kwdraw.h"

#include "draw/page/kwdrawpage.h"
#include "draw/page/kwdrawpagecollection.h"

#include "figures/dialogs/kwchangefontproperties.h"
#include "figures/framework/kwdrawingstyle.h"
#include "figures/framework/kwdrawsettings.h"
#include "figures/framework/kwfigure.h"
#include "figures/gad/gadsettings.h"

#include "foundation/seams/kwdialogs.h"
#include "foundation/seams/kwurlopener.h"
#include "foundation/units/kwlength.h"
#include "foundation/widgets/kwcolorbutton.h"
#include "foundation/widgets/kwlinestylecombo.h"
#include "foundation/widgets/kwlinewidthcombo.h"
#include "foundation/widgets/kwshadestylecombo.h"
#include "foundation/widgets/kwzoomcombo.h"

#include "shell/cloud/kwserviceendpoints.h"
#include "shell/mainwindow/kwscrollarea.h"
#include "shell/undo/kwundostack.h"

#include <QtCore/QSettings>
#include <QtGui/QCursor>
#include <QtWidgets/QAction>
#include <QtWidgets/QSlider>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QToolBar>

namespace {
// The families' default fonts, in the order they are rewritten.
const char *const fontKeys[] = {
    "Angle/Font", "Point/Font", "Line/Font", "Bearing/Font", "Clock/Font", "Dimensions/Font",
    "Ruler/Font", "Venn/Font", "Tree/Font", "NumberLine/Font", "Default Text/Font",
    "Default Annotation Font/Font",
    "Default Equation Options/Font", "Default Equation Options/FunctionFont",
    "Default Equation Options/QuoteFont", "Default Equation Options/UnitsFont",
    "Default Equation Options/VectorFont",
    "KwG-Axes-s/NotateEndFont", "KwG-Axes-s/NotateMidFont", "KwG-Axes-s/ScaleFont",
    "KwG-Axes-x/NotateEndFont", "KwG-Axes-x/NotateMidFont", "KwG-Axes-x/ScaleFont",
    "KwG-Axes-y/NotateEndFont", "KwG-Axes-y/NotateMidFont", "KwG-Axes-y/ScaleFont",
    "KwG-Ruler/Font",
    "KwG-Space-x/NotateEndFont", "KwG-Space-x/NotateMidFont", "KwG-Space-x/ScaleFont",
    "KwG-Space-y/NotateEndFont", "KwG-Space-y/NotateMidFont", "KwG-Space-y/ScaleFont",
    "KwG-Space-z/NotateEndFont", "KwG-Space-z/NotateMidFont", "KwG-Space-z/ScaleFont",
    "KwG-TableOfValues/Font", "KwG-TableOfValues/HeaderFont",
    "KwS/General_AncillaryFont", "KwS/General_LegendFont", "KwS/General_TitleFont",
    "KwS/StemLear_Font",
    "KwS-s/NotateEndFont", "KwS-s/NotateMidFont", "KwS-s/ScaleFont",
    "KwS-x/NotateEndFont", "KwS-x/NotateMidFont", "KwS-x/ScaleFont",
    "KwS-y/NotateEndFont", "KwS-y/NotateMidFont", "KwS-y/ScaleFont",
    "NormDistAxes-s/NotateEndFont", "NormDistAxes-s/NotateMidFont", "NormDistAxes-s/ScaleFont",
    "NormDistAxes-x/NotateEndFont", "NormDistAxes-x/NotateMidFont", "NormDistAxes-x/ScaleFont",
    "NormDistAxes-y/NotateEndFont", "NormDistAxes-y/NotateMidFont", "NormDistAxes-y/ScaleFont",
};
// Adding or removing a key stops the build until this number is changed too, so a default font
// cannot drop out of the rewrite unnoticed.
static_assert(sizeof(fontKeys) / sizeof(fontKeys[0]) == 60, "sixty default-font keys");
} // namespace

// Gives the same keys, in the same order, that _changeDefaultFonts() rewrites.
QStringList KwDraw::defaultFontKeys()
{
    QStringList keys;
    for (const char *key : fontKeys)
        keys.append(QString::fromLatin1(key));
    return keys;
}

void KwDraw::editCopy()
{
    suspendFocusIn();
    if (KwDrawPage *drawing = currentDrawing())
        drawing->copy();
}

void KwDraw::editCut()
{
    suspendFocusIn();
    if (KwDrawPage *drawing = currentDrawing())
        drawing->cut();
}

void KwDraw::editPaste()
{
    suspendFocusIn();
    if (KwDrawPage *drawing = currentDrawing())
        drawing->paste();
}

void KwDraw::group()
{
    suspendFocusIn();
    suspendFocusIn();
    // The grouping frees the members from what they were attached to, in its own undo
    // step, so that Undo hangs them on it again.
    if (KwDrawPage *drawing = currentDrawing())
        drawing->groupFreeingLinks();
    // Grouping changes what is selected, and with it whether Group and Ungroup apply.
    enableButtons();
}

void KwDraw::unGroup()
{
    suspendFocusIn();
    if (KwDrawPage *drawing = currentDrawing())
        drawing->ungroup();
    enableButtons();
}

// Each expansion defines a window slot that forwards to the page method of the same name, so the
// name must exist in both classes. The buttons are refreshed even without a page. Example:
// layoutBack becomes KwDraw::layoutBack(), which calls drawing->layoutBack().
#define KW_PAGE_COMMAND(name)                          \
    void KwDraw::name()                                \
    {                                                  \
        suspendFocusIn();                              \
        if (KwDrawPage *drawing = currentDrawing())    \
            drawing->name();                           \
        enableButtons();                               \
    }

KW_PAGE_COMMAND(layoutBack)
KW_PAGE_COMMAND(layoutBackward)
KW_PAGE_COMMAND(layoutForward)
KW_PAGE_COMMAND(layoutFront)
KW_PAGE_COMMAND(reflectVertical)
KW_PAGE_COMMAND(reflectHorizontal)
KW_PAGE_COMMAND(reflectObliqueUp)
KW_PAGE_COMMAND(reflectObliqueDown)
KW_PAGE_COMMAND(formatPainter)

#undef KW_PAGE_COMMAND

void KwDraw::removeLinks()
{
    suspendFocusIn();
    if (KwDrawPage *drawing = currentDrawing())
        drawing->removeLinks();
}

// Sets every selected figure to the given state instead of flipping each one, so a mixed selection
// ends up uniform.
void KwDraw::lockFigures(bool lock)
{
    suspendFocusIn();
    KwDrawPage *drawing = currentDrawing();
    if (!drawing)
        return;
    // Figures without edit data are passed over, by the same test enableButtons() uses for the
    // check mark.
    for (KwFigure *figure : drawing->selectedFigures()) {
        if (figure->editData())
            figure->editStyle()->setLocked(lock);
    }
    // The selection itself is the same; the signal makes its listeners read the lock state again.
    emit drawing->selectionChanged();
    drawing->update();
}

// Flips the setting in memory first and then stores the value read back, so the saved entry
// matches what is in force. sync() writes it out at once.
void KwDraw::toggleUseDynamic()
{
    GADSettings::setUpdateDependencies(!GADSettings::updateDependencies());
    QSettings settings;
    settings.setValue(QStringLiteral("Global/UpdateDependencies"),
                      GADSettings::updateDependencies());
    settings.sync();
}

void KwDraw::setAutoPoints(bool on)
{
    suspendFocusIn();
    // A shared setting, not a property of the page: it also holds when no page is open.
    KwDrawSettings::autoPoints = on;
    enableButtons();
}

// No action group ties the four levels together, so enableButtons() does it by checking the one
// that matches the stored mode. Going from 1 to 2 unchecks GAD1 and checks GAD2.
void KwDraw::setSnapLevel(int level)
{
    GADSettings::setAttractionMode(level);
    enableButtons();
}

// The argument is the action's new check state; choosing a level always sets it, so
// unchecking the checked level checks it again.
void KwDraw::setGAD0(bool)
{
    suspendFocusIn();
    setSnapLevel(0);
}

void KwDraw::setGAD1(bool)
{
    suspendFocusIn();
    setSnapLevel(1);
}

void KwDraw::setGAD2(bool)
{
    suspendFocusIn();
    setSnapLevel(2);
}

void KwDraw::setGAD3(bool)
{
    suspendFocusIn();
    setSnapLevel(3);
}

void KwDraw::interactiveWhiteboard()
{
    suspendFocusIn();
    // The flag is the source of the state and the action's mark is set from it, so the two agree
    // even when this is called without a click.
    m_whiteboardMode = !m_whiteboardMode;
    enableButtons();
}

// Like the other style slots, this stores the value in the current style first and then calls an
// apply method that takes no argument, so the style must be up to date by then. Without a page the
// style alone keeps the choice.
void KwDraw::lineColorChanged()
{
    currentDrawingStyle().lineColor = m_lineColorButton->color();
    if (KwDrawPage *drawing = currentDrawing())
        drawing->applyLineColor();
}

void KwDraw::lineStyleChanged()
{
    // The item's data is stored, not its position in the list; updateTransientToolbars() finds the
    // item again through the same data.
    currentDrawingStyle().lineStyle = m_lineStyleCombo->currentData().toInt();
    if (KwDrawPage *drawing = currentDrawing())
        drawing->applyLineStyle();
}

void KwDraw::lineThicknessChanged()
{
    // The text is stored as typed, without being parsed. This slot also runs on every edit: typing
    // 1.5 stores "1", then "1.", then "1.5".
    currentDrawingStyle().thickness = m_lineWidthCombo->currentText();
    if (KwDrawPage *drawing = currentDrawing())
        drawing->applyLineThickness();
}

void KwDraw::fillColorChanged()
{
    currentDrawingStyle().fillColor = m_fillColorButton->color();
    if (KwDrawPage *drawing = currentDrawing())
        drawing->applyFillColor();
}

void KwDraw::fillStyleChanged()
{
    currentDrawingStyle().fillStyle = m_fillStyleCombo->currentData().toInt();
    if (KwDrawPage *drawing = currentDrawing())
        drawing->applyFillStyle();
}

void KwDraw::fillTransparencyChanged()
{
    // Taken by reference, so the changes below go straight into the style.
    QColor &fill = currentDrawingStyle().fillColor;
    // Setting alpha does not make an invalid colour valid, so a style without a fill colour first
    // gets the blue the button starts with. Moving the slider to 128 then gives a half transparent
    // blue.
    if (!fill.isValid())
        fill = QColor(QStringLiteral("blue"));
    fill.setAlpha(m_fillOpacitySlider->value());
    if (KwDrawPage *drawing = currentDrawing())
        drawing->applyFillTransparency();
}

// Only moves the combo; the index change runs zoomChanged(), which does the zooming. With 8 items
// and index 7 the test 8 < 8 fails, so the largest zoom stays.
void KwDraw::incZoom()
{
    if (m_zoomCombo && m_zoomCombo->currentIndex() + 1 < m_zoomCombo->count())
        m_zoomCombo->setCurrentIndex(m_zoomCombo->currentIndex() + 1);
}

void KwDraw::decZoom()
{
    // Index 0 is the smallest step and -1 means no choice; both leave the zoom unchanged.
    if (m_zoomCombo && m_zoomCombo->currentIndex() > 0)
        m_zoomCombo->setCurrentIndex(m_zoomCombo->currentIndex() - 1);
}

// Puts an editor on its bar at the first showing. Once placed, the bar is its parent, so later
// calls do nothing and do not add it again. A null bar or editor is accepted.
void KwDraw::placeEditor(QToolBar *bar, QWidget *editor)
{
    if (bar && editor && editor->parentWidget() != bar)
        bar->addWidget(editor);
}

// Swaps the film strip for the text editor; hideTextEditor() is its counterpart.
void KwDraw::showTextEditor()
{
    QToolBar *graphs = graphsToolBar();
    // Must be read before the strip is hidden, or it would always be false and hideTextEditor()
    // would never bring the strip back.
    m_filmStripWasVisible = graphs && graphs->isVisible();
    hideFilmStrip();
    if (KwDrawPageCollection *collection = drawCollection())
        placeEditor(m_textEditorToolbar, collection->textEditor());
    if (m_textEditorToolbar)
        m_textEditorToolbar->show();
    // Comes last, because a widget cannot take the keyboard focus while its bar is hidden.
    if (KwDrawPageCollection *collection = drawCollection())
        collection->focusTextEditor();
}

void KwDraw::hideTextEditor()
{
    if (m_textEditorToolbar)
        m_textEditorToolbar->hide();
    // The strip returns only if it was showing when the text editor opened.
    if (m_filmStripWasVisible)
        showFilmStrip();
}

void KwDraw::showAnnotationToolbar()
{
    if (KwDrawPageCollection *collection = drawCollection())
        placeEditor(m_annotationToolbar, collection->annotationToolbar());
    if (m_annotationToolbar)
        m_annotationToolbar->show();
}

void KwDraw::hideAnnotationToolbar()
{
    if (m_annotationToolbar)
        m_annotationToolbar->hide();
}

void KwDraw::showGraphEditor()
{
    KwDrawPageCollection *collection = drawCollection();
    if (!collection)
        return;
    // The controller lands after the separator that createToolBars() put on this bar.
    placeEditor(m_graphEditorToolbar, collection->constantController());
    // Attaching needs a page; the bar itself can be shown without one.
    if (currentDrawing())
        collection->attachConstantController();
    // isHidden() asks whether the bar itself was hidden, not whether it can be seen now. A bar
    // already open therefore does not take the focus again.
    if (m_graphEditorToolbar && m_graphEditorToolbar->isHidden()) {
        collection->currentGraphFigure();
        m_graphEditorToolbar->show();
        m_graphEditorToolbar->setFocus();
    }
    collection->currentGraphFigure();
}

void KwDraw::hideGraphEditor()
{
    if (m_graphEditorToolbar)
        m_graphEditorToolbar->hide();
}

// The timeout is in milliseconds; with 0 the message stays until it is cleared or replaced.
void KwDraw::showStatus(const QString &message, int timeout)
{
    statusBar()->showMessage(message, timeout);
}

void KwDraw::openQuickReference(const QString &path)
{
    suspendFocusIn();
    // The quick references live on the maker's server: without its address there is
    // nothing to open.
    const QUrl base = KwServiceEndpoints::baseAddress();
    if (base.isEmpty()) {
        KwDialogs::information(this, tr("Help"),
                               tr("The quick reference is not installed: it is read from the "
                                  "maker's web site, and no service address is set "
                                  "(Services/baseAddress)."));
        return;
    }
    // The path is relative and is resolved by URL rules: if the base path ends in a slash its last
    // part is kept, otherwise the path replaces that part.
    openOrSay(base.resolved(QUrl(path)));
}

void KwDraw::helpReadQuickRefE()
{
    openQuickReference(QStringLiteral("downloads/KwE_QR.pdf"));
}

void KwDraw::helpReadQuickRefG()
{
    openQuickReference(QStringLiteral("downloads/KwG_QR.pdf"));
}

void KwDraw::helpReadQuickRefS()
{
    openQuickReference(QStringLiteral("downloads/KwS_QR.pdf"));
}

void KwDraw::changeDefaultFonts()
{
    KwChangeFontProperties dialog;
    dialog.setWindowTitle(tr("Change All Default Fonts"));
    // Anything but acceptance leaves the stored fonts untouched.
    if (KwDialogs::instance()->exec(&dialog) != QDialog::Accepted)
        return;
    // The last argument turns colour changes off, so the black passed here is never written. The
    // size changes only if the dialog asks for it.
    _changeDefaultFonts(dialog.fontName(), dialog.fontSizeText(), QColor(QStringLiteral("black")),
                        dialog.isModifySize(), false);
}

// Works on the figures of the current page, while changeDefaultFonts() rewrites only the stored
// defaults.
void KwDraw::changeSelectedFonts()
{
    if (KwDrawPage *drawing = currentDrawing())
        drawing->changeSelectionFonts();
}

// Every key is written, also one that had no entry before, and a single sync() after the loop
// saves them all.
void KwDraw::_changeDefaultFonts(QString fontname, QString fontsize, QColor fontcolor,
                                 bool changeSize, bool changeColor)
{
    QSettings settings;
    for (const char *key : fontKeys)
        modifyFontEntry(settings, QString::fromLatin1(key), fontname, fontsize, fontcolor,
                        changeSize, changeColor);
    settings.sync();
}

// Replaces the family and, if asked, the size; weight, slant and the other traits of the stored
// font survive.
void KwDraw::modifyFontEntry(QSettings &settings, QString key, QString fontname, QString fontsize,
                             QColor fontcolor, bool changeSize, bool changeColor)
{
    QFont fallback(QStringLiteral("Times New Roman"));
    fallback.setPointSize(12);
    fallback.setWeight(QFont::Normal);
    fallback.setItalic(false);
    const QVariant stored = settings.value(key);
    // A missing entry, or one that does not hold a font, starts from the fallback: 12 points,
    // normal weight, upright.
    QFont font = stored.canConvert<QFont>() && stored.isValid() ? stored.value<QFont>() : fallback;
    font.setFamily(fontname);
    if (changeSize) {
        KwLength length(KwLength::Points);
        length.fromText(fontsize);
        // The range the figures' style records accept; an unreadable text keeps the size.
        const double points = length.points();
        // Both limits are excluded: 12 or 99.5 is taken, while 0.25 or 100 leaves the font's
        // earlier size.
        if (points > 0.25 && points < 100.0)
            font.setPointSizeF(points);
    }
    settings.setValue(key, font);
    // The colour is kept under the font's key with Color added, so "Line/Font" goes with
    // "Line/FontColor".
    if (changeColor)
        settings.setValue(key + QStringLiteral("Color"), fontcolor);
}

// The number is cast without a check, so it must be a Qt::CursorShape value. Widgets inside the
// area that set no cursor of their own show this one too.
void KwDraw::changeCursor(int nc)
{
    if (KwScrollArea *area = scrollArea())
        area->setCursor(QCursor(Qt::CursorShape(nc)));
}
