/*
 * Offers the list of unit words as plain text beside a short explanation, and replaces the stored
 * list with the edited text. KwEOptionMapping converts in both directions, so this code does not
 * depend on how the list is kept.
 */
#include "equation/dialogs/options/kweoptionsunits.h"

#include "equation/dialogs/options/kweoptionmapping.h"
#include "equation/dialogs/kwedialogform.h"
#include "equation/options/kweoptions.h"

#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>

using namespace KwEDialogForm;

KwEOptionsUnits::KwEOptionsUnits(KwEOptions *options, QWidget *parent)
    : KwEOptionsPage(options, parent)
{
    setUpForm("KwEOptionsUnits", QSize(430, 269), tr("KwEOptionsUnits"));
    QBoxLayout *outer = horizontal("horizontalLayout", this);
    auto *group = named(new QGroupBox(tr("Units"), this), "groupBox");
    QBoxLayout *inside = vertical("verticalLayout", group);
    m_units = named(new QPlainTextEdit(group), "units");
    inside->addWidget(m_units);
    outer->addWidget(group);
    auto *note = named(new QLabel(tr("Anything listed here will be detected as a unit and will be "
                                     "displayed using the units settings."),
                                  this),
                       "label");
    // Lets the explanation break into several lines; otherwise its full length would set the width
    // of the page.
    note->setWordWrap(true);
    outer->addWidget(note);
}

void KwEOptionsUnits::updateWidgets()
{
    // Overwrites whatever is in the box, including edits that have not been stored.
    if (m_options)
        m_units->setPlainText(KwEOptionMapping::unitsListToText(m_options->unitsList()));
}

void KwEOptionsUnits::updateOptions()
{
    // The box holds the complete list, so a word removed from it is removed from the record as
    // well.
    if (m_options)
        m_options->setUnitsList(KwEOptionMapping::unitsTextToList(m_units->toPlainText()));
}
