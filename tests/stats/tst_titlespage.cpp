/*
 * Checks a KwATitlesPage against a KwOptionStat3 record in both directions: values set in the
 * record have to show in the widgets, and values entered in the widgets have to reach the record.
 * The tests with a record fill it first, build the page on its address and call updateWidgets() to
 * load it. They then edit widgets looked up by object name, call update() or updateAxes() to
 * store, and read the record back.
 */
#include "kwtest.h"

#include "stats/options/kwoptionstat3.h"
#include "stats/pages/kwatitlespage.h"

#include "foundation/record/kwrecord.h"
#include "foundation/widgets/kwcolorbutton.h"

#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace {

template <class W>
W *child(QWidget *parent, const char *name)
{
    // findChild matches the object name and the type W together, so a renamed widget or one of
    // another class stops the program here with its name instead of a null dereference in a test.
    W *widget = parent->findChild<W *>(QLatin1String(name));
    if (!widget)
        qFatal("no child %s", name);
    return widget;
}

} // namespace

// The titles page of the statistics graph options: each title's text, equation flag and
// font reach the record only when the page is stored; sizes are lengths in points.
class TestTitlesPage : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this before each test function and each data row, so settings do not carry over
    // from one case to the next.
    void init() { QSettings().clear(); }
    void titlesReachTheRecordOnStore();
    void sizes_data();
    void sizes();
    void nullRecord();
};

void TestTitlesPage::titlesReachTheRecordOnStore()
{
    KwOptionStat3 o;
    o.setDefaults();
    o.setGeneralTitle(QStringLiteral("Heights"));
    o.setGeneralShowLegend(true);
    o.setGeneralLegendFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    o.plane().yOpt().setNotateMid(QStringLiteral("count"));
    // Kept so that the end can show that storing leaves a title nobody edited as it was.
    const QString yEnd = o.plane().yOpt().notateEnd();
    KwATitlesPage page(&o);
    page.updateWidgets();
    QCOMPARE(child<QLineEdit>(&page, "title")->text(), QStringLiteral("Heights"));
    QVERIFY(child<QCheckBox>(&page, "showLegend")->isChecked());

    child<QLineEdit>(&page, "title")->setText(QStringLiteral("\\sum x_i/n"));
    child<QCheckBox>(&page, "titleEqn")->setChecked(true);
    child<QLineEdit>(&page, "xEnd")->setText(QStringLiteral("cm"));
    child<QPushButton>(&page, "xEndBold")->setChecked(true);
    child<KwColorButton>(&page, "xEndColor")->setColor(Qt::blue);
    child<QCheckBox>(&page, "showLegend")->setChecked(false);
    // Nothing is wired: the record is unchanged until the page is stored.
    QCOMPARE(o.generalTitle(), QStringLiteral("Heights"));
    page.update();
    QCOMPARE(o.generalTitle(), QStringLiteral("\\sum x_i/n"));
    QVERIFY(o.generalTitleEqn());
    QCOMPARE(o.plane().xOpt().notateEnd(), QStringLiteral("cm"));
    QVERIFY(o.plane().xOpt().notateEndFont().bold());
    QCOMPARE(o.plane().xOpt().notateEndColor(), QColor(Qt::blue));
    QVERIFY(!o.generalShowLegend());
    QCOMPARE(o.generalLegendFont().pointSizeF(), 9.0);
    QCOMPARE(o.plane().yOpt().notateEnd(), yEnd);
    QCOMPARE(o.plane().yOpt().notateMid(), QStringLiteral("count"));

    child<QLineEdit>(&page, "title")->clear();
    // This second storing call has to carry the general title too, and an emptied field has to
    // clear the old text.
    page.updateAxes();
    QCOMPARE(o.generalTitle(), QString());
}

void TestTitlesPage::sizes_data()
{
    QTest::addColumn<double>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<double>("points");
    QTest::newRow("whole") << 12.0 << "14" << "12" << 14.0;
    // 5 mm is 5 * 72 / 25.4 = 14.173228 points.
    QTest::newRow("millimetres") << 12.0 << "5mm" << "12" << 14.173228;
    // The empty typed text leaves the box untouched: 10.5 shows as 11, and storing writes the
    // shown 11 back.
    QTest::newRow("half point shows rounded") << 10.5 << QString() << "11" << 11.0;
    QTest::newRow("unreadable keeps") << 12.0 << "large" << "12" << 12.0;
}

void TestTitlesPage::sizes()
{
    QFETCH(double, stored);
    QFETCH(QString, typed);
    KwOptionStat3 o;
    o.setDefaults();
    {
        auto value = o.plane().yOpt().notateMidFont();
        value.setPointSizeF(stored);
        o.plane().yOpt().setNotateMidFont(value);
    }
    KwATitlesPage page(&o);
    page.updateWidgets();
    auto *size = child<QComboBox>(&page, "yMidFontSize");
    QFETCH(QString, shown);
    QFETCH(double, points);
    QCOMPARE(size->currentText(), shown);
    if (!typed.isEmpty())
        size->setEditText(typed);
    page.update();
    // The expected 14.173228 has only six decimals, too few for QCOMPARE's relative tolerance on
    // doubles, hence the absolute bound.
    QVERIFY2(std::fabs(o.plane().yOpt().notateMidFont().pointSizeF() - points) < 1e-5,
             qPrintable(QString::number(o.plane().yOpt().notateMidFont().pointSizeF())));
}

void TestTitlesPage::nullRecord()
{
    KwATitlesPage page(nullptr);
    page.updateWidgets();
    page.update();
    QVERIFY(child<QLineEdit>(&page, "title")->text().isEmpty());
}

KW_TEST_MAIN(TestTitlesPage)
#include "tst_titlespage.moc"
