#include "foundation/record/kwrecord.h"

#include "foundation/geometry/kwvector.h"
#include "foundation/geometry/kwvector3d.h"
#include "foundation/number/kwlocaleseparators.h"
#include "foundation/number/kwnumberconversion.h"
#include "foundation/pen/kwpen.h"

#include <QtCore/QHash>
#include <QtCore/QPoint>
#include <QtCore/QPointF>
#include <QtCore/QRect>
#include <QtCore/QStringList>
#include <QtCore/QVector>
#include <QtGui/QBrush>
#include <QtGui/QColor>
#include <QtGui/QFont>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The 62 digits of short keys, in the order of their values 1 to 62.
constexpr char shortKeyDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

const QLatin1String openMark("<|");
const QLatin1String closeMark("|>");

// A whole number read from number text, truncated toward zero and clamped to T.
// False for text that holds no number (the empty marker or not-a-number): turning the
// marker into an integer would overflow every integer type.
template <typename T>
bool integerFromNumber(double number, T *result)
{
    if (std::isnan(number) || number == emptyValue)
        return false;
    const double whole = std::trunc(number);
    if (whole <= double(std::numeric_limits<T>::min()))
        *result = std::numeric_limits<T>::min();
    else if (whole >= double(std::numeric_limits<T>::max()))
        *result = std::numeric_limits<T>::max();
    else
        *result = T(whole);
    return true;
}

// A part of a composite text: unreadable text counts as 0.
int intPart(const QString &part)
{
    int result = 0;
    integerFromNumber(textToNumber(part, false), &result);
    return result;
}

int channelPart(const QString &part)
{
    return qBound(0, intPart(part), 255);
}

bool isPlainBrushStyle(int style)
{
    return style >= Qt::NoBrush && style <= Qt::DiagCrossPattern;
}

template <typename T>
void readInteger(const QString &text, T *value)
{
    integerFromNumber(textToNumber(text, true), value);
}

// The largest sizes the font dialogs take. Qt turns a point size into whole pixels, so a
// damaged file's 1e300 points would overflow them on the first paint.
constexpr double largestFontPoints = 1000.0;
constexpr int largestFontPixels = 4000;

// The font with a size beyond those bounds (or none that is finite) at the default size.
QFont withSaneSize(QFont font)
{
    if (!hasSaneFontSize(font)) {
        qWarning("KwRecord: font size %g pt / %d px out of range, default size used",
                 font.pointSizeF(), font.pixelSize());
        font.setPointSizeF(QFont().pointSizeF());
    }
    return font;
}

} // namespace

KwRecord::KwRecord(const QString &name)
    : m_name(name)
{
}

QString KwRecord::shortKey(const QString &key)
{
    if (key.startsWith(QLatin1Char('~')))
        return key;
    ++m_lastSerial;
    // Bijective base 62 of serial + 1: "A" ... "9", then "AA" ... "99", then "AAA" ...
    // The digits come out least significant first.
    QString digits;
    qint64 rest = qint64(m_lastSerial) + 1;
    while (rest > 0) {
        const qint64 digit = (rest - 1) % 62;
        digits.prepend(QLatin1Char(shortKeyDigits[digit]));
        rest = (rest - 1) / 62;
    }
    return digits;
}

QString KwRecord::write(int mode) const
{
    QString name = m_name.isEmpty() ? QStringLiteral("ERROR") : m_name;
    if (mode == WriteCompact)
        name = QStringLiteral("Rec");
    const bool emits = mode == WriteVerbose || mode == WriteCompact;

    int size = name.size() + 5;
    if (emits) {
        for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it) {
            const QString &key = mode == WriteVerbose ? it.key() : it.value().shortKey();
            size += key.size() + it.value().value().size() + 6;
        }
    }
    QString out;
    out.reserve(size);
    out += openMark;
    out += name;
    out += QLatin1Char('=');
    if (emits) {
        for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it) {
            out += openMark;
            out += mode == WriteVerbose ? it.key() : it.value().shortKey();
            out += QLatin1Char('=');
            out += it.value().value();
            out += closeMark;
            if (mode == WriteVerbose)
                out += QLatin1Char('\n');
        }
    }
    out += closeMark;
    return out;
}

