/*
 * Exercises what a figure takes from its base class: default answers, style, copying and undo, the
 * text record, painting, rotation, moving, handles and links to other figures. Most tests build a
 * KwTestFigure, place its control points, run one operation and read back points, image pixels or
 * the counters fillPasses, linePasses and geometryUpdates, which tell what ran. Tests with a
 * partner ending in _data run once for each row of that partner's table. The family is registered
 * before the first test, and apart from that and m_factory the tests are independent of one
 * another.
 */
#include "kwtest.h"
#include "kwtestfigure.h"

#include "figures/framework/gadfactory.h"
#include "figures/framework/kwembeddedview.h"
#include "figures/framework/kwfigure.h"
#include "figures/framework/kwfigureundoedit.h"
#include "figures/framework/kwidtable.h"
#include "figures/gad/gadsettings.h"

#include "foundation/number/kwnumberconversion.h"

#include <QtGui/QImage>
#include <QtTest/QtTest>

#include <limits>

#include <cmath>
#include <memory>

namespace {

// Compares both coordinates with the tolerance of fuzzyEquals, so results that went through
// floating-point arithmetic still match the value written in a test.
bool same(const KwVector &a, const KwVector &b)
{
    return a.fuzzyEquals(b.x, b.y);
}

// A figure whose extent is given, as one far off the page or of damaged size has it.
class ExtentFigure : public KwTestFigure
{
public:
    // Gives the same rectangle whatever the argument, which puts the icon anchors under test
    // without any geometry. Set m_extent first: a default QRect is empty, with its right edge one
    // to the left of its left edge.
    QRect extent(int) const override { return m_extent; }
    QRect m_extent;
};

} // namespace

// QtTest runs the private slots below in the order they are declared. A slot ending in _data is
// not a test itself but fills the table for the slot of the same name without the ending, so the
// two must be renamed together.
class TestFigure : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this slot once, before the first test, because of its name.
    void initTestCase();

    void newFigure();
    void everyBaseDefault();
    void iconAnchorsOfFarExtents_data();
    void iconAnchorsOfFarExtents();
    void styleSettersReachTheRecord();
    void styleDescriptionRoundTrip();
    void copyFromAndUndoCopy();
    void keyedRecord();
    void keyedRecordWithoutControlPoints();
    void oppositeIndex_data();
    void oppositeIndex();
    void drawModes_data();
    void drawModes();
    void tinyScaleIsResetAtPaint();
    void rotateDragShowsBothImages();
    void rotationSnapsToSteps_data();
    void rotationSnapsToSteps();
    void translationRefused_data();
    void translationRefused();
    void reflectionTwiceRestores();
    void handlesPickedLastFirst();
    void handlesDrawnByLinkLevel();
    void creationPointStoresDependency();
    void renumbering();
    void directionsAlongTheFigure();

private:
    // One TestFigure object serves the whole run, so figures made here can outlast the test that
    // made them. copyFromAndUndoCopy is its one user; renumbering makes a factory of its own,
    // which keeps its figures apart from these.
    GADFactory m_factory;
};

void TestFigure::initTestCase()
{
    KwTestFigure::registerFamily({QStringLiteral("KwFigLine"), QStringLiteral("KwFigClickRegion")});
}

// Pins the state of a figure on which nothing has been set. The id is -1 converted to unsigned,
// 4294967295, and style record and geometry are both null, so base methods must cope with having
// neither.
void TestFigure::newFigure()
{
    KwFigure plain;
    QCOMPARE(plain.className(), QStringLiteral("KwFigure"));
    QCOMPARE(plain.uniqueId(), uint(-1));
    QCOMPARE(plain.name(), QStringLiteral("Figure"));
    QCOMPARE(plain.kind(), QStringLiteral("Generic"));
    QCOMPARE(plain.attractionLimit(), 3);
    QVERIFY(plain.showHandles());
    QVERIFY(plain.dependenciesEnabled());
    QCOMPARE(plain.controlPoints().scale(), 1.0);
    QCOMPARE(plain.controlPoints().size(), 0);
    QVERIFY(!plain.editData());
    QVERIFY(!plain.geometry());
    QVERIFY(plain.variables().isEmpty());
}

