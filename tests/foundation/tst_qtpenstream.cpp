/*
 * Checks readers for QPen, QBrush and QFont that take Qt's own QDataStream layouts but refuse
 * damaged counts and numbers. Values are written with Qt's operators in a chosen stream version,
 * and the bytes, whole or altered, go to the reader under test. Whole bytes must give the value
 * back and leave the stream just behind it; damaged ones must yield false, a failed stream status
 * and an untouched target. Writer and reader have to be set to the same version, as the layout
 * depends on it.
 */
#include "foundation/pen/kwqtpenstream.h"
#include "kwtest.h"

#include <QtCore/QBuffer>
#include <QtGui/QBrush>
#include <QtGui/QFont>
#include <QtGui/QLinearGradient>
#include <QtGui/QPen>
#include <QtTest/QtTest>

#include <limits>

Q_DECLARE_METATYPE(QBrush)

namespace {

QByteArray penBytes(const QPen &pen, int version)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(version);
    // The 77 behind the pen is a trailer: a reader that takes too few or too many bytes finds
    // another number there, or none.
    out << pen << qint32(77);
    return bytes;
}

QBrush gradientBrush(int kind)
{
    // A plain QGradient can take each of the three, as kind, coordinates and stops live in the
    // base class. Kinds other than 0 and 1 give the conical one.
    QGradient gradient;
    if (kind == 0)
        gradient = QLinearGradient(0, 0, 10, 10);
    else if (kind == 1)
        gradient = QRadialGradient(5, 5, 3);
    else
        gradient = QConicalGradient(5, 5, 30);
    gradient.setColorAt(0, Qt::red);
    gradient.setColorAt(0.5, Qt::green);
    gradient.setColorAt(1, Qt::blue);
    return QBrush(gradient);
}

} // namespace

class TstQtPenStream : public QObject
{
    Q_OBJECT

private slots:
    void wellFormedPensRead_data();
    void wellFormedPensRead();
    void damagedCountsAreRefused_data();
    void damagedCountsAreRefused();
    void fontsReadAsQtReadsThem_data();
    void fontsReadAsQtReadsThem();
    void fontFamilyCountBeyondTheData();
};

void TstQtPenStream::wellFormedPensRead_data()
{
    QTest::addColumn<QBrush>("brush");
    QTest::addColumn<int>("version");
    // 7 is the version of the settings files' values; the layouts change at 9 and 11.
    for (int version : {7, 8, 9, 10, 11, 12, int(QDataStream::Qt_5_15)}) {
        QTest::addRow("solid, version %d", version) << QBrush(Qt::red) << version;
        QTest::addRow("hatched, version %d", version) << QBrush(Qt::blue, Qt::CrossPattern) << version;
        QTest::addRow("linear, version %d", version) << gradientBrush(0) << version;
        QTest::addRow("radial, version %d", version) << gradientBrush(1) << version;
        QTest::addRow("conical, version %d", version) << gradientBrush(2) << version;
    }
}

void TstQtPenStream::wellFormedPensRead()
{
    QFETCH(QBrush, brush);
    QFETCH(int, version);
    QPen pen(brush, 3.5);
    pen.setDashPattern({1, 2, 3, 4});
    pen.setDashOffset(0.5);
    const QByteArray bytes = penBytes(pen, version);
    QDataStream in(bytes);
    in.setVersion(version);
    QPen read;
    QVERIFY(readQtPen(in, read));
    qint32 after = 0;
    in >> after;
    QCOMPARE(after, 77);
    QCOMPARE(read.dashPattern(), pen.dashPattern());
    QCOMPARE(read.brush().style(), brush.style());
    QCOMPARE(read.widthF(), 3.5);

    QByteArray brushBytes;
    QDataStream out(&brushBytes, QIODevice::WriteOnly);
    out.setVersion(version);
    // The brush is read alone as well, with 78 as its trailer, so the 77 still held in after
    // cannot pass for it.
    out << brush << qint32(78);
    QDataStream brushIn(brushBytes);
    brushIn.setVersion(version);
    QBrush readBrush;
    QVERIFY(readQtBrush(brushIn, readBrush));
    brushIn >> after;
    QCOMPARE(after, 78);
    QCOMPARE(readBrush.style(), brush.style());
}

