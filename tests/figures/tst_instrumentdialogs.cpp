/*
 * Drives the property dialogs of the drawing instruments as a user would and checks what reaches
 * the figure's record and the stored defaults. A replacement KwDialogs receives each dialog that
 * editProperties opens, runs the test's step on its widgets, optionally presses Set As Default and
 * then clicks OK or Cancel. Most tests run over the same four outcomes: Cancel must leave the
 * record text as it was, and OK must carry the changes over. Settings and the driver are reset
 * before each run, so stored defaults cannot leak from one row to the next.
 */
#include "kwtest.h"

#include "figures/dialogs/kwclockproperties.h"
#include "figures/dialogs/kwnormdistproperties.h"
#include "figures/dialogs/kwprotractorproperties.h"
#include "figures/dialogs/kwrulerproperties.h"
#include "figures/dialogs/kwunitcircleproperties.h"
#include "figures/instruments/kwfigclock.h"
#include "figures/instruments/kwfignorm.h"
#include "figures/instruments/kwfignumberline.h"
#include "figures/instruments/kwfigprotractor.h"
#include "figures/instruments/kwfigprotractor360.h"
#include "figures/instruments/kwfigruler.h"
#include "figures/instruments/kwfigunitcircle.h"

#include "foundation/seams/kwdialogs.h"
#include "foundation/widgets/kwlinewidthcombo.h"

#include <QtCore/QSettings>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>

#include <functional>

namespace {

// Runs each dialog shown: the step drives its widgets, then OK or Cancel is clicked.
class DrivenDialogs : public KwDialogs
{
public:
    std::function<void(QDialog *)> step;
    bool accept = true;
    bool pressDefault = false;
    int beeps = 0;
    int shown = 0;

    // Shows the dialog without an event loop of its own, so the step runs right here and the
    // result is read straight after the click. A window that never gets exposed counts as rejected
    // and its step is not run.
    int exec(QDialog *dialog) override
    {
        ++shown;
        dialog->show();
        if (!QTest::qWaitForWindowExposed(dialog))
            return QDialog::Rejected;
        // A failed QVERIFY or QCOMPARE inside a step returns from the step only; the dialog is
        // still closed by the click below.
        if (step)
            step(dialog);
        // Pressed after the step, so the request is made with the edited values already in the
        // widgets.
        if (pressDefault) {
            auto *button = dialog->findChild<QPushButton *>(QStringLiteral("setAsDefault"));
            QTEST_ASSERT(button);
            QTest::mouseClick(button, Qt::LeftButton);
        }
        // The preview repaints with the request pending: it must not write defaults.
        dialog->repaint();
        auto *box = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        QTEST_ASSERT(box);
        QTest::mouseClick(box->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel),
                          Qt::LeftButton);
        return dialog->result();
    }
    void beep() override { ++beeps; }
};

// Finds a widget by object name and ends the program if it is missing. QVERIFY cannot be used
// here, because it returns without a value on failure.
template <class W>
W *child(QDialog *dialog, const char *name)
{
    W *w = dialog->findChild<W *>(QLatin1String(name));
    QTEST_ASSERT(w);
    return w;
}

// A click on the box's indicator (the middle of a wide box is beside its text).
void clickBox(QWidget *box)
{
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(6, box->height() / 2));
}

// Lists the keys directly inside one settings group. The list is empty when nothing was stored,
// which is how the tests prove that no defaults were written.
QStringList groupKeys(const char *group)
{
    QSettings s;
    s.beginGroup(QLatin1String(group));
    return s.childKeys();
}

} // namespace

// One driver object serves all the tests. It is installed by address, so it has to be uninstalled
// before this object goes away.
class TestInstrumentDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { KwDialogs::setInstance(&m_dialogs); }
    void cleanupTestCase() { KwDialogs::setInstance(nullptr); }
    // Runs before each data row. Assigning a fresh driver resets the step, flags and counters in
    // place, so the installed pointer stays valid; a test that sets nothing gets OK without Set As
    // Default.
    void init()
    {
        QSettings().clear();
        m_dialogs = DrivenDialogs();
    }

    void rulerDialog_data();
    void rulerDialog();
    void rulerSlidersKeepSteps();
    void protractorDialog_data();
    void protractorDialog();
    void protractor180HasNoDialog();
    void unitCircleDialog_data();
    void unitCircleDialog();
    void clockDialog_data();
    void clockDialog();
    void numberLineDialog_data();
    void numberLineDialog();
    void normalDialog_data();
    void normalDialog();
    void normalDialogPages();

