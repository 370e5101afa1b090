#pragma once

#include "stats/data/kwcelldata.h"

#include <memory>
#include <vector>

// The cells of a column, in row order, shared between copies of the column until one of
// them changes its cells: a copied data set (an undo step, a figure's copy, the row
// numbers every data set starts with) costs no cell copies. Reading goes through the
// const accessors; edit() is the one way to change the cells and takes a private copy
// first when the cells are shared. A reference from edit() is valid until the list is
// next changed or copied: a copy made while it is held would see writes through it.
class KwCellList
{
public:
    using Cells = std::vector<KwCellDataMem>;
    using const_iterator = Cells::const_iterator;

    size_t size() const { return m_cells ? m_cells->size() : 0; }
    bool empty() const { return size() == 0; }
    const KwCellDataMem &operator[](size_t i) const { return (*m_cells)[i]; }
    const KwCellDataMem &back() const { return m_cells->back(); }
    const_iterator begin() const { return m_cells ? m_cells->cbegin() : emptyCells().cbegin(); }
    const_iterator end() const { return m_cells ? m_cells->cend() : emptyCells().cend(); }

    Cells &edit()
    {
        if (!m_cells)
            m_cells = std::make_shared<Cells>();
        else if (m_cells.use_count() > 1)
            m_cells = std::make_shared<Cells>(*m_cells);
        return *m_cells;
    }
    void clear() { m_cells.reset(); }
    // Whether both lists hold the very same cells (not merely equal ones).
    bool sharesCellsWith(const KwCellList &other) const
    {
        return m_cells && m_cells == other.m_cells;
    }

private:
    static const Cells &emptyCells()
    {
        static const Cells none;
        return none;
    }

    std::shared_ptr<Cells> m_cells;
};
