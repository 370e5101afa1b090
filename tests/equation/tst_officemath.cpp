/*
 * Feeds equation token trees to KwOfficeMathWriter and compares the Office Math markup that comes
 * back. Most trees are built by hand with the shared builder b, and the data functions write the
 * markup while filling their tables, so runs() and structures() only check finished strings. Later
 * tests add font styles per text piece, parse real equations with KwEquationEngine, and sweep
 * whole equation lists and token kinds. In those sweeps no exact text is expected;
 * KwOfficeMathMarkup::check only has to find the result well-formed and made of known elements.
 */
#include "kwtest.h"
#include "tst_corpus_equations.h"
#include "tst_latex_extra.h"
#include "tst_latex_trees.h"
#include "tst_officemath_markup.h"

#include "equation/engine/kwequationengine.h"
#include "equation/engine/kwtextstyle.h"
#include "equation/export/kwofficemathwriter.h"
#include "equation/options/kweoptions.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

// styleSpan_data has a column of this type, and addColumn and QFETCH look it up through Qt's
// meta-type system, so the declaration has to stand at global scope before that use.
Q_DECLARE_METATYPE(KwTextStyle)

class TstOfficeMath : public QObject
{
    Q_OBJECT

private slots:
    void runs_data();
    void runs();
    void structures_data();
    void structures();
    void stackedRowsAndBracketMatrix();
    void styleSpan_data();
    void styleSpan();
    void styledStructuresNest();
    void reservedTextBecomesEntities();
    void fromEngine();
    void corpusIsWellFormed();
    void everyKindIsWritten();
};

namespace {

// The style attribute is delimited by single quotes, so the font family inside it is set in double
// quotes; this constant keeps the expected strings readable.
const QString q = QStringLiteral("\"");

// Passes an empty style list and scale 1.0, so the expected strings of the tables hold no font
// spans.
QString write(const KwETokenList &row, const KwEOptions &options = KwEOptions(0))
{
    return KwOfficeMathWriter(options, {}, 1.0).writeList(row);
}

// Starts from KwEOptions(0) on each call and applies one setter, so a table row differs from the
// default in that single value. The setter must be one that KwEOptionsFields declares with an int
// parameter, or the member pointer will not convert.
KwEOptions withOption(void (KwEOptionsFields::*set)(int), int value)
{
    KwEOptions o(0);
    (o.*set)(value);
    return o;
}

// Expected accent element with an explicit combining character. Rows whose accent has no m:chr or
// no m:ctrlPr, such as the hat and the arc, cannot use it and spell their markup out.
QString accentOf(ushort code, const QString &content)
{
    return QStringLiteral("<m:acc><m:accPr><m:chr m:val=\"") + QChar(code)
        + QStringLiteral("\"/><m:ctrlPr></m:ctrlPr></m:accPr><m:e>") + content
        + QStringLiteral("</m:e></m:acc>");
}

// Returns only the opening half, up to and including the start of m:e. The caller appends the
// content and then closes m:e and m:d itself.
QString delimiterOf(const QString &begin, const QString &end)
{
    return QStringLiteral("<m:d><m:dPr><m:begChr m:val=\"") + begin
        + QStringLiteral("\"/><m:endChr m:val=\"") + end
        + QStringLiteral("\"/><m:ctrlPr></m:ctrlPr></m:dPr><m:e>");
}

// Head of a stacked matrix, left open: the caller adds the rows and closes m:m. It has no
// m:ctrlPr, unlike the head of a bracket matrix, so the two cannot be swapped.
const QString oneColumn = QStringLiteral(
    "<m:m><m:mPr><m:mcs><m:mc><m:mcPr><m:count m:val=\"1\"/><m:mcJc m:val=\"center\"/>"
    "</m:mcPr></m:mc></m:mcs></m:mPr>");

// Marks a token and its whole subtree as coming from formatted-text piece 0.
void markPiece(KwEToken *token)
{
    // The index selects an entry of the style list given to the writer, so a writer that gets
    // marked tokens needs at least one style.
    token->setPieceIndex(0);
    // Children sit in three rows, 0 to 2. The recursion ends at tokens whose rows are empty.
    for (int r = 0; r < 3; ++r) {
        for (KwEToken *child : token->row(r))
            markPiece(child);
    }
}

KwTextStyle pieceStyle(const QString &family, double points, bool bold, bool italic,
                       const QColor &colour)
{
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    return {font, colour};
}

}

// Trees live as long as the rows that point to them.
static KwETreeBuilder b;

