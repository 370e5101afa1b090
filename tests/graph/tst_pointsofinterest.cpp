#include "kwtest.h"
#include "kwtestcompare.h"
#include "tst_graphwidget_fixture.h"
#include "tst_pointsofinterest_sweep.h"

#include "foundation/units/kwangletext.h"
#include "graph/constants/kwconstant.h"
#include "graph/constants/kwconstantset.h"
#include "graph/functions/kwpointofinterest.h"
#include "graph/options/kwgraphoverlayoptions.h"
#include "graph/plane/kwplane5.h"
#include "kwtestgraph.h"

#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtTest/QtTest>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace {

KwPointOfInterest point(int type, double x, double y, double parameter = 0.0)
{
    KwPointOfInterest p;
    p.type = type;
    p.position = KwVector(x, y);
    p.parameter = parameter;
    return p;
}

// The functions the graph analyses and the crossings it finds, in the graph's text and
// in sympy's, all on -10 .. 10 in radians.
struct Analysed
{
    const char *graph;
    const char *sympy;
};
const Analysed analysed[] = {
    {"y=x^2-4", "x**2-4"},
    {"y=x^3-3x", "x**3-3*x"},
    {"y=sin(x)", "sin(x)"},
    {"y=exp(x)-2", "exp(x)-2"},
    {"y=(x-1)^2*(x+3)", "(x-1)**2*(x+3)"},
};
const Analysed crossingPairs[][2] = {
    {{"y=x^2", "x**2"}, {"y=x+1", "x+1"}},
    {{"y=sin(x)", "sin(x)"}, {"y=0.5", "S(1)/2"}},
    {{"y=x^3-3x", "x**3-3*x"}, {"y=x", "x"}},
};
const double slopePoints[] = {-2.5, -0.7, 0.3, 1.9};

// One run of sympy over the whole table: the real roots, extrema and y intercept of each
// function in the view, its slope at the slope points, and the crossings of each pair.
const char *const sympyScript = R"PY(
import json, sys
from sympy import *
x = symbols('x', real=True)
view = Interval(-10, 10)
table = json.loads(sys.stdin.read())
def values(s):
    return sorted(float(v) for v in s if v.is_real)
out = {"functions": [], "pairs": []}
for text in table["functions"]:
    f = sympify(text, locals={"x": x})
    d = diff(f, x)
    dd = diff(d, x)
    roots = values(solveset(f, x, view))
    extrema = []
    for c in values(solveset(d, x, view)):
        second = float(dd.subs(x, c))
        if second != 0:
            extrema.append([c, float(f.subs(x, c)), "min" if second > 0 else "max"])
    out["functions"].append({"roots": roots, "extrema": extrema,
                             "yIntercept": float(f.subs(x, 0)),
                             "slopes": [float(d.subs(x, p)) for p in table["slopePoints"]]})
for a, b in table["pairs"]:
    fa = sympify(a, locals={"x": x}); fb = sympify(b, locals={"x": x})
    xs = values(solveset(fa - fb, x, view))
    out["pairs"].append([[v, float(fa.subs(x, v))] for v in xs])
print(json.dumps(out))
)PY";

bool hasPoint(const QVector<KwPointOfInterest> &list, QVector<int> types, double x, double y,
              double xTolerance, double yTolerance)
{
    for (const KwPointOfInterest &p : list) {
        if (types.contains(p.type) && std::fabs(p.position.x - x) <= xTolerance
            && std::fabs(p.position.y - y) <= yTolerance)
            return true;
    }
    return false;
}


// The kinds a curve's own analysis lists (those of asymptotes other than vertical ones
// only when asked for, which no row does), and what the text of a point reads.
const QVector<int> listedKinds{1, 2, 3, 4, 6, 7, 9, 10, 11, 12, 16, 27, 28, 29};

// Points "kind:x:y kind:x:y ..." as expected.
struct Expected
{
    int kind;
    double x;
    double y;
};

QVector<Expected> expectedPoints(const QString &text)
{
    QVector<Expected> points;
    for (const QString &item : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList parts = item.split(QLatin1Char(':'));
        points.append({parts.value(0).toInt(), parts.value(1).toDouble(), parts.value(2, QStringLiteral("0")).toDouble()});
    }
    return points;
}

// The numbers a point's text shows (10 decimals, the most an annotation offers).
QStringList shownNumbers(const KwPointOfInterest &p, int angleSystem)
{
    QString text = p.coordinatesText(nullptr, angleSystem, false, 10);
    if (p.type == 27 || p.type == 28)
        return {text.section(QLatin1Char('='), 1).trimmed()};
    text.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
    QStringList numbers = text.split(QLatin1Char(','));
    for (QString &n : numbers)
        n = n.trimmed();
    return numbers;
}

// What is wrong with the points found against those expected inside the view less a
// margin at its ends (a place there may or may not be reached): a place missing, listed
// twice or listed where there is none, or a decimal shown that is not true. Empty when
// all is right.
QString comparePoints(const QVector<KwPointOfInterest> &all, const QString &expectedText, double low, double high,
                      int angleSystem, const QVector<int> &kinds)
{
    const double margin = 0.02 * (high - low);
    const auto inside = [&](double x) { return x > low + margin && x < high - margin; };
    QVector<KwPointOfInterest> found;
    for (const KwPointOfInterest &p : all)
        if (kinds.contains(p.type) && inside(p.position.x))
            found.append(p);
    QVector<bool> matched(found.size(), false);
    for (const Expected &e : expectedPoints(expectedText)) {
        if (!inside(e.x))
            continue;
        int hits = 0;
        for (int i = 0; i < found.size(); ++i) {
            const KwPointOfInterest &p = found.at(i);
            // The place by the coordinates the kind has (an asymptote has one).
            const double near = 1e-6 * (high - low);
            if (p.type != e.kind || (e.kind != 28 && std::fabs(p.position.x - e.x) > near)
                || (e.kind != 27 && std::fabs(p.position.y - e.y) > near * std::max(1.0, std::fabs(e.y))))
                continue;
            ++hits;
            matched[i] = true;
            const QStringList shown = shownNumbers(p, angleSystem);
            const QVector<double> truth = e.kind == 27 ? QVector<double>{e.x} : (e.kind == 28 ? QVector<double>{e.y}
                                                                                             : QVector<double>{e.x, e.y});
            for (int k = 0; k < truth.size(); ++k) {
                if (!KwTest::shownDigitsAreRight(shown.value(k), truth.at(k)))
                    return QStringLiteral("kind %1 at %2 shows %3 for %4").arg(e.kind).arg(e.x, 0, 'g', 17)
                        .arg(shown.value(k)).arg(truth.at(k), 0, 'g', 17);
            }
        }
        if (hits != 1)
            return QStringLiteral("kind %1 at (%2, %3) listed %4 times").arg(e.kind).arg(e.x, 0, 'g', 17)
                .arg(e.y, 0, 'g', 17).arg(hits);
    }
    for (int i = 0; i < found.size(); ++i)
        if (!matched.at(i))
            return QStringLiteral("kind %1 at (%2, %3) where there is none").arg(found.at(i).type)
                .arg(found.at(i).position.x, 0, 'g', 17).arg(found.at(i).position.y, 0, 'g', 17);
    return QString();
}

