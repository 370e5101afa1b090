/*
 * Checks a parabolic arc figure through three control points, from its quadratic solve to its
 * stored and painted forms. Most tests place three points, let the figure solve y = ax² + bx + c,
 * then compare coefficients, samples or the polyline with values worked out by hand. Arrow tests
 * go on from there: they edit the style record and look at the polygons or pixels that a draw
 * leaves behind. The application's settings are state shared by all tests, because new arcs take
 * their arrow defaults from them, so they are cleared after each run. A scripted dialog handler
 * stands in for the user in the properties test.
 */
#include "figures/dialogs/kwsmoothlineproperties.h"
#include "figures/ellipses/kwfigparabola.h"
#include "figures/framework/gadfactory.h"

#include "foundation/record/kwfileversion.h"
#include "foundation/record/kwrecord.h"
#include "foundation/seams/kwdialogs.h"

#include "kwrecordingdevice.h"
#include "kwtest.h"
#include "kwtestfigurepoints.h"
#include "kwtestcompare.h"
#include "kwteststreams.h"

#include <QtCore/QBuffer>
#include <QtCore/QSettings>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>

#include <functional>
#include <memory>

using KwTest::samePoint;

// Lets KwVector travel in a QVariant, which QTest::addColumn and QFETCH need for the data tables.
// The macro has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(KwVector)

namespace {

using KwTest::place;

// Answers modal dialogs in place of a user: exec() hands the dialog to the test's handler instead
// of entering a modal loop, so a test can press buttons and inspect widgets synchronously.
class ArcDialogs : public KwDialogs
{
public:
    // The return value becomes the dialog's result code.
    std::function<int(QDialog *)> handler;
    // Without a handler the dialog counts as cancelled; calling an empty std::function would
    // throw.
    int exec(QDialog *dialog) override { return handler ? handler(dialog) : QDialog::Rejected; }
};

// Opens the bytes for reading and returns a stream that the caller owns. The stream keeps a
// pointer to the buffer, so the buffer has to outlive it; callers declare the buffer first, which
// makes it the last to be destroyed.
QDataStream *readerOn(QBuffer &buffer, const QByteArray &bytes)
{
    // The data goes in before open(), since QBuffer refuses setData() while it is open.
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    auto *stream = new QDataStream(&buffer);
    // Pins the encoding, so the reading does not depend on the default of the Qt in use.
    stream->setVersion(12);
    return stream;
}

// The filled arrowheads painted by one draw, in device coordinates.
QVector<QRectF> arrowHeads(KwFigParabola &arc)
{
    KwRecordingDevice device(1000, 1000);
    {
        // The inner scope ends the painter, and with it the painting, before the recorded shapes
        // are read.
        QPainter painter(&device);
        arc.drawLine(&painter, arc.style().pen(), QBrush(), nullptr);
    }
    QVector<QRectF> heads;
    for (const KwRecordingDevice::Shape &shape : device.shapes) {
        // Only polygons are collected, so the stroked curve does not count as a head. A head style
        // may paint more than one polygon, so the result counts polygons, not arrows.
        if (shape.kind == KwRecordingDevice::Shape::Polygon)
            heads.append(shape.bounds);
    }
    return heads;
}

} // namespace

// The parabolic arc: the solve through three points, creation, moves, the apex from an
// angle, arrows, the style record in its stream, keyed and settings forms, undo, the
// properties dialog and the drawing.
class TstParabolicArc : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this after each test function and each data row, also after a failed one.
    void cleanup();
    void factoryType();
    void solveInAnyOrder_data();
    void solveInAnyOrder();
    void equalXKeepsLastShape();
    void creationByThreeClicks();
    void candidateAnswersLikeTheFigure();
    void apexFromAngle_data();
    void apexFromAngle();
    void midArrowPlace_data();
    void midArrowPlace();
    void arrowsOnAndOff();
    void styleRecordStreams();
    void keyedRecordAndSettings();
    void undoRestoresPointsAndArrows();
    void propertiesDialog();
    void drawing();
};

void TstParabolicArc::cleanup()
{
    // Several tests write defaults under "Parabola"; left in place, they would give the arcs of
    // later tests unexpected arrows.
    QSettings().clear();
}

