// The kinds of the Office Math writer that build structures: scripts, radicals,
// fractions, stacked rows, bracket groups, accents, large operators, bracket
// matrices, permutations and combinations.
#include "equation/export/kwofficemathwriter.h"

#include "equation/layout/kwematrixcells.h"
#include "equation/options/kweoptions.h"
#include "equation/tokens/kwetoken.h"
#include "equation/tokens/kwetokenkind.h"
#include "equation/tokens/kwetokenlist.h"
#include "foundation/number/kwnumberconversion.h"

namespace {

// An opening and closing run tag for markup built by hand or passed to writeList as prefix and
// suffix. The two have to be used as a pair, since nothing checks the balance of the joined
// strings.
const QString runOpen = QStringLiteral("<m:r>");
const QString runClose = QStringLiteral("</m:r>");
// Closes the m:e and the m:d that delimiterOpen leaves open, in that order. Each use of
// delimiterOpen needs this as its suffix, or the fragment ends with unclosed elements.
const QString delimiterClose = QStringLiteral("</m:e></m:d>");

// Takes one UTF-16 unit, so a code above 0xFFFF does not fit. The result is plain text; it still
// has to pass through attributeValue or escapeText before it stands in markup.
QString character(ushort code)
{
    return QString(QChar(code));
}

// The result includes its surrounding quote marks, so callers end their literal at "m:val=" and
// add none themselves. Brackets come from equation text, hence the escaping: "<" becomes "&lt;"
// inside the quotes, and a quote mark in the value cannot end the attribute early.
QString attributeValue(const QString &value)
{
    return QLatin1Char('"') + KwOfficeMathWriter::escapeText(value, true) + QLatin1Char('"');
}

}

// Joins a subscript and a power on the same base into one element. The first writeList opens
// m:sSubSup and writes base and subscript, the second writes the superscript and closes the
// element, so neither half is balanced alone. The base is finished markup and goes in unescaped.
// For x with subscript 1 and power 2, the children are x, 1, 2, the order Office Math expects.
QString KwOfficeMathWriter::writeSubscriptAndPower(const KwEToken &subscript, const KwEToken &power,
                                                  const QString &base) const
{
    // The spans of both tokens stand around the one element, the power's outside as
    // when it took the subscripted base.
    const QString scripts = writeList(subscript.subscript(),
                                      QLatin1String("<m:sSubSup><m:e>") + base
                                          + QLatin1String("</m:e><m:sub><m:r>"),
                                      QStringLiteral("</m:r></m:sub>"))
        + writeList(power.exponent(), QStringLiteral("<m:sup><m:r>"),
                    QStringLiteral("</m:r></m:sup></m:sSubSup>"));
    return styled(power, styled(subscript, scripts));
}

