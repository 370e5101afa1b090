#include "draw/canvas/kwsnapgrid.h"

#include <algorithm>
#include <cmath>

namespace {

// At most this many cells along a side, and about as many cells as entries.
constexpr int maxCellsPerSide = 256;
// A box covering more cells than this goes with the entries every query returns.
constexpr int maxCellsPerEntry = 64;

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
    m_Spans.clear();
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
    for (Box &box : m_Boxes)
        box.bounded = isUsable(box);
    m_Spans.resize(boxes.size());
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
    const int side = std::clamp(int(std::sqrt(double(boxes.size()))), 1, maxCellsPerSide);
    m_Left = left;
    m_Top = top;
    m_Columns = m_Rows = side;
    m_CellWidth = std::max((right - left) / side, 1.0);
    m_CellHeight = std::max((bottom - top) / side, 1.0);
    m_Cells.assign(std::size_t(m_Columns) * std::size_t(m_Rows), {});
    for (int i = 0; i < int(boxes.size()); ++i) {
        m_Spans[std::size_t(i)] = spanOf(m_Boxes[std::size_t(i)]);
        insert(i, m_Spans[std::size_t(i)]);
    }
}

int KwSnapGrid::column(double x) const
{
    const double c = std::floor((x - m_Left) / m_CellWidth);
    return c < 0.0 ? 0 : c >= m_Columns ? m_Columns - 1 : int(c);
}

int KwSnapGrid::row(double y) const
{
    const double r = std::floor((y - m_Top) / m_CellHeight);
    return r < 0.0 ? 0 : r >= m_Rows ? m_Rows - 1 : int(r);
}

KwSnapGrid::Span KwSnapGrid::spanOf(const Box &box) const
{
    Span span;
    if (!box.bounded)
        return span;
    span.x0 = column(box.left);
    span.x1 = column(box.right);
    span.y0 = row(box.top);
    span.y1 = row(box.bottom);
    if ((span.x1 - span.x0 + 1) * (span.y1 - span.y0 + 1) > maxCellsPerEntry)
        return Span();
    return span;
}

void KwSnapGrid::insert(int entry, const Span &span)
{
    if (span.x1 < span.x0) {
        m_Everywhere.insert(std::lower_bound(m_Everywhere.begin(), m_Everywhere.end(), entry), entry);
        return;
    }
    for (int y = span.y0; y <= span.y1; ++y) {
        for (int x = span.x0; x <= span.x1; ++x)
            m_Cells[std::size_t(y) * std::size_t(m_Columns) + std::size_t(x)].push_back(entry);
    }
}

void KwSnapGrid::remove(int entry, const Span &span)
{
    const auto drop = [entry](std::vector<int> &list) {
        const auto it = std::find(list.begin(), list.end(), entry);
        if (it != list.end())
            list.erase(it);
    };
    if (span.x1 < span.x0) {
        drop(m_Everywhere);
        return;
    }
    for (int y = span.y0; y <= span.y1; ++y) {
        for (int x = span.x0; x <= span.x1; ++x)
            drop(m_Cells[std::size_t(y) * std::size_t(m_Columns) + std::size_t(x)]);
    }
}

void KwSnapGrid::update(int entry, const Box &box)
{
    if (!m_Valid || entry < 0 || entry >= count())
        return;
    Span &span = m_Spans[std::size_t(entry)];
    remove(entry, span);
    Box &held = m_Boxes[std::size_t(entry)];
    held = box;
    held.bounded = isUsable(box);
    span = spanOf(held);
    insert(entry, span);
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
    std::sort(out.begin() + std::ptrdiff_t(from), out.end());
}
