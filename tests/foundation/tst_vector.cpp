/*
 * Checks the two- and three-dimensional vectors and the free geometry functions beside them
 * against values worked out by hand. Most tests are pairs: a data function fills a table, and the
 * function of the same name runs once per row. Results of floating-point work go through the
 * comparison macros or near with a shared tolerance, while values that must come out exactly use
 * QCOMPARE. Screen coordinates matter in the expected values: y grows downwards, yet angles grow
 * anticlockwise as seen on screen.
 */
#include "foundation/geometry/kwvector.h"
#include "foundation/geometry/kwvector3d.h"
#include "foundation/number/kwnumberconversion.h"
#include "kwtest.h"
#include "kwtestcompare.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <cmath>
#include <cstring>

// Lets the vector types travel through QVariant, which is how addColumn and QFETCH carry the
// values of a row.
Q_DECLARE_METATYPE(KwVector)
Q_DECLARE_METATYPE(KwVector3D)

namespace {
constexpr double pi = 3.141592653589793;
// Absolute, not relative. It must stay wider than the gap of about 2e-10 between the literal
// 6.283185307 used below and two pi.
constexpr double tolerance = 1e-7;

using KwTest::near;

// A macro and not a function, because QFAIL returns from the function it stands in: inside a
// helper it would leave only the helper and the test would run on. The actual expression is
// evaluated once, into v_, so a call with side effects may be passed. The do-while wrapper makes
// the whole a single statement.
#define COMPARE_VECTOR(actual, ex, ey) \
    do { \
        const KwVector v_ = (actual); \
        if (!near(v_.x, (ex), tolerance) || !near(v_.y, (ey), tolerance)) \
            QFAIL(qPrintable(QStringLiteral("got (%1, %2), expected (%3, %4)") \
                                 .arg(v_.x, 0, 'g', 12).arg(v_.y, 0, 'g', 12) \
                                 .arg(double(ex), 0, 'g', 12).arg(double(ey), 0, 'g', 12))); \
    } while (0)

// Works like COMPARE_VECTOR with a third coordinate; one coordinate out of tolerance fails the
// test and prints all three.
#define COMPARE_VECTOR3D(actual, ex, ey, ez) \
    do { \
        const KwVector3D v_ = (actual); \
        if (!near(v_.x, (ex), tolerance) || !near(v_.y, (ey), tolerance) || !near(v_.z, (ez), tolerance)) \
            QFAIL(qPrintable(QStringLiteral("got (%1, %2, %3), expected (%4, %5, %6)") \
                                 .arg(v_.x, 0, 'g', 12).arg(v_.y, 0, 'g', 12) \
                                 .arg(v_.z, 0, 'g', 12).arg(double(ex), 0, 'g', 12) \
                                 .arg(double(ey), 0, 'g', 12).arg(double(ez), 0, 'g', 12))); \
    } while (0)

// Builds the eight bytes of a double with the lowest byte first, whatever the byte order of the
// machine. For 1.5, whose bits are 0x3FF8000000000000, the result is six zero bytes, then f8 and
// 3f.
QByteArray littleEndianDouble(double value)
{
    quint64 bits;
    // Copying the bytes reads the bit pattern without a pointer cast, which would break the
    // aliasing rules.
    std::memcpy(&bits, &value, sizeof bits);
    QByteArray bytes(8, '\0');
    qToLittleEndian(bits, bytes.data());
    return bytes;
}
} // namespace

