#include "equation/export/kwofficemathwriter.h"

#include "equation/engine/kwequationengine.h"
#include "equation/layout/kwelayoutrules.h"
#include "equation/options/kweoptions.h"
#include "equation/tokens/kwetoken.h"
#include "equation/tokens/kwetokenkind.h"
#include "equation/tokens/kwetokenlist.h"
#include "foundation/number/kwlocaleseparators.h"
#include "foundation/number/kwnumberconversion.h"

#include <QtCore/QLocale>
#include <QtCore/QVector>

#include <cmath>

namespace {

bool isMarkupCharacter(uint c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF)
        || (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// Upright run properties. The line break inside the Greek run's first element is the
// only one the dialect has; the span in that run closes inside it, so it nests.
const QString greekRunOpen = QStringLiteral(
    "<m:r><span><m:rPr><m:scr\n m:val=\"roman\"/><m:sty m:val=\"p\"/></m:rPr>");
const QString romanRunOpen =
    QStringLiteral("<m:r><m:rPr><m:scr m:val=\"roman\"/><m:sty m:val=\"p\"/></m:rPr>");
const QString doubleStruckRunOpen =
    QStringLiteral("<m:r><m:rPr><m:scr m:val=\"double-struck\"/><m:sty m:val=\"p\"/></m:rPr>");
const QString scriptRunOpen =
    QStringLiteral("<m:r><m:rPr><m:scr m:val=\"script\"/><m:sty m:val=\"i\"/></m:rPr>");

// The plain letter of a number-set letter, "" for any other text.
QString setLetter(const QString &text)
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
                return QString(QLatin1Char(row.letter));
        }
    }
    return QString();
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

}

KwOfficeMathWriter::KwOfficeMathWriter(const KwEOptions &options,
                                       const QList<KwTextStyle> &pieceStyles, double scale)
    : KwEWriter(options), m_pieceStyles(pieceStyles),
      // A scale of zero or less would write sizes of "inf" or below zero.
      m_scale(std::isfinite(scale) && scale > 0 ? scale : 1.0)
{
}

QString KwOfficeMathWriter::write(const KwEquationEngine &engine, double scale)
{
    return KwOfficeMathWriter(engine.options(), engine.fonts(), scale).writeList(engine.tokens());
}

QString KwOfficeMathWriter::escapeText(const QString &text, bool attribute)
{
    QString out;
    out.reserve(text.size());
    const QVector<uint> characters = text.toUcs4();
    for (uint c : characters) {
        switch (c) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"':
            out += attribute ? QLatin1String("&quot;") : QLatin1String("\"");
            break;
        case '\'':
            out += attribute ? QLatin1String("&#39;") : QLatin1String("'");
            break;
        default:
            if (isMarkupCharacter(c))
                out += QString::fromUcs4(&c, 1);
        }
    }
    return out;
}

QString KwOfficeMathWriter::htmlStyleOpen(const KwEToken &token) const
{
    if (token.pieceIndex == -1)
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
    if (token.pieceIndex == -1)
        return QString();
    const QFont font = token.fontAndColor(options(), m_pieceStyles, false).first;
    QString close = QStringLiteral("</span>");
    if (font.italic())
        close += QLatin1String("</i>");
    if (font.bold())
        close += QLatin1String("</b>");
    return close;
}

QString KwOfficeMathWriter::styled(const KwEToken &token, const QString &markup) const
{
    return htmlStyleOpen(token) + markup + htmlStyleClose(token);
}

QString KwOfficeMathWriter::run(const KwEToken &token, const QString &content) const
{
    return styled(token, QLatin1String("<m:r>") + content + QLatin1String("</m:r>"));
}

QString KwOfficeMathWriter::writeToken(const KwEToken &token, const QString &previousText,
                                       bool &consumedPrevious) const
{
    consumedPrevious = false;
    const int kind = token.kind();
    if (isConfusedKind(kind))
        return QStringLiteral("<m:r>Confused</m:r>");
    QString out;
    if (writeStructure(token, previousText, consumedPrevious, out))
        return out;

    const QString text = escapeText(token.text());
    switch (kind) {
    case TK_NUMBER:
        return run(token, QString(text).replace(QLatin1Char('.'),
                                                KwLocaleSeparators().decimalPoint()));
    case TK_FUNCTION:
    case TK_UNIT:
    case TK_SYMBOL:
    case TK_RELATION:
    case TK_TIMES: // its own text, whatever the multiplication style
    case TK_TEXT:
    case TK_QUOTED:
    case TK_LETTERS:
    case TK_NUMERAL:
    case TK_MARK:
    case TK_SYMBOL2:
    case TK_RATIO:
    case TK_CIRCLED:
        return run(token, text);
    case TK_ROOTBASE:
        return QStringLiteral("TK_ROOTBASE");
    case TK_LISTSEP:
        return run(token, QString(KwLocaleSeparators().listSeparator()));
    case TK_GREEK:
        return styled(token, greekRunOpen + text + QLatin1String("</span></m:r>"));
    case TK_PLUS:
        return run(token, QStringLiteral("+"));
    case TK_MINUS:
        return run(token, QStringLiteral("-"));
    case TK_DIVIDE:
        return run(token, QStringLiteral("/"));
    case TK_SPACE:
        return run(token, QStringLiteral("&nbsp;"));
    case TK_TABMARK:
        // A tab gap between two equations stays a gap, never running them together.
        return run(token, QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;"));
    case TK_EQUALS:
        return run(token, QStringLiteral("="));
    case TK_GREATER:
        return run(token, QStringLiteral("&gt;"));
    case TK_LESS:
        return run(token, QStringLiteral("&lt;"));
    case TK_DEGREE:
        // The lexer leaves the typed "`" or "o"; layout shows the degree sign in its
        // place, and so does the export, laid out or not.
        return styled(token, romanRunOpen + QChar(0x00B0) + QLatin1String("</m:r>"));
    case TK_SETLETTER:
        return styled(token, doubleStruckRunOpen + setLetter(token.text())
                                 + QLatin1String("</m:r>"));
    case TK_SYMBOL3:
        // The symbol table gives the characters themselves; the letters are the
        // codes older option sets used for them.
        if (token.text() == QLatin1String("l") || token.text() == QString(QChar(0x2113)))
            return styled(token, scriptRunOpen + QLatin1String("l</m:r>"));
        if (token.text() == QLatin1String("m") || token.text() == QString(QChar(0x2213)))
            return run(token, QString(QChar(0x2213)));
        // A symbol of a user's own list would otherwise vanish from the export.
        return text.isEmpty() ? styled(token, QString()) : run(token, text);
    default:
        // TK_NONE, TK_HARDSPACE, the brackets, tab marks, bars, removed tokens, and
        // numbers that name no kind.
        return QString();
    }
}
