#include "kwdrawtestpage.h"
#include "kwtest.h"
#include "kwtestconsumer.h"

#include "draw/canvas/kwannotationrelay.h"
#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwdrawwidget.h"
#include "draw/window/kwdraw.h"

#include "figures/framework/kwfigurevector.h"
#include "figures/gad/gadsettings.h"
#include "figures/instruments/kwfigclock.h"
#include "figures/instruments/kwfiggriddot.h"
#include "figures/instruments/kwfignorm.h"
#include "figures/instruments/kwfignumberline.h"
#include "figures/instruments/kwfigprotractor.h"
#include "figures/instruments/kwfigprotractor360.h"
#include "figures/instruments/kwfigruler.h"
#include "figures/instruments/kwfigunitcircle.h"
#include "figurestext/kwfigannotation.h"
#include "text/annotation/kwannotation.h"

#include "foundation/seams/kwkeyboard.h"

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QSlider>

#include <cmath>
#include <functional>

namespace {

using namespace KwDrawTest;

// Types the angle into the unit circle's dialog and presses OK; in the other dialogs
// types each text of texts into the line edit of that name, clicks each named button,
// runs the step and presses OK; with none of them it cancels.
class AngleDialogs : public SilentDialogs
{
public:
    int exec(QDialog *dialog) override
    {
        ++shown;
        if (auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("angle"))) {
            edit->setText(angle);
            return QDialog::Accepted;
        }
        if (texts.isEmpty() && clicks.isEmpty() && !step)
            return QDialog::Rejected;
        dialog->show();
        for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
            auto *edit = KwDrawTest::shownChild<QLineEdit>(dialog, it.key());
            QTEST_ASSERT(edit);
            edit->setText(it.value());
        }
        for (const QString &name : qAsConst(clicks)) {
            auto *button = KwDrawTest::shownChild<QAbstractButton>(dialog, name);
            QTEST_ASSERT(button);
            button->click();
        }
        if (step)
            step(dialog);
        auto *box = dialog->findChild<QDialogButtonBox *>();
        QTEST_ASSERT(box);
        QTest::mouseClick(box->button(QDialogButtonBox::Ok), Qt::LeftButton);
        return dialog->result();
    }
    QString angle;
    QMap<QString, QString> texts;
    QStringList clicks;
    // Runs after the texts and clicks, before OK.
    std::function<void(QDialog *)> step;
    int shown = 0;
};


struct Polyline
{
    QVector<QPointF> points;
    QString attributes;
};

// The two-point polylines and the polygons QSvgGenerator wrote, in its user units.
QVector<Polyline> svgShapes(const QString &svg, const QString &element)
{
    QVector<Polyline> shapes;
    QRegularExpression re(QStringLiteral("<") + element + QStringLiteral("([^>]*)points=\"([^\"]*)\""));
    auto it = re.globalMatch(svg);
    while (it.hasNext()) {
        const auto m = it.next();
        Polyline p;
        p.attributes = m.captured(1);
        const QStringList pairs = m.captured(2).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString &pair : pairs) {
            const QStringList xy = pair.split(QLatin1Char(','));
            if (xy.size() == 2)
                p.points << QPointF(xy.at(0).toDouble(), xy.at(1).toDouble());
        }
        shapes << p;
    }
    return shapes;
}

} // namespace

// The instruments made on the real page with their tools, edited, undone and exported.
class TestDrawInstruments : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { KwDialogs::setInstance(&m_dialogs); }
    void cleanupTestCase() { KwDialogs::setInstance(nullptr); }
    void init()
    {
        QSettings().clear();
        GADSettings::setAttractionMode(0);
        KwKeyboard::setOverride(Qt::NoModifier);
    }
    void cleanup() { KwKeyboard::clearOverride(); }

    void instrumentsFromTheirTools();
    void instrumentsStayAsDrawn();
    void unitCircleEditedAndUndone();
    void unitCircleTipStaysOnThePage_data();
    void unitCircleTipStaysOnThePage();
    void exportedThroughSvg();
    void papersLinesAndCurvesFromTheirTools_data();
    void papersLinesAndCurvesFromTheirTools();
    void normalCurveAxesAndLabel();
    void normalCurveTipNamesItsBounds_data();
    void normalCurveTipNamesItsBounds();
    void dotPaperAtFinePitches_data();
    void dotPaperAtFinePitches();
    void shortNumberLineThinsItsLabelsEvenly();
    void numberLineMarksWhatIsTyped_data();
    void numberLineMarksWhatIsTyped();
    void numberLineStepsCountBySize_data();
    void numberLineStepsCountBySize();
    void rulerNumbersClearOfTheirTicks_data();
    void rulerNumbersClearOfTheirTicks();
    void rulerKeepsItsScaleInAGroup_data();
    void rulerKeepsItsScaleInAGroup();

private:
    AngleDialogs m_dialogs;
};

// Each instrument from its tool on a page of its own: dragged out, then painted.
void TestDrawInstruments::instrumentsFromTheirTools()
{
    struct Case
    {
        int tool;
        int type;
        QPoint from;
        QPoint to;
        QRect ink;
    };
    const Case cases[] = {
        {7, 7, QPoint(100, 100), QPoint(400, 100), QRect(95, 100, 20, 20)},
        {50, 50, QPoint(300, 350), QPoint(420, 350), QRect(295, 225, 10, 10)},
        {51, 51, QPoint(500, 300), QPoint(600, 300), QRect(495, 395, 10, 10)},
        {61, 61, QPoint(300, 500), QPoint(400, 500), QRect(395, 495, 10, 10)},
        {63, 63, QPoint(500, 500), QPoint(700, 700), QRect(595, 495, 10, 10)},
    };
    for (const Case &c : cases) {
        auto window = makeWindow();
        window->resize(1000, 800);
        KwDrawWidget *page = pageOf(window.get());
        QWidget *widget = window->drawCollection();
        window->chooseTool(c.tool);
        drag(widget, c.from, c.to);
        QCOMPARE(page->figures().size(), 1);
        KwFigure *figure = page->figures().at(0);
        QCOMPARE(figure->type(), c.type);
        if (c.type == 63) {
            auto *clock = static_cast<KwFigClock *>(figure);
            QVERIFY(near(clock->face().centre(), pagePoint(page, QPoint(600, 600)), 400));
        } else {
            QVERIFY(near(figure->controlPoints().position(0), pagePoint(page, c.from), 400));
            QVERIFY(near(figure->controlPoints().position(1), pagePoint(page, c.to), 400));
        }
        if (auto *unit = dynamic_cast<KwFigUnitCircle *>(figure))
            QCOMPARE(unit->variableValue(QStringLiteral("$degrees")), QStringLiteral("0") + QChar(0x00B0));
        const QImage shot = widget->grab().toImage();
        KwTest::saveImage(shot, QStringLiteral("drawinstruments-page-%1").arg(c.type));
        QVERIFY2(KwTest::inkBox(shot, c.ink.adjusted(-40, -40, 40, 40), 120).isValid(), qPrintable(QString::number(c.type)));
    }
}

