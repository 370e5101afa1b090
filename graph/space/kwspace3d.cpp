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

KwVector axisEnd(const KwVector3D &projected)
{
    return KwVector(projected.x, projected.y);
}

// Replaces the axis when it is not of the kind its options ask for.
void matchAxis(KwAxis5 *&axis, int &kind, const KwOptionAxis5 &option, bool &hasLabelAxis)
{
    const int wanted = option.categoryLabels.isEmpty() ? 0 : 1;
    if (kind != wanted) {
        delete axis;
        axis = wanted == 1 ? new KwLabelAxis2 : new KwAxis5;
        kind = wanted;
    }
    if (wanted == 1)
        hasLabelAxis = true;
}

} // namespace

KwSpace3D::KwSpace3D() : m_frames(std::make_unique<KwSpaceFrameCache>()) {}

KwSpace3D::~KwSpace3D()
{
    delete xAxis;
    delete yAxis;
    delete zAxis;
    clearElements();
    for (Kw3DElementList *holder : qAsConst(m_holders))
        holder->m_space = nullptr;
}

void KwSpace3D::assign(const KwSpace3D &other)
{
    if (&other == this)
        return;
    options = other.options;
    if (xAxis && other.xAxis)
        xAxis->copy(*other.xAxis);
    if (yAxis && other.yAxis)
        yAxis->copy(*other.yAxis);
    if (zAxis && other.zAxis)
        zAxis->copy(*other.zAxis);
    xAxisKind = other.xAxisKind;
    yAxisKind = other.yAxisKind;
    zAxisKind = other.zAxisKind;
    layoutRect = other.layoutRect;
    hasLabelAxis = other.hasLabelAxis;
}

bool KwSpace3D::layoutWithOptions(const QRect &rect, KwOptionSpace3D *o, QPainter *painter,
                                  KwHitRegionSet *regions)
{
    options = o;
    if (options) {
        layoutXOffset = options->xOffset;
        layoutYOffset = options->yOffset;
    }
    return layout(rect, painter, regions);
}

bool KwSpace3D::layoutWithOptions(const QRect &rect, KwOptionSpace3D *o, QPainter *painter)
{
    KwHitRegionSet regions;
    return layoutWithOptions(rect, o, painter, &regions);
}

void KwSpace3D::matchAxisKinds()
{
    hasLabelAxis = false;
    matchAxis(xAxis, xAxisKind, options->xOpt, hasLabelAxis);
    matchAxis(yAxis, yAxisKind, options->yOpt, hasLabelAxis);
    matchAxis(zAxis, zAxisKind, options->zOpt, hasLabelAxis);
}

bool KwSpace3D::setOptions(KwOptionSpace3D *o)
{
    options = o;
    if (!options)
        return false;
    matchAxisKinds();
    if (hasLabelAxis)
        options->ScaleRestriction = 0;
    return false;
}

void KwSpace3D::computeAxisScales()
{
    xScale = yScale = zScale = 1.0;
    if (!options || options->ScaleRestriction != 0 || !xAxis || !yAxis || !zAxis)
        return;
    const double sx = xAxis->graphMaximum() - xAxis->graphMinimum();
    const double sy = yAxis->graphMaximum() - yAxis->graphMinimum();
    const double sz = zAxis->graphMaximum() - zAxis->graphMinimum();
    const double u = std::max({sx, sy, sz});
    // An empty or unusable span keeps its factor 1, so projections stay finite.
    auto factor = [u](double s) {
        const double f = u / s;
        return s > 0 && std::isfinite(f) ? f : 1.0;
    };
    xScale = factor(sx);
    yScale = factor(sy);
    zScale = factor(sz);
}

QRectF KwSpace3D::axisEndsBounds()
{
    computeAxisScales();
    const double f = options->fitFactor;
    const KwVector3D ends[6] = {
        {options->xOpt.maximumValue() * f, 0, 0}, {options->xOpt.minimumValue() * f, 0, 0},
        {0, options->yOpt.maximumValue() * f, 0}, {0, options->yOpt.minimumValue() * f, 0},
        {0, 0, options->zOpt.maximumValue() * f}, {0, 0, options->zOpt.minimumValue() * f}};
    QRectF bounds;
    for (const KwVector3D &end : ends) {
        const KwVector3D p = project(end);
        bounds = bounds.united(QRectF(p.x, p.y, 1e-7, 1e-7));
    }
    return bounds.normalized();
}

