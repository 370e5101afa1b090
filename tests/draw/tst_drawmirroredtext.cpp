#include "kwtest.h"
#include "kwtestglobals.h"
#include "kwdrawtestpage.h"

#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwdrawwidget.h"
#include "draw/window/kwdraw.h"
#include "draw/window/kwdrawactiontable.h"

#include "figurestext/kwfigtext.h"

#include "text/editor/kwtexteditor.h"

#include "foundation/seams/kwdialogs.h"
#include "foundation/seams/kwkeyboard.h"

#include <QtCore/QRandomGenerator>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QTextEdit>

#include <cmath>
#include <memory>

namespace {

using namespace KwDrawTest;
using Secondary = KwDrawActionTable::Secondary;

QString text(const KwVector &p)
{
    return QStringLiteral("(%1, %2)").arg(p.x, 0, 'g', 12).arg(p.y, 0, 'g', 12);
}

// The box's text as the page shows it, nothing selected, cut to its ink.
QImage textInk(KwDraw *window, const KwFigText *box)
{
    KwDrawWidget *page = pageOf(window);
    page->setSelection({});
    QWidget *canvas = window->drawCollection();
    canvas->repaint();
    const QImage shot = canvas->grab().toImage();
    QRect area;
    for (int k = 0; k < 4; ++k)
        area |= QRect(page->toWidget(box->controlPoints().position(k)), QSize(1, 1));
    return shot.copy(KwTest::inkBox(shot, area.adjusted(-4, -4, 4, 4), 160));
}

KwVector corner(const KwFigText *box, int k)
{
    return box->controlPoints().position(k);
}

// The turn from the first side of the box to its second: positive while the text reads
// as typed (the box is not mirrored).
double handedness(const KwFigText *box)
{
    const KwVector u = corner(box, 1) - corner(box, 0);
    const KwVector v = corner(box, 3) - corner(box, 0);
    return u.x * v.y - u.y * v.x;
}

// The direction of the text's baseline, anticlockwise on the page from the right, in
// degrees (-180, 180].
double baselineHeading(const KwFigText *box)
{
    const KwVector u = corner(box, 1) - corner(box, 0);
    return std::atan2(-u.y, u.x) * 180 / M_PI;
}

} // namespace

// Text boxes mirrored by the window's four reflections: the box goes to its mirror
// image, the text in it still reads as it was typed, left to right across a vertical or
// a horizontal mirror.
class TestDrawMirroredText : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { KwDialogs::setInstance(&m_dialogs); }
    void init() { KwTest::resetGlobals(); }
    void cleanup() { KwKeyboard::clearOverride(); }

    void mirroredBoxReadsAsTyped_data();
    void mirroredBoxReadsAsTyped();
    void turnedBoxesMirroredAtRandom();

private:
    SilentDialogs m_dialogs;
};

void TestDrawMirroredText::mirroredBoxReadsAsTyped_data()
{
    QTest::addColumn<int>("command");
    QTest::newRow("over a vertical line") << int(Secondary::ReflectVertical);
    QTest::newRow("over a horizontal line") << int(Secondary::ReflectHorizontal);
}

