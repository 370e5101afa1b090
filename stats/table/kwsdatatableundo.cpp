/*
 * Swaps saved state with live state, so one routine serves both undo and redo: each exchange puts
 * the saved value into the data set and keeps the displaced one for the next call. One record does
 * this for a cell's state, the other for a full copy of the options. Both do nothing once the data
 * set is gone.
 */
#include "stats/table/kwsdatatableundo.h"

#include "stats/data/kwstatdata3.h"

#include <QtCore/QBuffer>
#include <QtCore/QDataStream>

KwUndoCellState::KwUndoCellState(KwStatData3 *data, int column, int row)
    : m_data(data), m_column(column), m_row(row), m_state(KwCellData::Normal)
{
    if (data && column >= 0 && column < KwStatData3::columnCount) {
        if (const KwCellDataMem *cell = data->column(column).cellPointer(row))
            m_state = cell->m_state;
    }
}

void KwUndoCellState::describe(QString &text) const
{
    // Column 3, row 42 gives 300042; the cast comes before the product, which could overflow an
    // int.
    text += QStringLiteral("UndoEdit %1 \r\n").arg(qint64(m_column) * 100000 + m_row);
}

void KwUndoCellState::exchange()
{
    if (!m_data || m_column < 0 || m_column >= KwStatData3::columnCount)
        return;
    KwStatColumn3 &column = m_data->editColumn(m_column);
    const KwCellDataMem *cell = column.cellPointer(m_row);
    // Read before the setter runs, as the old state is lost afterwards; a null cell counts as
    // Normal.
    const quint8 current = cell ? cell->m_state : quint8(KwCellData::Normal);
    // The setter keeps the cell's top bit, which the state commands never change.
    column.setCellState(m_row, m_state & 0x7f);
    column.markChanged();
    m_data->options().setChanged(true);
    m_state = current;
}

KwUndoEdit<KwOptionStat3>::KwUndoEdit(KwStatData3 *data)
    : m_data(data)
{
    if (data)
        m_copy = data->options();
}

void KwUndoEdit<KwOptionStat3>::describe(QString &text) const
{
    const KwOptionStat3 *live = m_data ? &m_data->options() : nullptr;
    text += QStringLiteral("UndoEdit %1 \r\n").arg(qint64(reinterpret_cast<quintptr>(live)));
}

bool KwUndoEdit<KwOptionStat3>::changed() const
{
    return m_data && editableOptionBytes(m_copy) != editableOptionBytes(m_data->options());
}

QByteArray editableOptionBytes(const KwOptionStat3 &options)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QDataStream stream(&buffer);
    writeOptionStat3(stream, options);
    stream << options.unstreamedLook();
    for (const KwOptionDataSet &set : options.dataSets())
        stream << set.isHidden();
    return bytes;
}

void KwUndoEdit<KwOptionStat3>::exchange()
{
    if (!m_data)
        return;
    // The live options are copied out before they are overwritten. The changed flag is set last,
    // so the flag held in the copy does not decide it.
    KwOptionStat3 current = m_data->options();
    m_data->options() = m_copy;
    m_copy = current;
    m_data->options().setChanged(true);
}
