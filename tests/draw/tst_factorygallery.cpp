/*
 * Checks the gallery kept in the source tree, the placing of its figures on a page, and the saving
 * of a placed figure to another gallery. The constructions table ties the tests together:
 * writeFactoryGallery draws its entries in order into a gallery file, shippedGalleryReads compares
 * the shipped file with them index by index, and the window tests rely on entry 0 holding a circle
 * and entry 1 being the equilateral triangle. Dialogs are answered by m_dialogs.onExec, so a test
 * installs its handler before it triggers the action that opens one. Thumbnails and page grabs are
 * judged by counting dark pixels, not by comparing stored images.
 */
#include "kwtest.h"
#include "kwdrawtestpage.h"
#include "kwtestofficewindow.h"

#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwdrawwidget.h"
#include "draw/gallery/kwgallery.h"
#include "draw/gallery/kwgallerycollection.h"
#include "draw/gallery/kwgallerydialogs.h"
#include "draw/gallery/kwgallerydisplaywidget.h"
#include "draw/window/kwdraw.h"

#include "figures/circles/kwfigcirclebase.h"
#include "figures/framework/kwfigure.h"
#include "figures/gad/gadsettings.h"
#include "figures/groups/kwfiggroup.h"

#include "foundation/seams/kwkeyboard.h"

#include "shell/undo/kwundostack.h"

#include <QtCore/QDir>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QLineEdit>

#include <cmath>

namespace {

using namespace KwDrawTest;

// Both the title inside the gallery and, with ".gal" added, its file name. A change here needs a
// gallery file written anew under the new name.
const char *const factoryTitle = "Geometry Constructions";

// The macro has to expand to a string literal, because it is joined to the path by literal
// concatenation.
QString shippedFolder() { return QStringLiteral(KW_SOURCE_DIR "/resources/galleries/"); }

// Ink: pixels that are neither white nor transparent.
int inkOf(const QImage &image)
{
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // A pixel counts once when at least one channel is below 200: pure red counts, a light
            // grey of 210 does not. The comparison yields 0 or 1.
            ink += qAlpha(p) > 0 && (qRed(p) < 200 || qGreen(p) < 200 || qBlue(p) < 200);
        }
    return ink;
}

// Looks at direct members only, so a circle inside a nested group is not found. A null figure or
// one that is no group gives false.
bool holdsCircle(KwFigure *figure)
{
    auto *group = qobject_cast<KwFigGroup *>(figure);
    if (!group)
        return false;
    for (KwFigure *member : group->members())
        if (qobject_cast<KwFigCircleBase *>(member))
            return true;
    return false;
}

// Stricter than inkOf: all three channels must be dark, so pure red is not inked. Alpha is not
// looked at, which means the image needs an opaque light background.
bool inked(QRgb p) { return qRed(p) < 160 && qGreen(p) < 160 && qBlue(p) < 160; }

// Empty when the circle whose bounding box is box is drawn as an outline: inked all
// round its rim, and little ink inside (other members' lines cross it).
QString circleOutlineFault(const QImage &image, const QRect &box)
{
    // For a box of 80 by 80 at 10,10 the centre is 50,50 and the radius 40, while the box's pixels
    // run from 10 to 89.
    const QPointF c = QRectF(box).center();
    // The longer side gives the diameter, so the box must be bounded by the circle itself and not
    // by a line that reaches beyond it.
    const double r = 0.5 * qMax(box.width(), box.height());
    int rimMissed = 0;
    for (int k = 0; k < 24; ++k) {
        // Steps of 15 degrees, 24 of them for the full turn.
        const double a = k * 3.141592653589793 / 12;
        bool found = false;
        // Walks outwards in half pixels and stops at the first ink. With a radius of 40 it tries
        // 38 to 41, which takes in a rim at pixel 89 on the right and at pixel 10 on the left in
        // spite of rounding.
        for (double d = r - 2.0; d <= r + 1.0 && !found; d += 0.5) {
            const QPoint p(qRound(c.x() + d * std::cos(a)), qRound(c.y() + d * std::sin(a)));
            // The bounds test comes first because a sample one pixel beyond the radius can fall
            // outside the image.
            found = image.rect().contains(p) && inked(image.pixel(p));
        }
        rimMissed += !found;
    }
    int inside = 0;
    int inkInside = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            // Leaves out the outer fifth of the radius, so that the rim's own ink is not counted
            // as filling.
            if (std::hypot(x - c.x(), y - c.y()) > 0.8 * r)
                continue;
            ++inside;
            inkInside += inked(image.pixel(x, y));
        }
    // A single missed angle is a fault; a dotted or clipped rim does not pass.
    if (rimMissed > 0)
        return QStringLiteral("rim not inked at %1 of 24 angles").arg(rimMissed);
    // Up to a fifth of the inner pixels may be dark: of 3000, 600 pass and 601 fail. The test for
    // zero keeps a box too small to have an inside from passing.
    if (inside == 0 || inkInside * 5 > inside)
        return QStringLiteral("%1 of %2 pixels inside inked").arg(inkInside).arg(inside);
    return QString();
}

