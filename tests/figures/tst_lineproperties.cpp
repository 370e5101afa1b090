/*
 * Drives the line's properties dialog through its widgets and checks what comes back. A test
 * stores a lambda in step, calls editProperties on a line, and that call reaches
 * DrivenDialogs::exec, which shows the dialog, runs the lambda and clicks OK or Cancel; afterwards
 * the test reads the line's style, its control points or the page. reverseAndPreview instead
 * builds the dialog itself and calls load and save, because it needs the window open between
 * clicks to compare pixels. The settings, the driver object and the current drawing style are
 * shared state, so init resets them before each test.
 */
#include "kwtest.h"

#include "figures/dialogs/kwlineproperties.h"
#include "figures/framework/kwdrawingstyle.h"
#include "figures/framework/kwfigurepage.h"
#include "figures/instruments/kwfigprotractor.h"
#include "figures/lines/kwfigline.h"

#include "foundation/seams/kwdialogs.h"
#include "foundation/widgets/kwcolorbutton.h"
#include "foundation/widgets/kwfontsizecombo.h"
#include "foundation/widgets/kwlinestartcombo.h"

#include <QtCore/QSettings>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>

#include <cmath>
#include <functional>

namespace {

// Shows each dialog, lets the step drive it like a user, then clicks OK or Cancel.
class DrivenDialogs : public KwDialogs
{
public:
    // May be empty, in which case exec goes straight to the button. A check that fails inside the
    // lambda returns from the lambda alone: the failure is recorded, but the button is still
    // clicked and the calling test carries on.
    std::function<void(QDialog *)> step;
    // Keeps its value from one dialog to the next, so a test that has cancelled must set it back
    // to true before it expects a save.
    bool accept = true;
    int beeps = 0;

    int exec(QDialog *dialog) override
    {
        dialog->show();
        // Here the step has not run. Checks inside it would then be skipped silently, which is why
        // tests count how often their lambda was entered.
        if (!QTest::qWaitForWindowExposed(dialog))
            return QDialog::Rejected;
        if (step)
            step(dialog);
        auto *box = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        QTEST_ASSERT(box);
        QTest::mouseClick(box->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel), Qt::LeftButton);
        // mouseClick delivers its events synchronously, so the result already reflects the click
        // and no nested event loop is needed.
        return dialog->result();
    }
    void beep() override { ++beeps; }
};

// A drawing's page as far as the line sees it: a scale and unit of its own.
class ScaledPage : public KwFigurePage
{
public:
    QString drawingScaleText() const override { return scale; }
    int drawingScaleUnit() const override { return unit; }
    bool holdsDrawingScale() const override { return true; }
    void setDrawingScale(const QString &text, int u) override
    {
        scale = text;
        unit = u;
    }
    QString scale = QStringLiteral("1:50");
    // An index into the dialog's unit list: 2 is shown as cm and 7 as km.
    int unit = 2;
};

// Searches the whole widget tree by object name and class. A renamed widget or one of another
// class aborts the run, so callers can use the result without a null check.
template <class W>
W *child(QWidget *dialog, const char *name)
{
    W *w = dialog->findChild<W *>(QLatin1String(name));
    QTEST_ASSERT(w);
    return w;
}

// Goes through key events rather than setText, so an input validator and the textEdited signal
// take part as they do for a user.
void typeInto(QLineEdit *edit, const QString &text)
{
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// A 5 cm line from (1000, 1000) to the right, on a page of scale 1.
void place(KwFigLine &line)
{
    // The ends lie 5000 units apart, so one centimetre is 1000 units; the length checks below rest
    // on this.
    line.setControlPointPosition(0, KwVector(1000, 1000));
    line.setControlPointPosition(1, KwVector(6000, 1000));
    line.updateMappedPoints();
    line.UpdateGeometryInfo();
}

// The ink of the preview area, column by column: where the sample line's marks stand.
QRect inkOf(const QImage &shot, const QRect &area)
{
    return KwTest::inkBox(shot, area, 200);
}

} // namespace

// The "Line Properties" dialog driven as a user drives it: its fields from the line, the
// values written back, the drawing's scale and unit, the direction and the preview.
class TestLineProperties : public QObject
{
    Q_OBJECT

private slots:
    // The seam is handed the address of a member, so it has to be cleared before this object is
    // destroyed.
    void initTestCase() { KwDialogs::setInstance(&m_dialogs); }
    void cleanupTestCase() { KwDialogs::setInstance(nullptr); }
    void init()
    {
        // Defaults stored by a Set As Default click would otherwise reach the next test or the
        // next data row.
        QSettings().clear();
        QSettings().setValue(QStringLiteral("Measurement/Length"), 2);
        // Assigning a fresh object clears step, accept and beeps in place, so the pointer given to
        // setInstance stays valid.
        m_dialogs = DrivenDialogs();
        // The window's current style, which new figures (the preview's sample too) take.
        KwDrawingStyle &style = currentDrawingStyle();
        style.lineColor = QColor(Qt::black);
        style.lineStyle = int(Qt::SolidLine);
        style.thickness = QStringLiteral("1pt");
    }

