#include "figures/framework/kwfigurekey.h"

#include "figures/framework/gadfactory.h"
#include "figures/framework/kwfigure.h"

KwFigureKey::KwFigureKey(const KwFigure *figure)
{
    if (!figure)
        return;
    m_Factory = figure->factory();
    m_Id = int(figure->uniqueId());
    if (!m_Factory)
        m_Unregistered = const_cast<KwFigure *>(figure);
}

KwFigure *KwFigureKey::figure() const
{
    if (!m_Factory)
        return static_cast<KwFigure *>(m_Unregistered.data());
    if (m_Id < 0)
        return nullptr;
    // A figure's ID is its slot but while a write renumbers: the slot's own figure
    // answers at once, anything else asks the whole registry.
    KwFigure *slot = m_Factory->figureFromId(m_Id);
    if (slot && int(slot->uniqueId()) == m_Id)
        return slot;
    if (!m_Factory->isIdInUse(m_Id))
        return nullptr;
    return slot;
}
