/*
 * Finds the boxes near an area without testing them all, by listing each entry in the cells of a
 * uniform grid. A reset fixes the grid's extent and cell size; later updates move single entries
 * within that layout, and boxes outside it fall into the edge cells. One function works out the
 * cells of a box both for listing and for unlisting it, so the two agree as long as the layout
 * stands. Queries gather candidates from the cells and test their boxes. Scratch members are
 * written even by const methods, so one grid must not be queried from two threads at once.
 */
#include "draw/canvas/kwsnapgrid.h"

#include <algorithm>
#include <cmath>

namespace {

// At most this many cells along a side, and about one cell for two entries.
constexpr int maxCellsPerSide = 256;
// A box covering more cells than this goes with the entries every query returns.
constexpr int maxCellsPerEntry = 4096;

// A box of finite, ordered bounds; any other is met by every query.
bool isUsable(const KwSnapGrid::Box &box)
{
    return box.bounded && std::isfinite(box.left) && std::isfinite(box.top)
           && std::isfinite(box.right) && std::isfinite(box.bottom) && box.left <= box.right
           && box.top <= box.bottom;
}

} // namespace

void KwSnapGrid::clear()
{
    m_Valid = false;
    m_Boxes.clear();
    m_Cells.clear();
    m_Everywhere.clear();
    m_Seen.clear();
    m_Columns = m_Rows = 0;
}

void KwSnapGrid::reset(const std::vector<Box> &boxes)
{
    clear();
    m_Valid = true;
    m_Boxes = boxes;
    // From here on bounded alone tells whether a box can be tested; one with a NaN or reversed
    // bounds counts as unbounded.
    for (Box &box : m_Boxes)
        box.bounded = isUsable(box);
    m_Seen.assign(boxes.size(), 0u);
    m_Stamp = 0;
    double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
    bool any = false;
    for (const Box &box : m_Boxes) {
        if (!box.bounded)
            continue;
        left = any ? std::min(left, box.left) : box.left;
        top = any ? std::min(top, box.top) : box.top;
        right = any ? std::max(right, box.right) : box.right;
        bottom = any ? std::max(bottom, box.bottom) : box.bottom;
        any = true;
    }
    // 200 entries give sqrt(100) = 10 cells a side, so 100 cells; no entries still give one cell.
    const int side = std::clamp(int(std::sqrt(0.5 * double(boxes.size()))), 1, maxCellsPerSide);
    m_Left = left;
    m_Top = top;
    m_Columns = m_Rows = side;
    // At least one unit, since column and row divide by it and boxes that all coincide would give
    // 0.
    m_CellWidth = std::max((right - left) / side, 1.0);
    m_CellHeight = std::max((bottom - top) / side, 1.0);
    m_Cells.assign(std::size_t(m_Columns) * std::size_t(m_Rows), {});
    // Every entry's cells first, so that each cell's list is allocated once.
    std::vector<int> flat;
    std::vector<std::size_t> start(boxes.size() + 1);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        start[i] = flat.size();
        // The reference is to m_Span, which the next call overwrites; the cells are therefore
        // copied to flat at once.
        const Span &cells = spanOf(m_Boxes[i]);
        if (cells.empty())
            m_Everywhere.push_back(int(i));
        flat.insert(flat.end(), cells.begin(), cells.end());
    }
    start[boxes.size()] = flat.size();
    std::vector<int> counts(m_Cells.size());
    for (int cell : flat)
        ++counts[std::size_t(cell)];
    for (std::size_t c = 0; c < m_Cells.size(); ++c)
        m_Cells[c].reserve(std::size_t(counts[c]));
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        for (std::size_t k = start[i]; k < start[i + 1]; ++k)
            m_Cells[std::size_t(flat[k])].push_back(int(i));
    }
}

int KwSnapGrid::column(double x) const
{
    const double c = std::floor((x - m_Left) / m_CellWidth);
    // Compared as a double before the conversion, because a coordinate far off the grid could
    // overflow an int. Positions outside go to the first or last column.
    return c < 0.0 ? 0 : c >= m_Columns ? m_Columns - 1 : int(c);
}

