#pragma once

// Byte fixtures of the older annotation layouts, written value by value: the raw
// little-endian structures of version-4 and version-3 drawings, and the record-version-4
// block that newer files carry through QDataStream.

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QtEndian>
#include <QtGui/QColor>

#include <cstring>

class RawAnnotationBytes
{
public:
    RawAnnotationBytes &u8(quint8 v)
    {
        m_bytes.append(char(v));
        return *this;
    }
    RawAnnotationBytes &i16(qint16 v) { return put(qToLittleEndian(v)); }
    RawAnnotationBytes &i32(qint32 v) { return put(qToLittleEndian(v)); }
    RawAnnotationBytes &f64(double v)
    {
        quint64 bits;
        std::memcpy(&bits, &v, 8);
        return put(qToLittleEndian(bits));
    }
    // A counted string: a length byte, then Latin-1.
    RawAnnotationBytes &text(const QString &s)
    {
        const QByteArray latin = s.toLatin1();
        u8(quint8(latin.size()));
        m_bytes.append(latin);
        return *this;
    }
    RawAnnotationBytes &point(qint32 x, qint32 y) { return i32(x).i32(y); }
    // Rectangles keep the stream's own (big-endian) order.
    RawAnnotationBytes &rect(qint32 l, qint32 t, qint32 r, qint32 b)
    {
        for (qint32 v : {l, t, r, b})
            put(qToBigEndian(v));
        return *this;
    }
    RawAnnotationBytes &vector(double x, double y) { return f64(x).f64(y); }
    // Style code, colour (blue, green, red, alpha), width in hundredths of a millimetre.
    RawAnnotationBytes &pen(qint32 code, const QColor &c, double width)
    {
        i32(code).u8(quint8(c.blue())).u8(quint8(c.green())).u8(quint8(c.red())).u8(255);
        return f64(width);
    }
    RawAnnotationBytes &brush(qint32 code, const QColor &c)
    {
        return i32(code).u8(quint8(c.blue())).u8(quint8(c.green())).u8(quint8(c.red())).u8(quint8(c.alpha()));
    }
    // The old text font: height, weight, italic, underline, strike-out, a pad byte, a
    // 32-byte face name, a red-green-blue colour and a byte, the size in 47ths.
    RawAnnotationBytes &textFont(int height, const QString &face, const QColor &c)
    {
        i32(height).i32(400).u8(0).u8(0).u8(0).u8(0);
        QByteArray name = face.toLatin1().left(31);
        name.resize(32);
        m_bytes.append(name);
        u8(quint8(c.red())).u8(quint8(c.green())).u8(quint8(c.blue())).u8(0);
        return i32(height * 47);
    }
    RawAnnotationBytes &raw(const QByteArray &bytes)
    {
        m_bytes.append(bytes);
        return *this;
    }
    RawAnnotationBytes &zeros(int count)
    {
        m_bytes.append(QByteArray(count, '\0'));
        return *this;
    }

    QByteArray bytes() const { return m_bytes; }

private:
    template <typename T>
    RawAnnotationBytes &put(T v)
    {
        m_bytes.append(reinterpret_cast<const char *>(&v), sizeof(T));
        return *this;
    }

    QByteArray m_bytes;
};
