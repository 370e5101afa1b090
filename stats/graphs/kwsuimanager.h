#pragma once

#include "graph/plane/kwhitregionset.h"

#include "foundation/geometry/kwvector.h"

#include <QtCore/QMetaType>
#include <QtCore/QObject>
#include <QtCore/QPoint>
#include <QtCore/QRect>

#include <vector>

class KwStatData3;
class KwStatWidget;
class KwUndoStack;
class QMouseEvent;
class QPainter;

// The graph position that moveData carries.
using KwPoint = KwVector;

Q_DECLARE_METATYPE(KwSRegionRec)
Q_DECLARE_METATYPE(KwVector)

// Turns mouse input on a statistics graph into signals for the statistics editor: what
// to edit, the drag of a data point and a rubber-band selection. It finds what lies under
// the pointer in the click regions of the last drawing and changes no data itself.
// Positions are in graph units: widget pixels divided by the view scale, truncated.
class KwSUiManager : public QObject
{
    Q_OBJECT

public:
    KwSUiManager();
    ~KwSUiManager() override;

    // The handlers read the graph (its click regions, its layout, its view scale) and
    // change its data only through the data set's table selection.
    bool mousePress(QMouseEvent *event, const KwStatWidget *graph);
    bool mouseMove(QMouseEvent *event, const KwStatWidget *graph, KwUndoStack *undo);
    bool mouseRelease(QMouseEvent *event, const KwStatWidget *graph, KwUndoStack *undo);
    // The right release and the left double click.
    bool editAt(QMouseEvent *event, const KwStatWidget *graph, KwUndoStack *undo);
    // The rubber band while a selection is active.
    void paintOverlay(QPainter *painter) const;
    // The drawing's context, handed over at every drawing.
    void setContext(KwStatData3 *data, const KwStatWidget *widget, KwUndoStack *undo);

    KwStatData3 *data = nullptr;
    const KwStatWidget *widget = nullptr;
    KwUndoStack *undoStack = nullptr;
    bool pressed = false;
    bool draggingData = false;
    bool moved = false;
    bool selecting = false;
    std::vector<KwSRegionRec> picks;
    QRect selectionRect;
    QPoint pressPos;
    QPoint lastPos;
    QPoint pressGlobalPos;
    QPoint lastGlobalPos;

signals:
    void editPlane(int fixedRegion);
    void editTitle(int fixedRegion);
    void editDataset(int dataSet);
    void editPoint(int point);
    void grabData(KwSRegionRec region);
    void moveData(KwSRegionRec region, KwPoint position);
    void releaseData();
    void startSelect();
    void drawSelect();

private:
    QPoint graphPosition(const QMouseEvent *event, const KwStatWidget *graph) const;
    void selectPicks(KwStatData3 *target) const;
};
