// Beside a figure on the page, what describes it stands clear of the figure's own lines,
// as the angle marks' labels do: the tip of a selected circle or unit circle (its outline,
// its axes, its readout's lines), the annotation "Add Annotation" makes from that tip, and
// a dimension's label, which stands on the side of its line away from what it measures.
#include "kwtest.h"
#include "kwdrawtestpage.h"

#include "draw/canvas/kwannotationrelay.h"
#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwdrawwidget.h"
#include "draw/window/kwdraw.h"
#include "figures/gad/gadsettings.h"
#include "figures/marks/kwfigdimension.h"
#include "figurestext/kwfigannotation.h"
#include "foundation/seams/kwkeyboard.h"
#include "text/annotation/kwannotation.h"

#include <QtTest/QtTest>
#include <QtWidgets/QAction>

#include <cmath>

namespace {

using namespace KwDrawTest;

// Dark pixels (the figures' black ink, not the page's pale grid) of a picture inside a
// box.
int darkPixelsIn(const QImage &picture, const QRect &box)
{
    int n = 0;
    const QRect r = box & picture.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += qGray(picture.pixel(x, y)) < 140 ? 1 : 0;
    return n;
}

} // namespace

class TestDrawLabelsClear : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { KwDialogs::setInstance(&m_dialogs); }
    void cleanupTestCase() { KwDialogs::setInstance(nullptr); }
    void init()
    {
        QSettings().clear();
        GADSettings::setAttractionMode(0);
        KwKeyboard::setOverride(Qt::NoModifier);
    }
    void cleanup() { KwKeyboard::clearOverride(); }

    void tipClearOfTheFiguresLines_data();
    void tipClearOfTheFiguresLines();
    void dimensionLabelAwayFromWhatItMeasures_data();
    void dimensionLabelAwayFromWhatItMeasures();

private:
    SilentDialogs m_dialogs;
};

void TestDrawLabelsClear::tipClearOfTheFiguresLines_data()
{
    // The figure's tool, and where the pointer rests on its outline (degrees
    // anticlockwise from the right).
    QTest::addColumn<QString>("tool");
    QTest::addColumn<double>("angle");
    for (const double angle : {100.0, 170.0, 200.0, 250.0, 300.0, 20.0})
        QTest::newRow(qPrintable(QStringLiteral("unit circle at %1").arg(angle))) << "toolUnitCircle" << angle;
    for (const double angle : {135.0, 190.0, 260.0, 320.0, 60.0})
        QTest::newRow(qPrintable(QStringLiteral("circle at %1").arg(angle))) << "toolCircleCentreRadius" << angle;
}

// The tip beside the pointer resting on the figure's outline, and the annotation added
// from it: no ink of the figure lies in either box.
void TestDrawLabelsClear::tipClearOfTheFiguresLines()
{
    QFETCH(QString, tool);
    QFETCH(double, angle);
    auto window = makeShownWindow();
    QVERIFY(window);
    KwDrawWidget *page = pageOf(window.get());
    QWidget *canvas = window->drawCollection();
    KwAnnotationRelay *relay = qobject_cast<KwDrawCollection *>(canvas)->annotationRelay();
    QVERIFY(relay);
    const QPoint centre(480, 380);
    const int radius = 110;
    window->toolAction(tool)->trigger();
    drag(canvas, centre, centre + QPoint(radius, 0));
    QCOMPARE(page->figures().size(), 1);
    KwFigure *figure = page->figures().at(0);
    page->setTool(0);
    page->setSelection(QList<KwFigure *>{figure});
    const double a = angle * M_PI / 180;
    const QPoint rest = centre + QPoint(qRound(std::cos(a) * (radius + 3)), qRound(-std::sin(a) * (radius + 3)));
    moveTo(canvas, rest + QPoint(1, 1));
    moveTo(canvas, rest);
    QVERIFY(relay->isTipDisplayed());
    canvas->repaint();
    const QImage withTip = canvas->grab().toImage();
    const double zoom = page->viewScale();
    const QPoint offset = page->mapTo(canvas, QPoint(0, 0));
    const QRectF laid = dynamic_cast<KwAnnotation *>(relay->tipAnnotation())->rect();
    const QRect box = QRectF(laid.left() * zoom, laid.top() * zoom, laid.width() * zoom, laid.height() * zoom)
                          .toAlignedRect()
                          .translated(offset);
    // The figure's own ink: the page without the tip and without the selection's handles
    // and icons.
    relay->setTipDisplayed(false);
    page->clearSelection();
    canvas->repaint();
    const QImage alone = canvas->grab().toImage();
    page->setSelection(QList<KwFigure *>{figure});
    KwTest::saveImage(withTip, QStringLiteral("drawlabelsclear-tip-") + KwTest::rowTag());
    QVERIFY2(!box.contains(rest), "the tip covers the pointer");
    QVERIFY2(darkPixelsIn(alone, box) == 0,
             qPrintable(QStringLiteral("%1 pixels of the figure under the tip at %2,%3 %4x%5")
                            .arg(darkPixelsIn(alone, box)).arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height())));

    // "Add Annotation" puts the annotation's box where the tip's stood, clear too.
    moveTo(canvas, rest + QPoint(1, 1));
    moveTo(canvas, rest);
    canvas->repaint();
    rightClickMenuEntry(canvas, rest, QStringLiteral("Add Annotation"));
    QCOMPARE(page->figures().size(), 2);
    auto *added = qobject_cast<KwFigAnnotation *>(page->figures().at(1));
    QVERIFY(added);
    QRect frame;
    for (int corner = 1; corner <= 4; ++corner)
        frame |= QRect(page->toWidget(added->controlPoints().position(corner)) + offset, QSize(1, 1));
    KwTest::saveImage(canvas->grab().toImage(), QStringLiteral("drawlabelsclear-annotation-") + KwTest::rowTag());
    QVERIFY2(darkPixelsIn(alone, frame.adjusted(1, 1, -1, -1)) == 0,
             qPrintable(QStringLiteral("%1 pixels of the figure under the annotation at %2,%3 %4x%5")
                            .arg(darkPixelsIn(alone, frame)).arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())));
}

