#include "kwtest.h"
#include "kwdrawtestgraph.h"

#include "foundation/seams/kwdialogs.h"
#include "graph/pages/kwgraphproperties5.h"
#include "graph/widget/kwgraphwidget.h"
#include "graph/scene/kwgraphscene.h"
#include "shell/properties/kwpropertiespage.h"
#include "kwtestgraph.h"

#include <QtCore/QElapsedTimer>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

#include <functional>

namespace {

using namespace KwDrawTest;

// The graph properties dialog runs the test's script on the shown dialog.
class ScriptedDialogs : public SilentDialogs
{
public:
    int exec(QDialog *dialog) override
    {
        auto *properties = qobject_cast<KwGraphProperties5 *>(dialog);
        if (!properties || !script)
            return QDialog::Rejected;
        properties->show();
        if (!QTest::qWaitForWindowExposed(properties))
            return QDialog::Rejected;
        script(properties);
        const int result = properties->result();
        properties->hide();
        return result;
    }
    std::function<void(KwGraphProperties5 *)> script;
};

int rowOf(KwGraphProperties5 *dialog, const QString &title)
{
    const QList<QListWidgetItem *> items = dialog->tree()->findItems(title, Qt::MatchExactly);
    return items.isEmpty() ? -1 : dialog->tree()->row(items.first());
}

void showPage(KwGraphProperties5 *dialog, const QString &title)
{
    QListWidget *tree = dialog->tree();
    const int row = rowOf(dialog, title);
    QVERIFY2(row >= 0, qPrintable(title));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(tree->item(row)).center());
    QCOMPARE(tree->currentRow(), row);
}

void typeText(QLineEdit *edit, const QString &text)
{
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

void pressOk(KwGraphProperties5 *dialog)
{
    QTest::mouseClick(dialog->buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
}

// The graph's frame on the window's canvas.
QRect frameOf(GraphOnPage &g)
{
    const QPoint offset = g.page->mapTo(g.widget, QPoint(0, 0));
    return QRect(g.page->toWidget(g.figure->controlPoints().position(0)) + offset,
                 g.page->toWidget(g.figure->controlPoints().position(2)) + offset)
        .normalized();
}

bool gridGrey(const QColor &c)
{
    return c.red() < 245 && std::abs(c.red() - c.green()) < 12 && std::abs(c.green() - c.blue()) < 12;
}

// Grid-grey pixels on the column x between rows top and bottom.
int greyOnColumn(const QImage &image, int x, int top, int bottom)
{
    int n = 0;
    for (int y = top; y <= bottom; ++y) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (gridGrey(image.pixelColor(x + dx, y))) {
                ++n;
                break;
            }
        }
    }
    return n;
}

// Dark pixels: the lines and titles of a preview.
int inkIn(const QImage &image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 200)
                ++n;
        }
    }
    return n;
}

void makeSaddle(KwGraphScene &graph)
{
    KwTestGraphEdit(graph).functions()[0].options().setEntered(QStringLiteral("z=x^2-y^2"));
    KwOptionGraph4 options = graph.options();
    KwOptionSpace3D &space = options.space();
    for (KwOptionAxis5 *axis : {&space.xOpt(), &space.yOpt(), &space.zOpt()}) {
        axis->setAutoMinor(false);
        axis->setAutoMajor(axis->autoMinor());
        axis->setAutoMax(axis->autoMajor());
        axis->setAutoMin(axis->autoMax());
    }
    graph.applyOptions(&options);
}

} // namespace

// Axis ranges and tick steps typed on the graph's properties pages as a teacher types
// them, mistakes included: a range text that is no number or a negative step is not
// taken, and the page says why before OK; a major step of 0 takes the numbers and major
// lines off but leaves the minor grid, on any range.
class TestDrawGraphRanges : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { KwDialogs::setInstance(&m_dialogs); }
    void init()
    {
        QSettings().clear();
        m_dialogs.script = nullptr;
    }

    void unusableTextKeepsTheGraph_data();
    void unusableTextKeepsTheGraph();
    void majorStepOffKeepsTheMinorGrid_data();
    void majorStepOffKeepsTheMinorGrid();

private:
    ScriptedDialogs m_dialogs;
};

void TestDrawGraphRanges::unusableTextKeepsTheGraph_data()
{
    QTest::addColumn<bool>("space");
    QTest::addColumn<QString>("pageTitle");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("named");
    QTest::newRow("minimum no number") << false << "Scales" << "xMin" << "abc" << "x Axis Minimum";
    QTest::newRow("maximum left empty") << false << "Scales" << "yMax" << "" << "y Axis Maximum";
    QTest::newRow("negative major step") << false << "Scales" << "xMajor" << "-2" << "x Axis Major";
    QTest::newRow("capital Pi maximum") << false << "Quick Entry" << "xMax" << "Pi" << "x Max";
    QTest::newRow("3-D minimum no number") << true << "Scales 3D" << "zMin" << "low" << "z Axis Minimum";
    QTest::newRow("3-D negative minor step") << true << "Scales 3D" << "yMinor" << "-1" << "y Axis Minor";
    QTest::newRow("3-D maximum no number") << true << "Quick Entry 3D" << "zMax" << "ten" << "z Max";
}

