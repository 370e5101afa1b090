#pragma once

#include "stats/options/kwoptionstat3.h"

#include "shell/properties/kwtreeproperties.h"

class KwStatData3;
class KwUndoStack;

// "Graph Properties" of a statistics graph: the axes, scales, grid and titles pages, the
// page of the graph's kind, one page per data set in use and, for a double-clicked
// sector or rectangle, that sector's page. Which pages appear and which is shown first
// follow the graph kind, the hit-region code (15 the kind's page, 16 a sector), the data
// set and the sector it is opened on.
//
// Every page edits the dialog's working copy of the graph's options. OK stores the page
// shown and, when the copy differs from the graph's options, puts it in their place as
// one undo step; Cancel leaves the graph's options as they were. "Set As Default" stores
// the page shown and writes the working copy as the defaults (settings group "KwS").
class KwSGraphOptionsDlg : public KwTreeProperties
{
    Q_OBJECT

public:
    KwSGraphOptionsDlg(KwStatData3 *data, int region, int dataSet, int sector, QWidget *parent = nullptr);
    ~KwSGraphOptionsDlg() override;

    // Where OK records its step; without one the options change without undo.
    void setUndoStack(KwUndoStack *undo) { m_undo = undo; }

    KwOptionStat3 &workingOptions() { return m_working; }
    // The graph kind the pages were chosen by.
    int graphType() const { return m_graphType; }
    KwPropertiesPage *axesPage() const { return m_axes; }
    KwPropertiesPage *scalesPage() const { return m_scales; }
    KwPropertiesPage *titlesPage() const { return m_titles; }
    // Null when the kind has none.
    KwPropertiesPage *typePage() const { return m_typePage; }
    // Null for a data set not listed.
    KwPropertiesPage *dataSetPage(int index) const;
    KwPropertiesPage *sectorPage() const { return m_sectorPage; }

public slots:
    void accept() override;
    void setAsDefault() override;

private:
    void addPlanePages();
    void addDataSetPages(int dataSet);
    void showFirstPage(int region, int dataSet);
    // Puts the working copy into the graph's options; false when nothing differs.
    bool applyWorkingCopy();

    KwStatData3 *m_data = nullptr;
    KwUndoStack *m_undo = nullptr;
    KwOptionStat3 m_working;
    int m_graphType = 0;
    KwPropertiesPage *m_axes = nullptr;
    KwPropertiesPage *m_scales = nullptr;
    KwPropertiesPage *m_grid = nullptr;
    KwPropertiesPage *m_titles = nullptr;
    KwPropertiesPage *m_typePage = nullptr;
    KwPropertiesPage *m_dataSetPages[KwOptionStat3::DataSetCount] = {};
    KwPropertiesPage *m_sectorPage = nullptr;
};
