/*
 * Holds the shared bodies for placing, dragging and clicking control points, for snap sides and
 * extents, and for the start of style records read from a stream. The editing functions follow one
 * pattern: mark the figure changed, write the points, then call UpdateGeometryInfo. Drags first
 * ask mayMoveControlPoint and store the link last, after the geometry is rebuilt. No state is kept
 * between calls; creation progress lives in the figure's current control point index.
 */
#include "figures/family/kwfamily.h"

#include "figures/framework/kwcontrolpointarray.h"
#include "figures/framework/kweditdata.h"
#include "figures/framework/kwfigure.h"
#include "figures/gad/gadbase.h"
#include "figures/gad/gadcandidate.h"
#include "figures/gad/gadline.h"

#include "foundation/legacy/kwlegacyreaders.h"
#include "foundation/record/kwfileversion.h"

#include <QtCore/QDataStream>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QScreen>

#include <algorithm>
#include <cmath>

namespace KwFamily {

bool isNear(const GADBase *geometry, const KwVector &p, double tolerance)
{
    return geometry && geometry->isNear(p, tolerance);
}

QImage measuringDevice()
{
    QImage device(1, 1, QImage::Format_ARGB32_Premultiplied);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        // An inch is 0.0254 metres, so 96 dots per inch become 3779 dots per metre. Without a
        // primary screen the image keeps its default density.
        const int dotsPerMetre = int(screen->logicalDotsPerInch() / 0.0254);
        device.setDotsPerMeterX(dotsPerMetre);
        device.setDotsPerMeterY(dotsPerMetre);
    }
    return device;
}

QPointF displayPoint(const KwControlPointArray &points, int i)
{
    const double scale = points.scale() < 0.05 ? 1.0 : points.scale();
    return (points.mappedPoint(i) * (1.0 / scale)).toQPointF();
}

QRect controlPointExtent(const KwControlPointArray &points, int count, int mode)
{
    if (count <= 0)
        return QRect();
    auto at = [&](int i) {
        if (mode == 0)
            return displayPoint(points, i);
        if (mode == 1)
            return points.position(i).toQPointF();
        return QPointF();
    };
    // Each point counts as a 1 x 1 cell, so points (10, 20) and (30, 5) give a box at (10, 5) that
    // is 21 wide and 16 high, and coinciding points still give a valid one.
    QRect rect(at(0).toPoint(), QSize(1, 1));
    for (int i = 1; i < count; ++i)
        rect = rect.normalized().united(QRect(at(i).toPoint(), QSize(1, 1)));
    return rect;
}

void placeTwoPoints(KwFigure *figure, GADAttractedPoint *point)
{
    // The qualified call runs the base body. A virtual call would land in the family's override,
    // which calls this function, and recurse without end.
    figure->KwFigure::setCreationPoint(point);
    const KwVector p = point ? point->snapPosition() : KwVector();
    figure->setChanged(true);
    figure->setControlPointPosition(figure->currentControlPoint(), p);
    if (figure->currentControlPoint() == 0)
        figure->setControlPointPosition(1, p);
    figure->UpdateGeometryInfo();
}

void placeBoundingSquare(KwFigure *figure, GADAttractedPoint *point)
{
    figure->KwFigure::setCreationPoint(point);
    const KwVector p = point ? point->snapPosition() : KwVector();
    // The corners are edited in a copy and handed back in one call, so the figure does not hold a
    // half-built square in between.
    KwControlPointArray cp = figure->controlPoints();
    figure->setChanged(true);
    if (figure->currentControlPoint() == 0) {
        for (int i = 0; i < 4; ++i)
            cp.pointAt(i) = p;
    } else if (figure->currentControlPoint() == 2) {
        const KwVector c0 = cp.pointAt(0);
        const double dx = p.x - c0.x;
        const double dy = p.y - c0.y;
        // The smaller distance gives the side and the signs keep the drag's direction. From (10,
        // 10) to (50, -20), m is 30, so corner 2 goes to (40, -20), corner 1 to (40, 10) and
        // corner 3 to (10, -20).
        const double m = std::min(std::fabs(dx), std::fabs(dy));
        const double sx = dx < 0.0 ? -m : m;
        const double sy = dy < 0.0 ? -m : m;
        cp.pointAt(2) = KwVector(c0.x + sx, c0.y + sy);
        cp.pointAt(1) = KwVector(c0.x + sx, cp.pointAt(1).y);
        cp.pointAt(3) = KwVector(cp.pointAt(3).x, c0.y + sy);
    }
    figure->setControlPoints(cp);
    figure->UpdateGeometryInfo();
}

bool advanceBoundingSquare(KwFigure *figure)
{
    figure->UpdateGeometryInfo();
    if (figure->currentControlPoint() == 0) {
        // Index 1 is skipped because the second click sets the opposite corner, and corners 1 and
        // 3 follow from it.
        figure->setCurrentControlPoint(2);
        return false;
    }
    if (figure->currentControlPoint() == 2)
        figure->setCurrentControlPoint(3);
    return true;
}