int KwSnapGrid::row(double y) const
{
    const double r = std::floor((y - m_Top) / m_CellHeight);
    return r < 0.0 ? 0 : r >= m_Rows ? m_Rows - 1 : int(r);
}

double KwSnapGrid::cellLeft(int column) const
{
    // Without end at the edge, to match the clamping in column: whatever lies left of the grid
    // belongs to column 0.
    return column <= 0 ? -HUGE_VAL : m_Left + column * m_CellWidth;
}

double KwSnapGrid::cellRight(int column) const
{
    return column >= m_Columns - 1 ? HUGE_VAL : m_Left + (column + 1) * m_CellWidth;
}

double KwSnapGrid::cellTop(int row) const
{
    return row <= 0 ? -HUGE_VAL : m_Top + row * m_CellHeight;
}

double KwSnapGrid::cellBottom(int row) const
{
    return row >= m_Rows - 1 ? HUGE_VAL : m_Top + (row + 1) * m_CellHeight;
}

const KwSnapGrid::Span &KwSnapGrid::spanOf(const Box &box) const
{
    Span &cells = m_Span;
    cells.clear();
    if (!box.bounded)
        return cells;
    const auto cell = [this](int x, int y) { return y * m_Columns + x; };
    // The slack of the cells' tests against rounding: a cell listed too many is harmless.
    const double slackX = 0.01 * m_CellWidth;
    const double slackY = 0.01 * m_CellHeight;
    const auto area = [&](double left, double top, double right, double bottom) {
        for (int y = row(top); y <= row(bottom); ++y) {
            for (int x = column(left); x <= column(right); ++x)
                cells.push_back(cell(x, y));
        }
    };
    if (box.partCount == 0 && box.left == box.right && box.top == box.bottom) {
        cells.push_back(cell(column(box.left), row(box.top)));
        return cells;
    }
    if (box.partCount == 0) {
        area(box.left, box.top, box.right, box.bottom);
        // A block of 64 by 64 cells is still listed, one of 65 by 64 is not. The empty result
        // sends the entry to m_Everywhere, where its box is still tested.
        if (int(cells.size()) > maxCellsPerEntry)
            cells.clear();
        return cells;
    }
    for (int k = 0; k < box.partCount && k < 2; ++k) {
        const Box::Part &part = box.parts[k];
        if (part.outline == Box::Segment) {
            // Column by column, the rows the segment passes through within it.
            const double x0 = std::min(part.a, part.c);
            const double x1 = std::max(part.a, part.c);
            const double dx = part.c - part.a;
            const double dy = part.d - part.b;
            for (int x = column(x0); x <= column(x1); ++x) {
                const double from = std::max(x0, cellLeft(x) - slackX);
                const double to = std::min(x1, cellRight(x) + slackX);
                double y0 = std::min(part.b, part.d);
                double y1 = std::max(part.b, part.d);
                if (dx != 0.0) {
                    // For (0, 0)-(100, 50) and cells of 10 from the origin, column 3 spans x 29.9
                    // to 40.1 with slack, hence y 14.95 to 20.05 and rows 1 and 2. A vertical
                    // segment skips this and keeps its full height.
                    const double ya = part.b + dy * ((from - part.a) / dx);
                    const double yb = part.b + dy * ((to - part.a) / dx);
                    y0 = std::max(y0, std::min(ya, yb));
                    y1 = std::min(y1, std::max(ya, yb));
                }
                for (int y = row(y0 - slackY); y <= row(y1 + slackY); ++y)
                    cells.push_back(cell(x, y));
            }
        } else {
            // The cells the circle's outline meets.
            const double r = part.c;
            for (int y = row(part.b - r); y <= row(part.b + r); ++y) {
                for (int x = column(part.a - r); x <= column(part.a + r); ++x) {
                    const double left = cellLeft(x) - slackX, right = cellRight(x) + slackX;
                    const double top = cellTop(y) - slackY, bottom = cellBottom(y) + slackY;
                    // (nx, ny) leads to the cell's point nearest the centre, (fx, fy) to its
                    // farthest corner; the outline crosses the cell when r lies between the two
                    // distances. With r = 30, a cell of 10 at the centre reaches only about 14 and
                    // is left out.
                    const double nx = std::clamp(part.a, left, right) - part.a;
                    const double ny = std::clamp(part.b, top, bottom) - part.b;
                    const double fx = std::max(std::fabs(left - part.a), std::fabs(right - part.a));
                    const double fy = std::max(std::fabs(top - part.b), std::fabs(bottom - part.b));
                    if (nx * nx + ny * ny <= r * r && fx * fx + fy * fy >= r * r)
                        cells.push_back(cell(x, y));
                }
            }
        }
        // One part never lists a cell twice, so a first part over the limit stays over it after
        // the duplicates are gone, and no half-built list is returned.
        if (int(cells.size()) > maxCellsPerEntry)
            break;
    }
    std::sort(cells.begin(), cells.end());
    // Two parts can share cells; remove takes out one listing per cell, so a duplicate would stay
    // behind.
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    if (int(cells.size()) > maxCellsPerEntry)
        cells.clear();
    return cells;
}

