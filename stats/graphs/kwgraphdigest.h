#pragma once

#include <QtCore/QtGlobal>

#include <cstring>

class KwOptionStat3;

// A 64-bit digest fed word by word (bytes for blocks): the keys under which the graphs
// keep what they measured and what they painted.
class KwGraphDigest
{
public:
    KwGraphDigest() = default;
    // A digest that goes on from an earlier one's hash.
    explicit KwGraphDigest(quint64 start) : m_hash(start) {}
    // The digest of what was fed so far.
    quint64 hash() const { return m_hash; }
    void word(quint64 x)
    {
        m_hash = (m_hash ^ x) * 0x9E3779B97F4A7C15ull;
        m_hash ^= m_hash >> 29;
    }
    void add(const char *bytes, int n)
    {
        int i = 0;
        for (; i + 8 <= n; i += 8) {
            quint64 x;
            std::memcpy(&x, bytes + i, 8);
            word(x);
        }
        quint64 rest = 0;
        std::memcpy(&rest, bytes + i, size_t(n - i));
        word(rest ^ quint64(n));
    }
    void value(double v)
    {
        quint64 x;
        std::memcpy(&x, &v, 8);
        word(x);
    }
    void value(int v) { word(quint64(quint32(v))); }
    void value(bool v) { word(v ? 1u : 0u); }
    // The options as they are stored, and the text colours and font kept with the settings.
    void options(const KwOptionStat3 &o);

private:
    quint64 m_hash = 1469598103934665603ull;
};
