// The frames of a drag in the drawing window: the figures that stand still come from a
// kept picture, and every frame is pixel for pixel what painting every figure gives; so
// are the paints after the release and after picks, which reuse the picture.
#include "kwdrawtestgraph.h"
#include "kwdrawtestpage.h"
#include "kwdrawteststat.h"
#include "kwtest.h"
#include "kwtestglobals.h"
#include "kwtestofficewindow.h"

#include "draw/canvas/kwannotationrelay.h"
#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwdrawwidget.h"
#include "draw/window/kwdrawactiontable.h"
#include "figures/framework/gadfactory.h"
#include "figures/framework/kwfigure.h"
#include "figures/framework/kwfiguretypes.h"
#include "figures/gad/gadsettings.h"
#include "foundation/record/kwsettingsbatch.h"
#include "figurestext/kwfigtext.h"
#include "figurestext/kweditdatatext.h"
#include "text/annotation/kwannotation.h"
#include "text/editor/kwtexteditor.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <QtGui/QScreen>
#include <QtGui/QTextDocument>
#include <QtTest/QtTest>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QTextEdit>

using namespace KwDrawTest;

namespace {

KwFigure *addFigure(KwDrawWidget *page, int type, const KwVector &a, const KwVector &b)
{
    KwFigure *figure = GADFactory::global().createFigure(type, false, 0);
    figure->setControlPointPosition(0, a);
    figure->setControlPointPosition(1, b);
    figure->setScale(page->resolution());
    figure->setChanged(true);
    figure->UpdateGeometryInfo();
    figure->refreshSpecialPoints();
    page->figures().append(figure);
    return figure;
}

// Point cp of child locked to the parent's special point nearest p.
void lockTo(KwFigure *child, int cp, const KwFigure *parent, const KwVector &p)
{
    GADDependency d;
    d.setLevel(KwLL_LOCKEDTOPOINT);
    d.setParentID1(int(parent->uniqueId()));
    const GADAttractedPointArray &points = parent->specialPoints();
    int best = 0;
    for (int i = 1; i < points.size(); ++i) {
        if ((points.at(i).snapPosition() - p).length() < (points.at(best).snapPosition() - p).length())
            best = i;
    }
    d.setPointID(best);
    d.setChildID(int(child->uniqueId()));
    child->setControlPointPosition(cp, points.at(best).snapPosition());
    child->setControlPointDependency(cp, d);
    child->UpdateGeometryInfo();
    child->refreshSpecialPoints();
}

KwFigText *typeTextBox(KwDraw *window, const QPoint &at, const QString &text)
{
    window->toolAction(QStringLiteral("toolText"))->trigger();
    clickAt(window->drawCollection(), at);
    KwDrawWidget *page = pageOf(window);
    auto *box = qobject_cast<KwFigText *>(page->editedFigure());
    auto *panel = window->findChild<KwTextEditor *>();
    if (!box || !panel || !page->isEditingText())
        return nullptr;
    panel->textEdit()->setFocus();
    QTest::keyClicks(panel->textEdit(), text);
    page->endTextEdit();
    return box;
}

// The first pixel where two frames differ by more than one level in a channel, as text;
// empty when there is none. A drag's frame lays the pictures of still figures over the
// moving ones, which rounds a channel a level off where painting them there rounds the
// other way.
QString firstDifference(const QImage &kept, const QImage &full)
{
    if (kept.size() != full.size())
        return QStringLiteral("sizes differ");
    const QImage a = kept.convertToFormat(QImage::Format_ARGB32);
    const QImage b = full.convertToFormat(QImage::Format_ARGB32);
    const auto apart = [](QRgb x, QRgb y) {
        return std::max({std::abs(qRed(x) - qRed(y)), std::abs(qGreen(x) - qGreen(y)),
                         std::abs(qBlue(x) - qBlue(y)), std::abs(qAlpha(x) - qAlpha(y))});
    };
    for (int y = 0; y < a.height(); ++y) {
        const auto *left = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *right = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if (left[x] != right[x] && apart(left[x], right[x]) > 1)
                return QStringLiteral("(%1, %2): %3 against %4")
                    .arg(x).arg(y).arg(left[x], 8, 16).arg(right[x], 8, 16);
        }
    }
    return QString();
}

// The frame as painted into the window's backing store (under the system clip of the
// canvas's part of the window).
QImage windowFrame(QWidget *canvas)
{
    canvas->repaint();
    return canvas->screen()->grabWindow(canvas->window()->winId()).toImage();
}

// A page as a lesson has it: on the grid a graph, lines and circles over one another, a
// line hanging on the end of another and a text box over them; between the two sets of
// lines and circles, whatever middle adds.
struct LessonPage
{
    std::unique_ptr<KwDraw> window;
    QWidget *canvas = nullptr;
    KwDrawWidget *page = nullptr;
    KwFigure *line = nullptr;
    KwFigure *hanging = nullptr;
};

bool makeLessonPage(LessonPage &lesson, QRandomGenerator &random,
                    const std::function<void(KwDraw *)> &middle = {})
{
    GADSettings::setAttractionMode(0);
    lesson.window = makeWindow();
    KwDraw *window = lesson.window.get();
    window->resize(1000, 700);
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        return false;
    lesson.canvas = window->drawCollection();
    KwDrawWidget *page = lesson.page = pageOf(window);
    if (!addParabolaGraph(window, QPoint(420, 40), QPoint(640, 260)))
        return false;
    page->setTool(0);

    const QRect shown(60, 40, 700, 500);
    const auto somewhere = [&] {
        return pagePoint(page, QPoint(shown.left() + random.bounded(shown.width()),
                                      shown.top() + random.bounded(shown.height())));
    };
    const auto addSome = [&](int count) {
        for (int i = 0; i < count; ++i) {
            const KwVector a = somewhere();
            const KwVector b = a + KwVector(random.bounded(4000) - 2000.0, random.bounded(4000) - 2000.0);
            addFigure(page, i % 2 ? KwFigureType::CircleCentreRadius : KwFigureType::Line, a,
                      i % 2 ? a + (b - a) * 0.3 : b);
        }
    };
    addSome(60);
    lesson.line = addFigure(page, KwFigureType::Line, pagePoint(page, QPoint(200, 300)),
                            pagePoint(page, QPoint(420, 220)));
    lesson.hanging = addFigure(page, KwFigureType::Line, KwVector(), pagePoint(page, QPoint(480, 420)));
    lockTo(lesson.hanging, 0, lesson.line, lesson.line->controlPoints().position(1));
    if (middle)
        middle(window);
    addSome(60);
    page->rebuildParentDependencies();
    if (!typeTextBox(window, QPoint(360, 250), QStringLiteral("Find x")))
        return false;
    page->setTool(0);
    // The grid is part of the kept picture too.
    page->grid().setShown(true);
    if (!page->isGridShown())
        return false;
    lesson.canvas->repaint();
    return true;
}

// The lesson page with circles among its figures and, over every figure, one or two short
// lines hung by one end on each circle's centre: a drag of a circle lifts figures far
// apart in paint order, with most of the page between them.
struct HungLesson : LessonPage
{
    QVector<KwFigure *> circles;
    QVector<KwFigure *> lines;
};

bool makeHungLesson(HungLesson &lesson, QRandomGenerator &random, int circleCount)
{
    if (!makeLessonPage(lesson, random, [&](KwDraw *window) {
            KwDrawWidget *page = pageOf(window);
            for (int i = 0; i < circleCount; ++i) {
                // Inside the part of the page the window shows.
                const KwVector centre = pagePoint(page, QPoint(80 + random.bounded(660), 60 + random.bounded(320)));
                lesson.circles.append(addFigure(page, KwFigureType::CircleCentreRadius, centre,
                                                centre + KwVector(200 + random.bounded(700), 0)));
            }
        }))
        return false;
    KwDrawWidget *page = lesson.page;
    for (int i = 0; i < circleCount * 3 / 2; ++i) {
        KwFigure *circle = lesson.circles.at(i % circleCount);
        const KwVector centre = circle->controlPoints().position(0);
        KwFigure *line = addFigure(page, KwFigureType::Line, centre,
                                   centre + KwVector(random.bounded(3000) - 1500.0, random.bounded(3000) - 1500.0));
        lockTo(line, 0, circle, centre);
        lesson.lines.append(line);
    }
    page->rebuildParentDependencies();
    lesson.canvas->repaint();
    return true;
}

