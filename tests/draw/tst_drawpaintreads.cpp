#include "kwtest.h"
#include "kwtestdamage.h"
#include "kwtestglobals.h"
#include "kwdrawtestcontrols.h"
#include "kwdrawtestgalleries.h"
#include "kwdrawtestgraph.h"
#include "kwdrawtestpage.h"

#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwdrawwidget.h"
#include "draw/canvas/kwgrapheditortoolbar.h"
#include "draw/window/kwdraw.h"

#include "figures/framework/kwdrawingstyle.h"
#include "figures/framework/gadfactory.h"
#include "figures/framework/kwfigure.h"
#include "figures/framework/kwfigurekind.h"
#include "figures/framework/kwfiguretypes.h"
#include "figures/graph/kwfiggraph.h"
#include "graph/scene/kwgraphscene.h"
#include "figures/objects3d/kwfig3dobject.h"
#include "figures/instruments/kwfiggriddot.h"
#include "figures/regions/kwfigclickregion.h"
#include "figurestext/kwfigannotation.h"
#include "figurestext/kwfigtext.h"
#include "graph/plane/kwplane5.h"
#include "graph/space/kw3delement.h"
#include "graph/view/kwgraphview.h"
#include "graph/widget/kwgraphwidget.h"

#include "foundation/record/kwrecord.h"
#include "foundation/seams/kwdialogs.h"
#include "foundation/seams/kwkeyboard.h"
#include "text/editor/kwtexteditor.h"

#include <QtCore/QFileInfo>
#include <QtCore/QScopeGuard>
#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>
#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QToolBar>

#include <cmath>
#include <memory>

namespace {

using namespace KwDrawTest;

QString text(const KwVector &p)
{
    return QStringLiteral("(%1, %2)").arg(p.x).arg(p.y);
}

KwFigure *figureAt(KwDrawWidget *page, int i)
{
    return i < page->figures().size() ? page->figures().at(i) : nullptr;
}

// The page's record as a save writes it, figure by figure.
QString pageRecord(KwDrawWidget *page)
{
    return page->recordText(KwRecord::WriteVerbose);
}

// A parent figure drawn with its tool, a figure hanging on it, and the control point of
// the parent a user drags.
struct Scene
{
    KwFigure *parent = nullptr;
    KwFigure *child = nullptr;
    int dragged = 0;
};

// A circle and a line from a point left of it ending on its upper touching point.
Scene tangentOnACircle(KwDrawWidget *page, QWidget *widget)
{
    page->setTool(8);
    drag(widget, QPoint(300, 250), QPoint(360, 250));
    KwFigure *circle = figureAt(page, 0);
    if (!circle)
        return {};
    const KwVector c = circle->controlPoints().position(0);
    const double r = (circle->controlPoints().position(1) - c).length();
    page->setTool(1);
    const QPoint from(100, 250);
    const KwVector p(page->toPage(from).x(), page->toPage(from).y());
    const KwVector touching = upperTouchingPoint(c, r, p);
    drag(widget, from, page->toWidget(touching) + QPoint(2, -3));
    return {circle, figureAt(page, 1), 1};
}

// A line, and a second one started on its midpoint.
Scene midpointOnALine(KwDrawWidget *page, QWidget *widget)
{
    page->setTool(1);
    drag(widget, QPoint(100, 300), QPoint(400, 300));
    KwFigure *line = figureAt(page, 0);
    if (!line)
        return {};
    const KwVector middle =
        (line->controlPoints().position(0) + line->controlPoints().position(1)) * 0.5;
    drag(widget, page->toWidget(middle) + QPoint(2, 2), QPoint(260, 450));
    return {line, figureAt(page, 1), 1};
}

// A triangle (its base dragged, its apex clicked), and the label the page adds to it.
Scene labelOnATriangle(KwDrawWidget *page, QWidget *widget)
{
    page->setTool(int(KwFigureType::TriangleScalene));
    drag(widget, QPoint(150, 400), QPoint(400, 400));
    clickAt(widget, QPoint(260, 220));
    KwFigure *triangle = figureAt(page, 0);
    if (!triangle || triangle->type() != int(KwFigureType::TriangleScalene))
        return {};
    page->setTool(0);
    page->setSelection({triangle});
    page->addAnnotation();
    page->clearSelection();
    // The label hangs on the apex, the point the user drags.
    return {triangle, figureAt(page, 1), 2};
}

// What can be read of every figure of the page through its accessors, figure by figure.
QString accessorState(KwDrawWidget *page)
{
    QStringList lines;
    for (KwFigure *figure : page->figures()) {
        QString line = QStringLiteral("%1 %2: mode %3 changed %4 stale %5 handles %6 scale %7")
                           .arg(figure->type())
                           .arg(figure->name())
                           .arg(figure->drawMode())
                           .arg(figure->isChanged())
                           .arg(figure->needsUpdate())
                           .arg(figure->showHandles())
                           .arg(figure->controlPoints().scale());
        if (auto *graph = qobject_cast<KwFigGraph *>(figure)) {
            const KwPlane5 &plane = graph->scene().plane();
            line += QStringLiteral(" graph %1 plane %2 %3 %4 %5").arg(graph->scene().view().layoutKey())
                        .arg(plane.screenLeft()).arg(plane.screenTop()).arg(plane.screenRight()).arg(plane.screenBottom());
        }
        if (auto *object = qobject_cast<KwFig3DObject *>(figure)) {
            QStringList order;
            for (const Kw3DElement *e : object->space().drawingList())
                order << QString::number(e->kind()) + QLatin1Char('@') + QString::number(e->depth(), 'g', 17);
            line += QStringLiteral(" space ") + order.join(QLatin1Char(' '));
        }
        if (auto *paper = qobject_cast<KwFigGridDot *>(figure))
            line += QStringLiteral(" prepared %1").arg(paper->isPaintPrepared());
        if (auto *box = qobject_cast<KwFigText *>(figure))
            line += QStringLiteral(" text %1x%2 editing %3 editor (%4, %5, %6, %7)")
                        .arg(box->textWidth())
                        .arg(box->textHeight())
                        .arg(box->isEditing())
                        .arg(box->editorRect().x())
                        .arg(box->editorRect().y())
                        .arg(box->editorRect().width())
                        .arg(box->editorRect().height());
        lines << line;
    }
    return lines.join('\n');
}


// What an annotation figure's paint reads: its frame and anchor line as placed, the size
// of its text, the zoom and text it was laid out with, and whether its text is laid out
// for a paint on the page's screen at the page's zoom.
QString annotationState(KwDrawWidget *page, const KwFigAnnotation *label)
{
    const KwAnnotation &a = label->annotation();
    QImage screen(1, 1, QImage::Format_ARGB32_Premultiplied);
    screen.setDotsPerMeterX(qRound(page->logicalDpiX() / 0.0254));
    screen.setDotsPerMeterY(qRound(page->logicalDpiY() / 0.0254));
    QPainter painter(&screen);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.scale(page->viewScale(), page->viewScale());
    const double zoom = 1.0 / label->controlPoints().usableScale();
    return QStringLiteral("rect (%1, %2, %3, %4) text %5x%6 line %7 %8 zoom %9 laid out for the screen %10\n%11")
        .arg(a.rect().x())
        .arg(a.rect().y())
        .arg(a.rect().width())
        .arg(a.rect().height())
        .arg(a.textSize().width)
        .arg(a.textSize().height)
        .arg(text(a.lineAnchorEnd()), text(a.lineFrameEnd()))
        .arg(a.zoom())
        .arg(a.isLaidOutFor(&painter, zoom, label->style().renderFlag()))
        .arg(a.shownHtml());
}

} // namespace

