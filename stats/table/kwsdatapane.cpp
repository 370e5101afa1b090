/*
 * Builds the toolbar and the table into one column and connects the toolbar's signals to the table
 * slots that carry them out, so the pane itself handles no command. setGraphic and update only
 * pass the work on to the two widgets.
 */
#include "stats/table/kwsdatapane.h"

#include "stats/table/kwsdatagentoolbar.h"
#include "stats/table/kwsdatatable.h"

#include <QtWidgets/QVBoxLayout>

KwSDataPane::KwSDataPane(QWidget *parent)
    : QWidget(parent)
{
    m_table = new KwSDataTable(this);
    m_toolbar = new KwSDataGenToolbar(this);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(2);
    m_layout->addWidget(m_toolbar);
    m_layout->addWidget(m_table);
    setLayout(m_layout);

    connect(m_toolbar, &KwSDataGenToolbar::highlight, m_table, &KwSDataTable::toggleHighlight);
    connect(m_toolbar, &KwSDataGenToolbar::mask, m_table, &KwSDataTable::toggleMask);
    connect(m_toolbar, &KwSDataGenToolbar::reuseFormula, m_table, &KwSDataTable::reuseFormula);
    connect(m_toolbar, &KwSDataGenToolbar::generatePDF, m_table, &KwSDataTable::generatePDF);
    connect(m_toolbar, &KwSDataGenToolbar::generateSinusoidal, m_table, &KwSDataTable::generateSinusoidal);
    connect(m_toolbar, &KwSDataGenToolbar::generateBivariate, m_table, &KwSDataTable::generateBivariate);
    connect(m_toolbar, &KwSDataGenToolbar::generateTimeSeries, m_table, &KwSDataTable::generateTimeSeries);
    connect(m_toolbar, &KwSDataGenToolbar::generateDiceRolls, m_table, &KwSDataTable::generateDiceRolls);
}

KwSDataPane::~KwSDataPane() = default;

void KwSDataPane::setGraphic(KwGraphicBase *graphic)
{
    m_table->setGraphic(graphic);
    m_table->setVisible(true);
    m_toolbar->setVisible(true);
    // Comes after the table has been given its new graphic.
    m_toolbar->updateGeneratorButtons();
    m_table->update();
}

void KwSDataPane::update()
{
    // The table's own update() evaluates the formula columns only while this mark is set, so it
    // has to come first.
    m_table->markFormulasStale();
    m_table->update();
}
