/*
 * Checks the MathML that KwEMathMLWriter gives for an equation, either from token trees built by
 * hand or from text that an engine has parsed. Table rows compare the markup character for
 * character, while the wider sweeps wrap it in a math element and read it back with mathMLFault.
 * Further tests hold two ways to the same result against each other: the engine entry and the row
 * walk, the markup and the previewed matrix cells, a reused engine and a fresh one. The tests
 * share no state beyond the namespace constant and the helpers, so each can run alone.
 */
#include "kwtest.h"
#include "tst_corpus_equations.h"
#include "tst_latex_extra.h"
#include "tst_latex_trees.h"
#include "tst_matrix_cells.h"

#include "equation/engine/kwequationengine.h"
#include "equation/export/kwemathmlwriter.h"
#include "equation/options/kweoptions.h"

#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QProcess>
#include <QtCore/QXmlStreamReader>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

// Qt Test calls the private slots in the order declared here. A slot whose name ends in _data
// fills the table for the slot of the same name without the ending, which then runs once per row.
class TstMathML : public QObject
{
    Q_OBJECT

private slots:
    void everyKindIsWritten();
    void examples_data();
    void examples();
    void bracketMatrixAsPreviewed_data();
    void bracketMatrixAsPreviewed();
    void corpusIsWellFormedMathML();
    void reservedCharactersSurvive();
    void tabGapBetweenEquations();
    void engineWalkMatchesRowWalk();
    void scriptArgumentsAreOneElement();
    void oneEngineWritesEachTextAfresh();
};

namespace {

// Used both to declare the mml prefix in document() and to check elements in mathMLFault(), so the
// two agree by construction.
const QString mathMLNamespace = QStringLiteral("http://www.w3.org/1998/Math/MathML");

// Gives a fragment one root that binds the mml prefix. Without it a namespace-aware reader would
// refuse the fragment as using an undeclared prefix, and a fragment of several elements would not
// be a document at all.
QString document(const QString &fragment)
{
    return QLatin1String("<mml:math xmlns:mml=\"") + mathMLNamespace + QLatin1String("\">") + fragment
        + QLatin1String("</mml:math>");
}

// Reads a document with Qt's XML reader and checks what MathML asks of its elements:
// the namespace, a fixed number of children for the script and layout elements, and
// character data only inside token elements. Returns the first fault, or "".
QString mathMLFault(const QString &xml, QStringList *texts = nullptr)
{
    // Elements not listed here, such as mrow, mtable or mfenced, pass with whatever number of
    // children they have.
    static const QHash<QString, int> arity = {
        {"msup", 2}, {"msub", 2}, {"mfrac", 2}, {"mroot", 2}, {"mover", 2}, {"munder", 2},
        {"msubsup", 3}, {"munderover", 3}};
    static const QStringList tokenElements = {"mi", "mn", "mo", "mtext"};
    QXmlStreamReader reader(xml);
    // Two stacks that grow and shrink together: the names of the open elements and, for each, the
    // number of child elements seen so far. The last entry belongs to the innermost open element.
    QList<QString> names;
    QList<int> children;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            if (reader.namespaceUri() != mathMLNamespace)
                return QStringLiteral("element outside the MathML namespace: ") + reader.name();
            // Count the new element for its parent before its own entry is pushed; afterwards
            // last() would be the element itself. The root has no parent, hence the test for
            // empty. For an msup holding a single mi, the mi raises the count of msup from 0 to 1,
            // and the end of msup then reports "msup with 1 children".
            if (!children.isEmpty())
                ++children.last();
            names << reader.name().toString();
            children << 0;
        } else if (reader.isEndElement()) {
            // The stacks cannot be empty here, as the reader reports an end element only for a
            // start element it has already reported.
            const QString name = names.takeLast();
            const int count = children.takeLast();
            if (arity.contains(name) && arity.value(name) != count)
                return QStringLiteral("%1 with %2 children").arg(name).arg(count);
        } else if (reader.isCharacters() && !reader.isWhitespace()) {
            // Text made of white space alone never gets this far, which matters because the writer
            // puts line breaks around fences, between elements that may not hold text.
            if (names.isEmpty() || !tokenElements.contains(names.last()))
                return QStringLiteral("text outside a token element: ") + reader.text();
            // Texts are appended in document order with their entities already resolved. The list
            // is not cleared first, so a caller passes an empty one.
            if (texts)
                *texts << reader.text().toString();
        }
    }
    // atEnd() also turns true when the reader meets malformed XML, so leaving the loop does not
    // yet mean the document was read through. Only this check tells the two apart.
    if (reader.hasError())
        return reader.errorString();
    return QString();
}

}

