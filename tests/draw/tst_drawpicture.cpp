#include "kwtest.h"
#include "kwtestglobals.h"
#include "kwdrawtestpage.h"
#include "kwtestofficewindow.h"

#include "draw/canvas/kwdrawcollection.h"
#include "draw/canvas/kwdrawwidget.h"
#include "draw/canvas/kwdrawfile.h"
#include "draw/page/kwdrawpagecollection.h"
#include "draw/window/kwdraw.h"

#include "figures/gad/gadsettings.h"
#include "figures/pictures/kwfigbitmap.h"

#include "foundation/record/kwfileversion.h"
#include "foundation/seams/kwdialogs.h"
#include "foundation/seams/kwkeyboard.h"

#include "shell/undo/kwundostack.h"

#include <QtGui/QClipboard>
#include <QtTest/QtTest>

namespace {

using namespace KwDrawTest;

// Red, green, blue and yellow quarters: any mirroring shows.
QImage quarters(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, x < width / 2 ? (y < height / 2 ? qRgb(255, 0, 0) : qRgb(0, 0, 255))
                                               : (y < height / 2 ? qRgb(0, 255, 0) : qRgb(255, 255, 0)));
    return image;
}

// The part of the page's grab that the picture covers, its top left at the picture's
// first corner.
QImage shownPicture(KwDraw *window, const QSize &size, const QString &name)
{
    KwDrawWidget *page = pageOf(window);
    QWidget *widget = window->drawCollection();
    page->clearSelection();
    const QImage shot = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    KwTest::saveImage(shot, name);
    const QPoint corner = page->toWidget(page->figures().at(0)->controlPoints().position(0))
                          + page->mapTo(widget, QPoint(0, 0));
    return shot.copy(QRect(corner, size));
}

// The smallest rectangle holding every pixel of the picture's four colours.
QRect quartersIn(const QImage &image)
{
    QRect found;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y) | 0xff000000;
            if (c == qRgb(255, 0, 0) || c == qRgb(0, 255, 0) || c == qRgb(0, 0, 255)
                || c == qRgb(255, 255, 0))
                found |= QRect(x, y, 1, 1);
        }
    return found;
}

} // namespace

// Pictures on the real page: dragged out from a file, and pasted from the clipboard.
class TestDrawPicture : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { KwDialogs::setInstance(&m_dialogs); }
    void init()
    {
        KwTest::resetGlobals();
        GADSettings::setAttractionMode(0);
        m_dialogs.fileNames.clear();
        m_dialogs.captions.clear();
        QApplication::clipboard()->clear();
    }
    void cleanup() { KwKeyboard::clearOverride(); }

    void dragOutAPictureFile();
    void cancelledFileLeavesNothing();
    void shiftDragsASquare();
    void pasteOfAClipboardImage();
    void pastedImageShowsPixelForPixel_data();
    void pastedImageShowsPixelForPixel();
    void pictureSurvivesTheDrawingFile();
    void zoomedOutPictureKeepsItsShades();

private:
    KwTestDialogs m_dialogs;
};

