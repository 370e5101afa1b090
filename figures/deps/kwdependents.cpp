/*
 * Keeps the records a figure holds of the points hanging on it, and walks those records as a graph
 * from figure to figure. A record enters through registerRecord, which hands it to each parent it
 * names, and add decides there whether it replaces, joins or is dropped. Each walk turns a record
 * into its child through the holder's factory and passes over children that are not found. The two
 * searches share one recursive descent, whose state travels by reference in a CycleSearch.
 */
#include "figures/deps/kwdependents.h"

#include "figures/framework/gadfactory.h"
#include "figures/framework/kwfigure.h"
#include "figures/framework/kwfiguretypes.h"
#include "figures/gad/gadlinklevel.h"
#include "figures/kwfigureslog.h"

#include "foundation/number/kwnumberconversion.h"

#include <QtCore/QHash>
#include <QtCore/QSet>

namespace {

// The cycle search follows no more links than the update moves points through.
constexpr int maxSearchDepth = 10;

// An unset ID counts as a match too: with child -1 and a parent slot at -1 the answer is true, so
// add does not take such a record.
bool isOwnParent(const GADDependency &record)
{
    return record.childID() == record.parentID1() || record.childID() == record.parentID2()
           || record.childID() == record.parentID3();
}

// The child a record names, looked up as the holder's records look it up.
KwFigure *childOf(const KwFigure &holder, const GADDependency &record)
{
    // The lookup runs on a copy, because the record comes in const.
    GADDependency lookup = record;
    return lookup.childFigure(holder.factory());
}

// One cycle search: the depth of the current descent and, per figure, the shallowest
// depth at which it was expanded.
struct CycleSearch
{
    // The ID looked for; it is not consulted while met is set.
    int key;
    // A record naming this child is still compared or collected, but the child itself is not
    // entered.
    int stopKey;
    int depth = 0;
    QHash<const KwFigure *, int> expanded;
    // Set, the search collects every key it meets instead of stopping at key.
    QSet<int> *met = nullptr;
};

// Depth-first descent through the records. While met is set it returns false throughout, and the
// result is what met has gathered.
bool reachesFrom(const KwFigure &figure, CycleSearch &search)
{
    for (const GADDependency &record : figure.dependents()) {
        // This test stands before the depth check, so the records of a figure ten links down are
        // still compared, though their children are not entered.
        if (search.met)
            search.met->insert(record.childID());
        else if (record.childID() == search.key)
            return true;
        if (record.childID() == search.stopKey || search.depth >= maxSearchDepth)
            continue;
        const KwFigure *child = childOf(figure, record);
        if (!child)
            continue;
        const int childDepth = search.depth + 1;
        const auto seen = search.expanded.constFind(child);
        // A figure expanded at depth 6 is skipped when met again at 6 or deeper, but expanded anew
        // at depth 3, because the shorter way leaves more links below the limit. Going round a
        // cycle only raises the depth, so the second arrival is skipped and the search ends.
        if (seen != search.expanded.constEnd() && seen.value() <= childDepth)
            continue;
        search.expanded.insert(child, childDepth);
        ++search.depth;
        const bool found = reachesFrom(*child, search);
        // The depth goes back before the result is looked at, so the next record of this figure
        // starts from the same depth.
        --search.depth;
        if (found)
            return true;
    }
    return false;
}

} // namespace

void KwDependents::add(GADDependency record, int parentNum)
{
    for (GADDependency &held : m_Records) {
        if (KwDependencies::sameLink(held, record))
            return;
        if (held.childID() == record.childID() && held.childCP() == record.childCP()
            && record.level() != KwLL_FREE) {
            qCDebug(kwFiguresLog) << "REPLACING existing dependency for the same control point";
            // A record that is its own parent leaves the held one in place, and the return below
            // keeps it from being appended instead.
            if (!isOwnParent(record)) {
                record.setParentNum(parentNum);
                // Written over in place, the record keeps its turn in the order in which the
                // update walks the list.
                held = record;
            }
            return;
        }
    }
    if (isOwnParent(record))
        return;
    record.setParentNum(parentNum);
    m_Records.push_back(record);
}

void KwDependents::remove(int childId, int childCp)
{
    // The index advances only when nothing was erased, since erasing moves the next record into
    // place k.
    for (std::size_t k = 0; k < m_Records.size();) {
        const GADDependency &held = m_Records[k];
        if (held.childID() == childId && held.childCP() == childCp)
            eraseAt(k);
        else
            ++k;
    }
}

