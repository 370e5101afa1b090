/*
 * Feeds hand-built byte strings to the stream readers for old file data and checks the value, the
 * stream's status and its position afterwards. Small helpers put the bytes together in the layouts
 * the readers expect. A valid value must consume exactly its own bytes, while cut or impossible
 * data must leave an error in the status, so that a loader can read several values in a row and
 * still notice the failure. The tag tests at the end compare the search with a plain reference
 * walk and limit the time it may take.
 */
#include "foundation/legacy/kwlegacyreaders.h"
#include "foundation/pen/kwpen.h"
#include "kwtest.h"
#include "kwtestsanitized.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

#include <QtCore/QLoggingCategory>
#include <QtCore/QRandomGenerator>
#include <QtCore/QtEndian>
#include <functional>
#include <limits>

namespace {

// QDataStream writes big-endian unless told otherwise, so little-endian fields are put together
// here and not with a writer stream.
QByteArray le32(qint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

QByteArray leDouble(double v)
{
    QByteArray b(8, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

// The cast keeps the low eight bits, so 0xFF and -1 give the same byte.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b.append(char(v));
    return b;
}

// The tag search as first written: the next marker is looked for at every step.
qint64 plainTagWalk(const QByteArray &bytes, const QByteArray &bare, bool first)
{
    const QByteArray marker = '/' + bare + '/';
    int p = bytes.indexOf(bare);
    if (p < 0)
        return -1;
    // In "aTAGbTAGc/TAG/dTAG" p moves from 1 to 5. The next bare tag, at 10, belongs to the marker
    // at 9, so the walk stops and the result is 4.
    if (!first) {
        for (;;) {
            const int n = bytes.indexOf(bare, p + 1);
            const int m = bytes.indexOf(marker, p + 1);
            // n == m + 1 means the next bare tag is the one inside a marker, right behind its
            // opening slash, and must not be taken. With no further bare tag at all, the current
            // one is the last.
            if (n < 0 || (m >= 0 && n == m + 1))
                break;
            p = n;
        }
    }
    // The result is the place one byte before the tag. A tag at index 0 thus gives -1, the same as
    // not found, and seekToTag refuses such a tag too.
    return p - 1;
}

QByteArray faceName(const char *name)
{
    QByteArray b(name);
    b.resize(32); // zero-filled to the fixed width
    return b;
}

// height, weight, italic, underline, strike-out, unused, face, red, green, blue, unused, size
QByteArray textFontBytes(qint32 height, qint32 weight, qint32 size)
{
    // The fields add up to 4 + 4 + 4 + 32 + 4 + 4 = 52 bytes. The 99 behind the colour must not
    // show up as alpha: the test expects an opaque colour.
    return le32(height) + le32(weight) + bytes({1, 0, char(-1), 0}) + faceName("Arial")
            + bytes({10, 20, 30, 99}) + le32(size);
}

QByteArray logFontBytes(qint32 weight, qint32 size)
{
    // Six 32-bit numbers, the weight last, and eight single bytes put the face name at offset 32,
    // the position that logFont expects to see logged. The second of the single bytes is the
    // underline flag.
    return le32(-16) + le32(0) + le32(0) + le32(0) + le32(0) + le32(weight) + bytes({0, 1, 0, 0, 0, 0, 0, 0})
            + faceName("Times New Roman") + bytes({1, 2, 3, 0}) + le32(size);
}

QStringList capturedMessages;
void captureMessage(QtMsgType, const QMessageLogContext &, const QString &text)
{
    capturedMessages << text;
}

using Reader = std::function<bool(QDataStream &)>;

}

// QTest::addColumn needs a metatype for its type. The macro specialises a global template, so it
// has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Reader)

class TstLegacy : public QObject
{
    Q_OBJECT
private slots:
    // The look-ahead dump is made of debug lines.
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("kw.foundation.debug=true")); }

