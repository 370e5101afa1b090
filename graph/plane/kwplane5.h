#pragma once

#include "graph/plane/kwoptionplane5.h"

#include "foundation/geometry/kwvector.h"

#include <QtCore/QPointF>
#include <QtCore/QRect>
#include <QtCore/QString>

#include <memory>

class KwAxis5;
class KwHitRegionSet;
class QPainter;

// The two-dimensional coordinate system of a graph: a private copy of the plane
// options, the x and y axes (plain or category-label axes) and an optional
// supplementary axis at the right. Its layout places the axes in a frame with margins
// for their bands and records where the world origin lies; afterwards it maps world
// points to screen points and back. Until the first layout every mapping answers the
// undefined point (emptyValue in both coordinates).
class KwPlane5
{
public:
    KwPlane5();
    // A copy takes the options and the layout results; its axes come with its own
    // first layout (assign copies axes only into a plane that already has them).
    KwPlane5(const KwPlane5 &other);
    KwPlane5 &operator=(const KwPlane5 &other);

    virtual ~KwPlane5();
    virtual void assign(const KwPlane5 &other);
    // Lays the plane out on a parallelogram from frameOrigin along xSpan and ySpan.
    virtual bool layoutOnFrame(KwVector frameOrigin, KwVector xSpan, KwVector ySpan,
                               const KwOptionPlane5 *options, QPainter *painter,
                               KwHitRegionSet *regions);
    virtual bool layoutWithOptions(const QRect &rect, const KwOptionPlane5 *options,
                                   QPainter *painter, KwHitRegionSet *regions);
    virtual bool layoutWithOptions(const QRect &rect, const KwOptionPlane5 *options,
                                   QPainter *painter);
    // Takes the options and makes the axis objects without laying them out; false.
    virtual bool setOptions(const KwOptionPlane5 *options);
    virtual bool layoutWithMargin(const QRect &rect, KwVector margin,
                                  const KwOptionPlane5 *options, QPainter *painter,
                                  KwHitRegionSet *regions);
    // The rectangular layout. The layouts return true when an axis's band depth changed
    // since the previous layout: the owner lays out again until they return false.
    virtual bool layout(const QRect &rect, QPainter *painter, KwHitRegionSet *regions);

    // Background fill, then the grid when the grid options show it.
    virtual void drawBackground(QPainter *painter) const;
    // Axes, titles and the origin mark as the last layout set them up, drawn over the
    // owner's content; faint draws faint axes without the origin circle. The plane is left
    // as the layout left it.
    virtual void drawAxes(QPainter *painter, bool noNotations, bool faint = false) const;
    // The axes take the size factor, the end titles (the alternative ones when asked) and
    // the zero notations. Every layout ends with it, keeping the last choice of titles;
    // an owner that changes the size factor or the titles after a layout calls it again.
    void setUpAxesForDrawing(bool alternativeTitles);
    virtual void drawGrid(QPainter *painter) const;
    virtual void fillBackground(QPainter *painter) const;
    virtual int screenTop() const;
    virtual int screenBottom() const;
    virtual int screenLeft() const;
    virtual int screenRight() const;

    KwVector toScreen(const KwVector &world) const;
    KwVector toScreen(double x, double y) const { return toScreen(KwVector(x, y)); }
    // A sample (x, y), or in polar form (r, angle in the plane's angle unit); swap
    // exchanges the two coordinates first.
    KwVector sampleToScreen(const KwVector &sample, bool polar, bool swap) const;
    // polar gives (r, angle in the plane's angle unit).
    KwVector toWorld(const QPointF &screen, bool polar) const;
    // Rounds to the nearest multiple of the minor step / subdivisions; subdivisions
    // below 1 leave the point as it is.
    KwVector snapToGrid(const KwVector &world, int subdivisions) const;
    KwVector gridStep(int subdivisions) const;
    bool containsPoint(double x, double y) const;
    // The grid's extent in graph units, the ranges rounded out to whole minor steps and
    // kept within the plotted range (which reaches on into the axes' arrow room): what
    // the lines and shading over the plot stay inside. False before the axes exist.
    bool gridBounds(double &xMin, double &xMax, double &yMin, double &yMax) const;
    double xGraphMinimum() const;
    // Copies of the range and minor step texts of the x and y axes; the plane must
    // have its axes.
    QString xMaximumText() const;
    QString xMinimumText() const;
    QString xMinorText() const;
    QString yMaximumText() const;
    QString yMinimumText() const;
    QString yMinorText() const;

    // 0 degrees, 1 radians, 2 gradians.
    int angleSystem() const;
    // The angle unit the functions read through the plane, taken before the next layout
    // takes it with the rest of the options.
    void setAngleSystem(int system) { m_options.setAngleSystem(system); }
    // Units of the angle system per radian.
    static double angleUnitFactor(int system);

    // The plane's copy of its options, as the last setOptions or layout took them.
    const KwOptionPlane5 &options() const { return m_options; }
    // The x, y and supplementary axes (owned; null until the options make them).
    KwAxis5 *xAxis() const { return m_xAxis.get(); }
    KwAxis5 *yAxis() const { return m_yAxis.get(); }
    KwAxis5 *sAxis() const { return m_sAxis.get(); }
    // Each axis: 0 plain axis, 1 label axis, 2 none.
    int xAxisKind() const { return m_xAxisKind; }
    int yAxisKind() const { return m_yAxisKind; }
    // What the last layout found: the margins for the axes' bands, the frame (the corner
    // where the axes start and its two spans), the screen point of the world origin,
    // the rectangle laid out in and the one the axes reach, the axes' band results.
    KwVector margin() const { return m_margin; }
    KwVector frameOrigin() const { return m_frameOrigin; }
    KwVector frameXSpan() const { return m_frameXSpan; }
    KwVector frameYSpan() const { return m_frameYSpan; }
    KwVector origin() const { return m_origin; }
    QRect layoutRect() const { return m_layoutRect; }
    QRect boundsRect() const { return m_boundsRect; }
    int yLayoutResult() const { return m_yLayoutResult; }
    int xLayoutResult() const { return m_xLayoutResult; }
    bool hasLabelAxis() const { return m_hasLabelAxis; }

private:
    KwOptionPlane5 m_options;
    std::unique_ptr<KwAxis5> m_xAxis;
    std::unique_ptr<KwAxis5> m_yAxis;
    int m_xAxisKind = 2;
    int m_yAxisKind = 2;
    KwVector m_margin;
    std::unique_ptr<KwAxis5> m_sAxis;
    KwVector m_frameOrigin;
    KwVector m_frameXSpan;
    KwVector m_frameYSpan;
    KwVector m_origin;
    QRect m_layoutRect;
    QRect m_boundsRect;
    int m_yLayoutResult = 0;
    int m_xLayoutResult = 0;
    bool m_hasLabelAxis = false;
    void makeAxes();
    bool m_alternativeTitles = false; // the titles setUpAxesForDrawing was last given
    void makeSupplementaryAxis();
    bool hasAxes() const { return xAxis() && yAxis(); }
    void drawRectangularDots(QPainter *painter) const;
    void drawPolarGrid(QPainter *painter) const;
};
