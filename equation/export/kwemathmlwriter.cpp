#include "equation/export/kwemathmlwriter.h"

#include "equation/engine/kwequationengine.h"
#include "equation/options/kweoptions.h"
#include "equation/tokens/kwetoken.h"
#include "equation/tokens/kwetokenkind.h"
#include "equation/tokens/kwetokenlist.h"
#include "foundation/number/kwlocaleseparators.h"

#include <QtCore/QStringBuilder>

namespace {

const QString mrowOpen = QStringLiteral("<mml:mrow>");
const QString mrowClose = QStringLiteral("</mml:mrow>");
const QString crlf = QStringLiteral("\r\n");

QString element(const char *name, const QString &content)
{
    const QLatin1String tag(name);
    return QLatin1String("<mml:") % tag % QLatin1Char('>') % content % QLatin1String("</mml:") % tag
        % QLatin1Char('>');
}

// Number of elements at the top level of markup the writer made, or -1 when text
// stands there beside them (line breaks aside).
int topLevelElements(const QString &markup)
{
    int depth = 0;
    int count = 0;
    for (int i = 0; i < markup.size(); ++i) {
        const QChar c = markup.at(i);
        if (c != QLatin1Char('<')) {
            if (depth == 0 && c != QLatin1Char('\r') && c != QLatin1Char('\n'))
                return -1;
            continue;
        }
        const int end = markup.indexOf(QLatin1Char('>'), i);
        if (end < 0)
            return -1;
        if (markup.at(i + 1) == QLatin1Char('/')) {
            if (--depth == 0)
                ++count;
        } else if (markup.at(end - 1) == QLatin1Char('/')) {
            if (depth == 0)
                ++count;
        } else {
            ++depth;
        }
        i = end;
    }
    return count;
}

// A script element takes exactly one element per argument: markup that is not one
// element is put into an mrow.
QString oneElement(const QString &markup)
{
    if (topLevelElements(markup) == 1)
        return markup;
    return mrowOpen % markup % mrowClose;
}

QString fencedOpen(const QString &open, const QString &close)
{
    return QLatin1String("<mml:mfenced open=\"") % KwEMathMLWriter::escapeText(open)
        % QLatin1String("\" close=\"") % KwEMathMLWriter::escapeText(close)
        % QLatin1String("\" separators=\"|\">") % crlf % mrowOpen;
}

const QString fencedClose = QStringLiteral("</mml:mrow></mml:mfenced>\r\n");

bool isXmlCharacter(uint c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF)
        || (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

}

KwEMathMLWriter::KwEMathMLWriter(const KwEOptions &options) : KwEWriter(options) {}

QString KwEMathMLWriter::write(const KwEquationEngine &engine)
{
    return KwEMathMLWriter(engine.options).writeList(engine.tokens, mrowOpen, mrowClose);
}

QString KwEMathMLWriter::escapeText(const QString &text)
{
    // Most texts hold nothing to escape or drop: shared as they are.
    bool plain = true;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        const bool kept = u == 0x9 || u == 0xA || u == 0xD || (u >= 0x20 && u <= 0xD7FF)
            || (u >= 0xE000 && u <= 0xFFFD);
        if (!kept || u == '&' || u == '<' || u == '>' || u == '"' || u == '\'') {
            plain = false;
            break;
        }
    }
    if (plain)
        return text;
    QString out;
    out.reserve(text.size());
    const QVector<uint> characters = text.toUcs4();
    for (uint c : characters) {
        switch (c) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        case '\'': out += QLatin1String("&apos;"); break;
        default:
            if (isXmlCharacter(c))
                out += QString::fromUcs4(&c, 1);
        }
    }
    return out;
}

bool KwEMathMLWriter::isSilentInRow(const KwEToken &token) const
{
    return token.kind() == TK_TIMES;
}

QString KwEMathMLWriter::numberSeparator() const
{
    return QStringLiteral("<mml:mo>*</mml:mo>");
}

QString KwEMathMLWriter::row(const KwETokenList &list) const
{
    return writeList(list, mrowOpen, mrowClose);
}

