/*
 * Checks how a typed text becomes a prepared function: its kind number, its programs, its
 * interval, its relation and the values it yields. Many cases go through prepared(), which enters
 * the text and calls prepare(), and then use valueOf() to select one program and evaluate it.
 * Cases that depend on angles pass the plane of an AnglePlane, declared before the function
 * because the function points to it. The cases on points, cis terms, completion and classification
 * call the single steps directly, some of them on token arrays. The algebra backend sits in one
 * shared KwAlgebra instance and is installed by initTestCase() before anything is prepared.
 */
#include "kwtest.h"

#include "graph/algebra/kwalgebra.h"
#include "graph/algebra/kwalgebrabackend.h"
#include "graph/constants/kwconstant.h"
#include "graph/constants/kwconstantset.h"
#include "graph/functions/kwfunction5.h"
#include "graph/plane/kwplane5.h"

#include <QtCore/QStandardPaths>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

#include <cmath>

namespace {

const QString theta(QChar(0x03B8));

// Returns the one named local, so that it can be handed out without a copy. This matters because
// the copy constructor does not carry the preparation flag, and several cases check isPrepared()
// on the result.
KwFunction5 prepared(const QString &text, KwPlane5 *plane = nullptr, bool space = false)
{
    KwFunction5 f(plane);
    f.options().setEntered(text);
    f.prepare(space);
    return f;
}

// The program has to be selected first, because evaluate() works on the current one. The result is
// read from y even for x = f(y) and r = f(theta), where the argument is still passed as x.
double valueOf(KwFunction5 &f, int programIndex, double x, double y = kwAbsentValue)
{
    f.selectProgram(programIndex, false);
    return f.evaluate(x, y).y;
}

// A plane whose angle system is the given one; no layout is needed for preparation.
struct AnglePlane
{
    // The cases use 0 for degrees, 1 for radians and 2 for gradians.
    explicit AnglePlane(int system)
    {
        KwOptionPlane5 o;
        o.setAngleSystem(system);
        plane.setOptions(&o);
    }
    KwPlane5 plane;
};

} // namespace

class TstFunctionPrepare : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void kinds_data();
    void kinds();
    void typedSpellings_data();
    void typedSpellings();
    void plusMinusBranches();
    void swappedProgram();
    void intervals_data();
    void intervals();
    void polarDefaultInterval();
    void inequationTest();
    void polarInequation();
    void solvedByAlgebra();
    void fourSignsInvalid();
    void pointFromText_data();
    void pointFromText();
    void cisExpansion();
    void completion_data();
    void completion();
    void classifySidesRules();
};

// A failure here makes Qt Test skip all the other cases, so a missing program is reported once
// with its reason instead of as many wrong kinds.
void TstFunctionPrepare::initTestCase()
{
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("mathomatic")).isEmpty(),
             "the mathomatic program is needed");
    KwAlgebra::instance().setBackend(std::make_unique<KwMathomaticBackend>());
}

