#pragma once

#include "foundation/geometry/kwvector.h"

#include <QtCore/QPoint>
#include <QtCore/QVector>

class KwFigure;
class KwFigureVector;

// What the snapping reads of the page it serves, and the few things it asks the page
// to do. The drawing page implements it; tests implement it with a bare figure list.
class KwSnapContext
{
public:
    virtual ~KwSnapContext();

    // The page's figures in paint order.
    virtual const KwFigureVector &snapFigures() const = 0;
    // The page's current tool (a figure type number, 0 for selection).
    virtual int currentTool() const = 0;
    // The page's attraction switch: false while the pointer handlers suspend it.
    virtual bool isSnappingEnabled() const = 0;
    // The background grid's point nearest q.
    virtual KwVector gridSnap(const QPoint &q) const = 0;
    // Whether gridSnap moves points to the grid's lattice (the grid is in use).
    virtual bool snapsToGrid() const;
    // The page's view scale: figures are hit within the selection tolerance divided
    // by it.
    virtual double viewScale() const = 0;

    // Sum of the figures' complexity counts minus 1.
    virtual int drawingComplexity() const;
    // The rebuild drops figures that are no longer alive from the selection.
    virtual void deselectFigure(KwFigure *figure);
    // The rebuild marks the cached picture of the figures stale.
    virtual void invalidateFigureImage();
    // After a rebuild: every figure refreshes its linked geometry, then moves its
    // dependents; the page adds what else it keeps up to date (north of bearings).
    virtual void refreshAllFigures();
    // The same for the figures given, in the order given: a rebuild after a move refreshes
    // those the move reached.
    virtual void refreshFigures(const QVector<KwFigure *> &figures);

    // The complexity of any figure list.
    static int drawingComplexity(const KwFigureVector &figures);
};
