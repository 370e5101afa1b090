/*
 * Removes from an INI settings text the entries whose serialized variants do not decode to an
 * accepted type. refuseDamagedValuesInFile reads the file and hands its bytes to
 * withoutDamagedValues, which walks the list made by entries; readIniLine cuts the logical lines
 * for that list and unescapedStrings decodes their values. Strings of the variant form go on to
 * soundValue, which judges them by type number and, for fonts, brushes, colours and pens, by
 * reading them through. Positions are byte offsets into the original text, so whatever is not
 * refused is copied unchanged, comments and spacing included.
 */
#include "foundation/record/kwsettingscheck.h"

#include "foundation/pen/kwqtpenstream.h"
#include "foundation/record/kwrecord.h"
#include "foundation/util/kwsavefile.h"

#include <QtCore/QDataStream>
#include <QtCore/QFile>
#include <QtGui/QBrush>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QPen>

namespace {

// The text is cut into lines and values exactly as Qt 5's INI reader does
// (QConfFileSettingsPrivate::readIniLine and QSettingsPrivate::iniUnescapedStringList),
// so that what is checked is what Qt would decode.

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isSpecial(char c)
{
    return c == '\n' || c == '\r' || c == '"' || c == ';' || c == '=' || c == '\\';
}

// One logical line from dataPos: its start and length (a ';' outside quotes ends it, a
// quoted or escaped line end does not), the position of its first '=' outside quotes
// (-1 for none), and dataPos moved past it. False at the end of the data.
bool readIniLine(const QByteArray &data, int &dataPos, int &lineStart, int &lineLen, int &equalsPos)
{
    const int dataLen = data.length();
    bool inQuotes = false;
    // An absolute offset into data, not relative to lineStart; entries relies on that when it
    // starts the value at equalsPos + 1.
    equalsPos = -1;
    lineStart = dataPos;
    while (lineStart < dataLen && isSpace(data.at(lineStart)))
        ++lineStart;
    int i = lineStart;
    while (i < dataLen) {
        char ch = data.at(i);
        // Plain bytes are skipped in a run; after the loop ch is a special character, and the
        // increment below leaves i just past it. The branches therefore step back with --i when
        // that character must stay unread.
        while (!isSpecial(ch)) {
            if (++i == dataLen)
                goto done;
            ch = data.at(i);
        }
        ++i;
        if (ch == '=') {
            if (!inQuotes && equalsPos == -1)
                equalsPos = i - 1;
        } else if (ch == '\n' || ch == '\r') {
            if (i == lineStart + 1) {
                ++lineStart;
            } else if (!inQuotes) {
                --i;
                goto done;
            }
        } else if (ch == '\\') {
            // The byte after a backslash is consumed whatever it is, so an escaped quote does not
            // toggle inQuotes and an escaped ';' does not end the line. An escaped CR LF pair
            // counts as one line end.
            if (i < dataLen) {
                const char escaped = data.at(i++);
                if (i < dataLen) {
                    const char next = data.at(i);
                    if ((escaped == '\n' && next == '\r') || (escaped == '\r' && next == '\n'))
                        ++i;
                }
            }
        } else if (ch == '"') {
            inQuotes = !inQuotes;
        } else { // ';'
            // A ';' that opens the line is a comment: it is skipped with the white space after it,
            // and the logical line starts anew there. In "a=1;note" the first call stops before
            // the ';', and the next call skips "note" through this branch.
            if (i == lineStart + 1) {
                while (i < dataLen && data.at(i) != '\n' && data.at(i) != '\r')
                    ++i;
                while (i < dataLen && isSpace(data.at(i)))
                    ++i;
                lineStart = i;
            } else if (!inQuotes) {
                --i;
                goto done;
            }
        }
    }
done:
    dataPos = i;
    lineLen = i - lineStart;
    return lineLen > 0;
}

// Characters before limit came from escapes or stood before one, so they stay even when they are
// spaces: the value "a\x20" followed by two plain spaces has limit 2 and keeps exactly one space
// after the "a".
void chopTrailingSpaces(QString &text, int limit)
{
    int n = text.size() - 1;
    while (n >= limit && (text.at(n) == QLatin1Char(' ') || text.at(n) == QLatin1Char('\t')))
        text.truncate(n--);
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The strings of the value in [from, to): one, or several for a list (commas outside
// quotes). Without a codec Qt takes the plain bytes as Latin-1.
QStringList unescapedStrings(const QByteArray &str, int from, int to)
{
    static const char escapeCodes[][2] = {{'a', '\a'}, {'b', '\b'}, {'f', '\f'}, {'n', '\n'},
                                          {'r', '\r'}, {'t', '\t'}, {'v', '\v'}, {'"', '"'},
                                          {'?', '?'}, {'\'', '\''}, {'\\', '\\'}};
    QStringList list;
    QString current;
    bool isList = false;
    // inQuotes follows the current position, while quoted remembers that the item had a quote
    // somewhere, which exempts it from trimming until the next comma resets it.
    bool inQuotes = false;
    bool quoted = false;
    int i = from;
    int chopLimit = 0;
    const auto skipSpaces = [&] {
        while (i < to && (str.at(i) == ' ' || str.at(i) == '\t'))
            ++i;
    };
    skipSpaces();
    chopLimit = current.length();
    while (i < to) {
        const char c = str.at(i);
        if (c == '\\') {
            ++i;
            // The jumps to end pass over the final trimming; no plain text follows the last escape
            // then, so there is nothing to trim.
            if (i >= to)
                goto end;
            const char ch = str.at(i++);
            bool coded = false;
            for (const auto &code : escapeCodes) {
                if (ch == code[0]) {
                    current += QLatin1Char(code[1]);
                    coded = true;
                    break;
                }
            }
            if (coded) {
                chopLimit = current.length();
                continue;
            }
            if (ch == 'x' || (ch >= '0' && ch <= '7')) {
                const bool hex = ch == 'x';
                quint32 value = hex ? 0 : quint32(ch - '0');
                if (hex && (i >= to || hexDigit(str.at(i)) < 0)) {
                    if (i >= to)
                        goto end;
                    // "\x" without a digit: nothing.
                    chopLimit = current.length();
                    continue;
                }
                // Takes as many digits as follow, without a fixed count, and keeps the low 16
                // bits. Octal "\101" runs 1, 8, 65 and gives "A"; "\x41b" is one character,
                // U+041B, not "A" and "b".
                while (i < to) {
                    const int digit = hex ? hexDigit(str.at(i)) : (str.at(i) >= '0' && str.at(i) <= '7' ? str.at(i) - '0' : -1);
                    if (digit < 0)
                        break;
                    value = (value << (hex ? 4 : 3)) + quint32(digit);
                    ++i;
                }
                current += QChar(ushort(value & 0xffff));
                if (i >= to)
                    goto end;
                chopLimit = current.length();
                continue;
            }
            if (ch == '\n' || ch == '\r') {
                if (i < to) {
                    const char next = str.at(i);
                    if ((next == '\n' || next == '\r') && next != ch)
                        ++i;
                }
            }
            // Any other escaped character is dropped.
            chopLimit = current.length();
            continue;
        }
        if (c == '"') {
            ++i;
            quoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes) {
                // Blanks between a closing quote and the next comma or text are not part of the
                // value; those after an opening quote are kept.
                skipSpaces();
                chopLimit = current.length();
            }
            continue;
        }
        if (c == ',' && !inQuotes) {
            if (!quoted)
                chopTrailingSpaces(current, chopLimit);
            isList = true;
            list.append(current);
            current.clear();
            quoted = false;
            ++i;
            skipSpaces();
            chopLimit = current.length();
            continue;
        }
        // Starting at i + 1 takes the current character without testing it, which lets a comma
        // inside quotes through as text and guarantees that the loop advances.
        int j = i + 1;
        while (j < to && str.at(j) != '\\' && str.at(j) != '"' && str.at(j) != ',')
            ++j;
        for (int k = i; k < j; ++k)
            current += QLatin1Char(str.at(k));
        i = j;
    }
    if (!quoted)
        chopTrailingSpaces(current, chopLimit);
end:
    // A value without a comma gives exactly one string, an empty one for "key="; "1, 2" gives "1"
    // and "2".
    if (isList) {
        list.append(current);
        return list;
    }
    return {current};
}

const QString variantPrefix = QStringLiteral("@Variant(");

// Qt 4 type numbers, which QSettings writes (data-stream version 7).
enum StoredType : quint32 {
    Bool = 1, Int = 2, UInt = 3, LongLong = 4, ULongLong = 5, Double = 6, Char = 7,
    String = 10, ByteArray = 12, Date = 14, Time = 15, DateTime = 16, Url = 17,
    Rect = 19, RectF = 20, Size = 21, SizeF = 22, Line = 23, LineF = 24, Point = 25,
    PointF = 26, Font = 64, Brush = 66, Color = 67, Pen = 77,
};

bool soundValue(const QByteArray &bytes)
{
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_4_0);
    // The type number is the first four bytes, high byte first, so 0, 0, 0, 64 announces a font.
    // Fewer than four bytes set the stream's status and the value is refused.
    quint32 type = 0;
    in >> type;
    if (in.status() != QDataStream::Ok)
        return false;
    switch (type) {
    // Qt reads these with fixed sizes or in bounded steps.
    case Bool: case Int: case UInt: case LongLong: case ULongLong: case Double: case Char:
    case String: case ByteArray: case Date: case Time: case DateTime: case Url:
    case Rect: case RectF: case Size: case SizeF: case Line: case LineF: case Point: case PointF:
        return true;
    case Font: {
        QFont font;
        // A font that reads without error is still refused when its size lies outside the limits
        // of hasSaneFontSize.
        return readQtFont(in, font) && hasSaneFontSize(font);
    }
    case Brush: {
        QBrush brush;
        return readQtBrush(in, brush);
    }
    case Color: {
        QColor colour;
        return readQtColor(in, colour);
    }
    case Pen: {
        QPen pen;
        return readQtPen(in, pen);
    }
    default:
        // Lists, maps, images, regions, polygons, user types: nothing the programs store,
        // and read by Qt with counts it trusts.
        return false;
    }
}

} // namespace

