#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class KwConstantSet;
class QLabel;
class QPushButton;
class QSlider;

// The animation settings of the controller: speed, range (number of steps), one way or
// reversing, solid or graded families, and the range of what is animated.
class KwConstantRangeWidget : public QWidget
{
    Q_OBJECT

public:
    explicit KwConstantRangeWidget(QWidget *parent = nullptr);

    QSlider *speedSlider() const { return m_speed; }
    QSlider *rangeSlider() const { return m_range; }
    QLabel *rangeLabel() const { return m_rangeLabel; }
    QLabel *rangeInfo() const { return m_info; }
    QPushButton *reverseButton() const { return m_reverse; }
    QPushButton *gradedButton() const { return m_graded; }

signals:
    void needUpdate();

public slots:
    void loadWidget();
    void updateSpeedSlider(int value);
    void updateRangeSlider(int value);
    void setConstantSet(KwConstantSet *set);
    void toggleReverse();
    void toggleGraded();

private:
    QLabel *m_speedLabel;
    QSlider *m_speed;
    QLabel *m_rangeLabel;
    QSlider *m_range;
    QPushButton *m_reverse;
    QPushButton *m_graded;
    QLabel *m_info;
    QPointer<KwConstantSet> m_set;
    bool m_loading = false;
};