// One entry for each figure of the gallery. The position in the table is the figure's index in the
// file, so reordering entries calls for a new gallery file and new indices in the window tests.
struct Construction
{
    // Converted with fromLatin1 both when written and when compared, so it must stay within
    // Latin-1.
    const char *description;
    // A plain function pointer: the lambdas below convert to it only as long as they capture
    // nothing.
    void (*draw)(QWidget *widget, KwDrawWidget *page);
};

// The drawings of the program's own gallery, made with its tools as a teacher would.
const Construction constructions[] = {
    {"Triangle with its circumscribed circle",
     [](QWidget *widget, KwDrawWidget *page) {
         page->setTool(30);
         drag(widget, QPoint(120, 420), QPoint(420, 420));
         clickAt(widget, QPoint(200, 200));
         // The circle through the three vertices, each click snapped to one.
         page->setTool(10);
         // The three clicks lie one pixel off the vertices 120,420 and 420,420 and 200,200 in both
         // directions. The circle meets the corners exactly only if the page snaps the clicks.
         clickAt(widget, QPoint(121, 421));
         clickAt(widget, QPoint(419, 421));
         clickAt(widget, QPoint(201, 201));
     }},
    {"Equilateral triangle on a segment",
     [](QWidget *widget, KwDrawWidget *page) {
         page->setTool(33);
         // The base is 240 pixels long, so the exact apex is about 208 above its middle, near
         // 270,212. The click lands close to that point.
         drag(widget, QPoint(150, 420), QPoint(390, 420));
         clickAt(widget, QPoint(270, 200));
     }},
    {"Parallelogram",
     [](QWidget *widget, KwDrawWidget *page) {
         page->setTool(15);
         drag(widget, QPoint(120, 400), QPoint(360, 400));
         clickAt(widget, QPoint(440, 240));
     }},
    {"Circle with a diameter",
     [](QWidget *widget, KwDrawWidget *page) {
         page->setTool(8);
         // Dragged from 280 to 400, a radius of 120, so the circle cuts the horizontal through its
         // centre at x 160 and 400. The segment is then dragged from 161 to 399, one pixel inside
         // each end.
         drag(widget, QPoint(280, 300), QPoint(400, 300));
         page->setTool(1);
         drag(widget, QPoint(161, 300), QPoint(399, 300));
     }},
};

} // namespace

// The drawings the program ships as its own gallery, read and shown.
// With KW_WRITE_FACTORY_GALLERY set to a folder, writeFactoryGallery draws them anew on
// the real page and saves them there through "Save To Gallery".
class TestFactoryGallery : public QObject
{
    Q_OBJECT

private slots:
    // The address of the member is handed over, so the dialogs object has to live as long as the
    // tests do.
    void initTestCase() { KwDialogs::setInstance(&m_dialogs); }
    void init()
    {
        // writeFactoryGallery stores gallery folders in the settings; without this they would
        // carry over into the windows made by later tests.
        QSettings().clear();
        GADSettings::setAttractionMode(2);
        // Keys held down on the machine that runs the tests must not alter the simulated clicks
        // and drags.
        KwKeyboard::setOverride(Qt::NoModifier);
        // A handler may capture a local of its test by reference, as
        // galleryImageIsPlacedInTheWindow does, and that local is gone by now.
        m_dialogs.onExec = nullptr;
        m_dialogs.messages.clear();
    }
    void cleanup() { KwKeyboard::clearOverride(); }

    void writeFactoryGallery();
    void shippedGalleryReads();
    void galleryImageIsPlacedInTheWindow();
    void placedGalleryImageIsSavedAlone();
    void nothingChosenPlacesNothing();

private:
    KwTestDialogs m_dialogs;
};