// Writes one structural token into out and returns whether its kind belongs here. previousText is
// the markup already produced for what stands before the token. When a structure wraps that
// markup, consumedPrevious becomes true and the caller has to replace the earlier output instead
// of appending, or the base appears twice. The flag is not set to false here, so the caller must
// do that before the call.
bool KwOfficeMathWriter::writeStructure(const KwEToken &token, const QString &previousText,
                                        bool &consumedPrevious, QString &out) const
{
    switch (token.kind()) {
    // Office Math holds the base inside the script element, while in the token row it comes before
    // the power. The earlier output is therefore moved into m:e: x followed by a power of 2
    // becomes one m:sSup with base x and superscript 2.
    case TK_POWER:
        consumedPrevious = true;
        out = styled(token, writeList(token.exponent(),
                                      QLatin1String("<m:sSup><m:e>") + previousText
                                          + QLatin1String("</m:e><m:sup><m:r>"),
                                      QStringLiteral("</m:r></m:sup></m:sSup>")));
        return true;
    case TK_SUBSCRIPT:
        consumedPrevious = true;
        out = styled(token, writeList(token.subscript(),
                                      QLatin1String("<m:sSub><m:e>") + previousText
                                          + QLatin1String("</m:e><m:sub><m:r>"),
                                      QStringLiteral("</m:r></m:sub></m:sSub>")));
        return true;
    // Just the first three characters of the text form the base, so a text that begins with "sin"
    // gives sin raised to a fixed -1. Anything after them is not written.
    case TK_INVFUNCTION:
        // The function name stands in the base without a run of its own.
        out = styled(token, QLatin1String("<m:sSup><m:e>") + escapeText(token.text().left(3))
                                + QLatin1String("</m:e><m:sup><m:r>-1</m:r></m:sup></m:sSup>"));
        return true;
    // The degree element is present but empty, and degHide keeps Office from showing a placeholder
    // box where the index would be.
    case TK_SQRT:
        out = styled(token,
                     writeList(token.radicand(),
                               QStringLiteral("<m:rad><m:radPr><m:degHide m:val=\"on\"/></m:radPr>"
                                              "<m:deg></m:deg><m:e><m:r>"),
                               QStringLiteral("</m:r></m:e></m:rad>")));
        return true;
    case TK_ROOT:
        // An empty index stays empty: no index 2 is supplied.
        out = styled(token, writeList(token.radicand(),
                                      QLatin1String("<m:rad><m:radPr></m:radPr><m:deg>")
                                          + inRun(token.rootIndex())
                                          + QLatin1String("</m:deg><m:e><m:r>"),
                                      QStringLiteral("</m:r></m:e></m:rad>")));
        return true;
    case TK_FRACTION:
    case TK_SMALLFRACTION:
        // Cleared first because the branch below may assign nothing and styled reads out
        // afterwards. With an empty numerator no m:f is written and the denominator is left out
        // with it.
        out.clear();
        if (!token.numerator().isEmpty()) {
            out = QLatin1String("<m:f><m:num>") + inRun(token.numerator())
                + QLatin1String("</m:num><m:den>") + inRun(token.denominator())
                + QLatin1String("</m:den></m:f>");
        }
        out = styled(token, out);
        return true;
    // This case and the group, modifier and vector cases below do not call styled: their helpers
    // place the token's style themselves, and a second span here would only repeat it.
    case TK_MATRIX:
        out = stackedRowMarkup(token);
        return true;
    case TK_GROUP:
        out = group(token);
        return true;
    case TK_MODIFIER:
        out = modifier(token);
        return true;
    // The three arrows differ just in the combining character set above the content: right arrow
    // U+20D7, left arrow U+20D6, and the two-headed arrow U+20E1 as the remaining case.
    case TK_ARROWRIGHT:
    case TK_ARROWLEFT:
    case TK_ARROWBOTH: {
        const ushort code = token.kind() == TK_ARROWRIGHT ? 0x20D7
            : token.kind() == TK_ARROWLEFT                ? 0x20D6
                                                          : 0x20E1;
        out = styled(token, accent(token, character(code), inRun(token.accented())));
        return true;
    }
    case TK_ARC:
        out = styled(token, writeList(token.accented(),
                                      QStringLiteral("<m:acc><m:accPr></m:accPr><m:e><m:r>"),
                                      QStringLiteral("</m:r></m:e></m:acc>")));
        return true;
    case TK_VECTOR:
        out = vector(token);
        return true;
    case TK_BOLDVECTOR:
        out = boldVector(token);
        return true;
    case TK_BIGOP:
        switch (token.operatorKind()) {
        case KwEOperator::Integral:
            out = officeMathIntegral(token);
            break;
        case KwEOperator::Sum:
            out = officeMathSum(token);
            break;
        case KwEOperator::Product:
            out = officeMathProduct(token);
            break;
        case KwEOperator::Limit:
            out = officeMathLimit(token);
            break;
        case KwEOperator::Box:
            out = officeMathBox(token);
            break;
        case KwEOperator::Cancel:
            out = strikeOut(token);
            break;
        // The one large operator that takes over the earlier output. It needs consumedPrevious for
        // the same reason as the scripts above: evaluationBar copies previousText into its own
        // element.
        case KwEOperator::EvaluationBar:
            consumedPrevious = true;
            out = evaluationBar(token, previousText);
            break;
        // An operator kind without markup writes nothing, yet the function still returns true, so
        // the caller regards the token as handled.
        default:
            out.clear();
            break;
        }
        return true;
    case TK_BRACKETMATRIX:
        out = officeMathBracketMatrix(token);
        return true;
    case TK_LONGDIV:
        out = longDivision(token);
        return true;
    case TK_PERMUTATION:
        out = permComb(token, QStringLiteral("P"));
        return true;
    case TK_COMBINATION:
        out = permComb(token, QStringLiteral("C"));
        return true;
    // Neither out nor consumedPrevious has been touched at this point, so the caller can go on to
    // handle the kind itself.
    default:
        return false;
    }
}

