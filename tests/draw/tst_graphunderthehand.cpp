// A function graph on the page under the teacher's hand, in the real drawing window: a
// press beside a curve picks it at the nearest point of its drawn ink, measured across
// the curve, in every mode that takes a point of a function, at 100, 150 and 200 % and at
// a page zoom; a press beyond the pick distance picks nothing; what is not drawn (a
// tangent's hidden line) is not grabbed; Undo and Redo take back the graph's own steps
// while it is edited; a tip names an asymptote as its line; shading stays on the grid; a
// table in bands opens beside the plot and a moved table leaves the plot's scale alone.
#include "kwtest.h"
#include "kwdrawtestgraph.h"
#include "kwtestscreenfit.h"

#include "draw/canvas/kwannotationrelay.h"
#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwdrawwidget.h"
#include "draw/canvas/kwgrapheditortoolbar.h"
#include "draw/window/kwdraw.h"
#include "figures/gad/gadsettings.h"
#include "figures/graph/kwfiggraph.h"
#include "foundation/number/kwnumberconversion.h"
#include "foundation/seams/kwkeyboard.h"
#include "graph/functions/kwpointofinterest.h"
#include "graph/overlays/kwintegralfunction.h"
#include "graph/overlays/kwmarkedpoint.h"
#include "graph/overlays/kwtableofvalues.h"
#include "graph/overlays/kwtangentline.h"
#include "graph/pages/kwgraphproperties5.h"
#include "graph/plane/kwaxis5.h"
#include "graph/scene/kwgraphscene.h"
#include "shell/app/kwapplication.h"
#include "shell/properties/kwpropertiespage.h"
#include "shell/undo/kwundostack.h"
#include "text/annotation/kwannotation.h"

#include <QtCore/QRandomGenerator>
#include <QtCore/QTimer>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QToolBar>

#include <cmath>
#include <functional>
#include <limits>