// The test family keeps every default but the drawing passes, the templates and the
// geometry update; a plain KwFigure keeps all of them.
void TestFigure::everyBaseDefault()
{
    // The same object is reached through a base reference, so calls go the way callers of KwFigure
    // make them, while f gives access to what the family adds. The plain figure serves the checks
    // on defaults that the family replaces.
    KwTestFigure f;
    KwFigure &base = f;
    const KwFigure plain;

    // The default extent is QRect(0, 0, 0, 0), whose left is 0 and whose right is -1. At zoom 0.5
    // the 25 screen pixels are 50 page units, giving (0, -50); at zoom 3 they are 8.33, rounded to
    // 8, giving (-1, -8).
    QCOMPARE(base.propertiesIconAnchor(0.5), QPoint(0, -50));
    QCOMPARE(base.deleteIconAnchor(3.0), QPoint(-1, -8));
    // A figure holds no embedded view; a view keeps every default answer "not taken".
    QVERIFY(!base.embeddedView());
    // The view's defaults are called with null pointers throughout, so a default that began to use
    // its argument would break here.
    KwEmbeddedView view;
    QVERIFY(!view.hasSingleInnerSelection());
    QVERIFY(!view.hasInnerSelection());
    view.deleteInnerSelection(nullptr);
    view.editInnerSelection(nullptr);
    view.clearInnerSelection();
    QVERIFY(!view.acceptsInnerMode(1));
    QVERIFY(!view.isInteractiveView());
    QVERIFY(!view.isRotatableView());
    QVERIFY(!view.innerMousePress(nullptr, nullptr));
    QVERIFY(!view.innerAnnotationEvent(nullptr, nullptr));
    QVERIFY(!view.innerMouseRelease(nullptr, nullptr));
    QVERIFY(!view.innerDoubleClick(nullptr));
    QVERIFY(!view.innerPointerEvent(nullptr, nullptr));
    QVERIFY(!view.innerEvent(nullptr, 0, 0));
    view.innerWheel(nullptr);
    base.controlPointMoved(0);
    base.parentMoved(KwParameter(0.5), nullptr);
    QCOMPARE(base.controlPointColor(0), QColor(0, 255, 0));
    base.setChanged(true);
    QVERIFY(base.isChanged());
    // The figure hands back the very pointer it was given, not a copy of the image, so the image
    // has to live as long as the figure may draw on it.
    QImage image(4, 4, QImage::Format_ARGB32);
    base.setTargetImage(&image);
    QCOMPARE(base.targetImage(), &image);
    QVERIFY(!base.isClickRegion());
    // Being a click region follows from the type number alone: 53 is one, the earlier type is not.
    // The type is set to 1 afterwards so that the later checks work on an ordinary figure.
    base.setType(53);
    QVERIFY(base.isClickRegion());
    base.setType(1);
    base.setRotation(30, 1);
    QCOMPARE(base.rotationAngle(), 30.0);
    QCOMPARE(base.rotationStep(), uchar(1));
    QVERIFY(base.needsUpdate());
    base.addToRightClickMenu(nullptr, nullptr);
    base.updateDependents(0);

    QVERIFY(same(base.pointAtParameter(KwParameter(0.5)), f.geometry()->pointAtParameter(KwParameter(0.5))));
    // The distance itself is not looked at; what counts is that the figure reports itself through
    // the out parameter, which starts as null.
    KwFigure *hit = nullptr;
    base.boundedDistance(KwVector(1, 1), &hit);
    QCOMPARE(hit, &base);
    base.shrinkText();
    QVector<KwVector> steps;
    int position = 0;
    base.stepAlongFigure(steps, position, 10, 1, 0, 1, true, false, 0);
    QVERIFY(steps.isEmpty());
    QVERIFY(!base.hasPlotArea());
    QVERIFY(base.allowsFreeTransform());
    QVERIFY(plain.variableValue(QStringLiteral("$length")).isEmpty());
    QCOMPARE(base.detailCount(0), 0);
    QVERIFY(!base.isRound());
    base.setDrawMode(2);
    QCOMPARE(base.drawMode(), 2);
    // Mode 0 is put back so that the checks below don't run on a figure left in another draw mode.
    base.setDrawMode(0);
    QVERIFY(base.isFigure(&base));
    QVERIFY(!base.isFigure(&plain));
    QVERIFY(base.isAlive(0));
    QVERIFY(base.afterCreation());
    base.relinkAfterCopy();
    QVERIFY(base.finishCreationStep(nullptr, 0));
    QCOMPARE(base.editProperties(nullptr, nullptr, nullptr, 0, false), 0);

    // The caller owns the geometry copy, hence the unique_ptr.
    std::unique_ptr<GADBase> copy(base.newGeometryCopy());
    QCOMPARE(copy->type(), int(GADBase::Line));
    GADCandidateList candidates;
    // The 7 passed in does not become the shape number: a figure offers itself as shape 0. Once
    // the offer is switched off, the second call adds nothing and the count stays at 1.
    base.collectShapeCandidate(candidates, 7);
    QCOMPARE(candidates.count(), 1);
    QCOMPARE(candidates.at(0).figure1(), &base);
    QCOMPARE(candidates.at(0).shapeNumber(), 0);
    base.setOffersShapeCandidate(false);
    base.collectShapeCandidate(candidates, 0);
    QCOMPARE(candidates.count(), 1);
    GADAttractedPointArray points;
    base.collectPairPoints(&f, points, 3);
    QVERIFY(points.isEmpty());

    QCOMPARE(base.extent(0), QRect(0, 0, 0, 0));
    // Even a tolerance of 1e9 around the origin gives no hit, so the default answer does not
    // depend on distance. A figure that can be picked has to override it.
    QVERIFY(!base.Near(KwVector(0, 0), 1e9));
    QVERIFY(!base.isOnFigure(KwVector(0, 0)));
    base.ModifyCP(0, GADAttractedPoint(), KwVector(), false, false);
    QVERIFY(base.extraText().isEmpty());
    QVERIFY(!base.creationClick());
    base.setConstants(nullptr);
    base.constantsChanged();
    base.invalidateInner(0);
    QVERIFY(base.controlPointsUnlocked());
    QCOMPARE(base.complexityCount(), 1);
    QCOMPARE(base.complexityCount(true), 1);
    // Asked of the plain figure, since the test family supplies templates of its own.
    QVERIFY(plain.shortTemplate().isEmpty());
    QVERIFY(plain.infoTemplate().isEmpty());
    QVERIFY(plain.measurementText().isEmpty());
    QCOMPARE(base.defaultPen(), KwPen());
    QCOMPARE(base.defaultBrush(), QBrush());
    base.updateData(QStringLiteral("<b>x</b>"), QStringLiteral("x"), 0, true);

    // A base figure has no properties dialog, no geometry and no font.
    QVERIFY(same(plain.pointAtParameter(KwParameter(0.5)), GADBase::noPoint()));
    QCOMPARE(plain.font(), QFont());
    // The text "kept" acts as a marker: with no style record to read from, readStyle must leave
    // the description as it found it rather than blank it.
    KwStyleDescription untouched;
    untouched.thickness = QStringLiteral("kept");
    plain.readStyle(&untouched);
    QCOMPARE(untouched.thickness, QStringLiteral("kept"));
}

