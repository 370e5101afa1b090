#include "kwtest.h"

#include "stats/options/kwoptionstat3.h"
#include "stats/pages/kwsgraphpagetable.h"
#include "stats/pages/kwspagebarcolumngraph.h"
#include "stats/pages/kwspagecontrols.h"

#include "foundation/number/kwemptyvalue.h"

#include <QtTest/QtTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>

#include <memory>

// The statistics graph's option pages, the page table of the options dialog and the
// conventions every page shares.
class TestStatPageDialogs : public QObject
{
    Q_OBJECT

private slots:
    void init() { QSettings().clear(); }

    void numberFields_data();
    void numberFields();
    void autoNumbers_data();
    void autoNumbers();
    void radioChoice();
    void barWidth_data();
    void barWidth();
    void barWidthRoundTrips();
    void barColumnTitles_data();
    void barColumnTitles();
};

void TestStatPageDialogs::numberFields_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("stored");
    QTest::newRow("plain") << "2.5" << 2.5;
    QTest::newRow("fraction") << "3/4" << 0.75;
    QTest::newRow("negative") << "-5" << -5.0;
    QTest::newRow("unreadable keeps") << "lots" << 7.0;
    QTest::newRow("empty keeps") << "" << 7.0;
}

void TestStatPageDialogs::numberFields()
{
    QFETCH(QString, text);
    QFETCH(double, stored);
    QCOMPARE(readPageNumber(text, 7.0), stored);
    QCOMPARE(pageNumberText(0.1 + 0.2), QStringLiteral("0.3"));
    QCOMPARE(pageNumberText(1234567.5), QStringLiteral("1234567.5"));
}

void TestStatPageDialogs::autoNumbers_data()
{
    QTest::addColumn<double>("held");
    QTest::addColumn<int>("shownItem");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("stored");
    // The shown item (-1 for an edited text), then what a typed text stores.
    QTest::newRow("auto") << -1.0 << 0 << "Auto" << -1.0;
    QTest::newRow("listed") << 2.5 << 2 << "0" << -1.0;
    QTest::newRow("edited") << 3.0 << -1 << "-5" << -5.0;
    QTest::newRow("eighth") << 0.125 << -1 << "nonsense" << 0.125;
    QTest::newRow("empty") << 1000.0 << 3 << "" << 1000.0;
}

void TestStatPageDialogs::autoNumbers()
{
    QFETCH(double, held);
    QFETCH(int, shownItem);
    QFETCH(QString, typed);
    QFETCH(double, stored);
    QComboBox combo;
    combo.setEditable(true);
    combo.addItems({QStringLiteral("Auto"), QStringLiteral("1"), QStringLiteral("2.5"), QStringLiteral("1000")});
    combo.setCurrentIndex(1);
    showAutoNumber(&combo, held);
    if (shownItem >= 0) {
        QCOMPARE(combo.currentIndex(), shownItem);
    } else {
        QCOMPARE(combo.currentText(), pageNumberText(held));
    }
    // What is shown stores back as it was.
    QCOMPARE(readAutoNumber(&combo, 99.0), held);
    combo.setEditText(typed);
    QCOMPARE(readAutoNumber(&combo, held), stored);
}

void TestStatPageDialogs::radioChoice()
{
    QWidget group;
    QRadioButton *buttons[3];
    for (QRadioButton *&button : buttons)
        button = new QRadioButton(&group);
    showRadioChoice(buttons, 2);
    QVERIFY(!buttons[0]->isChecked() && !buttons[1]->isChecked() && buttons[2]->isChecked());
    QCOMPARE(readRadioChoice(buttons, 0), 2);
    // A value outside the group checks none, and storing then keeps the value held.
    showRadioChoice(buttons, 3);
    for (QRadioButton *button : buttons)
        QVERIFY(!button->isChecked());
    QCOMPARE(readRadioChoice(buttons, 3), 3);
    // The buttons stay exclusive.
    buttons[0]->click();
    buttons[1]->click();
    QVERIFY(!buttons[0]->isChecked());
    QCOMPARE(readRadioChoice(buttons, 3), 1);
}

void TestStatPageDialogs::barWidth_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<int>("shown");
    QTest::addColumn<double>("stored");
    QTest::newRow("truncated") << 0.255 << 25 << 0.25;
    QTest::newRow("above") << 0.9 << 50 << 0.5;
    QTest::newRow("below") << 0.001 << 1 << 0.01;
    QTest::newRow("binary fraction") << 0.29 << 29 << 0.29;
    QTest::newRow("default") << 0.4 << 40 << 0.4;
}

void TestStatPageDialogs::barWidth()
{
    QFETCH(double, ratio);
    QFETCH(int, shown);
    QFETCH(double, stored);
    KwOptionStat3 options;
    options.BarCol_WidthRatio = ratio;
    KwSPageBarColumnGraph page(&options, QStringLiteral("Bar Graph"), QStringLiteral("Bar Width"));
    page.updateWidgets();
    QCOMPARE(page.width->value(), shown);
    // Loading alone changes nothing; storing writes what the slider shows.
    QCOMPARE(options.BarCol_WidthRatio, ratio);
    page.update();
    QCOMPARE(options.BarCol_WidthRatio, stored);
    QCOMPARE(page.width->value(), shown);
}

void TestStatPageDialogs::barWidthRoundTrips()
{
    KwOptionStat3 options;
    KwSPageBarColumnGraph page(&options, QStringLiteral("Bar Graph"), QStringLiteral("Bar Width"));
    for (int position = 1; position <= 50; ++position) {
        page.width->setValue(position);
        page.update();
        page.update();
        QCOMPARE(page.width->value(), position);
        QCOMPARE(options.BarCol_WidthRatio, position / 100.0);
    }
}

void TestStatPageDialogs::barColumnTitles_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("caption");
    QTest::newRow("bar") << 1 << "Bar Graph" << "Bar Width";
    QTest::newRow("column") << 10 << "Column Graph" << "Column Width";
    QTest::newRow("stacked bar") << 16 << "Stacked Bar Graph" << "Bar Width";
    QTest::newRow("stacked column") << 17 << "Stacked Column Graph" << "Column Width";
}

void TestStatPageDialogs::barColumnTitles()
{
    QFETCH(int, kind);
    QFETCH(QString, title);
    QFETCH(QString, caption);
    KwOptionStat3 options;
    KwSPageRequest request;
    request.options = &options;
    request.graphType = kind;
    std::unique_ptr<KwPropertiesPage> page(makeStatGraphPage(KwSPageRole::GraphType, request));
    auto *bar = qobject_cast<KwSPageBarColumnGraph *>(page.get());
    QVERIFY(bar);
    QCOMPARE(bar->windowTitle(), title);
    QCOMPARE(bar->label->text(), caption);
    QCOMPARE(bar->objectName(), QStringLiteral("KwSPageBarColumnGraph"));
    QCOMPARE(bar->width->minimum(), 1);
    QCOMPARE(bar->width->maximum(), 50);
    // Kind 15 and kinds outside 1..25 have no page.
    request.graphType = 15;
    QVERIFY(!makeStatGraphPage(KwSPageRole::GraphType, request));
    request.graphType = 26;
    QVERIFY(!hasStatGraphPage(KwSPageRole::GraphType, 26));
}

KW_TEST_MAIN(TestStatPageDialogs)
#include "tst_statpagedialogs.moc"