    void rawNumbers()
    {
        // The values follow each other without padding, 27 bytes in all, in the order of the reads
        // below. A reader that takes one byte too many or too few spoils what comes after it.
        const QByteArray data = bytes({0xFE, 0xFF, 0xFE, 0xFF, 0x78, 0x56, 0x34, 0x12}) + leDouble(-2.5)
                + bytes({0x00, 0x07, 0x00, 0x01, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0xC8});
        QDataStream stream(data);
        qint16 i16 = 0;
        quint16 u16 = 0;
        qint32 i32 = 0;
        double d = 0;
        // Each flag starts as the opposite of the expected value, so a reader that reports success
        // without storing anything is noticed.
        bool b8a = true, b8b = false, b32a = true, b32b = false;
        quint8 byte = 0;
        QVERIFY(readRawInt16(stream, i16));
        QVERIFY(readRawUInt16(stream, u16));
        QVERIFY(readRawInt32(stream, i32));
        QVERIFY(readRawDouble(stream, d));
        QVERIFY(readRawBool8(stream, b8a));
        QVERIFY(readRawBool8(stream, b8b));
        QVERIFY(readRawBool32(stream, b32a));
        QVERIFY(readRawBool32(stream, b32b));
        QVERIFY(readByte(stream, byte));
        // The same two bytes, FE FF, are read both ways: -2 when signed, 65534 when unsigned.
        QCOMPARE(i16, qint16(-2));
        QCOMPARE(u16, quint16(65534));
        QCOMPARE(i32, 0x12345678);
        QCOMPARE(d, -2.5);
        QCOMPARE(b8a, false);
        QCOMPARE(b8b, true);
        QCOMPARE(b32a, false); // 00 01 00 00: only the lowest byte counts
        QCOMPARE(b32b, true);
        QCOMPARE(byte, quint8(200));
        QVERIFY(stream.atEnd());
        QCOMPARE(stream.status(), QDataStream::Ok);
    }

    void structures()
    {
        // The rectangle is big-endian while the numbers around it are little-endian. Reading all
        // of them from one stream shows that its reader leaves no changed byte order behind for
        // the brush codes.
        const QByteArray data = le32(-3) + le32(7)              // point
                + bytes({0, 0, 0, 10, 0, 0, 0, 20, 0, 0, 0, 110, 0, 0, 0, 70}) // rect, big-endian
                + bytes({30, 20, 10, 128})                      // BGRA
                + bytes({30, 20, 10, 0})                        // colour ref
                + le32(54) + bytes({0, 0, 255, 255})            // brush: none
                + le32(53) + bytes({0, 255, 0, 255})            // brush: solid
                + le32(1) + le32(2) + bytes({255, 0, 0, 255}) + le32(3); // solid brush
        QDataStream stream(data);
        QPoint point;
        QRect rect;
        QColor bgra, ref;
        QBrush none, solid53, solid;
        QVERIFY(readLegacyPoint(stream, point));
        QVERIFY(readLegacyRect(stream, rect));
        QVERIFY(readLegacyColorBGRA(stream, bgra));
        QVERIFY(readLegacyColorRef(stream, ref));
        QVERIFY(readLegacyBrush(stream, none));
        QVERIFY(readLegacyBrush(stream, solid53));
        QVERIFY(readLegacySolidBrush(stream, solid));
        QVERIFY(stream.atEnd());
        QCOMPARE(point, QPoint(-3, 7));
        // The stored right 110 and bottom 70 are one past the last pixel, so the size is 110 - 10
        // = 100 by 70 - 20 = 50.
        QCOMPARE(rect, QRect(10, 20, 100, 50));
        // The same three bytes 30, 20, 10 are blue, green, red in this format and red, green, blue
        // in the next. The fourth byte is alpha here and is ignored there, where the colour is
        // opaque even with a 0.
        QCOMPARE(bgra, QColor(10, 20, 30, 128));
        QCOMPARE(ref, QColor(30, 20, 10, 255));
        // Code 54 gives no brush, but the four colour bytes behind it are still consumed.
        // Otherwise the next brush would take them for its code.
        QCOMPARE(none.style(), Qt::NoBrush);
        QCOMPARE(solid53.style(), Qt::SolidPattern);
        QCOMPARE(solid53.color(), QColor(0, 255, 0));
        QCOMPARE(solid.style(), Qt::SolidPattern);
        // Of the 16 bytes only the colour shows in the result; the numbers 1, 2 and 3 around it
        // are read and dropped.
        QCOMPARE(solid.color(), QColor(0, 0, 255));
    }

