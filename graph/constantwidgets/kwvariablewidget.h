#pragma once

#include "graph/constantwidgets/kwconstantpanel.h"

#include <QtCore/QPointer>

class KwConstantSet;
class KwVariable;
class QLabel;
class QLineEdit;
class QSlider;
class QToolButton;

// The panel of one variable of a graph's constant set (x, y, z, r, t or theta): its
// value, a slider over its range in whole increments, the five ways the graph shows the
// variable's point on the function, and the button that animates it. While the set
// animates, the value box and the slider no longer write the variable; the set's ticks
// show the moving value.
class KwVariableWidget : public KwConstantPanel
{
    Q_OBJECT

public:
    explicit KwVariableWidget(int index, QWidget *parent = nullptr);

    void setConstantSet(KwConstantSet *set) override;
    void setLabel(const QString &text) override;
    void setGraph3D(bool is3D) override { setThreeDimensional(is3D); }
    // Only "normal" and "addDot" in 3-D, where value and slider are always usable.
    void setThreeDimensional(bool is3D);
    KwVariable *variable() const;

    QLabel *variableName;
    QLineEdit *value;
    QSlider *valueSlider;
    // In display-mode order: normal, addDot, upToDot, justDot, fromDot.
    QToolButton *modeButtons[5];
    QToolButton *animateButton;

public slots:
    void loadWidget() override;
    void animateTick(const QString &name);
    void setNormal();
    void setAddDot();
    void setUpToDot();
    void setFromDot();
    void setJustDot();
    void sliderChanged(int position);
    void moveSlider(int position);
    void sliderAction(int action);
    void animate();
    void valueChanged(const QString &text);

private:
    void setMode(int mode);
    bool animating() const;
    // Range and position of the slider for the variable's range and value.
    void placeSlider();

    QPointer<KwConstantSet> m_set;
    QPointer<KwVariable> m_variable;
    int m_index;
    bool m_sliderUpdates = true;
    bool m_threeDimensional = false;
};
