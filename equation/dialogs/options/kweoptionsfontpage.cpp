/*
 * Builds the font page of the equation options and moves values between its controls and the
 * options record. updateWidgets fills the controls from the record and updateOptions writes them
 * back; both do nothing without a record. The bold and italic boxes are driven by one table, which
 * names each box and the getter and setter behind it. The family shown when the page was filled is
 * remembered, so that the record's family is replaced only when another one is displayed.
 */
#include "equation/dialogs/options/kweoptionsfontpage.h"

#include "equation/dialogs/kwedialogform.h"
#include "equation/options/kweoptions.h"
#include "foundation/number/kwnumberconversion.h"
#include "foundation/record/kwrecord.h"
#include "foundation/units/kwlength.h"
#include "foundation/widgets/kwfontsizecombo.h"
#include "foundation/widgets/kwnumberfield.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFontComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpacerItem>

#include <cmath>

namespace {
using F = KwEOptionsFields;

// One line of the modifier grid. text is translated for display; label, bold and italic are object
// names and must be unique on the page, since updateWidgets and updateOptions find the boxes by
// them. The member pointers bind each box to its option.
struct ModifierRow
{
    const char *label;
    const char *text;
    const char *bold;
    const char *italic;
    bool (F::*isBold)() const;
    void (F::*setBold)(bool);
    bool (F::*isItalic)() const;
    void (F::*setItalic)(bool);
};

// The order here is the order of the grid rows. A new modifier needs only a row here, because
// building, filling and storing all loop over this table.
const ModifierRow modifierRows[] = {
    {"label", QT_TRANSLATE_NOOP("KwEOptionsFontPage", "Variables"), "boldVariable", "italicVariable",
     &F::variablesBold, &F::setVariablesBold, &F::variablesItalic, &F::setVariablesItalic},
    {"label_2", QT_TRANSLATE_NOOP("KwEOptionsFontPage", "Greek Letters"), "boldGreek", "italicGreek",
     &F::greekBold, &F::setGreekBold, &F::greekItalic, &F::setGreekItalic},
    {"label_3", QT_TRANSLATE_NOOP("KwEOptionsFontPage", "Functions"), "boldFunctions", "italicFunctions",
     &F::functionsBold, &F::setFunctionsBold, &F::functionsItalic, &F::setFunctionsItalic},
    {"label_4", QT_TRANSLATE_NOOP("KwEOptionsFontPage", "Quoted Text"), "boldQuoted", "italicQuoted",
     &F::quoteBold, &F::setQuoteBold, &F::quoteItalic, &F::setQuoteItalic},
    {"label_5", QT_TRANSLATE_NOOP("KwEOptionsFontPage", "Units"), "boldUnits", "italicUnits",
     &F::unitsBold, &F::setUnitsBold, &F::unitsItalic, &F::setUnitsItalic},
};

}

using namespace KwEDialogForm;

KwEOptionsFontPage::KwEOptionsFontPage(KwEOptions *options, QWidget *parent)
    : KwEOptionsPage(options, parent)
{
    setUpForm("KwEOptionsFontPage", QSize(426, 352), tr("Fonts"));
    QBoxLayout *outer = vertical("verticalLayout_4", this);
    // Boxes made without a widget have no parent yet; addLayout below hands each of them to its
    // enclosing layout.
    QBoxLayout *column = vertical("verticalLayout");
    QBoxLayout *fontRow = box(QBoxLayout::LeftToRight, "horizontalLayout_2", nullptr, 2);
    auto *fontGroup = named(new QGroupBox(tr("Font"), this), "EquationFont");
    QBoxLayout *fontColumn = vertical("verticalLayout_3", fontGroup);
    QBoxLayout *choiceRow = horizontal("horizontalLayout_3");
    QBoxLayout *radios = vertical("verticalLayout_2");
    // Both radio buttons have the group box as parent, which makes them exclude each other.
    m_useCurrent = named(new QRadioButton(tr("Use Current Text Font"), fontGroup), "useCurrent");
    m_useStandard = named(new QRadioButton(tr("Use Standard Font"), fontGroup), "useStandard");
    radios->addWidget(m_useCurrent);
    radios->addWidget(m_useStandard);
    choiceRow->addLayout(radios);
    m_forceEquationsToStandard = named(new QCheckBox(tr("FORCE Equations to Standard"), fontGroup),
                                       "forceEquationsToStandard");
    m_forceEquationsToStandard->setToolTip(
        tr("Force the equation components of your entry to the standard regardless of any manually "
           "selected fonts."));
    choiceRow->addWidget(m_forceEquationsToStandard);
    fontColumn->addLayout(choiceRow);
    m_fontName = named(new QFontComboBox(fontGroup), "FontName");
    fontColumn->addWidget(m_fontName);
    QBoxLayout *sizeRow = horizontal("horizontalLayout");
    m_useStandardFontSize = named(new QCheckBox(tr("Use Standard Font Size"), fontGroup), "useStandardFontSize");
    sizeRow->addWidget(m_useStandardFontSize);
    m_fontSize = named(new KwFontSizeCombo(fontGroup), "FontSize");
    // Editable so that sizes outside the list can be typed; updateOptions must therefore cope with
    // arbitrary text.
    m_fontSize->setEditable(true);
    KwNumberField::markPoints(m_fontSize, tr("Font size"), 0.0, false, 1000.0);
    sizeRow->addWidget(m_fontSize);
    sizeRow->addItem(horizontalSpacer());
    fontColumn->addLayout(sizeRow);
    fontRow->addWidget(fontGroup);
    column->addLayout(fontRow);

    auto *modifiers = named(new QGroupBox(tr("Font Modifiers"), this), "groupBox");
    auto *grid = new QGridLayout(modifiers);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(6);
    grid->setContentsMargins(11, 11, 11, 11);
    int row = 0;
    for (const ModifierRow &m : modifierRows) {
        // tr looks texts up under this class's name, the context with which the table marks them.
        grid->addWidget(named(new QLabel(tr(m.text), modifiers), m.label), row, 0);
        grid->addWidget(named(new QCheckBox(tr("Bold"), modifiers), m.bold), row, 1);
        grid->addWidget(named(new QCheckBox(tr("Italic"), modifiers), m.italic), row, 2);
        ++row;
    }
    column->addWidget(modifiers);
    outer->addLayout(column);

    // The radio choice and the size switch reach the record at once.
    connect(m_useCurrent, &QRadioButton::clicked, this, &KwEOptionsFontPage::update);
    connect(m_useStandard, &QRadioButton::clicked, this, &KwEOptionsFontPage::update);
    // clicked is not emitted by setChecked, so filling the page in updateWidgets does not set off
    // these connections.
    connect(m_useStandardFontSize, &QCheckBox::clicked, this, &KwEOptionsFontPage::update);
}