// The selection's icons stand 25 screen pixels above the extent; at the ends of the int
// range, or zoomed out that far, they stay whole pixels of the page.
void TestFigure::iconAnchorsOfFarExtents_data()
{
    QTest::addColumn<QRect>("extent");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("top");
    // The rows build the far rectangles from two corner points, because a width and height would
    // have to be added to a coordinate already at the end of the int range. On the page, 25 / 0.5
    // = 50 and 200 - 50 = 150; at zoom 1e-12 the offset is 2.5e13, which no int holds, so the
    // result stops at -100000000.
    constexpr int lowest = std::numeric_limits<int>::min();
    constexpr int highest = std::numeric_limits<int>::max();
    QTest::newRow("on the page") << QRect(100, 200, 50, 60) << 0.5 << 150;
    QTest::newRow("top at the lowest int") << QRect(QPoint(0, lowest), QPoint(10, lowest + 10)) << 1.0
                                           << -100000000;
    QTest::newRow("top at the highest int") << QRect(QPoint(0, highest), QPoint(10, highest)) << 1.0
                                            << 100000000;
    QTest::newRow("zoomed out past the int range") << QRect(100, 200, 50, 60) << 1e-12 << -100000000;
}

// Both icons share the same height and differ in x alone: the delete icon takes the right edge,
// the properties icon the left. For QRect(100, 200, 50, 60) those are 149 and 100, as QRect counts
// the last pixel as its right edge.
void TestFigure::iconAnchorsOfFarExtents()
{
    QFETCH(QRect, extent);
    QFETCH(double, zoom);
    QFETCH(int, top);
    ExtentFigure figure;
    figure.m_extent = extent;
    QCOMPARE(figure.deleteIconAnchor(zoom), QPoint(extent.right(), top));
    QCOMPARE(figure.propertiesIconAnchor(zoom), QPoint(extent.left(), top));
}

// Writes through the figure's setters and reads through editData, which shows that both reach one
// record. The alpha is set after the fill colour and must merge into it: (0, 0, 255) with 40
// becomes (0, 0, 255, 40).
void TestFigure::styleSettersReachTheRecord()
{
    KwTestFigure f;
    f.setLineColor(Qt::red);
    f.setLineStyle(Qt::DashLine);
    f.setLineThickness(QStringLiteral("4pt"));
    f.setFillStyle(Qt::SolidPattern);
    f.setFillColor(QColor(0, 0, 255));
    f.setFillAlpha(40);
    QCOMPARE(f.editData()->pen().color(), QColor(Qt::red));
    QCOMPARE(f.editData()->pen().style(), Qt::DashLine);
    QCOMPARE(f.editData()->lineThickness(), QStringLiteral("4pt"));
    QCOMPARE(f.editData()->brush().color(), QColor(0, 0, 255, 40));
    QCOMPARE(f.editData()->brush().style(), Qt::SolidPattern);
    f.editStyle()->setLocked(true);
    QVERIFY(!f.controlPointsUnlocked());
    // The drawing pen takes its width from the thickness text.
    QCOMPARE(f.drawingPen().points(), 4.0);
    // Draw mode 3 overrides the record's style while drawing: the pen is 0.5 points wide and snow
    // coloured although the record still says 4pt and red.
    f.setDrawMode(3);
    const KwPen snow = f.drawingPen();
    QCOMPARE(snow.points(), 0.5);
    QCOMPARE(snow.color(), QColor(QStringLiteral("snow")));
}

