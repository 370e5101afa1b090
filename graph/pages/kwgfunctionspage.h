#pragma once

#include "graph/pages/kwgfunctionlistpage.h"
#include "graph/pages/kwpagecontrols.h"

#include <QtCore/QVector>

class KwOptionFunction4Fields;

class QLineEdit;

// The "Function Properties" page of the graph properties dialog (2-D and 3-D): the
// function list with every line a record (an empty line an empty function), the
// equation preview, the line, point, derivative and display settings of the selected
// function, the shading of inequations and the plane's angle unit. Every store writes
// into the graph model at once; the list text is written back only when the records
// give another text than the one the page last wrote.
class KwGFunctionsPage : public KwGFunctionListPage
{
    Q_OBJECT

public:
    explicit KwGFunctionsPage(KwGraph *graph, QWidget *parent = nullptr);
    ~KwGFunctionsPage() override;

public slots:
    void update() override;
    void updateWidgets() override;
    // The controls into default function record min(selection, 9) and the shading
    // defaults; the records themselves stay.
    void updateDefaults() override;
    void setDefaultFocus() override;
    void updateGraph();
    void updateWidgetsFromSelected(int index);
    void updateSelectedFromWidgets(int unused);
    void updateSelectedFromWidgets();
    void updateWidgetsFromShading();
    void updateShadingFromWidgets();

protected:
    void paintEvent(QPaintEvent *event) override;
    void selectionMoved() override;

private:
    struct Flag
    {
        QCheckBox *box;
        bool (KwOptionFunction4Fields::*field)() const;
        void (KwOptionFunction4Fields::*setField)(bool);
    };

    void fillFunctionText();
    void storeControls(KwOptionFunction4 &options) const;
    void storeAndRefresh();

    QString m_lastFunctionText;
    QVector<Flag> m_flags;
    QCheckBox *m_plotAsPoints = nullptr;
    QLineEdit *m_pointDelta = nullptr;
    KwPenControls m_firstDerivative;
    KwPenControls m_secondDerivative;
};