// Each construction is drawn on an emptied page and saved through the same command a user would
// give. The result is read back from disk at the end.
void TestFactoryGallery::writeFactoryGallery()
{
    const QString folder = qEnvironmentVariable("KW_WRITE_FACTORY_GALLERY");
    // An ordinary run names no folder and skips here, so the tests do not write galleries outside
    // the sandbox by accident.
    if (folder.isEmpty())
        QSKIP("KW_WRITE_FACTORY_GALLERY names no folder to write the gallery into");
    QSettings settings;
    // The program's own galleries are looked for in a folder that holds none, so the gallery being
    // written is not listed beside a shipped one of the same title.
    settings.setValue(QStringLiteral("Galleries/Factory"), KwTest::sandboxPath() + QStringLiteral("/none/"));
    settings.setValue(QStringLiteral("Galleries/User"), folder + QLatin1Char('/'));
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    KwGalleryCollection *galleries = qobject_cast<KwDrawCollection *>(window->drawCollection())->galleries();
    QVERIFY(galleries);
    galleries->rescan(KwTest::sandboxPath() + QStringLiteral("/none/"), folder + QLatin1Char('/'));
    // Answers the naming dialog with the gallery's title. Other dialogs are accepted as they
    // stand.
    m_dialogs.onExec = [](QDialog *dialog) {
        if (auto *create = qobject_cast<KwGalleryCreateDlg *>(dialog))
            create->lineEdit()->setText(QString::fromLatin1(factoryTitle));
        return int(QDialog::Accepted);
    };
    int made = 0;
    for (const Construction &c : constructions) {
        // Emptied before every construction; otherwise a gallery figure would also hold the
        // drawings before it.
        page->selectAll();
        page->deleteSelection();
        c.draw(widget, page);
        QVERIFY(!page->figures().isEmpty());
        page->clearSelection();
        page->saveToGallery();
        ++made;
        // Makes the figure just saved the current one, since the description goes to the current
        // figure: after the first save made is 1 and the index 0. A negative last created gallery
        // means none was made here, and the first gallery is used.
        galleries->setCurrent(galleries->lastCreatedGallery() < 0 ? 0 : galleries->lastCreatedGallery(),
                              made - 1);
        galleries->setCurrentFigureDescription(QString::fromLatin1(c.description));
    }
    galleries->setCurrentGalleryDescription(QStringLiteral("Constructions drawn with the program's tools"));
    // The last figure's description and the gallery's own are set after the last saveToGallery, so
    // one more save follows them.
    galleries->saveCurrentGallery();
    // A separate object reads the file, so the count tells what reached the disk and not what the
    // window holds in memory.
    KwGallery written;
    written.readHeader(folder + QLatin1Char('/') + QString::fromLatin1(factoryTitle) + QStringLiteral(".gal"), true);
    written.load();
    QVERIFY2(written.figureCount() == made,
             qPrintable(galleries->userFolder() + QLatin1Char(' ') + m_dialogs.messages.join(QLatin1Char('\n'))));
}

