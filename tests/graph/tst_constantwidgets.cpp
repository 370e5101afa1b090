/*
 * Checks the column of controls for constants and variables: which panels the controller shows,
 * where it puts them and in which tint, and how edits, slider drags and button clicks reach the
 * KwConstantSet. A fake graph tells the controller what its functions use, and active flags in the
 * set select the constants. The slider test sends mouse events at computed handle positions and
 * moves a fake clock forward by hand, since forwarding to the graph is limited in time. The
 * widgets share the set, so the tests check both the set's values and the signals emitted.
 */
#include "kwtest.h"

#include "graph/constants/kwconstant.h"
#include "graph/constants/kwconstantset.h"
#include "graph/constantwidgets/kwconstantcontroller.h"
#include "graph/constantwidgets/kwconstantgraph.h"
#include "graph/constantwidgets/kwconstantpanel.h"
#include "graph/constantwidgets/kwconstantrangewidget.h"
#include "graph/constantwidgets/kwconstantwidget.h"

#include "foundation/seams/kwclock.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionSlider>

#include <set>

namespace {

// A graph whose functions use the variables and constants listed.
class FakeGraph : public KwConstantGraph
{
public:
    bool is3D() const override { return threeD; }
    bool functionsUseConstant(int code) const override
    {
        // The code -1 asks whether any constant is used at all; other codes ask for one particular
        // constant. functionsUseVariable() follows the same convention.
        return code == -1 ? !constants.empty() : constants.count(code) > 0;
    }
    bool functionsUseVariable(bool, int number) const override
    {
        return number == -1 ? !variables.empty() : variables.count(number) > 0;
    }
    bool hasSolidOfRevolution() const override { return solid; }
    // The tests set the constants' flags themselves.
    bool updateConstantsInUse(KwConstantSet *) override { return false; }

