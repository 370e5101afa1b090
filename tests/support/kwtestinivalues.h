#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QDataStream>
#include <QtCore/QVariant>

// Values of an INI settings text as QSettings writes them, to be damaged by a test: the
// bytes inside "@Variant(...)" (the value as a QVariant in data-stream version 7), those
// bytes written as an INI value with every byte escaped "\xHH", and a count or a number
// put in place of the one at a byte offset.
namespace KwTestIni {

inline QByteArray variantBytes(const QVariant &value)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_4_0);
    out << value;
    return bytes;
}

inline QByteArray variantValue(const QByteArray &bytes)
{
    QByteArray text = "@Variant(";
    for (const char c : bytes)
        text += "\\x" + QByteArray::number(uchar(c), 16);
    return text + ')';
}

inline QByteArray withCountAt(QByteArray bytes, int at, quint32 count)
{
    QByteArray number;
    QDataStream(&number, QIODevice::WriteOnly) << count;
    return bytes.replace(at, 4, number);
}

inline QByteArray withNumberAt(QByteArray bytes, int at, double value)
{
    QByteArray number;
    QDataStream(&number, QIODevice::WriteOnly) << value;
    return bytes.replace(at, 8, number);
}

// Offsets in a pen's bytes (after the 4-byte type): the one-byte style, the width, the
// brush (style and colour), the miter limit, then the dash count.
constexpr int penWidthAt = 4 + 1;
constexpr int penDashCountAt = penWidthAt + 8 + 1 + 11 + 8;

} // namespace KwTestIni
