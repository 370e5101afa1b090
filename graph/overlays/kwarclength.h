#pragma once

#include "graph/options/kwgraphoverlayoptions.h"
#include "graph/overlays/kwgraphoverlaylist.h"

#include <QtCore/QPoint>
#include <QtCore/QPointF>
#include <QtCore/QVector>

class KwFunction5;

// The length of a function's curve between two x values (two values of the parameter of
// x = f(y), a polar or a parametric curve), drawn as a polyline of about 101 points of the curve with
// an arrowhead at each end. Points where the function is undefined are left out: the
// length is that of the defined pieces, and an end text that is no number measures
// nothing (length undefined).
class KwArcLength : public KwGraphOverlay
{
    Q_OBJECT

public:
    KwArcLength();
    explicit KwArcLength(const KwOptionGraphArcLength *options);
    void assign(const KwArcLength &other);

    void exchangeValues(KwRecord &record, int mode) override;
    // With an empty name: whether an end text holds any of a, b, c, d, m.
    bool usesConstant(const QString &name) const override;
    void draw(QPainter *painter, const KwPlane5 *plane, KwConstantSet *constants, double scale,
              bool preview, bool ghost) const override;
    void recompute(KwGraphScene *graph, KwConstantSet *constants) override;
    // A curve point less than 10 pixels from the pointer.
    bool hitTest(KwMousePoint &point, const KwPlane5 *plane) const override;
    bool selectInRect(const QRect &rect) override;
    // The text of the end the press took (press.end) becomes the x under the pointer.
    void dragTo(KwMousePoint press, KwMousePoint current, double viewScale) override;
    // Which end a press at pos takes: 0 the first curve point (m_At), 1 the last
    // (m_Delta), -1 none; the last wins when both are within 10 pixels.
    int endAt(const QPoint &pos) const;
    // Whether length holds a measured value.
    bool isMeasured() const;
    void writeStream(QDataStream &stream) const;
    // False on another tag or a failed stream; the fields are then partly read.
    bool readStream(QDataStream &stream);

    // The pen and arrows, edited in place by the dialog and the gestures.
    const KwOptionGraphArcLength &opt() const { return m_opt; }
    KwOptionGraphArcLength &opt() { return m_opt; }
    void setOpt(const KwOptionGraphArcLength &value) { m_opt = value; }
    const QString &at() const { return m_At; }
    void setAt(const QString &value) { m_At = value; }
    const QString &delta() const { return m_Delta; }
    void setDelta(const QString &value) { m_Delta = value; }
    const KwVector &pointAt() const { return m_PointAt; }
    void setPointAt(const KwVector &value) { m_PointAt = value; }
    const KwVector &pointTo() const { return m_PointTo; }
    void setPointTo(const KwVector &value) { m_PointTo = value; }
    int poiType() const { return m_poiType; }
    void setPoiType(int value) { m_poiType = value; }
    double parameter() const { return m_parameter; }
    void setParameter(double value) { m_parameter = value; }
    KwFunction5 *function() const { return m_function; }
    void setFunction(KwFunction5 *value) { m_function = value; }
    const QVector<QPointF> &curve() const { return m_curve; }
    void setCurve(const QVector<QPointF> &value) { m_curve = value; }
    // Indices into curve where a new piece starts after undefined points.
    const QVector<int> &breaks() const { return m_breaks; }
    void setBreaks(const QVector<int> &value) { m_breaks = value; }
    double length() const { return m_length; }
    void setLength(double value) { m_length = value; }
    const KwVector &midPoint() const { return m_midPoint; }
    void setMidPoint(const KwVector &value) { m_midPoint = value; }
    const QPoint &midScreenPoint() const { return m_midScreenPoint; }
    void setMidScreenPoint(const QPoint &value) { m_midScreenPoint = value; }
    // The x values of the two ends, or on x = f(y), a polar or a parametric curve their
    // parameters.
    double startArgument() const { return m_onCurve ? m_startParameter : m_PointAt.x; }
    double endArgument() const { return m_onCurve ? m_endParameter : m_PointTo.x; }

private:
    // recompute for x = f(y), a polar or a parametric curve: the length of the path of (x(s), y(s))
    // as s runs between the two parameters, the integral of its speed.
    void measureCurve(const KwPlane5 &plane, double s1, double s2);

    KwOptionGraphArcLength m_opt;
    QString m_At;
    QString m_Delta;
    KwVector m_PointAt;
    KwVector m_PointTo;
    int m_poiType = 0;
    double m_parameter = 0;
    KwFunction5 *m_function = nullptr;
    QVector<QPointF> m_curve;
    QVector<int> m_breaks;
    double m_length = 0;
    KwVector m_midPoint;
    QPoint m_midScreenPoint;
    // On x = f(y), a polar or a parametric curve the ends are parameters, which the end
    // texts show.
    bool m_onCurve = false;
    double m_startParameter = 0;
    double m_endParameter = 0;
};

class KwArcLengthList : public KwGraphOverlayList
{
    Q_OBJECT

public:
    KwArcLengthList();
    KwGraphOverlay *createOverlay() const override { return new KwArcLength; }
    KwGraphOverlay *copyOverlay(const KwGraphOverlay &source) const override;
    void assignOverlay(KwGraphOverlay &target, const KwGraphOverlay &source) const override;
    void writeOverlay(QDataStream &stream, const KwGraphOverlay &overlay) const override;
    bool readOverlay(QDataStream &stream, KwGraphOverlay &overlay) const override;
    qint64 smallestOverlayBlock() const override;
    KwArcLength *arcLength(int index) const;
    // The texts of "$length", "$start" and "$stop": the length and the x (or parameter) of
    // the two ends with 4 decimals (the length with the given decimals, -1 meaning 6, and no more
    // digits than its measurement holds); empty for an index outside the list.
    QString lengthText(int index, int decimals = 4) const;
    QString startText(int index) const;
    QString endText(int index) const;
};
