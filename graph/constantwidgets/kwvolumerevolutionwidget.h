#pragma once

#include "graph/constantwidgets/kwconstantpanel.h"

#include <QtCore/QPointer>

class KwConstant;
class QPushButton;
class QSlider;

// The panel that turns a solid of revolution about its axis: a slider over the 36
// rotation steps held by the constant v, and a button that animates it. The constant
// set's animation timer steps v; the panel follows its ticks.
class KwVolumeRevolutionWidget : public KwConstantPanel
{
    Q_OBJECT

public:
    // The rotation steps v runs through: 0 to 36 of 10 degrees.
    static constexpr int steps = 36;

    explicit KwVolumeRevolutionWidget(int constantIndex = 6, QWidget *parent = nullptr);

    void setConstantSet(KwConstantSet *set) override;
    // The panel shows no name.
    void setLabel(const QString &) override {}
    static void setPanelColor(QWidget *widget, const QColor &colour);

    QSlider *slider() const { return m_slider; }
    QPushButton *animateButton() const { return m_animate; }
    KwConstant *constant() const;

public slots:
    void loadWidget() override;
    void animateTick(const QString &name);
    void disconnectConstantSet();
    void sliderChanged(int position);
    void animate();

private:
    // The slider over 0 to 36 at the whole part of v, without reporting the move.
    void showConstant();

    QSlider *m_slider;
    QPushButton *m_animate;
    int m_constantIndex;
    QPointer<KwConstantSet> m_set;
    QPointer<KwConstant> m_constant;
};
