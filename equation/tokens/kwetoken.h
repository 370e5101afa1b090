#pragma once

#include "equation/tokens/kweextent.h"
#include "equation/tokens/kwematrixgeometry.h"
#include "equation/tokens/kweoperatorwords.h"
#include "equation/tokens/kwetokenfactory.h"
#include "equation/tokens/kwetokenkind.h"
#include "equation/tokens/kwetokenlist.h"
#include "equation/tokens/kwetokenstyle.h"

#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtCore/QPair>
#include <QtGui/QColor>

#include <memory>

struct KwETokenMark;
struct KwTextStyle;
class KwEOptions;
class QPainter;

// One node of an equation tree: a kind, the text it shows and up to three child
// rows. Made only by KwETokenFactory::newToken and deleted only by the factory.
//
// What the child rows hold depends on the kind; the named accessors below say it
// for each kind that uses them, and row(n) reaches them by number.
class KwEToken
{
    // The fields every pass reads come first, so that a walk over many tokens touches
    // as few cache lines as it can. A long line's first parse is mostly the first touch
    // of its tokens' storage, so the small fields are packed: kinds and variants fit in
    // 16 bits.
    qint16 m_kind = TK_NONE;
    qint16 m_variant = 0; // 4: a bracket group that carries an accent bar; plainSeparator
    KwEOperator m_operator = KwEOperator::None; // follows kind and text
    // Layout state, here where it fills what would be padding.
    bool m_layoutDirty = true;
    // Nesting read by layout.
    int m_fractionDepth = 0;
    QString m_text;
    KwETokenList m_rows[3];

public:
    [[gnu::always_inline]] int kind() const { return m_kind; }
    void setKind(int kind);
    [[gnu::always_inline]] const QString &text() const { return m_text; }
    // By value: a text made for the token (a cut, a join) is moved in.
    void setText(QString text);
    // As setText(QString()), without a temporary on the caller's stack.
    void clearText();
    // For a token made from a replacement-table entry with a value: the raw text
    // from the matched key to the end of the text it was cut from; otherwise empty.
    QString text2() const;
    // TK_BIGOP, TK_MODIFIER: what the word means; None for every other token.
    KwEOperator operatorKind() const { return m_operator; }
    // TK_GROUP: what its bracket text says; None for every other token. Told from the
    // text when asked (most groups at one look): keeping it would cost every parse more
    // than the few stages that ask.
    KwEBracketForm bracketForm() const { return bracketFormOf(m_kind, m_text); }
    [[gnu::always_inline]] int variant() const { return m_variant; }
    void setVariant(int variant);
    // TK_LISTSEP: a comma of a sentence or a list that fills no bracket pair; it stacks
    // nothing (only separator groups in brackets become column vectors).
    static constexpr int plainSeparator = 1;
    [[gnu::always_inline]] bool isPlainSeparator() const { return m_kind == TK_LISTSEP && m_variant == plainSeparator; }
    // TK_RELATION: a typed bar that pairs with no other (P(A|B), {x|x>0}), the divider
    // U+2223.
    static constexpr int dividerBar = 1;
    [[gnu::always_inline]] bool isDividerBar() const { return m_kind == TK_RELATION && m_variant == dividerBar; }
    // TK_PLUS, TK_MINUS: the sign a script ends with (Fe^(2+), O^(2-)), a charge set close
    // to its number rather than spaced as an operator.
    static constexpr int charge = 1;
    [[gnu::always_inline]] bool isCharge() const
    {
        return (m_kind == TK_PLUS || m_kind == TK_MINUS) && m_variant == charge;
    }
    // A separator of the given kind that the operand and fraction passes fold.
    [[gnu::always_inline]] bool isStackingSeparator(int separatorKind) const
    {
        return m_kind == separatorKind && !isPlainSeparator();
    }
    void set(int kind, QString text, const QString &text2, int variant);
    // As set(kind, text, QString(), 0) for a text that stays shared (the caller's, by
    // reference): the call puts no temporary on the caller's stack.
    void set(int kind, const QString &text);
    // text2 as the tail of source from position from on (length characters of it, or
    // all of it for -1), kept without copying; keyLength is the length of the table key
    // that was matched there.
    void setText2Tail(const QString &source, int from, int keyLength = 0, int length = -1);
    // The key as typed (the start of text2) for a token cut out by a table; empty
    // otherwise.
    QString typedKey() const;

