#pragma once

#include "figures/family/kwfamilyfigure.h"
#include "figures/framework/kwembeddedview.h"
#include "figures/lines/kwfignorotaterectbase.h"
#include "figures/objects3d/kweditdata3dobject.h"

#include "graph/space/kwspace3d.h"

#include <QtGui/QImage>

class Kw3DGalleryCollection;

// A solid from a 3-D gallery in an axis-parallel frame (type 73), drawn in the figure's
// own 3-D space. A press picks the face under the pointer (a second press on it
// deselects it) and grabs the nearest vertex; dragging turns the view so that the vertex
// follows the pointer (with Shift held the page moves the figure instead). X, Y and Z
// turn the view by 5 degrees (Shift the other way), the arrow keys and Home choose the
// preset views. The style setters restyle the selected face, or the figure when none is.
class KwFig3DObject : public KwFamilyFigure<KwFig3DObject, KwEditData3DObject, KwFigNoRotateRectBase>,
                      public KwEmbeddedView
{
    Q_OBJECT

public:
    KwFig3DObject();

    using KwFigNoRotateRectBase::assign;
    virtual void assign(const KwFig3DObject &other);

    Kw3DObject &solid() { return styleRecord()->shape(); }
    const Kw3DObject &solid() const { return styleRecord()->shape(); }
    // Builds the solid from description and sets the axes from it.
    void setDescription(const Kw3DObjectDescription &description);
    // 100 x 100 on white, the frame at (10, 10) - (90, 90), drawn with a 0.25 pt pen.
    QImage renderThumbnail();
    // Lays the space out in the frame and projects the solid into it with the pen (the
    // drawing pen when none is given): what the paint draws and the vertices snap to.
    // Run after every change of the frame, the view, the solid or its style.
    void project(const KwPen &pen);
    void project();
    // The frame in drawing units, as the space is laid out in it.
    QRect frameRect() const;

    // A new figure takes the current object of the page's galleries at its first point.
    void setCreationPoint(GADAttractedPoint *point) override;
    // The frame, then the solid projected into it.
    void UpdateGeometryInfo() override;
    // A change marked: the solid is projected again.
    void setChanged(bool changed) override;
    // Mode 0 the solid; modes 1 and 3 the frame; other modes nothing.
    void drawLine(QPainter *painter, const KwPen &pen, const QBrush &brush,
                  const KwFigurePage *page) const override;
    int controlPointAt(KwVector *p) const override;
    void collectPointsOnFigure(const KwVector &p, GADAttractedPointArray &points,
                               int complexity) override;
    void collectSpecialPoints(GADAttractedPointArray &points, int complexity) override;

    KwEmbeddedView *embeddedView() override { return this; }
    bool acceptsInnerMode(int mode) const override;
    bool innerMousePress(QMouseEvent *event, KwFigurePage *page) override;
    // The move of a press on the figure: turns the view unless Shift is held.
    bool innerAnnotationEvent(QMouseEvent *event, KwFigurePage *page) override;
    bool innerMouseRelease(QMouseEvent *event, KwFigurePage *page) override;
    bool takesKeyboard() const override { return true; }
    bool keyPress(QKeyEvent *event, KwUndoStack *undoStack) override;

    void readStyle(KwStyleDescription *description) const override;
    void setLineColor(const QColor &color) override;
    void setLineStyle(int style) override;
    void setLineThickness(const QString &thickness) override;
    void setFillColor(const QColor &color) override;
    void setFillAlpha(int alpha) override;
    void setFillStyle(int style) override;

    // "$name" the solid's guid, "$selected" the selected element.
    QString variableValue(const QString &name) const override;
    QString variableName(int index) const;
    QString shortTemplate() const override;

    bool hasPropertiesDialog() const override { return true; }
    // The properties dialog its kinds' rows name (defined with the dialogs).
    static int showProperties(KwFigure &figure, const KwPropertiesRequest &request);

    // The figure's view of a pointer position: the page's drawing units at this figure's
    // scale.
    QPoint figurePoint(QMouseEvent *event, KwFigurePage *page) const;
    // The gallery collection of the page the figure lies on, or none.
    Kw3DGalleryCollection *pageGalleries() const;

    // The vertex a press in the edit mode took hold of, -1 for none.
    int grabbedVertex() const { return m_GrabbedVertex; }
    // The space the object was last laid out and projected in.
    const KwSpace3D &space() const { return m_Space; }

private:
    int m_GrabbedVertex = -1;
    // The space the object is projected and drawn in, laid out at every change.
    KwSpace3D m_Space;
    bool m_Turned = false;
};

void registerObject3DFigures();
