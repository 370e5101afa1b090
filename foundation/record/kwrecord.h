#pragma once

#include <QtCore/QMap>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QtGlobal>

class QBrush;
class QColor;
class QFont;
class QPoint;
class QPointF;
class QRect;
class KwPen;
class KwVector;
class KwVector3D;

// The record of one save or one load of one object: an ordered map from each key to
// its value text and the short key the compact form writes it under. The same typed
// accessor writes or reads one member, steered by the exchange mode.
//
// The text form is "<|" name "=" entries "|>", every entry "<|" key "=" value "|>".
// A value is written as it stands whenever the reader gives it back so (every value of
// the records stored so far, nested records among them); only a value that would break
// the item structure or lose a character (an unmatched "<|" or "|>", a line feed, a NUL)
// is written in an escaped form (storedValue), which the accessors undo on reading.
class KwRecord
{
public:
    // The int passed to KwFileBase::exchangeValues, to every accessor and to write().
    enum Mode {
        WriteVerbose = 0,
        WriteCompact = 1,
        Read = 3,
        RegisterKeys = 4
    };

    class Entry
    {
    public:
        Entry() = default;
        Entry(const QString &value, const QString &shortKey) : m_value(value), m_shortKey(shortKey) {}

        const QString &value() const { return m_value; }
        void setValue(const QString &value) { m_value = value; }
        const QString &shortKey() const { return m_shortKey; }
        void setShortKey(const QString &value) { m_shortKey = value; }

    private:
        QString m_value;
        QString m_shortKey;
    };

    explicit KwRecord(const QString &name);

    // True for the read mode alone; every other mode makes the accessors store values.
    static bool isReadMode(int mode) { return mode == Read; }

    QString name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    int lastSerial() const { return m_lastSerial; }

    // Short key for a key being stored; advances lastSerial except for "~<index>" keys,
    // which are their own short key.
    QString shortKey(const QString &key);

    // Modes 0 (verbose) and 1 (compact) emit the entries; any other mode only the frame.
    QString write(int mode) const;

    // The top-level items of a text, key to value; loose text becomes "ut<n>", an item
    // without "=" becomes "Error" -> "Error". Linear in the length of the text.
    static QMap<QString, QString> splitItems(const QString &text);

    // Whether text is one complete item named name (or "Rec", the compact form's name)
    // whose value is made of complete items only, as write() makes it. A stored text
    // that lost or changed a mark on the way is not; parse() would read it in part.
    static bool isWellFormed(const QString &text, const QString &name);

    // Unwraps an outer item named like the record and then one named "Rec", and sets
    // the entries whose long key, or else short key, equals each item's key.
    void parse(const QString &text, bool addNewKeys);

    const QMap<QString, Entry> &entries() const { return m_entries; }
    bool contains(const QString &key) const { return m_entries.contains(key); }
    // Whether the last parse found key (long or short) in its text, rather than the key
    // keeping the value its registration stored.
    bool wasParsed(const QString &key) const { return m_parsed.contains(key); }
    // The entry's text as written: a nested record, which is always written as it stands,
    // can be read from it; a value of any other kind is read through an accessor.
    QString value(const QString &key) const { return m_entries.value(key).value(); }

    // Stores key -> (storedValue(value, mode), shortKey(key)), replacing any earlier entry.
    void store(const QString &key, const QString &value, int mode = WriteCompact);

    // Stores nested.write(mode) under key, as store() would; the text is not scanned
    // again when every name it writes is plain and every value in it was stored, since
    // write() then makes only text that the reader gives back as it stands.
    void storeRecord(const QString &key, const KwRecord &nested, int mode);

    // A value as written in an item in mode: value itself when the reader gives it back
    // unchanged, else its escaped form, which begins with U+0001. valueFromStored undoes
    // it and returns any other text unchanged.
    static QString storedValue(const QString &value, int mode);
    static QString valueFromStored(const QString &stored);