// Covers tokens that become a single run, a bare character or nothing. The markup column is
// computed right here, so a crash in the writer would show while the table is being built and not
// in runs().
void TstOfficeMath::runs_data()
{
    QTest::addColumn<QString>("markup");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty row") << write(b.row({})) << "";
    QTest::newRow("letter") << write(b.row({b.letters("x")})) << "<m:r>x</m:r>";
    QTest::newRow("space") << write(b.row({b.t(TK_SPACE, " ")})) << "<m:r>&nbsp;</m:r>";
    // Between two numbers a hard space turns into an asterisk that stands outside any m:r. The
    // next row shows that an ordinary space in the same place stays a space.
    QTest::newRow("numbers across a hard space")
        << write(b.row({b.number("2"), b.t(TK_HARDSPACE, "!!"), b.number("3")}))
        << "<m:r>2</m:r>*<m:r>3</m:r>";
    QTest::newRow("numbers across a space")
        << write(b.row({b.number("2"), b.t(TK_SPACE, " "), b.number("3")}))
        << "<m:r>2</m:r><m:r>&nbsp;</m:r><m:r>3</m:r>";
    QTest::newRow("decimal number") << write(b.row({b.number("3.5")})) << "<m:r>3.5</m:r>";
    // The separator follows the locale and not the token's text: a semicolon goes in and a comma
    // comes out, while the German test gets the reverse.
    QTest::newRow("list separator") << write(b.row({b.t(TK_LISTSEP, ";")})) << "<m:r>,</m:r>";
    // The character U+211D is written as a plain R whose run properties ask for the double-struck
    // script.
    QTest::newRow("set letter")
        << write(b.row({b.t(TK_SETLETTER, QString(QChar(0x211D)))}))
        << R"(<m:r><m:rPr><m:scr m:val="double-struck"/><m:sty m:val="p"/></m:rPr>R</m:r>)";
    // Text without a known base letter leaves the run empty but keeps its properties.
    QTest::newRow("set letter, unknown text")
        << write(b.row({b.t(TK_SETLETTER, "x")}))
        << R"(<m:r><m:rPr><m:scr m:val="double-struck"/><m:sty m:val="p"/></m:rPr></m:r>)";
    // This kind accepts either a letter code or the character itself: "m" and U+2213 give the same
    // run.
    QTest::newRow("minus-plus letter code")
        << write(b.row({b.t(TK_SYMBOL3, "m")})) << QStringLiteral("<m:r>") + QChar(0x2213) + "</m:r>";
    QTest::newRow("minus-plus character")
        << write(b.row({b.t(TK_SYMBOL3, QString(QChar(0x2213)))}))
        << QStringLiteral("<m:r>") + QChar(0x2213) + "</m:r>";
    // Here the character is replaced by a plain l, and the script style in the run properties
    // carries the look.
    QTest::newRow("script l character")
        << write(b.row({b.t(TK_SYMBOL3, QString(QChar(0x2113)))}))
        << R"(<m:r><m:rPr><m:scr m:val="script"/><m:sty m:val="i"/></m:rPr>l</m:r>)";
    // A raw angle bracket in the text would be read as markup, so both comparison signs go out as
    // entities.
    QTest::newRow("greater") << write(b.row({b.t(TK_GREATER, ">")})) << "<m:r>&gt;</m:r>";
    QTest::newRow("less") << write(b.row({b.t(TK_LESS, "<")})) << "<m:r>&lt;</m:r>";
    QTest::newRow("root base") << write(b.row({b.t(TK_ROOTBASE)})) << "TK_ROOTBASE";
    // Fallback run: the horizontal line, the ampersand and a kind number of 61 all give this same
    // word, whatever text the token holds.
    QTest::newRow("horizontal line") << write(b.row({b.t(TK_HLINE, "hl")})) << "<m:r>Confused</m:r>";
    QTest::newRow("ampersand") << write(b.row({b.t(TK_AMPERSAND, "&")})) << "<m:r>Confused</m:r>";
    QTest::newRow("kind above 60") << write(b.row({b.t(61, "q")})) << "<m:r>Confused</m:r>";
    // The multiply style has no effect at this stage; the writer copies the text the token already
    // has.
    QTest::newRow("times keeps its text")
        << write(b.row({b.t(TK_TIMES, "*")}), withOption(&KwEOptions::setMultiplyStyle, 1))
        << "<m:r>*</m:r>";
    // The comparison is exact, so the line break between m:scr and its attribute must stay in the
    // expected text. The span opens and closes within the run, which keeps the nesting valid.
    QTest::newRow("greek letter, span closed inside its run")
        << write(b.row({b.t(TK_GREEK, QString(QChar(0x03C0)))}))
        << QStringLiteral("<m:r><span><m:rPr><m:scr\n m:val=\"roman\"/><m:sty m:val=\"p\"/></m:rPr>")
               + QChar(0x03C0) + "</span></m:r>";
    // A token that still holds the backquote is written as the degree sign U+00B0.
    QTest::newRow("degree mark before layout")
        << write(b.row({b.t(TK_DEGREE, "`")}))
        << QStringLiteral("<m:r><m:rPr><m:scr m:val=\"roman\"/><m:sty m:val=\"p\"/></m:rPr>")
               + QChar(0x00B0) + "</m:r>";
    // Visible brackets come from TK_GROUP tokens, as the structures table shows, so loose bracket
    // and bar tokens add nothing.
    QTest::newRow("brackets and bars write nothing")
        << write(b.row({b.t(TK_OPEN, "("), b.t(TK_CLOSE, ")"), b.t(TK_BAR, "|"), b.t(TK_NONE)}))
        << "";
    // One tab mark becomes a run of four non-breaking spaces.
    QTest::newRow("tab gap between equations")
        << write(b.row({b.number("1"), b.t(TK_TABMARK), b.letters("y")}))
        << "<m:r>1</m:r><m:r>&nbsp;&nbsp;&nbsp;&nbsp;</m:r><m:r>y</m:r>";
}

void TstOfficeMath::runs()
{
    QFETCH(QString, markup);
    QFETCH(QString, expected);
    // Only the text is compared. Unlike structures(), this test does not parse the markup.
    QCOMPARE(markup, expected);
}

