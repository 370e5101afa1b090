#pragma once

#include "foundation/geometry/kwvector.h"

class QPainter;
class QPen;

// The arc of an angle mark about centre, from the direction of start anticlockwise (as
// seen on the page) to the direction of end, at the distance of start; drawn as a
// polyline of at most 1990 steps. first and second get the first two samples, last2 and
// last the third-from-last and the last one (those two only when there are more than
// four samples; otherwise they are left as they are). Nothing is drawn when start lies
// on the centre.
void drawAngleArc(QPainter *painter, const QPen &pen, const KwVector &centre,
                  const KwVector &start, const KwVector &end, KwVector *first, KwVector *second,
                  KwVector *last2, KwVector *last);
void drawAngleArcPreview(QPainter *painter, const QPen &pen, const KwVector &centre,
                         const KwVector &start, const KwVector &end);

// The arc of drawAngleArc with arrowheads of headStyle (KwArrowMark1) and headSize:
// arrowStyle 0 draws none, 3 both ends, 1 the start when the angle is below π and the
// end otherwise, 2 the other way round. The heads are filled with the pen's colour.
void paintGuideShape(QPainter *painter, const QPen &pen, const KwVector &centre,
                     const KwVector &start, const KwVector &end, int arrowStyle, int headStyle,
                     int headSize);
