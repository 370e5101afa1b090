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
        // Where in the box the entry lies, when it is not all of it: up to two segments
        // (a, b)-(c, d) or circles round (a, b) of radius c, only whose cells list it.
        enum Outline { Segment, Ring };
        struct Part
        {
            Outline outline = Segment;
            double a = 0.0;
            double b = 0.0;
            double c = 0.0;
            double d = 0.0;
        };
        Part parts[2];
        int partCount = 0;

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
    // The cells an entry is listed in; none for one kept with the unbounded entries.
    using Span = std::vector<int>;
    // Into m_Span, which it returns.
    const Span &spanOf(const Box &box) const;
    int column(double x) const;
    int row(double y) const;
    // A cell's bounds; those of the cells at the edges reach out without end.
    double cellLeft(int column) const;
    double cellRight(int column) const;
    double cellTop(int row) const;
    double cellBottom(int row) const;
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
    // Scratch of spanOf: a box's cells are found again when it is removed.
    mutable Span m_Span;
    std::vector<std::vector<int>> m_Cells;
    // Entries without a box or too wide for the cells, ascending.
    std::vector<int> m_Everywhere;
    // Scratch of query: the last query that returned each entry.
    mutable std::vector<unsigned> m_Seen;
    mutable unsigned m_Stamp = 0;
};