    void pens_data()
    {
        QTest::addColumn<bool>("old");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("style");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("points");
        // The newer pen stores blue first and keeps the alpha of 200. The old pen stores red
        // first, and its fourth byte, 9 here, is dropped, so its colour comes out opaque.
        const QByteArray blueBgra = bytes({255, 0, 0, 200});
        const QByteArray redRgb = bytes({255, 0, 0, 9});
        // A stored width of 35.27… is one pixel and twice that is two. In points a pixel is 0.75,
        // which is 72 / 96.
        QTest::newRow("pen, 1 pixel") << false << le32(0) + blueBgra + leDouble(35.27777777777777)
                                      << int(Qt::SolidLine) << QColor(0, 0, 255, 200) << 1.0 << 0.75;
        QTest::newRow("pen, dash-dot") << false << le32(3) + blueBgra + leDouble(70.55555555555554)
                                       << int(Qt::DashDotLine) << QColor(0, 0, 255, 200) << 2.0 << 1.5;
        // The two pens have different style codes. 65537 is unknown to the newer one, and a plain
        // 1 to the old one; both fall back to a solid line and the read still succeeds. A width of
        // 0 stays 0 in either unit.
        QTest::newRow("pen, unknown code") << false << le32(65537) + blueBgra + leDouble(0)
                                           << int(Qt::SolidLine) << QColor(0, 0, 255, 200) << 0.0 << 0.0;
        // The old record starts with a number that has no effect, 77 here, and is 20 bytes long
        // where the newer one has 16. Its widths use another scale: 47 is one pixel.
        QTest::newRow("old pen, dotted") << true << le32(77) + le32(65538) + redRgb + leDouble(47)
                                         << int(Qt::DotLine) << QColor(255, 0, 0) << 1.0 << 0.75;
        QTest::newRow("old pen, dash-dot-dot") << true << le32(0) + le32(65540) + redRgb + leDouble(94)
                                               << int(Qt::DashDotDotLine) << QColor(255, 0, 0) << 2.0 << 1.5;
        QTest::newRow("old pen, code 1 is solid") << true << le32(0) + le32(1) + redRgb + leDouble(47)
                                                  << int(Qt::SolidLine) << QColor(255, 0, 0) << 1.0 << 0.75;
    }
    void pens()
    {
        QFETCH(bool, old);
        QFETCH(QByteArray, data);
        QFETCH(int, style);
        QFETCH(QColor, colour);
        QFETCH(double, width);
        QFETCH(double, points);
        QDataStream stream(data);
        QPen pen;
        QVERIFY(old ? readOldLegacyQPen(stream, pen) : readLegacyQPen(stream, pen));
        QVERIFY(stream.atEnd());
        QCOMPARE(int(pen.style()), style);
        QCOMPARE(pen.color(), colour);
        QCOMPARE(pen.widthF(), width);

        // The first stream is used up, so the same bytes are read again from the start. KwPen
        // reports the width in points where QPen holds pixels.
        QDataStream again(data);
        KwPen kwPen;
        QVERIFY(old ? readOldLegacyPen(again, kwPen) : readLegacyPen(again, kwPen));
        QCOMPARE(kwPen.points(), points);
        QCOMPARE(kwPen.color(), colour);
    }