namespace {

using namespace KwDrawTest;

// The pick distance across a curve's ink, in pixels of the screen.
const double reach = std::sqrt(10.0);

// Dialogs counted; the graph's properties run the test's script, every other dialog is
// cancelled.
class CountedDialogs : public SilentDialogs
{
public:
    int exec(QDialog *dialog) override
    {
        ++opened;
        auto *properties = qobject_cast<KwGraphProperties5 *>(dialog);
        if (!properties || !script)
            return QDialog::Rejected;
        properties->show();
        script(properties);
        const int result = properties->result();
        properties->hide();
        return result;
    }
    int opened = 0;
    std::function<void(KwGraphProperties5 *)> script;
};

// The function typed into the quick entry page, then OK.
void typeFunction(KwGraphProperties5 *dialog, const QString &text)
{
    auto *entry = dialog->currentPage()->findChild<QTextEdit *>(QStringLiteral("functionEntry"));
    QVERIFY(entry);
    entry->selectAll();
    QTest::keyClicks(entry, text);
    QTest::mouseClick(dialog->buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
}

// A curve as the graph reads it, and as the test works it out on its own: the point of
// the plane at a value of the curve's variable over the range the test samples.
struct Curve
{
    QString entered;
    int kind = KwFunctionKind::YOfX;
    double from = 0, to = 0;
    std::function<QPointF(double)> at;
};

QString signed2(double v)
{
    return (v < 0 ? QStringLiteral("-") : QStringLiteral("+")) + QString::number(std::fabs(v), 'f', 2);
}

double coefficient(QRandomGenerator &random, double low, double high)
{
    // Two decimals, as the text gives it to the graph.
    return std::round((low + (high - low) * random.generateDouble()) * 100) / 100;
}

// One random curve of each family the sweep covers: steep, flat, with an asymptote, a
// wave, x = f(y), polar and parametric (angles in radians).
QVector<Curve> randomCurves(QRandomGenerator &random)
{
    QVector<Curve> curves;
    {
        const double a = coefficient(random, 1.5, 4), b = coefficient(random, -3, -1);
        curves.append({QStringLiteral("y=%1x^3%2x").arg(a).arg(signed2(b)), KwFunctionKind::YOfX, -10, 10,
                       [=](double x) { return QPointF(x, a * x * x * x + b * x); }});
    }
    {
        const double a = coefficient(random, 0.02, 0.08), c = coefficient(random, -2, 2);
        curves.append({QStringLiteral("y=%1x^2%2").arg(a).arg(signed2(c)), KwFunctionKind::YOfX, -10, 10,
                       [=](double x) { return QPointF(x, a * x * x + c); }});
    }
    {
        const double a = coefficient(random, 1, 3), h = coefficient(random, -2, 2), k = coefficient(random, -1, 1);
        curves.append({QStringLiteral("y=%1/(x%2)%3").arg(a).arg(signed2(-h)).arg(signed2(k)), KwFunctionKind::YOfX,
                       -10, 10, [=](double x) { return QPointF(x, a / (x - h) + k); }});
    }
    {
        const double amplitude = coefficient(random, 2, 4), b = coefficient(random, 0.8, 2);
        curves.append({QStringLiteral("y=%1sin(%2x)").arg(amplitude).arg(b), KwFunctionKind::YOfX, -10, 10,
                       [=](double x) { return QPointF(x, amplitude * std::sin(b * x)); }});
    }
    {
        const double a = coefficient(random, 0.2, 0.6), c = coefficient(random, -4, -1);
        curves.append({QStringLiteral("x=%1y^2%2").arg(a).arg(signed2(c)), KwFunctionKind::XOfY, -10, 10,
                       [=](double y) { return QPointF(a * y * y + c, y); }});
    }
    {
        const double a = coefficient(random, 3, 5), b = coefficient(random, 0.5, 2);
        curves.append({QStringLiteral("r=%1%2cos(%3)").arg(a).arg(signed2(b)).arg(QChar(0x03B8)),
                       KwFunctionKind::RadiusOfAngle, 0, 2 * M_PI, [=](double t) {
                           const double r = a + b * std::cos(t);
                           return QPointF(r * std::cos(t), r * std::sin(t));
                       }});
    }
    {
        const double a = coefficient(random, 4, 7), b = coefficient(random, 3, 6);
        curves.append({QStringLiteral("x=%1cos(t);y=%2sin(2t);[0,6.283]").arg(a).arg(b), KwFunctionKind::Parametric,
                       0, 6.283, [=](double t) { return QPointF(a * std::cos(t), b * std::sin(2 * t)); }});
    }
    return curves;
}

// A graph figure on the shown page of a window, its frame dragged out with the graph tool,
// holding the functions entered over -10 .. 10 on both axes (major step 5, minor 1,
// radians), selected; points of the graph as canvas points.
struct Sheet
{
    Sheet(KwDraw *window, const QRect &frame, const QStringList &entered) : window(window)
    {
        page = pageOf(window);
        canvas = window->drawCollection();
        window->toolAction(QStringLiteral("toolFunctionGraph"))->trigger();
        drag(canvas, frame.topLeft(), frame.bottomRight());
        figure = qobject_cast<KwFigGraph *>(page->figures().at(page->figures().size() - 1));
        KwGraphScene &g = figure->scene();
        QVector<KwFunction5> records;
        for (const QString &text : entered) {
            KwFunction5 f;
            f.setOptions(g.options().functionOptions[records.size()]);
            f.options().setEntered(text);
            records.append(f);
        }
        KwOptionGraph4 options = g.model().options();
        fixAxis(options.plane().xOpt(), -10, 10, 5, 1);
        fixAxis(options.plane().yOpt(), -10, 10, 5, 1);
        options.plane().setAngleSystem(1);
        g.model().setOptions(options, nullptr);
        g.model().setFunctions(records, nullptr);
        window->toolAction(QStringLiteral("toolSelect"))->trigger();
        page->setSelection({figure});
        canvas->grab();
    }
    KwGraphScene &graph() { return figure->scene(); }
    double zoom() const { return page->viewScale(); }
    // A graph pixel on the canvas, and back.
    QPointF canvasOf(const QPointF &graphPixel) const
    {
        return QPointF(page->mapTo(canvas, QPoint(0, 0))) + graphPixel * page->viewScale();
    }
    QPointF graphPixelOf(const QPoint &canvasPoint) const
    {
        return QPointF(canvasPoint - page->mapTo(canvas, QPoint(0, 0))) / page->viewScale();
    }
    QPointF screenOf(const QPointF &world) { return graph().plane().toScreen(world.x(), world.y()).toQPointF(); }
    void choose(const char *button)
    {
        auto *toolbar = qobject_cast<KwGraphEditorToolbar *>(window->drawCollection()->graphEditorToolbar());
        auto *b = toolbar ? toolbar->findChild<QAbstractButton *>(QLatin1String(button)) : nullptr;
        QVERIFY(b);
        b->click();
    }
    int overlays()
    {
        int n = 0;
        for (KwGraphOverlayList *list : graph().overlayLists())
            n += list->size();
        return n;
    }
    // The toolbar's Undo, and the page painted.
    void undo()
    {
        window->action(KwMainWindow::EditUndo)->trigger();
        canvas->grab();
    }
    // The entries of the menu the right button opens at a point (none when no menu opens).
    QStringList menuAt(const QPoint &p)
    {
        QStringList seen;
        // The menu runs its own event loop, in which the timer reads it; a timer that did
        // not fire (no menu opened) goes with this call.
        QTimer look;
        look.setSingleShot(true);
        QObject::connect(&look, &QTimer::timeout, [&seen]() {
            if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
                for (QAction *action : menu->actions())
                    seen.append(action->text());
                menu->close();
            }
        });
        look.start(50);
        moveTo(canvas, p + QPoint(1, 0));
        moveTo(canvas, p);
        QTest::mousePress(canvas, Qt::RightButton, Qt::NoModifier, p);
        QTest::mouseRelease(canvas, Qt::RightButton, Qt::NoModifier, p);
        return seen;
    }
    // The point of interest the page's tip names with the pointer resting at p.
    KwPointOfInterest tipAt(const QPoint &p)
    {
        moveTo(canvas, p + QPoint(1, 0));
        moveTo(canvas, p);
        KwPointOfInterest item;
        KwAnnotationRelay *relay = qobject_cast<KwDrawCollection *>(canvas)->annotationRelay();
        if (relay && relay->isTipDisplayed())
            item.readText(static_cast<KwAnnotation *>(relay->tipAnnotation())->itemText());
        return item;
    }

    KwDraw *window;
    KwDrawWidget *page = nullptr;
    QWidget *canvas = nullptr;
    KwFigGraph *figure = nullptr;
};

// The point of a curve nearest a graph pixel, worked out by the test: the densest samples
// the test takes, then golden sections between the neighbours of the nearest.
struct Nearest
{
    double parameter = 0;
    QPointF screen;
    double distance = std::numeric_limits<double>::infinity();
};

Nearest nearestOn(Sheet &sheet, const Curve &curve, const QPointF &q)
{
    const int n = 4000;
    const double step = (curve.to - curve.from) / n;
    auto screenAt = [&](double t) { return sheet.screenOf(curve.at(t)); };
    auto distanceAt = [&](double t) {
        const QPointF s = screenAt(t);
        return std::isfinite(s.x()) && std::isfinite(s.y()) ? std::hypot(s.x() - q.x(), s.y() - q.y())
                                                               : std::numeric_limits<double>::infinity();
    };
    Nearest best;
    for (int i = 0; i <= n; ++i) {
        const double t = curve.from + i * step;
        const double d = distanceAt(t);
        if (d < best.distance) {
            best.distance = d;
            best.parameter = t;
        }
    }
    double a = best.parameter - step, b = best.parameter + step;
    for (int k = 0; k < 60; ++k) {
        const double m1 = a + (b - a) / 3, m2 = b - (b - a) / 3;
        (distanceAt(m1) < distanceAt(m2) ? b : a) = distanceAt(m1) < distanceAt(m2) ? m2 : m1;
    }
    best.parameter = 0.5 * (a + b);
    best.distance = distanceAt(best.parameter);
    best.screen = screenAt(best.parameter);
    return best;
}

// Whether a graph pixel lies clear of every point of interest, crossing and other curve,
// and well inside the grid, so that the press names the curve and nothing else.
bool clearForAPick(Sheet &sheet, const QVector<Curve> &curves, int index, const QPointF &p, const Nearest &n)
{
    KwGraphScene &g = sheet.graph();
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    if (!g.plane().gridBounds(xMin, xMax, yMin, yMax))
        return false;
    const QRectF grid = QRectF(sheet.screenOf(QPointF(xMin, yMax)), sheet.screenOf(QPointF(xMax, yMin))).normalized();
    if (!grid.adjusted(25, 25, -25, -25).contains(p))
        return false;
    const double clear = 14.0;
    for (int i = 0; i < g.functions().size(); ++i) {
        for (const KwPointOfInterest &poi : g.functions().at(i).pointsOfInterest()) {
            const QPointF s = poi.screenPoint;
            const double d = poi.type == 27   ? std::fabs(s.x() - p.x())
                             : poi.type == 28 ? std::fabs(s.y() - p.y())
                                              : std::hypot(s.x() - p.x(), s.y() - p.y());
            if (poi.type != 5 && d < clear)
                return false;
        }
    }
    for (const KwPointOfInterest &crossing : g.view().intersections()) {
        const QPointF s = sheet.screenOf(QPointF(crossing.position.x, crossing.position.y));
        if (std::hypot(s.x() - p.x(), s.y() - p.y()) < clear)
            return false;
    }
    for (int i = 0; i < curves.size(); ++i) {
        if (i != index && nearestOn(sheet, curves.at(i), p).distance < clear)
            return false;
    }
    // The same curve passing near again elsewhere (a loop of the polar and parametric
    // curves) would make the nearest point two points.
    const Curve &c = curves.at(index);
    const double span = (c.to - c.from) / 12;
    for (const bool before : {true, false}) {
        Curve far = c;
        far.from = before ? c.from : n.parameter + span;
        far.to = before ? n.parameter - span : c.to;
        if (far.to > far.from && nearestOn(sheet, far, p).distance < n.distance + reach + 6)
            return false;
    }
    return true;
}

// Where a pick at press should land by the rule the graph states: the nearest point of
// the curve, or the curve at the round value of its variable beside it (a tenth of the
// minor step, on y = f(x) and x = f(y)) where that lies within the pick distance too.
QPointF expectedPick(Sheet &sheet, const Curve &curve, const QPointF &press, const Nearest &n, bool *ambiguous)
{
    *ambiguous = false;
    if (curve.kind != KwFunctionKind::YOfX && curve.kind != KwFunctionKind::XOfY)
        return n.screen;
    const double tenth = 0.1;
    const double round = tenth * std::round(n.parameter / tenth);
    const QPointF s = sheet.screenOf(curve.at(round));
    const double d = std::hypot(s.x() - press.x(), s.y() - press.y()) * sheet.zoom();
    if (std::fabs(d - reach) < 0.05)
        *ambiguous = true;
    return d <= reach ? s : n.screen;
}

QString where(const Curve &curve, const QPointF &press, double distance)
{
    return QStringLiteral("%1, press at %2,%3, %4 px from the ink")
        .arg(curve.entered).arg(press.x()).arg(press.y()).arg(distance, 0, 'f', 2);
}

// The world point an overlay names as a graph pixel.
QPointF pixelOfPoi(Sheet &sheet, const KwPointOfInterest &poi, int kind)
{
    if (kind == KwFunctionKind::RadiusOfAngle || kind == KwFunctionKind::AngleOfRadius)
        return sheet.screenOf(QPointF(poi.position.x * std::cos(poi.position.y), poi.position.x * std::sin(poi.position.y)));
    return sheet.screenOf(QPointF(poi.position.x, poi.position.y));
}

} // namespace

