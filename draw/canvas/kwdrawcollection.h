#pragma once

#include "draw/page/kwdrawpagecollection.h"

#include "figures/framework/kwfigurevector.h"

#include <QtCore/QFuture>
#include <QtCore/QPointer>

#include <memory>

class Kw3DGalleryLoader;
class KwAnnotationRelay;
class KwConstantController;
class KwConstantSet;
class KwFigure;
class KwGraphEditorToolbar;
class KwGraphFigureRelay;
class KwGalleryCollection;
class KwDrawWidget;

// The drawing document: its KwDrawWidget pages, the figure clipboard they share, the
// mouse wheel (scrolling, or zooming with Control), the page size for the zoom and
// resolution, and the relays of the pages' signals to the window. It paints the current
// page and hands it the input; the pages themselves stay hidden.
class KwDrawCollection : public KwDrawPageCollection
{
    Q_OBJECT

public:
    explicit KwDrawCollection(QWidget *parent = nullptr);
    ~KwDrawCollection() override;

    // A new page of this document, not yet added.
    KwGraphicBase *createGraphic(const QString &owner, const QString &username) override;
    KwDrawWidget *newGraphic(const QString &owner, const QString &username);
    void addGraphic(KwGraphicBase *graphic) override;
    void setCurrentIndex(int index) override;
    void clearCurrentIndex() override;
    void setResolution(double resolution) override;
    void updateWidgetZoom(double zoom) override;
    void updateTransientZoom() override;

    // The page at the current index, as a drawing page.
    KwDrawWidget *currentPage() const;

    // Copies made by the pages' copy and cut. The document owns them: the copies held
    // before are released when new ones come, and the last ones with the document.
    // They lie on no page and read the clipboard's own constants, a copy of the copied
    // page's, so a paste needs nothing of a page that went.
    KwFigureVector &figureClipboard() { return m_FigureClipboard; }
    void setFigureClipboard(const KwFigureVector &copies);
    KwConstantSet *clipboardConstants() const { return m_ClipboardConstants.get(); }
    // The program's figure galleries, listed from the "Galleries" folders at construction.
    KwGalleryCollection *galleries() const { return m_galleries.get(); }

    // Starts the background load once; later calls do nothing.
    void start3DGalleryLoad();
    // Waits for the background load, starting it first when it never ran; afterwards
    // the galleries may be used on the GUI thread.
    void load3DGalleries() override;
    void set3DGalleryLoader(std::unique_ptr<Kw3DGalleryLoader> loader);
    Kw3DGalleryLoader *galleryLoader3D() const { return m_loader.get(); }
    bool is3DGalleryLoadStarted() const { return m_loadStarted; }

    // What the pages ask of graph and annotation figures; until the program installs
    // relays that know those figures, ones that find none and say so.
    KwGraphFigureRelay *graphRelay() const { return m_graphRelay.get(); }
    void setGraphRelay(std::unique_ptr<KwGraphFigureRelay> relay);
    KwAnnotationRelay *annotationRelay() const { return m_annotationRelay.get(); }
    void setAnnotationRelay(std::unique_ptr<KwAnnotationRelay> relay);
    // The annotation relay's text editor panel and annotation toolbar.
    QWidget *textEditor() override;
    QWidget *annotationToolbar() override;
    // The graph editor's palette, made with the collection; its buttons reach the slots
    // below.
    QWidget *graphEditorToolbar() const override;
    // The constants, variables and animation of the current page beside the graph
    // editor's palette, made at the first question (the first show of the graph editor).
    QWidget *constantController() override;
    KwConstantController *constants();
    // The controller edits the current page's constants and shows what the current
    // graph figure's functions use.
    void attachConstantController() override;
    // The palette shows the current graph figure's mode and 3-D state.
    void refreshGraphToolbar();
    void focusTextEditor() override;

    // Vertical scroll of one wheel notch for a scroll bar maximum: 40 ln(maximum), and
    // nothing below a maximum of 1.
    static int scrollStep(int maximum);

    // The graph figure (type 54) selected first on the current page, remembered as the
    // current graph figure; the window asks when it shows the graph editor.
    void currentGraphFigure() override;
    // Every figure of every page scales its font by the factor.
    void scaleAllFonts(double factor);
    KwFigure *graphFigure() const;

public slots:
    void updateTool(KwDrawTool tool) { emit toolChanged(tool); }
    void updateTransients() { emit transientPropertiesChanged(); }
    // A page's selection changed: the graph editor follows the current page's.
    void updateSelection();
    // Shows the graph editor while the current page's one selected figure is a graph,
    // and hides it otherwise.
    void followGraphSelection();
    void updateWidgetZoom() { updateWidgetZoom(currentZoom()); }
    void lineColorChanged();
    void lineStyleChanged();
    void lineThicknessChanged();
    void fillStyleChanged();
    void fillColorChanged();
    void fillTransparencyChanged();
    void changeSelection(KwGraphicBase *graphic) override;
    // The graph editor's commands, given to the current page.
    void graphEdit();
    void graphSelect();
    void graphTable();
    void graphMarkedPoint();
    void graphArcLength();
    void graphRuler();
    void graph3D();
    void graphMask();
    void graphxRotate();
    void graphyRotate();
    void graphzRotate();
    void graphzUp();
    void graphzLeft();
    void graphzRight();
    void graphIntegral();
    void graphTangentLine();
    void graphZoom();
    // A constant or variable moved in the controller: the current page's figures that
    // use the constants compute again, and the page repaints.
    void constantsMoved();

protected:
    void wheelEvent(QWheelEvent *event) override;

private:
    void markCurrentPage();

    // Declared before the copies that read it, so that it goes after them.
    std::unique_ptr<KwConstantSet> m_ClipboardConstants;
    KwFigureVector m_FigureClipboard;
    std::unique_ptr<Kw3DGalleryLoader> m_loader;
    std::unique_ptr<KwGalleryCollection> m_galleries;
    std::unique_ptr<KwGraphFigureRelay> m_graphRelay;
    std::unique_ptr<KwAnnotationRelay> m_annotationRelay;
    QPointer<KwFigure> m_currentGraphFigure; // not owned; cleared when the figure goes
    QPointer<KwGraphEditorToolbar> m_graphToolbar; // the window's tool bar owns it once placed
    QPointer<QWidget> m_constantController; // a KwConstantController, placed as the palette
    bool m_constantControllerMade = false; // made once: the tool bar deletes it with itself
    QFuture<void> m_load;
    bool m_loadStarted = false;
};
