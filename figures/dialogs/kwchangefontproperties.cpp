/*
 * Lets the user pick a font family and, behind a tick box, a size, and hands the choices back
 * through plain getters. The constructor starts the controls at Times New Roman 12, and setFont()
 * can replace that before the dialog is shown. The tick box decides, through modify(), whether the
 * size box can be edited. The getters read the controls live, so no second copy of the answers has
 * to be kept in step.
 */
#include "figures/dialogs/kwchangefontproperties.h"

#include "foundation/number/kwnumberconversion.h"
#include "foundation/widgets/kwfontsizecombo.h"
#include "foundation/widgets/kwnumberfield.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFontComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

KwChangeFontProperties::KwChangeFontProperties(QWidget *parent)
    : KwCheckedDialog(parent)
{
    setObjectName(QStringLiteral("KwChangeFontProperties"));
    setWindowTitle(tr("Change Font of Selected Objects"));
    resize(413, 133);

    m_fontName = new QFontComboBox(this);
    m_fontName->setObjectName(QStringLiteral("FontName"));
    m_fontName->setToolTip(tr("Font name"));
    m_fontSize = new KwFontSizeCombo(this);
    m_fontSize->setObjectName(QStringLiteral("FontSize"));
    m_fontSize->setToolTip(tr("Font size"));
    m_fontSize->setEditable(true);
    KwNumberField::markPoints(m_fontSize, tr("Font size"), 0.0, false, 1000.0);
    m_modifySize = new QCheckBox(tr("Modify Font Size"), this);
    m_modifySize->setObjectName(QStringLiteral("modifySize"));
    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel,
                                       Qt::Horizontal, this);
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));

    auto *sizeRow = new QHBoxLayout;
    sizeRow->addWidget(m_fontSize);
    sizeRow->addWidget(m_modifySize);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_fontName);
    layout->addLayout(sizeRow);
    layout->addStretch(1);
    layout->addWidget(m_buttonBox);

    QFont initial(QStringLiteral("Times New Roman"));
    initial.setPointSize(12);
    m_fontName->setCurrentFont(initial);
    m_fontSize->setEditText(numberToText(initial.pointSize()));
    m_fontSize->setEnabled(false);
    m_modifySize->setChecked(false);

    // clicked is not sent by setChecked(), so code that ticks the box that way must call modify()
    // itself to bring the size box in line.
    connect(m_modifySize, &QCheckBox::clicked, this, &KwChangeFontProperties::modify);
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Fills the two controls and leaves the dialog's own font alone, although the name hides
// QWidget::setFont(). The font needs a point size, since pointSize() is -1 for one set in pixels.
void KwChangeFontProperties::setFont(const QFont &font)
{
    m_fontName->setCurrentFont(font);
    m_fontSize->setEditText(numberToText(font.pointSize()));
}

bool KwChangeFontProperties::isModifySize() const
{
    return m_modifySize->isChecked();
}

QString KwChangeFontProperties::fontName() const
{
    return m_fontName->currentFont().family();
}

QString KwChangeFontProperties::fontSizeText() const
{
    return m_fontSize->currentText();
}

void KwChangeFontProperties::modify()
{
    m_fontSize->setEnabled(m_modifySize->isChecked());
    update();
}
