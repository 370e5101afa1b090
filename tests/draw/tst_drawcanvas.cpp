/*
 * Drives a whole drawing window with synthetic mouse, wheel and key events and checks what its
 * page then holds: selection, control points, undo steps, styles, settings and painted pixels.
 * Each test builds its own window with makeWindow, adds segments straight to the page with
 * addLine, sends events to the page collection and reads the results from the page. Mouse
 * positions are widget pixels while figures are stored in page units, so toPage and toWidget link
 * the two. Icon positions exist only after a paint, so tests that use them call paint first. The
 * window is destroyed at the end of its test, and page and figure pointers must not be used after
 * that.
 */
#include "kwtest.h"
#include "kwtestglobals.h"
#include "kwtestfigure.h"

#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwdrawsnapping.h"
#include "draw/canvas/kwdrawwidget.h"
#include "draw/window/kwdraw.h"

#include "figures/framework/gadfactory.h"
#include "figures/framework/kwdrawingstyle.h"
#include "figures/framework/kwfigureundo.h"
#include "figures/gad/gadsettings.h"

#include "foundation/seams/kwdialogs.h"
#include "foundation/seams/kwkeyboard.h"
#include "foundation/widgets/kwcolorbutton.h"
#include "foundation/widgets/kwlinestylecombo.h"
#include "foundation/widgets/kwlinewidthcombo.h"
#include "foundation/widgets/kwzoomcombo.h"

#include "shell/undo/kwundorec.h"
#include "shell/undo/kwundostack.h"

#include <QtTest/QtTest>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionSlider>

#include <cmath>
#include <limits>
#include <memory>

// The nudge table has a KwVector column, and QTest::addColumn and QFETCH accept only types known
// to the meta-type system. The macro has to stand at global scope, before the first use.
Q_DECLARE_METATYPE(KwVector)

namespace {

// Vectors compared as points.
QPointF pt(const KwVector &v)
{
    // The comparison of QPointF is fuzzy, so a coordinate that went through a move and back still
    // matches despite rounding in the last digits. QCOMPARE can also print a QPointF when a check
    // fails.
    return v.toQPointF();
}

// Answers dialogs at once without opening a window, so that a test run with nobody at the screen
// does not wait for a button.
class SilentDialogs : public KwDialogs
{
public:
    int message(QWidget *, Icon, const QString &, const QString &, int, int) override
    {
        return 0x00000400;
    }
    // Returns without running the dialog's event loop. Callers see a cancelled dialog, so an
    // action that asks first takes its cancel path.
    int exec(QDialog *) override { return QDialog::Rejected; }
    void beep() override {}
};

// A style record with a font, which the format painter carries with the pen and brush.
class FontStyle : public KwEditData
{
public:
    KwEditData &copy(const KwEditData &other) override
    {
        // The base copies its part first, then the font follows if the other record has one of
        // this kind. From a plain KwEditData the current font stays as it is.
        KwEditData::copy(other);
        if (auto *styled = dynamic_cast<const FontStyle *>(&other))
            m_font = styled->m_font;
        return *this;
    }
    void setFont(const QFont &font) override { m_font = font; }
    QFont font() const override { return m_font; }
    // The starting font differs from the DejaVu Serif given to the source in the format painter
    // test, so a font that was not copied shows up there.
    QFont m_font = QFont(QStringLiteral("DejaVu Sans"), 9);
};

// The test family as a page shows it: a segment from point 0 to point 1, picked within
// the tolerance of the segment, its extent in unzoomed pixels (mode 0) or page units
// (mode 1), drawn at the page scale.
class CanvasFigure : public KwTestFigure
{
public:
    explicit CanvasFigure(int type) : KwTestFigure(type)
    {
        // The base class has already made a style record. It is deleted before setEditData
        // replaces the pointer, and nothing may read the style between the two calls.
        delete editData();
        setEditData(new FontStyle);
        // Every segment starts with a black pen. The restyling test counts on this colour after
        // its undo, and the format painter tests compare with the pen the target started with.
        editStyle()->setPen(KwPen(QColor(Qt::black)));
    }
    // A plain static function, so that its address can be registered with the factory. The caller
    // receives a figure made with new.
    static KwFigure *make(int type) { return new CanvasFigure(type); }

    bool Near(const KwVector &p, double tolerance) const override
    {
        // A figure without geometry is never hit, which is why addLine has to update the geometry.
        // The distance is taken to the segment with its ends, not to the endless line through it,
        // so a point beyond an end point counts as far away.
        return geometry() && geometry()->boundedDistance(p) <= tolerance;
    }
    QRect extent(int mode) const override
    {
        // The scale is in page units per pixel, so dividing by it gives pixels: at 96 dpi it is
        // 2540 / 96 = 26.458, and x = 5000 becomes 188.98, rounded to 189. Mode 1 divides by one
        // and keeps page units.
        const double s = mode == 1 ? 1.0 : controlPoints().scale();
        const KwVector a = controlPoints().position(0);
        const KwVector b = controlPoints().position(1);
        // The points may be given in either order, so the rectangle is normalized before it is
        // rounded. A horizontal segment gives a height of 0, and code that uses the extent has to
        // cope with that.
        return QRectF(QPointF(a.x / s, a.y / s), QPointF(b.x / s, b.y / s)).normalized().toRect();
    }
    void drawLine(QPainter *painter, const KwPen &pen, const QBrush &, const KwFigurePage *) const override
    {
        const double s = controlPoints().scale();
        QPen line = pen.pen();
        // The width is two pixels whatever thickness the style names. The scroll test depends on
        // this when it works out the row where its segment is seen.
        line.setWidthF(2);
        painter->setPen(line);
        painter->drawLine(
            QPointF(controlPoints().position(0).x / s, controlPoints().position(0).y / s),
            QPointF(controlPoints().position(1).x / s, controlPoints().position(1).y / s));
    }
};

// A figure whose extent is given: one far off the page, as a damaged file leaves it.
class FarFigure : public CanvasFigure
{
public:
    FarFigure() : CanvasFigure(1) {}
    // The mode is ignored, so the same numbers serve as pixels and as page units. Until m_extent
    // is set the extent is a null rectangle, so the test sets it before the figure joins the page.
    QRect extent(int) const override { return m_extent; }
    QRect m_extent;
};

// The argument list holds only a program name and no drawing to open. After startUp the window
// already has a current page, which the tests fetch with pageOf without creating one. The caller
// owns the window.
std::unique_ptr<KwDraw> makeWindow()
{
    auto window = std::make_unique<KwDraw>();
    window->setArguments({QStringLiteral("KwDraw7")});
    window->startUp();
    return window;
}

// The result is null when the current drawing is not a KwDrawWidget. The pointer belongs to the
// page current at this moment, so it has to be fetched again after newGraphic.
KwDrawWidget *pageOf(KwDraw *window)
{
    return qobject_cast<KwDrawWidget *>(window->currentDrawing());
}

// Input goes to the collection that shows the pages, not to a page. Its pixel coordinates are the
// ones that toPage takes and toWidget returns.
QWidget *surface(KwDraw *window)
{
    return window->drawCollection();
}

// Puts a segment on the page without going through a tool, so no undo step is recorded and the
// tests can count steps from their own actions. Points are in page units. The points and the scale
// are set before UpdateGeometryInfo, since hit testing works on the geometry derived from them,
// and the figure joins the page only when it is complete.
KwFigure *addLine(KwDrawWidget *page, const KwVector &a, const KwVector &b)
{
    // Type 1 is made by the maker registered in initTestCase, so the result is a CanvasFigure and
    // tests may cast it to KwTestFigure.
    KwFigure *figure = GADFactory::global().createFigure(1, false, 0);
    figure->setControlPointPosition(0, a);
    figure->setControlPointPosition(1, b);
    figure->setScale(page->resolution());
    figure->UpdateGeometryInfo();
    page->figures().append(figure);
    return figure;
}

// Paints the document once, which places the selection's icons.
QImage paint(KwDraw *window)
{
    return surface(window)->grab().toImage();
}

// Tests take this number before an action and compare it afterwards, so that what matters is the
// difference and not where the count started.
int stepsOf(KwDrawWidget *page)
{
    return page->undoStack()->currentStep();
}

// Counts the records of one kind that belong to the current step. A step may hold several: two
// figures dragged together give one step with two translate records. The dynamic_cast leaves out
// records of other kinds in the same step.
template <typename Record>
int recordsOfLastStep(KwDrawWidget *page)
{
    int count = 0;
    const QList<KwUndoRec *> &list = page->undoStack()->undoList();
    for (KwUndoRec *record : list) {
        if (record->step() == page->undoStack()->currentStep() && dynamic_cast<Record *>(record))
            ++count;
    }
    return count;
}

// QTest only moves the cursor; the page needs the move events themselves.
void moveTo(QWidget *widget, const QPoint &pos)
{
    // No button is reported as held, even for moves between a press and a release. A drag in these
    // tests therefore has to run on the state the page set at the press, not on the buttons of the
    // move event.
    QMouseEvent move(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

// A pointer path that Qt sees as moves: every point is a new global position.
void moveThrough(QWidget *widget, const QPoint &from, const QPoint &to, int steps = 4)
{
    // Multiplying before dividing makes the last point exactly the target: a way of (60, -40) in 5
    // steps goes by (12, -8) and ends at (60, -40).
    for (int i = 1; i <= steps; ++i)
        moveTo(widget, from + (to - from) * i / steps);
}

// The move before the press puts the pointer where the press happens, as with a real mouse. The
// last move already reaches the end point, so the release adds no further distance.
void drag(QWidget *widget, const QPoint &from, const QPoint &to)
{
    moveTo(widget, from);
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, from);
    moveThrough(widget, from, to);
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, to);
}

// A click after the pointer wandered off and came back, as a hand does.
void clickAt(QWidget *widget, const QPoint &at)
{
    moveTo(widget, at + QPoint(3, 0));
    moveTo(widget, at);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
}

} // namespace