class TestGraphUnderTheHand : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { KwDialogs::setInstance(&m_dialogs); }
    void cleanupTestCase() { KwDialogs::setInstance(nullptr); }
    void init()
    {
        QSettings().clear();
        GADSettings::setAttractionMode(0);
        KwKeyboard::setOverride(Qt::NoModifier);
        m_dialogs.opened = 0;
        m_dialogs.script = nullptr;
    }
    void cleanup() { KwKeyboard::clearOverride(); }

    void pressBesideTheInkPicksTheCurve_data();
    void pressBesideTheInkPicksTheCurve();
    void childSweepsThePicks();
    void reportedPicks_data();
    void reportedPicks();
    void hiddenLinesAreNotGrabbed_data();
    void hiddenLinesAreNotGrabbed();
    void undoAndRedoWhileTheGraphIsEdited_data();
    void undoAndRedoWhileTheGraphIsEdited();
    void keysReachTheWindowAfterTheDialog();
    void tipNamesAnAsymptoteAsItsLine_data();
    void tipNamesAnAsymptoteAsItsLine();
    void shadingStaysOnTheGrid();
    void tableInBandsOpensBesideThePlot();
    void movedTableLeavesThePlotsScale();

private:
    // The sweep: for each random curve on a random frame, a press at a random distance
    // across the ink within the pick distance and one beyond it, in every mode.
    void sweepPicks(quint32 seed, int frames, double pageZoom);
    CountedDialogs m_dialogs;
};

// The sweep at 100 % in this process, also at a page zoom of 150 %, and at 150 % and
// 200 % screen scale in processes of their own (the program's own scaling).
void TestGraphUnderTheHand::pressBesideTheInkPicksTheCurve_data()
{
    QTest::addColumn<QString>("scale");
    QTest::addColumn<double>("pageZoom");
    QTest::newRow("100 %") << QString() << 1.0;
    QTest::newRow("100 %, page at 150 %") << QString() << 1.5;
    QTest::newRow("150 %") << QStringLiteral("1.5") << 1.0;
    QTest::newRow("200 %") << QStringLiteral("2") << 1.0;
}

void TestGraphUnderTheHand::pressBesideTheInkPicksTheCurve()
{
    QFETCH(QString, scale);
    QFETCH(double, pageZoom);
    if (scale.isEmpty()) {
        sweepPicks(pageZoom > 1 ? 1415 : 141, 1, pageZoom);
        return;
    }
    QString output;
    const int code = KwTest::runOnScreen(QStringLiteral("childSweepsThePicks"), 96, scale, true, &output);
    QVERIFY2(code == 0, qPrintable(output));
    QVERIFY2(output.contains(QLatin1String("PASS   : TestGraphUnderTheHand::childSweepsThePicks")), qPrintable(output));
}

void TestGraphUnderTheHand::childSweepsThePicks()
{
    if (!qEnvironmentVariableIsSet("KW_SCREEN_CHILD"))
        QSKIP("run by pressBesideTheInkPicksTheCurve in a process of its own");
    sweepPicks(quint32(qRound(qApp->devicePixelRatio() * 100)) + 141, 1, 1.0);
}

