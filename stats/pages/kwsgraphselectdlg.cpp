#include "stats/pages/kwsgraphselectdlg.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

enum Group { Univariate, Bivariate, Trivariate };

struct TypeButtonRow
{
    Group group;
    int row;
    int column;
    const char *name;
    const char *toolTip;
    const char *icon;
    KwSGraphType type;
    void (KwSGraphSelectDlg::*slot)();
};

const TypeButtonRow typeButtons[] = {
    {Univariate, 0, 0, "barGraph", QT_TRANSLATE_NOOP("KwSGraphSelectDlg", "Bar Graph"), "graphbar", 1,
     &KwSGraphSelectDlg::barGraph},
    {Univariate, 0, 1, "boxWhiskerH", QT_TRANSLATE_NOOP("KwSGraphSelectDlg", "Horizontal Box and Whisker Plot"),
     "graphboxwhisker", 2, &KwSGraphSelectDlg::boxWhiskerH},
    {Univariate, 0, 2, "lineGraph", QT_TRANSLATE_NOOP("KwSGraphSelectDlg", "Line Graph"), "graphline", 4,
     &KwSGraphSelectDlg::lineGraph},
    {Univariate, 0, 3, "cumHistogram", QT_TRANSLATE_NOOP("KwSGraphSelectDlg", "Cumulative Histogram"),
     "graphcumhisto", 21, &KwSGraphSelectDlg::cumHistogram},
    {Univariate, 1, 0, "stackedBarGraph", QT_TRANSLATE_NOOP("KwSGraphSelectDlg", "Stacked Bar Graph"),
     "graphbarstacked", 16, &KwSGraphSelectDlg::stackedBarGraph},
    {Univariate, 1, 1, "boxWhiskerV", QT_TRANSLATE_NOOP("KwSGraphSelectDlg", "Vertical Box and Whisker Plot"),
     "graphboxwhiskervertical", 18, &KwSGraphSelectDlg::boxWhiskerV},
    {Univariate, 1, 2, "freqPolygon", QT_TRANSLATE_NOOP("KwSGraphSelectDlg", "Frequency Polygon"), "graphfreqpoly",
     11, &KwSGraphSelectDlg::freqPolygon},
    {Univariate, 1, 3, "stackedCumHistogram", QT_TRANSLATE_NOOP("KwSGraphSelectDlg", "Stacked Cumulative Histogram"),
     "graphcumhistostacked", 22, &KwSGraphSelectDlg::stackedCumHistogram},
    {Univariate, 2, 0, "columnGraph", QT_TRANSLATE_NOOP("KwSGraphSelectDlg", "Column Graph"), "graphcolumn", 10,
     &KwSGraphSelectDlg::columnGraph},
    {Univariate, 2, 1, "cumFrequency", QT_TRANSLATE_NOOP("KwSGraphSelectDlg", "Cumulative Frequency Plot"), "graphcf",
     9, &KwSGraphSelectDlg::cumFrequency},
    {Univariate, 2, 2, "stackedFreqPolygon", QT_TRANSLATE_NOOP("KwSGraphSelectDlg", "Stacked Frequency Polygon"),
     "graphfreqpolystacked", 19, &KwSGraphSelectDlg::stackedFreqPolygon},
    {Univariate, 2, 3, "backToBackHistogram", QT_TRANSLATE_NOOP("KwSGraphSelectDlg", "Back to Back Histogram"),
     "graphback2backhisto", 14, &KwSGraphSelectDlg::backToBackHistogram},
    {Univariate, 3, 0, "stackedColumnGraph", QT_TRANSLATE_NOOP("KwSGraphSelectDlg", "Stacked Column Graph"),
     "graphcolumnstacked", 17, &KwSGraphSelectDlg::stackedColumnGraph},
    {Univariate, 3, 1, "dotPlot", QT_TRANSLATE_NOOP("KwSGraphSelectDlg", "Dot Plot"), "graphdot", 6,
     &KwSGraphSelectDlg::dotPlot},
    {Univariate, 3, 2, "histogram", QT_TRANSLATE_NOOP("KwSGraphSelectDlg", "Histogram"), "graphhisto", 8,
     &KwSGraphSelectDlg::histogram},
    {Univariate, 3, 3, "dividedBarGraph", QT_TRANSLATE_NOOP("KwSGraphSelectDlg", "Divided Bar Graph"),
     "graphDividedBar", 24, &KwSGraphSelectDlg::dividedBarGraph},
    {Univariate, 4, 0, "pieGraph", QT_TRANSLATE_NOOP("KwSGraphSelectDlg", "Pie Graph"), "graphpie", 3,
     &KwSGraphSelectDlg::pieGraph},
    {Univariate, 4, 1, "stemLeafPlot", QT_TRANSLATE_NOOP("KwSGraphSelectDlg", "Stem and Leaf Plot"), "graphstemleaf",
     7, &KwSGraphSelectDlg::stemLeafPlot},
    {Univariate, 4, 2, "stackedHistogram", QT_TRANSLATE_NOOP("KwSGraphSelectDlg", "Stacked Histogram"),
     "graphhistostacked", 20, &KwSGraphSelectDlg::stackedHistogram},
    {Bivariate, 0, 0, "scattergraph", QT_TRANSLATE_NOOP("KwSGraphSelectDlg", "Scattergraph"), "graphscatter", 5,
     &KwSGraphSelectDlg::scattergraph},
    {Bivariate, 1, 0, "residualGraph", QT_TRANSLATE_NOOP("KwSGraphSelectDlg", "Residuals Graph"), "graphresidual", 12,
     &KwSGraphSelectDlg::residualsGraph},
    {Bivariate, 2, 0, "linkGraphV", QT_TRANSLATE_NOOP("KwSGraphSelectDlg", "Vertical Link Graph"),
     "graphlinkvertical", 25, &KwSGraphSelectDlg::linkGraphV},
    {Bivariate, 3, 0, "linkGraphH", QT_TRANSLATE_NOOP("KwSGraphSelectDlg", "Horizontal Link Graph"),
     "graphlinkhorizontal", 23, &KwSGraphSelectDlg::linkGraphH},
    {Trivariate, 0, 0, "triangleGraph", QT_TRANSLATE_NOOP("KwSGraphSelectDlg", "Triangle Graph"), "graphtriangle", 13,
     &KwSGraphSelectDlg::triangleGraph},
};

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
    QGridLayout *grids[3] = {};
    m_groupBox = typeGroup(this, "groupBox", tr("Univariate"), "gridLayout", &grids[Univariate]);
    m_groupBox_2 = typeGroup(this, "groupBox_2", tr("Bivariate"), "gridLayout_2", &grids[Bivariate]);
    m_groupBox_3 = typeGroup(this, "groupBox_3", tr("Trivariate"), "gridLayout_3", &grids[Trivariate]);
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

    QGroupBox *const groups[3] = {m_groupBox, m_groupBox_2, m_groupBox_3};
    for (const TypeButtonRow &row : typeButtons) {
        auto *button = new QPushButton(groups[row.group]);
        button->setObjectName(QLatin1String(row.name));
        button->setFixedSize(64, 64);
        button->setFlat(true);
        button->setCheckable(true);
        button->setIcon(QIcon(QStringLiteral(":/graphtypes/%1.png").arg(QLatin1String(row.icon))));
        button->setIconSize(QSize(48, 48));
        button->setToolTip(QCoreApplication::translate("KwSGraphSelectDlg", row.toolTip));
        grids[row.group]->addWidget(button, row.row, row.column);
        m_buttons[row.type] = button;
        connect(button, &QPushButton::released, this, row.slot);
    }

    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_setAsDefaultButton, &QPushButton::clicked, this, qOverload<>(&KwSGraphSelectDlg::setAsDefault));
    updateButtons();
}