// Reads the gallery from the source tree without a window, so this test needs neither a build
// folder nor an environment variable.
void TestFactoryGallery::shippedGalleryReads()
{
    KwGalleryCollection galleries;
    galleries.scan(shippedFolder(), KwTest::sandboxPath() + QStringLiteral("/user/"));
    QCOMPARE(galleries.factoryGalleryCount(), 1);
    KwGallery *gallery = galleries.gallery(0);
    QVERIFY(gallery->isFactory());
    QCOMPARE(gallery->title(), QString::fromLatin1(factoryTitle));
    gallery->load();
    QVERIFY(!gallery->isDamaged());
    // Fails when an entry is added to the table without writing the gallery file anew.
    QCOMPARE(gallery->figureCount(), int(std::size(constructions)));
    const QList<QImage> thumbnails = gallery->thumbnails();
    QCOMPARE(thumbnails.size(), gallery->figureCount());
    int circles = 0;
    for (int i = 0; i < thumbnails.size(); ++i) {
        QCOMPARE(gallery->description(i), QString::fromLatin1(constructions[i].description));
        // A low bar that catches a blank thumbnail before the checks of its shape.
        QVERIFY2(inkOf(thumbnails.at(i)) > 50, qPrintable(gallery->description(i)));
        // Inside the thumbnail's border the drawing fills its 80-pixel box, within the
        // margins: the members lie in their frame.
        const QRect ink = KwTest::inkBox(thumbnails.at(i), QRect(2, 2, 96, 96));
        // An 80-pixel box centred in 100 covers 10 to 89. The allowed area runs from 6 to 93, four
        // pixels more on each side for pen and rounding, and the longer side must fill at least
        // 70.
        QVERIFY2(QRect(6, 6, 88, 88).contains(ink) && qMax(ink.width(), ink.height()) >= 70,
                 qPrintable(QStringLiteral("%1: ink %2,%3 %4x%5").arg(gallery->description(i))
                                .arg(ink.x()).arg(ink.y()).arg(ink.width()).arg(ink.height())));
        KwTest::saveImage(thumbnails.at(i), QStringLiteral("factory-gallery-%1").arg(i));
        if (holdsCircle(gallery->figure(i))) {
            ++circles;
            // The circle is the outermost ink: drawn as its outline, with its small centre
            // mark, as on the page; not a disk filled with a huge mark.
            const QString why = circleOutlineFault(thumbnails.at(i), ink);
            QVERIFY2(why.isEmpty(), qPrintable(gallery->description(i) + QStringLiteral(": ") + why));
        }
    }
    // The first and the last construction hold a circle. Without this count, a circle lost in
    // reading would make the outline check above skip the figure and pass.
    QCOMPARE(circles, 2);
}

