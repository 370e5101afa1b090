// KwFigure: its side of the links. A point's own record, the gate and the last step of
// every move of a point, and the writes through which the dependency update
// (figures/deps) moves a point that hangs on other figures.

#include "figures/framework/kwfigure.h"

#include "figures/deps/kwattachmentkinds.h"
#include "figures/deps/kwdependents.h"
#include "figures/framework/gadfactory.h"
#include "figures/gad/gadbase.h"
#include "figures/gad/gadline.h"
#include "figures/gad/gadlinklevel.h"

#include <cmath>

namespace {

constexpr int maxRefreshDepth = 5;
// An attached point dragged less than this stays where it hangs.
constexpr double detachDistance = 500.0;

} // namespace

void KwFigure::registerWithParents()
{
    if (!m_Factory)
        return;
    const int count = qMin(int(m_ControlPoints), m_CP.size());
    for (int i = 0; i < count; ++i) {
        const GADDependency &d = m_CP.at(i).dependency();
        if (!d.isFree())
            KwDependencies::registerRecord(d, *m_Factory);
    }
}

void KwFigure::refreshSpecialPoints()
{
    m_SpecialPoints.clear();
    if (m_Geometry)
        m_Geometry->specialPoints(m_SpecialPoints, 1);
}

void KwFigure::resolveOppositePoint(int i, int level)
{
    const int j = oppositeIndex(i);
    if (j < 0 || i < 0 || i >= m_CP.size() || j >= m_CP.size())
        return;
    GADDependency dj = m_CP.at(j).dependency();
    KwFigure *guideParent = dj.parent1(m_Factory);
    const GADBase *g = guideParent ? guideParent->m_Geometry : nullptr;
    const KwAttachmentKind &opposite = attachmentKind(dj.level());
    if (!attachmentKind(level).pinsPoint || !m_Geometry || !g || !opposite.solveAsOpposite)
        return;
    const KwVector a = m_CP.mappedPoint(i);
    const KwVector b = oppositePoint(i);
    // A figure without another end (a triangle, a quadrilateral, a three-point circle)
    // has nothing to re-solve: the marker's distance would throw point j off the page.
    if (GADBase::isNoPoint(b))
        return;
    const std::optional<KwVector> result =
        opposite.solveAsOpposite({*this, *g, dj, a, b, (b - a).length()});
    // Only a re-solved point is written back: rewriting an untouched one through the
    // group window could store a page position in place of a local one.
    if (!result)
        return;
    m_CP.setChanged(true);
    m_CP.pointAt(j) = KwDependencies::storedPosition(m_CP, *result);
}

void KwFigure::setAttachedPosition(int index, const KwVector &position,
                                   const KwParameter &parameter, KwFigure *parent)
{
    // The families store the attracted point's position and then keep their shape from
    // it: it must be the new position, not an empty point at the origin.
    ModifyCP(index, GADAttractedPoint(position), position, false, true);
    m_CP.pointAt(index) = position;
    controlPointMoved(index);
    parentMoved(parameter, parent);
    m_NeedUpdate = true;
    UpdateGeometryInfo();
    refreshSpecialPoints();
}

void KwFigure::setAttachmentParameter(int index, double value)
{
    if (index < 0 || index >= m_CP.size())
        return;
    m_CP.point(index).dependency().editParameter().setD1(value);
    m_CP.setChanged(true);
}

void KwFigure::setAttachmentParameter(int index, const KwParameter &parameter)
{
    if (index < 0 || index >= m_CP.size())
        return;
    m_CP.point(index).dependency().setParameter(parameter);
    m_CP.setChanged(true);
}

