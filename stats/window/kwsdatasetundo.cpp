/*
 * Holds a full copy of one data set's options and swaps it with the live one, so a single exchange
 * serves both undo and redo.
 */
#include "stats/window/kwsdatasetundo.h"

#include "stats/data/kwstatdata3.h"

namespace {

bool validIndex(int index)
{
    return index >= 0 && index < KwOptionStat3::DataSetCount;
}

} // namespace

KwUndoEdit<KwOptionDataSet>::KwUndoEdit(KwStatData3 *data, int index)
    : m_data(data), m_index(index)
{
    if (data && validIndex(index))
        m_copy = data->options().dataSet(index);
}

void KwUndoEdit<KwOptionDataSet>::describe(QString &text) const
{
    const KwOptionDataSet *live =
        m_data && validIndex(m_index) ? &m_data->options().dataSet(m_index) : nullptr;
    text += QStringLiteral("UndoEdit %1 \r\n").arg(qint64(reinterpret_cast<quintptr>(live)));
}

void KwUndoEdit<KwOptionDataSet>::exchange()
{
    if (!m_data || !validIndex(m_index))
        return;
    KwOptionDataSet &live = m_data->options().dataSet(m_index);
    KwOptionDataSet current = live;
    live = m_copy;
    // m_copy now holds the state just replaced, so the next exchange brings that state back.
    m_copy = current;
    m_data->options().setChanged(true);
}
