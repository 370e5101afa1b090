/*
 * Supplies three callbacks that each build a dialog on the stack, run it modally and report
 * whether it was accepted. They capture nothing from the installer, so they stay valid after it
 * returns.
 */
#include "stats/pages/kwsstatgraphdialogs.h"

#include "stats/pages/kwsgraphoptionsdlg.h"
#include "stats/pages/kwsgraphselectdlg.h"
#include "stats/pages/kwsgraphtitledlg.h"
#include "stats/window/kwsgraphdialogs.h"

#include "foundation/seams/kwdialogs.h"

#include <QtWidgets/QPushButton>

void installStatGraphDialogs()
{
    KwSGraphDialogs::setTypeChooser([](QWidget *parent, KwStatData3 *, KwSGraphDialogs::TypeRequest &request) {
        KwSGraphSelectDlg dialog(parent);
        dialog.setSelectedType(request.type());
        dialog.updateButtons();
        if (request.setAsDefault) {
            // The handler is captured by value, so the connection holds its own copy. It runs
            // whenever the dialog emits the signal, whether or not the dialog is accepted later.
            auto setAsDefault = request.setAsDefault;
            QObject::connect(&dialog, qOverload<KwSGraphType>(&KwSGraphSelectDlg::setAsDefault), &dialog,
                             [setAsDefault](KwSGraphType type) { setAsDefault(type); });
        } else {
            // Without a handler the button would have no effect, so it is disabled.
            dialog.setAsDefaultButton()->setEnabled(false);
        }
        // On cancel the request keeps the type it came with.
        if (KwDialogs::instance()->exec(&dialog) != QDialog::Accepted)
            return false;
        request.setType(dialog.selectedType());
        return true;
    });
    KwSGraphDialogs::setOptionsDialog([](QWidget *parent, KwStatData3 *data, KwUndoStack *undo,
                                         const KwSGraphDialogs::OptionsRequest &request) {
        KwSGraphOptionsDlg dialog(data, request.region(), request.dataSet(), request.sector(), parent);
        dialog.setUndoStack(undo);
        return KwDialogs::instance()->exec(&dialog) == QDialog::Accepted;
    });
    KwSGraphDialogs::setTitleDialog([](QWidget *parent, KwStatData3 *data, int region) {
        KwSGraphTitleDlg dialog(data, region, parent);
        return KwDialogs::instance()->exec(&dialog) == QDialog::Accepted;
    });
}
