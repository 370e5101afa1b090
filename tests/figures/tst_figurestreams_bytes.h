#pragma once

// Byte fixtures of the older drawing files, written value by value in their raw
// little-endian layouts, and of current records written through QDataStream.

#include <QtCore/QByteArray>
#include <QtCore/QDataStream>
#include <QtCore/QString>
#include <QtCore/QtEndian>

#include <cstring>

class RawBytes
{
public:
    RawBytes &u8(quint8 v)
    {
        m_bytes.append(char(v));
        return *this;
    }
    RawBytes &i16(qint16 v) { return put(qToLittleEndian(v)); }
    RawBytes &u16(quint16 v) { return put(qToLittleEndian(v)); }
    RawBytes &i32(qint32 v) { return put(qToLittleEndian(v)); }
    RawBytes &f64(double v)
    {
        quint64 bits;
        std::memcpy(&bits, &v, 8);
        return put(qToLittleEndian(bits));
    }
    // The old program's counted string: a length byte, then Latin-1.
    RawBytes &text(const QString &s)
    {
        const QByteArray latin = s.toLatin1();
        u8(quint8(latin.size()));
        m_bytes.append(latin);
        return *this;
    }
    RawBytes &raw(const QByteArray &bytes)
    {
        m_bytes.append(bytes);
        return *this;
    }
    // A version-3 or version-4 control point: free, or attached at a level to parent 5.
    RawBytes &point(double x, double y, int level = 0, bool withText = true)
    {
        f64(x).f64(y).u8(1).u8(level == 0 ? 1 : 0);
        if (level != 0) {
            i32(level).i32(5).i32(-1).i32(-1).i32(0).i32(0).i32(0).i32(9).i32(1).i32(-1).i32(0);
            f64(0.25).f64(0.0).i32(2);
            if (withText)
                text(QStringLiteral("p"));
            i32(1);
        }
        return *this;
    }
    // A version-3 or version-4 style record: red line, blue fill (code 1 solid), "2pt".
    RawBytes &style(bool version3, int lineCode = 2, int fillCode = 1)
    {
        u8(255).u8(0).u8(0).u8(0);
        if (version3)
            u8(0).u8(0).u8(255).u8(0);
        else
            u8(255).u8(0).u8(0).u8(200); // blue, green, red, alpha
        i32(lineCode).i32(fillCode).text(QStringLiteral("2pt")).u8(1);
        return *this;
    }

    QByteArray bytes() const { return m_bytes; }

private:
    template <typename T>
    RawBytes &put(T v)
    {
        m_bytes.append(reinterpret_cast<const char *>(&v), sizeof(T));
        return *this;
    }

    QByteArray m_bytes;
};
