#pragma once

#include "graph/pages/kwpagecontrols.h"

#include <QtWidgets/QDialog>

class KwGraphOverlay;
class KwGraphScene;
class KwTangentLine;
class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Tangent/Secant Line Properties": the function, point of contact, dx, kind, pens and
// show flags of the graph's selected tangent, with the derivative typeset as a preview.
// The form writes into the tangent as it changes.
class KwDerivativeProperties : public QDialog
{
    Q_OBJECT

public:
    // Edits the graph's selected tangent (graph may be null; none selected: nothing).
    explicit KwDerivativeProperties(KwGraphScene *graph, QWidget *parent = nullptr);

    // The overlay editor's entry for the selected tangent; Cancel puts it back and drops
    // a pending default request.
    static bool run(KwGraphScene *graph, KwGraphOverlay *overlay);

    // The equation source the preview typesets.
    QString previewText() const;

public slots:
    void updateWidgets();
    void updateOptions();
    void accept() override;
    // The form into the tangent, the enabled state and the preview again.
    void update();
    void setAsDefault();

protected:
    void paintEvent(QPaintEvent *event) override;

public:
    QComboBox *firstFunction;
    QLineEdit *at;
    QLineEdit *delta;
    QRadioButton *tangent;
    QRadioButton *secant;
    QFrame *frame;
    KwPenControls pen;
    KwPenControls normalPen;
    QCheckBox *showTangent;
    QCheckBox *showNormal;
    QCheckBox *showRightAngle;
    QPushButton *setAsDefaultButton;
    QDialogButtonBox *buttonBox;

private:
    KwTangentLine *entry() const;

    KwGraphScene *m_graph;
    int m_index;
};
