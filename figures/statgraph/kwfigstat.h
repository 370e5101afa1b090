#pragma once

#include "figures/family/kwfamilyfigure.h"
#include "figures/lines/kwfignorotaterectbase.h"
#include "figures/statgraph/kweditdatastat.h"

#include "stats/graphs/kwstatgraphview.h"

#include "graph/plane/kwhitregionset.h"

#include <QtCore/QPointer>

#include <memory>

class KwGraphicBase;
class QDialog;
class KwStatProperties;
class KwStatWidget;
class KwUndoStack;

// A statistics graph on a drawing page (type 55): the graph of the data in its style
// record, painted straight onto the page's painter inside an axis-parallel frame by the
// figure's own drawing of it (a KwStatGraphView: the graph kind, what was prepared of the
// data, the kept picture), which reads the data and its options and writes neither. The
// kind is chosen and the graph laid out when the data, the options or the frame change
// (UpdateGeometryInfo, graphChanged, an undo step); the page's paint only reads.
// Editing shows the "Statistics Graph Properties" window without blocking the page; the
// window is made when first opened and kept, with the graph widget it shows over the
// figure's data, and what is done in it acts on the figure at once.
class KwFigStat : public KwFamilyFigure<KwFigStat, KwEditDataStat, KwFigNoRotateRectBase>
{
    Q_OBJECT

public:
    KwFigStat();
    // Closes and deletes the window (if one was made), then the graph; the record goes last.
    ~KwFigStat() override;

    using KwFigNoRotateRectBase::assign;
    // The figure part and the whole statistics data.
    virtual void assign(const KwFigStat &other);

    KwStatData3 &statData() { return styleRecord()->statData(); }
    const KwStatData3 &statData() const { return styleRecord()->statData(); }
    // How the page's graph is drawn: its kind, its preparation.
    const KwStatGraphView &view() const { return m_view; }
    // The click regions of the graph as last laid out in the frame: title, legend, plane
    // and every data mark.
    const KwHitRegionSet &pageRegions() const { return m_view.regions(); }
    // Brings the column types, the statistics and the preparation up to date after cells
    // were set past the table (the statistics window does it after every edit), and lays
    // the graph out for them.
    void refreshData();
    // The drawing preferences were accepted: the graph takes their plane appearance, and
    // its statistics, its kind and its layout follow them and the calculation choices, in
    // the window's graph (if open) as on the page.
    void applyPreferences(const KwOptionStat3 &options);
    // The properties window and the graph it shows; null until the first edit.
    KwStatProperties *propertiesWindow() const;
    KwStatWidget *editorGraph() const;
    // The frame in drawing units: the bounds of the four corners.
    QRect graphRect() const;

    // The page hides its background grid under a graph.
    bool hasPlotArea() const override { return true; }
    bool hasPropertiesDialog() const override { return true; }

    // Mode 0 the graph in the frame; modes 1 and 3 (the click mask) the frame's outline.
    void drawLine(QPainter *painter, const KwPen &pen, const QBrush &brush,
                  const KwFigurePage *page) const override;
    // The plane point under p snapped to the major ticks, as "Point on figure" whose
    // parameter is the point's graph coordinates; nothing outside a plane graph.
    void collectPointsOnFigure(const KwVector &p, GADAttractedPointArray &points,
                               int complexity) override;
    // A parameter holding a point of interest is where those graph coordinates now lie.
    KwVector pointAtParameter(KwParameter parameter) const override;
    // The graph takes the page's undo stack; the window shows the figure's graph and
    // returns at once (0). The page has put the figure's undo copy on the stack before.
    int editProperties(QWidget *parent, KwFigurePage *page, KwUndoStack *undoStack, int mode,
                       bool preview) override;

    QString shortTemplate() const override;
    QString infoTemplate() const override;
    // The frame, then the graph laid out in it.
    void UpdateGeometryInfo() override;

private slots:
    // The window changed the data or the options: the graph is laid out anew and the
    // points hung on it move.
    void graphChanged();
    // The program's window undid or redid a step: the data table of an open or kept window
    // moves what the step restored into the data, and the page repaints.
    void historyStepped();
    // Ctrl+Z or Ctrl+Y typed in the window: the figure's page undoes or redoes the step as
    // the Edit menu does it for the current page, and the program's window says so
    // (undoRedoCalled); without a page the graph replays it on its stack.
    void replayHistory(bool redo);
    // The page changed: a window left open over a graph the page no longer holds closes,
    // so nothing is typed into a graph that is not shown.
    void pageChanged();

private:
    // The window's part of the figure, defined with the dialogs
    // (figures/dialogs/kwfiguredialogtable.cpp) as propertiesWindow is: shows the window
    // (made at the first call) on the figure's graph, its Ctrl+Z and Ctrl+Y replayed here;
    // and moves what an undo or redo step restored into its data table, if it was made.
    void openWindow(KwUndoStack *undoStack);
    void refreshWindow();
    void layOutGraph();
    // The graph in the frame (draw mode 0); reads the figure.
    void paintGraph(QPainter *painter) const;

    // The window and the page the properties were last opened from.
    QPointer<QWidget> m_Caller;
    QPointer<KwGraphicBase> m_Page;
    // The page's drawing of the graph: its kind and layout follow the data, the options
    // and the frame (layOutGraph); its kept picture is a pixel cache of the last paint.
    KwStatGraphView m_view;
    std::unique_ptr<QDialog> m_Dialog;
    // The graph widget the window shows (the window's; cleared when it goes).
    QPointer<KwStatWidget> m_editorGraph;
};

void registerStatFigures();
