/*
 * Builds binary option blocks by appending little-endian numbers, flags, texts, fonts and pens to
 * one byte array. Nothing is padded or tagged, so a value's meaning rests on its position alone
 * and the order of the chained calls is the format. The axis and grid builders make parts that
 * plane4Block joins into a whole block, while axes2Block writes its own fields throughout. Version
 * numbers written near the start decide which later fields are present.
 */
#pragma once

// Old raw blocks of the options built byte by byte, for the option storage, statistics
// and fuzz tests.

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QtEndian>

namespace {

// The raw little-endian layouts of the older program's blocks.
struct RawBlock
{
    QByteArray bytes;

    // Writes as many bytes as T has, so the argument's type sets the field's width; i16, i32 and
    // dbl convert first and fix it at 2, 4 and 8.
    template <typename T>
    RawBlock &le(T v)
    {
        char b[sizeof(T)];
        qToLittleEndian(v, b);
        bytes.append(b, int(sizeof(T)));
        return *this;
    }
    RawBlock &str(const QString &s)
    {
        const QByteArray u = s.toUtf8();
        // The length is one byte and counts UTF-8 bytes, not characters, so a text must stay
        // within 255 bytes.
        bytes.append(char(u.size()));
        bytes += u;
        return *this;
    }
    RawBlock &i16(qint16 v) { return le(v); }
    RawBlock &i32(qint32 v) { return le(v); }
    RawBlock &dbl(double v) { return le(v); }
    RawBlock &b8(bool v)
    {
        bytes.append(char(v ? 1 : 0));
        return *this;
    }
    RawBlock &colour(int r, int g, int b)
    {
        bytes.append(char(r)).append(char(g)).append(char(b)).append('\0');
        return *this;
    }
    // Height (the point size), weight, italic, underline, strike-out, unused, face,
    // colour, size in 47ths of a point.
    RawBlock &font(const char *face, int height, int r)
    {
        i32(height).i32(700);
        bytes.append(char(1)).append('\0').append('\0').append('\0');
        QByteArray name(face);
        // The face takes exactly 32 bytes whatever the name's length, which keeps a font at 52
        // bytes in all.
        name.resize(32);
        bytes += name;
        return colour(r, 0, 0).i32(height * 47);
    }
    // Unused word, style code (65537 dashed), colour, width in 47ths of a pixel.
    RawBlock &pen(int r, double width47)
    {
        i32(0).i32(65537);
        return colour(r, 0, 0).dbl(width47);
    }
};

// Each version keeps the fields of the one before and adds at the end: version 2 a flag, version 3
// also a text, so version 3 is 5 bytes longer than version 1 (1 for the flag, 4 for "alt" with its
// length).
RawBlock oldAxisBlock(qint16 version, const QString &end)
{
    RawBlock b;
    b.i16(version).str(end).str(QStringLiteral("mid")).b8(true).b8(false);
    b.font("Arial", 9, 1).font("Arial", 10, 2).font("Arial", 11, 3);
    b.b8(true).b8(false).str(QStringLiteral("-3")).str(QStringLiteral("12"));
    b.b8(false).b8(true).str(QStringLiteral("4")).str(QStringLiteral("2"));
    b.i32(1).i32(140).b8(false).b8(true).b8(false).i32(300).dbl(3.5).i32(4).b8(false);
    b.i32(2).i32(200).i32(81).i32(60).i32(100);
    b.b8(true).b8(false).b8(true).b8(false);
    // Reds 10, 20, 30 and widths of 1, 2 and 3 pixels (47, 94, 141) tell the pens apart if a
    // reader swaps them.
    b.pen(10, 47).pen(20, 94).pen(30, 141);
    b.b8(true).b8(true).b8(false).b8(false).i32(3).b8(false).b8(true).b8(true);
    b.b8(true).b8(false).b8(true);
    if (version >= 2)
        b.b8(true);
    if (version >= 3)
        b.str(QStringLiteral("alt"));
    return b;
}

RawBlock oldGridBlock()
{
    RawBlock b;
    b.i16(1).b8(false).b8(true).b8(true).i32(12);
    b.pen(1, 47).pen(2, 47).pen(3, 47).pen(4, 47);
    b.i32(3).i32(4).colour(5, 6, 7).colour(8, 9, 10).i32(100).i32(139);
    return b;
}

RawBlock plane4Block(const QString &closing)
{
    RawBlock b;
    b.str(QStringLiteral("KwOptionPlane4")).i16(1);
    // The three axes carry versions 3, 2 and 1, so one block exercises each axis layout. No part
    // states its size: misjudging one axis's version shifts everything read after it.
    b.bytes += oldAxisBlock(3, QStringLiteral("t")).bytes;
    b.bytes += oldAxisBlock(2, QStringLiteral("v")).bytes;
    b.bytes += oldAxisBlock(1, QStringLiteral("s")).bytes;
    b.bytes += oldGridBlock().bytes;
    b.i32(4).i32(100).pen(50, 47).i32(140).i32(1).i32(2).dbl(900).dbl(1100).b8(true).dbl(2.0);
    b.b8(true).colour(1, 2, 3).b8(true).pen(60, 47);
    b.str(QStringLiteral("P")).str(QStringLiteral("Q")).str(QStringLiteral("R")).str(closing);
    return b;
}

RawBlock axes2Block(qint16 version, bool statistics, const QString &closing)
{
    RawBlock b;
    b.str(QStringLiteral("KwOptionAxes2")).i16(version);
    b.str(QStringLiteral("t")).str(QStringLiteral("v")).str(QStringLiteral("tm")).str(QStringLiteral("vm"));
    b.font("Arial", 9, 1).font("Arial", 10, 2).font("Arial", 11, 3);
    b.b8(true).b8(false).b8(true).i32(30).pen(1, 47).pen(2, 47).pen(3, 47).pen(4, 47);
    b.i32(3).i32(4).colour(5, 6, 7).colour(8, 9, 10);
    b.b8(true).b8(false).b8(false).b8(true);
    b.str(QStringLiteral("5")).str(QStringLiteral("6")).str(QStringLiteral("-5")).str(QStringLiteral("-6"));
    // Graph: x major, y major, x minor, y minor; statistics: x major, x minor, y major, y minor.
    b.b8(false).b8(true).b8(false).b8(false);
    b.str(QStringLiteral("1")).str(QStringLiteral("2")).str(QStringLiteral("0.5")).str(QStringLiteral("0.25"));
    b.b8(false).i32(100).pen(9, 47);
    b.b8(false).b8(true).b8(false).i32(3).i32(200).i32(100).i32(2).i32(119).i32(300).dbl(3.0).i32(60);
    b.b8(true);
    b.b8(true).b8(false).b8(false).b8(true).b8(true).b8(false).b8(false).b8(true);
    b.i32(1).pen(11, 47).pen(12, 47).i32(2).b8(true).dbl(700).dbl(1300);
    b.b8(true).dbl(1.75);
    // These two numbers are left out only for statistics blocks below version 3; a graph block has
    // them in every version. A statistics block of version 2 is thus 8 bytes shorter here than one
    // of version 3.
    if (!statistics || version >= 3)
        b.i32(0).i32(0);
    b.str(closing);
    return b;
}

}
