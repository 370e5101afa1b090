/*
 * Builds the dialog that edits a marked point's label, label font and point mark, and carries the
 * values between its controls and a KwEditDataAnnotatedPoint. The constructor makes the controls
 * and layouts; load fills them from a record, and save reads them back into one. OK only accepts
 * the dialog, and the default button only raises a flag that save acts on. The text mode is a
 * number in the record and one of three radio buttons on screen, so load and save must keep the
 * same pairing.
 */
#include "figures/dialogs/kwannotatedpointproperties.h"

#include "figures/marks/kweditdataannotatedpoint.h"

#include "foundation/number/kwnumberconversion.h"
#include "foundation/seams/kwdialogs.h"
#include "foundation/units/kwlength.h"
#include "foundation/widgets/kwcolorbutton.h"
#include "foundation/widgets/kwfontsizecombo.h"
#include "foundation/widgets/kwnumberfield.h"
#include "foundation/widgets/kwpointstylecombo.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFontComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QVBoxLayout>

namespace {

// The one flag sets both weight and slant, so the letter looks like what the button does: true
// gives an upright bold face, false a slanted one of normal weight. The button is checkable
// because load and save use its checked state as the font's bold or italic setting.
QPushButton *fontStyleButton(const QString &text, const QString &tip, bool bold, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setCheckable(true);
    button->setFixedSize(27, 23);
    QFont face(QStringLiteral("Times New Roman"), 13);
    face.setWeight(bold ? QFont::Bold : QFont::Normal);
    face.setItalic(!bold);
    button->setFont(face);
    button->setToolTip(tip);
    return button;
}

// Qt makes radio buttons with the same parent exclusive. The three modes all get the dialog as
// parent, so checking one unchecks the others without a QButtonGroup; another radio button made
// directly on the dialog would join them.
QRadioButton *modeButton(const QString &name, const QString &text, const QString &tip,
                         QWidget *parent)
{
    auto *button = new QRadioButton(text, parent);
    button->setObjectName(name);
    button->setToolTip(tip);
    return button;
}

} // namespace

KwAnnotatedPointProperties::KwAnnotatedPointProperties(QWidget *parent) : KwCheckedDialog(parent)
{
    setObjectName(QStringLiteral("KwAnnotatedPointProperties"));
    setWindowTitle(tr("Marked Point Properties"));
    resize(328, 209);

    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("text"));
    m_textPlain = modeButton(QStringLiteral("textPlain"), tr("Plain Text"),
                             tr("Interpret text as simple text"), this);
    m_textEquation = modeButton(QStringLiteral("textEquation"), tr("Equation"),
                                tr("Interpret text as an equation"), this);
    m_textAutoquate = modeButton(QStringLiteral("textAutoquate"), tr("Automatic"),
                                 tr("Automatically find simple text and equations"), this);

    auto *mark = new QGroupBox(tr("Mark"), this);
    mark->setObjectName(QStringLiteral("groupBox"));
    m_pointStyle = new KwPointStyleCombo(mark);
    m_pointStyle->setObjectName(QStringLiteral("pointStyle"));
    auto *sizeLabel = new QLabel(tr("Size"), mark);
    sizeLabel->setObjectName(QStringLiteral("label"));
    m_pointSize = new QSlider(Qt::Horizontal, mark);
    m_pointSize->setObjectName(QStringLiteral("pointSize"));
    m_pointSize->setRange(0, 30);
    m_pointSize->setPageStep(2);
    m_pointSize->setTickPosition(QSlider::TicksAbove);
    m_pointSize->setTickInterval(2);
    m_pointSize->setToolTip(tr("Size of arrow on line"));

    m_fontName = new QFontComboBox(this);
    m_fontName->setObjectName(QStringLiteral("FontName"));
    m_fontName->setToolTip(tr("Font name"));
    m_fontSize = new KwFontSizeCombo(this);
    m_fontSize->setObjectName(QStringLiteral("FontSize"));
    // load writes the size with setEditText, which needs the combo's line edit.
    m_fontSize->setEditable(true);
    KwNumberField::markPoints(m_fontSize, tr("Font size"), 0.0, false, 1000.0);
    m_fontSize->setToolTip(tr("Font size"));
    m_bold = fontStyleButton(tr("B"), tr("Bold font"), true, this);
    m_bold->setObjectName(QStringLiteral("Bold"));
    m_italic = fontStyleButton(tr("i"), tr("Italic font"), false, this);
    m_italic->setObjectName(QStringLiteral("Italic"));
    m_fontColor = new KwColorButton(this);
    m_fontColor->setObjectName(QStringLiteral("FontColor"));
    m_fontColor->setToolTip(tr("Font color"));

    auto *setAsDefaultButton = new QPushButton(tr("Set As Default"), this);
    setAsDefaultButton->setObjectName(QStringLiteral("setAsDefault"));
    setAsDefaultButton->setToolTip(tr("Set the current properties as a default for future figures "));
    auto *buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel,
                                           Qt::Vertical, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));

    auto *markLayout = new QVBoxLayout(mark);
    markLayout->setSpacing(6);
    markLayout->setContentsMargins(11, 11, 11, 11);
    markLayout->addWidget(m_pointStyle);
    auto *sizeRow = new QHBoxLayout;
    sizeRow->addWidget(sizeLabel);
    sizeRow->addWidget(m_pointSize);
    markLayout->addLayout(sizeRow);

    auto *modes = new QVBoxLayout;
    modes->addWidget(m_textPlain);
    modes->addWidget(m_textEquation);
    modes->addWidget(m_textAutoquate);
    auto *middle = new QHBoxLayout;
    middle->addLayout(modes);
    middle->addWidget(mark);

    auto *fontRow = new QHBoxLayout;
    fontRow->addWidget(m_fontSize);
    fontRow->addWidget(m_bold);
    fontRow->addWidget(m_italic);
    fontRow->addWidget(m_fontColor);
    auto *fontGroup = new QVBoxLayout;
    fontGroup->addWidget(m_fontName);
    fontGroup->addLayout(fontRow);

    auto *edit = new QVBoxLayout;
    edit->addWidget(m_text);
    edit->addLayout(middle);
    edit->addLayout(fontGroup);

    auto *buttons = new QVBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch(1);
    buttons->addWidget(setAsDefaultButton);
    buttons->addStretch(1);
    buttons->addWidget(buttonBox);

    // Constructed on the dialog, so it becomes the top layout. The nested layouts have no parent
    // until they are added, and through this one they come to manage the dialog's widgets.
    auto *columns = new QHBoxLayout(this);
    columns->setSpacing(6);
    columns->setContentsMargins(11, 11, 11, 11);
    columns->addLayout(edit);
    columns->addLayout(buttons);

    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(setAsDefaultButton, &QPushButton::clicked, this,
            &KwAnnotatedPointProperties::setAsDefault);
}

