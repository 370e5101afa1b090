#pragma once

#include "draw/page/kwdrawtool.h"

#include "shell/graphics/kwgraphiccollection.h"

class KwDrawPage;

// The drawing document as the drawing window drives it: its pages, the editor widgets
// it lends to the window's tool bars, the zoom and the 3-D gallery load. The canvas's
// collection implements it.
class KwDrawPageCollection : public KwGraphicCollection
{
    Q_OBJECT

public:
    explicit KwDrawPageCollection(QWidget *parent = nullptr);
    ~KwDrawPageCollection() override;

    // The page at the current index; none when the index is negative.
    KwDrawPage *currentDrawing() const;

    // Widgets the window places on its editor tool bars; none until the text and graph
    // editors exist. The text editor, the annotation toolbar and the constant controller
    // may be made at the first question: the window asks when it first shows that tool bar.
    virtual QWidget *textEditor();
    virtual QWidget *annotationToolbar();
    virtual QWidget *graphEditorToolbar() const;
    virtual QWidget *constantController();
    // Gives the text editor the keyboard focus.
    virtual void focusTextEditor();
    // Remembers the current page's first selected function graph for the graph editor.
    virtual void currentGraphFigure();
    // Hands the controller the current page's constants (and a selected graph's).
    virtual void attachConstantController();

    // Loads the 3-D object galleries; safe to call from a worker thread, and again while
    // or after an earlier call runs.
    virtual void load3DGalleries() = 0;

    double currentZoom() const { return m_currentZoom; }
    void setCurrentZoom(double zoom) { m_currentZoom = zoom; }
    // Applies a zoom factor to every page.
    virtual void updateWidgetZoom(double zoom) = 0;
    // Makes currentZoom() the default zoom: "Zoom" in settings group "Current".
    virtual void updateTransientZoom();

signals:
    void toolChanged(KwDrawTool tool);
    void transientPropertiesChanged();
    void selectionChanged();
    void incZoom();
    void decZoom();
    void showTextEditor();
    void hideTextEditor();
    void showGraphEditor();
    void hideGraphEditor();
    void showAnnotationToolbar();
    void hideAnnotationToolbar();
    void changeCursor(int shape);

private:
    double m_currentZoom = 1.0;
};