bool KwSGraphSelectDlg::isWholeGraphType(KwSGraphType type)
{
    switch (type) {
    case 1: case 3: case 7: case 10: case 13: case 14: case 16: case 17: case 23: case 24: case 25:
        return true;
    default:
        return false;
    }
}

QPushButton *KwSGraphSelectDlg::typeButton(KwSGraphType type) const
{
    return type >= 0 && type < 26 ? m_buttons[type] : nullptr;
}

void KwSGraphSelectDlg::select(KwSGraphType type)
{
    m_selectedType = type;
    updateButtons();
}

void KwSGraphSelectDlg::barGraph() { select(1); }
void KwSGraphSelectDlg::boxWhiskerH() { select(2); }
void KwSGraphSelectDlg::pieGraph() { select(3); }
void KwSGraphSelectDlg::lineGraph() { select(4); }
void KwSGraphSelectDlg::scattergraph() { select(5); }
void KwSGraphSelectDlg::dotPlot() { select(6); }
void KwSGraphSelectDlg::stemLeafPlot() { select(7); }
void KwSGraphSelectDlg::histogram() { select(8); }
void KwSGraphSelectDlg::cumFrequency() { select(9); }
void KwSGraphSelectDlg::columnGraph() { select(10); }
void KwSGraphSelectDlg::freqPolygon() { select(11); }
void KwSGraphSelectDlg::residualsGraph() { select(12); }
void KwSGraphSelectDlg::triangleGraph() { select(13); }
void KwSGraphSelectDlg::backToBackHistogram() { select(14); }
void KwSGraphSelectDlg::stackedBarGraph() { select(16); }
void KwSGraphSelectDlg::stackedColumnGraph() { select(17); }
void KwSGraphSelectDlg::boxWhiskerV() { select(18); }
void KwSGraphSelectDlg::stackedFreqPolygon() { select(19); }
void KwSGraphSelectDlg::stackedHistogram() { select(20); }
void KwSGraphSelectDlg::cumHistogram() { select(21); }
void KwSGraphSelectDlg::stackedCumHistogram() { select(22); }
void KwSGraphSelectDlg::linkGraphH() { select(23); }
void KwSGraphSelectDlg::dividedBarGraph() { select(24); }
void KwSGraphSelectDlg::linkGraphV() { select(25); }

void KwSGraphSelectDlg::setAsDefault()
{
    emit setAsDefault(m_selectedType);
}

void KwSGraphSelectDlg::updateButtons()
{
    for (KwSGraphType type = 1; type < 26; ++type) {
        QPushButton *button = m_buttons[type];
        if (!button)
            continue;
        button->setChecked(type == m_selectedType);
        if (isWholeGraphType(type))
            button->setEnabled(m_allowWholeGraphTypes);
    }
}