namespace {

// The reader works on the text as if every line feed were removed (verbose text has one
// after each item) without making that copy: positions are those of the text itself,
// scans step over line feeds, and only the keys and values taken out are copied, without
// their line feeds.
bool isLineFeed(const QChar *c, int at)
{
    return c[at] == QLatin1Char('\n');
}

// The first position from at on that holds no line feed, or to.
int skipLineFeeds(const QChar *c, int at, int to)
{
    while (at < to && isLineFeed(c, at))
        ++at;
    return at;
}

QString withoutLineFeeds(const QString &text, int from, int to)
{
    if (from >= to)
        return QString();
    QString result = text.mid(from, to - from);
    result.remove(QLatin1Char('\n'));
    return result;
}

// One top-level item: a complete "<|...|>" item, whose content lies between the "|" of
// its opening mark and the "|" of its closing mark, or loose text (which includes an
// unterminated item and all after it).
struct ItemSpan
{
    int start;
    int end;
    bool closed;
    int openBar;
    int closeBar;
};

// The items of text[from, to). The scan only moves forward, so it is linear in the
// length however many items there are; items are kept as positions so that unwrapping
// an outer item copies nothing.
QVector<ItemSpan> scanItems(const QChar *c, int from, int to)
{
    QVector<ItemSpan> items;
    int rest = from; // start of the text not yet taken into an item
    int p = skipLineFeeds(c, from, to);
    while (p < to) {
        const int q = skipLineFeeds(c, p + 1, to);
        if (!(c[p] == QLatin1Char('<') && q < to && c[q] == QLatin1Char('|'))) {
            p = q;
            continue;
        }
        rest = skipLineFeeds(c, rest, p);
        if (p > rest)
            items.append({rest, p, false, 0, 0});
        rest = p;
        int depth = 1;
        int i = q;
        int next = skipLineFeeds(c, i + 1, to);
        for (; next < to; i = next, next = skipLineFeeds(c, i + 1, to)) {
            if (c[i] == QLatin1Char('<') && c[next] == QLatin1Char('|')) {
                ++depth;
            } else if (c[i] == QLatin1Char('|') && c[next] == QLatin1Char('>')) {
                if (--depth == 0)
                    break;
            }
        }
        if (depth > 0)
            break; // unterminated: it and all after it become one loose item
        items.append({p, next + 1, true, q, i});
        rest = next + 1;
        p = skipLineFeeds(c, rest, to);
    }
    rest = skipLineFeeds(c, rest, to);
    if (rest < to)
        items.append({rest, to, false, 0, 0});
    return items;
}

// Position of the "=" that ends a complete item's key, or -1.
int equalsSign(const QChar *c, const ItemSpan &item)
{
    for (int j = item.openBar + 1; j < item.closeBar; ++j) {
        if (c[j] == QLatin1Char('='))
            return j;
    }
    return -1;
}

QString looseKey(int index)
{
    return QStringLiteral("ut") + numberToText(index);
}

// The key item k is filed under.
QString itemKey(const QString &text, const QVector<ItemSpan> &items, int k)
{
    const ItemSpan &item = items.at(k);
    if (!item.closed)
        return looseKey(k);
    const int e = equalsSign(text.constData(), item);
    if (e < 0)
        return QStringLiteral("Error");
    return withoutLineFeeds(text, item.openBar + 1, e);
}

QMap<QString, QString> itemMap(const QString &text, const QVector<ItemSpan> &items)
{
    const QChar *c = text.constData();
    QMap<QString, QString> result;
    for (int k = 0; k < items.size(); ++k) {
        const ItemSpan &item = items.at(k);
        if (!item.closed) {
            result.insert(looseKey(k), withoutLineFeeds(text, item.start, item.end));
            continue;
        }
        const int e = equalsSign(c, item);
        if (e < 0) {
            result.insert(QStringLiteral("Error"), QStringLiteral("Error"));
            continue;
        }
        result.insert(withoutLineFeeds(text, item.openBar + 1, e),
                      withoutLineFeeds(text, e + 1, item.closeBar));
    }
    return result;
}

// When the items would make a map of exactly one entry under wrapperKey, narrows
// [from, to) to that entry's value (the last item wins, as in the map) and rescans.
// A value that is not a stretch of the text ("Error") replaces the text.
bool unwrap(QString &text, int &from, int &to, QVector<ItemSpan> &items,
            const QString &wrapperKey)
{
    if (items.isEmpty())
        return false;
    for (int k = 0; k < items.size(); ++k) {
        if (itemKey(text, items, k) != wrapperKey)
            return false;
    }
    const ItemSpan last = items.last();
    if (!last.closed) {
        from = last.start;
        to = last.end;
    } else {
        const int e = equalsSign(text.constData(), last);
        if (e < 0) {
            text = QStringLiteral("Error");
            from = 0;
            to = text.size();
        } else {
            from = e + 1;
            to = last.closeBar;
        }
    }
    items = scanItems(text.constData(), from, to);
    return true;
}

} // namespace

