/*
 * Turns an RTF document into one HTML page. convertRtfText stores the input and runs convert;
 * takeConvertedHtml then copies the result, which is empty when the input does not look like RTF
 * or its groups nest too deeply. The text is read twice: parseGroup builds a tree of groups, from
 * which readTables takes the code page, colours and fonts, then collectItems walks the same text
 * and fills the flat list m_items. handleControlWord turns control words into items, using the
 * current formatting and the tables, so the tables must be read first. renderItems finally joins
 * the items between header and footer.
 */
#include "equation/richtext/crtf_htmlconverter.h"

#include "foundation/number/kwnumberconversion.h"

#include <QtCore/QtDebug>

#include <algorithm>
#include <cmath>

namespace {

// Ends a control word. The line feed and the semicolon are two more than the old
// texts needed: files with Unix line ends put a line feed straight after a word, and
// word processors write "{\\colortbl;" with nothing between word and semicolon.
bool endsWord(QChar c)
{
    // A digit does not end a word, so a parameter stays part of it: "\\fs24 " is read as the one
    // word "fs24".
    return c == QLatin1Char(' ') || c == QLatin1Char('{') || c == QLatin1Char('}')
        || c == QLatin1Char('\\') || c == QLatin1Char('\r') || c == QLatin1Char('\n')
        || c == QLatin1Char(';');
}

// Groups whose text is never shown: tables, document information, pictures, headers,
// and every group marked optional with "\*".
const char *const hiddenGroups[] = {
    "*",          "fonttbl",    "colortbl", "stylesheet", "info",    "pict",
    "object",     "header",     "headerl",  "headerr",    "headerf", "footer",
    "footerl",    "footerr",    "footerf",  "footnote",   "filetbl", "revtbl",
    "listtable",  "listoverridetable", "rsidtbl", "generator", "fldinst", "themedata",
    "latentstyles", "datastore", "xmlnstbl", "nonshppict", "shp", "pgdsctbl",
};

// Expects the result of groupName. The comparison is exact and case-sensitive, and an empty name,
// from a group that does not start with a control word, counts as shown.
bool isHiddenGroup(const QString &name)
{
    for (const char *hidden : hiddenGroups) {
        if (name == QLatin1String(hidden))
            return true;
    }
    return false;
}

// The first control word of a group, without its backslash: "{\\fonttbl{..." gives "fonttbl". In
// "{\\*\\generator ...}" the second backslash ends the word, so the name is "*", which is how
// isHiddenGroup recognises optional groups. Empty when e does not begin with a brace and a
// backslash.
QString groupName(const QString &e)
{
    if (e.length() <= 2 || e.at(0) != QLatin1Char('{') || e.at(1) != QLatin1Char('\\'))
        return QString();
    int end = 2;
    while (end < e.length() && !endsWord(e.at(end)))
        ++end;
    return e.mid(2, end - 2);
}

// Index of the brace that closes the group opened at open, or -1. Escaped braces
// and backslashes do not count.
int matchingBrace(const QString &text, int open)
{
    // The scan starts on the opening brace itself, which raises the depth to 1. In "{a\\}b}" the
    // backslash at 2 skips the brace at 3, so the result is 5.
    int depth = 0;
    for (int i = open; i < text.length(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\\')) {
            ++i;
        } else if (c == QLatin1Char('{')) {
            ++depth;
        } else if (c == QLatin1Char('}')) {
            if (--depth == 0)
                return i;
        }
    }
    return -1;
}

// Two lowercase hexadecimal digits, padded with a zero: 10 gives "0a". Values above 255 would need
// more digits; the callers pass QColor components, which stay within range.
QString hex2(int value)
{
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0'));
}

int colourComponent(const QString &digits)
{
    // Brings a colour value into 0..255 and drops any fraction. The test is written as !(v > 0) so
    // that a NaN also ends as 0 instead of reaching the conversion to int.
    const double v = textToNumber(digits, false);
    if (!(v > 0))
        return 0;
    return v >= 255 ? 255 : int(v);
}

} // namespace

// m_root gets an empty node that stands above the document; parseGroup adds the outermost group
// below it.
CRTF_HTMLConverter::CRTF_HTMLConverter()
    : m_title(QStringLiteral("RTF2HTML Generated Document")),
      m_root(new Node(CRTFNodeA()))
{
    reset();
}

