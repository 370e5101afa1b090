/*
 * Exercises the curve figures by building them through creation calls, then checking their control
 * points, geometry, style records, undo and painted pixels. Small helpers feed points in: one
 * confirms a point after placing it, the other confirms the previous position before moving on, as
 * a freehand stroke does. Property dialogs run through a replaceable handler, so a test can press
 * a button or inspect the dialog without a user. Settings are emptied and the handler dropped
 * before each test, because style defaults are read from settings and handlers capture a test's
 * locals.
 */
#include "figures/curves/kwfigbezier.h"
#include "figures/curves/kwfigsmoothline.h"
#include "figures/dialogs/kwsmoothlineproperties.h"
#include "figures/framework/gadfactory.h"

#include "foundation/record/kwfileversion.h"
#include "foundation/seams/kwdialogs.h"

#include "kwtest.h"
#include "kwtestcompare.h"

#include <QtCore/QSettings>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QDialog>
#include <QtWidgets/QPushButton>

#include <functional>

using KwTest::samePoint;

namespace {

// Runs the installed handler in place of a modal loop and returns its result to the figure's code.
// With no handler it answers Rejected, since calling an empty std::function would throw.
class DrivenDialogs : public KwDialogs
{
public:
    std::function<int(QDialog *)> handler;
    int exec(QDialog *dialog) override { return handler ? handler(dialog) : QDialog::Rejected; }
};

// Places the current creation point first and then confirms it, so the figure advances from (x,
// y). The result of creationClick is dropped; a test that needs it makes the two calls itself.
void click(KwFigure &figure, double x, double y)
{
    GADAttractedPoint p(KwVector(x, y));
    figure.setCreationPoint(&p);
    figure.creationClick();
}

// One pointer move of a stroke, in the canvas's order.
void strokeTo(KwFigSmoothLine &line, double x, double y)
{
    // The click comes first so that it judges the position left by the previous move. Swapping the
    // two steps would test the new point instead and shift each recorded point by one move.
    line.creationClick();
    GADAttractedPoint p(KwVector(x, y));
    line.setCreationPoint(&p);
}

// Builds a line whose last entry in points is still the moving point, as no click follows it.
// points must not be empty because first() needs an element, and the caller owns the returned
// line.
KwFigSmoothLine *stroke(const QVector<KwVector> &points)
{
    auto *line = new KwFigSmoothLine(39);
    GADAttractedPoint first(points.first());
    line->setCreationPoint(&first);
    for (int i = 1; i < points.size(); ++i)
        strokeTo(*line, points.at(i).x, points.at(i).y);
    return line;
}

// Distance of p from the line through a and b.
double offLine(const KwVector &p, const KwVector &a, const KwVector &b)
{
    // The cross product of d and p - a, divided by the length of d, gives the distance to the
    // endless line, not to the segment. For a = (0, 0), b = (4, 0), p = (1, 3) it is 12 / 4 = 3. a
    // and b must differ, or the divisor is zero.
    const KwVector d = b - a;
    return std::fabs(d.x * (p.y - a.y) - d.y * (p.x - a.x)) / d.length();
}

} // namespace

// Qt Test calls the private slots as tests, except init and cleanup, which it runs around each of
// them.
class TstCurveFigures : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void bezierCreation();
    void recordingDistance();
    void addAndDeletePoint();
    void bezierDialogHasNoPointButton();
    void styleRecordStreams();
    void defaultsRoundTrip();
    void factoryOldLayoutFlags();
    void undoRestoresTheCurve();
    void pictures();

private:
    DrivenDialogs m_dialogs;
};

void TstCurveFigures::init()
{
    // Leftover defaults would change results: the recording test relies on a distance of 1000 that
    // it never sets.
    QSettings().clear();
    KwDialogs::setInstance(&m_dialogs);
    // The previous handler may hold references to locals of a finished test, so it must not
    // survive into the next one.
    m_dialogs.handler = nullptr;
}

void TstCurveFigures::cleanup()
{
    // Unhooks the member so that the global instance doesn't point at it between tests or after
    // this object is gone.
    KwDialogs::setInstance(nullptr);
}

