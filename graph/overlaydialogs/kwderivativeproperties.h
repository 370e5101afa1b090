#pragma once

#include "graph/pages/kwpagecontrols.h"

#include "foundation/widgets/kwcheckeddialog.h"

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
class KwDerivativeProperties : public KwCheckedDialog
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
    QComboBox *firstFunction() const { return m_firstFunction; }
    QLineEdit *at() const { return m_at; }
    QLineEdit *delta() const { return m_delta; }
    QRadioButton *tangent() const { return m_tangent; }
    QRadioButton *secant() const { return m_secant; }
    QFrame *frame() const { return m_frame; }
    const KwPenControls &pen() const { return m_pen; }
    const KwPenControls &normalPen() const { return m_normalPen; }
    QCheckBox *showTangent() const { return m_showTangent; }
    QCheckBox *showNormal() const { return m_showNormal; }
    QCheckBox *showRightAngle() const { return m_showRightAngle; }
    QPushButton *setAsDefaultButton() const { return m_setAsDefaultButton; }
    QDialogButtonBox *buttonBox() const { return m_buttonBox; }

private:
    KwTangentLine *entry() const;

    KwGraphScene *m_graph;
    int m_index;

private:
    QComboBox *m_firstFunction;
    QLineEdit *m_at;
    QLineEdit *m_delta;
    QRadioButton *m_tangent;
    QRadioButton *m_secant;
    QFrame *m_frame;
    KwPenControls m_pen;
    KwPenControls m_normalPen;
    QCheckBox *m_showTangent;
    QCheckBox *m_showNormal;
    QCheckBox *m_showRightAngle;
    QPushButton *m_setAsDefaultButton;
    QDialogButtonBox *m_buttonBox;
};
