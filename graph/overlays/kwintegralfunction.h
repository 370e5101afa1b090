#pragma once

#include "graph/options/kwgraphoverlayoptions.h"
#include "graph/overlays/kwgraphoverlaylist.h"
#include "graph/overlays/kwoverlayquadrature.h"

#include "foundation/pen/kwpen.h"
#include "graph/space/kw3delementlist.h"

#include <QtCore/QRect>
#include <QtGui/QBrush>
#include <QtGui/QPolygon>
#include <QtGui/QPolygonF>

#include <functional>

class KwFunction5;

// The screen area a solid's faces cover: their outlines, each filled odd-even, and the
// rectangle around them. Asking is rare (a pointer), building frequent (every step of
// a rotation), so the outlines are kept rather than united.
class KwFaceRegion
{
public:
    void clear();
    void unite(const QPolygon &outline);
    bool contains(const QPoint &point) const;
    bool isEmpty() const { return m_outlines.isEmpty(); }
    int count() const { return m_outlines.size(); }
    QRect boundingRect() const { return m_bounds; }

private:
    QVector<QPolygon> m_outlines;
    QRect m_bounds;
};

// The integral of a function, or between two, over an interval, as a shaded region with
// its signed value and area, or as one of seven sums over divisions; turned about an
// axis, a solid of revolution with its volume, laid into the graph's 3-D space
// (kwintegralfunction_compute.cpp, kwintegralfunction_solid.cpp).
class KwIntegralFunction : public KwGraphOverlay
{
    Q_OBJECT

public:
    // The render types, in the order of the dialog's style buttons.
    enum RenderType { Integral, Trapezium, Simpson, Minimum, Maximum, Midpoint, Left, Right };
    // The most samples of the region and the most divisions of a sum.
    static constexpr int maxSamples = 10000;

    KwIntegralFunction();
    explicit KwIntegralFunction(const KwOptionIntegral &options);
    // Copies what is stored, the functions and the shapes; the 3-D elements belong to
    // the frame of the space and are left to the copy's own recompute.
    void assign(const KwIntegralFunction &other);

    void exchangeValues(KwRecord &record, int mode) override;
    // Also forgets the second function, the between-two and y-axis flags and the
    // computed result.
    void detach() override;
    bool usesConstant(const QString &name) const override;
    void draw(QPainter *painter, const KwPlane5 *plane, KwConstantSet *constants, double scale,
              bool preview, bool ghost) const override;
    // The shapes and numbers from the graph's functions, bounds and divisions.
    void recompute(KwGraphScene *graph, KwConstantSet *constants) override;
    // A crossing-number test of the pointer against all shaded shapes together; a
    // pointer on the edge at either bound (within boundEdgeReach pixels) hits too, so
    // that a press on a bound grabs it whichever side of the line it lands.
    bool hitTest(KwMousePoint &point, const KwPlane5 *plane) const override;
    static constexpr double boundEdgeReach = 4.0;
    // Whether p lies on the edge of the shaded shapes at the lower or the upper bound.
    bool onBoundEdge(const QPointF &p, const KwPlane5 *plane) const;
    // Selected when every point of every shape lies in the rectangle.
    bool selectInRect(const QRect &rect) override;
    // The nearer bound follows the pointer's x (the upper one on a tie).
    void dragTo(KwMousePoint press, KwMousePoint current, double viewScale) override;
    // The upper bound, or with Shift or Control the lower one, moves by dx.
    void moveBy(double dx, double dy, double dz) override;
    // "rotated around x axis" or "rotated around y axis" for a solid, else empty.
    QString aroundText() const;
    // Whether the screen region of the solid's faces holds the pointer.
    virtual bool regionContains(KwMousePoint &point, const KwPlane5 *plane) const;
    void writeStream(QDataStream &stream) const;
    bool readStream(QDataStream &stream);

