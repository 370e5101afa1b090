#pragma once

#include "figures/circles/kweditdataarc.h"
#include "figures/framework/kwstyleedit.h"
#include "figures/framework/kwfigure.h"
#include "figures/gad/gadarc.h"

#include <QtCore/QPointF>
#include <QtCore/QVector>

// The base of the arc figures: the arc description, its sampled outline, the drawing
// by closing type with centre mark and arrowheads, the construction view shown while
// an arc is made or dragged, the measurement variables and the snap shapes. The
// concrete classes own the style record and say how their control points give the
// ellipse and the start, stop and mid points.
class KwFigArcBase : public KwFigure
{
    Q_OBJECT

public:
    KwFigArcBase();
    ~KwFigArcBase() override;

    virtual void assign(const KwFigArcBase &other);
    // Degrees: the start angle and the signed central angle of the arc. Nothing here.
    virtual void setExplicitAngles(double rotation, double centralAngle);
    // 0 "$centre" ... 7 "$angle" (the elliptical arc's own eight names).
    virtual QString variableName(int index) const;
    int variableCount() const { return 8; }
    // Traces the arc from fraction from to fraction to (through from + 0.01 when
    // forward, else from - 0.01) in 501 steps into points[count...], whole page
    // positions; at tracedPointRoom the last entry keeps being rewritten. True, adding
    // nothing, for equal fractions.
    virtual bool buildParameterList(double from, double to, bool forward, QPoint *points,
                                    int &count);

    // Runs "Arc Properties"; on acceptance the style and any edited explicit angles are
    // applied. 0 whether accepted or not.

    static constexpr int tracedPointRoom = 9999;

    bool hasPropertiesDialog() const override { return true; }
    // The properties dialog its kinds' rows name (defined with the dialogs).
    static int showProperties(KwFigure &figure, const KwPropertiesRequest &request);
    // The base style; from another arc (types 44-47) also the arrows, the middle position
    // and the closing, not the centre mark.
    void copyStyleFrom(const KwFigure *other) override;
    QString variableValue(const QString &name) const override;
    GADBase *newGeometryCopy() const override;
    // Shape 0 the arc (a curve for an elliptical one), then the radii of a sector or
    // the chord of a segment; shapeNumber -1 offers all of them.
    void collectShapeCandidate(GADCandidateList &candidates, int shapeNumber) override;
    // Around every fifth sample (and the centre of a sector); on the page when mode is
    // non-zero, else on the screen.
    QRect extent(int mode) const override;
    bool Near(const KwVector &p, double tolerance) const override;
    // The mapped point 1 - i; the concrete arcs have no opposite point.
    KwVector oppositePoint(int i) const override;
    // With false: no arrows, no centre mark, no closing; the sizes stay.
    void loadStyleDefaults(bool creationFlag) override;
    void drawLine(QPainter *painter, const KwPen &pen, const QBrush &brush,
                  const KwFigurePage *page) const override;
    QString shortTemplate() const override;
    QString infoTemplate() const override;

    // The sweep of the arc in radians.
    double sweep() const;

    // The arc style record the concrete class made (its family's, see setUp).
    const KwEditDataArc &style() const { return *arcRecord(); }
    KwStyleEdit<KwEditDataArc> editStyle() { return KwStyleEdit<KwEditDataArc>(*arcRecord()); }
    // The arc as the points last gave it (UpdateGeometryInfo), in page units.
    const GADArc &arc() const { return m_Arc; }
    // The sampled outline, in the figure's drawing units.
    const QVector<QPointF> &outline() const { return m_Outline; }

protected:
    KwEditDataArc *arcRecord() { return static_cast<KwEditDataArc *>(mutableEditData()); }
    const KwEditDataArc *arcRecord() const { return static_cast<const KwEditDataArc *>(editData()); }
    // The arc for the concrete classes' geometry.
    GADArc &arcRef() { return m_Arc; }
    // For the concrete constructors: point count, type, segment angle, and the style
    // record (their family base's) loaded from the "Arc" defaults.
    void setUp(int points, int type, double segmentAngle);
    // After a class has set the ellipse and the three points: angles, samples, closing.
    void finishGeometry();
    // The full ellipse as a guide, the arc in the dark working colour and the handles of
    // control points startIndex and stopIndex.
    void drawConstruction(QPainter *painter, const QBrush &brush, int startIndex,
                          int stopIndex) const;
    // The elliptical arc's texts ("$majoraxis" ...).
    QString ellipticalValue(const QString &name) const;
    // Sets start, stop and mid points from the explicit angles (degrees) and marks the
    // three control points changed.
    void placeByAngles(double rotation, double centralAngle, int startIndex, int stopIndex,
                       int midIndex);

private:
    GADArc m_Arc;
    // Largest angle of one cubic segment when the arc becomes a curve.
    double m_SegmentAngle = 1.570796327;
    QVector<QPointF> m_Outline;
};
