#pragma once

#include "shell/properties/kwpropertiespage.h"

class KwOptionStat3;
class QCheckBox;

// The "Link Graph" page of the horizontal and vertical link graphs: arrowheads on the
// links, one switch for the whole graph. The options are not owned (null: nothing is
// loaded or stored).
class KwSPageLinkArrow : public KwPropertiesPage
{
    Q_OBJECT

public:
    explicit KwSPageLinkArrow(KwOptionStat3 *options, QWidget *parent = nullptr);

public slots:
    void update() override;
    void updateWidgets() override;
    virtual void updateData();

private:
    KwOptionStat3 *m_options = nullptr;
    QCheckBox *m_showArrows = nullptr;
};