// A plane laid out on a 600 x 600 frame over low ... high in x (and -10 ... 10 in y).
struct LaidOutPlane
{
    LaidOutPlane(double low, double high, int angleSystem)
    {
        options.setDefaults(0, QStringLiteral("Graph"));
        options.setAngleSystem(angleSystem);
        GraphFixture::setRange(options.xOpt(), low, high);
        GraphFixture::setRange(options.yOpt(), -10, 10);
        options.xOpt().setMajor(QString::number((high - low) / 4));
        options.xOpt().setMinor(QString::number((high - low) / 20));
        QImage device(640, 640, QImage::Format_ARGB32);
        QPainter painter(&device);
        for (int rounds = 0; plane.layoutWithOptions(QRect(20, 20, 600, 600), &options, &painter) && rounds < 5; ++rounds) {
        }
    }
    KwOptionPlane5 options;
    KwPlane5 plane;
};

} // namespace

// Points of interest: their text form, names and display texts, how a remembered point
// is found again, and the points the graph finds against sympy's exact answers.
class TstPointsOfInterest : public QObject
{
    Q_OBJECT

private slots:
    void textForm();
    void kindNames();
    void displayTexts_data();
    void displayTexts();
    void rememberedPointsFoundAgain();
    void oldOptionBlocks_data();
    void oldOptionBlocks();
    void againstSympy();
    void maximumBesideAPole();
    void noTurningPointWhereTheSlopeNeverVanishes_data();
    void noTurningPointWhereTheSlopeNeverVanishes();
    void verticalAsymptotesOnlyAtPoles_data();
    void verticalAsymptotesOnlyAtPoles();
    void pointsToTheLastDecimal_data();
    void pointsToTheLastDecimal();
    void everyPlaceOnceAndTrue_data();
    void everyPlaceOnceAndTrue();
    void everyPlaceOfRandomCurves_data();
    void everyPlaceOfRandomCurves();
    void horizontalAsymptoteToTheLastDecimal_data();
    void horizontalAsymptoteToTheLastDecimal();
};

void TstPointsOfInterest::textForm()
{
    KwPointOfInterest p = point(8, 1.5, -0.25, 3);
    p.fn = 2;
    p.fn2 = 4;
    p.id = 7;
    const QString text = p.writeText();
    QCOMPARE(text, QStringLiteral("*PST*:POI4;px:1.5;py:-0.25;type:8;fn:2;fn2:4;id:7;parameter:3"));
    KwPointOfInterest back;
    back.readText(text);
    QCOMPARE(back.type, 8);
    QCOMPARE(back.fn, 2);
    QCOMPARE(back.fn2, 4);
    QCOMPARE(back.id, 7);
    QVERIFY(KwTest::samePoint(back.position, p.position));
    QCOMPARE(back.writeText(), text);

    // Another form leaves the point alone; missing numbers read as the empty value, and
    // a missing or absurd whole number keeps the field's default.
    KwPointOfInterest kept = point(6, 2, 3);
    kept.readText(QStringLiteral("*PST*:POI3;px:9;type:1"));
    QCOMPARE(kept.type, 6);
    KwPointOfInterest partial;
    partial.readText(QStringLiteral("*PST*:POI4;px:4;type:99999999999999;fn:x"));
    QCOMPARE(partial.position.x, 4.0);
    QCOMPARE(partial.position.y, 1000000000001.2);
    QCOMPARE(partial.type, 0);
    QCOMPARE(partial.fn, -1);
}

void TstPointsOfInterest::kindNames()
{
    QCOMPARE(point(6, 0, 0).kindName(false), QStringLiteral("Local Maximum"));
    QCOMPARE(point(30, 0, 0).kindName(false), QStringLiteral("Slope at"));
    QCOMPARE(point(3, 0, 0).kindName(false), QStringLiteral("Horizontal"));
    QCOMPARE(point(13, 0, 0).kindName(false), QString());
    QCOMPARE(point(13, 0, 0).kindName(true), QStringLiteral("Point on Plane"));
    QCOMPARE(point(15, 0, 0).kindName(true), QString());
    QCOMPARE(point(99, 0, 0).kindName(true), QString());
}

void TstPointsOfInterest::displayTexts_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("parameter");
    QTest::addColumn<int>("angleSystem");
    QTest::addColumn<QString>("text");
    const QString degree(QChar(0x00B0));
    QTest::newRow("vertical asymptote") << 27 << 2.0 << 0.0 << 0.0 << 0 << "x = 2";
    QTest::newRow("horizontal asymptote") << 28 << 0.0 << -1.5 << 0.0 << 0 << "y = -1.5";
    QTest::newRow("oblique asymptote") << 29 << 0.0 << 1.0 << 2.0 << 0 << "y = 2x + 1";
    QTest::newRow("pair near zero") << 1 << 0.0004 << 3.0 << 0.0 << 0 << "( 0 , 3 )";
    QTest::newRow("pair") << 7 << 1.25 << -4.0 << 0.0 << 1 << "( 1.25 , -4 )";
    QTest::newRow("negative polar radius") << 14 << -30.0 << -2.0 << 0.0 << 0
                                           << QString(QStringLiteral("( 2 , 150") + degree + QStringLiteral(" )"));
    QTest::newRow("polar from x and y") << 21 << 0.0 << 2.0 << 0.0 << 0
                                        << QString(QStringLiteral("( 2 , 90") + degree + QStringLiteral(" )"));
    QTest::newRow("polar in gradians") << 14 << 100.0 << 1.0 << 0.0 << 2 << "( 1 ,  )";
    QTest::newRow("complex") << 22 << 3.0 << 4.0 << 0.0 << 0 << "3 + 4i ";
    QTest::newRow("complex polar") << 23 << 0.0 << -3.0 << 0.0 << 0
                                   << QString(QStringLiteral("3 cis 270") + degree);
    QTest::newRow("point on a function") << 24 << 1.0 << 1.0 << 0.0 << 0 << "(?\?,?\?)";
    QTest::newRow("tangent overlay") << 17 << 1.0 << 1.0 << 0.0 << 0 << "(?\?,?\?)";
}