void KwEOptionsFontPage::updateWidgets()
{
    if (!m_options)
        return;
    for (const ModifierRow &m : modifierRows) {
        // The search result is used unchecked: each name in the table must belong to a box the
        // constructor made.
        findChild<QCheckBox *>(QLatin1String(m.bold))->setChecked((m_options->*m.isBold)());
        findChild<QCheckBox *>(QLatin1String(m.italic))->setChecked((m_options->*m.isItalic)());
    }
    // Both buttons are set because an exclusive group refuses to uncheck its checked button. Going
    // from current to standard, this call has no effect and the next one makes the switch.
    m_useCurrent->setChecked(!m_options->useStandardFont());
    m_useStandard->setChecked(m_options->useStandardFont());
    m_forceEquationsToStandard->setChecked(m_options->forceEquationsToStandard());
    m_useStandardFontSize->setChecked(m_options->useStandardFontSize());
    m_fontName->setCurrentFont(m_options->font());
    m_fontName->setFontFilters(QFontComboBox::ScalableFonts);
    // Read back from the box after the font and the filter are set, as the box may show another
    // family than the record has, for instance when that font is not installed. Taking the
    // record's family instead would make such a substitute look like the user's choice.
    m_shownFamily = m_fontName->currentFont().family();
    // The size is shown as a whole number, 11.5 as 12, and updateOptions reads this text back.
    m_fontSize->setEditText(numberToText(std::round(m_options->font().pointSizeF())));
}

// Stores the modifiers and switches first, then the family, and the size last, because an unusable
// size leaves the method early and must not hold back the rest.
void KwEOptionsFontPage::updateOptions()
{
    if (!m_options)
        return;
    for (const ModifierRow &m : modifierRows) {
        (m_options->*m.setBold)(findChild<QCheckBox *>(QLatin1String(m.bold))->isChecked());
        (m_options->*m.setItalic)(findChild<QCheckBox *>(QLatin1String(m.italic))->isChecked());
    }
    m_options->setUseStandardFont(!m_useCurrent->isChecked());
    m_options->setForceEquationsToStandard(m_forceEquationsToStandard->isChecked());
    m_options->setUseStandardFontSize(m_useStandardFontSize->isChecked());
    const QString family = m_fontName->currentFont().family();
    // An unchanged box leaves the record's family alone, even if the box shows a substitute for
    // it.
    if (family != m_shownFamily) {
        // Changes a copy of the record's font, so that its size and other attributes survive the
        // new family.
        QFont font = m_options->font();
        font.setFamily(family);
        m_options->setFont(font);
    }
    KwLength size(KwLength::Points);
    size.setText(m_fontSize->currentText());
    const double points = size.points();
    // Text that gives no finite positive size keeps the stored one; setPointSizeF accepts only
    // sizes above zero.
    if (!std::isfinite(points) || points <= 0.0)
        return;
    // Only a size that the stored options read back as it is: beyond it, Save and Open
    // would give the default size.
    QFont sized = m_options->font();
    // sized was fetched after the family was stored, so it carries the new family along with the
    // new size.
    sized.setPointSizeF(points);
    if (hasSaneFontSize(sized))
        m_options->setFont(sized);
}
