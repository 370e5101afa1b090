/*
 * Builds the column of constant, variable, volume and animation widgets and keeps it in step with
 * one constant set. The set's values flow to the widgets through updateControls, which runs when a
 * set is given, when a record is read into it and when a widget reports controlChanged. Changes by
 * the user come back through changeConstant, which passes them on as constantChanged.
 * arrangeControls asks the graph which constants and variables are in use and stacks their widgets
 * by hand from the top down, so the set and the graph must be given before it can show anything.
 */
#include "graph/constantwidgets/kwconstantcontroller.h"

#include "graph/constantwidgets/kwconstantgraph.h"
#include "graph/constantwidgets/kwconstantpanel.h"
#include "graph/constantwidgets/kwconstantrangewidget.h"
#include "graph/constantwidgets/kwconstantwidget.h"

#include "graph/constants/kwconstant.h"
#include "graph/constants/kwconstantset.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace {

void setTint(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
}

} // namespace

KwConstantController::KwConstantController(QWidget *parent, KwConstantPanelFactory *factory)
    : QWidget(parent),
      m_tints{QColor(0, 255, 0, 50), QColor(0, 100, 0, 50), QColor(0, 0, 255, 50),
              QColor(0, 0, 100, 50)}
{
    setObjectName(QStringLiteral("KwConstantController"));
    resize(187, 571);
    setWindowTitle(QStringLiteral("KwConstantController"));
    setTint(this, Qt::white);
    setBackgroundRole(QPalette::NoRole);
    // Without this the widget's own background would not be filled from its palette.
    setAutoFillBackground(true);
    setMinimumSize(columnWidth, 10);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_layout = new QVBoxLayout(this);

    const QString headings[4] = {tr("Constants"), tr("Variables"), tr("Animation"),
                                 tr("Volume")};
    QFont headingFont(QStringLiteral("Helvetica"), 11);
    headingFont.setBold(true);
    for (int i = 0; i < 4; ++i) {
        m_headings[i] = new QLabel(headings[i], this);
        m_headings[i]->setFont(headingFont);
    }
    const char *constantLabels[6] = {"a =", "b =", "c =", "d =", "m =", "k ="};
    for (int i = 0; i < 6; ++i) {
        m_constants[i] = new KwConstantWidget(i, this);
        if (i > 0)
            m_constants[i]->setLabelText(QLatin1String(constantLabels[i]));
    }
    // Needed during construction alone: the factory pointer is not kept, and the panels it makes
    // get this widget as parent.
    KwConstantPanelFactory plain;
    KwConstantPanelFactory *make = factory ? factory : &plain;
    const char *variableLabels[6] = {"x =", "y =", "z =", "r =", "t =", "theta ="};
    for (int i = 0; i < 6; ++i) {
        m_variables[i] = make->create(i, this);
        m_variables[i]->setLabel(QLatin1String(variableLabels[i]));
    }
    m_volume = make->create(6, this);
    m_range = new KwConstantRangeWidget(this);
}

KwConstantController::~KwConstantController() = default;

KwConstantSet *KwConstantController::constantSet() const
{
    return m_set;
}

// The cast finds out whether the graph is also a QObject, since a QPointer can watch nothing else.
// The flag remembers the answer, because a null m_graphObject could otherwise mean either a graph
// that was never watched or one that has been destroyed.
void KwConstantController::setGraph(KwConstantGraph *graph)
{
    m_graph = graph;
    m_graphObject = dynamic_cast<QObject *>(graph);
    m_graphGuarded = m_graphObject != nullptr;
}

KwConstantGraph *KwConstantController::graph() const
{
    // A watched graph that is gone leaves m_graph dangling, so null is returned in its place.
    return m_graphGuarded && !m_graphObject ? nullptr : m_graph;
}

void KwConstantController::setConstantSet(KwConstantSet *set)
{
    // A null set leaves the present one shown, and giving the same set again does not reload the
    // widgets.
    if (!set || set == m_set)
        return;
    // Otherwise the former set would still reload the controls whenever a record was read into it.
    if (m_set)
        disconnect(m_set, &KwConstantSet::valuesRead, this, &KwConstantController::updateControls);
    m_set = set;
    // A drawing loaded over the page reads other values into the same set.
    connect(set, &KwConstantSet::valuesRead, this, &KwConstantController::updateControls,
            Qt::UniqueConnection);
    // The widgets outlive a change of set and stay connected. UniqueConnection keeps a second set
    // from connecting them twice, which would emit constantChanged twice for one change.
    for (KwConstantWidget *w : m_constants) {
        connect(w, &KwConstantWidget::controlChanged, this, &KwConstantController::updateControls,
                Qt::UniqueConnection);
        connect(w, &KwConstantWidget::constantChanged, this, &KwConstantController::changeConstant,
                Qt::UniqueConnection);
    }
    for (KwConstantPanel *w : m_variables) {
        connect(w, &KwConstantPanel::controlChanged, this, &KwConstantController::updateControls,
                Qt::UniqueConnection);
        connect(w, &KwConstantPanel::variableChanged, this, &KwConstantController::changeConstant,
                Qt::UniqueConnection);
    }
    connect(m_volume, &KwConstantPanel::controlChanged, this, &KwConstantController::updateControls,
            Qt::UniqueConnection);
    connect(m_volume, &KwConstantPanel::constantChanged, this,
            &KwConstantController::changeConstant, Qt::UniqueConnection);
    connect(m_range, &KwConstantRangeWidget::needUpdate, this,
            &KwConstantController::changeConstant, Qt::UniqueConnection);

    m_range->setConstantSet(set);
    for (KwConstantWidget *w : m_constants)
        w->setConstantSet(set);
    m_volume->setConstantSet(set);
    for (KwConstantPanel *w : m_variables)
        w->setConstantSet(set);
    // Comes last, when all the widgets point at the new set; loading earlier would show values of
    // the former one.
    updateControls();
}