// QtTest runs the private slots in the order of their declaration, with init before and cleanup
// after every test function and every data row. A slot ending in _data fills the table for the
// test of the same name and is not run as a test itself.
class TestDrawCanvas : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pageSizeFollowsZoomAndResolution();
    void wheelZoomsWithinTheLimits_data();
    void wheelZoomsWithinTheLimits();
    void wheelScrolls();
    void scrollRangeIsThePageOnAnotherScreen();
    void currentPageMarking();
    void pickCyclesThroughStackedFigures();
    void areaSelectionTakesFiguresWithin40Units();
    void handlesAndIconsHitWithinHalfTheTolerance();
    void rotationHandleAngles();
    void deleteIconDeletesOnClickOnly();
    void iconsOfAFarSelection_data();
    void iconsOfAFarSelection();
    void controlPointDragIsOneUndoStep();
    void selectionDragIsOneTranslateStep();
    void doubleClickKeepsEarlierEdits();
    void statusTexts();
    void nudges_data();
    void nudges();
    void lockedFigureStaysThroughMoveAndUndo_data();
    void lockedFigureStaysThroughMoveAndUndo();
    void escapeEndsTheAreaDrag();
    void unusedKeysArePostedOnOnce();
    void keyDTogglesTheLineFlagOnlyWithoutSelection();
    void formatPainterCopiesTheStyleToTheNextFigure();
    void formatPainterWithoutSourceCopiesNothing();
    void currentStyleFromTheSelection();
    void styleChangesWithoutSelectionGoToCurrent();
    void restylingIsOneUndoStep();
    void screenshotOfASelection();

private:
    // Registered by address in initTestCase, so it is a member that lasts as long as the test
    // object and not a local of that function.
    SilentDialogs m_dialogs;
};

void TestDrawCanvas::initTestCase()
{
    // This has to come before the first addLine, because the factory would otherwise not make the
    // figure whose picking, extent and drawing the tests rely on.
    GADFactory::registerMaker(QStringLiteral("KwFigLine"), &CanvasFigure::make);
    KwDialogs::setInstance(&m_dialogs);
}

void TestDrawCanvas::init()
{
    // Tests change state shared by the whole process, such as the attraction mode, the current
    // drawing style and the settings. The selection drag needs the grid although the test before
    // it turns attraction off, so the state has to be put back between them.
    KwTest::resetGlobals();
}

void TestDrawCanvas::cleanup()
{
    KwKeyboard::clearOverride();
}

void TestDrawCanvas::pageSizeFollowsZoomAndResolution()
{
    auto window = makeWindow();
    auto *collection = qobject_cast<KwDrawCollection *>(window->drawCollection());
    KwDrawWidget *page = pageOf(window.get());
    QVERIFY(collection && page);
    // A window not yet shown keeps the reference resolution, 96 pixels to the inch, as
    // stored drawings were always moved with.
    QCOMPARE(collection->resolution(), 2540.0 / 96);
    QCOMPARE(page->resolution(), 2540.0 / 96);
    // Sizes are cut down to whole pixels, not rounded. The zoom is multiplied in before the cut:
    // at zoom 2 the width is 2267, where doubling the finished 1133 would give 2266.
    QCOMPARE(collection->width(), 1133);
    QCOMPARE(page->pageRectangle(), QRect(0, 0, 1133, 1133));

    collection->updateWidgetZoom(2.0);
    QCOMPARE(collection->width(), 2267);
    QCOMPARE(page->viewScale(), 2.0);
    // A page pixel is then half as many page units.
    QCOMPARE(page->toPage(QPoint(100, 100)), QPoint(1322, 1322));

    // Shown, it takes the resolution of its screen before the first paint, and the page
    // and the scroll range follow.
    window->show();
    // The screen's resolution is taken over only once the window is really on it, so the values
    // below cannot be read right after show.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const double r = 2540.0 / collection->logicalDpiX();
    QCOMPARE(collection->resolution(), r);
    QCOMPARE(page->resolution(), r);
    QCOMPARE(collection->width(), int(KwDrawWidget::pageSide / r * 2.0));
    // The same conversion as before, now with the screen's value: 100 widget pixels at zoom 2 are
    // 50 unzoomed pixels, times the units per pixel, with the fraction dropped. At 96 dpi that is
    // 1322.9, which gives 1322.
    const int unit = int(100 / 2.0 * r);
    QCOMPARE(page->toPage(QPoint(100, 100)), QPoint(unit, unit));
}

void TestDrawCanvas::wheelZoomsWithinTheLimits_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("delta");
    QTest::addColumn<double>("zoom");
    // At both ends of the list the wheel must leave the zoom alone and neither step past the entry
    // nor wrap round to the other end. The other two rows take one step to the neighbouring entry,
    // whose distance differs: 150% goes to 200%, 100% to 90%.
    QTest::newRow("last entry up") << QStringLiteral("1000%") << 120 << 10.0;
    QTest::newRow("first entry down") << QStringLiteral("10%") << -120 << 0.1;
    QTest::newRow("150% up") << QStringLiteral("150%") << 120 << 2.0;
    QTest::newRow("100% down") << QStringLiteral("100%") << -120 << 0.9;
}

