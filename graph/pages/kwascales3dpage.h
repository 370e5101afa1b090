#pragma once

#include "graph/pages/kwpagecontrols.h"
#include "shell/properties/kwpropertiespage.h"

class KwOptionSpace3D;
class QCheckBox;
class QLineEdit;
class QRadioButton;

// The "Scales 3D" page: the range and tick-step texts of the x, y and z axes with their
// Auto boxes, free or equal-aspect scaling and the scale font, which all three axes take
// from the x axis. The texts are stored as typed, but for an end that is no number or a
// negative step, which keep the value held (a note says so); an Auto box disables only
// its own text.
// Every Auto box and scaling button stores and reloads the page at once. It edits the
// space options given (not owned; null: nothing is loaded or stored).
class KwAScales3DPage : public KwPropertiesPage
{
    Q_OBJECT

public:
    explicit KwAScales3DPage(KwOptionSpace3D *options, QWidget *parent = nullptr);
    ~KwAScales3DPage() override;

public slots:
    void update() override;
    void updateWidgets() override;
    void updateAxes();

private:
    KwOptionSpace3D *m_options = nullptr;
    // [axis][min, max, minor, major]
    QLineEdit *m_edit[3][4] = {};
    QCheckBox *m_automatic[3][4] = {};
    QRadioButton *m_scalesFree = nullptr;
    QRadioButton *m_scalesEqualAspect = nullptr;
    KwFontControls m_font;
    KwPageRangeNote m_note;
};
