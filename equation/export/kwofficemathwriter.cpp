#include "equation/export/kwofficemathwriter.h"

#include "equation/engine/kwequationengine.h"
#include "equation/export/kwewriterwalk.h"
#include "equation/layout/kwelayoutrules.h"
#include "equation/layout/kwematrixcells.h"
#include "foundation/number/kwnumberconversion.h"

#include <QtCore/QLocale>

#include <cmath>

namespace {

bool isMarkupCharacter(uint c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF)
        || (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// Text as HTML character data, read by characters: a pair of surrogates is one, a
// surrogate without its pair stands for U+FFFD.
void appendHtmlText(KwEMarkup &out, QStringView text, bool attribute = false)
{
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        switch (c.unicode()) {
        case '&': out += u"&amp;"; break;
        case '<': out += u"&lt;"; break;
        case '>': out += u"&gt;"; break;
        case '"':
            if (attribute)
                out += u"&quot;";
            else
                out += c;
            break;
        case '\'':
            if (attribute)
                out += u"&#39;";
            else
                out += c;
            break;
        default:
            if (c.isHighSurrogate() && i + 1 < n && text[i + 1].isLowSurrogate()) {
                out += c;
                out += text[++i];
            } else if (c.isSurrogate()) {
                out += QChar(QChar::ReplacementCharacter);
            } else if (isMarkupCharacter(c.unicode())) {
                out += c;
            }
        }
    }
}

// Upright run properties. The line break inside the Greek run's first element is the
// only one the dialect has; the span in that run closes inside it, so it nests.
constexpr QStringView greekRunOpen =
    u"<m:r><span><m:rPr><m:scr\n m:val=\"roman\"/><m:sty m:val=\"p\"/></m:rPr>";
constexpr QStringView doubleStruckRunOpen =
    u"<m:r><m:rPr><m:scr m:val=\"double-struck\"/><m:sty m:val=\"p\"/></m:rPr>";
constexpr QStringView scriptRunOpen =
    u"<m:r><m:rPr><m:scr m:val=\"script\"/><m:sty m:val=\"i\"/></m:rPr>";
constexpr QStringView runOpen = u"<m:r>";
constexpr QStringView runClose = u"</m:r>";
constexpr QStringView delimiterClose = u"</m:e></m:d>";
constexpr QStringView accentClose = u"</m:e></m:acc>";

// The plain letter of a number-set letter, 0 for any other text.
char setLetter(const QString &text)
{
    static const struct {
        ushort code;
        char letter;
    } letters[] = {
        {0x2102, 'C'}, {0x2124, 'Z'}, {0x211D, 'R'}, {0x2115, 'N'}, {0x211A, 'Q'},
    };
    if (text.size() == 1) {
        for (const auto &row : letters) {
            if (text.at(0).unicode() == row.code)
                return row.letter;
        }
    }
    return 0;
}

// A size for CSS: numberToText's form, but always with a full stop, since a style
// sheet takes no other decimal sign.
QString cssNumber(double value)
{
    QString text = numberToText(value);
    const QChar point = QLocale().decimalPoint();
    if (point != QLatin1Char('.'))
        text.replace(point, QLatin1Char('.'));
    return text;
}

// The kinds whose markup stands in the token's style span: all but the large operators,
// accents of TK_MODIFIER, bracket matrices, permutations and combinations (whose parts
// carry the style) and the kinds that write no markup of their own.
bool isStyledKind(int kind)
{
    switch (kind) {
    case TK_NONE: case TK_ROOTBASE: case TK_BIGOP: case TK_MODIFIER: case TK_HARDSPACE:
    case TK_OPEN: case TK_CLOSE: case TK_BRACKETMATRIX: case TK_BAR: case TK_PERMUTATION:
    case TK_COMBINATION: case TK_REMOVED: case TK_HASH: case 25: case 26: case 35:
        return false;
    default:
        return !KwEWriter::isConfusedKind(kind);
    }
}

// What Office Math writes; the walk is KwEWriterWalk's. Most kinds are a run; the
// structures are Office Math elements whose child rows stand in runs of their own.
class OfficeMathForm final : public KwEWriterWalk<OfficeMathForm>
{
public:
    explicit OfficeMathForm(const KwOfficeMathWriter &writer) : m_writer(writer) {}
    const KwEOptions &options() const { return m_writer.options(); }