void TestGraphUnderTheHand::sweepPicks(quint32 seed, int frames, double pageZoom)
{
    QRandomGenerator random(seed);
    auto window = makeShownWindow();
    QVERIFY(window);
    KwDrawWidget *page = pageOf(window.get());
    if (pageZoom != 1.0)
        page->setViewScale(pageZoom);
    int picks = 0, misses = 0;
    for (int f = 0; f < frames; ++f) {
        const QVector<Curve> curves = randomCurves(random);
        // A random frame on the page shown.
        const int width = 380 + int(random.bounded(220 / pageZoom)), height = 340 + int(random.bounded(160 / pageZoom));
        const QPoint corner(60 + int(random.bounded(200 / pageZoom)), 40 + int(random.bounded(100 / pageZoom)));
        for (int c = 0; c < curves.size(); ++c) {
            const Curve &curve = curves.at(c);
            // Each curve on a graph of its own, with a second, far curve beside it (a graph
            // of one function would start an integral wherever it is pressed).
            Sheet sheet(window.get(), QRect(corner, QSize(width, height)), {curve.entered, QStringLiteral("y=-9.5")});
            const QVector<Curve> drawn{curve, Curve{QString(), KwFunctionKind::YOfX, -10, 10,
                                                    [](double x) { return QPointF(x, -9.5); }}};
            QVERIFY2(sheet.graph().functions().at(0).isPrepared(), qPrintable(curve.entered));
            // A place on the curve clear of everything else, and a press beside it.
            for (int pressKind = 0; pressKind < 2; ++pressKind) {
                const bool within = pressKind == 0;
                QPoint press;
                QPointF pressPixel;
                Nearest nearest;
                bool found = false;
                for (int attempt = 0; attempt < 200 && !found; ++attempt) {
                    const double t = curve.from + (curve.to - curve.from) * random.generateDouble();
                    const QPointF on = sheet.screenOf(curve.at(t));
                    const QPointF ahead = sheet.screenOf(curve.at(t + (curve.to - curve.from) * 1e-5));
                    QPointF normal(-(ahead.y() - on.y()), ahead.x() - on.x());
                    const double length = std::hypot(normal.x(), normal.y());
                    if (!(length > 0) || !std::isfinite(on.x()) || !std::isfinite(on.y()))
                        continue;
                    normal /= length;
                    if (random.generateDouble() < 0.5)
                        normal = -normal;
                    // Pixels of the screen across the ink: within, up to the pick distance
                    // less the rounding of the press to a whole pixel; beyond, past it.
                    const double across = within ? (reach - 0.8) * random.generateDouble() : reach + 1 + 3 * random.generateDouble();
                    press = sheet.canvasOf(on + normal * (across / sheet.zoom())).toPoint();
                    pressPixel = sheet.graphPixelOf(press);
                    nearest = nearestOn(sheet, curve, pressPixel);
                    const double d = nearest.distance * sheet.zoom();
                    if (within ? d > reach - 0.1 : d < reach + 0.5)
                        continue;
                    found = clearForAPick(sheet, drawn, 0, pressPixel, nearest);
                }
                if (!found)
                    continue;
                bool ambiguous = false;
                const QPointF expected = expectedPick(sheet, curve, pressPixel, nearest, &ambiguous);
                if (ambiguous)
                    continue;
                const QString at = where(curve, pressPixel, nearest.distance * sheet.zoom());
                (within ? picks : misses) += 1;
                const double slack = 1.0 / sheet.zoom() + 0.25;
                auto near = [&](const QPointF &p) {
                    return std::hypot(p.x() - expected.x(), p.y() - expected.y()) <= slack;
                };
                auto show = [&](const QPointF &p) {
                    return QStringLiteral("%1: at %2,%3, expected %4,%5").arg(at).arg(p.x()).arg(p.y())
                        .arg(expected.x()).arg(expected.y());
                };

                // The tip while resting there.
                const KwPointOfInterest tip = sheet.tipAt(press);
                if (within) {
                    QVERIFY2(tip.type == 24 || tip.type == 25, qPrintable(at + QStringLiteral(": tip of kind %1").arg(tip.type)));
                    QCOMPARE(tip.fn, 0);
                    QVERIFY2(near(pixelOfPoi(sheet, tip, curve.kind)), qPrintable(show(pixelOfPoi(sheet, tip, curve.kind))));
                } else {
                    QVERIFY2(tip.type != 24 && tip.type != 25, qPrintable(at));
                }

                // A table of that function.
                sheet.choose("table");
                clickAt(sheet.canvas, press);
                sheet.canvas->grab();
                QCOMPARE(sheet.graph().tables().size(), within ? 1 : 0);
                if (within) {
                    QCOMPARE(sheet.graph().tables().table(0)->f1(), 0);
                    sheet.undo();
                }

                // A marked point at the pick (off the curve, a free point, when beyond).
                sheet.choose("markedPoint");
                clickAt(sheet.canvas, press);
                sheet.canvas->grab();
                QCOMPARE(sheet.graph().markedPoints().size(), 1);
                const KwMarkedPoint *marked = sheet.graph().markedPoints().markedPoint(0);
                if (within) {
                    QCOMPARE(marked->f1(), 0);
                    const QPointF m = sheet.screenOf(QPointF(marked->world().x, marked->world().y));
                    QVERIFY2(near(m), qPrintable(show(m)));
                } else {
                    QCOMPARE(marked->f1(), -1);
                }
                sheet.undo();
                QCOMPARE(sheet.overlays(), 0);

                // The curve's own menu in the select mode, not the graph's properties.
                sheet.choose("select");
                const int dialogs = m_dialogs.opened;
                const QStringList entries = sheet.menuAt(press);
                if (within) {
                    QVERIFY2(entries.contains(QStringLiteral("Plot As Points")), qPrintable(at + QLatin1Char(' ') + entries.join(QLatin1Char('|'))));
                    QCOMPARE(m_dialogs.opened, dialogs);
                } else {
                    QVERIFY2(!entries.contains(QStringLiteral("Plot As Points")), qPrintable(at));
                }
                sheet.canvas->grab();

                if (curve.kind != KwFunctionKind::YOfX) {
                    sheet.choose("select");
                    continue;
                }
                // A tangent, a secant dragged from the pick, and an integral from it.
                sheet.choose("tangentLine");
                clickAt(sheet.canvas, press);
                sheet.canvas->grab();
                QCOMPARE(sheet.graph().derivatives().size(), within ? 1 : 0);
                if (within) {
                    const KwTangentLine *t = sheet.graph().derivatives().tangent(0);
                    const QPointF p = sheet.screenOf(curve.at(t->pointAt().x));
                    QVERIFY2(near(p), qPrintable(show(p)));
                    sheet.undo();
                    drag(sheet.canvas, press, press + QPoint(60, 0));
                    sheet.canvas->grab();
                    QCOMPARE(sheet.graph().derivatives().size(), 1);
                    const KwTangentLine *secant = sheet.graph().derivatives().tangent(0);
                    QCOMPARE(secant->style(), 1);
                    const QPointF s = sheet.screenOf(curve.at(secant->pointAt().x));
                    QVERIFY2(near(s), qPrintable(show(s)));
                    sheet.undo();

                    sheet.choose("integral");
                    drag(sheet.canvas, press, press + QPoint(50, 40));
                    sheet.canvas->grab();
                    QCOMPARE(sheet.graph().integrals().size(), 1);
                    const double low = textToNumber(sheet.graph().integrals().integral(0)->low(), false);
                    const QPointF i = sheet.screenOf(curve.at(low));
                    QVERIFY2(near(i), qPrintable(show(i)));
                    sheet.undo();
                }
                QCOMPARE(sheet.overlays(), 0);
                sheet.choose("select");
            }
            if (c == curves.size() - 2)
                KwTest::saveImage(window->grab().toImage(), QStringLiteral("graphunderthehand-sweep-%1").arg(seed));
            page->clearSelection();
            page->setSelection({sheet.figure});
            page->deleteKey();
            QVERIFY(page->figures().isEmpty());
        }
    }
    // Most curves find a clear place for both presses.
    QVERIFY2(picks >= 5 * frames && misses >= 5 * frames, qPrintable(QStringLiteral("%1 picks, %2 misses").arg(picks).arg(misses)));
    qInfo("sweep %u: %d presses within the pick distance, %d beyond it", seed, picks, misses);
}