// The markup is written here, while the table is being filled, and not in examples(). The rows
// hold finished strings, so the options and builders can go out of scope before the comparison.
void TstMathML::examples_data()
{
    QTest::addColumn<QString>("mathml");
    QTest::addColumn<QString>("expected");

    KwETreeBuilder b;
    // The writer keeps a reference to its options. Here it is a temporary that ends with the
    // return statement, before the local options do.
    auto write = [](const KwETokenList &row, int integral = 0) {
        KwEOptions o(0);
        o.setIntegralStyle(integral);
        return KwEMathMLWriter(o).writeList(row);
    };
    // The writer breaks the line inside and after mfenced, and the comparison is exact, so the
    // expected strings must carry the same two characters.
    const QString crlf = QStringLiteral("\r\n");

    KwEquationEngine engine;
    // The static entry wraps its output in an mrow, even for an engine that was given no text.
    // writeList() without a prefix and suffix adds no such wrapper, which is why most rows below
    // have none.
    QTest::newRow("empty equation") << KwEMathMLWriter::write(engine) << "<mml:mrow></mml:mrow>";
    // A lone exponent token stands bare as the second child of msup. The next row shows the other
    // case: 2 and y would make three children, so an mrow joins them into one.
    QTest::newRow("power")
        << write(b.row({b.letters("x"), b.t(TK_POWER, "^", {b.number("2")})}))
        << "<mml:msup><mml:mrow><mml:mi>x</mml:mi></mml:mrow><mml:mn>2</mml:mn></mml:msup>";
    QTest::newRow("power of several tokens")
        << write(b.row({b.letters("x"), b.t(TK_POWER, "^", {b.number("2"), b.letters("y")})}))
        << "<mml:msup><mml:mrow><mml:mi>x</mml:mi></mml:mrow><mml:mrow><mml:mn>2</mml:mn>"
           "<mml:mi>y</mml:mi></mml:mrow></mml:msup>";
    QTest::newRow("multiplication writes nothing")
        << write(b.row({b.letters("a"), b.t(TK_TIMES, "*"), b.letters("b")}))
        << "<mml:mi>a</mml:mi><mml:mi>b</mml:mi>";
    // Unlike the product of letters above, two numbers get a visible sign, since 2 and 3 written
    // next to each other would read as 23.
    QTest::newRow("numbers side by side")
        << write(b.row({b.number("2"), b.t(TK_HARDSPACE, "!!"), b.number("3")}))
        << "<mml:mn>2</mml:mn><mml:mo>*</mml:mo><mml:mn>3</mml:mn>";
    // The token's text names its fences, opening and closing, with a comma between them.
    QTest::newRow("round group")
        << write(b.row({b.t(TK_GROUP, "(,)", {b.letters("x")})}))
        << "<mml:mfenced open=\"(\" close=\")\" separators=\"|\">" + crlf
               + "<mml:mrow><mml:mi>x</mml:mi></mml:mrow></mml:mfenced>" + crlf;
    {
        // A bar left without a partner in its brackets divides, spaced as an operator.
        KwEquationEngine conditional;
        // This row goes through the parser, because what the bar means depends on its
        // surroundings: without a partner inside the brackets it comes out as the operator U+2223
        // and not as a fence.
        conditional.setText(QStringLiteral("P(A|B)"), KwEOptions(0));
        QTest::newRow("conditional probability")
            << KwEMathMLWriter::write(conditional)
            << QString::fromUtf8("<mml:mrow><mml:mi>P</mml:mi><mml:mfenced open=\"(\" close=\")\" separators=\"|\">")
                   + crlf + QString::fromUtf8("<mml:mrow><mml:mi>A</mml:mi><mml:mo>\u2223</mml:mo><mml:mi>B</mml:mi>"
                                              "</mml:mrow></mml:mfenced>")
                   + crlf + QStringLiteral("</mml:mrow>");
    }
    // A # in the place of the closing fence gives an empty close attribute. The attribute has to
    // be present, as mfenced falls back to a round bracket when it is left out.
    QTest::newRow("unclosed group has no right fence")
        << write(b.row({b.t(TK_GROUP, "(,#", {b.letters("x")})}))
        << "<mml:mfenced open=\"(\" close=\"\" separators=\"|\">" + crlf
               + "<mml:mrow><mml:mi>x</mml:mi></mml:mrow></mml:mfenced>" + crlf;
    // The second child of mroot is the index. With none given, an empty mrow takes its place and
    // keeps the count at two; the limit, the divisorless base and the subscript rows rely on the
    // same filler where an argument is empty.
    QTest::newRow("root without index")
        << write(b.row({b.t(TK_ROOT, "root", {b.letters("x")})}))
        << "<mml:mroot><mml:mrow><mml:mi>x</mml:mi></mml:mrow><mml:mrow></mml:mrow></mml:mroot>";
    // The three lists of the token are the lower limit, the upper limit and the body, here 0, 1
    // and x. The limits go into msubsup with the sign, and the body follows in its own mrow.
    QTest::newRow("integral with limits")
        << write(b.row({b.t(TK_BIGOP, "int", {b.number("0")}, {b.number("1")}, {b.letters("x")})}))
        << QString::fromUtf8("<mml:mrow><mml:msubsup><mml:mo stretchy=\"false\">∫</mml:mo><mml:mrow>"
                             "<mml:mn>0</mml:mn></mml:mrow><mml:mrow><mml:mn>1</mml:mn></mml:mrow>"
                             "</mml:msubsup><mml:mrow><mml:mi>x</mml:mi></mml:mrow></mml:mrow>");
    QTest::newRow("limit without variable")
        << write(b.row({b.t(TK_BIGOP, "lim")}))
        << "<mml:munder><mml:mrow><mml:mi mathvariant=\"normal\">lim</mml:mi></mml:mrow>"
           "<mml:mrow></mml:mrow></mml:munder>";
    QTest::newRow("less than") << write(b.row({b.t(TK_LESS, "<")})) << "<mml:mo>&lt;</mml:mo>";
    QTest::newRow("degree mark") << write(b.row({b.t(TK_DEGREE, "`")})) << "<mml:mi>`</mml:mi>";
    QTest::newRow("long division")
        << write(b.row({b.t(TK_LONGDIV, "div", {b.number("144")})}))
        << "<mml:menclose notation=\"longdiv\"><mml:mn>144</mml:mn></mml:menclose>";
    // The first list is the dividend and the second the divisor, but the divisor is written first,
    // to the left of the division sign. The outer mrow keeps both parts one element.
    QTest::newRow("long division keeps its divisor")
        << write(b.row({b.t(TK_LONGDIV, "div", {b.number("144")}, {b.number("12")})}))
        << "<mml:mrow><mml:mrow><mml:mn>12</mml:mn></mml:mrow><mml:menclose notation=\"longdiv\">"
           "<mml:mn>144</mml:mn></mml:menclose></mml:mrow>";
    // The second row of the stack is a matrix token of its own, held in the second list of the
    // first one. Both end up as rows of a single mtable.
    KwEToken *second = b.t(TK_MATRIX, "", {b.letters("c")});
    QTest::newRow("stacked rows are written whole")
        << write(b.row({b.t(TK_MATRIX, "", {b.letters("a"), b.t(TK_PLUS, "+"), b.letters("b")},
                            {second})}))
        << "<mml:mtable><mml:mtr><mml:mtd><mml:mi>a</mml:mi><mml:mo>+</mml:mo><mml:mi>b</mml:mi>"
           "</mml:mtd></mml:mtr><mml:mtr><mml:mtd><mml:mi>c</mml:mi></mml:mtd></mml:mtr></mml:mtable>";
    // The token lists its cells column by column, with a blank between columns, while MathML wants
    // them row by row. The columns a,c and b,d therefore come out as the rows a,b and c,d.
    QTest::newRow("bracket matrix")
        << write(b.row({b.t(TK_BRACKETMATRIX, "",
                            {b.group(b.letters("a")), b.group(b.letters("c")), b.t(TK_SPACE, " "),
                             b.group(b.letters("b")), b.group(b.letters("d"))})}))
        << "<mml:mrow><mml:mtable>"
           "<mml:mtr><mml:mtd><mml:mrow><mml:mi>a</mml:mi></mml:mrow></mml:mtd>"
           "<mml:mtd><mml:mrow><mml:mi>b</mml:mi></mml:mrow></mml:mtd></mml:mtr>"
           "<mml:mtr><mml:mtd><mml:mrow><mml:mi>c</mml:mi></mml:mrow></mml:mtd>"
           "<mml:mtd><mml:mrow><mml:mi>d</mml:mi></mml:mrow></mml:mtd></mml:mtr>"
           "</mml:mtable></mml:mrow>";
    // Columns of unequal length keep their cells in the rows and columns laid out.
    auto cellOf = [](const char *letter) {
        return QStringLiteral("<mml:mtd><mml:mrow><mml:mi>") + letter
            + QStringLiteral("</mml:mi></mml:mrow></mml:mtd>");
    };
    const QString emptyCell = QStringLiteral("<mml:mtd></mml:mtd>");
    // The middle column has only b, so the second row needs an empty cell between c and f. Without
    // it f would move from the third column into the second.
    QTest::newRow("bracket matrix with a short middle column")
        << write(b.row({b.t(TK_BRACKETMATRIX, "",
                            {b.group(b.letters("a")), b.group(b.letters("c")), b.t(TK_SPACE, " "),
                             b.group(b.letters("b")), b.t(TK_SPACE, " "), b.group(b.letters("e")),
                             b.group(b.letters("f"))})}))
        << "<mml:mrow><mml:mtable><mml:mtr>" + cellOf("a") + cellOf("b") + cellOf("e")
               + "</mml:mtr><mml:mtr>" + cellOf("c") + emptyCell + cellOf("f")
               + "</mml:mtr></mml:mtable></mml:mrow>";
    // The mirror case: the first column ends early, so the second row opens with an empty cell
    // that holds d in the second column.
    QTest::newRow("bracket matrix with a longer last column")
        << write(b.row({b.t(TK_BRACKETMATRIX, "",
                            {b.group(b.letters("a")), b.t(TK_SPACE, " "), b.group(b.letters("b")),
                             b.group(b.letters("d"))})}))
        << "<mml:mrow><mml:mtable><mml:mtr>" + cellOf("a") + cellOf("b") + "</mml:mtr><mml:mtr>"
               + emptyCell + cellOf("d") + "</mml:mtr></mml:mtable></mml:mrow>";
    QTest::newRow("bracket matrix of one column")
        << write(b.row({b.t(TK_BRACKETMATRIX, "", {b.group(b.letters("a")), b.group(b.letters("c"))})}))
        << "<mml:mrow><mml:mtable><mml:mtr>" + cellOf("a") + "</mml:mtr><mml:mtr>" + cellOf("c")
               + "</mml:mtr></mml:mtable></mml:mrow>";
    // A separator in front of the first cell opens no column, and a hard space parts columns just
    // as a blank does.
    QTest::newRow("bracket matrix behind a separator")
        << write(b.row({b.t(TK_BRACKETMATRIX, "",
                            {b.t(TK_SPACE, " "), b.group(b.letters("a")), b.t(TK_HARDSPACE, "!!"),
                             b.group(b.letters("b"))})}))
        << "<mml:mrow><mml:mtable><mml:mtr>" + cellOf("a") + cellOf("b")
               + "</mml:mtr></mml:mtable></mml:mrow>";
    QTest::newRow("reserved characters of a text")
        << write(b.row({b.t(TK_QUOTED, "\"a<b & c>d's\"")}))
        << "<mml:mtext>&quot;a&lt;b &amp; c&gt;d&apos;s&quot;</mml:mtext>";
    // Plain characters first, then one to escape or to drop.
    QTest::newRow("reserved character after plain ones")
        << write(b.row({b.t(TK_TEXT, "ab&c")})) << "<mml:mtext>ab&amp;c</mml:mtext>";
    // The literal is split after the escape because a hexadecimal escape takes in every hex digit
    // that follows; in one piece, the letter c would become part of the character number.
    QTest::newRow("dropped character after plain ones")
        << write(b.row({b.t(TK_TEXT, "ab\x01" "c")})) << "<mml:mtext>abc</mml:mtext>";
    // A character beyond the first plane is a pair of surrogates, kept whole; a surrogate
    // without its pair is no character and is written as U+FFFD.
    QTest::newRow("character beyond the first plane beside one to escape")
        << write(b.row({b.t(TK_TEXT, QString::fromUtf8("\xF0\x9D\x91\xA5&"))}))
        << QString::fromUtf8("<mml:mtext>\xF0\x9D\x91\xA5&amp;</mml:mtext>");
    // U+D835 is a high surrogate followed by a plain character and U+DC65 a low one with nothing
    // high before it, so each is replaced separately and the < between them is still escaped.
    QTest::newRow("surrogates without their pairs")
        << write(b.row({b.t(TK_TEXT, QString(QChar(0xD835)) + "<" + QChar(0xDC65) + "a")}))
        << QString::fromUtf8("<mml:mtext>\xEF\xBF\xBD&lt;\xEF\xBF\xBD" "a</mml:mtext>");
    QTest::newRow("subscript without base")
        << write(b.row({b.t(TK_SUBSCRIPT, "", {b.number("1")})}))
        << "<mml:msub><mml:mrow></mml:mrow><mml:mrow><mml:mn>1</mml:mn></mml:mrow></mml:msub>";
    QTest::newRow("boxed expression")
        << write(b.row({b.t(TK_BIGOP, "box", {b.letters("x")})}))
        << "<mml:menclose notation=\"box\"><mml:mi>x</mml:mi></mml:menclose>";
    // The token holds the upper limit 3 before the lower limit 1, whereas msubsup takes the lower
    // one first, so the writer swaps them. A bare comma as the text means no fences, and the base
    // is a plain mrow.
    QTest::newRow("bracket with evaluation limits")
        << write(b.row({b.t(TK_GROUP, ",", {b.letters("x")},
                            {b.group(b.number("3")), b.group(b.number("1"))})}))
        << "<mml:msubsup><mml:mrow><mml:mi>x</mml:mi></mml:mrow><mml:mrow><mml:mn>1</mml:mn></mml:mrow>"
           "<mml:mrow><mml:mn>3</mml:mn></mml:mrow></mml:msubsup>";
    QTest::newRow("horizontal line")
        << write(b.row({b.t(TK_HLINE, "hl")})) << "<mml:mtext>Confused</mml:mtext>";
    QTest::newRow("root base") << write(b.row({b.t(TK_ROOTBASE, "")}))
                               << "<mml:mtext>TK_ROOTBASE</mml:mtext>";

    // Marks beyond Latin-1 keep their code points.
    KwEOptions marks(0);
    marks.setDoubleCaps(1);
    marks.setDisplayVect(3);
    marks.setIntegralStyle(2);
    // This writer serves several rows and refers to marks, which therefore has to be declared
    // before it and stay alive until the last of them is written.
    const KwEMathMLWriter marked(marks);
    QTest::newRow("capital vector arrow")
        << marked.writeList(b.row({b.t(TK_VECTOR, "AB")}))
        << QString::fromUtf8("<mml:mover accent=\"true\"><mml:mrow><mml:mi>A</mml:mi><mml:mi>B</mml:mi>"
                             "</mml:mrow><mml:mo>→</mml:mo></mml:mover>");
    QTest::newRow("letter vector arrow")
        << marked.writeList(b.row({b.t(TK_BOLDVECTOR, "v")}))
        << QString::fromUtf8("<mml:mover accent=\"true\"><mml:mrow><mml:mi mathvariant=\"bold\">v"
                             "</mml:mi></mml:mrow><mml:mo>→</mml:mo></mml:mover>");
    // With this integral style the limits 0 and 1 do not appear in the markup, and the body stands
    // in an mrow beside that of the sign and not within it.
    QTest::newRow("integral without limit placement")
        << marked.writeList(b.row({b.t(TK_BIGOP, "int", {b.number("0")}, {b.number("1")}, {b.letters("x")})}))
        << QString::fromUtf8("<mml:mrow><mml:mo stretchy=\"false\">∫</mml:mo></mml:mrow>"
                             "<mml:mrow><mml:mi>x</mml:mi></mml:mrow>");
}

