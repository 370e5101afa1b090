#include "kwtest.h"
#include "kwdrawtestgraph.h"
#include "kwdrawtestpage.h"
#include "kwtestglobals.h"

#include "draw/canvas/kwannotationrelay.h"
#include "draw/canvas/kwdrawcollection.h"
#include "draw/window/kwdraw.h"
#include "figures/graph/kwfiggraph.h"
#include "foundation/seams/kwkeyboard.h"
#include "graph/overlays/kwtangentline.h"
#include "graph/widget/kwgraphwidget.h"
#include "text/annotation/kwannotation.h"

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
                   [&](KwGraphWidget &g) {
                       g.functions[0].options.Entered = entered;
                       g.options.plane.AngleSystem = 1; // radians
                       g.applyOptions(&g.options);
                       auto *t = new KwTangentLine;
                       t->m_f1 = 0;
                       t->m_At = at;
                       t->m_Style = delta.isEmpty() ? 0 : 1;
                       t->m_Delta = delta.isEmpty() ? QStringLiteral("1") : delta;
                       t->m_showNormal = true;
                       g.derivatives.append(t);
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
                   [&](KwGraphWidget &g) {
                       g.functions[0].options.Entered = QStringLiteral("y=1/x");
                       g.functions[0].options.Pen.setColor(QColor(0, 0, 255));
                       g.applyOptions(&g.options);
                       auto *t = new KwTangentLine;
                       t->m_f1 = 0;
                       t->m_At = QStringLiteral("1");
                       t->m_Style = 0;
                       t->m_showNormal = true;
                       t->m_Pen.setColor(QColor(255, 0, 0));
                       t->m_normalPen = t->m_Pen;
                       g.derivatives.append(t);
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
    QCOMPARE(on.graph().derivatives.tangent(0)->m_At, QStringLiteral("0"));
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
    GraphOnPage on(QPoint(700, 560), [](KwDraw *window) { window->resize(900, 700); },
                   [&](KwGraphWidget &g) {
                       g.functions[0].options.Entered = entered;
                       g.options.plane.AngleSystem = 1;
                       g.options.plane.xOpt.Min = QStringLiteral("20");
                       g.options.plane.xOpt.Max = QStringLiteral("30");
                       g.options.plane.xOpt.Major = QStringLiteral("5");
                       g.options.plane.xOpt.Minor = QStringLiteral("1");
                       g.options.plane.yOpt.Min = QStringLiteral("-1000000000000");
                       g.options.plane.yOpt.Max = QStringLiteral("2000000000000");
                       g.options.plane.yOpt.Major = QStringLiteral("1000000000000");
                       g.options.plane.yOpt.Minor = QStringLiteral("500000000000");
                       g.applyOptions(&g.options);
                       auto *t = new KwTangentLine;
                       t->m_f1 = 0;
                       t->m_At = at;
                       t->m_Style = delta.isEmpty() ? 0 : 1;
                       t->m_Delta = delta.isEmpty() ? QStringLiteral("1") : delta;
                       t->m_Pen.setColor(QColor(255, 0, 0));
                       g.derivatives.append(t);
                   });
    const QPoint point = on.at(onLine.x(), onLine.y());
    const QImage shown = on.window->grab().toImage();
    KwTest::saveImage(shown, QStringLiteral("drawgraphtangents_steep_%1")
                                 .arg(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_')));
    QVERIFY(redNear(shown, point + on.widget->mapTo(on.window.get(), QPoint(0, 0))));
    moveTo(on.widget, point + QPoint(1, 0));
    moveTo(on.widget, point);
    const QStringList lines = shownTip(on.window.get()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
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

QTEST_MAIN(TestDrawGraphTangents)
#include "tst_drawgraphtangents.moc"
