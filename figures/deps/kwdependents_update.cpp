// The dependency update: after a figure changed, every point hanging on it takes the
// place its attachment's resolver gives, and what hangs on each moved figure follows.

#include "figures/deps/kwattachmentkinds.h"
#include "figures/deps/kwdependents.h"

#include "figures/framework/kwfigure.h"
#include "figures/gad/gadlinklevel.h"
#include "figures/gad/gadrectangle.h"
#include "figures/gad/gadsettings.h"
#include "figures/kwfigureslog.h"

#include "foundation/number/kwemptyvalue.h"

#include <cmath>

namespace {

// Both ends of a link are at most this many links from the figure that changed.
constexpr int maxUpdateDepth = 10;

// Far beyond any page (30000 units) and short of the empty value, which is no position.
bool isPagePosition(const KwVector &p)
{
    constexpr double bound = emptyValue / 10.0;
    return std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) < bound
           && std::fabs(p.y) < bound;
}

bool reSolvesOpposite(const KwAttachmentKind &kind, const KwAttachmentPlacement &placement)
{
    return kind.solvesOpposite == KwOppositeStep::Always
           || (kind.solvesOpposite == KwOppositeStep::WhenPlaced && placement.placed);
}

} // namespace

KwVector KwDependencies::storedPosition(const KwControlPointArray &points, const KwVector &p)
{
    if (points.groupRectangle().isEmpty())
        return p;
    GADRectangle frame(points.groupRectangle());
    const KwVector local = frame.toLocalPoint(p);
    if (local.x >= -1.0 && local.x <= 1001.0 && local.y >= -1.0 && local.y <= 1001.0)
        return local;
    return p;
}

void KwDependencies::update(KwFigure &changed, int depth)
{
    if (!GADSettings::updateDependencies())
        return;
    KwDependents &records = changed.dependents();
    qCDebug(kwFiguresLog) << "PRE" << report(changed);
    // The list is read again at every step: the moves below may shorten it.
    for (std::size_t k = 0; depth < maxUpdateDepth && k < records.size();) {
        GADDependency r = records[k];
        KwFigure *child = r.childFigure(changed.factory());
        const int i = r.childCP();
        if (!child || i < 0 || i >= child->controlPoints().size()) {
            ++k;
            continue;
        }
        qCDebug(kwFiguresLog) << "Checking child figure" << child->uniqueId() << "Pre Child Level"
                              << child->controlPoints().at(i).dependency().level() << "Parent Level"
                              << r.level();

        const KwVector old = child->controlPoints().mappedPoint(i);
        const KwAttachmentKind &kind = attachmentKind(r.level());
        KwAttachmentPlacement placement;
        placement.point = old;
        if (kind.place)
            placement = kind.place(KwAttachmentQuery(changed, r, *child, i));
        if (placement.parameter) {
            r.setParameter(*placement.parameter);
            records.setParameter(k, r.parameter());
            child->setAttachmentParameter(i, r.parameter());
        }
        if (placement.parameterValue) {
            r.editParameter().setD1(*placement.parameterValue);
            records.setParameterValue(k, r.parameter().d1());
            child->setAttachmentParameter(i, r.parameter().d1());
        }
        if (placement.releasesPoint)
            child->freeControlPoint(i);
        // Against the point's old position: the point itself moves below.
        if (reSolvesOpposite(kind, placement))
            child->resolveOppositePoint(i, r.level());

        const int childLevel = child->controlPoints().at(i).dependency().level();
        qCDebug(kwFiguresLog) << "Child Level" << childLevel << "Parent Level" << r.level();
        if (childLevel == KwLL_FREE) {
            records.eraseAt(k);
            continue;
        }
        const KwVector next = storedPosition(child->controlPoints(), placement.point);
        // A position on either axis is taken for no position at all; stored drawings
        // rely on the point staying where it is. So is one that is no point of a page: a
        // parent that has none yet (a graph before its first layout answers with the
        // empty value) must not carry the point, and what hangs on it, off the page.
        if (next.x == 0.0 || next.y == 0.0 || !isPagePosition(next)) {
            qCDebug(kwFiguresLog) << "BLOCKED set newpoint to " << next.x << next.y << "for"
                                  << r.childID() << "cp" << r.childCP() << r.level();
            ++k;
            continue;
        }
        qCDebug(kwFiguresLog) << "Update dependents set newpoint to " << next.x << next.y << "from"
                              << old.x << old.y << "for" << r.childID() << "cp" << r.childCP()
                              << r.level();
        child->setAttachedPosition(i, next, r.parameter(), r.parent1(changed.factory()));
        child->updateDependents(depth + 1);
        ++k;
    }
    qCDebug(kwFiguresLog) << "POST" << report(changed);
}
