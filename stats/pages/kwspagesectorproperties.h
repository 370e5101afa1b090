#pragma once

#include "shell/properties/kwpropertiespage.h"

class KwColorButton;
class KwOptionStat3;
class KwShadeStyleCombo;
class QSlider;

// The "Sector Color" page of one pie sector or divided-bar rectangle (numbered from 0):
// its fill style, colour and opacity, the alpha of the fill colour. Sector brushes belong
// to data set 1, the only one these graphs draw. The options are not owned (null:
// nothing is loaded or stored).
class KwSPageSectorProperties : public KwPropertiesPage
{
    Q_OBJECT

public:
    KwSPageSectorProperties(KwOptionStat3 *options, int sector, QWidget *parent = nullptr);

public slots:
    void update() override;
    void updateWidgets() override;
    virtual void updateData();

private:
    KwOptionStat3 *m_options = nullptr;
    int m_sector = 0;
    KwShadeStyleCombo *m_brushStyle = nullptr;
    KwColorButton *m_brushColor = nullptr;
    QSlider *m_brushOpacity = nullptr;
};
