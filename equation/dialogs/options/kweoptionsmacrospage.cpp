/*
 * Shows the shortcut list as editable text in one box and turns the text back into a list when the
 * page is stored. KwEOptionMapping does both conversions, so the line format is not known here.
 */
#include "equation/dialogs/options/kweoptionsmacrospage.h"

#include "equation/dialogs/options/kweoptionmapping.h"
#include "equation/dialogs/kwedialogform.h"
#include "equation/options/kweoptions.h"

#include <QtWidgets/QGroupBox>
#include <QtWidgets/QPlainTextEdit>

using namespace KwEDialogForm;

KwEOptionsMacrosPage::KwEOptionsMacrosPage(KwEOptions *options, QWidget *parent)
    : KwEOptionsPage(options, parent)
{
    setUpForm("KwEOptionsMacrosPage", QSize(539, 381), tr("KwEOptionsMacrosPage"));
    QBoxLayout *outer = vertical("verticalLayout_2", this);
    auto *group = named(new QGroupBox(tr("Shortcuts"), this), "groupBox");
    QBoxLayout *inside = vertical("verticalLayout", group);
    m_edit = named(new QPlainTextEdit(group), "plainTextEdit");
    inside->addWidget(m_edit);
    outer->addWidget(group);
}

void KwEOptionsMacrosPage::updateWidgets()
{
    // Replaces the whole text, so edits not yet stored are lost, along with the undo history.
    if (m_options)
        m_edit->setPlainText(KwEOptionMapping::macroListToText(m_options->macroList()));
}

void KwEOptionsMacrosPage::updateOptions()
{
    // The whole list is replaced, so a line deleted in the box disappears from the record too.
    if (m_options)
        m_options->setMacroList(KwEOptionMapping::macroTextToList(m_edit->toPlainText()));
}
