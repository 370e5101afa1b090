#pragma once

#include "graph/pages/kwpagecontrols.h"
#include "shell/properties/kwpropertiespage.h"

#include <QtGui/QDoubleValidator>

class KwBreakCombo;
class KwOptionAxis5;
class KwOptionPlane5;
class QCheckBox;
class QLineEdit;
class QRadioButton;

// The "Scales" page of a 2-D plane: the range and tick-step texts of the x and y axes with
// their Auto boxes, logarithmic axes, free, equal-aspect or fixed scaling with the length
// of one unit, the scale font (both axes take the x axis's) and broken scales. The texts
// are stored as typed, but for an end that is no number or a negative step: those keep
// the value held, and a note says so while they stand in their box. Every Auto box and scaling button stores and reloads the page at
// once, so the boxes they govern follow. It edits the plane options given (not owned;
// null: nothing is loaded or stored).
class KwAScalesPage : public KwPropertiesPage
{
    Q_OBJECT

public:
    explicit KwAScalesPage(KwOptionPlane5 *options, QWidget *parent = nullptr);
    ~KwAScalesPage() override;

public slots:
    void update() override;
    void updateWidgets() override;
    void updateAxes();

private:
    struct RangeControls
    {
        // min, max, minor, major: the line edits and their Auto boxes.
        QLineEdit *edit[4] = {};
        QCheckBox *automatic[4] = {};
        QCheckBox *log = nullptr;
    };
    QLayout *rangeLayout(RangeControls &controls, const QString &prefix, const char *const labels[4]);
    void loadRange(const RangeControls &controls, const KwOptionAxis5 &axis, bool fixed);
    void storeRange(const RangeControls &controls, KwOptionAxis5 &axis) const;

    KwOptionPlane5 *m_options = nullptr;
    QDoubleValidator m_validator;
    RangeControls m_x;
    RangeControls m_y;
    QRadioButton *m_scalesFree = nullptr;
    QRadioButton *m_scalesEqualAspect = nullptr;
    QRadioButton *m_scalesFixed = nullptr;
    QLineEdit *m_xScale = nullptr;
    QLineEdit *m_yScale = nullptr;
    KwFontControls m_font;
    KwPageRangeNote m_note;
    QCheckBox *m_allowBroken = nullptr;
    KwBreakCombo *m_breakStyle = nullptr;
};