// Takes a style along three routes: through a KwStyleDescription, straight from figure to figure,
// and as a cloned record. Each value differs from the others, so a mixed-up colour or style would
// show.
void TestFigure::styleDescriptionRoundTrip()
{
    KwTestFigure from;
    from.editStyle()->setPen(KwPen(QColor(1, 2, 3)));
    from.editStyle()->setPenStyle(Qt::DotLine);
    from.editStyle()->setBrush(QBrush(QColor(4, 5, 6), Qt::Dense3Pattern));
    from.editStyle()->setLineThickness(QStringLiteral("6pt"));
    KwStyleDescription d;
    from.readStyle(&d);
    KwTestFigure to;
    to.applyStyle(d);
    QCOMPARE(to.editData()->pen().color(), QColor(1, 2, 3));
    QCOMPARE(to.editData()->pen().style(), Qt::DotLine);
    QCOMPARE(to.editData()->brush().style(), Qt::Dense3Pattern);
    QCOMPARE(to.editData()->brush().color(), QColor(4, 5, 6));
    QCOMPARE(to.editData()->lineThickness(), QStringLiteral("6pt"));

    KwTestFigure third;
    third.copyStyleFrom(&from);
    QCOMPARE(third.editData()->lineThickness(), QStringLiteral("6pt"));
    // The clone belongs to the caller and is released by the unique_ptr.
    std::unique_ptr<KwEditData> clone(from.cloneStyleRecord());
    QCOMPARE(clone->brush().style(), Qt::Dense3Pattern);
}

// Copying carries over points, slider and group counts and style, but not the id, which must stay
// unique. The copy remembers its source, and that link is how the factory finds the copy of a
// given figure.
void TestFigure::copyFromAndUndoCopy()
{
    KwFigure *source = m_factory.createFigure(1, false, 0);
    source->setControlPointPosition(0, KwVector(10, 20));
    source->setControlPointPosition(1, KwVector(30, 40));
    source->setSliderCount(1);
    source->setGroupCount(2);
    source->editStyle()->setLineThickness(QStringLiteral("3pt"));
    KwFigure *copy = m_factory.createFigure(1, false, 0);
    QCOMPARE(copy->copyFrom(source), copy);
    QCOMPARE(copy->copySource(), source);
    QCOMPARE(m_factory.findCopyOf(source), copy);
    QCOMPARE(copy->controlPoints().position(1).x, 30.0);
    QCOMPARE(copy->sliderCount(), 1);
    QCOMPARE(copy->groupCount(), uchar(2));
    QCOMPARE(copy->editData()->lineThickness(), QStringLiteral("3pt"));
    QVERIFY(copy->uniqueId() != source->uniqueId());

    // The undo record swaps the points and the style, undo after undo.
    std::unique_ptr<KwUndoRec> undo(source->makeUndoCopy());
    // The undo copy has to exist before these changes, since it holds the state to return to. undo
    // brings back x = 10 and 3pt while keeping 500 and 9pt in the record, and redo swaps them in
    // again.
    source->setControlPointPosition(0, KwVector(500, 600));
    source->editStyle()->setLineThickness(QStringLiteral("9pt"));
    undo->undo();
    QCOMPARE(source->controlPoints().position(0).x, 10.0);
    QCOMPARE(source->editData()->lineThickness(), QStringLiteral("3pt"));
    // An undo must not leave the figure looking like a copy of another one, or findCopyOf could
    // pick it up.
    QVERIFY(!source->copySource());
    undo->redo();
    QCOMPARE(source->controlPoints().position(0).x, 500.0);
    QCOMPARE(source->editData()->lineThickness(), QStringLiteral("9pt"));
    QString text;
    undo->describe(text);
    QVERIFY(text.startsWith(QLatin1String("UndoEdit ")));
    QVERIFY(text.endsWith(QLatin1String(" \r\n")));
}

// Writes the figure as text in both record modes and reads each into a fresh figure. The reader is
// not told which mode it gets, so it has to understand the long keys as well as the compact ones.
void TestFigure::keyedRecord()
{
    KwTestFigure f;
    f.setType(13);
    f.setSliderCount(1);
    f.setGroupCount(3);
    f.setUniqueId(44);
    f.setControlPointPosition(1, KwVector(12, 34));
    f.editStyle()->setLineThickness(QStringLiteral("2pt"));
    for (int mode : {0, 1}) {
        const QString text = f.toRecordText(mode);
        KwTestFigure back;
        back.fromRecordText(text);
        QCOMPARE(back.type(), 13);
        QCOMPARE(back.sliderCount(), 1);
        QCOMPARE(back.groupCount(), uchar(3));
        QCOMPARE(back.uniqueId(), 44u);
        QCOMPARE(back.controlPointCount(), 2u);
        QCOMPARE(back.controlPoints().position(1).y, 34.0);
        QCOMPARE(back.editData()->lineThickness(), QStringLiteral("2pt"));
    }
    // The compact record nests compact records: the inner texts hold no long keys.
    const QString compact = f.toRecordText(1);
    QVERIFY(!compact.contains(QLatin1String("m_LineThickness")));
    QVERIFY(!compact.contains(QLatin1String("m_ControlPoint=")));
}

