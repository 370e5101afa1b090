/*
 * Holds two replaceable dialog callbacks for the whole program and forwards calls to them.
 */
#include "stats/table/kwsdatadialogs.h"

namespace KwSDataDialogs {

namespace {

// A function-local static is created on first use, so a dialog can be installed even during static
// initialisation elsewhere.
FormulaDialog &formulaDialog()
{
    static FormulaDialog dialog;
    return dialog;
}

GeneratorDialog &generatorDialog()
{
    static GeneratorDialog dialog;
    return dialog;
}

} // namespace

void setFormulaDialog(FormulaDialog dialog)
{
    // Replaces an earlier dialog; an empty function uninstalls it.
    formulaDialog() = std::move(dialog);
}

void setGeneratorDialog(GeneratorDialog dialog)
{
    generatorDialog() = std::move(dialog);
}

bool hasFormulaDialog()
{
    return bool(formulaDialog());
}

bool hasGeneratorDialog()
{
    return bool(generatorDialog());
}

bool runFormulaDialog(QWidget *parent, FormulaRequest &request)
{
    // Calling an empty std::function would throw, hence the test.
    return formulaDialog() ? formulaDialog()(parent, request) : false;
}

bool runGeneratorDialog(QWidget *parent, GeneratorRequest &request)
{
    return generatorDialog() ? generatorDialog()(parent, request) : false;
}

} // namespace KwSDataDialogs