void TstMathML::examples()
{
    QFETCH(QString, mathml);
    QFETCH(QString, expected);
    QCOMPARE(mathml, expected);
}

// Matrices as typed and as the Matrix and Piecewise wizards write them (two blanks after
// each column): the MathML holds every cell where the preview shows it.
void TstMathML::bracketMatrixAsPreviewed_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    const QString crlf = QStringLiteral("\r\n");
    // Builds what the static entry gives for a whole equation made of one fenced group: the outer
    // mrow, the fence with its line breaks and an inner mrow around the content.
    auto fenced = [&](const char *open, const char *close, const QString &inside) {
        return QStringLiteral("<mml:mrow><mml:mfenced open=\"%1\" close=\"%2\" separators=\"|\">")
                   .arg(QLatin1String(open), QLatin1String(close))
            + crlf + "<mml:mrow>" + inside + "</mml:mrow></mml:mfenced>" + crlf + "</mml:mrow>";
    };
    // Takes the expected cells row by row, as they are seen. An empty string stands for a place
    // its column does not reach and gives an mtd with no mrow inside.
    auto table = [](const QList<QStringList> &rows) {
        QString out = QStringLiteral("<mml:mrow><mml:mtable>");
        for (const QStringList &row : rows) {
            out += QLatin1String("<mml:mtr>");
            for (const QString &cell : row) {
                out += cell.isEmpty() ? QStringLiteral("<mml:mtd></mml:mtd>")
                                      : "<mml:mtd><mml:mrow>" + cell + "</mml:mrow></mml:mtd>";
            }
            out += QLatin1String("</mml:mtr>");
        }
        return out + QLatin1String("</mml:mtable></mml:mrow>");
    };
    auto mi = [](const QString &x) { return "<mml:mi>" + x + "</mml:mi>"; };
    auto mn = [](const QString &x) { return "<mml:mn>" + x + "</mml:mn>"; };
    auto mo = [](const QString &x) { return "<mml:mo>" + x + "</mml:mo>"; };
    // In the text commas run down a column and blanks part the columns, so "(a,c b,d)" has a above
    // c and b above d. The five rows that follow differ only in how the gap is typed and must all
    // give this table.
    const QString abcd = fenced("(", ")", table({{mi("a"), mi("b")}, {mi("c"), mi("d")}}));

    QTest::newRow("one blank") << "(a,c b,d)" << abcd;
    QTest::newRow("two blanks") << "(a,c  b,d)" << abcd;
    QTest::newRow("closing blank") << "(a,c b,d )" << abcd;
    QTest::newRow("hard space") << "(a,c!!b,d)" << abcd;
    QTest::newRow("blank and hard space") << "(a,c !!b,d)" << abcd;
    // The first column has three cells and the second two, so the third row is c followed by an
    // empty cell.
    QTest::newRow("short column, two blanks")
        << "(a,b,c  d,e)"
        << fenced("(", ")", table({{mi("a"), mi("d")}, {mi("b"), mi("e")}, {mi("c"), QString()}}));
    // The wizard puts each cell in round brackets and parts the cells of a column with &. Neither
    // the brackets nor the two closing blanks leave a trace in the markup.
    QTest::newRow("matrix wizard")
        << "[(1)&(3)  (2)&(4)  ]"
        << fenced("[", "]", table({{mn("1"), mn("2")}, {mn("3"), mn("4")}}));
    // The blanks before the matrix are written as no-break spaces.
    const QString blanks = mi(QChar(0x00A0)) + mi(QChar(0x00A0));
    const QString positive = mi("x") + mo("&gt;") + mn("0");
    QTest::newRow("piecewise wizard")
        << "{  (x)&(-x)  (x>0)&(x<=0)  #"
        << fenced("{", "", blanks + table({{mi("x"), positive},
                                           {mo("-") + mi("x"), mi("x") + mi(QChar(0x2264)) + mn("0")}}));
    // An empty function field is skipped: the functions' column is one short.
    const QString square = "<mml:msup><mml:mrow>" + mi("x") + "</mml:mrow><mml:mrow>" + mn("2")
        + "</mml:mrow></mml:msup>";
    // The column of functions has two cells, x^2 and 1, against three conditions, so the third row
    // starts with an empty cell and x=0 stays in the second column.
    QTest::newRow("piecewise wizard, short column")
        << "{  (x^2)&(1)  (x>0)&(x<0)&(x=0)  #"
        << fenced("{", "", blanks + table({{square, positive},
                                           {mn("1"), mi("x") + mo("&lt;") + mn("0")},
                                           {QString(), mi("x") + mo("=") + mn("0")}}));
}