// Puts the whole list into a single run, not one run for each token. Structures inside the list
// then stand within that run.
QString KwOfficeMathWriter::inRun(const KwETokenList &list) const
{
    return writeList(list, runOpen, runClose);
}

// Office Math takes the look of a structure's own strokes and signs from its control properties.
// The element stays empty and the style spans stand around it, which is how this writer passes on
// font and colour. It belongs inside the structure's property element.
QString KwOfficeMathWriter::controlProperties(const KwEToken &token) const
{
    return htmlStyleOpen(token) + QLatin1String("<m:ctrlPr></m:ctrlPr>") + htmlStyleClose(token);
}

// The character is plain text and is escaped here; content is finished markup and goes in as it
// is, so callers must have escaped it or built it with writeList.
QString KwOfficeMathWriter::accent(const KwEToken &token, const QString &character,
                                   const QString &content) const
{
    return QLatin1String("<m:acc><m:accPr><m:chr m:val=") + attributeValue(character)
        + QLatin1String("/>") + controlProperties(token) + QLatin1String("</m:accPr><m:e>")
        + content + QLatin1String("</m:e></m:acc>");
}

// Returns an unfinished element, meant as the prefix of a writeList call with delimiterClose as
// its suffix. Both characters are written even when empty, because Office Math falls back to round
// brackets if the elements are missing. An empty value draws no bracket on that side.
QString KwOfficeMathWriter::delimiterOpen(const KwEToken &token, const QString &begin,
                                          const QString &end) const
{
    return QLatin1String("<m:d><m:dPr>") + htmlStyleOpen(token)
        + QLatin1String("<m:begChr m:val=") + attributeValue(begin)
        + QLatin1String("/><m:endChr m:val=") + attributeValue(end)
        + QLatin1String("/><m:ctrlPr></m:ctrlPr>") + htmlStyleClose(token)
        + QLatin1String("</m:dPr><m:e>");
}

// Picks the brackets from the group's text, which holds the opening and closing parts around a
// comma. "(,)" gives "(" and ")" from its first and last characters. Texts that those two
// characters cannot describe are handled before the general case.
QString KwOfficeMathWriter::groupBody(const KwEToken &token) const
{
    const QString &text = token.text();
    if (text == QLatin1String("|,|") || text == QLatin1String("|[,]|"))
        return writeList(token.content(), delimiterOpen(token, QStringLiteral("|"),
                                                        QStringLiteral("|")),
                         delimiterClose);
    // The general case would take "[" and "]" from this text and lose the inner bars, so the
    // double square brackets are named by their own characters.
    if (text == QLatin1String("[|,|]"))
        return writeList(token.content(),
                         delimiterOpen(token, character(0x27E6), character(0x27E7)),
                         delimiterClose);
    // Neither side has a bracket, so the content goes out without a delimiter. This must come
    // before the general case, where a lone comma would pass the length test below and be drawn as
    // the closing bracket.
    if (text == QLatin1String(","))
        return inRun(token.content());
    // The group pass writes the opening and the closing text around a comma; an
    // invisible opening bracket leaves the comma first, a missing closing bracket
    // leaves it last (or "#"). Neither comma is a bracket to draw.
    QString begin = text.left(1);
    // Worked cases: ",)" gives an empty opening and ")"; "(," and "(#" both give "(" and a blank
    // closing character. An empty text, as an overlined group has, gives two empty sides.
    QString end = text.right(1);
    if (begin == QLatin1String(","))
        begin.clear();
    if (text.size() > 1 && (end == QLatin1String("#") || end == QLatin1String(",")))
        end = QStringLiteral(" ");
    return writeList(token.content(), delimiterOpen(token, begin, end), delimiterClose);
}