// Covers tokens that own child rows. An argument row is usually wrapped in a run of its own, which
// is why many expected strings show m:r twice around one letter; the content of a bracketed group
// and its evaluation limits are not wrapped that way.
void TstOfficeMath::structures_data()
{
    QTest::addColumn<QString>("markup");
    QTest::addColumn<QString>("expected");

    // The letter stands before the power as a separate token, yet it must appear only inside m:e.
    // The writer therefore takes back what it wrote for the letter and uses it as the base, and
    // the same holds for the subscript below.
    QTest::newRow("power takes the letter as base")
        << write(b.row({b.letters("x"), b.t(TK_POWER, "^", {b.number("2")})}))
        << "<m:sSup><m:e><m:r>x</m:r></m:e><m:sup><m:r><m:r>2</m:r></m:r></m:sup></m:sSup>";
    QTest::newRow("subscript")
        << write(b.row({b.letters("x"), b.t(TK_SUBSCRIPT, "\\", {b.number("1")})}))
        << "<m:sSub><m:e><m:r>x</m:r></m:e><m:sub><m:r><m:r>1</m:r></m:r></m:sub></m:sSub>";
    QTest::newRow("inverse function")
        << write(b.row({b.t(TK_INVFUNCTION, "sinh-1")}))
        << "<m:sSup><m:e>sin</m:e><m:sup><m:r>-1</m:r></m:sup></m:sSup>";
    QTest::newRow("fraction")
        << write(b.row({b.t(TK_FRACTION, "/", {b.number("1")}, {b.number("2")})}))
        << "<m:f><m:num><m:r><m:r>1</m:r></m:r></m:num><m:den><m:r><m:r>2</m:r></m:r></m:den></m:f>";
    // An empty numerator drops the whole fraction, including the denominator 2.
    QTest::newRow("fraction without numerator")
        << write(b.row({b.t(TK_FRACTION, "/", {}, {b.number("2")})})) << "";
    // The square root still writes an empty m:deg but hides it with m:degHide. A general root with
    // a missing index, in the next row, writes an empty run there and hides nothing.
    QTest::newRow("square root")
        << write(b.row({b.t(TK_SQRT, "sqrt", {b.letters("x")})}))
        << R"(<m:rad><m:radPr><m:degHide m:val="on"/></m:radPr><m:deg></m:deg><m:e><m:r><m:r>x</m:r></m:r></m:e></m:rad>)";
    QTest::newRow("root with empty index")
        << write(b.row({b.t(TK_ROOT, "root", {b.letters("x")})}))
        << "<m:rad><m:radPr></m:radPr><m:deg><m:r></m:r></m:deg><m:e><m:r><m:r>x</m:r></m:r></m:e></m:rad>";
    // The group's text holds its brackets as opening, comma, closing: "(,)" gives the begin
    // character "(" and the end character ")".
    QTest::newRow("round group")
        << write(b.row({b.t(TK_GROUP, "(,)", {b.letters("x")})}))
        << delimiterOf("(", ")") + "<m:r>x</m:r></m:e></m:d>";
    // A "#" stands for an absent bracket and is written as a blank. Text that stops after the
    // comma, as in the next row, gives the same result.
    QTest::newRow("group without closing bracket")
        << write(b.row({b.t(TK_GROUP, "(,#", {b.letters("x")})}))
        << delimiterOf("(", " ") + "<m:r>x</m:r></m:e></m:d>";
    QTest::newRow("group left open by the group pass")
        << write(b.row({b.t(TK_GROUP, "(,", {b.letters("x")})}))
        << delimiterOf("(", " ") + "<m:r>x</m:r></m:e></m:d>";
    // A group without visible brackets is no delimiter element, only a run around its content.
    QTest::newRow("invisible group")
        << write(b.row({b.group(b.letters("x"))})) << "<m:r><m:r>x</m:r></m:r>";
    QTest::newRow("absolute value")
        << write(b.row({b.t(TK_GROUP, "|,|", {b.letters("x")})}))
        << delimiterOf("|", "|") + "<m:r>x</m:r></m:e></m:d>";
    // Two-character brackets are mapped to one character each: "[|" to U+27E6 and "|]" to U+27E7.
    QTest::newRow("double brackets")
        << write(b.row({b.t(TK_GROUP, "[|,|]", {b.letters("x")})}))
        << delimiterOf(QChar(0x27E6), QChar(0x27E7)) + "<m:r>x</m:r></m:e></m:d>";
    // The last argument, 4, asks for the overline, which is written as an accent with U+0305
    // around the delimiter element. The empty text here gives empty begin and end characters.
    QTest::newRow("overlined group")
        << write(b.row({b.t(TK_GROUP, "", {b.letters("x")}, {}, {}, 4)}))
        << accentOf(0x0305, delimiterOf("", "") + "<m:r>x</m:r></m:e></m:d>");
    // The second child row lists the upper limit first: 3 becomes the superscript and 1 the
    // subscript.
    QTest::newRow("group with evaluation limits")
        << write(b.row({b.t(TK_GROUP, "[,]", {b.letters("x")}, {b.number("3"), b.number("1")})}))
        << "<m:sSubSup><m:sSubSupPr><m:ctrlPr></m:ctrlPr></m:sSubSupPr><m:e>" + delimiterOf("[", "]")
               + "<m:r>x</m:r></m:e></m:d></m:e><m:sub><m:r>1</m:r></m:sub><m:sup><m:r>3</m:r>"
                 "</m:sup></m:sSubSup>";
    // A large operator keeps its lower limit in the first child row, the upper limit in the second
    // and the operand in the third. This token serves two table rows, so their results differ only
    // through the option.
    KwEToken *integral = b.t(TK_BIGOP, "int", {}, {}, {b.letters("x")});
    QTest::newRow("integral without limits, above and below")
        << write(b.row({integral}), withOption(&KwEOptions::setIntegralStyle, 1))
        << R"(<m:nary><m:naryPr><m:limLoc m:val="undOvr"/><m:subHide m:val="on"/><m:supHide m:val="on"/>)"
           "<m:ctrlPr></m:ctrlPr></m:naryPr><m:sub></m:sub><m:sup></m:sup>"
           "<m:e><m:r><m:r>x</m:r></m:r></m:e></m:nary>";
    // An unknown limit style loses the whole integral, operand included.
    QTest::newRow("integral with an unknown limit style")
        << write(b.row({integral}), withOption(&KwEOptions::setIntegralStyle, 2)) << "";
    // Style 0 puts the limits at the side. No m:chr is written for an integral, because Office
    // Math takes the integral sign as the default n-ary character.
    QTest::newRow("integral with limits at the side")
        << write(b.row({b.t(TK_BIGOP, "int", {b.number("0")}, {b.number("1")}, {b.letters("x")})}))
        << R"(<m:nary><m:naryPr><m:limLoc m:val="subSup"/><m:ctrlPr></m:ctrlPr></m:naryPr>)"
           "<m:sub><m:r><m:r>0</m:r></m:r></m:sub><m:sup><m:r><m:r>1</m:r></m:r></m:sup>"
           "<m:e><m:r><m:r>x</m:r></m:r></m:e></m:nary>";
    // A single missing limit is written as an empty run. The hiding elements appear in the rows
    // where both limits are missing, such as the product below.
    QTest::newRow("sum with a lower limit only")
        << write(b.row({b.t(TK_BIGOP, "sum", {b.letters("i")}, {}, {b.letters("i")})}))
        << QStringLiteral("<m:nary><m:naryPr><m:limLoc m:val=\"undOvr\"/><m:chr m:val=\"") + QChar(0x2211)
               + "\"/><m:ctrlPr></m:ctrlPr></m:naryPr><m:sub><m:r><m:r>i</m:r></m:r></m:sub>"
                 "<m:sup><m:r></m:r></m:sup><m:e><m:r><m:r>i</m:r></m:r></m:e></m:nary>";
    QTest::newRow("product without limits")
        << write(b.row({b.t(TK_BIGOP, "product", {}, {}, {b.letters("k")})}))
        << QStringLiteral("<m:nary><m:naryPr><m:limLoc m:val=\"undOvr\"/><m:chr m:val=\"") + QChar(0x220F)
               + "\"/><m:subHide m:val=\"on\"/><m:supHide m:val=\"on\"/><m:ctrlPr></m:ctrlPr>"
                 "</m:naryPr><m:sub></m:sub><m:sup></m:sup><m:e><m:r><m:r>k</m:r></m:r></m:e></m:nary>";
    // The word lim is set upright through its run properties, and the missing variable leaves an
    // empty run below it.
    QTest::newRow("limit without variable")
        << write(b.row({b.t(TK_BIGOP, "lim")}))
        << "<m:limLow><m:limLowPr><m:ctrlPr></m:ctrlPr></m:limLowPr><m:e><m:r><m:rPr>"
           R"(<m:scr m:val="roman"/><m:sty m:val="p"/></m:rPr>lim</m:r></m:e>)"
           "<m:lim><m:r></m:r></m:lim></m:limLow>";
    QTest::newRow("box")
        << write(b.row({b.t(TK_BIGOP, "box", {b.letters("x")})}))
        << "<m:borderBox><m:borderBoxPr><m:ctrlPr></m:ctrlPr></m:borderBoxPr>"
           "<m:e><m:r><m:r>x</m:r></m:r></m:e></m:borderBox>";
    // As with a power, output already written is taken back: y moves into a delimiter with an
    // empty left side and a bar on the right, and the 2 becomes the subscript.
    QTest::newRow("evaluation bar takes the previous output")
        << write(b.row({b.letters("y"), b.t(TK_BIGOP, "@", {b.number("2")})}))
        << R"(<m:sSub><m:e><m:d><m:dPr><m:begChr m:val=""/><m:endChr m:val="|"/>)"
           "<m:ctrlPr></m:ctrlPr></m:dPr><m:e><m:r>y</m:r></m:e></m:d></m:e>"
           "<m:sub><m:r><m:r>2</m:r></m:r></m:sub></m:sSub>";
    // The strike is a border box with all four sides hidden, which leaves only the diagonal from
    // top left to bottom right.
    QTest::newRow("struck-out operand")
        << write(b.row({b.t(TK_BIGOP, "so", {b.letters("x")})}))
        << R"(<m:borderBox><m:borderBoxPr><m:hideTop m:val="on"/><m:hideBot m:val="on"/>)"
           R"(<m:hideLeft m:val="on"/><m:hideRight m:val="on"/><m:strikeTLBR m:val="on"/>)"
           "<m:ctrlPr></m:ctrlPr></m:borderBoxPr><m:e><m:r><m:r>x</m:r></m:r></m:e></m:borderBox>";
    // With an unrecognised operator name the operand x is lost as well.
    QTest::newRow("unknown large operator writes nothing")
        << write(b.row({b.t(TK_BIGOP, "zz", {b.letters("x")})})) << "";
    // The hat has no m:chr, since the combining circumflex is the default accent character in
    // Office Math.
    QTest::newRow("hat")
        << write(b.row({b.t(TK_MODIFIER, "^^", {b.letters("a")})}))
        << "<m:acc><m:accPr><m:ctrlPr></m:ctrlPr></m:accPr><m:e><m:r><m:r>a</m:r></m:r></m:e></m:acc>";
    QTest::newRow("bar accent")
        << write(b.row({b.t(TK_MODIFIER, "_", {b.letters("a")})}))
        << accentOf(0x0305, "<m:r><m:r>a</m:r></m:r>");
    QTest::newRow("double dot")
        << write(b.row({b.t(TK_MODIFIER, "::", {b.letters("a")})}))
        << accentOf(0x0308, "<m:r><m:r>a</m:r></m:r>");
    QTest::newRow("arrow over")
        << write(b.row({b.t(TK_ARROWRIGHT, "-->", {b.letters("v")})}))
        << accentOf(0x20D7, "<m:r><m:r>v</m:r></m:r>");
    QTest::newRow("arc")
        << write(b.row({b.t(TK_ARC, "arc", {b.letters("A"), b.letters("B")})}))
        << "<m:acc><m:accPr></m:accPr><m:e><m:r><m:r>A</m:r><m:r>B</m:r></m:r></m:e></m:acc>";
    // One token under three values of the double-capitals option. Value 2 is not in this table and
    // is only reached by the corpus test.
    KwEToken *vector = b.t(TK_VECTOR, "AB");
    QTest::newRow("capitals, plain")
        << write(b.row({vector}), withOption(&KwEOptions::setDoubleCaps, 0)) << "<m:r>AB</m:r>";
    QTest::newRow("capitals as a vector")
        << write(b.row({vector}), withOption(&KwEOptions::setDoubleCaps, 1)) << accentOf(0x20D7, "AB");
    QTest::newRow("capitals as a line")
        << write(b.row({vector}), withOption(&KwEOptions::setDoubleCaps, 3)) << accentOf(0x20E1, "AB");
    // Only style 0 puts the bold letter in a run; the bar and the accent hold it directly. Style 3
    // is left to the corpus test.
    KwEToken *bold = b.t(TK_BOLDVECTOR, "v");
    QTest::newRow("bold vector")
        << write(b.row({bold}), withOption(&KwEOptions::setDisplayVect, 0)) << "<m:r><b>v</b></m:r>";
    QTest::newRow("vector with a line below")
        << write(b.row({bold}), withOption(&KwEOptions::setDisplayVect, 1))
        << "<m:bar><m:barPr><m:ctrlPr></m:ctrlPr></m:barPr><m:e><b>v</b></m:e></m:bar>";
    QTest::newRow("vector with a tilde below")
        << write(b.row({bold}), withOption(&KwEOptions::setDisplayVect, 2)) << accentOf(0x0330, "<b>v</b>");
    // The first child row is the lower number and the second the upper one. In style 0 the 2
    // becomes the subscript and the 5 the superscript.
    KwEToken *combination = b.t(TK_COMBINATION, "C", {b.number("2")}, {b.number("5")});
    QTest::newRow("combination, style 0")
        << write(b.row({combination}), withOption(&KwEOptions::setPermCombStyle, 0))
        << "<m:sSubSup><m:sSubSupPr><m:ctrlPr></m:ctrlPr></m:sSubSupPr><m:e><b>C</b></m:e><m:sub>"
           "<m:r><m:r>2</m:r></m:r></m:sub><m:sup><m:r><m:r>5</m:r></m:r></m:sup></m:sSubSup>";
    // Style 1 puts the 5 before the letter as a subscript and the 2 after it. The unused script in
    // front is filled with a non-breaking space.
    QTest::newRow("combination, style 1")
        << write(b.row({combination}), withOption(&KwEOptions::setPermCombStyle, 1))
        << "<m:sPre><m:sPrePr><m:ctrlPr></m:ctrlPr></m:sPrePr><m:sub><m:r><m:r>5</m:r></m:r></m:sub>"
           "<m:sup>&nbsp;</m:sup><m:e><m:sSub><m:sSubPr><m:ctrlPr></m:ctrlPr></m:sSubPr><m:e><b>C</b>"
           "</m:e><m:sub><m:r><m:r>2</m:r></m:r></m:sub></m:sSub></m:e></m:sPre>";
    // Style 2 raises the leading 5 to a superscript. The order of the two leading scripts changes
    // too, superscript first, and the exact comparison depends on it.
    QTest::newRow("permutation, style 2")
        << write(b.row({b.t(TK_PERMUTATION, "P", {b.number("2")}, {b.number("5")})}),
                 withOption(&KwEOptions::setPermCombStyle, 2))
        << "<m:sPre><m:sPrePr><m:ctrlPr></m:ctrlPr></m:sPrePr><m:sup><m:r><m:r>5</m:r></m:r></m:sup>"
           "<m:sub>&nbsp;</m:sub><m:e><m:sSub><m:sSubPr><m:ctrlPr></m:ctrlPr></m:sSubPr><m:e><b>P</b>"
           "</m:e><m:sub><m:r><m:r>2</m:r></m:r></m:sub></m:sSub></m:e></m:sPre>";
    QTest::newRow("permutation, unknown style")
        << write(b.row({combination}), withOption(&KwEOptions::setPermCombStyle, 3)) << "";
    // The first child row is the dividend 144, the second the divisor 12. The divisor is written
    // before the box, whose bottom and right sides are hidden so that the left and top lines
    // remain.
    QTest::newRow("long division keeps its divisor")
        << write(b.row({b.t(TK_LONGDIV, "div", {b.number("144")}, {b.number("12")})}))
        << R"(<m:r><m:r>12</m:r></m:r><m:borderBox><m:borderBoxPr><m:hideBot m:val="on"/>)"
           R"(<m:hideRight m:val="on"/></m:borderBoxPr><m:e><m:r><m:r>144</m:r></m:r></m:e></m:borderBox>)";
}