    void fieldsFromTheLine();
    void valuesWrittenBack_data();
    void valuesWrittenBack();
    void lengthAngleAndDrawingScale();
    void reverseAndPreview();
    void opensFromTheLineOnly();

private:
    DrivenDialogs m_dialogs;
};

// Opens the dialog twice on one line: first with Cancel, to compare the fields alone, then with
// OK, to see what a save does when no equation button is checked.
void TestLineProperties::fieldsFromTheLine()
{
    KwFigLine line;
    place(line);
    KwEditDataLine &r = *line.editStyle();
    r.setMidPos(0.5);
    r.setTextVertical(-1.25);
    r.setTextHorizontal(0.3);
    r.setStartSize(7);
    r.setInfo(QStringLiteral("AB"));
    r.setDecimalPlaces(3);
    r.setShowMeasurement(true);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(10.5);
    r.setFont(font);
    r.setEquationMode(1);
    int shown = 0;
    m_dialogs.accept = false;
    m_dialogs.step = [&shown](QDialog *dialog) {
        ++shown;
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Line Properties"));
        // Positions along the line are shown in steps of 1/50: 0.5 gives 25, and the horizontal
        // text position 0.3 gives 15.
        QCOMPARE(child<QSlider>(dialog, "position")->value(), 25);
        // Steps of 1/10: -1.25 becomes -12.5, which is cut toward zero; rounding down would give
        // -13.
        QCOMPARE(child<QSlider>(dialog, "textPositionVertical")->value(), -12); // truncated
        QCOMPARE(child<QSlider>(dialog, "textPositionHorizontal")->value(), 15);
        QCOMPARE(child<QSlider>(dialog, "startSize")->value(), 7);
        QCOMPARE(child<QLineEdit>(dialog, "text")->text(), QStringLiteral("AB"));
        QCOMPARE(child<QLineEdit>(dialog, "decimalPlaces")->text(), QStringLiteral("3"));
        QVERIFY(child<QCheckBox>(dialog, "showMeasurement")->isChecked());
        // The font has 10.5 points; the half point is not shown.
        QCOMPARE(child<KwFontSizeCombo>(dialog, "FontSize")->currentText(), QStringLiteral("10"));
        QVERIFY(child<QRadioButton>(dialog, "textEquation")->isChecked());
        QCOMPARE(child<QLineEdit>(dialog, "length")->text(), QStringLiteral("5cm"));
        // Compares the first character alone, which leaves the decimals and any unit sign after it
        // open.
        QCOMPARE(child<QLineEdit>(dialog, "angle")->text().left(1), QStringLiteral("0"));
        // A line of no drawing leaves the scale empty and the unit at its first item.
        QCOMPARE(child<QLineEdit>(dialog, "scale_2")->text(), QString());
        QCOMPARE(child<QComboBox>(dialog, "unit_2")->currentText(), QStringLiteral("mm"));
        QCOMPARE(child<QComboBox>(dialog, "unit_2")->count(), 9);
    };
    line.editProperties(nullptr, nullptr, nullptr, 0, false);
    QCOMPARE(shown, 1);
    // A reading outside 0..2 shows no button, and saving keeps it.
    r.setEquationMode(5);
    m_dialogs.accept = true;
    m_dialogs.step = [&shown](QDialog *dialog) {
        ++shown;
        for (const char *name : {"textPlain", "textEquation", "textAutoquate"})
            QVERIFY(!child<QRadioButton>(dialog, name)->isChecked());
    };
    line.editProperties(nullptr, nullptr, nullptr, 0, false);
    QCOMPARE(shown, 2);
    // r refers to the line's own style, so this reads what the save left there.
    QCOMPARE(r.equationMode(), 5);
}

void TestLineProperties::valuesWrittenBack_data()
{
    QTest::addColumn<QString>("size");
    QTest::addColumn<double>("points");
    QTest::newRow("whole points") << "10" << 10.0;
    // 5 mm * 72 / 25.4 is about 14.17 points.
    QTest::newRow("millimetres") << "5mm" << 5 * 72 / 25.4;
}

