#pragma once

#include "figures/framework/kweditdata.h"
#include "figures/gad/gadattractedpoint.h"

#include "foundation/geometry/kwvector.h"

#include <QtCore/QPointF>
#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtCore/QVector>

class GADBase;
class GADCandidateList;
class KwControlPointArray;
class KwFigure;
class KwFileVersion;
class QDataStream;
class QImage;

// Operation bodies that the figure families share outright. A family's override is one
// call, so the families differ only in what they hand in.
namespace KwFamily {

// The near test of a family: its description's near test, false without one.
bool isNear(const GADBase *geometry, const KwVector &p, double tolerance);

// A 1 x 1 image at the screen's logical resolution: the device a change lays a figure's
// texts out on, as the page then paints them.
QImage measuringDevice();

// Control point i in the figure's drawing units: mapped through the group frame and
// divided by the array's scale (taken as 1 below 0.05).
QPointF displayPoint(const KwControlPointArray &points, int i);

// The box of the first count control points: their display points (mode 0) or stored
// positions (mode 1); other modes give the origin for every point. Empty for none.
QRect controlPointExtent(const KwControlPointArray &points, int count, int mode);

// Places the current control point of a figure defined by two points at the snapped
// position: stores the link (KwFigure::setCreationPoint), grows the array, sets the
// point, and at index 0 puts point 1 there too; then UpdateGeometryInfo.
void placeTwoPoints(KwFigure *figure, GADAttractedPoint *point);

// The figures drawn by their bounding square (the circle, the clock), four corners in
// order round it. Creation: index 0 puts every corner at the point, index 2 makes the
// square whose side is the smaller drag distance, in the drag's direction; then
// UpdateGeometryInfo.
void placeBoundingSquare(KwFigure *figure, GADAttractedPoint *point);
// One click of that creation: false after the first (index 0 to 2), true after the second.
bool advanceBoundingSquare(KwFigure *figure);
// Drags corner index with the opposite corner fixed, keeping the square.
void dragBoundingSquare(KwFigure *figure, int index, const GADAttractedPoint &point,
                        const KwVector &target, bool attach, bool fromUpdate);

// Frees a snapped point from a guide it was offered on (perpendicular, equal length,
// bisector, parallel, centre line, tangent: levels 2 to 7), keeping links to points and
// figures. The instruments, laid over a drawing, take no guides: a guide's re-solve would
// move their points away from where they were dragged.
void dropGuideLink(GADAttractedPoint *point);

// The sides of a closed figure through corners, as the figure's snap shapes: side i runs
// from corner i to corner i + 1 (the last back to corner 0) and carries the number i, so
// that a link names the side it lies on. All sides when k is -1, else only side k.
void appendSides(KwFigure *figure, const QVector<KwVector> &corners,
                 GADCandidateList &candidates, int k);

// A closed figure's shape candidates: its sides (the family's edgeLines), or the figure's
// own shape when it gives no side.
template <class ClosedFigure, class Candidates>
void collectSidesOrShape(ClosedFigure *figure, Candidates &candidates, int shapeNumber)
{
    if (!figure->offersShapeCandidate())
        return;
    const int before = candidates.count();
    figure->edgeLines(candidates, shapeNumber);
    if (candidates.count() == before)
        figure->KwFigure::collectShapeCandidate(candidates, shapeNumber);
}

// One click of a figure created by three clicks: the index goes up; true (complete,
// after UpdateGeometryInfo) when it was 2 before the click.
bool advanceThreeClicks(KwFigure *figure);

// The move of one control point most families use: when mayMoveControlPoint allows it,
// point index takes the snapped position, the geometry is rebuilt and the link is
// stored (attachControlPoint). Nothing changes when the move is refused.
void moveControlPoint(KwFigure *figure, int index, const GADAttractedPoint &point,
                      const KwVector &target, bool attach, bool fromUpdate);

// The move of a figure whose first count points are free: a move from a dependency update
// is never refused nor re-attached; an index outside 0..count-1 only rebuilds the
// geometry.
void moveFreePoint(KwFigure *figure, int index, int count, const GADAttractedPoint &point,
                   const KwVector &target, bool attach, bool fromUpdate);

// Copies a family style record through its own assign when both records are of class
// R, else only the base part; nothing when either is missing.
template <typename R>
void copyRecord(KwEditData *to, const KwEditData *from)
{
    auto *toRecord = dynamic_cast<R *>(to);
    const auto *fromRecord = dynamic_cast<const R *>(from);
    if (toRecord && fromRecord)
        toRecord->assign(*fromRecord);
    else if (to && from)
        to->copy(*from);
}

// A new record of class R holding source's values; the defaults when source is missing.
template <typename R>
KwEditData *cloneRecord(const R *source)
{
    auto *record = new R;
    if (source)
        record->assign(*source);
    return record;
}

// The family record's version after its base part: signed 16-bit in current files, raw
// little-endian in the older ones. False when the stream ends.
bool readRecordVersion(QDataStream &stream, qint16 &version);
bool readRawRecordVersion(QDataStream &stream, qint16 &version);
// The start of a family record in a file of generation 4 or 3: the generation the file
// is read as, the record's base part of that generation and its raw version. False when
// the file is of another generation or the stream ends.
bool readLegacyRecordStart(KwEditData &record, QDataStream &stream,
                           const KwFileVersion &fileVersion, int generation, qint16 &version);

} // namespace KwFamily
