#pragma once

#include "figures/family/kwfamilyfigure.h"
#include "figures/polygons/kweditdataregpoly.h"
#include "figures/polygons/kwfigpolygon.h"

// The regular polygon by its centre (control point 0) and one vertex (control point 1);
// every other vertex follows by turning through the exterior angle. The number of sides
// lives in the style record.
class KwFigRegPolyCR : public KwFamilyFigure<KwFigRegPolyCR, KwEditDataRegPoly, KwFigPolygon>
{
    Q_OBJECT

public:
    explicit KwFigRegPolyCR(int type = 37);

    void drawLine(QPainter *painter, const KwPen &pen, const QBrush &brush,
                  const KwFigurePage *page) const override;
    QString variableValue(const QString &name) const override;
    QRect extent(int mode) const override;
    void setCreationPoint(GADAttractedPoint *point) override;
    // Complete at the second point.
    bool creationClick() override;
    void UpdateGeometryInfo() override;
    KwVector oppositePoint(int i) const override;
    void loadStyleDefaults(bool creationFlag) override;

    int variableCount() const override { return 5; }
    QString variableName(int index) const override;
    // Its properties are the regular polygon dialog for the side nearest to the point
    // (the first one away from every side): that side's style and the number of sides.
    // The properties dialog its kinds' rows name (defined with the dialogs).
    static int showProperties(KwFigure &figure, const KwPropertiesRequest &request);
    // The side nearest to point, after the geometry is brought up to date.
    int sideNearest(const QPoint &point);
    void edgeLines(GADCandidateList &candidates, int k) override;

    // Counts, control points, the whole style record and the drawing points.
    void assign(const KwFigRegPolyCR &other);
    int sides() const { return style().sides(); }

protected:
    // The n vertices from the two control points taken through map.
    virtual QVector<KwVector> vertices(const KwVector &p0, const KwVector &p1) const;

    // The vertices as drawn (divided by the scale), kept with the geometry.
    QVector<QPointF> m_DrawnVertices;
};

// The regular polygon on one side: control points 0 and 1 are the ends of the first side.
class KwFigRegPoly : public KwFigRegPolyCR
{
    Q_OBJECT

public:
    explicit KwFigRegPoly(int type = 38);

protected:
    QVector<KwVector> vertices(const KwVector &p0, const KwVector &p1) const override;
};

void registerRegularPolygonFigures();
