#pragma once

#include <QtCore/QList>

class Kw3DElement;
class KwSpace3D;

// A holder's list of references to elements that a KwSpace3D owns. While it watches a
// space, that space empties the list whenever it deletes its elements (clear or
// destruction), so no reference outlives the elements. A copy holds nothing and
// watches nothing: the references belong to the frame of one space.
class Kw3DElementList : public QList<Kw3DElement *>
{
public:
    Kw3DElementList() = default;
    Kw3DElementList(const Kw3DElementList &) : QList<Kw3DElement *>() {}
    Kw3DElementList &operator=(const Kw3DElementList &other);
    ~Kw3DElementList();

    // Watches space (null stops watching); the list is emptied when the space changes.
    void watch(KwSpace3D *space);
    KwSpace3D *watchedSpace() const { return m_space; }

private:
    friend class KwSpace3D;
    KwSpace3D *m_space = nullptr;
};
