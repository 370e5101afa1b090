#pragma once

#include "equation/export/kwewriter.h"

#include <QtCore/QStringList>

class KwEquationEngine;

// Writes an equation's token tree as a LaTeX fragment (no math delimiters, no
// preamble). The output needs amsmath and amssymb where the equation uses their
// commands (\operatorname, \boxed, \mathbb); what else it needs preambleNeeds names.
// Functions are operators TeX spaces: "\cos A" or "\operatorname{cosec} x", never
// inside braces of their own.
class KwELaTeXWriter : public KwEWriter
{
public:
    explicit KwELaTeXWriter(const KwEOptions &options);

    // The engine's top-level row with the engine's own options.
    static QString write(const KwEquationEngine &engine);
    // As write, with an alignment tab "&" before the first relation sign of the row,
    // where lines that line up at their equals signs meet; marked tells whether the
    // row has one.
    static QString writeMarkingRelation(const KwEquationEngine &engine, bool &marked);

    QString writeToken(const KwEToken &token, const QString &previousText,
                       bool &consumedPrevious) const override;

    static QString latexSymbol(const QString &text);
    // The preamble lines, beyond amsmath and amssymb, that written LaTeX needs: the cancel
    // package for \cancel, a declaration for each symbol kept as its own character.
    static QStringList preambleNeeds(const QString &latex);
    // The needs of latex as comment lines ("% needs " and the preamble line), each ended by
    // a line break, to stand before a copy; empty when it needs nothing more.
    static QString needsNote(const QString &latex);
    // One bracket character as the opening or closing half of a group.
    static QString latexBracket(const QString &character, bool opening);
    // Text as LaTeX shows it in math mode: the characters LaTeX reserves become the
    // commands that print them, every symbol its command, other characters beyond
    // ASCII text.
    static QString escapeText(const QString &text);
    // Words as text inside maths: "\text{...}" runs, with each symbol the writer knows
    // between them as its command.
    static QString textRun(const QString &text);
    // a followed by b, with a blank where b would otherwise lengthen a control word
    // that a ends with ("\times" + "cm").
    static QString join(const QString &a, const QString &b);
    static bool needsBlank(const QString &a, const QString &b);

protected:
    void appendOutput(QString &result, const QString &piece) const override;

private:
    QString script(const QString &base, QChar op, const QString &argument) const;
    QString latexGroup(const KwEToken &token) const;
    QString latexBigOperator(const KwEToken &token, const QString &previousText,
                             bool &consumedPrevious) const;
    QString latexLimits(const KwEToken &token) const;
    QString latexIntegral(const KwEToken &token) const;
    QString latexStackedRows(const KwEToken &token) const;
    QString latexBracketMatrix(const KwEToken &token) const;
    QString latexPermComb(const KwEToken &token, const QString &letter) const;
};
