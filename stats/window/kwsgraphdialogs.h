#pragma once

#include "stats/options/kwstatgraphkind.h"

#include <functional>

class KwStatData3;
class KwUndoStack;
class QWidget;

// The dialogs the statistics graph's control toolbar opens but does not own: the graph
// type chooser, the graph options dialog and the title dialog. Their pages install them;
// until then none is installed and the toolbar's buttons and the graph's double clicks
// that would open one do nothing.
namespace KwSGraphDialogs {

// What the chooser starts with (the selected type) and gives back on OK. While it is
// open its "Set As Default" calls setAsDefault with the type shown.
class TypeRequest
{
public:
    const KwSGraphType &type() const { return m_type; }
    void setType(const KwSGraphType &value) { m_type = value; }
    std::function<void(KwSGraphType)> setAsDefault;

private:
    KwSGraphType m_type = KwStatGraph::StackedHistogram;
};
using TypeChooser = std::function<bool(QWidget *parent, KwStatData3 *data, TypeRequest &request)>;

// What the options dialog opens on: the hit-region code of the graph (-1 none, 15 the
// graph-type page, 16 a sector), a data set (0..23, -1 none) and a sector (-1 none). The
// dialog edits a copy of the data's options and puts it in their place on OK, as one
// step of the undo stack given; the runner returns true on OK.
class OptionsRequest
{
public:
    int region() const { return m_region; }
    void setRegion(int value) { m_region = value; }
    int dataSet() const { return m_dataSet; }
    void setDataSet(int value) { m_dataSet = value; }
    int sector() const { return m_sector; }
    void setSector(int value) { m_sector = value; }

private:
    int m_region = -1;
    int m_dataSet = -1;
    int m_sector = -1;
};
using OptionsDialog = std::function<bool(QWidget *parent, KwStatData3 *data, KwUndoStack *undo,
                                         const OptionsRequest &request)>;

// The title dialog for a title's hit-region code (0 chart, 8 and 9 the x axis, 13 and 14
// the y axis), which writes into the data's options on OK; true on OK.
using TitleDialog = std::function<bool(QWidget *parent, KwStatData3 *data, int region)>;

// Empty functions uninstall.
void setTypeChooser(TypeChooser chooser);
void setOptionsDialog(OptionsDialog dialog);
void setTitleDialog(TitleDialog dialog);
bool hasTypeChooser();
bool hasOptionsDialog();
bool hasTitleDialog();
// False without an installed dialog; the request is then left as it was.
bool runTypeChooser(QWidget *parent, KwStatData3 *data, TypeRequest &request);
bool runOptionsDialog(QWidget *parent, KwStatData3 *data, KwUndoStack *undo,
                      const OptionsRequest &request);
bool runTitleDialog(QWidget *parent, KwStatData3 *data, int region);

} // namespace KwSGraphDialogs
