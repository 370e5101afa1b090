/*
 * Checks the triangle solver on its own, without a dialog or a figure. The table-driven test
 * enters measures, solves, and compares the report text, the found and ambiguous flags and
 * selected results. The remaining tests cover too few or too many inputs, laying out a solution
 * from vertex A, centres and distances of a triangle built from vertices, coincident vertices, and
 * the rotation of labels.
 */
#include "figures/polygons/kwgrtriangle.h"

#include "kwtest.h"
#include "kwtestcompare.h"

#include <QtTest/QtTest>

#include <cmath>

using T = KwGRTriangle;
using Inputs = QMap<int, double>;
// Lets the map serve as a column type for addColumn and QFETCH. The alias is needed here: the
// comma in QMap<int, double> would split the macro's argument in two.
Q_DECLARE_METATYPE(Inputs)

class TstTriangleSolver : public QObject
{
    Q_OBJECT

private slots:
    void solves_data();
    void solves();
    void countsAndCodes();
    void placesSolutionOnTheSideOfB();
    void specialPointsOfARightTriangle();
    void coincidentVerticesGiveNumbers();
    void rotatesLabels();
};

// Each row name starts with the number of its solving case, followed by the measures given. Angles
// are in degrees. Where a row lists no expected results, only the report and the two flags are
// checked.
void TstTriangleSolver::solves_data()
{
    QTest::addColumn<Inputs>("inputs");
    QTest::addColumn<QString>("report");
    QTest::addColumn<bool>("found");
    QTest::addColumn<bool>("ambiguous");
    // Results to check: measure -> value (to 1e-3).
    QTest::addColumn<Inputs>("expected");

    const QString unique = QStringLiteral("Unique triangle found (%1)");
    // Reports are compared character by character, so spelling and double spaces are part of what
    // is expected.
    const QString twoFit = QStringLiteral("Ambigous case.  Two triangles fit your data");

    // 50 + 60 + 80 = 190, so the report carries the extra sentence; the next row adds up to 180
    // and gets the first sentence only.
    QTest::newRow("1 three angles not 180")
        << Inputs{{T::AngleA, 50}, {T::AngleB, 60}, {T::AngleC, 80}}
        << QStringLiteral("Three angles do not define a triangle. The angles also do not add to 180 degrees.")
        << false << false << Inputs{};
    QTest::newRow("1 three angles 180")
        << Inputs{{T::AngleA, 50}, {T::AngleB, 60}, {T::AngleC, 70}}
        << QStringLiteral("Three angles do not define a triangle.") << false << false << Inputs{};
    // The area is 3 * 4 / 2 = 6, and the altitude onto c follows as 2 * 6 / 5 = 2.4.
    QTest::newRow("2 three sides 3 4 5")
        << Inputs{{T::SideA, 3}, {T::SideB, 4}, {T::SideC, 5}} << unique.arg("Three sides")
        << true << false
        << Inputs{{T::AngleC, 89.99999999516}, {T::Area, 6}, {T::AltitudeC, 2.4}, {T::Perimeter, 12}};
    // A flat triangle is not found, yet its angles are still reported as 0, 0 and 180.
    QTest::newRow("2 three sides 1 2 3")
        << Inputs{{T::SideA, 1}, {T::SideB, 2}, {T::SideC, 3}}
        << QStringLiteral("Not a triangle.  The three sides you have given cannot be formed into a triangle.")
        << false << false << Inputs{{T::AngleA, 0}, {T::AngleB, 0}, {T::AngleC, 180}};
    // The right angle makes the cosine term vanish: a = sqrt(9 + 16) = 5.
    QTest::newRow("3 angle A between b and c")
        << Inputs{{T::AngleA, 90}, {T::SideB, 3}, {T::SideC, 4}}
        << unique.arg("Two sides and included angle") << true << false
        << Inputs{{T::SideA, 5}, {T::Area, 6}};
    QTest::newRow("3 included angle beyond 180")
        << Inputs{{T::AngleA, 200}, {T::SideB, 4}, {T::SideC, 5}}
        << QStringLiteral("No triangle fits your data") << false << false << Inputs{};
    QTest::newRow("4 two angles and a")
        << Inputs{{T::AngleB, 60}, {T::AngleC, 60}, {T::SideA, 2}}
        << unique.arg("Two angles and a side") << true << false
        << Inputs{{T::AngleA, 60}, {T::SideB, 2}, {T::SideC, 2}, {T::Perimeter, 6}};
    // B = 180 - 90 - 45 = 45, then a = 1 * sin 90 / sin 45 = 1.414214.
    QTest::newRow("5 two angles and b")
        << Inputs{{T::AngleA, 90}, {T::AngleC, 45}, {T::SideB, 1}}
        << unique.arg("Two angles and a side") << true << false
        << Inputs{{T::AngleB, 45}, {T::SideA, 1.414214}, {T::SideC, 1}, {T::Area, 0.5}};
    QTest::newRow("6 two angles and c")
        << Inputs{{T::AngleA, 30}, {T::AngleB, 60}, {T::SideC, 2}}
        << unique.arg("Two angles and a side") << true << false
        << Inputs{{T::AngleC, 90}, {T::SideA, 1}, {T::SideB, 1.732051}};
    // sin B = 8 sin 30 / 5 = 0.8 gives 53.13 or 126.87. Both leave room for C, so the result is
    // ambiguous and not found.
    QTest::newRow("7 A a b ambiguous")
        << Inputs{{T::AngleA, 30}, {T::SideA, 5}, {T::SideB, 8}} << twoFit << false << true
        << Inputs{};
    // sin B = 5 sin 100 / 8 = 0.6155 gives 37.99. With an obtuse A the supplement cannot fit, so
    // the solution is unique.
    QTest::newRow("7 A a b obtuse unique")
        << Inputs{{T::AngleA, 100}, {T::SideA, 8}, {T::SideB, 5}}
        << unique.arg("Unambiguous two sides and an angle") << true << false
        << Inputs{{T::AngleB, 37.9886}, {T::AngleC, 42.0114}};
    QTest::newRow("7 A a b right angle at A")
        << Inputs{{T::AngleA, 90}, {T::SideA, 5}, {T::SideB, 3}}
        << unique.arg("Unambiguous two sides and an angle") << true << false
        << Inputs{{T::AngleB, 36.8699}, {T::AngleC, 53.1301}, {T::SideC, 4}, {T::Area, 6}};
    // The obtuse angle faces the shorter side: the acute B = 85.65 leaves C = -5.65.
    QTest::newRow("7 A a b obtuse angle facing the shorter side")
        << Inputs{{T::AngleA, 100}, {T::SideA, 8}, {T::SideB, 8.1}}
        << QStringLiteral("No triangle fits your data") << false << false << Inputs{};
    // a = b: B = A = 30, the other fit 150 would leave C = 0. c = 5 sqrt(3).
    QTest::newRow("7 A a b isosceles")
        << Inputs{{T::AngleA, 30}, {T::SideA, 5}, {T::SideB, 5}}
        << unique.arg("Unambiguous two sides and an angle") << true << false
        << Inputs{{T::AngleB, 30}, {T::AngleC, 120}, {T::SideC, 8.660254}, {T::Area, 10.825318}};
    // sin B = 8 sin 60 / 2 = 3.46 is beyond 1: side a is too short to reach.
    QTest::newRow("7 A a b no triangle")
        << Inputs{{T::AngleA, 60}, {T::SideA, 2}, {T::SideB, 8}}
        << QStringLiteral("No triangle fits your data") << false << false << Inputs{};
    // Cases 8 to 11 repeat the 3-4-5 triangle with the right angle and the known sides under other
    // letters, so a mix-up of labels in one case shows as swapped results.
    QTest::newRow("8 B b a")
        << Inputs{{T::AngleB, 90}, {T::SideB, 5}, {T::SideA, 3}}
        << unique.arg("Unambiguous two sides and an angle") << true << false
        << Inputs{{T::AngleA, 36.8699}, {T::SideC, 4}};
    QTest::newRow("9 A a c")
        << Inputs{{T::AngleA, 90}, {T::SideA, 5}, {T::SideC, 4}}
        << unique.arg("Unambiguous two sides and an angle") << true << false
        << Inputs{{T::AngleC, 53.1301}, {T::SideB, 3}};
    QTest::newRow("10 C c a")
        << Inputs{{T::AngleC, 90}, {T::SideC, 5}, {T::SideA, 4}}
        << unique.arg("Unambiguous two sides and an angle") << true << false
        << Inputs{{T::AngleA, 53.1301}, {T::SideB, 3}};
    QTest::newRow("11 B b c")
        << Inputs{{T::AngleB, 90}, {T::SideB, 5}, {T::SideC, 3}}
        << unique.arg("Unambiguous two sides and an angle") << true << false
        << Inputs{{T::AngleC, 36.8699}, {T::SideA, 4}};
    QTest::newRow("12 C c b ambiguous")
        << Inputs{{T::AngleC, 30}, {T::SideC, 5}, {T::SideB, 8}} << twoFit << false << true
        << Inputs{};
    // C = 90 and a = b, so a * a / 2 = 8 gives a = 4 and c = 4 sqrt(2).
    QTest::newRow("13 two angles and area")
        << Inputs{{T::AngleA, 45}, {T::AngleB, 45}, {T::Area, 8}}
        << unique.arg("Two angles and the area") << true << false
        << Inputs{{T::SideA, 4}, {T::SideB, 4}, {T::SideC, 5.656854}, {T::AngleC, 90}};
    // sin B = 2 * 2 / (3 * 4) = 1/3 allows 19.47 and 160.53 degrees between the two sides, and
    // both give this area.
    QTest::newRow("14 two sides and area")
        << Inputs{{T::SideA, 3}, {T::SideC, 4}, {T::Area, 2}} << twoFit << false << true
        << Inputs{};
    // The missing side is what the perimeter leaves, 12 - 3 - 4 = 5, and the rest follows as for
    // three sides.
    QTest::newRow("15 a b perimeter")
        << Inputs{{T::SideA, 3}, {T::SideB, 4}, {T::Perimeter, 12}}
        << unique.arg("Two sides and the perimeter") << true << false
        << Inputs{{T::SideC, 5}, {T::Area, 6}, {T::AngleC, 90}};
    QTest::newRow("16 a c perimeter")
        << Inputs{{T::SideA, 3}, {T::SideC, 5}, {T::Perimeter, 12}}
        << unique.arg("Two sides and the perimeter") << true << false
        << Inputs{{T::SideB, 4}, {T::AngleB, 53.1301}};
    QTest::newRow("17 b c perimeter")
        << Inputs{{T::SideB, 4}, {T::SideC, 5}, {T::Perimeter, 12}}
        << unique.arg("Two sides and the perimeter") << true << false
        << Inputs{{T::SideA, 3}, {T::AngleA, 36.8699}};
    // 9 - 4 - 5 leaves a = 0, which is reported as a result although no triangle is found.
    QTest::newRow("17 perimeter too short")
        << Inputs{{T::SideB, 4}, {T::SideC, 5}, {T::Perimeter, 9}}
        << QStringLiteral("Not a triangle.  The three sides you have given cannot be formed into a triangle.")
        << false << false << Inputs{{T::SideA, 0}};
    QTest::newRow("altitude case unsupported")
        << Inputs{{T::AngleA, 40}, {T::SideB, 4}, {T::AltitudeA, 2}}
        << QStringLiteral("I am not able to solve that selection of three measurements")
        << false << false << Inputs{};
}