    static constexpr KwELeafRow leaves[] = {
        {TK_NUMBER, KwELeaf::Number, runOpen, runClose},
        {TK_FUNCTION, KwELeaf::Text, runOpen, runClose},
        {TK_UNIT, KwELeaf::Text, runOpen, runClose},
        {TK_SYMBOL, KwELeaf::Text, runOpen, runClose},
        {TK_RELATION, KwELeaf::Text, runOpen, runClose},
        // Its own text, whatever the multiplication style.
        {TK_TIMES, KwELeaf::Text, runOpen, runClose},
        {TK_TEXT, KwELeaf::Text, runOpen, runClose},
        {TK_QUOTED, KwELeaf::Text, runOpen, runClose},
        {TK_LETTERS, KwELeaf::Text, runOpen, runClose},
        {TK_NUMERAL, KwELeaf::Text, runOpen, runClose},
        {TK_MARK, KwELeaf::Text, runOpen, runClose},
        {TK_SYMBOL2, KwELeaf::Text, runOpen, runClose},
        {TK_RATIO, KwELeaf::Text, runOpen, runClose},
        {TK_CIRCLED, KwELeaf::Text, runOpen, runClose},
        {TK_ROOTBASE, KwELeaf::Word, u"TK_ROOTBASE"},
        {TK_LISTSEP, KwELeaf::ListSeparator, runOpen, runClose},
        {TK_GREEK, KwELeaf::Text, greekRunOpen, u"</span></m:r>"},
        // The function name stands in the base without a run of its own.
        {TK_INVFUNCTION, KwELeaf::InverseFunction, u"<m:sSup><m:e>",
         u"</m:e><m:sup><m:r>-1</m:r></m:sup></m:sSup>"},
        {TK_PLUS, KwELeaf::Word, u"<m:r>+</m:r>"},
        {TK_MINUS, KwELeaf::Word, u"<m:r>-</m:r>"},
        {TK_DIVIDE, KwELeaf::Word, u"<m:r>/</m:r>"},
        {TK_SPACE, KwELeaf::Word, u"<m:r>&nbsp;</m:r>"},
        // A tab gap between two equations stays a gap, never running them together.
        {TK_TABMARK, KwELeaf::Word, u"<m:r>&nbsp;&nbsp;&nbsp;&nbsp;</m:r>"},
        {TK_EQUALS, KwELeaf::Word, u"<m:r>=</m:r>"},
        {TK_GREATER, KwELeaf::Word, u"<m:r>&gt;</m:r>"},
        {TK_LESS, KwELeaf::Word, u"<m:r>&lt;</m:r>"},
        // The lexer leaves the typed "`" or "o"; layout shows the degree sign in its
        // place, and so does the export, laid out or not.
        {TK_DEGREE, KwELeaf::Word,
         u"<m:r><m:rPr><m:scr m:val=\"roman\"/><m:sty m:val=\"p\"/></m:rPr>\u00B0</m:r>"},
        {TK_SETLETTER, KwELeaf::Own},
        {TK_SYMBOL3, KwELeaf::Own},
        // Every kind no format knows.
        {TK_AMPERSAND, KwELeaf::Word, u"<m:r>Confused</m:r>"},
    };
    static constexpr QStringView numberSeparator = u"*";
    static constexpr KwEStackWords stack = {
        u"<m:m><m:mPr><m:mcs><m:mc><m:mcPr><m:count m:val=\"1\"/><m:mcJc m:val=\"center\"/>"
        u"</m:mcPr></m:mc></m:mcs></m:mPr>",
        u"<m:mr><m:e><m:r>", u"</m:r></m:e></m:mr>", u"", u"</m:m>"};
    static constexpr bool stylesTokens = true;

    bool isStyled(const KwEToken &token) const
    {
        return token.pieceIndex() != -1 && isStyledKind(token.kind());
    }