void TstParabolicArc::factoryType()
{
    // The type number has to lead to the exact class, so the meta object's name is compared; a
    // cast would also accept a subclass.
    GADFactory factory;
    std::unique_ptr<KwFigure> none;
    KwFigure *figure = factory.createFigure(78, false, 0);
    QVERIFY(figure);
    QCOMPARE(QString::fromLatin1(figure->metaObject()->className()), QStringLiteral("KwFigParabola"));
    QCOMPARE(figure->type(), 78);
    QCOMPARE(int(figure->controlPointCount()), 3);
    QVERIFY(dynamic_cast<const KwEditDataParabola *>(figure->editData()));
    // The arc offers no text of its own: both templates are empty and "$length" yields nothing,
    // while "$u" answers alike in either case.
    QVERIFY(figure->shortTemplate().isEmpty());
    QVERIFY(figure->infoTemplate().isEmpty());
    QCOMPARE(figure->variableValue(QStringLiteral("$U")), figure->variableValue(QStringLiteral("$u")));
    QVERIFY(figure->variableValue(QStringLiteral("$length")).isEmpty());
}

// Lists all six orders of the same three points. They lie on y = x² - 4x: x = 0 and x = 4 give 0,
// and x = 2 gives 4 - 8 = -4.
void TstParabolicArc::solveInAnyOrder_data()
{
    QTest::addColumn<KwVector>("p0");
    QTest::addColumn<KwVector>("p1");
    QTest::addColumn<KwVector>("p2");
    const KwVector a(0, 0), b(4, 0), c(2, -4);
    QTest::newRow("left right apex") << a << b << c;
    QTest::newRow("apex left right") << c << a << b;
    QTest::newRow("right apex left") << b << c << a;
    QTest::newRow("right left apex") << b << a << c;
    QTest::newRow("apex right left") << c << b << a;
    QTest::newRow("left apex right") << a << c << b;
}

void TstParabolicArc::solveInAnyOrder()
{
    QFETCH(KwVector, p0);
    QFETCH(KwVector, p1);
    QFETCH(KwVector, p2);
    KwFigParabola arc;
    place(arc, {p0, p1, p2});
    QVERIFY(KwTest::near(arc.parabola().a(), 1.0, 1e-12));
    QVERIFY(KwTest::near(arc.parabola().b(), -4.0, 1e-12));
    QVERIFY(KwTest::near(arc.parabola().c(), 0.0, 1e-12));
    // The samples run from the leftmost to the rightmost point whatever the order of the control
    // points; "right left apex" must also start at (0, 0). Either count is accepted, 101 being 100
    // equal steps plus the starting point.
    const QList<QPointF> &samples = arc.parabola().samples();
    QVERIFY(samples.size() == 101 || samples.size() == 102);
    QCOMPARE(samples.first(), QPointF(0, 0));
    QCOMPARE(samples.last(), QPointF(4, 0));
    QCOMPARE(arc.polyline().size(), samples.size());
    // The apex snaps as the turning point.
    GADAttractedPointArray specials;
    arc.parabola().specialPoints(specials, 3);
    QVERIFY(specials.size() >= 1);
    QVERIFY(samePoint(specials.at(0).snapPosition(), KwVector(2, -4), 1e-9));
    // (1, -3) is on the curve, as 1 - 4 = -3. (2, 0) is on the chord, nearly 2 units from the
    // closest part of the curve, so a tolerance of 1 must miss it: the inside of the bow is not
    // part of the arc.
    QVERIFY(arc.Near(KwVector(1, -3), 1e-3));
    QVERIFY(!arc.Near(KwVector(2, 0), 1.0));
}