void TstFunctionPrepare::kinds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");

    QTest::newRow("empty") << "" << 0;
    QTest::newRow("explicit") << "y=x^2" << 1;
    // A text without a relation is completed before it is classified: 2x+1 becomes y=2x+1, and the
    // plain number 3 below becomes y=3.
    QTest::newRow("completed explicit") << "2x+1" << 1;
    QTest::newRow("constant function") << "3" << 1;
    QTest::newRow("inverse") << "x=y^2" << 2;
    QTest::newRow("polar") << "r=2" + theta << 3;
    QTest::newRow("polar solved for angle") << theta + "=r" << 4;
    QTest::newRow("parametric") << "x=cos(t);y=sin(t)" << 5;
    QTest::newRow("parametric with interval") << "x=t;y=t^2;[0,5]" << 5;
    QTest::newRow("vectors") << "<1,2>+<3,4>" << 6;
    QTest::newRow("point list") << "(1,2)(3,4)" << 6;
    QTest::newRow("point list joined by p") << "(1,2)p(3,4)" << 7;
    // Fifth degree in both variables, so neither can be given by a formula and the relation stays
    // unsolved as kind 8. The circle in the next row can be solved for y and therefore counts as
    // explicit, kind 1.
    QTest::newRow("relation") << "x^5+x+y^5+y<1" << 8;
    QTest::newRow("inequation solved by algebra") << "x^2+y^2<1" << 1;
    QTest::newRow("complex root") << "z^3=1" << 9;
    QTest::newRow("slope field") << "y'=x*y" << 11;
    QTest::newRow("space triple") << "(1,2,3)" << 16;
    QTest::newRow("space curve") << "x=t;y=t^2;z=t^3" << 18;
    QTest::newRow("family with constant") << "y=a*x^2" << 1;
    // Kind 19 stands for texts that cannot be used: here a second interval, then a bracket pair
    // that does not match, then one equation too many.
    QTest::newRow("two intervals") << "y=x;[0,1];[2,3]" << 19;
    QTest::newRow("bad group") << "y=x;<0,1]" << 19;
    QTest::newRow("four equations") << "x=t;y=t;z=t;y=2" << 19;
}

void TstFunctionPrepare::kinds()
{
    QFETCH(QString, text);
    QFETCH(int, kind);
    KwFunction5 f = prepared(text);
    QCOMPARE(f.functionKind(), kind);
}

// Functions as teachers type them, with their values worked out apart, in radians.
void TstFunctionPrepare::typedSpellings_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("argument");
    QTest::addColumn<double>("value");

    const QString pi(QChar(0x03C0));
    QTest::newRow("circle, argument without brackets") << "r=2cos" + theta << 3 << 1.0 << 1.0806046117362795;
    QTest::newRow("cardioid") << "r=1+cos" + theta << 3 << 2.0 << 0.5838531634528576;
    // The argument ends at the plus sign: cos(1) + 1 = 1.5403, not cos(1 + 1) = -0.4161.
    QTest::newRow("function of theta then plus") << "r=cos" + theta + "+1" << 3 << 1.0 << 1.5403023058681398;
    // The 2 is taken as an exponent, so the value is sin(1)^2 = 0.7081 and not sin(2) = 0.9093.
    QTest::newRow("number after sin is its power") << "r=sin2" + theta << 3 << 1.0 << 0.7080734182735712;
    QTest::newRow("theta over a number") << "r=" + theta + "/2" << 3 << 2.0 << 1.0;
    QTest::newRow("number over theta") << "r=1/" + theta << 3 << 2.0 << 0.5;
    // The argument is theta alone, sin(2) / 2 = 0.4546; taking in the quotient would give sin(2/2)
    // = 0.8415.
    QTest::newRow("sin theta over theta") << "r=sin" + theta + "/" + theta << 3 << 2.0 << 0.45464871341284085;
    QTest::newRow("spiral of e") << "r=e^" + theta << 3 << 1.0 << 2.718281828459045;
    QTest::newRow("theta as a word") << "r=2costheta" << 3 << 1.0 << 1.0806046117362795;
    QTest::newRow("theta as a word alone") << "r=theta" << 3 << 2.0 << 2.0;
    QTest::newRow("pi typed as a letter") << "y=sin " + pi + "x" << 1 << 0.5 << 1.0;
    QTest::newRow("e to minus x") << "y=e^-x" << 1 << 1.0 << 0.36787944117144233;
    QTest::newRow("e to minus 2x") << "y=e^-2x" << 1 << 1.0 << 0.1353352832366127;
    // The minus applies to the whole power that follows: e^-(2^2) = e^-4 = 0.0183. Squaring the
    // negated x would give e^4, about 54.6.
    QTest::newRow("e to minus x squared") << "y=e^-x^2" << 1 << 2.0 << 0.01831563888873418;
    QTest::newRow("e to minus a bracket") << "y=e^-(x+1)" << 1 << 1.0 << 0.1353352832366127;
    // The exponent ends before the plus: 2^-2 + 1 = 1.25, whereas 2^(-2+1) would be 0.5.
    QTest::newRow("2 to minus x") << "y=2^-x+1" << 1 << 2.0 << 1.25;
    QTest::newRow("x to minus 1") << "y=x^-1" << 1 << 2.0 << 0.5;
    QTest::newRow("sine squared without a blank") << "y=sin^2x" << 1 << 1.0 << 0.7080734182735712;
    QTest::newRow("cosec squared without a blank") << "y=cosec^2x" << 1 << 1.0 << 1.4122829274373918;
    QTest::newRow("sine with a square sign") << QString::fromUtf8("y=sin\xC2\xB2x") << 1 << 1.0 << 0.7080734182735712;
    QTest::newRow("square sign") << QString::fromUtf8("y=x\xC2\xB2+1") << 1 << 2.0 << 5.0;
    QTest::newRow("cube sign") << QString::fromUtf8("y=x\xC2\xB3") << 1 << 2.0 << 8.0;
}