    // An opening or closing bracket with empty text only groups; it draws nothing.
    bool isInvisibleBracket() const
    {
        return (m_kind == TK_OPEN || m_kind == TK_CLOSE) && m_text.isEmpty();
    }

    [[gnu::always_inline]] KwETokenList &row(int n) { return m_rows[n]; }
    [[gnu::always_inline]] const KwETokenList &row(int n) const { return m_rows[n]; }

    // TK_POWER: the exponent; TK_SUBSCRIPT: the subscript.
    const KwETokenList &exponent() const { return m_rows[0]; }
    const KwETokenList &subscript() const { return m_rows[0]; }
    // TK_SQRT, TK_ROOT: the radicand; TK_ROOT: the index in rootIndex().
    const KwETokenList &radicand() const { return m_rows[0]; }
    const KwETokenList &rootIndex() const { return m_rows[1]; }
    // TK_FRACTION, TK_SMALLFRACTION.
    const KwETokenList &numerator() const { return m_rows[0]; }
    const KwETokenList &denominator() const { return m_rows[1]; }
    // TK_BIGOP: limits and the operand (the summand, the integrand).
    const KwETokenList &lowerLimit() const { return m_rows[0]; }
    const KwETokenList &upperLimit() const { return m_rows[1]; }
    const KwETokenList &operand() const { return m_rows[2]; }
    // TK_GROUP: what the brackets enclose; limits() holds the upper and then the lower
    // evaluation limit when it has exactly two tokens.
    const KwETokenList &content() const { return m_rows[0]; }
    const KwETokenList &limits() const { return m_rows[1]; }
    // TK_MODIFIER, TK_ARC, the arrows over, TK_VECTOR: what the accent stands on.
    const KwETokenList &accented() const { return m_rows[0]; }
    // TK_LONGDIV, TK_PERMUTATION, TK_COMBINATION: right operand (dividend, r) and left
    // operand (divisor, n).
    const KwETokenList &rightOperand() const { return m_rows[0]; }
    const KwETokenList &leftOperand() const { return m_rows[1]; }
    // TK_MATRIX: its first row; the further rows are the chain in furtherRows().
    const KwETokenList &matrixFirstRow() const { return m_rows[0]; }
    const KwETokenList &furtherRows() const { return m_rows[1]; }
    // TK_BRACKETMATRIX: the cells column by column, a TK_SPACE between columns.
    const KwETokenList &cells() const { return m_rows[0]; }

    KwETokenMark markToken(int index) const;

    // Linear texts for the graph code (equation/calculator); child rows nested.
    QString evaluatorText(bool topLevel) const;
    QString calculatorText() const;

    // The token must be laid out again: set by every change of kind or text, cleared by
    // its layout.
    [[gnu::always_inline]] bool isLayoutDirty() const { return m_layoutDirty; }
    [[gnu::always_inline]] void setLayoutDirty(bool dirty) { m_layoutDirty = dirty; }
    // Nesting read by layout: the number of enclosing small fractions, and the script
    // level that scales the font.
    [[gnu::always_inline]] int fractionDepth() const { return m_fractionDepth; }
    [[gnu::always_inline]] void setFractionDepth(int depth) { m_fractionDepth = depth; }
    [[gnu::always_inline]] double scriptLevel() const { return m_scriptLevel; }
    [[gnu::always_inline]] void setScriptLevel(double level) { m_scriptLevel = level; }
    // Layout state; painting only reads it. The token's extent, and its left edge within
    // its row (KwETokenList::assignPositions).
    [[gnu::always_inline]] const KwEExtent &extent() const { return m_extent; }
    [[gnu::always_inline]] void setExtent(const KwEExtent &extent) { m_extent = extent; }
    [[gnu::always_inline]] int x() const { return m_x; }
    [[gnu::always_inline]] void setX(int x) { m_x = x; }
    // The formatted-text piece the token came from; -1 for an ordinary equation.
    [[gnu::always_inline]] int pieceIndex() const { return m_pieceIndex; }
    [[gnu::always_inline]] void setPieceIndex(int index) { m_pieceIndex = index; }

