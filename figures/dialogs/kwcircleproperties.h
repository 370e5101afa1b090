#pragma once

#include "figures/dialogs/kwfiguredialog.h"

class KwEditDataCircle;
class KwPointStyleCombo;
class QSlider;

// "Circle Properties": the centre mark's style and size. The size slider shows the
// record's size in tenths (100 shows as 10) and stores its value times ten.
class KwCircleProperties : public KwFigureDialog
{
    Q_OBJECT

public:
    explicit KwCircleProperties(QWidget *parent = nullptr);

    void load(const KwEditDataCircle &record);
    void save(KwEditDataCircle &record) const;

public slots:
    // The shown values become the "Circle" defaults at once, OK or not.
    void setAsDefault() override;

private:
    KwPointStyleCombo *m_pointStyle;
    QSlider *m_pointSize;
};
