#pragma once

#include "shell/properties/kwpropertiespage.h"

#include <memory>

class KwOptionStat3;
class KwFontControls;
class QCheckBox;
class QRadioButton;

// The "Pie (Circle) Graph" page, also used for divided bars under another title: how
// the sectors are coloured, what their labels say, angled labels, and the ancillary font
// and colour the labels are written in. The options are not owned (null: nothing is
// loaded or stored).
class KwSPagePie : public KwPropertiesPage
{
    Q_OBJECT

public:
    explicit KwSPagePie(KwOptionStat3 *options, QWidget *parent = nullptr);
    ~KwSPagePie() override;

public slots:
    void update() override;
    void updateWidgets() override;
    virtual void updateData();

private:
    KwOptionStat3 *m_options = nullptr;
    QRadioButton *m_displayType[2] = {};
    QRadioButton *m_sectorShow[3] = {};
    QCheckBox *m_angledText = nullptr;
    std::unique_ptr<KwFontControls> m_font;
};