void TstPointsOfInterest::displayTexts()
{
    QFETCH(int, type);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, parameter);
    QFETCH(int, angleSystem);
    QFETCH(QString, text);
    QCOMPARE(point(type, x, y, parameter).coordinatesText(nullptr, angleSystem, false, 4), text);
}

void TstPointsOfInterest::rememberedPointsFoundAgain()
{
    GraphFixture g(-10, 10, 1);
    g.add(QStringLiteral("y=x^2"));
    g.add(QStringLiteral("y=x+a"));
    g.graph->scene().constantSet()->constant(0)->setValue(QStringLiteral("1"));
    g.add(QStringLiteral("y=1/x+a"), [](KwOptionFunction4 &o) { o.setHAsym(true); });
    g.paint(QSize(400, 400));
    KwGraphWidget &w = *g.graph;
    KwPointOfInterest crossing;
    for (const KwPointOfInterest &p : qAsConst(w.scene().view().intersections())) {
        if (p.fn == 0 && p.fn2 == 1 && p.position.x > 0)
            crossing = p;
    }
    QCOMPARE(crossing.type, 8);
    KwPointOfInterest remembered;
    remembered.readText(crossing.writeText());
    KwPointOfInterest asymptote;
    for (const KwPointOfInterest &p : qAsConst(w.scene().functions().at(2).pointsOfInterest())) {
        if (p.type == 28)
            asymptote = p;
    }
    QCOMPARE(asymptote.type, 28);
    QVERIFY(KwTest::near(asymptote.position.y, 1.0, 1e-6));

    // The constant moves: the crossing moves along, found by its number.
    w.scene().constantSet()->constant(0)->setValue(QStringLiteral("2"));
    w.scene().SetAllChange();
    g.paint(QSize(400, 400));
    const KwPointOfInterest moved = w.scene().updatePointOfInterest(remembered);
    QCOMPARE(moved.type, 8);
    QVERIFY(KwTest::near(moved.position.x, 2.0, 1e-8)); // x^2 = x + 2
    QVERIFY(KwTest::samePoint(moved.screenPoint, g.screen(2, 4), 0.5));
    // The horizontal asymptote is found again at its new value.
    const KwPointOfInterest level = w.scene().updatePointOfInterest(asymptote);
    QCOMPARE(level.type, 28);
    QVERIFY(KwTest::near(level.position.y, 2.0, 1e-6));
    // A point whose function is gone follows no function any more.
    KwPointOfInterest lost = point(6, 1, 1);
    lost.fn = 7;
    QCOMPARE(w.scene().updatePointOfInterest(lost).fn, -1);
}

void TstPointsOfInterest::oldOptionBlocks_data()
{
    QTest::addColumn<bool>("named");
    QTest::addColumn<QByteArray>("openTag");
    QTest::addColumn<int>("version");
    QTest::addColumn<QByteArray>("closeTag");
    QTest::addColumn<int>("cut");
    QTest::addColumn<bool>("taken");
    QTest::newRow("raw") << false << QByteArray("KwOptionPOI") << 1 << QByteArray("/KwOptionPOI/") << 0 << true;
    QTest::newRow("named") << true << QByteArray("KwOptionPOI") << 3 << QByteArray("/KwOptionPOI/") << 0 << true;
    QTest::newRow("other tag") << false << QByteArray("KwOptionPOX") << 1 << QByteArray("/KwOptionPOI/") << 0 << false;
    QTest::newRow("version 0") << false << QByteArray("KwOptionPOI") << 0 << QByteArray("/KwOptionPOI/") << 0 << false;
    QTest::newRow("other closing tag") << true << QByteArray("KwOptionPOI") << 1 << QByteArray("/KwOptionPOX/") << 0 << false;
    QTest::newRow("cut short") << false << QByteArray("KwOptionPOI") << 1 << QByteArray("/KwOptionPOI/") << 20 << false;
}

void TstPointsOfInterest::oldOptionBlocks()
{
    QFETCH(bool, named);
    QFETCH(QByteArray, openTag);
    QFETCH(int, version);
    QFETCH(QByteArray, closeTag);
    QFETCH(int, cut);
    QFETCH(bool, taken);
    // The old program's layout: counted 8-bit strings, little-endian numbers.
    QByteArray bytes;
    auto counted = [&](const QByteArray &text) {
        bytes.append(char(text.size()));
        bytes.append(text);
    };
    auto raw = [&](qint64 value, int size) {
        for (int i = 0; i < size; ++i)
            bytes.append(char((value >> (8 * i)) & 0xff));
    };
    counted(openTag);
    raw(version, 2);
    for (int i = 0; i < KwOptionPOI::FieldCount; ++i) {
        if (named)
            counted(QByteArray(KwOptionPOI::keys[i]));
        raw(i + 1, 4);
    }
    counted(closeTag);
    bytes.chop(cut);
    KwOptionPOI options;
    const KwOptionPOI before = options;
    QDataStream in(bytes);
    QCOMPARE(named ? readLegacyOptionPOINamed(in, options) : readLegacyOptionPOI(in, options), taken);
    for (int i = 0; i < KwOptionPOI::FieldCount; ++i)
        QCOMPARE(options.places[i], taken ? i + 1 : before.places[i]);
}

