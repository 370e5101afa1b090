/*
 * Checks the image helpers by building small pictures in memory, running them through encoder,
 * cropper or filler, and comparing the pixels and returned values with figures worked out by hand.
 * The identifier tests form one path: a picture is made, marked by encodeImageID, sent through a
 * file or spoiled at its edges, and given to decodeImageID. Which edge the decoder used is taken
 * from its debug output, so tests that need it swap in a message handler that fills a shared list,
 * and clear that list before they decode. The clock is fixed for the whole run, because the
 * encoded year depends on it.
 */
#include "foundation/image/kwimageid.h"
#include "foundation/image/kwimagetools.h"
#include "foundation/seams/kwclock.h"
#include "kwtest.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

#include <QtCore/QBitArray>
#include <QtCore/QLoggingCategory>

namespace {

const QUuid sampleId(QStringLiteral("{3f2504e0-4f89-11d3-9a0c-0305e82c3301}"));

// Gives the bits as text, so that a failed comparison shows the pattern itself. The range must lie
// inside the array, since testBit does not clamp its index.
QString bitText(const QBitArray &bits, int from, int count)
{
    QString text;
    for (int i = from; i < from + count; ++i)
        text += bits.testBit(i) ? QLatin1Char('1') : QLatin1Char('0');
    return text;
}

// Turns each hex digit into four binary digits, highest first, and keeps leading zeros: "3F" gives
// "00111111". A character that is no hex digit would silently count as 0.
QString bitsOfHex(const QString &hex)
{
    QString text;
    for (QChar c : hex)
        text += QStringLiteral("%1").arg(QString(c).toInt(nullptr, 16), 4, 2, QLatin1Char('0'));
    return text;
}

// A picture as the exporter makes it: a drawing, shifted one mark size into a margin of
// four mark sizes, on white or on a transparent background.
QImage renderedPicture(bool transparent, int markSize)
{
    // At mark size 6 the picture is 444 by 324. At size 0 it is 420 by 300 with no margin at all,
    // and the round trip has to work there as well.
    QImage image(420 + 4 * markSize, 300 + 4 * markSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(transparent ? Qt::transparent : Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(markSize, markSize);
    painter.setPen(QPen(Qt::darkBlue, 3));
    // The translucent fill and the antialiased lines put partly clear pixels into the transparent
    // variant, not just fully clear or solid ones.
    painter.setBrush(QColor(255, 200, 0, 160));
    painter.drawEllipse(QRectF(30, 20, 200, 160));
    painter.setPen(QPen(Qt::red, 2, Qt::DashLine));
    painter.drawLine(QPointF(0, 290), QPointF(410, 10));
    painter.setFont(QFont(QStringLiteral("Arial"), 20));
    painter.setPen(Qt::black);
    painter.drawText(QPointF(240, 250), QStringLiteral("y = x\u00b2"));
    return image;
}

// Draws the picture over white in a format without alpha. Clear pixels become white and partly
// clear ones blend, so the decoder can no longer use alpha to tell how the picture was marked.
QImage flattenedOnWhite(const QImage &image)
{
    QImage white(image.size(), QImage::Format_RGB32);
    white.fill(Qt::white);
    QPainter painter(&white);
    painter.drawImage(0, 0, image);
    return white;
}

// Saves the picture and loads it back, so the caller gets what the file format kept and not the
// original pixels. Calls with the same format overwrite the same file. A failed save gives a null
// image, which the callers test for before they decode.
QImage throughFile(const QImage &image, const char *format)
{
    const QString path = KwTest::sandboxPath() + QStringLiteral("/picture.") + QString::fromLatin1(format).toLower();
    // Going through QByteArray compares the text, where two char pointers would be compared by
    // address. Quality 95 keeps the JPEG loss small; -1 means the format's default.
    if (!image.save(path, format, format == QByteArray("JPG") ? 95 : -1))
        return QImage();
    return QImage(path);
}

// A message handler is a plain function pointer and cannot carry state, so the messages land in
// this list. It grows until a test clears it.
QStringList capturedMessages;
void captureMessage(QtMsgType, const QMessageLogContext &, const QString &text)
{
    capturedMessages << text;
}

// Finds the first captured line that starts with the 14 characters of the prefix and returns the
// rest, such as "top 0". Without such a line the result is a null string, which the tests take as
// no edge accepted.
QString succeededEdge()
{
    for (const QString &line : qAsConst(capturedMessages))
        if (line.startsWith(QLatin1String("decodeImageID ")))
            return line.mid(14);
    return QString();
}

// The expected cross pattern has lines in every eighth column and row, counted from the picture's
// origin and not from the start of the fill: (16, 13) is on a line, (13, 13) is not.
bool isPatternPixel(int x, int y)
{
    return x % 8 == 0 || y % 8 == 0;
}

}

class TstImageId : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The decoder names the edge it read in its debug lines.
        QLoggingCategory::setFilterRules(QStringLiteral("kw.foundation.debug=true"));
        // encodeImageID is given no year, so the 2026 % 16 = 10 that roundTrip expects holds only
        // with this fixed date.
        KwClock::setSource([] { return QDateTime(QDate(2026, 3, 14), QTime(9, 0)); });
    }
    void cleanupTestCase() { KwClock::setSource({}); }