CRTF_HTMLConverter::~CRTF_HTMLConverter()
{
    m_root.release();
}

// Runs the whole conversion at once. The converter can be used again for another document, since
// convert resets the state it needs.
void convertRtfText(const QString &rtf, CRTF_HTMLConverter &converter)
{
    converter.m_input = rtf;
    converter.convert();
}

// Call after convertRtfText. The HTML stays in the converter until the next conversion clears it.
void takeConvertedHtml(QString &out, const CRTF_HTMLConverter &converter)
{
    out = converter.m_html;
}

// Sets what holds until the document says otherwise and empties the tables and items. It leaves
// m_input and m_html alone, because convert calls it after checking the input. A new member that
// carries state from one control word to the next belongs here, or it would leak into the next
// document.
void CRTF_HTMLConverter::reset()
{
    m_codePage = QStringLiteral("1252");
    m_currentColor = QStringLiteral("#000000");
    m_fontFamily = QStringLiteral("Times New Roman");
    m_fontSize = QStringLiteral("12");
    m_fontTable.clear();
    m_colorTable.clear();
    m_items.clear();
    m_bold = m_italic = m_underline = false;
    m_tooDeep = false;
}

void CRTF_HTMLConverter::convert()
{
    // Cleared before any check, so that each early return below leaves an empty result and not the
    // HTML of the previous document.
    m_html.clear();
    // Line feeds go before carriage returns: a text ending in "}\\r\\n" loses the line feed, then
    // the carriage return, and ends in the brace tested below. In the reverse order the carriage
    // return would stay.
    while (m_input.endsWith(QLatin1Char('\n')))
        m_input.chop(1);
    while (m_input.endsWith(QLatin1Char('\r')))
        m_input.chop(1);
    // Seven is the shortest possible length: the six characters of "{\\rtf1" and the closing
    // brace. The checks also guarantee that the outer braces can be cut off below.
    if (m_input.length() < 7 || !m_input.startsWith(QLatin1String("{\\rtf1"))
        || !m_input.endsWith(QLatin1Char('}')))
        return;

    reset();
    // A fresh root for each document, so that groups of an earlier one do not remain above the new
    // tree.
    m_root.release();
    m_root = GroupTree(new Node(CRTFNodeA()));

    GroupTree top = parseGroup(m_input, nullptr, 0);
    if (m_tooDeep || top.isNull()) {
        qWarning("CRTF_HTMLConverter::convert: groups nested deeper than %d", maxGroupDepth);
        m_items.clear();
        return;
    }
    readTables(top);
    // The top group's text with its nested groups in place: groups that hold shown
    // text (word processors wrap every run in one) are read where they stand.
    const QString body = m_input.mid(1, m_input.length() - 2);
    collectItems(body, 0);
    // collectItems counts its own depth and reports through the same flag as parseGroup. The items
    // gathered so far are dropped, so a partial page is not returned.
    if (m_tooDeep) {
        qWarning("CRTF_HTMLConverter::convert: groups nested deeper than %d", maxGroupDepth);
        m_items.clear();
        return;
    }
    m_html += writeHeader();
    m_html += QStringLiteral("    ") + renderItems() + QStringLiteral("\r\n");
    m_html += writeFooter();
}