void TstPointsOfInterest::againstSympy()
{
    if (!QFile::exists(QStringLiteral("/usr/bin/python3")))
        QSKIP("/usr/bin/python3 is not installed");
    QProcess check;
    check.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral("import sympy")});
    check.waitForFinished(30000);
    if (check.exitCode() != 0)
        QSKIP("python3-sympy is not installed");

    QJsonObject table;
    QJsonArray functions, pairs, slopes;
    for (const Analysed &a : analysed)
        functions.append(QLatin1String(a.sympy));
    for (const auto &pair : crossingPairs)
        pairs.append(QJsonArray{QLatin1String(pair[0].sympy), QLatin1String(pair[1].sympy)});
    for (double s : slopePoints)
        slopes.append(s);
    table.insert(QStringLiteral("functions"), functions);
    table.insert(QStringLiteral("pairs"), pairs);
    table.insert(QStringLiteral("slopePoints"), slopes);
    QProcess sympy;
    sympy.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QLatin1String(sympyScript)});
    QVERIFY(sympy.waitForStarted());
    sympy.write(QJsonDocument(table).toJson(QJsonDocument::Compact));
    sympy.closeWriteChannel();
    QVERIFY(sympy.waitForFinished(120000));
    QVERIFY2(sympy.exitCode() == 0, sympy.readAllStandardError().constData());
    const QJsonObject exact = QJsonDocument::fromJson(sympy.readAllStandardOutput()).object();
    const QJsonArray exactFunctions = exact.value(QStringLiteral("functions")).toArray();
    QCOMPARE(exactFunctions.size(), int(sizeof(analysed) / sizeof(analysed[0])));

    for (int k = 0; k < exactFunctions.size(); ++k) {
        GraphFixture g(-10, 10, 1);
        g.add(QLatin1String(analysed[k].graph));
        g.paint(QSize(600, 600));
        const KwFunction5 &f = g.graph->scene().functions()[0];
        const QVector<KwPointOfInterest> &found = f.pointsOfInterest();
        const QJsonObject e = exactFunctions.at(k).toObject();
        const QString name = QLatin1String(analysed[k].graph);
        // A root where the curve only touches the axis is its turning point there.
        for (const QJsonValue &root : e.value(QStringLiteral("roots")).toArray())
            QVERIFY2(hasPoint(found, {2, 11}, root.toDouble(), 0.0, 1e-8, 1e-6)
                         || hasPoint(found, {6, 7}, root.toDouble(), 0.0, 1e-5, 1e-8),
                     qPrintable(QStringLiteral("%1: no root at %2").arg(name).arg(root.toDouble(), 0, 'g', 17)));
        const double yIntercept = e.value(QStringLiteral("yIntercept")).toDouble();
        QVERIFY2(hasPoint(found, {1}, 0.0, yIntercept, 1e-12, 1e-10), qPrintable(name));
        for (const QJsonValue &v : e.value(QStringLiteral("extrema")).toArray()) {
            const QJsonArray m = v.toArray();
            const int kind = m.at(2).toString() == QLatin1String("max") ? 6 : 7;
            QVERIFY2(hasPoint(found, {kind}, m.at(0).toDouble(), m.at(1).toDouble(), 1e-5, 1e-8),
                     qPrintable(QStringLiteral("%1: no %2 at %3").arg(name, m.at(2).toString()).arg(m.at(0).toDouble())));
        }
        const QJsonArray exactSlopes = e.value(QStringLiteral("slopes")).toArray();
        for (int i = 0; i < exactSlopes.size(); ++i) {
            const double mine = f.slope(slopePoints[i]);
            QVERIFY2(KwTest::near(mine, exactSlopes.at(i).toDouble(), 1e-5),
                     qPrintable(QStringLiteral("%1: slope %2 at %3, sympy %4").arg(name).arg(mine, 0, 'g', 12)
                                    .arg(slopePoints[i]).arg(exactSlopes.at(i).toDouble(), 0, 'g', 12)));
        }
    }

    const QJsonArray exactPairs = exact.value(QStringLiteral("pairs")).toArray();
    for (int k = 0; k < exactPairs.size(); ++k) {
        GraphFixture g(-10, 10, 1);
        g.add(QLatin1String(crossingPairs[k][0].graph));
        g.add(QLatin1String(crossingPairs[k][1].graph));
        g.paint(QSize(600, 600));
        const QVector<KwPointOfInterest> &found = g.graph->scene().view().intersections();
        const QJsonArray crossings = exactPairs.at(k).toArray();
        QCOMPARE(found.size(), crossings.size());
        for (const QJsonValue &v : crossings) {
            const QJsonArray c = v.toArray();
            QVERIFY2(hasPoint(found, {8}, c.at(0).toDouble(), c.at(1).toDouble(), 1e-8, 1e-8),
                     qPrintable(QStringLiteral("%1 and %2: no crossing at %3")
                                    .arg(QLatin1String(crossingPairs[k][0].graph), QLatin1String(crossingPairs[k][1].graph))
                                    .arg(c.at(0).toDouble(), 0, 'g', 17)));
        }
        // The crossing the issue names: (1 - sqrt 5)/2 and (1 + sqrt 5)/2.
        if (k == 0) {
            QVERIFY(hasPoint(found, {8}, (1 - std::sqrt(5.0)) / 2, (3 - std::sqrt(5.0)) / 2, 1e-8, 1e-8));
            QVERIFY(hasPoint(found, {8}, (1 + std::sqrt(5.0)) / 2, (3 + std::sqrt(5.0)) / 2, 1e-8, 1e-8));
            // Each crossing is also on both functions' own lists.
            QCOMPARE(g.graph->scene().functions().at(0).crossings().size(), 2);
            QCOMPARE(g.graph->scene().functions().at(1).crossings().at(0).fn, 1);
            QCOMPARE(g.graph->scene().functions().at(1).crossings().at(0).fn2, 0);
        }
    }
}

// The first secant step from the sample beside the maximum stops short of it, the slope
// there still of the sample's sign: the maximum is found all the same, once.
void TstPointsOfInterest::maximumBesideAPole()
{
    GraphFixture g(-10, 10, 1);
    g.add(QStringLiteral("y=(x^2-1)/(x-2)"));
    g.paint(QSize(600, 600));
    QStringList shown;
    for (const KwPointOfInterest &p : g.graph->scene().functions().at(0).pointsOfInterest()) {
        if (p.type == 6)
            shown << p.coordinatesText(&g.graph->scene().options().poi(), 1, false, 3);
    }
    // sympy: solve(diff((x**2-1)/(x-2), x)) gives 2 - sqrt(3) = 0.267949..., where the
    // value is 4 - 2*sqrt(3) = 0.535898...
    QCOMPARE(shown, QStringList{"( 0.268 , 0.536 )"});
}

void TstPointsOfInterest::noTurningPointWhereTheSlopeNeverVanishes_data()
{
    QTest::addColumn<QString>("text");
    // The slope changes its sign across the pole, where the curve has no turn. (At a
    // corner, where it jumps from -1 to 1, the curve has a turn: everyPlaceOnceAndTrue.)
    QTest::newRow("even pole") << "y=1/x^2";
}

// Where the sampled slope changes its sign across a pole, the search for the turning
// point finds none, and leaves no turning or horizontal point anywhere.
void TstPointsOfInterest::noTurningPointWhereTheSlopeNeverVanishes()
{
    QFETCH(QString, text);
    GraphFixture g(-5, 5, 1);
    g.add(text);
    g.paint(QSize(600, 600));
    for (const KwPointOfInterest &p : g.graph->scene().functions().at(0).pointsOfInterest()) {
        QVERIFY2(p.type != 3 && p.type != 4 && p.type != 6 && p.type != 7,
                 qPrintable(QStringLiteral("kind %1 at (%2, %3)").arg(p.type).arg(p.position.x, 0, 'g', 12)
                                .arg(p.position.y, 0, 'g', 12)));
    }
}

