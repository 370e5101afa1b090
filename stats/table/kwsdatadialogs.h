#pragma once

#include <QtCore/QString>

#include <functional>

class QWidget;

// The two dialogs the data table opens but does not own: the column formula dialog and
// the data generator dialog. The generator pages install them; until then none is
// installed, the "=" key types an ordinary "=" and the generator commands do nothing
// (the pane's generator buttons are disabled and say why).
namespace KwSDataDialogs {

// What the column formula dialog edits: the label shown beside the field ("A ="), the
// formula and the "Formula Column" box. The runner returns true on OK.
struct FormulaRequest
{
    QString label;
    QString formula;
    bool formulaColumn = false;
};
using FormulaDialog = std::function<bool(QWidget *parent, FormulaRequest &request)>;

// What the data generator dialog is started with (start code 0 distributions,
// 1 bivariate, 2 time series, 3 dice rolls, 4 sinusoidal; the column offered, -1 for
// none; the regression model of the first complete data set) and what it gives back on
// OK: a formula and the column it fills.
struct GeneratorRequest
{
    int startCode = 0;
    int column = -1;
    int regressionModel = 0;
    QString formula;
};
using GeneratorDialog = std::function<bool(QWidget *parent, GeneratorRequest &request)>;

void setFormulaDialog(FormulaDialog dialog);
void setGeneratorDialog(GeneratorDialog dialog);
bool hasFormulaDialog();
bool hasGeneratorDialog();
// False without an installed dialog.
bool runFormulaDialog(QWidget *parent, FormulaRequest &request);
bool runGeneratorDialog(QWidget *parent, GeneratorRequest &request);

} // namespace KwSDataDialogs