void KwSpace3D::layoutAxes(QPainter *painter, KwHitRegionSet *regions, double xmax,
                           double xmin, double ymax, double ymin, double zmax, double zmin)
{
    xAxis->layout(axisEnd(project({xmax, 0, 0})), axisEnd(project({xmin, 0, 0})), painter,
                  &options->xOpt, regions);
    yAxis->layout(axisEnd(project({0, ymax, 0})), axisEnd(project({0, ymin, 0})), painter,
                  &options->yOpt, regions);
    zAxis->layout(axisEnd(project({0, 0, zmax})), axisEnd(project({0, 0, zmin})), painter,
                  &options->zOpt, regions);
}

bool KwSpace3D::layout(const QRect &rect, QPainter *painter, KwHitRegionSet *regions)
{
    if (!painter || !options)
        return false;
    matchAxisKinds();
    options->xOpt.sizeFactor = options->sizeFactor;
    options->yOpt.sizeFactor = options->sizeFactor;
    options->zOpt.sizeFactor = options->sizeFactor;
    yAxis->measureVerticalBand(painter, &options->yOpt, 0);
    zAxis->measureVerticalBand(painter, &options->zOpt, 0);
    if (hasLabelAxis)
        options->ScaleRestriction = 0;

    const double xmax = options->xOpt.maximumValue();
    const double xmin = options->xOpt.minimumValue();
    double ymax = options->yOpt.maximumValue();
    const double ymin = options->yOpt.minimumValue();
    double zmax = options->zOpt.maximumValue();
    const double zmin = options->zOpt.minimumValue();
    if (ymax == ymin)
        ymax += 1;
    if (zmax == zmin)
        zmax += 1;

    layoutRect = rect;
    // A camera turned since the last fit (turning is no refit) is shown as a saved drawing
    // holds it too, as the fit below shows its own: a drawing opened is fitted again.
    const bool fit = firstLayout || refitRequested;
    if (!fit)
        keepCameraAsStored();
    axisEndsBounds();
    layoutAxes(painter, regions, xmax, xmin, ymax, ymin, zmax, zmin);
    // The axis scales follow the axes' laid-out ranges, which a graph just read (laid out
    // with its stored zooms, without a fit) did not have until now.
    const double scales[3] = {xScale, yScale, zScale};
    computeAxisScales();
    if (xScale != scales[0] || yScale != scales[1] || zScale != scales[2])
        layoutAxes(painter, regions, xmax, xmin, ymax, ymin, zmax, zmin);

    if (fit) {
        const bool byRequest = !firstLayout;
        options->xZoom = options->yZoom = 1.0;
        options->xOffset = options->yOffset = 0.0;
        const QRectF bounds = axisEndsBounds();
        const double f = options->fitFactor;
        // The extent is taken over the ranges as the projection stretches them: with
        // unstretched ranges a long axis beside two short ones left the picture.
        const double D = 0.5 * std::sqrt(std::pow((xmax - xmin) * xScale * f, 2)
                                         + std::pow((ymax - ymin) * yScale * f, 2)
                                         + std::pow((zmax - zmin) * zScale * f, 2));
        // An empty extent keeps zoom 1: the view stays finite and centred.
        if (D > 0 && std::isfinite(D)) {
            options->yZoom = layoutRect.height() / D;
            options->xZoom = layoutRect.width() / D;
        }
        const double extent = D > 0 && std::isfinite(D) ? D : 0.0;
        options->xOffset = layoutRect.left() + options->xZoom * extent / 2;
        options->yOffset = layoutRect.top() + options->yZoom * extent / 2;
        // The fit and the camera it was made for are shown as a saved drawing holds them
        // (their numbers' text, six decimals), so that the drawing reopens drawn exactly as
        // it was shown: a camera a few millionths away moves grid edges by a shade.
        for (double *value : {&options->xZoom, &options->yZoom, &options->xOffset, &options->yOffset})
            *value = textToNumber(numberToText(*value), false);
        keepCameraAsStored();
        if (firstLayout)
            firstLayout = false;
        else
            refitRequested = false;
        if (byRequest)
            qCDebug(kwGraphLog) << "resizeRender report" << layoutRect.width() << bounds.width()
                                << options->xZoom << options->xOffset << layoutRect.height()
                                << bounds.height() << options->yZoom << options->yOffset;
        layoutAxes(painter, regions, xmax, xmin, ymax, ymin, zmax, zmin);
    }
    return false;
}

void KwSpace3D::keepCameraAsStored()
{
    for (KwVector3D *axis : {&options->vNormal, &options->vPlaneX, &options->vPlaneY})
        axis->fromText(axis->toText());
}

void KwSpace3D::drawBackground(QPainter *painter) const
{
    fillBackground(painter);
}

