// Numbers pasted into the statistics window of a figure drawn on the page, as a teacher
// brings them from a spreadsheet: cells in E notation counted as the numbers they are,
// the results' sums and means with the digits the values hold, and the histogram's bars
// counting each value in its own class.
#include "kwtest.h"
#include "kwdrawteststat.h"

#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwdrawwidget.h"
#include "draw/window/kwdraw.h"

#include "figures/dialogs/kwstatproperties.h"
#include "figures/gad/gadsettings.h"
#include "figures/statgraph/kwfigstat.h"

#include "shell/properties/kwpropertiespage.h"

#include "stats/data/kwstatdata3.h"
#include "stats/graphs/kwsgraphpreparation.h"
#include "stats/graphs/kwstatsgraphplane.h"
#include "stats/graphs/kwstatwidget.h"
#include "stats/pages/kwsgraphoptionsdlg.h"
#include "stats/pages/kwsgraphselectdlg.h"
#include "stats/table/kwsdatatable.h"
#include "stats/table/kwsrighthandpane.h"
#include "stats/table/kwsstattable.h"
#include "stats/window/kwsgraphcontroltoolbar.h"
#include "stats/window/kwsgraphdialogs.h"
#include "stats/window/kwsgraphpane.h"
#include "stats/window/kwsmainwidget.h"

#include "foundation/seams/kwdialogs.h"
#include "foundation/seams/kwkeyboard.h"
#include "foundation/widgets/qrightclickpushbutton.h"

#include <QtGui/QClipboard>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

#include <algorithm>
#include <memory>

using namespace KwDrawTest;

namespace {

constexpr int histogramType = 8;

// The value the results table shows beside the first label that starts so.
QString shown(KwSStatTable *results, const QString &labelStart)
{
    for (int row = 0; row < results->labels().size(); ++row) {
        if (results->labels().at(row).startsWith(labelStart))
            return results->item(row, 0) ? results->item(row, 0)->text() : QString();
    }
    return QStringLiteral("no row %1").arg(labelStart);
}

// The dialogs of the statistics window, answered as a teacher answers them: the type
// chooser picks the histogram, "Graph Options" sets the histogram's group width to
// "Auto" on its page.
class Answers : public SilentDialogs
{
public:
    int exec(QDialog *dialog) override
    {
        if (auto *chooser = qobject_cast<KwSGraphSelectDlg *>(dialog)) {
            QTest::mouseClick(chooser->typeButton(histogramType), Qt::LeftButton);
            QTest::mouseClick(chooser->buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
            return chooser->result();
        }
        auto *options = qobject_cast<KwSGraphOptionsDlg *>(dialog);
        if (!options)
            return QDialog::Rejected;
        options->show();
        const QList<QListWidgetItem *> items = options->tree()->findItems(QStringLiteral("Histogram"), Qt::MatchExactly);
        if (items.size() == 1)
            options->tree()->setCurrentItem(items.first());
        if (auto *width = options->currentPage() ? options->currentPage()->findChild<QComboBox *>(QStringLiteral("defaultWidth")) : nullptr)
            width->setCurrentIndex(0);
        QTest::mouseClick(options->buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        options->hide();
        return options->result();
    }
};

} // namespace

class TestDrawStatDigits : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { KwDialogs::setInstance(&m_dialogs); }
    void init()
    {
        QSettings().clear();
        GADSettings::setAttractionMode(0);
        KwKeyboard::setOverride(Qt::NoModifier);
    }
    void cleanup()
    {
        KwKeyboard::clearOverride();
        m_window.reset();
    }

    void pastedColumn_data();
    void pastedColumn();
    void histogramClassEdges_data();
    void histogramClassEdges();

private:
    // A histogram of automatic group width drawn with the statistics tool; its window
    // shows the texts pasted into column A from the clipboard.
    KwSMainWidget *histogramOf(const QStringList &texts);