void TstParabolicArc::equalXKeepsLastShape()
{
    // A new arc whose points share an x never solves and draws nothing.
    KwFigParabola fresh;
    // Two different y values at x = 100 cannot belong to one function of x, so there are no
    // coefficients to find. Everything derived from the curve has to cope with that: samples,
    // polyline, extent and drawing are all empty.
    place(fresh, {KwVector(100, 100), KwVector(100, 500), KwVector(300, 200)});
    QVERIFY(fresh.parabola().isEmpty());
    QVERIFY(fresh.polyline().isEmpty());
    QCOMPARE(fresh.extent(0), QRect());
    QImage image(50, 50, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        fresh.drawLine(&painter, KwPen(QPen(Qt::black, 3)), QBrush(), nullptr);
    }
    QVERIFY(KwTest::inkBox(image).isEmpty());

    // A solved arc keeps its curve when a point moves onto another's x.
    KwFigParabola arc;
    place(arc, {KwVector(0, 0), KwVector(400, 0), KwVector(200, -400)});
    const double a = arc.parabola().a();
    // The apex lands on x = 400, already taken by the second point. The failed solve must leave
    // the old coefficient untouched, hence the exact comparison with the value saved before.
    arc.ModifyCP(2, GADAttractedPoint(KwVector(400, 300)), KwVector(400, 300), false, false);
    QCOMPARE(arc.parabola().a(), a);
    QCOMPARE(arc.polyline().size(), arc.parabola().samples().size());
    QVERIFY(!arc.polyline().isEmpty());
    // Moving it off again solves anew.
    arc.ModifyCP(2, GADAttractedPoint(KwVector(200, 400)), KwVector(200, 400), false, false);
    QVERIFY(arc.parabola().a() < 0.0);
}

// Plays the creation as the mouse would: setCreationPoint() places the current point, then
// creationClick() fixes it, goes on to the next and reports whether the figure is complete.
void TstParabolicArc::creationByThreeClicks()
{
    KwFigParabola arc;
    // The last point is the apex, above the chord because y grows downwards.
    const KwVector clicks[3] = {KwVector(0, 0), KwVector(1000, 0), KwVector(500, -800)};
    bool done = false;
    for (const KwVector &p : clicks) {
        GADAttractedPoint point(p);
        arc.setCreationPoint(&point);
        // After the second point the arc already shows, bowed beside the chord.
        if (arc.currentControlPoint() == 1)
            QVERIFY(!arc.parabola().isEmpty());
        // The value of the last click is the one that counts after the loop: the third point
        // completes the arc.
        done = arc.creationClick();
    }
    QVERIFY(done);
    for (int i = 0; i < 3; ++i)
        QVERIFY(samePoint(arc.controlPoints().position(i), clicks[i], 0));
    QVERIFY(samePoint(KwVector(arc.polyline().first()), KwVector(0, 0), 1e-9));
    QVERIFY(samePoint(KwVector(arc.polyline().last()), KwVector(1000, 0), 1e-9));
    // The extent reaches both ends and the apex.
    const QRect extent = arc.extent(0);
    // QRect::right() is left + width - 1, so a box 1000 wide starting at 0 ends at 999; the bounds
    // allow for that one unit.
    QCOMPARE(extent.left(), 0);
    QVERIFY(extent.right() >= 999);
    QVERIFY(extent.top() <= -799);
}

// The candidate is what other code sees of the arc when it looks for shapes, so it has to name its
// figure and measure distances as the arc's own parabola does.
void TstParabolicArc::candidateAnswersLikeTheFigure()
{
    KwFigParabola arc;
    place(arc, {KwVector(0, 0), KwVector(400, 0), KwVector(200, -400)});
    GADCandidateList candidates;
    arc.collectShapeCandidate(candidates, 0);
    QCOMPARE(candidates.count(), 1);
    const GADBase *shape = candidates.at(0).shape();
    QVERIFY(shape && shape->type() == GADBase::Parabola);
    QCOMPARE(candidates.at(0).figure1(), static_cast<KwFigure *>(&arc));
    // (100, -300) lies on y = 0.01 x² - 4 x.
    QVERIFY(shape->distance(KwVector(100, -300)) < 1.0);
    // At x = 150 the curve is at 225 - 600 = -375, so this point is well off it, and the two
    // distances are compared where they are not zero.
    QVERIFY(KwTest::near(shape->distance(KwVector(150, -300)),
                         arc.parabola().distance(KwVector(150, -300)), 1e-9));
    // The exclusion flag keeps the arc out of the list.
    arc.setOffersShapeCandidate(false);
    GADCandidateList none;
    arc.collectShapeCandidate(none, 0);
    QCOMPARE(none.count(), 0);
}

// An angle of 180 over a chord of 10 puts the apex 5 away from the chord's middle, on either side.
// The side nearer to the present apex wins: from (5, 4) it is 1 to (5, 5) but 9 to (5, -5).
void TstParabolicArc::apexFromAngle_data()
{
    QTest::addColumn<KwVector>("apex");
    QTest::addColumn<KwVector>("expected");
    QTest::newRow("below the chord") << KwVector(5, 4) << KwVector(5, 5);
    QTest::newRow("above the chord") << KwVector(5, -4) << KwVector(5, -5);
    // Equally far from both: the second candidate.
    QTest::newRow("on the chord") << KwVector(5, 0) << KwVector(5, -5);
}