QMap<QString, QString> KwRecord::splitItems(const QString &text)
{
    return itemMap(text, scanItems(text.constData(), 0, text.size()));
}

bool KwRecord::isWellFormed(const QString &text, const QString &name)
{
    const QChar *c = text.constData();
    const QVector<ItemSpan> outer = scanItems(c, 0, text.size());
    if (outer.size() != 1 || !outer.first().closed)
        return false;
    const QString key = itemKey(text, outer, 0);
    if (key != name && key != QLatin1String("Rec"))
        return false;
    const int e = equalsSign(c, outer.first());
    for (const ItemSpan &item : scanItems(c, e + 1, outer.first().closeBar)) {
        if (!item.closed || equalsSign(c, item) < 0)
            return false;
    }
    return true;
}

void KwRecord::parse(const QString &input, bool addNewKeys)
{
    QString text = input; // shared, not copied
    int from = 0;
    int to = text.size();
    QVector<ItemSpan> spans = scanItems(text.constData(), from, to);
    unwrap(text, from, to, spans, m_name);
    unwrap(text, from, to, spans, QStringLiteral("Rec"));
    const QMap<QString, QString> items = itemMap(text, spans);

    // Short keys back to long keys, made on the first item that is no long key. A key
    // stored twice has only its latest short key, so each short key names at most one
    // entry except for the shared "~" keys, which are long keys as well.
    QHash<QString, QVector<QString>> longKeysByShortKey;
    bool indexed = false;

    m_parsed.clear();
    for (auto it = items.cbegin(); it != items.cend(); ++it) {
        auto entry = m_entries.find(it.key());
        if (entry != m_entries.end()) {
            entry->setValue(it.value());
            m_holdsParsedText = true;
            m_parsed.insert(it.key());
            continue;
        }
        if (!indexed) {
            longKeysByShortKey.reserve(m_entries.size());
            for (auto e = m_entries.cbegin(); e != m_entries.cend(); ++e)
                longKeysByShortKey[e.value().shortKey()].append(e.key());
            indexed = true;
        }
        auto match = longKeysByShortKey.constFind(it.key());
        if (match != longKeysByShortKey.cend()) {
            for (const QString &longKey : *match) {
                m_entries[longKey].setValue(it.value());
                m_parsed.insert(longKey);
            }
            m_holdsParsedText = true;
            continue;
        }
        if (addNewKeys) {
            m_entries.insert(it.key(), Entry{it.value(), it.key()});
            m_holdsParsedText = true;
        }
    }
}

void KwRecord::store(const QString &key, const QString &value, int mode)
{
    m_entries.insert(key, Entry{storedValue(value, mode), shortKey(key)});
}

const QString *KwRecord::readable(const QString &key, int mode) const
{
    if (!isReadMode(mode))
        return nullptr;
    auto it = m_entries.constFind(key);
    if (it == m_entries.cend())
        return nullptr;
    m_read = valueFromStored(it.value().value());
    return &m_read;
}

