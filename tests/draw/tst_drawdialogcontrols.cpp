/*
 * Drives the figure property dialogs through a drawing window and checks what the figure holds
 * once they close. A row of the case table makes a figure, works its dialog and reads the style
 * back as one line of text, which is compared with the expected text. The shared dialog handler
 * links the two sides: a test sets its drive function before the dialog opens, and reads from it
 * afterwards which dialogs were shown. A second test covers the line tools that ask for numbers
 * during the drag, so there the drive function has to be in place before the mouse moves.
 */
#include "kwdrawtestcontrols.h"
#include "kwdrawtestpage.h"
#include "kwtest.h"
#include "kwtestglobals.h"

#include "draw/canvas/kwdrawcollection.h"
#include "figures/circles/kwfigarcbase.h"
#include "figures/circles/kwfigcirclebase.h"
#include "figures/conics/kwfigconicsectionbase.h"
#include "figures/curves/kwfigbezier.h"
#include "figures/curves/kwfigsmoothline.h"
#include "figures/ellipses/kwfigellipsebase.h"
#include "figures/ellipses/kwfigparabola.h"
#include "figures/framework/gadfactory.h"
#include "figures/lines/kwfigline.h"
#include "figures/lines/kwfigrectangle.h"
#include "figures/lines/kwfigroundrect.h"
#include "figures/marks/kwfigbearing.h"
#include "figures/marks/kwfigdimension.h"
#include "figures/polygons/kwfigregpoly.h"

#include <QtCore/QSettings>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFontComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>

#include <functional>

namespace {

using namespace KwDrawTest;

// The newest figure stands at the end of the page's list. With an empty page the result is null,
// which the tests catch with QVERIFY before using the figure. If older figures exist and a drag
// makes nothing, this returns an older one, so callers draw on the page of a new window.
KwFigure *lastFigure(KwDrawWidget *page)
{
    return page->figures().isEmpty() ? nullptr : page->figures().at(page->figures().size() - 1);
}

// A figure of the factory on the page, its points given in widget pixels.
KwFigure *placed(KwDraw *window, int type, const QVector<QPoint> &points)
{
    KwDrawWidget *page = pageOf(window);
    KwFigure *figure = GADFactory::global().createFigure(type, false, 0);
    // Stops at the shorter of the two lists: surplus points are ignored, and control points
    // without a given point stay where the factory put them.
    for (int i = 0; i < points.size() && i < figure->controlPoints().size(); ++i)
        figure->setControlPointPosition(i, pagePoint(page, points.at(i)));
    figure->refreshChangedPoints();
    // As a figure the page makes: it measures at the page's scale.
    figure->setPage(page);
    // Has to follow setPage, since the measuring done here depends on the page.
    figure->UpdateGeometryInfo();
    page->figures().append(figure);
    figure->setScale(page->resolution());
    return figure;
}

// Draws with the mouse and returns the figure the drag left on the page. The tool stays chosen
// afterwards. For a tool that opens a dialog while drawing, the dialog has come and gone before
// this returns.
KwFigure *byTool(KwDraw *window, int tool, const QPoint &from, const QPoint &to)
{
    window->chooseTool(tool);
    drag(window->drawCollection(), from, to);
    return lastFigure(pageOf(window));
}

// One row of the test: how to get a figure, which dialog it opens, what to do there and what must
// come of it. The functions run in the order make, written, drive, written, so written must read
// the figure without changing it.
struct ControlCase
{
    // Becomes the name of the data row, so it can be used to run a single case.
    const char *name;
    // Compared with the whole list of dialogs shown, so a second dialog opening on the way fails
    // the case too.
    const char *dialog;
    std::function<KwFigure *(KwDraw *)> make;
    // Works every control of the dialog.
    std::function<void(QDialog *)> drive;
    // What the figure holds afterwards, as text.
    std::function<QString(KwFigure *, KwDrawWidget *)> written;
    // Must differ from the text written before the dialog opens. A case whose values equal the
    // figure's starting values is refused, as it would prove nothing.
    const char *expected;
};

const ControlCase &controlCase(int index);
int controlCaseCount();

} // namespace