// A figure drawn with the window's tool: a drag from the first point to the second, then
// clicks at the others while the figure wants more; the select tool taken again.
KwFigure *drawWithTool(KwDraw *window, const QString &tool, const QVector<QPoint> &points)
{
    KwDrawWidget *page = pageOf(window);
    QWidget *canvas = window->drawCollection();
    const int before = page->figures().size();
    window->toolAction(tool)->trigger();
    drag(canvas, points.at(0), points.at(1));
    for (int i = 2; i < points.size() && page->figureUnderCreation(); ++i)
        clickAt(canvas, points.at(i));
    if (page->figureUnderCreation()) {
        moveTo(canvas, points.last());
        QTest::mouseDClick(canvas, Qt::LeftButton, Qt::NoModifier, points.last());
    }
    window->toolAction(QStringLiteral("toolSelect"))->trigger();
    page->clearSelection();
    return page->figures().size() > before ? page->figures().at(page->figures().size() - 1) : nullptr;
}

// The hung lesson page with the kinds a reshaping drag treats apart among its figures,
// over and under the rest: a group (a rectangle, a circle by its diameter and an extended
// line drawn at another zoom), two Venn diagrams, a rounded rectangle, a polygon, a
// statistics graph and the text box.
struct ShapesLesson : HungLesson
{
    QVector<KwFigure *> shapes;
};

bool makeShapesLesson(ShapesLesson &lesson, QRandomGenerator &random)
{
    if (!makeHungLesson(lesson, random, 8))
        return false;
    KwDraw *window = lesson.window.get();
    KwDrawWidget *page = lesson.page;
    const auto somewhere = [&] { return QPoint(80 + random.bounded(600), 60 + random.bounded(360)); };
    const auto near = [&](const QPoint &p) { return p + QPoint(random.bounded(160) + 60, random.bounded(120) + 50); };
    window->incZoom();
    KwFigure *extended = drawWithTool(window, QStringLiteral("toolLineExtended"),
                                      {QPoint(100, 300), QPoint(300, 360), QPoint(700, 480), QPoint(40, 282)});
    window->decZoom();
    QPoint at = somewhere();
    KwFigure *rectangle = drawWithTool(window, QStringLiteral("toolRectangle"), {at, near(at)});
    at = somewhere();
    KwFigure *circle = drawWithTool(window, QStringLiteral("toolCircleDiameter"), {at, near(at)});
    if (!extended || !rectangle || !circle)
        return false;
    // A line hung on a member's corner, drawn over the group, and a dimension on its ends.
    const KwVector rectangleCorner = rectangle->controlPoints().position(2);
    KwFigure *onMember = addFigure(page, KwFigureType::Line, rectangleCorner,
                                   pagePoint(page, near(page->toWidget(rectangleCorner))));
    lockTo(onMember, 0, rectangle, rectangleCorner);
    KwFigure *dimension = addFigure(page, KwFigureType::Dimension, rectangleCorner,
                                    onMember->controlPoints().position(1));
    lockTo(dimension, 0, onMember, onMember->controlPoints().position(0));
    lockTo(dimension, 1, onMember, onMember->controlPoints().position(1));
    page->rebuildParentDependencies();
    page->setSelection({extended, rectangle, circle});
    page->groupFreeingLinks();
    if (page->selectedFigures().size() != 1 || !page->selectedFigures().at(0)->isGroup())
        return false;
    lesson.shapes.append(page->selectedFigures().at(0));
    page->clearSelection();
    // Grouping kept what hangs on the members.
    if (onMember->controlPoints().at(0).dependency().parentID1() != int(rectangle->uniqueId()))
        return false;
    for (const QString &tool : {QStringLiteral("toolVenn2"), QStringLiteral("toolVenn3"),
                                QStringLiteral("toolRectangleRounded")}) {
        at = somewhere();
        if (KwFigure *figure = drawWithTool(window, tool, {at, near(at)}))
            lesson.shapes.append(figure);
    }
    at = somewhere();
    if (KwFigure *polygon = drawWithTool(window, QStringLiteral("toolPolygon"),
                                         {at, near(at), near(at) + QPoint(-120, 40), at + QPoint(-30, 90)}))
        lesson.shapes.append(polygon);
    KwFigStat *graph = placeStatFigure(page, 8);
    if (!graph)
        return false;
    const KwVector corner = pagePoint(page, QPoint(460, 300));
    KwTest::place(*graph, {corner, corner + KwVector(220 * page->resolution(), 0),
                           corner + KwVector(220 * page->resolution(), 160 * page->resolution()),
                           corner + KwVector(0, 160 * page->resolution())});
    graph->refreshData();
    lesson.shapes.append(graph);
    // A line drawn last, over everything, to be dropped on the circles.
    at = somewhere();
    lesson.shapes.append(drawWithTool(window, QStringLiteral("toolLine"), {at, near(at)}));
    for (KwFigure *figure : page->figures()) {
        if (qobject_cast<KwFigText *>(figure))
            lesson.shapes.append(figure);
    }
    page->rebuildParentDependencies();
    page->setTool(0);
    lesson.canvas->repaint();
    return lesson.shapes.size() == 8;
}

// The pause a hand gives between a press and its first move: the event loop runs until
// the page has made what the drag needs.
bool pauseAfterPress(KwDrawWidget *page)
{
    QElapsedTimer waited;
    waited.start();
    while (page->isPreparingDrag() && waited.elapsed() < 10000)
        QCoreApplication::processEvents();
    return !page->isPreparingDrag();
}

} // namespace

class TestDrawStillPicture : public QObject
{
    Q_OBJECT

private:
    KwTestDialogs m_dialogs;

private slots:
    void initTestCase()
    {
        KwDialogs::setInstance(&m_dialogs);
        KwTest::resetGlobals();
    }
    void cleanupTestCase() { KwDialogs::setInstance(nullptr); }

    void dragFramesAreTheFullPaint();
    void firstFramesComeFromTheShownPicture_data();
    void firstFramesComeFromTheShownPicture();
    void lineFarOffThePage();
    void savedPageKeepsItsPicture_data();
    void savedPageKeepsItsPicture();
    void hungFiguresDraggedAtRandom_data();
    void hungFiguresDraggedAtRandom();
    void keysPaintWhatTheyChange_data();
    void keysPaintWhatTheyChange();
    void statisticsGraphsStandWhileOneIsDragged();
    void commandsShowWhatTheyChange_data();
    void commandsShowWhatTheyChange();
    void layersLaidOverTheMovingFigures_data();
    void layersLaidOverTheMovingFigures();
    void pressLeavesTheDragsPicturesToThePause_data();
    void pressLeavesTheDragsPicturesToThePause();
};

