#include "kwtest.h"
#include "kwdrawtestgraph.h"
#include "kwdrawtestpage.h"
#include "kwtestglobals.h"

#include "draw/canvas/kwannotationrelay.h"
#include "draw/canvas/kwdrawcollection.h"
#include "draw/window/kwdraw.h"
#include "figures/graph/kwfiggraph.h"
#include "graph/scene/kwgraphscene.h"
#include "figurestext/kwfigannotation.h"
#include "foundation/seams/kwkeyboard.h"
#include "graph/overlays/kwtangentline.h"
#include "graph/plane/kwoptionaxis5.h"
#include "graph/widget/kwgraphwidget.h"
#include "text/annotation/kwannotation.h"
#include "kwtestgraph.h"

#include <QtGui/QTextDocument>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QLineEdit>

#include <functional>
#include <QtTest/QtTest>

using namespace KwDrawTest;

namespace {

// Boxes answer their first button; a dialog shown is handed to the script, whose
// buttons decide its result.
class ScriptedDialogs : public SilentDialogs
{
public:
    int exec(QDialog *dialog) override
    {
        dialog->setResult(QDialog::Rejected);
        dialog->show();
        if (script)
            script(dialog);
        dialog->hide();
        return dialog->result();
    }
    std::function<void(QDialog *)> script;
};

// Whether the picture holds the red of the tangent's pen within a pixel of p.
bool redNear(const QImage &image, const QPoint &p)
{
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const QColor c = image.pixelColor(p + QPoint(dx, dy));
            if (c.red() > 180 && c.green() < 110 && c.blue() < 110)
                return true;
        }
    }
    return false;
}

} // namespace

// The tip a tangent of a graph on the drawing's page shows with the pointer resting on
// the line: the derivative, the tangent's equation and the normal's, against the lines
// worked out by hand (and by sympy).
class TestDrawGraphTangents : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { KwDialogs::setInstance(&m_dialogs); }
    void init()
    {
        KwTest::resetGlobals();
        m_dialogs.script = nullptr;
    }
    void cleanup() { KwKeyboard::clearOverride(); }

    void tipShowsTheLines_data();
    void tipShowsTheLines();
    void undefinedPointDrawsNoLine();
    void steepTangentShowsItsLine_data();
    void steepTangentShowsItsLine();
    void tipShowsOnlyTheDigitsItHolds_data();
    void tipShowsOnlyTheDigitsItHolds();
    void verticalOrNoTangentShown_data();
    void verticalOrNoTangentShown();
    void labelReadsUndefined();
    void normalOfACurveInDegrees();

private:
    ScriptedDialogs m_dialogs;
};

void TestDrawGraphTangents::tipShowsTheLines_data()
{
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("at");
    // A secant's run; empty for a tangent.
    QTest::addColumn<QString>("delta");
    // A point of the tangent (or secant) away from the curve, where the pointer rests.
    QTest::addColumn<QPointF>("onLine");
    QTest::addColumn<QString>("tangent");
    QTest::addColumn<QString>("normal");
    const QString minus = QStringLiteral("\u2013");
    // d/dx x^2 = 2x: slope 2 at (1, 1), the normal of slope -1/2 through it.
    QTest::newRow("parabola at 1") << "y=x^2" << "1" << "" << QPointF(-2, -5) << "y = 2x -1"
                                   << "y = " + minus + "0.5x+ 1.5";
    // sympy: diff(x**2 - 2*x, x) is 0 at x = 1, a minimum at (1, -1): the tangent y = -1,
    // the normal the vertical line x = 1.
    QTest::newRow("turning point") << "y=x^2-2x" << "1" << "" << QPointF(-4, -1) << "y = 0x -1"
                                   << "x = 1";
    // sympy: diff(sin(x), x) is cos(pi/2) = 0: the tangent y = 1, the normal x = pi/2,
    // 1.570796 to the six decimals shown.
    QTest::newRow("sine maximum") << "y=sin(x)" << "pi/2" << "" << QPointF(-2.5, 1) << "y = 0x+ 1"
                                  << "x = 1.570796";
    // The secant of x^2 from (-1, 1) to (1, 1) is level: y = 1, its normal x = -1.
    QTest::newRow("level secant") << "y=x^2" << "-1" << "2" << QPointF(-3.5, 1) << "y = 0x+ 1"
                                  << "x = " + minus + "1";
    // sympy: sqrt(x) at 0.005, closer to the end of its domain than the first step of the
    // slope: slope 1/(2 sqrt(0.005)) = 7.0710678, intercept 0.0353553; the normal's slope
    // -0.1414214, intercept 0.0714178.
    QTest::newRow("root near its end") << "y=sqrt(x)" << "0.005" << "" << QPointF(-0.5, -3.50018)
                                       << "y = 7.071068x+ 0.035355"
                                       << "y = " + minus + "0.141421x+ 0.071418";
}

