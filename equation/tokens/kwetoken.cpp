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
    static const KwETokenStyle style;
    return style;
}

void KwEToken::recycle(int kind)
{
    m_kind = qint16(kind);
    m_variant = 0;
    m_operator = KwEOperator::None;
    m_text.clear();
    for (KwETokenList &row : m_rows)
        row.reset();
    fractionDepth = 0;
    scriptLevel = 0.0;
    extent = KwEExtent();
    operatorWidth = 0;
    barPosition = 0;
    x = 0;
    layoutSpare = 0;
    m_style = &KwETokenStyle::standard();
    rect = QRect();
    layoutDirty = true;
    cambriaFont = false;
    pieceIndex = -1;
    matrixGeometry.reset();
    m_text2.clear();
    m_text2From = -1;
    m_keyLength = 0;
}

void KwEToken::setKind(int kind)
{
    if (m_kind == kind)
        return;
    m_kind = qint16(kind);
    m_operator = meaningOf(m_kind, m_text);
    layoutDirty = true;
}

void KwEToken::setText(QString text)
{
    m_text = std::move(text);
    m_operator = meaningOf(m_kind, m_text);
    layoutDirty = true;
}

void KwEToken::clearText()
{
    if (!m_text.isNull())
        dropText();
    m_operator = meaningOf(m_kind, m_text);
    layoutDirty = true;
}

QString KwEToken::text2() const
{
    if (m_text2From >= 0)
        return m_text2.mid(m_text2From);
    return m_text2;
}

void KwEToken::setVariant(int variant)
{
    m_variant = qint16(variant);
    layoutDirty = true;
}

void KwEToken::set(int kind, QString text, const QString &text2, int variant)
{
    m_kind = qint16(kind);
    m_text = std::move(text);
    m_operator = meaningOf(kind, m_text);
    if (!(text2.isNull() && m_text2.isNull())) // mostly both null: no reference counting
        m_text2 = text2;
    m_text2From = -1;
    m_keyLength = 0;
    m_variant = qint16(variant);
    layoutDirty = true;
}

void KwEToken::set(int kind, const QString &text)
{
    m_kind = qint16(kind);
    m_text = text;
    m_operator = meaningOf(kind, m_text);
    if (!m_text2.isNull())
        dropText2();
    m_text2From = -1;
    m_keyLength = 0;
    m_variant = 0;
    layoutDirty = true;
}

// Apart: the null text they assign is a temporary.
Q_NEVER_INLINE void KwEToken::dropText()
{
    m_text = QString();
}

Q_NEVER_INLINE void KwEToken::dropText2()
{
    m_text2 = QString();
}

void KwEToken::setText2Tail(const QString &source, int from, int keyLength)
{
    m_text2 = source;
    m_text2From = from;
    m_keyLength = keyLength;
}

QString KwEToken::typedKey() const
{
    if (m_text2From < 0 || m_keyLength <= 0)
        return QString();
    return m_text2.mid(m_text2From, m_keyLength);
}

KwETokenMark KwEToken::markToken(int index) const
{
    KwETokenMark mark;
    mark.kind = m_kind;
    mark.width = extent.width;
    mark.index = index;
    mark.x = x;
    mark.isComparison = false;
    return mark;
}