void TstMathML::bracketMatrixAsPreviewed()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    KwEquationEngine engine;
    // One engine provides both the markup and the previewed grid, so the two are compared for the
    // same tokens and the same layout.
    KwMatrixCells::layOut(engine, text, KwEOptions(0));
    const QString written = KwEMathMLWriter::write(engine);
    QCOMPARE(written, expected);

    // Read back: the rows and cells a reader finds are the preview's.
    QString fault;
    const KwMatrixCells::Grid cells = KwMatrixCells::mathMLGrid(document(written), &fault);
    QCOMPARE(fault, QString());
    QCOMPARE(mathMLFault(document(written)), QString());
    const KwMatrixCells::Grid previewed = KwMatrixCells::layoutGrid(engine);
    // Two empty grids would compare equal, so the preview must be shown to have cells before the
    // comparison means something.
    QVERIFY(!previewed.isEmpty());
    QCOMPARE(KwMatrixCells::text(cells), KwMatrixCells::text(previewed));
}

// Runs the corpus, the stress equations and every token kind through several option sets, first
// against mathMLFault() and then, as one large document, against xmllint.
void TstMathML::corpusIsWellFormedMathML()
{
    // The check itself refuses the faults it looks for.
    QVERIFY(!mathMLFault(document("<mml:msup><mml:mi>x</mml:mi></mml:msup>")).isEmpty());
    QVERIFY(!mathMLFault(document("<mml:mrow>*</mml:mrow>")).isEmpty());
    // The raw < breaks the XML itself, so this fault comes from the reader's own error and not
    // from one of the checks in the loop.
    QVERIFY(!mathMLFault(document("<mml:mi>a<b</mml:mi>")).isEmpty());
    // Passed without document(), so that the very first element is already outside the namespace.
    QVERIFY(!mathMLFault("<math><mi>x</mi></math>").isEmpty());

    QStringList equations;
    for (const char *e : kwCorpusEquations)
        equations << QString::fromUtf8(e);
    for (const char *e : kwWriterStressEquations)
        equations << QString::fromUtf8(e);

    // Five option sets: the defaults, then four in which all the styles take the same value from 0
    // to 3. Each value of each style is met, but not each combination of them.
    QList<KwEOptions> variants;
    variants << KwEOptions(0);
    for (int style = 0; style <= 3; ++style) {
        KwEOptions o(0);
        o.setDisplayVect(style);
        o.setDoubleCaps(style);
        o.setIntegralStyle(style);
        o.setPermCombStyle(style);
        variants << o;
    }

    QString all;
    for (const KwEOptions &options : variants) {
        for (const QString &e : equations) {
            KwEquationEngine engine;
            engine.setText(e, options);
            const QString xml = document(KwEMathMLWriter::write(engine));
            QVERIFY2(mathMLFault(xml).isEmpty(), qPrintable(e + QLatin1String(": ") + mathMLFault(xml)
                                                            + QLatin1Char('\n') + xml));
            all += xml;
        }
        KwETreeBuilder b;
        for (KwEToken *token : everyKind(b)) {
            // The prefix and suffix give an enclosing mrow, so a kind that writes nothing still
            // makes a document with an element in it.
            const QString fragment = KwEMathMLWriter(options).writeList(b.row({token}), "<mml:mrow>",
                                                                        "</mml:mrow>");
            const QString xml = document(fragment);
            QVERIFY2(mathMLFault(xml).isEmpty(),
                     qPrintable(QStringLiteral("kind %1: ").arg(token->kind()) + mathMLFault(xml)));
            all += xml;
        }
    }

    // A second parser on the whole lot, as one document.
    if (!QFile::exists(QStringLiteral("/usr/bin/xmllint")))
        QSKIP("xmllint (libxml2-utils) is not installed");
    QProcess xmllint;
    xmllint.start(QStringLiteral("/usr/bin/xmllint"), {QStringLiteral("--noout"), QStringLiteral("-")});
    QVERIFY(xmllint.waitForStarted());
    // XML allows one root only, so the many math elements are put inside a single one. With no
    // declaration at the start a parser takes the input as UTF-8, which matches the conversion
    // here.
    xmllint.write(QByteArray("<all>") + all.toUtf8() + QByteArray("</all>"));
    // xmllint reads standard input up to its end. If the channel stayed open it would go on
    // waiting and the next line would run into its time limit.
    xmllint.closeWriteChannel();
    QVERIFY(xmllint.waitForFinished(60000));
    QVERIFY2(xmllint.exitCode() == 0, xmllint.readAllStandardError().constData());
}

