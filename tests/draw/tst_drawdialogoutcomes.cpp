// What a dialog of the drawing window leaves behind, driven as a teacher drives it: the
// Venn dialogs write Set As Default only on OK and with what OK stores; a grid pen whose
// dash no style item shows keeps its dash when the grid page stores; a line by length and
// angle drawn without length opens with no angle; an axis step typed with a degree sign
// steps in degrees; a day's clock-time axis ends at 24:00.
#include "kwdrawtestcontrols.h"
#include "kwdrawtestgraph.h"
#include "kwtest.h"

#include "figures/diagrams/kwfigvenn.h"
#include "figures/framework/kwfiguretypes.h"
#include "graph/plane/kwaxis5.h"
#include "graph/plane/kwaxissteps.h"
#include "graph/plane/kwplane5.h"
#include "shell/properties/kwtreeproperties.h"

#include <QtTest/QtTest>
#include <QtWidgets/QListWidget>

#include <functional>

namespace {

using namespace KwDrawTest;

void press(QDialog *dialog, QDialogButtonBox::StandardButton which)
{
    QTest::mouseClick(dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(which),
                      Qt::LeftButton);
}

void typeSize(QDialog *dialog, const QString &size)
{
    auto *combo = named<QComboBox>(dialog, "FontSize");
    combo->setFocus();
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo->lineEdit(), size);
}

void showPage(QDialog *dialog, const QString &title)
{
    auto *tree = qobject_cast<KwTreeProperties *>(dialog);
    QTEST_ASSERT(tree);
    const auto items = tree->tree()->findItems(title, Qt::MatchExactly);
    QTEST_ASSERT(items.size() == 1);
    tree->tree()->setCurrentItem(items.first());
}

// The text the page writes below a point of the canvas, around wide.
QString writtenNear(QWidget *canvas, const QPoint &at, const QSize &around)
{
    return writtenIn(canvas, QRect(at - QPoint(around.width() / 2, 0), around));
}

} // namespace

class TestDrawDialogOutcomes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { KwDialogs::setInstance(&m_dialogs); }
    void cleanupTestCase() { KwDialogs::setInstance(nullptr); }
    void init()
    {
        QSettings().clear();
        m_dialogs.drive = nullptr;
    }

    void vennDefaultsOnlyOnOk_data();
    void vennDefaultsOnlyOnOk();
    void gridPenDashIsKept();
    void lineWithoutLengthOpensWithNoAngle();
    void axisStepTypedInDegrees();
    void clockTimeAxisEndsTheDay();

private:
    AnsweringDialogs m_dialogs;
};

void TestDrawDialogOutcomes::vennDefaultsOnlyOnOk_data()
{
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("figureSize");
    QTest::newRow("Set As Default, a repaint, Cancel") << false << 12.0;
    QTest::newRow("size 9, Set As Default, a repaint, size 20, OK") << true << 20.0;
}

void TestDrawDialogOutcomes::vennDefaultsOnlyOnOk()
{
    QFETCH(bool, ok);
    QFETCH(double, figureSize);
    auto window = makeShownWindow();
    QVERIFY(window);
    KwDrawWidget *page = pageOf(window.get());
    window->chooseTool(57);
    drag(window->drawCollection(), QPoint(200, 150), QPoint(600, 450));
    page->setTool(0);
    QCOMPARE(page->figures().size(), 1);
    auto *venn = qobject_cast<KwFigVennBase *>(page->figures().at(0));
    QVERIFY(venn);
    QFont font = venn->style().font();
    font.setPointSizeF(12);
    venn->editStyle()->setFont(font);

    m_dialogs.drive = [ok](QDialog *d) {
        typeSize(d, QStringLiteral("9"));
        QTest::mouseClick(named<QPushButton>(d, "setAsDefault"), Qt::LeftButton);
        // The picture paints the diagram with the dialog's values.
        d->repaint();
        if (!ok) {
            press(d, QDialogButtonBox::Cancel);
            return;
        }
        typeSize(d, QStringLiteral("20"));
        d->repaint();
        press(d, QDialogButtonBox::Ok);
    };
    page->setSelection({venn});
    page->editFigureProperties();
    QCOMPARE(venn->style().font().pointSizeF(), figureSize);
    const QVariant stored = QSettings().value(QStringLiteral("Venn/Font"));
    if (!ok) {
        QVERIFY2(!stored.isValid(), "Cancel wrote the defaults");
        return;
    }
    QCOMPARE(stored.value<QFont>().pointSizeF(), 20.0);
    // A diagram made next starts with them.
    window->chooseTool(58);
    drag(window->drawCollection(), QPoint(650, 150), QPoint(900, 400));
    QCOMPARE(qobject_cast<KwFigVennBase *>(page->figures().at(page->figures().size() - 1))->style().font().pointSizeF(), 20.0);
}