void TstOfficeMath::structures()
{
    QFETCH(QString, markup);
    QFETCH(QString, expected);
    QCOMPARE(markup, expected);
    // Reached only when the text matched, so this guards the expected strings themselves against
    // bad nesting or misspelt elements. Rows that expect nothing pass, because an empty fragment
    // is well-formed.
    QVERIFY2(KwOfficeMathMarkup::check(markup).isEmpty(), qPrintable(KwOfficeMathMarkup::check(markup)));
}

void TstOfficeMath::stackedRowsAndBracketMatrix()
{
    // A stacked matrix is a chain: each token holds one line in its first child row and the token
    // of the next line in its second.
    KwEToken *second = b.t(TK_MATRIX, "", {b.letters("b")});
    KwEToken *matrix = b.t(TK_MATRIX, "", {b.letters("a")}, {second});
    QCOMPARE(write(b.row({matrix})),
             oneColumn
                 + "<m:mr><m:e><m:r><m:r>a</m:r></m:r></m:e></m:mr>"
                   "<m:mr><m:e><m:r><m:r>b</m:r></m:r></m:e></m:mr></m:m>");
    // When the first line is empty nothing is written, not even the filled second line.
    QCOMPARE(write(b.row({b.t(TK_MATRIX, "", {}, {second})})), QString());

    // The cells come column by column with a space between columns: a and c, then b and d. The
    // writer has to turn that into lines, a b and c d.
    KwEToken *cells = b.t(TK_BRACKETMATRIX, "", {b.group(b.letters("a")), b.group(b.letters("c")),
                                                 b.t(TK_SPACE, " "), b.group(b.letters("b")),
                                                 b.group(b.letters("d"))});
    // Each cell is a group, so its letter gets a run from the group and one from the letter
    // itself.
    auto cell = [](const char *letter) {
        return QStringLiteral("<m:e><m:r><m:r>") + letter + "</m:r></m:r></m:e>";
    };
    QCOMPARE(write(b.row({cells})),
             QStringLiteral("<m:m><m:mPr><m:mcs><m:mc><m:mcPr><m:count m:val=\"2\"/>"
                            "<m:mcJc m:val=\"center\"/></m:mcPr></m:mc></m:mcs>"
                            "<m:ctrlPr></m:ctrlPr></m:mPr>")
                 + "<m:mr>" + cell("a") + cell("b") + "</m:mr><m:mr>" + cell("c") + cell("d")
                 + "</m:mr></m:m>");

    // A cell that is no group gets a run of its own; a missing cell writes no element.
    KwEToken *ragged = b.t(TK_BRACKETMATRIX, "", {b.group(b.letters("a")), b.group(b.letters("c")),
                                                  b.t(TK_SPACE, " "), b.number("7")});
    // The second column holds only the 7, so the second line has no cell there. As no later cell
    // follows, the line simply ends after c.
    const QString markup = write(b.row({ragged}));
    QVERIFY(markup.contains("<m:mr>" + cell("a") + "<m:e><m:r><m:r>7</m:r></m:r></m:e></m:mr>"
                            "<m:mr>" + cell("c") + "</m:mr>"));
    QVERIFY(KwOfficeMathMarkup::check(markup).isEmpty());

    // A hard space parts columns too, and a gap before a later cell of the row is an
    // empty element, so that cell stays in its column.
    auto header = [](int columns) {
        return QStringLiteral("<m:m><m:mPr><m:mcs><m:mc><m:mcPr><m:count m:val=\"%1\"/>"
                              "<m:mcJc m:val=\"center\"/></m:mcPr></m:mc></m:mcs>"
                              "<m:ctrlPr></m:ctrlPr></m:mPr>").arg(columns);
    };
    KwEToken *hard = b.t(TK_BRACKETMATRIX, "", {b.group(b.letters("a")), b.group(b.letters("c")),
                                                b.t(TK_HARDSPACE, "!!"), b.group(b.letters("b")),
                                                b.group(b.letters("d"))});
    QCOMPARE(write(b.row({hard})), header(2) + "<m:mr>" + cell("a") + cell("b") + "</m:mr><m:mr>"
                                       + cell("c") + cell("d") + "</m:mr></m:m>");
    // Three columns with two, one and two cells. The second line has c and f but nothing under b,
    // so an empty element must hold the middle place.
    KwEToken *gap = b.t(TK_BRACKETMATRIX, "", {b.group(b.letters("a")), b.group(b.letters("c")),
                                               b.t(TK_SPACE, " "), b.group(b.letters("b")),
                                               b.t(TK_SPACE, " "), b.group(b.letters("e")),
                                               b.group(b.letters("f"))});
    const QString gapped = write(b.row({gap}));
    QCOMPARE(gapped, header(3) + "<m:mr>" + cell("a") + cell("b") + cell("e") + "</m:mr><m:mr>"
                         + cell("c") + "<m:e></m:e>" + cell("f") + "</m:mr></m:m>");
    QVERIFY(KwOfficeMathMarkup::check(gapped).isEmpty());
}

