#pragma once

#include "figures/dialogs/kwfiguredialog.h"

#include <memory>

class KwBreakCombo;
class KwEditDataNumberLine;
class KwFontControls;
class KwPenControls;
class QCheckBox;
class QLineEdit;
class QRadioButton;

// "Number Line Properties": the scale's range and steps, what is shown, a free or fixed
// unit length, broken scales, the three intervals with their pens, the numbers' font and
// the drawing options of a number line. Texts are stored as typed; the figure reads them.
class KwNumberLineProperties : public KwFigureDialog
{
    Q_OBJECT

public:
    explicit KwNumberLineProperties(QWidget *parent = nullptr);
    ~KwNumberLineProperties() override;

    void load(const KwEditDataNumberLine &record);
    void save(KwEditDataNumberLine &record);

public slots:
    // breakStyle with allowBroken, scale with fixed.
    void updateEnabled();

private:
    QLineEdit *m_min, *m_max, *m_minor, *m_major, *m_scale;
    QCheckBox *m_showTicks, *m_showScale, *m_showAxis, *m_showNegativeArrow, *m_showPositiveArrow;
    QRadioButton *m_free, *m_fixed;
    QCheckBox *m_allowBroken;
    KwBreakCombo *m_breakStyle;
    QLineEdit *m_function[3];
    std::unique_ptr<KwPenControls> m_pens[3];
    std::unique_ptr<KwFontControls> m_font;
    QCheckBox *m_offsetLines, *m_useBrackets, *m_reverseAxis;
};