void TstTriangleSolver::solves()
{
    QFETCH(Inputs, inputs);
    QFETCH(QString, report);
    QFETCH(bool, found);
    QFETCH(bool, ambiguous);
    QFETCH(Inputs, expected);

    KwGRTriangle t;
    // QMap iterates by key, so the measures are entered in the order of their codes, whatever
    // order the row lists them in.
    for (auto it = inputs.cbegin(); it != inputs.cend(); ++it)
        t.setInput(it.key(), it.value());
    QCOMPARE(t.solveTriangle(), report);
    QCOMPARE(t.isFound(), found);
    QCOMPARE(t.isAmbiguous(), ambiguous);
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const double got = t.result(it.key());
        // The tolerance is absolute, for angles, lengths and areas alike. A NaN would pass this
        // comparison, because any comparison with NaN is false; the loop over all measures below
        // catches that.
        if (std::fabs(got - it.value()) > 1e-3)
            QFAIL(qPrintable(QStringLiteral("measure %1 is %2, expected %3")
                                 .arg(it.key()).arg(got, 0, 'g', 12).arg(it.value())));
    }
    // Holds for failed and ambiguous rows too: a caller may read any measure after solving without
    // meeting a NaN or an infinity.
    for (int i = 0; i < T::MeasureCount; ++i)
        QVERIFY2(std::isfinite(t.result(i)), qPrintable(QString::number(i)));
}