// Adds the group e, given with both its braces, as a child of parent, or of m_root when parent is
// null, and recurses into its nested groups. A group that does not start with a control word gives
// a null tree and no node. Going beyond maxGroupDepth also gives null, but sets m_tooDeep, which
// tells the two apart and makes every caller stop.
CRTF_HTMLConverter::GroupTree CRTF_HTMLConverter::parseGroup(const QString &e, GroupTree *parent,
                                                             int depth)
{
    if (depth > maxGroupDepth) {
        m_tooDeep = true;
        return GroupTree();
    }
    if (e.length() <= 2 || e.at(0) != QLatin1Char('{') || e.at(1) != QLatin1Char('\\'))
        return GroupTree();

    CRTFNodeA data;
    data.name = groupName(e);
    data.whole = e;
    const QString b = e.mid(1, e.length() - 2);
    // The node is added before its nested groups are read, because they need it as their parent;
    // its texts are filled in at the end.
    GroupTree node = parent ? parent->addChild(data) : m_root.addChild(data);

    QString ownText;
    QString collected;
    int level = 0;
    // Separates the group's own characters from its nested groups. For "{\\a x{\\b y}z}" ownText
    // becomes "\\a xz", while "{\\b y}" is collected with its braces, as parseGroup expects.
    for (const QChar c : b) {
        if (c == QLatin1Char('{')) {
            ++level;
            collected.append(c);
        } else if (c == QLatin1Char('}') && level > 0) {
            collected.append(c);
            if (--level == 0) {
                // The result is not needed: the nested group has already attached itself to node.
                parseGroup(collected, &node, depth + 1);
                if (m_tooDeep)
                    return node;
                collected.clear();
            }
        } else if (level > 0) {
            collected.append(c);
        } else {
            ownText.append(c);
        }
    }

    QString plainText;
    // plainText is the content without control words, nested groups included: "\\f0 Arial;" gives
    // "Arial;". After the word, i stands on the next character to read, so it steps back once to
    // make up for the loop's own increment.
    for (int i = 0; i < b.length(); ++i) {
        if (b.at(i) == QLatin1Char('\\')) {
            i += readControlWord(b, i).length() + 1;
            if (i < b.length() && b.at(i) == QLatin1Char(' '))
                ++i;
            --i;
        } else {
            plainText.append(b.at(i));
        }
    }
    node->data->ownText = ownText;
    node->data->plainText = plainText;
    return node;
}

// at is the index of the backslash; the word is returned without it. A hexadecimal escape has a
// fixed length of three, the apostrophe and two digits, so in "\\'e9t" the word is "'e9" and the t
// remains text. At the end of the text the result may be shorter or empty.
QString CRTF_HTMLConverter::readControlWord(const QString &text, int at)
{
    const int start = at + 1;
    if (start < text.length() && text.at(start) == QLatin1Char('\''))
        return text.mid(start, 3);
    int end = start;
    while (end < text.length() && !endsWord(text.at(end)))
        ++end;
    return text.mid(start, end - start);
}

QStringList CRTF_HTMLConverter::controlWords(const QString &text)
{
    QStringList words;
    for (int i = 0; i < text.length(); ++i) {
        if (text.at(i) != QLatin1Char('\\'))
            continue;
        const QString word = readControlWord(text, i);
        words.append(word);
        // Moves to the last character of the word; the loop then goes on right behind it, where
        // the next backslash may already stand.
        i += word.length();
    }
    return words;
}

// Reads the direct children of the top group only. It appends to m_colorTable, so reset must have
// emptied the table first.
void CRTF_HTMLConverter::readTables(const GroupTree &top)
{
    for (const QString &word : controlWords(top->data->ownText)) {
        if (word.startsWith(QLatin1String("ansicpg")))
            m_codePage = word.mid(7);
    }
    for (int c = 0; c < top.childCount(); ++c) {
        const GroupTree child = top.child(c);
        const CRTFNodeA &node = *child->data;
        if (node.name == QLatin1String("colortbl")) {
            // Cuts off the backslash and the name. From "\\colortbl;\\red255\\green0\\blue0;" this
            // leaves three parts: an empty one, the red one and an empty one. Empty parts become
            // black entries and must not be skipped, since \\cf counts by position: here \\cf1 is
            // (255, 0, 0).
            const QString t = node.ownText.mid(node.name.length() + 1);
            for (const QString &part : t.split(QLatin1Char(';'))) {
                int rgb[3] = {0, 0, 0};
                if (!part.trimmed().isEmpty()) {
                    for (const QString &word : controlWords(part)) {
                        if (word.startsWith(QLatin1String("red")))
                            rgb[0] = colourComponent(word.mid(3));
                        else if (word.startsWith(QLatin1String("green")))
                            rgb[1] = colourComponent(word.mid(5));
                        else if (word.startsWith(QLatin1String("blue")))
                            rgb[2] = colourComponent(word.mid(4));
                    }
                }
                m_colorTable.append(QColor(rgb[0], rgb[1], rgb[2], 255));
            }
        } else if (node.name == QLatin1String("fonttbl")) {
            for (int f = 0; f < child.childCount(); ++f) {
                const CRTFNodeA &font = *child.child(f)->data;
                // The key is the font's control word with its number, such as "f0", the same word
                // that handleControlWord later looks up. For "{\\f0\\fswiss Arial;}" the entry is
                // "f0" with "Arial".
                m_fontTable[font.name] = font.plainText.trimmed().remove(QLatin1Char(';'));
            }
        }
    }
}