void TestDrawCanvas::wheelZoomsWithinTheLimits()
{
    QFETCH(QString, from);
    QFETCH(int, delta);
    QFETCH(double, zoom);
    auto window = makeWindow();
    KwZoomCombo *combo = window->zoomCombo();
    QVERIFY(combo);
    // Choosing the entry sets the zoom the wheel starts from. findText returns -1 for a text that
    // is not listed, so the texts in the table have to match the combo's entries exactly.
    combo->setCurrentIndex(combo->findText(from));
    QWidget *collection = surface(window.get());
    QSignalSpy inc(window->drawCollection(), &KwDrawPageCollection::incZoom);
    QSignalSpy dec(window->drawCollection(), &KwDrawPageCollection::decZoom);
    QWheelEvent wheel(QPointF(50, 50), collection->mapToGlobal(QPoint(50, 50)), QPoint(),
                      QPoint(0, delta), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(collection, &wheel);
    // One wheel event gives one signal in total, and the next check says which. This holds at the
    // ends of the list too, where a signal is still sent but the zoom does not change.
    QCOMPARE(inc.count() + dec.count(), 1);
    QCOMPARE(delta > 0 ? inc.count() : dec.count(), 1);
    // The collection and the page each report a view scale, and both have to follow. If they
    // differed, the pointer would hit something else than what is seen under it.
    QCOMPARE(window->drawCollection()->viewScale(), zoom);
    QCOMPARE(pageOf(window.get())->viewScale(), zoom);
}

void TestDrawCanvas::wheelScrolls()
{
    QCOMPARE(KwDrawCollection::scrollStep(1000), 276);
    QCOMPARE(KwDrawCollection::scrollStep(0), 0);

    auto window = makeWindow();
    QWidget *collection = surface(window.get());
    QScrollArea *scroll = window->drawCollection()->scrollArea();
    QVERIFY(scroll);
    QScrollBar *bar = scroll->verticalScrollBar();
    // The window is not shown here, so the test sets a range of its own. With 1000 as the maximum,
    // one wheel step is the 276 checked at the top.
    bar->setRange(0, 1000);
    bar->setValue(0);
    QWheelEvent down(QPointF(50, 50), collection->mapToGlobal(QPoint(50, 50)), QPoint(),
                     QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(collection, &down);
    QCOMPARE(bar->value(), 276);
    QWheelEvent up(QPointF(50, 50), collection->mapToGlobal(QPoint(50, 50)), QPoint(),
                   QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(collection, &up);
    QCOMPARE(bar->value(), 0);

    // A bar without range leaves the view still.
    bar->setRange(0, 0);
    QApplication::sendEvent(collection, &down);
    QCOMPARE(bar->value(), 0);
}

// A screen of 100 dpi, as the paint finds it (the test platform has 96): the page of the
// document shown at start and of a second one is as tall as the scroll range; the thumb
// dragged to the end shows the page's last row, and the wheel then scrolls one step back.
void TestDrawCanvas::scrollRangeIsThePageOnAnotherScreen()
{
    auto window = makeWindow();
    window->resize(900, 600);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto *collection = qobject_cast<KwDrawCollection *>(window->drawCollection());
    // Set after the window is exposed, because showing it takes over the screen's own value and
    // would overwrite a resolution set earlier.
    collection->setResolution(2540.0 / 100);
    QScrollArea *scroll = collection->scrollArea();
    QScrollBar *bar = scroll->verticalScrollBar();
    QWidget *viewport = scroll->viewport();
    for (int document = 0; document < 2; ++document) {
        if (document == 1)
            window->newGraphic();
        QApplication::processEvents();
        KwDrawWidget *page = pageOf(window.get());
        // At 100 dpi the page is 1181 pixels high, at 96 dpi only 1133. A scroll range left at the
        // old resolution would hide the last 48 rows.
        QCOMPARE(page->pageRectangle().height(), 1181);
        QCOMPARE(collection->height(), 1181);
        // The bar's range is the part of the page that does not fit in the viewport. The test
        // compares with the viewport's height as it is, so it does not depend on the exact window
        // size.
        QCOMPARE(bar->maximum(), 1181 - viewport->height());

        bar->setValue(0);
        QStyleOptionSlider option;
        // The option is filled by hand because QScrollBar keeps its own initStyleOption protected.
        // The style needs range, position and page step to say where the thumb is, and a press
        // beside the thumb would page instead of starting a drag.
        option.initFrom(bar);
        option.orientation = Qt::Vertical;
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.sliderPosition = bar->value();
        option.sliderValue = bar->value();
        option.pageStep = bar->pageStep();
        option.singleStep = bar->singleStep();
        const QRect thumb = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                                         QStyle::SC_ScrollBarSlider, bar);
        QPoint at = thumb.center();
        QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, at);
        for (int i = 0; i < 8; ++i) {
            // Eight moves of a sixth of the bar's height cover a third more than its whole length,
            // so the thumb reaches the end from wherever it starts. The bar stops at its maximum.
            at += QPoint(0, bar->height() / 6);
            // Built by hand with the left button held, unlike in moveTo, because QScrollBar drags
            // its thumb only while the move event reports that button.
            QMouseEvent move(QEvent::MouseMove, at, bar->mapToGlobal(at), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(bar, &move);
        }
        QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, at);
        QCOMPARE(bar->value(), bar->maximum());
        // The viewport's last row is the page's last row, and a line drawn 10 pixels
        // above it is seen there.
        QCOMPARE(collection->mapTo(viewport, QPoint(0, page->pageRectangle().bottom())).y(),
                 viewport->height() - 1);
        const double units = page->resolution();
        addLine(page, KwVector(100 * units, 1171 * units), KwVector(600 * units, 1171 * units));
        collection->repaint();
        const QImage shown = viewport->grab().toImage();
        const QRect ink = KwTest::inkBox(shown, QRect(150, viewport->height() - 30, 300, 30), 100);
        QVERIFY(!ink.isNull());
        // The pen is two pixels wide around row 1171, so the middle of the ink is row 1170. The
        // page's last row, 1180, lies at the viewport's height - 1, which puts row 1170 at height
        // - 11. One pixel is allowed for how the line is rasterized.
        QVERIFY2(std::abs(ink.center().y() - (viewport->height() - 11)) <= 1,
                 qPrintable(QString::number(ink.center().y())));
        if (document == 1)
            KwTest::saveImage(shown, QStringLiteral("draw_scroll_second_document"));

        // The step depends on the range, so it is worked out from the present maximum and not from
        // the 1000 used in the wheel test.
        const int step = KwDrawCollection::scrollStep(bar->maximum());
        QWheelEvent up(QPointF(50, 50), collection->mapToGlobal(QPoint(50, 50)), QPoint(),
                       QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(collection, &up);
        QCOMPARE(bar->value(), bar->maximum() - step);
        // The bar's value alone does not show that the view moved with it. The collection's top
        // has to lie exactly that many pixels above the viewport.
        QCOMPARE(collection->mapTo(viewport, QPoint(0, 0)).y(), -bar->value());
    }
}

void TestDrawCanvas::currentPageMarking()
{
    auto window = makeWindow();
    KwDrawWidget *first = pageOf(window.get());
    window->newGraphic();
    KwDrawWidget *second = pageOf(window.get());
    QVERIFY(first != second);
    // The new drawing is current after newGraphic, so selecting the first one is a real change.
    // Checking both pages each time shows that the old mark is removed as well as the new one set.
    window->drawCollection()->changeSelection(first);
    QVERIFY(first->isCurrentPage());
    QVERIFY(!second->isCurrentPage());
    window->drawCollection()->changeSelection(second);
    QVERIFY(!first->isCurrentPage());
    QVERIFY(second->isCurrentPage());
}

void TestDrawCanvas::pickCyclesThroughStackedFigures()
{
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = surface(window.get());
    const QPoint at(200, 200);
    const QPoint p = page->toPage(at);
    // Three lines passing 0, 60 and 120 units below the pointer; the nearest is listed
    // in the middle so that the order comes from the distances, not the list.
    KwFigure *second = addLine(page, KwVector(p.x() - 3000, p.y() + 60), KwVector(p.x() + 3000, p.y() + 60));
    KwFigure *nearest = addLine(page, KwVector(p.x() - 3000, p.y()), KwVector(p.x() + 3000, p.y()));
    KwFigure *third = addLine(page, KwVector(p.x() - 3000, p.y() + 120), KwVector(p.x() + 3000, p.y() + 120));

    // Repeated clicks on one spot go from the nearest figure outwards and then begin again. The
    // list ends with the nearest once more to show the return after the third. clickAt moves the
    // pointer away and back between clicks, and this must not restart the round.
    const QList<KwFigure *> expected = {nearest, second, third, nearest};
    for (KwFigure *figure : expected) {
        clickAt(widget, at);
        QCOMPARE(page->selectedFigures(), QList<KwFigure *>({figure}));
    }
    // A pick one unit away starts again with the nearest.
    page->nearestFigure(KwVector(p.x(), p.y()));
    // The loop ended on the nearest, so the pick just before this one, at the same point, moves on
    // to the second. If the round simply went on here the answer would be the third, so getting
    // the nearest shows the restart.
    QCOMPARE(page->nearestFigure(KwVector(p.x() + 1, p.y())), nearest);
    // Away from all three nothing is picked and the selection empties.
    clickAt(widget, at + QPoint(0, 100));
    QVERIFY(page->selectedFigures().isEmpty());
}

void TestDrawCanvas::areaSelectionTakesFiguresWithin40Units()
{
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = surface(window.get());
    const QPoint from(100, 100);
    const QPoint to(400, 350);
    const QPoint a = page->toPage(from);
    const QPoint b = page->toPage(to);
    // Each reaches 40 (taken) or 41 (left) units past a different edge of the band.
    KwFigure *left = addLine(page, KwVector(a.x() - 40, a.y() + 2000), KwVector(a.x() + 2000, a.y() + 3000));
    KwFigure *bottom = addLine(page, KwVector(a.x() + 3000, a.y() + 2000), KwVector(a.x() + 4000, b.y() + 40));
    KwFigure *right = addLine(page, KwVector(a.x() + 2000, a.y() + 4000), KwVector(b.x() + 41, a.y() + 5000));
    KwFigure *top = addLine(page, KwVector(a.x() + 5000, a.y() - 41), KwVector(a.x() + 6000, a.y() + 1500));
    KwFigure *outside = addLine(page, KwVector(b.x() + 3000, b.y() + 3000), KwVector(b.x() + 4000, b.y() + 4000));
    Q_UNUSED(right);
    Q_UNUSED(top);
    Q_UNUSED(outside);

    // The press lies about 2000 units or more from every figure, so it starts the band and does
    // not take hold of one of them.
    drag(widget, from, to);
    // The selection comes in the order in which the figures were added. QCOMPARE on the lists
    // depends on that order.
    QCOMPARE(page->selectedFigures(), QList<KwFigure *>({left, bottom}));
    QCOMPARE(page->dragState(), int(KwDrawWidget::DragIdle));
    // Nothing moved.
    QCOMPARE(left->controlPoints().position(0).x, double(a.x() - 40));
}

void TestDrawCanvas::handlesAndIconsHitWithinHalfTheTolerance()
{
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    KwFigure *line = addLine(page, KwVector(5000, 5000), KwVector(9000, 7000));
    KwFigure *other = addLine(page, KwVector(12000, 5000), KwVector(14000, 7000));
    page->setSelection({line});
    paint(window.get());

    // handleAt returns the index of a control point, -2 for the rotate icon and -1 when nothing is
    // hit. The reach is 250 units with the limit included: 250 hits and 251 misses.
    QCOMPARE(page->handleAt(KwVector(9000 + 250, 7000)), 1);
    QCOMPARE(page->handleAt(KwVector(9000 + 251, 7000)), -1);
    QCOMPARE(page->handleAt(KwVector(5000, 5000 - 250)), 0);
    const KwVector rotate = page->rotatePos();
    QCOMPARE(page->handleAt(rotate + KwVector(0, 250)), -2);
    // Only the rotate icon is ruled out here. The check leaves open whether another handle answers
    // at that place.
    QVERIFY(page->handleAt(rotate + KwVector(0, 251)) != -2);

    // With two figures selected a control point is no handle.
    page->setSelection({line, other});
    paint(window.get());
    QCOMPARE(page->handleAt(KwVector(9000, 7000)), -1);
    // Without a selection no icon answers, wherever it was drawn last.
    page->setSelection({});
    paint(window.get());
    QCOMPARE(page->handleAt(page->rotatePos()), -1);
}

void TestDrawCanvas::rotationHandleAngles()
{
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = surface(window.get());
    KwFigure *line = addLine(page, KwVector(5000, 5000), KwVector(9000, 7000));
    page->setSelection({line});
    paint(window.get());

    // The pivot is the middle of the selection's extent in page units, (7000, 6000); a
    // pointer on its pixel column (or row) is above (or beside) it to within the
    // pixel's width, 25.4 units at 80 pixels.
    QCOMPARE(page->rotationPivot(), QPoint(7000, 6000));
    const QPoint centre = page->toWidget(KwVector(7000, 6000));
    const QPoint icon = page->toWidget(page->rotatePos());
    moveTo(widget, icon);
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, icon);
    QCOMPARE(page->dragState(), int(KwDrawWidget::DragRotate));
    QVERIFY(page->isRotating());
    moveTo(widget, QPoint(centre.x(), centre.y() - 80));
    // The angle is 0 straight above the pivot and grows clockwise, so 90 is to its right. Widget
    // positions are whole pixels, and one pixel at a distance of 80 is an angle of about 0.72
    // degrees, just inside the 0.75 allowed.
    QVERIFY2(std::fabs(line->rotationAngle()) < 0.75, qPrintable(QString::number(line->rotationAngle())));
    moveTo(widget, QPoint(centre.x() + 80, centre.y()));
    QVERIFY2(std::fabs(line->rotationAngle() - 90.0) < 0.75, qPrintable(QString::number(line->rotationAngle())));
    // Counted after the moves and just before the release, so the step found afterwards was added
    // by the release itself.
    const int before = stepsOf(page);
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, QPoint(centre.x() + 80, centre.y()));
    QCOMPARE(stepsOf(page), before + 1);
    QVERIFY(!page->isRotating());
    QVERIFY(!line->isRotating());
    // A quarter turn clockwise about the middle: the segment from (5000,5000) to
    // (9000,7000) now runs from (8000,4000) to (6000,8000).
    const KwVector start = line->controlPoints().position(0);
    const KwVector end = line->controlPoints().position(1);
    // This is much stricter than the angle checks during the drag. The end points lie 2236 units
    // from the middle, where a tenth of a degree would already move them by almost 4 units, so the
    // finished turn has to be a quarter almost exactly.
    QVERIFY2(std::hypot(start.x - 8000, start.y - 4000) < 0.01 && std::hypot(end.x - 6000, end.y - 8000) < 0.01,
             qPrintable(QStringLiteral("(%1, %2) (%3, %4)").arg(start.x).arg(start.y).arg(end.x).arg(end.y)));
}

