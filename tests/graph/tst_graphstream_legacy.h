/*
 * Assembles the bytes of two older graph blocks field by field, as test input that does not depend
 * on the program's own writer. Named parts open with their name and a 16-bit version and close
 * with the name between slashes; the fields between carry no labels, so the order and width of
 * each append are the format. Small helpers append pens, brushes and option blocks to the RawBlock
 * they are given, and the two block functions call them in stored order and return the finished
 * bytes. Several part names keep one version number in both blocks yet hold different fields, so
 * the helpers are not interchangeable.
 */
#pragma once
// The graph blocks of the older drawing files, built byte by byte: "KwFuncGraph4" with
// two functions and one overlay in each of its four lists, "KwGraphData3" with its ten
// functions, a tangent and an integral.

#include "kwtestrawblocks.h"

namespace {

// Style code, colour as blue, green, red, alpha, width in hundredths of a millimetre.
void newPen(RawBlock &b, int blue)
{
    b.i32(0);
    // Appended char by char, since a zero byte would end a C string. A value such as 200 may turn
    // negative as a char, but the stored byte is still 0xC8.
    b.bytes.append(char(blue)).append('\0').append('\0').append(char(255));
    b.dbl(35.3);
}

// Style, colour as blue, green, red, alpha.
void brush(RawBlock &b, int green)
{
    b.i32(0);
    b.bytes.append('\0').append(char(green)).append('\0').append(char(255));
}

// The longer brush form, used in graphData3Block: two ints before the colour and one after it,
// where brush has a single int in front.
void solidBrush(RawBlock &b, int green)
{
    b.i32(0).i32(0);
    b.bytes.append('\0').append(char(green)).append('\0').append(char(255));
    b.i32(0);
}

// "KwOptionFunction3", version 3.
void functionOptions(RawBlock &b, const QString &entered)
{
    b.str(QStringLiteral("KwOptionFunction3")).i16(3).str(entered).str(entered);
    b.b8(false).b8(true).b8(false).b8(true).b8(true);
    brush(b, 16);
    newPen(b, 200);
    b.i32(100).i32(-45).str(QStringLiteral("/KwOptionFunction3/"));
}

// The oldest options form, version 3.
void oldestFunctionOptions(RawBlock &b)
{
    // Name and version equal those in functionOptions although the fields differ, so this header
    // does not tell the forms apart; the enclosing block does.
    b.str(QStringLiteral("KwOptionFunction3")).i16(3);
    b.b8(false).b8(true).b8(true).b8(true).b8(false);
    b.colour(1, 2, 3).i32(5).i32(6);
    b.pen(128, 94);
    b.i32(200).i32(60).i32(0).str(QStringLiteral("/KwOptionFunction3/"));
}

void tableOptions(RawBlock &b)
{
    b.str(QStringLiteral("KwOptionTableOfValues")).i16(2);
    b.font("Arial", 9, 1).font("Arial", 11, 2);
    b.i32(4).i32(60).i32(80).i32(100).i32(120);
    // The five texts are stored without a count: their number is part of the layout.
    for (const char *t : {"x", "y", "r", "t", "th"})
        b.str(QLatin1String(t));
    b.i32(2);
    brush(b, 40);
    newPen(b, 30);
    b.b8(false).i32(3).str(QStringLiteral("/KwOptionTableOfValues/"));
}

void markedPointOptions(RawBlock &b)
{
    b.str(QStringLiteral("KwOptionMarkedPoint")).i16(2).i32(4).i32(30).colour(10, 20, 30).b8(true);
    b.str(QStringLiteral("/KwOptionMarkedPoint/"));
}

// functionCount changes only the stored number; two function records follow whatever it says, so
// just the default 2 agrees with the bytes after it.
QByteArray funcGraph4Block(qint32 functionCount = 2)
{
    RawBlock b;
    b.str(QStringLiteral("KwFuncGraph4")).i16(4).b8(true).i32(functionCount);
    functionOptions(b, QStringLiteral("y=x^2"));
    functionOptions(b, QStringLiteral("y=sin x"));

    b.str(QStringLiteral("KwOptionGraph4")).i16(4);
    // The plane block is spliced in whole; the argument is the closing tag it has to end with.
    b.bytes += plane4Block(QStringLiteral("/KwOptionPlane4/")).bytes;
    // Ten default styles without a count, told apart by their texts "y=0x" to "y=9x".
    for (int i = 0; i < 10; ++i)
        functionOptions(b, QStringLiteral("y=%1x").arg(i));
    b.str(QStringLiteral("KwOptionDerivative")).i16(1);
    newPen(b, 77);
    b.i32(1).str(QStringLiteral("/KwOptionDerivative/"));
    b.str(QStringLiteral("KwOptionIntegral")).i16(1);
    brush(b, 99);
    b.b8(false).i32(2).str(QStringLiteral("12")).str(QStringLiteral("/KwOptionIntegral/"));
    markedPointOptions(b);
    tableOptions(b);
    b.b8(false).b8(true);
    brush(b, 120);
    b.i32(5000).b8(false).b8(false).b8(true);
    b.str(QStringLiteral("KwOptionPOI")).i16(1);
    // Twelve pairs of text and number, from "place0" with 1 to "place11" with 12, so a shifted
    // read shows at once.
    for (int i = 0; i < 12; ++i)
        b.str(QStringLiteral("place%1").arg(i)).i32(i + 1);
    b.str(QStringLiteral("/KwOptionPOI/"));
    b.i32(7).dbl(1.5).i32(1).i32(2).b8(true).b8(false).b8(false);
    b.str(QStringLiteral("/KwOptionGraph4/"));

    b.str(QStringLiteral("KwDerivativeList")).i16(1).i32(1);
    b.str(QStringLiteral("KwDerivativeFunction")).i16(1);
    // Eight different doubles in a row make a swapped or skipped coordinate visible.
    b.dbl(1).dbl(2).dbl(3).dbl(4).dbl(5).dbl(6).dbl(7).dbl(8).i32(1).dbl(2.5).dbl(-1.5);
    b.str(QStringLiteral("2")).str(QStringLiteral("y=2x-1")).str(QStringLiteral("1")).str(QStringLiteral("0.5"));
    newPen(b, 11);
    b.i32(1).str(QStringLiteral("/KwDerivativeFunction/"));
    b.str(QStringLiteral("/KwDerivativeList/"));

    b.str(QStringLiteral("KwIntegralList")).i16(1).i32(1);
    b.str(QStringLiteral("KwIntegralFunction")).i16(1).i32(2).b8(true);
    // 2.0 is the integral of sin x, the second function, from 0 to pi. The upper bound is stored
    // twice, as "pi" here and as "π" near the end of the record.
    b.str(QStringLiteral("0")).str(QStringLiteral("pi")).i32(1).i32(0).dbl(2.0).dbl(2.0).b8(false).b8(true);
    newPen(b, 12);
    brush(b, 13);
    b.b8(true).str(QStringLiteral("20")).i32(3).str(QStringLiteral("0")).str(QStringLiteral("π"));
    b.str(QStringLiteral("/KwIntegralFunction/"));
    b.str(QStringLiteral("/KwIntegralList/"));

    b.str(QStringLiteral("KwMarkedPointList")).i16(1).i32(1);
    b.str(QStringLiteral("KwMarkedPoint")).i16(1).str(QStringLiteral("1.5")).str(QStringLiteral("2.25"));
    b.i32(0).i32(9).b8(true);
    // The point carries a full options block of its own, besides the one inside KwOptionGraph4;
    // the table below does the same.
    markedPointOptions(b);
    b.str(QStringLiteral("/KwMarkedPoint/"));
    b.str(QStringLiteral("/KwMarkedPointList/"));

    b.str(QStringLiteral("KwTableOfValuesList")).i16(1).i32(1);
    b.str(QStringLiteral("KwTableOfValues")).i16(2).i32(0).str(QStringLiteral("-2")).str(QStringLiteral("0.5"));
    b.i32(9).b8(false);
    tableOptions(b);
    b.dbl(3).dbl(4).i32(220).i32(440).i32(0).str(QStringLiteral("/KwTableOfValues/"));
    b.str(QStringLiteral("/KwTableOfValuesList/"));
    b.str(QStringLiteral("/KwFuncGraph4/"));
    return b.bytes;
}

// Here the options come before the functions, the reverse of funcGraph4Block, and only the
// derivative and integral lists follow.
QByteArray graphData3Block()
{
    RawBlock b;
    b.str(QStringLiteral("KwGraphData3")).i16(4).b8(true);
    b.str(QStringLiteral("KwOptionGraph3")).i16(1).b8(false);
    b.bytes += axes2Block(2, false, QStringLiteral("/KwOptionAxes2/")).bytes;
    for (int i = 0; i < 10; ++i)
        oldestFunctionOptions(b);
    b.str(QStringLiteral("KwOptionDerivative")).i16(1).pen(55, 47).str(QStringLiteral("/KwOptionDerivative/"));
    b.str(QStringLiteral("KwOptionIntegral")).i16(1);
    solidBrush(b, 66);
    b.b8(false).str(QStringLiteral("/KwOptionIntegral/"));
    b.b8(true).b8(true);
    solidBrush(b, 88);
    b.i32(10).b8(true).colour(1, 1, 1).b8(true).b8(false).b8(false);
    // Same name and version as in funcGraph4Block, but twelve bare numbers without texts.
    b.str(QStringLiteral("KwOptionPOI")).i16(1);
    for (int i = 0; i < 12; ++i)
        b.i32(2);
    b.str(QStringLiteral("/KwOptionPOI/"));
    for (int i = 0; i < 7; ++i)
        b.str(QStringLiteral("s"));
    b.i32(3).str(QStringLiteral("/KwOptionGraph3/"));
    // The list has ten fixed slots and no count. Slots 0 and 1 hold "y=1x+1" and "y=2x+1", the
    // other eight an empty text, and each slot still carries its full options.
    for (int i = 0; i < 10; ++i) {
        b.i16(3).str(i < 2 ? QStringLiteral("y=%1x+1").arg(i + 1) : QString()).str(QString());
        oldestFunctionOptions(b);
        b.b8(true).b8(false).b8(false).i32(0).b8(false);
    }
    b.str(QStringLiteral("KwDerivativeList")).i16(1).i32(1);
    b.str(QStringLiteral("KwDerivativeFunction")).i16(1);
    // Six doubles where the newer record has eight, then three texts instead of four and a pen in
    // the older form.
    b.dbl(1).dbl(3).dbl(5).dbl(6).dbl(7).dbl(8).i32(0).dbl(1.0).dbl(2.0);
    b.str(QStringLiteral("1")).str(QStringLiteral("y=x+2")).str(QStringLiteral("1")).pen(21, 47);
    b.str(QStringLiteral("/KwDerivativeFunction/"));
    b.str(QStringLiteral("/KwDerivativeList/"));
    b.str(QStringLiteral("KwIntegralList")).i16(1).i32(1);
    b.str(QStringLiteral("KwIntegralFunction")).i16(1).i32(1).b8(false);
    b.str(QStringLiteral("-1")).str(QStringLiteral("2")).i32(1).i32(-2).str(QStringLiteral("a")).str(QStringLiteral("b"));
    // 4.5 is the integral of the first function, x+1, from -1 to 2: 4 - (-0.5). These doubles
    // follow the second pair of texts, while the newer record has them before it.
    b.dbl(4.5).dbl(4.5).b8(false).b8(false).b8(true).colour(0, 150, 0).b8(true);
    b.str(QStringLiteral("/KwIntegralFunction/"));
    b.str(QStringLiteral("/KwIntegralList/"));
    b.str(QStringLiteral("/KwGraphData3/"));
    return b.bytes;
}

} // namespace
