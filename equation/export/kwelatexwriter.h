#pragma once

#include "equation/export/kwewriter.h"

#include <QtCore/QStringList>

class KwEquationEngine;

// Writes an equation's token tree as a LaTeX fragment (no math delimiters, no
// preamble). The output needs amsmath and amssymb where the equation uses their
// commands (\operatorname, \boxed, \mathbb); what else it needs preambleNeeds names.
// Functions are operators TeX spaces: "\cos A" or "\operatorname{cosec} x", never
// inside braces of their own. What LaTeX writes for each kind is in kwelatexwriter.cpp;
// the walk is the one every writer shares.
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
    static bool needsBlank(QStringView a, QStringView b);

    // One large operator (TK_BIGOP) or bracket matrix (TK_BRACKETMATRIX) written alone.
    QString latexIntegral(const KwEToken &token) const;
    QString latexSum(const KwEToken &token) const;
    QString latexProduct(const KwEToken &token) const;
    QString latexLimit(const KwEToken &token) const;
    QString latexBox(const KwEToken &token) const;
    QString latexBracketMatrix(const KwEToken &token) const;

protected:
    void appendList(KwEMarkup &out, const KwETokenList &list, QStringView prefix,
                    QStringView suffix, int markAt, QStringView mark) const override;
    void appendToken(KwEMarkup &out, const KwEToken &token, int previousStart) const override;
};
