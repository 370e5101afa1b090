#pragma once

#include "stats/generate/kwsdatagenwizard.h"

class QComboBox;
class QLineEdit;
class QRadioButton;
class QSlider;

// x and y values on y = a.sin(bx + c) + d with noise; the formula goes into the x column
// and names the y column as its first argument.
class KwPageRandSinusoidal : public KwSDataGenWizard
{
    Q_OBJECT

public:
    explicit KwPageRandSinusoidal(int column, QWidget *parent = nullptr);
    ~KwPageRandSinusoidal() override;

    QString formulaText() const override;
    int targetColumn() const override;

    QLineEdit *edit(const QString &name) const;
    QRadioButton *degrees() const { return m_degrees; }
    QRadioButton *radians() const { return m_radians; }
    QSlider *noise() const { return m_noise; }
    QComboBox *columnReferencex() const { return m_columnX; }
    QComboBox *columnReferencey() const { return m_columnY; }

private:
    QLineEdit *m_lowX = nullptr;
    QLineEdit *m_highX = nullptr;
    QLineEdit *m_a = nullptr;
    QLineEdit *m_b = nullptr;
    QLineEdit *m_c = nullptr;
    QLineEdit *m_d = nullptr;
    QRadioButton *m_degrees = nullptr;
    QRadioButton *m_radians = nullptr;
    QSlider *m_noise = nullptr;
    QLineEdit *m_trials = nullptr;
    QComboBox *m_columnX = nullptr;
    QComboBox *m_columnY = nullptr;
    bool m_loadedDegrees = true;
};