void KwSnapGrid::insert(int entry, const Span &span)
{
    if (span.empty()) {
        // Keeps the list ascending. The cells' lists need no order, since query sorts what it
        // finds.
        m_Everywhere.insert(std::lower_bound(m_Everywhere.begin(), m_Everywhere.end(), entry), entry);
        return;
    }
    for (int cell : span)
        m_Cells[std::size_t(cell)].push_back(entry);
}

void KwSnapGrid::remove(int entry, const Span &span)
{
    const auto drop = [entry](std::vector<int> &list) {
        const auto it = std::find(list.begin(), list.end(), entry);
        if (it != list.end())
            list.erase(it);
    };
    if (span.empty()) {
        drop(m_Everywhere);
        return;
    }
    for (int cell : span)
        drop(m_Cells[std::size_t(cell)]);
}

void KwSnapGrid::update(int entry, const Box &box)
{
    if (!m_Valid || entry < 0 || entry >= count())
        return;
    Box &held = m_Boxes[std::size_t(entry)];
    // Must come before held is overwritten: the cells to leave are worked out from the old box.
    remove(entry, spanOf(held));
    held = box;
    held.bounded = isUsable(box);
    insert(entry, spanOf(held));
}

void KwSnapGrid::query(const Box &area, std::vector<int> &out) const
{
    if (!m_Valid)
        return;
    // An area not a number bounds (a pointer off every scale) meets everything.
    if (!(area.left <= area.right && area.top <= area.bottom)) {
        for (int entry = 0; entry < count(); ++entry)
            out.push_back(entry);
        return;
    }
    // A fresh stamp marks all entries unseen without clearing m_Seen. When the counter wraps to 0,
    // old marks could equal new stamps, so they are wiped and counting restarts at 1.
    if (++m_Stamp == 0) {
        std::fill(m_Seen.begin(), m_Seen.end(), 0u);
        m_Stamp = 1;
    }
    const std::size_t from = out.size();
    const auto take = [&](int entry) {
        unsigned &seen = m_Seen[std::size_t(entry)];
        if (seen == m_Stamp)
            return;
        seen = m_Stamp;
        const Box &box = m_Boxes[std::size_t(entry)];
        // Sharing a cell does not mean the boxes meet, hence the test. An entry listed by its
        // outline is reached only through those cells, so an area well inside a large circle may
        // not return it.
        if (!box.bounded || box.meets(area))
            out.push_back(entry);
    };
    const int x1 = column(area.right);
    const int y1 = row(area.bottom);
    for (int y = row(area.top); y <= y1; ++y) {
        for (int x = column(area.left); x <= x1; ++x) {
            for (int entry : m_Cells[std::size_t(y) * std::size_t(m_Columns) + std::size_t(x)])
                take(entry);
        }
    }
    for (int entry : m_Everywhere)
        take(entry);
    // Only the part appended here is sorted; what the caller already had in out keeps its place.
    std::sort(out.begin() + std::ptrdiff_t(from), out.end());
}
