// The option pages of the line, link, pie, residuals, scatter, stem-and-leaf and
// triangle graphs and of a pie sector, opened from the statistics window of a statistics
// figure on the real page: a setting changed on the page, OK, and the graph shows it;
// the same change cancelled leaves the options byte for byte as they were.
#include "kwtest.h"
#include "kwteststattable.h"
#include "kwdrawtestpage.h"

#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwdrawwidget.h"
#include "draw/window/kwdraw.h"

#include "figures/dialogs/kwstatproperties.h"
#include "figures/gad/gadsettings.h"
#include "figures/statgraph/kwfigstat.h"

#include "stats/data/kwstatdata3.h"
#include "stats/graphs/kwstatwidget.h"
#include "stats/options/kwoptionstat3.h"
#include "stats/pages/kwsgraphoptionsdlg.h"
#include "stats/pages/kwsgraphselectdlg.h"
#include "stats/table/kwsdatatable.h"
#include "stats/window/kwsgraphcontroltoolbar.h"
#include "stats/window/kwsmainwidget.h"

#include "foundation/seams/kwdialogs.h"
#include "foundation/seams/kwkeyboard.h"
#include "foundation/widgets/kwcolorbutton.h"
#include "foundation/widgets/qrightclickpushbutton.h"
#include "shell/properties/kwpropertiespage.h"

#include <QtCore/QBuffer>
#include <QtCore/QDataStream>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>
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

using KwTest::typeCell;

using namespace KwDrawTest;

// Three columns of eight rows: counts, a rising series and parts for the triangle.
const char *const cells[3][8] = {{"3", "5", "2", "7", "4", "6", "1", "8"},
                                 {"2", "5", "6", "9", "9", "13", "14", "17"},
                                 {"5", "1", "4", "2", "3", "6", "2", "1"}};

// Runs the statistics dialogs through a handler that drives them as a user does; the
// chooser answers with the kind asked for.
class DrivingDialogs : public KwDialogs
{
public:
    int message(QWidget *, Icon, const QString &, const QString &, int, int) override { return 0x00000400; }
    void beep() override {}
    int exec(QDialog *dialog) override
    {
        if (auto *chooser = qobject_cast<KwSGraphSelectDlg *>(dialog)) {
            chooser->setSelectedType(graphType);
            return QDialog::Accepted;
        }
        auto *options = qobject_cast<KwSGraphOptionsDlg *>(dialog);
        if (!options || !drive)
            return QDialog::Rejected;
        options->resize(720, 520);
        options->show();
        QCoreApplication::processEvents();
        ++runs;
        drive(options);
        options->hide();
        return options->result();
    }

    int graphType = 3;
    int runs = 0;
    std::function<void(KwSGraphOptionsDlg *)> drive;
};

QByteArray optionBytes(KwOptionStat3 &options)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QDataStream stream(&buffer);
    writeOptionStat3(stream, options);
    return bytes;
}

QImage graphPicture(KwStatWidget *graph)
{
    graph->update();
    return graph->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

template <class W>
W *child(QWidget *parent, const char *name)
{
    W *widget = parent->findChild<W *>(QLatin1String(name));
    if (!widget)
        qFatal("no child %s", name);
    return widget;
}

void click(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(6, widget->height() / 2));
}

// The setting each row changes on the page of its kind.
void changeSetting(int kind, KwPropertiesPage *page)
{
    switch (kind) {
    case 3: click(child<QRadioButton>(page, "addPercentages")); break;
    case 4: click(child<QCheckBox>(page, "showLines")); break;
    case 5: click(child<QCheckBox>(page, "showLine")); break;
    case 7: click(child<QCheckBox>(page, "reverseStemOrder")); break;
    case 12: click(child<QRadioButton>(page, "quadratic")); break;
    case 13: {
        auto *a = child<QLineEdit>(page, "a");
        a->selectAll();
        QTest::keyClicks(a, QStringLiteral("Sand"));
        break;
    }
    default: click(child<QCheckBox>(page, "showArrows")); break;
    }
}

