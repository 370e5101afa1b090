#pragma once

#include <QtCore/QString>
#include <QtCore/QStringView>

#include <cstring>
#include <limits>

// What the writers write into: a string grown ahead of what is written and written
// through a pointer, so that appending a tag is a copy of a few characters instead of a
// call that checks and grows the string (building markup was mostly allocation, then
// mostly the calls that appended it). Fixed texts are appended as views of UTF-16
// literals, through inlined members, so each copy has a size known where it is written.
// The string ends at what was written when this goes.
class KwEMarkup
{
public:
    // Writes on after what text holds, with room for about room characters more.
    KwEMarkup(QString &text, int room) : m_text(text), m_size(text.size()) { grow(m_size + room); }
    ~KwEMarkup() { m_text.resize(m_size); }
    KwEMarkup(const KwEMarkup &) = delete;
    KwEMarkup &operator=(const KwEMarkup &) = delete;

    // The text write(KwEMarkup &) writes into a markup of its own.
    template <class Write>
    static QString written(Write write)
    {
        QString text;
        {
            KwEMarkup out(text, 256);
            write(out);
        }
        return text;
    }

    int size() const { return m_size; }
    const QChar *data() const { return m_data; }
    QChar at(int i) const { return m_data[i]; }
    // What was written from from on, or between from and to.
    QStringView view(int from) const { return QStringView(m_data + from, m_size - from); }
    QStringView view(int from, int to) const { return QStringView(m_data + from, to - from); }
    // Drops what was written from size on.
    void truncate(int size) { m_size = size; }

    Q_ALWAYS_INLINE void append(QStringView text)
    {
        const int n = int(text.size());
        if (n == 0)
            return; // an empty view may have no data to copy from
        if (n > m_capacity - m_size)
            grow(m_size + n);
        std::memcpy(m_data + m_size, text.data(), size_t(n) * sizeof(QChar));
        m_size += n;
    }
    Q_ALWAYS_INLINE void insert(int at, QStringView text)
    {
        const int n = int(text.size());
        if (n == 0)
            return;
        if (n > m_capacity - m_size)
            grow(m_size + n);
        std::memmove(m_data + at + n, m_data + at, size_t(m_size - at) * sizeof(QChar));
        std::memcpy(m_data + at, text.data(), size_t(n) * sizeof(QChar));
        m_size += n;
    }
    Q_ALWAYS_INLINE KwEMarkup &operator+=(QStringView text)
    {
        append(text);
        return *this;
    }
    Q_ALWAYS_INLINE KwEMarkup &operator+=(const QString &text)
    {
        append(QStringView(text));
        return *this;
    }
    Q_ALWAYS_INLINE KwEMarkup &operator+=(QChar c)
    {
        if (m_size == m_capacity)
            grow(m_size + 1);
        m_data[m_size++] = c;
        return *this;
    }
    Q_ALWAYS_INLINE KwEMarkup &operator+=(QLatin1Char c) { return *this += QChar(c); }
    KwEMarkup &operator+=(QLatin1String text)
    {
        for (const char c : text)
            *this += QChar(QLatin1Char(c));
        return *this;
    }
    // Copies text when keep(code unit) holds for all of it and says so; writes nothing
    // otherwise. One pass instead of a check and a copy.
    template <class Keep>
    Q_ALWAYS_INLINE bool appendIfAll(QStringView text, Keep keep)
    {
        const int n = int(text.size());
        if (n > m_capacity - m_size)
            grow(m_size + n);
        QChar *to = m_data + m_size;
        const QChar *from = text.data();
        for (int i = 0; i < n; ++i) {
            if (!keep(from[i].unicode()))
                return false;
            to[i] = from[i];
        }
        m_size += n;
        return true;
    }

private:
    void grow(int needed)
    {
        // QString::resize keeps what the string holds and leaves the rest as it is.
        const qint64 doubled = 2 * qint64(m_capacity);
        const qint64 most = std::numeric_limits<int>::max() / 2;
        const int capacity = int(qBound<qint64>(needed, doubled, most));
        // A string with nothing to keep is made at its size, not grown there.
        if (m_size == 0 && m_text.capacity() == 0)
            m_text = QString(qMax(capacity, needed), Qt::Uninitialized);
        else
            m_text.resize(qMax(capacity, needed));
        m_data = m_text.data();
        m_capacity = m_text.size();
    }

    QString &m_text;
    QChar *m_data = nullptr;
    int m_size;
    int m_capacity = 0;
};