void KwFigure::mirrorHangingAngles(const GADLine &line)
{
    const int shape = m_Geometry ? m_Geometry->type() : 0;
    if (shape != GADBase::Circle && shape != GADBase::Ellipse)
        return;
    const KwVector d = line.directionFrom();
    if (std::fabs(d.x) <= 1e-8 && std::fabs(d.y) <= 1e-8)
        return;
    // A position along a circle is (a + pi) / 2pi for the angle a about the centre,
    // measured with y upwards; the mirror image of angle a in a line of direction b is
    // at 2b - a. Along an ellipse it is the angle from the first axis over 2pi, and
    // the mirrored axis measures the mirrored point by the opposite angle.
    const double halfTurns = std::atan2(-d.y, d.x) / 3.141592654;
    for (std::size_t k = 0; k < m_Dependents.size(); ++k) {
        GADDependency record = m_Dependents[k];
        if (record.level() != KwLL_ONFIGURE || record.parentNum() != 1)
            continue;
        const double position = record.parameter().d1();
        const double mirrored = shape == GADBase::Circle ? 1.0 + halfTurns - position : -position;
        m_Dependents.setParameterValue(k, mirrored);
        if (KwFigure *child = record.childFigure(m_Factory))
            child->setAttachmentParameter(record.childCP(), mirrored);
    }
}

void KwFigure::freeControlPoint(int index)
{
    if (index >= 0 && index < m_CP.size())
        m_CP.point(index).dependency().release();
}

bool KwFigure::mayMoveControlPoint(int index, GADAttractedPoint, KwVector target, bool,
                                   bool fromUpdate)
{
    if (fromUpdate)
        return true;
    if (m_EditData && m_EditData->isLocked())
        return false;
    if (index < 0 || index >= m_CP.size())
        return true;
    GADDependency d = m_CP.at(index).dependency();
    const KwVector diff = m_CP.position(index) - target;
    if (!attachmentKind(d.level()).holdsAgainstDrag)
        return true;
    if (diff.length() < detachDistance)
        return false;
    // A parent that no longer resolves has no record to take back.
    if (d.parentID1() != -1) {
        if (KwFigure *parent = d.parent1(m_Factory))
            parent->dependents().remove(d.childID(), d.childCP());
    }
    if (d.parentID2() != -1) {
        if (KwFigure *parent = d.parent2(m_Factory))
            parent->dependents().remove(d.childID(), d.childCP());
    }
    d.setParentID1(-1);
    d.setLevel(KwLL_FREE);
    m_CP.setDependency(index, d);
    return true;
}

void KwFigure::attachControlPoint(int index, GADAttractedPoint point, KwVector, bool attach,
                                  bool fromUpdate)
{
    if (fromUpdate)
        return;
    GADDependency &dep = point.editDependency();
    dep.setChildID(int(m_UniqueID));
    dep.setChildCP(index);
    // A point never hangs on its own figure: re-solved on every update it would follow
    // its own figure away.
    const int self = int(m_UniqueID);
    bool allowed = dep.parentID1() != self && dep.parentID2() != self && dep.parentID3() != self;
    for (const GADDependency &record : m_Dependents) {
        if (record.childID() == dep.parentID1())
            allowed = false;
    }
    const int j = oppositeIndex(index);
    const int level = dep.level();
    const bool sameGuideOpposite = attachmentKind(level).guideThroughOpposite && j >= 0
                                   && j < m_CP.size()
                                   && m_CP.at(j).dependency().level() == level;
    if (!sameGuideOpposite && allowed && m_DependenciesEnabled && attach)
        m_CP.setDependency(index, dep);
    resolveOppositePoint(index, level);
    refreshSpecialPoints();
    updateDependents(0);
}

void KwFigure::refreshDependentGeometry(int depth)
{
    if (m_Geometry)
        m_Geometry->update();
    if (depth > maxRefreshDepth)
        return;
    for (std::size_t k = 0; k < m_Dependents.size(); ++k) {
        GADDependency lookup = m_Dependents[k];
        if (KwFigure *child = lookup.childFigure(m_Factory))
            child->refreshDependentGeometry(depth + 1);
    }
}

void KwFigure::updateDependents(int depth)
{
    KwDependencies::update(*this, depth);
}