// Escapes the text here, once; renderItems writes item texts unchanged, so anything that adds a
// Text item by another way must supply finished HTML.
void CRTF_HTMLConverter::appendText(const QString &text)
{
    if (text.isEmpty())
        return;
    CRTFHtmlItem item;
    item.kind = CRTFHtmlItem::Text;
    item.text = text.toHtmlEscaped();
    m_items.append(item);
}

// Walks text, a group's content without its outer braces, and appends items in reading order.
// Plain characters gather in pending, which has to be flushed before anything else adds an item,
// or the text would land behind a tag that follows it.
void CRTF_HTMLConverter::collectItems(const QString &text, int depth)
{
    if (depth > maxGroupDepth) {
        m_tooDeep = true;
        return;
    }
    QString pending;
    for (int i = 0; i < text.length() && !m_tooDeep; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\\')) {
            const QChar next = i + 1 < text.length() ? text.at(i + 1) : QChar();
            // An escaped brace or backslash is ordinary text. It must be caught before
            // readControlWord, which would return an empty word for it.
            if (next == QLatin1Char('{') || next == QLatin1Char('}') || next == QLatin1Char('\\')) {
                pending.append(next);
                ++i;
                continue;
            }
            appendText(pending);
            pending.clear();
            const QString word = readControlWord(text, i);
            handleControlWord(word);
            i += word.length();
            // One space after a control word only ends it and is not shown; a second one is text.
            // In "\\b  x" the text is " x".
            if (i + 1 < text.length() && text.at(i + 1) == QLatin1Char(' '))
                ++i;
        } else if (c == QLatin1Char('{')) {
            const int close = matchingBrace(text, i);
            if (close < 0)
                break; // an unclosed group holds nothing to show
            const QString group = text.mid(i, close - i + 1);
            // Jumps to the closing brace before the hidden test, so a skipped group is passed over
            // as a whole. pending is kept in that case, and the text on both sides of the group
            // joins into one item.
            i = close;
            if (isHiddenGroup(groupName(group)))
                continue;
            appendText(pending);
            pending.clear();
            // Formatting set inside a group ends with it.
            const bool bold = m_bold, italic = m_italic, underline = m_underline;
            const QString colour = m_currentColor, size = m_fontSize, family = m_fontFamily;
            collectItems(group.mid(1, group.length() - 2), depth + 1);
            if (m_underline != underline)
                handleControlWord(underline ? QStringLiteral("ul") : QStringLiteral("ulnone"));
            if (m_italic != italic)
                handleControlWord(italic ? QStringLiteral("i") : QStringLiteral("i0"));
            if (m_bold != bold)
                handleControlWord(bold ? QStringLiteral("b") : QStringLiteral("b0"));
            m_currentColor = colour;
            m_fontSize = size;
            m_fontFamily = family;
        } else if (c != QLatin1Char('}')) {
            pending.append(c);
        }
    }
    appendText(pending);
}

