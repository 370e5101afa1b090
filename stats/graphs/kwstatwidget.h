#pragma once

#include "stats/graphs/kwstatgraphbase.h"
#include "stats/graphs/kwstatgraphview.h"

#include "graph/plane/kwhitregionset.h"
#include "shell/graphics/kwgraphicbase.h"

#include <memory>

class KwSUiManager;
class KwStatData3;

// A statistics graph as a graphic: the data, its drawing (a KwStatGraphView of its own),
// the click regions of the last drawing and the mouse manager. The statistics editor
// shows one over a figure's data; the figure paints the page through its own view.
class KwStatWidget : public KwGraphicBase
{
    Q_OBJECT

public:
    // The last two arguments have no effect (callers pass 1.0 and 0).
    KwStatWidget(bool undoable, bool ownData, double unused = 1.0, int unusedKind = 0);
    ~KwStatWidget() override;

    // Takes the pointer unless the widget owns its data; the kind gets it in every case.
    void setStatData(KwStatData3 *statData);
    KwStatData3 *statData() const { return m_data; }
    KwSUiManager *uiManager() const { return m_uiManager.get(); }
    KwPointOfInterest pointOfInterest(const KwPointOfInterest &point) const;
    KwVector toWorld(const QPointF &widgetPoint) const;
    // Anchors the annotation at the grid point of the plane nearest to widgetPoint; true in
    // every case.
    bool attachAnnotation(KwStatAnnotation *annotation, const QPointF &widgetPoint);
    // Re-detects the column types, marks the options changed and brings the data's
    // statistics, the graph's preparation and its kind up to date.
    void refreshData();
    // Chooses the kind for the data and its options as they stand, records on the data
    // what the kind decides of it and lays the kind out for the screen (layOutOnScreen).
    // Run after they changed and before the next drawing: updateAll (the editor's one way
    // of telling the graph of a change), setStatData and a record read do it, and the
    // view itself follows the data's refreshed signal; a drawing does not.
    void prepareGraph();
    // Lays the kind out as paintEvent paints it: on the widget's device, at the view scale,
    // in the page less 20 units on every side, with the widget's font, and takes the
    // layout's click regions (title, legend, plane and every data mark) as hitRegions.
    // Nothing is laid out where that layout is already kept, or while the widget is
    // hidden. Runs after every change of what the layout depends on: the data
    // (prepareGraph, the data's refreshed signal), showing, the size, the view scale and
    // the font; so a click after a change finds what the change shows, painted or not.
    void layOutOnScreen();
    // How often the graph was prepared through prepareGraph.
    int preparationCount() const { return m_preparations; }
    // The data or its options changed: prepares the graph, then repaints and emits
    // needUpdate (the page's figure follows).
    void updateAll() override;
    // What the graph computed of its data after the last change (the data's refreshed
    // signal, refreshData): the drawing reads it and computes nothing more.
    const KwSGraphPreparation &preparation() const { return m_view.preparation(); }
    // The graph's drawing: its kind, its layout and its kept picture.
    const KwStatGraphView &view() const { return m_view; }
    // The kind the graph is drawn with and its graph type.
    KwStatGraphBase *graphKind() const { return m_view.kind(); }
    int graphKindType() const { return m_view.kindType(); }
    // Paints the graph into rect (graph units) as last prepared and laid out. It reads the
    // data, its options, the layout and the click regions and writes none of them: a
    // painter the graph was not laid out for (layOutOnScreen, layOutGraph) is drawn on by
    // a kind laid out for that drawing alone.
    void drawGraph(QPainter *painter, const QRect &rect, bool unscaleFonts) const;
    // Lays the graph out into rect as drawGraph would paint it on painter (title, legend
    // and axes find their places, the click regions of the layout and of every mark go
    // to hitRegions) and paints nothing; nothing is laid out where the kept layout is
    // already for that drawing.
    void layOutGraph(QPainter *painter, const QRect &rect, bool unscaleFonts);
    // The page less 20 units on every side, as the graph was last prepared: a picture of
    // the page (thumbnail, render, print) paints it so.
    void drawPage(QPainter *painter, const QRect &rect, bool unscaleFonts) const;

    void drawThumb(QPainter *painter, const QColor &background, int x, int y, int width,
                   int height) override;
    void paintPage(QPainter *painter, const QRect &page) const override;
    void selectAll() override;
    void prepareRender(int argument) override;
    void exchangeValues(KwRecord &record, int mode) override;
    void setViewScale(double scale) override;

    // The click regions of the graph's layout for the screen (or for the painter of the
    // last layOutGraph): what the mouse manager finds under the pointer.
    const KwHitRegionSet &hitRegions() const { return m_hitRegions; }
    void setHitRegions(const KwHitRegionSet &value) { m_hitRegions = value; }
    // Whether the widget made its data and deletes it.
    bool ownsData() const { return m_ownsData; }
    // The rectangle the record keeps ("appRect").
    const QRect &appRect() const { return m_appRect; }
    void setAppRect(const QRect &value) { m_appRect = value; }

protected:
    // The widget on screen: the graph painted as laid out for it (drawGraph).
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // The area paintEvent paints the graph into.
    QRect screenArea();
    // Lays out again on the data's refreshed signal, after the view prepared on it.
    void followData();

    std::unique_ptr<KwSUiManager> m_uiManager;
    KwStatGraphView m_view;
    int m_preparations = 0;
    QMetaObject::Connection m_refreshed;

    // The click regions of the graph's layout for the screen (or for the painter of the
    // last layOutGraph): what the mouse manager finds under the pointer.
    KwHitRegionSet m_hitRegions;
    KwStatData3 *m_data = nullptr;
    bool m_ownsData = false;
    QRect m_appRect;
};