// The window's galleries come from the build's copy beside the program: "Select Gallery
// Image" shows its drawings, a double click chooses one, and "Use Gallery Image" places
// it in the frame dragged on the page.
void TestFactoryGallery::galleryImageIsPlacedInTheWindow()
{
    // Set by the test runner; started by hand without it, the test skips rather than fails.
    const QString build = qEnvironmentVariable("KW_BUILD_DIR");
    if (build.isEmpty())
        QSKIP("KW_BUILD_DIR names no build folder (the test runs through ctest)");
    const QString factory = build + QStringLiteral("/Galleries/");
    QVERIFY(QFile::exists(factory + QString::fromLatin1(factoryTitle) + QStringLiteral(".gal")));
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    // The test program's own folder holds no galleries: the window's list is made anew
    // from the build's copy.
    KwGalleryCollection *galleries = qobject_cast<KwDrawCollection *>(widget)->galleries();
    galleries->rescan(factory, KwTest::sandboxPath() + QStringLiteral("/none/"));
    QCOMPARE(galleries->factoryFolder(), factory);
    QCOMPARE(galleries->factoryGalleryCount(), 1);

    // Filled in by the dialog handler. It stays 0 if the selection dialog never opens, and the
    // comparison after the trigger then fails.
    int shown = 0;
    m_dialogs.onExec = [&shown](QDialog *dialog) {
        auto *select = qobject_cast<KwGallerySelectDlg *>(dialog);
        if (!select)
            return int(QDialog::Rejected);
        // The handler stands in for the dialog's own event loop: it shows the dialog, sends the
        // double click and returns the result that click has set.
        select->show();
        KwGalleryDisplayWidget *display = select->display();
        shown = display->images().size();
        // The second drawing: its cell in the first row of three.
        const int step = display->thumbSize() + display->gap();
        // Aims at the middle of the second cell. With thumbnails of 100 and a gap of 10, a step is
        // 110 and the point is 170,60.
        const QPoint cell(display->gap() + step + display->thumbSize() / 2,
                          display->gap() + display->thumbSize() / 2);
        QTest::mouseDClick(display, Qt::LeftButton, {}, cell);
        return select->result();
    };
    // The handler runs inside this call, so shown and the current figure are settled when it
    // returns.
    window->toolAction(QStringLiteral("toolGallerySelect"))->trigger();
    QCOMPARE(shown, int(std::size(constructions)));
    QCOMPARE(galleries->currentGallery(), 0);
    QCOMPARE(galleries->currentFigure(), 1);
    // Choosing a figure switches to the placing tool by itself; the drag below relies on that.
    QCOMPARE(page->tool(), int(KwFigureType::GalleryUse));
    QVERIFY(window->toolAction(QStringLiteral("toolGalleryUse"))->isChecked());

    const int before = page->figures().size();
    drag(widget, QPoint(200, 150), QPoint(420, 370));
    QCOMPARE(page->figures().size(), before + 1);
    // A new figure is appended, so the one just placed is the last in the list.
    auto *placed = qobject_cast<KwFigGroup *>(page->figures().at(page->figures().size() - 1));
    QVERIFY(placed);
    QCOMPARE(placed->type(), int(KwFigureType::GalleryUse));
    // The equilateral triangle of the gallery, in the frame dragged (its corners on the
    // grid).
    QCOMPARE(placed->members().size(), 1);
    QCOMPARE(placed->members().at(0)->type(), int(KwFigureType::TriangleEquilateral));
    // Put together once, since both corner checks report the whole frame and the dragged points.
    const QString frame = QStringLiteral("frame %1,%2 - %3,%4 for %5,%6 - %7,%8")
                              .arg(placed->controlPoints().position(0).x)
                              .arg(placed->controlPoints().position(0).y)
                              .arg(placed->controlPoints().position(2).x)
                              .arg(placed->controlPoints().position(2).y)
                              .arg(pagePoint(page, QPoint(200, 150)).x)
                              .arg(pagePoint(page, QPoint(200, 150)).y)
                              .arg(pagePoint(page, QPoint(420, 370)).x)
                              .arg(pagePoint(page, QPoint(420, 370)).y);
    // Control points 0 and 2 are opposite corners of the frame. Each may be off by up to the grid
    // size, because the corners settle on the grid.
    QVERIFY2(near(placed->controlPoints().position(0), pagePoint(page, QPoint(200, 150)),
                  page->grid().size()),
             qPrintable(frame));
    QVERIFY2(near(placed->controlPoints().position(2), pagePoint(page, QPoint(420, 370)),
                  page->grid().size()),
             qPrintable(frame));

    // Marks drawn for a selected figure would otherwise be counted with its ink.
    page->setSelection({});
    const QImage shot = widget->grab().toImage();
    KwTest::saveImage(shot, QStringLiteral("factory-gallery-placed"));
    // Dark ink only: the grid's light lines stay out.
    QRect ink;
    // Covers the dragged frame, 200 to 420 by 150 to 370, with 50 pixels around it, so ink that
    // strays outside the frame is seen as well. Image and widget coordinates agree at a device
    // pixel ratio of 1.
    for (int y = 100; y < 420; ++y)
        for (int x = 150; x < 470; ++x) {
            const QRgb p = shot.pixel(x, y);
            if (qRed(p) < 90 && qGreen(p) < 90 && qBlue(p) < 90)
                ink |= QRect(x, y, 1, 1);
        }
    QVERIFY2(ink.width() > 120 && ink.height() > 100,
             qPrintable(QStringLiteral("%1x%2").arg(ink.width()).arg(ink.height())));
    // Allows x from 180 to 449 and y from 130 to 409, which leaves the frame at least 20 pixels of
    // room on every side for snapping and pen width.
    QVERIFY(QRect(180, 130, 270, 280).contains(ink));
    // One undo step takes it away again.
    window->action(KwMainWindow::EditUndo)->trigger();
    QCOMPARE(page->figures().size(), before);
}

