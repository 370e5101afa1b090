#pragma once

// Where a relation sign stands in the top-level row, in the row's own coordinates.
// Fields are -1 when unknown; the empty mark has kind 0, width 0 and no comparison.
class KwETokenMark
{
public:
    int kind() const { return m_kind; }
    void setKind(int value) { m_kind = value; }
    int width() const { return m_width; }
    void setWidth(int value) { m_width = value; }
    bool isComparison() const { return m_isComparison; }
    void setComparison(bool value) { m_isComparison = value; }
    int index() const { return m_index; }
    void setIndex(int value) { m_index = value; }
    int spare() const { return m_spare; }
    void setSpare(int value) { m_spare = value; }
    int x() const { return m_x; }
    void setX(int value) { m_x = value; }
    int nextIndex() const { return m_nextIndex; }
    void setNextIndex(int value) { m_nextIndex = value; }
    int nextX() const { return m_nextX; }
    void setNextX(int value) { m_nextX = value; }
    int prevIndex() const { return m_prevIndex; }
    void setPrevIndex(int value) { m_prevIndex = value; }
    int prevRight() const { return m_prevRight; }
    void setPrevRight(int value) { m_prevRight = value; }
    int gapBefore() const { return m_gapBefore; }
    void setGapBefore(int value) { m_gapBefore = value; }
    int gapAfter() const { return m_gapAfter; }
    void setGapAfter(int value) { m_gapAfter = value; }
    int shift() const { return m_shift; }
    void setShift(int value) { m_shift = value; }

private:
    int m_kind = 0;
    int m_width = 0;
    bool m_isComparison = false; // =, <, >, and the comparing relations; not ∴ ⇒ ⇔ →
    int m_index = -1;
    int m_spare = -1;
    int m_x = -1;
    int m_nextIndex = -1; // first token after it that is no space
    int m_nextX = -1;
    int m_prevIndex = -1; // the token before it (main relation only)
    int m_prevRight = -1;
    int m_gapBefore = -1;
    int m_gapAfter = -1;
    int m_shift = -1;
};

// The first relation of the top-level row: lead when the row starts with one (a
// continuation line), main for the first at index 1 or later. The five further values
// belong to the equals alignment of formatted text.
struct KwERelationInfo
{
    KwETokenMark lead;
    KwETokenMark main;
    int which = 0;
    int alignment[5] = {0, 0, 0, 0, 0};
};
