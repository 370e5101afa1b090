/*
 * Checks the font dialog, mostly through its own widgets: what it shows when new, how the tick box
 * governs the size field, how a font handed in is shown, and what its buttons answer. Each test
 * builds its own dialog, so none depends on what another left behind.
 */
#include "kwtest.h"

#include "figures/dialogs/kwchangefontproperties.h"

#include "foundation/widgets/kwfontsizecombo.h"

#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFontComboBox>
#include <QtWidgets/QPushButton>

class TestChangeFontProperties : public QObject
{
    Q_OBJECT

private slots:
    void startsWithTwelvePointsAndSizeOff();
    void tickingEnablesTheSizeAndKeepsTheText();
    void presetFont();
    void buttons();
};

void TestChangeFontProperties::startsWithTwelvePointsAndSizeOff()
{
    KwChangeFontProperties dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Change Font of Selected Objects"));
    QCOMPARE(dialog.fontSizeText(), QStringLiteral("12"));
    QVERIFY(!dialog.fontSizeBox()->isEnabled());
    QVERIFY(!dialog.isModifySize());
    QCOMPARE(dialog.modifySizeBox()->text(), QStringLiteral("Modify Font Size"));
    QVERIFY(dialog.findChild<QFontComboBox *>(QStringLiteral("FontName")));
    QVERIFY(dialog.findChild<KwFontSizeCombo *>(QStringLiteral("FontSize")));
}

void TestChangeFontProperties::tickingEnablesTheSizeAndKeepsTheText()
{
    KwChangeFontProperties dialog;
    dialog.show();
    QTest::mouseClick(dialog.modifySizeBox(), Qt::LeftButton);
    QVERIFY(dialog.isModifySize());
    QVERIFY(dialog.fontSizeBox()->isEnabled());
    // The preset 12 must go first, or the keys would add to it. Typing also needs the tick made
    // above, because a disabled widget ignores key events.
    dialog.fontSizeBox()->setEditText(QString());
    QTest::keyClicks(dialog.fontSizeBox(), QStringLiteral("5mm"));
    QCOMPARE(dialog.fontSizeText(), QStringLiteral("5mm"));
    QTest::mouseClick(dialog.modifySizeBox(), Qt::LeftButton);
    QVERIFY(!dialog.fontSizeBox()->isEnabled());
    // The text typed stays and is still the answer; callers ignore it without the tick.
    QCOMPARE(dialog.fontSizeText(), QStringLiteral("5mm"));
    QVERIFY(!dialog.isModifySize());
}

void TestChangeFontProperties::presetFont()
{
    KwChangeFontProperties dialog;
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    // The fraction shows that the size is rounded to whole points: 10.6 gives 11, where cutting it
    // off would give 10.
    font.setPointSizeF(10.6);
    dialog.setFont(font);
    QCOMPARE(dialog.fontName(), QStringLiteral("DejaVu Sans Mono"));
    QCOMPARE(dialog.fontSizeText(), QStringLiteral("11"));
}

void TestChangeFontProperties::buttons()
{
    KwChangeFontProperties dialog;
    dialog.show();
    QTest::mouseClick(dialog.buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // Accepting hid the dialog, so it is shown again. Its result is still Accepted here, and that
    // makes the next check count: Rejected is 0, which a dialog not yet answered would report too.
    dialog.show();
    QTest::mouseClick(dialog.buttonBox()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

KW_TEST_MAIN(TestChangeFontProperties)
#include "tst_changefontproperties.moc"
