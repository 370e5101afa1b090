#pragma once

#include "equation/engine/kwetableset.h"
#include "equation/engine/kwtextstyle.h"
#include "equation/options/kweoptions.h"
#include "equation/parse/kwereplacementtable.h"
#include "equation/tokens/kweextent.h"
#include "equation/tokens/kwerelationinfo.h"
#include "equation/tokens/kwetokenfactory.h"
#include "equation/tokens/kwetokenlist.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/qcontainerfwd.h>
#include <QtCore/QStringList>

class KwConstantLookup;
class QPainter;
class QRect;

// One equation: the typed linear text, a private copy of the options that styled it
// and the token tree the parse built. Holders call setText on every repaint; it parses
// only when the text or the parse-relevant options changed. No token pointer survives
// the next parse.
class KwEquationEngine
{
public:
    KwEquationEngine();
    ~KwEquationEngine();

    // Parses text with options; false (and nothing changed) when the text is the last
    // one and the options are equivalent to the engine's copy.
    bool setText(const QString &text, const KwEOptions &options);
    // The variant for an equation run of formatted text: pieces and fonts are the
    // run's text pieces and their styles; each token learns the piece it came from.
    // False (and nothing changed) when the text, the pieces and the fonts are the last
    // ones and the options are equivalent to the engine's copy.
    bool setRunText(const QString &text, const QStringList &pieces,
                    const QList<KwTextStyle> &fonts, const KwEOptions *options);
    // Fills the replacement tables (the first time, or every time with rebuildTables).
    void applyOptions(const KwEOptions &options);

    // Position of the first relation sign of the top-level row; needs token widths
    // from a previous measurement.
    void locateRelation(bool flag);
    // What a token of the top-level row is to the lines of a formatted text that line up:
    // 0 no relation, 1 a relation they align at, 2 one that also compares (=, <, >, ≤ ...).
    static int relationClass(const KwEToken &token);

    // The last parse written back as linear text for the graph code
    // (equation/calculator): the evaluator text (every "-" as "-1*" with negateMinus)
    // and the calculator text (without "\" when the options have subscriptPass).
    QString evaluatorText(bool negateMinus) const;
    QString calculatorText() const;
    // The constants' values put into the tree in place of their letters, as
    // substituteConstantValues does to a row (equation/calculator).
    bool substituteConstantValues(KwConstantLookup *constants);

    // The equation written for other software (equation/export/).
    QString toLaTeX() const;
    QString toStarMath() const;
    QString toMathML() const;
    // scale multiplies the font sizes written into the HTML styles.
    QString toOfficeMath(double scale) const;

    // The whole equation's extent; lays out only when the text changed and the
    // painter is active (otherwise the last extent). measureUnchecked skips the
    // painter test.
    KwEExtent measure(QPainter *painter, const KwEOptions &options);
    KwEExtent measureUnchecked(QPainter *painter, const KwEOptions &options);
    // Lays the tree out for the painter's device (where the text changed) and styles
    // every token from options: all that paint reads. Returns the extent.
    KwEExtent layoutForPaint(QPainter *painter, const KwEOptions &options);
    // Paints the tree as layoutForPaint left it, anchored at (x, y) by hAlign and vAlign;
    // options give what the paint itself reads (signs, spacing, the background). placed,
    // when given, receives where each token was painted: its left edge and baseline,
    // and its extent's width and height.
    void paint(QPainter *painter, int x, int y, const KwEOptions &options,
               QHash<const KwEToken *, QRect> *placed = nullptr) const;
    // layoutForPaint, then paint.
    void layOutAndPaint(QPainter *painter, int x, int y, const KwEOptions &options,
                        QHash<const KwEToken *, QRect> *placed = nullptr);

    // Passes over the top-level row.
    // One table the raw text is cut by: by prefix, or only between spaces.
    struct TableStage
    {
        const KwEReplacementTable *table;
        bool wholeWords;
    };
    // The raw text cut by the tables in the order given and then lexed, in one walk
    // (kwequationengine_passes.cpp); lexCharacters lexes it where no table cuts.
    void cutAndLexRaw(const TableStage *stages, int count);
    void markQuotes();
    void pairBars();
    // False when script arguments came to nest deeper than nestingLimit bracket pairs
    // (x^x^x^...); the row is left as it was then.
    bool groupScriptArguments(int nestingLimit);
    // True when it gave a number a script (x2, log2 8).
    bool groupImplicitPowers();
    void groupFunctionArguments();
    // False when an operand came to nest deeper than nestingLimit bracket pairs; the
    // row is left half done then.
    bool groupInfixOperands(int nestingLimit);
    // True when it bracketed a group.
    bool groupPoweredGroups();
    void markCapitalVectors();

    const KwEReplacementTable &macroTable() const { return m_tables->macros(); }
    const KwEReplacementTable &shortcutTable() const { return m_tables->shortcuts(); }
    const KwEReplacementTable &arrowTable() const { return m_tables->arrows(); }
    const KwEReplacementTable &symbolTable() const { return m_tables->symbols(); }
    const KwEReplacementTable &wordTable() const { return m_tables->words(); }
    bool tablesFilled() const { return m_tablesFilled; }
    KwETokenFactory &pool() { return m_pool; }
    const QList<KwTextStyle> &fonts() const { return m_fonts; }