namespace {

// A value's stored form: the value itself where the reader gives it back as it was, else
// valueMark followed by the value with every character the reader or the graphics store
// would take for its own written as valueMark and a letter (a lone surrogate, which UTF-8
// cannot carry, as valueMark, 'u' and four hex digits). The reader keeps only the first
// form, and no value it took from a file begins with valueMark unless it holds only
// these sequences after it, so files without the mark read as they always did.
constexpr QChar valueMark(0x0001);
constexpr QChar storeCodeMark(0x00A4); // begins every code of the graphics store's table

struct ValueEscape
{
    QChar plain;
    QChar letter;
};

constexpr ValueEscape valueEscapes[] = {
    {QChar(0x0001), QLatin1Char('1')}, {QChar(0x0000), QLatin1Char('0')},
    {QLatin1Char('<'), QLatin1Char('l')}, {QLatin1Char('>'), QLatin1Char('g')},
    {QLatin1Char('\n'), QLatin1Char('n')}, {storeCodeMark, QLatin1Char('c')},
};

bool isLoneSurrogate(const QString &text, int at)
{
    const QChar c = text.at(at);
    if (c.isHighSurrogate())
        return at + 1 >= text.size() || !text.at(at + 1).isLowSurrogate();
    if (c.isLowSurrogate())
        return at == 0 || !text.at(at - 1).isHighSurrogate();
    return false;
}

// The items of value as the reader matches them (line feeds stand only where
// layoutLineFeedsOnly allows them, never inside a mark): each complete item's position,
// the "|" of its closing mark, the item it lies in and the line feeds before its opening
// and its closing, in order of their openings. False when the marks do not balance.
struct MarkedItem
{
    int open;
    int closeBar;
    int parent;
    int lineFeedsBeforeOpen;
    int lineFeedsBeforeClose;
};

bool markedItems(const QString &value, QVector<MarkedItem> &items)
{
    const QChar *c = value.constData();
    const int n = value.size();
    QVector<int> open;
    int lineFeeds = 0;
    for (int i = 0; i + 1 < n; ++i) {
        if (c[i] == QLatin1Char('\n')) {
            ++lineFeeds;
        } else if (c[i] == QLatin1Char('<') && c[i + 1] == QLatin1Char('|')) {
            items.append({i, -1, open.isEmpty() ? -1 : open.last(), lineFeeds, 0});
            open.append(items.size() - 1);
        } else if (c[i] == QLatin1Char('|') && c[i + 1] == QLatin1Char('>')) {
            if (open.isEmpty())
                return false;
            MarkedItem &item = items[open.takeLast()];
            item.closeBar = i;
            item.lineFeedsBeforeClose = lineFeeds;
        }
    }
    return open.isEmpty();
}

// Whether every line feed of value is one that KwRecord::write puts after an item of a
// verbose record: value is one record "<|name=" items "|>", each item "<|key=" value
// "|>" followed by at most one line feed, and an item whose value holds a line feed has
// for its value one such record again. Any other line feed (a text that holds "|>" and
// then a new line) is the value's own, and the reader would drop it.
bool layoutLineFeedsOnly(const QString &value)
{
    const QChar *c = value.constData();
    const int n = value.size();
    QVector<MarkedItem> items;
    if (!markedItems(value, items) || items.isEmpty() || items.first().open != 0
        || items.first().closeBar != n - 2)
        return false;
    const auto holdsLineFeed = [&items](int k) {
        return items[k].lineFeedsBeforeClose > items[k].lineFeedsBeforeOpen;
    };
    // Items come in the order of their openings, so an item's children follow it.
    QVector<int> firstChild(items.size(), -1);
    QVector<int> nextSibling(items.size(), -1);
    QVector<int> lastChild(items.size(), -1);
    for (int k = 1; k < items.size(); ++k) {
        const int parent = items[k].parent;
        if (lastChild[parent] < 0)
            firstChild[parent] = k;
        else
            nextSibling[lastChild[parent]] = k;
        lastChild[parent] = k;
    }
    // The first "=" of an item before any item inside it, or -1.
    const auto equalsOf = [&](int k) {
        const int stop = firstChild[k] < 0 ? items[k].closeBar : items[firstChild[k]].open;
        for (int j = items[k].open + 2; j < stop; ++j) {
            if (c[j] == QLatin1Char('\n'))
                return -1;
            if (c[j] == QLatin1Char('='))
                return j;
        }
        return -1;
    };
    QVector<int> records{0};
    while (!records.isEmpty()) {
        const int r = records.takeLast();
        const int equals = equalsOf(r);
        if (equals < 0)
            return false;
        int at = equals + 1;
        for (int entry = firstChild[r]; entry >= 0; entry = nextSibling[entry]) {
            if (items[entry].open != at)
                return false;
            at = items[entry].closeBar + 2;
            if (at < n && c[at] == QLatin1Char('\n'))
                ++at;
            if (!holdsLineFeed(entry))
                continue;
            const int key = equalsOf(entry);
            const int inner = firstChild[entry];
            if (key < 0 || inner < 0 || nextSibling[inner] >= 0 || items[inner].open != key + 1
                || items[inner].closeBar + 2 != items[entry].closeBar)
                return false;
            records.append(inner);
        }
        if (at != items[r].closeBar)
            return false;
    }
    return true;
}

// Whether the reader gives value back as it stands when it is written between "<|key="
// and "|>": its marks close exactly at the item's end (the scan skips line feeds as the
// reader's does), it keeps every character (no NUL, no lone surrogate, no code of the
// graphics store, no line feed but those a nested verbose record puts after each item,
// which the reader drops as layout) and it does not begin with the mark of the other
// form.
bool readsBackAsItStands(const QString &value)
{
    const int n = value.size();
    if (n > 0 && value.at(0) == valueMark)
        return false;
    const QChar *c = value.constData();
    // The reader's scan over value and the closing "|>": the "|" at n must be the first
    // to bring the depth back to 0.
    int depth = 1;
    QChar last;          // the last character that is no line feed
    QChar beforeLast;
    bool lineFeeds = false;
    for (int i = 0; i < n; ++i) {
        const QChar here = c[i];
        if (here == QLatin1Char('\n')) {
            if (!(beforeLast == QLatin1Char('|') && last == QLatin1Char('>')))
                return false;
            lineFeeds = true;
            continue;
        }
        if (here.isNull() || here == storeCodeMark || isLoneSurrogate(value, i))
            return false;
        int j = i + 1;
        while (j < n && c[j] == QLatin1Char('\n'))
            ++j;
        const QChar following = j < n ? c[j] : QLatin1Char('|');
        if (here == QLatin1Char('<') && following == QLatin1Char('|')) {
            ++depth;
        } else if (here == QLatin1Char('|') && j < n && following == QLatin1Char('>')) {
            if (--depth == 0)
                return false;
        }
        beforeLast = last;
        last = here;
    }
    return depth == 1 && (!lineFeeds || layoutLineFeedsOnly(value));
}

} // namespace