class TstVector : public QObject
{
    Q_OBJECT
private slots:
    void arithmetic()
    {
        const KwVector a(1, 2);
        const KwVector b(3, -4);
        COMPARE_VECTOR(a + b, 4, -2);
        COMPARE_VECTOR(a - b, -2, 6);
        COMPARE_VECTOR(a.subtract(b), -2, 6);
        COMPARE_VECTOR(b * 0.5, 1.5, -2);
        // 1*3 + 2*(-4) = -5, exact in binary, so no tolerance is needed.
        QCOMPARE(a.dot(b), -5.0);
        KwVector c = a;
        c += b;
        COMPARE_VECTOR(c, 4, -2);
        COMPARE_VECTOR(a, 1, 2); // the copy is independent
        c.x = 9;
        QCOMPARE(c.x, 9.0);
        COMPARE_VECTOR(a, 1, 2);
        // A vector made without arguments must be zero, not uninitialised.
        QCOMPARE(KwVector().x, 0.0);
        QCOMPARE(KwVector().y, 0.0);
    }

    void setLength_data()
    {
        QTest::addColumn<KwVector>("vector");
        QTest::addColumn<double>("length");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::newRow("3-4-5 to unit") << KwVector(3, 4) << 1.0 << 0.6 << 0.8;
        QTest::newRow("3-4-5 to ten") << KwVector(3, 4) << 10.0 << 6.0 << 8.0;
        // The direction survives scaling: (0, -2) has length 2, so the factor is 3/2 and y becomes
        // -3.
        QTest::newRow("negative axis") << KwVector(0, -2) << 3.0 << 0.0 << -3.0;
        // A zero vector has no direction to stretch along; it must stay zero instead of turning
        // into NaN through a division by its length.
        QTest::newRow("zero stays zero") << KwVector(0, 0) << 5.0 << 0.0 << 0.0;
    }
    void setLength()
    {
        QFETCH(KwVector, vector);
        QFETCH(double, length);
        QFETCH(double, x);
        QFETCH(double, y);
        KwVector v = vector;
        v.setLength(length);
        COMPARE_VECTOR(v, x, y);
        // Rows that ask for length 1 also check normalize, which must agree with setLength(1).
        if (length == 1.0) {
            KwVector n = vector;
            n.normalize();
            COMPARE_VECTOR(n, x, y);
        }
    }

    // Expected angles are in radians within half a turn either way of the positive x axis. The
    // sign of y is turned round, so (0, -1), which points up on screen, gives +pi/2. The value
    // 1000 lies outside that range and marks a vector without direction.
    void angle_data()
    {
        QTest::addColumn<KwVector>("vector");
        QTest::addColumn<double>("angle");
        QTest::newRow("right") << KwVector(1, 0) << 0.0;
        QTest::newRow("up on screen") << KwVector(0, -1) << pi / 2;
        QTest::newRow("down on screen") << KwVector(0, 3) << -pi / 2;
        QTest::newRow("up-left") << KwVector(-1, -1) << 3 * pi / 4;
        QTest::newRow("zero") << KwVector(0, 0) << 1000.0;
        // Coordinates of 1e-9 count as zero here, so no angle is made out of rounding noise.
        QTest::newRow("below threshold") << KwVector(1e-9, -1e-9) << 1000.0;
    }
    void angle()
    {
        QFETCH(KwVector, vector);
        QFETCH(double, angle);
        QVERIFY(near(vector.angle(), angle, tolerance));
    }