// A figure is painted from what it holds: painting it twice with nothing changed between
// leaves it as it was, and what hangs on a figure is in its place after the drag that
// moved it, before any paint.
class TestDrawPaintReads : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { KwDialogs::setInstance(&m_dialogs); }
    void init() { KwTest::resetGlobals(); }
    void cleanup() { KwKeyboard::clearOverride(); }

    void dragThenPaintTwice_data();
    void dragThenPaintTwice();
    void changeThenPaintTwice_data();
    void changeThenPaintTwice();
    void graphEditorFollowsTheSelectionNotThePaint();
    void graphPaintedAroundAnExportStaysAsLaidOut();
    void outputPathsLeaveThePageAsShown_data();
    void outputPathsLeaveThePageAsShown();
    void annotationLaidOutBeforeThePaint_data();
    void annotationLaidOutBeforeThePaint();
    void everyKindPaintedTwice_data();
    void everyKindPaintedTwice();
    void cleanupTestCase() { m_kindWindow.reset(); }

private:
    SilentDialogs m_dialogs;
    // One window for the rows of every kind.
    std::unique_ptr<KwDraw> m_kindWindow;
    QImage m_emptyPage;
};

void TestDrawPaintReads::dragThenPaintTwice_data()
{
    QTest::addColumn<QString>("scene");
    QTest::newRow("tangent on a circle") << QStringLiteral("circle");
    QTest::newRow("midpoint on a line") << QStringLiteral("line");
    QTest::newRow("label on a triangle") << QStringLiteral("triangle");
}

void TestDrawPaintReads::dragThenPaintTwice()
{
    QFETCH(QString, scene);
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    const Scene s = scene == QLatin1String("circle") ? tangentOnACircle(page, widget)
                    : scene == QLatin1String("line") ? midpointOnALine(page, widget)
                                                     : labelOnATriangle(page, widget);
    QVERIFY(s.parent && s.child);
    QCOMPARE(page->figures().size(), 2);
    const GADDependency link = s.child->controlPoints().at(0).dependency().isFree()
                                   ? s.child->controlPoints().at(1).dependency()
                                   : s.child->controlPoints().at(0).dependency();
    QVERIFY2(!link.isFree(), "the second figure hangs on nothing");
    QCOMPARE(link.parentID1(), int(s.parent->uniqueId()));

    // The user drags the parent's control point with the select tool.
    page->setTool(0);
    page->clearSelection();
    const KwVector grip = s.parent->controlPoints().position(s.dragged);
    const QPoint from = page->toWidget(grip);
    const QPoint to = from + QPoint(40, 30);
    page->setSelection({s.parent});
    drag(widget, from, to);
    QVERIFY2(!((s.parent->controlPoints().position(s.dragged) - grip).length() < 1),
             qPrintable(text(s.parent->controlPoints().position(s.dragged))));

    const QString dragged = pageRecord(page);
    const QImage first = widget->grab().toImage();
    const QString once = pageRecord(page);
    const QImage second = widget->grab().toImage();
    const QString twice = pageRecord(page);
    KwTest::saveImage(second, QStringLiteral("draw_paint_reads_") + scene);
    QVERIFY2(KwTest::firstDifference(dragged.split('\n'), once.split('\n')).isEmpty(),
             qPrintable(KwTest::firstDifference(dragged.split('\n'), once.split('\n'))));
    QCOMPARE(twice, once);
    QCOMPARE(second, first);

    // The hanging figure is where its link puts it.
    if (scene == QLatin1String("circle")) {
        const KwVector c = s.parent->controlPoints().position(0);
        const double r = (s.parent->controlPoints().position(1) - c).length();
        const KwVector s0 = s.child->controlPoints().position(0);
        const KwVector d = s.child->controlPoints().position(1) - s0;
        const KwVector w = c - s0;
        const double distance = std::fabs(d.x * w.y - d.y * w.x) / d.length();
        QVERIFY2(std::fabs(distance - r) < 1, qPrintable(QStringLiteral("%1 %2").arg(distance).arg(r)));
    } else if (scene == QLatin1String("line")) {
        const KwVector middle =
            (s.parent->controlPoints().position(0) + s.parent->controlPoints().position(1)) * 0.5;
        QVERIFY2((s.child->controlPoints().position(0) - middle).length() < 1,
                 qPrintable(text(s.child->controlPoints().position(0)) + text(middle)));
    } else {
        // The label's anchor went with the apex it hangs on.
        const KwVector apex = s.parent->controlPoints().position(2);
        QVERIFY2((s.child->controlPoints().position(0) - apex).length() < 1,
                 qPrintable(text(s.child->controlPoints().position(0)) + text(apex)));
    }
}

