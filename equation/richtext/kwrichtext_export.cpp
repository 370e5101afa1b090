/*
 * Writes the lines of the last import in several notations. A KwTextLine strings together the
 * output of its runs, and KwRichText joins the lines with the break of the notation and adds what
 * must surround them. The two display forms of LaTeX share displayLaTeX, which picks the block for
 * several lines.
 */
#include "equation/export/kwelatexwriter.h"
#include "equation/richtext/kwaebase.h"
#include "equation/richtext/kwaeequationstring.h"
#include "equation/richtext/kwrichtext.h"

namespace {

const QString latexBreak = QStringLiteral(" \\\\ ");
// Every element of the fragment carries the prefix the embedding document binds.
const QString mathMLBreak = QStringLiteral("<mml:mspace linebreak=\"newline\"/>");

// The line's export method is passed as a member pointer, so one loop serves several notations.
// The separator stands between lines only: one line comes out bare, and no lines give an empty
// string.
QString joined(const QList<KwTextLine *> &lines, QString (KwTextLine::*line)() const,
               const QString &separator)
{
    QString out;
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0)
            out += separator;
        out += (lines.at(i)->*line)();
    }
    return out;
}

// Several lines go in a block where the line break takes effect: lines that line up
// their equals signs on screen are aligned at them, others are centred as gathered.
QString displayLaTeX(const QList<KwTextLine *> &lines, bool alignEquals)
{
    if (lines.size() < 2)
        return joined(lines, &KwTextLine::exportLaTeX, latexBreak);
    if (alignEquals) {
        QString body;
        bool someMarked = false;
        for (int i = 0; i < lines.size(); ++i) {
            bool marked = false;
            if (i > 0)
                body += latexBreak;
            // With "y = 2x" above "= 6", both lines get their "&" before the equals sign. A single
            // marked line is enough for the aligned block.
            body += lines.at(i)->exportLaTeXMarkingRelation(marked);
            someMarked = someMarked || marked;
        }
        if (someMarked)
            return QStringLiteral("\\begin{aligned}") + body + QStringLiteral("\\end{aligned}");
    }
    // Reached when alignment is off or no line had a sign to mark; the body built above is then
    // dropped, as it has no "&" to align at.
    return QStringLiteral("\\begin{gathered}") + joined(lines, &KwTextLine::exportLaTeX, latexBreak)
        + QStringLiteral("\\end{gathered}");
}

}

QString KwTextLine::exportText() const
{
    QString out;
    for (KwAEBase *run : m_runs)
        out += run->text();
    return out;
}

QString KwTextLine::exportLaTeX() const
{
    QString out;
    for (KwAEBase *run : m_runs)
        out += run->toLaTeX();
    return out;
}

// At most the first run is marked, so a later equation in the line adds no second "&". On the
// early return marked stays false, which displayLaTeX counts on.
QString KwTextLine::exportLaTeXMarkingRelation(bool &marked) const
{
    marked = false;
    // Only an equation that starts its line lines up with the others, as on screen.
    auto *first = m_runs.isEmpty() ? nullptr : dynamic_cast<KwAEEquationString *>(m_runs.first());
    if (!first || !first->equation().takesPartInAlignment())
        return exportLaTeX();
    QString out = first->toLaTeXMarkingRelation(marked);
    for (int i = 1; i < m_runs.size(); ++i)
        out += m_runs.at(i)->toLaTeX();
    return out;
}

QString KwTextLine::exportStarMath() const
{
    QString out;
    for (KwAEBase *run : m_runs)
        out += run->toStarMath();
    return out;
}

QString KwTextLine::exportMathML() const
{
    QString out;
    for (KwAEBase *run : m_runs) {
        // The group makes an equation one unit beside its neighbours; text runs go in as they are.
        if (dynamic_cast<KwAEEquationString *>(run))
            out += QStringLiteral("<mml:mrow>") + run->toMathML() + QStringLiteral("</mml:mrow>");
        else
            out += run->toMathML();
    }
    return out;
}

QString KwTextLine::exportOfficeMath(double zoom) const
{
    QString out;
    for (KwAEBase *run : m_runs)
        out += run->toOfficeMath(zoom);
    return out;
}

QString KwRichText::exportText() const
{
    // One line of text per line of the entry, as it was typed.
    return joined(m_lines, &KwTextLine::exportText, QStringLiteral("\n"));
}

// A copy pasted into a document says first what its preamble must add.
QString KwRichText::exportLaTeX() const
{
    const QString body = QStringLiteral("\\begin{equation}")
        + displayLaTeX(m_lines, m_options.alignEquals()) + QStringLiteral("\\end{equation}");
    // The note is worked out from the finished body, so that it can take the surrounding blocks
    // into account too.
    return KwELaTeXWriter::needsNote(body) + body;
}

QString KwRichText::exportUnwrappedLaTeX() const
{
    // Lines are joined with bare breaks and no block or "&", leaving the surroundings to whoever
    // embeds the result.
    const QString body = joined(m_lines, &KwTextLine::exportLaTeX, latexBreak);
    return KwELaTeXWriter::needsNote(body) + body;
}

QString KwRichText::exportMoodle() const
{
    QString out = QStringLiteral("$$ ") + displayLaTeX(m_lines, m_options.alignEquals())
        + QStringLiteral(" $$");
    // Replaced in the finished text, so that all lines are covered at once.
    out.replace(QStringLiteral("\\operatorname"), QStringLiteral("\\mathrm"));
    return out;
}

QString KwRichText::exportStarMath() const
{
    // The spaces keep the keyword apart from the words on either side.
    return joined(m_lines, &KwTextLine::exportStarMath, QStringLiteral(" newline "));
}

QString KwRichText::exportMathML() const
{
    return joined(m_lines, &KwTextLine::exportMathML, mathMLBreak);
}

QString KwRichText::exportOfficeMath() const
{
    QString out = QStringLiteral("<m:oMathPara>");
    for (int i = 0; i < m_lines.size(); ++i) {
        out += QStringLiteral("<m:oMath>") + m_lines.at(i)->exportOfficeMath(m_zoom);
        // The break goes inside the element of the line it ends, and the last line has none: three
        // lines carry two breaks.
        if (i + 1 < m_lines.size())
            out += QStringLiteral("<m:r><br></m:r>");
        out += QStringLiteral("</m:oMath>");
    }
    return out + QStringLiteral("</m:oMathPara><norvane>");
}