    // The token's style span round what out holds from start on.
    void styleAround(KwEMarkup &out, const KwEToken &token, int start) const
    {
        if (token.pieceIndex() == -1)
            return;
        out.insert(start, m_writer.htmlStyleOpen(token));
        out += m_writer.htmlStyleClose(token);
    }

    void appendText(KwEMarkup &out, QStringView text) const { appendHtmlText(out, text); }

    void ownLeaf(KwEMarkup &out, const KwEToken &token) const
    {
        const QString &text = token.text();
        if (token.kind() == TK_SETLETTER) {
            out += doubleStruckRunOpen;
            if (const char letter = setLetter(text))
                out += QLatin1Char(letter);
            out += runClose;
            return;
        }
        // TK_SYMBOL3: the symbol table gives the characters themselves; the letters are
        // the codes older option sets used for them.
        if (text == QLatin1String("l") || text == QChar(0x2113)) {
            out += scriptRunOpen;
            out += u"l</m:r>";
        } else if (text == QLatin1String("m") || text == QChar(0x2213)) {
            out += u"<m:r>\u2213</m:r>";
        } else {
            // A symbol of a user's own list would otherwise vanish from the export.
            const int start = out.size();
            out += runOpen;
            const int content = out.size();
            appendHtmlText(out, text);
            if (out.size() == content)
                out.truncate(start);
            else
                out += runClose;
        }
    }

    void power(KwEMarkup &out, const KwEToken &token, int previousStart) const
    {
        out.insert(previousStart, u"<m:sSup><m:e>");
        walkRow(out, token.exponent(), u"</m:e><m:sup><m:r>", u"</m:r></m:sup></m:sSup>");
    }

    void subscript(KwEMarkup &out, const KwEToken &token, int previousStart) const
    {
        out.insert(previousStart, u"<m:sSub><m:e>");
        walkRow(out, token.subscript(), u"</m:e><m:sub><m:r>", u"</m:r></m:sub></m:sSub>");
    }

    // Both scripts in one element on the base.
    void subscriptAndPower(KwEMarkup &out, const KwEToken &subscript, const KwEToken &power,
                           int previousStart) const
    {
        out.insert(previousStart, u"<m:sSubSup><m:e>");
        walkRow(out, subscript.subscript(), u"</m:e><m:sub><m:r>", u"</m:r></m:sub>");
        walkRow(out, power.exponent(), u"<m:sup><m:r>", u"</m:r></m:sup></m:sSubSup>");
    }

    void squareRoot(KwEMarkup &out, const KwEToken &token) const
    {
        walkRow(out, token.radicand(),
                u"<m:rad><m:radPr><m:degHide m:val=\"on\"/></m:radPr><m:deg></m:deg><m:e><m:r>",
                u"</m:r></m:e></m:rad>");
    }

    void root(KwEMarkup &out, const KwEToken &token) const
    {
        // An empty index stays empty: no index 2 is supplied.
        out += u"<m:rad><m:radPr></m:radPr><m:deg>";
        inRun(out, token.rootIndex());
        walkRow(out, token.radicand(), u"</m:deg><m:e><m:r>", u"</m:r></m:e></m:rad>");
    }

    void fraction(KwEMarkup &out, const KwEToken &token) const
    {
        out += u"<m:f><m:num>";
        inRun(out, token.numerator());
        out += u"</m:num><m:den>";
        inRun(out, token.denominator());
        out += u"</m:den></m:f>";
    }

    void groupBody(KwEMarkup &out, const KwEToken &token, KwEBracketForm form) const
    {
        const KwETokenList &content = token.content();
        switch (form) {
        case KwEBracketForm::Bars:
            return delimited(out, token, u"|", u"|");
        case KwEBracketForm::DoubleBars:
            return delimited(out, token, u"\u27E6", u"\u27E7");
        case KwEBracketForm::Grouping:
            return inRun(out, content);
        default: {
            // The group pass writes the opening and the closing text around a comma; an
            // invisible opening bracket leaves the comma first, a missing closing bracket
            // leaves it last (or "#"). Neither comma is a bracket to draw.
            const QStringView text(token.text());
            QStringView begin = text.left(1);
            QStringView end = text.right(1);
            if (begin == QLatin1String(","))
                begin = QStringView();
            if (text.size() > 1 && (end == QLatin1String("#") || end == QLatin1String(",")))
                end = u" ";
            return delimited(out, token, begin, end);
        }
        }
    }