// On the lesson page, random drags (from a fixed seed) of
// that line's end, of the line whole, and of other figures: each frame, with the still
// figures taken from their kept picture, is the frame painted in full. After each drag its
// release, a pick of another figure and a click away from every figure (which empties the
// selection) paint from the picture the drag left, none making it again, and each shows
// what the full paint shows.
void TestDrawStillPicture::dragFramesAreTheFullPaint()
{
    QRandomGenerator random(20261219);
    LessonPage lesson;
    QVERIFY(makeLessonPage(lesson, random));
    KwDraw *window = lesson.window.get();
    QWidget *canvas = lesson.canvas;
    KwDrawWidget *page = lesson.page;
    KwFigure *line = lesson.line;
    KwFigure *hanging = lesson.hanging;

    const QList<KwFigure *> others = {page->figures().at(5), page->figures().at(6),
                                      page->figures().at(80), page->figures().at(page->figures().size() - 1)};
    // Where a press takes the figure whole: on its outline, off its handles.
    const auto onOutline = [](const KwFigure *figure) {
        const KwVector a = figure->controlPoints().position(0);
        const KwVector b = figure->controlPoints().position(1);
        if (figure->type() == KwFigureType::Line)
            return (a + b) * 0.5;
        if (figure->type() == KwFigureType::CircleCentreRadius)
            return a + KwVector((b - a).x - (b - a).y, (b - a).x + (b - a).y) * std::sqrt(0.5);
        return (a + figure->controlPoints().position(3)) * 0.5;
    };
    int frames = 0;
    for (int round = 0; round < 6; ++round) {
        // Line's end, the line whole, another figure whole.
        const int kind = round < 3 ? round : int(random.bounded(3));
        KwFigure *dragged = kind == 2 ? others.at(random.bounded(others.size())) : line;
        page->setSelection({dragged});
        canvas->repaint();
        const QPoint from = kind == 0 ? page->toWidget(line->controlPoints().position(1))
                                      : page->toWidget(onOutline(dragged));
        moveTo(canvas, from);
        QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, from);
        // Another figure may be taken by a handle of its own as well.
        QVERIFY2(page->dragState() == (kind == 0 ? KwDrawWidget::DragControlPoint
                                                   : KwDrawWidget::DragMove)
                     || (kind == 2 && page->dragState() == KwDrawWidget::DragControlPoint),
                 qPrintable(QStringLiteral("round %1: drag state %2").arg(round).arg(page->dragState())));
        QPoint at = from;
        for (int step = 0; step < 5; ++step) {
            at += QPoint(int(random.bounded(41)) - 20, int(random.bounded(41)) - 20);
            moveTo(canvas, at, Qt::LeftButton);
            // Grabbed, and as painted into the window's backing store (under the system
            // clip of the canvas's part of the window).
            const auto grabFrames = [&] {
                const QImage grabbed = canvas->grab().toImage();
                canvas->repaint();
                const QImage window = canvas->screen()->grabWindow(canvas->window()->winId()).toImage();
                return qMakePair(grabbed, window);
            };
            const auto kept = grabFrames();
            QVERIFY(page->hasStillPicture());
            page->setKeepsStillFigures(false);
            const auto full = grabFrames();
            page->setKeepsStillFigures(true);
            for (const QString &difference : {firstDifference(kept.first, full.first),
                                              firstDifference(kept.second, full.second)}) {
                if (!difference.isEmpty()) {
                    KwTest::saveImage(kept.second, QStringLiteral("stillpicture-kept"));
                    KwTest::saveImage(full.second, QStringLiteral("stillpicture-full"));
                }
                QVERIFY2(difference.isEmpty(),
                         qPrintable(QStringLiteral("round %1, move %2: %3").arg(round).arg(step).arg(difference)));
            }
            if (round == 0 && step == 4)
                KwTest::saveImage(window->grab().toImage(), QStringLiteral("stillpicture-drag"));
            ++frames;
        }

        // Each step after the drag, and what the selection then holds.
        const QPoint away(canvas->width() - 20, 60);
        KwFigure *other = others.at(random.bounded(others.size()));
        if (other == dragged)
            other = line;
        const QPoint onOther = page->toWidget(onOutline(other));
        // Each step up to the third undo paints from the picture the drag left. The undo
        // after it steps back over the round before's drag (another figure's, or at the
        // start the text box's creation), and it and the redos after it make the picture
        // again where that step changed other figures.
        const struct
        {
            const char *name;
            std::function<void()> act;
            bool selects;
            bool samePicture = true;
        } steps[] = {
            // Released off the last move: the release itself moves a dragged end there.
            {"release", [&] { QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, at + QPoint(7, -5)); }, true},
            {"pick", [&] {
                 moveTo(canvas, onOther);
                 QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, onOther);
             }, true},
            {"click away", [&] {
                 moveTo(canvas, away);
                 QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, away);
             }, false},
            {"undo", [&] { page->undo(); }, false},
            {"redo", [&] { page->redo(); }, false},
            {"undo", [&] { page->undo(); }, false},
            {"undo again", [&] { page->undo(); }, false, false},
            {"redo", [&] { page->redo(); }, false, false},
            {"redo again", [&] { page->redo(); }, false, false},
        };
        for (const auto &step : steps) {
            const int builds = page->stillPictureBuilds();
            step.act();
            const QString where = QStringLiteral("round %1, %2").arg(round).arg(QLatin1String(step.name));
            QVERIFY2(page->dragState() == KwDrawWidget::DragIdle, qPrintable(where));
            QVERIFY2(page->selectedFigures().isEmpty() != step.selects, qPrintable(where));
            // As painted into the window's backing store, the picture the last frame left.
            const auto windowFrame = [&] {
                canvas->repaint();
                return canvas->screen()->grabWindow(canvas->window()->winId()).toImage();
            };
            const QImage kept = windowFrame();
            QVERIFY2(!step.samePicture || page->stillPictureBuilds() == builds,
                     qPrintable(where + QStringLiteral(": the picture was made again")));
            QVERIFY2(page->stillPictureIsSettled(), qPrintable(where));
            page->setKeepsStillFigures(false);
            const QImage full = windowFrame();
            page->setKeepsStillFigures(true);
            const QString difference = firstDifference(kept, full);
            if (!difference.isEmpty()) {
                KwTest::saveImage(kept, QStringLiteral("stillpicture-kept"));
                KwTest::saveImage(full, QStringLiteral("stillpicture-full"));
            }
            QVERIFY2(difference.isEmpty(), qPrintable(where + QStringLiteral(": ") + difference));
            // The window as it shows (a grab of its own would paint the page anew).
            if (round == 0 && (std::strcmp(step.name, "pick") == 0 || std::strcmp(step.name, "undo") == 0))
                KwTest::saveImage(kept, QStringLiteral("stillpicture-%1").arg(QLatin1String(step.name)));
        }
    }
    QCOMPARE(frames, 30);
    // The hanging line went with the end it hangs on.
    QVERIFY((hanging->controlPoints().position(0) - line->controlPoints().position(1)).length()
            < 1);
}

void TestDrawStillPicture::firstFramesComeFromTheShownPicture_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("second drag of the same end") << QStringList{"line end", "line end"};
    QTest::newRow("second drag after undoing the first") << QStringList{"line end", "undo", "line end"};
    QTest::newRow("figure under the others") << QStringList{"lowest line", "lowest line"};
    QTest::newRow("circle a point hangs on") << QStringList{"circle end", "circle", "circle end"};
    QTest::newRow("line another hangs on, then its end") << QStringList{"line", "line end"};
    QTest::newRow("one figure, another, the first again")
        << QStringList{"line end", "lowest line", "circle", "line end"};
}