void TestDrawCanvas::deleteIconDeletesOnClickOnly()
{
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = surface(window.get());
    KwFigure *line = addLine(page, KwVector(5000, 5000), KwVector(9000, 7000));
    page->setSelection({line});
    paint(window.get());
    const QPoint icon = page->toWidget(page->deletePos());

    // Pressed and dragged away: cancelled.
    moveTo(widget, icon);
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, icon);
    // The press only notes that the icon was hit. Deleting is decided at the release, so the user
    // can still change their mind by moving away.
    QCOMPARE(page->dragState(), int(KwDrawWidget::DragDeleteIcon));
    moveThrough(widget, icon, icon + QPoint(80, 80));
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, icon + QPoint(80, 80));
    QCOMPARE(page->figures().size(), 1);

    // The selection is set and painted again, because deletePos is valid only for the selection of
    // the last paint and the cancelled drag may have changed it.
    page->setSelection({line});
    paint(window.get());
    const int before = stepsOf(page);
    clickAt(widget, page->toWidget(page->deletePos()));
    QCOMPARE(page->figures().size(), 0);
    QVERIFY(page->selectedFigures().isEmpty());
    QCOMPARE(stepsOf(page), before + 1);
    page->undo();
    // The pointers are compared, so undo has to bring back the same object and not a copy. The
    // deleted figure therefore stays alive while the undo step exists.
    QCOMPARE(page->figures().items(), QVector<KwFigure *>({line}));
}