    // The turn from the first vector to the second is measured anticlockwise on screen and comes
    // out positive. Right to up is a quarter turn, and the way back is the remaining three
    // quarters, not minus a quarter.
    void angleTo_data()
    {
        QTest::addColumn<KwVector>("from");
        QTest::addColumn<KwVector>("to");
        QTest::addColumn<double>("angle");
        QTest::newRow("right to up") << KwVector(1, 0) << KwVector(0, -1) << pi / 2;
        QTest::newRow("up to right") << KwVector(0, -1) << KwVector(1, 0)
                                     << 6.283185307 - pi / 2;
        // Equal directions give a full turn and not 0, so a caller cannot take 0 as the sign of no
        // turn.
        QTest::newRow("same direction") << KwVector(1, 0) << KwVector(2, 0) << 6.283185307;
        QTest::newRow("right to down") << KwVector(1, 0) << KwVector(0, 1)
                                       << 6.283185307 - pi / 2;
        // Down is -pi/2 and up-left is 3*pi/4, so the difference of 5*pi/4 already lies within one
        // turn and needs no correction.
        QTest::newRow("down to up-left") << KwVector(0, 1) << KwVector(-1, -1)
                                         << 3 * pi / 4 + pi / 2;
        QTest::newRow("up-right to up-left") << KwVector(1, -1) << KwVector(-1, -1) << pi / 2;
        QTest::newRow("from no direction") << KwVector(0, 0) << KwVector(1, 1) << 1000.0;
        // The second vector is below the zero threshold, which gives 1000 just as a missing first
        // direction does.
        QTest::newRow("to no direction") << KwVector(-1, 2) << KwVector(1e-9, 0) << 1000.0;
    }
    void angleTo()
    {
        QFETCH(KwVector, from);
        QFETCH(KwVector, to);
        QFETCH(double, angle);
        QVERIFY2(near(from.angleTo(to), angle, tolerance), qPrintable(QString::number(from.angleTo(to), 'g', 12)));
    }

    void cosineAndCollinear()
    {
        QVERIFY(near(KwVector(1, 0).cosAngleTo(1, 1), std::sqrt(0.5), tolerance));
        QVERIFY(near(KwVector(0, 2).cosAngleTo(3, 0), 0, tolerance));
        // With a zero vector on either side the cosine is 0, the same answer as for a right angle,
        // so the result alone does not tell the two apart.
        QCOMPARE(KwVector(0, 0).cosAngleTo(1, 1), 0.0);
        QCOMPARE(KwVector(1, 1).cosAngleTo(0, 0), 0.0);
        // Opposite directions count as collinear too: (-2, -4) is -2 times (1, 2).
        QVERIFY(KwVector(1, 2).isCollinearWith(KwVector(-2, -4)));
        QVERIFY(KwVector(1, 2).isCollinearWith(KwVector(3, 6)));
        QVERIFY(!KwVector(1, 2).isCollinearWith(KwVector(2, 4.1)));
        // A zero vector is collinear with nothing, although its cross product with the other
        // vector is 0.
        QVERIFY(!KwVector(0, 0).isCollinearWith(KwVector(1, 0)));
        // These two lines bracket the threshold per coordinate: a difference of 5e-9 is still
        // equal, one of 2e-8 is not.
        QVERIFY(KwVector(1, 2).fuzzyEquals(1 + 5e-9, 2 - 5e-9));
        QVERIFY(!KwVector(1, 2).fuzzyEquals(1 + 2e-8, 2));
    }

    // The step is in whole degrees. The angle goes to the nearest multiple of it while the length
    // is kept, which is why the expected coordinates contain the roots of 2, 3 and 4.01.
    void roundAngle_data()
    {
        QTest::addColumn<KwVector>("vector");
        QTest::addColumn<int>("step");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        // 45 degrees is half a step of 90: halves go up, to 90 degrees (up on screen).
        QTest::newRow("half step up") << KwVector(1, -1) << 90 << 0.0 << -std::sqrt(2.0);
        // -45 degrees: -0.5 steps rounds up to 0.
        QTest::newRow("negative half step") << KwVector(1, 1) << 90 << std::sqrt(2.0) << 0.0;
        // 135 degrees is 1.5 steps of 90; the half goes up to 2 steps, which is 180 degrees, so
        // the vector points left with its length of sqrt(2).
        QTest::newRow("135 to 180") << KwVector(-1, -1) << 90 << -std::sqrt(2.0) << 0.0;
        // 53.13 degrees with steps of 30 goes to 60 degrees, length 5 kept.
        QTest::newRow("3-4-5 to 60") << KwVector(3, -4) << 30 << 2.5 << -5 * std::sqrt(3.0) / 2;
        // About -2.9 degrees is nearest to 0 steps of 45. The length is sqrt(2*2 + 0.1*0.1) =
        // sqrt(4.01), slightly more than the old x.
        QTest::newRow("slightly down to 0") << KwVector(2, 0.1) << 45 << std::sqrt(4.01) << 0.0;
        QTest::newRow("zero stays zero") << KwVector(0, 0) << 15 << 0.0 << 0.0;
    }
    void roundAngle()
    {
        QFETCH(KwVector, vector);
        QFETCH(int, step);
        QFETCH(double, x);
        QFETCH(double, y);
        KwVector v = vector;
        v.roundAngle(step);
        COMPARE_VECTOR(v, x, y);
    }