QString KwRecord::storedValue(const QString &value, int mode)
{
    Q_UNUSED(mode);
    if (readsBackAsItStands(value))
        return value;
    QString stored;
    stored.reserve(value.size() + value.size() / 4 + 1);
    stored += valueMark;
    for (int i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        bool escaped = false;
        for (const ValueEscape &escape : valueEscapes) {
            if (c == escape.plain) {
                stored += valueMark;
                stored += escape.letter;
                escaped = true;
                break;
            }
        }
        if (escaped)
            continue;
        if (isLoneSurrogate(value, i)) {
            stored += valueMark;
            stored += QLatin1Char('u');
            stored += QString::number(c.unicode(), 16).rightJustified(4, QLatin1Char('0'));
        } else {
            stored += c;
        }
    }
    return stored;
}

namespace {

// A name or key that cannot change how the marks around it are matched nor lose a
// character: none of the marks' characters, no "=", line feed, NUL, escape or store code,
// no surrogate.
bool isPlainName(const QString &name)
{
    if (name.isEmpty())
        return false;
    for (const QChar c : name) {
        switch (c.unicode()) {
        case '<':
        case '>':
        case '|':
        case '=':
        case '\n':
        case 0x0000:
            return false;
        default:
            if (c == valueMark || c == storeCodeMark || c.isSurrogate())
                return false;
        }
    }
    return true;
}

} // namespace

// Each stored value reads back as it stands, or is escaped and holds no mark character;
// with plain names around them, write() gives one balanced item whose only line feeds
// follow its items, as readsBackAsItStands requires.
bool KwRecord::writesAsItStands(int mode) const
{
    if (m_holdsParsedText)
        return false;
    if (mode == WriteCompact)
        return std::all_of(m_entries.cbegin(), m_entries.cend(),
                           [](const Entry &entry) { return isPlainName(entry.shortKey()); });
    if (!m_name.isEmpty() && !isPlainName(m_name))
        return false;
    if (mode != WriteVerbose)
        return true;
    for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it) {
        if (!isPlainName(it.key()))
            return false;
    }
    return true;
}

void KwRecord::storeRecord(const QString &key, const KwRecord &nested, int mode)
{
    const QString text = nested.write(mode);
    m_entries.insert(key, Entry{nested.writesAsItStands(mode) ? text : storedValue(text, mode),
                                shortKey(key)});
}