// Each figure dialog opened from the real window: every control is set with the mouse and
// the keyboard, OK is pressed, and the figure holds each value set.
class TestDrawDialogControls : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_dialogs.shotPrefix = QStringLiteral("drawdialogcontrols-");
        // Hands over the address of a member, which is why cleanupTestCase takes it back while the
        // test object still exists.
        KwDialogs::setInstance(&m_dialogs);
    }
    void cleanupTestCase() { KwDialogs::setInstance(nullptr); }
    void init() { KwTest::resetGlobals(); }
    void everyControlReachesTheFigure_data();
    void everyControlReachesTheFigure();
    void numbersPlaceTheLine_data();
    void numbersPlaceTheLine();

private:
    // Shared by both tests and all their rows: it holds the drive function, the list of dialogs
    // shown and the colour a colour button receives. Tests clear the list before opening a dialog
    // and reset the drive function afterwards.
    ControlDialogs m_dialogs;
};

namespace {

// Read back as #ff0000, and blue below as #0000ff, at the end of the font text.
const QColor red(Qt::red);
const QColor blue(Qt::blue);

// In the expected texts a slash joins the values of one item, and flags are run together as 0 and
// 1. The numbers show how a control's value is stored, which is not always the number set: a
// position slider at 30 is held as 0.6, at 10 as 0.2 and at 45 as 0.9. The drive functions return
// nothing because a failing QVERIFY leaves by a bare return, which ends the function it stands in
// but not the test around it.
const ControlCase controlCases[] = {
    {"bearing", "KwBearingsProperties",
     [](KwDraw *w) { return placed(w, 52, {QPoint(350, 350), QPoint(450, 350), QPoint(350, 250)}); },
     [](QDialog *d) {
         // The preview is taken three times so that the arrowheads are judged apart from the rest.
         // The second comparison covers marks, style and font together, so a change in one of them
         // is enough to satisfy it.
         const QImage before = previewOf(d, "bearing");
         pick(d, "axesArrow", 5);
         slide(d, "axesArrowSize", 7);
         const QImage arrowed = previewOf(d, "bearing");
         QVERIFY2(arrowed != before, "the preview kept the axes' old arrowheads");
         pick(d, "arcArrow", 4);
         slide(d, "arcArrowSize", 3);
         tick(d, "showBearingLine", false);
         tick(d, "showArc", true);
         tick(d, "showN", false);
         tick(d, "showCross", false);
         tick(d, "showESW", false);
         click(d, "compassBearing");
         setFont(d, QStringLiteral("DejaVu Serif"), QStringLiteral("14"), blue);
         const QImage after = previewOf(d, "bearing");
         QVERIFY2(after != arrowed, "the preview did not follow the marks, style and font");
         // Typed after the last preview was taken, so this text is checked through the stored
         // angle alone.
         type(d, "bearingString", QStringLiteral("NNW"));
     },
     [](KwFigure *f, KwDrawWidget *) {
         // The cast is unchecked: the type number given to placed in this row and the class named
         // here must be changed together. The same holds for the other rows.
         auto *b = static_cast<KwFigBearing *>(f);
         const KwEditDataBearing &r = b->style();
         // QString::arg fills the lowest remaining marker, so the calls must stand in marker
         // order. Markers 5 to 9 have no space between them and give 01000 here: the arc is on,
         // while line, N, cross and ESW are off.
         return QStringLiteral("%1/%2 %3/%4 %5%6%7%8%9 %10 %11 %12")
             .arg(r.arrowType()).arg(r.arrowSize()).arg(r.arcArrowType()).arg(r.arcArrowSize())
             .arg(r.showLine()).arg(r.showArc()).arg(r.showNorth()).arg(r.showCross()).arg(r.showESW())
             .arg(r.bearingStyle()).arg(fontText(r.font(), r.fontColor())).arg(b->bearingAngle());
     },
     // NNW is 337.5 degrees, a whole 338.
     "5/7 4/3 01000 2 DejaVu Serif 14 bi #0000ff 338"},
    {"line", "KwLineProperties",
     [](KwDraw *w) { return byTool(w, 1, QPoint(200, 300), QPoint(500, 300)); },
     [](QDialog *d) {
         const QImage before = previewOf(d, "lineRender");
         pick(d, "endArrow", 5);
         slide(d, "endSize", 8);
         const QImage arrowed = previewOf(d, "lineRender");
         QVERIFY2(arrowed != before, "the preview kept the old end arrowhead");
         pick(d, "startArrow", 3);
         slide(d, "startSize", 2);
         pick(d, "midArrow", 4);
         slide(d, "midSize", 6);
         // Stored as a fraction: 30 comes back as 0.6, the value after the @.
         slide(d, "position", 30);
         type(d, "text", QStringLiteral("AB"));
         // The two text sliders have different scales: 10 is stored as 0.2 across, while 5 is
         // stored as 0.5 down.
         slide(d, "textPositionHorizontal", 10);
         slide(d, "textPositionVertical", 5);
         // Comes back as equation mode 0. The dimension case clicks textEquation instead and
         // expects 1.
         click(d, "textPlain");
         setFont(d, QStringLiteral("DejaVu Serif"), QStringLiteral("16"), red);
         tick(d, "angled", true);
         tick(d, "wipeBackground", true);
         tick(d, "withUnits", true);
         type(d, "decimalPlaces", QStringLiteral("3"));
         const QImage after = previewOf(d, "lineRender");
         QVERIFY2(after != arrowed, "the preview did not show the text");
     },
     [](KwFigure *f, KwDrawWidget *) {
         const KwEditDataLine &r = static_cast<KwFigLine *>(f)->style();
         return QStringLiteral("%1/%2 %3/%4@%5 %6/%7 %8 %9,%10 %11 %12 %13%14%15 %16")
             .arg(r.start()).arg(r.startSize()).arg(r.mid()).arg(r.midSize()).arg(r.midPos())
             .arg(r.stop()).arg(r.stopSize()).arg(r.info()).arg(r.textHorizontal()).arg(r.textVertical())
             .arg(r.equationMode()).arg(fontText(r.font(), r.fontColor()))
             .arg(r.angled()).arg(r.clearBackground()).arg(r.withUnits()).arg(r.decimalPlaces());
     },
     "3/2 4/6@0.6 5/8 AB 0.2,0.5 0 DejaVu Serif 16 bi #ff0000 111 3"},
    {"dimension", "KwDimensionProperties",
     [](KwDraw *w) { return placed(w, 71, {QPoint(200, 400), QPoint(500, 400), QPoint(350, 350)}); },
     [](QDialog *d) {
         // The scale and the unit are kept by the page, not by the figure. That is why the written
         // function of this case reads them from the page, as 1:50 and 6.
         type(d, "scale", QStringLiteral("1:50"));
         pick(d, "unit", 6);
         pick(d, "arrowType", 4);
         slide(d, "arrowSize", 8);
         // Text shown in place of the measurement: the flag for the measurement is expected as 0,
         // and the text as w.
         click(d, "showText");
         type(d, "text", QStringLiteral("w"));
         tick(d, "withUnits", true);
         type(d, "decimalPlaces", QStringLiteral("1"));
         setFont(d, QStringLiteral("DejaVu Serif"), QStringLiteral("11"), blue);
         click(d, "textEquation");
         // Qt::DashLine is 2 and Qt::DotLine is 3. They come back as the first part of the pen
         // texts, as in 2/2pt/#008000 and 3/0.5mm/#ff00ff.
         pick(d, "dimensionStyle", int(Qt::DashLine));
         typeWidth(d, "dimensionWidth", QStringLiteral("2pt"));
         // Set before the click, because the colour button takes whatever colour is held at that
         // moment. With the lines swapped, the pen would get the colour of an earlier click.
         controlDialogs()->colour = QColor(Qt::darkGreen);
         click(d, "dimensionColor");
         pick(d, "extensionStyle", int(Qt::DotLine));
         typeWidth(d, "extensionWidth", QStringLiteral("0.5mm"));
         controlDialogs()->colour = QColor(Qt::magenta);
         click(d, "extensionColor");
         tick(d, "showExtensionLines", false);
         click(d, "withinLine");
     },
     [](KwFigure *f, KwDrawWidget *page) {
         const KwEditDataDimension &r = static_cast<KwFigDimension *>(f)->style();
         // The figure's own pen is written next to the dimension pen and must show the same
         // 2/2pt/#008000, although no control is set for it separately.
         return QStringLiteral("%1/%2 %3 %4%5 %6 %7 %8 %9 %10 %11 %12%13 %14 %15")
             .arg(r.arrowType()).arg(int(r.arrowSize())).arg(r.info()).arg(r.showMeasurement()).arg(r.withUnits())
             .arg(r.decimalPlaces()).arg(fontText(r.font(), r.fontColor())).arg(r.equationMode())
             .arg(penText(r.dimensionPen())).arg(penText(r.pen())).arg(penText(r.extensionPen()))
             .arg(r.showExtensionLines()).arg(r.measurementInLine())
             .arg(page->drawingScaleText()).arg(page->drawingScaleUnit());
     },
     "4/8 w 01 1 DejaVu Serif 11 bi #0000ff 1 2/2pt/#008000 2/2pt/#008000 3/0.5mm/#ff00ff 01 1:50 6"},
    {"hyperbola", "KwConicSectionProperties",
     [](KwDraw *w) { return byTool(w, 77, QPoint(300, 250), QPoint(420, 330)); },
     [](QDialog *d) {
         // Hyperbola and ellipse share this dialog, which hides the groups that do not apply. Axes
         // and centre are worked in the ellipse case, and the groups hidden there are worked here.
         QVERIFY(!named<QWidget>(d, "axesGroup")->isVisible());
         QVERIFY(!named<QWidget>(d, "centreGroup")->isVisible());
         tick(d, "showVertex", true);
         pick(d, "pointStyleVertex", 5);
         slide(d, "sizeVertex", 12);
         tick(d, "showFocus", true);
         pick(d, "pointStyleFocus", 9);
         // Zero has to be stored as a size like any other, giving 1/9/0, and not be replaced by a
         // default.
         slide(d, "sizeFocus", 0);
         tick(d, "showArrows", true);
         pick(d, "arrowStyle", 4);
         slide(d, "sizeArrows", 3);
         tick(d, "showLineOfSymmetry", true);
         pick(d, "lineStyleLineOfSymmetry", int(Qt::DashLine));
         typeWidth(d, "lineWidthLineOfSymmetry", QStringLiteral("2pt"));
         controlDialogs()->colour = QColor(Qt::darkGreen);
         click(d, "lineColorLineOfSymmetry");
         tick(d, "showDirectrix", true);
         pick(d, "lineStyleDirectrix", int(Qt::DotLine));
         typeWidth(d, "lineWidthDirectrix", QStringLiteral("1.5pt"));
         tick(d, "showAsymptotes", true);
         pick(d, "lineStyleAsymptotes", int(Qt::DashDotLine));
         typeWidth(d, "lineWidthAymptotes", QStringLiteral("1mm"));
         controlDialogs()->colour = QColor(Qt::magenta);
         click(d, "lineColorAymptotes");
         tick(d, "showHyperbolaReflection", true);
         tick(d, "showHyperbolaConjugate", true);
     },
     [](KwFigure *f, KwDrawWidget *) {
         const KwEditDataConicSection &r = static_cast<KwFigConicSectionBase *>(f)->style();
         // The directrix gets a style and a width but no colour in this case. Taking the first two
         // sections of its pen text leaves the colour out, so 3/1.5pt is compared.
         return QStringLiteral("%1/%2/%3 %4/%5/%6 %7/%8/%9 %10 %11 %12 %13 %14 %15 %16%17")
             .arg(r.verticesShow()).arg(r.verticesPointType()).arg(r.verticesSize())
             .arg(r.fociShow()).arg(r.fociPointType()).arg(r.fociSize())
             .arg(r.arrowsShow()).arg(r.arrowsType()).arg(r.arrowsSize())
             .arg(r.lineOfSymmetryShow()).arg(penText(r.lineOfSymmetryPen()))
             .arg(r.directrixShow()).arg(penText(r.directrixPen()).section(QLatin1Char('/'), 0, 1))
             .arg(r.asymptoteShow()).arg(penText(r.asymptotePen()))
             .arg(r.showHyperbolaReflection()).arg(r.showHyperbolaConjugate());
     },
     "1/5/12 1/9/0 1/4/3 1 2/2pt/#008000 1 3/1.5pt 1 4/1mm/#ff00ff 11"},
    {"ellipse", "KwConicSectionProperties",
     [](KwDraw *w) { return placed(w, 41, {QPoint(250, 300), QPoint(450, 300), QPoint(350, 250)}); },
     [](QDialog *d) {
         // The widget's name doubles as the failure message, which tells which one of the loop was
         // visible.
         for (const char *hidden : {"arrowsGroup", "lineOfSymmetryGroup", "asymptoteGroup",
                                    "showHyperbolaReflection", "showHyperbolaConjugate"})
             QVERIFY2(!named<QWidget>(d, hidden)->isVisible(), hidden);
         tick(d, "showCentre", true);
         pick(d, "pointStyleCentre", 10);
         slide(d, "sizeCentre", 20);
         tick(d, "showAxes", true);
         pick(d, "lineStyleAxes", int(Qt::DashLine));
         typeWidth(d, "lineWidthAxes", QStringLiteral("3pt"));
     },
     [](KwFigure *f, KwDrawWidget *) {
         const KwEditDataConicSection &r = static_cast<KwFigEllipseBase *>(f)->style();
         // No colour is chosen for the axes, so the pen text is cut after the width: 2/3pt.
         return QStringLiteral("%1/%2/%3 %4 %5")
             .arg(r.centreShow()).arg(r.centrePointType()).arg(r.centreSize())
             .arg(r.axesShow()).arg(penText(r.axesPen()).section(QLatin1Char('/'), 0, 1));
     },
     "1/10/20 1 2/3pt"},
    {"circle", "KwCircleProperties",
     [](KwDraw *w) { return byTool(w, 8, QPoint(300, 300), QPoint(400, 300)); },
     [](QDialog *d) {
         pick(d, "pointStyle", 9);
         // The slider counts in tens of the stored size: 17 is held as 170.
         slide(d, "pointSize", 17);
     },
     [](KwFigure *f, KwDrawWidget *) {
         const KwEditDataCircle &r = static_cast<KwFigCircleBase *>(f)->style();
         return QStringLiteral("%1 %2").arg(r.centreMark()).arg(r.size());
     },
     "9 170"},
    {"arc", "KwArcProperties",
     [](KwDraw *w) { return placed(w, 44, {QPoint(250, 350), QPoint(450, 350), QPoint(350, 250)}); },
     [](QDialog *d) {
         pick(d, "startArrow", 2);
         pick(d, "midArrow", 4);
         pick(d, "endArrow", 5);
         slide(d, "startSize", 3);
         slide(d, "midSize", 4);
         slide(d, "endSize", 9);
         slide(d, "position", 10);
         // Stored as close type 2, the value before the last in the expected text.
         click(d, "segment");
         pick(d, "pointStyle", 3);
     },
     [](KwFigure *f, KwDrawWidget *) {
         const KwEditDataArc &r = static_cast<KwFigArcBase *>(f)->style();
         return QStringLiteral("%1/%2 %3/%4@%5 %6/%7 %8 %9")
             .arg(r.startArrow()).arg(r.startSize()).arg(r.midArrow()).arg(r.midSize()).arg(r.midPos())
             .arg(r.stopArrow()).arg(r.stopSize()).arg(r.closeType()).arg(r.centreMark());
     },
     "2/3 4/4@0.2 5/9 2 3"},
    {"smooth line", "KwSmoothLineProperties",
     [](KwDraw *w) {
         return placed(w, 39, {QPoint(200, 300), QPoint(300, 250), QPoint(400, 320), QPoint(500, 280)});
     },
     [](QDialog *d) {
         // Smooth line, Bezier curve and parabolic arc open the same dialog class, so the title
         // and the hidden widgets are what tell the three apart.
         QCOMPARE(d->windowTitle(), QStringLiteral("Smooth Line Properties"));
         QVERIFY(!named<QWidget>(d, "reverse")->isVisible());
         pick(d, "startArrow", 3);
         pick(d, "midArrow", 2);
         pick(d, "endArrow", 4);
         slide(d, "startSize", 9);
         slide(d, "midSize", 1);
         slide(d, "endSize", 5);
         slide(d, "position", 45);
         // Stored as 2 in numLines, while double_2 in the Bezier case is stored as 1.
         click(d, "triple");
         type(d, "width", QStringLiteral("14"));
         tick(d, "closeCurve", true);
     },
     [](KwFigure *f, KwDrawWidget *) {
         const KwEditDataSmoothLine &r = static_cast<KwFigSmoothLine *>(f)->style();
         return QStringLiteral("%1/%2 %3/%4@%5 %6/%7 %8 %9 %10")
             .arg(r.startArrow()).arg(r.startSize()).arg(r.midArrow()).arg(r.midSize()).arg(r.midPos())
             .arg(r.stopArrow()).arg(r.stopSize()).arg(r.numLines()).arg(r.width()).arg(r.closed());
     },
     "3/9 2/1@0.9 4/5 2 14 1"},
    {"Bezier curve", "KwSmoothLineProperties",
     [](KwDraw *w) {
         return placed(w, 40, {QPoint(200, 300), QPoint(300, 200), QPoint(400, 400), QPoint(500, 300)});
     },
     [](QDialog *d) {
         QCOMPARE(d->windowTitle(), QStringLiteral("Bezier Curve Properties"));
         for (const char *hidden : {"reverse", "closeCurve", "controlPoint"})
             QVERIFY2(!named<QWidget>(d, hidden)->isVisible(), hidden);
         pick(d, "endArrow", 2);
         click(d, "double_2");
     },
     [](KwFigure *f, KwDrawWidget *) {
         const KwEditDataSmoothLine &r = static_cast<KwFigBezier *>(f)->style();
         return QStringLiteral("%1 %2").arg(r.stopArrow()).arg(r.numLines());
     },
     "2 1"},
    {"parabolic arc", "KwSmoothLineProperties",
     [](KwDraw *w) { return placed(w, 78, {QPoint(250, 400), QPoint(450, 400), QPoint(350, 250)}); },
     [](QDialog *d) {
         QCOMPARE(d->windowTitle(), QStringLiteral("Parabolic Arc Properties"));
         // This kind of curve hides groupBox but shows the reverse box, the other way round from
         // the smooth line, where reverse is hidden.
         QVERIFY(!named<QWidget>(d, "groupBox")->isVisible());
         QVERIFY(!named<QWidget>(d, "controlPoint")->isVisible());
         pick(d, "midArrow", 3);
         tick(d, "reverse", true);
     },
     [](KwFigure *f, KwDrawWidget *) {
         const KwEditDataParabola &r = static_cast<KwFigParabola *>(f)->style();
         return QStringLiteral("%1 %2").arg(r.midArrow()).arg(r.reverse());
     },
     "3 1"},
    {"rectangle", "KwRectProperties",
     [](KwDraw *w) { return byTool(w, 13, QPoint(250, 250), QPoint(450, 380)); },
     [](QDialog *d) {
         // This dialog offers no Set As Default button at all, unlike that of the regular polygon.
         QVERIFY(!d->findChild<QPushButton *>(QStringLiteral("setAsDefault")));
         tick(d, "checkBox", true);
         named<QSpinBox>(d, "spinBox")->setFocus();
         // Steps with the keyboard instead of typing a number. Two steps up must end at the 4 rows
         // in the expected text.
         QTest::keyClick(named<QSpinBox>(d, "spinBox"), Qt::Key_Up);
         QTest::keyClick(named<QSpinBox>(d, "spinBox"), Qt::Key_Up);
         // Typed past the top, the box stays at 99.
         auto *columns = named<QSpinBox>(d, "spinBox_2");
         columns->setFocus();
         columns->selectAll();
         QTest::keyClicks(columns, QStringLiteral("99"));
         QTest::keyClick(columns, Qt::Key_Up);
         pick(d, "midArrow", 2);
         slide(d, "midSize", 24);
         tick(d, "reverseDirection", true);
     },
     [](KwFigure *f, KwDrawWidget *) {
         KwEditDataRect &r = *static_cast<KwFigRectangle *>(f)->editStyle();
         // The arrow settings belong to one edge of the rectangle, and it is the first edge that
         // the dialog opens on here.
         const KwEdgeStyle &e = r.edgeStyle(0);
         return QStringLiteral("%1 %2x%3 %4/%5/%6")
             .arg(r.showGrid()).arg(r.rows()).arg(r.columns()).arg(e.arrowStyle).arg(e.arrowSize).arg(e.reverse);
     },
     "1 4x99 2/24/1"},
    {"regular polygon", "KwRegPolygonProperties",
     [](KwDraw *w) { return placed(w, 37, {QPoint(350, 300), QPoint(430, 300)}); },
     [](QDialog *d) {
         QVERIFY(named<QPushButton>(d, "setAsDefault")->toolTip().isEmpty());
         pick(d, "midArrow", 3);
         slide(d, "midSize", 21);
         tick(d, "reverseDirection", true);
         // Spreads the arrow settings over the whole polygon. The written function relies on it,
         // as it expects a single distinct edge.
         tick(d, "allSides", true);
         type(d, "sides", QStringLiteral("7"));
         // Pressed after the sides are typed, so that the 7 is what goes into the settings.
         click(d, "setAsDefault");
     },
     [](KwFigure *f, KwDrawWidget *) {
         const KwEditDataRegPoly &r = static_cast<KwFigRegPolyCR *>(f)->style();
         QStringList edges;
         for (const KwEdgeStyle &e : r.edges())
             edges << QStringLiteral("%1/%2/%3").arg(e.arrowStyle).arg(e.arrowSize).arg(e.reverse);
         // Seven equal edges shrink to one entry, 3/21/1. An edge that missed the change would
         // stay as a second entry and break the comparison.
         edges.removeDuplicates();
         // The last number comes from the settings and not from the figure. Where nothing is
         // stored, toInt gives 0, so 7 shows that the button wrote the default.
         return QStringLiteral("%1 %2 %3").arg(r.sides()).arg(edges.join(QLatin1Char(' ')))
             .arg(QSettings().value(QStringLiteral("RegPoly/Sides")).toInt());
     },
     "7 3/21/1 7"},
    {"rounded rectangle", "KwRoundRectProperties",
     [](KwDraw *w) { return byTool(w, 20, QPoint(250, 250), QPoint(450, 380)); },
     [](QDialog *d) { type(d, "radius", QStringLiteral("7mm")); },
     [](KwFigure *f, KwDrawWidget *) {
         // 7mm is stored as 700, a hundred units to the millimetre. This agrees with the offsets
         // in numbersPlaceTheLine_data, where 3 cm is 3000.
         return QString::number(static_cast<KwFigRoundRect *>(f)->style().radius());
     },
     "700"},
};

// The index is not checked; it must lie between 0 and controlCaseCount() - 1.
const ControlCase &controlCase(int index)
{
    return controlCases[index];
}

int controlCaseCount()
{
    // Taken from the table itself, so a new row is tested without any count to adjust.
    return int(sizeof controlCases / sizeof controlCases[0]);
}

} // namespace