// A drag on the lesson page, with a circle and a point on its outline among the figures,
// begins where the window already shows the page: its first frame makes the still
// figures' picture from the one shown, painting again only where the lifted figures and
// those above them reached, not every figure; so does each later drag, of the same
// figures or of others, and an undo between them. Every first frame, the frames after
// it, the release and the undo show pixel for pixel what painting every figure shows.
void TestDrawStillPicture::firstFramesComeFromTheShownPicture()
{
    QFETCH(QStringList, steps);
    QRandomGenerator random(20261220);
    LessonPage lesson;
    KwFigure *circle = nullptr;
    KwFigure *point = nullptr;
    QVERIFY(makeLessonPage(lesson, random, [&](KwDraw *window) {
        KwDrawWidget *page = pageOf(window);
        circle = addFigure(page, KwFigureType::CircleCentreRadius, pagePoint(page, QPoint(560, 400)),
                           pagePoint(page, QPoint(640, 400)));
        window->toolAction(QStringLiteral("toolMarkedPoint"))->trigger();
        clickAt(window->drawCollection(), page->toWidget(circle->controlPoints().position(0)
                                                         + KwVector(0, -(circle->controlPoints().position(1)
                                                                         - circle->controlPoints().position(0)).length())));
        point = page->figures().at(page->figures().size() - 1);
    }));
    QWidget *canvas = lesson.canvas;
    KwDrawWidget *page = lesson.page;
    QVERIFY(point && point != circle && point->type() == KwFigureType::MarkedPoint);
    QCOMPARE(point->controlPoints().at(0).dependency().parentID1(), int(circle->uniqueId()));
    KwFigure *lowest = page->figures().at(1);
    QCOMPARE(lowest->type(), int(KwFigureType::Line));
    const KwVector pointBefore = point->controlPoints().position(0);

    // The window's frame from the kept picture, and where it differs from the full paint.
    QImage kept;
    const auto differenceFromFullPaint = [&] {
        kept = windowFrame(canvas);
        page->setKeepsStillFigures(false);
        const QImage full = windowFrame(canvas);
        page->setKeepsStillFigures(true);
        const QString difference = firstDifference(kept, full);
        if (!difference.isEmpty()) {
            KwTest::saveImage(kept, QStringLiteral("stillpicture-kept"));
            KwTest::saveImage(full, QStringLiteral("stillpicture-full"));
        }
        return difference;
    };
    for (int s = 0; s < steps.size(); ++s) {
        const QString &step = steps.at(s);
        const QString where = QStringLiteral("step %1 (%2)").arg(s).arg(step);
        if (step == QLatin1String("undo")) {
            const int builds = page->stillPictureBuilds();
            page->undo();
            const QString difference = differenceFromFullPaint();
            QVERIFY2(difference.isEmpty(), qPrintable(where + QStringLiteral(": ") + difference));
            QVERIFY2(page->stillPictureBuilds() == builds, qPrintable(where));
            continue;
        }
        const bool whole = !step.endsWith(QLatin1String(" end"));
        KwFigure *figure = step.startsWith(QLatin1String("lowest")) ? lowest
                           : step.startsWith(QLatin1String("circle")) ? circle
                                                                      : lesson.line;
        const KwVector a = figure->controlPoints().position(0);
        const KwVector b = figure->controlPoints().position(1);
        // A line whole at its middle, a circle whole on its outline across from its handle,
        // or a little round from there where another figure's end, middle or crossing
        // lies under the pointer (the press would take that figure).
        KwVector grip = !whole ? b : figure == circle ? a - (b - a) : (a + b) * 0.5;
        page->setSelection({figure});
        if (whole && figure == circle) {
            for (int turn = 0; turn < 36; ++turn) {
                const double t = M_PI + turn * M_PI / 18.0;
                const KwVector r = b - a;
                grip = a + KwVector(r.x * std::cos(t) - r.y * std::sin(t), r.x * std::sin(t) + r.y * std::cos(t));
                moveTo(canvas, page->toWidget(grip) + QPoint(1, 0));
                moveTo(canvas, page->toWidget(grip));
                if (lesson.window->statusBar()->currentMessage().startsWith(QStringLiteral("Point on figure")))
                    break;
            }
        }
        canvas->repaint();
        const int builds = page->stillPictureBuilds();
        const QPoint from = page->toWidget(grip);
        moveTo(canvas, from);
        QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, from);
        // A press off the figure's handles picks again what lies there, which may be
        // another figure taken by a handle of its own.
        QVERIFY2(page->dragState() == KwDrawWidget::DragControlPoint
                     || (whole && page->dragState() == KwDrawWidget::DragMove),
                 qPrintable(QStringLiteral("%1: drag state %2").arg(where).arg(page->dragState())));
        canvas->repaint();
        QPoint at = from;
        for (int move = 0; move < 3; ++move) {
            at += QPoint(int(random.bounded(41)) - 20, int(random.bounded(41)) - 20);
            moveTo(canvas, at, Qt::LeftButton);
            const QString difference = differenceFromFullPaint();
            QVERIFY2(difference.isEmpty(),
                     qPrintable(QStringLiteral("%1, move %2: %3").arg(where).arg(move).arg(difference)));
            if (move == 0) {
                QVERIFY2(page->stillPictureBuilds() == builds,
                         qPrintable(where + QStringLiteral(": the first frame painted every figure")));
                if (s == steps.size() - 1)
                    KwTest::saveImage(kept, QStringLiteral("stillpicture-first-frame-%1")
                                                       .arg(QString::fromLatin1(QTest::currentDataTag())
                                                                .replace(QLatin1Char(' '), QLatin1Char('-'))
                                                                .remove(QLatin1Char(','))));
            }
        }
        QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, at);
        const QString difference = differenceFromFullPaint();
        QVERIFY2(difference.isEmpty(), qPrintable(where + QStringLiteral(", released: ") + difference));
        QVERIFY2(page->stillPictureBuilds() == builds, qPrintable(where + QStringLiteral(", released")));
    }
    // What hangs on the circle went with it.
    if (steps.contains(QStringLiteral("circle")))
        QVERIFY((point->controlPoints().position(0) - pointBefore).length() > 1);
}

void TestDrawStillPicture::savedPageKeepsItsPicture_data()
{
    QTest::addColumn<bool>("textBox");
    QTest::newRow("lines and circles") << false;
    QTest::newRow("with a text box") << true;
}

// File > Save draws the page's thumbnail for the history. The figures only read while
// they paint for it, so the page keeps the picture it shows, and the drag right after the
// save needs no new one; a text box, laid out for the thumbnail and again for the screen,
// has the page painted afresh. Every frame is the full paint either way.
void TestDrawStillPicture::savedPageKeepsItsPicture()
{
    QFETCH(bool, textBox);
    QRandomGenerator random(20261221);
    LessonPage lesson;
    QVERIFY(makeLessonPage(lesson, random));
    KwDrawWidget *page = lesson.page;
    QWidget *canvas = lesson.canvas;
    if (!textBox) {
        for (int i = page->figures().size() - 1; i >= 0; --i) {
            KwFigure *figure = page->figures().at(i);
            if (qobject_cast<KwFigText *>(figure)) {
                page->setSelection({figure});
                page->deleteSelection();
            }
        }
        page->setSelection({});
    }
    QTemporaryDir folder;
    m_dialogs.fileNames = QStringList{folder.filePath(QStringLiteral("lesson.kwdx"))};
    page->setSelection({lesson.line});
    canvas->repaint();
    const int builds = page->stillPictureBuilds();
    lesson.window->action(KwMainWindow::FileSave)->trigger();
    QVERIFY(QFileInfo::exists(folder.filePath(QStringLiteral("lesson.kwdx"))));
    QVERIFY(!lesson.window->localStore().getRecord(page->id()).thumbImage().isNull());

    const QPoint from = page->toWidget(lesson.line->controlPoints().position(1));
    moveTo(canvas, from);
    QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, from);
    moveTo(canvas, from + QPoint(30, 20), Qt::LeftButton);
    const QImage kept = windowFrame(canvas);
    QCOMPARE(page->stillPictureBuilds() == builds, !textBox);
    page->setKeepsStillFigures(false);
    const QString difference = firstDifference(kept, windowFrame(canvas));
    page->setKeepsStillFigures(true);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, from + QPoint(30, 20));
}

KW_TEST_MAIN(TestDrawStillPicture)
// A line whose other end lies far off the page: its selection, its reach and the frames
// of a drag of its near end stay inside int (the sanitizers stop an overflow) and are the
// full paint.
void TestDrawStillPicture::lineFarOffThePage()
{
    QRandomGenerator random(20261220);
    LessonPage lesson;
    QVERIFY(makeLessonPage(lesson, random));
    KwDrawWidget *page = lesson.page;
    QWidget *canvas = lesson.canvas;
    KwFigure *far = addFigure(page, KwFigureType::Line, pagePoint(page, QPoint(300, 200)),
                              KwVector(-2.0e13, -5.4e13));
    page->rebuildParentDependencies();
    page->setSelection({far});
    canvas->repaint();
    const QPoint from = page->toWidget(far->controlPoints().position(0));
    moveTo(canvas, from);
    QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, from);
    QCOMPARE(page->dragState(), KwDrawWidget::DragControlPoint);
    QPoint at = from;
    for (int step = 0; step < 3; ++step) {
        at += QPoint(7, 5);
        moveTo(canvas, at, Qt::LeftButton);
        const QImage kept = windowFrame(canvas);
        QVERIFY(page->hasStillPicture());
        page->setKeepsStillFigures(false);
        const QImage full = windowFrame(canvas);
        page->setKeepsStillFigures(true);
        const QString difference = firstDifference(kept, full);
        QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("move %1: %2").arg(step).arg(difference)));
    }
    QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, at);
    canvas->repaint();
}