void TestDrawPicture::dragOutAPictureFile()
{
    const QString path = KwTest::sandboxPath() + QStringLiteral("/quarters.png");
    QVERIFY(quarters(40, 30).save(path));
    m_dialogs.fileNames << path;
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    page->setTool(21);
    const int before = page->undoStack()->currentStep();
    // Dragged up and to the left: the picture shows upside down and mirrored.
    drag(widget, QPoint(320, 260), QPoint(120, 100));
    QCOMPARE(m_dialogs.captions, QStringList{QStringLiteral("Open File||Images (*.bmp *.gif *.jpeg *.jpg *.png)")});
    // The dialog lists the picture and the other picture forms, and nothing else.
    const QString filter = m_dialogs.captions.at(0).section(QLatin1Char('|'), 2);
    for (const char *name : {"quarters.png", "a.bmp", "b.gif", "c.jpeg", "d.jpg"})
        QVERIFY2(kwFilterLists(filter, QString::fromLatin1(name)), name);
    QVERIFY(!kwFilterLists(filter, QStringLiteral("notes.txt")));
    QCOMPARE(page->figures().size(), 1);
    auto *picture = qobject_cast<KwFigBitmap *>(page->figures().at(0));
    QVERIFY(picture);
    QCOMPARE(picture->type(), 21);
    QVERIFY(picture->m_BitmapData->m_loaded);
    QVERIFY(near(picture->controlPoints().position(0), pagePoint(page, QPoint(320, 260)), 400));
    QVERIFY(near(picture->controlPoints().position(2), pagePoint(page, QPoint(120, 100)), 400));
    QCOMPARE(page->undoStack()->currentStep(), before + 1);

    page->setTool(0);
    page->clearSelection();
    const QImage shot = widget->grab().toImage();
    KwTest::saveImage(shot, QStringLiteral("draw_picture_dragged"));
    auto colourAt = [&](const QPoint &pageWidgetPoint) {
        return QColor(shot.pixel(pageWidgetPoint + page->mapTo(widget, QPoint(0, 0))));
    };
    const QPoint topLeft = page->toWidget(picture->controlPoints().position(2));
    const QPoint bottomRight = page->toWidget(picture->controlPoints().position(0));
    const QPoint quarter = (bottomRight - topLeft) / 4;
    QCOMPARE(colourAt(topLeft + quarter), QColor(255, 255, 0));
    QCOMPARE(colourAt(bottomRight - quarter), QColor(255, 0, 0));
    QCOMPARE(colourAt(QPoint(bottomRight.x() - quarter.x(), topLeft.y() + quarter.y())),
             QColor(0, 0, 255));

    page->undo();
    QCOMPARE(page->figures().size(), 0);
}

void TestDrawPicture::cancelledFileLeavesNothing()
{
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    page->setTool(21);
    const int before = page->undoStack()->currentStep();
    drag(widget, QPoint(100, 100), QPoint(300, 250));
    // A file that is no picture is refused the same way.
    const QString junk = KwTest::sandboxPath() + QStringLiteral("/junk.png");
    {
        QFile file(junk);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
    }
    m_dialogs.fileNames << junk;
    drag(widget, QPoint(100, 100), QPoint(300, 250));
    QCOMPARE(m_dialogs.captions.size(), 2);
    QCOMPARE(page->figures().size(), 0);
    QCOMPARE(page->undoStack()->currentStep(), before);
}

void TestDrawPicture::shiftDragsASquare()
{
    const QString path = KwTest::sandboxPath() + QStringLiteral("/square.png");
    QVERIFY(quarters(10, 10).save(path));
    m_dialogs.fileNames << path;
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    QWidget *widget = window->drawCollection();
    page->setTool(21);
    KwKeyboard::setOverride(Qt::ShiftModifier);
    drag(widget, QPoint(300, 300), QPoint(100, 220));
    KwKeyboard::setOverride(Qt::NoModifier);
    QCOMPARE(page->figures().size(), 1);
    const KwFigure *picture = page->figures().at(0);
    const KwVector side =
        picture->controlPoints().position(2) - picture->controlPoints().position(0);
    // The shorter drag distance on both axes, towards the pointer.
    QVERIFY(side.x < 0 && side.y < 0);
    QVERIFY(qAbs(side.x - side.y) < 1e-6);
    // The shorter distance of the two snapped corners (Shift snaps to the grid).
    const KwVector released = pagePoint(page, QPoint(100, 220));
    const double shorter = qMin(qAbs(released.x - picture->controlPoints().position(0).x),
                                qAbs(released.y - picture->controlPoints().position(0).y));
    QVERIFY(qAbs(-side.y - shorter) <= page->grid().size());
}

