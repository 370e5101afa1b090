#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QString>

class QGroupBox;
class QRadioButton;
class QWidget;

// The "Regression Model" group of the line graph, residuals and scattergraph pages: eight
// radio buttons whose numbers are the data set's RegressionModel codes (the bivariate
// regression kinds in their order), beside the empty widget "regressionEqn" on which the
// page paints the general equation of the checked model.
class KwSRegressionModelGroup
{
    Q_DECLARE_TR_FUNCTIONS(KwSRegressionModelGroup)

public:
    enum { ModelCount = 8 };

    // Builds the group box "groupBox_2" and the placeholder; both are parented by the
    // layouts the page puts them in.
    KwSRegressionModelGroup();

    // Checks the button of model, or none for a code outside 0-7.
    void load(int model) const;
    // The code of the checked button, or held when none is checked.
    int stored(int held) const;
    // The equation-editor text of the checked model; empty when none is checked.
    QString checkedEquation() const;
    // Paints checkedEquation() at twice the default equation size, left-aligned on the
    // placeholder's left edge and centred on its middle (page coordinates).
    void paintEquation(QWidget *page) const;
    // Connects each button's released() to the page's slot updateEquation().
    void connectTo(QWidget *page) const;

    // The equation text of a model code; empty outside 0-7.
    static QString equationText(int model);

    // The group box, its buttons in model order and the equation's area.
    QGroupBox *box() const { return m_box; }
    QRadioButton *button(int model) const { return m_buttons[model]; }
    QWidget *equation() const { return m_equation; }

private:
    QGroupBox *m_box;
    QRadioButton *m_buttons[ModelCount];
    QWidget *m_equation;
};