void TestDrawGraphTangents::tipShowsTheLines()
{
    QFETCH(QString, entered);
    QFETCH(QString, at);
    QFETCH(QString, delta);
    QFETCH(QPointF, onLine);
    QFETCH(QString, tangent);
    QFETCH(QString, normal);
    GraphOnPage on(QPoint(700, 560), [](KwDraw *window) { window->resize(900, 700); },
                   [&](KwGraphScene &g) {
                       KwTestGraphEdit(g).functions()[0].options().setEntered(entered);
                       KwOptionGraph4 options = g.options();
                       options.plane().setAngleSystem(1); // radians
                       g.applyOptions(&options);
                       auto *t = new KwTangentLine;
                       t->setF1(0);
                       t->setAt(at);
                       t->setStyle(delta.isEmpty() ? 0 : 1);
                       t->setDelta(delta.isEmpty() ? QStringLiteral("1") : delta);
                       t->setShowNormal(true);
                       g.derivatives().append(t);
                   });
    const QPoint point = on.at(onLine.x(), onLine.y());
    moveTo(on.widget, point + QPoint(1, 0));
    moveTo(on.widget, point);
    KwTest::saveImage(on.window->grab().toImage(),
                      QStringLiteral("drawgraphtangents_%1")
                          .arg(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_')));
    KwAnnotationRelay *relay = qobject_cast<KwDrawCollection *>(on.widget)->annotationRelay();
    QVERIFY(relay && relay->isTipDisplayed());
    QTextDocument shown;
    shown.setHtml(static_cast<KwAnnotation *>(relay->tipAnnotation())->shownHtml());
    const QStringList lines = shown.toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY2(lines.size() >= 4, qPrintable(lines.join(" | ")));
    QCOMPARE(lines.at(lines.size() - 3), tangent);
    QCOMPARE(lines.at(lines.size() - 2), QStringLiteral("Normal"));
    QCOMPARE(lines.last(), normal);
}

// The properties dialog moves the tangent of y = 1/x from x = 1 to x = 0, where the
// function is undefined: the page then shows neither the tangent nor its normal (not the
// lines of x = 1 left standing), nothing there to grab; Undo brings both back.
void TestDrawGraphTangents::undefinedPointDrawsNoLine()
{
    GraphOnPage on(QPoint(700, 560), [](KwDraw *window) { window->resize(900, 700); },
                   [&](KwGraphScene &g) {
                       KwTestGraphEdit(g).functions()[0].options().setEntered(QStringLiteral("y=1/x"));
                       KwTestGraphEdit(g).functions()[0].options().pen().setColor(QColor(0, 0, 255));
                       g.applyOptions(&g.options());
                       auto *t = new KwTangentLine;
                       t->setF1(0);
                       t->setAt(QStringLiteral("1"));
                       t->setStyle(0);
                       t->setShowNormal(true);
                       KwPen red = t->pen();
                       red.setColor(QColor(255, 0, 0));
                       t->setPen(red);
                       t->setNormalPen(t->pen());
                       g.derivatives().append(t);
                   });
    // The tangent y = -x + 2 and the normal y = x, away from the curve and the axes.
    const QPoint onTangent = on.at(-3, 5), onNormal = on.at(-4, -4);
    QImage shown = on.window->grab().toImage();
    const QPoint origin = on.widget->mapTo(on.window.get(), QPoint(0, 0));
    QVERIFY(redNear(shown, onTangent + origin));
    QVERIFY(redNear(shown, onNormal + origin));
    const int steps = on.steps();

    m_dialogs.script = [](QDialog *dialog) {
        auto *at = dialog->findChild<QLineEdit *>(QStringLiteral("at"));
        QVERIFY(at);
        at->selectAll();
        QTest::keyClicks(at, QStringLiteral("0"));
        QTest::mouseClick(dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))
                              ->button(QDialogButtonBox::Ok), Qt::LeftButton);
    };
    on.doubleClick(on.at(-3, 5));
    QCOMPARE(on.steps(), steps + 1);
    QCOMPARE(on.graph().derivatives().tangent(0)->at(), QStringLiteral("0"));
    on.widget->grab();
    shown = on.window->grab().toImage();
    KwTest::saveImage(shown, QStringLiteral("drawgraphtangents_undefined_point"));
    QVERIFY(!redNear(shown, onTangent + origin));
    QVERIFY(!redNear(shown, onNormal + origin));
    moveTo(on.widget, onTangent + QPoint(1, 0));
    moveTo(on.widget, onTangent);
    QVERIFY2(!shownTip(on.window.get()).contains(QLatin1String("Tangent")),
             qPrintable(shownTip(on.window.get())));

    on.window->action(KwMainWindow::EditUndo)->trigger();
    on.widget->grab();
    shown = on.window->grab().toImage();
    QVERIFY(redNear(shown, onTangent + origin));
    QVERIFY(redNear(shown, onNormal + origin));
}