void TestDrawPicture::pasteOfAClipboardImage()
{
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    // Neither figures nor an image: nothing changes.
    const int before = page->undoStack()->currentStep();
    page->paste();
    QCOMPARE(page->figures().size(), 0);
    QCOMPARE(page->undoStack()->currentStep(), before);

    const QImage image = quarters(60, 40);
    QApplication::clipboard()->setImage(image);
    page->paste();
    QCOMPARE(page->figures().size(), 1);
    QCOMPARE(page->undoStack()->currentStep(), before + 1);
    auto *picture = qobject_cast<KwFigBitmap *>(page->figures().at(0));
    QVERIFY(picture);
    QVERIFY(picture->m_BitmapData->m_loaded);
    QCOMPARE(picture->m_BitmapData->m_bitmap.convertToFormat(QImage::Format_RGB32), image);
    // 10 mm in from the page's corner, at the image's own size in page pixels.
    const double r = page->resolution();
    QVERIFY(near(picture->controlPoints().position(0), KwVector(1000, 1000), 1e-6));
    QVERIFY(near(picture->controlPoints().position(2), KwVector(1000 + 60 * r, 1000 + 40 * r), 1e-6));

    page->undo();
    QCOMPARE(page->figures().size(), 0);
    page->redo();
    QCOMPARE(page->figures().size(), 1);
}

void TestDrawPicture::pastedImageShowsPixelForPixel_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("worksheet photo") << QSize(200, 120);
    QTest::newRow("tall") << QSize(36, 90);
    // Smaller than the 9 mm the picture's corners once lay apart by less than the image.
    QTest::newRow("small") << QSize(20, 10);
    QTest::newRow("one pixel") << QSize(1, 1);
    // 1025 x 244 pixels of 4 bytes, just over a megabyte: the document keeps every one.
    QTest::newRow("just over a megabyte") << QSize(1025, 244);
}

// Pasted in the window, the picture is the image pixel for pixel, upright; the copy with
// the green tick shows it at the copy's resolution with its proportions, and Save and Open
// bring back the same pixels.
void TestDrawPicture::pastedImageShowsPixelForPixel()
{
    QFETCH(QSize, size);
    const QImage image = quarters(size.width(), size.height());
    const QString tag = QStringLiteral("_%1x%2").arg(size.width()).arg(size.height());
    const QString path = KwTest::sandboxPath() + QStringLiteral("/pasted%1.kwdx").arg(tag);
    {
        auto window = makeWindow();
        QApplication::clipboard()->setImage(image);
        window->editPaste();
        QCOMPARE(pageOf(window.get())->figures().size(), 1);
        QCOMPARE(shownPicture(window.get(), size, QStringLiteral("draw_picture_pasted") + tag), image);

        window->greenTickCopy();
        const QImage copied = QApplication::clipboard()->image();
        KwTest::saveImage(copied, QStringLiteral("draw_picture_pasted_copy") + tag);
        // The copy is the window's picture scaled from the screen's resolution to its own.
        const double scale = pageOf(window.get())->lastRenderDpi() / window->drawCollection()->logicalDpiX();
        QVERIFY(scale > 1);
        const QRect inCopy = quartersIn(copied);
        QVERIFY2(qAbs(inCopy.width() - size.width() * scale) <= 1.5
                     && qAbs(inCopy.height() - size.height() * scale) <= 1.5,
                 qPrintable(QStringLiteral("%1 x %2 at %3").arg(inCopy.width()).arg(inCopy.height()).arg(scale)));
        // Upright: red at the top left, yellow at the bottom right.
        if (size.width() > 1) {
            QCOMPARE(QColor(copied.pixel(inCopy.topLeft() + QPoint(1, 1))), QColor(255, 0, 0));
            QCOMPARE(QColor(copied.pixel(inCopy.bottomRight() - QPoint(1, 1))), QColor(255, 255, 0));
        }
        QVERIFY(window->writeFile(path, false));
    }
    auto window = makeWindow();
    window->openFile(path);
    QCOMPARE(pageOf(window.get())->figures().size(), 1);
    auto *picture = qobject_cast<KwFigBitmap *>(pageOf(window.get())->figures().at(0));
    QVERIFY(picture);
    QCOMPARE(picture->m_BitmapData->m_bitmap.size(), size);
    QCOMPARE(shownPicture(window.get(), size, QStringLiteral("draw_picture_reopened") + tag), image);
}

