/*
 * Tests a picture figure by dragging it out with two clicks, painting it into an image and reading
 * back pixels, corner positions and records. dragOut and render play the canvas's part at a scale
 * where one page unit is one pixel, so expected colours can be read at the coordinates of the
 * drag. quadrants supplies a picture whose corners differ, and oldBlock builds the bytes of old
 * records. The keyboard override is state outside the test object: init sets it to no modifier,
 * cleanup clears it, and a test that needs Shift sets it in between.
 */
#include "kwtest.h"

#include "figures/framework/gadfactory.h"
#include "figures/pictures/kwfigbitmap.h"

#include "foundation/record/kwfileversion.h"
#include "foundation/record/kwrecord.h"
#include "foundation/record/kwrecordpurpose.h"
#include "foundation/seams/kwkeyboard.h"

#include <QtCore/QBuffer>
#include <QtCore/QDataStream>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>

#include <cmath>

namespace {

// Four quadrants of different colours, so that every mirroring shows.
QImage quadrants(int side = 40)
{
    QImage image(side, side, QImage::Format_RGB32);
    // With the default side of 40 the colours change at 20: pixel 19 is still left or top, pixel
    // 20 already right or bottom.
    const int h = side / 2;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            QRgb c = x < h ? (y < h ? qRgb(255, 0, 0) : qRgb(0, 0, 255))
                           : (y < h ? qRgb(0, 255, 0) : qRgb(255, 255, 0));
            image.setPixel(x, y, c);
        }
    }
    return image;
}

bool same(const KwVector &a, const KwVector &b)
{
    return (a - b).length() < 1e-6;
}

// A picture dragged from a to b (page units at scale 1, which are widget pixels).
void dragOut(KwFigBitmap &picture, const KwVector &a, const KwVector &b)
{
    GADAttractedPoint first(a);
    picture.setCreationPoint(&first);
    // The first click must leave the creation open and the second must end it. QVERIFY returns
    // from this helper alone, so after a failure here the calling test still runs on with a
    // half-made picture, though it is reported as failed.
    QVERIFY(!picture.creationClick());
    GADAttractedPoint second(b);
    picture.setCreationPoint(&second);
    QVERIFY(picture.creationClick());
    picture.setDrawMode(0);
}

QImage render(KwFigBitmap &picture, const QSize &size = QSize(200, 200))
{
    QImage image(size, QImage::Format_RGB32);
    // A new QImage holds undefined pixels. White also makes whatever the figure paints count as
    // ink.
    image.fill(Qt::white);
    QPainter painter(&image);
    picture.paintScaled(&painter, false, nullptr);
    return image;
}

// The raw block of an old file: the old style part, then the picture part.
QByteArray oldBlock(qint32 width, qint32 height, qint32 rowBytes, int pixelBytes)
{
    QByteArray bytes;
    QDataStream raw(&bytes, QIODevice::WriteOnly);
    // QDataStream writes big-endian unless told otherwise, so the order has to be set before the
    // first value goes out.
    raw.setByteOrder(QDataStream::LittleEndian);
    raw << quint32(0) << quint32(0) << qint32(0) << qint32(0) << quint8(0) << quint8(0);
    raw << qint16(1) << qint32(1) << qint32(0) << qint32(1);
    raw << qint32(0) << qint32(0) << qint32(0) << qint32(0);
    raw << qint32(0) << width << height << rowBytes << qint16(1) << qint16(32);
    // pixelBytes is independent of height and rowBytes, so a block can promise more than it holds:
    // 3 rows of 8 bytes need 24, and passing 20 cuts the last row short.
    for (int i = 0; i < pixelBytes; ++i)
        raw << quint8(i % 4 == 2 ? 200 : 10); // blue, green, red, unused
    return bytes;
}

} // namespace

// The picture figure: its frame, drawing, moves and records.
class TestPictureFigure : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls init and cleanup around every data row too, so a Shift set by one row does not
    // reach the next.
    void init() { KwKeyboard::setOverride(Qt::NoModifier); }
    void cleanup() { KwKeyboard::clearOverride(); }

    void mirroring_data();
    void mirroring();
    void shiftDragsASquare();
    void cornerDrag_data();
    void cornerDrag();
    void rotationMovesWithoutTurning();
    void nearInsideOnly();
    void recordTextReduction_data();
    void recordTextReduction();
    void versionOneRecordDrawsFailureBox();
    void streamRoundTrip();
    void oldFileBlocks_data();
    void oldFileBlocks();
};

