#include "kwtest.h"
#include "kwtestglobals.h"
#include "kwdrawtestpage.h"

#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwdrawwidget.h"
#include "draw/window/kwdraw.h"

#include "figures/conics/kweditdataconicsection.h"
#include "figures/conics/kwfigconicsection.h"
#include "figures/conics/kwfighyperbola.h"
#include "figures/conics/kwfigparabolafocusdirectrix.h"
#include "figures/ellipses/kwfigellipsebase.h"
#include "figures/framework/gadfactory.h"
#include "figures/gad/gadattractedpoint.h"
#include "figures/gad/gadbase.h"
#include "figures/gad/gaddependency.h"
#include "figures/gad/gadlinklevel.h"
#include "figures/gad/gadsettings.h"

#include "foundation/number/kwnumberconversion.h"
#include "foundation/seams/kwdialogs.h"
#include "foundation/seams/kwkeyboard.h"
#include "foundation/widgets/kwlinewidthcombo.h"

#include "shell/undo/kwundostack.h"

#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include <cmath>
#include <memory>

namespace {

using namespace KwDrawTest;

// Types a width into every construction pen's width box the dialog shows, then OK.
class WidthDialogs : public SilentDialogs
{
public:
    int exec(QDialog *dialog) override
    {
        for (auto it = widths.cbegin(); it != widths.cend(); ++it) {
            auto *combo = dialog->findChild<KwLineWidthCombo *>(it.key());
            if (!combo || !combo->isEditable())
                return QDialog::Rejected;
            combo->setEditText(it.value());
        }
        ++shown;
        return QDialog::Accepted;
    }
    QMap<QString, QString> widths;
    int shown = 0;
};

QMap<QString, QString> penWidths(const KwEditDataConicSection &r)
{
    return {{QStringLiteral("lineWidthLineOfSymmetry"), r.lineOfSymmetryPen.widthText()},
            {QStringLiteral("lineWidthAxes"), r.axesPen.widthText()},
            {QStringLiteral("lineWidthDirectrix"), r.directrixPen.widthText()},
            {QStringLiteral("lineWidthAymptotes"), r.asymptotePen.widthText()}};
}

} // namespace

// The conic figures made on the real page with the pointer and painted by it.
class TestDrawConics : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { KwDialogs::setInstance(&m_dialogs); }
    void init()
    {
        KwTest::resetGlobals();
    }
    void cleanup() { KwKeyboard::clearOverride(); }

    void conicsOnThePage();
    void propertiesSetPenWidths_data();
    void propertiesSetPenWidths();
    void ellipticalArcIsMadeOnlyOfRealPoints();
    void pointsOnAConicStayWhenOpened_data();
    void pointsOnAConicStayWhenOpened();

private:
    SilentDialogs m_dialogs;
};

