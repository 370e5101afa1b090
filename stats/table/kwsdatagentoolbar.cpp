/*
 * Builds a bar of icon buttons from one table and connects each button's press to a signal of the
 * bar. The bar does no work itself: whoever connects to its signals carries out the commands. The
 * table also marks which buttons depend on an installed generator dialog, and
 * updateGeneratorButtons() enables or disables just those.
 */
#include "stats/table/kwsdatagentoolbar.h"

#include "stats/table/kwsdatadialogs.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QVBoxLayout>

// Describes one button. The member pointers let a single loop fill the right field and connect the
// right signal; being nested in the class, the struct may name its private fields.
struct KwSDataGenToolbar::ButtonRow
{
    const char *name;
    const char *icon;
    int iconSize;
    QPushButton *KwSDataGenToolbar::*button;
    void (KwSDataGenToolbar::*signal)();
    bool generator;
    // Rows with -1 ignore gridColumn and line up in table order.
    int gridRow; // -1: in the row of large buttons
    int gridColumn;
};

// The order of the large buttons on screen is their order here. A new button needs a row here as
// well as its own field, signal and getter in the class.
const KwSDataGenToolbar::ButtonRow KwSDataGenToolbar::buttonRows[] = {
    {"generatePDF", ":/buttons/pdf.png", 32, &KwSDataGenToolbar::m_generatePDFButton, &KwSDataGenToolbar::generatePDF, true, -1, 0},
    {"generateBivariate", ":/buttons/bivariate.png", 32, &KwSDataGenToolbar::m_generateBivariateButton, &KwSDataGenToolbar::generateBivariate, true, -1, 0},
    {"generateSinusoidal", ":/buttons/sinusoidal.png", 32, &KwSDataGenToolbar::m_generateSinusoidalButton, &KwSDataGenToolbar::generateSinusoidal, true, -1, 0},
    {"generateTimeSeries", ":/buttons/time.png", 32, &KwSDataGenToolbar::m_generateTimeSeriesButton, &KwSDataGenToolbar::generateTimeSeries, true, -1, 0},
    {"generateDiceRolls", ":/buttons/chance.png", 32, &KwSDataGenToolbar::m_generateDiceRollsButton, &KwSDataGenToolbar::generateDiceRolls, true, -1, 0},
    {"highlight", ":/buttons/highlighter.png", 16, &KwSDataGenToolbar::m_highlightButton, &KwSDataGenToolbar::highlight, false, 0, 0},
    {"reuseFormula", ":/buttons/recalculate.png", 16, &KwSDataGenToolbar::m_reuseFormulaButton, &KwSDataGenToolbar::reuseFormula, false, 0, 1},
    {"mask", ":/buttons/mask.png", 16, &KwSDataGenToolbar::m_maskButton, &KwSDataGenToolbar::mask, false, 1, 0},
};

KwSDataGenToolbar::KwSDataGenToolbar(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("KwSDataGenToolbar"));
    setWindowTitle(QStringLiteral("KwSDataGenToolbar"));
    resize(286, 64);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_verticalLayout_2 = new QVBoxLayout(this);
    m_verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    m_verticalLayout_2->setSpacing(0);
    m_verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    m_verticalLayout = new QVBoxLayout;
    m_verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_verticalLayout->setSpacing(0);
    m_verticalLayout_2->addLayout(m_verticalLayout);
    m_horizontalLayout = new QHBoxLayout;
    m_horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    m_horizontalLayout->setSpacing(0);
    m_verticalLayout->addLayout(m_horizontalLayout);
    m_gridLayout = new QGridLayout;
    m_gridLayout->setObjectName(QStringLiteral("gridLayout"));
    m_gridLayout->setSpacing(2);

    // The two target layouts exist before this loop, which only has to choose between them. Each
    // button gets the bar as its parent at once, because the grid layout is not yet attached to
    // the bar.
    for (const ButtonRow &row : buttonRows) {
        auto *button = new QPushButton(this);
        button->setObjectName(QString::fromLatin1(row.name));
        button->setFlat(true);
        button->setText(QString());
        button->setIcon(QIcon(QString::fromLatin1(row.icon)));
        button->setIconSize(QSize(row.iconSize, row.iconSize));
        connect(button, &QPushButton::pressed, this, row.signal);
        // Writes the button into the field named by the row; updateGeneratorButtons() and the
        // getters read it from there.
        this->*row.button = button;
        // For example, "mask" with row 1 and column 0 goes below "highlight" at 0, 0, while
        // "generatePDF" with -1 joins the horizontal row.
        if (row.gridRow < 0)
            m_horizontalLayout->addWidget(button);
        else
            m_gridLayout->addWidget(button, row.gridRow, row.gridColumn);
    }
    // Added after the loop so that the small buttons stand to the right of the large ones; the
    // stretching spacer then keeps everything to the left.
    m_horizontalLayout->addLayout(m_gridLayout);
    m_horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // Must come after the loop, since it uses the button fields. It sees only a dialog installed
    // by now; after a later installation updateGeneratorButtons() has to be called again.
    updateGeneratorButtons();
}

void KwSDataGenToolbar::updateGeneratorButtons()
{
    const bool available = KwSDataDialogs::hasGeneratorDialog();
    for (const ButtonRow &row : buttonRows) {
        // The highlight, mask and reuse-formula buttons do not need the generator, so their state
        // is left alone.
        if (!row.generator)
            continue;
        QPushButton *button = this->*row.button;
        button->setEnabled(available);
        // The empty text removes the explanation left by an earlier call without a dialog.
        button->setToolTip(available ? QString() : tr("The data generator is not available yet"));
    }
}
