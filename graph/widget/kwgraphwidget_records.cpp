// The stored forms of a graph of its own window: its model's, with the annotation list
// and the constants the window keeps and its own identity written into the block.
#include "graph/widget/kwgraphwidget.h"

#include "foundation/record/kwrecord.h"
#include "graph/constants/kwconstantset.h"
#include "graph/scene/kwgraphscene.h"

#include <QtCore/QDataStream>

#include <memory>

// The parts borrow the scene's annotations and constants by raw pointer, so use them before either
// is replaced. A constant set the scene does not own is given as null and so is not stored with
// this graph.
KwGraphOwnParts KwGraphWidget::ownParts() const
{
    KwGraphOwnParts parts;
    parts.setHasAnnotations(m_scene->annotations() != nullptr);
    parts.setAnnotations(m_scene->annotations());
    parts.setConstants(m_scene->ownsConstantSet() ? m_scene->constantSet() : nullptr);
    parts.setId(id());
    return parts;
}

void KwGraphWidget::writeStream(QDataStream &stream) const
{
    const KwGraphOwnParts parts = ownParts();
    m_scene->model().writeStream(stream, &parts);
}

// The lambda captures by reference, which holds because readOwnParts calls it before returning and
// does not keep it.
bool KwGraphWidget::readStream(QDataStream &stream, const KwFileVersion &fileVersion)
{
    return readOwnParts([&](KwGraphOwnParts *parts) { return m_scene->model().readStream(stream,
                        fileVersion, parts); });
}

bool KwGraphWidget::readGraphData3(QDataStream &stream, const KwFileVersion &fileVersion)
{
    return readOwnParts([&](KwGraphOwnParts *parts) { return m_scene->model().readGraphData3(stream,
                        fileVersion, parts); });
}

bool KwGraphWidget::readFuncGraph4(QDataStream &stream, const KwFileVersion &fileVersion)
{
    return readOwnParts([&](KwGraphOwnParts *parts) { return m_scene->model().readFuncGraph4(stream,
                        fileVersion, parts); });
}

// The reader fills scratch objects instead of the scene's own. When it returns false they are
// dropped, and this window's annotations, constants and identity stay as they were.
bool KwGraphWidget::readOwnParts(const std::function<bool(KwGraphOwnParts *)> &read)
{
    std::unique_ptr<KwGraphAnnotationList> readAnnotations = m_scene->scratchAnnotations();
    std::unique_ptr<KwConstantSet> readConstants = m_scene->ownsConstantSet() ? std::make_unique<KwConstantSet>()
                                                                             : nullptr;
    KwGraphOwnParts parts;
    // The flag tells whether the scene has a list, while the pointer below leads to the scratch
    // copy to read into.
    parts.setHasAnnotations(m_scene->annotations() != nullptr);
    parts.setAnnotations(readAnnotations.get());
    parts.setConstants(readConstants.get());
    if (!read(&parts))
        return false;
    // Ownership passes to the scene only when the block held constants; otherwise the unique_ptr
    // deletes the scratch set.
    if (parts.isConstantsRead())
        m_scene->adoptConstantSet(readConstants.release());
    if (readAnnotations)
        m_scene->takeAnnotations(*readAnnotations);
    // A block without an identity leaves the window its present one.
    if (parts.isIdRead())
        setId(parts.id());
    return true;
}

// One function serves both directions, chosen by mode, so the key names used here are part of the
// stored form and must stay the same for reading and writing.
void KwGraphWidget::exchangeValues(KwRecord &record, int mode)
{
    KwGraphScene &scene = *m_scene;
    scene.model().exchangeValues(record, mode);
    if (KwGraphAnnotationList *annotations = scene.annotations()) {
        KwFileBase::exchangeObject(record, QStringLiteral("annotationlist"), annotations->recordForm(), mode);
        // After a read the current annotation may belong to the content that was just replaced.
        if (KwRecord::isReadMode(mode))
            scene.forgetCurrentAnnotation();
    }
    // A set shared with other graphs is left to its owner, in line with ownParts.
    if (scene.ownsConstantSet() && scene.constantSet())
        KwFileBase::exchangeObject(record, QStringLiteral("constants"), *scene.constantSet(), mode);
    emit updateControllerToolbar();
}
