#pragma once

#include "graph/pages/kwpagecontrols.h"

#include <QtWidgets/QDialog>

class KwColorButton;
class KwGraphOverlay;
class KwGraphScene;
class KwIntegralFunction;
class KwShadeStyleCombo;
class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;

// "Integral Properties": the functions, bounds, kind of sum, shading, pen and solid of
// revolution of the graph's selected integral, with the integral typeset as a preview.
class KwIntegralProperties : public QDialog
{
    Q_OBJECT

public:
    // The style buttons in the order of the render types 0 to 7.
    enum { RenderTypeCount = 8, RotationCount = 3 };

    // Edits the graph's selected integral (graph may be null; none selected: a new
    // default integral is shown and nothing is written).
    explicit KwIntegralProperties(KwGraphScene *graph, QWidget *parent = nullptr);

    // The overlay editor's entry for the selected integral; Cancel puts it back.
    static bool run(KwGraphScene *graph, KwGraphOverlay *overlay);

    // The equation source the preview typesets.
    QString previewText() const;

public slots:
    virtual void updateWidgets();
    virtual void updateOptions();
    void accept() override;
    void swapBounds();
    void swapFunctions();
    virtual void setAsDefault();

protected:
    void paintEvent(QPaintEvent *event) override;

public:
    QComboBox *firstFunction;
    QComboBox *secondFunction;
    QLineEdit *lowBound;
    QLineEdit *highBound;
    QPushButton *swapFunctionsButton;
    QPushButton *swapBoundsButton;
    QFrame *frame;
    QCheckBox *showArea;
    // Indexed by render type.
    QRadioButton *styles[RenderTypeCount];
    QLineEdit *divisions;
    KwShadeStyleCombo *shadeStyle;
    KwColorButton *shadeColor;
    QSlider *shadeOpacity;
    KwPenControls pen;
    // No rotation, about the x axis, about the y axis.
    QRadioButton *rotations[RotationCount];
    QCheckBox *showEndCaps;
    QPushButton *setAsDefaultButton;
    QDialogButtonBox *buttonBox;

private:
    KwIntegralFunction *entry() const;
    void showIntegral(const KwIntegralFunction &shown);
    void enableSwapFunctions();

    KwGraphScene *m_graph;
    int m_index;
};
