// Every control of each graph overlay's properties dialog, opened as a teacher opens it on
// a graph figure of the drawing window: a double-click on an arc length, a tangent or an
// integral, the menu of a ruler, a marked point or a table. Each control is set with the
// mouse and the keyboard, Set As Default and OK are pressed, and the overlay and the
// graph's defaults hold what was set.
#include "kwdrawtestcontrols.h"
#include "kwdrawtestgraph.h"

#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwgrapheditortoolbar.h"

#include "figures/gad/gadsettings.h"
#include "foundation/number/kwlocaleseparators.h"
#include "foundation/seams/kwkeyboard.h"
#include "graph/overlays/kwarclength.h"
#include "graph/overlays/kwgraphruler.h"
#include "graph/overlays/kwintegralfunction.h"
#include "graph/overlays/kwmarkedpoint.h"
#include "graph/overlays/kwtableofvalues.h"
#include "graph/overlays/kwtangentline.h"
#include "graph/view/kwgraphview.h"
#include "graph/scene/kwgraphannotation.h"
#include "graph/scene/kwgraphannotationlist.h"
#include "text/annotation/kwannotation.h"
#include "text/annotation/kwgraphannotations.h"
#include "shell/undo/kwundostack.h"
#include "kwtestgraph.h"

#include <QtCore/QTimer>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTextEdit>