void TstOfficeMath::styleSpan_data()
{
    QTest::addColumn<KwTextStyle>("style");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QString>("expected");

    // Each row writes this same number, so only the wrapping around it varies.
    const QString number = "<m:r>7</m:r>";
    // The written size is the point size divided by the scale: 12 / 1.5 = 8.
    QTest::newRow("bold red, scale 1.5")
        << pieceStyle("Arial", 12, true, false, Qt::red) << 1.5
        << "<b><span style='font-size:8pt;font-family:" + q + "Arial" + q + ";color:#ff0000;'>"
               + number + "</span></b>";
    QTest::newRow("black has no colour entry")
        << pieceStyle("Arial", 12, true, false, Qt::black) << 1.5
        << "<b><span style='font-size:8pt;font-family:" + q + "Arial" + q + ";'>" + number
               + "</span></b>";
    QTest::newRow("scale 1")
        << pieceStyle("Arial", 12, true, false, Qt::black) << 1.0
        << "<b><span style='font-size:12pt;font-family:" + q + "Arial" + q + ";'>" + number
               + "</span></b>";
    // Here 11 / 2 = 5.5 checks a fractional size. Bold encloses italic, which encloses the span,
    // and colour parts below 16 keep their leading zero, as in 008010.
    QTest::newRow("bold italic, fractional size")
        << pieceStyle("Times New Roman", 11, true, true, QColor(0, 0x80, 0x10)) << 2.0
        << "<b><i><span style='font-size:5.5pt;font-family:" + q + "Times New Roman" + q
               + ";color:#008010;'>" + number + "</span></i></b>";
    // Dividing by a scale of 0 gives no usable size, so the font's own 10 points are expected.
    QTest::newRow("no scale falls back to 1")
        << pieceStyle("Arial", 10, false, false, Qt::black) << 0.0
        << "<span style='font-size:10pt;font-family:" + q + "Arial" + q + ";'>" + number + "</span>";
    // The apostrophe must be escaped as well as the ampersand, because an unescaped one would end
    // the single-quoted style attribute.
    QTest::newRow("family with reserved characters")
        << pieceStyle("A&B's", 10, false, false, Qt::black) << 1.0
        << "<span style='font-size:10pt;font-family:" + q + "A&amp;B&#39;s" + q + ";'>" + number
               + "</span>";
}

