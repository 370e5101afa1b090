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
class FormulaRequest
{
public:
    const QString &label() const { return m_label; }
    void setLabel(const QString &value) { m_label = value; }
    const QString &formula() const { return m_formula; }
    void setFormula(const QString &value) { m_formula = value; }
    bool isFormulaColumn() const { return m_formulaColumn; }
    void setFormulaColumn(bool value) { m_formulaColumn = value; }

private:
    QString m_label;
    QString m_formula;
    bool m_formulaColumn = false;
};
using FormulaDialog = std::function<bool(QWidget *parent, FormulaRequest &request)>;

// What the data generator dialog is started with (start code 0 distributions,
// 1 bivariate, 2 time series, 3 dice rolls, 4 sinusoidal; the column offered, -1 for
// none; the regression model of the first complete data set) and what it gives back on
// OK: a formula and the column it fills.
class GeneratorRequest
{
public:
    int startCode() const { return m_startCode; }
    void setStartCode(int value) { m_startCode = value; }
    int column() const { return m_column; }
    void setColumn(int value) { m_column = value; }
    int regressionModel() const { return m_regressionModel; }
    void setRegressionModel(int value) { m_regressionModel = value; }
    const QString &formula() const { return m_formula; }
    void setFormula(const QString &value) { m_formula = value; }

private:
    int m_startCode = 0;
    int m_column = -1;
    int m_regressionModel = 0;
    QString m_formula;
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