QString KwEMathMLWriter::writeToken(const KwEToken &token, const QString &previousText,
                                    bool &consumedPrevious) const
{
    consumedPrevious = false;
    const QString text = escapeText(token.text());
    const KwEOptions &o = options();
    switch (token.kind()) {
    case TK_NUMBER:
        // The system locale is read only for a number that has a point.
        if (!text.contains(QLatin1Char('.')))
            return element("mn", text);
        return element("mn", QString(text).replace(QLatin1Char('.'),
                                                   KwLocaleSeparators().decimalPoint()));
    case TK_NUMERAL:
        return element("mn", text);
    case TK_POWER:
        consumedPrevious = true;
        return QLatin1String("<mml:msup>") % mrowOpen % previousText % mrowClose
            % oneElement(writeList(token.exponent())) % QLatin1String("</mml:msup>");
    case TK_SUBSCRIPT:
        consumedPrevious = true;
        return QLatin1String("<mml:msub>") % oneElement(previousText)
            % writeList(token.subscript(), mrowOpen, mrowClose % QLatin1String("</mml:msub>"));
    case TK_FUNCTION:
        return QLatin1String("<mml:mi mathvariant=\"normal\">") % text % QLatin1String("</mml:mi>");
    case TK_INVFUNCTION:
        return QLatin1String("<mml:msup><mml:mrow><mml:mi mathvariant=\"normal\">")
            % escapeText(token.text().left(3))
            % QLatin1String("</mml:mi></mml:mrow><mml:mrow><mml:mo>-</mml:mo><mml:mn>1</mml:mn>"
                            "</mml:mrow></mml:msup>");
    case TK_SQRT:
        return writeList(token.radicand(), QStringLiteral("<mml:msqrt>"), QStringLiteral("</mml:msqrt>"));
    case TK_ROOT:
        return writeList(token.radicand(), QStringLiteral("<mml:mroot><mml:mrow>"),
                         mrowClose % row(token.rootIndex()) % QLatin1String("</mml:mroot>"));
    case TK_ROOTBASE:
        return element("mtext", QStringLiteral("TK_ROOTBASE"));
    case TK_BIGOP:
        return mathMLBigOperator(token, previousText, consumedPrevious);
    case TK_LISTSEP:
        return element("mo", escapeText(QString(KwLocaleSeparators().listSeparator())));
    case TK_UNIT: case TK_TEXT: case TK_QUOTED: case TK_RATIO:
        return element("mtext", text);
    case TK_SYMBOL: case TK_RELATION: case TK_GREEK: case TK_LETTERS: case TK_DEGREE:
    case TK_MARK: case TK_SYMBOL2: case TK_SETLETTER: case TK_SYMBOL3: case TK_CIRCLED:
        return element("mi", text);
    case TK_MODIFIER: {
        const KwEOperator meaning = token.operatorKind();
        const QString accent = meaning == KwEOperator::Bar ? QStringLiteral("-")
            : meaning == KwEOperator::Hat                  ? QStringLiteral("^")
            : meaning == KwEOperator::Dot                  ? QStringLiteral(".")
            : meaning == KwEOperator::DoubleDot            ? QStringLiteral("\u00A8")
                                                           : QString();
        if (accent.isEmpty())
            return QString();
        return QLatin1String("<mml:mover accent=\"true\">") % row(token.accented()) % element("mo", accent)
            % QLatin1String("</mml:mover>");
    }
    case TK_PLUS:
        return QStringLiteral("<mml:mo>+</mml:mo>");
    case TK_MINUS:
        return QStringLiteral("<mml:mo>-</mml:mo>");
    case TK_DIVIDE:
        return QStringLiteral("<mml:mo>/</mml:mo>");
    case TK_TIMES:
        return QStringLiteral("<mml:mo>*</mml:mo>");
    case TK_SPACE:
        return QStringLiteral("<mml:mi>\u00A0</mml:mi>");
    case TK_VECTOR: {
        const QString a = escapeText(token.text().left(1));
        const QString b = escapeText(token.text().right(1));
        const QString over = QLatin1String("<mml:mover accent=\"true\"><mml:mrow><mml:mi>") % a
            % QLatin1String("</mml:mi><mml:mi>") % b % QLatin1String("</mml:mi></mml:mrow><mml:mo>");
        switch (o.DoubleCaps) {
        case 0: return mrowOpen % element("mi", a) % element("mi", b) % mrowClose;
        case 1: return over % QStringLiteral("\u2192</mml:mo></mml:mover>");
        case 2: return over % QLatin1String("_</mml:mo></mml:mover>");
        case 3: return over % QStringLiteral("\u20E1</mml:mo></mml:mover>");
        default: return QString();
        }
    }
    case TK_EQUALS:
        return QStringLiteral("<mml:mo>=</mml:mo>");
    case TK_BOLDVECTOR: {
        const QString bold = QLatin1String("<mml:mrow><mml:mi mathvariant=\"bold\">") % text
            % QLatin1String("</mml:mi></mml:mrow>");
        switch (o.DisplayVect) {
        case 0: return bold;
        case 1:
            return QLatin1String("<mml:munder underaccent=\"false\">") % bold
                % QLatin1String("<mml:mo>_</mml:mo></mml:munder>");
        case 2:
            return QLatin1String("<mml:munder accent=\"true\">") % bold
                % QLatin1String("<mml:mo>~</mml:mo></mml:munder>");
        case 3:
            return QLatin1String("<mml:mover accent=\"true\">") % bold
                % QStringLiteral("<mml:mo>\u2192</mml:mo></mml:mover>");
        default: return QString();
        }
    }
    case TK_GROUP:
        return mathMLGroup(token);
    case TK_FRACTION: case TK_SMALLFRACTION:
        if (token.numerator().isEmpty())
            return QString();
        return element("mfrac", row(token.numerator()) % row(token.denominator()));
    case TK_MATRIX:
        return mathMLStackedRows(token);
    case TK_ARROWRIGHT: case TK_ARROWLEFT: case TK_ARROWBOTH: {
        const QChar arrow(token.kind() == TK_ARROWRIGHT ? 0x2192
                          : token.kind() == TK_ARROWLEFT ? 0x2190 : 0x20E1);
        return QLatin1String("<mml:mover accent=\"true\">") % row(token.accented())
            % element("mo", QString(arrow)) % QLatin1String("</mml:mover>");
    }
    case TK_GREATER:
        return QStringLiteral("<mml:mo>&gt;</mml:mo>");
    case TK_LESS:
        return QStringLiteral("<mml:mo>&lt;</mml:mo>");
    case TK_BRACKETMATRIX:
        return mathMLBracketMatrix(token);
    case TK_ARC:
        return writeList(token.accented(), QStringLiteral("<mml:mover><mml:mrow>"),
                         QStringLiteral("</mml:mrow><mml:mo>\u2312</mml:mo></mml:mover>"));
    case TK_LONGDIV: {
        // The divisor stands before the long-division sign that encloses the dividend.
        const QString division = writeList(token.rightOperand(),
                                           QStringLiteral("<mml:menclose notation=\"longdiv\">"),
                                           QStringLiteral("</mml:menclose>"));
        if (token.leftOperand().isEmpty())
            return division;
        return mrowOpen % row(token.leftOperand()) % division % mrowClose;
    }
    case TK_PERMUTATION:
        return mathMLPermComb(token, QStringLiteral("P"));
    case TK_COMBINATION:
        return mathMLPermComb(token, QStringLiteral("C"));
    default:
        return isConfusedKind(token.kind()) ? element("mtext", QStringLiteral("Confused")) : QString();
    }
}