void TstPointsOfInterest::verticalAsymptotesOnlyAtPoles_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("angleSystem");
    // x minimum, x maximum, y minimum, y maximum.
    QTest::addColumn<QVector<double>>("view");
    // Where the function has a pole in the view: an asymptote may stand only there.
    QTest::addColumn<QVector<double>>("poles");
    // Whether each of those poles is marked.
    QTest::addColumn<bool>("allMarked");
    const double halfPi = 1.5707963267948966;
    const QVector<double> wide{-10, 10, -10, 10};
    // sympy: singularities(1/x, x) gives {0}.
    QTest::newRow("1/x") << "y=1/x" << 1 << wide << QVector<double>{0} << true;
    // sympy: singularities(tan(x), x, Interval(-3, 3)) gives {-pi/2, pi/2}.
    QTest::newRow("tan x") << "y=tan(x)" << 1 << QVector<double>{-3, 3, -10, 10}
                           << QVector<double>{-halfPi, halfPi} << true;
    // sympy: over Interval(-10, 10) it gives +-pi/2, +-3pi/2, +-5pi/2.
    QTest::newRow("tan x wide") << "y=tan(x)" << 1 << wide
                                << QVector<double>{-5 * halfPi, -3 * halfPi, -halfPi, halfPi, 3 * halfPi, 5 * halfPi}
                                << true;
    // In degrees the poles lie at odd multiples of 90.
    QTest::newRow("tan x degrees") << "y=tan(x)" << 0 << QVector<double>{-360, 360, -10, 10}
                                   << QVector<double>{-270, -90, 90, 270} << true;
    // sympy: singularities((x**2-1)/(x-2), x) gives {2}.
    QTest::newRow("(x^2-1)/(x-2)") << "y=(x^2-1)/(x-2)" << 1 << wide << QVector<double>{2} << true;
    // sympy: singularities(1/(x**2-1), x) gives {-1, 1}.
    QTest::newRow("1/(x^2-1)") << "y=1/(x^2-1)" << 1 << QVector<double>{-3, 3, -10, 10}
                               << QVector<double>{-1, 1} << true;
    // sympy: singularities(x/(x**2-4), x) gives {-2, 2}.
    QTest::newRow("x/(x^2-4)") << "y=x/(x^2-4)" << 1 << wide << QVector<double>{-2, 2} << true;
    // sympy: singularities(1/cos(x), x, Interval(-10, 10)) gives +-pi/2, +-3pi/2, +-5pi/2.
    QTest::newRow("1/cos x") << "y=1/cos(x)" << 1 << wide
                             << QVector<double>{-5 * halfPi, -3 * halfPi, -halfPi, halfPi, 3 * halfPi, 5 * halfPi}
                             << true;
    // Poles of even order (sympy: singularities gives {0}, {1} and the odd multiples of
    // pi/2), where the curve leaves the view and comes back on the same side: the walk
    // over the samples does not place them. A break beside the pole of 1/x^2 once gave
    // an asymptote at x = 0.385, where the curve is at 6.74 in view, and the breaks of
    // tan^2 x and 1/(x-1)^2 one each where the curve comes back into view.
    QTest::newRow("1/x^2") << "y=1/x^2" << 1 << QVector<double>{-3, 3, -10, 10} << QVector<double>{0} << false;
    QTest::newRow("1/(x-1)^2") << "y=1/(x-1)^2" << 1 << wide << QVector<double>{1} << false;
    QTest::newRow("tan^2 x") << "y=tan(x)^2" << 1 << wide
                             << QVector<double>{-5 * halfPi, -3 * halfPi, -halfPi, halfPi, 3 * halfPi, 5 * halfPi}
                             << false;
    // sympy: singularities(log(Abs(x)), x) gives {0}; both sides run down out of view.
    QTest::newRow("ln|x|") << "y=ln(abs(x))" << 1 << QVector<double>{-3, 3, -10, 10} << QVector<double>{0} << false;

    // Continuous curves that leave the view and come back (sympy: singularities gives
    // the empty set for each). x^5 - 5x^3 dips below -10 between 1.60103 and 1.84835
    // (sympy: the real roots of x**5-5*x**3+10; the minimum is -6*sqrt(3) = -10.39 at
    // sqrt(3)), leaving the view steeply: its break once gave asymptotes at +-1.601.
    QTest::newRow("x^5-5x^3") << "y=x^5-5x^3" << 1 << QVector<double>{-3, 3, -10, 10} << QVector<double>{} << true;
    QTest::newRow("x^5-5x^3 wide") << "y=x^5-5x^3" << 1 << wide << QVector<double>{} << true;
    QTest::newRow("x^3 small y range") << "y=x^3" << 1 << QVector<double>{-3, 3, -1, 1} << QVector<double>{} << true;
    QTest::newRow("100 sin x") << "y=100sin(x)" << 1 << QVector<double>{-50, 50, -10, 10} << QVector<double>{} << true;
    QTest::newRow("100 sin x near") << "y=100sin(x)" << 1 << wide << QVector<double>{} << true;
    QTest::newRow("10 sin 5x") << "y=10sin(5x)" << 1 << QVector<double>{-10, 10, -5, 5} << QVector<double>{} << true;
    QTest::newRow("e^x small y range") << "y=e^x" << 1 << QVector<double>{-3, 3, -1, 1} << QVector<double>{} << true;
    QTest::newRow("x^4-10x^2") << "y=x^4-10x^2" << 1 << QVector<double>{-30, 30, -10, 10} << QVector<double>{} << true;
    QTest::newRow("x^4-10x^2 near") << "y=x^4-10x^2" << 1 << wide << QVector<double>{} << true;
}

// The vertical asymptotes a graph finds stand at poles of the function only, each pole
// of a marked kind with one; a curve that merely leaves the view and comes back has none.
void TstPointsOfInterest::verticalAsymptotesOnlyAtPoles()
{
    QFETCH(QString, text);
    QFETCH(int, angleSystem);
    QFETCH(QVector<double>, view);
    QFETCH(QVector<double>, poles);
    QFETCH(bool, allMarked);
    GraphFixture g(-10, 10, angleSystem);
    KwOptionGraph4 options = g.graph->scene().options();
    KwOptionPlane5 &plane = options.plane();
    GraphFixture::setRange(plane.xOpt(), view[0], view[1]);
    GraphFixture::setRange(plane.yOpt(), view[2], view[3]);
    for (KwOptionAxis5 *axis : {&plane.xOpt(), &plane.yOpt()}) {
        const double major = (axis->max().toDouble() - axis->min().toDouble()) / 4;
        axis->setMajor(QString::number(major));
        axis->setMinor(QString::number(major / 5));
    }
    g.graph->scene().applyOptions(&options);
    g.add(text, [](KwOptionFunction4 &o) { o.setVAsym(true); });
    const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
    KwTest::saveImage(g.paint(QSize(600, 600)), QStringLiteral("pointsofinterest_asymptotes_") + tag);
    const double tolerance = (view[1] - view[0]) * 1e-6;
    QVector<double> marked;
    for (const KwPointOfInterest &p : g.graph->scene().functions().at(0).pointsOfInterest()) {
        if (p.type != 27)
            continue;
        const bool atPole = std::any_of(poles.cbegin(), poles.cend(),
                                        [&](double x) { return std::fabs(p.position.x - x) <= tolerance; });
        QVERIFY2(atPole, qPrintable(QStringLiteral("asymptote at x = %1").arg(p.position.x, 0, 'g', 12)));
        marked << p.position.x;
    }
    if (!allMarked)
        return;
    for (double pole : poles) {
        const bool found = std::any_of(marked.cbegin(), marked.cend(),
                                       [&](double x) { return std::fabs(x - pole) <= tolerance; });
        QVERIFY2(found, qPrintable(QStringLiteral("no asymptote at the pole %1").arg(pole, 0, 'g', 12)));
    }
}

