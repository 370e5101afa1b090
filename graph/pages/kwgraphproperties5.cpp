#include "graph/pages/kwgraphproperties5.h"

#include "graph/pages/kwaaxes3dpage.h"
#include "graph/pages/kwaaxespage.h"
#include "graph/pages/kwagrid3dpage.h"
#include "graph/pages/kwagridpage.h"
#include "graph/pages/kwascales3dpage.h"
#include "graph/pages/kwascalespage.h"
#include "graph/widget/kwgraphwidget.h"

#include "foundation/record/kwsettingsbatch.h"
#include "foundation/seams/kwdialogs.h"

#include <QtWidgets/QPushButton>

KwGraphProperties5::KwGraphProperties5(KwGraphWidget *source, QWidget *parent)
    : KwTreeProperties(true, parent)
    , m_source(source)
    , m_working(std::make_unique<KwGraphWidget>())
{
    setObjectName(QStringLiteral("KwGraphProperties5"));
    if (m_source) {
        m_working->options.assign(m_source->options);
        m_working->functions = m_source->functions;
    }
    applyButton()->hide();

    KwOptionGraph4 &options = m_working->options;
    KwPropertiesPage *first = nullptr;
    if (m_source && m_source->is3D()) {
        setWindowTitle(tr("3D Graph Properties"));
        first = new KwAAxes3DPage(&options.space);
        addPage(tr("Axes 3D"), first);
        addPage(tr("Scales 3D"), new KwAScales3DPage(&options.space));
        addPage(tr("Grid 3D"), new KwAGrid3DPage(&options.space));
    } else {
        setWindowTitle(tr("Graph Properties"));
        first = new KwAAxesPage(&options.plane);
        addPage(tr("Axes"), first);
        addPage(tr("Scales"), new KwAScalesPage(&options.plane));
        addPage(tr("Grid"), new KwAGridPage(&options.plane));
    }
    // The function and quick entry pages join the list with the function editor; until
    // then the dialog opens on its first page.
    showPage(first);
    if (m_source)
        m_source->space.refitRequested = true;
}

KwGraphProperties5::~KwGraphProperties5() = default;

void KwGraphProperties5::accept()
{
    updateCurrentPage();
    if (m_source) {
        m_source->options.assign(m_working->options);
        m_source->functions = m_working->functions;
    }
    QDialog::accept();
}

void KwGraphProperties5::setAsDefault()
{
    updateDefaultsOfCurrentPage();
    {
        KwSettingsBatch batch;
        m_working->options.saveSettings(QStringLiteral("KwG"));
    }
    KwDialogs::instance()->beep();
}