void TestDrawStillPicture::hungFiguresDraggedAtRandom_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<QStringList>("grips");
    QTest::newRow("circles whole") << 20270101u << QStringList{"circle"};
    QTest::newRow("free ends of hung lines") << 20270103u << QStringList{"line end"};
    QTest::newRow("all of them, undone and redone") << 20270104u << QStringList{"any"};
    // On a page with a group, Venn diagrams, a rounded rectangle, a polygon, a statistics
    // graph and the text box among the hung lines and circles: any point of any figure,
    // and each of the drags that once showed lines in pieces or at their old place.
    QTest::newRow("points of every kind, undone and redone") << 2u << QStringList{"point"};
    QTest::newRow("the reshaping drags found wrong")
        << 6u << QStringList{"group 2", "line end onto a circle", "venn 1", "rounded 2", "circle 0", "graph 2", "text whole"};
}

// Circles with lines hung on their centres over the whole lesson page, dragged at random
// (from a fixed seed): whole, by the handle that sets the radius, or a hung line by its
// free end; on the page with every kind of shape, any figure by any of its points.
// Every frame, the release and each undo and redo show pixel for pixel what painting
// every figure shows. The first frame of each drag of the hung lesson makes its pictures
// from the one the window shows, painting again only what meets the tiles the moving
// figures reached and reach, not the figures between the circle and its lines in paint
// order.
void TestDrawStillPicture::hungFiguresDraggedAtRandom()
{
    QFETCH(quint32, seed);
    QFETCH(QStringList, grips);
    QRandomGenerator random(seed);
    // A grip "kind point" takes that figure's point; "point" any figure's, at random.
    const bool shapes = grips.first() == QLatin1String("point") || grips.first().contains(QLatin1Char(' '));
    ShapesLesson lesson;
    QVERIFY(shapes ? makeShapesLesson(lesson, random) : makeHungLesson(lesson, random, 12));
    QWidget *canvas = lesson.canvas;
    KwDrawWidget *page = lesson.page;
    const int figureCount = page->figures().size();

    QImage kept;
    const auto differenceFromFullPaint = [&] {
        kept = windowFrame(canvas);
        page->setKeepsStillFigures(false);
        const QImage full = windowFrame(canvas);
        page->setKeepsStillFigures(true);
        const QString difference = firstDifference(kept, full);
        if (!difference.isEmpty()) {
            KwTest::saveImage(kept, QStringLiteral("stillpicture-kept"));
            KwTest::saveImage(full, QStringLiteral("stillpicture-full"));
        }
        return difference;
    };
    // The shape lesson's figures by the names the grips give them.
    const auto shapeNamed = [&](const QString &name) -> KwFigure * {
        if (name == QLatin1String("circle"))
            return lesson.circles.at(random.bounded(lesson.circles.size()));
        const int type = name == QLatin1String("group") ? KwFigureType::Group
                         : name == QLatin1String("venn")    ? KwFigureType::Venn2
                         : name == QLatin1String("rounded") ? KwFigureType::RectangleRounded
                         : name == QLatin1String("graph")   ? KwFigureType::StatGraph
                         : name == QLatin1String("text")    ? KwFigureType::Text
                                                            : KwFigureType::Line;
        for (KwFigure *figure : lesson.shapes) {
            if (figure->type() == type)
                return figure;
        }
        return nullptr;
    };
    QVector<KwFigure *> anyShape = lesson.shapes;
    anyShape += lesson.circles;
    anyShape += lesson.lines;
    QStringList done;
    int firstFramePaints = 0;
    const int drags = shapes && grips.size() > 1 ? grips.size() : shapes ? 8 : 5;
    for (int drag = 0; drag < drags; ++drag) {
        const QString grip = grips.size() > 1 ? grips.at(drag)
                             : grips.first() != QLatin1String("any")
                                 ? grips.first()
                                 : QStringList{"circle", "radius", "line end"}.at(random.bounded(3));
        KwFigure *figure = nullptr;
        KwVector at;
        if (shapes) {
            // By the named point, or by any point of any figure.
            const QStringList words = grip.split(QLatin1Char(' '));
            figure = grip == QLatin1String("point") ? anyShape.at(random.bounded(anyShape.size()))
                     : grip.startsWith(QLatin1String("line end")) ? shapeNamed(QStringLiteral("line"))
                                                                  : shapeNamed(words.first());
            QVERIFY2(figure, qPrintable(grip));
            const int point = grip == QLatin1String("point") ? int(random.bounded(figure->controlPoints().size()))
                              : grip.startsWith(QLatin1String("line end")) ? 1
                                                                           : words.last().toInt();
            // A text box has no handles: it is taken whole at its middle.
            at = words.last() == QLatin1String("whole")
                     ? (figure->controlPoints().position(0) + figure->controlPoints().position(2)) * 0.5
                     : figure->controlPoints().position(point);
        } else {
            figure = grip == QLatin1String("line end") ? lesson.lines.at(random.bounded(lesson.lines.size()))
                                                       : lesson.circles.at(random.bounded(lesson.circles.size()));
            const KwVector a = figure->controlPoints().position(0);
            const KwVector b = figure->controlPoints().position(1);
            // A circle whole on its outline across from its handle, else the handle.
            at = grip == QLatin1String("circle") ? a - (b - a) : b;
        }
        const bool whole = grip == QLatin1String("circle") || grip.endsWith(QLatin1String("whole"));
        // A press off the figure's handles picks anew, nearest first: it may take another.
        // A figure taken whole by name is pressed where the press keeps it.
        QPoint from;
        for (int tries = 0; tries < (whole && grips.size() > 1 ? 12 : 1); ++tries) {
            if (tries > 0)
                QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, from);
            page->setSelection({figure});
            canvas->repaint();
            from = page->toWidget(at) + QPoint((tries + 2) % 4 - 2, (tries + 4) / 4 % 3 - 1) * 6;
            moveTo(canvas, from);
            QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, from);
            if (page->selectedFigures() == QList<KwFigure *>{figure})
                break;
        }
        if (grips.size() > 1) {
            // Each named drag takes its figure by that point.
            QVERIFY2(page->dragState() == (whole ? KwDrawWidget::DragMove : KwDrawWidget::DragControlPoint)
                         && page->selectedFigures() == QList<KwFigure *>{figure},
                     qPrintable(grip));
        } else if (page->selectedFigures() != QList<KwFigure *>{figure}) {
            QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, from);
            continue;
        }
        const QString where = QStringLiteral("drag %1 (%2 of %3, point %4; before: %5)")
                                  .arg(drag).arg(grip, figure->className()).arg(page->handleIndex())
                                  .arg(done.join(QStringLiteral(", ")));
        done << QStringLiteral("%1 point %2").arg(figure->className()).arg(page->handleIndex());
        // A small circle's outline lies near its centre's handle, which a press there takes;
        // a figure pressed off its handles is taken whole.
        QVERIFY2(page->dragState() == KwDrawWidget::DragControlPoint
                     || ((whole || grip == QLatin1String("point")) && page->dragState() == KwDrawWidget::DragMove),
                 qPrintable(where));
        canvas->repaint();
        QVERIFY2(pauseAfterPress(page), qPrintable(where));
        const int builds = page->stillPictureBuilds();
        QPoint to = from;
        const int moves = shapes ? 5 : 4;
        for (int move = 0; move < moves; ++move) {
            const int paints = page->stillPictureFigurePaints();
            const int reach = shapes ? 81 : 61;
            to += QPoint(int(random.bounded(reach)) - reach / 2, int(random.bounded(reach)) - reach / 2);
            // Dropped on a circle's outline (where its radius handle lies): the end hangs there.
            if (move == moves - 1 && (grip == QLatin1String("line end onto a circle")
                                      || (grip == QLatin1String("point") && random.bounded(2))))
                to = page->toWidget(lesson.circles.at(random.bounded(lesson.circles.size()))->controlPoints().position(1));
            moveTo(canvas, to, Qt::LeftButton);
            const QString difference = differenceFromFullPaint();
            QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("%1, move %2: %3").arg(where).arg(move).arg(difference)));
            if (move == 0 && !shapes) {
                QVERIFY2(page->stillPictureBuilds() == builds, qPrintable(where + QStringLiteral(": first frame built")));
                firstFramePaints = std::max(firstFramePaints, page->stillPictureFigurePaints() - paints);
                QVERIFY2(page->stillPictureFigurePaints() - paints < figureCount / 3,
                         qPrintable(QStringLiteral("%1: the first frame painted %2 of %3 figures")
                                        .arg(where).arg(page->stillPictureFigurePaints() - paints).arg(figureCount)));
            }
        }
        QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, to);
        QString difference = differenceFromFullPaint();
        QVERIFY2(difference.isEmpty(), qPrintable(where + QStringLiteral(", released: ") + difference));
        if (drag == 0)
            KwTest::saveImage(kept, QStringLiteral("stillpicture-hung-%1").arg(QString::fromLatin1(QTest::currentDataTag())
                                                                                 .replace(QLatin1Char(' '), QLatin1Char('-'))
                                                                                 .remove(QLatin1Char(','))));
        if ((grips.first() == QLatin1String("any") || grips.first() == QLatin1String("point")) && random.bounded(2)) {
            done << QStringLiteral("undo, redo");
            page->undo();
            difference = differenceFromFullPaint();
            QVERIFY2(difference.isEmpty(), qPrintable(where + QStringLiteral(", undone: ") + difference));
            page->redo();
            difference = differenceFromFullPaint();
            QVERIFY2(difference.isEmpty(), qPrintable(where + QStringLiteral(", redone: ") + difference));
        }
    }
    if (shapes)
        return;
    QVERIFY(firstFramePaints > 0);
    // What hangs on a circle went with it.
    for (KwFigure *line : lesson.lines) {
        const GADDependency &d = line->controlPoints().at(0).dependency();
        const KwFigure *circle = nullptr;
        for (KwFigure *c : lesson.circles) {
            if (int(c->uniqueId()) == d.parentID1())
                circle = c;
        }
        QVERIFY(circle);
        QVERIFY((line->controlPoints().position(0) - circle->controlPoints().position(0)).length() < 1);
    }
}