private:
    DrivenDialogs m_dialogs;
};

// The four combinations of closing button and Set As Default, shared by the data functions. The
// column names must match the QFETCH names in the tests.
void addOutcomeRows()
{
    QTest::addColumn<bool>("accept");
    QTest::addColumn<bool>("setDefault");
    QTest::newRow("OK") << true << false;
    QTest::newRow("Cancel") << false << false;
    QTest::newRow("Set As Default, OK") << true << true;
    QTest::newRow("Set As Default, Cancel") << false << true;
}

void TestInstrumentDialogs::rulerDialog_data()
{
    addOutcomeRows();
}

void TestInstrumentDialogs::rulerDialog()
{
    QFETCH(bool, accept);
    QFETCH(bool, setDefault);
    KwFigRuler ruler;
    // The record as text, so that Cancel can be checked over everything the text holds and not
    // just the fields the step touches.
    const QString before = ruler.editStyle()->toRecordText(0);
    m_dialogs.accept = accept;
    m_dialogs.pressDefault = setDefault;
    m_dialogs.step = [](QDialog *d) {
        auto *units = child<QComboBox>(d, "units");
        // The opening values are checked before anything is changed: the widgets must show the
        // figure's current record.
        QCOMPARE(units->currentData().toInt(), 2);
        QCOMPARE(child<QSlider>(d, "height")->value(), 10);
        QCOMPARE(child<QSlider>(d, "margin")->value(), 8);
        QCOMPARE(child<QSlider>(d, "offset")->value(), 4);
        units->setCurrentIndex(units->findData(4));
        child<QSlider>(d, "height")->setValue(6);
        // The start is a whole number in the record, and the fraction is cut off, not rounded: 2.9
        // comes back as 2.
        child<QLineEdit>(d, "startScale")->setText(QStringLiteral("2.9"));
        child<QLineEdit>(d, "scaleFactor")->setText(QStringLiteral("2.5"));
        clickBox(child<QCheckBox>(d, "reverseScale"));
    };
    // The return value is 0 for OK and Cancel alike, so it does not tell the outcomes apart.
    QCOMPARE(ruler.editProperties(nullptr, nullptr, nullptr, 0, false), 0);
    QCOMPARE(m_dialogs.shown, 1);
    // The beep belongs to pressing Set As Default and is expected even when Cancel follows.
    QCOMPARE(m_dialogs.beeps, setDefault ? 1 : 0);
    const KwEditDataRuler &r = ruler.style();
    if (accept) {
        QCOMPARE(r.scaleType(), 4);
        // The slider was set to 6 and the width is 900, so one step is worth 150.
        QCOMPARE(r.rulerWidth(), 900.0);
        QCOMPARE(r.startAt(), 2);
        QCOMPARE(r.scaleFactor(), 2.5);
        QVERIFY(r.reverseScale());
    } else {
        QCOMPARE(ruler.editStyle()->toRecordText(0), before);
    }
    // Defaults only from OK after Set As Default; never from the preview.
    if (accept && setDefault) {
        QSettings s;
        QCOMPARE(s.value(QStringLiteral("Ruler/ScaleType")).toInt(), 4);
        QCOMPARE(s.value(QStringLiteral("Ruler/RulerWidth")).toDouble(), 900.0);
        // The scale factor is left out of the defaults: a new ruler takes over the units but
        // starts with factor 1 again, although 2.5 was typed.
        QVERIFY(!s.contains(QStringLiteral("Ruler/ScaleFactor")));
        KwFigRuler next;
        QCOMPARE(next.style().scaleType(), 4);
        QCOMPARE(next.style().scaleFactor(), 1.0);
    } else {
        QCOMPARE(groupKeys("Ruler"), QStringList());
    }
}

// A width of 1000 shows 6 steps and comes back as 900; an unreadable start keeps its value.
void TestInstrumentDialogs::rulerSlidersKeepSteps()
{
    KwFigRuler ruler;
    ruler.editStyle()->setRulerWidth(1000);
    ruler.editStyle()->setStartAt(7);
    m_dialogs.step = [](QDialog *d) {
        // With 150 to a step, 1000 is 6.67 steps and is cut to 6. OK writes the slider back even
        // though nobody moved it, and the width becomes 900.
        QCOMPARE(child<QSlider>(d, "height")->value(), 6);
        child<QLineEdit>(d, "startScale")->setText(QStringLiteral("x"));
    };
    ruler.editProperties(nullptr, nullptr, nullptr, 0, false);
    QCOMPARE(ruler.style().rulerWidth(), 900.0);
    QCOMPARE(ruler.style().startAt(), 7);
}