void TstPointsOfInterest::pointsToTheLastDecimal_data()
{
    QTest::addColumn<QStringList>("entered");
    // The kind of point (8 a crossing of the two functions) and the point by sympy
    // (nsolve, 40 digits).
    QTest::addColumn<int>("kind");
    QTest::addColumn<QPointF>("point");
    QTest::newRow("x intercept of 1/x - 0.3") << QStringList{"y=1/x-0.3"} << 2 << QPointF(10.0 / 3, 0);
    QTest::newRow("x intercept of sqrt x - 1.5") << QStringList{"y=sqrt(x)-1.5"} << 2 << QPointF(2.25, 0);
    QTest::newRow("minimum of x^3 - 3x + 1") << QStringList{"y=x^3-3x+1"} << 7 << QPointF(1, -1);
    QTest::newRow("minimum of x^4 - 4x^2 + 1") << QStringList{"y=x^4-4x^2+1"} << 7 << QPointF(M_SQRT2, -3);
    QTest::newRow("inflection of x^4 - 4x^2 + 1") << QStringList{"y=x^4-4x^2+1"} << 12
                                                  << QPointF(-std::sqrt(2.0 / 3), -11.0 / 9);
    // ln x = x - 2 at 3.14619322062058259, where y = 1.14619322062058259.
    QTest::newRow("crossing of ln x and x - 2") << QStringList{"y=ln(x)", "y=x-2"} << 8
                                                << QPointF(3.1461932206205826, 1.1461932206205826);
}

// Points of interest placed to every decimal a text may show of them (ten, the most an
// annotation offers), not where a search stopped within 1e-8 of the value or the slope
// (the minimum of x^3 - 3x + 1 at 0.99999965, the root of 1/x - 0.3 at 3.33333323).
void TstPointsOfInterest::pointsToTheLastDecimal()
{
    QFETCH(QStringList, entered);
    QFETCH(int, kind);
    QFETCH(QPointF, point);
    GraphFixture g(-10, 10, 1);
    for (const QString &text : entered)
        g.add(text);
    g.paint(QSize(600, 600));
    const QVector<KwPointOfInterest> &found = kind == 8 ? g.graph->scene().view().intersections() : g.graph->scene().functions()[0].pointsOfInterest();
    double nearest = 1e300;
    for (const KwPointOfInterest &p : found) {
        if (p.type == kind)
            nearest = std::min(nearest, std::hypot(p.position.x - point.x(), p.position.y - point.y()));
    }
    QVERIFY2(nearest <= 5e-11, qPrintable(QStringLiteral("nearest %1 away").arg(nearest, 0, 'g', 3)));
}


