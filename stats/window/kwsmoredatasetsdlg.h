#pragma once

#include <QtWidgets/QDialog>

class KwStatData3;
class KwUndoStack;
class QPushButton;

// "Data Sets": all 24 data sets of a statistics graph as coloured buttons. A button opens
// the options of its data set (through KwSGraphDialogs); its context menu "Clear"
// unassigns the set's columns as one undo step. Changes act at once; OK only closes.
class KwSMoreDatasetsDlg : public QDialog
{
    Q_OBJECT

public:
    static constexpr int buttonCount = 24;

    explicit KwSMoreDatasetsDlg(QWidget *parent = nullptr);
    ~KwSMoreDatasetsDlg() override;

    // Neither is owned; the buttons are repainted.
    void setData(KwStatData3 *data, KwUndoStack *undoStack);
    // Paints data sets 0..23 onto "dataSet1".."dataSet24" (nothing while no data is set).
    void refreshButtons();
    QPushButton *dataSetButton(int index) const { return m_buttons[index]; }

public slots:
    void update();
    // Index 0..23.
    void modifyDataset(int index);
    // Number 1..24.
    void rightClickDataset(const QPoint &globalPos, int number);

private:
    void contextAt(int index, const QPoint &pos);

    KwStatData3 *m_data = nullptr;
    KwUndoStack *m_undoStack = nullptr;
    QPushButton *m_buttons[buttonCount] = {};
};