    void bitsOfNullIdentifier()
    {
        const QUuid null;
        const QBitArray bits = idToBits(null, 0, 0);
        QCOMPARE(bits.size(), 153);
        // The checksum runs over the braced text form, 32 digits, 4 hyphens and 2 braces making 38
        // characters, and not over the 16 raw bytes.
        const quint16 crc = qChecksum("{00000000-0000-0000-0000-000000000000}", 38);
        QCOMPARE(imageIdChecksum(null), crc);
        QCOMPARE(bitText(bits, 0, 4), QStringLiteral("0000"));
        QCOMPARE(bitText(bits, 4, 16), QStringLiteral("%1").arg(crc, 16, 2, QLatin1Char('0')));
        // The rest is 4 product bits, 128 identifier bits and 1 closing bit, 133 in all.
        QCOMPARE(bitText(bits, 20, 133), QString(133, QLatin1Char('0')));
    }

    void bitsOfIdentifierProductAndYear()
    {
        // Bits 0 to 3 hold the year, 4 to 19 the CRC, 20 to 23 the product, 24 to 151 the
        // identifier, and 152 is a closing zero. The 38 hex digits below make 152 bits, hence the
        // single 0 added to them.
        const QBitArray bits = idToBits(sampleId, 0, 2026 % 16);
        const QString crc = QStringLiteral("%1").arg(imageIdChecksum(sampleId), 4, 16, QLatin1Char('0')).toUpper();
        const QString expected = bitsOfHex(QStringLiteral("A") + crc + QStringLiteral("0")
                                           + QStringLiteral("3F2504E04F8911D39A0C0305E82C3301"))
                + QLatin1Char('0');
        QCOMPARE(bitText(bits, 0, 4), QStringLiteral("1010"));
        QCOMPARE(bitText(bits, 0, 153), expected);
        QCOMPARE(bitText(idToBits(sampleId, 13, 0), 20, 4), QStringLiteral("1101"));
    }

    void markSize()
    {
        // The three values fit dpi / 15 in whole numbers: 96 gives 6, 300 gives 20, and 14 stays
        // below one pixel and gives 0. Zero is a usable size and not an error code.
        QCOMPARE(idMarkSize(96), 6);
        QCOMPARE(idMarkSize(300), 20);
        QCOMPARE(idMarkSize(14), 0);
    }