// The presses the teacher reported on y = x^2 - 4x + 3 and y = 2x - 1 over a frame
// dragged (100, 120)-(700, 600) in a 1580 x 980 window: about 2 px beside the parabola at
// x = -1 in Table of Values Mode, on it at x = 4 with the tangent tool, 1.3 px beside the
// line with the marked point tool, the right button on the parabola in Select Mode.
void TestGraphUnderTheHand::reportedPicks_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QPointF>("on");      // the point of the curve
    QTest::addColumn<QPointF>("beside");  // pixels off it, across the curve
    QTest::newRow("table at x = -1, 2 px off") << "table" << QPointF(-1, 8) << QPointF(2, 0.2);
    QTest::newRow("tangent at x = 4") << "tangentLine" << QPointF(4, 3) << QPointF(-1, 0);
    QTest::newRow("marked point 1.3 px off the line") << "markedPoint" << QPointF(1.8, 2.6) << QPointF(1.16, -0.58);
    QTest::newRow("the parabola's menu") << "select" << QPointF(-0.5, 5.25) << QPointF(1.5, 0.5);
}

void TestGraphUnderTheHand::reportedPicks()
{
    QFETCH(QString, button);
    QFETCH(QPointF, on);
    QFETCH(QPointF, beside);
    auto window = makeWindow();
    window->resize(1580, 980);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    Sheet sheet(window.get(), QRect(QPoint(100, 120), QPoint(700, 600)), {QStringLiteral("y=x^2-4x+3"), QStringLiteral("y=2x-1")});
    const QPoint press = (sheet.canvasOf(sheet.screenOf(on)) + beside).toPoint();
    sheet.choose(qPrintable(button));
    if (button == QLatin1String("select")) {
        const int dialogs = m_dialogs.opened;
        const QStringList entries = sheet.menuAt(press);
        QVERIFY2(entries.contains(QStringLiteral("Plot As Points")), qPrintable(entries.join(QLatin1Char('|'))));
        QCOMPARE(m_dialogs.opened, dialogs);
        return;
    }
    clickAt(sheet.canvas, press);
    sheet.canvas->grab();
    KwTest::saveImage(window->grab().toImage(), QStringLiteral("graphunderthehand-reported-") + button);
    KwGraphScene &g = sheet.graph();
    if (button == QLatin1String("table")) {
        QCOMPARE(g.tables().size(), 1);
        QCOMPARE(g.tables().table(0)->f1(), 0);
    } else if (button == QLatin1String("tangentLine")) {
        QCOMPARE(g.derivatives().size(), 1);
        QCOMPARE(g.derivatives().tangent(0)->f1(), 0);
        QCOMPARE(g.derivatives().tangent(0)->pointAt().x, 4.0);
    } else {
        QCOMPARE(g.markedPoints().size(), 1);
        const KwMarkedPoint *m = g.markedPoints().markedPoint(0);
        QCOMPARE(m->f1(), 1);
        QVERIFY2(std::fabs(m->world().y - (2 * m->world().x - 1)) < 1e-9,
                 qPrintable(QStringLiteral("%1 %2").arg(m->world().x).arg(m->world().y)));
    }
}

// A tangent's line that is not drawn (the normal, unless shown; the tangent or secant
// line of one showing only its normal; the part of a line beyond the grid) grabs nothing:
// a press on it in Select Mode drags nothing, and in Integral Mode at a point of interest
// starts the integral there, as the tip names it. The drawn line is grabbed.
void TestGraphUnderTheHand::hiddenLinesAreNotGrabbed_data()
{
    QTest::addColumn<bool>("showTangent");
    QTest::addColumn<bool>("showNormal");
    QTest::addColumn<int>("style"); // 0 tangent, 1 secant
    QTest::newRow("normal hidden") << true << false << 0;
    QTest::newRow("tangent line hidden") << false << true << 0;
    QTest::newRow("secant line hidden") << false << true << 1;
    QTest::newRow("secant's normal hidden") << true << false << 1;
}

