#pragma once

#include "figures/family/kwfamilyfigure.h"
#include "figures/lines/kwfignorotaterectbase.h"
#include "figures/statgraph/kweditdatastat.h"

#include "graph/plane/kwhitregionset.h"

#include <QtCore/QPointer>

#include <memory>

class KwGraphicBase;
class QDialog;
class KwStatProperties;
class KwStatWidget;

// A statistics graph on a drawing page (type 55): the graph of the data in its style
// record, painted by an owned, never shown statistics graph straight onto the page's
// painter inside an axis-parallel frame. Editing shows the "Statistics Graph Properties"
// window without blocking the page; the window is made when first opened and kept, and
// what is done in it acts on the figure at once.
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

    KwStatData3 &statData() { return m_StatData->m_Stat; }
    KwStatWidget &graph() { return *m_Widget; }
    // The properties window; null until the first edit.
    KwStatProperties *propertiesWindow() const;
    // The frame in drawing units: the bounds of the four corners.
    QRect graphRect() const;

    // The page hides its background grid under a graph.
    bool hasPlotArea() const override { return true; }
    bool hasPropertiesDialog() const override { return true; }

    // Mode 0 the graph in the frame; mode 1 the frame's outline; mode 3 the outline and
    // the graph laid out without its data (title, legend, axes).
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

    KwEditDataStat *m_StatData;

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

private:
    // The window's part of the figure, defined with the dialogs
    // (figures/dialogs/kwfiguredialogtable.cpp) as propertiesWindow is: shows the window
    // (made at the first call) on the figure's graph, its Ctrl+Z and Ctrl+Y replayed here;
    // and moves what an undo or redo step restored into its data table, if it was made.
    void openWindow();
    void refreshWindow();
    void layOutGraph();

    // The window and the page the properties were last opened from.
    QPointer<QWidget> m_Caller;
    QPointer<KwGraphicBase> m_Page;
    std::unique_ptr<KwStatWidget> m_Widget;
    std::unique_ptr<QDialog> m_Dialog;
    // Where the page's drawing of the graph records its click regions, so the graph shown
    // in the statistics window keeps its own: laid out again by every drawing of the graph,
    // from the data, the options and the frame alone.
    mutable KwHitRegionSet m_pageRegions;
};

void registerStatFigures();