// The character U+00BB in the text parts two equations. The expected piece includes the neighbours
// 1 and y, so it also proves that the space lies between the equations and not merely somewhere in
// the output.
void TstMathML::tabGapBetweenEquations()
{
    KwEquationEngine engine;
    engine.setText(QStringLiteral("x=1") + QChar(0x00BB) + QStringLiteral("y=2"), KwEOptions(0));
    const QString written = KwEMathMLWriter::write(engine);
    QCOMPARE(mathMLFault(document(written)), QString());
    QVERIFY2(written.contains(QStringLiteral("<mml:mn>1</mml:mn><mml:mspace width=\"2em\"/><mml:mi>y</mml:mi>")),
             qPrintable(written));
}

// Reading the markup back undoes the entities, so what is compared is the text a reader of the
// document would get, quotation marks included.
void TstMathML::reservedCharactersSurvive()
{
    KwEquationEngine engine;
    engine.setText(QStringLiteral("\"a<b & c>d\" x"), KwEOptions(0));
    QStringList texts;
    QCOMPARE(mathMLFault(document(KwEMathMLWriter::write(engine)), &texts), QString());
    // value(0) gives an empty string when no text was found, so that case fails the comparison
    // instead of reading past the end of the list.
    QCOMPARE(texts.value(0), QStringLiteral("\"a<b & c>d\""));

    // Characters XML cannot carry at all are left out.
    KwETreeBuilder b;
    const QString control = QStringLiteral("a") + QChar(0x1) + QStringLiteral("b");
    QCOMPARE(KwEMathMLWriter(KwEOptions(0)).writeList(b.row({b.t(TK_TEXT, control)})),
             QStringLiteral("<mml:mtext>ab</mml:mtext>"));
}

