#pragma once

#include <QtWidgets/QDialog>

class KwEditDataCircle;
class KwPointStyleCombo;
class QPushButton;
class QSpinBox;

// "Circle Properties": the centre mark's style and size. The size box shows the
// record's size in tenths (100 shows as 10).
class KwCircleProperties : public QDialog
{
    Q_OBJECT

public:
    explicit KwCircleProperties(QWidget *parent = nullptr);

    void fill(const KwEditDataCircle &record);
    void apply(KwEditDataCircle &record) const;

    KwPointStyleCombo *centreMarkBox() const { return m_centreMark; }
    QSpinBox *sizeBox() const { return m_size; }
    QPushButton *setAsDefaultButton() const { return m_setAsDefault; }

public slots:
    // The shown values become the "Circle" defaults at once.
    void setAsDefault();

private:
    KwPointStyleCombo *m_centreMark;
    QSpinBox *m_size;
    QPushButton *m_setAsDefault;
};
