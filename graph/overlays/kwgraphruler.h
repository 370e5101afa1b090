#pragma once

#include "graph/options/kwgraphoverlayoptions.h"
#include "graph/overlays/kwgraphoverlaylist.h"

class KwFunction5;

// A ruler between two points of the graph, each free or on a function. What it stores,
// copies and reads; its placing, drawing and grabbing come with the overlay's own
// behaviour.
class KwGraphRuler : public KwGraphOverlay
{
    Q_OBJECT

public:
    KwGraphRuler();
    explicit KwGraphRuler(const KwOptionGraphRuler &options);
    void assign(const KwGraphRuler &other);

    void exchangeValues(KwRecord &record, int mode) override;
    // A ruler is complete once its first end is placed and differs from the second.
    bool isDefined() const override;
    // Within a 5-pixel band along the ruler, not beyond its ends by more than the band.
    bool hitTest(KwMousePoint &point, KwPlane5 *plane) override;
    // The distance of the two ends: "0" up to 0.001, else 3 decimals, or a fraction when
    // exact is asked and both ends lie on functions.
    QString lengthText(bool exact) const;
    void writeStream(QDataStream &stream) const;
    bool readStream(QDataStream &stream);

    KwOptionGraphRuler options;
    QString m_x1, m_y1;
    int m_poiType1 = 0;
    int m_poiRef1 = 0;
    double m_parameter1 = 0;
    int m_f2 = -1;
    QString m_x2, m_y2;
    int m_poiRef2 = 0;
    double m_parameter2 = 0;
    KwFunction5 *firstFunction = nullptr;
    KwFunction5 *secondFunction = nullptr;
    int m_poiType2 = 0;
    KwVector world1, world2;
    KwVector screen1, screen2;
    int grabbedEnd = -1;
};

class KwGraphRulerList : public KwGraphOverlayList
{
    Q_OBJECT

public:
    KwGraphRulerList();
    KwGraphOverlay *createOverlay() const override { return new KwGraphRuler; }
    KwGraphOverlay *copyOverlay(const KwGraphOverlay &source) const override;
    void writeOverlay(QDataStream &stream, const KwGraphOverlay &overlay) const override;
    bool readOverlay(QDataStream &stream, KwGraphOverlay &overlay) const override;
    qint64 smallestOverlayBlock() const override;
    KwGraphRuler *ruler(int index) const;
    // The ruler's lengthText; empty for an index outside the list.
    QString lengthText(int index, bool exact) const;
};