// The check works both ways: a kind expected to be silent must write nothing, and every other kind
// must write something.
void TstMathML::everyKindIsWritten()
{
    KwETreeBuilder b;
    const KwEOptions options(0);
    for (KwEToken *token : everyKind(b)) {
        const QString out = KwEMathMLWriter(options).writeList(b.row({token}));
        // A tab gap is written as a space between the equations it parts.
        const bool nothing = (writesNothingByDesign(token->kind()) && token->kind() != TK_TABMARK)
            || token->kind() == TK_TIMES;
        QVERIFY2(out.isEmpty() == nothing, qPrintable(QStringLiteral("kind %1: ").arg(token->kind()) + out));
    }
}

// The engine entry writes into one buffer with its own row walk; the shared row walk
// of the writers must give the same markup for every tree.
void TstMathML::engineWalkMatchesRowWalk()
{
    QStringList equations;
    for (const char *e : kwCorpusEquations)
        equations << QString::fromUtf8(e);
    for (const char *e : kwWriterStressEquations)
        equations << QString::fromUtf8(e);
    // Held-back output: scripts after a silent times, after a script, after a hard
    // space, and numbers side by side.
    equations << QString::fromUtf8("2*^3") << "x^2^3" << "x_1^2" << QString::fromUtf8("2\u00A03^2")
              << QString::fromUtf8("2\u00A0^2") << "a*b^2*c" << "(x)^2_3" << "[x^2]1,3^2" << "2 3 4"
              << "2*3*4" << "6E23" << "2*1/2" << "x^2*3";
    for (const QString &e : equations) {
        KwEquationEngine engine;
        engine.setText(e, KwEOptions(0));
        // The options come from the engine, so both walks work with the same set. The prefix and
        // suffix supply the outer mrow that the static entry writes by itself.
        const QString rowWalk = KwEMathMLWriter(engine.options()).writeList(engine.tokens(), "<mml:mrow>",
                                                                          "</mml:mrow>");
        QCOMPARE(KwEMathMLWriter::write(engine), rowWalk);
    }
}