// A selection whose extent reaches the ends of the int range paints its icons at whole
// pixels of the page, and the page around it paints as before.
void TestDrawCanvas::iconsOfAFarSelection_data()
{
    QTest::addColumn<QRect>("extent");
    QTest::addColumn<bool>("withLine");
    constexpr int lowest = std::numeric_limits<int>::min();
    constexpr int highest = std::numeric_limits<int>::max();
    // The rectangle is given by two corners, which is how QRect stores it. Giving a position and a
    // size would mean adding to coordinates that already lie at the end of the int range.
    const QRect top(QPoint(100, lowest), QPoint(300, lowest + 50));
    const QRect bottom(QPoint(100, highest - 50), QPoint(300, highest));
    QTest::newRow("top at the lowest int") << top << false;
    QTest::newRow("top at the lowest int, with a line") << top << true;
    QTest::newRow("bottom at the highest int") << bottom << false;
}

void TestDrawCanvas::iconsOfAFarSelection()
{
    QFETCH(QRect, extent);
    QFETCH(bool, withLine);
    auto window = makeWindow();
    window->resize(900, 700);
    window->show();
    KwDrawWidget *page = pageOf(window.get());
    KwFigure *line = addLine(page, KwVector(5000, 5000), KwVector(9000, 7000));
    auto *far = new FarFigure;
    far->m_extent = extent;
    page->figures().append(far);
    page->setSelection(withLine ? QList<KwFigure *>{far, line} : QList<KwFigure *>{far});
    const QImage shown = paint(window.get());
    KwTest::saveImage(window->grab().toImage(),
                      QStringLiteral("drawcanvas-far-selection-%1").arg(QTest::currentDataTag()).replace(' ', '-'));
    for (const KwVector &icon : {page->deletePos(), page->propertiesPos()}) {
        QVERIFY(std::isfinite(icon.x) && std::isfinite(icon.y));
        // The bound is 1e8 page pixels, turned into page units by the resolution. Such a position
        // still fits an int, which ends near 2.1e9, when it is converted to whole widget pixels
        // for painting.
        QVERIFY(std::fabs(icon.y) <= 1e8 * page->resolution());
    }
    QVERIFY(!KwTest::inkBox(shown).isNull());
}

void TestDrawCanvas::controlPointDragIsOneUndoStep()
{
    auto window = makeWindow();
    // Without snapping the point goes exactly where the pointer does.
    GADSettings::setAttractionMode(0);
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = surface(window.get());
    KwFigure *line = addLine(page, KwVector(5000, 5000), KwVector(9000, 7000));
    page->setSelection({line});
    paint(window.get());
    const KwVector start0 = line->controlPoints().position(0);
    const KwVector start1 = line->controlPoints().position(1);

    const QPoint handle = page->toWidget(start1);
    const QPoint to = handle + QPoint(60, -40);
    // The press, five moves and the release together must add one step. If each move recorded its
    // own, the count would rise by five and one undo would take back only the last bit of the way.
    const int before = stepsOf(page);
    moveTo(widget, handle);
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, handle);
    QCOMPARE(page->dragState(), int(KwDrawWidget::DragControlPoint));
    QCOMPARE(page->handleIndex(), 1);
    moveThrough(widget, handle, to, 5);
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, to);

    // The expected point is the release position converted by the page itself. Going from units to
    // whole pixels and back loses fractions, so adding 60 pixels' worth of units to the start
    // would not match exactly.
    const QPoint end = page->toPage(to);
    QCOMPARE(stepsOf(page), before + 1);
    QCOMPARE(recordsOfLastStep<KwUndoFigModifyCP>(page), 1);
    QCOMPARE(page->undoStack()->recordsInGroup(), 1);
    QCOMPARE(pt(line->controlPoints().position(1)), pt(KwVector(end.x(), end.y())));
    QCOMPARE(pt(line->controlPoints().position(0)), pt(start0));
    QCOMPARE(page->dragState(), int(KwDrawWidget::DragIdle));

    page->undo();
    QCOMPARE(pt(line->controlPoints().position(1)), pt(start1));
    QCOMPARE(pt(line->controlPoints().position(0)), pt(start0));
    page->redo();
    QCOMPARE(pt(line->controlPoints().position(1)), pt(KwVector(end.x(), end.y())));
    // Undoing a second time after a redo shows that the record swaps the two positions correctly
    // in both directions and does not only work once.
    page->undo();
    QCOMPARE(pt(line->controlPoints().position(1)), pt(start1));
}

void TestDrawCanvas::selectionDragIsOneTranslateStep()
{
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = surface(window.get());
    KwFigure *a = addLine(page, KwVector(5000, 5000), KwVector(9000, 5000));
    KwFigure *b = addLine(page, KwVector(5000, 8000), KwVector(9000, 8000));
    page->setSelection({a, b});
    paint(window.get());

    const QPoint from = page->toWidget(KwVector(7000, 5000));
    const QPoint to = from + QPoint(75, 40);
    const int before = stepsOf(page);
    drag(widget, from, to);

    QCOMPARE(stepsOf(page), before + 1);
    // One step holds one record for each moved figure, so a single undo brings both back.
    QCOMPARE(recordsOfLastStep<KwUndoFigTranslate>(page), 2);
    const KwVector moved = a->controlPoints().position(0) - KwVector(5000, 5000);
    // Moves go in whole grid steps (5 mm) while the grid is in use.
    QVERIFY(moved.x > 0 && moved.y > 0);
    // The pointer moves 75 and 40 pixels, about 1984 and 1058 units at 96 dpi. Neither is a
    // multiple of 500, so an offset taken straight from the pointer would fail here.
    QCOMPARE(std::fmod(moved.x, 500.0), 0.0);
    QCOMPARE(std::fmod(moved.y, 500.0), 0.0);
    // Both figures must move by the same offset. If each were put on the grid separately, their
    // distance could change.
    QCOMPARE(pt(b->controlPoints().position(1)), pt(KwVector(9000, 8000) + moved));
    page->undo();
    QCOMPARE(pt(a->controlPoints().position(0)), pt(KwVector(5000, 5000)));
    QCOMPARE(pt(b->controlPoints().position(1)), pt(KwVector(9000, 8000)));
    page->redo();
    QCOMPARE(pt(a->controlPoints().position(0)), pt(KwVector(5000, 5000) + moved));
}

