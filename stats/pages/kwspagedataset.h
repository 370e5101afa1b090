#pragma once

#include "shell/properties/kwpropertiespage.h"

#include <memory>

class KwColorButton;
class KwOptionDataSet;
class KwOptionStat3;
class KwPointStyleCombo;
class KwShadeStyleCombo;
class KwStatData3;
class KwPenControls;
class QCheckBox;
class QComboBox;
class QPushButton;
class QSlider;

// The page of one data set (0..23) of a statistics graph: its columns, its graph kind
// (chosen through the graph type chooser) and the look of its points, line, fill and
// highlighted points. With index -1 it shows the first set and stores into all 24. The
// "Auto" boxes store the page at once, which enables or disables what they govern. A
// list without a current item and an unreadable line width keep the value held. The
// data is not owned; without it the page shows its form and stores nothing.
class KwSPageDataSet : public KwPropertiesPage
{
    Q_OBJECT

public:
    // Edits the data's own options.
    KwSPageDataSet(KwStatData3 *data, int index, QWidget *parent = nullptr);
    // Edits options (a working copy of the data's); the columns are the data's.
    KwSPageDataSet(KwStatData3 *data, KwOptionStat3 *options, int index, QWidget *parent = nullptr);
    ~KwSPageDataSet() override;

public slots:
    void update() override;
    void updateWidgets() override;
    virtual void updateData();
    // Lets the user choose the set's graph kind among those a single set may take.
    void graphType();

private:
    KwOptionDataSet *shownSet() const;
    void store(KwOptionDataSet &set) const;

    KwStatData3 *m_data = nullptr;
    KwOptionStat3 *m_options = nullptr;
    int m_index = 0;
    QComboBox *m_column[3] = {};
    KwPointStyleCombo *m_pointStyle = nullptr;
    QSlider *m_pointSize = nullptr;
    std::unique_ptr<KwPenControls> m_line;
    KwShadeStyleCombo *m_brushStyle = nullptr;
    QSlider *m_brushOpacity = nullptr;
    KwColorButton *m_brushColor = nullptr;
    QCheckBox *m_autoBrush = nullptr;
    QPushButton *m_graphType = nullptr;
    KwColorButton *m_highlightLineColor = nullptr;
    KwColorButton *m_highlightBrushColor = nullptr;
    QCheckBox *m_highlightAutoBrush = nullptr;
    QSlider *m_highlightPointSize = nullptr;
    QCheckBox *m_hideGraph = nullptr;
    QCheckBox *m_ignoreData = nullptr;
};
