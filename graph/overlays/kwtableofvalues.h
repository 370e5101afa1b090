#pragma once

#include "graph/options/kwgraphoverlayoptions.h"
#include "graph/overlays/kwgraphoverlaylist.h"

#include <QtCore/QPoint>

// A table of values of a function, placed on the graph. What it stores, copies and
// reads; its cells, layout and drawing come with the overlay's own behaviour.
class KwTableOfValues : public KwGraphOverlay
{
    Q_OBJECT

public:
    KwTableOfValues();
    void assign(const KwTableOfValues &other);

    void exchangeValues(KwRecord &record, int mode) override;
    // Inside the box of the last paint (edges count); keeps the grab offset.
    bool hitTest(KwMousePoint &point, KwPlane5 *plane) override;
    void writeStream(QDataStream &stream) const;
    bool readStream(QDataStream &stream);

    QString m_start = QStringLiteral("-5");
    QString m_inc = QStringLiteral("1");
    int m_count = 11;
    bool m_auto = true;
    KwOptionTableOfValues m_opt;
    KwVector m_anchorlogical;
    QPoint m_savedanchorscreen;
    // The anchor at the scale of the last paint, and the pointer's offset from it at the
    // last hit.
    QPoint drawnAnchor;
    double grabOffsetX = 0, grabOffsetY = 0;
};

class KwTableOfValuesList : public KwGraphOverlayList
{
    Q_OBJECT

public:
    KwTableOfValuesList();
    KwGraphOverlay *createOverlay() const override { return new KwTableOfValues; }
    KwGraphOverlay *copyOverlay(const KwGraphOverlay &source) const override;
    void writeOverlay(QDataStream &stream, const KwGraphOverlay &overlay) const override;
    bool readOverlay(QDataStream &stream, KwGraphOverlay &overlay) const override;
    qint64 smallestOverlayBlock() const override;
    KwTableOfValues *table(int index) const;
};