void TestDrawStillPicture::keysPaintWhatTheyChange_data()
{
    QTest::addColumn<QString>("selected");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("moves");
    QTest::newRow("bare Control") << "circle" << int(Qt::Key_Control) << int(Qt::ControlModifier) << false;
    QTest::newRow("bare Shift") << "circle" << int(Qt::Key_Shift) << int(Qt::ShiftModifier) << false;
    QTest::newRow("a letter on a circle") << "circle" << int(Qt::Key_Q) << 0 << false;
    QTest::newRow("Right on a hung line") << "hung line" << int(Qt::Key_Right) << 0 << false;
    QTest::newRow("D with nothing selected") << "nothing" << int(Qt::Key_D) << 0 << false;
    QTest::newRow("Right on a circle") << "circle" << int(Qt::Key_Right) << 0 << true;
    QTest::newRow("Shift+Up on a circle") << "circle" << int(Qt::Key_Up) << int(Qt::ShiftModifier) << true;
}

// Keys typed on the window over the hung lesson page. A key that changes no figure (a bare
// modifier, a letter, an arrow on a line that hangs by its end, D, a key posted on to the
// scroll area) paints no figure: the window shows the picture it showed. An arrow that
// moves a circle and the lines hung on it paints those and what they cover and covered, as
// a drag does, and Ctrl+Z typed then takes the step back the same way. Each shows pixel
// for pixel what painting every figure shows.
void TestDrawStillPicture::keysPaintWhatTheyChange()
{
    QFETCH(QString, selected);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, moves);
    QRandomGenerator random(20270110);
    HungLesson lesson;
    QVERIFY(makeHungLesson(lesson, random, 12));
    KwDraw *window = lesson.window.get();
    QWidget *canvas = lesson.canvas;
    KwDrawWidget *page = lesson.page;
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    canvas->setFocus();
    KwFigure *circle = lesson.circles.at(3);
    KwFigure *figure = selected == QLatin1String("circle") ? circle
                       : selected == QLatin1String("hung line") ? lesson.lines.at(3)
                                                                : nullptr;
    page->setSelection(figure ? QList<KwFigure *>{figure} : QList<KwFigure *>{});
    const auto positions = [&] {
        QVector<KwVector> all;
        for (const KwFigure *f : page->figures()) {
            for (int i = 0; i < f->controlPoints().size(); ++i)
                all.append(f->controlPoints().position(i));
        }
        return all;
    };
    const auto samePositions = [](const QVector<KwVector> &x, const QVector<KwVector> &y) {
        if (x.size() != y.size())
            return false;
        for (int i = 0; i < x.size(); ++i) {
            if ((x.at(i) - y.at(i)).length() > 0)
                return false;
        }
        return true;
    };
    const QVector<KwVector> before = positions();
    const int steps = page->undoStack()->currentStep();
    windowFrame(canvas);
    const int builds = page->stillPictureBuilds();
    const int paints = page->stillPictureFigurePaints();
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : canvas;
    QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    const QImage shown = windowFrame(canvas);
    QCOMPARE(page->stillPictureBuilds(), builds);
    QCOMPARE(samePositions(positions(), before), !moves);
    QCOMPARE(page->undoStack()->currentStep(), steps + (moves ? 1 : 0));
    if (moves) {
        QVERIFY2(page->stillPictureFigurePaints() - paints < page->figures().size() / 2,
                 qPrintable(QStringLiteral("%1 of %2 figures painted").arg(page->stillPictureFigurePaints() - paints)
                                .arg(page->figures().size())));
    } else {
        QCOMPARE(page->stillPictureFigurePaints(), paints);
    }
    page->setKeepsStillFigures(false);
    QString difference = firstDifference(shown, windowFrame(canvas));
    page->setKeepsStillFigures(true);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    if (!moves)
        return;
    KwTest::saveImage(shown, QStringLiteral("stillpicture-key-") + KwTest::rowTag());
    // Ctrl+Z typed, its Control first: the step goes back as the arrow came.
    QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier);
    const QImage undone = windowFrame(canvas);
    QCOMPARE(page->undoStack()->currentStep(), steps);
    QVERIFY(samePositions(positions(), before));
    QCOMPARE(page->stillPictureBuilds(), builds);
    page->setKeepsStillFigures(false);
    difference = firstDifference(undone, windowFrame(canvas));
    page->setKeepsStillFigures(true);
    QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("undone: ") + difference));
}