// The four drags span the same frame and differ in direction alone. Going left swaps the picture's
// columns and going up swaps its rows: leftwards, the green top right quadrant lands at the top
// left and blue at the bottom right.
void TestPictureFigure::mirroring_data()
{
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<QRgb>("topLeft");
    QTest::addColumn<QRgb>("bottomRight");
    const QRgb red = qRgb(255, 0, 0), green = qRgb(0, 255, 0), blue = qRgb(0, 0, 255),
               yellow = qRgb(255, 255, 0);
    QTest::newRow("down and right") << QPointF(20, 20) << QPointF(180, 180) << red << yellow;
    QTest::newRow("leftwards") << QPointF(180, 20) << QPointF(20, 180) << green << blue;
    QTest::newRow("upwards") << QPointF(20, 180) << QPointF(180, 20) << blue << green;
    QTest::newRow("up and left") << QPointF(180, 180) << QPointF(20, 20) << yellow << red;
}

void TestPictureFigure::mirroring()
{
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    QFETCH(QRgb, topLeft);
    QFETCH(QRgb, bottomRight);
    KwFigBitmap picture;
    picture.editStyle()->setImage(quadrants());
    dragOut(picture, KwVector(from.x(), from.y()), KwVector(to.x(), to.y()));
    const QImage image = render(picture);
    // The row's name becomes part of the image's name, with hyphens for blanks, as in
    // "picture-up-and-left".
    KwTest::saveImage(image, QStringLiteral("picture-%1")
                                 .arg(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-')));
    // Both samples lie 30 pixels inside the frame and 50 from its middle at 100, where the
    // quadrants meet, so blending at a seam cannot touch them.
    QCOMPARE(QColor(image.pixel(50, 50)), QColor(topLeft));
    QCOMPARE(QColor(image.pixel(150, 150)), QColor(bottomRight));
    // Stretched over the frame, nothing beyond it: the frame's edges at 20 and 180 hold
    // 160 pixels.
    QCOMPARE(KwTest::inkBox(image, QRect(), 255), QRect(20, 20, 160, 160));
}

void TestPictureFigure::shiftDragsASquare()
{
    // Shift has to be down before the drag, because it decides where the second corner goes.
    KwKeyboard::setOverride(Qt::ShiftModifier);
    KwFigBitmap picture;
    dragOut(picture, KwVector(1000, 1000), KwVector(400, 3000));
    // The smaller distance, 600, towards the pointer on both axes.
    QVERIFY(same(picture.controlPoints().position(2), KwVector(400, 1600)));
    // Corner 1 shares y with corner 0 and x with corner 2; corner 3 does the reverse. This
    // numbering holds for whichever direction the drag took.
    QVERIFY(same(picture.controlPoints().position(1), KwVector(400, 1000)));
    QVERIFY(same(picture.controlPoints().position(3), KwVector(1000, 1600)));
}

void TestPictureFigure::cornerDrag_data()
{
    QTest::addColumn<bool>("shift");
    QTest::addColumn<QPointF>("expected");
    // A 2000 x 1000 frame; corner 2 pulled to (4000, 1500): freely it goes there, with
    // Shift the frame keeps its 2 : 1.
    QTest::newRow("free") << false << QPointF(4000, 1500);
    // The pull asks for factors of 4000 / 2000 = 2 and 1500 / 1000 = 1.5. The smaller one wins,
    // and 2000 * 1.5 = 3000.
    QTest::newRow("proportional") << true << QPointF(3000, 1500);
}

void TestPictureFigure::cornerDrag()
{
    QFETCH(bool, shift);
    QFETCH(QPointF, expected);
    const KwVector corner2(expected.x(), expected.y());
    KwFigBitmap picture;
    dragOut(picture, KwVector(0, 0), KwVector(2000, 1000));
    // Set after dragOut: with Shift already down the frame itself would come out as a 1000 x 1000
    // square, not 2000 x 1000.
    KwKeyboard::setOverride(shift ? Qt::ShiftModifier : Qt::NoModifier);
    const KwVector target(4000, 1500);
    picture.ModifyCP(2, GADAttractedPoint(target), target, false, false);
    const KwVector c2 = picture.controlPoints().position(2);
    QVERIFY2((c2 - corner2).length() < 1.0,
             qPrintable(QStringLiteral("%1,%2").arg(c2.x).arg(c2.y)));
    // The opposite corner stays, the frame stays upright.
    QVERIFY(same(picture.controlPoints().position(0), KwVector(0, 0)));
    // The tolerance of QCOMPARE is relative, so against 0.0 it accepts nothing but zero: the sides
    // must stay exactly upright.
    QCOMPARE(picture.controlPoints().position(1).y, 0.0);
    QCOMPARE(picture.controlPoints().position(3).x, 0.0);
}

void TestPictureFigure::rotationMovesWithoutTurning()
{
    KwFigBitmap picture;
    dragOut(picture, KwVector(1000, 0), KwVector(3000, 1000));
    // A quarter turn about the origin takes the centre (2000, 500) to (-500, 2000).
    picture.rotateControlPoints(90.0, KwVector(0, 0), 1.0, false);
    picture.UpdateGeometryInfo();
    // Just the centre is turned. With the size kept at 2000 x 1000 the corners belong at (-1500,
    // 1500) and (500, 2500); a frame that really turned would be 1000 wide and 2000 high.
    const KwVector c0 = picture.controlPoints().position(0);
    const KwVector c2 = picture.controlPoints().position(2);
    const KwVector centre = c0 + (c2 - c0) * 0.5;
    QVERIFY((centre - KwVector(-500, 2000)).length() < 1e-3);
    // Same size, still axis-parallel.
    QVERIFY((c2 - c0 - KwVector(2000, 1000)).length() < 1e-6);
    QCOMPARE(picture.controlPoints().position(1).y, c0.y);
    QCOMPARE(picture.controlPoints().position(3).x, c0.x);
}

void TestPictureFigure::nearInsideOnly()
{
    KwFigBitmap picture;
    // Dragged up and left, so corner 0 has the larger coordinates. The test for inside must hold
    // for corners in this order as well.
    dragOut(picture, KwVector(3000, 2000), KwVector(1000, 1000));
    QVERIFY(picture.Near(KwVector(2000, 1500), 10));
    QVERIFY(picture.Near(KwVector(1000, 1000), 10));
    // This point is 5 units past the right edge with a tolerance of 10, and the next one 100 above
    // the top with 500. Both are refused: the tolerance does not widen a picture's frame.
    QVERIFY(!picture.Near(KwVector(3005, 1500), 10));
    QVERIFY(!picture.Near(KwVector(2000, 900), 500));
    // Nothing of a picture is offered to snapping, and no marks are put on it.
    GADAttractedPointArray special;
    picture.collectSpecialPoints(special, 3);
    QVERIFY(special.isEmpty());
    GADCandidateList shapes;
    picture.collectShapeCandidate(shapes, 0);
    QCOMPARE(shapes.count(), 0);
    QVERIFY(!picture.allowsFreeTransform());
}

void TestPictureFigure::recordTextReduction_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("forStore");
    QTest::addColumn<QSize>("stored");
    // The graphics store's record: 2000 / sqrt(8000000 / 1000000) = 707.1.
    QTest::newRow("8000000 bytes, stored") << QSize(2000, 1000) << true << QSize(707, 354);
    // 499 x 500 pixels of 4 bytes: 998000 bytes, under the limit.
    QTest::newRow("just under, stored") << QSize(499, 500) << true << QSize(499, 500);
    // A document's record text keeps every pixel.
    QTest::newRow("8000000 bytes, document") << QSize(2000, 1000) << false << QSize(2000, 1000);
    // 1025 x 244 pixels of 4 bytes make 1000400 bytes, just over the store's limit of 1000000,
    // which has no effect on a document.
    QTest::newRow("1000400 bytes, document") << QSize(1025, 244) << false << QSize(1025, 244);
}

void TestPictureFigure::recordTextReduction()
{
    QFETCH(QSize, size);
    QFETCH(bool, forStore);
    QFETCH(QSize, stored);
    QImage image(size, QImage::Format_RGB32);
    image.fill(qRgb(30, 140, 60));
    KwFigBitmap picture;
    picture.editStyle()->setImage(image);
    KwRecord record(QStringLiteral("KwEditDataBitmap"));
    {
        // The purpose applies while this object lives. The braces end it right after the write, so
        // the reading below is not done under it.
        const KwRecordPurpose::Scope purpose(forStore ? KwRecordPurpose::Store
                                                      : KwRecordPurpose::Document);
        picture.editStyle()->exchangeValues(record, KwRecord::WriteVerbose);
    }
    KwEditDataBitmap back;
    back.exchangeValues(record, KwRecord::Read);
    QVERIFY(back.isLoaded());
    QCOMPARE(back.bitmap().size(), stored);
    // One flat colour survives any averaging, so the middle pixel can be compared exactly even in
    // the reduced image.
    QCOMPARE(QColor(back.bitmap().pixel(stored.width() / 2, stored.height() / 2)),
             QColor(30, 140, 60));
    // The figure keeps its full image.
    QCOMPARE(picture.style().bitmap().size(), size);

    // A text that is no PNG loads nothing.
    KwRecord damaged(QStringLiteral("KwEditDataBitmap"));
    QString junk = QStringLiteral("bm90IGEgcGljdHVyZQ==");
    damaged.exchangeString(QStringLiteral("m_bitmap"), &junk, KwRecord::WriteVerbose);
    KwEditDataBitmap none;
    none.exchangeValues(damaged, KwRecord::Read);
    QVERIFY(!none.isLoaded());
}

void TestPictureFigure::versionOneRecordDrawsFailureBox()
{
    KwFigBitmap source;
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // The qualified name writes the base class's part alone. With version number 1 behind it
        // and nothing more, the record carries no picture.
        source.style().KwEditData::write(out);
        out << qint16(1);
    }
    KwFigBitmap picture;
    QDataStream in(bytes);
    // A record without a picture is still a successful read that uses up its bytes; the lack shows
    // in isLoaded and later in the drawing.
    QVERIFY(picture.editStyle()->read(in, KwFileVersion()));
    QVERIFY(in.atEnd());
    QVERIFY(!picture.style().isLoaded());
    dragOut(picture, KwVector(20, 40), KwVector(180, 160));
    const QImage image = render(picture);
    KwTest::saveImage(image, QStringLiteral("picture-load-failed"));
    // A pale box with a dark frame and dark writing inside.
    QCOMPARE(QColor(image.pixel(30, 50)), QColor(255, 250, 205));
    QVERIFY(qGray(image.pixel(20, 100)) < 100);
    // The searched area runs from (25, 45) to (174, 154), clear of the dark frame, so the ink
    // found is the writing. Its centre should be that of the frame, (20 + 180) / 2 = 100 and (40 +
    // 160) / 2 = 100.
    const QRect text = KwTest::inkBox(image, QRect(25, 45, 150, 110), 150);
    QVERIFY(!text.isNull());
    QVERIFY(qAbs(text.center().x() - 100) <= 4 && qAbs(text.center().y() - 100) <= 4);
}