// Builds the group from the inside out: the bracketed body, then the overline if there is one,
// then the scripts. Overlining after the scripts were added would draw the line over them too.
QString KwOfficeMathWriter::group(const KwEToken &token) const
{
    const QString open = htmlStyleOpen(token);
    const QString close = htmlStyleClose(token);
    QString body = groupBody(token);
    // An overlined group (its text is empty) is the accent over an empty delimiter;
    // with scripts the overlined group as a whole is their base.
    if (token.variant() == 4)
        body = accent(token, character(0x0305), body);
    // Limits are written just when there are exactly two: entry 0 is the superscript and entry 1
    // the subscript. They are read in reverse because m:sub has to come before m:sup. With any
    // other count the group goes out without scripts.
    const KwETokenList &limits = token.limits();
    if (limits.count() != 2)
        return open + body + close;
    // The span around the script element and the one around its base nest inside
    // each other, so the fragment stays well-formed markup.
    return open + QLatin1String("<m:sSubSup><m:sSubSupPr>") + controlProperties(token)
        + QLatin1String("</m:sSubSupPr><m:e>") + open + body + close
        + QLatin1String("</m:e><m:sub>") + writeAlone(*limits.at(1))
        + QLatin1String("</m:sub><m:sup>") + writeAlone(*limits.at(0))
        + QLatin1String("</m:sup></m:sSubSup>") + close;
}

// Sets a mark over the content, chosen by the operator kind: overline, circumflex, one dot or two
// dots. A kind outside these four returns an empty string, and the content is dropped with the
// mark.
QString KwOfficeMathWriter::modifier(const KwEToken &token) const
{
    // No span around the accent: its control properties carry the style.
    const QString content = inRun(token.accented());
    switch (token.operatorKind()) {
    case KwEOperator::Bar:
        return accent(token, character(0x0305), content);
    case KwEOperator::Hat:
        // No character element: the Office Math default accent, the circumflex.
        return QLatin1String("<m:acc><m:accPr>") + controlProperties(token)
            + QLatin1String("</m:accPr><m:e>") + content + QLatin1String("</m:e></m:acc>");
    case KwEOperator::Dot:
        return accent(token, character(0x0307), content);
    case KwEOperator::DoubleDot:
        return accent(token, character(0x0308), content);
    default:
        return QString();
    }
}

// Names a vector by its two end letters: a text of "A,B" gives "AB", and whatever stands between
// is not written. The letters are cut out before escaping, since cutting afterwards could split an
// entity such as "&amp;".
QString KwOfficeMathWriter::vector(const KwEToken &token) const
{
    const QString &text = token.text();
    const QString letters =
        text.isEmpty() ? QString() : escapeText(text.left(1) + text.right(1));
    QString markup;
    // The option picks plain letters in a run, a right arrow, an overline or a two-headed arrow.
    // With any other value just the style spans remain.
    switch (options().DoubleCaps) {
    case 0: markup = runOpen + letters + runClose; break;
    case 1: markup = accent(token, character(0x20D7), letters); break;
    case 2: markup = accent(token, character(0x0305), letters); break;
    case 3: markup = accent(token, character(0x20E1), letters); break;
    default: break;
    }
    return htmlStyleOpen(token) + markup + htmlStyleClose(token);
}

// Unlike vector, this writes the whole text. Bold comes from an HTML tag around the escaped text,
// so the tag must be added after escaping or it would show as literal characters.
QString KwOfficeMathWriter::boldVector(const KwEToken &token) const
{
    const QString bold = QLatin1String("<b>") + escapeText(token.text()) + QLatin1String("</b>");
    QString markup;
    switch (options().DisplayVect) {
    case 0:
        markup = runOpen + bold + runClose;
        break;
    case 1:
        // A bar without a position element: the Office Math default, below.
        markup = QLatin1String("<m:bar><m:barPr>") + controlProperties(token)
            + QLatin1String("</m:barPr><m:e>") + bold + QLatin1String("</m:e></m:bar>");
        break;
    // U+0330 is the combining tilde below, so this style puts the mark under the letter, while the
    // arrow of the next one stands above it.
    case 2: markup = accent(token, character(0x0330), bold); break;
    case 3: markup = accent(token, character(0x20D7), bold); break;
    default: break;
    }
    return htmlStyleOpen(token) + markup + htmlStyleClose(token);
}