void TestDrawGraphRanges::unusableTextKeepsTheGraph()
{
    QFETCH(bool, space);
    QFETCH(QString, pageTitle);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, named);
    GraphOnPage g(QPoint(560, 440), {}, space ? makeSaddle : std::function<void(KwGraphScene &)>());
    QCOMPARE(g.graph().is3D(), space);
    g.page->clearSelection();
    const QRect frame = frameOf(g);
    // Every opening of the dialog refits a 3-D view: the picture to keep is the refitted one.
    g.doubleClick(frame.center());
    g.page->clearSelection();
    const QImage before = g.widget->grab().toImage().copy(frame);
    const QString held = g.graph().model().toRecordText(KwRecord::WriteVerbose);

    QString note;
    bool noteBefore = true;
    bool noteShown = false;
    bool previewKept = false;
    m_dialogs.script = [&](KwGraphProperties5 *dialog) {
        showPage(dialog, pageTitle);
        KwPropertiesPage *page = dialog->currentPage();
        auto *label = page->findChild<QLabel *>(QStringLiteral("rangeNote"));
        noteBefore = label && label->isVisible();
        // A quick entry page's axes preview shows the range that will be stored, not a
        // range collapsed onto the empty value.
        QWidget *axes = page->findChild<QWidget *>(QStringLiteral("axeswidget"));
        auto previewInk = [&]() {
            return axes ? inkIn(page->grab(QRect(axes->mapTo(page, QPoint(0, 0)), axes->size())).toImage()) : 0;
        };
        const int inkBefore = previewInk();
        typeText(page->findChild<QLineEdit *>(field), typed);
        const int inkAfter = previewInk();
        previewKept = std::abs(inkAfter - inkBefore) <= inkBefore / 5;
        noteShown = label && label->isVisible();
        note = label ? label->text() : QString();
        KwTest::saveImage(dialog->grab().toImage(), QStringLiteral("draw_graph_ranges_note"));
        pressOk(dialog);
    };
    g.doubleClick(frame.center());

    // The graph is drawn as it was: its record and its picture.
    QCOMPARE(g.graph().model().toRecordText(KwRecord::WriteVerbose), held);
    g.page->clearSelection();
    const QImage after = g.widget->grab().toImage().copy(frame);
    KwTest::saveImage(after, QStringLiteral("draw_graph_ranges_kept"));
    QCOMPARE(after, before);

    QVERIFY(previewKept);

    // The page said why while the text stood in its box.
    QVERIFY(!noteBefore);
    QVERIFY(noteShown);
    QVERIFY2(note.startsWith(named + QLatin1Char(':')), qPrintable(note));
    QVERIFY2(note.contains(QLatin1String("the previous value is kept")), qPrintable(note));
}

void TestDrawGraphRanges::majorStepOffKeepsTheMinorGrid_data()
{
    QTest::addColumn<QString>("maximum");
    QTest::newRow("-6 to 6") << "6";
    // Minor lines from -1 to 10^12 in steps of 0.5: more than an int counts.
    QTest::newRow("-1 to a trillion") << "1000000000000";
}

void TestDrawGraphRanges::majorStepOffKeepsTheMinorGrid()
{
    QFETCH(QString, maximum);
    GraphOnPage g(QPoint(560, 440));
    g.page->clearSelection();
    const QRect frame = frameOf(g);
    m_dialogs.script = [&](KwGraphProperties5 *dialog) {
        showPage(dialog, QStringLiteral("Scales"));
        KwPropertiesPage *page = dialog->currentPage();
        if (maximum != QLatin1String("6"))
            typeText(page->findChild<QLineEdit *>(QStringLiteral("xMin")), QStringLiteral("-1"));
        typeText(page->findChild<QLineEdit *>(QStringLiteral("xMax")), maximum);
        typeText(page->findChild<QLineEdit *>(QStringLiteral("xMinor")), QStringLiteral("0.5"));
        typeText(page->findChild<QLineEdit *>(QStringLiteral("xMajor")), QStringLiteral("0"));
        auto *note = page->findChild<QLabel *>(QStringLiteral("rangeNote"));
        QVERIFY(!note || !note->isVisible());
        pressOk(dialog);
    };
    g.doubleClick(frame.center());
    QCOMPARE(g.graph().options().plane().xOpt().major(), QStringLiteral("0"));
    g.page->clearSelection();
    QElapsedTimer painting;
    painting.start();
    const QImage image = g.widget->grab().toImage();
    QVERIFY2(painting.elapsed() < 5000, qPrintable(QString::number(painting.elapsed())));
    KwTest::saveImage(image.copy(frame), QStringLiteral("draw_graph_ranges_minor_grid"));
    if (maximum != QLatin1String("6"))
        return;
    // Minor lines stand at every half unit, where the major lines stood too: columns where
    // the curve is out of the range, above the x axis.
    const int top = g.at(0, 6).y() + 4;
    const int bottom = g.at(0, 0).y() - 4;
    for (double x : {-4.5, -4.0, 2.5, 5.0}) {
        const int column = g.at(x, 0).x();
        const int grey = greyOnColumn(image, column, top, bottom);
        QVERIFY2(grey > (bottom - top) * 3 / 4,
                 qPrintable(QStringLiteral("x = %1: %2 of %3").arg(x).arg(grey).arg(bottom - top)));
    }
}

QTEST_MAIN(TestDrawGraphRanges)
#include "tst_drawgraphranges.moc"