// Keys absent from a record leave the figure's own values alone: after reading a record with just
// a type, the two points are still there and the first keeps x = 5.
void TestFigure::keyedRecordWithoutControlPoints()
{
    KwTestFigure f;
    f.setControlPointPosition(0, KwVector(5, 6));
    f.fromRecordText(QStringLiteral("<|KwTestFigure=<|m_Type=8|>|>"));
    QCOMPARE(f.type(), 8);
    QCOMPARE(f.controlPoints().size(), 2);
    QCOMPARE(f.controlPoints().position(0).x, 5.0);
    // A count of points in use beyond the points read is cut to them.
    f.fromRecordText(QStringLiteral("<|KwTestFigure=<|m_ControlPoints=4000000000|>|>"));
    QCOMPARE(f.controlPointCount(), 2u);
}

// The rows all fit 1 - index held at zero or above: 0 gives 1, 1 gives 0, 9 would give -8 and
// becomes 0, and -4 gives 5. Negative indices are therefore not clamped, and callers can get a
// result beyond the second point.
void TestFigure::oppositeIndex_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("opposite");
    QTest::newRow("0") << 0 << 1;
    QTest::newRow("1") << 1 << 0;
    QTest::newRow("2") << 2 << 0;
    QTest::newRow("9") << 9 << 0;
    QTest::newRow("-1") << -1 << 2;
    QTest::newRow("-4") << -4 << 5;
}

void TestFigure::oppositeIndex()
{
    QFETCH(int, index);
    QFETCH(int, opposite);
    KwFigure plain;
    QCOMPARE(plain.oppositeIndex(index), opposite);
}

// Whether the middle ends up filled and how many fill passes ran are separate columns, because
// they can disagree. In mode 2, and for a click region in mode 3, the middle is filled with no
// fill pass, so the line pass does that work.
void TestFigure::drawModes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("filled");
    QTest::addColumn<int>("fillPasses");
    QTest::addColumn<int>("linePasses");
    QTest::newRow("normal") << 0 << 1 << true << 1 << 1;
    QTest::newRow("dashed outline") << 1 << 1 << false << 0 << 1;
    QTest::newRow("attracted") << 2 << 1 << true << 0 << 1;
    QTest::newRow("snow outline") << 3 << 1 << false << 0 << 1;
    QTest::newRow("snow click region keeps its fill") << 3 << 53 << true << 0 << 1;
    QTest::newRow("unknown mode draws nothing") << 7 << 1 << false << 0 << 0;
}

void TestFigure::drawModes()
{
    QFETCH(int, mode);
    QFETCH(int, type);
    QFETCH(bool, filled);
    QFETCH(int, fillPasses);
    QFETCH(int, linePasses);
    KwTestFigure f;
    f.setType(type);
    // The two points span a square from 10 to 90. Pixel (50, 50) is its middle and shows the fill;
    // pixel (10, 50) lies halfway down its left edge and shows the line, which is 3pt wide and so
    // covers it.
    f.setControlPointPosition(0, KwVector(10, 10));
    f.setControlPointPosition(1, KwVector(90, 90));
    f.editStyle()->setPen(KwPen(QColor(0, 0, 0)));
    f.editStyle()->setLineThickness(QStringLiteral("3pt"));
    f.editStyle()->setBrush(QBrush(QColor(0, 128, 0), Qt::SolidPattern));
    f.setDrawMode(mode);

    QImage image(100, 100, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        // The inner scope ends the painter before the image is saved and its pixels are read.
        QPainter painter(&image);
        f.paintScaled(&painter, false, nullptr);
    }
    KwTest::saveImage(image, QStringLiteral("figure_drawmode_%1_type_%2").arg(mode).arg(type));
    QCOMPARE(f.fillPasses, fillPasses);
    QCOMPARE(f.linePasses, linePasses);
    QCOMPARE(image.pixelColor(50, 50) == QColor(0, 128, 0), filled);
    if (mode == 2) {
        QCOMPARE(image.pixelColor(10, 50), GADSettings::attractedColor());
    } else if (mode == 0) {
        QCOMPARE(image.pixelColor(10, 50), QColor(0, 0, 0));
    }
    // An unknown mode must leave even the edge pixel at the white background, in line with its
    // zero passes.
    if (mode == 7)
        QCOMPARE(image.pixelColor(10, 50), QColor(Qt::white));
}

void TestFigure::tinyScaleIsResetAtPaint()
{
    KwTestFigure f;
    // A control point scale of 0.01 is too small to be drawn with, and painting replaces it by 1
    // for good. That differs from the scale of 2 below, which comes back after the paint call.
    f.setControlPointScale(0.01);
    QImage image(10, 10, QImage::Format_ARGB32);
    QPainter painter(&image);
    f.paintScaled(&painter, false, nullptr);
    QCOMPARE(f.controlPoints().scale(), 1.0);
    // Painting at unit scale puts the figure's own scale back afterwards.
    f.setScale(2.0);
    f.paintScaled(&painter, true, nullptr);
    QCOMPARE(f.controlPoints().scale(), 2.0);
}

