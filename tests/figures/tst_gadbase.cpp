/*
 * Checks the behaviour that geometric descriptions share, from the neutral answers of the base
 * class to the frame, point and angle built on it. Callers work through base pointers, so a
 * description that has no answer must return a recognisable empty result and leave lists and
 * parameters untouched. One special number stands for missing coordinates and for distances that
 * do not exist. The option table and the mode are set once, as the tests here only read them.
 */
#include "figures/gad/gadangle.h"
#include "figures/gad/gadbase.h"
#include "figures/gad/gadcandidate.h"
#include "figures/gad/gadline.h"
#include "figures/gad/gadpoint.h"
#include "figures/gad/gadrectangle.h"
#include "figures/gad/gadsettings.h"
#include "figures/gad/kwaoptionarray.h"
#include "kwtest.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

#include <cmath>
#include <memory>

namespace {
// Serves both as a coordinate that is not there and as the distance reported when there is nothing
// to measure.
constexpr double none = emptyValue;
}

class TstGadBase : public QObject
{
    Q_OBJECT
private slots:
    // Mode 2 applies the limits of the option table, which has to be filled before special points
    // can receive a name and a weight.
    void initTestCase()
    {
        KwAOptionArray::instance().fill();
        GADSettings::setAttractionMode(2);
    }

    // A description without geometry is near nothing, is empty and adds nothing to a list. The
    // nearest point is the probe itself, and the parameter keeps its 0.4.
    void plainDescription()
    {
        GADBase plain(GADBase::Ellipse);
        const KwVector p(12, 34);
        QCOMPARE(plain.distance(p), none);
        QCOMPARE(plain.boundedDistance(p), none);
        QVERIFY(!plain.isNear(p, 10));
        QVERIFY(!plain.isNearLine(p, 10));
        QVERIFY(!plain.isNearDefault(p));
        QVERIFY(!plain.isNearLineDefault(p));
        KwParameter parameter(0.4);
        const KwVector nearest = plain.nearestPoint(p, parameter, 1);
        QCOMPARE(nearest.x, 12.0);
        QCOMPARE(nearest.y, 34.0);
        QCOMPARE(parameter.d1(), 0.4);
        QCOMPARE(plain.pointAtParameter(KwParameter(0.5)).x, 0.0);
        QVERIFY(plain.isEmpty());
        // Without parts, any component number asked for here leads back to the object itself, so
        // the result can be used without a null check.
        QCOMPARE(plain.component(3), &plain);
        GADAttractedPointArray points;
        GADCandidateList candidates;
        plain.specialPoints(points, 0);
        plain.intersections(plain, points, 0);
        plain.extendedIntersections(plain, points, 0);
        plain.perpendicularPoints(p, points, GADBase::Line, 0);
        plain.guideCandidates(p, candidates, nullptr, 0);
        plain.pairCandidates(plain, candidates, 0);
        QCOMPARE(points.size(), 0);
        QCOMPARE(candidates.count(), 0);
    }

    // The number belongs to the object and not to its geometry. A clone starts again at -1
    // although the source has 3, and assign() changes the type of the target but leaves its 8
    // alone.
    void cloneAndAssign()
    {
        GADBase plain(GADBase::Ellipse);
        plain.setNumber(3);
        std::unique_ptr<GADBase> copy(plain.clone());
        QCOMPARE(copy->type(), int(GADBase::Ellipse));
        QCOMPARE(copy->number(), -1);

        GADBase target(GADBase::Circle);
        target.setNumber(8);
        target.assign(plain);
        QCOMPARE(target.type(), int(GADBase::Ellipse));
        QCOMPARE(target.number(), 8);
    }

    // One unusable coordinate is enough to make a point count as missing, be it the empty value or
    // NaN. Large coordinates such as 1e12 are still valid.
    void noPointMarker()
    {
        QVERIFY(GADBase::isNoPoint(GADBase::noPoint()));
        QVERIFY(GADBase::isNoPoint(KwVector(none, 0)));
        QVERIFY(GADBase::isNoPoint(KwVector(0, std::nan(""))));
        QVERIFY(!GADBase::isNoPoint(KwVector(1e12, 1e12)));
    }

    // Edges are numbered from 1 to 4. Numbers on either side, 0 and 5, return the frame itself, so
    // a cast to GADLine is right only for an edge number.
    void frameComponents()
    {
        GADRectangle frame;
        frame.edge(1).setPoints(KwVector(0, 0), KwVector(10, 0));
        frame.edge(4).setPoints(KwVector(0, 10), KwVector(0, 0));
        QCOMPARE(frame.component(1), &frame.edge(1));
        QCOMPARE(frame.component(4), &frame.edge(4));
        QCOMPARE(static_cast<GADLine *>(frame.component(4))->start().y, 10.0);
        QCOMPARE(frame.component(0), &frame);
        QCOMPARE(frame.component(5), &frame);
        std::unique_ptr<GADBase> copy(frame.clone());
        QCOMPARE(copy->type(), int(GADBase::Rectangle));
        // Copies take the corners, not the edge lines.
        QVERIFY(static_cast<GADRectangle &>(*copy).edge(1).isEmpty());
    }

