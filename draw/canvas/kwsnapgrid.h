#pragma once

#include <vector>

// A uniform grid over boxes in page units, numbered 0..n-1: a query returns every entry
// whose box meets the box asked about, and every entry without a box. Each entry is
// listed in the cells its box covers (clamped to the grid's extent, so that a box that
// moved outside it is still found); a box that would cover a large part of the grid is
// kept in the list of entries every query returns instead.
class KwSnapGrid
{
public:
    struct Box
    {
        double left = 0.0;
        double top = 0.0;
        double right = 0.0;
        double bottom = 0.0;
        // False for an entry every query returns.
        bool bounded = false;

        bool meets(const Box &other) const
        {
            return left <= other.right && other.left <= right && top <= other.bottom
                   && other.top <= bottom;
        }
    };

    // Lays the grid out over the boxes given, one entry each.
    void reset(const std::vector<Box> &boxes);
    // Forgets every entry: the grid answers nothing until the next reset.
    void clear();
    bool isValid() const { return m_Valid; }
    int count() const { return int(m_Boxes.size()); }
    // Gives entry a new box.
    void update(int entry, const Box &box);
    // Appends to out, in ascending order and once each, the entries whose box meets area
    // and those without a box.
    void query(const Box &area, std::vector<int> &out) const;

private:
    struct Span
    {
        int x0 = 0;
        int y0 = 0;
        int x1 = -1;
        int y1 = -1;
    };
    // The cells a box covers; an empty span for one kept with the unbounded entries.
    Span spanOf(const Box &box) const;
    int column(double x) const;
    int row(double y) const;
    void insert(int entry, const Span &span);
    void remove(int entry, const Span &span);

    bool m_Valid = false;
    double m_Left = 0.0;
    double m_Top = 0.0;
    double m_CellWidth = 1.0;
    double m_CellHeight = 1.0;
    int m_Columns = 0;
    int m_Rows = 0;
    std::vector<Box> m_Boxes;
    std::vector<Span> m_Spans;
    std::vector<std::vector<int>> m_Cells;
    // Entries without a box or too wide for the cells, ascending.
    std::vector<int> m_Everywhere;
    // Scratch of query: the last query that returned each entry.
    mutable std::vector<unsigned> m_Seen;
    mutable unsigned m_Stamp = 0;
};