    void roundTrip_data()
    {
        QTest::addColumn<bool>("transparent");
        QTest::addColumn<bool>("flatten");
        QTest::addColumn<int>("product");
        QTest::addColumn<int>("dpi");
        QTest::newRow("white background") << false << false << 0 << 96;
        QTest::newRow("transparent background") << true << false << 0 << 96;
        QTest::newRow("white background, flattened") << false << true << 0 << 96;
        QTest::newRow("transparent background, flattened") << true << true << 0 << 96;
        QTest::newRow("product 12") << false << false << 12 << 96;
        // The product has four bits, so 18 comes back as 18 % 16 = 2.
        QTest::newRow("product 18 wraps to 2") << true << false << 18 << 96;
        // A long equation's picture is made at a few dots per inch: marks of 1 pixel, or
        // none, still carry the dots.
        QTest::newRow("made at 29 dpi, white") << false << false << 0 << 29;
        QTest::newRow("made at 20 dpi, transparent") << true << false << 0 << 20;
        QTest::newRow("made at 10 dpi, white") << false << false << 0 << 10;
    }
    void roundTrip()
    {
        QFETCH(bool, transparent);
        QFETCH(bool, flatten);
        QFETCH(int, product);
        QFETCH(int, dpi);
        const int mark = idMarkSize(dpi);
        QImage picture = renderedPicture(transparent, mark);
        // The dots go on after the drawing, because anything painted later could cover them.
        encodeImageID(picture, sampleId, transparent, product, mark);
        if (!flatten && product == 0 && dpi == 96)
            KwTest::saveImage(picture, transparent ? QStringLiteral("imageid_transparent") : QStringLiteral("imageid_white"));

        QImage loaded = throughFile(picture, "PNG");
        QVERIFY(!loaded.isNull());
        if (flatten)
            loaded = flattenedOnWhite(loaded);
        capturedMessages.clear();
        // The handler is in place only around the decode and is put back before the next check,
        // since a failing check returns at once and would leave it installed.
        const QtMessageHandler previous = qInstallMessageHandler(captureMessage);
        const KwImageID decoded = decodeImageID(loaded);
        qInstallMessageHandler(previous);
        QCOMPARE(decoded.id(), sampleId);
        QCOMPARE(decoded.product(), product % 16);
        QCOMPARE(decoded.year(), 2026 % 16);
        // Nothing was spoiled, so the first copy tried must succeed. A later edge here would
        // reveal a bad top row even though the identifier came out right.
        QCOMPARE(succeededEdge(), QStringLiteral("top 0"));
    }

    void jpegCopyRefused_data()
    {
        QTest::addColumn<bool>("transparent");
        QTest::newRow("white background") << false;
        QTest::newRow("transparent background, flattened") << true;
    }
    void jpegCopyRefused()
    {
        QFETCH(bool, transparent);
        const int mark = idMarkSize(96);
        QImage picture = renderedPicture(transparent, mark);
        encodeImageID(picture, sampleId, transparent, 0, mark);
        // JPEG stores no alpha, so both variants are flattened first. The lossy compression
        // disturbs the dots, and the CRC has to keep a wrong identifier from being returned.
        const QImage jpeg = throughFile(flattenedOnWhite(picture), "JPG");
        QVERIFY(!jpeg.isNull());
        capturedMessages.clear();
        const QtMessageHandler previous = qInstallMessageHandler(captureMessage);
        const KwImageID decoded = decodeImageID(jpeg);
        qInstallMessageHandler(previous);
        // Every copy was read and each failed its CRC.
        QCOMPARE(capturedMessages.filter(QStringLiteral("Raw ID: ")).size(), 8);
        // The count above matters too: a decoder that gave up before reading would also return
        // this null identifier.
        QVERIFY(decoded.id().isNull());
        QCOMPARE(decoded.product(), -1);
    }

