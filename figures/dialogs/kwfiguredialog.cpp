#include "figures/dialogs/kwfiguredialog.h"

#include "figures/framework/kweditdata.h"

#include "foundation/pen/kwpen.h"
#include "foundation/seams/kwdialogs.h"
#include "foundation/widgets/kwcolorbutton.h"
#include "foundation/widgets/kwlinestylecombo.h"
#include "foundation/widgets/kwlinewidthcombo.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// The widest pen a drawing keeps, in points.
constexpr double widestPen = 25.0;

} // namespace

KwFigureDialog::KwFigureDialog(QWidget *parent) : QDialog(parent) {}

void KwFigureDialog::setAsDefault()
{
    m_SetAsDefault = true;
    KwDialogs::instance()->beep();
}

QVBoxLayout *KwFigureDialog::buttonColumn(bool withDefault)
{
    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->addStretch(1);
    if (withDefault) {
        m_setAsDefaultButton = new QPushButton(tr("Set As Default"), this);
        m_setAsDefaultButton->setObjectName(QStringLiteral("setAsDefault"));
        m_setAsDefaultButton->setToolTip(
            tr("Set the current properties as a default for future figures "));
        m_setAsDefaultButton->setAutoDefault(false);
        connect(m_setAsDefaultButton, &QPushButton::clicked, this, &KwFigureDialog::setAsDefault);
        column->addWidget(m_setAsDefaultButton);
        column->addStretch(1);
    }
    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel,
                                       Qt::Vertical, this);
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(m_buttonBox);
    return column;
}

void KwFigureDialog::consumeDefaultRequest(KwEditData *record)
{
    if (!m_SetAsDefault || !record)
        return;
    record->saveDefaults();
    m_SetAsDefault = false;
}

KwPenControls::KwPenControls(QWidget *parent, const QString &prefix)
    : style(new KwLineStyleCombo(parent)), width(new KwLineWidthCombo(parent)),
      colour(new KwColorButton(parent))
{
    style->setObjectName(prefix + QStringLiteral("Style"));
    style->setMinimumWidth(50);
    width->setObjectName(prefix + QStringLiteral("Width"));
    width->setEditable(true);
    colour->setObjectName(prefix + QStringLiteral("Color"));
}

QBoxLayout *KwPenControls::row() const
{
    auto *row = new QHBoxLayout;
    row->addWidget(style);
    row->addWidget(width);
    row->addWidget(colour);
    return row;
}

void KwPenControls::load(const KwPen &pen)
{
    showItemData(style, int(pen.style()));
    width->setEditText(pen.widthText());
    colour->setColor(pen.color());
}

void KwPenControls::save(KwPen &pen) const
{
    KwPen trial = pen;
    trial.setWidthText(width->currentText());
    if (trial.points() >= 0.0 && trial.points() <= widestPen)
        pen = trial;
    pen.setStyle(Qt::PenStyle(itemDataOf(style, int(pen.style()))));
    pen.setColor(colour->color());
}

void showItemData(QComboBox *combo, int value)
{
    combo->setCurrentIndex(combo->findData(value, Qt::UserRole, Qt::MatchExactly));
}

int itemDataOf(const QComboBox *combo, int fallback)
{
    if (combo->currentIndex() < 0)
        return fallback;
    bool ok = false;
    const int value = combo->currentData(Qt::UserRole).toInt(&ok);
    return ok ? value : fallback;
}