void TestInstrumentDialogs::protractorDialog_data()
{
    addOutcomeRows();
}

void TestInstrumentDialogs::protractorDialog()
{
    QFETCH(bool, accept);
    QFETCH(bool, setDefault);
    KwFigProtractor360 p;
    // Fixes the starting direction, since the step clicks the opposite button and the Cancel rows
    // expect this value again.
    QCOMPARE(p.style().antiClockwise(), qint16(1));
    m_dialogs.accept = accept;
    m_dialogs.pressDefault = setDefault;
    m_dialogs.step = [](QDialog *d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Protractor Properties"));
        QVERIFY(child<QRadioButton>(d, "antiClockwise")->isChecked());
        QCOMPARE(child<QRadioButton>(d, "antiClockwise")->text(), QStringLiteral("Anit-clockwise"));
        clickBox(child<QRadioButton>(d, "clockwise"));
    };
    p.editProperties(nullptr, nullptr, nullptr, 0, false);
    // The casts are needed because QCOMPARE wants the same type on both sides and the record holds
    // a qint16.
    QCOMPARE(p.style().antiClockwise(), qint16(accept ? 0 : 1));
    QSettings s;
    if (accept && setDefault)
        QCOMPARE(s.value(QStringLiteral("Protractor360/AntiClockWise")).toInt(), 0);
    else
        QVERIFY(!s.contains(QStringLiteral("Protractor360/AntiClockWise")));
}

// Asking this figure for its properties only beeps: no dialog reaches the driver, and the call
// still returns 0.
void TestInstrumentDialogs::protractor180HasNoDialog()
{
    KwFigProtractor p;
    QCOMPARE(p.editProperties(nullptr, nullptr, nullptr, 0, false), 0);
    QCOMPARE(m_dialogs.shown, 0);
    QCOMPARE(m_dialogs.beeps, 1);
}

void TestInstrumentDialogs::unitCircleDialog_data()
{
    addOutcomeRows();
}

void TestInstrumentDialogs::unitCircleDialog()
{
    QFETCH(bool, accept);
    QFETCH(bool, setDefault);
    KwFigUnitCircle u;
    u.setControlPointPosition(0, KwVector(0, 0));
    // Places point 1 at a distance of 1000 from the centre, which makes the expected position
    // after the change easy to work out.
    u.setControlPointPosition(1, KwVector(1000, 0));
    u.setAngle(0.5);
    const QString before = u.editStyle()->toRecordText(0);
    m_dialogs.accept = accept;
    m_dialogs.pressDefault = setDefault;
    m_dialogs.step = [](QDialog *d) {
        // Degrees is checked at the start and never clicked away, so a switch to radians can only
        // come from the typed text.
        QVERIFY(child<QRadioButton>(d, "degrees")->isChecked());
        child<QLineEdit>(d, "angle")->setText(QStringLiteral("2pi/3"));
        clickBox(child<QRadioButton>(d, "sector"));
        clickBox(child<QCheckBox>(d, "cotShow"));
        child<KwLineWidthCombo>(d, "sineWidth")->setEditText(QStringLiteral("2mm"));
    };
    u.editProperties(nullptr, nullptr, nullptr, 0, false);
    const KwEditDataUnitCircle &r = u.style();
    if (accept) {
        // The typed pi sets radians, whatever button was checked.
        QCOMPARE(r.angleType(), 1);
        // The angle is kept as typed, while the figure's own angle holds the computed value.
        QCOMPARE(r.angle(), QStringLiteral("2pi/3"));
        QVERIFY(std::fabs(u.angle() - 2 * M_PI / 3) < 1e-9);
        // Changing the angle also moves the control point: the cosine of 2pi/3 is -0.5, so at
        // radius 1000 its x becomes -500.
        QVERIFY(std::fabs(u.controlPoints().position(1).x + 500) < 1e-6);
        QCOMPARE(r.arcType(), 2);
        QVERIFY(r.showCot());
        QCOMPARE(r.sinPen().widthText(), QStringLiteral("2mm"));
    } else {
        QCOMPARE(u.editStyle()->toRecordText(0), before);
    }
    const QStringList keys = groupKeys("UnitCircle");
    if (accept && setDefault) {
        // The exact count makes a setting that is added to or dropped from the defaults show up
        // here; the number has to be changed along with it.
        QCOMPARE(keys.size(), 14);
        QVERIFY(keys.contains(QStringLiteral("ShowAxes")));
        // The angle belongs to the single figure and is not stored, so the next unit circle starts
        // with an empty one.
        QVERIFY(!keys.contains(QStringLiteral("Angle")) && !keys.contains(QStringLiteral("m_Angle")));
        KwFigUnitCircle next;
        QCOMPARE(next.style().arcType(), 2);
        QVERIFY(next.style().angle().isEmpty());
    } else {
        QCOMPARE(keys, QStringList());
    }
}