// An index past the end is ignored, as in the two setters below. Later records move down by one,
// so a caller walking the list has to look at k again.
void KwDependents::eraseAt(std::size_t k)
{
    if (k < m_Records.size())
        m_Records.erase(m_Records.begin() + std::ptrdiff_t(k));
}

void KwDependents::setParameterValue(std::size_t k, double value)
{
    if (k < m_Records.size())
        m_Records[k].editParameter().setD1(value);
}

void KwDependents::setParameter(std::size_t k, const KwParameter &parameter)
{
    if (k < m_Records.size())
        m_Records[k].setParameter(parameter);
}

bool KwDependencies::sameLink(const GADDependency &a, const GADDependency &b)
{
    return a.level() == b.level() && a.parentID1() == b.parentID1()
           && a.parentID2() == b.parentID2() && a.parentID3() == b.parentID3()
           && a.grNum1() == b.grNum1() && a.grNum2() == b.grNum2() && a.grNum3() == b.grNum3()
           && a.childID() == b.childID() && a.childCP() == b.childCP()
           && a.pointID() == b.pointID() && a.quadrant() == b.quadrant()
           && a.parentNum() == b.parentNum();
}

bool KwDependencies::sameRecord(const GADDependency &a, const GADDependency &b)
{
    // The position values are compared for plain equality, without a tolerance, so a difference
    // from rounding alone makes two records different.
    const KwParameter &p = a.parameter();
    const KwParameter &q = b.parameter();
    return sameLink(a, b) && p.d1() == q.d1() && p.d2() == q.d2() && p.ref() == q.ref()
           && p.parameterstring() == q.parameterstring();
}

void KwDependencies::registerRecord(const GADDependency &record, const GADFactory &factory,
                                    int skipId)
{
    // The place in this array gives the parent number: for parents 12, -1 and 30, figure 12
    // registers the record as parent 1 and figure 30 as parent 3, while -1 names no parent.
    const int ids[] = {record.parentID1(), record.parentID2(), record.parentID3()};
    for (int n = 0; n < 3; ++n) {
        if (ids[n] == -1 || ids[n] == skipId)
            continue;
        if (KwFigure *parent = factory.figureFromId(ids[n]))
            parent->dependents().add(record, n + 1);
    }
}

void KwDependencies::releaseChildren(KwFigure &parent)
{
    for (const GADDependency &record : parent.dependents()) {
        if (record.childID() == -1 || record.childCP() == -1)
            continue;
        KwFigure *child = childOf(parent, record);
        if (!child || child->type() == KwFigureType::AngleOneClick
            || child->type() == KwFigureType::AngleTwoClick)
            continue;
        child->freeControlPoint(record.childCP());
    }
    // The records of the angle marks skipped above go as well, so an update of this parent no
    // longer reaches their points.
    parent.dependents().clear();
}

bool KwDependencies::reaches(const KwFigure &parent, int key, int stopKey)
{
    CycleSearch search{key, stopKey};
    // Entered at depth 0, the parent is not expanded again when a cycle leads back to it; its own
    // ID can still be the key that is found.
    search.expanded.insert(&parent, 0);
    return reachesFrom(parent, search);
}

QSet<int> KwDependencies::reachedKeys(const KwFigure &parent, int stopKey)
{
    // IDs are gathered from the records before any lookup, so the set can hold stopKey and IDs for
    // which the factory finds no figure.
    QSet<int> met;
    CycleSearch search{-1, stopKey};
    search.met = &met;
    search.expanded.insert(&parent, 0);
    reachesFrom(parent, search);
    return met;
}

QString KwDependencies::report(const KwFigure &figure)
{
    QString text = QStringLiteral("Dependencies for figure ") + numberToText(double(figure.uniqueId()))
                   + QStringLiteral(" (") + numberToText(figure.type()) + QStringLiteral(")   ");
    const KwDependents &records = figure.dependents();
    // The number printed is the record's index, so a gap in the numbering marks a record whose
    // child was not found.
    for (std::size_t k = 0; k < records.size(); ++k) {
        const GADDependency &record = records[k];
        const KwFigure *child = childOf(figure, record);
        if (!child)
            continue;
        // A record without a control point of the child names its own level.
        const int cp = record.childCP();
        const int level = cp >= 0 && cp < child->controlPoints().size()
                              ? child->controlPoints().at(cp).dependency().level()
                              : record.level();
        text += numberToText(double(k)) + QStringLiteral(": Figure ")
                + numberToText(record.childID()) + QStringLiteral(" (") + child->kind()
                + QStringLiteral(") cp ") + numberToText(cp) + QLatin1Char(' ')
                + linkLevelName(level);
    }
    return text;
}