    // Spoiling edges one after the other shows every copy is read where it was painted.
    void eachEdgeCopyDecodes_data()
    {
        QTest::addColumn<bool>("transparent");
        QTest::addColumn<QStringList>("spoiled");
        QTest::addColumn<QString>("edge");
        const QStringList none;
        const QStringList top{QStringLiteral("top")};
        const QStringList topRight{QStringLiteral("top"), QStringLiteral("right")};
        const QStringList three{QStringLiteral("top"), QStringLiteral("right"), QStringLiteral("bottom")};
        const QStringList all{QStringLiteral("top"), QStringLiteral("right"), QStringLiteral("bottom"), QStringLiteral("left")};
        // The copies are tried in the order top, right, bottom, left and are logged with the
        // numbers 0 to 3. Once an edge is spoiled the next one has to take over, and with all four
        // gone nothing may decode.
        for (bool transparent : {false, true}) {
            const char *scheme = transparent ? "transparent" : "white";
            QTest::addRow("%s: one top dot changed", scheme) << transparent << QStringList{QStringLiteral("top dot")} << "right 1";
            QTest::addRow("%s: top spoiled", scheme) << transparent << top << "right 1";
            QTest::addRow("%s: top and right spoiled", scheme) << transparent << topRight << "bottom 2";
            QTest::addRow("%s: all but left spoiled", scheme) << transparent << three << "left 3";
            QTest::addRow("%s: all spoiled", scheme) << transparent << all << QString();
            Q_UNUSED(none);
        }
    }
    void eachEdgeCopyDecodes()
    {
        QFETCH(bool, transparent);
        QFETCH(QStringList, spoiled);
        QFETCH(QString, edge);
        // An odd size, so that the steps between dots are not whole pixels.
        QImage picture(437, 313, QImage::Format_ARGB32);
        picture.fill(transparent ? Qt::transparent : Qt::white);
        encodeImageID(picture, sampleId, transparent, 0, idMarkSize(96));
        const QColor background = transparent ? QColor(Qt::transparent) : QColor(Qt::white);
        const int w = picture.width(), h = picture.height();
        for (const QString &e : spoiled) {
            if (e == QLatin1String("top dot")) {
                // x = int(20 * 437 / 61.0) = 143 is the place of one dot in the top row. A pixel
                // with red 255 turns black and any other turns white, so it surely changes, and
                // this single wrong dot must be enough to reject the copy.
                const QPoint p(int(20 * w / 61.0), 0);
                picture.setPixelColor(p, picture.pixelColor(p).red() == 255 ? QColor(0, 0, 0, 255) : QColor(Qt::white));
            } else {
                QPainter painter(&picture);
                // In the default mode, painting with a transparent colour changes nothing and the
                // edge would stay readable. Source mode replaces the pixels.
                painter.setCompositionMode(QPainter::CompositionMode_Source);
                // The bands leave out the corner pixels, which two edges share: the top one runs
                // from x = 1 to 435. Wiping a corner could damage the neighbouring copy as well.
                const QRect band = e == QLatin1String("top") ? QRect(1, 0, w - 2, 1)
                        : e == QLatin1String("bottom") ? QRect(1, h - 1, w - 2, 1)
                        : e == QLatin1String("right") ? QRect(w - 1, 1, 1, h - 2)
                                                      : QRect(0, 1, 1, h - 2);
                painter.fillRect(band, background);
            }
        }
        capturedMessages.clear();
        const QtMessageHandler previous = qInstallMessageHandler(captureMessage);
        const KwImageID decoded = decodeImageID(picture);
        qInstallMessageHandler(previous);
        QCOMPARE(succeededEdge(), edge);
        QCOMPARE(decoded.id(), edge.isEmpty() ? QUuid() : sampleId);
        // -1 stands for nothing decoded, because 0 is a real product number.
        QCOMPARE(decoded.product(), edge.isEmpty() ? -1 : 0);
    }

    void unmarkedProducts_data()
    {
        QTest::addColumn<int>("product");
        // Products 1 and 2 leave the picture unmarked, yet roundTrip gets a mark for 18 and reads
        // back 2. The refusal therefore goes by the number as given, before it is cut to four
        // bits.
        QTest::newRow("product 1") << 1;
        QTest::newRow("product 2") << 2;
        QTest::newRow("unset product") << -1;
    }
    void unmarkedProducts()
    {
        QFETCH(int, product);
        QImage picture(300, 200, QImage::Format_ARGB32);
        picture.fill(Qt::white);
        const QImage before = picture;
        encodeImageID(picture, sampleId, false, product, 6);
        QCOMPARE(picture, before);
        QCOMPARE(decodeImageID(picture).product(), -1);
    }

