#pragma once

#include "figures/gad/gaddependency.h"

#include <QtCore/qcontainerfwd.h>
#include <QtCore/QString>

#include <cstddef>
#include <vector>

class GADFactory;
class KwControlPointArray;
class KwFigure;
class KwVector;

// The records a figure holds of the points that hang on it: copies of the children's own
// records (those are what a drawing saves), each with m_ParentNum saying which of the
// record's parents the holding figure is. Never saved; filled when a point is attached
// and whenever a drawing is read (KwDependencies::registerRecord). Records are added
// and replaced only by the registration rule of add; the dependency update drops the
// record of a point it finds free and keeps the position along a turned circle in step.
class KwDependents
{
public:
    using const_iterator = std::vector<GADDependency>::const_iterator;

    // Registers record, naming this holder parent parentNum (1 to 3). A record that names
    // the same link (every field but the parameter) ends the call unchanged; otherwise,
    // for a non-free record, the first record of the same control point is replaced by
    // it; else it is appended. A record whose child is one of its own parents is never
    // taken. A free record replaces nothing: it goes beside a record of the same point.
    void add(GADDependency record, int parentNum);
    // Forgets every record of that control point.
    void remove(int childId, int childCp);
    void clear() { m_Records.clear(); }

    std::size_t size() const { return m_Records.size(); }
    bool empty() const { return m_Records.empty(); }
    const GADDependency &operator[](std::size_t k) const { return m_Records[k]; }
    const_iterator begin() const { return m_Records.begin(); }
    const_iterator end() const { return m_Records.end(); }

    // The update's own writes: the record at k goes (its point was found free), or takes
    // the first value of the position along its parent, or the whole position.
    void eraseAt(std::size_t k);
    void setParameterValue(std::size_t k, double value);
    void setParameter(std::size_t k, const KwParameter &parameter);

private:
    std::vector<GADDependency> m_Records;
};

// What works over the records of a drawing's figures.
namespace KwDependencies {

// Moves every point that hangs on changed to the place its attachment's resolver gives
// (figures/deps/kwattachmentkinds.h), the point's figure taking it through
// setAttachedPosition; then what hangs on each moved figure, depth first, to depth 10.
// Records are walked in the order they were registered, so a point reached along two
// links moves twice. A place with an x or y of exactly 0, or none on a page, is not
// taken: the point stays. Nothing while "UpdateDependencies" is off.
void update(KwFigure &changed, int depth);
// The position stored for page position p of a point of points: within the group
// frame's window of -1 to 1001 thousandths, the frame's local coordinates; outside it,
// or without a frame, p itself.
KwVector storedPosition(const KwControlPointArray &points, const KwVector &p);

// Whether two records name the same link: every field but the position along the parent.
bool sameLink(const GADDependency &a, const GADDependency &b);
// Whether two records are the same in every field a drawing saves.
bool sameRecord(const GADDependency &a, const GADDependency &b);

// Hands record to each parent it names that the factory holds, except one whose ID is
// skipId; each registers it as that parent (KwDependents::add).
void registerRecord(const GADDependency &record, const GADFactory &factory, int skipId = -1);
// Frees the points that hang on parent (angle marks keep theirs) and empties its records:
// the step before the parent is deleted.
void releaseChildren(KwFigure &parent);
// Whether the figure with ID key hangs on parent, directly or through other figures;
// records whose child is stopKey are not followed. The search follows at most 10 links
// and expands each figure once per depth, so it ends on damaged cyclic records too.
bool reaches(const KwFigure &parent, int key, int stopKey);
// Every key for which reaches(parent, key, stopKey) holds, in one search.
QSet<int> reachedKeys(const KwFigure &parent, int stopKey);
// One debug text of the points hanging on figure.
QString report(const KwFigure &figure);

} // namespace KwDependencies