// Follows a rotation drag through its stages: beginRotation fixes the centre, setRotation changes
// the angle alone, painting shows the old and the turned outline, finishRotation moves the points,
// and finishEdit leaves the angle at 0.
void TestFigure::rotateDragShowsBothImages()
{
    KwTestFigure f;
    f.setControlPointPosition(0, KwVector(0, 0));
    f.setControlPointPosition(1, KwVector(100, 0));
    f.beginRotation(KwVector(0, 0));
    // The angle is deliberately one degree short of a right angle. Turned by exactly 89, the end
    // would lie at x = 1.745; the check for x within 1e-6 of 0 passes because finishing snaps it
    // to 90.
    f.setRotation(89, 0);
    QImage image(10, 10, QImage::Format_ARGB32);
    QPainter painter(&image);
    f.paintScaled(&painter, false, nullptr);
    QCOMPARE(f.linePasses, 2);
    QCOMPARE(f.drawMode(), 1);
    // The points themselves move only when the rotation ends.
    QVERIFY(same(f.controlPoints().position(1), KwVector(100, 0)));
    f.finishRotation();
    QVERIFY(!f.isRotating());
    // Clockwise on the page: the end goes down.
    QVERIFY(qAbs(f.controlPoints().position(1).x) < 1e-6);
    QVERIFY(qAbs(f.controlPoints().position(1).y - 100) < 1e-6);
    f.finishEdit();
    QCOMPARE(f.rotationAngle(), 0.0);
}

void TestFigure::rotationSnapsToSteps_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("angle");
    QTest::addColumn<double>("step");
    QTest::addColumn<bool>("snap");
    QTest::addColumn<double>("direction");
    // angle turns clockwise on the page; start and direction are measured anticlockwise.
    QTest::newRow("one degree steps") << 0.0 << 10.4 << 1.0 << false << -10.0;
    QTest::newRow("fifteen degree steps") << 0.0 << 37.0 << 15.0 << false << -30.0;
    QTest::newRow("from a slanted edge") << 45.0 << 10.0 << 15.0 << false << 30.0;
    QTest::newRow("near a right angle snaps") << 0.0 << 88.0 << 1.0 << true << -90.0;
    QTest::newRow("without snap it stays") << 0.0 << 88.0 << 1.0 << false << -88.0;
    QTest::newRow("anticlockwise") << 0.0 << -30.0 << 15.0 << false << 30.0;
    QTest::newRow("near straight snaps") << 0.0 << -178.0 << 1.0 << true << 180.0;
}

void TestFigure::rotationSnapsToSteps()
{
    QFETCH(double, start);
    QFETCH(double, angle);
    QFETCH(double, step);
    QFETCH(bool, snap);
    QFETCH(double, direction);
    KwTestFigure f;
    const double a = start * kwPi / 180.0;
    f.setControlPointPosition(0, KwVector(1000, 1000));
    // The sine is subtracted because y grows down the page. For a start of 45 degrees the second
    // point is about (1707, 293), up and to the right of the centre.
    f.setControlPointPosition(1, KwVector(1000 + 1000 * std::cos(a), 1000 - 1000 * std::sin(a)));
    f.rotateControlPoints(angle, KwVector(1000, 1000), step, snap);
    QVERIFY(f.needsUpdate());
    double result = f.controlPoints().rotationAngle();
    // 180 and -180 are the same direction and rounding decides which comes back, so a negative
    // result is lifted by 360 before comparing.
    if (direction == 180.0 && result < 0)
        result += 360.0;
    QVERIFY2(qAbs(result - direction) < 1e-6, qPrintable(QString::number(result)));
    // The centre of rotation is itself a control point and must not drift.
    QVERIFY(f.controlPoints().position(0).fuzzyEquals(1000, 1000));
}

// Points on guides, levels 2 and 5, still let the figure move; a point tied to another point or
// lying on a figure, levels 8 and 1, holds the whole figure, and so does the locked style with
// free points.
void TestFigure::translationRefused_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<bool>("moves");
    QTest::newRow("free") << 0 << false << true;
    QTest::newRow("on a perpendicular guide") << 2 << false << true;
    QTest::newRow("on a parallel guide") << 5 << false << true;
    QTest::newRow("locked to a point") << 8 << false << false;
    QTest::newRow("on a figure") << 1 << false << false;
    QTest::newRow("locked points") << 0 << true << false;
}

void TestFigure::translationRefused()
{
    QFETCH(int, level);
    QFETCH(bool, locked);
    QFETCH(bool, moves);
    KwTestFigure f;
    f.setControlPointPosition(1, KwVector(100, 100));
    // This is a local copy, so a changed link takes effect when setControlPoint writes it back.
    // Other tests here follow the same copy, change, store order.
    KwControlPoint point = f.controlPoints().at(1);
    point.dependency().setLevel(level);
    f.setControlPoint(1, point);
    f.editStyle()->setLocked(locked);
    f.TranslateAllCP(KwVector(300, -200));
    // A move takes (100, 100) to (400, -100). A refusal must leave the point where it was and also
    // trigger no geometry update, so the counter has to stay at 0 through the set-up calls above.
    QCOMPARE(same(f.controlPoints().position(1), KwVector(400, -100)), moves);
    QCOMPARE(f.geometryUpdates > 0, moves);
}

