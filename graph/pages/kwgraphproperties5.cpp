#include "graph/pages/kwgraphproperties5.h"

#include "graph/pages/kwaaxes3dpage.h"
#include "graph/pages/kwaaxespage.h"
#include "graph/pages/kwagrid3dpage.h"
#include "graph/pages/kwagridpage.h"
#include "graph/pages/kwascales3dpage.h"
#include "graph/pages/kwascalespage.h"
#include "graph/pages/kwgfunctionspage.h"
#include "graph/pages/kwgquickentry3dpage.h"
#include "graph/pages/kwgquickentrypage.h"
#include "graph/widget/kwgraphwidget.h"

#include "foundation/record/kwsettingsbatch.h"
#include "foundation/seams/kwdialogs.h"

#include "shell/undo/kwundostack.h"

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
    KwGraphWidget *working = m_working.get();
    KwPropertiesPage *quickEntry = nullptr;
    if (m_source && m_source->is3D()) {
        setWindowTitle(tr("3D Graph Properties"));
        addPage(tr("Axes 3D"), new KwAAxes3DPage(&options.space));
        addPage(tr("Scales 3D"), new KwAScales3DPage(&options.space));
        addPage(tr("Grid 3D"), new KwAGrid3DPage(&options.space));
        addPage(tr("Function Properties"), new KwGFunctionsPage(working));
        m_quickEntry3D = new KwGQuickEntry3DPage(working);
        quickEntry = m_quickEntry3D;
        addPage(tr("Quick Entry 3D"), quickEntry);
    } else {
        setWindowTitle(tr("Graph Properties"));
        addPage(tr("Axes"), new KwAAxesPage(&options.plane));
        addPage(tr("Scales"), new KwAScalesPage(&options.plane));
        addPage(tr("Grid"), new KwAGridPage(&options.plane));
        addPage(tr("Function Properties"), new KwGFunctionsPage(working));
        m_quickEntry = new KwGQuickEntryPage(working);
        quickEntry = m_quickEntry;
        addPage(tr("Quick Entry"), quickEntry);
    }
    showPage(quickEntry);
    if (m_source)
        m_source->space.refitRequested = true;
}

KwGraphProperties5::~KwGraphProperties5() = default;

void KwGraphProperties5::setQuickEntryText(const QString &text)
{
    if (m_quickEntry3D)
        m_quickEntry3D->setEntryText(text);
    else if (m_quickEntry)
        m_quickEntry->setEntryText(text);
}

void KwGraphProperties5::accept()
{
    updateCurrentPage();
    if (m_source) {
        // One step for both setters on a graph that records its changes. The records
        // the pages made point into the working graph; the setter binds them to the
        // source's plane, space and constants.
        KwGraph &model = m_source->model();
        KwUndoStack *stack = model.undoStack();
        const bool group = stack && !stack->inGroup() && stack->beginGroup() == KwUndoStack::Done;
        KwOptionGraph4 options = m_source->options;
        options.assign(m_working->options);
        model.setOptions(options);
        model.setFunctions(m_working->functions);
        if (group)
            stack->endGroup();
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