// Runs three dialogs on the same line, each starting from what the last one left: OK with edits,
// Cancel with an edit, and OK with the decimals cleared.
void TestLineProperties::valuesWrittenBack()
{
    QFETCH(QString, size);
    QFETCH(double, points);
    KwFigLine line;
    place(line);
    // The step does not touch this value, so the test shows that OK alone replaces it with the
    // slider's coarser one.
    line.editStyle()->setTextVertical(-1.25);
    m_dialogs.step = [&](QDialog *d) {
        child<QComboBox>(d, "startArrow")->setCurrentIndex(2);
        child<QSlider>(d, "midSize")->setValue(4);
        child<QSlider>(d, "position")->setValue(10);
        typeInto(child<QLineEdit>(d, "text"), QStringLiteral("x^2"));
        // The click lands near the left edge, on the indicator. The default position is the
        // widget's centre, which may lie beyond the label, where a radio button or check box does
        // not react.
        QTest::mouseClick(child<QRadioButton>(d, "textPlain"), Qt::LeftButton, {}, QPoint(6, 8));
        QTest::mouseClick(child<QCheckBox>(d, "wipeBackground"), Qt::LeftButton, {}, QPoint(6, 8));
        QTest::mouseClick(child<QCheckBox>(d, "withUnits"), Qt::LeftButton, {}, QPoint(6, 8));
        typeInto(child<QLineEdit>(d, "decimalPlaces"), QStringLiteral("4"));
        auto *fontSize = child<KwFontSizeCombo>(d, "FontSize");
        fontSize->setEditText(size);
        QTest::mouseClick(child<QPushButton>(d, "Bold"), Qt::LeftButton);
        // Comes after the edits, so the stored defaults hold the edited fields and not those the
        // dialog opened with.
        QTest::mouseClick(child<QPushButton>(d, "setAsDefault"), Qt::LeftButton);
    };
    // The style keeps the item's data, not its index, so the expected code is looked up in a combo
    // of its own.
    const int startData = KwLineStartCombo().itemData(2).toInt();
    QCOMPARE(line.editProperties(nullptr, nullptr, nullptr, 0, false), 0);
    const KwEditDataLine &r = line.style();
    QCOMPARE(r.start(), startData);
    QCOMPARE(int(r.midSize()), 4);
    // Slider value 10 in steps of 1/50.
    QCOMPARE(r.midPos(), 0.2);
    QCOMPARE(r.textVertical(), -1.2); // shown as -12, stored from the slider
    QCOMPARE(r.info(), QStringLiteral("x^2"));
    QCOMPARE(r.equationMode(), 0);
    QVERIFY(r.clearBackground() && r.withUnits());
    QCOMPARE(r.decimalPlaces(), 4);
    QVERIFY2(std::fabs(r.font().pointSizeF() - points) < 0.01, qPrintable(QString::number(r.font().pointSizeF())));
    QVERIFY(r.font().bold());
    // Set As Default beeps, and the defaults are those applied.
    QCOMPARE(m_dialogs.beeps, 1);
    QCOMPARE(QSettings().value(QStringLiteral("Line/Info")).toString(), QStringLiteral("x^2"));
    QVERIFY(!QSettings().contains(QStringLiteral("Line/Reversed")));

    // Cancel changes nothing, an empty decimals field keeps the decimals.
    m_dialogs.accept = false;
    m_dialogs.step = [](QDialog *d) { typeInto(child<QLineEdit>(d, "text"), QStringLiteral("gone")); };
    line.editProperties(nullptr, nullptr, nullptr, 0, false);
    QCOMPARE(r.info(), QStringLiteral("x^2"));
    m_dialogs.accept = true;
    m_dialogs.step = [](QDialog *d) { child<QLineEdit>(d, "decimalPlaces")->clear(); };
    line.editProperties(nullptr, nullptr, nullptr, 0, false);
    QCOMPARE(r.decimalPlaces(), 4);
}

void TestLineProperties::lengthAngleAndDrawingScale()
{
    // Declared before the line that points to it, so it is destroyed after the line.
    ScaledPage page;
    KwFigLine line;
    line.setPage(&page);
    place(line);
    m_dialogs.step = [](QDialog *d) {
        QCOMPARE(child<QLineEdit>(d, "scale_2")->text(), QStringLiteral("1:50"));
        QCOMPARE(child<QComboBox>(d, "unit_2")->currentText(), QStringLiteral("cm"));
        typeInto(child<QLineEdit>(d, "length"), QStringLiteral("3cm"));
        typeInto(child<QLineEdit>(d, "angle"), QStringLiteral("90"));
        typeInto(child<QLineEdit>(d, "scale_2"), QStringLiteral("1:1000"));
        child<QComboBox>(d, "unit_2")->setCurrentText(QStringLiteral("km"));
    };
    line.editProperties(nullptr, &page, nullptr, 0, false);
    // 3 cm long, turned to point straight up the page from the start.
    const KwVector a = line.controlPoints().position(0), b = line.controlPoints().position(1);
    // 3 cm at 1000 units each; the drawing scale of 1:1000 does not enter into the length.
    QVERIFY2(std::fabs((b - a).length() - 3000) < 1e-6, qPrintable(QString::number((b - a).length())));
    // y grows down the page, so a line pointing up has its end at the smaller y.
    QVERIFY(std::fabs(b.x - a.x) < 1e-6 && b.y < a.y);
    QCOMPARE(page.scale, QStringLiteral("1:1000"));
    QCOMPARE(page.unit, 7);
}