    // Being empty and having no position are different things here: a point at the origin counts
    // as empty yet offers a special point, while one at the empty value is not empty but offers
    // none.
    void point_data()
    {
        QTest::addColumn<QPointF>("at");
        QTest::addColumn<QPointF>("probe");
        QTest::addColumn<double>("distance");
        QTest::addColumn<bool>("empty");
        QTest::addColumn<int>("special");
        QTest::newRow("apart") << QPointF(30, 40) << QPointF(0, 0) << 50.0 << false << 1;
        QTest::newRow("origin") << QPointF(0, 0) << QPointF(3, 4) << 5.0 << true << 1;
        // Whichever side is missing, the result is the empty value itself and not a length
        // calculated from it.
        QTest::newRow("probe at the empty value") << QPointF(1, 1) << QPointF(none, none) << none << false << 1;
        QTest::newRow("point at the empty value") << QPointF(none, none) << QPointF(1, 1) << none << false << 0;
    }

    void point()
    {
        QFETCH(QPointF, at);
        QFETCH(QPointF, probe);
        QFETCH(double, distance);
        QFETCH(bool, empty);
        QFETCH(int, special);
        const GADPoint point(KwVector(at.x(), at.y()));
        QCOMPARE(point.type(), int(GADBase::Point));
        QCOMPARE(point.distance(KwVector(probe)), distance);
        QCOMPARE(point.isEmpty(), empty);
        KwParameter parameter(0.7);
        QCOMPARE(point.nearestPoint(KwVector(probe), parameter, 1).x, at.x());
        QCOMPARE(parameter.d1(), 0.7);
        // The limit is inclusive: the "origin" row has distance 5 and counts as near at 5.0.
        QCOMPARE(point.isNearLine(KwVector(probe), 5.0), distance <= 5.0);
        GADAttractedPointArray points;
        // Kind 23 is unlimited in the option table, so the point is offered even at this
        // complexity.
        point.specialPoints(points, 999999);
        QCOMPARE(points.size(), special);
        // Guards the access by index, as a point without a position leaves the list empty.
        if (special) {
            QCOMPARE(points.at(0).kind(), 23);
            QCOMPARE(points.at(0).name(), QStringLiteral("Point"));
            QCOMPARE(points.at(0).weight(), 370);
            QCOMPARE(points.at(0).dependency().level(), int(KwLL_LOCKEDTOPOINT));
            QCOMPARE(points.at(0).snapPosition().x, at.x());
        }
        std::unique_ptr<GADBase> copy(point.clone());
        QCOMPARE(copy->distance(KwVector(probe)), distance);
    }

    // An angle consists of three marks and a vertex, passed last. The marks can be snapped to; the
    // vertex only takes part in measuring distances.
    void angle()
    {
        GADAngle angle;
        QCOMPARE(angle.type(), int(GADBase::Angle));
        QVERIFY(!angle.isEmpty());
        angle.setPoints(KwVector(100, 0), KwVector(0, -100), KwVector(70.71, -70.71), KwVector(0, 0));
        // The vertex counts for the distance though it is never offered.
        QCOMPARE(angle.distance(KwVector(3, 4)), 5.0);
        QVERIFY(angle.isNearLine(KwVector(3, 4), 5.0));
        KwParameter parameter(0.2);
        // The probe sits on the vertex, yet a mark is returned. The third one wins because its
        // distance is 99.999 against 100 for the other two.
        QCOMPARE(angle.nearestPoint(KwVector(0, 0), parameter, 1).x, 70.71);
        QCOMPARE(parameter.d1(), 0.2);
        GADAttractedPointArray points;
        angle.specialPoints(points, 999999);
        QCOMPARE(points.size(), 3);
        // The special points come in the order in which the marks were passed to setPoints().
        const double xs[] = {100, 0, 70.71};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(points.at(i).kind(), 31);
            QCOMPARE(points.at(i).name(), QStringLiteral("Angle mark"));
            QCOMPARE(points.at(i).weight(), 370);
            QCOMPARE(points.at(i).dependency().level(), int(KwLL_LOCKEDTOPOINT));
            QCOMPARE(points.at(i).snapPosition().x, xs[i]);
        }
        std::unique_ptr<GADBase> copy(angle.clone());
        QCOMPARE(copy->distance(KwVector(3, 4)), 5.0);
        // Angles meet nothing.
        points.clear();
        // The line runs through the vertex and the first mark, so an empty result shows that the
        // angle ignores intersections altogether.
        angle.intersections(GADLine(KwVector(-10, 0), KwVector(200, 0)), points, 0);
        QCOMPARE(points.size(), 0);

        // An angle is empty only after its points are set to the empty value; the newly made one
        // above was not.
        const KwVector empty(none, none);
        angle.setPoints(empty, empty, empty, empty);
        QVERIFY(angle.isEmpty());
        QCOMPARE(angle.distance(KwVector(3, 4)), none);
        angle.specialPoints(points, 0);
        QCOMPARE(points.size(), 0);
    }
};

KW_TEST_MAIN(TstGadBase)
#include "tst_gadbase.moc"
