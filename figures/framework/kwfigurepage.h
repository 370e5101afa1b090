#pragma once

#include <QtCore/QPoint>
#include <QtCore/QPointF>
#include <QtCore/QString>

class Kw3DGalleryCollection;
class KwFigure;
class KwUndoStack;

// The drawing page a figure lies on, as the figure sees it. The canvas implements it;
// figures only hold and hand on the pointer.
class KwFigurePage
{
public:
    virtual ~KwFigurePage();

    // The drawing's scale ("1:100": one unit on paper is a hundred in the world) and the
    // unit lengths are shown in at that scale (KwScale's units), which line labels use.
    virtual QString drawingScaleText() const { return QStringLiteral("1:1"); }
    virtual int drawingScaleUnit() const { return 1; }
    // Whether the page keeps a scale and unit of its own that a dialog may change (a
    // drawing does); setDrawingScale changes them then.
    virtual bool holdsDrawingScale() const { return false; }
    virtual void setDrawingScale(const QString &, int) {}
    // A pointer position on the page's widget in the units its figures draw in.
    virtual QPointF figurePoint(const QPoint &widget) const { return QPointF(widget); }
    // The drawing's 3-D object galleries, loaded; none where the page has none.
    virtual Kw3DGalleryCollection *galleries3D() { return nullptr; }
    // The mode of the graph editor's tools (0 select, 1 integral, 3 to 8) and the undo
    // stack that embedded views record their inner edits on; none where the page has none.
    virtual int innerEditMode() const { return 0; }
    virtual KwUndoStack *figureUndoStack() { return nullptr; }
    // Where on the figure its properties were asked for (a right click on one of its
    // edges), in page units; false when they were asked elsewhere (the properties icon),
    // and the figure then opens on its own choice.
    virtual bool propertiesPoint(const KwFigure &, QPoint *) const { return false; }
};
