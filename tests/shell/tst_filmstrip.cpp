/*
 * Drives a film strip of thumbnails with simulated mouse and key events and checks that the row
 * and the document's collection of graphics stay in step. Each test builds a fresh Fixture, which
 * gives the same graphics to strip and collection and connects the selection and deletion signals,
 * so a click on the strip can be judged by the collection's state too. Expected positions rest on
 * cells 112 pixels wide: cell i starts at i * 112 minus the scroll. Tests that delete install a
 * canned dialog answer first, because deleting asks for confirmation.
 */
#include "foundation/seams/kwdialogs.h"
#include "shell/graphics/kwfilmstrip.h"
#include "shell/graphics/kwgraphicthumbnails.h"
#include "foundation/units/kwdisplaymetrics.h"
#include "kwtest.h"
#include "tst_graphicbase_graphic.h"

#include <QtCore/QPointer>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

namespace {
// Answers a confirmation at once, where a modal box would block the test. The titles are kept so
// that a test can prove the question was asked; the other arguments are ignored.
struct AnsweringDialogs : KwDialogs
{
    // Read at the moment of the call, so a test may change it between two clicks.
    int answer = QMessageBox::Yes;
    QStringList titles;
    int message(QWidget *, Icon, const QString &title, const QString &, int, int) override
    {
        titles.append(title);
        return answer;
    }
};

// A strip wired to a collection the way the main window wires them.
struct Fixture
{
    // Declared before strip and so destroyed after it, since members go in reverse order of
    // declaration.
    KwTestCollection collection;
    KwFilmStrip strip;
    // Keeps the order of creation and is not shortened by a deletion, so at(1) still names the
    // second graphic after the first has gone.
    QList<KwTestGraphic *> graphics;

    explicit Fixture(int count)
    {
        const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::magenta, Qt::cyan};
        for (int i = 0; i < count; ++i) {
            auto *graphic = static_cast<KwTestGraphic *>(collection.createGraphic(QString(), QString()));
            graphic->colour = colours[i % 5];
            collection.addGraphic(graphic);
            // Added to both in the same order, so that an index means the same graphic in strip
            // and collection.
            strip.addGraphic(graphic);
            graphics.append(graphic);
        }
        // Connected before selectGraphic is called below, so that the collection follows the
        // initial selection as well.
        QObject::connect(&strip, &KwFilmStrip::selectionChanged, &collection,
                         &KwGraphicCollection::changeSelection);
        QObject::connect(strip.thumbnails(), &KwGraphicThumbnails::deleteWidget, &collection,
                         &KwGraphicCollection::deleteWidget);
        strip.resize(507, 80);
        strip.show();
        QVERIFY(QTest::qWaitForWindowExposed(&strip));
        if (count > 0)
            strip.selectGraphic(graphics.first());
    }

    KwGraphicThumbnails *thumbs() { return strip.thumbnails(); }
    // Paints the row so that the delete cross has its place.
    void paint() { thumbs()->repaint(); }
};
} // namespace