    // An overlined group (its text is empty) is the accent over an empty delimiter;
    // with scripts the overlined group as a whole is their base.
    void overline(KwEMarkup &out, const KwEToken &token, int start) const
    {
        const int header = out.size();
        accentOpen(out, token, u"\u0305");
        moveBefore(out, start, header);
        out += accentClose;
    }

    void evaluationLimits(KwEMarkup &out, const KwEToken &token, int start,
                          const KwEToken &upper, const KwEToken &lower) const
    {
        // The span around the script element and the one around its base nest inside
        // each other, so the fragment stays well-formed markup.
        styleAround(out, token, start);
        const int opening = out.size();
        out += u"<m:sSubSup><m:sSubSupPr>";
        controlProperties(out, token);
        out += u"</m:sSubSupPr><m:e>";
        moveBefore(out, start, opening);
        out += u"</m:e><m:sub>";
        walkAlone(out, lower);
        out += u"</m:sub><m:sup>";
        walkAlone(out, upper);
        out += u"</m:sup></m:sSubSup>";
    }

    // No sign element: the Office Math default n-ary sign is the integral.
    void integral(KwEMarkup &out, const KwEToken &token) const
    {
        switch (options().integralStyle()) {
        case 0: return nary(out, token, u"subSup", QStringView());
        case 1: return nary(out, token, u"undOvr", QStringView());
        default: return;
        }
    }
    void sum(KwEMarkup &out, const KwEToken &token) const
    {
        nary(out, token, u"undOvr", u"\u2211");
    }
    void product(KwEMarkup &out, const KwEToken &token) const
    {
        nary(out, token, u"undOvr", u"\u220F");
    }

    void limit(KwEMarkup &out, const KwEToken &token) const
    {
        // The expression under the limit is no child: it follows as the next tokens.
        out += u"<m:limLow><m:limLowPr>";
        controlProperties(out, token);
        out += u"</m:limLowPr><m:e>";
        const int name = out.size();
        out += u"<m:r><m:rPr><m:scr m:val=\"roman\"/><m:sty m:val=\"p\"/></m:rPr>lim</m:r>";
        styleAround(out, token, name);
        out += u"</m:e><m:lim>";
        inRun(out, token.lowerLimit());
        out += u"</m:lim></m:limLow>";
    }

    void box(KwEMarkup &out, const KwEToken &token) const
    {
        out += u"<m:borderBox><m:borderBoxPr>";
        controlProperties(out, token);
        out += u"</m:borderBoxPr><m:e>";
        inRun(out, token.content());
        out += u"</m:e></m:borderBox>";
    }

    void cancel(KwEMarkup &out, const KwEToken &token) const
    {
        // A border box with every side hidden and the one stroke the drawing makes, from
        // the top left to the bottom right.
        out += u"<m:borderBox><m:borderBoxPr><m:hideTop m:val=\"on\"/><m:hideBot m:val=\"on\"/>"
               u"<m:hideLeft m:val=\"on\"/><m:hideRight m:val=\"on\"/><m:strikeTLBR m:val=\"on\"/>";
        controlProperties(out, token);
        out += u"</m:borderBoxPr><m:e>";
        inRun(out, token.content());
        out += u"</m:e></m:borderBox>";
    }

    void evaluationBar(KwEMarkup &out, const KwEToken &token, int previousStart) const
    {
        // The previous output in a delimiter that only closes, with "|", subscripted by
        // the evaluation point.
        out.insert(previousStart, u"<m:sSub><m:e><m:d><m:dPr><m:begChr m:val=\"\"/>"
                                  u"<m:endChr m:val=\"|\"/><m:ctrlPr></m:ctrlPr></m:dPr><m:e>");
        walkRow(out, token.lowerLimit(), u"</m:e></m:d></m:e><m:sub><m:r>",
                u"</m:r></m:sub></m:sSub>");
    }