    void closeCrop_data()
    {
        QTest::addColumn<bool>("transparent");
        QTest::addColumn<int>("margin");
        QTest::addColumn<QRect>("content");
        QTest::addColumn<QRect>("expected");
        // The content covers x 20 to 39 and y 10 to 24; two more on each side give x 18 to 41 and
        // y 8 to 26, hence 24 by 19. In the last row a margin of 5 would reach from -3 to 102 and
        // from -5 to 83, and is cut to the picture.
        QTest::newRow("white, margin 2") << false << 2 << QRect(20, 10, 20, 15) << QRect(18, 8, 24, 19);
        QTest::newRow("white, no margin") << false << 0 << QRect(20, 10, 20, 15) << QRect(20, 10, 20, 15);
        QTest::newRow("transparent, margin clipped at edges") << true << 5 << QRect(2, 0, 96, 79) << QRect(0, 0, 100, 80);
    }
    void closeCrop()
    {
        QFETCH(bool, transparent);
        QFETCH(int, margin);
        QFETCH(QRect, content);
        QFETCH(QRect, expected);
        QImage image(100, 80, QImage::Format_ARGB32);
        image.fill(transparent ? Qt::transparent : Qt::white);
        // The selection-tint pixels the exporter also treats as background.
        image.setPixel(90, 70, qRgba(128, 0, 0, 30));
        // The temporary painter ends with this statement, so nothing is painting on the image when
        // closeCropRect changes it.
        QPainter(&image).fillRect(content, Qt::black);
        // In the two white rows the tint pixel at (90, 70) lies outside the content. Taken for
        // content, it would stretch the rectangle that far.
        const QRgb tint = qRgba(128, 0, 0, 30);
        const QRect kept = transparent ? closeCropRect(image, margin, 0, qRgba(255, 255, 254, 255), tint)
                                       : closeCropRect(image, margin, 0xFFFFFFFF, 0xFFFFFFFF, tint);
        QCOMPARE(kept, expected);
        // The picture: from the rectangle's top left pixel up to its bottom right one, that
        // pixel's column and row left out.
        QCOMPARE(image.size(), expected.size() - QSize(1, 1));
        QCOMPARE(image.pixelColor(content.topLeft() - expected.topLeft()), QColor(Qt::black));
        // Without a margin this is (19, 14), just outside the 19 by 14 picture, so its corner
        // pixel (18, 13) is tested instead. With margin 2 it is (21, 16), inside 23 by 18.
        const QPoint lastInside = content.bottomRight() - expected.topLeft();
        if (image.rect().contains(lastInside))
            QCOMPARE(image.pixelColor(lastInside), QColor(Qt::black));
        else
            QCOMPARE(image.pixelColor(image.rect().bottomRight()), QColor(Qt::black));
    }

    void closeCropOfBlankImages()
    {
        QImage blank(40, 30, QImage::Format_ARGB32);
        blank.fill(Qt::white);
        // With nothing but background there is no content to crop to: the picture stays whole and
        // the margin has no effect.
        QCOMPARE(closeCropRect(blank, 3, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF), QRect(0, 0, 40, 30));
        QCOMPARE(blank.size(), QSize(40, 30));
        QImage empty;
        QCOMPARE(closeCropRect(empty, 3, 0, 0, 0), QRect(0, 0, 0, 0));
    }

    void difference()
    {
        QImage a(4, 4, QImage::Format_ARGB32);
        a.fill(qRgba(10, 20, 30, 255));
        QImage b = a;
        QCOMPARE(imageDifference(a, b, 1000000), 0u);
        // Squared channel differences are summed: red differs by 3 and blue by 4. The write
        // detaches b from the shared pixels, so a keeps its own.
        b.setPixel(1, 1, qRgba(13, 20, 26, 255));
        QCOMPARE(imageDifference(a, b, 1000000), 9u + 16u);
        b.fill(qRgba(255, 255, 255, 255));
        // Stops at the first byte that takes the sum over the limit (blue comes first in memory).
        QCOMPARE(imageDifference(a, b, 100), unsigned(225 * 225));
        QCOMPARE(imageDifference(a, QImage(), 5), kwNullImageDifference);

        QImage wide(200, 40, QImage::Format_ARGB32);
        wide.fill(Qt::red);
        // Scales in place and ignores the proportions.
        scaleImageTo30(wide);
        QCOMPARE(wide.size(), QSize(30, 30));
    }

    void dataUrlTag()
    {
        QImage image(7, 5, QImage::Format_ARGB32);
        image.fill(qRgba(1, 2, 3, 255));
        const QString tag = imageDataUrlTag(image, QStringLiteral("{abc}"));
        const QString head = QStringLiteral("<img alt=\"Norvane Image\" id=\"{abc}\" src=\"data:image/png;base64,");
        QVERIFY(tag.startsWith(head));
        QVERIFY(tag.endsWith(QLatin1String("\">")));
        const QByteArray png = QByteArray::fromBase64(tag.mid(head.size(), tag.size() - head.size() - 2).toLatin1());
        // Comparing two QImages also compares their formats, and the loader may choose another one
        // for an opaque PNG.
        const QImage back = QImage::fromData(png, "PNG").convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(back, image);
    }