    Answers m_dialogs;
    std::unique_ptr<KwDraw> m_window;
    KwStatProperties *m_properties = nullptr;
};

KwSMainWidget *TestDrawStatDigits::histogramOf(const QStringList &texts)
{
    m_window = makeWindow();
    KwFigStat *figure = drawStatFigure(m_window.get());
    if (!figure)
        return nullptr;
    m_properties = figure->propertiesWindow();
    KwSMainWidget *editor = m_properties->mainWidget();
    pasteRows(editor->dataTable(), texts);
    QTest::mouseClick(editor->toolbar()->graphType(), Qt::LeftButton);
    figure->statData().options().assignColumnToFreeSlot(0);
    QTest::mouseClick(editor->toolbar()->options(), Qt::LeftButton);
    return editor;
}

void TestDrawStatDigits::pastedColumn_data()
{
    QTest::addColumn<QStringList>("texts");
    // n, mean, min, max, sum as the results show them (the sums of the decimals as
    // typed, the mean rounded at 8 decimals).
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("E notation from a spreadsheet")
            << QStringList{"2.5E-7", "3.1E-7", "1e6", "4.2e-3", "7"}
            << QStringList{"5", "200001.40084011", "0.00000025", "1000000", "1000007.00420056"};
    QTest::newRow("typed decimals summed")
            << QStringList{"28395000.1", "43.864"}
            << QStringList{"2", "14197521.982", "43.864", "28395000.1", "28395043.964"};
    QTest::newRow("typed decimals that cancel")
            << QStringList{"-14787978.614", "21850588.801", "24978799.902", "-90984892.452", "39799687.747",
                           "-23052691.513", "33033296.899"}
            << QStringList{"7", "-1309027.0328571", "-90984892.452", "39799687.747", "-9163189.23"};
}

// The pasted cells show as pasted, every one counts, and the results beside the graph
// read the numbers they are.
void TestDrawStatDigits::pastedColumn()
{
    QFETCH(QStringList, texts);
    QFETCH(QStringList, expected);
    KwSMainWidget *editor = histogramOf(texts);
    QVERIFY(editor);
    KwSDataTable *table = editor->dataTable();
    for (int row = 0; row < texts.size(); ++row)
        QCOMPARE(table->model()->index(row, 0).data().toString(), texts.at(row));
    KwSStatTable *results = editor->rightHandPane()->statTable();
    QCOMPARE((QStringList{shown(results, QStringLiteral("n")), shown(results, QStringLiteral("\"Mean\"")),
                          shown(results, QStringLiteral("\"Min\"")), shown(results, QStringLiteral("\"Max\"")),
                          shown(results, QStringLiteral("\"Sum\""))}),
             expected);
    m_properties->resize(1280, 720);
    QCoreApplication::processEvents();
    KwTest::saveImage(m_properties->grab().toImage(),
                      QStringLiteral("draw_stat_digits_%1").arg(KwTest::rowTag()));
    m_properties->accept();
}

void TestDrawStatDigits::histogramClassEdges_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<double>("start");
    QTest::addColumn<QList<int>>("counts");
    // The histogram's twelve divisions of the range, in the round width at or above it,
    // from half a class below the widths under the least value: statdigits_classes.txt
    // (exact decimal arithmetic), class count 12.
    QStringList tenths;
    for (int k = 1; k <= 21; ++k)
        tenths << QString::number(k / 10.0);
    QTest::newRow("0.1 to 2.1") << tenths << -0.1 << QList<int>{0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1};
    QStringList thousand;
    for (int k = 1; k <= 10; ++k)
        thousand << QStringLiteral("1000.%1").arg(k % 10).replace(QStringLiteral("1000.0"), QStringLiteral("1001.0"));
    QTest::newRow("1000.1 to 1001.0") << thousand << 1000.05 << QList<int>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    QStringList millions;
    for (int k = 0; k < 40; ++k)
        millions << QStringLiteral("1234567.%1").arg(125 + k);
    QTest::newRow("1234567.125 + k 0.001") << millions << 1234567.1225
                                           << QList<int>{3, 5, 5, 5, 5, 5, 5, 5, 2};
}

// The histogram beside the results counts each value in its [low, high) class, and draws
// bars of equal counts equally high.
void TestDrawStatDigits::histogramClassEdges()
{
    QFETCH(QStringList, texts);
    QFETCH(double, start);
    QFETCH(QList<int>, counts);
    KwSMainWidget *editor = histogramOf(texts);
    QVERIFY(editor);
    KwStatWidget *graph = editor->rightHandPane()->graphPane()->graph();
    graph->repaint();
    const KwSGraphPreparation &prepared = graph->preparation();
    QList<int> bars;
    for (const KwCellDataMem &c : prepared.set(0).table())
        bars << int(c.m_frequency);
    QCOMPARE(bars, counts);
    QCOMPARE(prepared.set(0).table().front().m_value, start);

    // On the screen: the top of each bar's fill over the middle of its class.
    const QImage picture = graph->grab().toImage();
    KwTest::saveImage(picture, QStringLiteral("draw_stat_histogram_edges_%1").arg(KwTest::rowTag()));
    auto *kind = dynamic_cast<KwStatsGraphPlane *>(graph->graphKind());
    QVERIFY(kind);
    const QColor fill = graph->statData()->options().dataSet(0).fillBrush().color();
    const double scale = graph->viewScale();
    QMap<int, int> topOfCount;
    int measured = 0;
    for (const KwCellDataMem &c : prepared.set(0).table()) {
        if (c.m_frequency == 0)
            continue;
        const KwVector base = kind->plane().toScreen((c.m_value + c.m_upper) / 2, 0.0);
        const int x = int(base.x * scale);
        int y = int(base.y * scale) - 2;
        while (y > 0 && std::abs(picture.pixelColor(x, y - 1).hue() - fill.hue()) <= 10
               && picture.pixelColor(x, y - 1).saturation() > 40)
            --y;
        const int count = int(c.m_frequency);
        QVERIFY2(y < int(base.y * scale) - 10, qPrintable(QStringLiteral("no bar over %1").arg(c.m_value)));
        ++measured;
        if (topOfCount.contains(count))
            QVERIFY2(std::abs(topOfCount[count] - y) <= 1,
                     qPrintable(QStringLiteral("bar of %1 at %2 tops %3, not %4").arg(count).arg(c.m_value).arg(y)
                                        .arg(topOfCount[count])));
        else
            topOfCount[count] = y;
    }
    QCOMPARE(measured, int(std::count_if(counts.begin(), counts.end(), [](int n) { return n > 0; })));
    m_properties->accept();
}

KW_TEST_MAIN(TestDrawStatDigits)
#include "tst_drawstatdigits.moc"