namespace {

using namespace KwDrawTest;

// A drawing window with one graph figure of y = x^2 over -6 .. 6, selected.
struct GraphScene : GraphOnPage
{
    // The callback gives the window a fixed size and shows it. Showing is not the same as being on
    // screen, so a test still has to wait for exposure before it sends mouse events.
    GraphScene()
        : GraphOnPage(QPoint(560, 500), [](KwDraw *window) {
              window->resize(1000, 800);
              window->show();
          })
    {
    }
};

// Joins two coordinates with the list separator of the current locale, so that the typed point
// suits the machine the test runs on: pointText("-4", "-5") gives "(-4,-5)" where the separator is
// a comma and "(-4;-5)" where it is a semicolon. The expected texts avoid the question by printing
// coordinates with a space between them.
QString pointText(const char *x, const char *y)
{
    return QStringLiteral("(%1%2%3)").arg(QLatin1String(x), QString(KwLocaleSeparators().listSeparator()),
                                         QLatin1String(y));
}

// One row of the table below. The test sets drive first, then calls open, during which the dialog
// comes up and drive works its controls; written is read after open has returned and must equal
// expected to the letter. The name doubles as the test row's tag and, with hyphens for spaces, as
// part of the picture's file name.
struct OverlayCase
{
    const char *name;
    // Must be the one and only name the dialog recorder has noted when open returns.
    const char *dialog;
    // Puts the overlay on the graph and opens its dialog.
    std::function<void(GraphScene &)> open;
    // Gets the dialog while open is still running. It ends by pressing Set As Default and does not
    // press OK itself.
    std::function<void(QDialog *)> drive;
    // What the overlay and the graph's default record of its kind hold, as text.
    std::function<QString(GraphScene &)> written;
    // Where a bar divides the text, the overlay's own values stand before it and those of the
    // graph's options after it.
    const char *expected;
};

// The expected texts spell these three by their hex names: #0000ff, #008000 (Qt::darkGreen is
// half-bright green) and #ff00ff.
const QColor blue(Qt::blue);
const QColor green(Qt::darkGreen);
const QColor magenta(Qt::magenta);

// The functions in the rows capture nothing; whatever they need comes in as the scene or the
// dialog. A new row is picked up by the data function without further change, since that counts
// the array.
const OverlayCase overlayCases[] = {
    {"arc length", "KwArcLengthProperties",
     [](GraphScene &s) {
         KwGraphScene &g = s.graph();
         // The arc is built in code from the graph's default record, not drawn with a tool. Its
         // two ends are 1.8 and 2.2: delta holds the far end here, not a width, as the expected
         // "1.5..2.4" shows after 2.4 is typed as the finish point.
         auto *arc = new KwArcLength(&g.options().arcLength());
         arc->setF1(0);
         arc->setAt(QStringLiteral("1.8"));
         arc->setDelta(QStringLiteral("2.2"));
         g.addArcLength(arc);
         s.figure->markGraphChanged();
         // grab() paints the widget at once instead of waiting for the event loop, so the new
         // overlay has been drawn before the double-click lands on it.
         s.widget->grab();
         // On y = x^2 the point (2, 4) lies on the curve, midway between the arc's ends in x.
         s.doubleClick(s.at(2, 4));
     },
     [](QDialog *d) {
         QCOMPARE(d->windowTitle(), QStringLiteral("Curve Length Properties"));
         type(d, "startPoint", QStringLiteral("1.5"));
         type(d, "finishPoint", QStringLiteral("2.4"));
         // The number picked is the number expected back: 3 here, and Qt::DashLine, which is 2,
         // for the pen below.
         pick(d, "arrowStyle", 3);
         slide(d, "arrowSize", 25);
         // Checked at once, so that a slide that stops short is reported here and not as a
         // mismatch in the long text at the end.
         QCOMPARE(named<QSlider>(d, "arrowSize")->value(), 25);
         pick(d, "penStyle", int(Qt::DashLine));
         typeWidth(d, "penWidth", QStringLiteral("2pt"));
         pickColour(d, "penColor", blue);
         click(d, "setAsDefault");
     },
     [](GraphScene &s) {
         const KwArcLength *a = s.graph().arcLengths().arcLength(0);
         const KwOptionGraphArcLength &o = s.graph().options().arcLength();
         // Successive arg() calls fill the lowest-numbered marker still left, so the order of the
         // calls must follow the order of the markers. The end points appear for the arc alone;
         // arrow and pen appear for both the arc and the defaults.
         return QStringLiteral("%1..%2 %3/%4 %5 | %6/%7 %8")
             .arg(a->at(), a->delta()).arg(a->opt().arrowStyle()).arg(a->opt().arrowSize()).arg(penText(a->opt().pen()))
             .arg(o.arrowStyle()).arg(o.arrowSize()).arg(penText(o.pen()));
     },
     "1.5..2.4 3/25 2/2pt/#0000ff | 3/25 2/2pt/#0000ff"},
    {"tangent", "KwDerivativeProperties",
     [](GraphScene &s) {
         KwGraphScene &g = s.graph();
         auto *line = new KwTangentLine(&g.options().derivative());
         line->setF1(0);
         line->setStyle(0);
         line->setAt(QStringLiteral("2"));
         g.addTangentLine(line);
         s.figure->markGraphChanged();
         s.widget->grab();
         // The tangent to y = x^2 at 2 has slope 4, so it is y = 4x - 4 and passes through (1.2,
         // 0.8). The curve is at 1.44 there, which keeps the click on the line and off the curve.
         s.doubleClick(s.at(1.2, 0.8));
     },
     [](QDialog *d) {
         QCOMPARE(d->windowTitle(), QStringLiteral("Tangent/Secant Line Properties"));
         // A tangent has no use for dx, so its field must be off until secant is clicked; typing
         // into it any earlier would have no effect.
         QVERIFY(!named<QLineEdit>(d, "delta")->isEnabled());
         // Taken before the first change. The comparison further down therefore covers the new
         // position, the switch to a secant and its dx together.
         const QImage tangentPreview = previewOf(d, "frame");
         pickText(d, "firstFunction", QStringLiteral("y=x^2"));
         type(d, "at", QStringLiteral("1"));
         click(d, "secant");
         QVERIFY2(named<QLineEdit>(d, "delta")->isEnabled(), "a secant takes its dx");
         type(d, "delta", QStringLiteral("0.5"));
         QVERIFY2(previewOf(d, "frame") != tangentPreview, "the preview kept the derivative");
         pick(d, "penStyle", int(Qt::DotLine));
         // Typed without a unit, the width is expected back as "3pt".
         typeWidth(d, "penWidth", QStringLiteral("3"));
         pickColour(d, "penColor", green);
         // The controls whose names end in n set the pen of the normal; those without it set the
         // pen of the line itself. Different styles, widths and colours for the two would show up
         // a mix-up.
         pick(d, "penStylen", int(Qt::DashLine));
         typeWidth(d, "penWidthn", QStringLiteral("1.5"));
         pickColour(d, "penColorn", magenta);
         // These three ticks come back as the digits "011": tangent hidden, normal and right-angle
         // mark shown.
         tick(d, "showTangent", false);
         tick(d, "showNormal", true);
         tick(d, "showRightAngle", true);
         click(d, "setAsDefault");
     },
     [](GraphScene &s) {
         const KwTangentLine *t = s.graph().derivatives().tangent(0);
         // After the bar stands the default record's defaultRequested() flag, expected to be 0
         // once the dialog has closed, and not a copy of the pens as in the arc length row.
         return QStringLiteral("f%1 %2 d%3 s%4 %5 %6 %7%8%9 | %10")
             .arg(t->f1()).arg(t->at(), t->delta()).arg(t->style()).arg(penText(t->pen()), penText(t->normalPen()))
             .arg(t->showTangent()).arg(t->showNormal()).arg(t->showAngleMark())
             .arg(s.graph().options().derivative().defaultRequested());
     },
     "f0 1 d0.5 s1 3/3pt/#008000 2/1.5pt/#ff00ff 011 | 0"},
    {"integral", "KwIntegralProperties",
     [](GraphScene &s) {
         KwGraphScene &g = s.graph();
         auto *area = new KwIntegralFunction(g.options().integral());
         area->setF1(0);
         area->setLow(QStringLiteral("-1.5"));
         area->setHigh(QStringLiteral("-0.5"));
         g.addIntegral(area);
         s.figure->markGraphChanged();
         s.widget->grab();
         // The area runs from -1.5 to -0.5 between the axis and the curve. At x = -1 the curve is
         // at 1, so a click at height 0.3 falls inside the shading, clear of both edges.
         s.doubleClick(s.at(-1, 0.3));
     },
     [](QDialog *d) {
         QCOMPARE(d->windowTitle(), QStringLiteral("Integral Properties"));
         QVERIFY2(!named<QPushButton>(d, "swapFunctions")->isEnabled(), "an axis cannot swap");
         const QImage before = previewOf(d, "frame");
         // The entry with value -2 is expected to give yaxis() 1 and betweenTwo() 0: the area is
         // still bounded by an axis and not by a second function.
         pick(d, "secondFunction", -2);
         // The bounds are typed the wrong way round on purpose, 2 then -1, so that the swap has
         // something to do; the result must be -1..2.
         type(d, "lowBound", QStringLiteral("2"));
         type(d, "highBound", QStringLiteral("-1"));
         click(d, "swapBounds");
         QCOMPARE(named<QLineEdit>(d, "lowBound")->text(), QStringLiteral("-1"));
         QVERIFY2(previewOf(d, "frame") != before, "the preview kept the old bounds");
         click(d, "styleSimpsonsRule");
         type(d, "divisions", QStringLiteral("8"));
         // Hiding the area must not lose its shading: the brush set in the next lines is still
         // expected in full, as 12/#008000/200, where 12 is Qt::BDiagPattern and 200 the alpha.
         tick(d, "showArea", false);
         pick(d, "ShadeStyle", int(Qt::BDiagPattern));
         pickColour(d, "ShadeColor", green);
         slide(d, "ShadeOpacity", 200);
         pick(d, "penStyle", int(Qt::DashLine));
         typeWidth(d, "penWidth", QStringLiteral("2pt"));
         pickColour(d, "penColor", blue);
         click(d, "xRotate");
         tick(d, "showEndCaps", false);
         click(d, "setAsDefault");
     },
     [](GraphScene &s) {
         const KwIntegralFunction *i = s.graph().integrals().integral(0);
         const KwOptionIntegral &o = s.graph().options().integral();
         // Simpson's rule reads back as render type 2 with 8 divisions, and the same pair must
         // stand in the defaults after the bar, with the shade's alpha of 200.
         return QStringLiteral("%1..%2 y%3 b%4 r%5/%6 a%7 %8/%9/%10 %11 rot%12 caps%13 | %14/%15 %16")
             .arg(i->low(), i->high()).arg(i->yaxis()).arg(i->betweenTwo()).arg(i->renderType()).arg(i->divisions())
             .arg(i->showArea()).arg(int(i->brush().style())).arg(i->brush().color().name()).arg(i->brush().color().alpha())
             .arg(penText(i->pen())).arg(i->rotate()).arg(i->showEndCaps())
             .arg(o.renderType()).arg(o.divisions()).arg(o.brush().color().alpha());
     },
     "-1..2 y1 b0 r2/8 a0 12/#008000/200 2/2pt/#0000ff rot1 caps0 | 2/8 200"},
    {"ruler", "KwGraphRulerProperties",
     [](GraphScene &s) {
         // The ruler is drawn as a user would, with its tool and a drag. The select tool has to be
         // chosen again before the menu is opened, or the ruler tool would still be the current
         // one.
         s.choose("ruler");
         drag(s.widget, s.at(-5, -4), s.at(-1, -4));
         s.choose("select");
         s.widget->grab();
         // Midway along the ruler just drawn: halfway from -5 to -1 is -3.
         s.menuEntry(s.at(-3, -4), QStringLiteral("Edit Properties..."));
     },
     [](QDialog *d) {
         QCOMPARE(d->windowTitle(), QStringLiteral("Ruler Properties"));
         // Each end is typed as one point in a single field, yet must arrive as two separate
         // coordinates. Both ends differ from the drawn ones, so neither can pass by being left
         // alone.
         type(d, "startPoint", pointText("-4", "-5"));
         type(d, "finishPoint", pointText("3", "-2"));
         pick(d, "arrowStyle", 4);
         slide(d, "arrowSize", 22);
         QCOMPARE(named<QSlider>(d, "arrowSize")->value(), 22);
         pick(d, "penStyle", int(Qt::DashDotLine));
         typeWidth(d, "penWidth", QStringLiteral("1.5pt"));
         pickColour(d, "penColor", green);
         tick(d, "showLength", false);
         setFont(d, QStringLiteral("DejaVu Serif"), QStringLiteral("14"), magenta);
         click(d, "setAsDefault");
     },
     [](GraphScene &s) {
         const KwGraphRuler *r = s.graph().rulers().ruler(0);
         const KwOptionGraphRuler &o = r->options();
         // Here d is the graph's default ruler record, not the dialog. The ruler's own options are
         // a separate record, and both must show the new arrow and label font.
         const KwOptionGraphRuler &d = s.graph().options().ruler();
         return QStringLiteral("(%1 %2)(%3 %4) %5/%6 %7 %8 %9 | %10/%11 %12")
             .arg(r->x1(), r->y1(), r->x2(), r->y2()).arg(o.arrowStyle()).arg(o.arrowSize())
             .arg(penText(o.pen())).arg(o.showLength()).arg(fontText(o.labelFont(), o.fontColor()))
             .arg(d.arrowStyle()).arg(d.arrowSize()).arg(fontText(d.labelFont(), d.fontColor()));
     },
     "(-4 -5)(3 -2) 4/22 4/1.5pt/#008000 0 DejaVu Serif 14 bi #ff00ff | 4/22 DejaVu Serif 14 bi #ff00ff"},
    {"marked point", "KwMarkedPointProperties",
     [](GraphScene &s) {
         s.choose("markedPoint");
         // Placed on the curve, and the menu is then opened at the very same spot.
         clickAt(s.widget, s.at(2, 4));
         s.choose("select");
         s.widget->grab();
         s.menuEntry(s.at(2, 4), QStringLiteral("Edit Properties..."));
     },
     [](QDialog *d) {
         QCOMPARE(d->windowTitle(), QStringLiteral("Marked Point Properties"));
         pick(d, "PointStyle", 8);
         slide(d, "PointSize", 28);
         QCOMPARE(named<QSlider>(d, "PointSize")->value(), 28);
         pickColour(d, "PointColor", green);
         tick(d, "showConstructionLines", true);
         click(d, "setAsDefault");
     },
     [](GraphScene &s) {
         const KwOptionMarkedPoint &o = s.graph().markedPoints().markedPoint(0)->options();
         const KwOptionMarkedPoint &d = s.graph().options().markedPoint();
         // Both halves list the same four values, so the point and the defaults must agree
         // completely.
         return QStringLiteral("%1/%2 %3 %4 | %5/%6 %7 %8")
             .arg(o.style()).arg(o.size()).arg(o.colour().name()).arg(o.showConstruction())
             .arg(d.style()).arg(d.size()).arg(d.colour().name()).arg(d.showConstruction());
     },
     "8/28 #008000 1 | 8/28 #008000 1"},
    {"table", "KwTableProperties",
     [](GraphScene &s) {
         s.choose("table");
         clickAt(s.widget, s.at(-2, 4));
         s.choose("select");
         s.widget->grab();
         const KwTableOfValues *table = s.graph().tables().table(0);
         const QRect box = s.graph().view().tableBox(0);
         // The table's box is in scaled pixels, while the scene's helper takes unscaled ones,
         // hence the division: with a scale of 2, a centre at 300 would be passed on as 150.
         s.menuEntry(s.atPixel(QPointF(box.center()) / table->scale()), QStringLiteral("Edit Table Properties..."));
     },
     [](QDialog *d) {
         QCOMPARE(d->windowTitle(), QStringLiteral("Table of Values Properties"));
         click(d, "ladder");
         // The start, the increment and the count can be typed once Automatic is off, which the
         // loop checks before anything is entered. The values typed later, -2, 0.5 and 7, describe
         // the entries -2, -1.5 and so on up to 1.
         tick(d, "Automatic", false);
         for (const char *field : {"startFrom", "increment", "count"})
             QVERIFY2(named<QLineEdit>(d, field)->isEnabled(), field);
         type(d, "decimalPlace", QStringLiteral("3"));
         type(d, "startFrom", QStringLiteral("-2"));
         type(d, "increment", QStringLiteral("0.5"));
         type(d, "count", QStringLiteral("7"));
         pickColour(d, "ShadeColor", green);
         slide(d, "ShadeOpacity", 40);
         typeWidth(d, "penWidth", QStringLiteral("2pt"));
         pickColour(d, "penColor", blue);
         // The first font group is for the headings and the one ending in _2 for the values. Each
         // gets its own family, size and colour, so that crossed wiring would show in the result.
         typeFamily(d, "FontName", QStringLiteral("DejaVu Serif"));
         typeWidth(d, "FontSize", QStringLiteral("13"));
         pickColour(d, "FontColor", magenta);
         typeFamily(d, "FontName_2", QStringLiteral("DejaVu Sans Mono"));
         typeWidth(d, "FontSize_2", QStringLiteral("9"));
         pickColour(d, "FontColor_2", green);
         tick(d, "setColorFromFunction", false);
         click(d, "setAsDefault");
     },
     [](GraphScene &s) {
         const KwTableOfValues *t = s.graph().tables().table(0);
         const KwOptionTableOfValues &o = t->opt();
         // The value font has nothing between its size and its colour in the expected text, hence
         // the two spaces after the 9, where the heading font has a "b". Of the defaults, the
         // style and the decimal places are compared.
         return QStringLiteral("s%1 a%2 dp%3 %4+%5x%6 %7/%8 %9/%10 %11 %12 f%13 | s%14 dp%15")
             .arg(o.style()).arg(t->isAuto()).arg(o.decimalPlaces()).arg(t->start(), t->inc()).arg(t->count())
             .arg(o.backgroundBrush().color().name()).arg(o.backgroundBrush().color().alpha())
             .arg(o.pen().widthText(), o.pen().color().name())
             .arg(fontText(o.headerFont(), o.headingColor()), fontText(o.font(), o.valueColor()))
             .arg(o.setColorFromFunction()).arg(s.graph().options().table().style()).arg(s.graph().options().table().decimalPlaces());
     },
     "s2 a0 dp3 -2+0.5x7 #008000/40 2pt/#0000ff DejaVu Serif 13 b #ff00ff DejaVu Sans Mono 9  #008000 f0 | s2 dp3"},
};

} // namespace