    // The deepest nesting an equation may have: brackets opened inside each other, and
    // levels of the parsed tree (a construct such as sqrt( takes two or three). Layout,
    // drawing, the writers and the calculator texts walk the tree recursively, so a
    // deeper equation is refused: its tree is the one text undefinedText(), and
    // isTooDeep says why. Likewise a text longer than maxLength characters (isTooLong,
    // tooLongText()): one line of an equation, not a document.
    static constexpr int maxNesting = 200;
    static constexpr int maxTreeDepth = 4 * maxNesting;
    static constexpr int maxLength = 32768;
    static QString undefinedText();
    static QString tooLongText();
    bool isTooDeep() const { return m_tooDeep; }
    bool isTooLong() const { return m_tooLong; }

    // The top-level row of the last parse; the tree hangs from it.
    const KwETokenList &tokens() const { return m_tokens; }
    // The text of the last parse.
    const QString &source() const { return m_source; }
    // The copy of the options of the last parse.
    const KwEOptions &options() const { return m_options; }
    // The whole equation's extent as last measured; dirty until the next measure after
    // a parse or a change of the top row.
    const KwEExtent &extent() const { return m_extent; }
    bool isExtentDirty() const { return m_extentDirty; }
    // Marks the whole tree for layout: the next measure lays it out again.
    void markForLayout();

    // Anchors of paint: hAlign 2 right, 4 centre, otherwise left; vAlign 32 top, 64
    // bottom, 128 middle, otherwise the baseline.
    int hAlign() const { return m_hAlign; }
    void setHAlign(int align) { m_hAlign = align; }
    int vAlign() const { return m_vAlign; }
    void setVAlign(int align) { m_vAlign = align; }
    // Line length for TK_HLINE tokens of a formatted-text run; the paint hands it to the
    // top-level row.
    int runValue() const { return m_runValue; }
    void setRunValue(int value) { m_runValue = value; }

    // Where the relation signs of the top-level row stand (locateRelation) and the
    // spacer widths the equals alignment of formatted text gave them.
    const KwERelationInfo &relationInfo() const { return m_relationInfo; }
    void setRelationInfo(const KwERelationInfo &info) { m_relationInfo = info; }
    // Whether the equation lines up its relation sign with the other lines of a
    // formatted text; true until a line says otherwise.
    bool takesPartInAlignment() const { return m_takesPartInAlignment; }
    void setTakesPartInAlignment(bool takes) { m_takesPartInAlignment = takes; }
    // The spacers of the equals alignment: a TK_REMOVED token of a preset width put at
    // position in the top-level row, and all of them taken out again.
    void insertSpacer(int position, int width);
    void removeSpacers();
    // Makes the engine what a new one is to its holder, whose next text it parses
    // whatever that is, keeping only its storage: a holder that rebuilds its equations
    // hands their engines on, so that each parse recycles the tokens of the last instead
    // of making them anew (a long line's tokens were most of a key's time).
    void prepareForReuse();

private:
    KwEquationEngine(const KwEquationEngine &) = delete;
    // Lays the tree out on the painter's device where it is dirty and notes whose styles
    // the tokens now carry.
    void layOut(QPainter *painter, const KwEOptions &options);
    KwEquationEngine &operator=(const KwEquationEngine &) = delete;

    void parse(const QString &text, const KwEOptions &options);
    // Replaces the tree by the one text undefinedText() or tooLongText().
    void refuse();
    void mapRunPieces(const QString &text, const QStringList &pieces);
    // Cuts the numbers and the characters of every class out of the top-level row's
    // raw text and pairs the bars (kwequationengine_lex.cpp).
    void lexCharacters();

    KwERelationInfo m_relationInfo;
    bool m_takesPartInAlignment = true;
    KwETokenList m_tokens;
    QString m_source;
    KwEExtent m_extent;
    int m_hAlign = 1;
    int m_vAlign = -1;
    KwEOptions m_options;
    bool m_extentDirty = true;
    // Every token is to be laid out (a parse, markForLayout), and the resolution of the
    // device and the options the styles of all tokens were made for (0: not one for
    // all): a paint's layout with those on that device has the tree styled already.
    bool m_treeDirty = true;
    int m_styledDpi = 0;
    KwEOptions m_styledOptions;
    int m_runValue = 0;
    bool m_tooDeep = false;
    bool m_tooLong = false;
    bool m_parseNext = false; // after prepareForReuse
    bool m_tablesFilled = false;
    // The tables are those applyOptions gave m_options (the last parse's): options that
    // hold the same fields need neither.
    bool m_tablesFollowOptions = false;
    KwETableSources m_tableSources;
    std::shared_ptr<const KwETableSet> m_tables = KwETableSet::empty();
    KwETokenFactory m_pool;
    QList<KwTextStyle> m_fonts;
    QStringList m_pieces; // of the last run text
    // The buffer toMathML writes into, kept for the next call (KwEMathMLWriter::write).
    mutable QString m_mathMLRoom;
};