// A grid pen drawn with a dash no style item shows (an older file's), the grid page opened,
// "Show Grid" clicked off and on, OK: the grid keeps its dash, where it became no line.
void TestDrawDialogOutcomes::gridPenDashIsKept()
{
    GraphOnPage drawing(QPoint(560, 500), [](KwDraw *window) {
        window->resize(1000, 800);
        window->show();
    }, [](KwGraphScene &g) {
        KwOptionGraph4 options = g.options();
        KwOptionPlaneGrid1 &grid = options.plane().grid();
        grid.setShowGrid(true);
        QPen dashed = grid.yGridMajorPen().pen();
        dashed.setDashPattern({3, 1, 1, 1});
        grid.setYGridMajorPen(KwPen(dashed));
        g.applyOptions(&options);
    });
    bool unlisted = false;
    m_dialogs.drive = [&](QDialog *d) {
        showPage(d, QStringLiteral("Grid"));
        unlisted = shownChild<QComboBox>(d, QStringLiteral("yMajorLineStyle"))->currentIndex() < 0;
        auto *show = shownChild<QCheckBox>(d, QStringLiteral("showGrid"));
        clickButton(show);
        clickButton(show);
        press(d, QDialogButtonBox::Ok);
    };
    drawing.page->setSelection({drawing.figure});
    drawing.page->editFigureProperties();
    QVERIFY(unlisted);
    const KwOptionPlaneGrid1 &grid = drawing.graph().options().plane().grid();
    QVERIFY(grid.showGrid());
    QCOMPARE(grid.yGridMajorPen().style(), Qt::CustomDashLine);
    QCOMPARE(grid.yGridMajorPen().pen().dashPattern(), QVector<qreal>({3, 1, 1, 1}));
    drawing.page->clearSelection();
    KwTest::saveImage(drawing.widget->grab().toImage(), QStringLiteral("drawdialogoutcomes-grid-dash"));
}

// A line by length and angle whose two ends snap to one point has no direction: its
// dialog opens with the length 0 and no angle (it showed 57295.8°, the no-direction
// marker in degrees).
void TestDrawDialogOutcomes::lineWithoutLengthOpensWithNoAngle()
{
    auto window = makeShownWindow();
    QVERIFY(window);
    QString length;
    QString angle = QStringLiteral("(not shown)");
    m_dialogs.drive = [&](QDialog *d) {
        length = named<QLineEdit>(d, "param1")->text();
        angle = named<QLineEdit>(d, "param2")->text();
        press(d, QDialogButtonBox::Cancel);
    };
    // A line ending at (400, 300); the second is pressed just right of that end and let
    // go just left of it: both ends snap to it.
    window->chooseTool(1);
    handDrag(window->drawCollection(), QPoint(200, 300), QPoint(400, 300));
    window->toolAction(QStringLiteral("toolLineRTH"))->trigger();
    handDrag(window->drawCollection(), QPoint(403, 300), QPoint(397, 300));
    QCOMPARE(pageOf(window.get())->figures().size(), 2);
    QCOMPARE(length, QStringLiteral("0cm"));
    QCOMPARE(angle, QString());
}

// "90°" typed as the major step of a 0 .. 360 axis steps in degrees: ticks and notations
// at 90, 180, 270, 360 (it read as 0 and drew none).
void TestDrawDialogOutcomes::axisStepTypedInDegrees()
{
    GraphOnPage drawing(QPoint(760, 500), [](KwDraw *window) {
        window->resize(1000, 800);
        window->show();
    });
    m_dialogs.drive = [&](QDialog *d) {
        showPage(d, QStringLiteral("Scales"));
        for (const auto &field : {std::make_pair("xMin", "0"), std::make_pair("xMax", "360"),
                                  std::make_pair("xMajor", "90\u00b0"), std::make_pair("xMinor", "45")}) {
            QLineEdit *edit = shownChild<QLineEdit>(d, QLatin1String(field.first));
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, QString::fromUtf8(field.second));
        }
        press(d, QDialogButtonBox::Ok);
        QCOMPARE(d->result(), int(QDialog::Accepted));
    };
    drawing.page->setSelection({drawing.figure});
    drawing.page->editFigureProperties();
    QCOMPARE(drawing.graph().options().plane().xOpt().major(), QStringLiteral("90\u00b0"));
    drawing.page->clearSelection();
    drawing.widget->repaint();
    const KwAxis5 *x = drawing.graph().plane().xAxis();
    QCOMPARE(x->majorText(), QStringLiteral("90"));
    QCOMPARE(x->stepKind(), int(KwAxisStepKind::Degrees));
    KwTest::saveImage(drawing.widget->grab().toImage(), QStringLiteral("drawdialogoutcomes-degree-step"));
    // The notation of 180 degrees stands under its tick.
    QCOMPARE(writtenNear(drawing.widget, drawing.at(180, 0), QSize(60, 40)), QStringLiteral("180°"));
}

// A 0 .. 24 axis shown as 24-hour clock time (as a stored graph holds it; no page sets
// it) ends at "24:00", not at "00:00".
void TestDrawDialogOutcomes::clockTimeAxisEndsTheDay()
{
    GraphOnPage drawing(QPoint(760, 500), [](KwDraw *window) {
        window->resize(1000, 800);
        window->show();
    }, [](KwGraphScene &g) {
        KwOptionGraph4 options = g.options();
        KwOptionAxis5 &x = options.plane().xOpt();
        x.setMin(QStringLiteral("0"));
        x.setMax(QStringLiteral("24"));
        x.setMajor(QStringLiteral("6"));
        x.setMinor(QStringLiteral("1"));
        x.setShowAsTime(true);
        x.setUse24HourTime(true);
        g.applyOptions(&options);
    });
    drawing.page->clearSelection();
    drawing.widget->repaint();
    KwTest::saveImage(drawing.widget->grab().toImage(), QStringLiteral("drawdialogoutcomes-clock-time"));
    QCOMPARE(writtenNear(drawing.widget, drawing.at(12, 0), QSize(60, 40)), QStringLiteral("12:00"));
    QCOMPARE(writtenNear(drawing.widget, drawing.at(24, 0), QSize(60, 40)), QStringLiteral("24:00"));
}

KW_TEST_MAIN(TestDrawDialogOutcomes)
#include "tst_drawdialogoutcomes.moc"