void TstParabolicArc::apexFromAngle()
{
    QFETCH(KwVector, apex);
    QFETCH(KwVector, expected);
    KwFigParabola arc;
    place(arc, {KwVector(0, 0), KwVector(10, 0), apex});
    // The angle travels in the vector's x, in degrees. Only the apex may move; the chord's ends
    // stay exactly where they were.
    arc.setApexAngle(KwVector(180, 0));
    QVERIFY(samePoint(arc.controlPoints().position(2), expected, 1e-6));
    QVERIFY(samePoint(arc.controlPoints().position(0), KwVector(0, 0), 0));

    // A straight angle puts the apex on the chord; no angle changes nothing.
    arc.setApexAngle(KwVector(0, 0));
    QVERIFY(samePoint(arc.controlPoints().position(2), KwVector(5, 0), 1e-9));
    // NaN means that no angle is given. It must not reach the coordinates, so the apex keeps the
    // place from the step before.
    arc.setApexAngle(KwVector(qQNaN(), 0));
    QVERIFY(samePoint(arc.controlPoints().position(2), KwVector(5, 0), 1e-9));
}

// Pairs a mid arrow position, a fraction of the way along the arc, with the polyline sample where
// the tip belongs: 0.5 gives sample 50 of 100. Position 0 gives sample 1, because sample 0 has
// none before it on which the head's body could lie. Reversing turns the head but keeps its tip.
void TstParabolicArc::midArrowPlace_data()
{
    QTest::addColumn<double>("position");
    QTest::addColumn<bool>("reverse");
    QTest::addColumn<int>("sample");
    QTest::newRow("start") << 0.0 << false << 1;
    QTest::newRow("middle") << 0.5 << false << 50;
    QTest::newRow("end") << 1.0 << false << 100;
    QTest::newRow("middle reversed") << 0.5 << true << 50;
    QTest::newRow("end reversed") << 1.0 << true << 100;
}

void TstParabolicArc::midArrowPlace()
{
    QFETCH(double, position);
    QFETCH(bool, reverse);
    QFETCH(int, sample);
    KwFigParabola arc;
    // With a scale of 10 the control points come out at a tenth in the polyline, so x runs from
    // 100 to 500 and the arc fits the 1000 by 1000 recording device.
    arc.setControlPointScale(10.0);
    place(arc, {KwVector(1000, 3000), KwVector(5000, 3000), KwVector(3000, 1000)});
    arc.editStyle()->setMidArrow(2);
    arc.editStyle()->setMidSize(10);
    arc.editStyle()->setMidPos(position);
    arc.editStyle()->setReverse(reverse);
    const QVector<QRectF> heads = arrowHeads(arc);
    QCOMPARE(heads.size(), 1);
    const QPointF tip = arc.polyline().at(sample);
    const QRectF head = heads.first();
    // The two units of slack absorb rounding of the head's outline around its tip.
    QVERIFY2(head.adjusted(-2, -2, 2, 2).contains(tip),
             qPrintable(QStringLiteral("head %1,%2 %3x%4 tip %5,%6").arg(head.x()).arg(head.y())
                            .arg(head.width()).arg(head.height()).arg(tip.x()).arg(tip.y())));
    // The head's body lies behind its tip: towards the start, or reversed towards the end.
    if (reverse)
        QVERIFY(head.center().x() > tip.x());
    else
        QVERIFY(head.center().x() < tip.x());
}