void TestPictureFigure::streamRoundTrip()
{
    KwFigure *made = GADFactory::global().createFigure(21, false, 0);
    auto *picture = qobject_cast<KwFigBitmap *>(made);
    // The cast gives null for any other class; stopping here keeps the lines below from using a
    // null pointer.
    QVERIFY(picture);
    QCOMPARE(made->type(), 21);
    picture->editStyle()->setImage(quadrants(16));
    dragOut(*picture, KwVector(100, 100), KwVector(900, 500));
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        QVERIFY(picture->write(out));
    }
    KwFigBitmap back;
    {
        QDataStream in(bytes);
        QVERIFY(back.read(in, KwFileVersion()));
        QVERIFY(in.atEnd());
    }
    QVERIFY(back.style().isLoaded());
    QCOMPARE(back.style().bitmap(), quadrants(16));
    QVERIFY(same(back.controlPoints().position(2), KwVector(900, 500)));
    QByteArray again;
    {
        QDataStream out(&again, QIODevice::WriteOnly);
        QVERIFY(back.write(out));
    }
    // Writing the copy again must give the same bytes, which also covers fields that no check
    // above looks at.
    QCOMPARE(again, bytes);
}

void TestPictureFigure::oldFileBlocks_data()
{
    QTest::addColumn<int>("generation");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("loaded");
    QTest::newRow("v4 2 x 3") << 4 << oldBlock(2, 3, 8, 24) << true;
    // Rows of 12 bytes hold 2 pixels, 8 bytes, and 4 bytes of padding that the reader has to step
    // over.
    QTest::newRow("v3 padded rows") << 3 << oldBlock(2, 2, 12, 24) << true;
    QTest::newRow("rows past the end") << 4 << oldBlock(2, 3, 8, 20) << false;
    QTest::newRow("absurd height") << 4 << oldBlock(2, 2000000000, 8, 24) << false;
    QTest::newRow("negative width") << 4 << oldBlock(-2, 3, 8, 24) << false;
    // 4 pixels need 16 bytes, twice the 8 that a row is said to have.
    QTest::newRow("rows shorter than pixels") << 4 << oldBlock(4, 3, 8, 24) << false;
    // 8 * 0x7fffffff is 17179869176, which wraps to -8 in 32 bits. A size check done in that width
    // would find it smaller than the 24 bytes present.
    QTest::newRow("row bytes overflow") << 3 << oldBlock(2, 8, 0x7fffffff, 24) << false;
}

void TestPictureFigure::oldFileBlocks()
{
    QFETCH(int, generation);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, loaded);
    KwFileVersion fileVersion = KwFileVersion::ofGeneration(generation);
    KwEditDataBitmap record;
    // The stream keeps its default byte order, so read itself has to cope with the block's
    // little-endian values.
    QDataStream in(bytes);
    QCOMPARE(record.read(in, fileVersion), loaded);
    QCOMPARE(record.isLoaded(), loaded);
    QVERIFY(in.device()->pos() <= bytes.size());
    // A refused block must leave no partly filled image behind.
    if (!loaded) {
        QVERIFY(record.bitmap().isNull());
        return;
    }
    QVERIFY(in.atEnd());
    QCOMPARE(record.bitmap().format(), QImage::Format_RGB32);
    QCOMPARE(QColor(record.bitmap().pixel(1, 1)), QColor(200, 10, 10));
}

KW_TEST_MAIN(TestPictureFigure)
#include "tst_picturefigure.moc"
