#pragma once

#include "graph/pages/kwpagecontrols.h"
#include "shell/properties/kwpropertiespage.h"

class KwOptionSpace3D;
class QCheckBox;

// The "Grid 3D" page: whether grids are drawn, in which of the xy, yz and xz planes, and
// the major and minor pens of each plane's grid (the xy groups edit the x pens, yz the y
// pens, xz the z pens). "Show Grid" stores the page at once; nothing is ever disabled. It
// edits the space's grid options (not owned; null: nothing is loaded or stored).
class KwAGrid3DPage : public KwPropertiesPage
{
    Q_OBJECT

public:
    explicit KwAGrid3DPage(KwOptionSpace3D *options, QWidget *parent = nullptr);
    ~KwAGrid3DPage() override;

public slots:
    void update() override;
    void updateWidgets() override;
    void updateAxes();

private:
    KwOptionSpace3D *m_options = nullptr;
    QCheckBox *m_showGrid = nullptr;
    QCheckBox *m_showGridxy = nullptr;
    QCheckBox *m_showGridyz = nullptr;
    QCheckBox *m_showGridxz = nullptr;
    // x major, x minor, y major, y minor, z major, z minor.
    KwPenControls m_pens[6];
};