    void floodFillPatterns_data()
    {
        QTest::addColumn<int>("pattern");
        QTest::newRow("cross") << int(Qt::CrossPattern);
        QTest::newRow("solid") << int(Qt::SolidPattern);
    }
    void floodFillPatterns()
    {
        QFETCH(int, pattern);
        QImage image(64, 64, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setPen(Qt::black);
        painter.drawRect(QRect(10, 10, 40, 40)); // outline 10..50, inside 11..49
        // The painter object lives until the function returns, so it has to be ended before the
        // fill works on the image.
        painter.end();
        QVERIFY(floodFillPattern(image, 30, 30, Qt::blue, pattern));
        KwTest::saveImage(image.scaled(256, 256), QStringLiteral("floodfill_") + QTest::currentDataTag());
        const QRgb blue = QColor(Qt::blue).rgb();
        // Between the lines of a pattern the filled region holds this near-white, not the white it
        // had before. A solid fill leaves none of it.
        const QRgb marker = qRgb(255, 255, 254);
        for (int y = 11; y <= 49; ++y)
            for (int x = 11; x <= 49; ++x) {
                const QRgb expected = pattern == Qt::SolidPattern || isPatternPixel(x, y) ? blue : marker;
                QCOMPARE(image.pixel(x, y), expected);
            }
        QCOMPARE(image.pixel(5, 5), QColor(Qt::white).rgb());
        QCOMPARE(image.pixel(10, 30), QColor(Qt::black).rgb());
    }

    void floodFillRefusals()
    {
        QImage open(20, 20, QImage::Format_RGB32);
        open.fill(Qt::white);
        QVERIFY(!floodFillPattern(open, 10, 10, Qt::blue, Qt::SolidPattern));
        // A region open to the border leaves the picture as it was.
        QCOMPARE(open.pixelColor(10, 10), QColor(Qt::white));
        QCOMPARE(open.pixelColor(0, 0), QColor(Qt::white));

        QImage filled(20, 20, QImage::Format_RGB32);
        filled.fill(Qt::blue);
        // A start pixel that already has the fill colour is refused. So is one in the near-white
        // marker colour below, although it differs from the fill colour.
        QVERIFY(!floodFillPattern(filled, 10, 10, Qt::blue, Qt::SolidPattern));
        filled.fill(qRgb(255, 255, 254));
        QVERIFY(!floodFillPattern(filled, 10, 10, Qt::blue, Qt::SolidPattern));
        QImage none;
        QVERIFY(!floodFillPattern(none, 0, 0, Qt::blue, Qt::SolidPattern));
    }

    // Positions beyond 65535 columns and a region of nearly every pixel both fill whole.
    void floodFillLargeRegions_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("wider than 65536") << QSize(70000, 4);
        QTest::newRow("nearly the whole image") << QSize(700, 700);
    }
    void floodFillLargeRegions()
    {
        QFETCH(QSize, size);
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        // The painter does not reach past 32767, so the frame is set pixel by pixel.
        const QRgb black = qRgb(0, 0, 0);
        for (int x = 0; x < size.width(); ++x) {
            image.setPixel(x, 0, black);
            image.setPixel(x, size.height() - 1, black);
        }
        for (int y = 0; y < size.height(); ++y) {
            image.setPixel(0, y, black);
            image.setPixel(size.width() - 1, y, black);
        }
        QVERIFY(floodFillPattern(image, 1, 1, Qt::green, Qt::SolidPattern));
        const QRgb green = QColor(Qt::green).rgb();
        // In the wide picture this is x = 69998, which would wrap to 4462 if it were kept in 16
        // bits. In the square one the region has 698 * 698 = 487204 pixels.
        QCOMPARE(image.pixel(size.width() - 2, size.height() - 2), green);
        QCOMPARE(image.pixel(size.width() / 2, size.height() / 2), green);
        QCOMPARE(image.pixel(size.width() - 1, size.height() - 1), QColor(Qt::black).rgb());
    }

    void smallRectangles()
    {
        QRect r = pointRect(QPoint(3, 4));
        QCOMPARE(r, QRect(3, 4, 1, 1));
        // The points (3, 4) and (6, 2) span x 3 to 6 and y 2 to 4, so 4 by 3 pixels with both
        // corners counted. Inflating by 2 then adds 4 to each dimension.
        uniteRectWithPoint(r, QPoint(6, 2));
        QCOMPARE(r, QRect(QPoint(3, 2), QPoint(6, 4)));
        inflateRect(r, 2);
        QCOMPARE(r, QRect(1, 0, 8, 7));
    }
};

KW_TEST_MAIN(TstImageId)
#include "tst_imageid.moc"