void TestDrawConics::conicsOnThePage()
{
    auto window = makeWindow();
    window->resize(900, 700);
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();

    // The general conic: two clicks lay the directrix.
    page->setTool(74);
    clickAt(widget, QPoint(120, 120));
    clickAt(widget, QPoint(320, 120));
    QCOMPARE(page->figures().size(), 1);
    auto *conic = dynamic_cast<KwFigConicSection *>(page->figures().at(0));
    QVERIFY(conic);
    QVERIFY(near(conic->controlPoints().position(0), pagePoint(page, QPoint(120, 120)), 400));
    QVERIFY(near(conic->controlPoints().position(1), pagePoint(page, QPoint(320, 120)), 400));
    QCOMPARE(conic->kind(), KwFigConicSection::Kind::Parabola);

    // The hyperbola: a drag from corner to corner.
    page->setTool(77);
    drag(widget, QPoint(450, 150), QPoint(600, 250));
    QCOMPARE(page->figures().size(), 2);
    auto *hyperbola = dynamic_cast<KwFigHyperbola *>(page->figures().at(1));
    QVERIFY(hyperbola);
    QVERIFY(hyperbola->m_Valid);
    QVERIFY(near(hyperbola->controlPoints().position(2), pagePoint(page, QPoint(600, 250)), 400));

    // The parabola from its directrix and a point on its axis: three clicks.
    page->setTool(76);
    clickAt(widget, QPoint(150, 500));
    clickAt(widget, QPoint(350, 500));
    QCOMPARE(page->figures().size(), 2);
    clickAt(widget, QPoint(250, 320));
    QCOMPARE(page->figures().size(), 3);
    auto *parabola = dynamic_cast<KwFigParabolaFocusDirectrix *>(page->figures().at(2));
    QVERIFY(parabola);
    // The axis point lies on the perpendicular through the directrix midpoint.
    const KwVector m =
        (parabola->controlPoints().position(0) + parabola->controlPoints().position(1)) * 0.5;
    const KwVector axis = parabola->controlPoints().position(2) - m;
    const KwVector d =
        parabola->controlPoints().position(1) - parabola->controlPoints().position(0);
    QVERIFY(std::fabs(axis.dot(d)) < 1e-6 * axis.length() * d.length());

    page->setTool(0);
    const QImage shot = widget->grab().toImage();
    KwTest::saveImage(shot, QStringLiteral("draw_conics"));
    // Ink at the hyperbola's vertices and along the parabola near its vertex.
    auto inkNear = [&](const KwVector &pagePosition) {
        const QPoint p = page->toWidget(pagePosition) + page->mapTo(widget, QPoint(0, 0));
        return !KwTest::inkBox(shot, QRect(p - QPoint(4, 4), QSize(9, 9))).isNull();
    };
    QVERIFY(inkNear(hyperbola->m_Vertices[0] * hyperbola->controlPoints().scale()));
    QVERIFY(inkNear(hyperbola->m_Vertices[1] * hyperbola->controlPoints().scale()));
    QVERIFY(inkNear(parabola->m_Vertex * parabola->controlPoints().scale()));
}

void TestDrawConics::propertiesSetPenWidths_data()
{
    QTest::addColumn<int>("tool");
    QTest::newRow("hyperbola") << 77;
    QTest::newRow("ellipse in its rectangle") << 43;
}

// The properties dialog opened with a right click sets the widths of the construction
// pens, hidden ones too, and undo takes the whole edit back in one step.
void TestDrawConics::propertiesSetPenWidths()
{
    QFETCH(int, tool);
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    page->setTool(tool);
    drag(widget, QPoint(200, 150), QPoint(360, 260));
    QCOMPARE(page->figures().size(), 1);
    KwFigure *figure = page->figures().at(0);
    KwEditDataConicSection *record = nullptr;
    if (auto *conic = dynamic_cast<KwFigConicSectionBase *>(figure))
        record = conic->m_ConicData;
    else if (auto *ellipse = dynamic_cast<KwFigEllipseBase *>(figure))
        record = ellipse->m_ConicData;
    QVERIFY(record);
    const QMap<QString, QString> before = penWidths(*record);

    WidthDialogs dialogs;
    dialogs.widths = {{QStringLiteral("lineWidthLineOfSymmetry"), QStringLiteral("2.5pt")},
                      {QStringLiteral("lineWidthAxes"), QStringLiteral("3pt")},
                      {QStringLiteral("lineWidthDirectrix"), QStringLiteral("1.5pt")},
                      {QStringLiteral("lineWidthAymptotes"), QStringLiteral("0.5mm")}};
    KwDialogs::setInstance(&dialogs);
    page->setTool(0);
    page->setSelection({figure});
    const int step = page->undoStack()->currentStep();
    QTest::mouseClick(widget, Qt::RightButton, Qt::NoModifier, QPoint(100, 100));
    KwDialogs::setInstance(&m_dialogs);
    QCOMPARE(dialogs.shown, 1);
    QCOMPARE(page->undoStack()->currentStep(), step + 1);
    QCOMPARE(penWidths(*record), dialogs.widths);
    QCOMPARE(record->directrixPen.points(), 1.5);
    QVERIFY(std::fabs(record->asymptotePen.points() - 72 * 0.5 / 25.4) < 1e-6);

    page->undo();
    QCOMPARE(penWidths(*record), before);
    QCOMPARE(page->undoStack()->currentStep(), step);
    page->redo();
    QCOMPARE(penWidths(*record), dialogs.widths);
}