    bool threeD = false;
    bool solid = false;
    std::set<int> variables; // 1 x ... 6 theta
    std::set<int> constants;
};

// The time in milliseconds that KwClock reports during these tests. It stands still unless a test
// adds to it, so intervals are exact however slowly the test runs.
qint64 clockNow = 1000000;

// The centre of the slider's handle at value.
QPoint handleAt(QSlider *slider, int value)
{
    // QSlider::initStyleOption() is protected, so the option is filled in by hand with what the
    // style needs to place groove and handle.
    QStyleOptionSlider opt;
    opt.initFrom(slider);
    opt.orientation = slider->orientation();
    opt.minimum = slider->minimum();
    opt.maximum = slider->maximum();
    opt.sliderPosition = slider->sliderPosition();
    opt.sliderValue = slider->value();
    opt.subControls = QStyle::SC_All;
    const QRect groove = slider->style()->subControlRect(QStyle::CC_Slider, &opt,
                                                         QStyle::SC_SliderGroove, slider);
    const QRect handle = slider->style()->subControlRect(QStyle::CC_Slider, &opt,
                                                         QStyle::SC_SliderHandle, slider);
    // The handle's left edge travels over the groove's width less its own width, and half a handle
    // is added to reach its centre. With a groove of 200, a handle of 20 and a range of -10 to 10,
    // value 0 gives 90 + 10 = 100. Widths are used throughout, so the slider must be horizontal.
    const int span = groove.width() - handle.width();
    const int x = groove.x()
            + QStyle::sliderPositionFromValue(slider->minimum(), slider->maximum(), value, span)
            + handle.width() / 2;
    return QPoint(x, handle.center().y());
}

void dragWithButton(QSlider *slider, QPoint to)
{
    // A move event has no button of its own, so the held left button goes into the buttons
    // argument. sendEvent() delivers at once, so the slider has handled the move when this
    // returns.
    QMouseEvent move(QEvent::MouseMove, to, slider->mapToGlobal(to), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(slider, &move);
}

} // namespace

class TestConstantWidgets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The lambda reads clockNow at each call, so a later change to the variable takes effect
        // without installing the source again.
        KwClock::setSource([] { return QDateTime::fromMSecsSinceEpoch(clockNow); });
    }

    // Takes the fake clock out again, so that it does not outlast the tests that rely on it.
    void cleanupTestCase() { KwClock::setSource({}); }

    void arrangeVariablesOnly()
    {
        KwConstantSet set;
        FakeGraph graph;
        graph.variables = {1, 5}; // x and t
        KwConstantController controller;
        controller.setConstantSet(&set);
        controller.setGraph(&graph);
        controller.arrangeControls();

        const int animation = controller.heading(2)->height();
        const int variables = controller.heading(1)->height();
        // The controller is never shown, so isVisible() would be false for all its children.
        // isVisibleTo() tells whether a child would appear if the controller did.
        QVERIFY(controller.heading(2)->isVisibleTo(&controller));
        QVERIFY(!controller.heading(0)->isVisibleTo(&controller));
        QCOMPARE(controller.rangeWidget()->geometry(), QRect(0, animation, 169, 90));
        QCOMPARE(controller.rangeWidget()->palette().color(QPalette::Window), controller.tint(1));
        // Widgets are indexed from 0 while the graph numbers variables from 1, so x (1) is widget
        // 0 and t (5) is widget 4.
        KwConstantPanel *x = controller.variableWidget(0);
        KwConstantPanel *t = controller.variableWidget(4);
        // The column stacks the animation heading, the range (90), the variables heading and then
        // one 83-pixel panel per variable used. t follows x directly, because the unused variables
        // between them take up no room.
        const int top = animation + 90 + variables;
        QCOMPARE(x->geometry(), QRect(0, top, 169, 83));
        QCOMPARE(t->geometry(), QRect(0, top + 83, 169, 83));
        QCOMPARE(x->palette().color(QPalette::Window), controller.tint(3)); // dark blue
        QCOMPARE(t->palette().color(QPalette::Window), controller.tint(2)); // light blue
        QVERIFY(!controller.variableWidget(1)->isVisibleTo(&controller));
        QCOMPARE(controller.minimumHeight(), top + 2 * 83);
    }

    void arrangeConstantsAndVolume()
    {
        KwConstantSet set;
        set.constant(0)->setActive(true);
        set.constant(2)->setActive(true);
        FakeGraph graph;
        graph.threeD = true;
        graph.solid = true;
        graph.constants = {7};
        // A variable is in use here on purpose: the variable panels must be hidden because of the
        // solid of revolution, not because there is nothing to show.
        graph.variables = {1};
        KwConstantController controller;
        controller.setConstantSet(&set);
        controller.setGraph(&graph);
        controller.arrangeControls();

        const int heading = controller.heading(0)->height();
        KwConstantWidget *a = controller.constantWidget(0);
        KwConstantWidget *c = controller.constantWidget(2);
        QCOMPARE(a->geometry(), QRect(0, heading, 169, 56));
        // The active flags choose the panels, and the inactive b leaves no gap: c starts one panel
        // height, 56, below a. The two together are the 112 in volumeTop below.
        QCOMPARE(c->geometry(), QRect(0, heading + 56, 169, 56));
        QCOMPARE(a->palette().color(QPalette::Window), controller.tint(1)); // dark green
        QCOMPARE(c->palette().color(QPalette::Window), controller.tint(0)); // light green
        QVERIFY(!controller.constantWidget(1)->isVisibleTo(&controller));
        QVERIFY(!a->familyButton()->isVisibleTo(a)); // no families in 3-D
        QVERIFY(a->animateButton()->isVisibleTo(a));
        QCOMPARE(a->nameLabel()->text(), QStringLiteral("a ="));
        QCOMPARE(c->nameLabel()->text(), QStringLiteral("c ="));

        // The solid of revolution shows its volume and hides the variables.
        const int volumeTop = heading + 112 + controller.heading(3)->height();
        QCOMPARE(controller.volumeWidget()->geometry(), QRect(0, volumeTop, 169, 40));
        QCOMPARE(controller.volumeWidget()->palette().color(QPalette::Window), controller.tint(3));
        QVERIFY(!controller.variableWidget(0)->isVisibleTo(&controller));
        QVERIFY(!controller.heading(1)->isVisibleTo(&controller));
        // The range follows, green by the alternation (two greens and a blue so far).
        QCOMPARE(controller.rangeWidget()->palette().color(QPalette::Window), controller.tint(0));
        QCOMPARE(controller.minimumHeight(),
                 volumeTop + 40 + controller.heading(2)->height() + 90);

        // Nothing at all: an empty column.
        FakeGraph empty;
        // The active flags live in the set, and the fake graph does not update them, so changing
        // the graph alone would leave the panels of a and c in place.
        set.constant(0)->setActive(false);
        set.constant(2)->setActive(false);
        controller.setGraph(&empty);
        controller.arrangeControls();
        QCOMPARE(controller.minimumHeight(), 0);
        QVERIFY(!controller.rangeWidget()->isVisibleTo(&controller));
    }

    void radiusOnlyIn3DThetaOnlyIn2D_data()
    {
        QTest::addColumn<bool>("threeD");
        QTest::newRow("2-D") << false;
        QTest::newRow("3-D") << true;
    }

    // Variables 4 and 6 are widgets 3 and 5. Both are in use in each row, but the graph's
    // dimension decides which one is visible. The hidden one is still given its position, so the
    // two stay one panel height of 83 apart.
    void radiusOnlyIn3DThetaOnlyIn2D()
    {
        QFETCH(bool, threeD);
        KwConstantSet set;
        FakeGraph graph;
        graph.threeD = threeD;
        graph.variables = {4, 6};
        KwConstantController controller;
        controller.setConstantSet(&set);
        controller.setGraph(&graph);
        controller.arrangeControls();
        QCOMPARE(controller.variableWidget(3)->isVisibleTo(&controller), threeD);
        QCOMPARE(controller.variableWidget(5)->isVisibleTo(&controller), !threeD);
        // Both keep their place.
        QCOMPARE(controller.variableWidget(5)->y() - controller.variableWidget(3)->y(), 83);
    }

    void nothingIsForwardedBeforeTheFirstPaint()
    {
        KwConstantSet set;
        set.constant(1)->setActive(true);
        FakeGraph graph;
        KwConstantController controller;
        controller.setConstantSet(&set);
        controller.setGraph(&graph);
        controller.arrangeControls();
        QSignalSpy changed(&controller, &KwConstantController::constantChanged);
        QLineEdit *b = controller.constantWidget(1)->valueBox();
        // With the old text selected the typed 3 replaces it. The edit reaches the set even before
        // the first paint; what is held back is the controller's constantChanged signal.
        b->selectAll();
        QTest::keyClicks(b, QStringLiteral("3"));
        QCOMPARE(set.constant(1)->value(), QStringLiteral("3"));
        QCOMPARE(changed.count(), 0);

        controller.resize(169, controller.minimumHeight());
        // grab() renders the widget into a pixmap and so runs its paint event without opening a
        // window. After that the typed 7 makes 37, which is stored as value and saved value and is
        // forwarded once.
        controller.grab(); // one paint
        QTest::keyClicks(b, QStringLiteral("7"));
        QCOMPARE(set.constant(1)->value(), QStringLiteral("37"));
        QCOMPARE(set.constant(1)->savedValue(), QStringLiteral("37"));
        QCOMPARE(changed.count(), 1);
    }

    void sliderCountsStepsFromThePress()
    {
        KwConstantSet set;
        set.constant(0)->setValue(QStringLiteral("2"));
        set.constant(0)->setDelta(QStringLiteral("0.5"));
        KwConstantWidget widget(0);
        widget.setConstantSet(&set);
        widget.loadWidget();
        widget.resize(300, 58);
        widget.show();
        // handleAt() works from the slider's real geometry, so the widget has to be laid out and
        // on screen before the first position is computed.
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        QSignalSpy changed(&widget, &KwConstantWidget::constantChanged);
        QSlider *slider = widget.slider();

        clockNow += 60;
        QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, handleAt(slider, 0));
        dragWithButton(slider, handleAt(slider, 4));
        // Confirms that the computed pixel landed on step 4 before the sum is checked: 2 + 4 * 0.5
        // = 4.
        QCOMPARE(slider->sliderPosition(), 4);
        QCOMPARE(widget.valueBox()->text(), QStringLiteral("4"));
        QCOMPARE(changed.count(), 0); // the graph hears of it at most every 100 ms
        QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, handleAt(slider, 4));
        // On release the slider springs back to 0 and the value reached is saved. The next press
        // therefore counts from 4, and dragging to -2 gives 4 - 2 * 0.5 = 3.
        QCOMPARE(slider->value(), 0);
        QCOMPARE(set.constant(0)->value(), QStringLiteral("4"));
        QCOMPARE(set.constant(0)->savedValue(), QStringLiteral("4"));

        // An action left pending takes the next drag at once, whatever the clock says.
        clockNow += 20;
        QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, handleAt(slider, 0));
        dragWithButton(slider, handleAt(slider, -2));
        QCOMPARE(widget.valueBox()->text(), QStringLiteral("3"));
        QCOMPARE(changed.count(), 1);
        // A drag 60 ms later updates the value but not yet the graph (100 ms).
        clockNow += 60;
        dragWithButton(slider, handleAt(slider, -3));
        QCOMPARE(widget.valueBox()->text(), QStringLiteral("2.5"));
        QCOMPARE(changed.count(), 1);
        // Now 180 ms have passed since the graph was last told, more than the 100 ms limit, so
        // this drag is forwarded. The value is still counted from the press: 4 - 4 * 0.5 = 2.
        clockNow += 120;
        dragWithButton(slider, handleAt(slider, -4));
        QCOMPARE(widget.valueBox()->text(), QStringLiteral("2"));
        QCOMPARE(changed.count(), 2);
        QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, handleAt(slider, -4));
        QCOMPARE(slider->value(), 0);

        // The keyboard steps through the same sum from the last press.
        slider->setFocus();
        // The last press started at 4, so two steps to the right give 4 + 2 * 0.5 = 5 although the
        // box showed 2 just before.
        QTest::keyClick(slider, Qt::Key_Right);
        QTest::keyClick(slider, Qt::Key_Right);
        QCOMPARE(widget.valueBox()->text(), QStringLiteral("5"));
        QCOMPARE(set.constant(0)->savedValue(), QStringLiteral("5"));
    }

    void animatingLocksTheBoxes()
    {
        KwConstantSet set;
        KwConstantWidget a(0), b(1);
        set.constant(0)->setLabel(QStringLiteral("a"));
        set.constant(1)->setLabel(QStringLiteral("b"));
        a.setConstantSet(&set);
        b.setConstantSet(&set);
        a.loadWidget();
        b.loadWidget();
        QSignalSpy control(&a, &KwConstantWidget::controlChanged);
        QTest::mouseClick(a.animateButton(), Qt::LeftButton);
        QCOMPARE(control.count(), 1);
        QCOMPARE(set.animatedConstantName(), QStringLiteral("a"));
        QVERIFY(a.animateButton()->isChecked());
        QVERIFY(!a.valueBox()->isEnabled() && !a.deltaBox()->isEnabled());
        // While a is animated, the box of b must not write to the set either, even when its text
        // is changed from code.
        const QString before = set.constant(1)->value();
        b.valueBox()->setText(QStringLiteral("9"));
        QCOMPARE(set.constant(1)->value(), before);

        // A tick of the animation shows the new value.
        set.constant(0)->setValue(QStringLiteral("-3"));
        // The signal is emitted by hand in place of a timer tick. The widget has to fetch the new
        // value from the set, since the signal is given just the name.
        emit set.animateTick(QStringLiteral("a"));
        QCOMPARE(a.valueBox()->text(), QStringLiteral("-3"));
        set.toggleAnimation(QStringLiteral("a"));
        // The animation was stopped through the set and not through the widget's button, so the
        // widget is reloaded before its boxes are checked.
        a.loadWidget();
        QVERIFY(a.valueBox()->isEnabled());
    }

    void rangeWidget()
    {
        KwConstantSet set;
        KwConstantRangeWidget range;
        range.loadWidget(); // no set: nothing happens
        range.setConstantSet(&set);
        range.loadWidget();
        QCOMPARE(range.speedSlider()->value(), set.animateSpeed());
        QCOMPARE(range.rangeInfo()->text(), set.rangeText());
        QSignalSpy update(&range, &KwConstantRangeWidget::needUpdate);
        // A slider signals a new value only when it differs from the current one, so 12 and 7 must
        // not be the values already loaded. The two sliders and the reverse button account for the
        // three updates counted below.
        range.rangeSlider()->setValue(12);
        QCOMPARE(set.numberOfSteps(), 12);
        range.speedSlider()->setValue(7);
        QCOMPARE(set.animateSpeed(), 7);
        const bool reverse = set.reverse();
        QTest::mouseClick(range.reverseButton(), Qt::LeftButton);
        QCOMPARE(set.reverse(), !reverse);
        QCOMPARE(update.count(), 3);

        // isVisible() is true only inside a shown window, so the check on the speed slider needs
        // show(). For v the step slider, range text and graded button disappear and the speed
        // stays adjustable.
        range.show();
        set.startAnimation(QStringLiteral("v"));
        range.loadWidget();
        QVERIFY(!range.rangeSlider()->isVisible() && !range.rangeLabel()->isVisible());
        QVERIFY(!range.rangeInfo()->isVisible() && !range.gradedButton()->isVisible());
        QVERIFY(range.speedSlider()->isVisible());
        set.toggleAnimation(QStringLiteral("v"));
    }
};

KW_TEST_MAIN(TestConstantWidgets)
#include "tst_constantwidgets.moc"