void TestLineProperties::reverseAndPreview()
{
    KwFigLine line;
    place(line);
    line.editStyle()->setStop(KwLineStartCombo().itemData(2).toInt());
    line.editStyle()->setStart(0);
    line.editStyle()->setStopSize(10);
    KwLineProperties dialog;
    dialog.load(line.style(), KwLineMeasures());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    child<QComboBox>(&dialog, "endArrow")->setCurrentIndex(2);
    // This rectangle is relative to the preview's parent but is used on a picture of the whole
    // dialog, so the parent's origin must coincide with the dialog's.
    const QRect area = child<QWidget>(&dialog, "lineRender")->geometry();
    const QImage before = dialog.grab().toImage();
    KwTest::saveImage(before, QStringLiteral("lineproperties-dialog"));
    // The sample: a horizontal line across the middle 80 % with its arrowhead at the end.
    const QRect ink = inkOf(before, area);
    // For a preview 300 pixels wide starting at x = 20, the ink should begin at 50, give or take
    // 3.
    QVERIFY2(std::abs(ink.left() - (area.left() + area.width() / 10)) <= 3, qPrintable(QString::number(ink.left())));
    QVERIFY(std::abs(ink.right() - (area.right() - area.width() / 10)) <= 3);
    const int middle = area.top() + area.height() / 2;
    const auto arrowInk = [&](const QImage &shot, bool atEnd) {
        const int x = atEnd ? area.right() - area.width() / 10 - 6 : area.left() + area.width() / 10 + 6;
        // The window is 7 pixels wide, centred 6 pixels inside the line's end, and covers the rows
        // from middle - 12 to middle - 4. It stays above the line itself, so a plain line leaves
        // it empty and an arrowhead's flank fills it.
        return KwTest::inkBox(shot, QRect(x - 3, middle - 12, 7, 9), 200);
    };
    QVERIFY(!arrowInk(before, true).isNull());
    QVERIFY(arrowInk(before, false).isNull());
    // Reverse once: the arrowhead stands at the other end at once; twice: back.
    QPushButton *reverse = child<QPushButton>(&dialog, "reverse");
    QTest::mouseClick(reverse, Qt::LeftButton);
    const QImage reversed = dialog.grab().toImage();
    KwTest::saveImage(reversed, QStringLiteral("lineproperties-reversed"));
    QVERIFY(dialog.isReversed());
    QVERIFY(!arrowInk(reversed, false).isNull());
    QVERIFY(arrowInk(reversed, true).isNull());
    QTest::mouseClick(reverse, Qt::LeftButton);
    // Saving does not close the dialog, so it can be repeated: two clicks on Reverse store false,
    // and the third, before the next save, stores true.
    dialog.save(*line.editStyle());
    QVERIFY(!line.style().reverse());
    QTest::mouseClick(reverse, Qt::LeftButton);
    dialog.save(*line.editStyle());
    QVERIFY(line.style().reverse());
    // Wiping the background repaints the preview (the sample takes the new value).
    QTest::mouseClick(child<QCheckBox>(&dialog, "wipeBackground"), Qt::LeftButton, {}, QPoint(6, 8));
    QVERIFY(child<QCheckBox>(&dialog, "wipeBackground")->isChecked());
}

void TestLineProperties::opensFromTheLineOnly()
{
    KwFigLine line;
    place(line);
    QVERIFY(line.hasPropertiesDialog());
    int shown = 0;
    m_dialogs.step = [&shown](QDialog *d) {
        ++shown;
        QVERIFY(qobject_cast<KwLineProperties *>(d));
    };
    line.editProperties(nullptr, nullptr, nullptr, 0, false);
    QCOMPARE(shown, 1);
    // The 180-degree protractor, a line underneath, has no dialog: it beeps.
    KwFigProtractor protractor;
    QVERIFY(!protractor.hasPropertiesDialog());
    protractor.editProperties(nullptr, nullptr, nullptr, 0, false);
    // The count is unchanged, so the call never got as far as the lambda.
    QCOMPARE(shown, 1);
    QCOMPARE(m_dialogs.beeps, 1);
}

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// below the definition.
KW_TEST_MAIN(TestLineProperties)
#include "tst_lineproperties.moc"
