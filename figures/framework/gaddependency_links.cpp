#include "figures/gad/gaddependency.h"

#include "figures/framework/gadfactory.h"
#include "figures/framework/kwfigure.h"
#include "figures/gad/gadcandidate.h"

namespace {

// With a registry the ID is looked up each time (an array index): a figure released
// with its document empties its slot, and a cached address would outlive it. The cache
// serves records held apart from any registry (the copies of undo records).
KwFigure *resolve(const GADFactory *factory, int id, KwFigure *&cache)
{
    if (id == -1)
        return nullptr;
    if (factory)
        cache = factory->figureFromId(id);
    return cache;
}

// One list per parent slot, shared by every record: a shape handed out stays valid
// until the next call for the same slot, so the first and second parents' shapes can be
// used together.
GADCandidateList &sharedShapes(int slot)
{
    static GADCandidateList shapes[2];
    return shapes[slot];
}

GADBase *parentShape(KwFigure *parent, int shapeNumber, int slot)
{
    GADCandidateList &shapes = sharedShapes(slot);
    shapes.clear();
    if (!parent)
        return nullptr;
    parent->collectShapeCandidate(shapes, shapeNumber);
    return shapes.count() == 1 ? shapes.at(0).shape() : nullptr;
}

} // namespace

KwFigure *GADDependency::parent1(const GADFactory *factory)
{
    return resolve(factory, m_ParentID1, m_Parent1);
}

KwFigure *GADDependency::parent2(const GADFactory *factory)
{
    return resolve(factory, m_ParentID2, m_Parent2);
}

KwFigure *GADDependency::parentFigure(const GADFactory *factory)
{
    return resolve(factory, m_ParentID3, m_Parent3);
}

KwFigure *GADDependency::childFigure(const GADFactory *factory)
{
    return resolve(factory, m_ChildID, m_Child);
}

void GADDependency::clearCachedFigures()
{
    m_Parent1 = m_Parent2 = m_Parent3 = m_Child = nullptr;
}

GADBase *GADDependency::parentGeometry1(const GADFactory *factory)
{
    return parentShape(parent1(factory), m_grNum1, 0);
}

GADBase *GADDependency::parentGeometry2(const GADFactory *factory)
{
    return parentShape(parent2(factory), m_grNum2, 1);
}