void TestInstrumentDialogs::clockDialog_data()
{
    addOutcomeRows();
}

void TestInstrumentDialogs::clockDialog()
{
    QFETCH(bool, accept);
    QFETCH(bool, setDefault);
    KwFigClock clock;
    // Both values are chosen because the sliders cannot show them exactly, which reveals what OK
    // does to settings that were not touched.
    clock.editStyle()->setInternalCardinal(0.857);
    clock.editStyle()->setInternalHours(0.5);
    const QString before = clock.editStyle()->toRecordText(0);
    m_dialogs.accept = accept;
    m_dialogs.pressDefault = setDefault;
    m_dialogs.step = [](QDialog *d) {
        // The slider holds whole percents and the rest is cut off: 0.857 shows as 85. The 0.5 of
        // the other one shows as 60.
        QCOMPARE(child<QSlider>(d, "cardinalInner")->value(), 85);
        QCOMPARE(child<QSlider>(d, "otherInner")->value(), 60);
        child<QLineEdit>(d, "time")->setText(QStringLiteral("3:45"));
        clickBox(child<QCheckBox>(d, "showSecondHand"));
        child<QSlider>(d, "numberPosition")->setValue(70);
    };
    clock.editProperties(nullptr, nullptr, nullptr, 0, false);
    const KwEditDataClock &r = clock.style();
    if (accept) {
        QCOMPARE(r.time(), QStringLiteral("3:45"));
        QVERIFY(r.showSecondHand());
        QCOMPARE(r.numbersRatio(), 0.7);
        // OK writes back what the sliders show, so 0.857 becomes 0.85 and 0.5 becomes 0.6 although
        // the step moved neither.
        QCOMPARE(r.internalCardinal(), 0.85);
        QCOMPARE(r.internalHours(), 0.6);
        // The hand sizes are not the dialog's.
        QCOMPARE(r.hourHandRatio(), 0.6);
    } else {
        QCOMPARE(clock.editStyle()->toRecordText(0), before);
    }
    if (accept && setDefault) {
        QSettings s;
        QCOMPARE(s.value(QStringLiteral("Clock/NumbersRatio")).toDouble(), 0.7);
        // The time is not part of the defaults: a new clock shows 12:00, yet takes over the second
        // hand.
        QVERIFY(!s.contains(QStringLiteral("Clock/time")) && !s.contains(QStringLiteral("Clock/m_time")));
        KwFigClock next;
        QCOMPARE(next.style().time(), QStringLiteral("12:00"));
        QVERIFY(next.style().showSecondHand());
    } else {
        QCOMPARE(groupKeys("Clock"), QStringList());
    }
}

void TestInstrumentDialogs::numberLineDialog_data()
{
    addOutcomeRows();
}

