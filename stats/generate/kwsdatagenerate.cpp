/*
 * Connects the data table to the formula and generator dialogs by registering two callbacks. Each
 * callback fills a dialog from the request, runs it, and on acceptance copies the results back
 * into the same request.
 */
#include "stats/generate/kwsdatagenerate.h"

#include "stats/generate/kwdatageneratordlg.h"
#include "stats/generate/kwenterformuladlg.h"
#include "stats/table/kwsdatadialogs.h"

#include "foundation/seams/kwdialogs.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

void installDataGeneratorDialogs()
{
    KwSDataDialogs::setFormulaDialog([](QWidget *parent, KwSDataDialogs::FormulaRequest &request) {
        KwEnterFormulaDlg dialog(parent);
        dialog.columnLabel()->setText(request.label());
        dialog.formula()->setText(request.formula());
        dialog.forumlaColumn()->setChecked(request.isFormulaColumn());
        // Any result but Accepted returns before the request is written, so a cancelled dialog
        // leaves it as it was.
        if (KwDialogs::instance()->exec(&dialog) != QDialog::Accepted)
            return false;
        request.setFormula(dialog.formulaText());
        request.setFormulaColumn(dialog.forumlaColumn()->isChecked());
        return true;
    });
    KwSDataDialogs::setGeneratorDialog([](QWidget *parent, KwSDataDialogs::GeneratorRequest &request) {
        KwDataGeneratorDlg dialog(request.startCode(), request.column(), request.regressionModel(), parent);
        if (KwDialogs::instance()->exec(&dialog) != QDialog::Accepted)
            return false;
        // The column is copied back too, because the user may have picked another one than the
        // request named.
        request.setFormula(dialog.getFormulaString());
        request.setColumn(dialog.getColumn());
        return true;
    });
}