void TstFunctionPrepare::typedSpellings()
{
    QFETCH(QString, text);
    QFETCH(double, argument);
    QFETCH(double, value);
    // The expected values are in radians, so the angle system is fixed here; it also has to be
    // declared before f, which keeps a pointer to the plane.
    AnglePlane radians(1);
    KwFunction5 f = prepared(text, &radians.plane);
    QTEST(f.functionKind(), "kind");
    QVERIFY(f.isPrepared());
    QCOMPARE(f.programs().size(), 1);
    const double shown = valueOf(f, 0, argument);
    QVERIFY2(std::fabs(shown - value) < 1e-9, qPrintable(QString::number(shown, 'g', 12)));
    // Nothing in these texts is a constant with a slider of its own.
    QVERIFY(!f.usesConstants(0));
}

void TstFunctionPrepare::plusMinusBranches()
{
    KwFunction5 f = prepared(QStringLiteral("y=2x") + QChar(0x00B1) + QStringLiteral("1"));
    QCOMPARE(f.functionKind(), 1);
    QCOMPARE(f.programs().size(), 2);
    QVERIFY(f.severalPrograms());
    QVERIFY(f.isPrepared());
    // Program 0 takes the plus sign, 2*3 + 1 = 7, and program 1 the minus sign, 2*3 - 1 = 5.
    QCOMPARE(valueOf(f, 0, 3.0), 7.0);
    QCOMPARE(valueOf(f, 1, 3.0), 5.0);

    // Two signs: (+,+), (-,+), (+,-), (-,-), the first value for the first sign.
    const QString pm(QChar(0x00B1));
    KwFunction5 g = prepared(QStringLiteral("y=") + pm + QStringLiteral("10") + pm + QStringLiteral("1"));
    QCOMPARE(g.programs().size(), 4);
    // The program index works like a binary number whose lowest bit belongs to the first sign, a
    // set bit meaning minus. Index 1 gives -10 + 1 = -9 and index 2 gives 10 - 1 = 9.
    QCOMPARE(valueOf(g, 0, 0.0), 11.0);
    QCOMPARE(valueOf(g, 1, 0.0), -9.0);
    QCOMPARE(valueOf(g, 2, 0.0), 9.0);
    QCOMPARE(valueOf(g, 3, 0.0), -11.0);
}

void TstFunctionPrepare::swappedProgram()
{
    KwFunction5 f = prepared(QStringLiteral("x=y^2"));
    QVERIFY(f.components().isSolvedForX());
    // The first argument is the free variable whatever its name: 3 is put in for y, and the x
    // value 3^2 = 9 comes back in the y field.
    QCOMPARE(f.evaluate(3.0, kwAbsentValue).y, 9.0);
}

