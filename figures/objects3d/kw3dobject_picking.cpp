// Picking the element under the pointer, the vertex nearest to it, turning the view so
// that a vertex follows the pointer, and the vertices offered to snapping.
#include "figures/objects3d/kw3dobject.h"

#include "figures/gad/gadlinklevel.h"
#include "figures/gad/kwaoptionarray.h"
#include "figures/kwfigureslog.h"
#include "graph/space/kw3delement.h"
#include "graph/space/kwoptionspace3d.h"
#include "graph/space/kwspace3d.h"

#include <cmath>

namespace {

// Answers pointer questions about the solid and turns the view so that a vertex follows the
// pointer. elementAt depends on the pick list and style left by the last generateElements, while
// the vertex methods project m_points afresh through the space. turnVertexTowards changes the
// rotation held in the space's options by small trial steps, and isVertexCloser judges each one,
// carrying the best distance from call to call.
constexpr int pickVertexKind = 21;
constexpr double pickProbeStep = 0.01;

} // namespace

int Kw3DObject::elementAt(QPoint point) const
{
    if (m_drawStyle < 1 || m_drawStyle > 3)
        return -1;
    // A copy is sorted because the returned number is the position in m_pickList itself, whose
    // order must stay as generated. The walk starts from the back of the sorted copy.
    QList<Kw3DElement *> sorted = m_pickList;
    sortElementsByDepth(sorted.begin(), sorted.end());
    for (int k = sorted.size() - 1; k >= 0; --k) {
        const auto *element = dynamic_cast<const Kw3DElementUserFormatted *>(sorted.at(k));
        if (element && element->hitTest(point)) {
            const int index = m_pickList.indexOf(sorted.at(k));
            qCDebug(kwFiguresLog) << "Element Found" << index;
            return index;
        }
    }
    return -1;
}

int Kw3DObject::nearestVertex(KwSpace3D *space, QPoint point) const
{
    int best = -1;
    // A vertex about 316228 pixels away or farther is not found; if no vertex is nearer, or there
    // are none, the answer is -1. On equal distances the lower index stays.
    double bestDistance = 100000000000.0;
    for (int i = 0; i < m_points.size(); ++i) {
        const QPoint p = space->project(m_points.at(i)).toQPoint();
        const qint64 dx = p.x() - point.x();
        const qint64 dy = p.y() - point.y();
        // The squares are formed in 64 bits: 50000 * 50000 is 2500000000, more than a 32-bit int
        // holds.
        const double d = double(dy * dy + dx * dx);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

bool Kw3DObject::isVertexCloser(QPoint &projected, KwSpace3D *space, int vertex, QPointF &offset,
                                QPoint point, double &best, bool &improved, double fineness) const
{
    const KwVector3D p = space->project(m_points.at(vertex));
    // With fineness 1 an x of 12.34 becomes 12, with 100 it becomes 1234, so small movements still
    // change the distance.
    projected = QPoint(int(p.x * fineness), int(p.y * fineness));
    offset = QPointF(projected - point);
    const double distance = std::hypot(offset.x(), offset.y());
    if (best > distance) {
        improved = true;
        best = distance;
        qCDebug(kwFiguresLog) << "Was Closer";
        return true;
    }
    return false;
}

void Kw3DObject::turnVertexTowards(KwSpace3D *space, int vertex, QPoint point, double fineness)
{
    if (!space || !space->options() || vertex < 0 || vertex >= m_points.size())
        return;
    KwOptionSpace3D *view = space->options();
    const KwVector3D p = space->project(m_points.at(vertex));
    const QPoint start = QPoint(int(p.x * fineness), int(p.y * fineness)) - point;
    double best = std::hypot(double(start.x()), double(start.y()));
    QPoint projected;
    QPointF offset;
    bool improved = false;
    auto closer = [&]() {
        return isVertexCloser(projected, space, vertex, offset, point, best, improved, fineness);
    };
    // Every pass that brings the vertex closer lowers a distance between integer points,
    // which takes finitely many values, so the search ends; the bound only guards it.
    for (int pass = 0; pass < 100000; ++pass) {
        // From angle 0 the trials are 0.01, then -0.01, then back to 0, first about Z and then
        // about Y. A closer trial keeps its rotation and starts a new pass; when all four fail,
        // the view is back where the pass began, up to rounding, and the search stops.
        view->rotateAboutZ(pickProbeStep);
        if (closer())
            continue;
        view->rotateAboutZ(-2 * pickProbeStep);
        if (closer())
            continue;
        view->rotateAboutZ(pickProbeStep);
        view->rotateAboutY(pickProbeStep);
        if (closer())
            continue;
        view->rotateAboutY(-2 * pickProbeStep);
        if (closer())
            continue;
        view->rotateAboutY(pickProbeStep);
        break;
    }
}

void Kw3DObject::addVertexSnapPoints(GADAttractedPointArray &snapPoints, int level,
                                     KwSpace3D *space, double scale) const
{
    if (!space || !space->options())
        return;
    if (KwAOptionArray::instance().attractionLevel(pickVertexKind) < level)
        return;
    for (const KwVector3D &v : m_points) {
        const KwVector3D p = space->project(v);
        GADAttractedPoint point(KwVector(p.x * scale, p.y * scale));
        point.copyKindEntry(pickVertexKind);
        point.setKind(pickVertexKind);
        point.editDependency().setLevel(KwLL_LOCKEDTOPOINT);
        snapPoints.append(point);
    }
}