// Six statistics graphs on the page, one dragged over the others: the graphs that stand
// are not laid out again by the snap rebuild of each move, and the dragged one is laid out
// for each new frame with the digest of its options taken when they last changed, not at
// every move. Every frame and the release show what painting every figure shows.
void TestDrawStillPicture::statisticsGraphsStandWhileOneIsDragged()
{
    auto window = makeShownWindow();
    QVERIFY(window);
    KwDrawWidget *page = pageOf(window.get());
    QWidget *canvas = window->drawCollection();
    const int kinds[] = {8, 2, 3, 8, 2, 10};
    QVector<KwFigStat *> graphs;
    for (int i = 0; i < 6; ++i) {
        KwFigStat *graph = placeStatFigure(page, kinds[i]);
        QVERIFY(graph);
        const KwVector corner = pagePoint(page, QPoint(40 + (i % 3) * 260, 30 + (i / 3) * 220));
        const KwVector size(250 * page->resolution(), 200 * page->resolution());
        KwTest::place(*graph, {corner, corner + KwVector(size.x, 0), corner + size, corner + KwVector(0, size.y)});
        graph->refreshData();
        graphs.append(graph);
    }
    page->setTool(0);
    canvas->repaint();
    KwFigStat *dragged = graphs.at(4);
    const QRect frame = dragged->graphRect();
    const QPoint from = page->toWidget(KwVector((frame.left() + frame.width() / 2) * page->resolution(),
                                                (frame.top() + frame.height() / 2) * page->resolution()));
    clickAt(canvas, from);
    QCOMPARE(page->selectedFigures(), QList<KwFigure *>{dragged});
    QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, from);
    QCOMPARE(page->dragState(), int(KwDrawWidget::DragMove));
    canvas->repaint();
    QVector<int> layouts;
    for (const KwFigStat *graph : graphs)
        layouts.append(graph->view().layoutsMade());
    const int digests = dragged->view().optionsDigests();
    QPoint to = from;
    for (int move = 1; move <= 4; ++move) {
        to = from + QPoint(-60 * move, -25 * move);
        moveTo(canvas, to, Qt::LeftButton);
        const QImage kept = windowFrame(canvas);
        page->setKeepsStillFigures(false);
        const QString difference = firstDifference(kept, windowFrame(canvas));
        page->setKeepsStillFigures(true);
        QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("move %1: %2").arg(move).arg(difference)));
        for (int i = 0; i < graphs.size(); ++i) {
            const int made = graphs.at(i)->view().layoutsMade() - layouts.at(i);
            if (graphs.at(i) == dragged)
                QVERIFY2(made >= move && made <= 2 * move, qPrintable(QStringLiteral("%1 layouts").arg(made)));
            else
                QVERIFY2(made == 0, qPrintable(QStringLiteral("move %1: graph %2 laid out %3 times").arg(move).arg(i).arg(made)));
        }
        QCOMPARE(dragged->view().optionsDigests(), digests);
        if (move == 2)
            KwTest::saveImage(kept, QStringLiteral("stillpicture-statistics-drag"));
    }
    QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, to);
    const QImage released = windowFrame(canvas);
    page->setKeepsStillFigures(false);
    QVERIFY(firstDifference(released, windowFrame(canvas)).isEmpty());
    page->setKeepsStillFigures(true);
    QCOMPARE(dragged->view().optionsDigests(), digests);
    QVERIFY((dragged->graphRect().topLeft() - frame.topLeft()).manhattanLength() > 100);
}

void TestDrawStillPicture::commandsShowWhatTheyChange_data()
{
    QTest::addColumn<QStringList>("commands");
    QTest::newRow("Lock Figures, then unlock") << QStringList{"lock", "unlock"};
    QTest::newRow("New Graphic") << QStringList{"new"};
    QTest::newRow("New Graphic, Undo") << QStringList{"new", "undo"};
    QTest::newRow("Clone Current Graphic") << QStringList{"clone"};
    QTest::newRow("New Graphic, back to the first page") << QStringList{"new", "first page"};
    QTest::newRow("New Graphic, a refused Open") << QStringList{"new", "refused open"};
}

// Commands given while the information tip of a selected circle shows: what the window
// shows right after each (its pending paints done, nothing more) is what painting the
// whole window again shows, the film strip included. Lock Figures greys the handles at
// once; a new page, a clone, an undo there and a refused Open show no tip of the first
// page's circle, and the tip is hidden.
void TestDrawStillPicture::commandsShowWhatTheyChange()
{
    QFETCH(QStringList, commands);
    auto window = makeShownWindow();
    QVERIFY(window);
    KwDrawWidget *first = pageOf(window.get());
    QWidget *canvas = window->drawCollection();
    KwFigure *circle = addFigure(first, KwFigureType::CircleCentreRadius, pagePoint(first, QPoint(300, 260)),
                                 pagePoint(first, QPoint(400, 260)));
    first->rebuildParentDependencies();
    clickAt(canvas, QPoint(400, 260));
    QCOMPARE(first->selectedFigures(), QList<KwFigure *>{circle});
    moveTo(canvas, QPoint(300, 362));
    QVERIFY(!shownTip(window.get()).isEmpty());
    const auto shownNow = [&] {
        QCoreApplication::processEvents();
        return window->screen()->grabWindow(window->winId()).toImage();
    };
    const auto paintedAgain = [&] {
        for (QWidget *widget : window->findChildren<QWidget *>())
            widget->update();
        return shownNow();
    };
    shownNow();
    for (const QString &command : commands) {
        if (command == QLatin1String("lock") || command == QLatin1String("unlock")) {
            // A checked action: each trigger turns it over.
            window->secondaryAction(KwDrawActionTable::Secondary::LockFigures)->trigger();
            QCOMPARE(circle->editData()->isLocked(), command == QLatin1String("lock"));
        } else if (command == QLatin1String("new")) {
            window->action(KwMainWindow::NewGraphic)->trigger();
        } else if (command == QLatin1String("clone")) {
            window->action(KwMainWindow::CloneGraphic)->trigger();
        } else if (command == QLatin1String("undo")) {
            window->action(KwMainWindow::EditUndo)->trigger();
        } else if (command == QLatin1String("first page")) {
            window->drawCollection()->changeSelection(first);
        } else if (command == QLatin1String("refused open")) {
            // A file no reader takes: the window keeps its document.
            QTemporaryDir folder;
            QFile file(folder.filePath(QStringLiteral("not a drawing.kwd")));
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write("KwD2 not a drawing") > 0);
            file.close();
            m_dialogs.fileNames = QStringList{file.fileName()};
            m_dialogs.answer = QMessageBox::Discard;
            window->action(KwMainWindow::FileOpen)->trigger();
            m_dialogs.answer = -1;
            QVERIFY(m_dialogs.messages.last().startsWith(QStringLiteral("Load Error")));
        }
        const QImage shown = shownNow();
        const QString difference = firstDifference(shown, paintedAgain());
        if (!difference.isEmpty())
            KwTest::saveImage(shown, QStringLiteral("stillpicture-command-") + KwTest::rowTag());
        QVERIFY2(difference.isEmpty(), qPrintable(command + QStringLiteral(": ") + difference));
        if (pageOf(window.get()) != first) {
            // A new page: no ink of the first page's tip over its grid, in the part of the
            // page the scroll area shows (short of its scroll bars; the film strip shows
            // with the second page).
            const QWidget *shownPart = window->drawCollection()->scrollArea();
            const QRect page = QRect(shownPart->mapTo(window.get(), QPoint(0, 0)), shownPart->size())
                                   .adjusted(2, 2, -20, -20);
            QVERIFY2(shownTip(window.get()).isEmpty(), qPrintable(command));
            const QRect ink = KwTest::inkBox(shown, page, 100);
            if (!ink.isNull())
                KwTest::saveImage(shown, QStringLiteral("stillpicture-command-") + KwTest::rowTag());
            if (command != QLatin1String("clone"))
                QVERIFY2(ink.isNull(), qPrintable(QStringLiteral("%1: ink at %2, %3").arg(command).arg(ink.x()).arg(ink.y())));
        }
    }
    KwTest::saveImage(shownNow(), QStringLiteral("stillpicture-command-") + KwTest::rowTag());
}

void TestDrawStillPicture::layersLaidOverTheMovingFigures_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<QString>("dragged");
    QTest::newRow("lowest line") << 20270201u << QStringLiteral("bottom");
    QTest::newRow("line in the middle") << 20270202u << QStringLiteral("middle");
    QTest::newRow("topmost line") << 20270203u << QStringLiteral("top");
    QTest::newRow("lowest circle, lines hung on it in the middle and at the top")
        << 20270204u << QStringLiteral("hung");
}