void dragBoundingSquare(KwFigure *figure, int index, const GADAttractedPoint &point,
                        const KwVector &target, bool attach, bool fromUpdate)
{
    // The index and size are tested first, so the figure is not asked about a corner it lacks.
    if (index < 0 || index > 3 || figure->controlPoints().size() < 4
        || !figure->mayMoveControlPoint(index, point, target, attach, fromUpdate))
        return;
    figure->setChanged(true);
    KwControlPointArray cp = figure->controlPoints();
    cp.dragFrameCorner(index, point.snapPosition(), true);
    figure->setControlPoints(cp);
    figure->UpdateGeometryInfo();
    figure->attachControlPoint(index, point, target, attach, fromUpdate);
}

void dropGuideLink(GADAttractedPoint *point)
{
    if (!point)
        return;
    // A reference, so the changes below land in the point itself. The range test needs the guide
    // levels to stay consecutive in their enumeration.
    GADDependency &d = point->editDependency();
    if (d.level() >= KwLL_ONLINEPERP && d.level() <= KwLL_ONLINETANGENT) {
        d.setLevel(KwLL_FREE);
        d.setParentID1(-1);
        d.setParentID2(-1);
        d.setParentID3(-1);
    }
}

void appendSides(KwFigure *figure, const QVector<KwVector> &corners,
                 GADCandidateList &candidates, int k)
{
    const int n = corners.size();
    if (n < 2)
        return;
    for (int i = 0; i < n; ++i) {
        if (k != -1 && k != i)
            continue;
        // The modulo closes the outline: with three corners, side 2 runs from corner 2 back to
        // corner 0. The candidate takes ownership of the line.
        auto *side = new GADLine(corners.at(i), corners.at((i + 1) % n));
        side->update();
        side->setNumber(i);
        GADCandidate candidate;
        candidate.setShape(std::unique_ptr<GADBase>(side));
        candidate.setShapeNumber(i);
        candidate.setFigure1(figure);
        candidate.setId1(int(figure->uniqueId()));
        candidates.append(std::move(candidate));
    }
}

bool advanceThreeClicks(KwFigure *figure)
{
    // The index goes 0, 1, 2, 3 over the three clicks. It is raised before the final rebuild, so
    // UpdateGeometryInfo already sees 3 there.
    const int before = figure->currentControlPoint();
    figure->setCurrentControlPoint(before + 1);
    if (before != 2)
        return false;
    figure->UpdateGeometryInfo();
    return true;
}

void moveControlPoint(KwFigure *figure, int index, const GADAttractedPoint &point,
                      const KwVector &target, bool attach, bool fromUpdate)
{
    if (index < 0 || !figure->mayMoveControlPoint(index, point, target, attach, fromUpdate))
        return;
    // Marked before the rebuild, since a figure may skip UpdateGeometryInfo's work when nothing is
    // marked.
    figure->setChanged(true);
    figure->setControlPointPosition(index, point.snapPosition());
    figure->UpdateGeometryInfo();
    figure->attachControlPoint(index, point, target, attach, fromUpdate);
}

void moveFreePoint(KwFigure *figure, int index, int count, const GADAttractedPoint &point,
                   const KwVector &target, bool attach, bool fromUpdate)
{
    if (!fromUpdate && !figure->mayMoveControlPoint(index, point, target, attach, fromUpdate))
        return;
    // For an index outside the range the figure is not marked changed, so the rebuild below may
    // find nothing to do.
    if (index >= 0 && index < count) {
        figure->setChanged(true);
        figure->setControlPointPosition(index, point.snapPosition());
    }
    figure->UpdateGeometryInfo();
    if (!fromUpdate)
        figure->attachControlPoint(index, point, target, attach, fromUpdate);
}

bool readRecordVersion(QDataStream &stream, qint16 &version)
{
    // The stream's status stays set after a failed read, so false can also come from a failure
    // before this one.
    stream >> version;
    return stream.status() == QDataStream::Ok;
}

bool readRawRecordVersion(QDataStream &stream, qint16 &version)
{
    return readRawInt16(stream, version);
}

bool readLegacyRecordStart(KwEditData &record, QDataStream &stream,
                           const KwFileVersion &fileVersion, int generation, qint16 &version)
{
    if (fileVersion.generation != generation)
        return false;
    // The qualified calls read only the base part; a virtual call could consume the family's own
    // fields too. If the base part fails, version is left untouched.
    const bool base = generation == 4 ? record.KwEditData::readVersion4(stream, fileVersion)
                                      : record.KwEditData::readVersion3(stream, fileVersion);
    return base && readRawRecordVersion(stream, version);
}

} // namespace KwFamily