void TestDrawPaintReads::changeThenPaintTwice_data()
{
    QTest::addColumn<QString>("scene");
    QTest::addColumn<double>("zoom");
    QTest::newRow("dot paper") << QStringLiteral("dots") << 0.0;
    QTest::newRow("dot paper at one pixel per unit") << QStringLiteral("dots") << 1.0;
    QTest::newRow("grid paper") << QStringLiteral("grid") << 0.0;
    QTest::newRow("click region in a dragged triangle") << QStringLiteral("region") << 0.0;
    QTest::newRow("text box with an equation") << QStringLiteral("text") << 0.0;
    QTest::newRow("text box with an equation, zoomed") << QStringLiteral("text") << 1.5;
    QTest::newRow("function graph and 3-D object") << QStringLiteral("graph and object") << 0.0;
    QTest::newRow("function graph and 3-D object, zoomed") << QStringLiteral("graph and object") << 1.5;
    QTest::newRow("function graph turned 3-D from the page") << QStringLiteral("graph 3-D") << 0.0;
}

// A figure made with its tool in the window and changed once (its dialog, a zoom, a drag
// of what lies around it) is ready for the paint: painting it twice changes nothing that
// its record or its accessors show, and shows the same pixels.
void TestDrawPaintReads::changeThenPaintTwice()
{
    QFETCH(QString, scene);
    QFETCH(double, zoom);
    auto window = makeWindow();
    window->resize(1000, 800);
    KwDrawWidget *page = pageOf(window.get());
    auto *widget = qobject_cast<KwDrawCollection *>(window->drawCollection());
    QVERIFY(widget);
    QPoint seed;
    KwFigText *box = nullptr;
    KwFigGraph *graph = nullptr;
    KwFig3DObject *object = nullptr;
    if (scene == QLatin1String("graph and object")) {
        // y = x^2 and the first solid of the galleries, each dragged out with its tool.
        graph = addParabolaGraph(window.get(), QPoint(80, 80), QPoint(420, 380));
        graph->markGraphChanged();
        useFactoryGalleries(window.get());
        window->toolAction(QStringLiteral("tool3DObject"))->trigger();
        drag(widget, QPoint(500, 100), QPoint(800, 400));
        QCOMPARE(page->figures().size(), 2);
        object = qobject_cast<KwFig3DObject *>(page->figures().at(1));
        QVERIFY(object);
        window->toolAction(QStringLiteral("toolSelect"))->trigger();
        page->clearSelection();
        widget->grab();
        if (zoom > 0) {
            widget->setViewScale(zoom);
            QCOMPARE(page->viewScale(), zoom);
        }
    } else if (scene == QLatin1String("graph 3-D")) {
        // y = x^2 dragged out and shown, then turned 3-D by the page's graph command.
        graph = addParabolaGraph(window.get(), QPoint(80, 80), QPoint(420, 380));
        graph->markGraphChanged();
        window->toolAction(QStringLiteral("toolSelect"))->trigger();
        widget->grab();
        QVERIFY(!graph->scene().is3D());
        page->setSelection({graph});
        QVERIFY(QMetaObject::invokeMethod(page, "graph3D"));
        page->clearSelection();
    } else if (scene == QLatin1String("text")) {
        // Typed with the text tool: words, then an equation from the editor's button;
        // the editing ends with a click beside the box.
        window->toolAction(QStringLiteral("toolText"))->trigger();
        clickAt(widget, QPoint(150, 150));
        QVERIFY(page->isEditingText());
        auto *panel = window->findChild<KwTextEditor *>();
        QVERIFY(panel);
        box = qobject_cast<KwFigText *>(page->editedFigure());
        QVERIFY(box);
        panel->textEdit()->setFocus();
        QTest::keyClicks(panel->textEdit(), QStringLiteral("Area "));
        panel->equation()->click();
        QTest::keyClicks(panel->textEdit(), QStringLiteral("x^2+1/(2x)"));
        QVERIFY(box->style().html().contains(QLatin1String("underline")));
        window->toolAction(QStringLiteral("toolSelect"))->trigger();
        clickAt(widget, QPoint(800, 700));
        QVERIFY(!page->isEditingText());
        QVERIFY(!box->isEditing());
        QCOMPARE(box->style().text(), QStringLiteral("Area x^2+1/(2x)"));
        page->clearSelection();
        if (zoom > 0) {
            widget->setViewScale(zoom);
            QCOMPARE(page->viewScale(), zoom);
        }
    } else if (scene == QLatin1String("region")) {
        page->setTool(int(KwFigureType::TriangleScalene));
        drag(widget, QPoint(150, 400), QPoint(450, 400));
        clickAt(widget, QPoint(300, 150));
        QCOMPARE(page->figures().size(), 1);
        KwFigure *triangle = page->figures().at(0);
        currentDrawingStyle().fillColor = QColor(255, 200, 0);
        currentDrawingStyle().fillStyle = Qt::SolidPattern;
        window->toolAction(QStringLiteral("toolFloodFill"))->trigger();
        seed = QPoint(300, 330);
        clickAt(widget, seed);
        QCOMPARE(page->figures().size(), 2);
        QVERIFY(page->figures().at(1)->isClickRegion());
        // The change: the apex dragged up, the region's area grows with it.
        page->setTool(0);
        page->setSelection({triangle});
        drag(widget, page->toWidget(triangle->controlPoints().position(2)), QPoint(300, 100));
        page->clearSelection();
    } else {
        window->chooseTool(60);
        drag(widget, QPoint(150, 150), QPoint(650, 450));
        QCOMPARE(page->figures().size(), 1);
        auto *paper = qobject_cast<KwFigGridDot *>(page->figures().at(0));
        QVERIFY(paper);
        page->setTool(0);
        page->setSelection({paper});
        ControlDialogs dialogs;
        dialogs.drive = [&](QDialog *dialog) {
            auto *size = dialog->findChild<QLineEdit *>(QStringLiteral("majorSize"));
            QVERIFY(size);
            size->setText(QStringLiteral("4mm"));
            auto *style = dialog->findChild<QAbstractButton *>(scene == QLatin1String("dots") ? QStringLiteral("dots")
                                                                                              : QStringLiteral("grid"));
            QVERIFY(style);
            QTest::mouseClick(style, Qt::LeftButton);
        };
        KwDialogs::setInstance(&dialogs);
        page->editFigureProperties();
        KwDialogs::setInstance(&m_dialogs);
        QCOMPARE(dialogs.shown, QStringList{QStringLiteral("KwGridDotProperties")});
        QCOMPARE(paper->style().majorSize(), QStringLiteral("4mm"));
        QCOMPARE(paper->style().style(), scene == QLatin1String("dots") ? 0 : 1);
        page->clearSelection();
        if (zoom > 0) {
            widget->setViewScale(zoom);
            QCOMPARE(page->viewScale(), zoom);
        }
    }

    const QString record = pageRecord(page);
    const QString state = accessorState(page);
    if (scene == QLatin1String("dots") || scene == QLatin1String("grid"))
        QVERIFY2(state.contains(QStringLiteral("prepared 1")), qPrintable(state));
    const QImage first = widget->grab().toImage();
    const QString recordOnce = pageRecord(page);
    const QString stateOnce = accessorState(page);
    const QImage second = widget->grab().toImage();
    KwTest::saveImage(second, QStringLiteral("draw_paint_reads_") + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_'));
    QVERIFY2(KwTest::firstDifference(record.split('\n'), recordOnce.split('\n')).isEmpty(),
             qPrintable(KwTest::firstDifference(record.split('\n'), recordOnce.split('\n'))));
    QCOMPARE(pageRecord(page), recordOnce);
    QCOMPARE(stateOnce, state);
    QCOMPARE(accessorState(page), state);
    QCOMPARE(second, first);

    if (scene == QLatin1String("text")) {
        // Painted onto a device of twice the screen's resolution, as a print is: the
        // text shown stays as it was laid out for the screen.
        QImage printed(page->size(), QImage::Format_ARGB32_Premultiplied);
        printed.fill(Qt::white);
        const int screenDpi = page->logicalDpiX();
        printed.setDotsPerMeterX(qRound(screenDpi * 2 / 0.0254));
        printed.setDotsPerMeterY(qRound(screenDpi * 2 / 0.0254));
        {
            QPainter painter(&printed);
            page->setPaintDecorations(false);
            page->paintPage(&painter, QRect(QPoint(0, 0), page->size()));
            page->setPaintDecorations(true);
        }
        QCOMPARE(pageRecord(page), recordOnce);
        QCOMPARE(accessorState(page), state);
        const QImage third = widget->grab().toImage();
        KwTest::saveImage(printed, QStringLiteral("draw_paint_reads_text_printed"));
        QCOMPARE(third, first);
        // The text and its equation show inside the box, and the print holds ink too.
        const QRect shown = QRect(page->toWidget(box->controlPoints().position(0)),
                                  page->toWidget(box->controlPoints().position(2)))
                                .normalized()
                                .translated(page->mapTo(widget, QPoint(0, 0)));
        QVERIFY2(shown.width() > 60 && shown.height() > 10,
                 qPrintable(QStringLiteral("%1x%2").arg(shown.width()).arg(shown.height())));
        const auto darkIn = [](const QImage &image, const QRect &r) {
            int dark = 0;
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    dark += image.valid(x, y) && qGray(image.pixel(x, y)) < 128 ? 1 : 0;
            return dark;
        };
        QVERIFY2(darkIn(first, shown) > 100, qPrintable(QString::number(darkIn(first, shown))));
        QVERIFY2(darkIn(printed, printed.rect()) > 100, "the print shows no text");
        // The print lays the words and the equation out for its own resolution: the line
        // is twice as wide as on the screen, its runs side by side, not over each other.
        const QRect printedInk = KwTest::inkBox(printed);
        QVERIFY2(std::abs(printedInk.width() - 2 * box->textWidth()) < box->textWidth() / 5,
                 qPrintable(QStringLiteral("printed %1, on the screen %2")
                                .arg(printedInk.width())
                                .arg(box->textWidth())));
    } else if (scene == QLatin1String("graph and object")) {
        // Each figure's ink inside its frame as the page shows it, at the zoom given.
        const auto frameOf = [&](KwFigure *figure) {
            return QRect(page->toWidget(figure->controlPoints().position(0)),
                         page->toWidget(figure->controlPoints().position(2)))
                    .normalized()
                    .translated(page->mapTo(widget, QPoint(0, 0)))
                    .intersected(first.rect());
        };
        const auto darkIn = [&](const QRect &r) {
            int dark = 0;
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    dark += qGray(first.pixel(x, y)) < 120 ? 1 : 0;
            return dark;
        };
        const QRect graphFrame = frameOf(graph);
        const QRect objectFrame = frameOf(object);
        QVERIFY2(graphFrame.width() > 200 && objectFrame.width() > 150,
                 qPrintable(QStringLiteral("%1 %2").arg(graphFrame.width()).arg(objectFrame.width())));
        QVERIFY2(darkIn(graphFrame) > 500, qPrintable(QString::number(darkIn(graphFrame))));
        QVERIFY2(darkIn(objectFrame) > 2000, qPrintable(QString::number(darkIn(objectFrame))));
        // The curve passes through the graph's origin, where the layout placed it.
        const KwVector origin = graph->scene().plane().toScreen(0, 0) * graph->controlPoints().usableScale();
        const QPoint atOrigin = page->toWidget(origin) + page->mapTo(widget, QPoint(0, 0));
        QVERIFY2(darkIn(QRect(atOrigin - QPoint(3, 3), QSize(7, 7))) > 5,
                 qPrintable(QStringLiteral("%1,%2").arg(atOrigin.x()).arg(atOrigin.y())));
    } else if (scene == QLatin1String("graph 3-D")) {
        // The space is drawn inside the frame: its axes and grid and the curve in it.
        QVERIFY(graph->scene().is3D());
        QVERIFY(!graph->scene().space().drawingList().isEmpty());
        const QRect frame = QRect(page->toWidget(graph->controlPoints().position(0)),
                                  page->toWidget(graph->controlPoints().position(2)))
                                .normalized()
                                .translated(page->mapTo(widget, QPoint(0, 0)))
                                .intersected(first.rect());
        int dark = 0;
        for (int y = frame.top(); y <= frame.bottom(); ++y)
            for (int x = frame.left(); x <= frame.right(); ++x)
                dark += qGray(first.pixel(x, y)) < 120 ? 1 : 0;
        QVERIFY2(dark > 300, qPrintable(QString::number(dark)));
    } else if (scene == QLatin1String("region")) {
        // The fill reaches the grown area: above the old apex, beside the seed's marker.
        QCOMPARE(first.pixelColor(seed + QPoint(6, 0)), QColor(255, 200, 0));
        QCOMPARE(first.pixelColor(QPoint(300, 140)), QColor(255, 200, 0));
        QCOMPARE(first.pixelColor(QPoint(100, 600)), QColor(Qt::white));
    } else {
        // The paper's ink: many dark pixels inside its frame, none outside.
        int dark = 0;
        for (int y = 160; y < 440; ++y)
            for (int x = 160; x < 640; ++x)
                dark += qGray(first.pixel(x, y)) < 200 ? 1 : 0;
        QVERIFY2(dark > 500, qPrintable(QString::number(dark)));
    }
}

// The graph editor's toolbar shows while the one selected figure is a graph: a selection
// shows and hides it, a paint sends the window nothing.
void TestDrawPaintReads::graphEditorFollowsTheSelectionNotThePaint()
{
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    auto *collection = qobject_cast<KwDrawCollection *>(window->drawCollection());
    QVERIFY(collection);
    page->setTool(1);
    drag(collection, QPoint(100, 500), QPoint(300, 500));
    page->setTool(54);
    drag(collection, QPoint(100, 80), QPoint(500, 380));
    QCOMPARE(page->figures().size(), 2);
    KwFigure *line = page->figures().at(0);
    KwFigure *graph = page->figures().at(1);
    page->setTool(0);

    QSignalSpy shown(collection, &KwDrawPageCollection::showGraphEditor);
    QSignalSpy hidden(collection, &KwDrawPageCollection::hideGraphEditor);
    page->setSelection({graph});
    QVERIFY(shown.count() >= 1);
    QVERIFY(!window->graphEditorToolbar()->isHidden());
    shown.clear();
    hidden.clear();
    collection->grab();
    collection->grab();
    QCOMPARE(shown.count() + hidden.count(), 0);

    page->setSelection({line});
    QVERIFY(hidden.count() >= 1);
    QVERIFY(window->graphEditorToolbar()->isHidden());
    shown.clear();
    hidden.clear();
    collection->grab();
    QCOMPARE(shown.count() + hidden.count(), 0);
}

// A graph figure with a curve, a tangent and a label, painted by the window, then for an
// export and onto a device of another resolution, then by the window again: the page's
// record and the graph's own stay as the change left them, and the window shows the
// same pixels.
void TestDrawPaintReads::graphPaintedAroundAnExportStaysAsLaidOut()
{
    auto window = makeWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    KwFigGraph *figure = addParabolaGraph(window.get(), QPoint(100, 80), QPoint(500, 380));
    figure->markGraphChanged();
    KwGraphScene &g = figure->scene();
    window->toolAction(QStringLiteral("toolSelect"))->trigger();
    page->setSelection({figure});
    auto *toolbar = qobject_cast<KwGraphEditorToolbar *>(window->drawCollection()->graphEditorToolbar());
    QVERIFY(toolbar);
    auto *tangentButton = toolbar->findChild<QAbstractButton *>(QStringLiteral("tangentLine"));
    QVERIFY(tangentButton);
    tangentButton->click();
    const auto at = [&](double x, double y) {
        const KwVector drawing = g.plane().toScreen(x, y) * figure->controlPoints().usableScale();
        return page->toWidget(drawing) + page->mapTo(widget, QPoint(0, 0));
    };
    drag(widget, at(1, 1), at(3, 1));
    QCOMPARE(g.derivatives().size(), 1);
    toolbar->findChild<QAbstractButton *>(QStringLiteral("select"))->click();
    page->setSelection({figure});
    page->addAnnotation();
    page->clearSelection();
    QCOMPARE(page->figures().size(), 2);

    const QString laid = pageRecord(page);
    const QString model = g.model().toRecordText(KwRecord::WriteVerbose);
    QVERIFY(model.contains(QStringLiteral("y=x^2")));
    const auto unchanged = [&](const char *after) {
        const QString now = pageRecord(page);
        const QString nowModel = g.model().toRecordText(KwRecord::WriteVerbose);
        const QString pageDiff = KwTest::firstDifference(laid.split('\n'), now.split('\n'));
        const QString modelDiff = KwTest::firstDifference(model.split('\n'), nowModel.split('\n'));
        QVERIFY2(pageDiff.isEmpty(), qPrintable(QString::fromLatin1(after) + QStringLiteral(": ") + pageDiff));
        QVERIFY2(modelDiff.isEmpty(), qPrintable(QString::fromLatin1(after) + QStringLiteral(": ") + modelDiff));
    };
    const QImage first = widget->grab().toImage();
    unchanged("the first paint");
    QVERIFY(!QTest::currentTestFailed());

    // A picture for export at 300 dots per inch, as the program makes it (its painter
    // device has a resolution other than the screen's).
    const int screenDpi = g.view().layoutDpi();
    QVERIFY(screenDpi > 0);
    const QImage exported = page->render(300, 0, true, false, false, 0);
    QVERIFY(!exported.isNull());
    // And the page painted straight onto a device of three times the screen's resolution,
    // as a printer's: the graph is measured for that device.
    QImage printed(page->size(), QImage::Format_ARGB32_Premultiplied);
    printed.fill(Qt::white);
    printed.setDotsPerMeterX(qRound(screenDpi * 3 / 0.0254));
    printed.setDotsPerMeterY(qRound(screenDpi * 3 / 0.0254));
    {
        QPainter painter(&printed);
        page->setPaintDecorations(false);
        page->paintPage(&painter, QRect(QPoint(0, 0), page->size()));
        page->setPaintDecorations(true);
    }
    unchanged("the export and the print");
    QVERIFY(!QTest::currentTestFailed());
    QCOMPARE(g.view().layoutDpi(), screenDpi);
    const QImage second = widget->grab().toImage();
    unchanged("the second paint");
    KwTest::saveImage(second, QStringLiteral("draw_paint_reads_graph"));
    KwTest::saveImage(exported, QStringLiteral("draw_paint_reads_graph_export"));
    QCOMPARE(second, first);
    // The curve and the tangent show: the frame holds ink of more than the axes' black.
    int coloured = 0;
    for (int y = 0; y < second.height(); ++y)
        for (int x = 0; x < second.width(); ++x) {
            const QColor c = second.pixelColor(x, y);
            coloured += c.saturation() > 100 ? 1 : 0;
        }
    QVERIFY2(coloured > 200, qPrintable(QString::number(coloured)));
}

void TestDrawPaintReads::outputPathsLeaveThePageAsShown_data()
{
    QTest::addColumn<QString>("output");
    QTest::newRow("clipboard picture") << QStringLiteral("copy");
    QTest::newRow("picture export") << QStringLiteral("png");
    QTest::newRow("drawing export") << QStringLiteral("svg");
    QTest::newRow("print") << QStringLiteral("print");
}

// A page with a line, a circle, a text box holding an equation, a click region and a
// graph, the line selected, painted by the window, then for an output (the clipboard, a
// picture or drawing file, a print), then by the window again: the page's record, what
// its figures show through their accessors and where its icons answer stay as they
// were, and the window shows the same pixels.
void TestDrawPaintReads::outputPathsLeaveThePageAsShown()
{
    QFETCH(QString, output);
    auto window = makeWindow();
    window->resize(1000, 800);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    KwDrawWidget *page = pageOf(window.get());
    auto *widget = qobject_cast<KwDrawCollection *>(window->drawCollection());
    QVERIFY(widget);
    addParabolaGraph(window.get(), QPoint(550, 80), QPoint(950, 380))->markGraphChanged();
    QCOMPARE(page->figures().size(), 1);

    window->toolAction(QStringLiteral("toolText"))->trigger();
    clickAt(widget, QPoint(120, 100));
    QVERIFY(page->isEditingText());
    auto *panel = window->findChild<KwTextEditor *>();
    QVERIFY(panel);
    panel->textEdit()->setFocus();
    QTest::keyClicks(panel->textEdit(), QStringLiteral("Area "));
    panel->equation()->click();
    QTest::keyClicks(panel->textEdit(), QStringLiteral("x^2+1/(2x)"));
    window->toolAction(QStringLiteral("toolSelect"))->trigger();
    clickAt(widget, QPoint(520, 560));
    QVERIFY(!page->isEditingText());
    QCOMPARE(page->figures().size(), 2);

    page->setTool(int(KwFigureType::TriangleScalene));
    drag(widget, QPoint(150, 450), QPoint(450, 450));
    clickAt(widget, QPoint(300, 250));
    currentDrawingStyle().fillColor = QColor(255, 200, 0);
    currentDrawingStyle().fillStyle = Qt::SolidPattern;
    window->toolAction(QStringLiteral("toolFloodFill"))->trigger();
    const QPoint seed(300, 400);
    clickAt(widget, seed);
    QCOMPARE(page->figures().size(), 4);
    QVERIFY(page->figures().at(3)->isClickRegion());

    page->setTool(1);
    drag(widget, QPoint(100, 650), QPoint(500, 650));
    KwFigure *line = figureAt(page, 4);
    page->setTool(8);
    drag(widget, QPoint(750, 600), QPoint(820, 600));
    QCOMPARE(page->figures().size(), 6);
    window->toolAction(QStringLiteral("toolSelect"))->trigger();
    page->setSelection({line});

    const QString record = pageRecord(page);
    const QString state = accessorState(page);
    const auto icons = [page] {
        return text(page->deletePos()) + text(page->rotatePos()) + text(page->propertiesPos())
               + text(KwVector(page->rotationPivot().x(), page->rotationPivot().y()));
    };
    const QImage first = widget->grab().toImage();
    const QString shownIcons = icons();
    QCOMPARE(pageRecord(page), record);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    if (output == QLatin1String("copy")) {
        // The picture the clipboard gets, as the window's picture copy makes it.
        const QImage copied = widget->renderCurrentWithID(widget->copyResolution(), true, true, false, 0);
        QVERIFY(!KwTest::inkBox(copied).isNull());
        KwTest::saveImage(copied, QStringLiteral("draw_paint_reads_output_copy"));
    } else if (output == QLatin1String("png")) {
        const QString name = folder.filePath(QStringLiteral("page.png"));
        QVERIFY(widget->exportImage(name, QString(), true, true, 1));
        QVERIFY(!QImage(name).isNull());
        KwTest::saveImage(QImage(name), QStringLiteral("draw_paint_reads_output_png"));
    } else if (output == QLatin1String("svg")) {
        const QString name = folder.filePath(QStringLiteral("page.svg"));
        QVERIFY(widget->exportSvg(name, true));
        QVERIFY(QFileInfo(name).size() > 0);
    } else {
        QImage printed(widget->size() * 2, QImage::Format_ARGB32_Premultiplied);
        printed.fill(Qt::white);
        printed.setDotsPerMeterX(qRound(page->logicalDpiX() * 2 / 0.0254));
        printed.setDotsPerMeterY(qRound(page->logicalDpiY() * 2 / 0.0254));
        QPainter painter(&printed);
        QVERIFY(widget->paintCurrent(&painter));
        painter.end();
        QVERIFY(!KwTest::inkBox(printed).isNull());
        KwTest::saveImage(printed, QStringLiteral("draw_paint_reads_output_print"));
    }
    QVERIFY2(KwTest::firstDifference(record.split('\n'), pageRecord(page).split('\n')).isEmpty(),
             qPrintable(KwTest::firstDifference(record.split('\n'), pageRecord(page).split('\n'))));
    QCOMPARE(accessorState(page), state);
    const QImage second = widget->grab().toImage();
    KwTest::saveImage(second, QStringLiteral("draw_paint_reads_after_") + output);
    KwTest::saveImage(window->grab().toImage(), QStringLiteral("draw_paint_reads_window_after_") + output);
    QCOMPARE(pageRecord(page), record);
    QCOMPARE(accessorState(page), state);
    QCOMPARE(icons(), shownIcons);
    QCOMPARE(second, first);
    // What the page shows: the region's fill, the selected line's handles and icons.
    QCOMPARE(first.pixelColor(seed + QPoint(6, 0)), QColor(255, 200, 0));
    QVERIFY(!KwTest::inkBox(first, QRect(90, 640, 420, 20)).isNull());
}

void TestDrawPaintReads::annotationLaidOutBeforeThePaint_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("text typed") << QStringLiteral("typed");
    QTest::newRow("labelled vertex dragged") << QStringLiteral("moved");
    QTest::newRow("page zoomed") << QStringLiteral("zoomed");
}