// A random page of lines and circles crossing one another, one of them dragged by a
// handle: the lowest, one in the middle or the topmost in paint order, or the lowest
// circle with lines hung on its centre from the middle and the top of the order, so that
// still figures lie under, between and over what moves. The press makes the pictures of
// the still figures; every frame, the first included, paints only what moves (runs of
// still figures between are laid over as pictures), reads no settings file, and shows
// within one level per channel what painting every figure shows; so does the release.
void TestDrawStillPicture::layersLaidOverTheMovingFigures()
{
    QFETCH(quint32, seed);
    QFETCH(QString, dragged);
    QRandomGenerator random(seed);
    GADSettings::setAttractionMode(0);
    auto window = makeShownWindow();
    QVERIFY(window);
    KwDrawWidget *page = pageOf(window.get());
    QWidget *canvas = window->drawCollection();
    page->setTool(0);
    const auto somewhere = [&] {
        return pagePoint(page, QPoint(60 + random.bounded(800), 40 + random.bounded(560)));
    };
    const int count = 160;
    QVector<KwFigure *> moving;
    KwFigure *circle = nullptr;
    for (int i = 0; i < count; ++i) {
        const KwVector a = somewhere();
        const KwVector b = a + KwVector(random.bounded(5000) - 2500.0, random.bounded(5000) - 2500.0);
        const bool line = dragged == QLatin1String("hung") ? i != 0 : i % 2 == 0 || i == count - 1;
        KwFigure *figure = addFigure(page, line ? KwFigureType::Line : KwFigureType::CircleCentreRadius, a,
                                     line ? b : a + (b - a) * 0.2);
        if (i == 0 && !line)
            circle = figure;
    }
    if (circle) {
        for (int at : {count / 2, count / 2 + 1, count - 1}) {
            KwFigure *line = page->figures().at(at);
            lockTo(line, 0, circle, circle->controlPoints().position(0));
        }
    }
    page->rebuildParentDependencies();
    page->grid().setShown(true);
    const int index = dragged == QLatin1String("bottom") ? 0 : dragged == QLatin1String("middle") ? count / 2
                                                                                                  : count - 1;
    KwFigure *figure = circle ? circle : page->figures().at(index);
    QCOMPARE(figure->type(), int(circle ? KwFigureType::CircleCentreRadius : KwFigureType::Line));
    page->setSelection({figure});
    canvas->repaint();

    const QPoint from = page->toWidget(figure->controlPoints().position(circle ? 0 : 1));
    moveTo(canvas, from);
    QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, from);
    QCOMPARE(page->dragState(), int(KwDrawWidget::DragControlPoint));
    canvas->repaint();
    QVERIFY(pauseAfterPress(page));
    const int builds = page->stillPictureBuilds();
    const int openings = KwSettingsReadBatch::readerOpenings();
    const int movingCount = circle ? 4 : 1;
    int tips = 0;
    QPoint to = from;
    for (int move = 0; move < 5; ++move) {
        const int paints = page->stillPictureFigurePaints();
        to += QPoint(int(random.bounded(61)) - 30, int(random.bounded(61)) - 30);
        moveTo(canvas, to, Qt::LeftButton);
        const QImage kept = windowFrame(canvas);
        const QString where = QStringLiteral("move %1").arg(move);
        QCOMPARE(page->stillPictureFigurePaints() - paints, movingCount);
        page->setKeepsStillFigures(false);
        const QImage full = windowFrame(canvas);
        page->setKeepsStillFigures(true);
        const QString difference = firstDifference(kept, full);
        if (!difference.isEmpty()) {
            KwTest::saveImage(kept, QStringLiteral("stillpicture-kept"));
            KwTest::saveImage(full, QStringLiteral("stillpicture-full"));
        }
        QVERIFY2(difference.isEmpty(), qPrintable(where + QStringLiteral(": ") + difference));
        if (move == 2)
            KwTest::saveImage(kept, QStringLiteral("stillpicture-layers-") + KwTest::rowTag());
        // The tip tells of the figure as this move left it: what filling it afresh shows.
        KwAnnotationRelay *relay = qobject_cast<KwDrawCollection *>(canvas)->annotationRelay();
        if (relay && relay->isTipDisplayed()) {
            KwAnnotation fresh;
            figure->attachInfoAnnotation(&fresh, page->toPage(to));
            QTextDocument shown, expected;
            shown.setHtml(static_cast<KwAnnotation *>(relay->tipAnnotation())->shownHtml());
            expected.setHtml(fresh.shownHtml());
            QCOMPARE(shown.toPlainText(), expected.toPlainText());
            ++tips;
        }
    }
    QCOMPARE(page->stillPictureBuilds(), builds);
    QCOMPARE(KwSettingsReadBatch::readerOpenings(), openings);
    QVERIFY(tips > 0);
    QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, to);
    const QImage released = windowFrame(canvas);
    page->setKeepsStillFigures(false);
    const QString difference = firstDifference(released, windowFrame(canvas));
    page->setKeepsStillFigures(true);
    QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("released: ") + difference));
    QCOMPARE(page->stillPictureBuilds(), builds);
    // What hangs on the circle went with it.
    for (int at : {count / 2, count / 2 + 1, count - 1}) {
        if (circle)
            QVERIFY((page->figures().at(at)->controlPoints().position(0) - circle->controlPoints().position(0)).length() < 1);
    }
}


void TestDrawStillPicture::pressLeavesTheDragsPicturesToThePause_data()
{
    QTest::addColumn<bool>("whole");
    QTest::addColumn<QString>("after");
    for (bool whole : {false, true}) {
        const QString how = whole ? QStringLiteral("whole, ") : QStringLiteral("by its end, ");
        QTest::newRow(qPrintable(how + QStringLiteral("a click"))) << whole << QStringLiteral("click");
        QTest::newRow(qPrintable(how + QStringLiteral("moved at once"))) << whole << QStringLiteral("move");
        QTest::newRow(qPrintable(how + QStringLiteral("moved after a pause"))) << whole << QStringLiteral("pause");
    }
}

// The lowest of 120 crossing lines, picked, pressed by its end or whole: the press and its
// paint paint no figure into the drag's pictures (the selection shows at once). A click's
// release leaves them unmade, however long the page then waits. A drag whose first move
// comes before the page had a pause makes them in that move and paints only the line in
// the next; after a pause every move paints only the line. Every frame is what painting
// every figure gives.
void TestDrawStillPicture::pressLeavesTheDragsPicturesToThePause()
{
    QFETCH(bool, whole);
    QFETCH(QString, after);
    QRandomGenerator random(20270301u);
    GADSettings::setAttractionMode(0);
    auto window = makeShownWindow();
    QVERIFY(window);
    KwDrawWidget *page = pageOf(window.get());
    QWidget *canvas = window->drawCollection();
    page->setTool(0);
    for (int i = 0; i < 120; ++i) {
        const KwVector a = pagePoint(page, QPoint(60 + random.bounded(800), 40 + random.bounded(560)));
        addFigure(page, KwFigureType::Line, a,
                  a + KwVector(random.bounded(5000) - 2500.0, random.bounded(5000) - 2500.0));
    }
    page->rebuildParentDependencies();
    KwFigure *line = page->figures().at(0);
    page->setSelection({line});
    canvas->repaint();
    const KwVector a = line->controlPoints().position(0), b = line->controlPoints().position(1);
    const QPoint from = page->toWidget(whole ? a + (b - a) * 0.4 : b);
    moveTo(canvas, from);
    const int paints = page->stillPictureFigurePaints();
    QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, from);
    QCOMPARE(page->dragState(), int(whole ? KwDrawWidget::DragMove : KwDrawWidget::DragControlPoint));
    canvas->repaint();
    QCOMPARE(page->stillPictureFigurePaints(), paints);
    QVERIFY(page->isPreparingDrag());
    if (after == QLatin1String("click")) {
        QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, from);
        QVERIFY(!page->isPreparingDrag());
        QTest::qWait(50);
        canvas->repaint();
        QCOMPARE(page->stillPictureFigurePaints(), paints);
        QCOMPARE(page->selectedFigures(), QList<KwFigure *>{line});
        return;
    }
    if (after == QLatin1String("pause"))
        QVERIFY(pauseAfterPress(page));
    QPoint to = from;
    for (int move = 0; move < 3; ++move) {
        const int before = page->stillPictureFigurePaints();
        to += QPoint(7, 5);
        moveTo(canvas, to, Qt::LeftButton);
        QVERIFY(!page->isPreparingDrag());
        const QImage kept = windowFrame(canvas);
        if (move > 0 || after == QLatin1String("pause"))
            QCOMPARE(page->stillPictureFigurePaints() - before, 1);
        page->setKeepsStillFigures(false);
        const QString difference = firstDifference(kept, windowFrame(canvas));
        page->setKeepsStillFigures(true);
        QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("move %1: %2").arg(move).arg(difference)));
    }
    QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, to);
    QVERIFY((line->controlPoints().position(1) - b).length() > 1);
}

#include "tst_drawstillpicture.moc"