void TstCurveFigures::bezierCreation()
{
    KwFigBezier bezier;
    click(bezier, 1000, 1000);
    GADAttractedPoint end(KwVector(5000, 3000));
    // The end point is placed but not yet confirmed, so the checks below see the curve while its
    // second point is still moving.
    bezier.setCreationPoint(&end);
    // After the second point the curve is the straight segment from the first.
    const KwVector a(1000, 1000), b(5000, 3000);
    KwFigBezier &c = bezier;
    for (double f : {0.2, 0.5, 0.8}) {
        // The const_cast is there because shape() gives read-only access while pointAtFraction is
        // called on a mutable curve.
        const KwVector p = const_cast<GADBezierCurve &>(c.shape().curve).pointAtFraction(f, 1.0);
        QVERIFY2(offLine(p, a, b) < 1e-6, qPrintable(QString::number(f)));
    }
    QVERIFY(KwTest::near(c.shape().curve.length(), (b - a).length(), 1.0));
    QVERIFY(!bezier.creationClick());
    GADAttractedPoint handle(KwVector(2000, 4000));
    bezier.setCreationPoint(&handle);
    // Index 3 sits at the middle of the two ends, ((1000 + 5000) / 2, (1000 + 3000) / 2), while
    // the handle at index 2 is being placed.
    QVERIFY(samePoint(bezier.controlPoints().position(3), KwVector(3000, 2000)));
    QVERIFY(!bezier.creationClick());
    click(bezier, 4000, 500);
    QCOMPARE(bezier.currentControlPoint(), 3);
    QCOMPARE(bezier.controlPointCount(), 4u);
    QVERIFY(bezier.Near(KwVector(1000, 1000), 10));
}

void TstCurveFigures::recordingDistance()
{
    QScopedPointer<KwFigSmoothLine> line(stroke({{0, 0}, {500, 0}, {999, 0}}));
    // Short of the distance only the moving point moves.
    QCOMPARE(line->controlPointCount(), 2u);
    QVERIFY(samePoint(line->controlPoints().position(1), KwVector(999, 0)));
    strokeTo(*line, 1000, 0);
    // The click inside this move still saw 999, one short of 1000, so no point was added although
    // the moving point is now at 1000.
    QCOMPARE(line->controlPointCount(), 2u);
    // Reaching it keeps the point and starts a new moving one.
    strokeTo(*line, 1300, 200);
    QCOMPARE(line->controlPointCount(), 3u);
    QVERIFY(samePoint(line->controlPoints().position(1), KwVector(1000, 0)));
    QVERIFY(samePoint(line->controlPoints().position(2), KwVector(1300, 200)));
    // (1300, 200) is about 361 from the kept point (1000, 0). That is below 1000 but above 100, so
    // the next move keeps it only because of this change.
    line->editStyle()->setLength(100);
    strokeTo(*line, 1400, 200);
    QCOMPARE(line->controlPointCount(), 4u);
}

void TstCurveFigures::addAndDeletePoint()
{
    QScopedPointer<KwFigSmoothLine> line(
        stroke({{1000, 1000}, {2000, 1000}, {3000, 2000}, {4000, 2000}, {5000, 1000}}));
    const int before = int(line->controlPointCount());
    // Neighbouring points are 1000 or about 1414 apart, so none is dropped by the recording
    // distance.
    QCOMPARE(before, 5);
    line->UpdateGeometryInfo();
    QString seen;
    // The button is found by object name and its text is saved before the click, which may end the
    // dialog. Returning result() passes on whatever the click decided.
    m_dialogs.handler = [&seen](QDialog *dialog) {
        auto *button = dialog->findChild<QPushButton *>("controlPoint");
        seen = button->text();
        dialog->show();
        QTest::mouseClick(button, Qt::LeftButton);
        return dialog->result();
    };
    // On the third point: the button deletes it.
    line->editPropertiesAt(QPoint(3050, 2000));
    QCOMPARE(seen, QString("Delete Point"));
    QCOMPARE(int(line->controlPointCount()), before - 1);
    // The click was 50 units from (3000, 2000) at index 2; with that point gone, its successor
    // moves down into the index.
    QVERIFY(samePoint(line->controlPoints().position(2), KwVector(4000, 2000)));

    // Away from the points: a point at the clicked position after the nearest segment.
    line->UpdateGeometryInfo();
    line->editPropertiesAt(QPoint(1500, 1100));
    QCOMPARE(seen, QString("Add Point"));
    QCOMPARE(int(line->controlPointCount()), before);
    QVERIFY(samePoint(line->controlPoints().position(1), KwVector(1500, 1100)));
    // The new point took index 1, between (1000, 1000) and (2000, 1000), and pushed the latter up
    // to index 2.
    QVERIFY(samePoint(line->controlPoints().position(2), KwVector(2000, 1000)));
}