    // The line runs through the point along the direction, and the expected points are where it
    // meets the border of the square from 0 to 10. The order is fixed: the right or top end comes
    // first, then the left or bottom one.
    void lineThroughRect_data()
    {
        QTest::addColumn<KwVector>("direction");
        QTest::addColumn<KwVector>("point");
        QTest::addColumn<QPointF>("first");
        QTest::addColumn<QPointF>("second");
        QTest::newRow("diagonal") << KwVector(1, 1) << KwVector(5, 5) << QPointF(10, 10)
                                  << QPointF(0, 0);
        // From (4, 5) along (2, -1), three steps reach x = 10 at y = 2, and two steps back reach x
        // = 0 at y = 7.
        QTest::newRow("leaves by right and left")
            << KwVector(2, -1) << KwVector(4, 5) << QPointF(10, 2) << QPointF(0, 7);
        // At x = 10 this line would be at y = -7, outside the square, so the ends come from the
        // top and bottom edges: 2.5 steps either way from (4, 5).
        QTest::newRow("leaves by top and bottom")
            << KwVector(1, -2) << KwVector(4, 5) << QPointF(6.5, 0) << QPointF(1.5, 10);
        // Turning the direction round gives the same ends in the same order as the diagonal row.
        QTest::newRow("backwards direction")
            << KwVector(-1, -1) << KwVector(5, 5) << QPointF(10, 10) << QPointF(0, 0);
        // For lines parallel to an axis the point itself comes back twice, so callers get no
        // border points and have to handle these directions themselves.
        QTest::newRow("vertical") << KwVector(0, 1) << KwVector(3, 4) << QPointF(3, 4)
                                  << QPointF(3, 4);
        QTest::newRow("horizontal") << KwVector(1, 0) << KwVector(3, 4) << QPointF(3, 4)
                                    << QPointF(3, 4);
    }
    void lineThroughRect()
    {
        QFETCH(KwVector, direction);
        QFETCH(KwVector, point);
        QFETCH(QPointF, first);
        QFETCH(QPointF, second);
        // Built from two corners, both of which belong to the rectangle: right() is 10 while the
        // width is 11. The check below guards the table, which counts on edges at 10.
        const QRect rect(QPoint(0, 0), QPoint(10, 10));
        QCOMPARE(rect.right(), 10);
        const auto ends = direction.lineThroughRect(rect, point);
        QCOMPARE(ends.first, first);
        QCOMPARE(ends.second, second);
    }

    void text()
    {
        QCOMPARE(KwVector(1.5, 2).toText(), QStringLiteral("1.5,2"));
        // A coordinate of 1e-9 is written as 0, not in exponent notation.
        QCOMPARE(KwVector(-0.25, 1e-9).toText(), QStringLiteral("-0.25,0"));
        QCOMPARE(KwVector3D(1, -2.5, 3).toText(), QStringLiteral("1,-2.5,3"));
    }