void TestDrawCanvas::doubleClickKeepsEarlierEdits()
{
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = surface(window.get());
    KwFigure *line = addLine(page, KwVector(5000, 5000), KwVector(9000, 5000));
    page->setSelection({line});
    // Makes one real undo step before the double click. If the double click dropped a step too
    // many, this is the one that would be lost.
    QTest::keyClick(widget, Qt::Key_Right);
    page->setSelection({});
    const int steps = stepsOf(page);
    QCOMPARE(steps, 1);

    // The click-region tool makes its figure at the first click: a double click drops
    // what that click recorded (nothing here), not the nudge before it.
    page->setTool(53);
    const QPoint at(600, 600);
    moveTo(widget, at);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(widget, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(stepsOf(page), steps);
    QCOMPARE(page->tool(), 0);
    QCOMPARE(page->dragState(), int(KwDrawWidget::DragIdle));
    // The step left on the stack must be the nudge, so undoing it moves the segment back from x =
    // 5025 to 5000.
    page->undo();
    QCOMPARE(pt(line->controlPoints().position(0)), pt(KwVector(5000, 5000)));
}

void TestDrawCanvas::statusTexts()
{
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = surface(window.get());
    // The page's own texts; the attraction search's status is the snapping's test.
    KwDrawSnapping *snapping = page->findChild<KwDrawSnapping *>();
    QVERIFY(snapping);
    QObject::disconnect(snapping, nullptr, page, nullptr);
    QSignalSpy status(page, &KwDrawPage::showStatus);

    // Hovering names the point after the status bar's kind, once per move.
    page->statusBarChange(QStringLiteral("Grid Point"));
    moveTo(widget, QPoint(300, 300));
    QCOMPARE(status.count(), 1);
    const QString first = status.last().at(0).toString();
    QVERIFY2(first.startsWith(QStringLiteral("Grid Point - (")), qPrintable(first));
    QCOMPARE(status.last().at(1).toInt(), 2000);
    // Feeds the shown text back, as a status bar does when its text changes. The page must use
    // only the kind in front of the separator; otherwise every move would append another pair of
    // coordinates.
    page->statusBarChange(first);
    moveTo(widget, QPoint(310, 300));
    QCOMPARE(status.last().at(0).toString().count(QStringLiteral(" - ")), 1);
    // A plain "Point" says nothing.
    page->statusBarChange(QStringLiteral("Point"));
    status.clear();
    moveTo(widget, QPoint(320, 300));
    QCOMPARE(status.count(), 0);

    // Dragging a control point replaces "Grid Point" by the figure's measurement.
    auto *line = static_cast<KwTestFigure *>(addLine(page, KwVector(5000, 5000), KwVector(9000, 7000)));
    line->shortText = QStringLiteral("Segment");
    page->setSelection({line});
    paint(window.get());
    const QPoint handle = page->toWidget(KwVector(9000, 7000));
    moveTo(widget, handle);
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, handle);
    // The kind last given was Point, for which the page stays silent on hovering. It is set to
    // Grid Point after the press so that the next move has the text the measurement replaces.
    page->statusBarChange(QStringLiteral("Grid Point"));
    status.clear();
    moveTo(widget, handle + QPoint(20, 0));
    QCOMPARE(status.count(), 1);
    QCOMPARE(status.last().at(0).toString(), QStringLiteral("Segment"));
    QCOMPARE(status.last().at(1).toInt(), 5000);
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, handle + QPoint(20, 0));
}

void TestDrawCanvas::nudges_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<KwVector>("offset");
    // Shift makes the fine step of 5 units, Control the coarse one of 100, and no modifier gives
    // 25. Both modifiers together count as none, so that row expects 25 and not 5 or 100.
    QTest::newRow("shift right") << int(Qt::Key_Right) << int(Qt::ShiftModifier) << KwVector(5, 0);
    QTest::newRow("control right") << int(Qt::Key_Right) << int(Qt::ControlModifier) << KwVector(100, 0);
    QTest::newRow("right") << int(Qt::Key_Right) << int(Qt::NoModifier) << KwVector(25, 0);
    QTest::newRow("shift control right")
        << int(Qt::Key_Right) << int(Qt::ShiftModifier | Qt::ControlModifier) << KwVector(25, 0);
    QTest::newRow("left") << int(Qt::Key_Left) << int(Qt::NoModifier) << KwVector(-25, 0);
    QTest::newRow("up") << int(Qt::Key_Up) << int(Qt::ShiftModifier) << KwVector(0, -5);
    QTest::newRow("control down") << int(Qt::Key_Down) << int(Qt::ControlModifier) << KwVector(0, 100);
}

void TestDrawCanvas::nudges()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(KwVector, offset);
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    KwFigure *a = addLine(page, KwVector(5000, 5000), KwVector(9000, 5000));
    KwFigure *b = addLine(page, KwVector(5000, 8000), KwVector(9000, 8000));
    page->setSelection({a, b});
    const int before = stepsOf(page);
    // The second press shows that nudges are not merged: each is a step of its own with one record
    // per figure. With Control and Right the first figure's x goes from 5000 to 5100 and then
    // 5200, and one undo returns it to 5100.
    for (int press = 1; press <= 2; ++press) {
        QTest::keyClick(surface(window.get()), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(pt(a->controlPoints().position(0)), pt(KwVector(5000, 5000) + offset * press));
        QCOMPARE(pt(b->controlPoints().position(1)), pt(KwVector(9000, 8000) + offset * press));
        QCOMPARE(stepsOf(page), before + press);
        QCOMPARE(recordsOfLastStep<KwUndoFigTranslate>(page), 2);
    }
    page->undo();
    QCOMPARE(pt(a->controlPoints().position(0)), pt(KwVector(5000, 5000) + offset));
}

void TestDrawCanvas::lockedFigureStaysThroughMoveAndUndo_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::newRow("arrow key") << true;
    QTest::newRow("drag") << false;
}

// Of two figures moved together the locked one stays; undone after the lock was lifted,
// the move brings the other back and leaves the locked one where it always was.
void TestDrawCanvas::lockedFigureStaysThroughMoveAndUndo()
{
    QFETCH(bool, byKey);
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = surface(window.get());
    KwFigure *locked = addLine(page, KwVector(5000, 5000), KwVector(9000, 5000));
    KwFigure *free = addLine(page, KwVector(5000, 8000), KwVector(9000, 8000));
    // lockFigures works on the selection, so the figure to be locked is selected alone first. Both
    // are selected only afterwards, for the move.
    page->setSelection({locked});
    window->lockFigures(true);
    page->setSelection({locked, free});
    paint(window.get());
    if (byKey) {
        QTest::keyClick(widget, Qt::Key_Right, Qt::ControlModifier);
    } else {
        // The drag starts on the free figure. The locked one takes part only because it is
        // selected too.
        const QPoint from = page->toWidget(KwVector(7000, 8000));
        drag(widget, from, from + QPoint(75, 40));
    }
    QCOMPARE(pt(locked->controlPoints().position(0)), pt(KwVector(5000, 5000)));
    const KwVector moved = free->controlPoints().position(0) - KwVector(5000, 8000);
    // Makes sure that something moved at all; otherwise the undo and redo checks below would pass
    // without testing anything.
    QVERIFY(moved.x > 0);

    page->setSelection({locked});
    // The lock is lifted between the move and its undo. If undo asked for the lock as it is now,
    // or shifted every recorded figure by the offset, it would push this figure back by a distance
    // it never went.
    window->lockFigures(false);
    page->undo();
    QCOMPARE(pt(locked->controlPoints().position(0)), pt(KwVector(5000, 5000)));
    QCOMPARE(pt(free->controlPoints().position(0)), pt(KwVector(5000, 8000)));
    page->redo();
    // Redo has to leave the figure alone as well, although it is unlocked by now. What counts is
    // whether it moved the first time.
    QCOMPARE(pt(locked->controlPoints().position(0)), pt(KwVector(5000, 5000)));
    QCOMPARE(pt(free->controlPoints().position(0)), pt(KwVector(5000, 8000) + moved));
}

