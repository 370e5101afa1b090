#pragma once

#include "graph/options/kwgraphoverlayoptions.h"
#include "graph/overlays/kwgraphoverlaylist.h"

class KwFunction5;

// A point marked on the graph, free or following a point of interest of a function.
// What it stores, copies and reads; its placing, drawing and grabbing come with the
// overlay's own behaviour.
class KwMarkedPoint : public KwGraphOverlay
{
    Q_OBJECT

public:
    KwMarkedPoint();
    explicit KwMarkedPoint(const KwOptionMarkedPoint &options);
    void assign(const KwMarkedPoint &other);

    void exchangeValues(KwRecord &record, int mode) override;
    // Less than sqrt(10) pixels from the point's screen position.
    bool hitTest(KwMousePoint &point, KwPlane5 *plane) override;
    // "t = " and the parameter with 8 decimals.
    QString parameterText() const;
    // "( x , y )" of world with 8 decimals, the comma the locale's list separator.
    QString coordinatesText() const;
    void writeStream(QDataStream &stream) const;
    bool readStream(QDataStream &stream);

    KwOptionMarkedPoint options;
    QString m_x;
    QString m_y;
    int m_poiType = 0;
    double parameter = 0;
    bool startsSolution = false;
    KwFunction5 *function = nullptr;
    KwVector world;
    KwVector screen;
};

// The marked points; notes a drag or nudge until the next recomputation.
class KwMarkedPointList : public KwGraphOverlayList
{
    Q_OBJECT

public:
    KwMarkedPointList();
    void recomputeAll(KwGraphWidget *graph, KwConstantSet *constants) override;
    KwGraphOverlay *createOverlay() const override { return new KwMarkedPoint; }
    KwGraphOverlay *copyOverlay(const KwGraphOverlay &source) const override;
    void writeOverlay(QDataStream &stream, const KwGraphOverlay &overlay) const override;
    bool readOverlay(QDataStream &stream, KwGraphOverlay &overlay) const override;
    qint64 smallestOverlayBlock() const override;
    KwMarkedPoint *markedPoint(int index) const;

    bool movedSinceRecompute = false;

protected:
    void overlayMoved() override { movedSinceRecompute = true; }
};
