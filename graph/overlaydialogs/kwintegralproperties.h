#pragma once

#include "graph/pages/kwpagecontrols.h"

#include "foundation/widgets/kwcheckeddialog.h"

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
class KwIntegralProperties : public KwCheckedDialog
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
    QComboBox *firstFunction() const { return m_firstFunction; }
    QComboBox *secondFunction() const { return m_secondFunction; }
    QLineEdit *lowBound() const { return m_lowBound; }
    QLineEdit *highBound() const { return m_highBound; }
    QPushButton *swapFunctionsButton() const { return m_swapFunctionsButton; }
    QPushButton *swapBoundsButton() const { return m_swapBoundsButton; }
    QFrame *frame() const { return m_frame; }
    QCheckBox *showArea() const { return m_showArea; }
    // Indexed by render type.
    QRadioButton *styles[RenderTypeCount];
    QLineEdit *divisions() const { return m_divisions; }
    KwShadeStyleCombo *shadeStyle() const { return m_shadeStyle; }
    KwColorButton *shadeColor() const { return m_shadeColor; }
    QSlider *shadeOpacity() const { return m_shadeOpacity; }
    const KwPenControls &pen() const { return m_pen; }
    // No rotation, about the x axis, about the y axis.
    QRadioButton *rotations[RotationCount];
    QCheckBox *showEndCaps() const { return m_showEndCaps; }
    QPushButton *setAsDefaultButton() const { return m_setAsDefaultButton; }
    QDialogButtonBox *buttonBox() const { return m_buttonBox; }

private:
    KwIntegralFunction *entry() const;
    void showIntegral(const KwIntegralFunction &shown);
    void enableSwapFunctions();

    KwGraphScene *m_graph;
    int m_index;

private:
    QComboBox *m_firstFunction;
    QComboBox *m_secondFunction;
    QLineEdit *m_lowBound;
    QLineEdit *m_highBound;
    QPushButton *m_swapFunctionsButton;
    QPushButton *m_swapBoundsButton;
    QFrame *m_frame;
    QCheckBox *m_showArea;
    QLineEdit *m_divisions;
    KwShadeStyleCombo *m_shadeStyle;
    KwColorButton *m_shadeColor;
    QSlider *m_shadeOpacity;
    KwPenControls m_pen;
    QCheckBox *m_showEndCaps;
    QPushButton *m_setAsDefaultButton;
    QDialogButtonBox *m_buttonBox;
};