void TestInstrumentDialogs::numberLineDialog()
{
    QFETCH(bool, accept);
    QFETCH(bool, setDefault);
    KwFigNumberLine line;
    const QString before = line.editStyle()->toRecordText(0);
    m_dialogs.accept = accept;
    m_dialogs.pressDefault = setDefault;
    m_dialogs.step = [](QDialog *d) {
        // Free: no unit length; Fixed enables it, Free disables it again.
        QVERIFY(child<QRadioButton>(d, "free")->isChecked());
        QVERIFY(!child<QLineEdit>(d, "scale")->isEnabled());
        clickBox(child<QRadioButton>(d, "fixed"));
        QVERIFY(child<QLineEdit>(d, "scale")->isEnabled());
        // The break style can be chosen only while a broken scale is allowed, so it is checked on
        // both sides of the click.
        QVERIFY(!child<QComboBox>(d, "breakStyle")->isEnabled());
        clickBox(child<QCheckBox>(d, "allowBroken"));
        QVERIFY(child<QComboBox>(d, "breakStyle")->isEnabled());
        // An empty minimum is a valid entry and must reach the record as empty text, not be
        // replaced by a number.
        child<QLineEdit>(d, "min")->setText(QString());
        child<QLineEdit>(d, "function_2")->setText(QStringLiteral("x > 2"));
        child<QComboBox>(d, "FontSize")->setEditText(QStringLiteral("5mm"));
        child<KwLineWidthCombo>(d, "lineWidth_3")->setEditText(QStringLiteral("2pt"));
        clickBox(child<QCheckBox>(d, "useBrackets"));
        clickBox(child<QCheckBox>(d, "reverseAxis"));
    };
    line.editProperties(nullptr, nullptr, nullptr, 0, false);
    const KwEditDataNumberLine &r = line.style();
    if (accept) {
        QVERIFY(r.min().isEmpty());
        QVERIFY(r.fixed() && r.allowBreakScale() && r.reverseAxis());
        // Brackets and circles are one setting in the record, so ticking brackets has to clear the
        // circles.
        QVERIFY(!r.useCircles());
        // The widget names count from 1 and the record from 0: function_2 is entry 1, and
        // lineWidth_3 is graph pen 2. The variable $f2 counts from 1 like the widget.
        QCOMPARE(r.entered(1), QStringLiteral("x > 2"));
        // 5 mm is 500 hundredths of a millimetre, and a point is about 35.28 of them, so the font
        // comes out at roughly 14.17 points.
        QVERIFY(std::fabs(r.font().pointSizeF() - 500 / 35.2777777777) < 0.01);
        QCOMPARE(r.graphPen(2).widthText(), QStringLiteral("2pt"));
        QCOMPARE(line.variableValue(QStringLiteral("$f2")), QStringLiteral("x > 2"));
    } else {
        QCOMPARE(line.editStyle()->toRecordText(0), before);
    }
    const QStringList keys = groupKeys("NumberLine");
    if (accept && setDefault) {
        QCOMPARE(keys.size(), 18);
        KwFigNumberLine next;
        QVERIFY(next.style().fixed() && !next.style().useCircles());
        // Broken scale, reversed axis and the entered functions were all set in the step but are
        // not kept as defaults, unlike the fixed scale and the brackets.
        QVERIFY(!next.style().allowBreakScale() && !next.style().reverseAxis());
        QVERIFY(next.style().entered(1).isEmpty());
    } else {
        QCOMPARE(keys, QStringList());
    }
}

void TestInstrumentDialogs::normalDialog_data()
{
    addOutcomeRows();
}