void TstFunctionPrepare::intervals_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<int>("lowEnd");
    QTest::addColumn<int>("highEnd");
    QTest::addColumn<bool>("excluded");

    // Stands for a side without a bound. The end codes expected in the rows are 1 for no bound, 6
    // for a bound that belongs to the interval, 7 for one that does not, and 2 for braces.
    const double big = 100000000000.0;
    QTest::newRow("closed") << "[0,5]" << true << 0.0 << 5.0 << 6 << 6 << false;
    QTest::newRow("open") << "(0,5)" << true << 0.0 << 5.0 << 7 << 7 << false;
    QTest::newRow("half open") << "[0,5)" << true << 0.0 << 5.0 << 6 << 7 << false;
    QTest::newRow("braces") << "{1,2}" << true << 1.0 << 2.0 << 2 << 2 << false;
    // When the bounds are exchanged their end codes go with them: 5 was closed and becomes the
    // closed upper end, 0 was open and becomes the open lower end.
    QTest::newRow("reversed swapped") << "[5,0)" << true << 0.0 << 5.0 << 7 << 6 << false;
    QTest::newRow("ascending relations") << QStringLiteral("0<t") + QChar(0x2264) + "5" << true << 0.0 << 5.0 << 7 << 6 << false;
    // Read from right to left this is 0 <= t < 5, so the lower end is closed and the upper end
    // open.
    QTest::newRow("descending relations") << QStringLiteral("5>t") + QChar(0x2265) + "0" << true << 0.0 << 5.0 << 6 << 7 << false;
    // The two relations must point the same way; 0<t>5 does not enclose t.
    QTest::newRow("mixed relations") << "0<t>5" << false << -big << big << 1 << 1 << false;
    // Unlike a bracketed pair, bounds given by relations are not exchanged, so 5<t<0 is invalid.
    QTest::newRow("bounds out of order") << "5<t<0" << false << -big << big << 1 << 1 << false;
    // An excluded value leaves both sides unbounded and is recorded apart from the interval.
    QTest::newRow("excluded value") << QStringLiteral("t") + QChar(0x2260) + "2" << true << -big << big << 1 << 1 << true;
    QTest::newRow("variable on the right") << QStringLiteral("3") + QChar(0x2265) + "t" << true << -big << 3.0 << 1 << 6 << false;
    QTest::newRow("lower bound") << "x>-2" << true << -2.0 << big << 7 << 1 << false;
    // With a variable on both sides there is no number to serve as a bound.
    QTest::newRow("two variables") << "x<t" << false << -big << big << 1 << 1 << false;
}

void TstFunctionPrepare::intervals()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(int, lowEnd);
    QFETCH(int, highEnd);
    QFETCH(bool, excluded);
    // Any valid function will do here, since the interval text is read separately by
    // parameterRange(). That call fills the range passed to it and also sets the function's own
    // domain, so both are compared.
    KwFunction5 f = prepared(QStringLiteral("y=x"));
    KwParameterRange range;
    f.parameterRange(range, text);
    QCOMPARE(f.isDomainValid(), valid);
    QCOMPARE(range.valid, valid);
    // For invalid texts only the flag is checked; the bounds in those rows of the table are never
    // compared.
    if (!valid)
        return;
    QCOMPARE(f.domainLow(), low);
    QCOMPARE(f.domainHigh(), high);
    QCOMPARE(f.domainLowEnd(), lowEnd);
    QCOMPARE(f.domainHighEnd(), highEnd);
    QCOMPARE(f.hasExcludedPoint(), excluded);
    if (excluded)
        QCOMPARE(f.excludedPoint(), 2.0);
}

