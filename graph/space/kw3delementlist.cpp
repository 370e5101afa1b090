/*
 * Ties a list of element pointers to the space it watches, changing registration and contents
 * together.
 */
#include "graph/space/kw3delementlist.h"

#include "graph/space/kwspace3d.h"

Kw3DElementList &Kw3DElementList::operator=(const Kw3DElementList &other)
{
    if (&other != this) {
        // Does nothing when no space is watched, so clear() is still needed.
        watch(nullptr);
        clear();
    }
    return *this;
}

Kw3DElementList::~Kw3DElementList()
{
    watch(nullptr);
}

void Kw3DElementList::watch(KwSpace3D *space)
{
    if (space == m_space)
        return;
    if (m_space)
        m_space->m_holders.removeAll(this);
    clear();
    m_space = space;
    if (m_space)
        m_space->m_holders.append(this);
}
