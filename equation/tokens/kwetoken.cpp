/*
 * Keeps a token's kind, text and derived operator meaning in step, and manages the separately
 * allocated part that few tokens need. Each setter that changes kind or text resolves the meaning
 * again and marks the layout dirty, so later stages can read both without comparing texts. The
 * second text and layout extras live in that separate part, which is made on first write and
 * survives recycling.
 */
#include "equation/tokens/kwetoken.h"

#include "equation/tokens/kwerelationinfo.h"

#include <utility>

namespace {
// Only large operators and accents have a meaning; most tokens are neither, and the
// parse sets kinds and texts often.
KwEOperator meaningOf(int kind, const QString &text)
{
    if (kind != TK_BIGOP && kind != TK_MODIFIER)
        return KwEOperator::None;
    return operatorOf(kind, text);
}
}

const KwETokenStyle &KwETokenStyle::standard()
{
    // Tokens keep a bare pointer to this object as their default style, so it must stay at one
    // address while they exist.
    static const KwETokenStyle style;
    return style;
}

void KwEToken::recycleRare()
{
    // Dereferences m_rare unchecked, so callers must test it first.
    clearText2();
    m_rare->operatorWidth = 0;
    m_rare->barPosition = 0;
    m_rare->matrixGeometry.reset();
    m_rare->holdsAny = false;
}

// Apart: the allocation puts a temporary on the stack.
Q_NEVER_INLINE KwEToken::Rare &KwEToken::rare()
{
    if (!m_rare)
        m_rare.reset(new Rare);
    m_rare->holdsAny = true;
    return *m_rare;
}

void KwEToken::setOperatorWidth(int width)
{
    // A zero allocates nothing on a token without the rare part, where the getter already answers
    // 0; with one, it must be written to replace an older width.
    if (m_rare || width != 0)
        rare().operatorWidth = width;
}

void KwEToken::setBarPosition(int position)
{
    if (m_rare || position != 0)
        rare().barPosition = position;
}

void KwEToken::setMatrixGeometry(std::unique_ptr<KwEMatrixGeometry> geometry)
{
    if (m_rare || geometry)
        rare().matrixGeometry = std::move(geometry);
}

void KwEToken::setKind(int kind)
{
    if (m_kind == kind)
        return;
    m_kind = qint16(kind);
    m_operator = meaningOf(m_kind, m_text);
    m_layoutDirty = true;
}

void KwEToken::setText(QString text)
{
    m_text = std::move(text);
    m_operator = meaningOf(m_kind, m_text);
    m_layoutDirty = true;
}

void KwEToken::clearText()
{
    if (!m_text.isNull())
        dropText();
    m_operator = meaningOf(m_kind, m_text);
    m_layoutDirty = true;
}

QString KwEToken::text2() const
{
    if (!m_rare)
        return QString();
    // With source "2alpha+1", from 1, key length 5 and length -1, this gives "alpha+1" and
    // typedKey() gives "alpha".
    if (m_rare->text2From >= 0)
        return m_rare->text2.mid(m_rare->text2From, m_rare->text2Length);
    return m_rare->text2;
}

void KwEToken::setVariant(int variant)
{
    m_variant = qint16(variant);
    m_layoutDirty = true;
}

void KwEToken::set(int kind, QString text, const QString &text2, int variant)
{
    m_kind = qint16(kind);
    m_text = std::move(text);
    m_operator = meaningOf(kind, m_text);
    // Tests for null, not empty: an empty but non-null text2 is still stored.
    if (!text2.isNull()) {
        Rare &r = rare();
        r.text2 = text2;
        r.text2From = -1;
        r.text2Length = -1;
        r.keyLength = 0;
    } else if (m_rare && m_rare->holdsAny) {
        clearText2();
    }
    m_variant = qint16(variant);
    m_layoutDirty = true;
}

void KwEToken::set(int kind, const QString &text)
{
    m_kind = qint16(kind);
    shareText(m_text, text);
    m_operator = meaningOf(kind, m_text);
    // Only the second text is cleared; widths and matrix geometry stay until the token is
    // recycled.
    if (m_rare && m_rare->holdsAny)
        clearText2();
    m_variant = 0;
    m_layoutDirty = true;
}

// Apart: the null text they assign is a temporary.
Q_NEVER_INLINE void KwEToken::dropText()
{
    m_text = QString();
}

// The rare part's second text back to none (null, as the constructor leaves it).
Q_NEVER_INLINE void KwEToken::clearText2()
{
    if (!m_rare->text2.isNull())
        m_rare->text2 = QString();
    m_rare->text2From = -1;
    m_rare->text2Length = -1;
    m_rare->keyLength = 0;
}

void KwEToken::setText2Tail(const QString &source, int from, int keyLength, int length)
{
    Rare &r = rare();
    r.text2 = source;
    r.text2From = from;
    r.text2Length = length;
    r.keyLength = keyLength;
}

QString KwEToken::typedKey() const
{
    if (!m_rare || m_rare->text2From < 0 || m_rare->keyLength <= 0)
        return QString();
    return m_rare->text2.mid(m_rare->text2From, m_rare->keyLength);
}

KwETokenMark KwEToken::markToken(int index) const
{
    // Neighbour, gap and shift fields keep their -1 for unknown.
    KwETokenMark mark;
    mark.setKind(m_kind);
    mark.setWidth(m_extent.width);
    mark.setIndex(index);
    mark.setX(m_x);
    mark.setComparison(false);
    return mark;
}
