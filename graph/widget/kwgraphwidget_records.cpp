// The stored forms of a graph of its own window: its model's, with the annotation list
// and the constants the window keeps and its own identity written into the block.
#include "graph/widget/kwgraphwidget.h"

#include "foundation/record/kwrecord.h"
#include "graph/constants/kwconstantset.h"

#include <QtCore/QDataStream>

#include <memory>

std::unique_ptr<KwGraphAnnotationList> KwGraphWidget::scratchAnnotations() const
{
    KwGraphAnnotationFactory *factory = KwGraphAnnotationFactory::installed();
    return annotations && factory ? factory->makeList() : nullptr;
}

void KwGraphWidget::takeAnnotations(KwGraphAnnotationList &read)
{
    if (!annotations)
        return;
    annotations->takeEntries(read);
    currentAnnotation = -1;
}

KwGraphOwnParts KwGraphWidget::ownParts() const
{
    KwGraphOwnParts parts;
    parts.withAnnotations = annotations != nullptr;
    parts.annotations = annotations;
    parts.constants = ownsConstants ? constants : nullptr;
    parts.id = id();
    return parts;
}

void KwGraphWidget::writeStream(QDataStream &stream) const
{
    const KwGraphOwnParts parts = ownParts();
    m_model->writeStream(stream, &parts);
}

bool KwGraphWidget::readStream(QDataStream &stream, const KwFileVersion &fileVersion)
{
    return readOwnParts([&](KwGraphOwnParts *parts) { return m_model->readStream(stream,
                        fileVersion, parts); });
}

bool KwGraphWidget::readGraphData3(QDataStream &stream, const KwFileVersion &fileVersion)
{
    return readOwnParts([&](KwGraphOwnParts *parts) { return m_model->readGraphData3(stream,
                        fileVersion, parts); });
}

bool KwGraphWidget::readFuncGraph4(QDataStream &stream, const KwFileVersion &fileVersion)
{
    return readOwnParts([&](KwGraphOwnParts *parts) { return m_model->readFuncGraph4(stream,
                        fileVersion, parts); });
}

bool KwGraphWidget::readOwnParts(const std::function<bool(KwGraphOwnParts *)> &read)
{
    std::unique_ptr<KwGraphAnnotationList> readAnnotations = scratchAnnotations();
    std::unique_ptr<KwConstantSet> readConstants = ownsConstants ? std::make_unique<KwConstantSet>() : nullptr;
    KwGraphOwnParts parts;
    parts.withAnnotations = annotations != nullptr;
    parts.annotations = readAnnotations.get();
    parts.constants = readConstants.get();
    if (!read(&parts))
        return false;
    if (parts.constantsRead) {
        setConstantSet(readConstants.release());
        ownsConstants = true;
    }
    if (readAnnotations)
        takeAnnotations(*readAnnotations);
    if (parts.idRead)
        setId(parts.id);
    return true;
}

void KwGraphWidget::exchangeValues(KwRecord &record, int mode)
{
    m_model->exchangeValues(record, mode);
    if (annotations) {
        KwFileBase::exchangeObject(record, QStringLiteral("annotationlist"), annotations->recordForm(), mode);
        if (KwRecord::isReadMode(mode))
            currentAnnotation = -1;
    }
    if (ownsConstants && constants)
        KwFileBase::exchangeObject(record, QStringLiteral("constants"), *constants, mode);
    emit updateControllerToolbar();
}