namespace {

// The numbers of a shown line "y = 1446257064291.475175x –39048940735869.83".
QVector<double> numbersOf(QString line)
{
    line.replace(QChar(0x2013), QLatin1Char('-'));
    QVector<double> numbers;
    QRegularExpressionMatchIterator i = QRegularExpression(QStringLiteral("-? ?[0-9.]+")).globalMatch(line);
    while (i.hasNext())
        numbers << i.next().captured().remove(QLatin1Char(' ')).toDouble();
    return numbers;
}

} // namespace

namespace {

// A graph of the entered function (in radians) over ranges set by setRanges, with one red
// tangent at `at` (a secant over delta when delta is given; its normal too when asked),
// as the window shows it, saved as the picture; the lines of the tip with the pointer
// resting at onLine, a graph point. Empty when no red is drawn there.
QStringList tangentTipAt(const QString &entered, const QString &at, const QString &delta, bool normal,
                         const std::function<void(KwOptionPlane5 &)> &setRanges, const QPointF &onLine,
                         const QString &picture)
{
    GraphOnPage on(QPoint(700, 560), [](KwDraw *window) { window->resize(900, 700); },
                   [&](KwGraphScene &g) {
                       KwTestGraphEdit(g).functions()[0].options().setEntered(entered);
                       KwTestGraphEdit(g).options().plane().setAngleSystem(1);
                       setRanges(KwTestGraphEdit(g).options().plane());
                       g.applyOptions(&g.options());
                       auto *t = new KwTangentLine;
                       t->setF1(0);
                       t->setAt(at);
                       t->setStyle(delta.isEmpty() ? 0 : 1);
                       t->setDelta(delta.isEmpty() ? QStringLiteral("1") : delta);
                       t->setShowNormal(normal);
                       KwPen red = t->pen();
                       red.setColor(QColor(255, 0, 0));
                       t->setPen(red);
                       g.derivatives().append(t);
                   });
    const QPoint point = on.at(onLine.x(), onLine.y());
    const QImage shown = on.window->grab().toImage();
    KwTest::saveImage(shown, picture + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_'));
    if (!redNear(shown, point + on.widget->mapTo(on.window.get(), QPoint(0, 0))))
        return {};
    moveTo(on.widget, point + QPoint(1, 0));
    moveTo(on.widget, point);
    return shownTip(on.window.get()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

void TestDrawGraphTangents::steepTangentShowsItsLine_data()
{
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("at");
    QTest::addColumn<QString>("delta");
    // A point of the line away from the curve, where the pointer rests.
    QTest::addColumn<QPointF>("onLine");
    QTest::addColumn<double>("slope");
    QTest::addColumn<double>("intercept");
    // sympy: exp(28) = 1446257064291.4752, the tangent y = e^28 x - 27 e^28, through
    // (27.5, e^28 / 2); its values lie above 1e12 and are values all the same.
    const double e28 = 1446257064291.4752, e27 = 532048240601.79862;
    QTest::newRow("tangent to e^x at 28") << "y=e^x" << "28" << "" << QPointF(27.5, e28 / 2) << e28 << -27 * e28;
    // The secant from (27, e^27) to (28, e^28): slope e^28 - e^27.
    QTest::newRow("secant of e^x to 28") << "y=e^x" << "27" << "1" << QPointF(27.5, (e27 + e28) / 2)
                                         << e28 - e27 << e27 - 27 * (e28 - e27);
}

// A tangent to a steep curve high above the x axis: the tip gives its line, and the
// page draws it, as for any other tangent.
void TestDrawGraphTangents::steepTangentShowsItsLine()
{
    QFETCH(QString, entered);
    QFETCH(QString, at);
    QFETCH(QString, delta);
    QFETCH(QPointF, onLine);
    QFETCH(double, slope);
    QFETCH(double, intercept);
    const QStringList lines = tangentTipAt(entered, at, delta, false, [](KwOptionPlane5 &plane) {
        plane.xOpt().setMin(QStringLiteral("20"));
        plane.xOpt().setMax(QStringLiteral("30"));
        plane.xOpt().setMajor(QStringLiteral("5"));
        plane.xOpt().setMinor(QStringLiteral("1"));
        plane.yOpt().setMin(QStringLiteral("-1000000000000"));
        plane.yOpt().setMax(QStringLiteral("2000000000000"));
        plane.yOpt().setMajor(QStringLiteral("1000000000000"));
        plane.yOpt().setMinor(QStringLiteral("500000000000"));
    }, onLine, QStringLiteral("drawgraphtangents_steep_"));
    // The derivative, the tangent's line, "Normal", the normal's line.
    QVERIFY2(lines.size() >= 4 && lines.at(lines.size() - 3).startsWith(QLatin1String("y = ")),
             qPrintable(lines.join(" | ")));
    const QVector<double> line = numbersOf(lines.at(lines.size() - 3));
    QCOMPARE(line.size(), 2);
    QVERIFY2(std::fabs(line.at(0) / slope - 1) < 1e-9, qPrintable(lines.join(" | ")));
    QVERIFY2(std::fabs(line.at(1) / intercept - 1) < 1e-9, qPrintable(lines.join(" | ")));
    const QVector<double> derivative = numbersOf(lines.at(lines.size() - 4).section(QLatin1Char('='), -1));
    QVERIFY2(derivative.size() == 1 && std::fabs(derivative.at(0) / slope - 1) < 1e-9, qPrintable(lines.join(" | ")));
}

namespace {

// The number texts of a shown line "y = 1446257064000x –39048940700000" or of a
// derivative's value, with their signs.
QStringList numberTextsOf(QString line)
{
    line.replace(QChar(0x2013), QLatin1Char('-'));
    QStringList numbers;
    QRegularExpressionMatchIterator i = QRegularExpression(QStringLiteral("-? ?[0-9.]+")).globalMatch(line);
    while (i.hasNext())
        numbers << i.next().captured().remove(QLatin1Char(' '));
    return numbers;
}

} // namespace

void TestDrawGraphTangents::tipShowsOnlyTheDigitsItHolds_data()
{
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("at");
    QTest::addColumn<QString>("delta");
    // The plotted ranges, x then y, and a point of the line or of its normal where the
    // pointer rests.
    QTest::addColumn<QRectF>("ranges");
    QTest::addColumn<QPointF>("onLine");
    // The derivative (or quotient), the line's slope and intercept, the normal's slope
    // and intercept, by sympy (mpmath, 40 digits).
    QTest::addColumn<QVector<double>>("truths");
    // The least number of digits each of the five must hold.
    QTest::addColumn<QVector<int>>("leastHeld");
    // e^28 = 1446257064291.4751737, the line y = e^28 x - 27 e^28; its normal's slope
    // -6.9e-13 shows as 0 with six places, its intercept e^28 + 28 / e^28.
    const double e28 = 1446257064291.4751737;
    QTest::newRow("e^x at 28") << "y=e^x" << "28" << "" << QRectF(20, -1e12, 10, 3e12) << QPointF(27.5, e28 / 2)
                               << QVector<double>{e28, e28, -39048940735869.830, -6.9144e-13, e28}
                               << QVector<int>{9, 9, 9, 0, 13};
    // d/dx 1/x = -1/x^2: -1e-6 at 1000, so the normal y = 1e6 x - 999999999.999.
    // The pointer rests on the steep normal, the line itself hugging the curve.
    QTest::newRow("reciprocal at 1000") << "y=1/x" << "1000" << "" << QRectF(990, 0, 20, 0.002)
                                        << QPointF(1000, 0.0015)
                                 << QVector<double>{-1e-6, -1e-6, 0.002, 1e6, -999999999.999}
                                 << QVector<int>{1, 1, 1, 1, 1};
    // -1e6 at 0.001: the line y = -1e6 x + 2000, the normal y = 1e-6 x + 999.999999999.
    QTest::newRow("reciprocal at 0.001") << "y=1/x" << "0.001" << "" << QRectF(0, 0, 0.002, 2000)
                                         << QPointF(0.0015, 500)
                                         << QVector<double>{-1e6, -1e6, 2000, 1e-6, 999.999999999}
                                         << QVector<int>{1, 1, 1, 1, 1};
    // d/dx ln x = 1/x = 1e7 at 1e-7; ln(1e-7) = -16.118095650958320, so the line's
    // intercept is -17.118095650958320 and the normal's -16.118095650958310.
    QTest::newRow("ln x at 0.0000001") << "y=ln(x)" << "0.0000001" << "" << QRectF(0, -17.5, 2e-7, 2)
                                       << QPointF(1.5e-7, -15.618095650958320)
                                       << QVector<double>{1e7, 1e7, -17.118095650958320, -1e-7, -16.118095650958310}
                                       << QVector<int>{1, 1, 8, 0, 8};
    // Beside the turn of sin x / x the tangent is nearly level and the normal steep,
    // 486717.426472x - 2187016.301342 at 4.4934 (mpmath, at the place as typed), once
    // shown as 486700x - 2187000. The pointer rests on the normal above the curve.
    QTest::newRow("normal of sin x over x at 4.4934")
        << "y=sin(x)/x" << "4.4934" << "" << QRectF(4, -0.5, 1, 1) << QPointF(4.4934, 0.3)
        << QVector<double>{-0.00000205458022583815124, -0.00000205458022583815124, -0.21722439615071886660582,
                           486717.426471899965056804, -2187016.30134246350449189}
        << QVector<int>{1, 1, 6, 10, 10};
    // ln 10 * 10^1.69897 = 115.1292535002, once shown as 115.129253. The pointer rests
    // on the nearly level normal, which the view's heights lift off the x axis.
    QTest::newRow("tangent of 10^x-50 at 1.69897")
        << "y=10^x-50" << "1.69897" << "" << QRectF(1.6, -0.002, 0.2, 0.004)
        << QPointF(1.62, 0.0147565668631080231606339 - 0.00868588972478541308165819 * 1.62)
        << QVector<double>{115.129253500245794534262, 115.129253500245794534262, -195.601148318515208189979,
                           -0.00868588972478541308165819, 0.0147565668631080231606339}
        << QVector<int>{9, 9, 9, 4, 5};
    // The secant of x^3 - 3x from 1000 to 1000.001: (f(1000.001) - f(1000)) / 0.001 =
    // 3000000.000001, the line y = 3000000.000001 x - 2000003000.001; values near 1e9
    // over a run of 0.001 hold some four places fewer than the six a text may show. The
    // pointer rests on the level normal, the secant hugging the curve.
    QTest::newRow("secant of x^3 - 3x at 1000") << "y=x^3-3x" << "1000" << "0.001"
                                                << QRectF(999, 0.99e9, 2, 0.02e9) << QPointF(999.5, 999997000)
                                                << QVector<double>{3000000.000001, 3000000.000001, -2000003000.001,
                                                                   -3.333333333e-7, 999997000.00033333}
                                                << QVector<int>{1, 1, 7, 0, 9};
}

// The numbers of a tangent's tip hold no digit that the computation does not: the slope
// is found numerically, and the line's numbers are made from it.
void TestDrawGraphTangents::tipShowsOnlyTheDigitsItHolds()
{
    QFETCH(QString, entered);
    QFETCH(QString, at);
    QFETCH(QString, delta);
    QFETCH(QRectF, ranges);
    QFETCH(QPointF, onLine);
    QFETCH(QVector<double>, truths);
    QFETCH(QVector<int>, leastHeld);
    // Fixed notation: an "e" in a number text is the constant.
    const auto setRange = [](KwOptionAxis5 &axis, double low, double span) {
        axis.setMin(QString::number(low, 'f', 10));
        axis.setMax(QString::number(low + span, 'f', 10));
        axis.setMajor(QString::number(span / 4, 'f', 10));
        axis.setMinor(QString::number(span / 8, 'f', 10));
    };
    const QStringList lines = tangentTipAt(entered, at, delta, true, [&](KwOptionPlane5 &plane) {
        setRange(plane.xOpt(), ranges.left(), ranges.width());
        setRange(plane.yOpt(), ranges.top(), ranges.height());
    }, onLine, QStringLiteral("drawgraphtangents_digits_"));
    QVERIFY2(lines.size() >= 4 && lines.at(lines.size() - 3).startsWith(QLatin1String("y = ")),
             qPrintable(lines.join(" | ")));
    // The place as typed, not its value with six places (0.0000001 read 0).
    QVERIFY2(lines.at(lines.size() - 4).contains(QStringLiteral("@(x =") + at), qPrintable(lines.join(" | ")));
    const QStringList numbers = numberTextsOf(lines.at(lines.size() - 4).section(QLatin1Char('='), -1))
                                + numberTextsOf(lines.at(lines.size() - 3)) + numberTextsOf(lines.last());
    QCOMPARE(numbers.size(), 5);
    for (int i = 0; i < numbers.size(); ++i) {
        int held = 0;
        QVERIFY2(KwTest::shownDigitsAreRight(numbers.at(i), truths.at(i), &held),
                 qPrintable(QStringLiteral("%1 for %2 in: %3").arg(numbers.at(i)).arg(truths.at(i), 0, 'g', 17)
                                .arg(lines.join(QStringLiteral(" | ")))));
        QVERIFY2(held >= leastHeld.at(i), qPrintable(QStringLiteral("%1 holds %2 digits in: %3")
                                                         .arg(numbers.at(i)).arg(held).arg(lines.join(" | "))));
    }
}

void TestDrawGraphTangents::verticalOrNoTangentShown_data()
{
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("at");
    // The line's text in the tip, empty where no line touches the curve: then nothing red
    // is drawn and nothing there shows a tip.
    QTest::addColumn<QString>("tangent");
    QTest::addColumn<QString>("normal");
    // Where the pointer rests on the line, and points of the page the line passes.
    QTest::addColumn<QPointF>("onLine");
    QTest::addColumn<QVector<QPointF>>("through");
    // Off the y axis, which is drawn over the lines.
    QTest::newRow("cube root at 1") << "y=(x-1)^(1/3)" << "1" << "x = 1" << "y = 0x+ 0" << QPointF(1, 3.5)
                                    << QVector<QPointF>{{1, 4.5}, {1, -3.5}, {1, -4.5}};
    QTest::newRow("cusp at 1") << "y=(x-1)^(2/3)+1" << "1" << "x = 1" << "y = 0x+ 1" << QPointF(1, 3.5)
                                           << QVector<QPointF>{{1, 4.5}, {1, -3.5}};
    QTest::newRow("end of sqrt(9-x^2)") << "y=sqrt(9-x^2)" << "3" << "" << "" << QPointF(3, 4) << QVector<QPointF>{};
    QTest::newRow("end of arcsin x") << "y=arcsin(x)" << "1" << "" << "" << QPointF(1, 4) << QVector<QPointF>{};
    QTest::newRow("step of gint x") << "y=gint(x)" << "1" << "" << "" << QPointF(1, 4) << QVector<QPointF>{};
    QTest::newRow("corner of abs(x-2)-3") << "y=abs(x-2)-3" << "2" << "" << "" << QPointF(0, -1)
                                          << QVector<QPointF>{};
}

// A tangent at a place where the slope is vertical: the tip reads x = a, its normal the
// level line, and the page draws the upright line it reads. Where no line touches the
// curve (an end where it stands vertical, a step, a corner) nothing is drawn at all.
void TestDrawGraphTangents::verticalOrNoTangentShown()
{
    QFETCH(QString, entered);
    QFETCH(QString, at);
    QFETCH(QString, tangent);
    QFETCH(QString, normal);
    QFETCH(QPointF, onLine);
    QFETCH(QVector<QPointF>, through);
    GraphOnPage on(QPoint(700, 560), [](KwDraw *window) { window->resize(900, 700); },
                   [&](KwGraphScene &g) {
                       KwTestGraphEdit(g).functions()[0].options().setEntered(entered);
                       KwTestGraphEdit(g).functions()[0].options().pen().setColor(QColor(0, 0, 255));
                       KwTestGraphEdit(g).options().plane().setAngleSystem(1);
                       g.applyOptions(&g.options());
                       auto *t = new KwTangentLine;
                       t->setF1(0);
                       t->setAt(at);
                       t->setStyle(0);
                       t->setShowNormal(true);
                       KwPen red = t->pen();
                       red.setColor(QColor(255, 0, 0));
                       t->setPen(red);
                       t->setNormalPen(t->pen());
                       g.derivatives().append(t);
                   });
    const QImage shown = on.window->grab().toImage();
    KwTest::saveImage(shown, QStringLiteral("drawgraphtangents_vertical_") + KwTest::rowTag());
    const QPoint origin = on.widget->mapTo(on.window.get(), QPoint(0, 0));
    if (tangent.isEmpty()) {
        QRect plot(on.at(-6, 6) + origin, on.at(6, -6) + origin);
        int red = 0;
        for (int y = plot.top(); y <= plot.bottom(); ++y)
            for (int x = plot.left(); x <= plot.right(); ++x) {
                const QColor c = shown.pixelColor(x, y);
                red += c.red() > 180 && c.green() < 110 && c.blue() < 110;
            }
        QCOMPARE(red, 0);
        moveTo(on.widget, on.at(onLine.x(), onLine.y()) + QPoint(1, 0));
        moveTo(on.widget, on.at(onLine.x(), onLine.y()));
        QVERIFY2(!shownTip(on.window.get()).contains(QLatin1String("Normal")), qPrintable(shownTip(on.window.get())));
        return;
    }
    for (const QPointF &p : through)
        QVERIFY2(redNear(shown, on.at(p.x(), p.y()) + origin), qPrintable(QStringLiteral("%1, %2").arg(p.x()).arg(p.y())));
    moveTo(on.widget, on.at(onLine.x(), onLine.y()) + QPoint(1, 0));
    moveTo(on.widget, on.at(onLine.x(), onLine.y()));
    const QStringList lines = shownTip(on.window.get()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY2(lines.size() >= 4, qPrintable(lines.join(" | ")));
    QVERIFY2(lines.at(lines.size() - 4).endsWith(QLatin1String("= Undefined")), qPrintable(lines.join(" | ")));
    QCOMPARE(lines.at(lines.size() - 3), tangent);
    QCOMPARE(lines.last(), normal);
}

// The label of a tangent of ln x at 1, its point then moved to -1, where ln x has no
// value: the label reads Undefined, not the word with the constant d's value put in
// ("Un1efine1").
void TestDrawGraphTangents::labelReadsUndefined()
{
    GraphOnPage on(QPoint(700, 560), [](KwDraw *window) { window->resize(900, 700); },
                   [&](KwGraphScene &g) {
                       KwTestGraphEdit(g).functions()[0].options().setEntered(QStringLiteral("y=ln(x)"));
                       KwTestGraphEdit(g).options().plane().setAngleSystem(1);
                       g.applyOptions(&g.options());
                       auto *t = new KwTangentLine;
                       t->setF1(0);
                       t->setAt(QStringLiteral("1"));
                       t->setStyle(0);
                       g.derivatives().append(t);
                   });
    const int figures = on.page->figures().size();
    // The tangent y = x - 1, away from the curve.
    on.menuEntry(on.at(-2, -3), QStringLiteral("Add Annotation"));
    QCOMPARE(on.page->figures().size(), figures + 1);
    auto *label = qobject_cast<KwFigAnnotation *>(on.page->figures().at(on.page->figures().size() - 1));
    QVERIFY(label);
    QCOMPARE(label->annotation().itemKind(), 17);
    on.widget->grab();
    QTextDocument before;
    before.setHtml(label->annotation().shownHtml());
    QVERIFY2(before.toPlainText().contains(QLatin1String("y = 1x")), qPrintable(before.toPlainText()));

    m_dialogs.script = [](QDialog *dialog) {
        auto *point = dialog->findChild<QLineEdit *>(QStringLiteral("at"));
        QVERIFY(point);
        point->selectAll();
        QTest::keyClicks(point, QStringLiteral("-1"));
        QTest::mouseClick(dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok),
                          Qt::LeftButton);
    };
    on.doubleClick(on.at(-2, -3));
    QCOMPARE(on.graph().derivatives().tangent(0)->at(), QStringLiteral("-1"));
    on.widget->grab();
    KwTest::saveImage(on.window->grab().toImage(), QStringLiteral("drawgraphtangents_label_undefined"));
    QTextDocument after;
    after.setHtml(label->annotation().shownHtml());
    const QString text = after.toPlainText();
    QVERIFY2(text.contains(QLatin1String("Undefined")) && !text.contains(QLatin1String("Un1")), qPrintable(text));
}

// The normal of 2cos x in degrees at 60, whose slope 180/(pi sqrt 3) takes its intercept
// to -1983.78402351845: each of its shown decimals true (the factor 57.29577951 once made
// it -1983.784023).
void TestDrawGraphTangents::normalOfACurveInDegrees()
{
    GraphOnPage on(QPoint(700, 560), [](KwDraw *window) { window->resize(900, 700); },
                   [&](KwGraphScene &g) {
                       KwTestGraphEdit(g).functions()[0].options().setEntered(QStringLiteral("y=2cos(x)"));
                       KwOptionGraph4 options = g.options();
                       options.plane().setAngleSystem(0);
                       KwOptionAxis5 &x = options.plane().xOpt(), &y = options.plane().yOpt();
                       x.setMin(QStringLiteral("0"));
                       x.setMax(QStringLiteral("120"));
                       x.setMajor(QStringLiteral("30"));
                       x.setMinor(QStringLiteral("10"));
                       y.setMin(QStringLiteral("-20"));
                       y.setMax(QStringLiteral("100"));
                       y.setMajor(QStringLiteral("20"));
                       y.setMinor(QStringLiteral("10"));
                       g.applyOptions(&options);
                       auto *t = new KwTangentLine;
                       t->setF1(0);
                       t->setAt(QStringLiteral("60"));
                       t->setStyle(0);
                       t->setShowNormal(true);
                       KwPen red = t->pen();
                       red.setColor(QColor(255, 0, 0));
                       t->setPen(red);
                       t->setNormalPen(t->pen());
                       g.derivatives().append(t);
                   });
    // sympy: the normal y = 33.0797337253075230 x - 1983.78402351845138 through (60, 1).
    const double slope = 33.0797337253075229706796, intercept = -1983.78402351845137824078;
    const QPoint point = on.at(61.5, slope * 61.5 + intercept);
    const QImage shown = on.window->grab().toImage();
    KwTest::saveImage(shown, QStringLiteral("drawgraphtangents_normal_in_degrees"));
    QVERIFY(redNear(shown, point + on.widget->mapTo(on.window.get(), QPoint(0, 0))));
    moveTo(on.widget, point + QPoint(1, 0));
    moveTo(on.widget, point);
    const QStringList lines = shownTip(on.window.get()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY2(lines.size() >= 4, qPrintable(lines.join(" | ")));
    const QStringList numbers = numberTextsOf(lines.last());
    QCOMPARE(numbers.size(), 2);
    QVERIFY2(KwTest::shownDigitsAreRight(numbers.at(0), slope) && KwTest::shownDigitsAreRight(numbers.at(1), intercept),
             qPrintable(lines.join(" | ")));
    QVERIFY2(numbers.at(1).size() >= 12, qPrintable(numbers.at(1)));
}

QTEST_MAIN(TestDrawGraphTangents)
#include "tst_drawgraphtangents.moc"