QString KwEMathMLWriter::mathMLGroup(const KwEToken &token) const
{
    const QString text = token.text();
    QString out;
    if (text == QLatin1String("|,|") || text == QLatin1String("|[,]|")) {
        out = writeList(token.content(), fencedOpen(QStringLiteral("|"), QStringLiteral("|")), fencedClose);
    } else if (text == QLatin1String("[|,|]")) {
        out = writeList(token.content(), fencedOpen(QStringLiteral("\u27E6"), QStringLiteral("\u27E7")),
                        fencedClose);
    } else if (text == QLatin1String(",")) {
        out = row(token.content());
    } else if (text.isEmpty()) {
        out = writeList(token.content());
    } else {
        // A group whose closing bracket is missing ends in "#" or ",": no right fence.
        QString close = text.right(1);
        if (close == QLatin1String("#") || close == QLatin1String(","))
            close.clear();
        out = writeList(token.content(), fencedOpen(text.left(1), close), fencedClose);
    }
    if (token.variant() == 4)
        out = QLatin1String("<mml:mover accent=\"true\">") % oneElement(out)
            % QLatin1String("<mml:mo>-</mml:mo></mml:mover>");
    // Evaluation limits after the closing bracket: the upper limit first, then the lower.
    const KwETokenList &limits = token.limits();
    if (limits.count() == 2)
        out = element("msubsup", oneElement(out) % oneElement(writeAlone(*limits.at(1)))
                                     % oneElement(writeAlone(*limits.at(0))));
    return out;
}

