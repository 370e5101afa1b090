#pragma once

#include "equation/tokens/kweextent.h"
#include "equation/tokens/kwetokens.h"

#include <QtCore/QList>
#include <QtCore/QPoint>
#include <QtCore/QString>

class KwEToken;
class KwETokenFactory;

class KwEOptions;
class QPainter;
struct KwTextStyle;

// One cut found in a raw token's text by a pass: start..end inclusive becomes a token
// of the kind, showing value when that is not empty (with the rest of the raw text
// from start on as its second text when keepTail is set).
struct KwERawCut
{
    int start = 0;
    int end = 0;
    int kind = 0;
    QString value;
    bool keepTail = false;
};

// Finds the first cut in text at or after from, where from is the start of the raw
// text still to be scanned; returns false when there is none.
using KwERawFinder = bool (*)(const QString &text, int from, KwERawCut &cut, const void *context);

// One row of tokens. The row only points to its tokens; the engine's factory owns
// them, so taking a token out of a row never deletes it. Indexes are 0-based; an
// index below 0 or not below count() is out of range and gives null, TK_NONE, "" or
// -1 instead of an error.
class KwETokenList
{
public:
    [[gnu::always_inline]] int count() const { return m_tokens.count(); }
    [[gnu::always_inline]] bool isEmpty() const { return m_tokens.isEmpty(); }
    [[gnu::always_inline]] const KwETokens &tokens() const { return m_tokens; }
    [[gnu::always_inline]] KwETokens::const_iterator begin() const { return m_tokens.cbegin(); }
    [[gnu::always_inline]] KwETokens::const_iterator end() const { return m_tokens.cend(); }
    [[gnu::always_inline]] KwEToken *first() const { return at(0); }
    [[gnu::always_inline]] KwEToken *last() const { return at(count() - 1); }

    // Inline: the passes ask for tokens and kinds by index all the time.
    [[gnu::always_inline]] KwEToken *at(int index) const
    {
        return m_tokens.atOrNull(index);
    }
    // Defined in kwetoken.h, which the passes include: inline also where the sanitizer
    // build inlines little.
    inline int kindAt(int index) const;
    QString textAt(int index) const;

    void append(KwEToken *token)
    {
        m_tokens.append(token);
        m_layoutDirty = true;
    }
    // Room for count tokens, so that appending them one by one allocates once.
    void reserve(int count) { m_tokens.reserve(count); }
    // The same for a row of a token the pool made, in storage the pool lends while the
    // row is small (KwETokenFactory::reserveRow).
    void reserve(int count, KwETokenFactory *factory);
    void insert(int index, KwEToken *token);
    KwEToken *takeAt(int index);
    void removeAt(int index);
    void clear();
    // Back to what the constructor makes: no tokens and no layout state. Most rows of
    // a recycled token are bare already; a lent buffer goes back even when the row is
    // empty, and unread: it may be another row's by now. A short buffer of the row's own
    // is freed rather than kept empty: every pass asks each token's rows whether they
    // are empty, and a row holding a buffer is asked through it (a load further away,
    // in every pass, for each row a token of an earlier tree left one in). A long
    // buffer, which only a long line's rows grow, is kept for the next tree.
    static constexpr int keptRowCapacity = 64;
    void reset()
    {
        if (!m_tokens.isBare()) {
            if (m_tokens.isLent() || m_tokens.capacity() > keptRowCapacity)
                m_tokens.clear();
            else
                m_tokens = KwETokens();
        }
        m_extent = KwEExtent();
        m_layoutDirty = true;
    }
    // Replaces the row's tokens; used by passes that rebuild a row in one sweep.
    void setTokens(const KwETokens &tokens);
    void setTokens(KwETokens &&tokens);
    // The row's tokens, for a pass that rewrites them in place; it marks the row for
    // layout when it changes it.
    [[gnu::always_inline]] KwETokens &tokensInPlace() { return m_tokens; }
    // Exchanges the row's tokens with other's.
    void swapTokens(KwETokens &other)
    {
        m_tokens.swap(other);
        m_layoutDirty = true;
    }
    // Takes count tokens from index on out of the row, in order.
    KwETokens takeSpan(int index, int count);
    // As takeSpan, the tokens not kept.
    void removeSpan(int index, int count);

    // Inserts a new token of the kind before index; a new TK_POWER shows "^".
    KwEToken *insertNew(int index, int kind, KwETokenFactory *factory);
    // Inserts an invisible grouping bracket (TK_OPEN or TK_CLOSE with empty text);
    // defined in kwetoken.h, inline as kindAt.
    inline KwEToken *insertInvisible(int index, int kind, KwETokenFactory *factory);
    // insertInvisible twice at index, with one move of the tokens after it.
    void insertInvisiblePair(int index, int kind, KwETokenFactory *factory);

    // Cuts the raw token at index into the text before start, the middle start..end
    // (inclusive; of the given kind, or showing value with rest as second text when
    // value is not empty) and the text after end.
    void cut(int index, int start, int end, int kind, KwETokenFactory *factory,
             const QString &value = QString(), const QString &rest = QString());
    void removeEmptyText();
    void removeRemoved();