void TstParabolicArc::arrowsOnAndOff()
{
    QSettings settings;
    // The defaults have to be stored before the arc is built, since a new arc's style starts from
    // them.
    settings.setValue(QStringLiteral("Parabola/Start"), 2);
    settings.setValue(QStringLiteral("Parabola/Stop"), 13);
    KwFigParabola arc;
    arc.setControlPointScale(10.0);
    place(arc, {KwVector(1000, 3000), KwVector(5000, 3000), KwVector(3000, 1000)});
    QCOMPARE(arc.style().startArrow(), 2u);
    // Start style 2 paints one polygon and stop style 13 paints two; the mid arrow is off by
    // default.
    QCOMPARE(arrowHeads(arc).size(), 1 + 2);
    arc.editStyle()->setReverse(true);
    // Switching the arrows off clears the reversal too, and switching them on brings back the
    // configured styles.
    arc.setArrows(false);
    QCOMPARE(arc.style().stopArrow(), 0u);
    QVERIFY(!arc.style().reverse());
    QCOMPARE(arrowHeads(arc).size(), 0);
    arc.setArrows(true);
    QCOMPARE(arc.style().stopArrow(), 13u);
    // Outside the normal draw mode no arrows are painted.
    arc.setDrawMode(1);
    QCOMPARE(arrowHeads(arc).size(), 0);
}

void TstParabolicArc::styleRecordStreams()
{
    KwEditDataParabola record;
    record.setStartArrow(3);
    record.setStopArrow(9);
    record.setMidArrow(21);
    record.setStartSize(7);
    record.setStopSize(200);
    record.setMidSize(1);
    record.setMidPos(0.25);
    record.setReverse(true);
    // The record writes the base class's part first. Writing that part alone gives its length, so
    // the arrow fields can be compared without knowing the base layout.
    const QByteArray bytes = KwTest::streamBytes([&record](QDataStream &s) { record.write(s); });
    const QByteArray base = KwTest::streamBytes([&record](QDataStream &s) { record.KwEditData::write(s); });
    // A 16-bit version, three 32-bit arrow styles (0x15 is 21), one byte for each size in the
    // order start, stop, mid (0xc8 is 200), the position 0.25 as a 64-bit double, and one byte for
    // the reversal: 26 bytes in all. Changing order or widths breaks the stored form.
    QCOMPARE(bytes.mid(base.size()),
             QByteArray::fromHex("0001" "00000003" "00000009" "00000015" "07" "c8" "01"
                                 "3fd0000000000000" "01"));
    KwFileVersion fileVersion = KwFileVersion::ofGeneration(7);
    {
        KwEditDataParabola back;
        QBuffer buffer;
        std::unique_ptr<QDataStream> stream(readerOn(buffer, bytes));
        QVERIFY(back.read(*stream, fileVersion));
        // The read has to stop exactly at the record's end, or whatever follows in a larger stream
        // would be read from the wrong place.
        QCOMPARE(buffer.pos(), qint64(bytes.size()));
        QCOMPARE(back.midArrow(), 21u);
        QCOMPARE(int(back.stopSize()), 200);
        QCOMPARE(back.midPos(), 0.25);
        QVERIFY(back.reverse());
    }
    {
        // Version 0 ends the record: the own fields stay as they were.
        KwEditDataParabola old;
        old.setMidArrow(5);
        QBuffer buffer;
        std::unique_ptr<QDataStream> stream(readerOn(buffer, base + QByteArray::fromHex("0000")));
        QVERIFY(old.read(*stream, fileVersion));
        QCOMPARE(old.midArrow(), 5u);
    }
    {
        // A record cut short is refused and changes nothing of the arrows.
        KwEditDataParabola cut;
        QBuffer buffer;
        // Three bytes less removes the reversal and the last two bytes of the position. The arrow
        // styles are still complete in the stream, yet must not show up: the fields are taken over
        // only once the whole record has been read.
        std::unique_ptr<QDataStream> stream(readerOn(buffer, bytes.left(bytes.size() - 3)));
        QVERIFY(!cut.read(*stream, fileVersion));
        QCOMPARE(cut.midArrow(), 0u);
        QCOMPARE(cut.midPos(), 0.5);
    }
    {
        // The whole figure through its record stream (stored positions lie on the page).
        KwFigParabola arc;
        place(arc, {KwVector(100, 500), KwVector(500, 500), KwVector(300, 100)});
        arc.editStyle()->assign(record);
        const QByteArray figureBytes = KwTest::streamBytes([&arc](QDataStream &s) { arc.write(s); });
        KwFigParabola read;
        QBuffer buffer;
        std::unique_ptr<QDataStream> stream(readerOn(buffer, figureBytes));
        QVERIFY(read.read(*stream, fileVersion));
        QCOMPARE(buffer.pos(), qint64(figureBytes.size()));
        // The curve is not taken from the stream but solved again from the points: 400 units of
        // height over a half chord of 200 give 400 / 200² = 0.01.
        read.UpdateGeometryInfo();
        QVERIFY(KwTest::near(read.parabola().a(), 0.01, 1e-12));
        QCOMPARE(read.style().stopArrow(), 9u);
    }
}