void TestDrawCanvas::escapeEndsTheAreaDrag()
{
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = surface(window.get());
    // The band reaches from about 3970 to 10580 units, so this figure lies wholly inside it. A
    // release that still ended an area drag would select it.
    KwFigure *inside = addLine(page, KwVector(6000, 6000), KwVector(7000, 7000));
    Q_UNUSED(inside);
    const QPoint from(150, 150);
    const QPoint to(400, 400);
    const QPoint pressed = page->toPage(from);
    moveTo(widget, from);
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, from);
    moveThrough(widget, from, to);
    const QImage during = paint(window.get());
    QTest::keyClick(widget, Qt::Key_Escape);
    QCOMPARE(page->dragState(), int(KwDrawWidget::DragIdle));
    // The button is still down when Escape ends the drag, so its release arrives later and must
    // find nothing to finish.
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, to);
    QVERIFY(page->selectedFigures().isEmpty());
    const QImage after = paint(window.get());
    // The rubber band's dashed edge is gone with the drag.
    // Painting may change the resolution to the device's: the band's corner is where
    // the press lies now.
    const QPoint corner = page->toWidget(KwVector(pressed.x(), pressed.y()));
    // A strip five rows high along the band's top edge, starting 50 pixels from the corner. The
    // figure begins near row 226, well below it, so ink found here can only come from the band.
    const QRect edge(corner.x() + 50, corner.y() - 2, 100, 5);
    // Looking at the image taken during the drag first proves that the strip is in the right
    // place. Without that, finding no ink afterwards would say nothing.
    QVERIFY(!KwTest::inkBox(during, edge, 120).isNull());
    QVERIFY(KwTest::inkBox(after, edge, 120).isNull());
}

namespace {
// Records the key presses that reach the watched object, with their modifiers.
class KeyCounter : public QObject
{
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            keys.append(qMakePair(key->key(), int(key->modifiers())));
        }
        // Returning false lets the event go on to its receiver, so counting does not change what
        // the scroll area does with the key.
        return false;
    }
    QList<QPair<int, int>> keys;
};
} // namespace

void TestDrawCanvas::unusedKeysArePostedOnOnce()
{
    auto window = makeWindow();
    QWidget *widget = surface(window.get());
    QScrollArea *scroll = window->drawCollection()->scrollArea();
    QVERIFY(scroll);
    KeyCounter counter;
    scroll->installEventFilter(&counter);
    QTest::keyClick(widget, Qt::Key_PageDown);
    // The key is posted, not sent, so it arrives only when the event loop runs.
    QCoreApplication::processEvents();
    QCOMPARE(counter.keys.size(), 1);
    // The only key seen carries the Meta modifier, so it is the posted one and the plain key press
    // did not also travel up through the parents. The modifier marks a key as already passed on,
    // which keeps it from going round without end.
    QCOMPARE(counter.keys.first(), qMakePair(int(Qt::Key_PageDown), int(Qt::MetaModifier)));

    // A reposted key that comes back is not posted again.
    counter.keys.clear();
    QTest::keyClick(widget, Qt::Key_PageDown, Qt::MetaModifier);
    QCoreApplication::processEvents();
    QVERIFY(counter.keys.isEmpty());

    // With figures selected only the page's own keys count; nothing is posted.
    KwDrawWidget *page = pageOf(window.get());
    page->setSelection({addLine(page, KwVector(5000, 5000), KwVector(6000, 6000))});
    QTest::keyClick(widget, Qt::Key_PageDown);
    QCoreApplication::processEvents();
    QVERIFY(counter.keys.isEmpty());
    scroll->removeEventFilter(&counter);
}

void TestDrawCanvas::keyDTogglesTheLineFlagOnlyWithoutSelection()
{
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = surface(window.get());
    QSignalSpy tools(page, &KwDrawPage::toolChanged);
    QVERIFY(!page->useLineDefaults());
    QTest::keyClick(widget, Qt::Key_D);
    QVERIFY(page->useLineDefaults());
    // The press is announced once through toolChanged. The count still being one at the end shows
    // that the key with a selection does not announce anything either.
    QCOMPARE(tools.count(), 1);
    QCOMPARE(tools.first().first().toInt(), 6);
    page->setSelection({addLine(page, KwVector(5000, 5000), KwVector(6000, 6000))});
    QTest::keyClick(widget, Qt::Key_D);
    QVERIFY(page->useLineDefaults());
    QCOMPARE(tools.count(), 1);
}

void TestDrawCanvas::formatPainterCopiesTheStyleToTheNextFigure()
{
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = surface(window.get());
    KwFigure *source = addLine(page, KwVector(3000, 3000), KwVector(9000, 3000));
    KwFigure *target = addLine(page, KwVector(3000, 8000), KwVector(9000, 8000));
    // The pen, dash, brush, font and thickness given here all differ from the target's, so each
    // part of the style that is not copied makes a check below fail.
    source->editStyle()->setPen(KwPen(QColor(200, 10, 10)));
    source->editStyle()->setPenStyle(Qt::DashLine);
    source->editStyle()->setBrush(QBrush(QColor(10, 200, 10), Qt::Dense4Pattern));
    source->setFont(QFont(QStringLiteral("DejaVu Serif"), 14));
    source->editStyle()->setLineThickness(QStringLiteral("4pt"));
    const QColor targetPen = target->editData()->pen().color();

    clickAt(widget, page->toWidget(KwVector(6000, 3000)));
    QCOMPARE(page->selectedFigures(), QList<KwFigure *>({source}));
    window->formatPainter();
    QVERIFY(page->isFormatPainterActive());
    // The source is fixed when the painter is switched on, from the selection at that time. It has
    // to be remembered, because the click on the target replaces the selection.
    QCOMPARE(page->formatSource(), source);

    const int before = stepsOf(page);
    clickAt(widget, page->toWidget(KwVector(6000, 8000)));
    QCOMPARE(page->selectedFigures(), QList<KwFigure *>({target}));
    QVERIFY(!page->isFormatPainterActive());
    QCOMPARE(page->formatSource(), nullptr);
    QCOMPARE(target->editData()->pen().color(), QColor(200, 10, 10));
    QCOMPARE(target->editData()->pen().style(), Qt::DashLine);
    QCOMPARE(target->editData()->brush().color(), QColor(10, 200, 10));
    QCOMPARE(target->editData()->brush().style(), Qt::Dense4Pattern);
    QCOMPARE(target->font().family(), QStringLiteral("DejaVu Serif"));
    // The style controls show the painted figure as it is now.
    QCOMPARE(window->lineColorButton()->color(), QColor(200, 10, 10));
    QCOMPARE(window->lineStyleCombo()->currentData().toInt(), int(Qt::DashLine));
    QCOMPARE(window->lineWidthCombo()->currentText(), QStringLiteral("4pt"));
    // The one click selects the target, paints it and ends the painter, yet adds only one step.
    // Undo then gives the target its own pen again.
    QCOMPARE(stepsOf(page), before + 1);
    page->undo();
    QCOMPARE(target->editData()->pen().color(), targetPen);

    // The next click copies nothing: the painter is spent.
    clickAt(widget, page->toWidget(KwVector(6000, 3000)));
    // The source gets a new colour so that a second copy would show: were the painter still
    // active, the target would turn blue.
    source->editStyle()->setPen(KwPen(QColor(0, 0, 200)));
    clickAt(widget, page->toWidget(KwVector(6000, 8000)));
    QCOMPARE(target->editData()->pen().color(), targetPen);
}

void TestDrawCanvas::formatPainterWithoutSourceCopiesNothing()
{
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    KwFigure *target = addLine(page, KwVector(3000, 8000), KwVector(9000, 8000));
    const QColor pen = target->editData()->pen().color();
    window->formatPainter();
    QVERIFY(page->isFormatPainterActive());
    // Nothing was selected when the painter was switched on, so it is active without a source. The
    // next click has to cope with the null pointer, and it still ends the painter.
    QCOMPARE(page->formatSource(), nullptr);
    const int before = stepsOf(page);
    clickAt(surface(window.get()), page->toWidget(KwVector(6000, 8000)));
    QCOMPARE(page->selectedFigures(), QList<KwFigure *>({target}));
    QVERIFY(!page->isFormatPainterActive());
    QCOMPARE(target->editData()->pen().color(), pen);
    // The figure's undo copy is still recorded.
    QCOMPARE(stepsOf(page), before + 1);
}

