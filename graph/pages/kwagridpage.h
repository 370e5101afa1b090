#pragma once

#include "graph/pages/kwpagecontrols.h"
#include "shell/properties/kwpropertiespage.h"

class KwOptionPlane5;
class KwPointStyleCombo;
class QCheckBox;
class QLineEdit;
class QRadioButton;
class QSlider;

// The "Grid" page of a 2-D plane: lines or dots, the four line pens, the major and minor
// dots, and the polar grid with its ray count. "Lines", "Points" and "Polar Grid" store
// and reload the page at once, so the controls they govern follow; "Show Grid" is not
// wired, and the controls follow it at the next update. It edits the plane's grid options
// (not owned; null: nothing is loaded or stored); the 3-D fields stay as they are.
class KwAGridPage : public KwPropertiesPage
{
    Q_OBJECT

public:
    explicit KwAGridPage(KwOptionPlane5 *options, QWidget *parent = nullptr);
    ~KwAGridPage() override;

public slots:
    void update() override;
    void updateWidgets() override;
    void updateAxes();

private:
    struct DotControls
    {
        KwPointStyleCombo *style = nullptr;
        QSlider *size = nullptr;
        KwColorButton *colour = nullptr;
    };

    KwOptionPlane5 *m_options = nullptr;
    QCheckBox *m_showGrid = nullptr;
    QRadioButton *m_lines = nullptr;
    QRadioButton *m_points = nullptr;
    // x major, x minor, y major, y minor.
    KwPenControls m_pens[4];
    DotControls m_major;
    DotControls m_minor;
    QCheckBox *m_polarGrid = nullptr;
    QLineEdit *m_polarRays = nullptr;
};