// The elliptical arc's clicks count only when they place real points: a flat frame holds
// no ellipse, and the arc is not finished on it.
void TestDrawConics::ellipticalArcIsMadeOnlyOfRealPoints()
{
    auto window = makeWindow();
    window->resize(900, 700);
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    page->setTool(46);
    for (const QPoint &click : {QPoint(300, 300), QPoint(450, 300), QPoint(300, 250), QPoint(450, 300)})
        clickAt(widget, click);
    QCOMPARE(page->figures().size(), 0);
    QVERIFY(page->figureUnderCreation());

    // A real corner, then the start and the stop on the ellipse.
    clickAt(widget, QPoint(450, 380));
    clickAt(widget, QPoint(300, 340));
    QCOMPARE(page->figures().size(), 0);
    clickAt(widget, QPoint(375, 300));
    QCOMPARE(page->figures().size(), 1);
    KwFigure *arc = page->figures().at(0);
    QCOMPARE(arc->type(), 46);
    QCOMPARE(arc->controlPoints().size(), 7);
    for (int i = 0; i < 7; ++i)
        QVERIFY2(!GADBase::isNoPoint(arc->controlPoints().position(i)),
                 qPrintable(QString::number(i)));
    // The frame's corners where the grid took the clicks; the arc from the left end to
    // the top of the ellipse.
    auto onGrid = [page](const QPoint &at) {
        const QPointF q = page->grid().snapPoint(pagePoint(page, at).toQPointF().toPoint());
        return KwVector(q.x(), q.y());
    };
    const KwVector corner = onGrid(QPoint(300, 300));
    const KwVector opposite = onGrid(QPoint(450, 380));
    QVERIFY(near(arc->controlPoints().position(0), corner, 1));
    QVERIFY(near(arc->controlPoints().position(2), opposite, 1));
    const KwVector centre = (corner + opposite) * 0.5;
    QVERIFY(near(arc->controlPoints().position(4), KwVector(corner.x, centre.y), 1));
    QVERIFY(near(arc->controlPoints().position(5), KwVector(centre.x, corner.y), 1));
    const double minor = textToNumber(arc->variableValue(QStringLiteral("$minoraxis")), false);
    QVERIFY(std::fabs(minor - std::fabs(opposite.y - corner.y) / 2 * 0.001) < 0.01);
    QVERIFY(!arc->variableValue(QStringLiteral("$start")).contains(QStringLiteral("1000000000")));
}

namespace {

// Every control point of the page's figures, in page order.
QVector<KwVector> allPoints(KwDrawWidget *page)
{
    QVector<KwVector> points;
    for (const KwFigure *f : page->figures())
        for (int i = 0; i < f->controlPoints().size(); ++i)
            points << f->controlPoints().position(i);
    return points;
}

} // namespace

void TestDrawConics::pointsOnAConicStayWhenOpened_data()
{
    QTest::addColumn<int>("conic");
    QTest::addColumn<int>("seed");
    // The curves traced by sampling, three drawings each; the others once.
    const struct
    {
        int type;
        const char *name;
        int seeds;
    } conics[] = {{77, "hyperbola", 3},          {76, "parabola from its directrix", 3},
                  {75, "parabola from its focus", 3}, {78, "parabola through three points", 3},
                  {74, "conic section", 1},       {43, "ellipse", 1},
                  {8, "circle", 1}};
    for (const auto &c : conics)
        for (int seed = 1; seed <= c.seeds; ++seed)
            QTest::newRow(qPrintable(QStringLiteral("%1, seed %2").arg(QLatin1String(c.name)).arg(seed))) << c.type << seed;
}