void TstPointsOfInterest::everyPlaceOnceAndTrue_data()
{
    QTest::addColumn<QStringList>("entered");
    QTest::addColumn<int>("angleSystem");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    // Every point each function lists in the view (kind:x:y), and the crossings.
    QTest::addColumn<QStringList>("points");
    QTest::addColumn<QString>("crossings");
    // Values by sympy (solve, diff) and mpmath to 24 digits; pi/2 = 1.57079632679489661923132.
    const QString halfPi = QStringLiteral("1.57079632679489661923132"), pi = QStringLiteral("3.14159265358979323846264");
    const QString threeHalvesPi = QStringLiteral("4.71238898038468985769397"), twoPi = QStringLiteral("6.28318530717958647692529");
    const QString fiveHalvesPi = QStringLiteral("7.85398163397448309615661"), threePi = QStringLiteral("9.42477796076937971538793");
    // Points of a kind at +-x, of one value.
    const auto mirrored = [](const QString &kind, const QStringList &at, const QString &y) {
        QStringList items;
        for (const QString &x : at)
            items << kind + QLatin1Char(':') + x + QLatin1Char(':') + y << kind + QStringLiteral(":-") + x + QLatin1Char(':') + y;
        return items.join(QLatin1Char(' '));
    };
    // The corner of |x - 2| - 3 is its minimum.
    QTest::newRow("corner of abs(x-2)-3") << QStringList{"y=abs(x-2)-3"} << 1 << -10.0 << 10.0
                                          << QStringList{"1:0:-1 2:-1:0 7:2:-3 2:5:0"} << "";
    // |x^2 - 4| has minima on the axis at its corners and a maximum at 0.
    QTest::newRow("corners of abs(x^2-4)") << QStringList{"y=abs(x^2-4)"} << 1 << -10.0 << 10.0
                                           << QStringList{"1:0:4 6:0:4 7:-2:0 2:-2:0 7:2:0 2:2:0"} << "";
    QTest::newRow("flat inflection of (x-2)^3+1") << QStringList{"y=(x-2)^3+1"} << 1 << -10.0 << 10.0
                                                  << QStringList{"1:0:-7 2:1:0 4:2:1"} << "";
    // x^4 - 2x^3: f'' = 12x(x - 1), a flat inflection on the axis at 0, another at 1.
    QTest::newRow("inflections of x^4-2x^3") << QStringList{"y=x^4-2x^3"} << 1 << -10.0 << 10.0
                                             << QStringList{"1:0:0 2:0:0 4:0:0 12:1:-1 7:1.5:-1.6875 2:2:0"} << "";
    // f'' = 6x^2 - 6; the turns where x^3 - 3x + 1 = 0 (2cos 160, 2cos 80, 2cos 40 degrees).
    QTest::newRow("inflections of 0.5x^4-3x^2+2x")
        << QStringList{"y=0.5x^4-3x^2+2x"} << 1 << -10.0 << 10.0
        << QStringList{"1:0:0 2:-2.73205080756887729352745:0 7:-1.87938524157181676810822:-8.11721119171465925776951 "
                       "12:-1:-4.5 2:0:0 6:0.347296355333860697703433:0.340022395358516198717478 "
                       "2:0.732050807568877293527446:0 12:1:-0.5 7:1.53208888623795607040479:-1.22281120364385694094797 2:2:0"}
        << "";
    QTest::newRow("inflection of atan x") << QStringList{"y=atan(x)"} << 1 << -10.0 << 10.0
                                          << QStringList{"1:0:0 2:0:0 12:0:0"} << "";
    QTest::newRow("tan x in degrees") << QStringList{"y=tan(x)"} << 0 << -360.0 << 360.0
                                      << QStringList{"27:-270 27:-90 27:90 27:270 2:-180:0 12:-180:0 1:0:0 2:0:0 12:0:0 "
                                                     "2:180:0 12:180:0"} << "";
    // sqrt x ends on x/4 at the origin; they cross again at (16, 4), out of view.
    QTest::newRow("sqrt x ends on x/4") << QStringList{"y=sqrt(x)", "y=x/4"} << 1 << -10.0 << 10.0
                                        << QStringList{"1:0:0 2:0:0", "1:0:0 2:0:0"} << "8:0:0";
    // acos(x/2) ends at (-2, pi) and on the axis at (2, 0), with no asymptote.
    QTest::newRow("acos(x/2) ends") << QStringList{"y=acos(x/2)"} << 1 << -10.0 << 10.0
                                    << QStringList{"1:0:" + halfPi + " 12:0:" + halfPi + " 2:2:0"} << "";
    // No piece of the second passes x = 0; the pieces meet at (1, 1).
    QTest::newRow("pieces") << QStringList{"y=2-x;x<1", "y=x^2;x>=1"} << 1 << -10.0 << 10.0
                            << QStringList{"1:0:2", ""} << "8:1:1";
    // x ln x only comes close to (0, 0), where it has no value.
    QTest::newRow("x ln x") << QStringList{"y=x ln(x)"} << 1 << -10.0 << 10.0
                            << QStringList{"7:0.367879441171442321595524:-0.367879441171442321595524 2:1:0"} << "";
    QTest::newRow("inflection of arcsin x") << QStringList{"y=arcsin(x)"} << 1 << -2.0 << 2.0
                                            << QStringList{"1:0:0 2:0:0 12:0:0"} << "";
    QTest::newRow("tan x") << QStringList{"y=tan(x)"} << 1 << -10.0 << 10.0
                           << QStringList{mirrored("27", {halfPi, threeHalvesPi, fiveHalvesPi}, "0") + " 1:0:0 2:0:0 12:0:0 "
                                          + mirrored("2", {pi, twoPi, threePi}, "0") + ' '
                                          + mirrored("12", {pi, twoPi, threePi}, "0")} << "";
    QTest::newRow("sec x") << QStringList{"y=sec(x)"} << 1 << -10.0 << 10.0
                           << QStringList{mirrored("27", {halfPi, threeHalvesPi, fiveHalvesPi}, "0") + " 1:0:1 7:0:1 "
                                          + mirrored("6", {pi, threePi}, "-1") + ' ' + mirrored("7", {twoPi}, "1")} << "";
    QTest::newRow("cosec x") << QStringList{"y=cosec(x)"} << 1 << -10.0 << 10.0
                             << QStringList{mirrored("27", {pi, twoPi, threePi}, "0") + " 27:0 7:" + halfPi + ":1 6:-" + halfPi
                                            + ":-1 6:" + threeHalvesPi + ":-1 7:-" + threeHalvesPi + ":1 7:" + fiveHalvesPi
                                            + ":1 6:-" + fiveHalvesPi + ":-1"} << "";
    QTest::newRow("cot x") << QStringList{"y=cot(x)"} << 1 << -10.0 << 10.0
                           << QStringList{mirrored("27", {pi, twoPi, threePi}, "0") + " 27:0 "
                                          + mirrored("2", {halfPi, threeHalvesPi, fiveHalvesPi}, "0") + ' '
                                          + mirrored("12", {halfPi, threeHalvesPi, fiveHalvesPi}, "0")} << "";
    QTest::newRow("1/x^2") << QStringList{"y=1/x^2"} << 1 << -10.0 << 10.0 << QStringList{"27:0"} << "";
    // x^3 - x turns at -+1/sqrt 3 = 0.577350269189625764509149.
    QTest::newRow("turns of x^3-x")
        << QStringList{"y=x^3-x"} << 1 << -10.0 << 10.0
        << QStringList{"1:0:0 2:-1:0 6:-0.577350269189625764509149:0.384900179459750509672766 2:0:0 12:0:0 "
                       "7:0.577350269189625764509149:-0.384900179459750509672766 2:1:0"} << "";
    QTest::newRow("minimum of (x-2)^2+3") << QStringList{"y=(x-2)^2+3"} << 1 << -10.0 << 10.0
                                          << QStringList{"1:0:7 7:2:3"} << "";
    // -0.5(x + 1)(x - 2)^2 written out: a root of even order at 2.
    QTest::newRow("root of even order") << QStringList{"y=-0.5x^3+1.5x^2-2"} << 1 << -10.0 << 10.0
                                        << QStringList{"1:0:-2 2:-1:0 7:0:-2 12:1:-1 6:2:0 2:2:0"} << "";
    QTest::newRow("vertical inflection of x^(1/3)") << QStringList{"y=x^(1/3)"} << 1 << -10.0 << 10.0
                                                    << QStringList{"1:0:0 2:0:0 10:0:0"} << "";
    QTest::newRow("ends of sqrt(9-x^2)") << QStringList{"y=sqrt(9-x^2)"} << 1 << -10.0 << 10.0
                                         << QStringList{"1:0:3 6:0:3 2:-3:0 2:3:0"} << "";
    QTest::newRow("ln x") << QStringList{"y=ln(x)"} << 1 << -10.0 << 10.0 << QStringList{"27:0 2:1:0"} << "";
    // (x^3 - 1)/(x - 1) is x^2 + x + 1 but for the point (1, 3) left out of it.
    QTest::newRow("hole of (x^3-1)/(x-1)") << QStringList{"y=(x^3-1)/(x-1)"} << 1 << -10.0 << 10.0
                                           << QStringList{"1:0:1 7:-0.5:0.75 16:1:3"} << "";
    // Removable holes: each listed once at its limit, and beside it none of the turns
    // and inflections rounding makes where numerator and divisor both nearly vanish.
    QTest::newRow("hole of (x^2-9)/(x+3)") << QStringList{"y=(x^2-9)/(x+3)"} << 1 << -10.0 << 10.0
                                           << QStringList{"16:-3:-6 1:0:-3 2:3:0"} << "";
    QTest::newRow("hole of (x^2-25)/(x-5)") << QStringList{"y=(x^2-25)/(x-5)"} << 1 << -10.0 << 10.0
                                            << QStringList{"2:-5:0 1:0:5 16:5:10"} << "";
    QTest::newRow("hole of (2x^2+x-6)/(x+2)") << QStringList{"y=(2x^2+x-6)/(x+2)"} << 1 << -10.0 << 10.0
                                              << QStringList{"16:-2:-7 1:0:-3 2:1.5:0"} << "";
    // A product over the same factor is x to the last digit on both sides of 7.
    QTest::newRow("hole of x(x-7)/(x-7)") << QStringList{"y=x(x-7)/(x-7)"} << 1 << -10.0 << 10.0
                                          << QStringList{"1:0:0 2:0:0 16:7:7"} << "";
    QTest::newRow("hole beside a pole") << QStringList{"y=(x-1)(x+2)/((x-1)(x-3))"} << 1 << -10.0 << 10.0
                                        << QStringList{"2:-2:0 1:0:-0.666666666666666666666667 16:1:-1.5 27:3"} << "";
    // sin x / x: no value at 0, where it would turn; tan x = x at its turns (mpmath).
    QTest::newRow("hole of sin(x)/x")
        << QStringList{"y=sin(x)/x"} << 1 << -10.0 << 10.0
        << QStringList{"16:0:1 " + mirrored("2", {pi, twoPi, threePi}, "0") + ' '
                       + mirrored("7", {"4.49340945790906417530788"}, "-0.217233628211221657408279") + ' '
                       + mirrored("6", {"7.72525183693770716419507"}, "0.128374553525899136693031") + ' '
                       + mirrored("12", {"2.08157597781810061053765"}, "0.419088058201615570380786") + ' '
                       + mirrored("12", {"5.94036999057271249715324"}, "-0.0565856874949634351340857") + ' '
                       + mirrored("12", {"9.20584014293666491536951"}, "0.0235929492505859576462984")} << "";
    // x = y^2 - 4 in the plane: the x intercept (-4, 0), where it turns, and the y
    // intercepts (0, -2) and (0, 2).
    QTest::newRow("x = y^2 - 4") << QStringList{"x=y^2-4"} << 1 << -10.0 << 10.0
                                 << QStringList{"11:-4:0 9:-4:0 1:0:-2 1:0:2"} << "";
}

