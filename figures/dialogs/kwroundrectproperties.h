#pragma once

#include <QtWidgets/QDialog>

class KwEditDataRoundRect;
class QLineEdit;
class QPushButton;

// "Rounded Rectangle Properties": the corner radius as a length in the measurement unit,
// and "Set As Default", which store turns into the record's saved default.
class KwRoundRectProperties : public QDialog
{
    Q_OBJECT

public:
    explicit KwRoundRectProperties(QWidget *parent = nullptr);

    void fill(const KwEditDataRoundRect *record);
    // The radius read back as a length; the default saved when it was asked for.
    void store(KwEditDataRoundRect *record);

    QLineEdit *radiusEdit() const { return m_radius; }
    QPushButton *setAsDefaultButton() const { return m_setAsDefault; }
    bool isDefaultRequested() const { return m_defaultRequested; }

private:
    QLineEdit *m_radius;
    QPushButton *m_setAsDefault;
    bool m_defaultRequested = false;
};
