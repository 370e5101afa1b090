/*
 * Drives the KwGridDotProperties dialog through its child widgets, which are looked up by object
 * name, and checks what reaches KwEditDataGridDot. Each test fills a data object, passes it to
 * load, operates or inspects the widgets, and where results matter calls save on the same object.
 * The coordinate system and the dots or grid style together decide which groups of controls can be
 * used. Renaming a widget in the dialog therefore breaks these tests even when its behaviour is
 * unchanged.
 */
#include "kwtest.h"

#include "draw/dialogs/kwgriddotproperties.h"
#include "figures/instruments/kweditdatagriddot.h"
#include "foundation/number/kwnumberconversion.h"
#include "foundation/seams/kwdialogs.h"
#include "foundation/widgets/kwlinewidthcombo.h"

#include <QtCore/QSettings>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionComboBox>

namespace {
// Counts beeps silently, so that pressing the default button can be checked.
class SilentDialogs : public KwDialogs
{
public:
    int beeps = 0;
    void beep() override { ++beeps; }
};

// A name that matches no widget gives false, the same as a disabled one. isEnabled also covers the
// parents, so a control inside a disabled group reads as disabled.
bool enabled(const KwGridDotProperties &dialog, const char *name)
{
    auto *widget = dialog.findChild<QWidget *>(QLatin1String(name));
    return widget && widget->isEnabled();
}

void clickButton(QAbstractButton *button)
{
    // Aims at the round mark near the left edge, since the middle of a wide button may lie outside
    // its label and would not switch it.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}
} // namespace

class TstGridDotProperties : public QObject
{
    Q_OBJECT
    SilentDialogs m_dialogs;

private slots:
    // The settings are emptied, but the beep count runs on from test to test; the test that
    // expects exactly 1 relies on no earlier slot having beeped.
    void init() { KwDialogs::setInstance(&m_dialogs); QSettings().clear(); }
    void cleanup() { KwDialogs::setInstance(nullptr); }

    // Every combo box of the dialog, shown, is wide enough for the text it shows: the
    // widest line width reads whole, not cut to its last letters.
    void combosShowTheirTexts()
    {
        KwEditDataGridDot data;
        // Grid style, in which the pen combos are enabled for the Cartesian system.
        data.setStyle(1);
        KwGridDotProperties dialog;
        dialog.load(&data);
        dialog.show();
        // Widths are final only once the window has been laid out and exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QList<QComboBox *> combos = dialog.findChildren<QComboBox *>();
        QVERIFY(!combos.isEmpty());
        for (QComboBox *combo : combos) {
            for (int i = 0; i < combo->count(); ++i) {
                const QString text = combo->itemText(i);
                // Entries without text have nothing that could be cut off.
                if (text.isEmpty())
                    continue;
                combo->setCurrentIndex(i);
                int room = 0;
                if (combo->isEditable()) {
                    // In an editable combo the text is shown by the line edit, so its width is the
                    // room available.
                    room = combo->lineEdit()->width();
                } else {
                    QStyleOptionComboBox option;
                    // initFrom copies only the general widget state such as the rectangle and
                    // font; the text, icon and icon size have to be filled in by hand before the
                    // style can be asked for the text field.
                    option.initFrom(combo);
                    option.currentText = text;
                    option.currentIcon = combo->itemIcon(i);
                    option.iconSize = combo->iconSize();
                    room = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                         QStyle::SC_ComboBoxEditField, combo).width();
                }
                // An icon takes its own width plus 4 pixels of spacing from the room for the text.
                const int needed = combo->fontMetrics().horizontalAdvance(text)
                    + (combo->itemIcon(i).isNull() ? 0 : combo->iconSize().width() + 4);
                QVERIFY2(room >= needed, qPrintable(QStringLiteral("%1 \"%2\": %3 of %4 px")
                                                        .arg(combo->objectName(), text)
                                                        .arg(room).arg(needed)));
            }
        }
        KwTest::saveImage(dialog.grab().toImage(), QStringLiteral("griddot_properties"));
    }

    // Rows cover both styles of five coordinate systems. Only the expected string ties a row to
    // the controls, so its digits must stay in the order of the columns list in enabling.
    void enabling_data()
    {
        QTest::addColumn<int>("coord");
        QTest::addColumn<int>("style");
        // Dots/Grid, majorSize, minorSize, angles, dot mark, x major, y major, x minor,
        // y minor, log: 1 on, 0 off.
        QTest::addColumn<QString>("expected");
        QTest::newRow("cartesian dots") << 0 << 0 << "1100100000";
        // Read digit by digit: style buttons, major and minor size on; angles and dot mark off;
        // the four pen groups and the logarithmic boxes on.
        QTest::newRow("cartesian grid") << 0 << 1 << "1110011111";
        QTest::newRow("isometric dots") << 1 << 0 << "1100100000";
        QTest::newRow("isometric grid") << 1 << 1 << "1100010000";
        QTest::newRow("alternative dots") << 4 << 0 << "1100100000";
        QTest::newRow("alternative grid") << 4 << 1 << "1100010000";
        QTest::newRow("polar dots") << 2 << 0 << "1101100000";
        // Compared with the Cartesian grid, polar turns the angles on and the logarithmic boxes
        // off.
        QTest::newRow("polar grid") << 2 << 1 << "1111011110";
        // Hexagonal gives the same digits for both styles: the style buttons are locked, and only
        // the major size and the x major pen remain.
        QTest::newRow("hexagonal dots") << 3 << 0 << "0100010000";
        QTest::newRow("hexagonal grid") << 3 << 1 << "0100010000";
    }
    void enabling()
    {
        QFETCH(int, coord);
        QFETCH(int, style);
        QFETCH(QString, expected);
        KwEditDataGridDot data;
        data.setCoord(coord);
        data.setStyle(style);
        KwGridDotProperties dialog;
        dialog.load(&data);
        // One entry per digit. Every widget in an entry must match that digit, so a group may not
        // be half enabled.
        const QList<QStringList> columns = {
            {"dots", "grid"}, {"majorSize"}, {"minorSize"}, {"majorAngle", "minorAngle"},
            {"pointStyle", "pointSize"}, {"xMajorStyle", "xMajorWidth", "xMajorColor"},
            {"yMajorStyle", "yMajorWidth", "yMajorColor"}, {"xMinorStyle", "xMinorWidth", "xMinorColor"},
            {"yMinorStyle", "yMinorWidth", "yMinorColor"}, {"xLog", "yLog"}};
        for (int column = 0; column < columns.size(); ++column)
            for (const QString &name : columns[column])
                QVERIFY2(enabled(dialog, qPrintable(name)) == (expected[column] == '1'), qPrintable(name));
        // The type buttons keep their selection even where they are disabled.
        QCOMPARE(dialog.findChild<QRadioButton *>("grid")->isChecked(), style == 1);
    }