    int matchingClose(int index) const;
    // As matchingClose, but -2 as soon as the brackets from index on nest deeper than
    // limit pairs: the scan stops there.
    int matchingCloseWithin(int index, int limit) const;
    int matchingOpen(int index) const;
    QPoint lastBracketSpan(int start) const;
    void assignPositions();
    static void replaceKind(KwEToken *token, int fromKind, int toKind);
    static int matrixRowCount(const KwEToken *token);
    static KwEToken *matrixRow(const KwEToken *token, int n);

    // Cuts every character of the class out of the row's raw tokens as one token of
    // the kind.
    void lex(const QString &characterClass, int kind, KwETokenFactory *factory);
    // Cuts every top-level raw token at the cuts the finder gives, one after the other,
    // each scan starting after the previous cut as if the rest were a token of its own,
    // then drops empty raw tokens. One sweep over the row and its texts.
    void splitRaw(KwERawFinder finder, const void *context, KwETokenFactory *factory);

    // Operand grouping with invisible brackets (descends into child rows). False, with
    // the rows left half done, when an operand came to nest deeper than nestingLimit
    // bracket pairs. For TK_LISTSEP each row's separators are first marked: every one
    // that is no part of a column vector is plain (only separator groups that fill a
    // bracket pair, and the evaluation limits right after a closing bracket
    // ([x^2]1,3), stack), and only the others are bracketed.
    bool bracketOperands(int kind, KwETokenFactory *factory, int nestingLimit);

    // Passes that rewrite tokens in place.
    void attachAccents(KwETokenFactory *factory);
    // These two return whether they changed anything.
    bool expandScientificE(KwETokenFactory *factory);
    bool markPermComb();
    void foldUnaryMinus();
    void markLetterVectors(const KwEOptions &options);
    void barGroups();
    // Marks the sign each script of the tree ends with as a charge (KwEToken::isCharge).
    void markCharges();
    void unbracketSubscripted();
    void attachBracketLimits();
    // Whether it made a small fraction.
    bool formMixedNumbers(const KwEOptions &options);

    // Compound passes: fold operators and operands into tokens with child rows. Those
    // that return a flag return false when they left the tree as it was (found nothing
    // of their kind), so that its depth needs no new measuring.
    bool buildPowers(KwETokenFactory *factory);
    void attachArrowsOver(KwETokenFactory *factory);
    bool buildSubscripts(KwETokenFactory *factory);
    bool buildSquareRoots(KwETokenFactory *factory);
    bool buildRoots(KwETokenFactory *factory);
    void attachBigOperatorArguments(KwETokenFactory *factory);
    bool buildPrefixOperator(int kind, KwETokenFactory *factory);
    bool buildInfixOperator(int kind, KwETokenFactory *factory);
    bool buildFractions(int separatorKind, KwETokenFactory *factory);
    // levels, when given, is set to the levels of the row as built (a token and its rows
    // count one; none for an empty row): the grouping walks every row of the tree, so
    // its depth comes with it.
    bool buildGroups(KwETokenFactory *factory, int *levels = nullptr);
    void buildBracketMatrices(int minimum, KwETokenFactory *factory);
    bool isNumbersOnly() const;

    // Linear texts for the graph code (equation/calculator).
    QString evaluatorText(bool topLevel) const;
    QString calculatorText() const;
    void markForLayout();

    // Nesting levels read by layout.
    void assignFractionDepth(int depth);
    void assignScriptLevel(double level, const KwEOptions &options);

    // Layout state (filled by measuring): the row's extent, and whether it must be laid
    // out again (set by every change of the row).
    [[gnu::always_inline]] const KwEExtent &extent() const { return m_extent; }
    [[gnu::always_inline]] void setExtent(const KwEExtent &extent) { m_extent = extent; }
    [[gnu::always_inline]] bool isLayoutDirty() const { return m_layoutDirty; }
    [[gnu::always_inline]] void setLayoutDirty(bool dirty) { m_layoutDirty = dirty; }

    // Layout (equation/layout); equation/paint paints the row as it leaves it.
    KwEExtent layout(QPainter *painter, const KwEOptions &options, KwETokenFactory *factory,
                     const QList<KwTextStyle> &pieceStyles);
    // Styles every token of the tree from options, as painting reads them, in one pass
    // (equation/layout): a change of the options that does not change the tree (a
    // colour) shows without a new layout.
    void styleForPaint(QPainter *painter, const KwEOptions &options, KwETokenFactory *factory,
                       const QList<KwTextStyle> &pieceStyles);

private:
    // A new field needs its default in reset() too. Every token holds three rows, and a
    // long line's first parse is mostly the first touch of its tokens' storage, so a row
    // holds no more than this.
    KwEExtent m_extent;
    bool m_layoutDirty = true;

    // Right operand of i: i + 1 to the matching close of i + 1, or to the end.
    int rightOperandEnd(int i) const;
    KwETokens m_tokens;
};
