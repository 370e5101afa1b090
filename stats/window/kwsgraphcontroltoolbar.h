#pragma once

#include "stats/window/kwsgraphdialogs.h"

#include <QtWidgets/QWidget>

class KwStatData3;
class KwUndoStack;
class QGridLayout;
class QHBoxLayout;
class QPushButton;
class QRightClickPushButton;
class QVBoxLayout;

// The narrow toolbar beside a statistics graph: the graph-type button (the chooser),
// data sets 1..6 (their options; right click "Clear"), "More Datasets" (data sets 7..24)
// and "Graph Options". The dialogs it opens are reached through KwSGraphDialogs; it
// emits notify() whenever the options may have changed through it.
class KwSGraphControlToolbar : public QWidget
{
    Q_OBJECT

public:
    explicit KwSGraphControlToolbar(QWidget *parent = nullptr);
    ~KwSGraphControlToolbar() override;

    // The data and undo stack of the attached graph (neither owned; none for no graph).
    void setData(KwStatData3 *data, KwUndoStack *undoStack);
    KwStatData3 *data() const { return m_data; }
    KwUndoStack *undoStack() const { return m_undoStack; }
    // The graph type's icon on "graphType" and data sets 1..6 on their buttons.
    void refreshButtons();

    // The form's widgets, by the names the form gives them.
    QRightClickPushButton *graphType() const { return m_graphType; }
    // The buttons of data sets 1 to 6, i from 0.
    QPushButton *dataSetButton(int i) const { return m_dataSetButtons[i]; }
    QPushButton *more() const { return m_more; }
    QPushButton *options() const { return m_options; }

signals:
    void notify();

public slots:
    virtual void update();
    void changeGraphType();
    // Index 0..23.
    void modifyDataset(int index);
    // Number 1..24.
    void rightClickDataset(const QPoint &globalPos, int number);
    void dataSet1() { modifyDataset(0); }
    void dataSet2() { modifyDataset(1); }
    void dataSet3() { modifyDataset(2); }
    void dataSet4() { modifyDataset(3); }
    void dataSet5() { modifyDataset(4); }
    void dataSet6() { modifyDataset(5); }
    void dataSet1Context(const QPoint &pos) { contextAt(0, pos); }
    void dataSet2Context(const QPoint &pos) { contextAt(1, pos); }
    void dataSet3Context(const QPoint &pos) { contextAt(2, pos); }
    void dataSet4Context(const QPoint &pos) { contextAt(3, pos); }
    void dataSet5Context(const QPoint &pos) { contextAt(4, pos); }
    void dataSet6Context(const QPoint &pos) { contextAt(5, pos); }
    void moreDatasets();
    void edit(int region);
    void editPoint(int sector);
    void editTitle(int region);
    void setAsDefault(KwSGraphType type);
    void editGraphOptions();

private:
    void contextAt(int button, const QPoint &pos);
    void openOptions(int region, int dataSet, int sector);
    void refreshAndNotify();

    KwStatData3 *m_data = nullptr;
    KwUndoStack *m_undoStack = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QGridLayout *gridLayout = nullptr;

    QRightClickPushButton *m_graphType = nullptr;
    QPushButton *m_dataSetButtons[6] = {};
    QPushButton *m_more = nullptr;
    QPushButton *m_options = nullptr;
};
