#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

// One of a stored graphic's long texts (its data, thumbnail, metadata): as the local store
// reads it, the UTF-8 bytes of its column until it is first read as text, which decodes
// them once; given a text, that text. It reads as a const QString wherever one is taken,
// and decodes as QString::fromUtf8 does, so a stored text read back is the text it was.
// A value type like QString, copies sharing the bytes; the decoding writes the object's own
// cache, so one object is not read from two threads at the same time.
class KwRecordText
{
public:
    KwRecordText() = default;
    KwRecordText(const QString &text) : m_text(text), m_decoded(true) {}
    KwRecordText(QString &&text) : m_text(std::move(text)), m_decoded(true) {}
    KwRecordText(QLatin1String text) : m_text(text), m_decoded(true) {}
    KwRecordText &operator=(const QString &text)
    {
        m_text = text;
        m_utf8 = QByteArray();
        m_decoded = true;
        return *this;
    }
    KwRecordText &operator=(QString &&text)
    {
        m_text = std::move(text);
        m_utf8 = QByteArray();
        m_decoded = true;
        return *this;
    }
    // The text of size UTF-8 bytes at utf8, a copy of them kept undecoded; a null pointer
    // is the null text (SQL's NULL).
    static KwRecordText fromUtf8(const char *utf8, int size);

    const QString &text() const
    {
        if (!m_decoded)
            decode();
        return m_text;
    }
    operator const QString &() const { return text(); }

    bool isNull() const { return m_decoded ? m_text.isNull() : m_utf8.isNull(); }
    bool isEmpty() const { return m_decoded ? m_text.isEmpty() : m_utf8.isEmpty(); }
    // The length of the text in UTF-16 code units; of stored bytes that are all ASCII, their
    // count, without decoding them.
    int size() const;
    KwRecordText &operator+=(const QString &more)
    {
        QString joined = text() + more;
        return *this = std::move(joined);
    }

    // Equal as texts; two undecoded ones with the same bytes without decoding them.
    friend bool operator==(const KwRecordText &a, const KwRecordText &b)
    {
        if (!a.m_decoded && !b.m_decoded && a.m_utf8.isNull() == b.m_utf8.isNull() && a.m_utf8 == b.m_utf8)
            return true;
        return a.text() == b.text();
    }
    friend bool operator!=(const KwRecordText &a, const KwRecordText &b) { return !(a == b); }
    friend bool operator==(const KwRecordText &a, const QString &b) { return a.text() == b; }
    friend bool operator==(const QString &a, const KwRecordText &b) { return a == b.text(); }
    friend bool operator!=(const KwRecordText &a, const QString &b) { return a.text() != b; }
    friend bool operator!=(const QString &a, const KwRecordText &b) { return a != b.text(); }

private:
    void decode() const;

    mutable QString m_text;
    QByteArray m_utf8;
    mutable bool m_decoded = true;
};

// The stored UTF-8 as QString::fromUtf8 makes it: ASCII, nearly every stored text, widened
// in one pass, and a text with any other byte decoded whole by Qt, so that a byte order
// mark, a bad sequence and the rest come out as they always did.
QString kwTextFromUtf8(const char *text, int size);