void TestDrawCanvas::currentStyleFromTheSelection()
{
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    KwFigure *red = addLine(page, KwVector(1000, 1000), KwVector(2000, 2000));
    KwFigure *blue = addLine(page, KwVector(3000, 1000), KwVector(4000, 2000));
    KwFigure *third = addLine(page, KwVector(5000, 1000), KwVector(6000, 2000));
    for (KwFigure *figure : {red, blue, third}) {
        figure->editStyle()->setLineThickness(QStringLiteral("2pt"));
        figure->editStyle()->setBrush(QBrush(QColor(10, 10, 10), Qt::SolidPattern));
    }
    red->editStyle()->setPen(KwPen(QColor(Qt::red)));
    blue->editStyle()->setPen(KwPen(QColor(Qt::blue)));

    // Page defaults: black lines, gray fill, no fill style.
    page->setSelection({});
    QCOMPARE(currentDrawingStyle().lineColor, QColor(QStringLiteral("black")));
    QCOMPARE(currentDrawingStyle().fillColor, QColor(QStringLiteral("gray")));
    QCOMPARE(currentDrawingStyle().fillStyle, 0);
    QCOMPARE(currentDrawingStyle().lineStyle, 1);
    QCOMPARE(currentDrawingStyle().thickness, QStringLiteral("1pt"));

    // The two differ only in pen colour. What they share, thickness and fill, becomes the current
    // style, while the line colour falls back to black and is neither red nor blue.
    page->setSelection({red, blue});
    QCOMPARE(currentDrawingStyle().lineColor, QColor(QStringLiteral("black")));
    QCOMPARE(currentDrawingStyle().thickness, QStringLiteral("2pt"));
    QCOMPARE(currentDrawingStyle().fillColor, QColor(10, 10, 10));
    QCOMPARE(currentDrawingStyle().fillStyle, int(Qt::SolidPattern));

    // Fill colours that all differ read "FillColor" from "Current" once; the fill style
    // is no longer compared but keeps the first figure's.
    QSettings().setValue(QStringLiteral("Current/FillColor"), QColor(1, 2, 3, 40));
    // A value no figure has. If the fill style were read from the settings along with the colour,
    // 7 would appear where the figures' solid pattern is expected.
    QSettings().setValue(QStringLiteral("Current/FillStyle"), 7);
    blue->editStyle()->setBrush(QBrush(QColor(20, 20, 20), Qt::SolidPattern));
    third->editStyle()->setBrush(QBrush(QColor(30, 30, 30), Qt::SolidPattern));
    page->setSelection({red, blue, third});
    QCOMPARE(currentDrawingStyle().fillColor, QColor(1, 2, 3, 40));
    QCOMPARE(currentDrawingStyle().fillStyle, int(Qt::SolidPattern));
    QCOMPARE(currentDrawingStyle().thickness, QStringLiteral("2pt"));
}

void TestDrawCanvas::styleChangesWithoutSelectionGoToCurrent()
{
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    page->setSelection({});
    // Emptied after the selection call, so the list of keys below holds nothing but what
    // applyFillColor writes.
    QSettings().clear();
    currentDrawingStyle().fillColor = QColor(10, 20, 30);
    page->applyFillColor();
    // Default-constructed QSettings objects share one store within the process, and changes made
    // through one are seen by the others at once. This object can therefore stay in use for the
    // second check.
    QSettings settings;
    QCOMPARE(settings.allKeys(), QStringList({QStringLiteral("Current/FillColor")}));
    QCOMPARE(settings.value(QStringLiteral("Current/FillColor")).value<QColor>(), QColor(10, 20, 30));

    currentDrawingStyle().fillColor.setAlpha(90);
    page->applyFillTransparency();
    // The transparency has no key of its own. It is saved as the alpha of the fill colour, so the
    // same key now holds the colour with alpha 90.
    QCOMPARE(settings.allKeys(), QStringList({QStringLiteral("Current/FillColor")}));
    QCOMPARE(settings.value(QStringLiteral("Current/FillColor")).value<QColor>(), QColor(10, 20, 30, 90));
}

void TestDrawCanvas::restylingIsOneUndoStep()
{
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    QList<KwFigure *> figures;
    for (int i = 0; i < 3; ++i)
        figures.append(addLine(page, KwVector(1000 + 2000 * i, 1000), KwVector(2000 + 2000 * i, 2000)));
    page->setSelection(figures);
    const int before = stepsOf(page);
    currentDrawingStyle().lineColor = QColor(0, 128, 0);
    // One call restyles all three figures as a single step, so a single undo makes all of them
    // black again.
    page->applyLineColor();
    QCOMPARE(stepsOf(page), before + 1);
    for (KwFigure *figure : qAsConst(figures))
        QCOMPARE(figure->editData()->pen().color(), QColor(0, 128, 0));
    page->undo();
    for (KwFigure *figure : qAsConst(figures))
        QCOMPARE(figure->editData()->pen().color(), QColor(Qt::black));
    // With a selection the colour goes to the figures and not to the defaults for new ones. The
    // key is therefore never written, and value returns an invalid QVariant.
    QCOMPARE(QSettings().value(QStringLiteral("Current/LineColor")), QVariant());
}

void TestDrawCanvas::screenshotOfASelection()
{
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = surface(window.get());
    KwFigure *line = addLine(page, KwVector(4000, 6000), KwVector(10000, 9000));
    addLine(page, KwVector(4000, 11000), KwVector(10000, 11000));
    // (7000, 7500) is the middle of the first segment. Its end points are left out on purpose, and
    // the second segment at y = 11000 is far enough away not to be picked.
    clickAt(widget, page->toWidget(KwVector(7000, 7500)));
    QCOMPARE(page->selectedFigures(), QList<KwFigure *>({line}));
    const QImage image = paint(window.get());
    KwTest::saveImage(image.copy(0, 0, 500, 500), QStringLiteral("canvas-selection"));
    KwTest::saveImage(window->grab().toImage(), QStringLiteral("canvas-window-selection"));

    // The three icons sit where the page hit-tests them, the handles on the end points.
    const int half = page->iconSize().width() / 2;
    for (const KwVector &icon : {page->rotatePos(), page->deletePos(), page->propertiesPos()}) {
        const QPoint at = page->toWidget(icon);
        // A box of the icon's size centred on its hit position. Ink inside it shows that the icon
        // is painted where a click would find it.
        const QRect box(at - QPoint(half, half), QSize(2 * half, 2 * half));
        QVERIFY2(!KwTest::inkBox(image, box, 200).isNull(), qPrintable(QStringLiteral("%1,%2").arg(at.x()).arg(at.y())));
    }
    for (const KwVector &end : {KwVector(4000, 6000), KwVector(10000, 9000)}) {
        // The box is 13 pixels wide, six to each side of the end point's own pixel.
        const QPoint at = page->toWidget(end);
        QVERIFY(!KwTest::inkBox(image, QRect(at - QPoint(6, 6), QSize(13, 13)), 150).isNull());
    }
    // The rotate icon is centred above the selection, the delete icon right of it.
    QVERIFY(page->deletePos().x > page->rotatePos().x);
    // Y grows downwards, so a position above the segment is smaller than 6000. From left to right
    // the icons are properties, rotate and delete.
    QVERIFY(page->propertiesPos().x < page->rotatePos().x);
    QVERIFY(page->rotatePos().y < 6000);
}

// The class has Q_OBJECT in a source file and not in a header, so the moc file has to be included
// here, after the class it refers to.
KW_TEST_MAIN(TestDrawCanvas)
#include "tst_drawcanvas.moc"
