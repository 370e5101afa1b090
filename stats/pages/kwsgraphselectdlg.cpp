/*
 * Builds a form of checkable picture buttons from the rows of KwStatGraph::kinds(). The
 * constructor sorts the rows, puts each button into the group for its number of variables and
 * records it with its code in m_buttons. Releasing a button and calling a named slot both end in
 * select(), which stores the code and has updateButtons() bring the buttons in line with
 * m_selectedType and m_allowWholeGraphTypes. The setters only store their values, so the buttons
 * follow them only after a call of updateButtons().
 */
#include "stats/pages/kwsgraphselectdlg.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <tuple>

namespace {

// The groups of the kinds of one, two and three variables.
constexpr int chooserGroupCount = 3;

// The kinds in the order of the form: group by group, row by row.
std::vector<const KwStatGraphKind *> kindsInFormOrder()
{
    std::vector<const KwStatGraphKind *> kinds;
    for (const KwStatGraphKind &kind : KwStatGraph::kinds())
        kinds.push_back(&kind);
    // Tuples compare from the left, so a kind placed at (1, 2, 0) comes after (1, 1, 3) and before
    // (2, 0, 0). The stable sort leaves kinds with equal places in table order. The result is also
    // the order in which the buttons are created, which Qt takes as the default tab order.
    std::stable_sort(kinds.begin(), kinds.end(), [](const KwStatGraphKind *a, const KwStatGraphKind *b) {
        return std::make_tuple(a->variables, a->chooser.row, a->chooser.column)
                < std::make_tuple(b->variables, b->chooser.row, b->chooser.column);
    });
    return kinds;
}

// Returns the group box and hands its grid back through the last parameter. The grid is installed
// as the group's layout, so the group owns it and the caller only adds buttons.
QGroupBox *typeGroup(QWidget *parent, const char *name, const QString &title, const char *gridName,
                     QGridLayout **grid)
{
    auto *group = new QGroupBox(title, parent);
    group->setObjectName(QLatin1String(name));
    QFont font = group->font();
    font.setPointSize(15);
    group->setFont(font);
    *grid = new QGridLayout(group);
    (*grid)->setObjectName(QLatin1String(gridName));
    (*grid)->setSpacing(6);
    (*grid)->setContentsMargins(11, 11, 11, 11);
    return group;
}

} // namespace

KwSGraphSelectDlg::KwSGraphSelectDlg(QWidget *parent)
    : QDialog(parent)
{
    // The setAsDefault signal spells its argument type by this name; registering it lets a queued
    // connection find the type and copy the value.
    qRegisterMetaType<KwSGraphType>("KwSGraphType");
    setObjectName(QStringLiteral("KwSGraphSelectDlg"));
    resize(428, 485);
    setWindowTitle(tr("Select Graph Type"));

    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(6);
    verticalLayout->setContentsMargins(11, 11, 11, 11);
    auto *horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(6);
    QGridLayout *grids[chooserGroupCount] = {};
    m_groupBox = typeGroup(this, "groupBox", tr("Univariate"), "gridLayout", &grids[0]);
    m_groupBox_2 = typeGroup(this, "groupBox_2", tr("Bivariate"), "gridLayout_2", &grids[1]);
    m_groupBox_3 = typeGroup(this, "groupBox_3", tr("Trivariate"), "gridLayout_3", &grids[2]);
    horizontalLayout->addWidget(m_groupBox);
    auto *verticalLayout_2 = new QVBoxLayout;
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->addWidget(m_groupBox_2);
    verticalLayout_2->addWidget(m_groupBox_3);
    horizontalLayout->addLayout(verticalLayout_2);
    verticalLayout->addLayout(horizontalLayout);

    auto *bottom = new QHBoxLayout;
    bottom->setObjectName(QStringLiteral("horizontalLayout_3"));
    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    m_setAsDefaultButton = new QPushButton(tr("Set As Default"), this);
    m_setAsDefaultButton->setObjectName(QStringLiteral("setAsDefault"));
    bottom->addWidget(m_buttonBox);
    bottom->addWidget(m_setAsDefaultButton);
    verticalLayout->addLayout(bottom);

    QGroupBox *const groups[chooserGroupCount] = {m_groupBox, m_groupBox_2, m_groupBox_3};
    for (const KwStatGraphKind *kind : kindsInFormOrder()) {
        // Turns 1, 2 or 3 variables into index 0, 1 or 2. The clamp keeps the index inside groups
        // and grids for other counts: 0 lands in the first group and 4 in the last.
        const int group = std::clamp(kind->variables, 1, chooserGroupCount) - 1;
        auto *button = new QPushButton(groups[group]);
        button->setObjectName(QLatin1String(kind->chooser.name));
        button->setFixedSize(64, 64);
        button->setFlat(true);
        button->setCheckable(true);
        button->setIcon(QIcon(QStringLiteral(":/graphtypes/%1.png").arg(QLatin1String(kind->icon))));
        button->setIconSize(QSize(48, 48));
        button->setToolTip(QCoreApplication::translate("KwSGraphSelectDlg", kind->chooser.text));
        grids[group]->addWidget(button, kind->chooser.row, kind->chooser.column);
        const KwSGraphType code = kind->code;
        m_buttons.emplace_back(code, button);
        // A checkable button has already toggled itself when released is emitted. The
        // updateButtons() call inside select() then sets the check again, so clicking the chosen
        // kind a second time leaves it checked.
        connect(button, &QPushButton::released, this, [this, code] { select(code); });
    }

    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The signal and the slot share the name setAsDefault; the empty qOverload picks the slot
    // without arguments. The button sits outside the button box, so pressing it does not close the
    // dialog.
    connect(m_setAsDefaultButton, &QPushButton::clicked, this, qOverload<>(&KwSGraphSelectDlg::setAsDefault));
    // Shows the initial state from the member defaults; an opener that changes them calls this
    // again.
    updateButtons();
}