// Figures drawn afterwards leave the instruments' points where they were dragged.
void TestDrawInstruments::instrumentsStayAsDrawn()
{
    auto window = makeWindow();
    window->resize(1000, 800);
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    window->chooseTool(50);
    drag(widget, QPoint(200, 350), QPoint(320, 350));
    window->chooseTool(51);
    drag(widget, QPoint(550, 300), QPoint(650, 300));
    window->chooseTool(61);
    drag(widget, QPoint(300, 600), QPoint(400, 600));
    QCOMPARE(page->figures().size(), 3);
    QVector<KwVector> drawn;
    for (int i = 0; i < 3; ++i)
        drawn << page->figures().at(i)->controlPoints().position(1);
    window->chooseTool(7);
    drag(widget, QPoint(100, 100), QPoint(400, 100));
    window->chooseTool(63);
    drag(widget, QPoint(650, 500), QPoint(850, 700));
    QCOMPARE(page->figures().size(), 5);
    QVERIFY(near(page->figures().at(0)->controlPoints().position(1), drawn.at(0), 1));
    // The later ends were offered the guide parallel to the first protractor's base, which
    // instruments do not take.
    QVERIFY(near(page->figures().at(1)->controlPoints().position(1), drawn.at(1), 1));
    QVERIFY(near(page->figures().at(2)->controlPoints().position(1), drawn.at(2), 1));
    for (int i = 0; i < 3; ++i)
        QCOMPARE(page->figures().at(i)->controlPoints().at(1).dependency().level(), int(KwLL_FREE));
    QVERIFY(near(drawn.at(0), pagePoint(page, QPoint(320, 350)), 400));
    KwTest::saveImage(widget->grab().toImage(), QStringLiteral("drawinstruments-together"));
}

void TestDrawInstruments::unitCircleEditedAndUndone()
{
    auto window = makeWindow();
    window->resize(1000, 800);
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    window->chooseTool(61);
    drag(widget, QPoint(300, 300), QPoint(420, 300));
    auto *unit = dynamic_cast<KwFigUnitCircle *>((page->figures().isEmpty() ? nullptr : page->figures().at(0)));
    QVERIFY(unit);
    page->setTool(0);
    page->setSelection(QList<KwFigure *>{unit});
    m_dialogs.angle = QStringLiteral("2pi/3");
    page->editFigureProperties();
    QCOMPARE(m_dialogs.shown, 1);
    QCOMPARE(unit->variableValue(QStringLiteral("$radians")), QStringLiteral("2\u03c0/3"));
    QCOMPARE(unit->variableValue(QStringLiteral("$degrees")), QStringLiteral("120") + QChar(0x00B0));
    const KwVector c = unit->controlPoints().position(0);
    const KwVector p = unit->controlPoints().position(1);
    QVERIFY(std::fabs(std::atan2(-(p.y - c.y), p.x - c.x) * 57.29577951 - 120) < 1e-6);
    // The arrow keys turn it, each step undoable.
    page->setSelection(QList<KwFigure *>{unit});
    QTest::keyClick(page, Qt::Key_PageUp);
    QCOMPARE(unit->variableValue(QStringLiteral("$degrees")), QStringLiteral("130") + QChar(0x00B0));
    page->undo();
    QCOMPARE(unit->variableValue(QStringLiteral("$degrees")), QStringLiteral("120") + QChar(0x00B0));
    page->undo();
    QCOMPARE(unit->variableValue(QStringLiteral("$degrees")), QStringLiteral("0") + QChar(0x00B0));
    page->redo();
    QCOMPARE(unit->variableValue(QStringLiteral("$radians")), QStringLiteral("2\u03c0/3"));
}

void TestDrawInstruments::unitCircleTipStaysOnThePage_data()
{
    // Where the circle stands in the part of the page shown (fractions of its width and
    // height), and the direction from its centre to the point the pointer rests on.
    QTest::addColumn<QPointF>("place");
    QTest::addColumn<QPointF>("towards");
    // (Off the axes: the pointer on the circle's point or an axis end is on a handle.)
    QTest::newRow("right edge, as reported") << QPointF(1, 0.4) << QPointF(0.9, 0.44);
    QTest::newRow("right edge, high") << QPointF(1, 0.1) << QPointF(0.9, -0.44);
    QTest::newRow("bottom edge") << QPointF(0.5, 1) << QPointF(0.44, 0.9);
    QTest::newRow("bottom right corner") << QPointF(1, 1) << QPointF(0.7, 0.7);
    QTest::newRow("bottom left corner") << QPointF(0, 1) << QPointF(-0.7, 0.7);
    QTest::newRow("left edge") << QPointF(0, 0.5) << QPointF(-0.9, 0.44);
    QTest::newRow("top edge") << QPointF(0.6, 0) << QPointF(0.44, -0.9);
    QTest::newRow("middle") << QPointF(0.5, 0.5) << QPointF(0.7, 0.7);
}

