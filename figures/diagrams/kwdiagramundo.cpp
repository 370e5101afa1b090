/*
 * Gathers the undo copies of a diagram's members beside the diagram's own record and runs them as
 * one step, members first and the own record last, in both directions.
 */
#include "figures/diagrams/kwdiagramundo.h"

#include "figures/framework/kwfigure.h"
#include "figures/framework/kwfigurevector.h"

KwDiagramUndo::KwDiagramUndo(KwUndoRec *own, const KwFigureVector &members)
    : m_own(own)
{
    m_members.reserve(size_t(members.size()));
    for (int i = 0; i < members.size(); ++i) {
        KwFigure *member = members.at(i);
        // Null members and members that return no copy are left out, so describe may count fewer
        // than the diagram has.
        if (KwUndoRec *record = member ? member->makeUndoCopy() : nullptr)
            m_members.emplace_back(record);
    }
}

KwDiagramUndo::~KwDiagramUndo() = default;

void KwDiagramUndo::describe(QString &text) const
{
    if (m_own)
        m_own->describe(text);
    text += QStringLiteral("  with %1 members\r\n").arg(m_members.size());
}

void KwDiagramUndo::undo()
{
    for (auto &member : m_members)
        member->undo();
    if (m_own)
        m_own->undo();
}

void KwDiagramUndo::redo()
{
    for (auto &member : m_members)
        member->redo();
    if (m_own)
        m_own->redo();
}