void TstParabolicArc::keyedRecordAndSettings()
{
    KwEditDataParabola record;
    record.setStartArrow(4);
    record.setMidSize(33);
    record.setMidPos(0.75);
    record.setReverse(true);
    // The keyed text carries all eight arrow fields under fixed names. Stored texts depend on
    // them, odd capitals included, so renaming a key loses its value.
    const QString text = record.toRecordText(0);
    for (const char *key : {"m_StartArrow", "m_StopArrow", "m_MidArrow", "m_StartSize", "m_StopSize",
                            "m_MidSize", "m_MidPos", "m_reverse"})
        QVERIFY2(text.contains(QLatin1String(key)), key);
    KwEditDataParabola back;
    back.fromRecordText(text);
    QCOMPARE(back.startArrow(), 4u);
    QCOMPARE(int(back.midSize()), 33);
    QCOMPARE(back.midPos(), 0.75);
    QVERIFY(back.reverse());

    // The settings keep the arrows, never the pen or the reversal.
    record.setPen(KwPen(QPen(Qt::red, 4)));
    record.saveDefaults();
    QSettings settings;
    settings.beginGroup(QStringLiteral("Parabola"));
    // Three styles, three sizes and the position; the reversal is the field left out.
    QCOMPARE(settings.childKeys().size(), 7);
    QCOMPARE(settings.value(QStringLiteral("Mid_Size")).toInt(), 33);
    QCOMPARE(settings.value(QStringLiteral("Start")).toInt(), 4);
    settings.endGroup();
    KwFigParabola arc;
    QCOMPARE(arc.style().startArrow(), 4u);
    QCOMPARE(arc.style().midPos(), 0.75);
    QVERIFY(!arc.style().reverse());
    QVERIFY(arc.style().pen().color() != QColor(Qt::red));
}

void TstParabolicArc::undoRestoresPointsAndArrows()
{
    KwFigParabola arc;
    place(arc, {KwVector(0, 0), KwVector(400, 0), KwVector(200, -400)});
    arc.editStyle()->setMidArrow(6);
    // The copy is taken before the edits and owned here. It covers both the points and the style
    // record, so one undo step restores them together.
    std::unique_ptr<KwUndoRec> record(arc.makeUndoCopy());
    QVERIFY(dynamic_cast<KwUndoEdit<KwFigParabola> *>(record.get()));
    arc.ModifyCP(2, GADAttractedPoint(KwVector(200, 400)), KwVector(200, 400), false, false);
    arc.editStyle()->setMidArrow(0);
    record->undo();
    QVERIFY(KwTest::near(arc.parabola().a(), 0.01, 1e-12));
    QCOMPARE(arc.style().midArrow(), 6u);
    // The record was made before the edits, so redo can bring them back only if the edited state
    // was kept when undoing.
    record->redo();
    QVERIFY(KwTest::near(arc.parabola().a(), -0.01, 1e-12));
    QCOMPARE(arc.style().midArrow(), 0u);
}