    void accent(KwEMarkup &out, const KwEToken &token, KwEAccent accent) const
    {
        // The accent characters; the hat has none (the Office Math default accent, the
        // circumflex). The arc is the default accent without control properties.
        static constexpr QStringView characters[] = {u"\u0305", u"",       u"\u0307",
                                                     u"\u0308", u"\u20D7", u"\u20D6",
                                                     u"\u20E1", u""};
        if (accent == KwEAccent::Arc) {
            walkRow(out, token.accented(), u"<m:acc><m:accPr></m:accPr><m:e><m:r>",
                    u"</m:r></m:e></m:acc>");
            return;
        }
        // No span around the accent of a modifier: its control properties carry the style.
        if (accent == KwEAccent::Hat) {
            out += u"<m:acc><m:accPr>";
            controlProperties(out, token);
            out += u"</m:accPr><m:e>";
        } else {
            accentOpen(out, token, characters[int(accent)]);
        }
        inRun(out, token.accented());
        out += accentClose;
    }

    void vector(KwEMarkup &out, const KwEToken &token, int style) const
    {
        // Inside the accents the letters stand without a run.
        static constexpr QStringView characters[] = {u"", u"\u20D7", u"\u0305", u"\u20E1"};
        const QString &text = token.text();
        if (style == 0)
            out += runOpen;
        else
            accentOpen(out, token, characters[style]);
        appendHtmlText(out, QString(text.left(1) + text.right(1)));
        out += style == 0 ? runClose : accentClose;
    }

    void boldVector(KwEMarkup &out, const KwEToken &token, int style) const
    {
        static constexpr QStringView characters[] = {u"", u"", u"\u0330", u"\u20D7"};
        if (style == 0) {
            out += runOpen;
        } else if (style == 1) {
            // A bar without a position element: the Office Math default, below.
            out += u"<m:bar><m:barPr>";
            controlProperties(out, token);
            out += u"</m:barPr><m:e>";
        } else {
            accentOpen(out, token, characters[style]);
        }
        out += u"<b>";
        appendHtmlText(out, token.text());
        out += u"</b>";
        out += style == 0 ? runClose : style == 1 ? QStringView(u"</m:e></m:bar>") : accentClose;
    }

    void bracketMatrix(KwEMarkup &out, const KwEToken &token) const
    {
        const KwETokenList &cells = token.cells();
        // Each separator run starts a column of the count, so cells that end in one count
        // an empty column more; the rows hold only the columns with cells.
        const KwEMatrixCells placed = KwEMatrixCells::place(cells);
        const int columns =
            int(placed.columns.size()) - (placed.columns.front().length == 0 ? 1 : 0);
        // All columns share the one centred column description.
        out += u"<m:m><m:mPr><m:mcs><m:mc><m:mcPr><m:count m:val=\"";
        out += numberToText(columns);
        out += u"\"/><m:mcJc m:val=\"center\"/></m:mcPr></m:mc></m:mcs>";
        controlProperties(out, token);
        out += u"</m:mPr>";
        for (const QList<const KwEToken *> &row : KwEWriter::matrixRows(cells)) {
            out += u"<m:mr>";
            for (const KwEToken *cell : row) {
                out += u"<m:e>";
                if (cell) {
                    const bool isGroup = cell->kind() == TK_GROUP;
                    if (!isGroup)
                        out += runOpen;
                    walkAlone(out, *cell);
                    if (!isGroup)
                        out += runClose;
                }
                out += u"</m:e>";
            }
            out += u"</m:mr>";
        }
        out += u"</m:m>";
    }

    void longDivision(KwEMarkup &out, const KwEToken &token) const
    {
        // Office Math has no long division: the divisor comes first, then the dividend
        // under a box that keeps only its top and left sides, the bracket of the written
        // method.
        inRun(out, token.leftOperand());
        walkRow(out, token.rightOperand(),
                u"<m:borderBox><m:borderBoxPr><m:hideBot m:val=\"on\"/>"
                u"<m:hideRight m:val=\"on\"/></m:borderBoxPr><m:e><m:r>",
                u"</m:r></m:e></m:borderBox>");
    }

