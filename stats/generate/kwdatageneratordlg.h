#pragma once

#include "shell/properties/kwtreeproperties.h"

#include <QtCore/QString>

// The data generator dialog: sixteen generator pages under the headings "Discrete" and
// "Continuous", opened on the page of a start code (0 Normal, 1 bivariate, 2 time
// series, 3 dice, 4 sinusoidal; any other Normal). The result is read from the page
// that is current when asked.
class KwDataGeneratorDlg : public KwTreeProperties
{
    Q_OBJECT

public:
    KwDataGeneratorDlg(int startPage, int column, int regressionModel, QWidget *parent = nullptr);

public slots:
    void setAsDefault() override;
    // The current page's formula; empty on a heading page or without a current page.
    QString getFormulaString();
    // The current page's column; -1 on a heading page or without a current page.
    int getColumn();
};
