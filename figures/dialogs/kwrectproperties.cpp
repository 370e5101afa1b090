/*
 * Edits two things held in one rectangle record: the grid, which belongs to the whole figure, and
 * the mark of the edge chosen by index. The caller passes the same edge index to load and to save,
 * as the dialog does not remember it. save changes a copy of the edge style and puts it back
 * whole, then writes the grid values.
 */
#include "figures/dialogs/kwrectproperties.h"

#include "figures/dialogs/kwdialogparts.h"
#include "figures/lines/kweditdatarect.h"

#include "foundation/widgets/kwlinemidcombo.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QVBoxLayout>

namespace {

// The spin box clamps to 1 to 99, so a record with 0 rows shows 1 and one with 120 shows 99. save
// then writes the number shown.
QSpinBox *rectSpinBox(const char *name, QWidget *parent)
{
    auto *box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(1, 99);
    return box;
}

} // namespace

KwRectProperties::KwRectProperties(QWidget *parent) : KwFigureDialog(parent)
{
    setObjectName(QStringLiteral("KwRectProperties"));
    setWindowTitle(tr("Rectangle Properties"));
    resize(322, 301);

    auto *grid = dialogGroup("groupBox_2", tr("Grid"), this);
    m_showGrid = dialogCheckBox("checkBox", tr("Show Grid"), grid);
    m_rows = rectSpinBox("spinBox", grid);
    m_columns = rectSpinBox("spinBox_2", grid);
    auto *rowsLabel = dialogLabel("label", tr("Rows"), grid);
    rowsLabel->setBuddy(m_rows);
    auto *columnsLabel = dialogLabel("label_2", tr("Columns"), grid);
    columnsLabel->setBuddy(m_columns);
    auto *gridLayout = new QGridLayout(grid);
    gridLayout->addWidget(m_showGrid, 0, 0, 1, 2);
    gridLayout->addWidget(rowsLabel, 1, 0);
    gridLayout->addWidget(m_rows, 1, 1);
    gridLayout->addWidget(columnsLabel, 2, 0);
    gridLayout->addWidget(m_columns, 2, 1);

    auto *edge = dialogGroup("groupBox", tr("Edge "), this);
    m_midArrow = dialogCombo<KwLineMidCombo>("midArrow", edge, tr("Arrowhead on line"));
    // The slider runs from 1 to 30 and clamps what load gives it: an arrow size of 40 shows as 30
    // and is saved as 30.
    m_midSize = dialogSlider("midSize", 1, 30, tr("Size of arrow on line"), edge);
    m_reverse = dialogCheckBox("reverseDirection", tr("Reverse Direction"), edge);
    auto *edgeColumn = new QVBoxLayout(edge);
    edgeColumn->addWidget(m_midArrow);
    edgeColumn->addWidget(dialogLabel("label_4", tr("Size"), edge, true));
    edgeColumn->addWidget(m_midSize);
    edgeColumn->addWidget(m_reverse);

    auto *left = new QVBoxLayout;
    left->addWidget(grid);
    left->addWidget(edge);
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    layout->addLayout(left, 1);
    layout->addLayout(buttonColumn(false));
}

// With a null record the controls keep what they showed before.
void KwRectProperties::load(const KwEditDataRect *record, int edgeIndex)
{
    if (!record)
        return;
    const KwEdgeStyle &edge = record->edgeStyle(edgeIndex);
    showItemData(m_midArrow, edge.arrowStyle);
    m_midSize->setValue(edge.arrowSize);
    m_reverse->setChecked(edge.reverse);
    m_showGrid->setChecked(record->showGrid());
    m_rows->setValue(record->rows());
    m_columns->setValue(record->columns());
}

void KwRectProperties::save(KwEditDataRect *record, int edgeIndex) const
{
    if (!record)
        return;
    // Taken as a copy, so style fields this dialog has no control for keep their values when the
    // whole style is set again.
    KwEdgeStyle edge = record->edgeStyle(edgeIndex);
    edge.arrowStyle = currentItemData(m_midArrow, edge.arrowStyle);
    edge.arrowSize = m_midSize->value();
    edge.reverse = m_reverse->isChecked();
    record->setEdgeStyle(edgeIndex, edge);
    // The grid is stored once for the rectangle, so these values are the same whichever edge was
    // opened.
    record->setShowGrid(m_showGrid->isChecked());
    record->setRows(m_rows->value());
    record->setColumns(m_columns->value());
}