void TestGraphUnderTheHand::hiddenLinesAreNotGrabbed()
{
    QFETCH(bool, showTangent);
    QFETCH(bool, showNormal);
    QFETCH(int, style);
    auto window = makeWindow();
    window->resize(1580, 980);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // The reported graph: the tangent of e^x at (0, 1), whose normal y = 1 - x passes
    // through ln x's x intercept (1, 0).
    Sheet sheet(window.get(), QRect(QPoint(100, 120), QPoint(700, 600)),
                {QStringLiteral("y=(x+1)/(x-2)"), QStringLiteral("y=e^x"), QStringLiteral("y=ln(x)"), QStringLiteral("y=2-x;x<1")});
    KwGraphScene &g = sheet.graph();
    auto *tangent = new KwTangentLine;
    tangent->setF1(1);
    tangent->setAt(QStringLiteral("0"));
    tangent->setStyle(style);
    tangent->setDelta(QStringLiteral("1.5"));
    tangent->setShowTangent(showTangent);
    tangent->setShowNormal(showNormal);
    g.addTangentLine(tangent);
    g.SetAllChange();
    sheet.canvas->grab();
    QVERIFY(tangent->isComputed());
    const double slope = tangent->slope(), intercept = tangent->intercept();
    const double normalSlope = tangent->normalSlope(), normalIntercept = tangent->normalIntercept();
    const bool tangentDrawn = showTangent || !showNormal;
    // Places along each line, off every curve and point of interest; the hidden line's
    // presses must grab nothing, the drawn line's must.
    QRandomGenerator random(1412 + style);
    for (int line = 0; line < 2; ++line) {
        const bool drawn = line == 0 ? tangentDrawn : showNormal;
        const double s = line == 0 ? slope : normalSlope, b = line == 0 ? intercept : normalIntercept;
        int tried = 0;
        for (int attempt = 0; attempt < 80 && tried < 4; ++attempt) {
            const double x = -8 + 16 * random.generateDouble();
            const double y = s * x + b;
            if (std::fabs(y) > 8)
                continue;
            const QPointF pixel = sheet.screenOf(QPointF(x, y));
            // Away from the curves, their points and the tangent's own point.
            bool clear = std::hypot(x, y - 1) > 1.5;
            for (const KwFunction5 &f : g.functions()) {
                for (const KwFunctionSegment &segment : f.segments())
                    for (const KwFunctionSample &sample : segment.samples)
                        if (sample.defined && std::hypot(sheet.screenOf(QPointF(sample.x, sample.y)).x() - pixel.x(),
                                                         sheet.screenOf(QPointF(sample.x, sample.y)).y() - pixel.y()) < 12)
                            clear = false;
            }
            if (!clear)
                continue;
            ++tried;
            const QPoint press = sheet.canvasOf(pixel).toPoint();
            const double at = tangent->pointAt().x;
            sheet.choose("select");
            drag(sheet.canvas, press, press + QPoint(40, 0));
            sheet.canvas->grab();
            const QString what = QStringLiteral("%1 line at x = %2").arg(line == 0 ? "tangent" : "normal").arg(x);
            if (drawn) {
                QVERIFY2(tangent->pointAt().x != at, qPrintable(what + QStringLiteral(" not grabbed")));
                sheet.undo();
                QCOMPARE(tangent->pointAt().x, at);
            } else {
                QVERIFY2(tangent->pointAt().x == at, qPrintable(what + QStringLiteral(" grabbed though hidden")));
            }
            sheet.page->setSelection({sheet.figure});
        }
        QVERIFY2(tried >= 2, qPrintable(QStringLiteral("line %1: %2 places").arg(line).arg(tried)));
    }
    // The reported press: ln x's x intercept (1, 0) in Integral Mode (on the normal
    // y = 1 - x), dragged to where ln x crosses (x + 1)/(x - 2) at (5.884, 1.772).
    sheet.choose("integral");
    const double at = tangent->pointAt().x;
    const QPoint from = sheet.canvasOf(sheet.screenOf(QPointF(1, 0))).toPoint();
    const QPoint to = sheet.canvasOf(sheet.screenOf(QPointF(5.884, 1.772))).toPoint();
    QCOMPARE(sheet.tipAt(from).type, 2);
    drag(sheet.canvas, from, to);
    sheet.canvas->grab();
    KwTest::saveImage(window->grab().toImage(), QStringLiteral("graphunderthehand-hidden-") + KwTest::rowTag());
    // The tip names the x intercept, shown normal or not: the press takes it.
    QCOMPARE(tangent->pointAt().x, at);
    QCOMPARE(g.integrals().size(), 1);
    QCOMPARE(g.integrals().integral(0)->f1(), 2);
    QCOMPARE(textToNumber(g.integrals().integral(0)->low(), false), 1.0);
}

namespace {

// A key typed as the user types it: to the widget of the active window that has the
// keyboard (the window given it first, as a person's click would).
void typeKeys(KwDraw *window, const QKeySequence &keys)
{
    QApplication::setActiveWindow(window);
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : window->drawCollection();
    QTest::keySequence(target, keys);
}

// A tool bar button of an action clicked as a person clicks it.
void clickToolbarButton(KwDraw *window, QAction *action)
{
    for (QToolBar *bar : window->findChildren<QToolBar *>()) {
        if (QWidget *button = bar->widgetForAction(action); button && button->isVisible()) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    }
    QFAIL("no tool bar shows the action");
}

// What the steps of the undo table change, as one text.
QString graphState(Sheet &sheet)
{
    KwGraphScene &g = sheet.graph();
    const KwTangentLine *t = g.derivatives().size() > 0 ? g.derivatives().tangent(0) : nullptr;
    return QStringLiteral("tables %1, tangents %2 at %3, marked %4, x %5 .. %6, %7")
        .arg(g.tables().size()).arg(g.derivatives().size()).arg(t ? t->at() : QString())
        .arg(g.markedPoints().size()).arg(g.options().plane().xOpt().min()).arg(g.options().plane().xOpt().max())
        .arg(g.functions().at(0).options().entered());
}

} // namespace

void TestGraphUnderTheHand::undoAndRedoWhileTheGraphIsEdited_data()
{
    // The sequence after the seven steps: u Ctrl+Z, U the tool bar's Undo, y Ctrl+Y,
    // z Ctrl+Shift+Z, R the tool bar's Redo; and the step each leaves the graph at.
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QVector<int>>("steps");
    QTest::newRow("Ctrl+Z back, Ctrl+Y forth") << "uuuuuuuyyyyyyy" << QVector<int>{6, 5, 4, 3, 2, 1, 0, 1, 2, 3, 4, 5, 6, 7};
    QTest::newRow("the tool bar's buttons") << "UUUUUUURRRRRRR" << QVector<int>{6, 5, 4, 3, 2, 1, 0, 1, 2, 3, 4, 5, 6, 7};
    QTest::newRow("keys and buttons mixed") << "uUzuUURyzRu" << QVector<int>{6, 5, 6, 5, 4, 3, 4, 5, 6, 7, 6};
}

