#pragma once

#include "graph/space/kw3delement.h"
#include "graph/space/kw3delementlist.h"

#include "foundation/geometry/kwvector3d.h"

#include <QtCore/QList>
#include <QtCore/QPointF>
#include <QtCore/QRect>
#include <QtCore/QRectF>

#include <memory>

class KwAxis5;
class KwHitRegionSet;
class KwOptionSpace3D;
class KwSpaceFrameCache;
class QPainter;

// The drawing surface of a 3-D view: three axes through the world origin, the
// projection through the camera of its options (not owned; written back by the fit),
// and the elements of one frame, which it makes, owns, sorts by depth and draws.
class KwSpace3D
{
public:
    KwSpace3D();
    KwSpace3D(const KwSpace3D &) = delete;
    KwSpace3D &operator=(const KwSpace3D &) = delete;
    virtual ~KwSpace3D();

    // The options pointer, the axes' own state, the axis kinds, the layout rectangle;
    // no elements.
    virtual void assign(const KwSpace3D &other);
    virtual bool layoutWithOptions(const QRect &rect, KwOptionSpace3D *options,
                                   QPainter *painter, KwHitRegionSet *regions);
    virtual bool layoutWithOptions(const QRect &rect, KwOptionSpace3D *options,
                                   QPainter *painter);
    virtual bool setOptions(KwOptionSpace3D *options);
    // Lays the axes out and, on the first layout or when asked, fits the view to rect.
    virtual bool layout(const QRect &rect, QPainter *painter, KwHitRegionSet *regions);
    virtual void drawBackground(QPainter *painter) const;
    virtual void fillBackground(QPainter *painter) const;

    // (screen x, screen y, depth); larger depth is nearer the viewer.
    KwVector3D project(const KwVector3D &p) const;
    bool containsPoint(double x, double y, double z) const;
    double xGraphMinimum() const;
    // The world point of value on the axis of axisType (1, 5 x; 2, 3, 4, 6 y; 7 z).
    static KwVector3D pointOnAxis(double value, int axisType);

    // Kinds 0 to 8; any other kind makes nothing and answers null.
    Kw3DElement *createElement(int kind);
    void addElements(const QList<Kw3DElement *> &list, int group);
    // Sorts the drawing list by depth, once it is made: the drawing and elementAt read it
    // in that order.
    void sortElements();
    // Draws the drawing list in its order; a list drawn again as it was, onto the pixels
    // it was drawn onto, has its pixels copied from the last drawing.
    void drawElements(QPainter *painter) const;
    // Group of the top-most surface patch or point under point; -1 when none.
    int elementAt(QPointF point) const;
    // Deletes every element made here and empties the holders' lists that watch this
    // space (Kw3DElementList); any other pointer kept elsewhere is dead after this.
    void clearElements();
    void buildAxisElements();
    void buildGridPlanes();
    // A frame drawn again without new elements: empties the drawing list and deletes the
    // elements made after the first count of them (the axes and grid of the last frame);
    // those before stay, with their holders.
    int elementCount() const { return elements.size(); }
    void discardElementsFrom(int first);

    const QList<Kw3DElement *> &ownedElements() const { return elements; }
    const QList<Kw3DElement *> &drawingList() const { return drawList; }
    // The screen rectangle around the six axis ends stretched by the fit factor.
    QRectF axisEndsBounds();

    // The next layout fits the view to its rectangle again (a new frame, a home
    // orientation, the properties dialog); the first layout always does, unless a reader
    // of a saved graph clears it so the stored zoom and offsets stay.
    bool refitRequested() const { return m_refitRequested; }
    void setRefitRequested(bool on) { m_refitRequested = on; }
    bool firstLayout() const { return m_firstLayout; }
    void setFirstLayout(bool on) { m_firstLayout = on; }
    // The space options laid out with (the owner's, not owned) and the three axes made
    // from them (owned).
    KwOptionSpace3D *options() const { return m_options; }
    KwAxis5 *xAxis() const { return m_xAxis; }
    KwAxis5 *yAxis() const { return m_yAxis; }
    KwAxis5 *zAxis() const { return m_zAxis; }
    // Each axis: 0 plain, 1 label axis, 2 none yet.
    int xAxisKind() const { return m_xAxisKind; }
    int yAxisKind() const { return m_yAxisKind; }
    int zAxisKind() const { return m_zAxisKind; }
    // The per-axis scales of the projection and the offsets of the last layout.
    double xScale() const { return m_xScale; }
    double yScale() const { return m_yScale; }
    double zScale() const { return m_zScale; }
    double layoutXOffset() const { return m_layoutXOffset; }
    double layoutYOffset() const { return m_layoutYOffset; }
    bool hasLabelAxis() const { return m_hasLabelAxis; }
    QRect layoutRect() const { return m_layoutRect; }

private:
    bool m_refitRequested = false;
    bool m_firstLayout = true;
    KwOptionSpace3D *m_options = nullptr;
    KwAxis5 *m_xAxis = nullptr;
    KwAxis5 *m_yAxis = nullptr;
    KwAxis5 *m_zAxis = nullptr;
    int m_xAxisKind = 2;
    int m_yAxisKind = 2;
    int m_zAxisKind = 2;
    double m_xScale = 1.0;
    double m_yScale = 1.0;
    double m_zScale = 1.0;
    double m_layoutXOffset = 0.0;
    double m_layoutYOffset = 0.0;
    bool m_hasLabelAxis = false;
    QRect m_layoutRect;
    // The camera as a saved drawing holds it: each number through its text (six
    // decimals), as the fit shows it.
    void keepCameraAsStored();
    void matchAxisKinds();
    void computeAxisScales();
    void layoutAxes(QPainter *painter, KwHitRegionSet *regions, double xmax, double xmin,
                    double ymax, double ymin, double zmax, double zmin);
    // A builds its grid lines across B.
    void gridAcross(KwAxis5 *a, KwAxis5 *b, const KwPen &minor, const KwPen &major);

    friend class Kw3DElementList;

    QList<Kw3DElement *> elements;
    QList<Kw3DElement *> drawList;
    QList<Kw3DElementList *> m_holders; // not owned; they leave on their destruction
    // The pixels of the last drawing and what they came from: a pixel cache that only
    // drawElements fills and reads.
    std::unique_ptr<KwSpaceFrameCache> m_frames;
};