// A label on a triangle, its text typed in place, then changed once (the text, the vertex
// it hangs on dragged, the page zoomed): before the first paint it is laid out and placed
// as the screen shows it, two paints leave it so, and a paint on a device of twice the
// screen's resolution (a print) leaves what the screen shows and hit tests read alone.
void TestDrawPaintReads::annotationLaidOutBeforeThePaint()
{
    QFETCH(QString, change);
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    auto *widget = qobject_cast<KwDrawCollection *>(window->drawCollection());
    QVERIFY(widget);
    // A triangle, selected; the pointer resting on its edge by the apex shows its
    // information, which "Add Annotation" makes the label of the apex.
    page->setTool(int(KwFigureType::TriangleScalene));
    drag(widget, QPoint(150, 400), QPoint(400, 400));
    clickAt(widget, QPoint(260, 220));
    KwFigure *triangle = figureAt(page, 0);
    QVERIFY(triangle);
    page->setTool(0);
    page->setSelection({triangle});
    const QPoint apex = page->toWidget(triangle->controlPoints().position(2));
    const QPoint corner = page->toWidget(triangle->controlPoints().position(0));
    widget->repaint();
    const QPoint onEdge = apex + (corner - apex) / 8;
    moveTo(widget, onEdge);
    chooseFromContextMenu(QStringLiteral("Add Annotation"));
    QTest::mouseClick(widget, Qt::RightButton, Qt::NoModifier, onEdge);
    KwFigAnnotation *label = nullptr;
    QTRY_VERIFY((label = qobject_cast<KwFigAnnotation *>(figureAt(page, 1))));
    page->clearSelection();
    // The pointer leaves: the information it showed goes.
    const QPoint away(700, 650);
    moveTo(widget, away);
    QCOMPARE(label->controlPoints().at(0).dependency().parentID1(), int(triangle->uniqueId()));

    // A double click on the label edits its text in place.
    const auto onLabel = [&] {
        const KwVector p1 = label->controlPoints().position(1), p2 = label->controlPoints().position(2),
                       p4 = label->controlPoints().position(4);
        return page->toWidget(p1 + (p2 - p1) * 0.5 + (p4 - p1) * 0.5) + page->mapTo(widget, QPoint(0, 0));
    };
    widget->repaint();
    clickAt(widget, onLabel());
    QTest::mouseDClick(widget, Qt::LeftButton, Qt::NoModifier, onLabel());
    QVERIFY(page->isEditingText());
    QCOMPARE(page->editedFigure(), label);
    auto *panel = window->findChild<KwTextEditor *>();
    QVERIFY(panel);
    panel->textEdit()->setFocus();
    panel->textEdit()->selectAll();
    QTest::keyClicks(panel->textEdit(), QStringLiteral("Angle C = $c"));
    clickAt(widget, away);
    QVERIFY(!page->isEditingText());
    page->clearSelection();

    // The typing is the change of the first row; the others change one thing more.
    QVERIFY(label->annotation().shownHtml().contains(QLatin1String("Angle C = ")));
    QVERIFY(!label->annotation().shownHtml().contains(QLatin1String("$c")));
    if (change == QLatin1String("moved")) {
        page->setTool(0);
        page->setSelection({triangle});
        const QPoint from = page->toWidget(triangle->controlPoints().position(2));
        drag(widget, from, from + QPoint(60, -40));
    } else if (change == QLatin1String("zoomed")) {
        widget->setViewScale(1.5);
        QCOMPARE(page->viewScale(), 1.5);
    }
    page->clearSelection();
    moveTo(widget, away);

    const QString record = pageRecord(page);
    const QString state = annotationState(page, label);
    QVERIFY2(state.contains(QLatin1String("laid out for the screen 1")), qPrintable(state));
    const QImage first = widget->grab().toImage();
    QCOMPARE(annotationState(page, label), state);
    const QString recordOnce = pageRecord(page);
    const QImage second = widget->grab().toImage();
    KwTest::saveImage(second, QStringLiteral("draw_paint_reads_annotation_") + change);
    QVERIFY2(KwTest::firstDifference(record.split('\n'), recordOnce.split('\n')).isEmpty(),
             qPrintable(KwTest::firstDifference(record.split('\n'), recordOnce.split('\n'))));
    QCOMPARE(pageRecord(page), record);
    QCOMPARE(annotationState(page, label), state);
    QCOMPARE(second, first);

    // The label's text shows inside its frame on the screen.
    const QRectF frame = label->annotation().rect();
    const QRect shown = QRectF(frame.topLeft() * page->viewScale(), frame.size() * page->viewScale())
                            .toAlignedRect()
                            .translated(page->mapTo(widget, QPoint(0, 0)));
    QVERIFY2(shown.width() > 60 && shown.height() > 10, qPrintable(state));
    QVERIFY2(!KwTest::inkBox(first, shown.adjusted(4, 4, -4, -4)).isNull(), "no text in the label");

    // A paint on twice the screen's resolution lays the text out for that device alone.
    QImage printed(page->size(), QImage::Format_ARGB32_Premultiplied);
    printed.fill(Qt::white);
    printed.setDotsPerMeterX(qRound(page->logicalDpiX() * 2 / 0.0254));
    printed.setDotsPerMeterY(qRound(page->logicalDpiY() * 2 / 0.0254));
    {
        QPainter painter(&printed);
        page->setPaintDecorations(false);
        page->paintPage(&painter, QRect(QPoint(0, 0), page->size()));
        page->setPaintDecorations(true);
    }
    KwTest::saveImage(printed, QStringLiteral("draw_paint_reads_annotation_printed_") + change);
    QCOMPARE(annotationState(page, label), state);
    QCOMPARE(pageRecord(page), record);
    QVERIFY2(!KwTest::inkBox(printed).isNull(), "the print shows nothing");
    // A click on the frame still finds the label where the screen shows it.
    QVERIFY(label->Near(label->controlPoints().mappedPoint(1) * 0.5 + label->controlPoints().mappedPoint(3) * 0.5, 5));
    const QImage third = widget->grab().toImage();
    QCOMPARE(annotationState(page, label), state);
    QCOMPARE(third, first);
}

