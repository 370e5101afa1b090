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

    // The state of the gesture under way, as the handlers leave it.
    KwStatData3 *data() const { return m_data; }
    const KwStatWidget *widget() const { return m_widget; }
    KwUndoStack *undoStack() const { return m_undoStack; }
    bool isPressed() const { return m_pressed; }
    bool isDraggingData() const { return m_draggingData; }
    bool hasMoved() const { return m_moved; }
    bool isSelecting() const { return m_selecting; }
    const std::vector<KwSRegionRec> &picks() const { return m_picks; }
    const QRect &selectionRect() const { return m_selectionRect; }
    const QPoint &pressPos() const { return m_pressPos; }
    const QPoint &lastPos() const { return m_lastPos; }
    const QPoint &pressGlobalPos() const { return m_pressGlobalPos; }
    const QPoint &lastGlobalPos() const { return m_lastGlobalPos; }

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

    KwStatData3 *m_data = nullptr;
    const KwStatWidget *m_widget = nullptr;
    KwUndoStack *m_undoStack = nullptr;
    bool m_pressed = false;
    bool m_draggingData = false;
    bool m_moved = false;
    bool m_selecting = false;
    std::vector<KwSRegionRec> m_picks;
    QRect m_selectionRect;
    QPoint m_pressPos;
    QPoint m_lastPos;
    QPoint m_pressGlobalPos;
    QPoint m_lastGlobalPos;
};