void KwConstantController::updateControls()
{
    for (KwConstantWidget *w : m_constants)
        w->loadWidget();
    m_volume->loadWidget();
    m_range->loadWidget();
    for (KwConstantPanel *w : m_variables)
        w->loadWidget();
}

void KwConstantController::changeConstant()
{
    if (m_painted)
        emit constantChanged();
}

void KwConstantController::paintEvent(QPaintEvent *event)
{
    // Cleared while the base class paints, so a change reported during that call is not sent on to
    // the graph.
    m_painted = false;
    QWidget::paintEvent(event);
    m_painted = true;
}

// Advances y for the caller: a widget of height 56 placed at 20 leaves y at 76 for the next one.
// The show() is needed because arrangeControls hides everything first.
void KwConstantController::place(QWidget *widget, int &y, int height, const QColor &tint)
{
    widget->setGeometry(0, y, columnWidth, height);
    setTint(widget, tint);
    widget->show();
    y += height;
}

void KwConstantController::arrangeControls()
{
    // Starts from a column with everything hidden, so a widget whose constant or variable is no
    // longer in use stays out of it.
    KwConstantGraph *graph = this->graph();
    for (QWidget *w : m_constants)
        w->hide();
    for (QWidget *w : m_headings)
        w->hide();
    m_volume->hide();
    for (QWidget *w : m_variables)
        w->hide();
    m_range->hide();

    int y = 0;
    // Flipped after a constant, the volume or a variable is placed, but not after the range
    // widget. With one constant and no volume the tints run dark green, light green for the range,
    // then light blue for the first variable.
    bool dark = true;
    // The tint of the next widget in the alternation: dark and light green, or blue.
    auto green = [&]() { return dark ? m_tints[1] : m_tints[0]; };
    auto blue = [&]() { return dark ? m_tints[3] : m_tints[2]; };
    // Returns the height and leaves y alone; the caller adds it.
    auto showHeading = [&](Heading which) {
        QLabel *label = m_headings[which];
        const int h = label->sizeHint().height();
        label->setGeometry(0, y, columnWidth, h);
        label->show();
        return h;
    };

    // The active flags are taken as they stand in the set, so they must be up to date before this
    // method is called.
    if (graph && m_set && m_set->anyConstantActive()) {
        y += showHeading(ConstantsHeading);
        for (int i = 0; i < 6; ++i) {
            KwConstant *c = m_set->constant(i);
            if (!c || !c->isActive())
                continue;
            m_constants[i]->setFamilyButtonVisible(!graph->is3D());
            place(m_constants[i], y, constantHeight, green());
            dark = !dark;
        }
    }

    const bool solid = graph && graph->hasSolidOfRevolution();
    if (solid) {
        y += showHeading(VolumeHeading);
        place(m_volume, y, volumeHeight, blue());
        dark = !dark;
    }

    // Without a graph this is false, which is why the variable section below can use graph with no
    // check of its own.
    const bool anyVariable = graph && graph->functionsUseVariable(graph->is3D(), -1);
    if (graph && (anyVariable || graph->functionsUseConstant(-1))) {
        y += showHeading(AnimationHeading);
        place(m_range, y, rangeHeight, green());
    }

    // A solid of revolution takes the place of the variable panels, while the range widget above
    // stays.
    if (anyVariable && !solid) {
        y += showHeading(VariablesHeading);
        const bool is3D = graph->is3D();
        for (int i = 0; i < 6; ++i) {
            // Panels count from 0 and the graph's variables from 1: panel 3 asks for number 4,
            // which is r.
            if (!graph->functionsUseVariable(is3D, i + 1))
                continue;
            KwConstantPanel *w = m_variables[i];
            place(w, y, variableHeight, blue());
            dark = !dark;
            // The panels of x, y, z and t adapt to the mode. That of r is for 3-D graphs and that
            // of theta for the others; their setVisible has to follow place(), which shows the
            // widget.
            if (i == 0 || i == 1 || i == 2 || i == 4)
                w->setGraph3D(is3D);
            if (i == 3)
                w->setVisible(is3D);
            if (i == 5)
                w->setVisible(!is3D);
        }
    }

    // y is now the bottom of the last block placed, so the column cannot be made too short for its
    // widgets.
    setMinimumSize(columnWidth, y);
    m_layout->update();
}