// A gallery figure placed on the page and saved to a gallery again holds what was placed,
// not also the members of the gallery figure chosen for "Use Gallery Image" since.
void TestFactoryGallery::placedGalleryImageIsSavedAlone()
{
    // The saved file is expected to hold a group around the placed group around one triangle; each
    // level is checked for a single member.
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    KwGalleryCollection *galleries = qobject_cast<KwDrawCollection *>(widget)->galleries();
    const QString user = KwTest::sandboxPath() + QStringLiteral("/savedagain/");
    // A gallery left by an earlier run would stand in the way, because an existing gallery file is
    // not created again.
    QDir(user).removeRecursively();
    galleries->rescan(shippedFolder(), user);
    // One handler serves both dialogs of this test: the selection gets a double click on the
    // second drawing, the naming gets the title "Again".
    m_dialogs.onExec = [](QDialog *dialog) {
        if (auto *select = qobject_cast<KwGallerySelectDlg *>(dialog)) {
            select->show();
            KwGalleryDisplayWidget *display = select->display();
            const int step = display->thumbSize() + display->gap();
            QTest::mouseDClick(display, Qt::LeftButton, {},
                               QPoint(display->gap() + step + display->thumbSize() / 2,
                                      display->gap() + display->thumbSize() / 2));
            return select->result();
        }
        if (auto *create = qobject_cast<KwGalleryCreateDlg *>(dialog)) {
            create->lineEdit()->setText(QStringLiteral("Again"));
            return int(QDialog::Accepted);
        }
        return int(QDialog::Rejected);
    };
    // The equilateral triangle placed; then the triangle with its circle chosen.
    window->toolAction(QStringLiteral("toolGallerySelect"))->trigger();
    QCOMPARE(galleries->currentFigure(), 1);
    drag(widget, QPoint(200, 150), QPoint(420, 370));
    KwFigure *placed = page->figures().at(page->figures().size() - 1);
    QCOMPARE(placed->type(), int(KwFigureType::GalleryUse));
    // Changes the current gallery figure after the placing. The placed group must keep its own
    // member and not follow the new choice.
    galleries->setCurrent(0, 0);
    // Makes sure the newly chosen figure has a circle, since that is what would show if its
    // members slipped into the saved one.
    QVERIFY(holdsCircle(galleries->gallery(0)->figure(0)));

    page->setSelection({placed});
    window->saveToGallery();
    KwGallery again;
    again.readHeader(user + QStringLiteral("Again.gal"), false);
    again.load();
    QCOMPARE(again.figureCount(), 1);
    auto *saved = qobject_cast<KwFigGroup *>(again.figure(0));
    QVERIFY(saved);
    QCOMPARE(saved->members().size(), 1);
    auto *inner = qobject_cast<KwFigGroup *>(saved->members().at(0));
    QVERIFY(inner);
    QCOMPARE(inner->members().size(), 1);
    QCOMPARE(inner->members().at(0)->type(), int(KwFigureType::TriangleEquilateral));
    // The thumbnail shows the triangle alone: no circle's rim beside its sides.
    const QImage thumbnail = again.thumbnails().at(0);
    KwTest::saveImage(thumbnail, QStringLiteral("placed-gallery-saved-again"));
    const QRect ink = KwTest::inkBox(thumbnail, QRect(2, 2, 96, 96));
    // An equilateral triangle 80 pixels wide is about 69 high, so 60 leaves room for rounding.
    QVERIFY2(ink.height() >= 60, qPrintable(QStringLiteral("%1x%2").arg(ink.width()).arg(ink.height())));
    // The check is used the other way round here: a fault is wanted, because a triangle alone
    // leaves gaps along the rim of its bounding circle.
    QVERIFY2(!circleOutlineFault(thumbnail, ink).isEmpty(), "a circle is drawn round the triangle");
}

// "Use Gallery Image" before any gallery figure is chosen: a drag places nothing, not
// an empty frame, and the status bar says why.
void TestFactoryGallery::nothingChosenPlacesNothing()
{
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    KwGalleryCollection *galleries = qobject_cast<KwDrawCollection *>(widget)->galleries();
    // Neither folder holds a gallery, so the selection dialog has nothing to offer and no figure
    // can become current.
    galleries->rescan(KwTest::sandboxPath() + QStringLiteral("/none/"), KwTest::sandboxPath() + QStringLiteral("/none/"));
    m_dialogs.onExec = [](QDialog *) { return int(QDialog::Rejected); };
    window->toolAction(QStringLiteral("toolGallerySelect"))->trigger();
    // The tool becomes active even though the dialog was rejected. That is why the drag has to
    // cope with having no figure.
    QCOMPARE(page->tool(), int(KwFigureType::GalleryUse));
    QVERIFY(!galleries->hasCurrentFigure());
    const int before = page->figures().size();
    // Compared after the drag, so that an undo step which changes nothing is noticed too.
    const int steps = page->undoStack()->currentStep();
    QStringList shown;
    // Connected just before the drag, which keeps messages from choosing the tool out of the list.
    connect(page, &KwDrawPage::showStatus, this, [&shown](const QString &message) { shown << message; });
    drag(widget, QPoint(200, 150), QPoint(420, 370));
    QCOMPARE(page->figures().size(), before);
    QCOMPARE(page->undoStack()->currentStep(), steps);
    QVERIFY2(shown.filter(QStringLiteral("No gallery figure is chosen")).size() >= 1, qPrintable(shown.join(" | ")));
}

// The class with Q_OBJECT is defined in a source file, so its generated meta-object code has to be
// included after it.
KW_TEST_MAIN(TestFactoryGallery)
#include "tst_factorygallery.moc"
