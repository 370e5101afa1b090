#include "graph/pages/kwgraphproperties5.h"

#include "graph/model/kwgraph.h"
#include "graph/pages/kwaaxes3dpage.h"
#include "graph/pages/kwaaxespage.h"
#include "graph/pages/kwagrid3dpage.h"
#include "graph/pages/kwagridpage.h"
#include "graph/pages/kwascales3dpage.h"
#include "graph/pages/kwascalespage.h"
#include "graph/pages/kwgfunctionspage.h"
#include "graph/pages/kwgquickentry3dpage.h"
#include "graph/pages/kwgquickentrypage.h"
#include "graph/scene/kwgraphscene.h"

#include "foundation/record/kwsettingsbatch.h"
#include "foundation/seams/kwdialogs.h"

#include "shell/undo/kwundostack.h"

#include <QtWidgets/QPushButton>

namespace {

// The part of the options a page edits, told by its type.
const KwOptionPlane5 &partOf(const KwOptionGraph4 &options, const KwOptionPlane5 *)
{
    return options.plane();
}
KwOptionPlane5 &partOf(KwOptionGraph4 &options, const KwOptionPlane5 *)
{
    return options.plane();
}
const KwOptionSpace3D &partOf(const KwOptionGraph4 &options, const KwOptionSpace3D *)
{
    return options.space();
}
KwOptionSpace3D &partOf(KwOptionGraph4 &options, const KwOptionSpace3D *)
{
    return options.space();
}

// The plane or space options of a model as a record page edits them: a copy, taken from
// the model when the page loads its controls and handed to the model's setOptions when
// the page stores them.
template <typename Part>
class ModelPart
{
protected:
    explicit ModelPart(KwGraph &graph) : m_graph(graph), m_copy(part(graph.options())) {}

    Part *copy() { return &m_copy; }
    void take() { m_copy.assign(part(m_graph.options())); }
    void give()
    {
        KwOptionGraph4 options = m_graph.options();
        part(options).assign(m_copy);
        m_graph.setOptions(options);
    }

private:
    static const Part &part(const KwOptionGraph4 &options)
    {
        return partOf(options, static_cast<const Part *>(nullptr));
    }
    static Part &part(KwOptionGraph4 &options)
    {
        return partOf(options, static_cast<const Part *>(nullptr));
    }

    KwGraph &m_graph;
    Part m_copy;
};

// A plane or space page (it edits the record it is given) bound to that part of the
// model. The copy is a base of its own so that it exists before the page is built on it.
// The page's own update stores and then reloads its controls: that reload shows the copy
// just written, not the model it has not reached yet.
template <typename Page, typename Part>
class ModelPartPage : private ModelPart<Part>, public Page
{
public:
    explicit ModelPartPage(KwGraph &graph)
        : ModelPart<Part>(graph), Page(this->copy())
    {
    }

    void update() override
    {
        ++m_storing;
        Page::update();
        --m_storing;
        this->give();
    }

    void updateWidgets() override
    {
        if (!m_storing)
            this->take();
        Page::updateWidgets();
    }

private:
    int m_storing = 0;
};

template <typename Page>
Page *planePage(KwGraph &graph)
{
    return new ModelPartPage<Page, KwOptionPlane5>(graph);
}

template <typename Page>
Page *spacePage(KwGraph &graph)
{
    return new ModelPartPage<Page, KwOptionSpace3D>(graph);
}

} // namespace

KwGraphProperties5::KwGraphProperties5(KwGraphScene *source, QWidget *parent)
    : KwTreeProperties(true, parent)
    , m_source(source)
    , m_working(std::make_unique<KwGraph>())
{
    setObjectName(QStringLiteral("KwGraphProperties5"));
    KwGraph &working = *m_working;
    if (m_source) {
        // No undo stack: the working model records nothing; its records read the
        // graph's constants.
        const KwGraph &model = m_source->model();
        working.setConstantSet(model.constantSet());
        KwOptionGraph4 options = working.options();
        options.assign(model.options());
        working.setOptions(options);
        working.setFunctions(model.functions());
    }
    applyButton()->hide();

    KwPropertiesPage *quickEntry = nullptr;
    if (m_source && m_source->is3D()) {
        setWindowTitle(tr("3D Graph Properties"));
        addPage(tr("Axes 3D"), spacePage<KwAAxes3DPage>(working));
        addPage(tr("Scales 3D"), spacePage<KwAScales3DPage>(working));
        addPage(tr("Grid 3D"), spacePage<KwAGrid3DPage>(working));
        addPage(tr("Function Properties"), new KwGFunctionsPage(&working));
        m_quickEntry3D = new KwGQuickEntry3DPage(&working);
        quickEntry = m_quickEntry3D;
        addPage(tr("Quick Entry 3D"), quickEntry);
    } else {
        setWindowTitle(tr("Graph Properties"));
        addPage(tr("Axes"), planePage<KwAAxesPage>(working));
        addPage(tr("Scales"), planePage<KwAScalesPage>(working));
        addPage(tr("Grid"), planePage<KwAGridPage>(working));
        addPage(tr("Function Properties"), new KwGFunctionsPage(&working));
        m_quickEntry = new KwGQuickEntryPage(&working);
        quickEntry = m_quickEntry;
        addPage(tr("Quick Entry"), quickEntry);
    }
    showPage(quickEntry);
    if (m_source)
        m_source->requestSpaceRefit();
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
    if (!numberFieldsRead())
        return;
    updateCurrentPage();
    if (m_source) {
        // One step for both setters on a graph that records its changes; the setters
        // bind the records to the graph's plane, space and constants.
        KwGraph &model = m_source->model();
        KwUndoStack *stack = m_undoStack ? m_undoStack : model.undoStack();
        const bool group = stack && !stack->inGroup() && stack->beginGroup() == KwUndoStack::Done;
        KwOptionGraph4 options = model.options();
        options.assign(m_working->options());
        model.setOptions(options, stack);
        model.setFunctions(m_working->functions(), stack);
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
        m_working->options().saveSettings(QStringLiteral("KwG"));
    }
    KwDialogs::instance()->beep();
}