void TstCurveFigures::bezierDialogHasNoPointButton()
{
    KwFigBezier bezier;
    click(bezier, 0, 0);
    click(bezier, 3000, 0);
    // Starts as true so that the test fails if the handler never runs. The dialog is shown first
    // because a child of a hidden window reports itself as not visible, whatever its own setting.
    bool visible = true;
    m_dialogs.handler = [&visible](QDialog *dialog) {
        dialog->show();
        visible = dialog->findChild<QPushButton *>("controlPoint")->isVisible();
        return int(QDialog::Rejected);
    };
    bezier.editPropertiesAt(QPoint(0, 0));
    QVERIFY(!visible);
}

void TstCurveFigures::styleRecordStreams()
{
    KwEditDataSmoothLine record;
    record.setStartArrow(3);
    record.setMidPos(0.25);
    record.setNumLines(2);
    record.setWidth(40);
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        record.write(out);
    }
    KwEditDataSmoothLine back;
    {
        QDataStream in(bytes);
        QVERIFY(back.read(in, KwFileVersion()));
    }
    QCOMPARE(back.startArrow(), 3);
    QCOMPARE(back.midPos(), 0.25);
    QCOMPARE(back.numLines(), 2);
    QCOMPARE(back.width(), 40);

    // A version-4 record of the first layout: styles from 10, width in 25ths.
    KwFileVersion fileVersion = KwFileVersion::ofGeneration(4, false);
    QByteArray raw;
    {
        QDataStream out(&raw, QIODevice::WriteOnly);
        // The casts fix how many bytes each field takes, so changing a type here moves every field
        // after it.
        out.setByteOrder(QDataStream::LittleEndian);
        out << quint32(0x000000ff) << quint32(0xffffffff) << qint32(0) << qint32(0);
        out << quint8(3) << quint8('1') << quint8('p') << quint8('t') << quint8(0);
        out << qint16(1) << qint32(12) << qint32(11) << qint32(10) << quint8(8) << quint8(9)
            << quint8(7) << 0.75 << qint32(900) << quint8(0) << qint32(1) << qint32(250);
    }
    KwEditDataSmoothLine old;
    // The flag has to be set before read, which uses it to choose how the old bytes are
    // interpreted.
    old.setOldLayout(1);
    {
        QDataStream in(raw);
        QVERIFY(old.read(in, fileVersion));
    }
    // Arrow styles lose their offset of 10, so 12, 11 and 10 become 2, 1 and 0; the width is 250 /
    // 25 = 10.
    QCOMPARE(old.startArrow(), 2);
    QCOMPARE(old.stopArrow(), 1);
    QCOMPARE(old.midArrow(), 0);
    QCOMPARE(old.width(), 10);
    QCOMPARE(old.midPos(), 0.75);
    QCOMPARE(old.length(), 900);
    QCOMPARE(old.brush().style(), Qt::NoBrush);

    // With the flag clear the old bytes are stepped over and the defaults stay.
    QByteArray other = raw.left(21);
    {
        QDataStream out(&other, QIODevice::Append);
        out.setByteOrder(QDataStream::LittleEndian);
        out << qint16(2) << qint32(6) << qint32(12) << qint16(11);
        out << qint16(0x7777);
    }
    KwEditDataSmoothLine skipped;
    QDataStream in(other);
    in.setByteOrder(QDataStream::LittleEndian);
    QVERIFY(skipped.read(in, fileVersion));
    QCOMPARE(skipped.startArrow(), 0);
    QCOMPARE(skipped.width(), 10);
    qint16 after = 0;
    in >> after;
    // The marker directly follows the old fields, so reading it back proves that read consumed
    // exactly their 12 bytes.
    QCOMPARE(after, qint16(0x7777));
}

void TstCurveFigures::defaultsRoundTrip()
{
    // saveDefaults must leave this key alone: the length loads as 700 and not the record's 50. The
    // width isn't carried over either, so 33 comes back as 10.
    QSettings().setValue("Bezier/VLen", 700);
    KwEditDataSmoothLine record;
    record.setMidArrow(4);
    record.setClosed(true);
    record.setLength(50);
    record.setWidth(33);
    record.saveDefaults();
    KwEditDataSmoothLine loaded;
    loaded.loadDefaults(false);
    QCOMPARE(loaded.midArrow(), 4);
    QVERIFY(loaded.closed());
    QCOMPARE(loaded.length(), 700);
    QCOMPARE(loaded.width(), 10);
}

