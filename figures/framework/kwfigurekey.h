#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

class GADFactory;
class KwFigure;

// A figure named by identity: its registry and its unique ID, which is its index there.
// Looked up at each use, it finds nothing once the figure is released (its slot stays
// empty), never another figure: what outlives a figure (undo records, copies) names it
// so. A figure of no registry (a preview's, a test's) is held by a guarded pointer
// instead, which reads null once the figure is deleted.
class KwFigureKey
{
public:
    KwFigureKey() = default;
    explicit KwFigureKey(const KwFigure *figure);

    KwFigure *figure() const;
    int id() const { return m_Id; }

private:
    GADFactory *m_Factory = nullptr;
    int m_Id = -1;
    QPointer<QObject> m_Unregistered;
};