    int type() const { return m_Type; }
    void setType(int value) { m_Type = value; }
    bool betweenTwo() const { return m_BetweenTwo; }
    void setBetweenTwo(bool value) { m_BetweenTwo = value; }
    const QString &low() const { return m_Low; }
    void setLow(const QString &value) { m_Low = value; }
    const QString &high() const { return m_High; }
    void setHigh(const QString &value) { m_High = value; }
    const QString &displayLow() const { return m_DisplayLow; }
    void setDisplayLow(const QString &value) { m_DisplayLow = value; }
    const QString &displayHigh() const { return m_DisplayHigh; }
    void setDisplayHigh(const QString &value) { m_DisplayHigh = value; }
    int f2() const { return m_f2; }
    void setF2(int value) { m_f2 = value; }
    double definiteIntegral() const { return m_DefiniteIntegral; }
    void setDefiniteIntegral(double value) { m_DefiniteIntegral = value; }
    double area() const { return m_Area; }
    void setArea(double value) { m_Area = value; }
    bool areaDifferent() const { return m_AreaDifferent; }
    void setAreaDifferent(bool value) { m_AreaDifferent = value; }
    bool showArea() const { return m_ShowArea; }
    void setShowArea(bool value) { m_ShowArea = value; }
    const KwPen &pen() const { return m_Pen; }
    void setPen(const KwPen &value) { m_Pen = value; }
    const QBrush &brush() const { return m_Brush; }
    void setBrush(const QBrush &value) { m_Brush = value; }
    bool yaxis() const { return m_yaxis; }
    void setYaxis(bool value) { m_yaxis = value; }
    int renderType() const { return m_RenderType; }
    void setRenderType(int value) { m_RenderType = value; }
    const QString &divisions() const { return m_Divisions; }
    void setDivisions(const QString &value) { m_Divisions = value; }
    int rotate() const { return m_rotate; }
    void setRotate(int value) { m_rotate = value; }
    double volume() const { return m_volume; }
    void setVolume(double value) { m_volume = value; }
    bool showEndCaps() const { return m_showEndCaps; }
    void setShowEndCaps(bool value) { m_showEndCaps = value; }
    KwFunction5 *firstRecord() const { return m_firstRecord; }
    void setFirstRecord(KwFunction5 *value) { m_firstRecord = value; }
    KwFunction5 *secondRecord() const { return m_secondRecord; }
    void setSecondRecord(KwFunction5 *value) { m_secondRecord = value; }
    // The solid's faces; the space owns them and empties the list when it clears.
    const Kw3DElementList &elements() const { return m_elements; }
    void setElements(const Kw3DElementList &value) { m_elements = value; }
    // The screen area of the solid's faces, made with them.
    const KwFaceRegion &region() const { return m_region; }
    void setRegion(const KwFaceRegion &value) { m_region = value; }
    const QPolygonF &scratchPolygon() const { return m_scratchPolygon; }
    void setScratchPolygon(const QPolygonF &value) { m_scratchPolygon = value; }
    // The shaded shapes on the screen.
    const QVector<QPolygonF> &polygons() const { return m_polygons; }
    void setPolygons(const QVector<QPolygonF> &value) { m_polygons = value; }
    double highValue() const { return m_highValue; }
    void setHighValue(double value) { m_highValue = value; }
    double lowValue() const { return m_lowValue; }
    void setLowValue(double value) { m_lowValue = value; }
    int highScreenX() const { return m_highScreenX; }
    void setHighScreenX(int value) { m_highScreenX = value; }
    int lowScreenX() const { return m_lowScreenX; }
    void setLowScreenX(int value) { m_lowScreenX = value; }

