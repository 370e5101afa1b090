/*
 * Assembles the equation option pages into a tree dialog and runs it as a transaction. All pages
 * receive the same KwEOptions pointer, so they work on one record; edit() makes that record a
 * private copy and assigns it back on acceptance.
 */
#include "equation/dialogs/kwequationpreferencestree.h"

#include "equation/dialogs/options/kweoptionsfontpage.h"
#include "equation/dialogs/options/kweoptionslogicpage.h"
#include "equation/dialogs/options/kweoptionsmacrospage.h"
#include "equation/dialogs/options/kweoptionsmatixpage.h"
#include "equation/dialogs/options/kweoptionsstylepage.h"
#include "equation/dialogs/options/kweoptionsunits.h"
#include "equation/dialogs/options/kweoptionsvectorpage.h"
#include "equation/options/kweoptions.h"
#include "foundation/seams/kwdialogs.h"

#include <QtWidgets/QPushButton>

KwEquationPreferencesTree::KwEquationPreferencesTree(KwEOptions *options, QWidget *parent)
    : KwTreeProperties(true, parent),
      m_options(options)
{
    setWindowTitle(tr("Equation Options"));
    m_fontPage = new KwEOptionsFontPage(options);
    addPage(tr("Fonts"), m_fontPage);
    addPage(tr("Vectors"), new KwEOptionsVectorPage(options));
    addPage(tr("Styles"), new KwEOptionsStylePage(options));
    addPage(tr("Logic Symbols"), new KwEOptionsLogicPage(options));
    addPage(tr("Units"), new KwEOptionsUnits(options));
    addPage(tr("Matrix"), new KwEOptionsMatixPage(options));
    addPage(tr("Shortcuts"), new KwEOptionsMacrosPage(options));
    showPage(m_fontPage);
}

void KwEquationPreferencesTree::setAsDefault()
{
    // Takes in what is still only in the current page's controls; saving first would leave those
    // edits out of the defaults.
    updateDefaultsOfCurrentPage();
    if (m_options)
        m_options->saveSettings(QStringLiteral("Default Equation Options"));
    KwDialogs::instance()->beep();
}

bool KwEquationPreferencesTree::edit(KwEOptions &options)
{
    // Declared before the dialog so that it is destroyed after it: the pages hold a pointer to
    // this copy.
    KwEOptions copy(options);
    KwEquationPreferencesTree dialog(&copy);
    dialog.applyButton()->hide();
    if (KwDialogs::instance()->exec(&dialog) != QDialog::Accepted)
        return false;
    options = copy;
    // Inverted after the assignment, since the assignment could overwrite a marker changed
    // earlier.
    options.setRefreshToggle(!options.refreshToggle());
    return true;
}