void TstTriangleSolver::countsAndCodes()
{
    KwGRTriangle t;
    t.setInput(T::AngleA, 30);
    t.setInput(T::SideB, 2);
    QCOMPARE(t.solveTriangle(), QStringLiteral("Not enough information to define a triangle.  "
                                               "You require 3 pieces of information to define a triangle"));
    t.setInput(T::SideC, 3);
    t.solveTriangle();
    // One digit per measure, 1 where it was given: angle A in the first group, sides b and c in
    // the second. Eleven digits and three dashes make the 14 characters checked next.
    QCOMPARE(t.caseCode(), QStringLiteral("100-011-000-00"));
    QCOMPARE(t.caseCode().size(), 14);
    // A fourth measure flips the last digit of the code, and the solution found from the first
    // three no longer counts as found.
    t.setInput(T::Perimeter, 9);
    QCOMPARE(t.solveTriangle(), QStringLiteral("Too much information.  Only three pieces needed."));
    QCOMPARE(t.caseCode(), QStringLiteral("100-011-000-01"));
    QVERIFY(!t.isFound());
}

void TstTriangleSolver::placesSolutionOnTheSideOfB()
{
    // Old triangle: AC along x, B below the x axis (y grows downwards).
    KwGRTriangle t;
    t.setFromVertices(KwVector(0, 0), KwVector(100, 100), KwVector(300, 0));
    // Leaves the three sides below as the only inputs. The side of AC on which B lay must outlast
    // this call, since the last check of the test depends on it.
    t.clearInputs();
    t.setInput(T::SideA, 3000);
    t.setInput(T::SideB, 4000);
    t.setInput(T::SideC, 5000);
    QVERIFY(t.solveTriangle().startsWith("Unique"));
    // C lies b = 4000 to the right of A. With cos A = (16 + 25 - 9) / 40 = 0.8, B comes to (5000,
    // 5000), below the line AC as in the old triangle.
    t.placeFromVertexA(KwVector(1000, 2000));
    QVERIFY(KwTest::samePoint(t.vertexA(), KwVector(1000, 2000)));
    QVERIFY(std::fabs(t.vertexC().x - 5000) < 1e-6 && std::fabs(t.vertexC().y - 2000) < 1e-6);
    QVERIFY(std::fabs((t.vertexB() - t.vertexA()).length() - 5000) < 1e-6);
    QVERIFY(std::fabs((t.vertexC() - t.vertexB()).length() - 3000) < 1e-6);
    QVERIFY(t.vertexB().y > 2000);
}