// A polar function without a typed interval gets one full turn in the units of its plane: 360, 2pi
// or 400. The upper bound is kept both as a number and as the text that stands for it.
void TstFunctionPrepare::polarDefaultInterval()
{
    AnglePlane degrees(0);
    KwFunction5 f = prepared("r=" + theta, &degrees.plane);
    QCOMPARE(f.functionKind(), 3);
    QCOMPARE(f.domainLow(), 0.0);
    QCOMPARE(f.domainHigh(), 360.0);
    QCOMPARE(f.domainHighText(), QStringLiteral("360"));
    QCOMPARE(f.domainLowEnd(), 0);

    AnglePlane radians(1);
    KwFunction5 g = prepared("r=" + theta, &radians.plane);
    // 2 pi rounded to four decimals. It lies slightly above the exact 6.283185, so the turn is
    // complete.
    QCOMPARE(g.domainHigh(), 6.2832);
    QCOMPARE(g.domainHighText(), QStringLiteral("2pi"));

    AnglePlane gradians(2);
    KwFunction5 h = prepared("r=" + theta, &gradians.plane);
    QCOMPARE(h.domainHigh(), 400.0);
    QCOMPARE(h.domainHighText(), QStringLiteral("400"));

    // An interval typed with the function wins over the default.
    KwFunction5 k = prepared(QStringLiteral("y=x;[1,2)"));
    QCOMPARE(k.domainLow(), 1.0);
    QCOMPARE(k.domainHigh(), 2.0);
    QCOMPARE(k.domainHighEnd(), 7);
}

void TstFunctionPrepare::inequationTest()
{
    KwFunction5 f = prepared(QStringLiteral("y>x^2"));
    QCOMPARE(f.relation(), int(KwItem::Greater));
    // The last argument chooses the side: true asks whether the relation holds as typed, false
    // whether the point lies on the opposite side. At (0, 1) y>x^2 means 1 > 0, so only true is
    // satisfied; at (0, -1) it is the other way round.
    QVERIFY(!f.pointSatisfies(0.0, 1.0, false));
    QVERIFY(f.pointSatisfies(0.0, 1.0, true));
    // Only 0.00005 away from the boundary the point counts as lying on it, and both questions are
    // answered with yes.
    QVERIFY(f.pointSatisfies(0.0, 0.00005, false));
    QVERIFY(f.pointSatisfies(0.0, 0.00005, true));
    QVERIFY(f.pointSatisfies(0.0, -1.0, false));
    QVERIFY(!f.pointSatisfies(0.0, -1.0, true));

    // Undefined sides satisfy nothing.
    KwFunction5 g = prepared(QStringLiteral("y<sqrt(x)"));
    // sqrt(-4) has no value, so neither the relation nor its opposite may hold; otherwise the
    // undefined half of the plane would belong to one side.
    QVERIFY(!g.pointSatisfies(-4.0, 0.0, false));
    QVERIFY(!g.pointSatisfies(-4.0, 0.0, true));
    // An equation is no inequation.
    KwFunction5 h = prepared(QStringLiteral("y=x"));
    QVERIFY(!h.pointSatisfies(0.0, 5.0, false));
}

void TstFunctionPrepare::polarInequation()
{
    // r < theta in degrees: at (-1, 0) the angle is -180, so r = 1 is not below it.
    AnglePlane degrees(0);
    KwFunction5 f = prepared("r<" + theta, &degrees.plane);
    QCOMPARE(f.relation(), int(KwItem::Less));
    QVERIFY(f.components().isPolarForm());
    QVERIFY(f.pointSatisfies(-1.0, 0.0, false));
    QVERIFY(!f.pointSatisfies(-1.0, 0.0, true));
    // 1 < 90 holds, so the question for the opposite side is answered with no.
    QVERIFY(!f.pointSatisfies(0.0, 1.0, false)); // angle 90, radius 1
}

void TstFunctionPrepare::solvedByAlgebra()
{
    // The circle is solved for y by the algebra program into two branches.
    KwFunction5 f = prepared(QStringLiteral("x^2+y^2=25"));
    QVERIFY(f.isPrepared());
    QCOMPARE(f.programs().size(), 2);
    QList<double> values{valueOf(f, 0, 3.0), valueOf(f, 1, 3.0)};
    // The order in which the algebra delivers the branches is not part of the check. At x = 3 they
    // are -4 and 4, since 25 - 9 = 16.
    std::sort(values.begin(), values.end());
    QCOMPARE(values.at(0), -4.0);
    QCOMPARE(values.at(1), 4.0);
}

