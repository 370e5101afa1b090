#include "stats/table/kwsdatagentoolbar.h"

#include "stats/table/kwsdatadialogs.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QVBoxLayout>

namespace {

struct ButtonRow
{
    const char *name;
    const char *icon;
    int iconSize;
    QPushButton *KwSDataGenToolbar::*button;
    void (KwSDataGenToolbar::*signal)();
    bool generator;
    int gridRow; // -1: in the row of large buttons
    int gridColumn;
};

const ButtonRow buttonRows[] = {
    {"generatePDF", ":/buttons/pdf.png", 32, &KwSDataGenToolbar::generatePDFButton, &KwSDataGenToolbar::generatePDF, true, -1, 0},
    {"generateBivariate", ":/buttons/bivariate.png", 32, &KwSDataGenToolbar::generateBivariateButton, &KwSDataGenToolbar::generateBivariate, true, -1, 0},
    {"generateSinusoidal", ":/buttons/sinusoidal.png", 32, &KwSDataGenToolbar::generateSinusoidalButton, &KwSDataGenToolbar::generateSinusoidal, true, -1, 0},
    {"generateTimeSeries", ":/buttons/time.png", 32, &KwSDataGenToolbar::generateTimeSeriesButton, &KwSDataGenToolbar::generateTimeSeries, true, -1, 0},
    {"generateDiceRolls", ":/buttons/chance.png", 32, &KwSDataGenToolbar::generateDiceRollsButton, &KwSDataGenToolbar::generateDiceRolls, true, -1, 0},
    {"highlight", ":/buttons/highlighter.png", 16, &KwSDataGenToolbar::highlightButton, &KwSDataGenToolbar::highlight, false, 0, 0},
    {"reuseFormula", ":/buttons/recalculate.png", 16, &KwSDataGenToolbar::reuseFormulaButton, &KwSDataGenToolbar::reuseFormula, false, 0, 1},
    {"mask", ":/buttons/mask.png", 16, &KwSDataGenToolbar::maskButton, &KwSDataGenToolbar::mask, false, 1, 0},
};

} // namespace

KwSDataGenToolbar::KwSDataGenToolbar(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("KwSDataGenToolbar"));
    setWindowTitle(QStringLiteral("KwSDataGenToolbar"));
    resize(286, 64);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    verticalLayout_2 = new QVBoxLayout(this);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    verticalLayout = new QVBoxLayout;
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout_2->addLayout(verticalLayout);
    horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    verticalLayout->addLayout(horizontalLayout);
    gridLayout = new QGridLayout;
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(2);

    for (const ButtonRow &row : buttonRows) {
        auto *button = new QPushButton(this);
        button->setObjectName(QString::fromLatin1(row.name));
        button->setFlat(true);
        button->setText(QString());
        button->setIcon(QIcon(QString::fromLatin1(row.icon)));
        button->setIconSize(QSize(row.iconSize, row.iconSize));
        connect(button, &QPushButton::pressed, this, row.signal);
        this->*row.button = button;
        if (row.gridRow < 0)
            horizontalLayout->addWidget(button);
        else
            gridLayout->addWidget(button, row.gridRow, row.gridColumn);
    }
    horizontalLayout->addLayout(gridLayout);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    updateGeneratorButtons();
}

void KwSDataGenToolbar::updateGeneratorButtons()
{
    const bool available = KwSDataDialogs::hasGeneratorDialog();
    for (const ButtonRow &row : buttonRows) {
        if (!row.generator)
            continue;
        QPushButton *button = this->*row.button;
        button->setEnabled(available);
        button->setToolTip(available ? QString() : tr("The data generator is not available yet"));
    }
}