// The tip beside the pointer on a selected unit circle (x, sin x, cos x, tan x) shows
// whole wherever the circle stands: at the right or bottom edge of what the window shows
// of the page it opens on the other side of the pointer instead of running off it.
void TestDrawInstruments::unitCircleTipStaysOnThePage()
{
    QFETCH(QPointF, place);
    QFETCH(QPointF, towards);
    auto window = makeShownWindow();
    QVERIFY(window);
    KwDrawWidget *page = pageOf(window.get());
    QWidget *canvas = window->drawCollection();
    auto *relay = qobject_cast<KwDrawCollection *>(canvas)->annotationRelay();
    QVERIFY(relay);
    // The part of the page the window shows, on the canvas: the scroll area's viewport
    // over the page.
    const QPoint offset = page->mapTo(canvas, QPoint(0, 0));
    const double zoom = page->viewScale();
    QScrollArea *scroll = qobject_cast<KwDrawCollection *>(canvas)->scrollArea();
    QVERIFY(scroll);
    const QRect viewport(canvas->mapFrom(scroll->viewport(), QPoint(0, 0)), scroll->viewport()->size());
    const QRect wholePage(offset, QSize(int(page->pageRectangle().width() * zoom), int(page->pageRectangle().height() * zoom)));
    const QRect shown = viewport & wholePage & canvas->rect();
    const QRectF pageShown(QPointF(shown.topLeft() - offset) / zoom, QSizeF(shown.size()) / zoom);
    QVERIFY2(shown.width() > 400 && shown.height() > 400, qPrintable(QStringLiteral("%1x%2").arg(shown.width()).arg(shown.height())));
    const int radius = 60;
    // The frame reaches 7.5 pixels beyond the circle; the circle keeps clear of the edge.
    const QPoint centre(qBound(shown.left() + radius + 12, shown.left() + int(place.x() * shown.width()), shown.right() - radius - 12),
                        qBound(shown.top() + radius + 12, shown.top() + int(place.y() * shown.height()), shown.bottom() - radius - 12));
    window->chooseTool(61);
    drag(canvas, centre, centre + QPoint(radius, 0));
    QCOMPARE(page->figures().size(), 1);
    auto *unit = dynamic_cast<KwFigUnitCircle *>(page->figures().at(0));
    QVERIFY(unit);
    page->setTool(0);
    page->setSelection(QList<KwFigure *>{unit});
    // The pointer rests on the circle's frame next to the edge.
    const QPoint rest = centre + QPoint(qRound(towards.x() * (radius + 4)), qRound(towards.y() * (radius + 4)));
    moveTo(canvas, rest + QPoint(1, 1));
    moveTo(canvas, rest);
    QVERIFY(relay->isTipDisplayed());
    QVERIFY(shownTip(window.get()).startsWith(QStringLiteral("x = 0")));
    canvas->repaint();
    // What the window shows: its scroll area's viewport.
    const QImage withTip = scroll->viewport()->grab().toImage();
    KwTest::saveImage(withTip, QStringLiteral("drawinstruments-unitcircle-tip-%1")
                                   .arg(QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')).remove(QLatin1Char(','))));
    // The box as laid out, on the canvas.
    const QRectF laid = dynamic_cast<KwAnnotation *>(relay->tipAnnotation())->rect();
    const QRect box = QRectF(laid.left() * zoom, laid.top() * zoom, laid.width() * zoom, laid.height() * zoom)
                          .toAlignedRect().translated(offset);
    QVERIFY2(shown.contains(box),
             qPrintable(QStringLiteral("the tip (%1,%2 %3x%4) leaves the page shown (%5,%6 %7x%8)")
                            .arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height())
                            .arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height())));
    // What the window shows of the tip is the whole box: without it, the pictures differ
    // over the box's full width and height.
    relay->setTipDisplayed(false);
    canvas->repaint();
    const QImage without = scroll->viewport()->grab().toImage();
    QRect drawn;
    for (int y = 0; y < withTip.height(); ++y)
        for (int x = 0; x < withTip.width(); ++x)
            if (withTip.pixel(x, y) != without.pixel(x, y))
                drawn |= QRect(x, y, 1, 1);
    QVERIFY2(drawn.width() >= box.width() - 2 && drawn.height() >= box.height() - 2,
             qPrintable(QStringLiteral("%1x%2 of the tip's %3x%4 show").arg(drawn.width()).arg(drawn.height())
                            .arg(box.width()).arg(box.height())));
    // The pointer stays outside the box: the tip does not cover what it describes.
    QVERIFY(!box.contains(rest));

    // "Add Annotation" on it puts the annotation where the tip showed: on the page.
    moveTo(canvas, rest + QPoint(1, 1));
    moveTo(canvas, rest);
    canvas->repaint();
    rightClickMenuEntry(canvas, rest, QStringLiteral("Add Annotation"));
    QCOMPARE(page->figures().size(), 2);
    auto *added = qobject_cast<KwFigAnnotation *>(page->figures().at(1));
    QVERIFY(added);
    const QRectF onPage(pageShown.left() * page->resolution(), pageShown.top() * page->resolution(),
                        pageShown.width() * page->resolution(), pageShown.height() * page->resolution());
    for (int corner = 1; corner <= 4; ++corner) {
        const KwVector at = added->controlPoints().position(corner);
        QVERIFY2(onPage.adjusted(-1, -1, 1, 1).contains(QPointF(at.x, at.y)),
                 qPrintable(QStringLiteral("corner %1 at %2,%3").arg(corner).arg(at.x).arg(at.y)));
    }
}

void TestDrawInstruments::papersLinesAndCurvesFromTheirTools_data()
{
    QTest::addColumn<int>("tool");
    QTest::addColumn<QStringList>("texts"); // name, text, name, text ...
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("squared paper") << 60 << QStringList{"majorSize", "5mm"} << QStringList{"grid"}
                                   << "major" << "20mm" << "5mm";
    QTest::newRow("number line") << 59 << QStringList{"function_1", "-2 <= x < 3"} << QStringList{}
                                 << "$f1" << "" << "-2 <= x < 3";
    QTest::newRow("normal curve") << 56
                                  << QStringList{"mean", "100", "standardDeviation", "15", "lowBound", "85",
                                                 "highBound", "115"}
                                  << QStringList{"normalShade"} << "$between" << "0.6827" << "0.6827";
}

// Tool, drag, the properties dialog with OK, then undo: the road a user takes.
void TestDrawInstruments::papersLinesAndCurvesFromTheirTools()
{
    QFETCH(int, tool);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, clicks);
    QFETCH(QString, variable);
    QFETCH(QString, before);
    QFETCH(QString, after);
    auto window = makeWindow();
    window->resize(1000, 800);
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    window->chooseTool(tool);
    drag(widget, QPoint(150, 150), QPoint(650, 450));
    QCOMPARE(page->figures().size(), 1);
    KwFigure *figure = page->figures().at(0);
    QCOMPARE(figure->type(), tool);
    QVERIFY(figure->hasPropertiesDialog());
    auto value = [&]() {
        if (auto *paper = dynamic_cast<KwFigGridDot *>(figure))
            return paper->style().majorSize();
        return figure->variableValue(variable);
    };
    QCOMPARE(value(), before);
    page->setTool(0);
    page->setSelection(QList<KwFigure *>{figure});
    m_dialogs.texts.clear();
    for (int i = 0; i + 1 < texts.size(); i += 2)
        m_dialogs.texts.insert(texts.at(i), texts.at(i + 1));
    m_dialogs.clicks = clicks;
    const int shown = m_dialogs.shown;
    page->editFigureProperties();
    m_dialogs.texts.clear();
    m_dialogs.clicks.clear();
    QCOMPARE(m_dialogs.shown, shown + 1);
    QCOMPARE(value(), after);
    if (auto *norm = dynamic_cast<KwFigNorm *>(figure))
        QCOMPARE(norm->style().curves()[0].m_Mean, 100.0);
    const QImage shot = widget->grab().toImage();
    KwTest::saveImage(shot, QStringLiteral("drawinstruments-tool-%1").arg(tool));
    QVERIFY(KwTest::inkBox(shot, QRect(150, 150, 500, 300), 200).isValid());
    page->undo();
    QCOMPARE(value(), before);
    if (auto *norm = dynamic_cast<KwFigNorm *>(figure))
        QCOMPARE(norm->style().curves()[0].m_Mean, 0.0);
    page->undo();
    QCOMPARE(page->figures().size(), 0);
}