// Reflecting twice in one line gives back the start, which checks the arithmetic without working
// out the image. The check in between rules out a reflection that does nothing.
void TestFigure::reflectionTwiceRestores()
{
    KwTestFigure f;
    f.setControlPointPosition(0, KwVector(100, 300));
    f.setControlPointPosition(1, KwVector(250, -40));
    const GADLine mirror(KwVector(0, 0), KwVector(1000, 700));
    f.reflectControlPoints(mirror);
    QVERIFY(!same(f.controlPoints().position(0), KwVector(100, 300)));
    f.reflectControlPoints(mirror);
    QVERIFY(f.controlPoints().position(0).fuzzyEquals(100, 300));
    QVERIFY(f.controlPoints().position(1).fuzzyEquals(250, -40));
    // A vertical mirror through x = 50.
    f.reflectControlPoints(GADLine(KwVector(50, 0), KwVector(50, 100)));
    QVERIFY(f.controlPoints().position(0).fuzzyEquals(0, 300));
}

void TestFigure::handlesPickedLastFirst()
{
    KwTestFigure f;
    f.setControlPointPosition(0, KwVector(1000, 1000));
    f.setControlPointPosition(1, KwVector(1100, 1000));
    KwControlPoint point = f.controlPoints().at(1);
    point.dependency().setLevel(KwLL_LOCKEDTOPOINT);
    f.setControlPoint(1, point);
    const int tolerance = GADSettings::selectTolerance();
    // The test point is exactly 50 from both handles, so distance cannot decide and the later
    // point wins. controlPointAt also moves the point passed in onto the handle it found, which
    // the next check relies on.
    KwVector p(1050, 1000);
    QCOMPARE(f.controlPointAt(&p), 1);
    QVERIFY(same(p, KwVector(1100, 1000)));
    // A fresh point is used because p has been moved. Unlike controlPointAt, lockedControlPointAt
    // leaves its argument as it was.
    KwVector q(1050, 1000);
    QVERIFY(f.lockedControlPointAt(&q));
    QVERIFY(same(q, KwVector(1050, 1000)));
    // One tolerance along each axis is about 1.41 tolerances from the first point, out of reach.
    KwVector far(1000 + tolerance, 1000 + tolerance);
    QCOMPARE(f.controlPointAt(&far), -1);
    point = f.controlPoints().at(1);
    // A point whose handle is not drawn is passed over, so the same position now finds point 0.
    // That one is free, which is why no locked point is reported any more.
    point.setDrawSelect(false);
    f.setControlPoint(1, point);
    KwVector r(1050, 1000);
    QCOMPARE(f.controlPointAt(&r), 0);
    QVERIFY(!f.lockedControlPointAt(&r));
    f.setShowHandles(false);
    QCOMPARE(f.controlPointAt(&r), -1);
    // The bounds take in both points although one handle is off and then all are hidden. The width
    // is 101 because x runs from 1000 to 1100 with both ends counted, and the height is 1 for the
    // same reason.
    QCOMPARE(f.controlPointBounds(), QRect(1000, 1000, 101, 1));
    // Points read from a damaged file: far off the page, or not numbers at all. The
    // rectangle stays inside the range its integer corners can hold.
    f.setControlPointPosition(0, KwVector(-1e300, 3e12));
    f.setControlPointPosition(1, KwVector(std::numeric_limits<double>::quiet_NaN(), 1e300));
    // NaN fails ordinary comparisons and converting it or 1e300 to int is undefined in C++, so the
    // values must be brought into range before they become corners. The extra 1 on the right and
    // bottom allows for an outward rounded edge.
    const QRect held = f.controlPointBounds();
    QVERIFY(held.left() >= -100000000 && held.right() <= 100000001);
    QVERIFY(held.top() >= -100000000 && held.bottom() <= 100000001);
}

void TestFigure::handlesDrawnByLinkLevel()
{
    KwTestFigure f;
    f.setControlPointPosition(0, KwVector(20, 20));
    f.setControlPointPosition(1, KwVector(60, 20));
    f.setControlPointPosition(2, KwVector(40, 60));
    // Of the three points in use one is a slider, and it is the last: index 2 is drawn as a disc,
    // while 0 and 1 stay square handles.
    f.setControlPointCount(3);
    f.setSliderCount(1);
    KwControlPoint point = f.controlPoints().at(1);
    point.dependency().setLevel(KwLL_LOCKEDTOPOINT);
    f.setControlPoint(1, point);
    QImage image(80, 80, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        f.drawHandles(&painter, 1.0);
    }
    KwTest::saveImage(image, QStringLiteral("figure_handles"));
    // Translucent squares over white: free green, locked red; the slider a grey disc.
    const QColor free = image.pixelColor(20, 20);
    const QColor locked = image.pixelColor(60, 20);
    const QColor slider = image.pixelColor(40, 60);
    QVERIFY(free.green() == 255 && free.red() < 130 && free.blue() < 130);
    QVERIFY(locked.red() == 255 && locked.green() < 130);
    QVERIFY(slider.red() == slider.green() && slider.red() > 190 && slider.red() < 230);
    // Halfway between the two square handles the page is still white, so drawHandles draws no line
    // between them.
    QCOMPARE(image.pixelColor(40, 20), QColor(Qt::white));
    // Locked points draw every ordinary handle grey.
    f.editStyle()->setLocked(true);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        f.drawHandles(&painter, 1.0);
    }
    const QColor grey = image.pixelColor(60, 20);
    QVERIFY(grey.red() == grey.green() && grey.green() == grey.blue() && grey.red() < 230);
}