void TstFunctionPrepare::fourSignsInvalid()
{
    const QString pm(QChar(0x00B1));
    // Each sign doubles the number of programs, so four would need 2^4 = 16. Such a text is
    // refused as a whole: kind 19, no program at all and no preparation flag.
    KwFunction5 f = prepared("y=" + pm + "x" + pm + "1" + pm + "2" + pm + "3");
    QCOMPARE(f.functionKind(), 19);
    QVERIFY(f.programs().isEmpty());
    QVERIFY(!f.isPrepared());
}

void TstFunctionPrepare::pointFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("z");

    // A pair leaves z at 0. Text that cannot be read as a point, as in the last three rows, gives
    // the zero vector and no error, so a caller cannot tell it from a typed (0, 0, 0).
    QTest::newRow("pair") << "(1, 2)" << 1.0 << 2.0 << 0.0;
    QTest::newRow("vector of constants") << "<a, 2b, 3>" << 1.5 << -4.0 << 3.0;
    QTest::newRow("expressions") << "(1+1, 2^3, 4/8)" << 2.0 << 8.0 << 0.5;
    QTest::newRow("no brackets") << "1, 2" << 0.0 << 0.0 << 0.0;
    QTest::newRow("no comma") << "(1)" << 0.0 << 0.0 << 0.0;
    QTest::newRow("empty") << "" << 0.0 << 0.0 << 0.0;
}

void TstFunctionPrepare::pointFromText()
{
    QFETCH(QString, text);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, z);
    KwConstantSet set;
    // Slot 0 is a and slot 1 is b. With a = 3/2 and b = -2 the text <a, 2b, 3> gives 1.5, -4 and
    // 3. Values are entered as text and may be expressions themselves.
    set.constant(0)->setValue(QStringLiteral("3/2"));
    set.constant(1)->setValue(QStringLiteral("-2"));
    KwFunction5 f;
    f.options().setConstantSet(&set);
    // The function is not prepared here: reading a point needs the constant set only.
    const KwVector3D p = f.pointFromText(text);
    QCOMPARE(p.x, x);
    QCOMPARE(p.y, y);
    QCOMPARE(p.z, z);
}

void TstFunctionPrepare::cisExpansion()
{
    using namespace KwItem;
    AnglePlane degrees(0);
    KwFunction5 f(&degrees.plane);
    f.prepare(false); // takes the plane's angle system
    KwExecArray p;
    for (int code : {int(Z), int(Equals)})
        p.appendItem(code);
    p.appendItem(Number, 2.0);
    for (int code : {int(Multiply), int(Open), int(Cis), int(Open)})
        p.appendItem(code);
    p.appendItem(Number, 60.0);
    p.appendItem(Close);
    p.appendItem(Close);
    f.expandCis(p);
    // The ten items of z=2*(cis(60)) become thirteen: the factor 2 is multiplied into both the
    // cosine and the sine part, and one pair of brackets around the sum replaces the two pairs
    // there were.
    QCOMPARE(p.count(), 13);
    const int kinds[] = {Z, Equals, Open, Number, Multiply, Number, Plus, Number, Multiply, Number,
                         Multiply, I, Close};
    for (int i = 0; i < 13; ++i)
        QCOMPARE(p.kindAt(i), kinds[i]);
    // Item 3 is the factor, item 5 the cosine of 60 degrees and item 9 its sine.
    QCOMPARE(p.valueAt(3), 2.0);
    // The degree factor has eight decimals, so the cosine is 0.5 to about 1e-10.
    QVERIFY(std::abs(p.valueAt(5) - 0.5) < 1e-9);
    QVERIFY(std::abs(p.valueAt(9) - std::sqrt(3.0) / 2) < 1e-9);

    // Two terms expand from the left; a term at the end of the program stays.
    KwExecArray two;
    f.readExpression(QStringLiteral("z=(cis(90))+(cis(0))"), two);
    f.expandCis(two);
    QCOMPARE(two.countKind(Cis), 0);
    QCOMPARE(two.countKind(I), 2);
    KwExecArray last;
    f.readExpression(QStringLiteral("z=cis(90)"), last);
    const int before = last.count();
    f.expandCis(last);
    QCOMPARE(last.count(), before);
    QCOMPARE(last.countKind(Cis), 1);
}