// A point inside the sector record's wedge, half-way out, in graph units.
QPoint insideSector(const KwSRegionRec &sector)
{
    const double middle = (sector.rect.width() + sector.rect.height()) / 2.0 * M_PI / 180.0;
    const double out = sector.shape / 2.0;
    return QPoint(int(std::lround(sector.rect.left() + out * std::cos(middle))),
                  int(std::lround(sector.rect.top() + out * std::sin(middle))));
}

} // namespace

class TestDrawStatPagesMore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        KwDialogs::setInstance(&m_dialogs);
        QSettings().clear();
        GADSettings::setAttractionMode(0);
        KwKeyboard::setOverride(Qt::NoModifier);
        m_window = makeWindow();
        KwDrawWidget *page = pageOf(m_window.get());
        m_window->toolAction(QStringLiteral("toolStatGraph"))->trigger();
        drag(m_window->drawCollection(), QPoint(80, 60), QPoint(560, 420));
        QCOMPARE(page->figures().size(), 1);
        m_figure = qobject_cast<KwFigStat *>(page->figures().at(0));
        QVERIFY(m_figure);
        m_properties = m_figure->propertiesWindow();
        QVERIFY(m_properties && m_properties->isVisible());
        m_properties->resize(1200, 800);
        QApplication::setActiveWindow(m_properties);
        QVERIFY(QTest::qWaitForWindowActive(m_properties));
        KwSDataTable *table = m_properties->mainWidget()->dataTable();
        table->setFocus();
        for (int c = 0; c < 3; ++c) {
            for (int r = 0; r < 8; ++r)
                typeCell(table, r, c, QLatin1String(cells[c][r]));
        }
        KwOptionDataSet &set = m_figure->statData().options().dataSet(0);
        for (int c = 0; c < 3; ++c)
            set.setColumn(c, c);
    }
    void cleanupTestCase()
    {
        // The statistics window closes before the drawing does, as a user leaves it.
        QTest::mouseClick(m_properties->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok),
                          Qt::LeftButton);
        QVERIFY(!m_properties->isVisible());
        m_window.reset();
        KwKeyboard::clearOverride();
    }
    void typePage_data();
    void typePage();
    void pieSector();

private:
    // The graph kind chosen with the toolbar's graph-type button.
    void chooseKind(int kind);

    DrivingDialogs m_dialogs;
    std::unique_ptr<KwDraw> m_window;
    KwFigStat *m_figure = nullptr;
    KwStatProperties *m_properties = nullptr;
};

void TestDrawStatPagesMore::chooseKind(int kind)
{
    m_dialogs.graphType = kind;
    QTest::mouseClick(m_properties->mainWidget()->toolbar()->graphType(), Qt::LeftButton);
    QCOMPARE(m_figure->statData().options().dataSet(0).graphType(), kind);
}

void TestDrawStatPagesMore::typePage_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title");
    QTest::newRow("pie") << 3 << "Pie (Circle) Graph";
    QTest::newRow("line") << 4 << "Line Graph";
    QTest::newRow("scatter") << 5 << "Scatter Graph";
    QTest::newRow("stem and leaf") << 7 << "Stem and Leaf";
    QTest::newRow("residuals") << 12 << "Residuals Graph";
    QTest::newRow("triangle") << 13 << "Triangle Graph";
    QTest::newRow("horizontal link") << 23 << "Link Graph";
    QTest::newRow("vertical link") << 25 << "Link Graph";
}