// Two kinds of test share one dialog recorder, installed for the whole run: a table-driven one for
// the overlays and a separate one for annotations. Both clear the recorder's list and beeps, set
// drive just before the dialog is due and take it away afterwards, so that no later dialog is
// worked by a stale function.
class TestDrawOverlayControls : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_dialogs.shotPrefix = QStringLiteral("drawoverlaycontrols-");
        KwDialogs::setInstance(&m_dialogs);
    }
    // The installed pointer is to a member of this object, so it is withdrawn before the object
    // goes.
    void cleanupTestCase() { KwDialogs::setInstance(nullptr); }
    // Set As Default can write to the settings, as the annotation test confirms, so they are
    // emptied before every test; otherwise one row's choices would be the next row's starting
    // values. The override reports no modifier keys, whatever is held down on the real keyboard.
    void init()
    {
        QSettings().clear();
        GADSettings::setAttractionMode(0);
        KwKeyboard::setOverride(Qt::NoModifier);
    }
    void cleanup() { KwKeyboard::clearOverride(); }
    void everyControlReachesTheOverlay_data();
    void everyControlReachesTheOverlay();
    void annotationDialogSetsEveryControl();

private:
    ControlDialogs m_dialogs;
};

void TestDrawOverlayControls::everyControlReachesTheOverlay_data()
{
    QTest::addColumn<int>("index");
    // The row carries an index and not the case itself, which spares registering the struct as a
    // Qt meta type.
    for (int i = 0; i < int(sizeof overlayCases / sizeof overlayCases[0]); ++i)
        QTest::newRow(overlayCases[i].name) << i;
}

