#pragma once

#include "foundation/geometry/kwvector.h"

// How handles that must stay on a line follow it: the ray's and the extended line's far
// points and the rounded rectangle's radius handle.
namespace KwLineRules {
// The foot of the perpendicular from p on the line through a and b (a horizontal line
// through a when they coincide).
KwVector footOnLine(const KwVector &a, const KwVector &b, const KwVector &p);
// Where a far point at distance r from p0 goes when the direction handle moved: along
// p1 - p0 (a zero direction taken as (0.1, 0)), on the side of the old far point.
KwVector keepFarPoint(const KwVector &p0, const KwVector &p1, const KwVector &oldFar, double r);
// A far point turned with the line to angle theta (radians) about p0, kept on its side.
KwVector turnFarPoint(const KwVector &p0, const KwVector &p1Before, const KwVector &far,
                      double theta);
}