    void permutation(KwEMarkup &out, const KwEToken &token, char letter, int style) const
    {
        // r (the right operand) is the subscript of the bold letter, n (the left one) its
        // superscript (0) or its left subscript (1) or superscript (2).
        const auto base = [&]() {
            const int start = out.size();
            out += u"<b>";
            out += QLatin1Char(letter);
            out += u"</b>";
            styleAround(out, token, start);
        };
        if (style == 0) {
            out += u"<m:sSubSup><m:sSubSupPr>";
            controlProperties(out, token);
            out += u"</m:sSubSupPr><m:e>";
            base();
            out += u"</m:e><m:sub>";
            inRun(out, token.rightOperand());
            out += u"</m:sub><m:sup>";
            inRun(out, token.leftOperand());
            out += u"</m:sup></m:sSubSup>";
            return;
        }
        out += u"<m:sPre><m:sPrePr>";
        controlProperties(out, token);
        out += style == 1 ? QStringView(u"</m:sPrePr><m:sub>") : QStringView(u"</m:sPrePr><m:sup>");
        inRun(out, token.leftOperand());
        out += style == 1 ? QStringView(u"</m:sub><m:sup>&nbsp;</m:sup>")
                          : QStringView(u"</m:sup><m:sub>&nbsp;</m:sub>");
        out += u"<m:e><m:sSub><m:sSubPr>";
        controlProperties(out, token);
        out += u"</m:sSubPr><m:e>";
        base();
        out += u"</m:e><m:sub>";
        inRun(out, token.rightOperand());
        out += u"</m:sub></m:sSub></m:e></m:sPre>";
    }

private:
    // A child row in a run of its own, the child tokens' runs inside it.
    void inRun(KwEMarkup &out, const KwETokenList &list) const
    {
        walkRow(out, list, runOpen, runClose);
    }

    void controlProperties(KwEMarkup &out, const KwEToken &token) const
    {
        const int start = out.size();
        out += u"<m:ctrlPr></m:ctrlPr>";
        styleAround(out, token, start);
    }

    // What out holds from from on moved before what it holds from start to from.
    static void moveBefore(KwEMarkup &out, int start, int from)
    {
        const QString moved = out.view(from).toString();
        out.truncate(from);
        out.insert(start, moved);
    }

    // The accent element with character, up to its content (closed by accentClose).
    void accentOpen(KwEMarkup &out, const KwEToken &token, QStringView character) const
    {
        out += u"<m:acc><m:accPr><m:chr m:val=\"";
        appendHtmlText(out, character, true);
        out += u"\"/>";
        controlProperties(out, token);
        out += u"</m:accPr><m:e>";
    }

    void delimited(KwEMarkup &out, const KwEToken &token, QStringView begin,
                   QStringView end) const
    {
        out += u"<m:d><m:dPr>";
        const int properties = out.size();
        out += u"<m:begChr m:val=\"";
        appendHtmlText(out, begin, true);
        out += u"\"/><m:endChr m:val=\"";
        appendHtmlText(out, end, true);
        out += u"\"/><m:ctrlPr></m:ctrlPr>";
        styleAround(out, token, properties);
        out += u"</m:dPr><m:e>";
        walkRow(out, token.content(), QStringView(), delimiterClose);
    }

    void nary(KwEMarkup &out, const KwEToken &token, QStringView location,
              QStringView sign) const
    {
        out += u"<m:nary><m:naryPr><m:limLoc m:val=\"";
        out += location;
        out += u"\"/>";
        if (!sign.isEmpty()) {
            out += u"<m:chr m:val=\"";
            out += sign;
            out += u"\"/>";
        }
        const bool hidden = token.lowerLimit().isEmpty() && token.upperLimit().isEmpty();
        if (hidden)
            out += u"<m:subHide m:val=\"on\"/><m:supHide m:val=\"on\"/>";
        controlProperties(out, token);
        out += u"</m:naryPr>";
        if (hidden) {
            out += u"<m:sub></m:sub><m:sup></m:sup>";
        } else {
            walkRow(out, token.lowerLimit(), u"<m:sub><m:r>", u"</m:r></m:sub>");
            walkRow(out, token.upperLimit(), u"<m:sup><m:r>", u"</m:r></m:sup>");
        }
        walkRow(out, token.operand(), u"<m:e><m:r>", u"</m:r></m:e>");
        out += u"</m:nary>";
    }

