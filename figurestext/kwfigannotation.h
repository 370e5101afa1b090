#pragma once

#include "figures/family/kwfamilyfigure.h"
#include "figures/framework/kwfigureundo.h"
#include "figures/gad/gadfilledrect.h"
#include "figurestext/kweditdataannotation.h"

#include "shell/undo/kwundoedit.h"
#include "text/editor/kwequationmode.h"

#include "text/editor/kwtexteditor.h"
#include "text/toolbar/kwannotationminitoolbar.h"

#include <QtCore/QPointer>
#include <QtCore/QRectF>


// An annotation placed on the page as a figure of its own (type 68): a frame of text and
// equations with an anchor line to control point 0, which may hang on another figure
// whose "$" codes the annotation shows live. Points 1 to 4 are the frame's corners (top
// left, top right, bottom right, bottom left as first laid out); the annotation is drawn
// from points 0 and 1. The text is edited in the drawing's text editor panel, the look in
// the annotation mini toolbar.
//
// With Move With Point on (the default) the frame keeps its offset from the anchor when
// the figure the anchor hangs on moves it; a drag of the anchor itself leaves the frame
// where it is. With it off the frame stays at its corners and only the anchor line
// follows.
//
// The family base owns the style record (styleRecord()) and copies and clones it
// whole; the undo record is the record's own, KwUndoEdit<KwEditDataAnnotation>, so undo
// restores the annotation and its look, not the control points.
class KwFigAnnotation : public KwFamilyFigure<KwFigAnnotation, KwEditDataAnnotation>
{
    Q_OBJECT

public:
    KwFigAnnotation();
    ~KwFigAnnotation() override;

    KwAnnotation &annotation() { return styleRecord()->annotation(); }
    const KwAnnotation &annotation() const { return styleRecord()->annotation(); }

    // The KwFigure part: counts, type, control points and the style record.
    void copyState(const KwFigAnnotation &other) { copyFrom(&other); }
    void assign(const KwFigAnnotation &other) { copyFrom(&other); }
    // The annotation a becomes this figure's: its frame where a was drawn, point 0 at its
    // anchor unless point 0 already hangs on a figure.
    void placeAt(const KwAnnotation &a);
    // Corners 1 to 4 from r (zoomed pixels) at the figure's scale.
    void setFrameRect(QRectF r);
    // The frame keeps its first corner and edge directions and takes the size of the text as
    // last measured; a changed frame updates the geometry.
    void resizeFrameToText();
    // The text measured anew, then the frame resized to it: after the text, its codes'
    // values or its font changed.
    void fitFrameToText();
    void attachEditor(QRect *rect, KwTextEditor *panel, KwAnnotationMiniToolbar *toolbar);
    void detachEditor(void *unused);
    bool isEditing() const { return m_Editor || m_Toolbar; }

    void setFont(const QFont &font) override;
    void setFontAndColor(const QFont &font, const QColor &color) override;
    void applyFontDescription(KwFontDescription description) override;
    QFont font() const override;
    // The labelled figure (or the one m_FigureNum names) refills the "$" codes.
    void parentMoved(KwParameter parameter, KwFigure *parent) override;
    // The text laid out anew for the page's scale, or for the painter the page paints on
    // next when it is another one.
    void pageDeviceChanged() override;
    void prepareForPaint(QPainter *painter) override;
    // Nothing in draw mode 3; the annotation otherwise, as laid out for this paint (a copy
    // laid out for it when the painter is another than the one prepared for).
    void drawLine(QPainter *painter, const KwPen &pen, const QBrush &brush,
                  const KwFigurePage *page) const override;
    // The rectangle's pen and fill.
    void applyStyle(KwStyleDescription description) override;
    void readStyle(KwStyleDescription *description) const override;
    // A KwUndoEdit<KwEditDataAnnotation> of the style record.
    KwUndoRec *makeUndoCopy() override;
    // The annotation with its selected frame, then the handles.
    void drawHandles(QPainter *painter, double zoom) const override;
    int editProperties(QWidget *parent, KwFigurePage *page, KwUndoStack *undoStack, int mode,
                       bool preview) override;
    bool hasPropertiesDialog() const override { return true; }
    GADBase *newGeometryCopy() const override;
    // An annotation is not turned, reflected or scaled with other figures.
    void rotateControlPoints(double, KwVector, double, bool) override {}
    void reflectControlPoints(GADLine) override {}
    // The frame moves; the anchor stays where it hangs.
    void TranslateAllCP(KwVector offset) override;
    QRect extent(int mode) const override;
    bool Near(const KwVector &p, double tolerance) const override;
    // Only the anchor moves; the frame corners take their place anew.
    void ModifyCP(int index, GADAttractedPoint point, KwVector target, bool attach,
                  bool fromUpdate) override;
    bool mayMoveControlPoint(int index, GADAttractedPoint point, KwVector target, bool attach,
                             bool fromUpdate) override;
    void attachControlPoint(int index, GADAttractedPoint point, KwVector target, bool attach,
                            bool fromUpdate) override;
    // Clicks: the anchor, the frame's first corner, its opposite corner.
    void setCreationPoint(GADAttractedPoint *point) override;
    bool creationClick() override;
    // The frame and anchor, then the text measured and placed.
    void UpdateGeometryInfo() override;
    // The frame fitted again to the text when the scale changes from the one it had on
    // its page; the first scale a figure takes (made, or read) leaves the frame as given.
    void setScale(double scale) override;
    void remapDependencies(KwIdTable *table) override;
    bool controlPointsUnlocked() const override { return false; }
    bool allowsFreeTransform() const override { return false; }
    QString shortTemplate() const override;
    QString infoTemplate() const override;

    // An annotation offers no points or shapes to snapping.
    void collectSpecialPoints(GADAttractedPointArray &, int) override {}
    void collectPointsOnFigure(const KwVector &, GADAttractedPointArray &, int) override {}

    // The frame of corners 1 to 4, as the last geometry update placed it.
    const GADFilledRect &frame() const { return m_Frame; }

public slots:
    void updateData(QString html, QString plain, KwEquationMode mode, bool flag) override;

private:
    double scale() const;
    // The text laid out on the measuring device, and again for the page's scale.
    void layOutForPage();

    GADFilledRect m_Frame;
    QPointer<KwTextEditor> m_Editor;
    QPointer<KwAnnotationMiniToolbar> m_Toolbar;
    // Whether the figure has taken a page's scale yet.
    bool m_ScaleTaken = false;
};

// The undo record of an annotation figure's edit: its style record (and so its
// annotation), not its control points, exchanged with a copy on undo and redo alike.
// The figure is named by its registry and ID.
template <>
class KwUndoEdit<KwEditDataAnnotation> : public KwUndoRec
{
public:
    explicit KwUndoEdit(KwFigAnnotation *figure);
    // "UndoEdit %1 \r\n" with the live record's address.
    void describe(QString &text) const override;
    void undo() override { swap(); }
    void redo() override { swap(); }
    // The held copy takes e's values.
    void recopy(const KwEditDataAnnotation &e) { m_Copy = e; }
    const KwEditDataAnnotation &copy() const { return m_Copy; }

private:
    void swap();

    KwFigureKey m_Figure;
    KwEditDataAnnotation m_Copy;
    quintptr m_Address = 0;
};