void TstParabolicArc::propertiesDialog()
{
    KwFigParabola arc;
    place(arc, {KwVector(0, 0), KwVector(400, 0), KwVector(200, -400)});
    arc.editStyle()->setMidArrow(2);
    arc.editStyle()->setMidPos(0.3);
    ArcDialogs dialogs;
    KwDialogs::setInstance(&dialogs);
    QString title;
    bool lineTypeShown = true;
    // Runs inside exec(). QVERIFY cannot be used in a lambda that returns int, so a failed check
    // rejects the dialog instead, and the comparisons after editProperties() then fail.
    dialogs.handler = [&](QDialog *dialog) {
        title = dialog->windowTitle();
        // isVisible() is true only for widgets whose window is shown, so the dialog has to be
        // shown before the checks.
        dialog->show();
        auto *reverse = dialog->findChild<QCheckBox *>(QStringLiteral("reverse"));
        auto *point = dialog->findChild<QPushButton *>(QStringLiteral("controlPoint"));
        auto *single = dialog->findChild<QRadioButton *>(QStringLiteral("single"));
        auto *position = dialog->findChild<QSlider *>(QStringLiteral("position"));
        if (!reverse || !point || !single || !position || !reverse->isVisible() || point->isVisible())
            return int(QDialog::Rejected);
        lineTypeShown = single->isVisible();
        // The slider counts in fiftieths: 0.3 * 50 = 15, and the 40 set below comes back as 40 /
        // 50 = 0.8.
        if (position->value() != 15)
            return int(QDialog::Rejected);
        QTest::mouseClick(reverse, Qt::LeftButton);
        position->setValue(40);
        // Pressed after the slider has moved, so the settings must receive the new 0.8 and not the
        // 0.3 the dialog opened with.
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("setAsDefault")), Qt::LeftButton);
        return int(QDialog::Accepted);
    };
    QCOMPARE(arc.editProperties(nullptr, nullptr, nullptr, 0, false), 0);
    KwDialogs::setInstance(nullptr);
    QCOMPARE(title, QStringLiteral("Parabolic Arc Properties"));
    QVERIFY(!lineTypeShown);
    QVERIFY(arc.style().reverse());
    QCOMPARE(arc.style().midPos(), 0.8);
    QCOMPARE(QSettings().value(QStringLiteral("Parabola/Mid_Pos")).toDouble(), 0.8);
    QCOMPARE(QSettings().value(QStringLiteral("Parabola/Mid")).toInt(), 2);
}

void TstParabolicArc::drawing()
{
    KwFigParabola arc;
    arc.setControlPointScale(10.0);
    place(arc, {KwVector(200, 1800), KwVector(1800, 1800), KwVector(1000, 200)});
    arc.editStyle()->setStartArrow(2);
    arc.editStyle()->setStopArrow(2);
    arc.editStyle()->setMidArrow(2);
    arc.editStyle()->setStartSize(3);
    arc.editStyle()->setStopSize(3);
    arc.editStyle()->setMidSize(3);
    arc.editStyle()->setMidPos(0.25);
    // Draws the arc in its current style on a fresh white image, so the same figure can be
    // rendered with and without arrows and compared.
    auto render = [&arc]() {
        QImage image(200, 200, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        arc.drawLine(&painter, KwPen(QPen(QColor(0, 0, 200), 2)), QBrush(), nullptr);
        return image;
    };
    // Counts dark pixels in an area, both edges included. The pen's blue has a grey value of 31,
    // so an antialiased edge pixel counts once the stroke covers a little over two fifths of it.
    auto inkCount = [](const QImage &image, const QRect &area) {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count += qGray(image.pixel(x, y)) < 160 ? 1 : 0;
        return count;
    };
    const QImage image = render();
    KwTest::saveImage(image, QStringLiteral("parabolic_arc"));
    // From (20, 180) up through the apex (100, 20) and down to (180, 180); the end heads
    // spread a few pixels either side.
    const QRect ink = KwTest::inkBox(image, QRect(), 160);
    QVERIFY2(std::abs(ink.left() - 20) <= 8 && std::abs(ink.right() - 180) <= 8
                 && std::abs(ink.top() - 20) <= 3 && std::abs(ink.bottom() - 180) <= 4,
             qPrintable(QStringLiteral("%1,%2 %3x%4").arg(ink.x()).arg(ink.y()).arg(ink.width())
                            .arg(ink.height())));
    QVERIFY(QColor(image.pixel(100, 21)).blue() > 150);
    // Inside the bow stays white.
    QCOMPARE(QColor(image.pixel(100, 120)), QColor(Qt::white));
    // Filled heads at both ends and at the quarter point, where y = 180 - 160 (1 - (x -
    // 100)² / 80²) gives (60, 60): each adds ink to the bare curve.
    arc.setArrows(false);
    const QImage bare = render();
    // Small boxes around the tips at (60, 60), (20, 180) and (180, 180). The curve itself passes
    // through each of them, so the heads show as a surplus of more than 20 dark pixels over the
    // bare arc, not as ink alone.
    for (const QRect &area : {QRect(52, 52, 16, 16), QRect(14, 166, 14, 16), QRect(172, 166, 14, 16)})
        QVERIFY2(inkCount(image, area) > inkCount(bare, area) + 20,
                 qPrintable(QStringLiteral("%1,%2").arg(area.x()).arg(area.y())));
}

KW_TEST_MAIN(TstParabolicArc)
#include "tst_parabolicarc.moc"
