#pragma once

#include "figures/dialogs/kwfiguredialog.h"

#include <memory>

class KwEditDataUnitCircle;
class QCheckBox;
class QLineEdit;
class QRadioButton;

// "Unit Circle Properties": the angle as typed with its unit, the mark at the angle, the
// axis scale, and the pen and visibility of the six lines. The figure works the angle out
// of the text after save.
class KwUnitCircleProperties : public KwFigureDialog
{
    Q_OBJECT

public:
    explicit KwUnitCircleProperties(QWidget *parent = nullptr);
    ~KwUnitCircleProperties() override;

    void load(const KwEditDataUnitCircle &record);
    void save(KwEditDataUnitCircle &record);

private:
    QLineEdit *m_angle;
    QRadioButton *m_degrees;
    QRadioButton *m_radians;
    QCheckBox *m_showScale;
    QRadioButton *m_none;
    QRadioButton *m_arc;
    QRadioButton *m_sector;
    QCheckBox *m_arcArrow;
    QCheckBox *m_sineShow;
    QCheckBox *m_cosShow;
    QCheckBox *m_tanShow;
    QCheckBox *m_cotShow;
    std::unique_ptr<KwPenControls> m_linePen;
    std::unique_ptr<KwPenControls> m_arcPen;
    std::unique_ptr<KwPenControls> m_sinePen;
    std::unique_ptr<KwPenControls> m_cosPen;
    std::unique_ptr<KwPenControls> m_tanPen;
    std::unique_ptr<KwPenControls> m_cotPen;
};
