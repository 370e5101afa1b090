#pragma once

#include "draw/canvas/kwannotationrelay.h"

#include "text/editor/kwtexteditor.h"
#include "text/toolbar/kwannotationminitoolbar.h"

#include <QtCore/QPointer>

#include <memory>

class KwAnnotation;

// The drawing program's relay to its text figures: it owns the document's text editor
// panel and annotation mini toolbar (lent to the figure being edited), the information
// tip and its copy for the context menu, and knows the text box (figurestext KwFigText)
// and the annotation figure (KwFigAnnotation). The window installs it on its collection.
class KwTextFigureRelay : public KwAnnotationRelay
{
public:
    // The panel and toolbar are made without a parent when first asked for (a text is
    // first edited); the window's tool bars take them.
    KwTextFigureRelay();
    ~KwTextFigureRelay() override;

    bool placeAt(KwFigure *annotationFigure, KwFigureAnnotation *annotation,
                 KwFigure *labelled) override;
    void reloadOptions(KwFigure *annotationFigure) override;
    QString rectanglePenText(const KwFigure *annotationFigure) const override;
    KwFigureAnnotation *menuAnnotation() override;

    QWidget *textEditor() override;
    QWidget *annotationToolbar() override;
    void focusTextEditor() override;
    bool beginEditing(KwFigure *figure, KwFigurePage *page) override;
    bool endEditing(KwFigure *figure) override;
    bool editsWithToolbar(const KwFigure *figure) const override;
    bool relayout(KwFigure *figure) override;

    KwFigureAnnotation *tipAnnotation() override;
    bool isTipDisplayed() const override;
    bool setTipDisplayed(bool on) override;
    void setTipFigure(int id) override;
    int tipFigure() const override;
    void layOutTip(QPainter *painter, double zoom, const QRectF &within,
                   const std::function<bool(const QRectF &)> &blocked = {}) override;
    void drawTip(QPainter *painter) const override;
    void keepTipForMenu() override;

    int labelledFigure(const KwFigure *figure) const override;
    void setLabelledFigure(KwFigure *figure, int id) override;

private:
    // Makes the panel and toolbar, once.
    void makeEditors();

    // Owned until a tool bar takes them; the window then deletes them.
    QPointer<KwTextEditor> m_Panel;
    QPointer<KwAnnotationMiniToolbar> m_Toolbar;
    bool m_editorsMade = false;
    std::unique_ptr<KwAnnotation> m_Tip;
    std::unique_ptr<KwAnnotation> m_Menu;
};
