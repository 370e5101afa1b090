#pragma once

// A rectangle of cells of the data table, by its first and last row and column
// (inclusive). The default range holds no cell.
class KwCellRange
{
public:
    KwCellRange() = default;
    KwCellRange(int top, int left, int bottom, int right)
        : m_top(top), m_left(left), m_bottom(bottom), m_right(right)
    {
    }

    int topRow() const { return m_top; }
    int leftColumn() const { return m_left; }
    int bottomRow() const { return m_bottom; }
    int rightColumn() const { return m_right; }
    int rowCount() const { return m_bottom - m_top + 1; }
    int columnCount() const { return m_right - m_left + 1; }
    bool contains(int row, int column) const
    {
        return row >= m_top && row <= m_bottom && column >= m_left && column <= m_right;
    }
    bool operator==(const KwCellRange &o) const
    {
        return m_top == o.m_top && m_left == o.m_left && m_bottom == o.m_bottom && m_right == o.m_right;
    }

private:
    int m_top = -1;
    int m_left = -1;
    int m_bottom = -2;
    int m_right = -2;
};
