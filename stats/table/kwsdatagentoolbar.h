#pragma once

#include <QtWidgets/QWidget>

class QGridLayout;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

// The small bar above the data table: five data-generation buttons and the highlight,
// mask and reuse-formula buttons. Each button's press (not click) emits the signal of
// its name, so the table keeps the selection it had when the button took the focus.
class KwSDataGenToolbar : public QWidget
{
    Q_OBJECT

public:
    explicit KwSDataGenToolbar(QWidget *parent = nullptr);

    // Enables the generation buttons when a generator dialog is installed; without one
    // they are disabled and their tool tip says so.
    void updateGeneratorButtons();

    QVBoxLayout *verticalLayout_2 = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QGridLayout *gridLayout = nullptr;
    QPushButton *generatePDFButton = nullptr;
    QPushButton *generateBivariateButton = nullptr;
    QPushButton *generateSinusoidalButton = nullptr;
    QPushButton *generateTimeSeriesButton = nullptr;
    QPushButton *generateDiceRollsButton = nullptr;
    QPushButton *highlightButton = nullptr;
    QPushButton *reuseFormulaButton = nullptr;
    QPushButton *maskButton = nullptr;

signals:
    void highlight();
    void mask();
    void generatePDF();
    void generateBivariate();
    void generateTimeSeries();
    void generateDiceRolls();
    void generateSinusoidal();
    void reuseFormula();
};
