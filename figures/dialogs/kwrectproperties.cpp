#include "figures/dialogs/kwrectproperties.h"

#include "figures/lines/kweditdatarect.h"

#include "foundation/widgets/kwlinemidcombo.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QVBoxLayout>

KwRectProperties::KwRectProperties(QWidget *parent)
    : QDialog(parent), m_mark(new KwLineMidCombo(this)), m_size(new QSlider(Qt::Horizontal, this)),
      m_reverse(new QCheckBox(tr("Reverse Direction"), this)),
      m_grid(new QCheckBox(tr("Show Grid"), this)), m_rows(new QSpinBox(this)),
      m_columns(new QSpinBox(this))
{
    setWindowTitle(tr("Rectangle Properties"));
    m_mark->setObjectName(QStringLiteral("midArrow"));
    m_size->setObjectName(QStringLiteral("midSize"));
    m_reverse->setObjectName(QStringLiteral("reverseDirection"));
    m_grid->setObjectName(QStringLiteral("showGrid"));
    m_rows->setObjectName(QStringLiteral("rows"));
    m_columns->setObjectName(QStringLiteral("columns"));
    m_size->setRange(1, 10);
    m_rows->setRange(1, 100);
    m_columns->setRange(1, 100);
    auto *form = new QFormLayout;
    form->addRow(tr("Edge Mark"), m_mark);
    form->addRow(tr("Size"), m_size);
    form->addRow(QString(), m_reverse);
    form->addRow(QString(), m_grid);
    form->addRow(tr("Rows"), m_rows);
    form->addRow(tr("Columns"), m_columns);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

void KwRectProperties::fill(const KwEditDataRect *record, int edgeIndex)
{
    if (!record)
        return;
    const KwEdgeStyle &edge = const_cast<KwEditDataRect *>(record)->edgeStyle(edgeIndex);
    const int item = m_mark->findData(edge.arrowStyle);
    m_mark->setCurrentIndex(item < 0 ? 0 : item);
    m_size->setValue(edge.arrowSize);
    m_reverse->setChecked(edge.reverse);
    m_grid->setChecked(record->m_ShowGrid);
    m_rows->setValue(record->m_Rows);
    m_columns->setValue(record->m_Columns);
}

void KwRectProperties::store(KwEditDataRect *record, int edgeIndex) const
{
    if (!record)
        return;
    KwEdgeStyle &edge = record->edgeStyle(edgeIndex);
    edge.arrowStyle = m_mark->currentData().toInt();
    edge.arrowSize = m_size->value();
    edge.reverse = m_reverse->isChecked();
    record->m_ShowGrid = m_grid->isChecked();
    record->m_Rows = m_rows->value();
    record->m_Columns = m_columns->value();
}
