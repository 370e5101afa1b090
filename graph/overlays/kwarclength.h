#pragma once

#include "graph/options/kwgraphoverlayoptions.h"
#include "graph/overlays/kwgraphoverlaylist.h"

#include <QtCore/QPoint>
#include <QtCore/QPointF>
#include <QtCore/QVector>

class KwFunction5;

// The length of a curve between two x values. What it stores, copies and reads; its
// measuring, drawing and grabbing come with the overlay's own behaviour.
class KwArcLength : public KwGraphOverlay
{
    Q_OBJECT

public:
    KwArcLength();
    explicit KwArcLength(const KwOptionGraphArcLength *options);
    void assign(const KwArcLength &other);

    void exchangeValues(KwRecord &record, int mode) override;
    // A curve point less than 10 pixels from the pointer.
    bool hitTest(KwMousePoint &point, KwPlane5 *plane) override;
    void writeStream(QDataStream &stream) const;
    // False on another tag or a failed stream; the fields are then partly read.
    bool readStream(QDataStream &stream);

    KwOptionGraphArcLength m_opt;
    QString m_At;
    QString m_Delta;
    KwVector m_PointAt;
    KwVector m_PointTo;
    int m_poiType = 0;
    double m_parameter = 0;
    KwFunction5 *function = nullptr;
    QVector<QPointF> curve;
    double length = 0;
    int grabbedEnd = -1;
    KwVector midPoint;
    QPoint midScreenPoint;
};

class KwArcLengthList : public KwGraphOverlayList
{
    Q_OBJECT

public:
    KwArcLengthList();
    KwGraphOverlay *createOverlay() const override { return new KwArcLength; }
    KwGraphOverlay *copyOverlay(const KwGraphOverlay &source) const override;
    void writeOverlay(QDataStream &stream, const KwGraphOverlay &overlay) const override;
    bool readOverlay(QDataStream &stream, KwGraphOverlay &overlay) const override;
    qint64 smallestOverlayBlock() const override;
    KwArcLength *arcLength(int index) const;
    // The texts of "$length", "$start" and "$stop": the length and the x of the two ends
    // with 4 decimals; empty for an index outside the list.
    QString lengthText(int index) const;
    QString startText(int index) const;
    QString endText(int index) const;
};