// Undo and Redo while the graph is edited (selected with its mode panel shown, its tools
// in use): every step of the graph is one step of the page, taken back and put again by
// Ctrl+Z, Ctrl+Y, Ctrl+Shift+Z and the tool bar's buttons, and the graph stays in its
// edit mode meanwhile.
void TestGraphUnderTheHand::undoAndRedoWhileTheGraphIsEdited()
{
    QFETCH(QString, keys);
    QFETCH(QVector<int>, steps);
    auto window = makeWindow();
    window->resize(1580, 980);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    Sheet sheet(window.get(), QRect(QPoint(100, 120), QPoint(700, 600)), {QStringLiteral("y=x^2-4x+3"), QStringLiteral("y=2x-1")});
    auto pointOf = [&](double x, double y) { return sheet.canvasOf(sheet.screenOf(QPointF(x, y))).toPoint(); };
    QStringList states{graphState(sheet)};
    const int first = sheet.page->undoStack()->currentStep();
    auto stepDone = [&]() {
        sheet.canvas->grab();
        states << graphState(sheet);
        QCOMPARE(sheet.page->undoStack()->currentStep(), first + states.size() - 1);
    };
    // 1 a table, 2 a tangent at x = 4, 3 its point dragged to x = 5, 4 nudged by a tenth
    // of the grid step with Right, 5 a marked point on the line, 6 a zoom with Page Down,
    // 7 the parabola edited in the quick entry.
    sheet.choose("table");
    clickAt(sheet.canvas, pointOf(-1, 8));
    stepDone();
    sheet.choose("tangentLine");
    clickAt(sheet.canvas, pointOf(4, 3));
    stepDone();
    sheet.choose("select");
    drag(sheet.canvas, pointOf(4, 3), pointOf(5, 8));
    stepDone();
    typeKeys(window.get(), QKeySequence(Qt::Key_Right));
    stepDone();
    sheet.choose("markedPoint");
    clickAt(sheet.canvas, pointOf(1, 1));
    stepDone();
    typeKeys(window.get(), QKeySequence(Qt::Key_PageDown));
    stepDone();
    m_dialogs.script = [](KwGraphProperties5 *dialog) { typeFunction(dialog, QStringLiteral("y=x^2-2")); };
    sheet.choose("editFunctions");
    stepDone();
    QCOMPARE(QSet<QString>(states.begin(), states.end()).size(), states.size());
    QVERIFY2(states.at(4).contains(QLatin1String("at 5.1")), qPrintable(states.at(4)));

    for (int i = 0; i < keys.size(); ++i) {
        switch (keys.at(i).toLatin1()) {
        case 'u': typeKeys(window.get(), QKeySequence(Qt::CTRL + Qt::Key_Z)); break;
        case 'y': typeKeys(window.get(), QKeySequence(Qt::CTRL + Qt::Key_Y)); break;
        case 'z': typeKeys(window.get(), QKeySequence(Qt::CTRL + Qt::SHIFT + Qt::Key_Z)); break;
        case 'U': clickToolbarButton(window.get(), window->action(KwMainWindow::EditUndo)); break;
        default: clickToolbarButton(window.get(), window->action(KwMainWindow::EditRedo)); break;
        }
        sheet.canvas->grab();
        const QString done = QStringLiteral("%1 of %2").arg(keys.left(i + 1)).arg(keys);
        QCOMPARE(graphState(sheet), states.at(steps.at(i)));
        QCOMPARE(sheet.page->undoStack()->currentStep(), first + steps.at(i));
        // Still edited: selected, with its mode panel.
        QVERIFY2(sheet.page->selection().size() == 1 && sheet.page->selection().at(0) == sheet.figure, qPrintable(done));
        QVERIFY2(window->drawCollection()->graphEditorToolbar()->isVisible(), qPrintable(done));
    }
    KwTest::saveImage(window->grab().toImage(), QStringLiteral("graphunderthehand-undo-") + KwTest::rowTag());
}

// The graph's properties run as a dialog of their own and closed with OK: the keys typed
// next reach the window, so Ctrl+Z at once takes the edit back (the window takes the
// keyboard back from the dialog itself, where no window manager gives it back).
void TestGraphUnderTheHand::keysReachTheWindowAfterTheDialog()
{
    KwDialogs::setInstance(nullptr);
    auto window = makeWindow();
    window->resize(1580, 980);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    KwDialogs::setInstance(&m_dialogs);
    Sheet sheet(window.get(), QRect(QPoint(100, 120), QPoint(700, 600)), {QStringLiteral("y=x^2-4x+3")});
    KwDialogs::setInstance(nullptr);
    QApplication::setActiveWindow(window.get());
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    const int steps = sheet.page->undoStack()->currentStep();
    QTimer::singleShot(200, []() {
        if (auto *dialog = qobject_cast<KwGraphProperties5 *>(QApplication::activeModalWidget()))
            typeFunction(dialog, QStringLiteral("y=x^3-2x"));
    });
    sheet.choose("editFunctions");
    KwDialogs::setInstance(&m_dialogs);
    QCOMPARE(sheet.graph().functions().at(0).options().entered(), QStringLiteral("y=x^3-2x"));
    QCOMPARE(sheet.page->undoStack()->currentStep(), steps + 1);
    // Typed where the keyboard is: the window that is active now.
    QTRY_COMPARE(QGuiApplication::focusWindow(), window->windowHandle());
    QTest::keySequence(QGuiApplication::focusWindow(), QKeySequence(Qt::CTRL + Qt::Key_Z));
    QCOMPARE(sheet.graph().functions().at(0).options().entered(), QStringLiteral("y=x^2-4x+3"));
}

// Where ln x's vertical asymptote x = 0 meets another curve, the tip names the point
// with its place and the asymptote as the line it is, apart from the point.
void TestGraphUnderTheHand::tipNamesAnAsymptoteAsItsLine_data()
{
    QTest::addColumn<QStringList>("entered");
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<QString>("tip");
    const QString minus = QStringLiteral("\u2013");
    QTest::newRow("y intercept -1/2 on x = 0") << QStringList{"y=(x+1)/(x-2)", "y=ln(x)"} << QPointF(0, -0.5)
                                                << "y Intercept | ( 0 , (" + minus + "1)/2 ) | Vertical Asymptote | x = 0";
    QTest::newRow("y intercept 1 on x = 0") << QStringList{"y=e^x", "y=ln(x)"} << QPointF(0, 1)
                                             << "y Intercept | ( 0 , 1 ) | Vertical Asymptote | x = 0";
    QTest::newRow("y intercept 2 on x = 0") << QStringList{"y=2-x;x<1", "y=ln(x)"} << QPointF(0, 2)
                                             << "y Intercept | ( 0 , 2 ) | Vertical Asymptote | x = 0";
    QTest::newRow("the asymptote alone") << QStringList{"y=ln(x)"} << QPointF(0, 3) << "Vertical Asymptote | x = 0";
}

void TestGraphUnderTheHand::tipNamesAnAsymptoteAsItsLine()
{
    QFETCH(QStringList, entered);
    QFETCH(QPointF, at);
    QFETCH(QString, tip);
    auto window = makeShownWindow();
    QVERIFY(window);
    Sheet sheet(window.get(), QRect(QPoint(100, 120), QPoint(700, 600)), entered);
    const QPoint p = sheet.canvasOf(sheet.screenOf(at)).toPoint();
    moveTo(sheet.canvas, p + QPoint(1, 0));
    moveTo(sheet.canvas, p);
    QCOMPARE(shownTip(window.get()).replace(QLatin1Char('\n'), QLatin1String(" | ")), tip);
}

