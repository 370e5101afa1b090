#pragma once

#include "stats/pages/kwspagehistogram.h"

// The "Frequency Polygon" page: the histogram page's groups, axes and frequencies, and
// whether the polygon is joined to the x axis.
class KwSPageFreqPoly : public KwSPageHistogram
{
    Q_OBJECT

public:
    explicit KwSPageFreqPoly(KwOptionStat3 *options, QWidget *parent = nullptr);

public slots:
    void updateWidgets() override;
    void updateData() override;

private:
    QCheckBox *m_joinPoly = nullptr;
};