    // The state only a few kinds have, kept apart (see m_rare), 0 or null for the others.
    // TK_BIGOP: the width of the sign with its limits, without the operand.
    int operatorWidth() const { return m_rare ? m_rare->operatorWidth : 0; }
    void setOperatorWidth(int width);
    // TK_MATRIX, TK_SMALLFRACTION: the dividing line above the bottom; TK_REMOVED: its width.
    int barPosition() const { return m_rare ? m_rare->barPosition : 0; }
    void setBarPosition(int position);
    // TK_BRACKETMATRIX: where its cells stand, made by layout.
    const KwEMatrixGeometry *matrixGeometry() const
    {
        return m_rare ? m_rare->matrixGeometry.get() : nullptr;
    }
    void setMatrixGeometry(std::unique_ptr<KwEMatrixGeometry> geometry);

    // The style the last layout or drawing set (applyStyle); the default one before.
    const KwETokenStyle &style() const { return *m_style; }
    const QFont &font() const { return m_style->font; }
    const KwPen &pen() const { return m_style->pen; }
    const QBrush &brush() const { return m_style->brush; }

    // Layout (equation/layout; equation/paint paints what it leaves). fontAndColor makes
    // the token's font and colour from the options; applyStyle keeps them, with the pen
    // and brush that follow, as the token's style in the factory's store.
    KwEExtent layout(QPainter *painter, int x, const KwEExtent &previous,
                     const KwEOptions &options, KwETokenFactory *factory,
                     const QList<KwTextStyle> &pieceStyles);
    QPair<QFont, QColor> fontAndColor(const KwEOptions &options,
                                      const QList<KwTextStyle> &pieceStyles, bool shrink) const;
    void applyStyle(QPainter *painter, const KwEOptions &options,
                    const QList<KwTextStyle> &pieceStyles, KwETokenFactory *factory);

private:
    // Declared here, after the fields every pass reads; a new field needs its default in
    // recycle() too.
    double m_scriptLevel = 0.0;
    KwEExtent m_extent;
    int m_x = 0;
    int m_pieceIndex = -1;

    friend class KwETokenFactory;
    explicit KwEToken(int kind) : m_kind(qint16(kind)) {}
    // Puts a token of an earlier tree back to what the constructor makes, showing text
    // (shared), as set(kind, text) would after it; standard is the default style
    // (KwETokenStyle::standard(), looked up once by the pool). Inline: the pool recycles
    // every token of a parse (tens per equation), and the call and its frame were a fair
    // part of that.
    inline void recycle(int kind, const QString &text, const KwETokenStyle *standard);
    // recycle's part for the few tokens that hold a rare part.
    void recycleRare();
    void dropText();
    KwEToken(const KwEToken &) = delete;
    KwEToken &operator=(const KwEToken &) = delete;

    // Held by the factory (or the default): making, recycling and styling a token
    // copies no font, pen or brush.
    const KwETokenStyle *m_style = &KwETokenStyle::standard();