    // Integer accessors: an empty or unreadable entry leaves the member unchanged, as an
    // absent key would; a readable value outside the type's range is clamped to it.
    void exchangeChar(const QString &key, qint8 *value, int mode);
    void exchangeUChar(const QString &key, quint8 *value, int mode);
    void exchangeShort(const QString &key, qint16 *value, int mode);
    void exchangeInt(const QString &key, int *value, int mode);
    void exchangeUInt(const QString &key, quint32 *value, int mode);
    // Every number is written in the stored form (numberToStoredText: '.' as the decimal
    // point on every machine); a comma written by an older version reads too.
    // Six decimals at most; unreadable text reads as the empty marker 1000000000001.2.
    void exchangeDouble(const QString &key, double *value, int mode);
    void exchangeString(const QString &key, QString *value, int mode);
    // A number text kept as typed ("1,5", "pi/2", "2a"): written in the stored form and
    // read as this machine writes it (KwLocaleSeparators::numberToStoredForm and back).
    void exchangeNumberText(const QString &key, QString *text, int mode);
    // A text in this machine's convention of decimal point and list separator (a shown
    // equation such as "y = 1,5x + 2"): written in the stored form and read back into this
    // machine's (KwLocaleSeparators::toStoredForm and back, without pieces).
    void exchangeMachineText(const QString &key, QString *text, int mode);
    // "T" or "F"; only "T" reads as true.
    void exchangeBool(const QString &key, bool *value, int mode);
    void exchangeColor(const QString &key, QColor *value, int mode);
    void exchangeBrush(const QString &key, QBrush *value, int mode);
    // Rejected pen or vector text leaves the member unchanged.
    void exchangePen(const QString &key, KwPen *value, int mode);
    void exchangeFont(const QString &key, QFont *value, int mode);
    void exchangePoint(const QString &key, QPoint *value, int mode);
    // Read back through pointFromText: both coordinates truncated to whole numbers.
    void exchangePointF(const QString &key, QPointF *value, int mode);
    void exchangeRect(const QString &key, QRect *value, int mode);
    void exchangeVector(const QString &key, KwVector *value, int mode);
    void exchangeVector3D(const QString &key, KwVector3D *value, int mode);

private:
    // The entry's value (valueFromStored of its text) when the mode reads and the key is
    // present, else null; valid until the next call.
    const QString *readable(const QString &key, int mode) const;

    // Whether write(mode) reads back as it stands (see storeRecord).
    bool writesAsItStands(int mode) const;

    QMap<QString, Entry> m_entries;
    QSet<QString> m_parsed;
    // Whether an entry holds text taken from a parse rather than a stored value.
    bool m_holdsParsedText = false;
    mutable QString m_read;
    int m_lastSerial = -1;
    QString m_name;
};

// Text forms of the composite values, shared with other writers of the same texts.
// Readers split at "," keeping empty parts; a text with the wrong number of parts gives
// the value named after each reader. A part that is no number counts as 0, numbers are
// truncated toward zero and clamped (colour channels to 0-255).
QString colorToText(const QColor &color);              // "255, 0, 0, 255"
QColor colorFromText(const QString &text);             // else the invalid colour
QString brushToText(const QBrush &brush);              // "1,255,0,0,255"
QBrush brushFromText(const QString &text);             // else no brush
QString pointToText(const QPoint &point);              // "12, 34"
QPoint pointFromText(const QString &text);             // else (0, 0)
QString pointFToText(const QPointF &point);            // "12.5, 34"
QString rectToText(const QRect &rect);                 // "x,y,width,height"
// The font as its record text gives it back: a font read from a stream may carry what
// that text cannot hold (spacing, stretch, a pixel size beside a point size), and would
// change when saved and opened again. A size beyond what the font dialogs take (1000
// points, 4000 pixels), as a damaged file may hold, becomes the default size; the record
// reader of fonts does the same.
QFont fontThroughText(const QFont &font);
// Whether the font's size is one the font dialogs give (a pixel size up to 4000, or a
// point size above 0 and up to 1000).
bool hasSaneFontSize(const QFont &font);
QRect rectFromText(const QString &text);               // else the null rectangle
