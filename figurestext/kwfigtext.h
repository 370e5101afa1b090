#pragma once

#include "figures/family/kwfamilyfigure.h"
#include "figures/gad/gadfilledrect.h"
#include "figurestext/kweditdatatext.h"

#include "text/editor/kwequationmode.h"
#include "text/editor/kwparagraphtext.h"

#include "text/editor/kwtexteditor.h"
#include "text/toolbar/kwannotationminitoolbar.h"

#include <QtCore/QPointer>
#include <QtCore/QRect>


// A text box (types 22 to 26, all stored as 23; the type chooses the equation mode): a
// box of four corners holding formatted text whose underlined runs are equations. Corner
// 0 is where the text starts, corner 0 to 1 its baseline direction, corner 0 to 3 down.
// The text is edited in the drawing's one text editor panel, which sends every change to
// updateData; the box is fitted to the text when the editing ends. The family base owns
// the style record (styleRecord()) and makes the undo record, KwUndoEdit<KwFigText>.
class KwFigText : public KwFamilyFigure<KwFigText, KwEditDataText>
{
    Q_OBJECT

public:
    KwFigText();
    ~KwFigText() override;

    // The KwFigure part with the whole style record: what undo restores.
    void assign(const KwFigText &other);

    // Begins editing in panel (the toolbar is not used): the panel takes the text, the
    // mode and the equation options and reports to updateData. rect receives the box with
    // its margin in widget units.
    void attachEditor(QRect *rect, KwTextEditor *panel, KwAnnotationMiniToolbar *toolbar);
    // Ends editing: the text taken from the panel (one space counts as empty), the panel
    // let go and hidden, the box fitted to the text.
    void detachEditor(void *unused);
    void setEditingCanvas(KwFigurePage *canvas) { m_EditingCanvas = canvas; }
    bool isEditing() const { return m_IsEditing; }
    bool isEmpty() const { return styleRecord()->text().isEmpty(); }
    // Corner 0 stays; the sides keep their directions and take the laid-out text's size.
    void fitToText();
    // Lays the text out again from its record (a new font, the render flag changed).
    void relayoutText();
    QRect editorRect() const { return m_EditorRect; }
    int textWidth() const { return m_TextWidth; }
    int textHeight() const { return m_TextHeight; }
    int variableCount() const { return 4; }

    // The fill of the box while no editor is attached.
    void drawFill(QPainter *painter, const KwPen &pen, const QBrush &brush) const override;
    // Mode 0 the outline and the text (and while editing the extent the text needs),
    // mode 1 the outline alone, other modes nothing.
    void drawLine(QPainter *painter, const KwPen &pen, const QBrush &brush,
                  const KwFigurePage *page) const override;
    void setCreationPoint(GADAttractedPoint *point) override;
    bool creationClick() override;
    // Each corner's image goes to the opposite corner, so the text still reads forwards.
    void reflectControlPoints(GADLine line) override;
    // The box, the text laid out and measured, the margin round it.
    void UpdateGeometryInfo() override;
    GADBase *newGeometryCopy() const override;
    bool Near(const KwVector &p, double tolerance) const override;
    QRect extent(int mode) const override;
    // The corners have no handles.
    int controlPointAt(KwVector *p) const override;
    bool controlPointsUnlocked() const override { return true; }
    bool allowsFreeTransform() const override { return false; }
    // Opens nothing: the page edits the text instead.
    int editProperties(QWidget *parent, KwFigurePage *page, KwUndoStack *undoStack, int mode,
                       bool preview) override;
    bool hasPropertiesDialog() const override { return true; }
    // The other record's base values; from another text box its font too.
    void copyStyleFrom(const KwFigure *other) override;
    void setFont(const QFont &font) override;
    void setFontAndColor(const QFont &font, const QColor &color) override;
    QFont font() const override;
    QString shortTemplate() const override;
    QString infoTemplate() const override;

    // A text box offers no points or shapes to snapping.
    void collectSpecialPoints(GADAttractedPointArray &, int) override {}
    void collectPointsOnFigure(const KwVector &, GADAttractedPointArray &, int) override {}

    // The box of the four corners, as the last geometry update placed it.
    const GADFilledRect &box() const { return m_Box; }

public slots:
    void updateData(QString html, QString plain, KwEquationMode mode, bool flag) override;

private:
    // The corner positions in widget units.
    QPointF corner(int i) const;
    // The text laid out and measured now.
    void measureText();
    // The record's text imported into document at zoom and laid out for the painter's
    // device (force imports it whole again); returns its extent.
    KwEExtent layOutText(KwParagraphRichText &document, QPainter *painter, double zoom,
                         bool force) const;

    GADFilledRect m_Box;
    QRect m_EditorRect;
    GADRectangle m_MarginFrame;
    bool m_IsEditing = false;
    KwFigurePage *m_EditingCanvas = nullptr;
    int m_TextWidth = 0;
    int m_TextHeight = 0;
    // The record's text, imported and laid out for the screen at every change of it (the
    // text, its options, the zoom); a paint only reads it.
    KwParagraphRichText m_Document;
    QPointer<KwTextEditor> m_Editor;
};
