#include "figures/framework/kwfigureundoedit.h"

KwUndoEdit<KwFigure>::KwUndoEdit(KwFigure *live) : m_copy(baseCopy(live)), m_live(live)
{
}

KwUndoEdit<KwFigure>::~KwUndoEdit()
{
    if (m_copy)
        delete m_copy->editData();
}

std::unique_ptr<KwFigure> KwUndoEdit<KwFigure>::baseCopy(const KwFigure *figure)
{
    auto copy = std::make_unique<KwFigure>();
    copy->setEditData(figure->cloneStyleRecord());
    copy->copyFrom(figure);
    return copy;
}

void KwUndoEdit<KwFigure>::describe(QString &text) const
{
    text += QStringLiteral("UndoEdit %1 \r\n").arg(qint64(reinterpret_cast<quintptr>(live())));
}

void KwUndoEdit<KwFigure>::undo()
{
    exchange();
}

void KwUndoEdit<KwFigure>::redo()
{
    exchange();
}

void KwUndoEdit<KwFigure>::exchange()
{
    KwFigure *figure = live();
    if (!figure)
        return;
    std::unique_ptr<KwFigure> current = baseCopy(figure);
    // The live figure keeps the source it was really copied from.
    KwFigure *source = figure->copySource();
    figure->copyFrom(m_copy.get());
    figure->setCopySource(source);
    figure->setNeedUpdate(true);
    figure->UpdateGeometryInfo();
    delete m_copy->editData();
    m_copy = std::move(current);
}
