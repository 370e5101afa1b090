#pragma once

#include <QtWidgets/QDialog>

class KwEditDataDimension;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

// "Dimension Properties": what the marker shows (the measurement or a text of the
// user's, in which notation), where, with which arrowheads and extension lines.
class KwDimensionProperties : public QDialog
{
    Q_OBJECT

public:
    explicit KwDimensionProperties(QWidget *parent = nullptr);

    void fill(const KwEditDataDimension *record);
    // Writes the values back; saves them as defaults when that was asked for.
    void store(KwEditDataDimension *record);

    QCheckBox *showMeasurementBox() const { return m_showMeasurement; }
    QLineEdit *infoEdit() const { return m_info; }
    QSpinBox *decimalsBox() const { return m_decimals; }
    QPushButton *setAsDefaultButton() const { return m_setAsDefault; }

private:
    QCheckBox *m_showMeasurement;
    QCheckBox *m_withUnits;
    QCheckBox *m_inLine;
    QCheckBox *m_extensionLines;
    QSpinBox *m_decimals;
    QLineEdit *m_info;
    QComboBox *m_equationMode;
    QSpinBox *m_arrowType;
    QSpinBox *m_arrowSize;
    QPushButton *m_setAsDefault;
    bool m_defaultRequested = false;
};