// Storing a creation point completes its link from the figure's side: the child id is the figure's
// own id, 12, and the child point is the current one, 1. The parent id comes from the attracted
// point, so id and current point must be set beforehand.
void TestFigure::creationPointStoresDependency()
{
    KwTestFigure f;
    f.setUniqueId(12);
    f.setCurrentControlPoint(1);
    GADAttractedPoint point;
    point.editDependency().setLevel(KwLL_LOCKEDTOPOINT);
    point.editDependency().setParentID1(3);
    f.setCreationPoint(&point);
    QCOMPARE(f.controlPoints().at(1).dependency().childID(), 12);
    QCOMPARE(f.controlPoints().at(1).dependency().childCP(), 1);
    QCOMPARE(f.controlPoints().at(1).dependency().parentID1(), 3);
    KwTestFigure off;
    // With dependencies switched off the same attracted point leaves no link behind.
    off.setDependenciesEnabled(false);
    off.setCreationPoint(&point);
    QVERIFY(off.controlPoints().at(0).dependency().isFree());
}

// Ids become positions in the table, in order of registration: 40 turns into 0 and 41 into 1. All
// figures must be registered before links are remapped, because a parent not yet in the table
// counts as missing.
void TestFigure::renumbering()
{
    GADFactory factory;
    auto *parent = new KwTestFigure;
    auto *child = new KwTestFigure;
    parent->setUniqueId(40);
    child->setUniqueId(41);
    KwControlPoint point = child->controlPoints().at(0);
    point.dependency().setLevel(KwLL_LOCKEDTOPOINT);
    point.dependency().setParentID1(40);
    point.dependency().setChildID(41);
    child->setControlPoint(0, point);
    point = child->controlPoints().at(1);
    point.dependency().setLevel(KwLL_ONFIGURE);
    point.dependency().setParentID1(99); // not in the set
    child->setControlPoint(1, point);
    auto table = std::make_unique<KwIdTable>();
    QCOMPARE(parent->registerCopy(&factory, table.get(), 40), 0);
    QCOMPARE(child->registerCopy(&factory, table.get(), 41), 1);
    QCOMPARE(table->count, 2);
    child->remapDependencies(table.get());
    QCOMPARE(child->controlPoints().at(0).dependency().parentID1(), 0);
    QCOMPARE(child->controlPoints().at(0).dependency().childID(), 1);
    QCOMPARE(child->controlPoints().at(0).dependency().level(), int(KwLL_LOCKEDTOPOINT));
    // Parent 99 was never registered, so the link is dropped completely: the level is free and the
    // parent id is -1. Keeping 99 could tie the point to an unrelated figure.
    QVERIFY(child->controlPoints().at(1).dependency().isFree());
    QCOMPARE(child->controlPoints().at(1).dependency().parentID1(), -1);
}

void TestFigure::directionsAlongTheFigure()
{
    KwTestFigure f;
    f.setControlPointPosition(0, KwVector(0, 0));
    f.setControlPointPosition(1, KwVector(1000, 0));
    // The direction, normal and offset queries read the stored geometry, so it is rebuilt after
    // the points are placed.
    f.UpdateGeometryInfo();
    const KwVector d = f.directionAt(KwParameter(0.5), KwParameter(0.2));
    QVERIFY(d.fuzzyEquals(1, 0));
    QVERIFY(f.normalAt(KwParameter(0.5), KwParameter(0.2)).fuzzyEquals(0, 1));
    const KwVector ahead = f.offsetPointAhead(KwParameter(0.5), true, true);
    QVERIFY(ahead.fuzzyEquals(540, 4));
    QVERIFY(same(f.offsetPointAhead(KwParameter(1.0), true, true), GADBase::noPoint()));
    // Ahead and behind lie 40 units either way along the figure, on the same side.
    QVERIFY(f.offsetPointBehind(KwParameter(0.5), true, true).fuzzyEquals(460, 4));
    // Turning the last flag off changes the side, from y = 4 to y = -4, and leaves the distance
    // along the line alone.
    QVERIFY(f.offsetPointBehind(KwParameter(0.5), true, false).fuzzyEquals(460, -4));
    const GADLine tangent = f.tangentLineAt(KwParameter(0.5));
    QVERIFY(tangent.start().fuzzyEquals(500, 0));
}

// The moc output is included here because the Q_OBJECT class is defined in this source file and
// not in a header.
KW_TEST_MAIN(TestFigure)
#include "tst_figure.moc"
