#include "figures/framework/kwfigureundoedit.h"

namespace {

// A plain figure with the base part of another and a clone of its style record, which it
// owns.
class KwFigureBaseCopy : public KwFigure
{
public:
    explicit KwFigureBaseCopy(const KwFigure *figure)
    {
        setEditData(figure->cloneStyleRecord());
        copyFrom(figure);
    }
    ~KwFigureBaseCopy() override { delete mutableEditData(); }
};

} // namespace

KwUndoEdit<KwFigure>::KwUndoEdit(KwFigure *live) : m_copy(baseCopy(live)), m_live(live)
{
}

KwUndoEdit<KwFigure>::~KwUndoEdit() = default;

std::unique_ptr<KwFigure> KwUndoEdit<KwFigure>::baseCopy(const KwFigure *figure)
{
    return std::make_unique<KwFigureBaseCopy>(figure);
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
    m_copy = std::move(current);
}