void TstCurveFigures::factoryOldLayoutFlags()
{
    GADFactory factory;
    const QVector<QPair<int, int>> rows = {{28, 0}, {29, 0}, {39, 1}, {40, 0}};
    for (const auto &row : rows) {
        KwFigure *figure = factory.createFigure(row.first, false, 0);
        QVERIFY(figure);
        // The static_cast is unchecked, so a row may only name a figure number whose edit data
        // really is a KwEditDataSmoothLine.
        QCOMPARE(static_cast<const KwEditDataSmoothLine *>(figure->editData())->oldLayout(), row.second);
    }
}

void TstCurveFigures::undoRestoresTheCurve()
{
    // Repeating the last position makes the click keep (2000, 1000) and leaves the moving point on
    // top of it, giving four points.
    QScopedPointer<KwFigSmoothLine> line(stroke({{0, 0}, {1000, 0}, {2000, 1000}, {2000, 1000}}));
    // Taken before the edits, so it holds the old state. undo must also retain the edited state,
    // since redo brings the moved point back.
    std::unique_ptr<KwUndoRec> undo(line->makeUndoCopy());
    line->editStyle()->setMidArrow(2);
    line->ModifyCP(1, GADAttractedPoint(KwVector(1000, 3000)), KwVector(1000, 3000), false, false);
    undo->undo();
    QCOMPARE(line->style().midArrow(), 0);
    QVERIFY(samePoint(line->controlPoints().position(1), KwVector(1000, 0)));
    QVERIFY(line->Near(KwVector(1000, 0), 5));
    undo->redo();
    QVERIFY(line->Near(KwVector(1000, 3000), 5));
}

void TstCurveFigures::pictures()
{
    QImage sheet(800, 400, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, and the ink checks need a known blank background.
    sheet.fill(Qt::white);
    KwFigBezier bezier;
    // The two ends are clicked first, then the two handles.
    click(bezier, 500, 3500);
    click(bezier, 3500, 3500);
    click(bezier, 1000, 500);
    click(bezier, 3000, 500);
    bezier.editStyle()->setStartArrow(2);
    bezier.editStyle()->setStopArrow(2);
    bezier.editStyle()->setMidArrow(2);
    QScopedPointer<KwFigSmoothLine> doubled(
        stroke({{4500, 2000}, {5500, 500}, {6500, 2000}, {7500, 3500}, {7500, 3500}}));
    doubled->editStyle()->setNumLines(2);
    doubled->editStyle()->setWidth(12);
    doubled->editStyle()->setStopArrow(2);
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::Antialiasing);
    // The element type is spelled out because the two pointers have different types and can't be
    // deduced as one list.
    for (KwFigure *figure : std::initializer_list<KwFigure *>{&bezier, doubled.data()}) {
        KwPen pen(QColor(120, 20, 20));
        pen.setStyle(Qt::SolidLine);
        figure->editStyle()->setPen(pen);
        figure->editStyle()->setBrush(QBrush(Qt::NoBrush));
        figure->editStyle()->setLineThickness(QStringLiteral("1.5pt"));
        // Ten figure units make one pixel, so the end at (500, 3500) lands at (50, 350).
        figure->setScale(10.0);
        figure->paintScaled(&painter, false, nullptr);
    }
    painter.end();
    KwTest::saveImage(sheet, "curvefigures");
    // The Bezier's top lies near y = 125 (3/4 of the way up to its handles); the double
    // line has ink either side of its centre at its turning region.
    QVERIFY(!KwTest::inkBox(sheet, QRect(180, 100, 40, 50)).isNull());
    // The curve's middle is at x = 200, y = 125. This area lies below it and above the ends at y =
    // 350, so ink here would mean a filled shape or a stray line.
    QVERIFY(KwTest::inkBox(sheet, QRect(180, 200, 40, 100)).isNull());
    QVERIFY(!KwTest::inkBox(sheet, QRect(420, 0, 380, 400)).isNull());
}

// The moc output is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
KW_TEST_MAIN(TstCurveFigures)
#include "tst_curvefigures.moc"
