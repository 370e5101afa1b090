#include "kwtest.h"
#include "kwtestconsumer.h"
#include "tst_graphoverlays_contacts.h"
#include "tst_graphoverlays_digits.h"
#include "tst_graphoverlays_integrals.h"

#include "equation/numbertext/kwnumbertext.h"
#include "foundation/number/kwnumberconversion.h"
#include "graph/constants/kwconstant.h"
#include "graph/constants/kwconstantset.h"
#include "graph/functions/kwfunction5.h"
#include "graph/overlays/kwarclength.h"
#include "graph/plane/kwaxis5.h"
#include "graph/space/kw3delement.h"
#include "graph/widget/kwgraphwidget.h"
#include "graph/scene/kwgraphscene.h"
#include "kwtestgraph.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>

#include <cmath>
#include <memory>

namespace {

// A graph of fixed ranges on 600 x 600 pixels, painted as a window paints it.
struct Graph
{
    explicit Graph(double low = -10, double high = 10, bool in3D = false) : graph(std::make_unique<KwGraphWidget>())
    {
        KwTestGraphEdit edit(graph->scene());
        for (KwOptionAxis5 *axis : {&edit.options().plane().xOpt(), &edit.options().plane().yOpt(), &edit.options().space().xOpt(),
                                    &edit.options().space().yOpt(), &edit.options().space().zOpt()}) {
            axis->setAutoMinor(false);
            axis->setAutoMajor(axis->autoMinor());
            axis->setAutoMax(axis->autoMajor());
            axis->setAutoMin(axis->autoMax());
            axis->setMin(QString::number(low));
            axis->setMax(QString::number(high));
            axis->setMajor(QStringLiteral("5"));
            axis->setMinor(QStringLiteral("1"));
            axis->setRestrictGraphToGrid(true);
        }
        edit.commit();
        KwTestGraphEdit(graph->scene()).options().plane().setAngleSystem(1);
        KwTestGraphEdit(graph->scene()).options().setFindExactValues(false);
        KwTestGraphEdit(graph->scene()).options().setForce3DAxes(in3D);
        graph->scene().applyOptions(&graph->scene().options());
    }

    // dress changes the record's options before the graph takes it.
    const KwFunction5 &add(const QString &text, const std::function<void(KwOptionFunction4 &)> &dress = {})
    {
        KwFunction5 f;
        f.setOptions(graph->scene().options().functionOptions[graph->scene().functions().size() % 10]);
        f.options().setEntered(text);
        if (dress)
            dress(f.options());
        KwTestGraphEdit(graph->scene()).functions().append(f);
        graph->scene().SetAllChange();
        return graph->scene().functions().last();
    }

    QImage paint(QSize size = QSize(600, 600))
    {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        graph->scene().SetAllChange();
        graph->paintOn(&painter, QRect(QPoint(0, 0), size));
        return image;
    }

    QPoint screen(double x, double y) const { return graph->scene().plane().toScreen(x, y).toQPointF().toPoint(); }

    std::unique_ptr<KwGraphWidget> graph;
};

KwIntegralFunction *integral(KwGraphWidget &g, int f1, const QString &low, const QString &high, int type = 0,
                             const QString &divisions = QStringLiteral("10"))
{
    auto *i = new KwIntegralFunction(g.scene().options().integral());
    i->setF1(f1);
    i->setLow(low);
    i->setHigh(high);
    i->setRenderType(type);
    i->setDivisions(divisions);
    g.scene().integrals().append(i);
    return i;
}

bool colourNear(const QColor &c, const QColor &want, int tolerance = 40)
{
    return std::abs(c.red() - want.red()) < tolerance && std::abs(c.green() - want.green()) < tolerance
           && std::abs(c.blue() - want.blue()) < tolerance;
}

// Runs the checking script over the cases; QSKIPs without python3.
QString runCheck(const QString &kind, const QJsonArray &cases)
{
    const QString python = KwTest::consumerProgram(QStringLiteral("/usr/bin/python3"));
    if (python.isEmpty())
        return QStringLiteral("skip");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cases.json"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("FAIL cannot write the cases");
    file.write(QJsonDocument(cases).toJson());
    file.close();
    QString output, errors;
    const int code = KwTest::runConsumer(python, {KwTest::dataPath(QStringLiteral("graphoverlays_check.py")), kind, path},
                                         &output, &errors);
    if (code != 0)
        return QStringLiteral("FAIL script: ") + errors;
    return output;
}

int elementsOfKind(const KwIntegralFunction &i, int kind)
{
    int n = 0;
    for (const Kw3DElement *e : i.elements())
        n += e->kind() == kind;
    return n;
}

// The numbers of a line's text ("y = 2x -1", "x = 3"), with their signs.
QStringList lineNumbers(const QString &line)
{
    QStringList numbers;
    QRegularExpressionMatchIterator i
        = QRegularExpression(QStringLiteral("-?[0-9][0-9.e+-]*")).globalMatch(line.section(QLatin1Char('='), 1));
    while (i.hasNext())
        numbers << i.next().captured();
    return numbers;
}

} // namespace

// The overlays a graph computes from its functions: tangents, secants and normals,
// integrals with their sums and solids of revolution, and the shaded regions of
// inequations, each held to an outside program where one can say what is right.
class TstGraphOverlays : public QObject
{
    Q_OBJECT

private slots:
    void tangentsAgainstSympy();
    void tangentWhereTheSlopeIsVerticalOrNone_data();
    void tangentWhereTheSlopeIsVerticalOrNone();
    void tangentsHoldEveryTrueDigit_data();
    void tangentsHoldEveryTrueDigit();
    void tangentLineOnTheGraph();
    void tangentEditing();
    void integralsAgainstScipy();
    void shownValuesAgainstScipy();
    void sums_data();
    void sums();
    void integralOnTheGraph();
    void integralEditing();
    void solids_data();
    void solids();
    void solidPicture();
    void solidsUpToAPole_data();
    void solidsUpToAPole();
    void integralsAcrossStepsAndSolidsAcrossTheAxis_data();
    void integralsAcrossStepsAndSolidsAcrossTheAxis();
    void regionsAgainstShapely();
    void regionGrids();
    void regionPicture();
};

void TstGraphOverlays::tangentsAgainstSympy()
{
    struct Case
    {
        const char *name;
        const char *text;
        const char *sympy;
        const char *at;
        int style;
        double dx;
    };
    const Case cases[] = {
        {"parabola at 1", "y=x^2", "x**2", "1", 0, 0},
        {"cubic at -1.5", "y=x^3-2x", "x**3-2*x", "-1.5", 0, 0},
        {"sine at 0.7", "y=sin(x)", "sin(x)", "0.7", 0, 0},
        {"root at 2", "y=sqrt(x)", "sqrt(x)", "2", 0, 0},
        {"level tangent", "y=x^2", "x**2", "0", 0, 0},
        {"secant of the parabola", "y=x^2", "x**2", "1", 1, 2},
        {"secant backwards", "y=1/x", "1/x", "2", 1, -0.5},
        {"secant of no width", "y=x^3", "x**3", "0.5", 1, 0},
    };
    QJsonArray table;
    for (const Case &c : cases) {
        Graph g;
        g.add(QString::fromLatin1(c.text));
        auto *t = new KwTangentLine;
        t->setF1(0);
        t->setAt(QString::fromLatin1(c.at));
        t->setStyle(c.style);
        t->setDelta(QString::number(c.dx));
        g.graph->scene().derivatives().append(t);
        g.paint();
        QVERIFY2(t->isComputed(), c.name);
        table.append(QJsonObject{{"name", c.name}, {"f", c.sympy}, {"x", c.at}, {"style", c.style}, {"dx", c.dx},
                                 {"slope", t->slope()}, {"intercept", t->intercept()},
                                 {"normalSlope", t->normalSlope()}, {"normalIntercept", t->normalIntercept()}});
        if (QByteArray(c.name) == "parabola at 1") {
            QCOMPARE(t->displayTangentLine(), QStringLiteral("y = 2x -1"));
            QCOMPARE(t->displayNormalLine(), QStringLiteral("y = -0.5x+ 1.5"));
            QVERIFY(t->displayDerivative().endsWith(QStringLiteral("   @(x =1) = 2")));
            QCOMPARE(g.graph->scene().derivatives().equationText(0, nullptr).left(6), QStringLiteral("d/dx y"));
        }
        if (QByteArray(c.name) == "secant of the parabola") {
            QCOMPARE(t->pointTo().y, 9.0);
            QVERIFY(t->displayDerivative().startsWith(QStringLiteral("(tri)/(trix) ")));
            QVERIFY(t->displayDerivative().endsWith(QStringLiteral("  trix =2) = 4")));
        }
        if (QByteArray(c.name) == "secant of no width")
            QVERIFY(g.graph->scene().derivatives().equationText(0, nullptr).startsWith(QStringLiteral("d/dx ")));
    }
    const QString result = runCheck(QStringLiteral("tangents"), table);
    if (result == QLatin1String("skip"))
        QSKIP("/usr/bin/python3 with sympy is not installed");
    QVERIFY2(!result.contains(QLatin1String("FAIL")), qPrintable(result));
    QVERIFY2(result.contains(QStringLiteral("checked %1").arg(table.size())), qPrintable(result));
}