void TstOfficeMath::styleSpan()
{
    QFETCH(KwTextStyle, style);
    QFETCH(double, scale);
    QFETCH(QString, expected);
    KwEToken *seven = b.number("7");
    // Ties the token to the only style in the list; the index has to be set before the row is
    // written.
    seven->setPieceIndex(0);
    const QString markup = KwOfficeMathWriter(KwEOptions(0), {style}, scale).writeList(b.row({seven}));
    QCOMPARE(markup, expected);
}

void TstOfficeMath::styledStructuresNest()
{
    // Every structure with the style span of a piece still nests: the fragment is
    // well-formed markup whatever the kind.
    const QList<KwTextStyle> styles = {pieceStyle("Arial", 12, true, true, Qt::blue)};
    // Combines evaluation limits with the overline value 4, so the script element must enclose the
    // accent, which in turn encloses the delimiter.
    KwEToken *scripted = b.t(TK_GROUP, "", {b.letters("x")}, {b.number("3"), b.number("1")}, {}, 4);
    KwEToken *power = b.t(TK_POWER, "^", {b.number("2")});
    KwEToken *greek = b.t(TK_GREEK, QString(QChar(0x03B8)));
    KwEToken *base = b.letters("y");
    for (KwEToken *token : {scripted, power, greek, base})
        markPiece(token);
    // The letter must stand right before the power, which takes it as its base. The Greek letter
    // comes last because the final check looks at the end of the markup.
    const QString markup =
        KwOfficeMathWriter(KwEOptions(0), styles, 1.0).writeList(b.row({scripted, base, power, greek}));
    QVERIFY2(KwOfficeMathMarkup::check(markup).isEmpty(), qPrintable(KwOfficeMathMarkup::check(markup)));
    const QString open = "<b><i><span style='font-size:12pt;font-family:" + q + "Arial" + q
        + ";color:#0000ff;'>";
    const QString close = "</span></i></b>";
    // The scripted, overlined group: a span around the script element and one around
    // its base.
    QVERIFY(markup.startsWith(open + "<m:sSubSup><m:sSubSupPr>" + open + "<m:ctrlPr></m:ctrlPr>"
                              + close + "</m:sSubSupPr><m:e>" + open + "<m:acc>"));
    // The base's span has to close before m:e does, or the tags would cross.
    QVERIFY(markup.contains("</m:acc>" + close + "</m:e><m:sub>"));
    // The power's span holds its base, the letter with a span of its own.
    QVERIFY(markup.contains(open + "<m:sSup><m:e>" + open + "<m:r>y</m:r>" + close + "</m:e>"));
    // The Greek letter brings an inner span inside its run; that one closes first, then the run,
    // then the piece's own span.
    QVERIFY(markup.endsWith("</span></m:r>" + close));
}