// "Graph Options" opens on the kind's page: a change cancelled leaves the options and the
// graph as they were; the same change with OK reaches the graph.
void TestDrawStatPagesMore::typePage()
{
    QFETCH(int, kind);
    QFETCH(QString, title);
    chooseKind(kind);
    KwSMainWidget *editor = m_properties->mainWidget();
    KwStatWidget *graph = editor->graph();
    KwOptionStat3 &options = m_figure->statData().options();
    const QByteArray before = optionBytes(options);
    const QImage shown = graphPicture(graph);

    bool accept = false;
    QString listed;
    m_dialogs.drive = [&](KwSGraphOptionsDlg *dialog) {
        KwPropertiesPage *page = dialog->currentPage();
        QVERIFY(page);
        QCOMPARE(page, dialog->typePage());
        listed = page->windowTitle();
        changeSetting(kind, page);
        if (accept)
            KwTest::saveImage(dialog->grab().toImage(), QStringLiteral("draw_statpages_") + QString::number(kind));
        QTest::mouseClick(dialog->buttonBox()->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel),
                          Qt::LeftButton);
    };
    QTest::mouseClick(editor->toolbar()->options(), Qt::LeftButton);
    QCOMPARE(listed, title);
    QCOMPARE(optionBytes(options), before);
    QCOMPARE(graphPicture(graph), shown);

    accept = true;
    QTest::mouseClick(editor->toolbar()->options(), Qt::LeftButton);
    QVERIFY(optionBytes(options) != before);
    const QImage changed = graphPicture(graph);
    KwTest::saveImage(changed, QStringLiteral("draw_statpages_graph_") + QString::number(kind));
    QVERIFY(changed != shown);
    m_dialogs.drive = {};
}

// A double-click on a pie sector opens that sector's page; its colour and full opacity,
// accepted, fill the sector on the graph; cancelled, they leave the options as they were.
void TestDrawStatPagesMore::pieSector()
{
    chooseKind(3);
    KwSMainWidget *editor = m_properties->mainWidget();
    KwStatWidget *graph = editor->graph();
    KwOptionStat3 &options = m_figure->statData().options();
    graphPicture(graph);
    const KwSRegionRec *third = nullptr;
    for (const KwSRegionRec &record : graph->hitRegions().regionRecs()) {
        if (record.item == 2 && record.shape > 0)
            third = &record;
    }
    QVERIFY(third);
    const QPoint inGraph = insideSector(*third);
    const QPoint at(int(inGraph.x() * graph->viewScale()), int(inGraph.y() * graph->viewScale()));
    const QByteArray before = optionBytes(options);
    // The figure on the page draws the same graph elsewhere just before the double-click;
    // the window's graph keeps its click regions all the same.
    const auto doubleClick = [&] {
        m_window->drawCollection()->grab();
        QMouseEvent event(QEvent::MouseButtonDblClick, at, graph->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(graph, &event);
    };

    bool accept = false;
    QString listed;
    m_dialogs.drive = [&](KwSGraphOptionsDlg *dialog) {
        KwPropertiesPage *page = dialog->currentPage();
        QVERIFY(page);
        QCOMPARE(page, dialog->sectorPage());
        listed = page->windowTitle();
        child<KwColorButton>(page, "brushColor")->setColor(QColor(0, 0, 255));
        auto *opacity = child<QSlider>(page, "brushOpacity");
        opacity->setFocus();
        QTest::keyClick(opacity, Qt::Key_End);
        QCOMPARE(opacity->value(), 255);
        if (accept)
            KwTest::saveImage(dialog->grab().toImage(), QStringLiteral("draw_statpages_sector"));
        QTest::mouseClick(dialog->buttonBox()->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel),
                          Qt::LeftButton);
    };
    const int runs = m_dialogs.runs;
    doubleClick();
    QCOMPARE(m_dialogs.runs, runs + 1);
    QCOMPARE(listed, QStringLiteral("Sector Color"));
    QCOMPARE(optionBytes(options), before);

    accept = true;
    doubleClick();
    QCOMPARE(m_dialogs.runs, runs + 2);
    QCOMPARE(options.dataSet(0).sectorBrush(2).color(), QColor(0, 0, 255, 255));
    const QImage changed = graphPicture(graph);
    KwTest::saveImage(changed, QStringLiteral("draw_statpages_graph_sector"));
    const QColor filled = changed.pixelColor(at);
    QVERIFY2(filled.blue() > 230 && filled.red() < 30 && filled.green() < 30, qPrintable(filled.name()));
    m_dialogs.drive = {};
}

KW_TEST_MAIN(TestDrawStatPagesMore)
#include "tst_drawstatpagesmore.moc"