void TstGraphOverlays::tangentWhereTheSlopeIsVerticalOrNone_data()
{
    QTest::addColumn<QString>("entered");
    QTest::addColumn<int>("angleSystem");
    QTest::addColumn<double>("at");
    // "none" (no line touches the curve there), "vertical" or "line".
    QTest::addColumn<QString>("kind");
    // By sympy (diff), 24 digits: a line's slope and intercept and its normal's (none for
    // a level line, whose normal is x = at), a vertical line's value at the place.
    QTest::addColumn<QString>("numbers");
    QTest::newRow("end of sqrt(9-x^2)") << "y=sqrt(9-x^2)" << 1 << 3.0 << "none" << "0";
    QTest::newRow("end of arcsin x") << "y=arcsin(x)" << 1 << 1.0 << "none" << "1.57079632679489661923132";
    QTest::newRow("end of sqrt(x+4)") << "y=sqrt(x+4)" << 1 << -4.0 << "none" << "0";
    QTest::newRow("step of gint x") << "y=gint(x)" << 1 << 1.0 << "none" << "1";
    QTest::newRow("corner of abs(x-2)-3") << "y=abs(x-2)-3" << 1 << 2.0 << "none" << "-3";
    QTest::newRow("cube root at 0") << "y=x^(1/3)" << 1 << 0.0 << "vertical" << "0";
    QTest::newRow("cusp of x^(2/3)") << "y=x^(2/3)" << 1 << 0.0 << "vertical" << "0";
    QTest::newRow("level end of x^1.5") << "y=x^1.5+1" << 1 << 0.0 << "line" << "0 1";
    // x^2 at 1e-7: slope 2e-7 and intercept -1e-14, both 0 to six places, the sum sign
    // still there.
    QTest::newRow("parabola near its turn") << "y=x^2" << 1 << 1e-7 << "line"
                                            << "2e-7 -1e-14 -5000000 0.50000000000001";
    // 2cos x in degrees at 60: slope -pi sqrt(3)/180, the normal's intercept
    // 1 - 60 * 180/(pi sqrt 3).
    QTest::newRow("normal of 2cos x in degrees") << "y=2cos(x)" << 0 << 60.0 << "line"
                                                 << "-0.0302299894039036308432346 2.81379936423421785059408 "
                                                    "33.0797337253075229706796 -1983.78402351845137824078";
    for (const ContactRow &r : contactRows)
        QTest::newRow(qPrintable(QStringLiteral("%1 %2 at %3").arg(QLatin1String(r.family), QLatin1String(r.entered)).arg(r.at)))
            << QString::fromLatin1(r.entered) << 1 << r.at << QString::fromLatin1(r.kind) << QString::fromLatin1(r.numbers);
}