    // Disabling a control must not lose its value: the logarithmic flag survives a switch to polar
    // and is still saved.
    void switchingToPolarKeepsTheLogTicks()
    {
        KwEditDataGridDot data;
        data.setStyle(1);
        data.setXLog(true);
        data.setMajorAngle(30);
        KwGridDotProperties dialog;
        dialog.load(&data);
        dialog.show();
        QCOMPARE(dialog.findChild<QLineEdit *>("majorAngle")->text(), QStringLiteral("30"));
        clickButton(dialog.findChild<QRadioButton *>("polar"));
        QVERIFY(enabled(dialog, "majorAngle") && enabled(dialog, "minorAngle"));
        QVERIFY(!enabled(dialog, "xLog") && !enabled(dialog, "yLog"));
        QVERIFY(dialog.findChild<QCheckBox *>("xLog")->isChecked());
        // Text that is no number is stored as emptyValue, not as 0 or the former angle.
        dialog.findChild<QLineEdit *>("minorAngle")->setText("abc");
        // A width typed by hand, not picked from the list, must reach the pen with its unit.
        dialog.findChild<KwLineWidthCombo *>("yMinorWidth")->setEditText("1.5pt");
        // Called directly, without closing the dialog; save reads the current state of the
        // widgets.
        dialog.save(&data);
        QCOMPARE(data.coord(), 2);
        QVERIFY(data.xLog());
        QCOMPARE(data.minorAngle(), emptyValue);
        QCOMPARE(data.yGridMinorPen().widthText(), QStringLiteral("1.5pt"));
    }

    // A pen whose dash no style item shows (an older file's) keeps its dash; the others
    // take the style their combo shows.
    void penStyleNoItemShowsIsKept()
    {
        KwEditDataGridDot data;
        data.setStyle(1);
        // Starts from the present pen, so that only the dash pattern differs from it.
        QPen dashed = data.xGridMajorPen().pen();
        dashed.setDashPattern({3, 1, 1, 1});
        data.setXGridMajorPen(KwPen(dashed));
        KwGridDotProperties dialog;
        dialog.load(&data);
        // No item stands for a custom dash, so nothing is selected. That -1 has to mean "leave the
        // pen's style alone" on saving, or the pattern checked below would be lost.
        QCOMPARE(dialog.findChild<QComboBox *>("xMajorStyle")->currentIndex(), -1);
        auto *yMajor = dialog.findChild<QComboBox *>("yMajorStyle");
        // Looks the item up by its pen style value, so the test does not depend on the order of
        // the entries.
        yMajor->setCurrentIndex(yMajor->findData(int(Qt::DotLine)));
        dialog.save(&data);
        QCOMPARE(data.xGridMajorPen().style(), Qt::CustomDashLine);
        QCOMPARE(data.xGridMajorPen().pen().dashPattern(), QVector<qreal>({3, 1, 1, 1}));
        QCOMPARE(data.yGridMajorPen().style(), Qt::DotLine);
    }

    // The button only beeps and notes the wish; the settings are written when save runs. This
    // differs from KwGridPreferenceDlg, whose button writes at once.
    void setAsDefaultIsWrittenOnlyBySave()
    {
        KwEditDataGridDot data;
        data.setMajorSize("2cm");
        KwGridDotProperties dialog;
        dialog.load(&data);
        dialog.show();
        QTest::mouseClick(dialog.findChild<QPushButton *>("setAsDefault"), Qt::LeftButton);
        QCOMPARE(m_dialogs.beeps, 1);
        QVERIFY(dialog.isVisible());
        // Checked between the click and save, since after save the key is expected to exist.
        QVERIFY(!QSettings().contains("GridDot/MajorSize"));
        dialog.save(&data);
        QCOMPARE(QSettings().value("GridDot/MajorSize").toString(), QStringLiteral("2cm"));
        // A second data object proves that the stored value is one loadDefaults can read, not
        // merely that the key is there.
        KwEditDataGridDot fresh;
        fresh.loadDefaults(false);
        QCOMPARE(fresh.majorSize(), QStringLiteral("2cm"));
    }
};

KW_TEST_MAIN(TstGridDotProperties)
#include "tst_griddotproperties.moc"