    // What few tokens hold: a second text (a token cut out by a table), a large
    // operator's or a stack's widths, a matrix's geometry. Apart, so that the token every
    // pass walks is smaller (a long line's first parse is mostly the first touch of its
    // tokens); made the first time a token needs it and kept when it is recycled.
    struct Rare
    {
        // The second text; with text2From >= 0, the text it is the tail of from there,
        // text2Length characters of it (-1: to its end).
        QString text2;
        int text2From = -1;
        int text2Length = -1;
        int keyLength = 0;
        int operatorWidth = 0;
        int barPosition = 0;
        std::unique_ptr<KwEMatrixGeometry> matrixGeometry;
        // False while every field above is as made: set by rare(), which every writer
        // goes through, and cleared by recycleRare, so that recycling or setting a token
        // whose rare part was left from an earlier tree but is clear again costs nothing.
        bool holdsAny = false;
    };
    Rare &rare();
    void clearText2();
    std::unique_ptr<Rare> m_rare;
};

// Makes to share from's text, all inline: QString's own copy and assignment leave the
// counting to calls in this library's build (two a token), and most tokens show a text
// that counts no shares at all (a literal or one of the lexer's ASCII texts) or the very
// text they showed in the last tree.
[[gnu::always_inline]] inline void shareText(QString &to, const QString &from)
{
    QString::DataPtr &mine = to.data_ptr();
    QString::DataPtr theirs = const_cast<QString &>(from).data_ptr();
    if (mine == theirs)
        return;
    // As QtPrivate::RefCount::ref and deref: -1 marks a text never freed, 0 one that is
    // never shared (so the copy is let go when it is dropped).
    if (theirs->ref.atomic.loadRelaxed() != -1)
        theirs->ref.atomic.ref();
    QString::DataPtr old = mine;
    mine = theirs;
    const int count = old->ref.atomic.loadRelaxed();
    if (count == 0 || (count != -1 && !old->ref.atomic.deref()))
        QString::Data::deallocate(old);
}

[[gnu::always_inline]] inline void KwEToken::recycle(int kind, const QString &text,
                                                   const KwETokenStyle *standard)
{
    m_kind = qint16(kind);
    m_variant = 0;
    shareText(m_text, text);
    m_operator = kind == TK_BIGOP || kind == TK_MODIFIER ? operatorOf(kind, m_text)
                                                         : KwEOperator::None;
    for (KwETokenList &row : m_rows)
        row.reset();
    m_fractionDepth = 0;
    m_scriptLevel = 0.0;
    m_extent = KwEExtent();
    m_x = 0;
    m_style = standard;
    m_layoutDirty = true;
    m_pieceIndex = -1;
    if (m_rare && m_rare->holdsAny)
        recycleRare();
}

[[gnu::always_inline]] inline KwEToken *KwETokenFactory::slot(size_t index) const
{
    return reinterpret_cast<KwEToken *>(m_blocks[index / BlockSize]
                                        + (index % BlockSize) * sizeof(KwEToken));
}

[[gnu::always_inline]] inline KwEToken *KwETokenFactory::nextRecycled()
{
    if (m_next == m_recycledEnd)
        return nullptr;
    ++m_used;
    return m_next++;
}

inline KwEToken *KwETokenFactory::lexedToken(int kind, const QString &text)
{
    if (KwEToken *token = nextRecycled()) {
        token->recycle(kind, text, m_standardStyle);
        return token;
    }
    return newToken(kind, text);
}

inline KwEToken *KwETokenFactory::invisibleBracket(int kind)
{
    if (KwEToken *token = nextRecycled()) {
        // A null text of its own, so that the text's part of recycle folds away.
        token->recycle(kind, QString(), m_standardStyle);
        return token;
    }
    return newToken(kind);
}

inline KwEToken *KwETokenList::insertInvisible(int index, int kind, KwETokenFactory *factory)
{
    if (!factory)
        return nullptr;
    KwEToken *token = factory->invisibleBracket(kind);
    const int count = m_tokens.count();
    m_tokens.insert(index < 0 ? 0 : index > count ? count : index, token);
    m_layoutDirty = true;
    return token;
}

[[gnu::always_inline]] inline int KwETokenList::kindAt(int index) const
{
    const KwEToken *token = at(index);
    return token ? token->kind() : int(TK_NONE);
}