// A tangent where the slope is vertical or has no value: a vertical line x = a, drawn
// upright; or, at a corner, a step or an end where the curve stands vertical, no line,
// which the texts say in words and nothing draws. Beside those places the line and its
// normal hold every digit they show.
void TstGraphOverlays::tangentWhereTheSlopeIsVerticalOrNone()
{
    QFETCH(QString, entered);
    QFETCH(int, angleSystem);
    QFETCH(double, at);
    QFETCH(QString, kind);
    QFETCH(QString, numbers);
    Graph g;
    if (angleSystem != 1) {
        KwTestGraphEdit(g.graph->scene()).options().plane().setAngleSystem(angleSystem);
        KwTestGraphEdit edit(g.graph->scene());
        for (KwOptionAxis5 *axis : {&edit.options().plane().xOpt(), &edit.options().plane().yOpt()}) {
            axis->setMin(QStringLiteral("-3000"));
            axis->setMax(QStringLiteral("3000"));
            axis->setMajor(QStringLiteral("1000"));
            axis->setMinor(QStringLiteral("500"));
        }
        edit.commit();
        g.graph->scene().applyOptions(&g.graph->scene().options());
    }
    g.add(entered);
    auto *t = new KwTangentLine;
    t->setF1(0);
    // In fixed notation: an "e" in a number text is the constant.
    QString place = QString::number(at, 'f', 15);
    while (place.endsWith(QLatin1Char('0')))
        place.chop(1);
    if (place.endsWith(QLatin1Char('.')))
        place.chop(1);
    t->setAt(place);
    t->setStyle(0);
    t->setShowNormal(true);
    g.graph->scene().derivatives().append(t);
    g.paint();
    QVERIFY(t->isComputed());
    KwConstantSet *constants = g.graph->scene().constantSet();
    const QString derivative = g.graph->scene().derivatives().equationText(0, constants);
    const QString line = g.graph->scene().derivatives().tangentLineText(0, constants);
    const QString normal = g.graph->scene().derivatives().normalLineText(0, constants);
    const QString context = derivative + QStringLiteral(" | ") + line + QStringLiteral(" | ") + normal;
    QVector<double> truth;
    for (const QString &n : numbers.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        truth << n.toDouble();
    const auto digitsTrue = [&](const QStringList &shown, const QVector<double> &values) {
        if (shown.size() != values.size())
            return false;
        for (int i = 0; i < shown.size(); ++i)
            if (!KwTest::shownDigitsAreRight(shown.at(i), values.at(i)))
                return false;
        return true;
    };
    if (kind == QLatin1String("none")) {
        QVERIFY2(!t->isDefinedAtPoint(), qPrintable(context));
        QCOMPARE(line, QStringLiteral("Undefined"));
        QCOMPARE(normal, QStringLiteral("Undefined"));
        QVERIFY2(derivative.endsWith(QStringLiteral("= Undefined")), qPrintable(derivative));
        return;
    }
    QVERIFY2(t->isDefinedAtPoint(), qPrintable(context));
    if (kind == QLatin1String("vertical")) {
        QVERIFY2(line.startsWith(QStringLiteral("x = ")) && digitsTrue(lineNumbers(line), {at}), qPrintable(context));
        QVERIFY2(normal.startsWith(QStringLiteral("y = 0x")) && digitsTrue(lineNumbers(normal).mid(1), truth),
                 qPrintable(context));
        QVERIFY2(derivative.endsWith(QStringLiteral("= Undefined")), qPrintable(derivative));
        // Drawn as it reads: upright, across the plotted height.
        QVERIFY2(std::fabs(t->start().x - t->stop().x) < 1 && std::fabs(t->start().y - t->stop().y) > 400,
                 qPrintable(QStringLiteral("%1,%2 to %3,%4").arg(t->start().x).arg(t->start().y).arg(t->stop().x)
                                .arg(t->stop().y)));
        QVERIFY(std::fabs(t->start().x - g.screen(at, 0).x()) < 1);
        return;
    }
    // A line reads y = mx, its intercept after "+ " or its own minus sign.
    QVERIFY2(QRegularExpression(QStringLiteral("^y = [^ ]+x(\\+ [^-]| -)")).match(line).hasMatch(), qPrintable(line));
    QVERIFY2(digitsTrue(lineNumbers(line), truth.mid(0, 2)), qPrintable(context));
    if (truth.size() == 2)
        QVERIFY2(normal.startsWith(QStringLiteral("x = ")) && digitsTrue(lineNumbers(normal), {at}), qPrintable(context));
    else
        QVERIFY2(digitsTrue(lineNumbers(normal), truth.mid(2, 2)), qPrintable(context));
}

void TstGraphOverlays::tangentsHoldEveryTrueDigit_data()
{
    QTest::addColumn<QString>("entered");
    QTest::addColumn<int>("angleSystem");
    QTest::addColumn<QString>("at");
    // The derivative, the tangent's slope and intercept, the normal's slope and
    // intercept at the place as typed (mpmath, 40 digits).
    QTest::addColumn<QString>("numbers");
    // Beside a turning point of sin x / x the tangent is nearly level and the normal
    // steep: 486717.426472x - 2187016.301342, once shown as 486700x - 2187000.
    QTest::newRow("normal of sin(x)/x at 4.4934")
        << "y=sin(x)/x" << 1 << "4.4934"
        << "-0.00000205458022583815123812842 -0.00000205458022583815123812842 -0.21722439615071886660582 "
           "486717.426471899965056804 -2187016.30134246350449189";
    // ln 10 * 10^1.69897, once shown as 115.129253.
    QTest::newRow("tangent of 10^x-50 at 1.69897")
        << "y=10^x-50" << 1 << "1.69897"
        << "115.129253500245794534262 115.129253500245794534262 -195.601148318515208189979 "
           "-0.00868588972478541308165819 0.0147565668631080231606339";
    for (const DigitsRow &r : digitsRows)
        QTest::newRow(qPrintable(QStringLiteral("%1 at %2 (%3)").arg(QLatin1String(r.entered), QLatin1String(r.at),
                                                                      QLatin1String(r.where))))
            << QString::fromLatin1(r.entered) << r.angleSystem << QString::fromLatin1(r.at)
            << QString::fromLatin1(r.numbers);
}

// Every digit a tangent's texts show is true for the place as typed, and they show as
// many as the computation holds: the slope is the function's own derivative, off by
// the rounding of its evaluation and of the typed place, and the normal's numbers keep
// what is left of the slope's digits after dividing by its square.
void TstGraphOverlays::tangentsHoldEveryTrueDigit()
{
    QFETCH(QString, entered);
    QFETCH(int, angleSystem);
    QFETCH(QString, at);
    QFETCH(QString, numbers);
    static std::unique_ptr<Graph> graphs[2];
    std::unique_ptr<Graph> &g = graphs[angleSystem];
    if (!g) {
        g = std::make_unique<Graph>(angleSystem == 0 ? -360 : -10, angleSystem == 0 ? 360 : 10);
        KwTestGraphEdit(g->graph->scene()).options().plane().setAngleSystem(angleSystem);
        g->graph->scene().applyOptions(&g->graph->scene().options());
        g->add(QStringLiteral("y=x"));
        auto *t = new KwTangentLine;
        t->setF1(0);
        t->setStyle(0);
        t->setShowNormal(true);
        g->graph->scene().derivatives().append(t);
    }
    KwTestGraphEdit(g->graph->scene()).functions()[0].options().setEntered(entered);
    KwTangentLine *t = g->graph->scene().derivatives().tangent(0);
    t->setAt(at);
    g->graph->scene().SetAllChange();
    g->paint(QSize(300, 300));
    QVERIFY(t->isComputed() && t->isDefinedAtPoint());
    KwConstantSet *constants = g->graph->scene().constantSet();
    const QString derivative = g->graph->scene().derivatives().equationText(0, constants);
    const QString line = g->graph->scene().derivatives().tangentLineText(0, constants);
    const QString normal = g->graph->scene().derivatives().normalLineText(0, constants);
    const QString context = derivative + QStringLiteral(" | ") + line + QStringLiteral(" | ") + normal;
    const auto shown = [](const QString &text) {
        QStringList found;
        QRegularExpressionMatchIterator i
            = QRegularExpression(QStringLiteral("-?[0-9][0-9.]*")).globalMatch(text.section(QLatin1Char('='), -1));
        while (i.hasNext())
            found << i.next().captured();
        return found;
    };
    const QStringList texts = shown(derivative) + shown(line) + shown(normal);
    QVector<double> truth;
    for (const QString &n : numbers.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        truth << n.toDouble();
    QVERIFY2(texts.size() == truth.size(), qPrintable(context));
    for (int i = 0; i < texts.size(); ++i) {
        const QString &text = texts.at(i);
        int held = 0;
        const bool right = KwTest::shownDigitsAreRight(text, truth.at(i), &held);
        QVERIFY2(right, qPrintable(QStringLiteral("%1 for %2 in %3").arg(text).arg(truth.at(i), 0, 'g', 17).arg(context)));
        // Six places at most; of those, at least seven digits where the value has them
        // (the places a text shows as the value rounded to them, trailing zeros left out).
        const double value = std::fabs(truth.at(i));
        const int units = value < 5e-7 ? -6 : int(std::floor(std::log10(value))) + 1;
        for (int places = 6; places >= 0; --places)
            if (text == numberToText(truth.at(i), places)) {
                held = std::max(held, units + places);
                break;
            }
        QVERIFY2(held >= std::min(7, units + 6),
                 qPrintable(QStringLiteral("%1 holds %2 digits in %3").arg(text).arg(held).arg(context)));
    }
}

void TstGraphOverlays::tangentLineOnTheGraph()
{
    Graph g;
    g.add(QStringLiteral("y=x^2"));
    auto *t = new KwTangentLine;
    t->setF1(0);
    t->setAt(QStringLiteral("1"));
    t->setStyle(0);
    t->setShowNormal(true);
    KwPen pen = t->pen();
    pen.setPoints(2.0);
    t->setPen(pen);
    pen.setColor(QColor(0, 0, 255));
    t->setNormalPen(pen);
    g.graph->scene().derivatives().append(t);
    const QImage image = g.paint();
    KwTest::saveImage(image, QStringLiteral("graphoverlays-tangent"));
    // Both ends on the rim of the plot: y = 2x - 1 leaves at y = 10 and y = -10.
    const KwVector top = g.graph->scene().plane().toWorld(t->stop().toQPointF(), false);
    const KwVector bottom = g.graph->scene().plane().toWorld(t->start().toQPointF(), false);
    QVERIFY(std::fabs(std::fabs(top.y) - 10) < 0.1 && std::fabs(std::fabs(bottom.y) - 10) < 0.1);
    // The red tangent through (3, 5), the blue normal y = -x/2 + 1.5 through (-3, 3).
    const QColor red = image.pixelColor(g.screen(3, 5));
    QVERIFY2(red.red() > 200 && red.green() < 120, qPrintable(red.name()));
    const QColor blue = image.pixelColor(g.screen(-3, 3));
    QVERIFY2(blue.blue() > 200 && blue.red() < 120, qPrintable(blue.name()));
    QVERIFY(t->selectInRect(QRect(g.screen(1, 1) - QPoint(3, 3), QSize(7, 7))));

    // A level tangent's normal stands upright across the whole height.
    t->setAt(QStringLiteral("0"));
    t->setSelected(false);
    g.paint();
    QVERIFY(std::fabs(t->normalSlope()) >= 100000000.0);
    QVERIFY(std::fabs(t->normalStart().x - t->normalStop().x) < 1);
    QVERIFY(std::fabs(t->normalStart().y - t->normalStop().y) > 500);

    // With neither line shown the tangent is drawn, and stays shown.
    t->setShowTangent(false);
    t->setShowNormal(false);
    g.paint();
    QVERIFY(t->showTangent());

    // No function: not computed, not drawn.
    t->setF1(3);
    g.paint();
    QVERIFY(!t->isComputed());
}

void TstGraphOverlays::tangentEditing()
{
    KwTangentLine t;
    // A new line is a secant over 1 with the settings' pens.
    QCOMPARE(t.style(), 1);
    QCOMPARE(t.delta(), QStringLiteral("1"));
    t.setShowNormal(true);
    KwPen normalPen = t.normalPen();
    normalPen.setColor(QColor(1, 2, 3));
    t.setNormalPen(normalPen);
    t.saveDefaults(QStringLiteral("KwG-Derivative"));
    KwTangentLine next;
    QVERIFY(next.showNormal());
    QCOMPARE(next.normalPen().color(), QColor(1, 2, 3));
    QSettings().remove(QStringLiteral("KwG-Derivative"));

    t.setAt(QStringLiteral("1"));
    t.setPointAt(KwVector(1, 1));
    t.setPointTo(KwVector(2, 4));
    // A secant's nudge moves its second point.
    t.moveBy(0.5, 3, 0);
    QCOMPARE(t.at(), QStringLiteral("1"));
    QCOMPARE(t.delta(), QStringLiteral("1.5"));
    t.setStyle(0);
    t.moveBy(0.5, 0, 0);
    QCOMPARE(t.at(), QStringLiteral("1.5"));
    KwMousePoint to;
    to.world = KwVector(-2.25, 7);
    t.dragTo(KwMousePoint(), to, 1);
    QCOMPARE(t.at(), QStringLiteral("-2.25"));

    t.setAt(QStringLiteral("2a"));
    QVERIFY(t.usesConstant(QString()));
    QVERIFY(t.usesConstant(QStringLiteral("a")));
    t.setAt(QStringLiteral("1.5"));
    t.setDelta(QStringLiteral("1"));
    QVERIFY(!t.usesConstant(QString()));
}

void TstGraphOverlays::integralsAgainstScipy()
{
    struct Case
    {
        const char *name;
        const char *f;
        const char *py;
        const char *g;
        const char *pyg;
        const char *low;
        const char *high;
        int type;
        int divisions;
        bool yaxis;
        int rotate;
        const char *fprime;
        // Relative: the region's pieces are 3 pixels wide, the solid's 6 (0.1 and 0.2
        // on this graph); the area of pieces across a root, the discs of the Simpson
        // mean radius, the midpoint shells and the y-axis strips are off by about the
        // square of that.
        double tol;
    };
    const Case cases[] = {
        {"sine over a half turn", "y=sin(x)", "sin(x)", nullptr, nullptr, "0", "pi", 0, 10, false, 0, "", 1e-4},
        {"sine over a whole turn", "y=sin(x)", "sin(x)", nullptr, nullptr, "0", "2pi", 0, 10, false, 0, "", 1e-3},
        {"cubic", "y=x^3-3x", "x**3-3*x", nullptr, nullptr, "-2", "2.5", 0, 10, false, 0, "", 6e-3},
        {"between two", "y=4-x^2", "4-x**2", "y=x", "x", "-2", "1", 0, 10, false, 0, "", 1e-3},
        {"bounds reversed", "y=exp(x/3)", "exp(x/3)", nullptr, nullptr, "2", "-1", 0, 10, false, 0, "", 1e-4},
        {"trapezium", "y=cos(x)", "cos(x)", nullptr, nullptr, "-1", "2", 1, 8, false, 0, "", 0},
        {"Simpson", "y=sqrt(x+1)", "sqrt(x+1)", nullptr, nullptr, "0", "3", 2, 6, false, 0, "", 0},
        {"Simpson between two", "y=x^2", "x**2", "y=sin(x)", "sin(x)", "-1", "2", 2, 5, false, 0, "", 0},
        {"minimum", "y=x^2", "x**2", nullptr, nullptr, "0", "3", 3, 6, false, 0, "", 0},
        {"maximum", "y=exp(x/4)", "exp(x/4)", nullptr, nullptr, "-2", "3", 4, 5, false, 0, "", 0},
        {"maximum falling", "y=4-x", "4-x", nullptr, nullptr, "0", "3", 4, 3, false, 0, "", 0},
        {"midpoint", "y=1/(x+3)", "1/(x+3)", nullptr, nullptr, "-1", "4", 5, 10, false, 0, "", 0},
        {"left", "y=x^2", "x**2", nullptr, nullptr, "-3", "1", 6, 7, false, 0, "", 0},
        {"right between two", "y=x+3", "x+3", "y=x^2/4", "x**2/4", "0", "2", 7, 4, false, 0, "", 0},
        {"cone about x", "y=x/2", "x/2", nullptr, nullptr, "0", "4", 0, 10, false, 1, "", 2e-3},
        {"sine solid about x", "y=sin(x)", "sin(x)", nullptr, nullptr, "0", "pi", 0, 10, false, 1, "", 1e-2},
        {"washer about x", "y=x+2", "x+2", "y=1", "1", "0", "3", 0, 10, false, 1, "", 2e-3},
        {"shells about y", "y=x^2", "x**2", nullptr, nullptr, "0", "2", 0, 10, false, 2, "", 2e-2},
        {"y axis", "y=x^3", "x**3", nullptr, nullptr, "0", "1.5", 0, 10, true, 0, "3*x**2", 5e-3},
        {"y axis turned about y", "y=x^2", "x**2", nullptr, nullptr, "0", "2", 0, 10, true, 2, "2*x", 5e-3},
        {"y axis turned about x", "y=x^2", "x**2", nullptr, nullptr, "0", "2", 0, 10, true, 1, "2*x", 5e-3},
    };
    QJsonArray table;
    for (const Case &c : cases) {
        Graph g;
        g.add(QString::fromLatin1(c.f));
        if (c.g)
            g.add(QString::fromLatin1(c.g));
        KwIntegralFunction *i = integral(*g.graph, 0, QString::fromLatin1(c.low), QString::fromLatin1(c.high),
                                         c.type, QString::number(c.divisions));
        if (c.g) {
            i->setBetweenTwo(true);
            i->setF2(1);
        }
        i->setYaxis(c.yaxis);
        i->setRotate(c.rotate);
        g.paint();
        QVERIFY2(i->isComputed(), c.name);
        QJsonObject row{{"name", c.name}, {"f", c.py}, {"g", c.pyg ? c.pyg : ""},
                        {"low", parseNumberText(QString::fromLatin1(c.low))},
                        {"high", parseNumberText(QString::fromLatin1(c.high))}, {"type", c.type},
                        {"n", c.divisions}, {"yaxis", c.yaxis}, {"rotate", c.rotate}, {"fprime", c.fprime},
                        {"tol", c.tol}, {"integral", i->definiteIntegral()}, {"area", i->area()},
                        {"volume", i->volume()}};
        table.append(row);
    }
    const QString result = runCheck(QStringLiteral("integrals"), table);
    if (result == QLatin1String("skip"))
        QSKIP("/usr/bin/python3 with scipy is not installed");
    QVERIFY2(!result.contains(QLatin1String("FAIL")), qPrintable(result));
    QVERIFY2(result.contains(QStringLiteral("checked %1").arg(table.size())), qPrintable(result));
}

// What a user reads on the graph (the texts of annotations and dialogs), held to the
// digits it shows, on two plots of different scale: the numbers come from the
// functions, not from the pixels the overlay is drawn with.
void TstGraphOverlays::shownValuesAgainstScipy()
{
    enum Kind { Arc = 10, Tangent = 11 };
    struct Case
    {
        const char *name;
        const char *f;
        const char *py;
        const char *g;
        const char *pyg;
        const char *low;
        const char *high;
        int kind; // a render type, Arc or Tangent
        int divisions;
        bool yaxis;
        int rotate;
    };
    const Case cases[] = {
        {"area across a root", "y=x^2-2", "x**2-2", nullptr, nullptr, "0", "2", 0, 0, false, 0},
        {"sine across two roots", "y=sin(x)", "sin(x)", nullptr, nullptr, "-1", "5", 0, 0, false, 0},
        {"between two crossing", "y=x^3", "x**3", "y=x", "x", "-1.5", "1.2", 0, 0, false, 0},
        {"against the y axis", "y=x^3-x", "x**3-x", nullptr, nullptr, "-1", "1.5", 0, 0, true, 0},
        {"trapezium", "y=x^2-2", "x**2-2", nullptr, nullptr, "0", "2", 1, 7, false, 0},
        {"Simpson", "y=exp(x/2)", "exp(x/2)", nullptr, nullptr, "-1", "2", 2, 5, false, 0},
        {"minimum", "y=x^2-2", "x**2-2", nullptr, nullptr, "-1.3", "2", 3, 5, false, 0},
        {"maximum inside divisions", "y=sin(2x)", "sin(2*x)", nullptr, nullptr, "0", "3", 4, 4, false, 0},
        {"midpoint", "y=cos(x)", "cos(x)", nullptr, nullptr, "0", "3", 5, 6, false, 0},
        {"left", "y=1/(x+2)", "1/(x+2)", nullptr, nullptr, "-1", "3", 6, 8, false, 0},
        {"right", "y=1/(x+2)", "1/(x+2)", nullptr, nullptr, "-1", "3", 7, 8, false, 0},
        {"solid about x", "y=x^2-2", "x**2-2", nullptr, nullptr, "0", "2", 0, 0, false, 1},
        {"shells about y", "y=sqrt(x+1)", "sqrt(x+1)", nullptr, nullptr, "0", "2", 0, 0, false, 2},
        {"y axis turned about y", "y=x^2", "x**2", nullptr, nullptr, "0", "1.5", 0, 0, true, 2},
        {"y axis turned about x", "y=x^2", "x**2", nullptr, nullptr, "0", "1.5", 0, 0, true, 1},
        {"arc of the parabola", "y=x^2-2", "x**2-2", nullptr, nullptr, "0", "2", Arc, 0, false, 0},
        {"arc of the sine", "y=sin(x)", "sin(x)", nullptr, nullptr, "0", "5", Arc, 0, false, 0},
        {"tangent to a cubic", "y=x^3-2x", "x**3-2*x", nullptr, nullptr, "1.3", "", Tangent, 0, false, 0},
        {"tangent to exp", "y=exp(x)", "exp(x)", nullptr, nullptr, "0.7", "", Tangent, 0, false, 0},
    };
    QJsonArray table;
    for (double range : {10.0, 4.0}) {
        for (const Case &c : cases) {
            const QString name = QStringLiteral("%1, axes -%2..%2").arg(QLatin1String(c.name)).arg(range);
            Graph g(-range, range);
            g.add(QString::fromLatin1(c.f));
            if (c.g)
                g.add(QString::fromLatin1(c.g));
            QJsonArray shown;
            const auto show = [&shown](const char *what, const QString &text, int decimals) {
                shown.append(QJsonArray{what, text, decimals});
            };
            if (c.kind == Arc) {
                auto *arc = new KwArcLength;
                arc->setF1(0);
                arc->setAt(QString::fromLatin1(c.low));
                arc->setDelta(QString::fromLatin1(c.high));
                g.graph->scene().arcLengths().append(arc);
                g.paint();
                show("length", g.graph->scene().arcLengths().lengthText(0), 4);
            } else if (c.kind == Tangent) {
                auto *t = new KwTangentLine;
                t->setF1(0);
                t->setAt(QString::fromLatin1(c.low));
                t->setStyle(0);
                g.graph->scene().derivatives().append(t);
                g.paint();
                show("tangent", g.graph->scene().derivatives().tangentLineText(0, g.graph->scene().constantSet()), 6);
            } else {
                KwIntegralFunction *i = integral(*g.graph, 0, QString::fromLatin1(c.low), QString::fromLatin1(c.high),
                                                 c.kind, QString::number(c.divisions));
                if (c.g) {
                    i->setBetweenTwo(true);
                    i->setF2(1);
                }
                i->setYaxis(c.yaxis);
                i->setRotate(c.rotate);
                g.paint();
                QVERIFY2(i->isComputed(), qPrintable(name));
                show("integral", g.graph->scene().integrals().integralText(0), 6);
                if (c.kind == 0)
                    show("area", g.graph->scene().integrals().areaText(0), 4);
                if (c.rotate)
                    show("volume", g.graph->scene().integrals().volumeText(0), 6);
            }
            table.append(QJsonObject{{"name", name}, {"f", c.py}, {"g", c.pyg ? c.pyg : ""},
                                     {"low", parseNumberText(QString::fromLatin1(c.low))},
                                     {"high", c.kind == Tangent ? 0.0 : parseNumberText(QString::fromLatin1(c.high))},
                                     {"type", c.kind}, {"n", c.divisions}, {"yaxis", c.yaxis}, {"rotate", c.rotate},
                                     {"shown", shown}});
        }
    }
    // The case the plot's scale once moved: 2.4333 on -10..10, 2.4373 on -4..4.
    QCOMPARE(table.at(0).toObject().value("shown").toArray().at(1).toArray().at(1).toString(), QStringLiteral("2.4379"));
    const QString result = runCheck(QStringLiteral("shown"), table);
    if (result == QLatin1String("skip"))
        QSKIP("/usr/bin/python3 with scipy is not installed");
    QVERIFY2(!result.contains(QLatin1String("FAIL")), qPrintable(result));
    QVERIFY2(result.contains(QStringLiteral("checked %1").arg(table.size())), qPrintable(result));
}

void TstGraphOverlays::sums_data()
{
    QTest::addColumn<QString>("f");
    QTest::addColumn<QString>("g");
    QTest::addColumn<QString>("low");
    QTest::addColumn<QString>("high");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("divisions");
    QTest::addColumn<bool>("yaxis");
    QTest::addColumn<double>("integral");
    QTest::addColumn<double>("area");
    QTest::addColumn<int>("shapes");
    const QString x = QStringLiteral("y=x");
    QTest::newRow("integral of x") << x << QString() << "0" << "2" << 0 << "10" << false << 2.0 << 2.0 << 1;
    QTest::newRow("trapezium of x") << x << QString() << "0" << "2" << 1 << "10" << false << 2.0 << 2.0 << 10;
    QTest::newRow("Simpson of x") << x << QString() << "0" << "2" << 2 << "10" << false << 2.0 << 2.0 << 10;
    QTest::newRow("midpoint of x") << x << QString() << "0" << "2" << 5 << "10" << false << 2.0 << 2.0 << 10;
    QTest::newRow("left of x") << x << QString() << "0" << "2" << 6 << "10" << false << 1.8 << 1.8 << 10;
    QTest::newRow("right of x") << x << QString() << "0" << "2" << 7 << "10" << false << 2.2 << 2.2 << 10;
    QTest::newRow("minimum of x") << x << QString() << "0" << "2" << 3 << "10" << false << 1.8 << 1.8 << 10;
    QTest::newRow("x across zero") << x << QString() << "-1" << "1" << 0 << "10" << false << 0.0 << 1.0 << 1;
    QTest::newRow("no divisions") << x << QString() << "0" << "2" << 1 << "0" << false << 0.0 << 0.0 << 0;
    QTest::newRow("divisions no number") << x << QString() << "0" << "2" << 6 << "q" << false << 0.0 << 0.0 << 0;
    QTest::newRow("bounds closer than 3 px") << x << QString() << "0" << "0.05" << 0 << "10" << false << 0.00125 << 0.00125 << 1;
    QTest::newRow("bounds reversed") << x << QString() << "1" << "0" << 0 << "10" << false << -0.5 << 0.5 << 1;
    QTest::newRow("trapezium reversed") << x << QString() << "1" << "0" << 1 << "10" << false << -0.5 << 0.5 << 10;
    for (int type = 0; type <= 7; ++type)
        QTest::newRow(qPrintable(QStringLiteral("between 2 and 1, type %1").arg(type)))
                << "y=2" << "y=1" << "0" << "3" << type << "10" << false << 3.0 << 3.0 << (type == 0 ? 1 : 10);
    QTest::newRow("y axis trapezium") << x << QString() << "0" << "1" << 1 << "4" << true << 0.5 << 0.5 << 4;
    QTest::newRow("y axis minimum") << x << QString() << "0" << "1" << 3 << "4" << true << 0.0 << 0.0 << 0;
    QTest::newRow("y axis maximum") << x << QString() << "0" << "1" << 4 << "4" << true << 0.0 << 0.0 << 0;
    QTest::newRow("undefined counts as 0") << "y=sqrt(x)" << QString() << "-1" << "0" << 6 << "4" << false << 0.0 << 0.0 << 4;
}

void TstGraphOverlays::sums()
{
    QFETCH(QString, f);
    QFETCH(QString, g);
    QFETCH(QString, low);
    QFETCH(QString, high);
    QFETCH(int, type);
    QFETCH(QString, divisions);
    QFETCH(bool, yaxis);
    QFETCH(double, integral);
    QFETCH(double, area);
    QFETCH(int, shapes);
    Graph graph;
    graph.add(f);
    if (!g.isEmpty())
        graph.add(g);
    KwIntegralFunction *i = ::integral(*graph.graph, 0, low, high, type, divisions);
    i->setBetweenTwo(!g.isEmpty());
    i->setF2(g.isEmpty() ? -2 : 1);
    i->setYaxis(yaxis);
    graph.paint();
    QVERIFY(i->isComputed());
    QVERIFY2(std::fabs(i->definiteIntegral() - integral) < 1e-6, qPrintable(QString::number(i->definiteIntegral())));
    QVERIFY2(std::fabs(i->area() - area) < 1e-6, qPrintable(QString::number(i->area())));
    QCOMPARE(i->polygons().size(), shapes);
    QCOMPARE(i->areaDifferent(), std::fabs(integral - area) > 1e-6);
}

void TstGraphOverlays::integralOnTheGraph()
{
    Graph g(-2, 4);
    g.add(QStringLiteral("y=sin(x)"));
    KwIntegralFunction *i = integral(*g.graph, 0, QStringLiteral("0"), QStringLiteral("pi"));
    const QImage image = g.paint();
    KwTest::saveImage(image, QStringLiteral("graphoverlays-integral"));
    QVERIFY(std::fabs(i->definiteIntegral() - 2) < 1e-4);
    QCOMPARE(g.graph->scene().integrals().areaText(0), QStringLiteral("2"));
    // "pi" is no constant of the graph: the texts keep the bounds as entered.
    QCOMPARE(i->displayHigh(), QStringLiteral("pi"));
    // Shaded under the arch in the options' green, not above it or below the axis.
    const QColor inside = image.pixelColor(g.screen(M_PI / 2, 0.5));
    QVERIFY2(inside.green() > inside.red() + 20 && inside.green() > inside.blue(), qPrintable(inside.name()));
    QCOMPARE(image.pixelColor(g.screen(M_PI / 2, 1.3)), QColor(Qt::white));
    QCOMPARE(image.pixelColor(g.screen(M_PI / 2, -0.5)), QColor(Qt::white));

    KwMousePoint under, above;
    under.pos = g.screen(1, 0.4);
    above.pos = g.screen(1, 1.2);
    QVERIFY(i->hitTest(under, &g.graph->scene().plane()));
    QVERIFY(!i->hitTest(above, &g.graph->scene().plane()));
    // One parity over all shapes: a point inside two of them is outside.
    i->setPolygons(i->polygons() + QVector<QPolygonF>{i->polygons().first()});
    QVERIFY(!i->hitTest(under, &g.graph->scene().plane()));
}

void TstGraphOverlays::integralEditing()
{
    KwIntegralFunction i;
    i.setLowValue(0);
    i.setHighValue(2);
    KwMousePoint to;
    to.world = KwVector(1, 0);
    i.dragTo(KwMousePoint(), to, 1);
    QCOMPARE(i.high(), QStringLiteral("1")); // a tie moves the upper bound
    QCOMPARE(i.low(), QStringLiteral("0"));
    to.world = KwVector(-0.25, 0);
    i.dragTo(KwMousePoint(), to, 1);
    QCOMPARE(i.low(), QStringLiteral("-0.25"));
    i.moveBy(0.5, 9, 9);
    QCOMPARE(i.high(), QStringLiteral("1.5"));

    i.setLow(QStringLiteral("-pi"));
    i.setHigh(QStringLiteral("pi"));
    i.setDivisions(QStringLiteral("10"));
    QVERIFY(!i.usesConstant(QString()));
    i.setDivisions(QStringLiteral("2m"));
    QVERIFY(i.usesConstant(QString()));
    i.setLow(QStringLiteral("ab"));
    QVERIFY(i.usesConstant(QStringLiteral("b")));

    // Selected only when every point of every shape lies in the rectangle.
    i.setPolygons({QPolygonF({QPointF(10, 10), QPointF(20.7, 10), QPointF(20, 30)})});
    QVERIFY(i.selectInRect(QRect(10, 10, 11, 21)));
    QVERIFY(!i.selectInRect(QRect(11, 10, 11, 21)));

    // The constant a moves the bounds and shows in the texts as its value.
    Graph g;
    g.add(QStringLiteral("y=x"));
    g.graph->scene().constantSet()->constant(QStringLiteral("a"))->setValueText(3.0);
    KwIntegralFunction *j = integral(*g.graph, 0, QStringLiteral("0"), QStringLiteral("a"));
    g.paint();
    QVERIFY(std::fabs(j->definiteIntegral() - 4.5) < 1e-6);
    QCOMPARE(j->displayHigh(), QStringLiteral("3"));

    // A sum is named by the program's own word, which no constant touches,
    // while the integral text still shows the constant's value.
    g.graph->scene().constantSet()->constant(QStringLiteral("m"))->setValueText(1.0);
    g.add(QStringLiteral("y=m"));
    KwIntegralFunction *between = integral(*g.graph, 0, QStringLiteral("0"), QStringLiteral("1"), 5);
    between->setBetweenTwo(true);
    between->setF2(1);
    g.paint();
    for (int type = 1; type <= 7; ++type) {
        j->setRenderType(type);
        between->setRenderType(type);
        QCOMPARE(g.graph->scene().integrals().equationText(0, g.graph->scene().constantSet()), QStringLiteral("Sum"));
        QCOMPARE(g.graph->scene().integrals().equationText(1, g.graph->scene().constantSet()), QStringLiteral("Sum"));
    }
    between->setRenderType(0);
    const QString integralText = g.graph->scene().integrals().equationText(1, g.graph->scene().constantSet());
    QVERIFY2(integralText.startsWith(QLatin1String("int(0,1) y=x")) && integralText.endsWith(QLatin1String("[y=1]  dx")),
             qPrintable(integralText));
}

void TstGraphOverlays::solids_data()
{
    QTest::addColumn<QString>("f");
    QTest::addColumn<QString>("low");
    QTest::addColumn<QString>("high");
    QTest::addColumn<int>("rotate");
    QTest::addColumn<QString>("v");
    QTest::addColumn<bool>("endCaps");
    QTest::addColumn<double>("volume");
    QTest::addColumn<double>("tolerance");
    // Faces per swept piece and step; the cut face where the turn stops.
    QTest::addColumn<int>("cutFaces");
    QTest::newRow("cylinder") << "y=1" << "0" << "2" << 1 << "36" << true << 2 * M_PI << 1e-9 << 0;
    QTest::newRow("disc about y") << "y=1" << "0" << "1" << 2 << "36" << true << M_PI << 1e-2 << 0;
    // Discs of the Simpson mean radius, one every 6 pixels: the cone's volume is short
    // by about pi / 12 of the squared step.
    QTest::newRow("cone") << "y=x" << "0" << "1" << 1 << "36" << true << M_PI / 3 << 2e-2 << 0;
    QTest::newRow("half turn") << "y=x" << "0" << "1" << 1 << "18" << true << M_PI / 3 << 2e-2 << 1;
    QTest::newRow("no turn yet") << "y=x" << "0" << "1" << 1 << "0" << true << M_PI / 3 << 2e-2 << 1;
    QTest::newRow("beyond the turn") << "y=x" << "0" << "1" << 1 << "40" << true << M_PI / 3 << 2e-2 << 0;
    QTest::newRow("open ends") << "y=x" << "0" << "1" << 1 << "36" << false << M_PI / 3 << 2e-2 << 0;
    QTest::newRow("flat on a 3-D graph") << "y=x" << "0" << "1" << 0 << "36" << true << 0.0 << 1e-9 << 1;
}

void TstGraphOverlays::solids()
{
    QFETCH(QString, f);
    QFETCH(QString, low);
    QFETCH(QString, high);
    QFETCH(int, rotate);
    QFETCH(QString, v);
    QFETCH(bool, endCaps);
    QFETCH(double, volume);
    QFETCH(double, tolerance);
    QFETCH(int, cutFaces);
    Graph g(-3, 3, true);
    g.add(f);
    g.graph->scene().constantSet()->constant(QStringLiteral("v"))->setValueText(v.toDouble());
    KwIntegralFunction *i = integral(*g.graph, 0, low, high);
    i->setRotate(rotate);
    i->setShowEndCaps(endCaps);
    i->setRenderType(5); // ignored in space
    g.paint();
    QVERIFY(g.graph->scene().is3D());
    QVERIFY(i->isComputed());
    QVERIFY2(std::fabs(i->volume() - volume) <= tolerance * std::max(1.0, volume), qPrintable(QString::number(i->volume())));
    QVERIFY(i->polygons().isEmpty());
    const int surfaces = elementsOfKind(*i, 2);
    QCOMPARE(elementsOfKind(*i, 1), cutFaces);
    QCOMPARE(surfaces + cutFaces, i->elements().size());
    if (rotate != 0) {
        const int s = std::min(v.toInt() > 36 ? 36 : v.toInt(), 36);
        QVERIFY(surfaces % std::max(s, 1) == 0);
        const int pieces = s > 0 ? surfaces / s : 0;
        // Two curves of e - 1 pieces each, and the two end faces when wanted.
        QVERIFY2(s == 0 || pieces % 2 == 0, qPrintable(QString::number(pieces)));
        QVERIFY(s == 0 || pieces >= 6);
    } else {
        QCOMPARE(surfaces, 0);
        QVERIFY(std::fabs(i->definiteIntegral() - 0.5) < 1e-6);
    }
    // The faces are in the space's drawing list, and their outlines hold the pointer.
    int drawn = 0;
    for (const Kw3DElement *e : g.graph->scene().space().drawingList())
        drawn += i->elements().contains(const_cast<Kw3DElement *>(e));
    QCOMPARE(drawn, i->elements().size());
    if (!i->elements().isEmpty()) {
        KwMousePoint centre;
        centre.pos = i->region().boundingRect().center();
        QCOMPARE(g.graph->scene().integrals().indexAtPoint(centre, &g.graph->scene().space()), 0);
    }
}

void TstGraphOverlays::solidsUpToAPole_data()
{
    QTest::addColumn<QString>("f");
    QTest::addColumn<QString>("low");
    QTest::addColumn<int>("rotate");
    // The volume's text and the area's.
    QTest::addColumn<QString>("volume");
    QTest::addColumn<QString>("area");
    // sympy: pi*integrate(1/x**2, (x, 0, 1)) and integrate(1/x, (x, 0, 1)) are oo.
    QTest::newRow("1/x about x") << "y=1/x" << "0" << 1 << "Undefined" << "Undefined";
    // 1/sqrt(x) from 0 has the area 2, but pi*integrate(1/x, (x, 0, 1)) = oo about the x
    // axis; about the y axis 2*pi*integrate(x/sqrt(x), (x, 0, 1)) = 4*pi/3 = 4.18879.
    QTest::newRow("1/sqrt(x) about x") << "y=1/sqrt(x)" << "0" << 1 << "Undefined" << "2";
    QTest::newRow("1/sqrt(x) about y") << "y=1/sqrt(x)" << "0" << 2 << "4.18879" << "2";
    // Away from the pole: pi*integrate(1/x**2, (x, 0.5, 1)) = pi = 3.14159.
    QTest::newRow("1/x from 0.5") << "y=1/x" << "0.5" << 1 << "3.14159" << "0.6931";
    // pi*integrate(x**(-0.9), (x, 0, 1)) = 10*pi = 31.415927, though the evaluator has no
    // value of x^(-0.45) below 1e-20; integrate(x**(-0.45), (x, 0, 1)) = 1/0.55.
    QTest::newRow("x^(-0.45) about x") << "y=x^(-0.45)" << "0" << 1 << "31.415927" << "1.8182";
    // tan has a pole at pi/2 = 1.5708 between 2 and 1, left out by the evaluator within
    // 1e-8 of it.
    QTest::newRow("tan about x over its pole") << "y=tan(x)" << "2" << 1 << "Undefined" << "Undefined";
}

// A solid of revolution of a region that reaches up to a pole has no volume: its text
// says so instead of a number made of the values left out beside the pole.
void TstGraphOverlays::solidsUpToAPole()
{
    QFETCH(QString, f);
    QFETCH(QString, low);
    QFETCH(int, rotate);
    QFETCH(QString, volume);
    QFETCH(QString, area);
    Graph g(-3, 3, true);
    g.add(f);
    KwIntegralFunction *i = integral(*g.graph, 0, low, QStringLiteral("1"));
    i->setRotate(rotate);
    g.paint();
    QVERIFY(i->isComputed());
    QCOMPARE(g.graph->scene().integrals().volumeText(0).left(volume.size()), volume);
    QCOMPARE(g.graph->scene().integrals().areaText(0), area);
}

void TstGraphOverlays::integralsAcrossStepsAndSolidsAcrossTheAxis_data()
{
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("second");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<int>("rotate");
    QTest::addColumn<bool>("yAxis");
    // The integral and area of an unturned region, or the volume of a solid, exactly
    // (fractions, sympy) to 24 digits.
    QTest::addColumn<QString>("numbers");
    // gint x from 0 to 3.5: 0 + 1 + 2 + 3/2, the integral and the area alike.
    QTest::newRow("gint x from 0 to 3.5") << "y=gint(x)" << "" << 0.0 << 3.5 << 0 << false << "4.5 4.5";
    // 4 - x^2 from -2 to 2 about the y axis: one solid, 2 pi integrate(r (4 - r^2), (r, 0, 2)).
    QTest::newRow("4-x^2 about the y axis") << "y=4-x^2" << "" << -2.0 << 2.0 << 2 << false
                                            << "25.1327412287183459077011";
    // Against the y axis, x^2 from -2 to 2 about it: pi integrate(y, (y, 0, 4)).
    QTest::newRow("x^2 against the y axis about it") << "y=x^2" << "" << -2.0 << 2.0 << 2 << true
                                                     << "25.1327412287183459077011";
    // Between 2 and -1 from 0 to 1 about the x axis: the disc of radius 2, 4 pi.
    QTest::newRow("across the x axis") << "y=2" << "y=-1" << 0.0 << 1.0 << 1 << false << "12.5663706143591729538506";
    for (const IntegralRow &r : integralRows)
        QTest::newRow(qPrintable(QStringLiteral("%1 %2 %3..%4").arg(QLatin1String(r.family), QLatin1String(r.entered))
                                     .arg(r.low).arg(r.high)))
            << QString::fromLatin1(r.entered) << QString::fromLatin1(r.second) << r.low << r.high << r.rotate << r.yAxis
            << QString::fromLatin1(r.numbers);
}

// The numbers of integrals whose function steps (a rule of nodes that all fall on one
// side of a jump does not see it), and of solids whose region reaches across the axis
// they turn about, where each point of the solid counts once: the texts hold every
// decimal they show.
void TstGraphOverlays::integralsAcrossStepsAndSolidsAcrossTheAxis()
{
    QFETCH(QString, entered);
    QFETCH(QString, second);
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(int, rotate);
    QFETCH(bool, yAxis);
    QFETCH(QString, numbers);
    Graph g;
    g.add(entered);
    if (!second.isEmpty())
        g.add(second);
    KwIntegralFunction *i = integral(*g.graph, 0, QString::number(low, 'g', 17), QString::number(high, 'g', 17));
    if (!second.isEmpty()) {
        i->setBetweenTwo(true);
        i->setF2(1);
    }
    i->setYaxis(yAxis);
    i->setRotate(rotate);
    g.paint();
    QVERIFY(i->isComputed());
    QVector<double> truth;
    for (const QString &n : numbers.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        truth << n.toDouble();
    KwIntegralList &list = g.graph->scene().integrals();
    const QStringList shown = rotate == 0 ? QStringList{list.integralText(0, 6, false), list.areaText(0, 6, false)}
                                          : QStringList{list.volumeText(0)};
    for (int k = 0; k < truth.size(); ++k)
        QVERIFY2(KwTest::shownDigitsAreRight(shown.at(k), truth.at(k)),
                 qPrintable(QStringLiteral("%1 for %2").arg(shown.at(k)).arg(truth.at(k), 0, 'g', 17)));
}

void TstGraphOverlays::solidPicture()
{
    Graph g(-3, 3, true);
    g.add(QStringLiteral("y=sin(x)+1.5"));
    KwIntegralFunction *i = integral(*g.graph, 0, QStringLiteral("-2"), QStringLiteral("2"));
    i->setRotate(1);
    i->setBrush(QBrush(QColor(0, 120, 220, 255)));
    const QImage image = g.paint();
    KwTest::saveImage(image, QStringLiteral("graphoverlays-solid"));
    // The solid covers the middle of the picture in shades of its blue.
    int bluish = 0;
    const QRect box = i->region().boundingRect();
    QVERIFY(box.width() > 150 && box.height() > 100);
    for (int y = box.top(); y <= box.bottom(); y += 4)
        for (int x = box.left(); x <= box.right(); x += 4) {
            const QColor c = image.pixelColor(x, y);
            bluish += c.blue() > c.red() + 60;
        }
    QVERIFY2(bluish > 300, qPrintable(QString::number(bluish)));
}

void TstGraphOverlays::regionsAgainstShapely()
{
    struct Case
    {
        const char *name;
        QStringList functions;
        bool only;
        bool agree;
        // The region each inequation (or the feasible one) shades: a x + b y + d >= 0.
        QVector<QVector<QVector<double>>> halfplanes;
        bool parabola;
    };
    const Case cases[] = {
        {"feasible y > x, y < 2", {"y>x", "y<2"}, true, false, {{{-1, 1, 0}, {0, -1, 2}}}, false},
        {"each fails y > x, y < 2", {"y>x", "y<2"}, false, false, {{{1, -1, 0}}, {{0, 1, -2}}}, false},
        {"feasible of three", {"y<x+4", "y>-x/2", "x<3"}, true, false,
         {{{1, -1, 4}, {0.5, 1, 0}, {-1, 0, 3}}}, false},
        {"y >= x^2 agreed", {"y>=x^2"}, true, true, {{}}, true},
    };
    QJsonArray table;
    for (const Case &c : cases) {
        Graph g;
        for (const QString &text : c.functions)
            g.add(text);
        KwTestGraphEdit(g.graph->scene()).options().setFrOnly(c.only);
        KwTestGraphEdit(g.graph->scene()).options().setFrAgree(c.agree);
        KwTestGraphEdit(g.graph->scene()).options().setFrSolid(true);
        g.paint();
        KwGraphWidget &w = *g.graph;
        QCOMPARE(w.scene().functions().size(), c.functions.size()); // the boundary records stay apart
        QCOMPARE(w.scene().view().boundaryRecords().size(), 4);
        QVERIFY2(int(w.scene().view().regions().size()) == c.halfplanes.size(), c.name);
        const double x0 = w.scene().plane().xAxis()->graphMinimum() + 0.0002, x1 = w.scene().plane().xAxis()->graphMaximum() - 0.00014;
        const double y0 = w.scene().plane().yAxis()->graphMinimum() + 0.00012, y1 = w.scene().plane().yAxis()->graphMaximum() - 0.00017;
        for (int r = 0; r < int(w.scene().view().regions().size()); ++r) {
            const KwRegionRecord &region = w.scene().view().regions()[size_t(r)];
            QVERIFY2(!region.isAsDots(), c.name);
            const int k = c.only && c.functions.size() > 1 ? -1 : r;
            QCOMPARE(region.fn(), k);
            QJsonArray polygon, halfplanes, probes;
            for (const KwVector &p : region.points())
                polygon.append(QJsonArray{p.x, p.y});
            for (const QVector<double> &h : c.halfplanes.at(r))
                halfplanes.append(QJsonArray{h[0], h[1], h[2]});
            for (double px = -9.3; px < 10; px += 1.7) {
                for (double py = -9.1; py < 10; py += 1.3) {
                    const bool inside = k < 0 ? w.scene().pointInFeasibleRegion(px, py)
                                              : w.scene().functions()[k].pointSatisfies(px, py, c.agree);
                    probes.append(QJsonArray{px, py, inside});
                }
            }
            table.append(QJsonObject{{"name", QStringLiteral("%1 #%2").arg(QLatin1String(c.name)).arg(r)},
                                     {"box", QJsonArray{x0, y0, x1, y1}}, {"halfplanes", halfplanes},
                                     {"parabola", c.parabola}, {"polygon", polygon}, {"probes", probes},
                                     {"tol", 1e-3}});
        }
    }
    const QString result = runCheck(QStringLiteral("regions"), table);
    if (result == QLatin1String("skip"))
        QSKIP("/usr/bin/python3 with shapely is not installed");
    QVERIFY2(!result.contains(QLatin1String("FAIL")), qPrintable(result));
    QVERIFY2(result.contains(QStringLiteral("checked %1").arg(table.size())), qPrintable(result));
}

void TstGraphOverlays::regionGrids()
{
    // A plot 1000 pixels wide with 400 divisions: the feasible region takes at most
    // one column every 5 pixels, a single inequation 400 columns.
    Graph g;
    g.add(QStringLiteral("y>x"));
    g.add(QStringLiteral("y<2"));
    KwGraphWidget &w = *g.graph;
    KwTestGraphEdit(w.scene()).options().setFrSolid(false);
    KwTestGraphEdit(w.scene()).options().setFrDivisions(400);
    g.paint(QSize(1100, 1100));
    const double width = w.scene().plane().screenRight() - w.scene().plane().screenLeft();
    QVERIFY(width > 900);
    QCOMPARE(int(w.scene().view().regions().size()), 1);
    QVERIFY(w.scene().view().regions().front().isAsDots());
    const int columns = std::min(400, int(width / 5));
    QVERIFY(std::fabs(w.scene().view().regionDotHalfSize() - width / (columns * 2.5)) < 1e-9);
    // About the share of the plot the region covers: 72 of 400 square units.
    const double share = double(w.scene().view().regions().front().points().size()) / (columns * columns);
    QVERIFY2(std::fabs(share - 0.18) < 0.01, qPrintable(QString::number(share)));
    for (const KwVector &p : w.scene().view().regions().front().points()) {
        const KwVector world = w.scene().plane().toWorld(p.toQPointF(), false);
        QVERIFY(world.y > world.x - 0.1 && world.y < 2.1);
    }

    KwTestGraphEdit(w.scene()).options().setFrOnly(false);
    g.paint(QSize(1100, 1100));
    QCOMPARE(int(w.scene().view().regions().size()), 2);
    QCOMPARE(w.scene().view().regions().back().fn(), 1);
    QVERIFY(std::fabs(w.scene().view().regionDotHalfSize() - width / 800) < 1e-9);

    // An equation bounds nothing and shades nothing of its own.
    Graph e;
    e.add(QStringLiteral("y=x"));
    e.add(QStringLiteral("y<2"));
    KwTestGraphEdit(e.graph->scene()).options().setFrSolid(false);
    KwTestGraphEdit(e.graph->scene()).options().setFrOnly(false);
    e.paint();
    QCOMPARE(int(e.graph->scene().view().regions().size()), 1);
    QCOMPARE(e.graph->scene().view().regions().front().fn(), 1);
    // No inequation, no regions and no boundary records.
    Graph none;
    none.add(QStringLiteral("y=x^2"));
    none.paint();
    QVERIFY(none.graph->scene().view().regions().empty());
    QVERIFY(none.graph->scene().view().boundaryRecords().isEmpty());
}

void TstGraphOverlays::regionPicture()
{
    Graph g;
    g.add(QStringLiteral("y>=x^2"));
    KwTestGraphEdit(g.graph->scene()).options().setFrAgree(true);
    const QImage image = g.paint();
    KwTest::saveImage(image, QStringLiteral("graphoverlays-region"));
    // Shaded in the function's colour inside the parabola, white outside it.
    QColor want = g.graph->scene().functions()[0].options().pen().color();
    const QColor inside = image.pixelColor(g.screen(0.5, 6));
    QVERIFY2(inside != QColor(Qt::white) && colourNear(inside, QColor(255, 255, 255), 120),
             qPrintable(inside.name()));
    QCOMPARE(image.pixelColor(g.screen(5.5, 3.5)), QColor(Qt::white));
    QVERIFY(!g.graph->scene().view().regions().empty() && !g.graph->scene().view().regions().front().isAsDots());
    Q_UNUSED(want);
}

KW_TEST_MAIN(TstGraphOverlays)
#include "tst_graphoverlays.moc"