void KwSpace3D::fillBackground(QPainter *painter) const
{
    if (!painter || !options || !options->FillBackground)
        return;
    const QBrush brush(options->BackgroundColor, Qt::SolidPattern);
    painter->fillRect(layoutRect, brush);
    painter->setBackground(brush);
}

KwVector3D KwSpace3D::project(const KwVector3D &p) const
{
    const KwVector3D q(xScale * p.x, yScale * p.y, zScale * p.z);
    return KwVector3D(dot(options->vPlaneX, q) * options->xZoom + options->xOffset,
                      dot(options->vPlaneY, q) * options->yZoom + options->yOffset,
                      dot(options->viewNormal(), q));
}

bool KwSpace3D::containsPoint(double x, double y, double z) const
{
    if (!xAxis || !yAxis || !zAxis)
        return false;
    return x >= xAxis->scaleMinimum && x <= xAxis->scaleMaximum && y >= yAxis->scaleMinimum
            && y <= yAxis->scaleMaximum && z >= zAxis->scaleMinimum && z <= zAxis->scaleMaximum;
}

double KwSpace3D::xGraphMinimum() const
{
    return xAxis ? xAxis->graphMinimum() : 0.0;
}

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

void KwSpace3D::addElements(const QList<Kw3DElement *> &list, int group)
{
    for (Kw3DElement *element : list) {
        if (!element)
            continue;
        element->group = group;
        drawList.append(element);
    }
}

void KwSpace3D::sortElements()
{
    sortElementsByDepth(drawList.begin(), drawList.end());
}

void KwSpace3D::drawElements(QPainter *painter) const
{
    if (!painter)
        return;
    if (m_frames->reuse(painter, drawList))
        return;
    // An SVG file keeps no clip: what reaches past the view (a surface over the axes'
    // arrow room, a zoomed view) is cut here as the page's clip cuts it.
    const QPaintEngine *engine = painter->paintEngine();
    if (engine && engine->type() == QPaintEngine::SVG && painter->hasClipping()) {
        const QRectF clip = painter->clipBoundingRect();
        for (Kw3DElement *element : qAsConst(drawList))
            element->drawCut(painter, clip);
        return;
    }
    for (Kw3DElement *element : qAsConst(drawList))
        element->draw(painter);
    m_frames->keep(painter);
}

int KwSpace3D::elementAt(QPointF point) const
{
    for (int i = drawList.size() - 1; i >= 0; --i) {
        const Kw3DElement *element = drawList.at(i);
        if (element->kind == 2) {
            const auto *patch = static_cast<const Kw3DSurfacePolygon *>(element);
            if (patch->outline().containsPoint(point.toPoint(), Qt::WindingFill))
                return element->group;
        } else if (element->kind == 7) {
            const QPointF d = static_cast<const Kw3DPoint *>(element)->position - point;
            if (std::sqrt(d.x() * d.x() + d.y() * d.y()) < 10.0)
                return element->group;
        }
    }
    return -1;
}

void KwSpace3D::clearElements()
{
    drawList.clear();
    qDeleteAll(elements);
    elements.clear();
    for (Kw3DElementList *holder : qAsConst(m_holders))
        holder->clear();
}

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
    for (KwAxis5 *axis : {xAxis, yAxis, zAxis})
        if (axis)
            axis->build3DAxisElements(this);
}

void KwSpace3D::gridAcross(KwAxis5 *a, KwAxis5 *b, const KwPen &minor, const KwPen &major)
{
    if (!a || !b)
        return;
    a->build3DElements(this, minor, major, b->gridLowOffset3D(this), b->gridHighOffset3D(this));
}

void KwSpace3D::buildGridPlanes()
{
    if (!options || !options->Grid.ShowGrid)
        return;
    const KwOptionPlaneGrid1 &g = options->Grid;
    if (g.showGridxy) {
        gridAcross(xAxis, yAxis, g.xGridMinorPen, g.xGridMajorPen);
        gridAcross(yAxis, xAxis, g.xGridMinorPen, g.xGridMajorPen);
    }
    if (g.showGridxz) {
        gridAcross(xAxis, zAxis, g.zGridMinorPen, g.zGridMajorPen);
        gridAcross(zAxis, xAxis, g.zGridMinorPen, g.zGridMajorPen);
    }
    if (g.showGridyz) {
        gridAcross(yAxis, zAxis, g.yGridMinorPen, g.yGridMajorPen);
        gridAcross(zAxis, yAxis, g.yGridMinorPen, g.yGridMajorPen);
    }
}
