#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

// One variable of a graph (x, y, z, r, t, th, ph): its current value as a number text,
// the range and step of its slider and animation, and how plotting marks its point.
class KwVariable : public QObject
{
    Q_OBJECT

public:
    enum DisplayMode { Normal = 0, AddDot = 1, UpToDot = 2, JustDot = 3, FromDot = 4 };

    explicit KwVariable(QObject *parent = nullptr);
    ~KwVariable() override;

    QString name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    QString valueText() const { return m_value; }
    void setValueText(const QString &text) { m_value = text; }
    double numericValue() const;
    int displayMode() const { return m_displayMode; }
    void setDisplayMode(int mode) { m_displayMode = mode; }
    double minimum() const { return m_minimum; }
    void setMinimum(double minimum) { m_minimum = minimum; }
    double maximum() const { return m_maximum; }
    void setMaximum(double maximum) { m_maximum = maximum; }
    double increment() const { return m_increment; }
    void setIncrement(double increment) { m_increment = increment; }
    bool isDescending() const { return m_descending; }

    // The value at slider position: minimum + position x increment.
    void setFromSlider(int position);
    // Range ends rounded down to whole steps.
    void setRangeSnapped(double low, double high, double step);
    // One animation step; with bounce the direction turns at the ends, without it the
    // value starts again at the minimum.
    void animateStep(bool bounce);

private:
    QString m_value = QStringLiteral("0");
    int m_displayMode = Normal;
    double m_minimum = -10.0;
    double m_maximum = 10.0;
    double m_increment = 0.25;
    QString m_name;
    bool m_descending = false;
};