// y < 0.5x - 1 over -4 .. 4: the shading stops at the grid's edges, as the line does not
// (it runs on into the arrows' room); inside the grid it is there.
void TestGraphUnderTheHand::shadingStaysOnTheGrid()
{
    auto window = makeShownWindow();
    QVERIFY(window);
    auto picture = [&](const QString &entered, QRect *grid) {
        Sheet sheet(window.get(), QRect(QPoint(100, 120), QPoint(700, 600)), {entered});
        KwOptionGraph4 options = sheet.graph().model().options();
        fixAxis(options.plane().xOpt(), -4, 4, 2, 1);
        fixAxis(options.plane().yOpt(), -4, 4, 2, 1);
        sheet.graph().model().setOptions(options, nullptr);
        sheet.page->clearSelection();
        const QImage shown = sheet.canvas->grab().toImage();
        double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
        sheet.graph().plane().gridBounds(xMin, xMax, yMin, yMax);
        *grid = QRectF(sheet.canvasOf(sheet.screenOf(QPointF(xMin, yMax))), sheet.canvasOf(sheet.screenOf(QPointF(xMax, yMin))))
                    .toAlignedRect();
        sheet.page->setSelection({sheet.figure});
        sheet.page->deleteKey();
        return shown;
    };
    QRect grid;
    const QImage shaded = picture(QStringLiteral("y<0.5x-1"), &grid);
    const QImage plain = picture(QStringLiteral("y=0.5x-1"), &grid);
    KwTest::saveImage(shaded, QStringLiteral("graphunderthehand-shading"));
    int inside = 0, outside = 0;
    for (int y = 0; y < shaded.height(); ++y) {
        for (int x = 0; x < shaded.width(); ++x) {
            if (shaded.pixel(x, y) == plain.pixel(x, y))
                continue;
            // The line itself is dashed where it bounds an inequation.
            const QPointF world((x - grid.left()) * 8.0 / grid.width() - 4, 4 - (y - grid.top()) * 8.0 / grid.height());
            if (std::fabs(world.y() - (0.5 * world.x() - 1)) * grid.height() / 8.0 < 4)
                continue;
            (grid.adjusted(-1, -1, 1, 1).contains(x, y) ? inside : outside) += 1;
        }
    }
    QVERIFY2(outside == 0, qPrintable(QStringLiteral("%1 pixels shaded beyond the grid").arg(outside)));
    QVERIFY2(inside > grid.width() * grid.height() / 4, qPrintable(QString::number(inside)));
}

// A table of values in bands (x from -20 to 20 by 1: 41 columns), made at the parabola's
// x = -1 in the upper half of the graph, opens at the frame's top, beside the plot, which
// leaves it the room; it covers nothing of the grid.
void TestGraphUnderTheHand::tableInBandsOpensBesideThePlot()
{
    auto window = makeWindow();
    window->resize(1580, 980);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    Sheet sheet(window.get(), QRect(QPoint(100, 120), QPoint(700, 600)), {QStringLiteral("y=x^2-4x+3"), QStringLiteral("y=2x-1")});
    KwOptionGraph4 options = sheet.graph().model().options();
    fixAxis(options.plane().xOpt(), -20, 20, 5, 1);
    sheet.graph().model().setOptions(options, nullptr);
    sheet.canvas->grab();
    sheet.choose("table");
    clickAt(sheet.canvas, sheet.canvasOf(sheet.screenOf(QPointF(-1, 8))).toPoint());
    sheet.choose("select");
    sheet.page->clearSelection();
    sheet.canvas->grab();
    KwTest::saveImage(window->grab().toImage(), QStringLiteral("graphunderthehand-banded-table"));
    KwGraphScene &g = sheet.graph();
    QCOMPARE(g.tables().size(), 1);
    QCOMPARE(g.tables().table(0)->column1().size(), 41);
    QVERIFY(g.view().tableLayouts().at(0).bands().size() >= 2);
    const QRect box = g.view().tableBox(0);
    const QRect frame = sheet.figure->graphRect();
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    g.plane().gridBounds(xMin, xMax, yMin, yMax);
    const QRect grid = QRectF(sheet.screenOf(QPointF(xMin, yMax)), sheet.screenOf(QPointF(xMax, yMin))).toAlignedRect();
    const QString where = QStringLiteral("table %1,%2 %3x%4, grid %5,%6 %7x%8, frame %9,%10")
                              .arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height())
                              .arg(grid.x()).arg(grid.y()).arg(grid.width()).arg(grid.height())
                              .arg(frame.x()).arg(frame.y());
    QVERIFY2(frame.adjusted(0, 0, 1, 1).contains(box), qPrintable(where));
    QCOMPARE(box.top(), frame.top());
    QVERIFY2(box.bottom() < grid.top(), qPrintable(where));
}

// Dragging a table of values anywhere (below the plot, to its right edge, back) and
// undoing the drag leave the plot's scale as it was.
void TestGraphUnderTheHand::movedTableLeavesThePlotsScale()
{
    auto window = makeWindow();
    window->resize(1580, 980);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    Sheet sheet(window.get(), QRect(QPoint(100, 120), QPoint(700, 600)), {QStringLiteral("y=x^2-4x+3"), QStringLiteral("y=2x-1")});
    KwGraphScene &g = sheet.graph();
    sheet.choose("table");
    clickAt(sheet.canvas, sheet.canvasOf(sheet.screenOf(QPointF(-1, 8))).toPoint());
    sheet.canvas->grab();
    QCOMPARE(g.tables().size(), 1);
    auto unit = [&]() {
        return QStringLiteral("%1 x %2 px a unit, origin %3,%4")
            .arg(g.plane().toScreen(1, 0).x - g.plane().toScreen(0, 0).x)
            .arg(g.plane().toScreen(0, 0).y - g.plane().toScreen(0, 1).y)
            .arg(g.plane().toScreen(0, 0).x).arg(g.plane().toScreen(0, 0).y);
    };
    const QString before = unit();
    sheet.choose("select");
    const QRect frame = sheet.figure->graphRect();
    for (const QPoint &to : {QPoint(frame.center().x(), frame.bottom() - 10), QPoint(frame.right() - 10, frame.center().y()),
                             QPoint(frame.left() + 60, frame.top() + 10)}) {
        const QRect box = g.view().tableBox(0);
        const QPoint from = sheet.canvasOf(QPointF(box.center())).toPoint();
        drag(sheet.canvas, from, sheet.canvasOf(QPointF(to)).toPoint());
        sheet.canvas->grab();
        QVERIFY2(g.view().tableBox(0) != box, "the table did not move");
        QCOMPARE(unit(), before);
        sheet.undo();
        QCOMPARE(g.view().tableBox(0), box);
        QCOMPARE(unit(), before);
        typeKeys(window.get(), QKeySequence(Qt::CTRL + Qt::Key_Y));
        sheet.canvas->grab();
        QCOMPARE(unit(), before);
    }
    KwTest::saveImage(window->grab().toImage(), QStringLiteral("graphunderthehand-moved-table"));
}

int main(int argc, char **argv)
{
    // A process started by runOnScreen for the program's own scaling sets it as the
    // program does, before the application object.
    if (qEnvironmentVariableIntValue("KW_PROGRAM_SCALING") == 1) {
        KwApplication::prepareScaling();
        qputenv("QT_AUTO_SCREEN_SCALE_FACTOR", "1");
    }
    KwTest::prepareEnvironment();
    QApplication app(argc, argv);
    KwTest::prepareApplication();
    TestGraphUnderTheHand test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_graphunderthehand.moc"
