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
#include <QtTest/QtTest>

using namespace KwDrawTest;

// The tip a tangent of a graph on the drawing's page shows with the pointer resting on
// the line: the derivative, the tangent's equation and the normal's, against the lines
// worked out by hand (and by sympy).
class TestDrawGraphTangents : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { KwDialogs::setInstance(&m_dialogs); }
    void init() { KwTest::resetGlobals(); }
    void cleanup() { KwKeyboard::clearOverride(); }

    void tipShowsTheLines_data();
    void tipShowsTheLines();

private:
    SilentDialogs m_dialogs;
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

QTEST_MAIN(TestDrawGraphTangents)
#include "tst_drawgraphtangents.moc"