    // The count of parts decides acceptance. With two parts the text is accepted even if one
    // cannot be read, and that coordinate becomes emptyValue. With another count the vector must
    // keep its old values, here 7 and 8.
    void fromText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::newRow("plain") << "1.5,2" << true << 1.5 << 2.0;
        // Each part is read as a number expression, so fractions and the name pi are allowed.
        QTest::newRow("fraction and pi") << "1/4,pi" << true << 0.25 << pi;
        QTest::newRow("unreadable part") << "a,2" << true << emptyValue << 2.0;
        QTest::newRow("empty part") << ",2" << true << emptyValue << 2.0;
        QTest::newRow("three parts") << "1,2,3" << false << 7.0 << 8.0;
        QTest::newRow("one part") << "12" << false << 7.0 << 8.0;
        QTest::newRow("empty") << "" << false << 7.0 << 8.0;
    }
    void fromText()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QFETCH(double, x);
        QFETCH(double, y);
        KwVector v(7, 8);
        QCOMPARE(v.fromText(text), accepted);
        QCOMPARE(v.x, x);
        QCOMPARE(v.y, y);
    }

    void fromText3D()
    {
        KwVector3D v(7, 8, 9);
        QVERIFY(!v.fromText(QStringLiteral("1,2")));
        QVERIFY(!v.fromText(QStringLiteral("1,2,3,4")));
        // Both refusals, for too few and too many parts, must leave every coordinate alone.
        COMPARE_VECTOR3D(v, 7, 8, 9);
        QVERIFY(v.fromText(QStringLiteral("1,x,-3.5")));
        QCOMPARE(v.x, 1.0);
        QCOMPARE(v.y, emptyValue);
        QCOMPARE(v.z, -3.5);
        KwVector3D back;
        // 1e6 checks that large values are written in a form that reads back.
        QVERIFY(back.fromText(KwVector3D(0.125, -4, 1e6).toText()));
        COMPARE_VECTOR3D(back, 0.125, -4, 1e6);
    }

    void streams()
    {
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            writeVector(out, KwVector(1.5, -2.25));
            writeVector3D(out, KwVector3D(3, 4, -5.5));
        }
        // Two doubles and then three, with no count or tag between them, so the reader must take
        // them in the order they were written.
        QCOMPARE(bytes.size(), 5 * 8);
        // Qt's stream writes doubles big-endian: 1.5 is 0x3FF8000000000000.
        QCOMPARE(bytes.left(8).toHex(), QByteArray("3ff8000000000000"));
        QDataStream in(bytes);
        KwVector v;
        KwVector3D w;
        readVector(in, v);
        readVector3D(in, w);
        // Status stays Ok only if the reads did not run past the 40 bytes.
        QCOMPARE(in.status(), QDataStream::Ok);
        COMPARE_VECTOR(v, 1.5, -2.25);
        COMPARE_VECTOR3D(w, 3, 4, -5.5);
    }

    // The older layout stores its doubles with the lowest byte first, the opposite of the stream
    // test above, so the two readers cannot be exchanged.
    void legacyVector()
    {
        QByteArray raw = littleEndianDouble(1.5) + littleEndianDouble(-2.25);
        QDataStream in(raw);
        KwVector v;
        readLegacyVector(in, v);
        COMPARE_VECTOR(v, 1.5, -2.25);

        // Eight bytes for x, then only three of the eight for y. The complete x is kept and y
        // becomes 0, not the 9 that was there before.
        QByteArray truncated = littleEndianDouble(6.0) + QByteArray(3, '\x01');
        QDataStream shortStream(truncated);
        KwVector w(9, 9);
        readLegacyVector(shortStream, w);
        COMPARE_VECTOR(w, 6, 0);
    }

    // All three turns are right-handed: x goes to y about z, y goes to z about x, and z goes to x
    // about y. The coordinate along the axis does not change.
    void rotations_data()
    {
        QTest::addColumn<KwVector3D>("vector");
        QTest::addColumn<QChar>("axis");
        QTest::addColumn<double>("angle");
        QTest::addColumn<KwVector3D>("expected");
        QTest::newRow("z quarter") << KwVector3D(1, 0, 5) << QChar('z') << pi / 2
                                   << KwVector3D(0, 1, 5);
        QTest::newRow("z half") << KwVector3D(1, 2, 3) << QChar('z') << pi
                                << KwVector3D(-1, -2, 3);
        QTest::newRow("x quarter") << KwVector3D(7, 1, 0) << QChar('x') << pi / 2
                                   << KwVector3D(7, 0, 1);
        QTest::newRow("x sixth") << KwVector3D(0, 2, 0) << QChar('x') << pi / 3
                                 << KwVector3D(0, 1, std::sqrt(3.0));
        // About y the sign is easily got wrong: a quarter turn takes z to x, hence x to minus z.
        QTest::newRow("y quarter of x") << KwVector3D(1, 0, 0) << QChar('y') << pi / 2
                                        << KwVector3D(0, 0, -1);
        QTest::newRow("y quarter of z") << KwVector3D(0, 3, 1) << QChar('y') << pi / 2
                                        << KwVector3D(1, 3, 0);
    }
    void rotations()
    {
        QFETCH(KwVector3D, vector);
        QFETCH(QChar, axis);
        QFETCH(double, angle);
        QFETCH(KwVector3D, expected);
        KwVector3D v = vector;
        if (axis == QLatin1Char('x'))
            v.rotateX(angle);
        else if (axis == QLatin1Char('y'))
            v.rotateY(angle);
        else
            v.rotateZ(angle);
        COMPARE_VECTOR3D(v, expected.x, expected.y, expected.z);
    }

    // A positive angle turns the opposite way to rotateZ: about the z axis a quarter turn takes x
    // to minus y. The axis is an in-out argument that comes back with length 1, so its expected
    // value is part of each row.
    void rotateAboutAxis_data()
    {
        QTest::addColumn<KwVector3D>("vector");
        QTest::addColumn<KwVector3D>("axis");
        QTest::addColumn<double>("angle");
        QTest::addColumn<KwVector3D>("expected");
        QTest::addColumn<KwVector3D>("axisAfter");
        QTest::newRow("z axis of length 2") << KwVector3D(1, 0, 0) << KwVector3D(0, 0, 2)
                                            << pi / 2 << KwVector3D(0, -1, 0)
                                            << KwVector3D(0, 0, 1);
        // A right-handed third of a turn about (1, 1, 1) takes x to y; minus it takes x to z.
        const double r = 1 / std::sqrt(3.0);
        QTest::newRow("diagonal third") << KwVector3D(1, 0, 0) << KwVector3D(1, 1, 1)
                                        << 2 * pi / 3 << KwVector3D(0, 0, 1)
                                        << KwVector3D(r, r, r);
        QTest::newRow("point on the axis") << KwVector3D(0, 4, 0) << KwVector3D(0, 1, 0)
                                           << 1.0 << KwVector3D(0, 4, 0)
                                           << KwVector3D(0, 1, 0);
        // Without an axis the terms that contain it vanish and only the vector times the cosine
        // remains: cos(pi/3) = 0.5 turns (2, 4, 6) into (1, 2, 3). The axis stays zero.
        QTest::newRow("zero axis scales by cosine") << KwVector3D(2, 4, 6) << KwVector3D(0, 0, 0)
                                                    << pi / 3 << KwVector3D(1, 2, 3)
                                                    << KwVector3D(0, 0, 0);
    }
    void rotateAboutAxis()
    {
        QFETCH(KwVector3D, vector);
        QFETCH(KwVector3D, axis);
        QFETCH(double, angle);
        QFETCH(KwVector3D, expected);
        QFETCH(KwVector3D, axisAfter);
        KwVector3D v = vector;
        // A copy that can be changed, since the call normalises the axis it is given.
        KwVector3D u = axis;
        v.rotateAboutAxis(u, angle);
        COMPARE_VECTOR3D(v, expected.x, expected.y, expected.z);
        COMPARE_VECTOR3D(u, axisAfter.x, axisAfter.y, axisAfter.z);
    }

    void vector3DOperations()
    {
        const KwVector3D a(1, 2, 3);
        // Adding a plane vector leaves z alone.
        COMPARE_VECTOR3D(a + KwVector(10, 20), 11, 22, 3);
        COMPARE_VECTOR3D(a - KwVector3D(0.5, 4, -1), 0.5, -2, 4);
        COMPARE_VECTOR3D(a.add(KwVector3D(1, 1, 1)), 2, 3, 4);
        // Conversion to whole pixels cuts towards zero: -1.7 gives -1 and 2.9 gives 2, so it
        // neither rounds nor takes the floor.
        QCOMPARE(KwVector3D(-1.7, 2.9, 0).toQPoint(), QPoint(-1, 2));
        KwVector3D b = a;
        b.z = 8;
        QCOMPARE(a.z, 3.0);
    }

    void distances()
    {
        QCOMPARE(vectorDistance(KwVector(1, 2), KwVector(4, 6)), 5.0);
        QCOMPARE(vectorDistance(KwVector(-1, -1), KwVector(-1, -1)), 0.0);
        QCOMPARE(lineLength(QPointF(1, 2), QPointF(-4, 14)), 13.0);
    }

    // The line is y = m*x + c, so a vertical line cannot be expressed. For (1, 5) and y = 2x - 1
    // the foot is x = (1 + 2*(5 + 1)) / (1 + 2*2) = 2.6, and y = 2*2.6 - 1 = 4.2.
    void footOfPerpendicular_data()
    {
        QTest::addColumn<KwVector>("point");
        QTest::addColumn<double>("m");
        QTest::addColumn<double>("c");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::newRow("diagonal") << KwVector(0, 2) << 1.0 << 0.0 << 1.0 << 1.0;
        QTest::newRow("horizontal") << KwVector(3, 4) << 0.0 << 1.0 << 3.0 << 1.0;
        QTest::newRow("y = 2x - 1") << KwVector(1, 5) << 2.0 << -1.0 << 2.6 << 4.2;
        QTest::newRow("point on line") << KwVector(2, 3) << 2.0 << -1.0 << 2.0 << 3.0;
    }
    void footOfPerpendicular()
    {
        QFETCH(KwVector, point);
        QFETCH(double, m);
        QFETCH(double, c);
        QFETCH(double, x);
        QFETCH(double, y);
        // The leading :: is needed because the test slot of the same name hides the free function.
        COMPARE_VECTOR(::footOfPerpendicular(point, m, c), x, y);
    }

    // Touching counts as crossing, even with an endpoint 5e-9 away. Parallel segments and
    // collinear ones with a gap do not cross, and the infinite lines meeting outside a segment is
    // not enough.
    void segmentsIntersect_data()
    {
        QTest::addColumn<KwVector>("a");
        QTest::addColumn<KwVector>("b");
        QTest::addColumn<KwVector>("c");
        QTest::addColumn<KwVector>("d");
        QTest::addColumn<bool>("crossing");
        QTest::newRow("diagonals cross") << KwVector(0, 0) << KwVector(2, 2) << KwVector(0, 2)
                                         << KwVector(2, 0) << true;
        QTest::newRow("shared endpoint") << KwVector(0, 0) << KwVector(1, 1) << KwVector(1, 1)
                                         << KwVector(3, 0) << true;
        QTest::newRow("endpoint within threshold")
            << KwVector(0, 0) << KwVector(1, 1) << KwVector(5, 5) << KwVector(1 + 5e-9, 1) << true;
        QTest::newRow("parallel") << KwVector(0, 0) << KwVector(1, 0) << KwVector(0, 1)
                                  << KwVector(1, 1) << false;
        QTest::newRow("plus sign") << KwVector(0, 0) << KwVector(2, 0) << KwVector(1, -1)
                                   << KwVector(1, 1) << true;
        QTest::newRow("line crosses beyond the segment")
            << KwVector(0, 0) << KwVector(1, 0) << KwVector(2, -1) << KwVector(2, 1) << false;
        QTest::newRow("collinear apart") << KwVector(0, 0) << KwVector(1, 0) << KwVector(2, 0)
                                         << KwVector(3, 0) << false;
    }
    void segmentsIntersect()
    {
        QFETCH(KwVector, a);
        QFETCH(KwVector, b);
        QFETCH(KwVector, c);
        QFETCH(KwVector, d);
        QFETCH(bool, crossing);
        QCOMPARE(::segmentsIntersect(a, b, c, d), crossing);
        // Swapping the segments, or the ends of both, must not change the answer.
        QCOMPARE(::segmentsIntersect(c, d, a, b), crossing);
        QCOMPARE(::segmentsIntersect(b, a, d, c), crossing);
    }

    void sortByX()
    {
        KwVector p[] = {KwVector(3, 0), KwVector(-1, 5), KwVector(2, 2), KwVector(0, 1)};
        QVector<KwVector *> order = {&p[0], &p[1], &p[2], &p[3]};
        std::sort(order.begin(), order.end(), compareByX);
        // The list holds pointers, so this compares addresses: only the order changes, and the
        // vectors stay where they are. By x the order is -1, 0, 2, 3.
        QCOMPARE(order, (QVector<KwVector *>{&p[1], &p[3], &p[2], &p[0]}));
        // std::sort needs a strict order, in which no element comes before itself.
        QVERIFY(!compareByX(&p[0], &p[0]));
    }

    void triangleArea_data()
    {
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        QTest::addColumn<double>("c");
        QTest::addColumn<double>("area");
        QTest::newRow("3-4-5") << 3.0 << 4.0 << 5.0 << 6.0;
        QTest::newRow("equilateral") << 1.0 << 1.0 << 1.0 << std::sqrt(3.0) / 4;
        // Heron's formula with half the perimeter, s = 8: sqrt(8 * 3 * 3 * 2) = sqrt(144) = 12.
        QTest::newRow("isosceles 5-5-6") << 5.0 << 5.0 << 6.0 << 12.0;
        QTest::newRow("flat") << 1.0 << 2.0 << 3.0 << 0.0;
        QTest::newRow("flat, rounding") << 0.1 << 0.2 << 0.3 << 0.0;
        // For sides 1, 1 and 10 the product in Heron's formula is 6*5*5*(-4), which is negative;
        // the area must be 0 and not the NaN of its root.
        QTest::newRow("impossible sides") << 1.0 << 1.0 << 10.0 << 0.0;
    }
    void triangleArea()
    {
        QFETCH(double, a);
        QFETCH(double, b);
        QFETCH(double, c);
        QFETCH(double, area);
        const double got = triangleAreaFromSides(a, b, c);
        QVERIFY2(near(got, area, tolerance), qPrintable(QString::number(got)));
    }

    // The index wraps round in both directions over five points. The % operator of C++ keeps the
    // sign of the dividend, so -6 % 5 is -1 and needs another 5 to become 4.
    void cyclicIndex_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QPointF>("point");
        QTest::newRow("first") << 0 << QPointF(0, 0);
        QTest::newRow("minus one is the last") << -1 << QPointF(4, 40);
        QTest::newRow("seven is the third") << 7 << QPointF(2, 20);
        QTest::newRow("minus six") << -6 << QPointF(4, 40);
        QTest::newRow("far below") << -1000001 << QPointF(4, 40);
    }
    void cyclicIndex()
    {
        QFETCH(int, index);
        QFETCH(QPointF, point);
        const QVector<QPointF> points = {{0, 0}, {1, 10}, {2, 20}, {3, 30}, {4, 40}};
        QCOMPARE(cyclicAt(points, index), point);
    }
    void cyclicIndexEmpty()
    {
        // Announced before the call: the test fails if the warning does not come. An empty list
        // has no length to wrap by, so a default point is returned.
        QTest::ignoreMessage(QtWarningMsg, "cyclicAt: empty list of points");
        QCOMPARE(cyclicAt(QVector<QPointF>(), 3), QPointF());
    }
};

KW_TEST_MAIN(TstVector)
#include "tst_vector.moc"
