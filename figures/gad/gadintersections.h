#pragma once

#include "figures/gad/gadattractedpoint.h"

#include <functional>
#include <vector>

class GADBase;

// The table of shape pairs that meet: which computation answers when a receiver of one
// shape kind is intersected with another. Receivers whose answer does not depend on the
// other's kind (points, polygons, frames) work on their own and hand edges back here.
namespace GADIntersections {

// Kind 9 ("Intersection") is offered at this drawing complexity.
bool isOffered(int complexity);

// Name and weight of kind 9, everything else at its default.
GADAttractedPoint templatePoint();

// Appends the crossings of receiver with other by the row for their two kinds;
// extended takes lines as unbounded. A pair without a row appends nothing.
void append(const GADBase &receiver, const GADBase &other, GADAttractedPointArray &points,
            bool extended);
// append() when kind 9 is offered at complexity; pairs that cannot meet are refused
// before the offer is looked up.
void appendOffered(const GADBase &receiver, const GADBase &other, GADAttractedPointArray &points,
                   bool extended, int complexity);

// What shapes[i]->intersections(*shapes[j], points, complexity) appends for every pair
// i < j, in that order, without visiting the pairs of plain lines and circles whose
// reach boxes lie apart. visit, when given, is called after each pair visited with the
// two indexes and the index of the pair's first appended point.
using PairVisit = std::function<void(int first, int second, int from)>;
void appendAllPairs(const std::vector<const GADBase *> &shapes, GADAttractedPointArray &points,
                    int complexity, const PairVisit &visit = PairVisit());
// Of what appendAllPairs appends, the points of the pairs that hold a shape marked in
// touched (one flag per shape), pair by pair in the same order: a list of crossings made
// again after some shapes moved.
void appendPairsTouching(const std::vector<const GADBase *> &shapes,
                         const std::vector<bool> &touched, GADAttractedPointArray &points,
                         int complexity, const PairVisit &visit = PairVisit());

}