void TstOfficeMath::reservedTextBecomesEntities()
{
    // The double quotes around quoted text belong to the output. They may stay unescaped because
    // they are in element text and not in an attribute.
    const QString markup = write(b.row({b.t(TK_QUOTED, "\"a<b & c>d\""), b.t(TK_UNIT, "<&>")}));
    QCOMPARE(markup, QStringLiteral("<m:r>\"a&lt;b &amp; c&gt;d\"</m:r><m:r>&lt;&amp;&gt;</m:r>"));
    QVERIFY(KwOfficeMathMarkup::check(markup).isEmpty());
    // Characters no markup can carry are left out.
    QCOMPARE(write(b.row({b.t(TK_TEXT, QStringLiteral("a") + QChar(0x01) + "b")})),
             QStringLiteral("<m:r>ab</m:r>"));
}

void TstOfficeMath::fromEngine()
{
    KwEquationEngine engine;
    // An engine that was never given text must yield an empty string.
    QCOMPARE(KwOfficeMathWriter::write(engine, 1.0), QString());

    // The parsed exponent is nested one run deeper than in the hand-built power row, so 2 sits in
    // three runs. The implied product 3x becomes two neighbouring runs with no sign between them.
    engine.setText(QStringLiteral("x^2+3x-4=0"), KwEOptions(0));
    QCOMPARE(KwOfficeMathWriter::write(engine, 1.0),
             QStringLiteral("<m:sSup><m:e><m:r>x</m:r></m:e><m:sup><m:r><m:r><m:r>2</m:r></m:r>"
                            "</m:r></m:sup></m:sSup><m:r>+</m:r><m:r>3</m:r><m:r>x</m:r>"
                            "<m:r>-</m:r><m:r>4</m:r><m:r>=</m:r><m:r>0</m:r>"));

    // The less-than sign is escaped both inside the quoted text and as an operator, and the space
    // between the two parts is kept.
    engine.setText(QStringLiteral("\"a<b\" x<y"), KwEOptions(0));
    QCOMPARE(KwOfficeMathWriter::write(engine, 1.0),
             QStringLiteral("<m:r>\"a&lt;b\"</m:r><m:r>&nbsp;</m:r><m:r>x</m:r><m:r>&lt;</m:r>"
                            "<m:r>y</m:r>"));

    // A formatted-text run: every token carries its piece's span.
    KwEOptions options(0);
    // The text pieces and the fonts are parallel lists, and the pieces joined together give the
    // run text.
    const QStringList pieces = {QStringLiteral("x+"), QStringLiteral("1/2")};
    const QList<KwTextStyle> fonts = {pieceStyle("Arial", 12, false, false, Qt::black),
                                      pieceStyle("Arial", 12, true, false, Qt::red)};
    QVERIFY(engine.setRunText(pieces.join(QString()), pieces, fonts, &options));
    // Scale 2 halves the 12 points to 6. The fraction comes from the second piece, so its bold red
    // span has to enclose the whole m:f element.
    const QString run = KwOfficeMathWriter::write(engine, 2.0);
    QVERIFY2(KwOfficeMathMarkup::check(run).isEmpty(), qPrintable(run));
    QVERIFY(run.contains("<span style='font-size:6pt;font-family:" + q + "Arial" + q + ";'>"));
    QVERIFY(run.contains("<b><span style='font-size:6pt;font-family:" + q + "Arial" + q
                         + ";color:#ff0000;'><m:f><m:num>"));
}