void TestDrawLabelsClear::dimensionLabelAwayFromWhatItMeasures_data()
{
    // The dimension of a circle's diameter, its line on one side of the circle: the
    // measured points, then the offset point, as offsets from the circle's centre.
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QPoint>("offset");
    QTest::newRow("below the circle") << QPoint(-100, 0) << QPoint(100, 0) << QPoint(0, 125);
    QTest::newRow("below, drawn leftwards") << QPoint(100, 0) << QPoint(-100, 0) << QPoint(0, 125);
    QTest::newRow("above the circle") << QPoint(-100, 0) << QPoint(100, 0) << QPoint(0, -125);
    QTest::newRow("left of the circle") << QPoint(0, -100) << QPoint(0, 100) << QPoint(-125, 0);
    QTest::newRow("right of the circle") << QPoint(0, 100) << QPoint(0, -100) << QPoint(125, 0);
}

// A dimension of a circle's diameter drawn beside the circle: its label stands on the
// far side of the dimension line, where no ink of the circle or of the line itself lies.
void TestDrawLabelsClear::dimensionLabelAwayFromWhatItMeasures()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QPoint, offset);
    auto window = makeShownWindow();
    QVERIFY(window);
    KwDrawWidget *page = pageOf(window.get());
    QWidget *canvas = window->drawCollection();
    const QPoint centre(480, 380);
    window->toolAction(QStringLiteral("toolCircleCentreRadius"))->trigger();
    drag(canvas, centre, centre + QPoint(100, 0));
    window->toolAction(QStringLiteral("toolDimension"))->trigger();
    for (const QPoint &p : {centre + from, centre + to, centre + offset}) {
        moveTo(canvas, p);
        QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, p);
    }
    QCOMPARE(page->figures().size(), 2);
    auto *dimension = qobject_cast<KwFigDimension *>(page->figures().at(1));
    QVERIFY(dimension);
    page->setTool(0);
    page->clearSelection();
    const QImage labelled = canvas->grab().toImage();
    KwTest::saveImage(labelled, QStringLiteral("drawlabelsclear-dimension-") + KwTest::rowTag());
    // The label's ink: what the picture loses when the label is empty.
    dimension->editStyle()->setShowMeasurement(false);
    dimension->editStyle()->setInfo(QString());
    dimension->setChanged(true);
    canvas->update();
    const QImage bare = canvas->grab().toImage();
    QRect label;
    for (int y = 0; y < labelled.height(); ++y)
        for (int x = 0; x < labelled.width(); ++x)
            if (labelled.pixel(x, y) != bare.pixel(x, y))
                label |= QRect(x, y, 1, 1);
    QVERIFY(!label.isEmpty());
    // Beyond the dimension line, on the far side from the circle, and clear of the circle,
    // the line and the arrows: nothing of them inside the label's box.
    const QPoint lineMiddle = centre + offset;
    const QPoint away = offset / offset.manhattanLength();
    const QPoint labelMiddle = label.center();
    QVERIFY2(QPoint::dotProduct(labelMiddle - lineMiddle, away) > 0,
             qPrintable(QStringLiteral("label at %1,%2, line's middle %3,%4").arg(labelMiddle.x()).arg(labelMiddle.y())
                            .arg(lineMiddle.x()).arg(lineMiddle.y())));
    QVERIFY2(darkPixelsIn(bare, label) == 0,
             qPrintable(QStringLiteral("%1 pixels of the drawing under the label at %2,%3 %4x%5")
                            .arg(darkPixelsIn(bare, label)).arg(label.x()).arg(label.y()).arg(label.width()).arg(label.height())));
}

KW_TEST_MAIN(TestDrawLabelsClear)
#include "tst_drawlabelsclear.moc"