// Writes a stack as a matrix of one centred column. Each entry of stackedRows becomes one m:mr
// with a single cell, so the fixed count of 1 holds however many rows there are. Without rows no
// m:m is written, as a matrix needs at least one.
QString KwOfficeMathWriter::stackedRowMarkup(const KwEToken &token) const
{
    QString out = htmlStyleOpen(token);
    const QList<const KwEToken *> rows = stackedRows(token);
    if (!rows.isEmpty()) {
        out += QLatin1String("<m:m><m:mPr><m:mcs><m:mc><m:mcPr><m:count m:val=\"1\"/>"
                             "<m:mcJc m:val=\"center\"/></m:mcPr></m:mc></m:mcs></m:mPr>");
        for (const KwEToken *row : rows) {
            out += QLatin1String("<m:mr><m:e>") + inRun(row->matrixFirstRow())
                + QLatin1String("</m:e></m:mr>");
        }
        out += QLatin1String("</m:m>");
    }
    return out + htmlStyleClose(token);
}

// For 84 divided by 7, leftOperand is 7 and stands in a run of its own, and rightOperand is 84 and
// stands in the box. Both share one style span.
QString KwOfficeMathWriter::longDivision(const KwEToken &token) const
{
    // Office Math has no long division: the divisor comes first, then the dividend
    // under a box that keeps only its top and left sides, the bracket of the written
    // method.
    return htmlStyleOpen(token) + inRun(token.leftOperand())
        + writeList(token.rightOperand(),
                    QStringLiteral("<m:borderBox><m:borderBoxPr><m:hideBot m:val=\"on\"/>"
                                   "<m:hideRight m:val=\"on\"/></m:borderBoxPr><m:e><m:r>"),
                    QStringLiteral("</m:r></m:e></m:borderBox>"))
        + htmlStyleClose(token);
}

// Writes "P" or "C" with its two numbers in the layout the option asks for. For 5 objects taken 2
// at a time, with 5 as the left operand and 2 as the right, r1 is 5 and r0 is 2.
QString KwOfficeMathWriter::permComb(const KwEToken &token, const QString &letter) const
{
    const QString ctrl = controlProperties(token);
    const QString base = htmlStyleOpen(token) + QLatin1String("<b>") + letter
        + QLatin1String("</b>") + htmlStyleClose(token);
    const QString r0 = inRun(token.rightOperand());
    const QString r1 = inRun(token.leftOperand());
    // The tail shared by the two prescript styles. It closes an m:sPre it did not open, so it can
    // follow only the openings written in cases 1 and 2.
    const QString subscripted = QLatin1String("<m:e><m:sSub><m:sSubPr>") + ctrl
        + QLatin1String("</m:sSubPr><m:e>") + base + QLatin1String("</m:e><m:sub>") + r0
        + QLatin1String("</m:sub></m:sSub></m:e></m:sPre>");
    switch (options().PermCombStyle) {
    // Both numbers stand after the letter: 2 as its subscript and 5 as its superscript.
    case 0:
        return QLatin1String("<m:sSubSup><m:sSubSupPr>") + ctrl
            + QLatin1String("</m:sSubSupPr><m:e>") + base + QLatin1String("</m:e><m:sub>") + r0
            + QLatin1String("</m:sub><m:sup>") + r1 + QLatin1String("</m:sup></m:sSubSup>");
    // The 5 stands low before the letter and the 2 low after it. An m:sPre has two script places,
    // so the unused upper one gets a non-breaking space to avoid an empty placeholder. The entity
    // is HTML, not plain XML, which suits the clipboard form.
    case 1:
        return QLatin1String("<m:sPre><m:sPrePr>") + ctrl + QLatin1String("</m:sPrePr><m:sub>")
            + r1 + QLatin1String("</m:sub><m:sup>&nbsp;</m:sup>") + subscripted;
    // As case 1, but the 5 stands high before the letter and the blank fills the lower place.
    case 2:
        return QLatin1String("<m:sPre><m:sPrePr>") + ctrl + QLatin1String("</m:sPrePr><m:sup>")
            + r1 + QLatin1String("</m:sup><m:sub>&nbsp;</m:sub>") + subscripted;
    default:
        return QString();
    }
}