void TestDrawDialogControls::everyControlReachesTheFigure_data()
{
    QTest::addColumn<int>("index");
    // Passes the index and not the case, since a test data column needs a type known to Qt's
    // meta-type system. The test looks the case up again in the table.
    for (int i = 0; i < controlCaseCount(); ++i)
        QTest::newRow(controlCase(i).name) << i;
}

void TestDrawDialogControls::everyControlReachesTheFigure()
{
    QFETCH(int, index);
    const ControlCase &c = controlCase(index);
    auto window = makeWindow();
    window->resize(1000, 800);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    KwDrawWidget *page = pageOf(window.get());
    KwFigure *figure = c.make(window.get());
    // Stops here if the drag or the factory gave no figure, before the written function casts the
    // pointer and reads through it.
    QVERIFY(figure);
    // Cases that draw by mouse leave their drawing tool chosen; it is put away before the
    // properties are asked for.
    page->setTool(0);
    const QString before = c.written(figure, page);

    m_dialogs.shown.clear();
    m_dialogs.drive = c.drive;
    page->setSelection({figure});
    // Asked for away from the figure (as from its properties icon): a figure that edits the
    // edge under a right click opens on its first edge.
    moveTo(window->drawCollection(), QPoint(980, 780));
    page->editFigureProperties();
    // Cleared at once so that a dialog opened later does not run this case's steps.
    m_dialogs.drive = nullptr;
    QCOMPARE(m_dialogs.shown, QStringList{QString::fromLatin1(c.dialog)});
    // Shows that the dialog changed something, though for the text as a whole: a single value that
    // already matched beforehand goes unnoticed.
    QVERIFY2(before != QString::fromLatin1(c.expected), qPrintable(before));
    QCOMPARE(c.written(figure, page), QString::fromLatin1(c.expected));
}