// A box reading "AB" beside a line, both selected and mirrored: the box's first corner
// is its top left again and the text shows the same picture as before, elsewhere; Undo
// puts the box back.
void TestDrawMirroredText::mirroredBoxReadsAsTyped()
{
    QFETCH(int, command);
    auto window = makeShownWindow();
    QVERIFY(window);
    KwDrawWidget *page = pageOf(window.get());
    KwFigText *box = typedBox(window.get(), KwVector(4000, 5000), QStringLiteral("AB"));
    QVERIFY(box);
    window->toolAction(QStringLiteral("toolLine"))->trigger();
    handDrag(window->drawCollection(), page->toWidget(KwVector(9000, 3000)), page->toWidget(KwVector(12000, 9000)));
    window->toolAction(QStringLiteral("toolSelect"))->trigger();
    QCOMPARE(page->figures().size(), 2);
    const QImage before = textInk(window.get(), box);
    KwVector corners[4];
    for (int k = 0; k < 4; ++k)
        corners[k] = corner(box, k);

    page->selectAll();
    window->secondaryAction(Secondary(command))->trigger();
    const QImage after = textInk(window.get(), box);
    KwTest::saveImage(window->drawCollection()->grab().toImage(),
                      QStringLiteral("draw-mirrored-text-%1").arg(KwTest::rowTag()));
    // Corner 0 top left, 1 top right, 3 bottom left, as a box drawn afresh.
    QVERIFY2(corner(box, 1).x > corner(box, 0).x && corner(box, 3).y > corner(box, 0).y,
             qPrintable(text(corner(box, 0)) + text(corner(box, 1)) + text(corner(box, 3))));
    QVERIFY(command == int(Secondary::ReflectVertical) ? corner(box, 0).x > 9000 : corner(box, 0).y > 5000);
    QVERIFY(!before.isNull());
    QCOMPARE(after.size(), before.size());
    // The same dark pixels (the page's grid lines behind them lie elsewhere), but for an
    // edge pixel the box's new place below a pixel shades otherwise.
    int dark = 0;
    int differing = 0;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            dark += qGray(before.pixel(x, y)) < 128;
            differing += (qGray(before.pixel(x, y)) < 128) != (qGray(after.pixel(x, y)) < 128);
        }
    }
    QVERIFY(dark > 30);
    QVERIFY2(differing * 10 < dark, qPrintable(QStringLiteral("%1 of %2").arg(differing).arg(dark)));

    page->undo();
    for (int k = 0; k < 4; ++k)
        QVERIFY2((corner(box, k) - corners[k]).length() < 1e-6, qPrintable(text(corner(box, k))));
}

// Boxes turned to random angles, mirrored by each of the four reflections: the text is
// never mirrored; across a vertical or a horizontal mirror a box turned less than 45°
// reads left to right, turned the other way (its baseline the mirror image of the old
// one); Undo, which mirrors it again in the same line, gives the box back.
void TestDrawMirroredText::turnedBoxesMirroredAtRandom()
{
    auto window = makeShownWindow();
    QVERIFY(window);
    KwDrawWidget *page = pageOf(window.get());
    KwFigText *box = typedBox(window.get(), KwVector(8000, 8000), QStringLiteral("Fig"));
    QVERIFY(box);
    QRandomGenerator random(20270217);
    const Secondary commands[4] = {Secondary::ReflectVertical, Secondary::ReflectHorizontal,
                                   Secondary::ReflectObliqueUp, Secondary::ReflectObliqueDown};
    for (int trial = 0; trial < 48; ++trial) {
        const double turn = -80 + 160 * random.generateDouble();
        const double w = 800 + 2000 * random.generateDouble();
        const double h = 300 + 600 * random.generateDouble();
        const KwVector o(6000 + 4000 * random.generateDouble(), 6000 + 4000 * random.generateDouble());
        const KwVector u(std::cos(turn * M_PI / 180), -std::sin(turn * M_PI / 180));
        const KwVector v(-u.y, u.x);
        const KwVector placed[4] = {o, o + u * w, o + u * w + v * h, o + v * h};
        for (int k = 0; k < 4; ++k)
            box->setControlPointPosition(k, placed[k]);
        box->UpdateGeometryInfo();
        QVERIFY(handedness(box) > 0);
        const Secondary command = commands[trial % 4];
        const QString where = QStringLiteral("trial %1: turned %2°, command %3").arg(trial).arg(turn).arg(int(command));
        page->setSelection({box});
        window->secondaryAction(command)->trigger();
        QVERIFY2(handedness(box) > 0, qPrintable(where));
        // The same box, corners apart.
        QVERIFY2(std::fabs((corner(box, 1) - corner(box, 0)).length() - w) < 1e-6
                     && std::fabs((corner(box, 3) - corner(box, 0)).length() - h) < 1e-6,
                 qPrintable(where));
        if ((command == Secondary::ReflectVertical || command == Secondary::ReflectHorizontal)
            && std::fabs(turn) < 45) {
            QVERIFY2(std::fabs(baselineHeading(box) + turn) < 1e-6,
                     qPrintable(where + QStringLiteral(": the baseline heads %1°").arg(baselineHeading(box))));
        }
        page->undo();
        for (int k = 0; k < 4; ++k)
            QVERIFY2((corner(box, k) - placed[k]).length() < 1e-6, qPrintable(where + QStringLiteral(": undone")));
    }
}

KW_TEST_MAIN(TestDrawMirroredText)
#include "tst_drawmirroredtext.moc"