// The pages edit a working copy: Cancel leaves the figure as it was, even after a page
// was left; OK applies every page. Set As Default writes the axes at once.
void TestInstrumentDialogs::normalDialog()
{
    QFETCH(bool, accept);
    QFETCH(bool, setDefault);
    KwFigNorm norm;
    // An opacity of 20 is less than the slider will show, so the second curve's page opens at 50
    // and OK stores 50.
    norm.editStyle()->curves()[1].m_Brush = QBrush(QColor(0, 0, 255, 20));
    // Held by value, because the record it is read from is the one that OK changes; a reference
    // would compare the new axes with themselves.
    const KwOptionPlane5 axesBefore = norm.style().axesOptions();
    const QString before = norm.editStyle()->toRecordText(0);
    m_dialogs.accept = accept;
    m_dialogs.pressDefault = setDefault;
    m_dialogs.step = [](QDialog *d) {
        auto *tree = child<QListWidget>(d, "tree");
        QCOMPARE(tree->currentItem()->text(), QStringLiteral("Normal Distribution 1"));
        // The curve pages repeat the same object names, so a plain search by name could return a
        // widget of another page. Only the one on the current page is visible.
        auto shown = [d](const char *name) {
            for (QLineEdit *e : d->findChildren<QLineEdit *>(QLatin1String(name)))
                if (e->isVisible())
                    return e;
            // The cast gives both return statements the same type, which the deduced return type
            // of the lambda requires.
            return static_cast<QLineEdit *>(nullptr);
        };
        shown("mean")->setText(QStringLiteral("100"));
        shown("standardDeviation")->setText(QStringLiteral("abc"));
        // One setting on each page of the axes, each stored as its page is left.
        auto toggle = [d](const char *name) {
            auto *box = child<QCheckBox>(d, name);
            QVERIFY(box->isVisible());
            QTest::keyClick(box, Qt::Key_Space);
        };
        // Rows 0 to 2 are the axes pages and 3 to 5 the curves; the dialog opens on row 3. Each
        // change of row leaves a page and so stores what was set on it.
        tree->setCurrentRow(0);
        QCOMPARE(tree->currentItem()->text(), QStringLiteral("Axes"));
        toggle("xShowScale");
        tree->setCurrentRow(1);
        QCOMPARE(tree->currentItem()->text(), QStringLiteral("Scale"));
        // Leaves the automatic minimum off whichever way it started, so the typed minimum is the
        // one in force.
        if (child<QCheckBox>(d, "xAutoMin")->isChecked())
            toggle("xAutoMin");
        // Selecting everything first makes the typed -7 replace the old number instead of being
        // added to it.
        shown("xMin")->selectAll();
        QTest::keyClicks(shown("xMin"), QStringLiteral("-7"));
        tree->setCurrentRow(2);
        QCOMPARE(tree->currentItem()->text(), QStringLiteral("Grid"));
        toggle("showGrid");
        tree->setCurrentRow(4);
        QCOMPARE(tree->currentItem()->text(), QStringLiteral("Normal Distribution 2"));
        for (QSlider *s : d->findChildren<QSlider *>(QStringLiteral("ShadeOpacity")))
            if (s->isVisible())
                QCOMPARE(s->value(), 50);
        for (QCheckBox *b : d->findChildren<QCheckBox *>(QStringLiteral("showCurve")))
            if (b->isVisible())
                b->click(); // its box stands right of its text
    };
    QCOMPARE(norm.editProperties(nullptr, nullptr, nullptr, 0, false), 0);
    const KwEditDataNorm &r = norm.style();
    if (accept) {
        QCOMPARE(r.curves()[0].m_Mean, 100.0);
        // An unreadable number keeps the value held.
        QCOMPARE(r.curves()[0].m_SD, 1.0);
        QVERIFY(r.curves()[1].m_Active);
        QCOMPARE(r.curves()[1].m_Brush.color().alpha(), 50);
        // Compared with the earlier copy and not with a fixed value, since the step only flips the
        // box and the starting state does not matter.
        QCOMPARE(r.axesOptions().xOpt().showScale(), !axesBefore.xOpt().showScale());
        QVERIFY(!r.axesOptions().xOpt().autoMin());
        QCOMPARE(r.axesOptions().xOpt().min(), QStringLiteral("-7"));
        QCOMPARE(r.axesOptions().grid().showGrid(), !axesBefore.grid().showGrid());
    } else {
        QCOMPARE(norm.editStyle()->toRecordText(0), before);
    }
    const QStringList groups = QSettings().childGroups();
    // Here accept plays no part: the axes defaults are stored by the button itself, so they are
    // present even in the row that ends with Cancel. The other dialogs in these tests wait for OK.
    QCOMPARE(groups.contains(QStringLiteral("NormDistAxes-x")), setDefault);
    QCOMPARE(m_dialogs.beeps, setDefault ? 1 : 0);
}

// Builds the dialog directly on a record, without the driver, to check its page list, opening page
// and buttons.
void TestInstrumentDialogs::normalDialogPages()
{
    KwEditDataNorm record;
    KwNormDistProperties dialog(&record);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Normal Distribution Properties"));
    QStringList titles;
    for (int i = 0; i < dialog.tree()->count(); ++i)
        titles << dialog.tree()->item(i)->text();
    // The order matters to normalDialog, which selects its pages by row number. The extra
    // parentheses keep the commas of the list from splitting the macro's arguments.
    QCOMPARE(titles, (QStringList{"Axes", "Scale", "Grid", "Normal Distribution 1", "Normal Distribution 2",
                                  "Normal Distribution 3"}));
    QCOMPARE(dialog.tree()->currentItem()->text(), QStringLiteral("Normal Distribution 1"));
    // Child widgets do not count as visible until their window is shown; without this the check
    // for the hidden Apply button would prove nothing.
    dialog.show();
    QVERIFY(!dialog.applyButton()->isVisible());
    QVERIFY(dialog.setAsDefaultButton()->isVisible());
}

KW_TEST_MAIN(TestInstrumentDialogs)
#include "tst_instrumentdialogs.moc"