// Turns one control word, without its backslash, into items and updates the current formatting.
// The stages below run in order, and each looks at the word only while item.kind is still Nothing,
// so the first match decides. A word that matches none, such as "pard", leaves no item.
void CRTF_HTMLConverter::handleControlWord(const QString &word)
{
    struct Switch
    {
        const char *word;
        int kind;
        const char *tag;
        bool CRTF_HTMLConverter::*state;
    };
    static const Switch switches[] = {
        {"b", CRTFHtmlItem::Open, "b", &CRTF_HTMLConverter::m_bold},
        {"b0", CRTFHtmlItem::Close, "b", &CRTF_HTMLConverter::m_bold},
        {"i", CRTFHtmlItem::Open, "i", &CRTF_HTMLConverter::m_italic},
        {"i0", CRTFHtmlItem::Close, "i", &CRTF_HTMLConverter::m_italic},
        {"ul", CRTFHtmlItem::Open, "u", &CRTF_HTMLConverter::m_underline},
        {"ulnone", CRTFHtmlItem::Close, "u", &CRTF_HTMLConverter::m_underline},
    };

    CRTFHtmlItem item;
    // The whole word has to match, so longer words that merely begin with b or i are not taken for
    // switches. The flag set here is what collectItems compares when a group ends.
    for (const Switch &s : switches) {
        if (word == QLatin1String(s.word)) {
            item.kind = s.kind;
            item.text = QLatin1String(s.tag);
            this->*(s.state) = s.kind == CRTFHtmlItem::Open;
            break;
        }
    }

    if (item.kind == CRTFHtmlItem::Nothing && word.startsWith(QLatin1Char('\''))) {
        // Only hexadecimal digits may reach the reference.
        const QString digits = word.mid(1, 2);
        const auto isHex = [](QChar c) {
            return (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
                || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
        };
        if (digits.length() == 2 && std::all_of(digits.begin(), digits.end(), isHex)) {
            item.kind = CRTFHtmlItem::Text;
            // Already finished HTML, so it bypasses appendText, which would escape the ampersand:
            // "'e9" becomes "&#xe9;".
            item.text = QStringLiteral("&#x") + digits + QLatin1Char(';');
        } else {
            return;
        }
    }

    if (item.kind == CRTFHtmlItem::Nothing && word == QLatin1String("par")) {
        // Finds the latest paragraph tag, opening or closing. A paragraph is closed only when the
        // next \\par arrives, so an opening tag here means that one is still running.
        int last = -1;
        for (int k = m_items.count() - 1; k >= 0; --k) {
            const CRTFHtmlItem &it = m_items.at(k);
            if ((it.kind == CRTFHtmlItem::Open || it.kind == CRTFHtmlItem::Close)
                && it.text == QLatin1String("p")) {
                last = k;
                break;
            }
        }
        if (last >= 0 && m_items.at(last).kind == CRTFHtmlItem::Open) {
            bool holdsText = false;
            // Line ends in the RTF source arrive as text items of their own and do not count as
            // content.
            for (int k = last + 1; k < m_items.count() && !holdsText; ++k) {
                const CRTFHtmlItem &it = m_items.at(k);
                if (it.kind != CRTFHtmlItem::Text)
                    continue;
                const QString &t = it.text;
                holdsText = !(t.isEmpty() || t == QLatin1String("\r") || t == QLatin1String("\n")
                              || t == QLatin1String("\r\n") || t == QLatin1String("b"));
            }
            // An empty paragraph would collapse in the browser, so it gets a non-breaking space:
            // "\\par\\par" gives <p>&nbsp;</p><p>.
            if (!holdsText) {
                CRTFHtmlItem space;
                space.kind = CRTFHtmlItem::Text;
                space.text = QStringLiteral("&nbsp;");
                m_items.append(space);
            }
            CRTFHtmlItem close;
            close.kind = CRTFHtmlItem::Close;
            close.text = QStringLiteral("p");
            m_items.append(close);
        }
        item.kind = CRTFHtmlItem::Open;
        item.text = QStringLiteral("p");
    }

    bool opensFont = false;
    if (item.kind == CRTFHtmlItem::Nothing && word.startsWith(QLatin1Char('q'))) {
        opensFont = true;
        const QString rest = word.mid(1);
        QString align;
        if (rest == QLatin1String("l"))
            align = QStringLiteral("left");
        else if (rest == QLatin1String("r"))
            align = QStringLiteral("right");
        else if (rest == QLatin1String("c"))
            align = QStringLiteral("center");
        // The alignment belongs to the latest opened paragraph, whose item is changed afterwards.
        // Without any paragraph yet it is dropped. The value carries its own quotation marks
        // because renderItems adds none.
        if (!align.isEmpty()) {
            for (int k = m_items.count() - 1; k >= 0; --k) {
                CRTFHtmlItem &it = m_items[k];
                if (it.kind == CRTFHtmlItem::Open && it.text == QLatin1String("p")) {
                    it.attributes.insert(QStringLiteral("align"),
                                         QLatin1Char('"') + align + QLatin1Char('"'));
                    break;
                }
            }
        }
    } else if (item.kind == CRTFHtmlItem::Nothing && word.startsWith(QLatin1String("cf"))) {
        opensFont = true;
        // The bound is tested on the double, before the conversion to int, so a huge number cannot
        // overflow; a NaN fails the test too.
        const double n = textToNumber(word.mid(2), false);
        // A negative or unknown index leaves the colour as it is.
        if (n >= 0 && n < m_colorTable.count()) {
            const QColor &c = m_colorTable.at(int(n));
            m_currentColor = QStringLiteral("#%1%2%3").arg(hex2(c.red()), hex2(c.green()),
                                                             hex2(c.blue()));
        }
    } else if (item.kind == CRTFHtmlItem::Nothing && word.startsWith(QLatin1String("fs"))) {
        opensFont = true;
        m_fontSize = numberToText(textToNumber(word.mid(2), false) / 3, -1);
    } else if (item.kind == CRTFHtmlItem::Nothing && word.startsWith(QLatin1Char('f'))
               && std::all_of(word.begin() + 1, word.end(), [](QChar c) { return c.isDigit(); })) {
        // The digits test keeps words such as "fonttbl" and "fi360" out. A font missing from the
        // table leaves the family as it is.
        opensFont = true;
        const auto it = m_fontTable.constFind(word);
        if (it != m_fontTable.constEnd())
            m_fontFamily = it.value();
    }

    if (opensFont) {
        // Closes a font element that is still open before the next one starts, so font elements do
        // not nest. The search stops at the latest font tag of either kind.
        for (int k = m_items.count() - 1; k >= 0; --k) {
            const CRTFHtmlItem &it = m_items.at(k);
            if ((it.kind == CRTFHtmlItem::Open || it.kind == CRTFHtmlItem::Close)
                && it.text == QLatin1String("font")) {
                if (it.kind == CRTFHtmlItem::Open) {
                    CRTFHtmlItem close;
                    close.kind = CRTFHtmlItem::Close;
                    close.text = QStringLiteral("font");
                    m_items.append(close);
                }
                break;
            }
        }
        item.kind = CRTFHtmlItem::Open;
        item.text = QStringLiteral("font");
        // Each font tag repeats colour, size and family, whichever of them changed, because the
        // previous tag with the other values has just been closed. Size and family are escaped, as
        // the family comes from the document; the colour is built here as # and six digits.
        item.attributes.insert(QStringLiteral("color"),
                               QLatin1Char('"') + m_currentColor + QLatin1Char('"'));
        item.attributes.insert(QStringLiteral("style"),
                               QStringLiteral("\"font-size: ") + m_fontSize.toHtmlEscaped()
                                   + QStringLiteral("pt; font-family:")
                                   + m_fontFamily.toHtmlEscaped() + QStringLiteral(";\""));
    }

    if (item.kind != CRTFHtmlItem::Nothing)
        m_items.append(item);
}

// Joins the items without escaping or checking them; texts and attribute values must be ready for
// HTML when they enter m_items.
QString CRTF_HTMLConverter::renderItems() const
{
    QString out;
    for (const CRTFHtmlItem &item : m_items) {
        switch (item.kind) {
        case CRTFHtmlItem::Open:
            out += QLatin1Char('<') + item.text;
            for (auto it = item.attributes.constBegin(); it != item.attributes.constEnd(); ++it)
                out += QLatin1Char(' ') + it.key() + QStringLiteral(" = ") + it.value();
            out += QLatin1Char('>');
            break;
        case CRTFHtmlItem::Close:
            out += QStringLiteral("</") + item.text + QLatin1Char('>');
            break;
        case CRTFHtmlItem::Text:
            out += item.text;
            break;
        default:
            break;
        }
    }
    return out;
}

// The code page is known only after readTables, so the header is written last although it comes
// first in the page. With "ansicpg1252" the charset reads windows-1252; the value is escaped since
// it is copied from the document.
QString CRTF_HTMLConverter::writeHeader() const
{
    const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
                          "\"http://www.w3.org/TR/html4/loose.dtd\">")
        + crlf + QStringLiteral("<html>") + crlf + QStringLiteral("  <head>") + crlf
        + QStringLiteral("     <meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-")
        + m_codePage.toHtmlEscaped() + QStringLiteral("\">") + crlf
        + QStringLiteral("     <title>") + m_title + QStringLiteral("</title>") + crlf
        + QStringLiteral("  </head>") + crlf + QStringLiteral("  <body>") + crlf;
}

// Closes the two elements that writeHeader leaves open.
QString CRTF_HTMLConverter::writeFooter() const
{
    return QStringLiteral("  </body>\r\n</html>\r\n");
}
