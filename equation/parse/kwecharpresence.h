#pragma once

#include <QtCore/QString>
#include <QtCore/QStringView>
#include <QtCore/QtGlobal>

// Which characters a text holds, as far as a search for a key in it needs: each Latin-1
// character, and whether any other occurs. A key with a character the text does not hold
// cannot occur in it, so a pass of many replacements over a long line (the keyword tables,
// the known words of equation detection) looks only for the keys that may occur: a key
// typed on a line of 20,000 characters no longer scans the line once per table entry.
// Adding what a replacement put in keeps it a superset of the text's characters.
class KwECharPresence
{
public:
    explicit KwECharPresence(QStringView text) { add(text); }

    void add(QLatin1String text)
    {
        for (const char c : text)
            m_latin1[uchar(c) >> 6] |= quint64(1) << (uchar(c) & 63);
    }
    void add(QStringView text)
    {
        for (const QChar c : text) {
            const ushort u = c.unicode();
            if (u < 256)
                m_latin1[u >> 6] |= quint64(1) << (u & 63);
            else
                m_other = true;
        }
    }

    bool mayHold(QStringView key) const
    {
        for (const QChar c : key) {
            if (!mayHold(c.unicode()))
                return false;
        }
        return true;
    }
    bool mayHold(QLatin1String key) const
    {
        for (const char c : key) {
            if (!mayHold(uchar(c)))
                return false;
        }
        return true;
    }

private:
    bool mayHold(ushort u) const
    {
        return u < 256 ? (m_latin1[u >> 6] & (quint64(1) << (u & 63))) != 0 : m_other;
    }

    quint64 m_latin1[4] = {0, 0, 0, 0};
    bool m_other = false;
};