void TestDrawDialogControls::numbersPlaceTheLine_data()
{
    QTest::addColumn<int>("tool");
    QTest::addColumn<QString>("captions");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    // The end of the line minus its start, in page units with y running downward. Hence 3 and 4
    // give (3000, -4000), and a length of 5 at 90 degrees points straight up as (0, -5000).
    QTest::addColumn<QPointF>("offset");
    // Lengths in the measuring unit (cm), y and angles upward on the page.
    QTest::newRow("x and y") << 4 << "x y" << "3" << "4" << QPointF(3000, -4000);
    QTest::newRow("length and angle") << 5 << "Length Angle" << "5" << "90" << QPointF(0, -5000);
}

// The line tools that ask for numbers open "Enter Line Properties" when the line is drawn;
// OK places the end by the numbers typed and leaves a plain line.
void TestDrawDialogControls::numbersPlaceTheLine()
{
    QFETCH(int, tool);
    QFETCH(QString, captions);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QPointF, offset);
    auto window = makeWindow();
    window->resize(1000, 800);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QString shownCaptions;
    m_dialogs.shown.clear();
    // Captures the locals by reference, so it may run only while this function does. The captions
    // are copied out here, while the dialog is open.
    m_dialogs.drive = [&](QDialog *d) {
        shownCaptions = named<QLabel>(d, "label")->text() + QLatin1Char(' ') + named<QLabel>(d, "label_2")->text();
        type(d, "param1", first);
        type(d, "param2", second);
    };
    // The drag ends 120 pixels right of and 70 above its start, which matches neither row. The
    // line can therefore reach the expected offset only through the numbers typed.
    KwFigure *line = byTool(window.get(), tool, QPoint(300, 400), QPoint(420, 330));
    // Must not outlast the locals the function refers to.
    m_dialogs.drive = nullptr;
    QVERIFY(line);
    QCOMPARE(m_dialogs.shown, QStringList{QStringLiteral("KwLinePropertiesCartesian")});
    QCOMPARE(shownCaptions, captions);
    // The tools are 4 and 5, but the figure left behind has type 1.
    QCOMPARE(line->type(), 1);
    // The difference of the two ends is used, so the result does not depend on where the start
    // landed on the page.
    const KwVector reached = line->controlPoints().position(1) - line->controlPoints().position(0);
    // A tolerance is needed because the angle goes through floating point: 5000 times the cosine
    // of 90 degrees comes out near 3e-13, not as an exact 0.
    QVERIFY2((reached - KwVector(offset.x(), offset.y())).length() < 1e-6, qPrintable(QStringLiteral("%1 %2").arg(reached.x).arg(reached.y)));
}

KW_TEST_MAIN(TestDrawDialogControls)
#include "tst_drawdialogcontrols.moc"