QString KwRecord::valueFromStored(const QString &stored)
{
    if (stored.isEmpty() || stored.at(0) != valueMark)
        return stored;
    QString value;
    value.reserve(stored.size());
    const int n = stored.size();
    for (int i = 1; i < n; ++i) {
        const QChar c = stored.at(i);
        if (c != valueMark) {
            // What the stored form always escapes cannot stand plain in it.
            for (const ValueEscape &escape : valueEscapes) {
                if (c == escape.plain)
                    return stored;
            }
            value += c;
            continue;
        }
        if (++i >= n)
            return stored;
        const QChar letter = stored.at(i);
        bool known = false;
        for (const ValueEscape &escape : valueEscapes) {
            if (letter == escape.letter) {
                value += escape.plain;
                known = true;
                break;
            }
        }
        if (known)
            continue;
        bool ok = false;
        const ushort unit = letter == QLatin1Char('u') && i + 4 < n
            ? stored.midRef(i + 1, 4).toUShort(&ok, 16) : 0;
        if (!ok || !QChar(unit).isSurrogate())
            return stored;
        value += QChar(unit);
        i += 4;
    }
    return value;
}

void KwRecord::exchangeChar(const QString &key, qint8 *value, int mode)
{
    if (const QString *text = readable(key, mode))
        readInteger(*text, value);
    else
        store(key, numberToStoredText(*value), mode);
}

void KwRecord::exchangeUChar(const QString &key, quint8 *value, int mode)
{
    if (const QString *text = readable(key, mode))
        readInteger(*text, value);
    else
        store(key, numberToStoredText(*value), mode);
}

void KwRecord::exchangeShort(const QString &key, qint16 *value, int mode)
{
    if (const QString *text = readable(key, mode))
        readInteger(*text, value);
    else
        store(key, numberToStoredText(*value), mode);
}

void KwRecord::exchangeInt(const QString &key, int *value, int mode)
{
    if (const QString *text = readable(key, mode))
        readInteger(*text, value);
    else
        store(key, numberToStoredText(*value), mode);
}

void KwRecord::exchangeUInt(const QString &key, quint32 *value, int mode)
{
    if (const QString *text = readable(key, mode))
        readInteger(*text, value);
    else
        store(key, numberToStoredText(*value), mode);
}

void KwRecord::exchangeDouble(const QString &key, double *value, int mode)
{
    if (const QString *text = readable(key, mode))
        *value = textToNumber(*text, true);
    else
        store(key, numberToStoredText(*value), mode);
}

void KwRecord::exchangeString(const QString &key, QString *value, int mode)
{
    if (const QString *text = readable(key, mode))
        *value = *text;
    else
        store(key, *value, mode);
}

void KwRecord::exchangeNumberText(const QString &key, QString *text, int mode)
{
    const KwLocaleSeparators machine;
    QString stored = machine.numberToStoredForm(*text);
    exchangeString(key, &stored, mode);
    if (isReadMode(mode))
        *text = machine.numberFromStoredForm(stored);
}

void KwRecord::exchangeMachineText(const QString &key, QString *text, int mode)
{
    const KwLocaleSeparators machine;
    QString stored = machine.toStoredForm(*text, false);
    exchangeString(key, &stored, mode);
    if (isReadMode(mode))
        *text = machine.fromStoredForm(stored, false);
}

void KwRecord::exchangeBool(const QString &key, bool *value, int mode)
{
    if (const QString *text = readable(key, mode))
        *value = *text == QLatin1String("T");
    else
        store(key, *value ? QStringLiteral("T") : QStringLiteral("F"), mode);
}

void KwRecord::exchangeColor(const QString &key, QColor *value, int mode)
{
    if (const QString *text = readable(key, mode))
        *value = colorFromText(*text);
    else
        store(key, colorToText(*value), mode);
}

void KwRecord::exchangeBrush(const QString &key, QBrush *value, int mode)
{
    if (const QString *text = readable(key, mode))
        *value = brushFromText(*text);
    else
        store(key, brushToText(*value), mode);
}

void KwRecord::exchangePen(const QString &key, KwPen *value, int mode)
{
    if (const QString *text = readable(key, mode))
        value->fromText(*text);
    else
        store(key, value->toText(), mode);
}

