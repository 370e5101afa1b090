/*
 * Builds a small dialog of two labelled entries over OK and Cancel and hands their contents back
 * as raw text. A caller sets the captions, starting texts and the kind of the second entry with
 * setParameters, runs the dialog, then reads firstText and secondText; turning the texts into
 * numbers is left to that caller.
 */
#include "figures/dialogs/kwlinepropertiescartesian.h"
#include "figures/framework/kwunitvariable.h"
#include "foundation/widgets/kwnumberfield.h"


#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

KwLinePropertiesCartesian::KwLinePropertiesCartesian(QWidget *parent)
    : KwCheckedDialog(parent), m_firstLabel(new QLabel(this)), m_first(new QLineEdit(this)),
      m_secondLabel(new QLabel(this)), m_second(new QLineEdit(this))
{
    setObjectName(QStringLiteral("KwLinePropertiesCartesian"));
    setWindowTitle(tr("Enter Line Properties"));
    resize(220, 141);
    m_firstLabel->setObjectName(QStringLiteral("label"));
    m_firstLabel->setText(QStringLiteral("x"));
    m_firstLabel->setBuddy(m_first);
    m_first->setObjectName(QStringLiteral("param1"));
    m_secondLabel->setObjectName(QStringLiteral("label_2"));
    m_secondLabel->setText(QStringLiteral("y"));
    m_secondLabel->setBuddy(m_second);
    m_second->setObjectName(QStringLiteral("param2"));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    // The stretch between label and entry pushes both entries to the right edge, so they stay
    // aligned when the captions differ in length.
    for (const auto &row : {qMakePair(m_firstLabel, m_first), qMakePair(m_secondLabel, m_second)}) {
        auto *line = new QHBoxLayout;
        line->addWidget(row.first);
        line->addStretch(1);
        line->addWidget(row.second);
        layout->addLayout(line);
    }
    layout->addWidget(buttons);
    // Ends with a full set of parameters, so the entries carry their length marks even if the
    // caller sets none.
    setParameters(QStringLiteral("x"), QString(), QStringLiteral("y"), QString());
}

void KwLinePropertiesCartesian::setParameters(const QString &firstLabel, const QString &firstText,
                                              const QString &secondLabel, const QString &secondText,
                                              bool secondIsAngle)
{
    m_firstLabel->setText(firstLabel);
    m_first->setText(firstText);
    m_secondLabel->setText(secondLabel);
    m_second->setText(secondText);
    // Caption and unit are passed again at each call, so the marks follow the new labels.
    KwNumberField::markLength(m_first, firstLabel, measurementLengthUnit());
    // The flag defaults to false, so a caller wanting an angle has to ask for it at each call.
    if (secondIsAngle)
        KwNumberField::markAngle(m_second, secondLabel, true);
    else
        KwNumberField::markLength(m_second, secondLabel, measurementLengthUnit());
}

QString KwLinePropertiesCartesian::firstText() const
{
    return m_first->text();
}

QString KwLinePropertiesCartesian::secondText() const
{
    return m_second->text();
}