// A conic made on the page, and regular polygons, rectangles and lines with one point each
// hung on it where the pointer chose (seeded): saved as .kwd and as .kwdx and opened
// again, every point stands where it stood.
void TestDrawConics::pointsOnAConicStayWhenOpened()
{
    QFETCH(int, conic);
    QFETCH(int, seed);
    QRandomGenerator random{quint32(seed)};
    auto window = makeWindow();
    window->resize(1000, 800);
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    auto at = [&random](int x0, int y0, int w, int h) {
        return QPoint(x0 + random.bounded(w), y0 + random.bounded(h));
    };
    page->setTool(conic);
    if (conic == 77 || conic == 43 || conic == 8 || conic == 75) {
        const QPoint a = at(250, 200, 150, 120);
        drag(widget, a, a + at(80, 60, 200, 160));
    } else if (conic == 74) {
        const QPoint a = at(200, 300, 150, 150);
        clickAt(widget, a);
        clickAt(widget, a + at(100, -60, 200, 120));
    } else {
        const QPoint a = at(200, 450, 100, 50);
        clickAt(widget, a);
        clickAt(widget, a + at(200, -20, 100, 40));
        clickAt(widget, a + at(50, -250, 150, 100));
    }
    page->setTool(0);
    QCOMPARE(page->figures().size(), 1);
    KwFigure *parent = page->figures().at(0);
    const double scale = page->resolution();
    for (int k = 0; k < 9; ++k) {
        // Made by its creation clicks, as the canvas makes it; the click on the conic
        // snapped to it as a point on the figure.
        static const int types[] = {37, 38, 13, 1};
        KwFigure *child = GADFactory::global().createFigure(types[k % 4], false, 0);
        QVERIFY(child);
        child->setScale(scale);
        GADAttractedPoint on(KwVector(0, 0));
        on.setFigure1(parent);
        on.copyKindEntry(8);
        on.editDependency().setLevel(KwLL_ONFIGURE);
        on.editDependency().setParentID1(int(parent->uniqueId()));
        parent->geometry()->nearestPoint(pagePoint(page, at(150, 100, 600, 500)), on.editDependency().editParameter(), 1);
        on.setSnapPosition(parent->pointAtParameter(on.dependency().parameter()));
        on.setRawPosition(on.snapPosition());
        GADAttractedPoint free(on.snapPosition() + KwVector(random.bounded(2000) - 1000, random.bounded(2000) - 1000) * (scale / 10));
        const bool first = k % 2 == 0;
        QVector<GADAttractedPoint> clicks{first ? on : free, first ? free : on};
        bool done = false;
        for (GADAttractedPoint &click : clicks) {
            child->setCreationPoint(&click);
            done = child->creationClick();
        }
        QVERIFY(done);
        child->UpdateGeometryInfo();
        page->figures().append(child);
    }
    page->refreshAllFigures();
    widget->grab();
    const QVector<KwVector> made = allPoints(page);
    KwTest::saveImage(widget->grab().toImage(), QStringLiteral("draw_conics_hung_%1_%2").arg(conic).arg(seed));
    QTemporaryDir dir;
    for (const char *suffix : {"kwdx", "kwd"}) {
        const QString path = dir.filePath(QStringLiteral("hung.") + QLatin1String(suffix));
        QVERIFY(window->saveFile(path));
        // Opened in a window of its own, as a file opened from the desktop is: the page
        // takes the screen's resolution only once it shows.
        auto opened = makeWindow();
        opened->openFile(path);
        KwDrawWidget *back = pageOf(opened.get());
        opened->drawCollection()->grab();
        const QVector<KwVector> read = allPoints(back);
        QCOMPARE(read.size(), made.size());
        double worst = 0;
        int where = -1;
        for (int i = 0; i < made.size(); ++i) {
            const double d = (read.at(i) - made.at(i)).length();
            if (d > worst) {
                worst = d;
                where = i;
            }
        }
        QVERIFY2(worst < 0.01, qPrintable(QStringLiteral("%1: point %2 moved by %3 units").arg(QLatin1String(suffix)).arg(where).arg(worst)));
    }
}

KW_TEST_MAIN(TestDrawConics)
#include "tst_drawconics.moc"
