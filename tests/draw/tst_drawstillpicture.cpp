// The frames of a drag in the drawing window: the figures that stand still come from a
// kept picture, and every frame is pixel for pixel what painting every figure gives; so
// are the paints after the release and after picks, which reuse the picture.
#include "kwdrawtestgraph.h"
#include "kwdrawtestpage.h"
#include "kwtest.h"
#include "kwtestglobals.h"
#include "kwtestofficewindow.h"

#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwdrawwidget.h"
#include "figures/framework/gadfactory.h"
#include "figures/framework/kwfigure.h"
#include "figures/framework/kwfiguretypes.h"
#include "figures/gad/gadsettings.h"
#include "figurestext/kwfigtext.h"
#include "figurestext/kweditdatatext.h"
#include "text/editor/kwtexteditor.h"

#include <QtCore/QRandomGenerator>
#include <cmath>
#include <cstring>
#include <functional>
#include <QtGui/QScreen>
#include <QtTest/QtTest>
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
    d.m_Level = KwLL_LOCKEDTOPOINT;
    d.m_ParentID1 = int(parent->uniqueId());
    const GADAttractedPointArray &points = parent->specialPoints();
    int best = 0;
    for (int i = 1; i < points.size(); ++i) {
        if ((points.at(i).snapPosition - p).length() < (points.at(best).snapPosition - p).length())
            best = i;
    }
    d.m_PointID = best;
    d.m_ChildID = int(child->uniqueId());
    child->setControlPointPosition(cp, points.at(best).snapPosition);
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
    panel->textEdit->setFocus();
    QTest::keyClicks(panel->textEdit, text);
    page->endTextEdit();
    return box;
}

// The first pixel where two frames differ, as text; empty when they are the same.
QString firstDifference(const QImage &kept, const QImage &full)
{
    if (kept.size() != full.size())
        return QStringLiteral("sizes differ");
    const QImage a = kept.convertToFormat(QImage::Format_ARGB32);
    const QImage b = full.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < a.height(); ++y) {
        const auto *left = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *right = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if (left[x] != right[x])
                return QStringLiteral("(%1, %2): %3 against %4")
                    .arg(x).arg(y).arg(left[x], 8, 16).arg(right[x], 8, 16);
        }
    }
    return QString();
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
};

// A page as a lesson has it: on the grid a graph, lines and circles over one another, a
// line hanging on the end of another and a text box over them. Random drags (from a fixed seed) of
// that line's end, of the line whole, and of other figures: each frame, with the still
// figures taken from their kept picture, is the frame painted in full. After each drag its
// release, a pick of another figure and a click away from every figure (which empties the
// selection) paint from the picture the drag left, none making it again, and each shows
// what the full paint shows.
void TestDrawStillPicture::dragFramesAreTheFullPaint()
{
    GADSettings::attractionMode = 0;
    auto window = makeWindow();
    window->resize(1000, 700);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QWidget *canvas = window->drawCollection();
    KwDrawWidget *page = pageOf(window.get());
    QVERIFY(addParabolaGraph(window.get(), QPoint(420, 40), QPoint(640, 260)));
    page->setTool(0);

    QRandomGenerator random(20261219);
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
    KwFigure *line = addFigure(page, KwFigureType::Line, pagePoint(page, QPoint(200, 300)),
                               pagePoint(page, QPoint(420, 220)));
    KwFigure *hanging = addFigure(page, KwFigureType::Line, KwVector(), pagePoint(page, QPoint(480, 420)));
    lockTo(hanging, 0, line, line->controlPoints().position(1));
    addSome(60);
    page->rebuildParentDependencies();
    QVERIFY(typeTextBox(window.get(), QPoint(360, 250), QStringLiteral("Find x")));
    page->setTool(0);
    // The grid is part of the kept picture too.
    page->grid().setShown(true);
    QVERIFY(page->isGridShown());
    canvas->repaint();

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

KW_TEST_MAIN(TestDrawStillPicture)
#include "tst_drawstillpicture.moc"