    void oldStyleCodes_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("style");
        QTest::addColumn<double>("width");
        QTest::newRow("32800") << 32800 << int(Qt::DotLine) << 0.25;
        QTest::newRow("32801") << 32801 << int(Qt::SolidLine) << 0.25;
        QTest::newRow("32804") << 32804 << int(Qt::DashDotDotLine) << 0.25;
        QTest::newRow("32806") << 32806 << int(Qt::DotLine) << 0.5;
        QTest::newRow("32808") << 32808 << int(Qt::DotLine) << 1.5;
        QTest::newRow("32811") << 32811 << int(Qt::DotLine) << 4.0;
        // 32799 and 32812 lie just outside the known codes, which run from 32800 to 32811. They
        // give a solid line of width 1 and no failure, and the colour passed in is still used.
        QTest::newRow("32799") << 32799 << int(Qt::SolidLine) << 1.0;
        QTest::newRow("32812") << 32812 << int(Qt::SolidLine) << 1.0;
    }
    void oldStyleCodes()
    {
        QFETCH(int, code);
        QFETCH(int, style);
        QFETCH(double, width);
        const QPen pen = penFromOldStyleCode(code, Qt::magenta);
        QCOMPARE(int(pen.style()), style);
        QCOMPARE(pen.widthF(), width);
        QCOMPARE(pen.color(), QColor(Qt::magenta));
    }

    void textFont_data()
    {
        QTest::addColumn<QVariant>("factor");
        QTest::addColumn<int>("pointSize");
        // An invalid QVariant stands for a missing setting. The size is then the height without
        // its sign, 13. With the setting, the stored size counts: 470 / 47 = 10, and 10 * 1.5 =
        // 15.
        QTest::newRow("setting absent: cell height") << QVariant() << 13;
        QTest::newRow("setting 1.5: stored size") << QVariant(1.5) << 15;
    }
    void textFont()
    {
        QFETCH(QVariant, factor);
        QFETCH(int, pointSize);
        QSettings settings;
        // The rows share the same stored settings, so the absent case removes the key and does not
        // rely on it never having been written.
        if (factor.isValid())
            settings.setValue(QStringLiteral("KwD4TextConvert"), factor);
        else
            settings.remove(QStringLiteral("KwD4TextConvert"));
        settings.sync();

        const QByteArray data = textFontBytes(-13, 700, 470);
        QCOMPARE(data.size(), 52);
        QDataStream stream(data);
        QFont font;
        QColor colour;
        QVERIFY(readLegacyTextFont(stream, font, colour));
        QVERIFY(stream.atEnd());
        QCOMPARE(font.pointSize(), pointSize);
        QCOMPARE(font.family(), QStringLiteral("Arial"));
        QVERIFY(font.bold());
        QVERIFY(font.italic());
        QVERIFY(!font.underline());
        QVERIFY(!font.strikeOut()); // the signed byte -1 is not above 0
        QCOMPARE(colour, QColor(10, 20, 30));
        settings.remove(QStringLiteral("KwD4TextConvert"));
    }

    void logFont()
    {
        const QByteArray data = logFontBytes(300, 470);
        QCOMPARE(data.size(), 72);
        QDataStream stream(data);
        QFont font;
        // The weight of 300 has to clear this flag. Starting from a plain font, a reader that
        // ignored the weight would pass.
        font.setBold(true);
        QColor colour;
        capturedMessages.clear();
        const QtMessageHandler previous = qInstallMessageHandler(captureMessage);
        const bool read = readLegacyLogFont(stream, font, colour);
        qInstallMessageHandler(previous);
        QVERIFY(read);
        QVERIFY(stream.atEnd());
        // The size comes from the stored 470 and not from the height of -16: 470 / 47 = 10.
        QCOMPARE(font.pointSizeF(), 10.0);
        QCOMPARE(font.family(), QStringLiteral("Times New Roman"));
        QVERIFY(!font.bold());
        QVERIFY(font.underline());
        QCOMPARE(colour, QColor(1, 2, 3));
        // The look-ahead before the face name shows it without moving the stream.
        QVERIFY(capturedMessages.filter(QStringLiteral("Look ahead:")).value(0).contains(QLatin1String("Times New Roman")));
        // 32 is 6 * 4 + 8, the bytes before the name. value(0) gives an empty string when no such
        // line was logged, so the test then fails and does not index past the list.
        QCOMPARE(capturedMessages.filter(QStringLiteral("Position:")).value(0), QStringLiteral("Position: 32"));
    }

    void strings_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("text");
        QTest::addColumn<quint64>("length");
        const QByteArray sixteen("0123456789abcdef");
        // A length below 255 takes one byte. FF announces a 16-bit length, and FFFF in that place
        // announces a 32-bit one, each with its low byte first: FF 10 00 and FF FF FF 10 00 00 00
        // both mean 16.
        QTest::newRow("byte prefix") << bytes({3}) + "abc" << "abc" << quint64(3);
        QTest::newRow("empty") << bytes({0}) << "" << quint64(0);
        QTest::newRow("16-bit prefix") << bytes({0xFF, 0x10, 0x00}) + sixteen << "0123456789abcdef" << quint64(16);
        QTest::newRow("32-bit prefix") << bytes({0xFF, 0xFF, 0xFF, 0x10, 0x00, 0x00, 0x00}) + sixteen
                                       << "0123456789abcdef" << quint64(16);
        // FF FE FF is a marker and not a length; the length starts after it and follows the same
        // rules. The text is still stored with one byte per character in these rows.
        QTest::newRow("wide marker") << bytes({0xFF, 0xFE, 0xFF, 0x02}) + "hi" << "hi" << quint64(2);
        QTest::newRow("wide marker, 16-bit") << bytes({0xFF, 0xFE, 0xFF, 0xFF, 0x03, 0x00}) + "abc" << "abc" << quint64(3);
        // The text ends at the zero byte, but all four announced bytes are consumed. In the next
        // row the length counts bytes too, so one accented character has length 2.
        QTest::newRow("zero inside") << bytes({4, 'a', 'b', 0, 'c'}) << "ab" << quint64(4);
        QTest::newRow("utf-8") << bytes({2, 0xC3, 0xA9}) << QString(QChar(0xE9)) << quint64(2);
        // 0x2710 is 10000. A string this long is skipped: the read succeeds, the text is empty and
        // the stream stands behind it.
        QTest::newRow("10000 bytes stepped over") << bytes({0xFF, 0x10, 0x27}) + QByteArray(10000, 'x') << ""
                                                  << quint64(10000);
    }
    void strings()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, text);
        QFETCH(quint64, length);
        QDataStream lengthStream(data);
        quint64 n = 0;
        QVERIFY(readLegacyStringLength(lengthStream, n));
        QCOMPARE(n, length);

        // The tail shows that exactly the announced bytes were taken, also where the text is
        // shorter than its length. The old text must be replaced even by an empty one.
        QDataStream stream(data + "tail");
        QString read = QStringLiteral("old");
        QVERIFY(readLegacyString(stream, read));
        QCOMPARE(read, text);
        QCOMPARE(stream.device()->readAll(), QByteArray("tail"));
    }

    // Every reader on a stream that ends inside its value: false, the stream marked, no
    // byte consumed, the target left alone.
    void truncated_data()
    {
        // A reader in this table returns true when something is wrong: the read claimed success,
        // or its target holds an unexpected value. Numbers and flags start as 5 or true and must
        // be 0 or false after the failure. Points, rectangles, colours, brushes, pens, fonts and
        // strings must keep what they held.
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<Reader>("reader");
        QTest::addColumn<int>("consumed");
        // Only the string rows pass a count of consumed bytes, because there the length prefix
        // stays read when the text is missing.
        const auto row = [](const char *name, const QByteArray &data, Reader reader, int consumed = 0) {
            QTest::newRow(name) << data << reader << consumed;
        };
        row("int16", bytes({1}), [](QDataStream &s) { qint16 v = 5; return readRawInt16(s, v) || v != 0; });
        row("uint16", QByteArray(), [](QDataStream &s) { quint16 v = 5; return readRawUInt16(s, v) || v != 0; });
        row("int32", bytes({1, 2, 3}), [](QDataStream &s) { qint32 v = 5; return readRawInt32(s, v) || v != 0; });
        row("double", bytes({1, 2, 3, 4, 5, 6, 7}), [](QDataStream &s) { double v = 5; return readRawDouble(s, v) || v != 0; });
        row("bool32", bytes({1, 2}), [](QDataStream &s) { bool v = true; return readRawBool32(s, v) || v; });
        row("byte", QByteArray(), [](QDataStream &s) { quint8 v = 5; return readByte(s, v) || v != 0; });
        row("point", le32(1), [](QDataStream &s) { QPoint p(4, 4); return readLegacyPoint(s, p) || p != QPoint(4, 4); });
        row("rect", le32(1) + le32(2) + le32(3), [](QDataStream &s) {
            QRect r(1, 1, 1, 1);
            return readLegacyRect(s, r) || r != QRect(1, 1, 1, 1);
        });
        row("colour", bytes({1, 2, 3}), [](QDataStream &s) { QColor c(Qt::red); return readLegacyColorBGRA(s, c) || c != Qt::red; });
        row("colour ref", bytes({1}), [](QDataStream &s) { QColor c(Qt::red); return readLegacyColorRef(s, c) || c != Qt::red; });
        row("brush", le32(54), [](QDataStream &s) { QBrush b(Qt::red); return readLegacyBrush(s, b) || b != QBrush(Qt::red); });
        row("solid brush", QByteArray(15, 'x'), [](QDataStream &s) { QBrush b(Qt::red); return readLegacySolidBrush(s, b) || b != QBrush(Qt::red); });
        // The style code and colour are complete and the width is cut after 3 of its 8 bytes. The
        // 8 bytes before it must be given back as well, as the expected position is 0.
        row("pen", le32(1) + bytes({1, 2, 3, 4}) + bytes({0, 0, 0}), [](QDataStream &s) {
            QPen p(Qt::red);
            return readLegacyQPen(s, p) || p != QPen(Qt::red);
        });
        row("old pen", QByteArray(19, 'x'), [](QDataStream &s) { KwPen p; return readOldLegacyPen(s, p) || p != KwPen(); });
        row("text font", textFontBytes(-13, 700, 470).left(51), [](QDataStream &s) {
            QFont f(QStringLiteral("Helvetica"));
            QColor c(Qt::red);
            return readLegacyTextFont(s, f, c) || f.family() != QLatin1String("Helvetica") || c != Qt::red;
        });
        // The cut falls 8 bytes into the face name, after all numbers and flags. Even so late a
        // failure must not leave a half-changed font.
        row("log font", logFontBytes(700, 470).left(40), [](QDataStream &s) {
            QFont f(QStringLiteral("Helvetica"));
            QColor c(Qt::red);
            return readLegacyLogFont(s, f, c) || f.family() != QLatin1String("Helvetica") || c != Qt::red;
        });
        // The prefixes are read; the text they announce is not there.
        row("string shorter than its length", bytes({200}) + "abc", [](QDataStream &s) {
            QString t = QStringLiteral("old");
            return readLegacyString(s, t) || t != QLatin1String("old");
        }, 1);
        // FF and FF FF are complete and announce a 32-bit length, of which a single byte is there.
        // The stream stays behind the first 3 bytes.
        row("string prefix cut", bytes({0xFF, 0xFF, 0xFF, 0x10}), [](QDataStream &s) {
            QString t = QStringLiteral("old");
            return readLegacyString(s, t) || t != QLatin1String("old");
        }, 3);
        // 0x4E20 announces 20000 bytes and five are there. Skipping a long string has to notice
        // the end of the data just as reading a short one does.
        row("huge string stepped over", bytes({0xFF, 0x20, 0x4E}) + "short", [](QDataStream &s) {
            QString t = QStringLiteral("old");
            return readLegacyString(s, t) || t != QLatin1String("old");
        }, 3);
        // The prefix takes 1 + 2 + 4 + 8 = 15 bytes. All bits of the length are set, so a
        // conversion to a signed number would turn it into -1 and let it pass for a short one.
        row("64-bit length", bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}) + QByteArray(8, char(0xFF)) + "abc",
            [](QDataStream &s) {
                QString t = QStringLiteral("old");
                return readLegacyString(s, t) || t != QLatin1String("old");
            }, 15);
    }
    void truncated()
    {
        QFETCH(QByteArray, data);
        QFETCH(Reader, reader);
        QFETCH(int, consumed);
        QDataStream stream(data);
        QVERIFY2(!reader(stream), "the reader claimed success or changed its target");
        QCOMPARE(stream.status(), QDataStream::ReadPastEnd);
        QCOMPARE(stream.device()->pos(), qint64(consumed));
    }

    // A loader reading a run of values from a cut file learns it from the stream status,
    // and nothing after the cut is read.
    void runOfReadsStopsAtTheCut()
    {
        // The string and the first number take 4 + 4 = 8 bytes. The two bytes left are too few for
        // the second number but would be enough for a flag.
        const QByteArray data = bytes({3}) + "Tag" + le32(7) + bytes({1, 2});
        QDataStream stream(data);
        QString tag;
        qint32 version = 0, count = 0;
        bool flag = true;
        QVERIFY(readLegacyString(stream, tag));
        QVERIFY(readRawInt32(stream, version));
        QVERIFY(!readRawInt32(stream, count));
        QVERIFY(!readRawBool8(stream, flag)); // a byte remains, but the stream has failed
        QCOMPARE(tag, QStringLiteral("Tag"));
        QCOMPARE(version, 7);
        QCOMPARE(count, 0);
        // The flag began as true, so the refused read has set it to false and not left it alone.
        QCOMPARE(flag, false);
        QCOMPARE(stream.device()->pos(), qint64(8));
        QCOMPARE(stream.status(), QDataStream::ReadPastEnd);
    }

    // Left, top, right and bottom, the last two one past the last pixel: a rectangle
    // that QRect cannot hold is refused and the one held stays.
    void absurdRectangle_data()
    {
        QTest::addColumn<QVector<qint32>>("sides");
        QTest::addColumn<bool>("taken");
        constexpr qint32 lowest = std::numeric_limits<qint32>::min();
        constexpr qint32 highest = std::numeric_limits<qint32>::max();
        // The width would be 4000000000, above the int limit of 2147483647.
        QTest::newRow("wider than an int") << QVector<qint32>{-2000000000, 0, 2000000000, 5} << false;
        // QRect keeps the last pixel, one less than the stored right side, and that would fall
        // below the lowest int. The next two rows fail for the same reason, one of them at the
        // bottom side.
        QTest::newRow("empty at the lowest left") << QVector<qint32>{lowest, 0, lowest, 0} << false;
        QTest::newRow("empty at the lowest top") << QVector<qint32>{0, lowest, 0, lowest} << false;
        QTest::newRow("ending at the lowest right") << QVector<qint32>{lowest + 5, 0, lowest, 10} << false;
        QTest::newRow("starting at the lowest corner")
            << QVector<qint32>{lowest, lowest, lowest + 10, lowest + 20} << true;
        QTest::newRow("ending at the highest corner")
            << QVector<qint32>{highest - 10, highest - 20, highest, highest} << true;
        QTest::newRow("empty at the highest corner")
            << QVector<qint32>{highest, highest, highest, highest} << true;
    }

    void absurdRectangle()
    {
        QFETCH(QVector<qint32>, sides);
        QFETCH(bool, taken);
        QByteArray data;
        // The writer's default big-endian order is the one readLegacyRect expects.
        QDataStream writer(&data, QIODevice::WriteOnly);
        for (qint32 side : sides)
            writer << side;
        QDataStream stream(data);
        const QRect held(1, 2, 3, 4);
        QRect rect = held;
        QCOMPARE(readLegacyRect(stream, rect), taken);
        if (!taken) {
            QCOMPARE(rect, held);
            // An impossible value has its own status, so it can be told from data that ended too
            // early, which gives ReadPastEnd.
            QCOMPARE(stream.status(), QDataStream::ReadCorruptData);
            return;
        }
        QCOMPARE(rect.topLeft(), QPoint(sides.at(0), sides.at(1)));
        // left + width gives the stored side back, while right() would be one less. The sum is
        // made in 64 bits because the sides lie at the int limits.
        QCOMPARE(qint64(rect.left()) + rect.width(), qint64(sides.at(2)));
        QCOMPARE(qint64(rect.top()) + rect.height(), qint64(sides.at(3)));
    }

    void navigation()
    {
        const QByteArray data("0123456789");
        QDataStream stream(data);
        QVERIFY(streamSkip(stream, 4));
        QCOMPARE(logStreamPosition(stream), qint64(4));
        // A skip past the end moves nothing at all; it does not stop at the end of the data.
        QVERIFY(!streamSkip(stream, 10000));
        QCOMPARE(stream.device()->pos(), qint64(4));
        QVERIFY(streamSeekBack(stream, 3));
        QCOMPARE(stream.device()->pos(), qint64(1));
        // A step from a damaged file neither runs forward nor off the start.
        QVERIFY(!streamSeekBack(stream, -5));
        QCOMPARE(stream.device()->pos(), qint64(1));
        QVERIFY(!streamSeekBack(stream, 50));
        QCOMPARE(stream.device()->pos(), qint64(1));
        // Going back exactly to the start is allowed, while the 50 above would have ended before
        // it.
        QVERIFY(streamSeekBack(stream, 1));
        QCOMPARE(stream.device()->pos(), qint64(0));
        // 200 is more than the 10 bytes there are, so the look has to end with the data and then
        // restore the position.
        debugLookAhead(stream, 200);
        QCOMPARE(stream.device()->pos(), qint64(0));
        QVERIFY(!streamSkip(stream, 11));
        QCOMPARE(stream.device()->pos(), qint64(0));
        QCOMPARE(stream.status(), QDataStream::ReadPastEnd);
    }

    void lookAheadLines()
    {
        // The zero is added as a single char, because the literal "ab\0" would be cut at it. It
        // shows as a space in the text line and as 0 among the byte values.
        const QByteArray data(QByteArray("ab") + '\0' + QByteArray(97, 'c'));
        QDataStream stream(data);
        capturedMessages.clear();
        const QtMessageHandler previous = qInstallMessageHandler(captureMessage);
        debugLookAhead(stream, 65);
        qInstallMessageHandler(previous);
        QVERIFY(capturedMessages.value(0).startsWith(QLatin1String("Look ahead: \"ab c")));
        // 65 of the 100 bytes are asked for, and their values are spread over three lines.
        QCOMPARE(capturedMessages.filter(QStringLiteral("Bytes:")).size(), 3);
        QVERIFY(capturedMessages.filter(QStringLiteral("Bytes:")).value(0).contains(QLatin1String("97 98 0 99")));
        QCOMPARE(stream.device()->pos(), qint64(0));
    }

    void tags_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("first");
        QTest::addColumn<bool>("found");
        QTest::addColumn<qint64>("position");
        // The stream is left one byte before the tag: TAG stands at 2, so the position is 1.
        QTest::newRow("bare tag before its marker") << QByteArray("xxTAGyy/TAG/") << false << true << qint64(1);
        QTest::newRow("last bare tag before the marker") << QByteArray("aTAGbTAGc/TAG/dTAG") << false << true << qint64(4);
        QTest::newRow("first bare tag") << QByteArray("aTAGbTAGc/TAG/dTAG") << true << true << qint64(0);
        QTest::newRow("no marker: last bare tag") << QByteArray("aTAGbbTAGc") << false << true << qint64(5);
        // When nothing is found the stream ends up behind the last byte, here at 12.
        QTest::newRow("missing") << QByteArray("nothing here") << false << false << qint64(12);
        // No byte stands before a tag at index 0, so it counts as not found, even when the first
        // tag is asked for.
        QTest::newRow("at the very start") << QByteArray("TAGabc") << true << false << qint64(6);
    }
    void tags()
    {
        QFETCH(QByteArray, data);
        QFETCH(bool, first);
        QFETCH(bool, found);
        QFETCH(qint64, position);
        QDataStream stream(data);
        QCOMPARE(seekToTag(stream, QStringLiteral("TAG"), first), found);
        QCOMPARE(stream.device()->pos(), position);
    }

    // The search walks from tag to tag once; on small random data it must choose the
    // same place as the plain walk that looks for the next marker at every step.
    void tagsMatchThePlainWalk()
    {
        // The fixed seed gives the same 4000 inputs in each run, so a failure can be repeated.
        QRandomGenerator random(1602);
        // Slashes and repeated letters make tags and markers overlap: the marker for "/" is "///",
        // and "AAA" holds "AA" twice.
        const QStringList tags{QStringLiteral("TAG"), QStringLiteral("AA"), QStringLiteral("/A"),
                               QStringLiteral("A/"), QStringLiteral("/")};
        // bounded(6) leaves out the closing zero of the array. A is in it twice, which makes "AA"
        // turn up more often.
        const char alphabet[] = "TAG/xA";
        for (int round = 0; round < 4000; ++round) {
            QByteArray data(1 + random.bounded(40), '\0');
            for (char &c : data)
                c = alphabet[random.bounded(6)];
            const QString tag = tags.at(random.bounded(tags.size()));
            const bool first = random.bounded(4) == 0;
            const qint64 expected = plainTagWalk(data, tag.toLatin1(), first);
            QDataStream stream(data);
            const bool found = seekToTag(stream, tag, first);
            QVERIFY2(found == (expected >= 0) && (!found || stream.device()->pos() == expected),
                     qPrintable(QStringLiteral("%1 in %2").arg(tag, QString::fromLatin1(data))));
        }
    }

    // A damaged file full of near-markers ("/TAG" without its closing slash) once took
    // tens of seconds: every step searched the rest of the window for a marker.
    void tagSearchOverNearMarkersIsFast_data()
    {
        QTest::addColumn<QByteArray>("unit");
        QTest::addColumn<QByteArray>("tail");
        QTest::addColumn<qint64>("position");
        // There are 99600 units of 5 bytes. The last begins at 497995 with its tag one further on,
        // so that is the expected position. The 4-byte units of the third row have their last tag
        // at 497996 too, which is why all rows share one number.
        QTest::newRow("no marker") << QByteArray("/TAG ") << QByteArray() << qint64(497995);
        QTest::newRow("marker at the end") << QByteArray("/TAG ") << QByteArray("/TAG/") << qint64(497995);
        QTest::newRow("bare tags") << QByteArray("TAGx") << QByteArray() << qint64(497995);
    }
    void tagSearchOverNearMarkersIsFast()
    {
        QFETCH(QByteArray, unit);
        QFETCH(QByteArray, tail);
        QFETCH(qint64, position);
        QByteArray data = unit.repeated(498000 / unit.size());
        data.append(tail);
        // The thread's own CPU time is measured, so other load on the machine does not count.
        // KwTest::slowdown scales the limit.
        const qint64 start = KwTest::threadCpuMs();
        QDataStream stream(data);
        // Asking for the first tag would stop almost at once; false makes the search pass over all
        // of them.
        QVERIFY(seekToTag(stream, QStringLiteral("TAG"), false));
        const qint64 spent = KwTest::threadCpuMs() - start;
        QVERIFY2(spent < 2000 * KwTest::slowdown, qPrintable(QString::number(spent)));
        QCOMPARE(stream.device()->pos(), position);
    }
};

KW_TEST_MAIN(TstLegacy)
#include "tst_legacy.moc"