void TestDrawInstruments::dotPaperAtFinePitches_data()
{
    QTest::addColumn<QString>("spacing");
    QTest::addColumn<double>("millimetres");
    QTest::newRow("one millimetre") << "1mm" << 1.0;
    QTest::newRow("sixteenth of an inch") << "1.5875mm" << 1.5875;
    QTest::newRow("two millimetres") << "2mm" << 2.0;
    QTest::newRow("eighth of an inch") << "0.125in" << 3.175;
}

// Dot paper typed into its dialog on the page: one dot per lattice point, dark on white,
// at the pitch asked for, across the paper.
void TestDrawInstruments::dotPaperAtFinePitches()
{
    QFETCH(QString, spacing);
    QFETCH(double, millimetres);
    auto window = makeWindow();
    window->resize(1000, 800);
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    window->chooseTool(60);
    drag(widget, QPoint(150, 150), QPoint(650, 450));
    QCOMPARE(page->figures().size(), 1);
    auto *paper = dynamic_cast<KwFigGridDot *>(page->figures().at(0));
    QVERIFY(paper);
    page->setTool(0);
    page->setSelection(QList<KwFigure *>{paper});
    m_dialogs.texts = {{QStringLiteral("majorSize"), spacing}};
    m_dialogs.clicks = QStringList{QStringLiteral("dots")};
    page->editFigureProperties();
    m_dialogs.texts.clear();
    m_dialogs.clicks.clear();
    QCOMPARE(paper->style().majorSize(), spacing);
    QCOMPARE(paper->style().style(), 0);
    page->clearSelection();
    const QImage shot = widget->grab().toImage();
    KwTest::saveImage(shot, QStringLiteral("drawinstruments-dots-%1").arg(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')));
    // Dark pixels along a row through the paper's middle, grouped into dots.
    const int y0 = 300;
    QVector<double> centres;
    for (int y = y0 - 12; y <= y0 + 12 && centres.size() < 3; ++y) {
        centres.clear();
        int from = -1;
        for (int x = 200; x <= 600; ++x) {
            const bool dark = qGray(shot.pixel(x, y)) < 128;
            if (dark && from < 0)
                from = x;
            if (!dark && from >= 0) {
                centres.append((from + x - 1) / 2.0);
                from = -1;
            }
        }
    }
    QVERIFY2(centres.size() >= 3, qPrintable(QString::number(centres.size())));
    // Pixels per millimetre on the screen at the page's zoom.
    const double pixels = millimetres * 100.0 / paper->controlPoints().usableScale();
    const double pitch = (centres.last() - centres.first()) / (centres.size() - 1);
    QVERIFY2(std::fabs(pitch - pixels) < 0.05 * pixels,
             qPrintable(QStringLiteral("%1 dots, pitch %2, expected %3").arg(centres.size()).arg(pitch).arg(pixels)));
    QVERIFY(centres.size() >= int(350 / pixels));
}

// The normal curve labelled from its context menu, then its dialog: a change on the Axes
// page and new bounds reach the figure and the label on OK; one undo takes the edit back,
// label and all, and redo brings it again.
void TestDrawInstruments::normalCurveAxesAndLabel()
{
    auto window = makeWindow();
    window->resize(1000, 800);
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    window->chooseTool(56);
    drag(widget, QPoint(150, 150), QPoint(650, 450));
    QCOMPARE(page->figures().size(), 1);
    auto *norm = dynamic_cast<KwFigNorm *>(page->figures().at(0));
    QVERIFY(norm);
    page->setTool(0);
    page->setSelection(QList<KwFigure *>{norm});
    widget->repaint();
    const QPoint onCurve(400, 300);
    moveTo(widget, onCurve);
    chooseFromContextMenu(QStringLiteral("Add Annotation"));
    QTest::mouseClick(widget, Qt::RightButton, Qt::NoModifier, onCurve);
    KwFigAnnotation *label = nullptr;
    QTRY_VERIFY((label = page->figures().size() == 2 ? qobject_cast<KwFigAnnotation *>(page->figures().at(1)) : nullptr));
    QCOMPARE(label->style().labelledId(), int(norm->uniqueId()));
    QCOMPARE(label->annotation().replacementFor(QStringLiteral("$low")), QStringLiteral("-1"));

    const bool showScale = norm->style().axesOptions().xOpt().showScale();
    const QImage before = widget->grab().toImage();
    page->setSelection(QList<KwFigure *>{norm});
    m_dialogs.texts = {{QStringLiteral("mean"), QStringLiteral("100")},
                       {QStringLiteral("standardDeviation"), QStringLiteral("15")},
                       {QStringLiteral("lowBound"), QStringLiteral("85")},
                       {QStringLiteral("highBound"), QStringLiteral("115")}};
    m_dialogs.clicks = QStringList{QStringLiteral("normalShade")};
    m_dialogs.step = [](QDialog *d) {
        auto *tree = d->findChild<QListWidget *>(QStringLiteral("tree"));
        QTEST_ASSERT(tree);
        tree->setCurrentRow(0);
        QTEST_ASSERT(tree->currentItem()->text() == QStringLiteral("Axes"));
        auto *box = d->findChild<QCheckBox *>(QStringLiteral("xShowScale"));
        QTEST_ASSERT(box && box->isVisible());
        QTest::keyClick(box, Qt::Key_Space);
    };
    page->editFigureProperties();
    m_dialogs.step = nullptr;
    m_dialogs.texts.clear();
    m_dialogs.clicks.clear();
    QCOMPARE(norm->style().curves()[0].m_Mean, 100.0);
    QCOMPARE(norm->style().axesOptions().xOpt().showScale(), !showScale);
    // The label's codes follow the new bounds at once.
    QCOMPARE(label->annotation().replacementFor(QStringLiteral("$low")), QStringLiteral("85"));
    QCOMPARE(label->annotation().replacementFor(QStringLiteral("$high")), QStringLiteral("115"));
    QCOMPARE(label->annotation().replacementFor(QStringLiteral("$between")), QStringLiteral("0.6827"));
    QVERIFY(label->annotation().shownHtml().contains(QStringLiteral("85")));
    widget->repaint();
    const QImage after = widget->grab().toImage();
    KwTest::saveImage(after, QStringLiteral("drawinstruments-normal-axes"));
    QVERIFY(after != before);

    page->undo();
    QCOMPARE(norm->style().curves()[0].m_Mean, 0.0);
    QCOMPARE(norm->style().axesOptions().xOpt().showScale(), showScale);
    QCOMPARE(label->annotation().replacementFor(QStringLiteral("$low")), QStringLiteral("-1"));
    page->redo();
    QCOMPARE(label->annotation().replacementFor(QStringLiteral("$low")), QStringLiteral("85"));
}

void TestDrawInstruments::normalCurveTipNamesItsBounds_data()
{
    QTest::addColumn<QStringList>("texts"); // name, text, name, text ...
    QTest::addColumn<QString>("shading");
    QTest::addColumn<QString>("tip");
    // Probabilities as R's pnorm gives them.
    QTest::newRow("z of 1.96") << QStringList{"lowBound", "-1.96", "highBound", "1.96"} << "normalShade"
                               << "P(-1.96<z<1.96) = 0.95";
    QTest::newRow("tails beyond 2.5") << QStringList{"lowBound", "-2.5", "highBound", "2.5"} << "inverseShade"
                                      << "P(z<-2.5) = 0.0062\nP(z>2.5) = 0.0062";
    QTest::newRow("scores of mean 100") << QStringList{"mean", "100", "standardDeviation", "15", "lowBound", "85",
                                                       "highBound", "115"}
                                        << "normalShade" << "P(85<x<115) = 0.6827";
    QTest::newRow("tails of mean 10") << QStringList{"mean", "10", "standardDeviation", "2", "lowBound", "6",
                                                     "highBound", "15"}
                                      << "inverseShade" << "P(x<6) = 0.0228\nP(x>15) = 0.0062";
}

// The tip of a normal curve reads its bounds as the axis does: as z on the standard curve,
// as x on any other.
void TestDrawInstruments::normalCurveTipNamesItsBounds()
{
    QFETCH(QStringList, texts);
    QFETCH(QString, shading);
    QFETCH(QString, tip);
    auto window = makeWindow();
    window->resize(1000, 800);
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    window->chooseTool(56);
    drag(widget, QPoint(150, 150), QPoint(650, 450));
    QCOMPARE(page->figures().size(), 1);
    page->setTool(0);
    page->setSelection(QList<KwFigure *>{page->figures().at(0)});
    for (int i = 0; i + 1 < texts.size(); i += 2)
        m_dialogs.texts.insert(texts.at(i), texts.at(i + 1));
    m_dialogs.clicks = QStringList{shading};
    page->editFigureProperties();
    m_dialogs.texts.clear();
    m_dialogs.clicks.clear();
    const QPoint on(400, 300);
    clickAt(widget, on);
    moveTo(widget, on + QPoint(0, 2));
    KwTest::saveImage(widget->grab().toImage(),
                      QStringLiteral("drawinstruments-normal-tip-%1").arg(QString::fromLatin1(QTest::currentDataTag())));
    QCOMPARE(shownTip(window.get()), tip);
}

// Each instrument through the page's SVG export, read by rsvg-convert: the tick counts and
// the clock's hands at their angles.
// A number line too short for all its labels leaves the same ones out on both sides of
// zero, every second one say, never the negative ones alone.
void TestDrawInstruments::shortNumberLineThinsItsLabelsEvenly()
{
    auto window = makeWindow();
    window->resize(1000, 800);
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    window->chooseTool(59);
    // Long enough for every second label, too short for all.
    drag(widget, QPoint(100, 300), QPoint(330, 300));
    QCOMPARE(page->figures().size(), 1);
    auto *line = static_cast<KwFigNumberLine *>(page->figures().at(0));
    page->clearSelection();
    const QImage shot = widget->grab().toImage();
    KwTest::saveImage(shot, QStringLiteral("drawinstruments-short-numberline"));

    // A label shows as ink in the band under the line, centred on its tick.
    QVector<int> labelled;
    for (int v = -5; v <= 5; ++v) {
        const KwVector tick = line->planePoint(v, 0);
        const QRect band(int(tick.x) - 3, int(tick.y) + 9, 7, 16);
        if (KwTest::inkBox(shot, band, 120).isValid())
            labelled.append(v);
    }
    QVERIFY2(labelled.size() >= 3 && labelled.contains(0), qPrintable(QString::number(labelled.size())));
    QVERIFY2(labelled.size() < 11, "every label fits: the line is not short enough to test");
    for (int v : qAsConst(labelled))
        QVERIFY2(labelled.contains(-v), qPrintable(QStringLiteral("%1 without %2").arg(v).arg(-v)));
    for (int i = 2; i < labelled.size(); ++i)
        QCOMPARE(labelled.at(i) - labelled.at(i - 1), labelled.at(1) - labelled.at(0));
}

void TestDrawInstruments::numberLineMarksWhatIsTyped_data()
{
    QTest::addColumn<QString>("interval");
    QTest::addColumn<QVector<double>>("marked");
    QTest::addColumn<QVector<double>>("unmarked");
    QTest::newRow("two to infinity") << QString::fromUtf8("(2, \u221e)") << QVector<double>{2.25, 4.75}
                                     << QVector<double>{-2.75, 0.25, 1.75};
    QTest::newRow("inf written out") << "[2, inf)" << QVector<double>{2.25, 4.75} << QVector<double>{-2.75, 0.25, 1.75};
    QTest::newRow("up to minus one") << QString::fromUtf8("(-\u221e, -1]") << QVector<double>{-4.75, -1.25}
                                     << QVector<double>{-0.75, 0.25, 4.25};
    QTest::newRow("all of the line") << "(-inf, inf)" << QVector<double>{-4.75, 0.25, 4.75} << QVector<double>{};
    QTest::newRow("one point") << "x = 2" << QVector<double>{2} << QVector<double>{-2.75, 1.25, 2.75, 4.75};
}

// Interval notation with an infinite end marks the line from the bound on to that end,
// not between 0 and the bound; an equation marks its one point, not the whole line.
void TestDrawInstruments::numberLineMarksWhatIsTyped()
{
    QFETCH(QString, interval);
    QFETCH(QVector<double>, marked);
    QFETCH(QVector<double>, unmarked);
    auto window = makeWindow();
    window->resize(1000, 800);
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    window->chooseTool(59);
    drag(widget, QPoint(100, 250), QPoint(800, 350));
    QCOMPARE(page->figures().size(), 1);
    auto *line = static_cast<KwFigNumberLine *>(page->figures().at(0));
    page->setTool(0);
    page->setSelection(QList<KwFigure *>{line});
    m_dialogs.texts = {{QStringLiteral("function_1"), interval}};
    page->editFigureProperties();
    m_dialogs.texts.clear();
    QCOMPARE(line->style().entered(0), interval);
    page->clearSelection();
    widget->repaint();
    const QImage shot = widget->grab().toImage();
    KwTest::saveImage(shot, QStringLiteral("drawinstruments-numberline-%1").arg(QString::fromLatin1(QTest::currentDataTag())));
    // The first interval's pen, 6 points of light blue, just beside the black axis line
    // and its ticks.
    auto blue = [&](double v) {
        const KwVector p = line->planePoint(v, 0);
        const QColor c = shot.pixelColor(int(p.x) + 2, int(p.y) + 3);
        return c.blue() > 200 && c.red() < 190 && c.green() < 190;
    };
    for (double v : qAsConst(marked))
        QVERIFY2(blue(v), qPrintable(QStringLiteral("%1 not marked").arg(v)));
    for (double v : qAsConst(unmarked))
        QVERIFY2(!blue(v), qPrintable(QStringLiteral("%1 marked").arg(v)));
}

void TestDrawInstruments::numberLineStepsCountBySize_data()
{
    QTest::addColumn<QString>("minor");
    QTest::addColumn<QString>("major");
    QTest::addColumn<QString>("minimum");
    QTest::addColumn<QString>("maximum");
    // Where the ticks and the labelled ticks fall, worked out by hand from the range and
    // the steps' sizes.
    QTest::addColumn<QVector<double>>("ticks");
    QTest::addColumn<QVector<double>>("labelled");
    QVector<double> ones;
    for (int v = -20; v <= 0; ++v)
        ones << v;
    const QVector<double> fives{-20, -15, -10, -5, 0};
    QTest::newRow("both negative, as reported") << "-1" << "-5" << "-20" << "0" << ones << fives;
    QTest::newRow("both positive") << "1" << "5" << "-20" << "0" << ones << fives;
    QTest::newRow("minor negative") << "-1" << "5" << "-20" << "0" << ones << fives;
    QTest::newRow("major negative") << "1" << "-5" << "-20" << "0" << ones << fives;
    QTest::newRow("blanks round the steps") << " -2 " << "-10 " << "-20" << "0"
                                  << QVector<double>{-20, -18, -16, -14, -12, -10, -8, -6, -4, -2, 0}
                                  << QVector<double>{-20, -10, 0};
    QTest::newRow("fractions, positive range") << "-1/2" << "-2" << "0" << "6"
                                               << QVector<double>{0, 0.5, 1, 1.5, 2, 2.5, 3, 3.5, 4, 4.5, 5, 5.5, 6}
                                               << QVector<double>{0, 2, 4, 6};
    QVector<double> quarters;
    QVector<double> halves;
    for (int k = 0; k <= 8; ++k) {
        quarters << k * M_PI / 4;
        if (k % 2 == 0)
            halves << k * M_PI / 4;
    }
    QTest::newRow("multiples of pi") << "-pi/4" << "-pi/2" << "0" << "2pi" << quarters << halves;
}

// A tick step typed with a minus sign (the line runs leftwards from 0, say) counts by its
// size: the line shows its ticks and numbers as for the positive step, not the axis
// and arrows alone.
void TestDrawInstruments::numberLineStepsCountBySize()
{
    QFETCH(QString, minor);
    QFETCH(QString, major);
    QFETCH(QString, minimum);
    QFETCH(QString, maximum);
    QFETCH(QVector<double>, ticks);
    QFETCH(QVector<double>, labelled);
    auto window = makeWindow();
    window->resize(1000, 800);
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    window->chooseTool(59);
    drag(widget, QPoint(60, 250), QPoint(900, 330));
    QCOMPARE(page->figures().size(), 1);
    auto *line = static_cast<KwFigNumberLine *>(page->figures().at(0));
    page->setTool(0);
    page->setSelection(QList<KwFigure *>{line});
    m_dialogs.texts = {{QStringLiteral("min"), minimum},
                       {QStringLiteral("max"), maximum},
                       {QStringLiteral("minor"), minor},
                       {QStringLiteral("major"), major}};
    page->editFigureProperties();
    m_dialogs.texts.clear();
    // The dialog keeps what was typed.
    QCOMPARE(line->style().minor(), minor);
    QCOMPARE(line->style().major(), major);
    page->clearSelection();
    widget->repaint();
    const QImage shot = widget->grab().toImage();
    KwTest::saveImage(shot, QStringLiteral("drawinstruments-numberline-steps-%1")
                                .arg(QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'))));
    const double lineY = line->planePoint(0, 0).y;
    // A tick crosses the line: ink just above it at every step, none half way between
    // two ticks.
    auto tickAt = [&](double v) {
        const KwVector p = line->planePoint(v, 0);
        return KwTest::inkBox(shot, QRect(int(std::lround(p.x)) - 1, int(lineY) - 4, 3, 3), 120).isValid();
    };
    for (int i = 0; i < ticks.size(); ++i) {
        QVERIFY2(tickAt(ticks.at(i)), qPrintable(QStringLiteral("no tick at %1").arg(ticks.at(i))));
        if (i + 1 < ticks.size())
            QVERIFY2(!tickAt((ticks.at(i) + ticks.at(i + 1)) / 2),
                     qPrintable(QStringLiteral("a tick between %1 and %2").arg(ticks.at(i)).arg(ticks.at(i + 1))));
    }
    // The numbers stand in the band under the labelled ticks.
    for (double v : qAsConst(labelled)) {
        const KwVector p = line->planePoint(v, 0);
        const QRect band(int(p.x) - 3, int(lineY) + 9, 7, 16);
        QVERIFY2(KwTest::inkBox(shot, band, 120).isValid(), qPrintable(QStringLiteral("no number at %1").arg(v)));
    }
}

void TestDrawInstruments::exportedThroughSvg()
{
    auto window = makeWindow();
    window->resize(1000, 800);
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    struct Case
    {
        int tool;
        QPoint from;
        QPoint to;
        int ticks;
    };
    const Case cases[] = {
        // Ten centimetres of the page at the screen's resolution (378 pixels at 96 dpi).
        {7, QPoint(100, 100), QPoint(100 + qRound(10000 / page->resolution()), 100), 101},
        {50, QPoint(300, 400), QPoint(450, 400), 181},
        {51, QPoint(700, 400), QPoint(850, 400), 360},
        {63, QPoint(200, 550), QPoint(400, 750), 0},
    };
    const QString rsvg = KwTest::consumerProgram(QStringLiteral("/usr/bin/rsvg-convert"));
    for (const Case &c : cases) {
        QSettings().clear();
        if (!page->figures().isEmpty()) {
            QList<KwFigure *> all;
            for (int i = 0; i < page->figures().size(); ++i)
                all << page->figures().at(i);
            page->setSelection(all);
            page->deleteSelection();
        }
        window->chooseTool(c.tool);
        drag(widget, c.from, c.to);
        QCOMPARE(page->figures().size(), 1);
        KwFigure *figure = page->figures().at(0);
        if (auto *clock = dynamic_cast<KwFigClock *>(figure)) {
            clock->editStyle()->setTime(QStringLiteral("2:40:30"));
            clock->editStyle()->setShowSecondHand(true);
        }
        const QString file = KwTest::sandboxPath() + QStringLiteral("/instrument.svg");
        QVERIFY(window->drawCollection()->exportSvg(file));
        QFile in(file);
        QVERIFY(in.open(QIODevice::ReadOnly));
        const QString svg = QString::fromUtf8(in.readAll());
        QFile::remove(KW_SOURCE_DIR + QStringLiteral("/test-output/drawinstruments-%1.svg").arg(figure->type()));
        QFile::copy(file, KW_SOURCE_DIR + QStringLiteral("/test-output/drawinstruments-%1.svg").arg(figure->type()));
        const QVector<Polyline> lines = svgShapes(svg, QStringLiteral("polyline"));
        if (c.ticks > 0) {
            int ticks = 0;
            if (auto *ruler = dynamic_cast<KwFigRuler *>(figure)) {
                Q_UNUSED(ruler);
                for (const Polyline &l : lines)
                    ticks += l.points.size() == 2 ? 1 : 0;
            } else {
                // Ticks start on the outer rim.
                const QPointF m = widget->mapTo(widget, c.from);
                Q_UNUSED(m);
                const KwVector centre = figure->controlPoints().mappedPoint(0)
                                        * (1.0 / figure->controlPoints().scale());
                const double r = (figure->controlPoints().mappedPoint(1)
                                  - figure->controlPoints().mappedPoint(0))
                                     .length()
                                 / figure->controlPoints().scale();
                for (const Polyline &l : lines) {
                    if (l.points.size() != 2)
                        continue;
                    const QPointF a = l.points.at(0);
                    ticks += std::fabs(QLineF(centre.toQPointF(), a).length() - r) < 0.05 ? 1 : 0;
                }
            }
            QCOMPARE(ticks, c.ticks);
        } else {
            // The hands are the polygons with a tip beyond the centre: their angles.
            auto *clock = static_cast<KwFigClock *>(figure);
            const KwVector centre = clock->face().centre() * (1.0 / clock->controlPoints().scale());
            const KwFigClock::Time t = KwFigClock::parseTime(clock->style().time());
            QVector<double> expected = {KwFigClock::hourAngle(t), KwFigClock::minuteAngle(t),
                                        KwFigClock::secondAngle(t)};
            QVector<double> found;
            auto angleOf = [&](const QPointF &tip) {
                const QPointF d = tip - centre.toQPointF();
                double a = std::atan2(d.x(), -d.y()) * 57.29577951;
                return a < 0 ? a + 360 : a;
            };
            // The hands with a width are triangles (base corner, tip, other corner, back
            // to the first), the second hand with none a line from the centre.
            QRegularExpression triangle(QStringLiteral(
                "d=\"M([-0-9.]+),([-0-9.]+) L([-0-9.]+),([-0-9.]+) L([-0-9.]+),([-0-9.]+) L([-0-9.]+),([-0-9.]+)\""));
            auto it = triangle.globalMatch(svg);
            while (it.hasNext()) {
                const auto m = it.next();
                found << angleOf(QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
            }
            for (const Polyline &l : lines) {
                if (l.points.size() == 2 && QLineF(l.points.at(0), centre.toQPointF()).length() < 0.1)
                    found << angleOf(l.points.at(1));
            }
            QCOMPARE(found.size(), 3);
            for (int i = 0; i < 3; ++i)
                QVERIFY2(std::fabs(found.at(i) - expected.at(i)) < 0.25,
                         qPrintable(QStringLiteral("hand %1 at %2, not %3").arg(i).arg(found.at(i)).arg(expected.at(i))));
        }
        if (rsvg.isEmpty())
            continue;
        const QString png = KwTest::sandboxPath() + QStringLiteral("/instrument.png");
        QString output, errors;
        QCOMPARE(KwTest::runConsumer(rsvg, {QStringLiteral("-o"), png, file}, &output, &errors), 0);
        QImage image(png);
        QVERIFY(!image.isNull());
        QVERIFY(KwTest::inkBox(image).isValid());
        KwTest::saveImage(image, QStringLiteral("drawinstruments-svg-%1").arg(figure->type()));
    }
    if (rsvg.isEmpty())
        QSKIP("rsvg-convert (librsvg2-bin) is not installed");
}

void TestDrawInstruments::rulerNumbersClearOfTheirTicks_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<int>("height"); // slider steps; -1 leaves the default
    QTest::newRow("scale at top") << QStringList() << -1;
    QTest::newRow("scale below") << QStringList{QStringLiteral("scaleAtTop")} << -1;
    QTest::newRow("scale below, reversed")
        << QStringList{QStringLiteral("scaleAtTop"), QStringLiteral("reverseScale")} << -1;
    QTest::newRow("no body") << QStringList() << 0;
    QTest::newRow("no body, scale below") << QStringList{QStringLiteral("scaleAtTop")} << 0;
}

// A ruler set up in its dialog: the rows its numbers' ink takes (the picture with numbers
// less the one without) lie beyond the rows of its ticks, never across a tick, and inside
// the area the ruler claims on the page (what is repainted and picked).
void TestDrawInstruments::rulerNumbersClearOfTheirTicks()
{
    QFETCH(QStringList, clicks);
    QFETCH(int, height);
    auto window = makeWindow();
    window->resize(1000, 800);
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    // The grid's centimetre lines would read as ticks.
    window->secondaryAction(KwDraw::Secondary::ShowGrid)->trigger();
    QVERIFY(!page->isGridShown());
    window->chooseTool(7);
    drag(widget, QPoint(100, 300), QPoint(100 + qRound(10000 / page->resolution()), 300));
    QCOMPARE(page->figures().size(), 1);
    auto *ruler = dynamic_cast<KwFigRuler *>(page->figures().at(0));
    QVERIFY(ruler);
    page->setTool(0);
    auto edit = [&](const QStringList &buttons) {
        m_dialogs.clicks = buttons;
        page->setSelection(QList<KwFigure *>{ruler});
        page->editFigureProperties();
        m_dialogs.clicks.clear();
        m_dialogs.step = nullptr;
        page->setSelection(QList<KwFigure *>());
    };
    if (height >= 0) {
        m_dialogs.step = [height](QDialog *dialog) {
            auto *slider = KwDrawTest::shownChild<QSlider>(dialog, QStringLiteral("height"));
            QTEST_ASSERT(slider);
            slider->setValue(height);
        };
    }
    edit(clicks);
    QCOMPARE(ruler->style().scaleAtTop(), !clicks.contains(QStringLiteral("scaleAtTop")));
    const QImage shown = widget->grab().toImage();
    const QRect extent = ruler->extent(1);
    const QRect claimed(page->toWidget(KwVector(extent.topLeft())),
                        page->toWidget(KwVector(extent.bottomRight())));
    edit({QStringLiteral("showScale")});
    QVERIFY(!ruler->style().showScale());
    const QImage bare = widget->grab().toImage();
    KwTest::saveImage(shown, QStringLiteral("drawinstruments-ruler-numbers-") + QTest::currentDataTag());

    const QRect body = KwTest::inkBox(bare, QRect(60, 200, 500, 200), 160);
    QVERIFY(body.width() > 350);
    auto dark = [](const QImage &image, int x, int y) { return qGray(image.pixel(x, y)) < 160; };
    // Between the ends of the outline: the ticks in the bare picture, the numbers in the
    // difference.
    const int top = body.top() - 40;
    const int bottom = body.bottom() + 40;
    QVector<bool> tickRow(bottom + 1, false), numberRow(bottom + 1, false);
    int numberInk = 0;
    QStringList outside;
    for (int y = top; y <= bottom; ++y) {
        for (int x = body.left() + 2; x <= body.right() - 2; ++x) {
            if (dark(bare, x, y)) {
                tickRow[y] = true;
            } else if (dark(shown, x, y)) {
                numberRow[y] = true;
                ++numberInk;
                if (!claimed.adjusted(-1, -1, 1, 1).contains(x, y))
                    outside << QStringLiteral("(%1,%2)").arg(x).arg(y);
            }
        }
    }
    QVERIFY(numberInk > 50);
    QStringList crossed;
    for (int y = top + 1; y < bottom; ++y) {
        // A pixel of antialiasing where the longest tick ends is allowed.
        const bool inTicks = tickRow[y] && tickRow[y - 1] && tickRow[y + 1];
        if (inTicks && numberRow[y])
            crossed << QString::number(y);
    }
    QVERIFY2(crossed.isEmpty(), qPrintable(QStringLiteral("numbers cross the ticks in rows ") + crossed.join(QLatin1Char(' '))));
    QVERIFY2(outside.isEmpty(), qPrintable(QStringLiteral("number ink outside the ruler's area at ") + outside.mid(0, 8).join(QLatin1Char(' '))));
}

void TestDrawInstruments::rulerKeepsItsScaleInAGroup_data()
{
    QTest::addColumn<bool>("grouped");
    QTest::addColumn<int>("stretch"); // pixels the group's corner is dragged to the right
    QTest::newRow("alone") << false << 0;
    QTest::newRow("grouped") << true << 0;
    QTest::newRow("grouped, stretched") << true << 300;
}

// A 10 cm ruler grouped with a line (and the group widened by its corner) still marks
// every millimetre of its length on the page: the ticks counted in the grab.
void TestDrawInstruments::rulerKeepsItsScaleInAGroup()
{
    QFETCH(bool, grouped);
    QFETCH(int, stretch);
    auto window = makeWindow();
    window->resize(1000, 800);
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    window->secondaryAction(KwDraw::Secondary::ShowGrid)->trigger();
    window->chooseTool(1);
    drag(widget, QPoint(120, 500), QPoint(300, 500));
    window->chooseTool(7);
    drag(widget, QPoint(100, 300), QPoint(100 + qRound(10000 / page->resolution()), 300));
    QCOMPARE(page->figures().size(), 2);
    auto *ruler = dynamic_cast<KwFigRuler *>(page->figures().at(1));
    QVERIFY(ruler);
    page->setTool(0);
    if (grouped) {
        page->setSelection({page->figures().at(0), ruler});
        window->secondaryAction(KwDraw::Secondary::Group)->trigger();
        QCOMPARE(page->figures().size(), 1);
        KwFigure *group = page->figures().at(0);
        if (stretch > 0) {
            page->setSelection({group});
            widget->grab();
            const QPoint corner = page->toWidget(group->controlPoints().position(2));
            drag(widget, corner, corner + QPoint(stretch, 0));
        }
    }
    page->setSelection(QList<KwFigure *>());
    const QImage shot = widget->grab().toImage();
    KwTest::saveImage(shot, QStringLiteral("drawinstruments-ruler-") + QTest::currentDataTag());

    // The ruler's length on the page, in hundredths of a millimetre.
    const double length = (ruler->controlPoints().mappedPoint(1) - ruler->controlPoints().mappedPoint(0)).length();
    QVERIFY(length > (stretch > 0 ? 15000 : 9500));
    const QRect body = KwTest::inkBox(shot, QRect(60, 250, 900, 120), 160);
    QVERIFY(body.width() > 350);
    // Every tick crosses the row just inside the body's upper edge.
    const int y = body.top() + 3;
    int ticks = 0;
    bool inTick = false;
    for (int x = body.left() + 2; x <= body.right() - 2; ++x) {
        const bool dark = qGray(shot.pixel(x, y)) < 200;
        ticks += dark && !inTick ? 1 : 0;
        inTick = dark;
    }
    QCOMPARE(ticks, int(length / 100) + 1);
}

KW_TEST_MAIN(TestDrawInstruments)
#include "tst_drawinstruments.moc"