// The points of interest of the functions the reports named, in the graph: each place
// there is listed once, none where there is nothing, and each decimal of the ten a text
// may show is true.
void TstPointsOfInterest::everyPlaceOnceAndTrue()
{
    QFETCH(QStringList, entered);
    QFETCH(int, angleSystem);
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(QStringList, points);
    QFETCH(QString, crossings);
    GraphFixture g(-10, 10, angleSystem);
    GraphFixture::setRange(KwTestGraphEdit(g.graph->scene()).options().plane().xOpt(), low, high);
    KwTestGraphEdit(g.graph->scene()).options().plane().xOpt().setMajor(QString::number((high - low) / 4));
    KwTestGraphEdit(g.graph->scene()).options().plane().xOpt().setMinor(QString::number((high - low) / 20));
    g.graph->scene().applyOptions(&g.graph->scene().options());
    for (const QString &text : entered)
        g.add(text);
    g.paint(QSize(600, 600));
    for (int i = 0; i < entered.size(); ++i) {
        const QString wrong = comparePoints(g.graph->scene().functions().at(i).pointsOfInterest(), points.at(i), low, high,
                                            angleSystem, listedKinds);
        QVERIFY2(wrong.isEmpty(), qPrintable(entered.at(i) + QStringLiteral(": ") + wrong));
    }
    const QString wrong = comparePoints(g.graph->scene().view().intersections(), crossings, low, high, angleSystem, {8});
    QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("crossings: ") + wrong));
}

void TstPointsOfInterest::everyPlaceOfRandomCurves_data()
{
    QTest::addColumn<int>("row");
    for (int i = 0; i < int(sizeof(sweepRows) / sizeof(sweepRows[0])); ++i)
        QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(sweepRows[i].family),
                                                           QLatin1String(sweepRows[i].entered))))
            << i;
}

// Random functions of each kind the graph found points of wrongly (corners, ends of the
// domain, poles of rational and trigonometric functions in radians and degrees, flat
// inflections, roots of even order, pieces of a domain), against the points sympy and
// mpmath give them (pointsofinterest_sweep.py).
void TstPointsOfInterest::everyPlaceOfRandomCurves()
{
    QFETCH(int, row);
    const SweepRow &r = sweepRows[row];
    static std::map<std::pair<int, double>, std::unique_ptr<LaidOutPlane>> planes;
    std::unique_ptr<LaidOutPlane> &laidOut = planes[{r.angleSystem, r.low}];
    if (!laidOut)
        laidOut = std::make_unique<LaidOutPlane>(r.low, r.high, r.angleSystem);
    KwFunction5 f(&laidOut->plane);
    f.options().setEntered(QLatin1String(r.entered));
    f.prepare(false);
    QVERIFY(f.isPrepared());
    f.plot(false);
    f.findPointsOfInterest();
    f.placePointsOfInterest();
    const QString wrong = comparePoints(f.pointsOfInterest(), QLatin1String(r.points), r.low, r.high, r.angleSystem,
                                        listedKinds);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

void TstPointsOfInterest::horizontalAsymptoteToTheLastDecimal_data()
{
    QTest::addColumn<QString>("entered");
    // The limit at both ends, by sympy (limit).
    QTest::addColumn<double>("level");
    QTest::newRow("2/(x-1)^2-1") << "y=2/(x-1)^2-1" << -1.0;
    QTest::newRow("(x^2-1)/(x^2-4)+0.5") << "y=(x^2-1)/(x^2-4)+0.5" << 1.5;
    QTest::newRow("3-2/(x+1)") << "y=3-2/(x+1)" << 3.0;
    QTest::newRow("(2x^2+1)/(x^2+3)") << "y=(2x^2+1)/(x^2+3)" << 2.0;
    QTest::newRow("e^(-x)+3 for x > 0") << "y=e^(-x)+3;x>0" << 3.0;
}

// A horizontal asymptote is the curve's limit, not its value at 100000, which leaves
// 2/(x - 1)^2 - 1 at -0.9999999998 with ten decimals shown.
void TstPointsOfInterest::horizontalAsymptoteToTheLastDecimal()
{
    QFETCH(QString, entered);
    QFETCH(double, level);
    GraphFixture g(-10, 10, 1);
    g.add(entered, [](KwOptionFunction4 &o) { o.setHAsym(true); });
    g.paint(QSize(600, 600));
    QStringList shown;
    for (const KwPointOfInterest &p : g.graph->scene().functions().at(0).pointsOfInterest())
        if (p.type == 28)
            shown << shownNumbers(p, 1).value(0);
    QCOMPARE(shown.size(), 1);
    QVERIFY2(KwTest::shownDigitsAreRight(shown.first(), level), qPrintable(shown.first()));
}

KW_TEST_MAIN(TstPointsOfInterest)
#include "tst_pointsofinterest.moc"