void TstFunctionPrepare::completion_data()
{
    QTest::addColumn<QString>("text");
    // The item expected in front of the new equals sign. 0 marks texts that must stay as they are,
    // because they hold two variables or already have a relation.
    QTest::addColumn<int>("left");

    QTest::newRow("x gives y") << "2x+1" << int(KwItem::Y);
    QTest::newRow("y gives x") << "y^2" << int(KwItem::X);
    QTest::newRow("constant") << "3" << int(KwItem::Y);
    QTest::newRow("theta gives r") << "2" + theta << int(KwItem::R);
    QTest::newRow("r gives theta") << "r+1" << int(KwItem::Theta);
    QTest::newRow("cis gives z") << "2cis(60)" << int(KwItem::Z);
    QTest::newRow("mixed stays") << "x+y" << 0;
    QTest::newRow("relation stays") << "y=x" << 0;
}

void TstFunctionPrepare::completion()
{
    QFETCH(QString, text);
    QFETCH(int, left);
    KwFunction5 f;
    KwExecArray p;
    f.readExpression(text, p);
    const int before = p.count();
    f.completeEquation(p);
    if (left == 0) {
        QCOMPARE(p.count(), before);
        return;
    }
    // Two items are put in front, the missing variable and the equals sign; the typed items move
    // up behind them.
    QCOMPARE(p.count(), before + 2);
    QCOMPARE(p.kindAt(0), left);
    QCOMPARE(p.kindAt(1), int(KwItem::Equals));
}

void TstFunctionPrepare::classifySidesRules()
{
    KwFunction5 f;
    KwExecArray p;
    f.readExpression(QStringLiteral("r=2") + theta, p);
    // Classification takes two calls in this order: classifyVariables() marks the form and renames
    // the variables, and classifySides() then decides the kind from the renamed program.
    QCOMPARE(f.classifyVariables(p, false), 0); // polar, not yet valid
    QVERIFY(f.components().polar());
    QCOMPARE(p.kindAt(0), int(KwItem::Y)); // the radius is the second argument
    // Theta becomes the first argument. It stands at index 4 and not 3, because the product
    // implied between 2 and theta takes an item of its own.
    QCOMPARE(p.kindAt(4), int(KwItem::X));
    QCOMPARE(f.classifySides(p, false, 0), 1);
    QCOMPARE(f.functionKind(), 3);

    KwFunction5 g;
    g.readExpression(QStringLiteral("y>x^2"), p);
    g.classifyVariables(p, false);
    QCOMPARE(g.classifySides(p, false, 0), 1);
    QCOMPARE(g.relation(), int(KwItem::Greater));

    KwFunction5 again;
    again.readExpression(QStringLiteral("y=x+y"), p);
    again.classifySides(p, false, 0);
    // With y on both sides the equation gives no value for y directly, so it is not accepted as an
    // explicit function.
    QVERIFY(!again.components().isValid());

    KwFunction5 s;
    s.readExpression(QStringLiteral("s<x"), p);
    s.classifySides(p, false, 0);
    QVERIFY(!s.components().isValid());

    // One function reads the three equations in turn, and each mark is checked right after its own
    // equation.
    KwFunction5 t;
    t.readExpression(QStringLiteral("x=t^2"), p);
    t.classifyVariables(p, false);
    QVERIFY(t.components().xOfT());
    t.readExpression(QStringLiteral("y=sin(t)"), p);
    t.classifyVariables(p, false);
    QVERIFY(t.components().yOfT());
    t.readExpression(QStringLiteral("z=t"), p);
    t.classifyVariables(p, false);
    QVERIFY(t.components().zOfT());
}

KW_TEST_MAIN(TstFunctionPrepare)
#include "tst_functionprepare.moc"