// Shared frame for integral, sum and product. location is "subSup" for limits beside the sign or
// "undOvr" for limits below and above it. An empty sign leaves out the character element, so that
// the Office Math default applies.
QString KwOfficeMathWriter::nary(const KwEToken &token, const QString &location,
                                 const QString &sign) const
{
    QString out = QLatin1String("<m:nary><m:naryPr><m:limLoc m:val=") + attributeValue(location)
        + QLatin1String("/>");
    if (!sign.isEmpty())
        out += QLatin1String("<m:chr m:val=") + attributeValue(sign) + QLatin1String("/>");
    // The limits are hidden just when both are empty. If one is filled, as in a sum with i=1 below
    // and nothing above, neither hide flag is written and both lists go through writeList.
    const bool hidden = token.lowerLimit().isEmpty() && token.upperLimit().isEmpty();
    if (hidden)
        out += QLatin1String("<m:subHide m:val=\"on\"/><m:supHide m:val=\"on\"/>");
    out += controlProperties(token) + QLatin1String("</m:naryPr>");
    if (hidden) {
        // The hidden limits still get their empty elements, so that m:sub, m:sup and m:e are all
        // present as the children of m:nary.
        out += QLatin1String("<m:sub></m:sub><m:sup></m:sup>");
    } else {
        out += writeList(token.lowerLimit(), QStringLiteral("<m:sub><m:r>"),
                         QStringLiteral("</m:r></m:sub>"));
        out += writeList(token.upperLimit(), QStringLiteral("<m:sup><m:r>"),
                         QStringLiteral("</m:r></m:sup>"));
    }
    out += writeList(token.operand(), QStringLiteral("<m:e><m:r>"), QStringLiteral("</m:r></m:e>"));
    return out + QLatin1String("</m:nary>");
}

// The option decides where the limits go: 0 beside the sign, 1 below and above it. Any other value
// returns an empty string, so the operand is left out as well.
QString KwOfficeMathWriter::officeMathIntegral(const KwEToken &token) const
{
    // No sign element: the Office Math default n-ary sign is the integral.
    switch (options().IntegralStyle) {
    case 0: return nary(token, QStringLiteral("subSup"), QString());
    case 1: return nary(token, QStringLiteral("undOvr"), QString());
    default: return QString();
    }
}

// Sum and product ignore the integral's placement option: their limits stand below and above the
// sign in every case.
QString KwOfficeMathWriter::officeMathSum(const KwEToken &token) const
{
    return nary(token, QStringLiteral("undOvr"), character(0x2211));
}

QString KwOfficeMathWriter::officeMathProduct(const KwEToken &token) const
{
    return nary(token, QStringLiteral("undOvr"), character(0x220F));
}

// Sets "lim" as the base with the approach expression below it. Office Math shows letters in
// italics by default, so the run asks for the plain style to keep the word upright.
QString KwOfficeMathWriter::officeMathLimit(const KwEToken &token) const
{
    // The expression under the limit is no child: it follows as the next tokens.
    return QLatin1String("<m:limLow><m:limLowPr>") + controlProperties(token)
        + QLatin1String("</m:limLowPr><m:e>") + htmlStyleOpen(token)
        + QLatin1String("<m:r><m:rPr><m:scr m:val=\"roman\"/><m:sty m:val=\"p\"/></m:rPr>lim</m:r>")
        + htmlStyleClose(token) + QLatin1String("</m:e><m:lim>") + inRun(token.lowerLimit())
        + QLatin1String("</m:lim></m:limLow>");
}

