/*
 * Checks free functions that read and edit "key:value;key:value" text, filter characters, search
 * terminated lists, compare names, scale sizes, draw rotated text and report modifier keys, along
 * with two stacks of fixed capacity. Most tests are tables of input and expected result; the
 * drawing tests paint on a white image and measure the box around the ink. The DPI values and the
 * keyboard override are global, so cleanup() puts them back after each test and each row.
 */
#include "foundation/seams/kwkeyboard.h"
#include "foundation/util/kwdrawutil.h"
#include "foundation/util/kwstacks.h"
#include "foundation/util/kwtextutil.h"
#include "kwtest.h"
#include "foundation/units/kwdisplaymetrics.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

namespace {
// Bounding box of the non-white pixels.
QRect inkBounds(const QImage &image)
{
    // The null rectangle asks for the whole image. At 255 even the faint smoothed edges of letters
    // count, so the box can be a pixel larger than the solid strokes.
    return KwTest::inkBox(image, QRect(), 255);
}

// The size keeps text drawn at 150,150 or 150,100 well away from the borders. A new QImage holds
// undefined pixels, so it has to be filled before ink can be measured.
QImage blankImage()
{
    QImage image(300, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}
} // namespace

class TstTextUtil : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        // scaledSizes() changes the DPI for each row and modifierKeys() replaces the keyboard
        // state. Without this reset the next test would start from whatever the last one left
        // behind.
        currentDpi = 96;
        referenceDpi = 96;
        KwKeyboard::clearOverride();
    }

    void valueOfKey_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("second pair") << "a:1;b:2" << "b" << "2";
        // A missing key, a key without a value and an empty value all read as empty text, so a
        // caller cannot tell them apart by the result.
        QTest::newRow("missing key") << "a:1" << "c" << "";
        QTest::newRow("first match wins") << "a:1;a:2" << "a" << "1";
        QTest::newRow("empty parts kept") << ";;b:7;" << "b" << "7";
        QTest::newRow("key without value") << "a:1;b" << "b" << "";
        // Only the field right after the key is the value: "t:x:y" gives x, and y is passed over.
        QTest::newRow("extra field ignored") << "t:x:y" << "t" << "x";
        QTest::newRow("empty value") << "a:;b:2" << "a" << "";
        // Keys are matched as a whole, so "a" does not find "ab".
        QTest::newRow("key is a prefix") << "ab:1" << "a" << "";
        QTest::newRow("empty text") << "" << "a" << "";
    }
    void valueOfKey()
    {
        QFETCH(QString, text);
        QFETCH(QString, key);
        QFETCH(QString, value);
        // The leading :: is needed because the slot has the same name and would hide the free
        // function inside the class.
        QCOMPARE(::valueOfKey(text, key), value);
    }

    void intOfKey()
    {
        QCOMPARE(::intOfKey(QStringLiteral("n:42;m:2.9"), QStringLiteral("n")), 42);
        // Fractions are cut towards zero, so 2.9 gives 2 and -3.7 gives -3. A missing key and a
        // value that is no number both give 0, and a number too large for int stops at the largest
        // int.
        QCOMPARE(::intOfKey(QStringLiteral("n:42;m:2.9"), QStringLiteral("m")), 2);
        QCOMPARE(::intOfKey(QStringLiteral("n:-3.7"), QStringLiteral("n")), -3);
        QCOMPARE(::intOfKey(QStringLiteral("n:42"), QStringLiteral("x")), 0);
        QCOMPARE(::intOfKey(QStringLiteral("n:abc"), QStringLiteral("n")), 0);
        QCOMPARE(::intOfKey(QStringLiteral("n:99999999999"), QStringLiteral("n")),
                 std::numeric_limits<int>::max());
    }

    void setKeyValue_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("result");
        // The text is put together again from its parts, so a separator at the end does not
        // survive, even when only a value in the middle changes.
        QTest::newRow("replace, trailing separator dropped")
            << "a:1;b:2;" << "b" << "5" << "a:1;b:5";
        QTest::newRow("append") << "a:1;b:2;" << "c" << "3" << "a:1;b:2;c:3";
        QTest::newRow("into empty text") << "" << "k" << "v" << "k:v";
        // Only the first match is replaced, the same one that valueOfKey() reads; a later
        // duplicate stays as it was.
        QTest::newRow("only the first match") << "a:1;a:2" << "a" << "9" << "a:9;a:2";
        // Writing removes empty parts, whereas reading merely steps over them, so a write can
        // shorten text that has nothing to do with the key.
        QTest::newRow("empty parts dropped") << ";;a:1;;" << "b" << "2" << "a:1;b:2";
        QTest::newRow("bare key gets a value") << "a:1;b" << "b" << "4" << "a:1;b:4";
        // Only the field after the key is exchanged; further fields of the same part are carried
        // over.
        QTest::newRow("extra field kept") << "t:x:y" << "t" << "z" << "t:z:y";
    }
    void setKeyValue()
    {
        QFETCH(QString, text);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, result);
        QString t = text;
        ::setKeyValue(t, key, value);
        QCOMPARE(t, result);
        // Reading back must give the value just written, which also ties the two functions to the
        // same rule for duplicates.
        QCOMPARE(::valueOfKey(t, key), value);
    }

    void keyNumbersAndPst()
    {
        QString text = QStringLiteral("a:1");
        setKeyNumber(text, QStringLiteral("w"), 2.5);
        // Numbers are written with six significant digits and no padding: 1/3 becomes 0.333333 and
        // 2.5 stays 2.5. The existing key keeps its place, while w was appended at the end.
        setKeyNumber(text, QStringLiteral("a"), 1.0 / 3);
        QCOMPARE(text, QStringLiteral("a:0.333333;w:2.5"));

        QCOMPARE(pstValue(QString()), QString());
        QString overlay = QStringLiteral("x:1");
        // The value is kept under the key *PST*, asterisks included, which is why "PST:1" yields
        // nothing below. A second call replaces the value instead of adding another pair.
        setPstValue(overlay, QStringLiteral("7"));
        QCOMPARE(overlay, QStringLiteral("x:1;*PST*:7"));
        QCOMPARE(pstValue(overlay), QStringLiteral("7"));
        setPstValue(overlay, QStringLiteral("8"));
        QCOMPARE(pstValue(overlay), QStringLiteral("8"));
        QCOMPARE(pstValue(QStringLiteral("PST:1")), QString());
    }

    void characterSets_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("set");
        QTest::addColumn<QString>("result");
        // Truncating cuts before the first character found in the set: in "12.5cm" that is the c
        // at index 4, which leaves "12.5". If none is found the text stays whole.
        QTest::newRow("truncate at first") << "truncate" << "12.5cm" << "cm" << "12.5";
        QTest::newRow("truncate none found") << "truncate" << "12.5" << "xyz" << "12.5";
        QTest::newRow("truncate at start") << "truncate" << "c12" << "c" << "";
        // Keeping the leading run stops at the first character outside the set, so the 4 after
        // "abc" is lost. Keeping only the set's characters, as in the later rows, would collect it
        // too.
        QTest::newRow("leading run") << "leading" << "123abc4" << "0123456789" << "123";
        QTest::newRow("leading none") << "leading" << "abc" << "0123456789" << "";
        QTest::newRow("leading all") << "leading" << "42" << "0123456789" << "42";
        QTest::newRow("keep only") << "only" << "a1-b2 c3" << "123" << "123";
        QTest::newRow("keep only none") << "only" << "abc" << "1" << "";
        QTest::newRow("keep only unicode") << "only" << "\u03b1x\u03b2" << "\u03b1\u03b2"
                                           << "\u03b1\u03b2";
    }
    void characterSets()
    {
        QFETCH(QString, operation);
        QFETCH(QString, text);
        QFETCH(QString, set);
        QFETCH(QString, result);
        QString t = text;
        // Any operation name other than these two ends in keepOnlyCharsOf(), so a row for a new
        // operation needs a branch of its own.
        if (operation == QLatin1String("truncate"))
            truncateAtAnyOf(t, set);
        else if (operation == QLatin1String("leading"))
            keepLeadingCharsOf(t, set);
        else
            keepOnlyCharsOf(t, set);
        QCOMPARE(t, result);
    }

    void trailingAndLowerCase()
    {
        QString t = QStringLiteral("1.2500");
        trimTrailingChar(t, QLatin1Char('0'));
        QCOMPARE(t, QStringLiteral("1.25"));
        t = QStringLiteral("000");
        // The whole run at the end goes, with no regard for what the text means: "000" becomes
        // empty, not "0". Callers that trim numbers have to allow for that.
        trimTrailingChar(t, QLatin1Char('0'));
        QCOMPARE(t, QString());
        t = QStringLiteral("0a0");
        trimTrailingChar(t, QLatin1Char('x'));
        QCOMPARE(t, QStringLiteral("0a0"));

        QVERIFY(isAllLowerCase(QStringLiteral("abc")));
        QVERIFY(!isAllLowerCase(QStringLiteral("abC")));
        // Empty text passes because no character breaks the rule. A space and an accented small
        // letter both fail, so the test asks for more than the absence of capitals.
        QVERIFY(isAllLowerCase(QString()));
        QVERIFY(!isAllLowerCase(QStringLiteral("ab c")));
        QVERIFY(!isAllLowerCase(QStringLiteral("\u00e9")));
    }

    void zeroTerminatedLists()
    {
        // The lists carry no length; a zero marks the end. The 9 behind it is never reached, and 0
        // itself can never be found. A null list counts as empty.
        const int ints[] = {3, 7, -2, 0, 9};
        QVERIFY(listContainsValue(7, ints));
        QVERIFY(listContainsValue(-2, ints));
        QVERIFY(!listContainsValue(9, ints)); // after the terminator
        QVERIFY(!listContainsValue(0, ints));
        const int empty[] = {0, 5};
        QVERIFY(!listContainsValue(5, empty));
        QVERIFY(!listContainsValue(5, nullptr));

        // Same rule with 0.0 as the end mark, so 4.0 is out of reach.
        const double doubles[] = {0.5, 2.25, 0.0, 4.0};
        QVERIFY(listContainsDouble(2.25, doubles));
        QVERIFY(!listContainsDouble(4.0, doubles));
        QVERIFY(!listContainsDouble(1.0, doubles));

        // Here a null QChar ends the list, which hides the asterisk after it.
        const QChar chars[] = {QLatin1Char('+'), QLatin1Char('-'), QChar(), QLatin1Char('*')};
        QVERIFY(charListContains(QLatin1Char('-'), chars));
        QVERIFY(!charListContains(QLatin1Char('*'), chars));
        QVERIFY(!charListContains(QLatin1Char('/'), chars));
    }

    void editDistance_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("distance");
        QTest::newRow("equal") << "abc" << "abc" << 0;
        // Replace k with s and e with i, then add g: three single-character edits.
        QTest::newRow("kitten sitting") << "kitten" << "sitting" << 3;
        QTest::newRow("one empty") << "" << "abcd" << 4;
        QTest::newRow("both empty") << "" << "" << 0;
        // Insert a d after "ab" and replace the final e with f, which makes two edits.
        QTest::newRow("swap and insert") << "abcde" << "abdcdf" << 2;
        QTest::newRow("all different") << "abcde" << "vwxyz" << 5;
        QTest::newRow("flaw lawn") << "flaw" << "lawn" << 2;
    }
    void editDistance()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, distance);
        // Checked in both directions, because the distance must not depend on which text comes
        // first.
        QCOMPARE(::editDistance(a, b), distance);
        QCOMPARE(::editDistance(b, a), distance);
    }

    void sameRegisteredName_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("same");
        // Case, spaces and punctuation do not count, and "Saint" matches "st".
        QTest::newRow("saint and punctuation") << "Saint Xyz-Q" << "st xyzq" << true;
        QTest::newRow("distance 2") << "abcde" << "abdcdf" << true;
        QTest::newRow("distance 5") << "abcde" << "vwxyz" << false;
        QTest::newRow("case and dots") << "J. R. Smith" << "j r smith" << true;
        // Three added letters are too many, whereas the distance of 2 above still passes, so the
        // limit lies at 2.
        QTest::newRow("distance 3") << "Ann Lee" << "Ann Leeson" << false;
        QTest::newRow("both empty") << "" << "" << true;
    }
    void sameRegisteredName()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, same);
        QCOMPARE(::sameRegisteredName(a, b), same);
    }

    void intStack()
    {
        KwIntStack stack;
        QCOMPARE(stack.count(), 0);
        // Popping an empty stack gives 0 and leaves the count at 0. A stored 0 looks the same, so
        // a caller that needs to know must ask count() first.
        QCOMPARE(stack.pop(), 0);
        QCOMPARE(stack.count(), 0);
        stack.push(5);
        stack.push(-7);
        QCOMPARE(stack.count(), 2);
        QCOMPARE(stack.pop(), -7);
        QCOMPARE(stack.pop(), 5);
        QCOMPARE(stack.pop(), 0);
        QCOMPARE(stack.count(), 0);

        // The stack takes one entry less than its capacity, 199 in all. A further push is dropped
        // with a warning, and the top entry stays 199.
        for (int i = 1; i <= KwIntStack::capacity - 1; ++i)
            stack.push(i);
        QCOMPARE(stack.count(), 199);
        // Has to be announced before the push that triggers it; the test also fails if the warning
        // never comes.
        QTest::ignoreMessage(QtWarningMsg, "KwIntStack::push: stack full at 199 entries");
        stack.push(1000);
        QCOMPARE(stack.count(), 199);
        QCOMPARE(stack.pop(), 199);
    }

    void operandStack()
    {
        KwOperandStack stack;
        QCOMPARE(stack.pop(), 0.0);
        QCOMPARE(stack.count(), 0);
        // push() returns three times the number of entries that were there before: 0, 3, then 6.
        // Slots count from 1, so slot(2) is the second value pushed.
        QCOMPARE(stack.push(1.5), 0);
        QCOMPARE(stack.push(-2.0), 3);
        QCOMPARE(stack.push(8.0), 6);
        QCOMPARE(stack.slot(2).kind(), KwOperandStack::numberKind);
        QCOMPARE(stack.slot(2).number(), -2.0);
        QCOMPARE(stack.pop(), 8.0);
        QCOMPARE(stack.pop(), -2.0);
        QCOMPARE(stack.pop(), 1.5);
        QCOMPARE(stack.pop(), 0.0);

        for (int i = 1; i <= 199; ++i)
            stack.push(i);
        QTest::ignoreMessage(QtWarningMsg, "KwOperandStack::push: stack full at 199 entries");
        // A full stack answers -1, which cannot be mistaken for a position, and keeps its
        // contents.
        QCOMPARE(stack.push(0.5), -1);
        QCOMPARE(stack.count(), 199);
        QCOMPARE(stack.pop(), 199.0);
        stack.clear();
        QCOMPARE(stack.count(), 0);
    }

    void scaledSizes_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QSize>("square16");
        QTest::addColumn<QSize>("size20x10");
        QTest::newRow("96") << 96 << QSize(16, 16) << QSize(20, 10);
        QTest::newRow("144") << 144 << QSize(24, 24) << QSize(30, 15);
        // Sizes are multiplied by dpi / 96 and cut to whole pixels: 10 * 120 / 96 is 12.5 and
        // gives 12. In the next row 10 * 72 / 96 is 7.5 and gives 7.
        QTest::newRow("120 truncates") << 120 << QSize(20, 20) << QSize(25, 12);
        QTest::newRow("72") << 72 << QSize(12, 12) << QSize(15, 7);
        // The two functions differ at 0 dpi: the square collapses to nothing, while the other size
        // comes back unscaled.
        QTest::newRow("0 keeps the size") << 0 << QSize(0, 0) << QSize(20, 10);
    }
    void scaledSizes()
    {
        QFETCH(int, dpi);
        QFETCH(QSize, square16);
        QFETCH(QSize, size20x10);
        currentDpi = dpi;
        QCOMPARE(scaledSquareSize(16), square16);
        QCOMPARE(scaledSize(20, 10), size20x10);
    }

    void defaultFont()
    {
        const QFont font = defaultTextFont();
        // family() returns the name that was asked for, so this holds even where the font is not
        // installed.
        QCOMPARE(font.family(), QStringLiteral("Times New Roman"));
        QCOMPARE(font.pointSize(), 12);
        QVERIFY(!font.italic());
        QCOMPARE(font.weight(), int(QFont::Normal));
    }

    void rotatedTextPlacement_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("side"); // 0 centred, 1 ink right of x, 2 left, 3 below y, 4 above y
        // Without flags the point is the centre in both directions. The other rows set one flag
        // each and are checked only along the axis it affects.
        QTest::newRow("centred") << 0 << 0;
        QTest::newRow("left edge at point") << 0x1 << 1;
        QTest::newRow("right edge at point") << 0x2 << 2;
        QTest::newRow("top at point") << 0x20 << 3;
        QTest::newRow("bottom at point") << 0x40 << 4;
    }
    void rotatedTextPlacement()
    {
        QFETCH(int, flags);
        QFETCH(int, side);
        QImage image = blankImage();
        QPainter painter(&image);
        painter.setFont(QFont(QStringLiteral("Arial"), 20));
        painter.setPen(Qt::black);
        const QSizeF size =
            drawRotatedText(painter, 150, 150, flags, QStringLiteral("HHHH"), 0);
        // Built while the painter is still active, because text sizes depend on the device and the
        // painter has none after end().
        const QFontMetricsF metrics(painter.font(), painter.device());
        painter.end();
        QCOMPARE(size, metrics.size(0, QStringLiteral("HHHH")));
        const QRect ink = inkBounds(image);
        QVERIFY(!ink.isEmpty());
        switch (side) {
        case 0:
            QVERIFY(qAbs(ink.center().x() - 150) <= 3);
            QVERIFY(ink.left() < 150 && ink.right() > 150);
            QVERIFY(ink.top() < 150 && ink.bottom() > 150);
            break;
        case 1:
            // Letters have a little blank space at their sides, so the ink may start up to five
            // pixels after the point but never before it.
            QVERIFY(ink.left() >= 150 && ink.left() <= 155);
            break;
        case 2:
            QVERIFY(ink.right() <= 150 && ink.right() >= 145);
            break;
        case 3:
            // No upper limit is set: the line box starts at the point, and capitals begin some way
            // below its top.
            QVERIFY(ink.top() >= 150);
            break;
        case 4:
            QVERIFY(ink.bottom() <= 150);
            break;
        }
    }

    void rotatedTextBaselineAndAngle()
    {
        QImage image = blankImage();
        QPainter painter(&image);
        painter.setFont(QFont(QStringLiteral("Arial"), 20));
        painter.setPen(Qt::black);
        // Capital letters sit on the baseline: with 0x10 their ink ends at the point.
        drawRotatedText(painter, 150, 150, 0x10, QStringLiteral("HHHH"), 0);
        painter.end();
        // Row 149 is the last one above y = 150; one row either way is allowed for smoothing and
        // rounding.
        QVERIFY(qAbs(inkBounds(image).bottom() - 149) <= 1);

        QImage turned = blankImage();
        QPainter p2(&turned);
        p2.setFont(QFont(QStringLiteral("Arial"), 20));
        p2.setPen(Qt::black);
        // A quarter turn clockwise (y down) with the left edge at the point runs downwards.
        const QSizeF size =
            drawRotatedText(p2, 150, 100, 0x1, QStringLiteral("HHHH"), 90);
        p2.end();
        KwTest::saveImage(turned, QStringLiteral("rotated_text_90"));
        const QRect ink = inkBounds(turned);
        QVERIFY(ink.height() > ink.width());
        QVERIFY(ink.top() >= 100 && ink.top() <= 105);
        // The returned size is that of the unturned text, so after a quarter turn its width limits
        // how far the ink runs down from y = 100.
        QVERIFY(ink.bottom() <= 100 + size.width() + 1);
        // Flag 0x1 places only the start of the line. Across the line the text stays centred, and
        // that direction is now horizontal.
        QVERIFY(qAbs(ink.center().x() - 150) <= size.height() / 2);
    }

    void modifierKeys()
    {
        KwKeyboard::setOverride(Qt::ShiftModifier | Qt::AltModifier);
        QVERIFY(isShiftPressed());
        QVERIFY(isAltPressed());
        QVERIFY(!isControlPressed());
        // An override replaces the whole set of modifiers, so Shift and Alt from the first call
        // must read as released.
        KwKeyboard::setOverride(Qt::ControlModifier);
        QVERIFY(isControlPressed());
        QVERIFY(!isShiftPressed());
        QVERIFY(!isAltPressed());
    }
};

KW_TEST_MAIN(TstTextUtil)
#include "tst_textutil.moc"
