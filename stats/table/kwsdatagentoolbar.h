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

    // The form's widgets, by the names the form gives them.
    QVBoxLayout *verticalLayout_2() const { return m_verticalLayout_2; }
    QVBoxLayout *verticalLayout() const { return m_verticalLayout; }
    QHBoxLayout *horizontalLayout() const { return m_horizontalLayout; }
    QGridLayout *gridLayout() const { return m_gridLayout; }
    QPushButton *generatePDFButton() const { return m_generatePDFButton; }
    QPushButton *generateBivariateButton() const { return m_generateBivariateButton; }
    QPushButton *generateSinusoidalButton() const { return m_generateSinusoidalButton; }
    QPushButton *generateTimeSeriesButton() const { return m_generateTimeSeriesButton; }
    QPushButton *generateDiceRollsButton() const { return m_generateDiceRollsButton; }
    QPushButton *highlightButton() const { return m_highlightButton; }
    QPushButton *reuseFormulaButton() const { return m_reuseFormulaButton; }
    QPushButton *maskButton() const { return m_maskButton; }

signals:
    void highlight();
    void mask();
    void generatePDF();
    void generateBivariate();
    void generateTimeSeries();
    void generateDiceRolls();
    void generateSinusoidal();
    void reuseFormula();

private:
    // The buttons, one row each: what makes them and where they go.
    struct ButtonRow;
    static const ButtonRow buttonRows[];

    QVBoxLayout *m_verticalLayout_2 = nullptr;
    QVBoxLayout *m_verticalLayout = nullptr;
    QHBoxLayout *m_horizontalLayout = nullptr;
    QGridLayout *m_gridLayout = nullptr;
    QPushButton *m_generatePDFButton = nullptr;
    QPushButton *m_generateBivariateButton = nullptr;
    QPushButton *m_generateSinusoidalButton = nullptr;
    QPushButton *m_generateTimeSeriesButton = nullptr;
    QPushButton *m_generateDiceRollsButton = nullptr;
    QPushButton *m_highlightButton = nullptr;
    QPushButton *m_reuseFormulaButton = nullptr;
    QPushButton *m_maskButton = nullptr;
};
