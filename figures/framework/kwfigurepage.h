#pragma once

#include <QtCore/QPoint>
#include <QtCore/QPointF>
#include <QtCore/QString>

class Kw3DGalleryCollection;
class QImage;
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
    // Screen pixels per unit of figurePoint: the page's zoom.
    virtual double pointerZoom() const { return 1.0; }
    // Device pixels per unit figures draw in, as the page paints on the screen (its zoom
    // times the screen's pixel ratio): what figures that keep device pictures make them for.
    virtual double devicePixelScale() const { return 1.0; }
    // The picture of the page's fill mask pass when this paint draws it: every figure then
    // draws in snow outline (draw mode 3) and the click regions fill it. Null for every
    // other paint.
    virtual QImage *fillMask() const { return nullptr; }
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
    // Whether the figure lies on the page now: an undone creation, a deletion or a cut
    // takes it off into the history, which keeps it.
    virtual bool holdsFigure(const KwFigure *) const { return true; }
};

// The page as its fill mask pass paints it: the page's own answers, and the pass's
// picture. Made by the pass for one paint, so no figure holds the picture or changes
// its draw mode for it; a paint reaches the page only through what it reads.
class KwFillMaskPage : public KwFigurePage
{
public:
    KwFillMaskPage(const KwFigurePage *page, QImage *picture) : m_page(page), m_picture(picture) {}

    QString drawingScaleText() const override
    {
        return m_page ? m_page->drawingScaleText() : KwFigurePage::drawingScaleText();
    }
    int drawingScaleUnit() const override { return m_page ? m_page->drawingScaleUnit() : 1; }
    bool holdsDrawingScale() const override { return m_page && m_page->holdsDrawingScale(); }
    QPointF figurePoint(const QPoint &widget) const override
    {
        return m_page ? m_page->figurePoint(widget) : QPointF(widget);
    }
    double pointerZoom() const override { return m_page ? m_page->pointerZoom() : 1.0; }
    int innerEditMode() const override { return m_page ? m_page->innerEditMode() : 0; }
    bool propertiesPoint(const KwFigure &figure, QPoint *point) const override
    {
        return m_page && m_page->propertiesPoint(figure, point);
    }
    double devicePixelScale() const override { return m_page ? m_page->devicePixelScale() : 1.0; }
    QImage *fillMask() const override { return m_picture; }

private:
    const KwFigurePage *m_page;
    QImage *m_picture;
};