bool KwSGraphSelectDlg::isWholeGraphType(KwSGraphType type)
{
    // A code without a row counts as not shaping the whole graph, so the null test has to come
    // before isWholeGraph().
    const KwStatGraphKind *kind = KwStatGraph::kind(type);
    return kind && kind->isWholeGraph();
}

QPushButton *KwSGraphSelectDlg::typeButton(KwSGraphType type) const
{
    for (const auto &[code, button] : m_buttons) {
        if (code == type)
            return button;
    }
    return nullptr;
}

void KwSGraphSelectDlg::select(KwSGraphType type)
{
    // Stored first, because updateButtons() reads m_selectedType to decide which button is
    // checked.
    m_selectedType = type;
    updateButtons();
}

// The named slots each pass one fixed code to select(), the same path a released button takes.
void KwSGraphSelectDlg::barGraph() { select(KwStatGraph::Bar); }
void KwSGraphSelectDlg::boxWhiskerH() { select(KwStatGraph::BoxPlotH); }
void KwSGraphSelectDlg::pieGraph() { select(KwStatGraph::Pie); }
void KwSGraphSelectDlg::lineGraph() { select(KwStatGraph::Line); }
void KwSGraphSelectDlg::scattergraph() { select(KwStatGraph::Scatter); }
void KwSGraphSelectDlg::dotPlot() { select(KwStatGraph::DotPlot); }
void KwSGraphSelectDlg::stemLeafPlot() { select(KwStatGraph::StemLeaf); }
void KwSGraphSelectDlg::histogram() { select(KwStatGraph::Histogram); }
void KwSGraphSelectDlg::cumFrequency() { select(KwStatGraph::CumulativeFrequency); }
void KwSGraphSelectDlg::columnGraph() { select(KwStatGraph::Column); }
void KwSGraphSelectDlg::freqPolygon() { select(KwStatGraph::FrequencyPolygon); }
void KwSGraphSelectDlg::residualsGraph() { select(KwStatGraph::Residuals); }
void KwSGraphSelectDlg::triangleGraph() { select(KwStatGraph::Triangle); }
void KwSGraphSelectDlg::backToBackHistogram() { select(KwStatGraph::BackToBack); }
void KwSGraphSelectDlg::stackedBarGraph() { select(KwStatGraph::StackedBar); }
void KwSGraphSelectDlg::stackedColumnGraph() { select(KwStatGraph::StackedColumn); }
void KwSGraphSelectDlg::boxWhiskerV() { select(KwStatGraph::BoxPlotV); }
void KwSGraphSelectDlg::stackedFreqPolygon() { select(KwStatGraph::StackedFrequencyPolygon); }
void KwSGraphSelectDlg::stackedHistogram() { select(KwStatGraph::StackedHistogram); }
void KwSGraphSelectDlg::cumHistogram() { select(KwStatGraph::CumulativeHistogram); }
void KwSGraphSelectDlg::stackedCumHistogram() { select(KwStatGraph::StackedCumulativeHistogram); }
void KwSGraphSelectDlg::linkGraphH() { select(KwStatGraph::LinkH); }
void KwSGraphSelectDlg::dividedBarGraph() { select(KwStatGraph::DividedBar); }
void KwSGraphSelectDlg::linkGraphV() { select(KwStatGraph::LinkV); }

void KwSGraphSelectDlg::setAsDefault()
{
    // Only announces the chosen type; writing it as the default is left to whoever is connected to
    // the signal.
    emit setAsDefault(m_selectedType);
}

void KwSGraphSelectDlg::updateButtons()
{
    for (const auto &[code, button] : m_buttons) {
        // No button group makes the buttons exclusive. Comparing every code with the selected one
        // moves the check across the three group boxes, and a code no kind has leaves no button
        // checked.
        button->setChecked(code == m_selectedType);
        // Kinds that do not shape the whole graph keep the enabled state they were built with.
        // Disabling a button does not change m_selectedType, so a kind selected earlier stays
        // selected.
        if (isWholeGraphType(code))
            button->setEnabled(m_allowWholeGraphTypes);
    }
}