void TestDrawPaintReads::everyKindPaintedTwice_data()
{
    QTest::addColumn<int>("type");
    // The window registers the kinds of the layers above the figures (the text boxes).
    if (!m_kindWindow)
        m_kindWindow = makeWindow();
    for (const KwFigureKind *kind : GADFactory::kinds()) {
        if (kind->makesFigure())
            QTest::addRow("type %d %s", kind->type, kind->className) << kind->type;
    }
}

// A figure of every kind, made by the factory from its row and placed on the page with
// its creation clicks across the view: painted twice, it is the same figure field for
// field (its record and what its accessors show) and shows the same pixels.
void TestDrawPaintReads::everyKindPaintedTwice()
{
    QFETCH(int, type);
    KwDrawWidget *page = pageOf(m_kindWindow.get());
    auto *widget = qobject_cast<KwDrawCollection *>(m_kindWindow->drawCollection());
    QVERIFY(page && widget);
    if (m_emptyPage.isNull())
        m_emptyPage = widget->grab().toImage();
    KwFigure *figure = GADFactory::global().createFigure(type, false, 0);
    QVERIFY(figure);
    const QPoint spots[] = {QPoint(120, 110), QPoint(420, 130), QPoint(380, 360), QPoint(150, 330),
                            QPoint(270, 200), QPoint(330, 90), QPoint(90, 240), QPoint(450, 260)};
    // Its points placed with the creation clicks, as the canvas places them, until the
    // figure is complete (a polygon, a curve or a text box takes the eight).
    figure->setPage(page);
    figure->setScale(page->resolution());
    for (const QPoint &spot : spots) {
        GADAttractedPoint point(pagePoint(page, spot));
        figure->setCreationPoint(&point);
        if (figure->creationClick())
            break;
    }
    figure->refreshChangedPoints();
    figure->UpdateGeometryInfo();
    page->figures().append(figure);
    page->connectFigure(figure);
    const auto takeOff = qScopeGuard([page, figure] {
        page->figures().removeFigure(figure);
        GADFactory::global().discardFigure(figure);
    });

    // The first paint prepares what the placement left to the page (a graph is laid out
    // in its frame); from then on painting reads the figure.
    const QImage first = widget->grab().toImage();
    const QString once = pageRecord(page);
    const QString state = accessorState(page);
    const QImage second = widget->grab().toImage();
    const QString twice = pageRecord(page);
    QVERIFY2(KwTest::firstDifference(once.split('\n'), twice.split('\n')).isEmpty(),
             qPrintable(KwTest::firstDifference(once.split('\n'), twice.split('\n'))));
    QCOMPARE(accessorState(page), state);
    QCOMPARE(second, first);
    // What it shows: every kind draws on the page, but those that draw nothing as made
    // here (text boxes without text, a tree before its design, a gallery figure, group or
    // 3-D object with nothing chosen to hold).
    static const QSet<int> drawNothing = {22, 23, 24, 62, 65, 67, 73};
    QCOMPARE(first == m_emptyPage, drawNothing.contains(type));
}

KW_TEST_MAIN(TestDrawPaintReads)
#include "tst_drawpaintreads.moc"