// An exponent or an evaluation limit of one token is taken as one element without a
// look at its markup; every kind, and rows that write none or several, still give each
// script exactly one element per argument, in every option set.
void TstMathML::scriptArgumentsAreOneElement()
{
    const char *const texts[] = {
        "x^2", "x^2.5", "x^n", "x^al", "x^sin", "x^\"t\"", "x^+", "x^-", "x^/", "x^=",
        "x^,", "x^ ", "x^*", "x^!!", "x^(a*b)", "x^(a,b)", "x^(1,2)_", "x^(x^2)", "x^deg",
        "x^RR", "x^:", "x^(|a|)", "x^(1/2)", "x\\1^2", "x\\1^(a b)", "[x^2]1,3",
        "[x]a,b", "[x](1/2),pi", "[x]-1,+", "(a,b)^2", "|x|^2", "sum(i=1,n)^k x",
    };
    // The texts run through the option sets numbered 0 to 6, since options may change how an
    // argument is written and with it whether it is still one element.
    for (int set = 0; set <= 6; ++set) {
        for (const char *text : texts) {
            KwEquationEngine engine;
            engine.setText(QString::fromUtf8(text), KwEOptions(set));
            const QString xml = document(KwEMathMLWriter::write(engine));
            QVERIFY2(mathMLFault(xml).isEmpty(),
                     qPrintable(QStringLiteral("set %1, %2: ").arg(set).arg(QString::fromUtf8(text))
                                + mathMLFault(xml) + QLatin1Char('\n') + xml));
        }
    }
    // Every kind alone as an exponent, as both scripts' exponent and as evaluation
    // limits, including trees no text gives (a lone silent sign, a bare blank).
    KwETreeBuilder b;
    QList<KwEToken *> alone = everyKind(b);
    // Added to the list of kinds are groups with a bare comma or an empty text for fences, some of
    // them holding two tokens, which must still count as one argument.
    alone << b.t(TK_GROUP, QStringLiteral(","), {b.letters(QStringLiteral("x")), b.number(QStringLiteral("2"))})
          << b.t(TK_GROUP, QStringLiteral(","), {b.letters(QStringLiteral("x"))}, {}, {}, 4)
          << b.t(TK_GROUP, QStringLiteral(""), {b.letters(QStringLiteral("x")), b.number(QStringLiteral("2"))})
          << b.t(TK_TIMES, QStringLiteral("*")) << b.t(TK_HARDSPACE, QStringLiteral("!!"));
    const KwEOptions options(0); // the writer keeps a reference
    const KwEMathMLWriter writer(options);
    for (KwEToken *token : alone) {
        const QString label = QStringLiteral("kind %1 \"%2\"").arg(token->kind()).arg(token->text());
        // The same token object goes into all three rows, and into the last one twice, as upper
        // and as lower limit. Writing one row must therefore not depend on a token having a single
        // place.
        const KwETokenList &power = b.row({b.letters(QStringLiteral("x")),
                                           b.t(TK_POWER, QStringLiteral("^"), {token})});
        const KwETokenList &both = b.row({b.letters(QStringLiteral("x")),
                                          b.t(TK_SUBSCRIPT, QString(), {b.number(QStringLiteral("1"))}),
                                          b.t(TK_POWER, QStringLiteral("^"), {token})});
        const KwETokenList &limits = b.row({b.t(TK_GROUP, QStringLiteral("[,]"), {b.letters(QStringLiteral("x"))},
                                                {token, token})});
        // The pointers refer to the rows bound above, which stay in scope until the end of this
        // pass.
        for (const KwETokenList *row : {&power, &both, &limits}) {
            const QString xml = document(writer.writeList(*row, "<mml:mrow>", "</mml:mrow>"));
            QVERIFY2(mathMLFault(xml).isEmpty(),
                     qPrintable(label + QLatin1String(": ") + mathMLFault(xml) + QLatin1Char('\n') + xml));
        }
    }
}