void TstQtPenStream::damagedCountsAreRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("isBrush");
    QPen dashed(QBrush(Qt::red), 1);
    dashed.setDashPattern({1, 2});
    QByteArray huge = penBytes(dashed, 12);
    // The dash count lies after style, cosmetic, width, brush (1 + 11 + 72) and miter.
    const int dashCountAt = 2 + 1 + 8 + 1 + 11 + 72 + 8;
    // The offset comes to 103, and QDataStream writes big-endian by default, so this is the
    // highest byte of the count: 2 becomes 0x7f000002, while only two dashes follow.
    huge[dashCountAt] = char(0x7f);
    QTest::newRow("dash count beyond the data") << huge << false;
    // Forty bytes end inside the brush, which starts at 11 and runs up to the miter limit at 95.
    QTest::newRow("cut pen") << penBytes(dashed, 12).left(40) << false;
    // Numbers no pen holds, each in place of a number of the dashed pen.
    const auto withNumber = [&](int at, double value) {
        // Eight bytes replace eight, so everything behind the number keeps its place. The width is
        // at 3, the miter limit at 95, the two dashes at 107 and 115, and the dash offset at 123.
        QByteArray bytes = penBytes(dashed, 12);
        QByteArray number;
        QDataStream(&number, QIODevice::WriteOnly) << value;
        bytes.replace(at, 8, number);
        return bytes;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    const int widthAt = 2 + 1;
    const int miterAt = dashCountAt - 8;
    QTest::newRow("width not a number") << withNumber(widthAt, nan) << false;
    QTest::newRow("infinite width") << withNumber(widthAt, infinity) << false;
    QTest::newRow("negative width") << withNumber(widthAt, -2.0) << false;
    QTest::newRow("miter limit not a number") << withNumber(miterAt, nan) << false;
    QTest::newRow("dash not a number") << withNumber(dashCountAt + 4 + 8, nan) << false;
    QTest::newRow("infinite dash offset") << withNumber(dashCountAt + 4 + 16, -infinity) << false;
    // Every dash there, but far more of them than any pen has.
    QPen manyDashes(QBrush(Qt::red), 1);
    manyDashes.setDashPattern(QVector<qreal>(4000, 2.0));
    QTest::newRow("4000 dashes") << penBytes(manyDashes, 12) << false;
    QByteArray stops;
    {
        QDataStream out(&stops, QIODevice::WriteOnly);
        out.setVersion(12);
        out << gradientBrush(0);
    }
    // The stop count lies at offset 28, behind the style byte, the colour and 16 bytes of gradient
    // header. The new top byte turns 3 stops into 0x40000003.
    stops[1 + 11 + 16] = char(0x40);
    QTest::newRow("gradient stop count beyond the data") << stops << true;
    QByteArray texture;
    {
        QDataStream out(&texture, QIODevice::WriteOnly);
        out.setVersion(12);
        out << quint8(Qt::TexturePattern);
    }
    // The zeros give a reader something to go on with, so the refusal is not owed to a stream that
    // ends right after the style byte.
    QTest::newRow("texture") << texture + QByteArray(200, '\0') << true;
}

void TstQtPenStream::damagedCountsAreRefused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, isBrush);
    QDataStream in(bytes);
    in.setVersion(12);
    // Green and yellow mark untouched targets: the damaged pens are red, so a reader that assigned
    // its result before failing would show here.
    QPen pen(Qt::green);
    QBrush brush(Qt::yellow);
    QVERIFY(!(isBrush ? readQtBrush(in, brush) : readQtPen(in, pen)));
    QVERIFY(in.status() != QDataStream::Ok);
    QCOMPARE(pen.color(), QColor(Qt::green));
    QCOMPARE(brush.color(), QColor(Qt::yellow));
}

void TstQtPenStream::fontsReadAsQtReadsThem_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<QStringList>("families");
    // Qt writes the family list only from stream version 5.13 on, so 5.12 lies just below the
    // change and 5.15 above it.
    for (int version : {12, int(QDataStream::Qt_5_12), int(QDataStream::Qt_5_15)}) {
        QTest::addRow("no families, version %d", version) << version << QStringList();
        QTest::addRow("two families, version %d", version)
            << version << QStringList{QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Serif")};
    }
}

void TstQtPenStream::fontsReadAsQtReadsThem()
{
    QFETCH(int, version);
    QFETCH(QStringList, families);
    QFont font(QStringLiteral("DejaVu Serif"), 13, QFont::Bold, true);
    font.setFamilies(families);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(version);
        out << font << qint32(77);
    }
    // Qt's reader sets the standard, not the font that was written: what a version leaves out,
    // such as the family list at version 12, is then missing on both sides.
    QDataStream qtIn(bytes);
    qtIn.setVersion(version);
    QFont byQt;
    qtIn >> byQt;
    QDataStream in(bytes);
    in.setVersion(version);
    QFont read;
    QVERIFY(readQtFont(in, read));
    qint32 after = 0;
    in >> after;
    QCOMPARE(after, 77);
    QCOMPARE(read, byQt);
    QCOMPARE(read.families(), byQt.families());
    QCOMPARE(read.toString(), byQt.toString());
}

// Qt's own reader reserves what the count asks for, before reading a family.
void TstQtPenStream::fontFamilyCountBeyondTheData()
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_5_15);
        // The family count and the 77 take four bytes each, so the byte eight from the end is the
        // highest byte of the count.
        out << QFont(QStringLiteral("DejaVu Sans"), 10) << qint32(77);
    }
    // The family count closes the font, before the 77.
    bytes[bytes.size() - 8] = char(0x7f);
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_5_15);
    QFont font(QStringLiteral("Liberation Sans"), 9);
    QVERIFY(!readQtFont(in, font));
    QVERIFY(in.status() != QDataStream::Ok);
    QCOMPARE(font.family(), QStringLiteral("Liberation Sans"));
}

KW_TEST_MAIN(TstQtPenStream)
#include "tst_qtpenstream.moc"