    const KwOfficeMathWriter &m_writer;
};

} // namespace

KwOfficeMathWriter::KwOfficeMathWriter(const KwEOptions &options,
                                       const QList<KwTextStyle> &pieceStyles, double scale)
    : KwEWriter(options), m_pieceStyles(pieceStyles),
      // A scale of zero or less would write sizes of "inf" or below zero.
      m_scale(std::isfinite(scale) && scale > 0 ? scale : 1.0)
{
}

void KwOfficeMathWriter::appendList(KwEMarkup &out, const KwETokenList &list,
                                    QStringView prefix, QStringView suffix, int markAt,
                                    QStringView mark) const
{
    OfficeMathForm(*this).walkMarkedRow(out, list, prefix, suffix, markAt, mark);
}

void KwOfficeMathWriter::appendToken(KwEMarkup &out, const KwEToken &token,
                                     int previousStart) const
{
    OfficeMathForm(*this).walkToken(out, token, previousStart);
}

QString KwOfficeMathWriter::write(const KwEquationEngine &engine, double scale)
{
    return KwOfficeMathWriter(engine.options(), engine.fonts(), scale).writeList(engine.tokens());
}

QString KwOfficeMathWriter::officeMathIntegral(const KwEToken &token) const
{
    return KwEMarkup::written([&](KwEMarkup &out) { OfficeMathForm(*this).integral(out, token); });
}

QString KwOfficeMathWriter::officeMathSum(const KwEToken &token) const
{
    return KwEMarkup::written([&](KwEMarkup &out) { OfficeMathForm(*this).sum(out, token); });
}

QString KwOfficeMathWriter::officeMathProduct(const KwEToken &token) const
{
    return KwEMarkup::written([&](KwEMarkup &out) { OfficeMathForm(*this).product(out, token); });
}

QString KwOfficeMathWriter::officeMathLimit(const KwEToken &token) const
{
    return KwEMarkup::written([&](KwEMarkup &out) { OfficeMathForm(*this).limit(out, token); });
}

QString KwOfficeMathWriter::officeMathBox(const KwEToken &token) const
{
    return KwEMarkup::written([&](KwEMarkup &out) { OfficeMathForm(*this).box(out, token); });
}

QString KwOfficeMathWriter::officeMathBracketMatrix(const KwEToken &token) const
{
    return KwEMarkup::written(
        [&](KwEMarkup &out) { OfficeMathForm(*this).bracketMatrix(out, token); });
}

QString KwOfficeMathWriter::escapeText(const QString &text, bool attribute)
{
    return KwEMarkup::written([&](KwEMarkup &out) { appendHtmlText(out, text, attribute); });
}

QString KwOfficeMathWriter::htmlStyleOpen(const KwEToken &token) const
{
    if (token.pieceIndex() == -1)
        return QString();
    const QPair<QFont, QColor> style = token.fontAndColor(options(), m_pieceStyles, false);
    const QFont &font = style.first;
    QString open;
    if (font.bold())
        open += QLatin1String("<b>");
    if (font.italic())
        open += QLatin1String("<i>");
    open += QLatin1String("<span style='font-size:")
        + cssNumber(KwELayout::pointSizeOf(font) / m_scale) + QLatin1String("pt;font-family:\"")
        + escapeText(font.family(), true) + QLatin1String("\";");
    const QColor &colour = style.second;
    if (colour.isValid() && (colour.rgb() & 0xffffff) != 0)
        open += QLatin1String("color:") + colour.name() + QLatin1Char(';');
    open += QLatin1String("'>");
    return open;
}

QString KwOfficeMathWriter::htmlStyleClose(const KwEToken &token) const
{
    if (token.pieceIndex() == -1)
        return QString();
    const QFont font = token.fontAndColor(options(), m_pieceStyles, false).first;
    QString close = QStringLiteral("</span>");
    if (font.italic())
        close += QLatin1String("</i>");
    if (font.bold())
        close += QLatin1String("</b>");
    return close;
}