// An engine writes its MathML into the buffer of the text it gave last when that text
// is no longer held: every text is still the whole markup of its own equation, and a
// text the caller keeps stays as it was while the engine writes the next ones.
void TstMathML::oneEngineWritesEachTextAfresh()
{
    // Short and long after each other, past the first buffer and the kept one's size.
    QString longLine = QStringLiteral("x^2");
    for (int i = 0; i < 40; ++i)
        longLine += QStringLiteral("+sqrt(a_%1/(b+c))").arg(i);
    QString veryLong;
    for (int i = 0; i < 400; ++i)
        veryLong += QStringLiteral("+(a_%1)/(b+c)").arg(i);
    // Long texts are followed by short ones and one text is empty, so remains of an earlier,
    // longer markup in a reused buffer would show up in the comparison.
    const QStringList texts = {"E=mc^2", longLine, "x", "x=(-b+-sqrt(b^2-4ac))/2a",
                               veryLong, "a^2+b^2=c^2", "", "1/2"};
    KwEquationEngine engine;
    QStringList held;
    for (int round = 0; round < 2; ++round) {
        for (const QString &text : texts) {
            // A fresh engine has given no text before, so its output cannot be affected by a
            // reused buffer and can serve as the expected value.
            KwEquationEngine fresh;
            fresh.setText(text, KwEOptions(0));
            const QString expected = KwEMathMLWriter::write(fresh);
            engine.setText(text, KwEOptions(0));
            // The text returned here is a temporary that is gone after this statement, unless the
            // first round takes another copy below.
            QCOMPARE(engine.toMathML(), expected);
            // The first round keeps every text; the second drops each before the next.
            if (round == 0)
                held << engine.toMathML();
        }
    }
    // The comparison waits until both rounds are over, so the kept texts have also lived through
    // the second round, in which the engine may reuse its buffer. Only the first round appends, so
    // held and texts share their indexes.
    for (int i = 0; i < texts.size(); ++i) {
        KwEquationEngine fresh;
        fresh.setText(texts.at(i), KwEOptions(0));
        QCOMPARE(held.at(i), KwEMathMLWriter::write(fresh));
    }
    // Guards the test's own premise that one text outgrows the kept buffer, at an estimated 20
    // characters of markup for each typed one. The 400 terms have 12 to 14 characters, 5490 in
    // all, so the kept capacity has to be below 109800.
    QVERIFY(veryLong.size() * 20 > KwEMathMLWriter::keptCapacity);
}

// The moc file included after this line supplies the meta-object code for the class, which is
// needed there because the class is declared in a source file and not in a header. Qt Test finds
// the slots through it.
KW_TEST_MAIN(TstMathML)
#include "tst_mathml.moc"