void TstOfficeMath::corpusIsWellFormed()
{
    // The check itself refuses what the word processors could not read.
    QVERIFY(!KwOfficeMathMarkup::check("<m:r><span></m:r></span>").isEmpty());
    // Together with the crossed tags above, a bare ampersand must be rejected; otherwise an empty
    // failure list further down would prove nothing.
    QVERIFY(!KwOfficeMathMarkup::check("<m:r>a&b</m:r>").isEmpty());
    // This one is well-formed XML, so only the list of known element names can reject it.
    QVERIFY(!KwOfficeMathMarkup::check("<m:run>a</m:run>").isEmpty());
    QVERIFY(KwOfficeMathMarkup::check("<m:r>&nbsp;</m:r>").isEmpty());

    // Five option sets in all. The two built by hand also use values the tables above leave out,
    // such as 2 for the double capitals and 3 for the vector display.
    QList<KwEOptions> variants;
    variants << KwEOptions(0);
    KwEOptions a(0);
    a.setDisplayVect(1);
    a.setDoubleCaps(2);
    a.setPermCombStyle(1);
    a.setIntegralStyle(1);
    variants << a;
    KwEOptions c(0);
    c.setDisplayVect(3);
    c.setDoubleCaps(3);
    c.setPermCombStyle(2);
    c.setPlainMixedNumbers(true);
    variants << c;
    variants << KwEOptions(1) << KwEOptions(3);

    QStringList equations;
    for (const char *e : kwCorpusEquations)
        equations << QString::fromUtf8(e);
    for (const char *e : kwWriterStressEquations)
        equations << QString::fromUtf8(e);

    // Failures are collected instead of stopping at the first, so one run reports every equation
    // that breaks, with its markup.
    QStringList failures;
    int written = 0;
    for (const KwEOptions &options : variants) {
        for (const QString &e : equations) {
            // A new engine for each equation keeps state from one parse out of the next.
            KwEquationEngine engine;
            engine.setText(e, options);
            const QString markup = KwOfficeMathWriter::write(engine, 1.0);
            const QString error = KwOfficeMathMarkup::check(markup);
            if (!error.isEmpty())
                failures << e + " => " + markup + " : " + error;
            else if (markup.isEmpty() && !e.isEmpty())
                failures << e + " => nothing";
            // Counts each pair of equation and option set, failed ones included.
            ++written;
        }
    }
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    // Catches equation lists that have shrunk or gone empty, when the loop would pass without
    // testing much. With five option sets, more than 400 results need at least 81 equations.
    QVERIFY(written > 400);
}

void TstOfficeMath::everyKindIsWritten()
{
    // Kinds that only steer the parse or group, and draw nothing themselves.
    const QList<int> silent = {TK_NONE,    TK_HARDSPACE, TK_OPEN,    TK_CLOSE,   25,     26,
                               35,         TK_BAR,       TK_REMOVED, TK_HASH};
    const QList<KwTextStyle> styles = {pieceStyle("Arial", 12, true, true, Qt::red)};
    const QList<KwEOptions> variants = {KwEOptions(0), withOption(&KwEOptions::setPermCombStyle, 1),
                                        withOption(&KwEOptions::setDisplayVect, 1)};
    for (bool piece : {false, true}) {
        // Built anew for each pass, so the first pass works on tokens that markPiece has not
        // touched. It must outlive the inner loop, which uses its tokens.
        KwETreeBuilder kinds;
        for (KwEToken *token : everyKind(kinds)) {
            if (piece)
                markPiece(token);
            for (const KwEOptions &options : variants) {
                // The leading x gives tokens that take the previous output, such as a power,
                // something to use as their base.
                const QString markup = KwOfficeMathWriter(options, styles, 1.0)
                                           .writeList(kinds.row({kinds.letters("x"), token}));
                const QString error = KwOfficeMathMarkup::check(markup);
                QVERIFY2(error.isEmpty(), qPrintable(QStringLiteral("kind %1: %2 : %3")
                                                         .arg(token->kind()).arg(markup, error)));
                // Written without the x, so that the letter's output cannot hide a kind that
                // writes nothing.
                const QString own = KwOfficeMathWriter(options, styles, 1.0).writeAlone(*token);
                // Fails in both directions: when a kind in the silent list writes something, and
                // when any other kind writes nothing. A new token kind must therefore either
                // produce output or be added to that list.
                QVERIFY2(silent.contains(token->kind()) != !own.isEmpty(),
                         qPrintable(QStringLiteral("kind %1 wrote \"%2\"").arg(token->kind()).arg(own)));
            }
        }
    }
}

// The class with Q_OBJECT is defined in this source file, so the moc output is included here,
// after the full definition.
KW_TEST_MAIN(TstOfficeMath)
#include "tst_officemath.moc"