void TestDrawOverlayControls::everyControlReachesTheOverlay()
{
    QFETCH(int, index);
    const OverlayCase &c = overlayCases[index];
    GraphScene scene;
    // Mouse positions and painting can be relied on once the window is exposed; without this wait
    // the first click might come too early.
    QVERIFY(QTest::qWaitForWindowExposed(scene.window.get()));
    m_dialogs.shown.clear();
    m_dialogs.beeps = 0;
    m_dialogs.drive = c.drive;
    // Counted before open, so the comparison spans all that open does, placing the overlay as well
    // as accepting the dialog.
    const int steps = scene.steps();
    c.open(scene);
    m_dialogs.drive = nullptr;
    // The whole list is compared, so a second dialog, such as a complaint about a typed value,
    // fails the test too.
    QCOMPARE(m_dialogs.shown, QStringList{QString::fromLatin1(c.dialog)});
    // Exactly one beep is allowed in the whole run; a control that beeps at its input would raise
    // the count.
    QCOMPARE(m_dialogs.beeps, 1);
    QVERIFY2(scene.steps() > steps, "OK left no step to undo");
    QCOMPARE(c.written(scene), QString::fromLatin1(c.expected));
    scene.widget->grab();
    KwTest::saveImage(scene.window->grab().toImage(),
                      QStringLiteral("drawoverlaycontrols-window-") + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')));
}

// A graph figure's graph keeps no annotations of its own (the page holds them as
// annotation figures), so the annotation dialog is reached in a graph window: a right
// click on an annotation opens it. The text typed with a helper's symbol, the formatting
// row, the rectangle line, the background and the decimals reach the annotation; the
// anchor controls of a free annotation stay off.
void TestDrawOverlayControls::annotationDialogSetsEveryControl()
{
    // Comes before the graph widget is made, and the check that follows stops the test if the
    // scene has no annotation list.
    installGraphAnnotations();
    KwGraphWidget g(nullptr, true, true);
    QVERIFY(g.scene().annotations());
    KwTestGraphEdit edit(g.scene());
    for (KwOptionAxis5 *axis : {&edit.options().plane().xOpt(), &edit.options().plane().yOpt()}) {
        // The false is handed down: each flag takes the value read back from the one set just
        // before it, so all four automatic settings end up off and the limits -10 and 10 stand as
        // typed.
        axis->setAutoMinor(false);
        axis->setAutoMajor(axis->autoMinor());
        axis->setAutoMax(axis->autoMajor());
        axis->setAutoMin(axis->autoMax());
        axis->setMin(QStringLiteral("-10"));
        axis->setMax(QStringLiteral("10"));
    }
    edit.commit();
    g.scene().applyOptions(&g.scene().options());
    g.resize(600, 600);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    g.grab();
    // The point (-6, 6) is rounded to a whole pixel first, and the anchor's world position is then
    // worked back from that pixel, so that the two positions given to setAnchor agree.
    const QPoint pixel = g.scene().plane().toScreen(-6, 6).toQPointF().toPoint();
    KwPlainGraphAnnotation plain;
    plain.setPlainText(QStringLiteral("Note"), false);
    plain.setAnchor(g.scene().plane().toWorld(QPointF(pixel), false), QPointF(pixel), 8, false);
    plain.setDisplayed(true);
    const int index = g.scene().annotations()->addFrom(plain, nullptr);
    auto *note = static_cast<KwAnnotation *>(g.scene().annotations()->graphAnnotation(index));
    g.grab();
    // A copy, kept to prove at the end that the anchor's pen came through the dialog unchanged.
    const KwPen anchorPen = note->options().anchorPen();
    m_dialogs.shown.clear();
    m_dialogs.beeps = 0;
    m_dialogs.drive = [](QDialog *d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Annotation Properties"));
        // These are the anchor's controls. The rectangle's line has its own set, ending in _2,
        // which stays usable and is set further down.
        for (const char *off : {"anchorStyle", "penStyle", "penWidth", "penColor"})
            QVERIFY2(!named<QWidget>(d, off)->isEnabled(), off);
        auto *text = named<QTextEdit>(d, "textEdit");
        text->setFocus();
        text->selectAll();
        QTest::keyClicks(text, QStringLiteral("x"));
        // Exactly one action may bear this name, so that the one triggered is certainly the helper
        // meant. It puts "<=" between the x and the 3, which the HTML holds escaped as "x&lt;=3".
        const QList<QAction *> helpers = d->findChildren<QAction *>(QStringLiteral("lessEqual"));
        QCOMPARE(helpers.size(), 1);
        helpers.first()->trigger();
        QTest::keyClicks(text, QStringLiteral("3"));
        // Selected again because typing has dropped the selection; without it the formatting would
        // not reach the characters already there.
        text->selectAll();
        typeFamily(d, "FontName", QStringLiteral("DejaVu Serif"));
        typeWidth(d, "FontSize", QStringLiteral("12"));
        // One step up and one step down, 12 to 14 and back, tests both buttons and leaves the size
        // as it was typed.
        click(d, "Increase");
        QCOMPARE(named<QComboBox>(d, "FontSize")->currentText(), QStringLiteral("14"));
        click(d, "Decrease");
        QCOMPARE(named<QComboBox>(d, "FontSize")->currentText(), QStringLiteral("12"));
        click(d, "Bold");
        click(d, "Italic");
        click(d, "StrikeOut");
        click(d, "justifyCentre");
        pickColour(d, "FontColor", blue);
        // The equation mark can be clicked once the automatic choice is off, so this order
        // matters. The mode is expected to end as 0, the "e0" in the text compared below.
        tick(d, "autoequate", false);
        QVERIFY2(named<QWidget>(d, "Equation")->isEnabled(), "Auto off offers the equation mark");
        click(d, "Equation");
        pick(d, "penStyle_2", int(Qt::DashLine));
        typeWidth(d, "penWidth_2", QStringLiteral("2pt"));
        pickColour(d, "penColor_2", green);
        pickColour(d, "ShadeColor", magenta);
        slide(d, "ShadeOpacity", 120);
        tick(d, "moveWithPoint", true);
        pickText(d, "decimalPoints", QStringLiteral("4"));
        click(d, "setAsDefault");
    };
    const QPoint on = note->rect().center().toPoint();
    // Two moves, the first two pixels to the side, so that the pointer really travels onto the
    // note before the press. sendEvent delivers them directly, and they have been handled when the
    // loop ends.
    for (QPoint p : {on + QPoint(2, 0), on}) {
        QMouseEvent move(QEvent::MouseMove, p, g.mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&g, &move);
    }
    QTest::mousePress(&g, Qt::RightButton, Qt::NoModifier, on);
    QTest::mouseRelease(&g, Qt::RightButton, Qt::NoModifier, on);
    m_dialogs.drive = nullptr;
    QCOMPARE(m_dialogs.shown, QStringList{QStringLiteral("KwAnnotation3Properties")});
    QCOMPARE(m_dialogs.beeps, 1);
    // Looked up again by its index, so the checks read what the list holds now and do not rest on
    // the pointer from before the dialog.
    note = static_cast<KwAnnotation *>(g.scene().annotations()->graphAnnotation(index));
    const QString html = note->textHTML();
    for (const char *part : {"x&lt;=3", "DejaVu Serif", "font-weight:600", "font-style:italic", "line-through",
                             "underline", "#0000ff", "align=\"center\""})
        QVERIFY2(html.contains(QLatin1String(part)), part);
    const KwOptionsAnnotation &o = note->options();
    // The final "a8" is the 8 given to setAnchor: the anchor type must survive the dialog, while
    // the rectangle's pen and brush, the move flag and the decimals are those just set.
    QCOMPARE(QStringLiteral("%1 %2/%3 m%4 dp%5 e%6 a%7").arg(penText(o.rectPen())).arg(o.rectBrush().color().name())
                 .arg(o.rectBrush().color().alpha()).arg(o.moveWithPoint()).arg(o.decimalPoint())
                 .arg(int(note->equationMode())).arg(o.anchorType()),
             QStringLiteral("2/2pt/#008000 #ff00ff/120 m1 dp4 e0 a8"));
    QCOMPARE(penText(o.anchorPen()), penText(anchorPen));
    // Read straight from the settings, which init() emptied, so a 4 here can come from nothing but
    // this run.
    QCOMPARE(QSettings().value(QStringLiteral("Annotation/decimalPoint")).toInt(), 4);
    KwTest::saveImage(g.grab().toImage(), QStringLiteral("drawoverlaycontrols-window-annotation"));
}

KW_TEST_MAIN(TestDrawOverlayControls)
#include "tst_drawoverlaycontrols.moc"