class TstFilmStrip : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // QSignalSpy stores signal arguments as QVariant, so the pointer type must be known to the
        // meta-type system before a spy records one.
        qRegisterMetaType<KwGraphicBase *>();
    }

    void init()
    {
        // Pins the global resolution before each test, so that expected pixel positions do not
        // depend on the screen.
        currentDpi = 96;
    }

    void arrowButtonsScroll()
    {
        Fixture f(3);
        // Created after the Fixture, so the selection made in its constructor is not counted.
        QSignalSpy selection(&f.strip, &KwFilmStrip::selectionChanged);
        QCOMPARE(f.thumbs()->currentIndex(), 0);
        QCOMPARE(f.thumbs()->scroll(), 0.0);
        QTest::mouseClick(f.strip.rightButton(), Qt::LeftButton);
        QTest::mouseClick(f.strip.rightButton(), Qt::LeftButton);
        QCOMPARE(f.thumbs()->currentIndex(), 2);
        // The current cell is brought to the left edge, 2 * 112 = 224, although three cells take
        // only 336 pixels and would fit in the strip's 507.
        QCOMPARE(f.thumbs()->scroll(), 224.0);
        QCOMPARE(f.collection.currentIndex(), 2);
        // At the last graphic a further click moves nothing but still emits selectionChanged,
        // hence three signals for two steps.
        QTest::mouseClick(f.strip.rightButton(), Qt::LeftButton);
        QCOMPARE(f.thumbs()->currentIndex(), 2);
        QCOMPARE(f.thumbs()->scroll(), 224.0);
        QCOMPARE(selection.count(), 3);
        QCOMPARE(selection.last().at(0).value<KwGraphicBase *>(), f.graphics.at(2));

        QTest::mouseClick(f.strip.leftButton(), Qt::LeftButton);
        QCOMPARE(f.thumbs()->currentIndex(), 1);
        QCOMPARE(f.thumbs()->scroll(), 112.0);
        KwTest::saveImage(f.strip.grab().toImage(), QStringLiteral("shell_filmstrip"));
    }

    void clickSelectsDragScrolls()
    {
        Fixture f(5);
        QSignalSpy selection(f.thumbs(), &KwGraphicThumbnails::selectionChanged);
        // x = 120 lies in cell 1, which covers 112 to 223 while the scroll is 0.
        QTest::mouseClick(f.thumbs(), Qt::LeftButton, Qt::NoModifier, QPoint(120, 40));
        QCOMPARE(f.thumbs()->currentIndex(), 1);
        QCOMPARE(f.collection.currentGraphic(), f.graphics.at(1));
        QCOMPARE(selection.count(), 1);

        // Dragging 50 pixels to the left scrolls the row by 50 and selects nothing.
        QTest::mousePress(f.thumbs(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 40));
        // Built by hand so that the move reports the left button as held while no button changes,
        // as in a real drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(150, 40), f.thumbs()->mapToGlobal(QPoint(150, 40)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f.thumbs(), &move);
        QTest::mouseRelease(f.thumbs(), Qt::LeftButton, Qt::NoModifier, QPoint(150, 40));
        QCOMPARE(f.thumbs()->scroll(), 50.0);
        QCOMPARE(f.thumbs()->currentIndex(), 1);
        QCOMPARE(selection.count(), 1);

        // A drag beyond the start stops at 0.
        QTest::mousePress(f.thumbs(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 40));
        // 290 pixels to the right from scroll 50 would give -240, so the lower bound applies. No
        // move event is sent, so the release alone has to account for the distance.
        QTest::mouseRelease(f.thumbs(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 40));
        QCOMPARE(f.thumbs()->scroll(), 0.0);

        // A double click selects too.
        QTest::mouseDClick(f.thumbs(), Qt::LeftButton, Qt::NoModifier, QPoint(3 * 112 + 5, 40));
        QCOMPARE(f.thumbs()->currentIndex(), 3);
    }

    void rightClickEdits()
    {
        Fixture f(3);
        QSignalSpy edited(&f.strip, &KwFilmStrip::selectionEdited);
        QTest::mouseClick(f.thumbs(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 40));
        // x = 230 is in cell 2 (224 to 335). A right click both selects and asks for editing, and
        // unlike the arrow buttons it leaves the scroll alone.
        QTest::mouseClick(f.thumbs(), Qt::RightButton, Qt::NoModifier, QPoint(230, 40));
        QCOMPARE(f.thumbs()->currentIndex(), 2);
        QCOMPARE(f.thumbs()->scroll(), 0.0);
        QCOMPARE(edited.count(), 1);
        QCOMPARE(edited.first().at(0).value<KwGraphicBase *>(), f.graphics.at(2));
    }

    void deleteFirstOfSeveral()
    {
        Fixture f(3);
        AnsweringDialogs dialogs;
        KwDialogs::setInstance(&dialogs);
        QSignalSpy deleted(f.thumbs(), &KwGraphicThumbnails::deleteWidget);
        QSignalSpy selection(f.thumbs(), &KwGraphicThumbnails::selectionChanged);
        QPointer<KwGraphicBase> first = f.graphics.at(0);
        f.paint();
        // The cross covers x 97 to 102 and y 9 to 14, so the click at (100, 12) hits it.
        QCOMPARE(f.thumbs()->deleteRect(), QRect(112 - 15, 9, 6, 6));
        QTest::mouseClick(f.thumbs(), Qt::LeftButton, Qt::NoModifier, QPoint(112 - 12, 12));
        KwDialogs::setInstance(nullptr);

        QCOMPARE(dialogs.titles, QStringList({"Confirm Delete"}));
        QCOMPARE(deleted.count(), 1);
        QCOMPARE(deleted.first().at(0).value<KwGraphicBase *>(), f.graphics.at(0));
        // The next graphic becomes current, in the strip and in the document.
        QCOMPARE(selection.count(), 1);
        QCOMPARE(selection.first().at(0).value<KwGraphicBase *>(), f.graphics.at(1));
        // The index stays 0 because the second graphic has moved up into the place of the first.
        QCOMPARE(f.thumbs()->currentIndex(), 0);
        QCOMPARE(f.thumbs()->count(), 2);
        QCOMPARE(f.collection.count(), 2);
        QCOMPARE(f.collection.currentGraphic(), f.graphics.at(1));
        // No event loop runs here, so a deferred deletion has to be delivered by hand before the
        // QPointer can be seen to clear.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(first.isNull());
    }

    void deleteLastAfterDeclining()
    {
        Fixture f(3);
        AnsweringDialogs dialogs;
        KwDialogs::setInstance(&dialogs);
        // The cross of the current (third) graphic, reached with the arrow buttons.
        QTest::mouseClick(f.strip.rightButton(), Qt::LeftButton);
        QTest::mouseClick(f.strip.rightButton(), Qt::LeftButton);
        f.paint();
        const QPoint cross = f.thumbs()->deleteRect().center();
        dialogs.answer = QMessageBox::No;
        QTest::mouseClick(f.thumbs(), Qt::LeftButton, Qt::NoModifier, cross);
        QCOMPARE(f.thumbs()->count(), 3);
        QCOMPARE(f.collection.count(), 3);

        // Confirmed: the one before becomes current.
        dialogs.answer = QMessageBox::Yes;
        // Declining left the row as it was, so the stored point still hits the cross.
        QTest::mouseClick(f.thumbs(), Qt::LeftButton, Qt::NoModifier, cross);
        KwDialogs::setInstance(nullptr);
        QCOMPARE(f.thumbs()->count(), 2);
        QCOMPARE(f.thumbs()->currentIndex(), 1);
        QCOMPARE(f.collection.currentGraphic(), f.graphics.at(1));
        // Two cells end at 224, so keeping the old scroll of 224 would leave the row out of view;
        // the new current cell starts at 112.
        QVERIFY(f.thumbs()->scroll() <= 112.0);
    }

    void deleteOnlyGraphic()
    {
        Fixture f(1);
        AnsweringDialogs dialogs;
        KwDialogs::setInstance(&dialogs);
        QSignalSpy selection(f.thumbs(), &KwGraphicThumbnails::selectionChanged);
        QSignalSpy deleted(f.thumbs(), &KwGraphicThumbnails::deleteWidget);
        f.thumbs()->deleteCurrent();
        // Taken out before the checks, because a failing QCOMPARE returns at once and dialogs is a
        // local object.
        KwDialogs::setInstance(nullptr);
        QCOMPARE(f.thumbs()->currentIndex(), -1);
        QCOMPARE(selection.count(), 0);
        QCOMPARE(deleted.count(), 1);
        QCOMPARE(f.collection.currentIndex(), -1);
        // On an empty row a selection is still announced, with a null graphic, so receivers of
        // selectionChanged must accept null.
        f.thumbs()->selectAt(10);
        QCOMPARE(selection.count(), 1);
        QCOMPARE(selection.first().at(0).value<KwGraphicBase *>(), nullptr);
    }

    void offScreenCellsNotDrawn()
    {
        // A long document paints only the cells whose left edge lies within 1612 pixels.
        Fixture f(40);
        // Showing the window may already have painted the cells, so the counters start again from
        // zero.
        for (KwTestGraphic *graphic : f.graphics)
            graphic->thumbsDrawn = 0;
        f.paint();
        QVERIFY(f.graphics.at(0)->thumbsDrawn > 0);
        // Cell 14 starts at 14 * 112 = 1568 and is painted; cell 15 starts at 1680, past the limit
        // of 1612.
        QVERIFY(f.graphics.at(14)->thumbsDrawn > 0);
        QCOMPARE(f.graphics.at(15)->thumbsDrawn, 0);
        QCOMPARE(f.graphics.at(39)->thumbsDrawn, 0);
        const QImage shot = f.thumbs()->grab().toImage();
        QCOMPARE(shot.pixelColor(56, 37), QColor(Qt::red));
    }

    void arrowButtonsByKeyboard()
    {
        Fixture f(3);
        f.strip.rightButton()->setFocus();
        // The space key on a focused button must take the same path as a click, down to the
        // collection's index.
        QTest::keyClick(f.strip.rightButton(), Qt::Key_Space);
        QCOMPARE(f.thumbs()->currentIndex(), 1);
        QCOMPARE(f.collection.currentIndex(), 1);
        QTest::keyClick(f.strip.leftButton(), Qt::Key_Space);
        QCOMPARE(f.thumbs()->currentIndex(), 0);
        QCOMPARE(f.thumbs()->scroll(), 0.0);
    }
};

KW_TEST_MAIN(TstFilmStrip)
#include "tst_filmstrip.moc"