QString KwEMathMLWriter::mathMLLargeSign(const KwEToken &token, const QString &sign,
                                         bool underOver) const
{
    const QString s = QLatin1String("<mml:mo stretchy=\"false\">") % sign % QLatin1String("</mml:mo>");
    if (token.lowerLimit().isEmpty() && token.upperLimit().isEmpty())
        return mrowOpen % s % mrowClose % row(token.operand());
    const char *name = underOver ? "munderover" : "msubsup";
    return mrowOpen % element(name, s % row(token.lowerLimit()) % row(token.upperLimit())) % row(token.operand()) % mrowClose;
}

QString KwEMathMLWriter::mathMLBigOperator(const KwEToken &token, const QString &previousText,
                                           bool &consumedPrevious) const
{
    switch (token.operatorKind()) {
    case KwEOperator::Integral: {
        const int style = options().IntegralStyle;
        if (style != 0 && style != 1) {
            // No limit placement is known: the sign and the operand without limits.
            return mrowOpen % QStringLiteral("<mml:mo stretchy=\"false\">\u222B</mml:mo>") % mrowClose
                % row(token.operand());
        }
        return mathMLLargeSign(token, QStringLiteral("\u222B"), style == 1);
    }
    case KwEOperator::Sum:
        return mathMLLargeSign(token, QStringLiteral("\u2211"), true);
    case KwEOperator::Product:
        return mathMLLargeSign(token, QStringLiteral("\u220F"), true);
    case KwEOperator::Limit:
        return QLatin1String("<mml:munder><mml:mrow><mml:mi mathvariant=\"normal\">lim</mml:mi>"
                             "</mml:mrow>")
            % row(token.lowerLimit()) % QLatin1String("</mml:munder>");
    case KwEOperator::Box:
        return writeList(token.content(), QStringLiteral("<mml:menclose notation=\"box\">"),
                         QStringLiteral("</mml:menclose>"));
    case KwEOperator::Cancel:
        return writeList(token.content(), QStringLiteral("<mml:menclose notation=\"updiagonalstrike\">"),
                         QStringLiteral("</mml:menclose>"));
    case KwEOperator::EvaluationBar:
        consumedPrevious = true;
        return QLatin1String("<mml:msub><mml:mrow>") % previousText
            % QLatin1String("<mml:mo>|</mml:mo></mml:mrow>") % row(token.content())
            % QLatin1String("</mml:msub>");
    default:
        return QString();
    }
}

QString KwEMathMLWriter::mathMLStackedRows(const KwEToken &token) const
{
    const QList<const KwEToken *> rows = stackedRows(token);
    if (rows.isEmpty())
        return QString();
    QString out = QStringLiteral("<mml:mtable>");
    for (const KwEToken *r : rows)
        out += writeList(r->row(0), QStringLiteral("<mml:mtr><mml:mtd>"),
                         QStringLiteral("</mml:mtd></mml:mtr>"));
    return out % QLatin1String("</mml:mtable>");
}

QString KwEMathMLWriter::mathMLBracketMatrix(const KwEToken &token) const
{
    const KwETokenList &cells = token.cells();
    int rowCount = 0;
    int length = 0;
    int columns = cells.kindAt(0) == TK_GROUP ? 1 : 0;
    for (const KwEToken *cell : cells) {
        if (cell->kind() == TK_GROUP) {
            ++length;
        } else if (cell->kind() == TK_SPACE) {
            rowCount = qMax(rowCount, length);
            length = 0;
            ++columns;
        }
    }
    if (cells.kindAt(cells.count() - 1) == TK_SPACE)
        --columns;
    QString out = QStringLiteral("<mml:mrow><mml:mtable>");
    for (int r = 0; r < rowCount; ++r) {
        out += QLatin1String("<mml:mtr>");
        for (int c = 0; c < columns; ++c) {
            // Columns of exactly rowCount cells, one space token between them.
            const KwEToken *cell = cells.at(r + c * (rowCount + 1));
            out += element("mtd", cell ? writeAlone(*cell) : QString());
        }
        out += QLatin1String("</mml:mtr>");
    }
    return out % QLatin1String("</mml:mtable></mml:mrow>");
}

QString KwEMathMLWriter::mathMLPermComb(const KwEToken &token, const QString &letter) const
{
    if (options().PermCombStyle < 0 || options().PermCombStyle > 2)
        return QString();
    return QLatin1String("<mml:msubsup><mml:mrow><mml:mi mathvariant=\"bold\">") % letter
        % QLatin1String("</mml:mi></mml:mrow>") % row(token.rightOperand()) % row(token.leftOperand())
        % QLatin1String("</mml:msubsup>");
}