void TestDrawPicture::pictureSurvivesTheDrawingFile()
{
    KwDrawCollection source;
    KwDrawWidget *page = source.newGraphic(QString(), QString());
    source.addGraphic(page);
    QApplication::clipboard()->setImage(quarters(24, 16));
    page->paste();
    QCOMPARE(page->figures().size(), 1);
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_4_6);
        out << source;
    }
    KwDrawCollection read;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QDataStream in(&buffer);
        in.setVersion(QDataStream::Qt_4_6);
        QVERIFY(KwDrawFile::readCollection(in, read, KwFileVersion::ofHeader(7, 2, 3))
                == KwDrawFile::ReadResult::Collection);
    }
    QCOMPARE(read.count(), 1);
    auto *back = qobject_cast<KwDrawWidget *>(read.graphicAt(0));
    QVERIFY(back);
    QCOMPARE(back->figures().size(), 1);
    auto *picture = qobject_cast<KwFigBitmap *>(back->figures().at(0));
    QVERIFY(picture);
    QVERIFY(picture->m_BitmapData->m_loaded);
    QCOMPARE(picture->m_BitmapData->m_bitmap.convertToFormat(QImage::Format_RGB32),
             quarters(24, 16));
    QByteArray again;
    {
        QDataStream out(&again, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_4_6);
        out << read;
    }
    QCOMPARE(again, bytes);
}

// Zoomed out to a quarter, a picture of one-pixel black lines four pixels apart shows
// their shade: every line falls in one shown pixel, none is dropped or kept whole.
void TestDrawPicture::zoomedOutPictureKeepsItsShades()
{
    QImage stripes(400, 400, QImage::Format_RGB32);
    for (int y = 0; y < stripes.height(); ++y)
        for (int x = 0; x < stripes.width(); ++x)
            stripes.setPixel(x, y, x % 4 == 0 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    auto window = makeWindow();
    KwDrawWidget *page = pageOf(window.get());
    auto *widget = qobject_cast<KwDrawCollection *>(window->drawCollection());
    QVERIFY(widget);
    QApplication::clipboard()->setImage(stripes);
    window->editPaste();
    QCOMPARE(page->figures().size(), 1);
    page->clearSelection();
    widget->setViewScale(0.25);
    const QImage shot = widget->grab().toImage();
    KwTest::saveImage(shot, QStringLiteral("draw_picture_zoomed_out"));
    const KwFigure *picture = page->figures().at(0);
    const QPoint topLeft = page->toWidget(picture->controlPoints().position(0)) + page->mapTo(widget, QPoint(0, 0));
    const QPoint bottomRight = page->toWidget(picture->controlPoints().position(2)) + page->mapTo(widget, QPoint(0, 0));
    QCOMPARE(bottomRight - topLeft, QPoint(100, 100));
    // Three quarters white, one black: grey near 191 inside, leaving out the edge pixels.
    for (int y = topLeft.y() + 2; y < bottomRight.y() - 2; ++y)
        for (int x = topLeft.x() + 2; x < bottomRight.x() - 2; ++x) {
            const int grey = qGray(shot.pixel(x, y));
            QVERIFY2(grey > 160 && grey < 220, qPrintable(QStringLiteral("%1 at %2, %3").arg(grey).arg(x).arg(y)));
        }
}

KW_TEST_MAIN(TestDrawPicture)
#include "tst_drawpicture.moc"