void TstTriangleSolver::specialPointsOfARightTriangle()
{
    KwGRTriangle t;
    t.setFromVertices(KwVector(0, 0), KwVector(4000, 0), KwVector(0, 3000));
    QVERIFY(t.isFound());
    QVERIFY(std::fabs(t.result(T::AngleA) - 90) < 1e-6);
    // Circumcentre at the hypotenuse's midpoint, orthocentre at the right angle,
    // incentre at (r, r) with r = (3 + 4 - 5) / 2 thousand.
    QVERIFY((t.circumcentre() - KwVector(2000, 1500)).length() < 1e-6);
    QVERIFY((t.orthocentre() - KwVector(0, 0)).length() < 1e-6);
    QVERIFY((t.incentre() - KwVector(1000, 1000)).length() < 1e-6);
    // The centroid is the mean of the vertices: (0 + 4000 + 0) / 3 and (0 + 0 + 3000) / 3.
    QVERIFY((t.centroid() - KwVector(4000.0 / 3, 1000)).length() < 1e-6);

    KwParameter k;
    // The point lies 100 units from AB. Its nearest point is straight across on that edge, and the
    // parameter reports edge 0, from A to B.
    QVERIFY(t.distance(KwVector(2000, 100)) <= 100.0 + 1e-9);
    QVERIFY(KwTest::samePoint(t.nearestPoint(KwVector(2000, 100), k, 1), KwVector(2000, 0)));
    QCOMPARE(k.ref(), 0);
    // A point well inside the triangle, 800 from its closest edge, gets the large value 1e8 and
    // not its true distance: being inside does not count as being near.
    QCOMPARE(t.distance(KwVector(1000, 800)), 1e8);
}

void TstTriangleSolver::coincidentVerticesGiveNumbers()
{
    KwGRTriangle t;
    // A and B coincide, so side c has length 0 and the angles next to it have no direction to be
    // measured from. The results must still be finite numbers.
    t.setFromVertices(KwVector(500, 500), KwVector(500, 500), KwVector(900, 500));
    QVERIFY(!t.isFound());
    for (int i = 0; i < T::MeasureCount; ++i)
        QVERIFY2(std::isfinite(t.result(i)), qPrintable(QString::number(i)));
    QCOMPARE(t.result(T::Area), 0.0);
}

void TstTriangleSolver::rotatesLabels()
{
    KwGRTriangle t;
    // Distinct values make each move traceable. They need not form a triangle, as nothing is
    // solved here.
    t.setInput(T::AngleA, 10);
    t.setInput(T::AngleB, 20);
    t.setInput(T::AngleC, 30);
    t.setInput(T::SideA, 1);
    t.setInput(T::SideB, 2);
    t.setInput(T::SideC, 3);
    t.setInput(T::Area, 7);
    t.relabel();
    // A takes over B's value and C takes A's, with the sides moving the same way. The area belongs
    // to no label and stays.
    QCOMPARE(t.input(T::AngleA), 20.0);
    QCOMPARE(t.input(T::AngleC), 10.0);
    QCOMPARE(t.input(T::SideA), 2.0);
    QCOMPARE(t.input(T::SideC), 1.0);
    QCOMPARE(t.input(T::Area), 7.0);
}

KW_TEST_MAIN(TstTriangleSolver)
#include "tst_trianglesolver.moc"