void KwAnnotatedPointProperties::load(const KwEditDataAnnotatedPoint &r)
{
    m_pointSize->setValue(r.size());
    m_text->setText(r.text());
    const QFont font = r.font();
    m_fontName->setCurrentFont(font);
    m_fontSize->setEditText(numberToText(font.pointSize()));
    m_bold->setChecked(font.bold());
    m_italic->setChecked(font.italic());
    m_fontColor->setColor(r.fontColor());
    // A mode other than 0, 1 or 2 changes no button. On a dialog not yet loaded none is checked,
    // and save then leaves the record's mode as it is.
    if (r.mode() == 2)
        m_textAutoquate->setChecked(true);
    else if (r.mode() == 0)
        m_textPlain->setChecked(true);
    else if (r.mode() == 1)
        m_textEquation->setChecked(true);
    // The mark is looked up by its item data, not by its row. findData gives -1 for a mark the
    // combo does not list, which selects nothing, and save then stores 0.
    m_pointStyle->setCurrentIndex(m_pointStyle->findData(r.centreMark()));
}

void KwAnnotatedPointProperties::save(KwEditDataAnnotatedPoint &r)
{
    r.setSize(m_pointSize->value());
    r.setText(m_text->text());
    QFont font = m_fontName->currentFont();
    // A bare number is in points; a unit suffix converts.
    KwLength size(KwLength::Points);
    size.fromText(m_fontSize->currentText());
    // QFont refuses a point size of zero or less, so such a size is passed over and the font keeps
    // the one it came with from the font combo. A typed 12 is 12 points and is applied.
    if (size.points() > 0.0)
        font.setPointSizeF(size.points());
    font.setBold(m_bold->isChecked());
    font.setItalic(m_italic->isChecked());
    r.setFont(font);
    r.setFontColor(m_fontColor->color());
    if (m_textPlain->isChecked())
        r.setMode(0);
    else if (m_textEquation->isChecked())
        r.setMode(1);
    else if (m_textAutoquate->isChecked())
        r.setMode(2);
    r.setCentreMark(m_pointStyle->currentIndex() < 0 ? 0 : m_pointStyle->currentData().toInt());
    // Comes after the setters, so that the defaults are taken from a record that already holds the
    // new values. Clearing the flag keeps a later save from storing defaults again without another
    // press.
    if (m_setAsDefault) {
        r.saveDefaults();
        m_setAsDefault = false;
    }
}

// Only notes the request, since the record is not at hand until save receives it; pressing twice
// does the same as once. The beep is the sign that the press was taken.
void KwAnnotatedPointProperties::setAsDefault()
{
    m_setAsDefault = true;
    KwDialogs::instance()->beep();
}