void KwRecord::exchangeFont(const QString &key, QFont *value, int mode)
{
    if (const QString *text = readable(key, mode)) {
        // QFont::fromString warns about, and ignores, a description it cannot take.
        if (!text->isEmpty() && value->fromString(*text))
            *value = withSaneSize(*value);
    } else {
        store(key, value->toString(), mode);
    }
}

void KwRecord::exchangePoint(const QString &key, QPoint *value, int mode)
{
    if (const QString *text = readable(key, mode))
        *value = pointFromText(*text);
    else
        store(key, pointToText(*value), mode);
}

void KwRecord::exchangePointF(const QString &key, QPointF *value, int mode)
{
    if (const QString *text = readable(key, mode))
        *value = QPointF(pointFromText(*text));
    else
        store(key, pointFToText(*value), mode);
}

void KwRecord::exchangeRect(const QString &key, QRect *value, int mode)
{
    if (const QString *text = readable(key, mode))
        *value = rectFromText(*text);
    else
        store(key, rectToText(*value), mode);
}

void KwRecord::exchangeVector(const QString &key, KwVector *value, int mode)
{
    if (const QString *text = readable(key, mode))
        value->fromText(*text);
    else
        store(key, value->toText(), mode);
}

void KwRecord::exchangeVector3D(const QString &key, KwVector3D *value, int mode)
{
    if (const QString *text = readable(key, mode))
        value->fromText(*text);
    else
        store(key, value->toText(), mode);
}

QString colorToText(const QColor &color)
{
    return numberToStoredText(color.red()) + QLatin1String(", ") + numberToStoredText(color.green())
        + QLatin1String(", ") + numberToStoredText(color.blue()) + QLatin1String(", ")
        + numberToStoredText(color.alpha());
}

QColor colorFromText(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 4)
        return QColor();
    return QColor(channelPart(parts.at(0)), channelPart(parts.at(1)), channelPart(parts.at(2)),
                  channelPart(parts.at(3)));
}

QString brushToText(const QBrush &brush)
{
    const QColor color = brush.color();
    return numberToStoredText(int(brush.style())) + QLatin1Char(',') + numberToStoredText(color.red())
        + QLatin1Char(',') + numberToStoredText(color.green()) + QLatin1Char(',')
        + numberToStoredText(color.blue()) + QLatin1Char(',') + numberToStoredText(color.alpha());
}

QBrush brushFromText(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 5)
        return QBrush();
    // Gradient and texture styles need data the text does not hold; such a brush, like a
    // style that is no number, reads as no brush.
    const int style = intPart(parts.at(0));
    if (!isPlainBrushStyle(style))
        return QBrush();
    return QBrush(QColor(channelPart(parts.at(1)), channelPart(parts.at(2)),
                         channelPart(parts.at(3)), channelPart(parts.at(4))),
                  Qt::BrushStyle(style));
}

QString pointToText(const QPoint &point)
{
    return numberToStoredText(point.x()) + QLatin1String(", ") + numberToStoredText(point.y());
}

QPoint pointFromText(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 2)
        return QPoint(0, 0);
    return QPoint(intPart(parts.at(0)), intPart(parts.at(1)));
}

QString pointFToText(const QPointF &point)
{
    // Split at ",": the stored form's decimal point is '.' on every machine.
    return numberToStoredText(point.x()) + QLatin1String(", ") + numberToStoredText(point.y());
}

QString rectToText(const QRect &rect)
{
    return numberToStoredText(rect.x()) + QLatin1Char(',') + numberToStoredText(rect.y()) + QLatin1Char(',')
        + numberToStoredText(rect.width()) + QLatin1Char(',') + numberToStoredText(rect.height());
}

QRect rectFromText(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 4)
        return QRect();
    return QRect(intPart(parts.at(0)), intPart(parts.at(1)), intPart(parts.at(2)),
                 intPart(parts.at(3)));
}

bool hasSaneFontSize(const QFont &font)
{
    const double points = font.pointSizeF();
    const int pixels = font.pixelSize();
    return pixels > 0 ? pixels <= largestFontPixels
                      : std::isfinite(points) && points > 0 && points <= largestFontPoints;
}

QFont fontThroughText(const QFont &font)
{
    QFont result;
    result.fromString(font.toString());
    return withSaneSize(result);
}