namespace KwSettingsCheck {

QList<Entry> entries(const QByteArray &ini)
{
    QList<Entry> found;
    // Skips the three bytes of a UTF-8 byte order mark, which would otherwise become part of the
    // first section or key.
    int dataPos = ini.startsWith("\xef\xbb\xbf") ? 3 : 0;
    int lineStart = 0;
    int lineLen = 0;
    int equalsPos = -1;
    QByteArray section;
    while (readIniLine(ini, dataPos, lineStart, lineLen, equalsPos)) {
        if (ini.at(lineStart) == '[') {
            const int close = ini.indexOf(']', lineStart);
            // A header without a ']' on its own line takes the rest of that line as its name; a
            // ']' found further on belongs to another line and must not count.
            section = close < 0 || close >= lineStart + lineLen
                ? ini.mid(lineStart + 1, lineLen - 1)
                : ini.mid(lineStart + 1, close - lineStart - 1);
            section = section.trimmed();
            continue;
        }
        // A line without '=' yields no entry, so it is never refused and stays in the text.
        if (equalsPos < 0)
            continue;
        Entry entry;
        entry.section = section;
        entry.key = ini.mid(lineStart, equalsPos - lineStart).trimmed();
        entry.strings = unescapedStrings(ini, equalsPos + 1, lineStart + lineLen);
        entry.start = lineStart;
        // The entry takes its line end with it, so cutting it leaves no blank line. CR LF counts
        // as one end, but of two equal line feeds the second stays. When a ';' ended the line, the
        // entry stops before it and the comment survives.
        int end = dataPos;
        if (end < ini.size() && (ini.at(end) == '\r' || ini.at(end) == '\n')) {
            const char first = ini.at(end++);
            if (end < ini.size() && (ini.at(end) == '\r' || ini.at(end) == '\n') && ini.at(end) != first)
                ++end;
        }
        entry.end = end;
        found.append(entry);
    }
    return found;
}

bool isVariantValue(const QString &string)
{
    return string.startsWith(variantPrefix) && string.endsWith(QLatin1Char(')'));
}

bool isSoundVariantValue(const QString &string)
{
    // Qt decodes the rest of the string, the closing bracket included, as Latin-1.
    return isVariantValue(string) && soundValue(string.mid(variantPrefix.size()).toLatin1());
}

QByteArray withoutDamagedValues(const QByteArray &ini, const QString &place, QStringList *refusedKeys)
{
    // A value may spell its "@" as an escape.
    if (!ini.contains('@') && !ini.contains('\\'))
        return ini;
    QByteArray kept;
    int from = 0;
    for (const Entry &entry : entries(ini)) {
        bool sound = true;
        // One unsound string refuses the whole entry, even when the other strings of its list are
        // sound.
        for (const QString &string : entry.strings)
            sound = sound && (!isVariantValue(string) || isSoundVariantValue(string));
        if (sound)
            continue;
        const QString name = entry.section.isEmpty() || entry.section == "General"
            ? QString::fromLatin1(entry.key)
            : QString::fromLatin1(entry.section + '/' + entry.key);
        qWarning("KwSettingsCheck: %s: the value of %s is damaged or of no stored type; it is "
                 "left out and its default stays",
                 qPrintable(place), qPrintable(name));
        if (refusedKeys)
            refusedKeys->append(name);
        // Entries come in ascending order without overlap, so copying the gaps is enough. In
        // "a=1\nb=@Variant(x)\nc=2\n" the refused entry spans 4 to 18: bytes 0 to 3 are copied
        // here, and the rest from 18 after the loop.
        kept += ini.mid(from, entry.start - from);
        from = entry.end;
    }
    // An entry's end is greater than 0, so 0 here means that nothing was refused.
    if (from == 0)
        return ini;
    kept += ini.mid(from);
    return kept;
}

// False is returned only when the shortened text could not be written; a missing, unreadable or
// unchanged file gives true. refusedKeys may be null, is appended to without being cleared, and is
// already filled when the writing fails.
bool refuseDamagedValuesInFile(const QString &path, QStringList *refusedKeys)
{
    QFile file(path);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("KwSettingsCheck: %s cannot be read: %s", qPrintable(path),
                 qPrintable(file.errorString()));
        return true;
    }
    const QByteArray ini = file.readAll();
    file.close();
    const QByteArray kept = withoutDamagedValues(ini, path, refusedKeys);
    // With nothing refused the file is not rewritten.
    if (kept == ini)
        return true;
    KwSaveFile out(path);
    // The conditions run in order: commit is reached only after the file opened and every byte was
    // accepted.
    if (!out.open(QIODevice::WriteOnly) || out.write(kept) != kept.size() || !out.commit()) {
        qWarning("KwSettingsCheck: %s cannot be written: %s", qPrintable(path),
                 qPrintable(out.errorString()));
        return false;
    }
    return true;
}

} // namespace KwSettingsCheck
