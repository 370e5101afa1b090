/*
 * Runs the properties dialog of a statistics graph on a working copy of its options. The
 * constructor copies the options, builds the plane, graph type, data set and sector pages on that
 * copy, and opens the page that suits what was picked. The graph's own options stay untouched
 * until accept() stores the current page and applyWorkingCopy() finds a difference.
 */
#include "stats/pages/kwsgraphoptionsdlg.h"

#include "stats/data/kwstatdata3.h"
#include "stats/pages/kwatitlespage.h"
#include "stats/pages/kwsgraphpagetable.h"
#include "stats/table/kwsdatatableundo.h"

#include "graph/pages/kwaaxespage.h"
#include "graph/pages/kwagridpage.h"
#include "graph/pages/kwascalespage.h"
#include "foundation/seams/kwdialogs.h"
#include "shell/undo/kwundostack.h"

#include <QtWidgets/QPushButton>

namespace {

constexpr int graphTypeRegion = 15;
constexpr int sectorRegion = 16;
constexpr int outsideRegion = 17;

} // namespace

KwSGraphOptionsDlg::KwSGraphOptionsDlg(KwStatData3 *data, int region, int dataSet, int sector, QWidget *parent)
    : KwTreeProperties(true, parent)
    , m_data(data)
{
    setObjectName(QStringLiteral("KwSGraphOptionsDlg"));
    resize(400, 300);
    setWindowTitle(tr("Graph Properties"));
    applyButton()->hide();
    if (!data)
        return;
    // The copy must be filled before any page is made, since the pages receive pointers into
    // m_working and the graph type is read from it.
    m_working = data->options();
    // -1 stands for no particular data set. An index outside the range is turned into it, so later
    // code may index with any value from 0 up.
    if (dataSet < -1 || dataSet >= KwOptionStat3::DataSetCount)
        dataSet = -1;

    addPlanePages();
    // Without a chosen data set, the first one decides the type.
    m_graphType = m_working.dataSet(dataSet >= 0 ? dataSet : 0).graphType();
    KwSPageRequest request;
    request.setData(data);
    request.setOptions(&m_working);
    request.setGraphType(m_graphType);
    request.setDataSet(dataSet);
    request.sector = sector;
    m_typePage = makeStatGraphPage(KwSPageRole::GraphType, request);
    if (m_typePage)
        addPage(m_typePage->windowTitle(), m_typePage);
    addDataSetPages(dataSet);
    if (region == sectorRegion) {
        m_sectorPage = makeStatGraphPage(KwSPageRole::Sector, request);
        if (m_sectorPage) {
            const KwStatGraphKind *kind = KwStatGraph::kind(m_graphType);
            // The title is replaced before addPage() reads it for the tree. Only the divided bar
            // row has a sector title; a pie keeps the page's own.
            if (kind && kind->page.sectorTitle)
                m_sectorPage->setWindowTitle(statPageText(kind->page.sectorTitle));
            addPage(m_sectorPage->windowTitle(), m_sectorPage);
        }
    }
    showFirstPage(region, dataSet);
}

KwSGraphOptionsDlg::~KwSGraphOptionsDlg() = default;

void KwSGraphOptionsDlg::addPlanePages()
{
    m_axes = new KwAAxesPage(&m_working.plane());
    addPage(tr("Axes"), m_axes);
    m_scales = new KwAScalesPage(&m_working.plane());
    addPage(tr("Scales"), m_scales);
    m_grid = new KwAGridPage(&m_working.plane());
    addPage(tr("Grid"), m_grid);
    m_titles = new KwATitlesPage(&m_working);
    addPage(tr("Titles & Legend"), m_titles);
}

void KwSGraphOptionsDlg::addDataSetPages(int dataSet)
{
    for (int i = 0; i < KwOptionStat3::DataSetCount; ++i) {
        // An incomplete data set is listed only when it is the one opened, so that it
        // can be completed.
        if (!m_working.dataSet(i).isComplete() && i != dataSet)
            continue;
        KwSPageRequest request;
        request.setData(m_data);
        request.setOptions(&m_working);
        request.setGraphType(m_working.dataSet(i).graphType());
        request.setDataSet(i);
        m_dataSetPages[i] = makeStatGraphPage(KwSPageRole::DataSet, request);
        if (m_dataSetPages[i])
            addPage(m_dataSetPages[i]->windowTitle(), m_dataSetPages[i]);
    }
}

// A chosen data set outranks the region: region 1 with data set 3 opens that set's page, while
// region 1 with -1 opens the titles.
void KwSGraphOptionsDlg::showFirstPage(int region, int dataSet)
{
    KwPropertiesPage *first = nullptr;
    if (dataSet >= 0) {
        first = m_dataSetPages[dataSet];
    } else {
        switch (region) {
        case 1:
            first = m_titles;
            break;
        case 2: case 5: case 6: case 10: case 11:
            first = m_axes;
            break;
        case 7: case 12:
            first = m_scales;
            break;
        case graphTypeRegion:
        case outsideRegion:
            first = m_typePage;
            break;
        case sectorRegion:
            first = m_sectorPage;
            break;
        default:
            break;
        }
    }
    // Without a choice the dialog opens on its first page, loaded like any other.
    showPage(first ? first : m_axes);
}

// Null for an index out of range and for a data set that was given no page.
KwPropertiesPage *KwSGraphOptionsDlg::dataSetPage(int index) const
{
    return index >= 0 && index < KwOptionStat3::DataSetCount ? m_dataSetPages[index] : nullptr;
}

bool KwSGraphOptionsDlg::applyWorkingCopy()
{
    // Unchanged options add no undo record and do not mark the graph as changed.
    if (!m_data || editableOptionBytes(m_working) == editableOptionBytes(m_data->options()))
        return false;
    if (m_undo) {
        m_undo->beginGroup();
        auto *record = new KwUndoEdit<KwOptionStat3>(m_data);
        // A record that the stack does not take still belongs to this method, so it is deleted
        // here.
        if (!m_undo->addRecord(record))
            delete record;
        m_undo->endGroup();
    }
    m_data->options() = m_working;
    m_data->options().setChanged(true);
    return true;
}

void KwSGraphOptionsDlg::accept()
{
    // Returning here keeps the dialog open with nothing applied.
    if (!numberFieldsRead())
        return;
    // The page on show may hold values not yet stored, so it is stored before the comparison.
    updateCurrentPage();
    applyWorkingCopy();
    QDialog::accept();
}

// Writes the working copy as the default settings; the graph itself is not changed by this.
void KwSGraphOptionsDlg::setAsDefault()
{
    updateCurrentPage();
    m_working.writeSettings(QStringLiteral("KwS"));
    KwDialogs::instance()->beep();
}