// Writes the token's first row in a frame. No hide flags are set, so all four sides are drawn, in
// contrast to strikeOut, which uses the same element.
QString KwOfficeMathWriter::officeMathBox(const KwEToken &token) const
{
    return QLatin1String("<m:borderBox><m:borderBoxPr>") + controlProperties(token)
        + QLatin1String("</m:borderBoxPr><m:e>") + inRun(token.row(0))
        + QLatin1String("</m:e></m:borderBox>");
}

// The content is the token's first row, as for the box. The four hide flags belong together: with
// one missing, that side of the frame would show beside the stroke.
QString KwOfficeMathWriter::strikeOut(const KwEToken &token) const
{
    // A border box with every side hidden and the one stroke the drawing makes, from
    // the top left to the bottom right.
    return QLatin1String("<m:borderBox><m:borderBoxPr><m:hideTop m:val=\"on\"/>"
                         "<m:hideBot m:val=\"on\"/><m:hideLeft m:val=\"on\"/>"
                         "<m:hideRight m:val=\"on\"/><m:strikeTLBR m:val=\"on\"/>")
        + controlProperties(token) + QLatin1String("</m:borderBoxPr><m:e>") + inRun(token.row(0))
        + QLatin1String("</m:e></m:borderBox>");
}

// For x squared evaluated at 1, previousText is the markup of x squared and the lower limit is 1:
// the square stands before a closing bar with 1 as the bar's subscript. The empty opening
// character must be written, or Office Math would draw its default "(". previousText is finished
// markup and is not escaped again.
QString KwOfficeMathWriter::evaluationBar(const KwEToken &token, const QString &previousText) const
{
    // The previous output in a delimiter that only closes, with "|", subscripted by
    // the evaluation point.
    return writeList(token.lowerLimit(),
                     QLatin1String("<m:sSub><m:e><m:d><m:dPr><m:begChr m:val=\"\"/>"
                                   "<m:endChr m:val=\"|\"/><m:ctrlPr></m:ctrlPr></m:dPr><m:e>")
                         + previousText + QLatin1String("</m:e></m:d></m:e><m:sub><m:r>"),
                     QStringLiteral("</m:r></m:sub></m:sSub>"));
}

QString KwOfficeMathWriter::officeMathBracketMatrix(const KwEToken &token) const
{
    const KwETokenList &cells = token.cells();
    // Each separator run starts a column of the count, so cells that end in one count an
    // empty column more; the rows hold only the columns with cells.
    const KwEMatrixCells placed = KwEMatrixCells::place(cells);
    // A first column of length 0 comes from a separator standing before any cell, and it is not
    // counted: lengths 0, 1, 1 give 2 columns, lengths 1, 1 also give 2. Reading front() requires
    // that place returned at least one column.
    const int columns = int(placed.columns.size()) - (placed.columns.front().length == 0 ? 1 : 0);
    // All columns share the one centred column description.
    QString out = QLatin1String("<m:m><m:mPr><m:mcs><m:mc><m:mcPr><m:count m:val=\"")
        + numberToText(columns)
        + QLatin1String("\"/><m:mcJc m:val=\"center\"/></m:mcPr></m:mc></m:mcs>")
        + controlProperties(token) + QLatin1String("</m:mPr>");
    for (const QList<const KwEToken *> &row : matrixRows(cells)) {
        out += QLatin1String("<m:mr>");
        for (const KwEToken *cell : row) {
            out += QLatin1String("<m:e>");
            // A null entry marks a place without a cell. Its m:e is written all the same, because
            // Office Math assigns cells to columns by order and a skipped one would shift the rest
            // of the row to the left.
            if (cell) {
                // A group brings its own delimiter or script element and stands directly in the
                // cell; a token of any other kind is put in a run. The same test guards the
                // opening and the closing tag, so the two stay paired.
                const bool isGroup = cell->kind() == TK_GROUP;
                if (!isGroup)
                    out += runOpen;
                out += writeAlone(*cell);
                if (!isGroup)
                    out += runClose;
            }
            out += QLatin1String("</m:e>");
        }
        out += QLatin1String("</m:mr>");
    }
    return out + QLatin1String("</m:m>");
}
