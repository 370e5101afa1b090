#pragma once

#include <QtCore/QString>

#include <functional>

class KwFigure;
class KwFigureAnnotation;
class KwFigurePage;
class QPainter;
class QRectF;
class QWidget;

// What the drawing page asks of the text figures: the annotation figures (type 68) it
// attaches to the selected figure, the in-place editing of text boxes (23) and annotation
// figures with the document's text editor panel and annotation toolbar, and the
// information tip shown beside the selected figure. Those figures, the annotation and the
// editor belong to layers the canvas does not include; the program installs a relay that
// knows them on the collection (KwTextFigureRelay).
class KwAnnotationRelay
{
public:
    virtual ~KwAnnotationRelay();

    // The annotation figure shows annotation where its creation point lies and labels
    // labelled (none: no figure); false when it cannot.
    virtual bool placeAt(KwFigure *annotationFigure, KwFigureAnnotation *annotation,
                         KwFigure *labelled) = 0;
    // The figure's annotation options from the settings group "Annotation".
    virtual void reloadOptions(KwFigure *annotationFigure) = 0;
    // The rectangle pen's description and style, for the log.
    virtual QString rectanglePenText(const KwFigure *annotationFigure) const = 0;
    // The annotation the context menu's "Add Annotation" adds: the tip as it was when the
    // menu opened; none without one.
    virtual KwFigureAnnotation *menuAnnotation() = 0;

    // The widgets the window places on its editor tool bars; none without text figures.
    virtual QWidget *textEditor() { return nullptr; }
    virtual QWidget *annotationToolbar() { return nullptr; }
    // Gives the text editor's text area the keyboard focus.
    virtual void focusTextEditor() {}
    // Begins editing figure's text in place; false for a figure that edits no text there.
    virtual bool beginEditing(KwFigure *, KwFigurePage *) { return false; }
    // Ends it; true when figure is a text box whose text is now empty.
    virtual bool endEditing(KwFigure *) { return false; }
    // Whether editing figure shows the annotation toolbar too.
    virtual bool editsWithToolbar(const KwFigure *) const { return false; }
    // The text box lays its text out afresh at its next drawing (the render flag changed);
    // whether the figure is one that does.
    virtual bool relayout(KwFigure *) { return false; }

    // The information tip: filled by the selected figure, displayed beside the pointer.
    virtual KwFigureAnnotation *tipAnnotation() { return nullptr; }
    virtual bool isTipDisplayed() const { return false; }
    // Shows or hides the tip; true when that changed it.
    virtual bool setTipDisplayed(bool) { return false; }
    // The unique ID of the figure the tip describes.
    virtual void setTipFigure(int) {}
    virtual int tipFigure() const { return -1; }
    // Lays the tip out for painter's device at the zoom (pixels per unit of its anchor),
    // beside the pointer and inside within (the part of the page shown, in the tip's
    // pixels), clear of what blocked names (the lines of the figure it describes, when
    // given); drawTip paints it as laid out.
    virtual void layOutTip(QPainter *, double, const QRectF &, const std::function<bool(const QRectF &)> & = {}) {}
    virtual void drawTip(QPainter *) const {}
    // The menu annotation becomes a copy of the tip.
    virtual void keepTipForMenu() {}

    // The unique ID of the figure an annotation figure labels; -1 for none and for every
    // other figure. A drawing file's numbering changes it for one write and back.
    virtual int labelledFigure(const KwFigure *) const { return -1; }
    virtual void setLabelledFigure(KwFigure *, int) {}
};

// The relay while the program has no annotation figures: it places nothing and says so.
class KwNoAnnotationFigures : public KwAnnotationRelay
{
public:
    bool placeAt(KwFigure *annotationFigure, KwFigureAnnotation *annotation,
                 KwFigure *labelled) override;
    void reloadOptions(KwFigure *annotationFigure) override;
    QString rectanglePenText(const KwFigure *annotationFigure) const override;
    KwFigureAnnotation *menuAnnotation() override;
};
