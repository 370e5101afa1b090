/*
 * Lays out, projects and draws a 3-D view whose settings live in a KwOptionSpace3D that it points
 * to but does not delete. A layout picks the axis objects, works out the axis scales and, on the
 * first pass or on request, fits zoom and offsets to the rectangle and writes them back into the
 * options. Projection reads those scales and options, so it depends on a layout having run.
 * Elements are owned by one list and drawn from a second that only borrows them. That draw list is
 * filled, sorted by depth, then painted in order and searched backwards for hits.
 */
#include "graph/space/kwspace3d.h"

#include "graph/kwgraphlog.h"
#include "graph/space/kwoptionspace3d.h"
#include "graph/space/kwspaceframecache.h"

#include "foundation/number/kwnumberconversion.h"

#include "graph/plane/kwaxis5.h"
#include "graph/plane/kwhitregionset.h"
#include "graph/plane/kwlabelaxis2.h"

#include <QtGui/QPaintEngine>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

namespace {

double dot(const KwVector3D &a, const KwVector3D &b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Drops the depth, since the axes are laid out in the flat picture.
KwVector axisEnd(const KwVector3D &projected)
{
    return KwVector(projected.x, projected.y);
}

// Replaces the axis when it is not of the kind its options ask for.
void matchAxis(KwAxis5 *&axis, int &kind, const KwOptionAxis5 &option, bool &m_hasLabelAxis)
{
    // Category labels alone decide the kind: an axis that has them becomes a KwLabelAxis2, the
    // others a KwAxis5. A replaced axis loses its laid-out ranges, so it has to be laid out again
    // before they are read.
    const int wanted = option.categoryLabels().isEmpty() ? 0 : 1;
    if (kind != wanted) {
        delete axis;
        axis = wanted == 1 ? new KwLabelAxis2 : new KwAxis5;
        kind = wanted;
    }
    if (wanted == 1)
        m_hasLabelAxis = true;
}

} // namespace

KwSpace3D::KwSpace3D() : m_frames(std::make_unique<KwSpaceFrameCache>()) {}

// The holders are not owned. clearElements empties them first, then their pointer to the view is
// set to null, so that a list outliving the view does not point at freed memory.
KwSpace3D::~KwSpace3D()
{
    delete m_xAxis;
    delete m_yAxis;
    delete m_zAxis;
    clearElements();
    for (Kw3DElementList *holder : qAsConst(m_holders))
        holder->m_space = nullptr;
}

// Both views share the same options object afterwards, because only the pointer is copied.
// Elements and the draw list stay behind: each view deletes its own elements, and sharing them
// would delete them twice.
void KwSpace3D::assign(const KwSpace3D &other)
{
    if (&other == this)
        return;
    m_options = other.m_options;
    if (m_xAxis && other.m_xAxis)
        m_xAxis->copy(*other.m_xAxis);
    if (m_yAxis && other.m_yAxis)
        m_yAxis->copy(*other.m_yAxis);
    if (m_zAxis && other.m_zAxis)
        m_zAxis->copy(*other.m_zAxis);
    m_xAxisKind = other.m_xAxisKind;
    m_yAxisKind = other.m_yAxisKind;
    m_zAxisKind = other.m_zAxisKind;
    m_layoutRect = other.m_layoutRect;
    m_hasLabelAxis = other.m_hasLabelAxis;
}

bool KwSpace3D::layoutWithOptions(const QRect &rect, KwOptionSpace3D *o, QPainter *painter,
                                  KwHitRegionSet *regions)
{
    m_options = o;
    if (m_options) {
        // The offsets are remembered before the layout, because a fit replaces those in the
        // options.
        m_layoutXOffset = m_options->xOffset();
        m_layoutYOffset = m_options->yOffset();
    }
    return layout(rect, painter, regions);
}

// For callers that need no hit regions: they are collected into a local set and dropped on return.
bool KwSpace3D::layoutWithOptions(const QRect &rect, KwOptionSpace3D *o, QPainter *painter)
{
    KwHitRegionSet regions;
    return layoutWithOptions(rect, o, painter, &regions);
}

void KwSpace3D::matchAxisKinds()
{
    // matchAxis only raises this flag, so it must be cleared first; a single label axis among the
    // three then sets it.
    m_hasLabelAxis = false;
    matchAxis(m_xAxis, m_xAxisKind, m_options->xOpt(), m_hasLabelAxis);
    matchAxis(m_yAxis, m_yAxisKind, m_options->yOpt(), m_hasLabelAxis);
    matchAxis(m_zAxis, m_zAxisKind, m_options->zOpt(), m_hasLabelAxis);
}

bool KwSpace3D::setOptions(KwOptionSpace3D *o)
{
    m_options = o;
    if (!m_options)
        return false;
    matchAxisKinds();
    // A view with a label axis always uses stretched axes. This writes into the caller's options,
    // and layout repeats it because the labels may have changed since.
    if (m_hasLabelAxis)
        m_options->setScaleRestriction(0);
    return false;
}

// Stretches each axis to the longest laid-out span. Spans of 10, 5 and 2 give factors 1, 2 and 5,
// so that each axis becomes 10 long. With a scale restriction other than 0, or an axis missing,
// the factors stay 1 and the proportions are true.
void KwSpace3D::computeAxisScales()
{
    m_xScale = m_yScale = m_zScale = 1.0;
    if (!m_options || m_options->scaleRestriction() != 0 || !m_xAxis || !m_yAxis || !m_zAxis)
        return;
    const double sx = m_xAxis->graphMaximum() - m_xAxis->graphMinimum();
    const double sy = m_yAxis->graphMaximum() - m_yAxis->graphMinimum();
    const double sz = m_zAxis->graphMaximum() - m_zAxis->graphMinimum();
    const double u = std::max({sx, sy, sz});
    // An empty or unusable span keeps its factor 1, so projections stay finite.
    auto factor = [u](double s) {
        const double f = u / s;
        return s > 0 && std::isfinite(f) ? f : 1.0;
    };
    m_xScale = factor(sx);
    m_yScale = factor(sy);
    m_zScale = factor(sz);
}

// Also recomputes the axis scales as a side effect, which layout relies on. The ends are the
// option limits times the fit factor, projected with the current zoom and offsets.
QRectF KwSpace3D::axisEndsBounds()
{
    computeAxisScales();
    const double f = m_options->fitFactor();
    const KwVector3D ends[6] = {
        {m_options->xOpt().maximumValue() * f, 0, 0}, {m_options->xOpt().minimumValue() * f, 0, 0},
        {0, m_options->yOpt().maximumValue() * f, 0}, {0, m_options->yOpt().minimumValue() * f, 0},
        {0, 0, m_options->zOpt().maximumValue() * f}, {0, 0, m_options->zOpt().minimumValue() * f}};
    QRectF bounds;
    for (const KwVector3D &end : ends) {
        const KwVector3D p = project(end);
        // The tiny size matters: QRectF::united ignores a rectangle whose width and height are
        // both zero, so bare points would drop out of the bounds.
        bounds = bounds.united(QRectF(p.x, p.y, 1e-7, 1e-7));
    }
    return bounds.normalized();
}

void KwSpace3D::layoutAxes(QPainter *painter, KwHitRegionSet *regions, double xmax,
                           double xmin, double ymax, double ymin, double zmax, double zmin)
{
    m_xAxis->layout(axisEnd(project({xmax, 0, 0})), axisEnd(project({xmin, 0, 0})), painter,
                  &m_options->xOpt(), regions);
    m_yAxis->layout(axisEnd(project({0, ymax, 0})), axisEnd(project({0, ymin, 0})), painter,
                  &m_options->yOpt(), regions);
    m_zAxis->layout(axisEnd(project({0, 0, zmax})), axisEnd(project({0, 0, zmin})), painter,
                  &m_options->zOpt(), regions);
}

// Works in passes, because the axis scales depend on ranges known only once the axes are laid out,
// and the fit depends on those scales. Without a painter or options nothing is changed.
bool KwSpace3D::layout(const QRect &rect, QPainter *painter, KwHitRegionSet *regions)
{
    if (!painter || !m_options)
        return false;
    matchAxisKinds();
    m_options->xOpt().setSizeFactor(m_options->sizeFactor());
    m_options->yOpt().setSizeFactor(m_options->sizeFactor());
    m_options->zOpt().setSizeFactor(m_options->sizeFactor());
    m_yAxis->measureVerticalBand(painter, &m_options->yOpt(), 0);
    m_zAxis->measureVerticalBand(painter, &m_options->zOpt(), 0);
    if (m_hasLabelAxis)
        m_options->setScaleRestriction(0);

    const double xmax = m_options->xOpt().maximumValue();
    const double xmin = m_options->xOpt().minimumValue();
    double ymax = m_options->yOpt().maximumValue();
    const double ymin = m_options->yOpt().minimumValue();
    double zmax = m_options->zOpt().maximumValue();
    const double zmin = m_options->zOpt().minimumValue();
    // Equal limits would project both axis ends onto one point, so 3 to 3 is laid out as 3 to 4.
    // Only the local value moves; the options keep theirs.
    if (ymax == ymin)
        ymax += 1;
    if (zmax == zmin)
        zmax += 1;

    m_layoutRect = rect;
    // A camera turned since the last fit (turning is no refit) is shown as a saved drawing
    // holds it too, as the fit below shows its own: a drawing opened is fitted again.
    const bool fit = m_firstLayout || m_refitRequested;
    if (!fit)
        keepCameraAsStored();
    // Called for the axis scales it computes; the rectangle is not used. The scales still rest on
    // the ranges the axes had before this layout.
    axisEndsBounds();
    layoutAxes(painter, regions, xmax, xmin, ymax, ymin, zmax, zmin);
    // The axis scales follow the axes' laid-out ranges, which a graph just read (laid out
    // with its stored zooms, without a fit) did not have until now.
    const double scales[3] = {m_xScale, m_yScale, m_zScale};
    computeAxisScales();
    // The axis ends were projected with the old factors, so any difference means laying the axes
    // out again.
    if (m_xScale != scales[0] || m_yScale != scales[1] || m_zScale != scales[2])
        layoutAxes(painter, regions, xmax, xmin, ymax, ymin, zmax, zmin);

    if (fit) {
        // Has to be taken now, because the first-layout flag is cleared further down.
        const bool byRequest = !m_firstLayout;
        // Zoom 1 and offset 0 make the bounds below independent of the previous fit. They also
        // remain as the zoom when the extent turns out empty.
        m_options->setYZoom(1.0);
        m_options->setXZoom(m_options->yZoom());
        m_options->setYOffset(0.0);
        m_options->setXOffset(m_options->yOffset());
        const QRectF bounds = axisEndsBounds();
        const double f = m_options->fitFactor();
        // The extent is taken over the ranges as the projection stretches them: with
        // unstretched ranges a long axis beside two short ones left the picture.
        const double D = 0.5 * std::sqrt(std::pow((xmax - xmin) * m_xScale * f, 2)
                                         + std::pow((ymax - ymin) * m_yScale * f, 2)
                                         + std::pow((zmax - zmin) * m_zScale * f, 2));
        // An empty extent keeps zoom 1: the view stays finite and centred.
        if (D > 0 && std::isfinite(D)) {
            // D is half the diagonal of the stretched ranges. Three ranges of 10 with scales 1 and
            // fit factor 2.2 give 22 each, a diagonal of 38.1 and D = 19.05; a rectangle 400 wide
            // then gets an x zoom of about 21.
            m_options->setYZoom(m_layoutRect.height() / D);
            m_options->setXZoom(m_layoutRect.width() / D);
        }
        const double extent = D > 0 && std::isfinite(D) ? D : 0.0;
        // Zoom times D gives back the width, so half of it puts the projected origin in the middle
        // of the rectangle: with left 0 and width 400 the offset is 200.
        m_options->setXOffset(m_layoutRect.left() + m_options->xZoom() * extent / 2);
        m_options->setYOffset(m_layoutRect.top() + m_options->yZoom() * extent / 2);
        // The fit and the camera it was made for are shown as a saved drawing holds them
        // (their numbers' text, six decimals), so that the drawing reopens drawn exactly as
        // it was shown: a camera a few millionths away moves grid edges by a shade.
        const auto asStored = [](double value) { return textToNumber(numberToText(value), false); };
        m_options->setXZoom(asStored(m_options->xZoom()));
        m_options->setYZoom(asStored(m_options->yZoom()));
        m_options->setXOffset(asStored(m_options->xOffset()));
        m_options->setYOffset(asStored(m_options->yOffset()));
        keepCameraAsStored();
        // Only one flag is cleared per fit, so a refit requested before the first layout is still
        // carried out by the next one.
        if (m_firstLayout)
            m_firstLayout = false;
        else
            m_refitRequested = false;
        if (byRequest)
            qCDebug(kwGraphLog) << "resizeRender report" << m_layoutRect.width() << bounds.width()
                                << m_options->xZoom() << m_options->xOffset() << m_layoutRect.height()
                                << bounds.height() << m_options->yZoom() << m_options->yOffset();
        // The passes above used the earlier zoom, offsets and camera. This one places the axes
        // with the fitted and rounded values, so it must come last.
        layoutAxes(painter, regions, xmax, xmin, ymax, ymin, zmax, zmin);
    }
    return false;
}

// Passes each camera vector through its text form, so that -0.70710678 becomes -0.707107. The
// vectors are not normalised again afterwards, as that would bring back digits the text does not
// hold.
void KwSpace3D::keepCameraAsStored()
{
    const auto asStored = [](KwVector3D axis) {
        axis.fromText(axis.toText());
        return axis;
    };
    m_options->setVNormal(asStored(m_options->vNormal()));
    m_options->setVPlaneX(asStored(m_options->vPlaneX()));
    m_options->setVPlaneY(asStored(m_options->vPlaneY()));
}

void KwSpace3D::drawBackground(QPainter *painter) const
{
    fillBackground(painter);
}

// Fills the rectangle of the last layout, so a layout has to come first. Setting the painter's
// background paints nothing itself; Qt uses that brush later, for instance for opaque text.
void KwSpace3D::fillBackground(QPainter *painter) const
{
    if (!painter || !m_options || !m_options->fillBackground())
        return;
    const QBrush brush(m_options->backgroundColor(), Qt::SolidPattern);
    painter->fillRect(m_layoutRect, brush);
    painter->setBackground(brush);
}

// Stretches the point by the axis scales, then measures it along the two plane vectors for the
// picture and along the view normal for depth, which gets no zoom or offset. With the home camera,
// scales 1, zoom 20 and offsets 200, the point (1, 0, 0) lands near (185.9, 208.9) with depth
// 0.55. The options must be set.
KwVector3D KwSpace3D::project(const KwVector3D &p) const
{
    const KwVector3D q(m_xScale * p.x, m_yScale * p.y, m_zScale * p.z);
    return KwVector3D(dot(m_options->vPlaneX(), q) * m_options->xZoom() + m_options->xOffset(),
                      dot(m_options->vPlaneY(), q) * m_options->yZoom() + m_options->yOffset(),
                      dot(m_options->viewNormal(), q));
}

// Takes data coordinates, before any stretching. The limits themselves count as inside, and a NaN
// coordinate fails the comparisons and is outside.
bool KwSpace3D::containsPoint(double x, double y, double z) const
{
    if (!m_xAxis || !m_yAxis || !m_zAxis)
        return false;
    return x >= m_xAxis->scaleMinimum() && x <= m_xAxis->scaleMaximum() && y >= m_yAxis->scaleMinimum()
            && y <= m_yAxis->scaleMaximum() && z >= m_zAxis->scaleMinimum() && z <= m_zAxis->scaleMaximum();
}

double KwSpace3D::xGraphMinimum() const
{
    return m_xAxis ? m_xAxis->graphMinimum() : 0.0;
}

// Places a value on its axis line with the other two coordinates zero: 3 on type 7 gives (0, 0,
// 3). A type not listed yields a default vector, whatever the value.
KwVector3D KwSpace3D::pointOnAxis(double value, int axisType)
{
    switch (axisType) {
    case 1:
    case 5:
        return KwVector3D(value, 0, 0);
    case 7:
        return KwVector3D(0, 0, value);
    case 2:
    case 3:
    case 4:
    case 6:
        return KwVector3D(0, value, 0);
    default:
        return KwVector3D();
    }
}

// The view owns the new element through its element list and deletes it later, so callers must
// not. It is not drawn until addElements puts it in the draw list. An unknown kind gives null and
// registers nothing.
Kw3DElement *KwSpace3D::createElement(int kind)
{
    Kw3DElement *element = nullptr;
    switch (kind) {
    case 0: element = new Kw3DLine; break;
    case 1: element = new Kw3DPolygon; break;
    case 2: element = new Kw3DSurfacePolygon; break;
    case 3: element = new Kw3DText; break;
    case 4: element = new Kw3DEquation; break;
    case 5: element = new Kw3DArrow; break;
    case 6: element = new Kw3DPolyLine; break;
    case 7: element = new Kw3DPoint; break;
    case 8: element = new Kw3DFourgon; break;
    default: return nullptr;
    }
    elements.append(element);
    return element;
}

// Borrows the elements without taking ownership, skipping null entries. The group set here is the
// number elementAt returns for a hit.
void KwSpace3D::addElements(const QList<Kw3DElement *> &list, int group)
{
    for (Kw3DElement *element : list) {
        if (!element)
            continue;
        element->setGroup(group);
        drawList.append(element);
    }
}

// Must follow the last addElements and precede drawing and hit tests, because both take the list
// order as the order in which elements cover one another.
void KwSpace3D::sortElements()
{
    sortElementsByDepth(drawList.begin(), drawList.end());
}

void KwSpace3D::drawElements(QPainter *painter) const
{
    if (!painter)
        return;
    // When the cache reports that it could reuse its picture, the elements are not painted one by
    // one.
    if (m_frames->reuse(painter, drawList))
        return;
    // An SVG file keeps no clip: what reaches past the view (a surface over the axes'
    // arrow room, a zoomed view) is cut here as the page's clip cuts it.
    const QPaintEngine *engine = painter->paintEngine();
    if (engine && engine->type() == QPaintEngine::SVG && painter->hasClipping()) {
        const QRectF clip = painter->clipBoundingRect();
        for (Kw3DElement *element : qAsConst(drawList))
            element->drawCut(painter, clip);
        // Leaves before the picture is kept, so the cut drawing does not enter the frame cache.
        return;
    }
    for (Kw3DElement *element : qAsConst(drawList))
        element->draw(painter);
    m_frames->keep(painter);
}

// Searches from the end of the list, so of overlapping elements the one painted last wins. Only
// surface polygons (kind 2) and points (kind 7) can be hit; anything else gives -1.
int KwSpace3D::elementAt(QPointF point) const
{
    for (int i = drawList.size() - 1; i >= 0; --i) {
        const Kw3DElement *element = drawList.at(i);
        if (element->kind() == 2) {
            const auto *patch = static_cast<const Kw3DSurfacePolygon *>(element);
            if (patch->outline().containsPoint(point.toPoint(), Qt::WindingFill))
                return element->group();
        } else if (element->kind() == 7) {
            const QPointF d = static_cast<const Kw3DPoint *>(element)->position() - point;
            // The limit itself is a miss: an offset of (6, 8) is exactly 10 away and fails, while
            // (6, 7), about 9.2 away, hits.
            if (std::sqrt(d.x() * d.x() + d.y() * d.y()) < 10.0)
                return element->group();
        }
    }
    return -1;
}

// The draw list goes first because it borrows the elements. qDeleteAll leaves the pointers in
// place, so the owning list must be cleared too, or a later call would delete them again.
void KwSpace3D::clearElements()
{
    drawList.clear();
    qDeleteAll(elements);
    elements.clear();
    for (Kw3DElementList *holder : qAsConst(m_holders))
        holder->clear();
}

// Keeps the elements before the given index and deletes the rest: of five elements, 3 drops the
// last two. The draw list is emptied even when nothing is dropped, so it has to be filled and
// sorted again. A negative index counts as 0.
void KwSpace3D::discardElementsFrom(int first)
{
    drawList.clear();
    first = std::max(0, first);
    if (first >= elements.size())
        return;
    const QList<Kw3DElement *> dropped = elements.mid(first);
    elements.erase(elements.begin() + first, elements.end());
    qDeleteAll(dropped);
}

void KwSpace3D::buildAxisElements()
{
    for (KwAxis5 *axis : {m_xAxis, m_yAxis, m_zAxis})
        if (axis)
            axis->build3DAxisElements(this);
}

// Gives one axis the low and high grid offsets of the other as the limits for its elements. It
// covers one direction only, so a full plane takes two calls with the axes swapped.
void KwSpace3D::gridAcross(KwAxis5 *a, KwAxis5 *b, const KwPen &minor, const KwPen &major)
{
    if (!a || !b)
        return;
    a->build3DElements(this, minor, major, b->gridLowOffset3D(this), b->gridHighOffset3D(this));
}

void KwSpace3D::buildGridPlanes()
{
    // This switch overrides the three plane switches below: when it is off, none of the planes is
    // built.
    if (!m_options || !m_options->grid().showGrid())
        return;
    const KwOptionPlaneGrid1 &g = m_options->grid();
    if (g.showGridxy()) {
        gridAcross(m_xAxis, m_yAxis, g.xGridMinorPen(), g.xGridMajorPen());
        gridAcross(m_yAxis, m_xAxis, g.xGridMinorPen(), g.xGridMajorPen());
    }
    // The pens go by plane, not by axis: xy uses the x pens, xz the z pens and yz the y pens, the
    // same for both directions of a plane.
    if (g.showGridxz()) {
        gridAcross(m_xAxis, m_zAxis, g.zGridMinorPen(), g.zGridMajorPen());
        gridAcross(m_zAxis, m_xAxis, g.zGridMinorPen(), g.zGridMajorPen());
    }
    if (g.showGridyz()) {
        gridAcross(m_yAxis, m_zAxis, g.yGridMinorPen(), g.yGridMajorPen());
        gridAcross(m_zAxis, m_yAxis, g.yGridMinorPen(), g.yGridMajorPen());
    }
}