    // The steps of recompute; each routine leaves its shapes in polygons and its
    // numbers in the results.
    void prepareBounds(KwGraphScene *graph);
    void computeIntegral(KwGraphScene *graph, KwConstantSet *constants);
    void computeTrapezium(KwGraphScene *graph, KwConstantSet *constants);
    void computeSimpson(KwGraphScene *graph, KwConstantSet *constants);
    void computeMinMax(KwGraphScene *graph, KwConstantSet *constants, bool maximum);
    void computeMidpoint(KwGraphScene *graph, KwConstantSet *constants);
    void computeLeft(KwGraphScene *graph, KwConstantSet *constants);
    void computeRight(KwGraphScene *graph, KwConstantSet *constants);
    // The solid of revolution, or the flat region of a 3-D graph, in the space.
    void computeSolid(KwGraphScene *graph, KwConstantSet *constants);

private:
    // The samples a width of the screen takes, one every so many pixels, capped.
    static int samplesAcross(double pixels, double every);
    // The value of the first function (second: of the second, 0 for the x axis) at x;
    // undefined values count as 0.
    double firstValue(double x) const;
    double secondValue(double x) const;
    // The first function less the second; the slope of the first.
    double heightAt(double x) const;
    double firstSlope(double x) const;
    // The signed value and the area between the bounds, from the functions to about
    // eleven digits: against the x axis (or the second function), or against the y
    // axis as the integral of x dy.
    // The empty marker where the region has no area: its height grows without bound
    // between the bounds (1/x across 0); the texts then read "Undefined".
    double exactIntegral() const;
    double exactArea() const;
    // Where the integral of integrand (x, the first function's value, the second's or 0)
    // grows without bound between the bounds, against the x axis or a second function,
    // and what the evaluator's small stretches without values leave out of it; without
    // an integrand, of the height between them.
    using Integrand = std::function<double(double x, double f, double g)>;
    KwOverlayQuadrature::Singularities singularities(const Integrand &integrand) const;
    KwOverlayQuadrature::Singularities singularities() const;
    // A function's value for the numbers shown: NaN where the evaluator marks none. A
    // value beyond 1e12 is kept (e^x from 0 to 28 has the integral 1.446e12); the
    // drawing leaves such values out.
    static double measuredValue(const KwFunction5 *record, double x);
    // The region against the y axis from a to b, x dy summed, with what s says the
    // evaluator leaves out of the curve's own integral there.
    double yAxisPiece(double a, double b, const KwOverlayQuadrature::Singularities &s) const;
    // The volume of the solid the region makes turned about its axis, each point of the
    // solid counted once (the two halves of 4 - x^2 from -2 to 2 about the y axis make
    // one solid of 8 pi); the empty marker where it has none.
    double exactVolume() const;
    // The region against the y axis turned about an axis: its volume from the pieces of
    // the curve over which y runs one way, each height's strip from the y axis taken once.
    double yAxisVolume() const;
    // The divisions of a sum, 0 for none.
    int divisionCount(KwConstantSet *constants) const;
    // Results, the area flag and the shown bounds.
    void finish(double integral, double area);
    // The division sums that are one shape and one piece per division.
    void computeDivisions(KwGraphScene *graph, KwConstantSet *constants, int type);

private:
    int m_Type = 0;
    bool m_BetweenTwo = false;
    QString m_Low = QStringLiteral("-1");
    QString m_High = QStringLiteral("1");
    QString m_DisplayLow;
    QString m_DisplayHigh;
    int m_f2 = -2;
    double m_DefiniteIntegral = 0;
    double m_Area = 0;
    bool m_AreaDifferent = false;
    bool m_ShowArea = true;
    KwPen m_Pen;
    QBrush m_Brush;
    bool m_yaxis = false;
    int m_RenderType = 0;
    QString m_Divisions = QStringLiteral("10");
    int m_rotate = 0;
    double m_volume = 0;
    bool m_showEndCaps = true;
    KwFunction5 *m_firstRecord = nullptr;
    KwFunction5 *m_secondRecord = nullptr;
    Kw3DElementList m_elements;
    KwFaceRegion m_region;
    QPolygonF m_scratchPolygon;
    QVector<QPolygonF> m_polygons;
    double m_highValue = 0;
    double m_lowValue = 0;
    int m_highScreenX = 0;
    int m_lowScreenX = 0;
};

class KwIntegralList : public KwGraphOverlayList
{
    Q_OBJECT

public:
    KwIntegralList();
    KwGraphOverlay *createOverlay() const override { return new KwIntegralFunction; }
    KwGraphOverlay *copyOverlay(const KwGraphOverlay &source) const override;
    void assignOverlay(KwGraphOverlay &target, const KwGraphOverlay &source) const override;
    void writeOverlay(QDataStream &stream, const KwGraphOverlay &overlay) const override;
    bool readOverlay(QDataStream &stream, KwGraphOverlay &overlay) const override;
    qint64 smallestOverlayBlock() const override;
    KwIntegralFunction *integral(int index) const;
    // Whether some integral is turned into a solid.
    bool hasSolid() const;
    // Hands every integral's faces to the space's drawing list.
    void addToSpace(KwSpace3D *space) const;
    // The last integral whose solid region holds the pointer, or -1.
    int indexAtPoint(KwMousePoint &point, const KwSpace3D *space) const;

    // The texts of the annotation codes; empty for an index outside the list.
    // "$equation": the integral written out (or "Sum" for the rectangle sums).
    QString equationText(int index, KwConstantSet *constants) const;
    // "$integral" with the default decimals, "$area" with 4; an annotation of the graph
    // gives both the graph's decimals, and exact asks for a fraction or a multiple of pi
    // or a root where the value is one ("-4/3" rather than "-1.3333").
    QString integralText(int index, int decimals = -1, bool exact = false) const;
    QString areaText(int index, int decimals = 4, bool exact = false) const;
    QString volumeText(int index) const;
    QString aroundText(int index) const;
    // Whether the area is shown apart: it differs from the integral and is to be shown.
    bool showsSeparateArea(int index) const;
};
