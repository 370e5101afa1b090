#pragma once

#include "shell/properties/kwpropertiespage.h"

class KwOptionStat3;
class QLabel;
class QSlider;

// The options page of bar and column graphs, stacked or not: the width of a bar or
// column as a share of its category (BarCol_WidthRatio, 0.01 to 0.50 on a slider of 1 to
// 50). The caller gives the page's title and the caption of the width.
class KwSPageBarColumnGraph : public KwPropertiesPage
{
    Q_OBJECT

public:
    KwSPageBarColumnGraph(KwOptionStat3 *options, const QString &title, const QString &caption,
                          QWidget *parent = nullptr);

    // The form's widgets, by the names the form gives them.
    QLabel *label() const { return m_label; }
    QSlider *width() const { return m_width; }

public slots:
    void update() override;
    void updateWidgets() override;
    virtual void updateData();

private:
    KwOptionStat3 *m_options = nullptr;

    QLabel *m_label = nullptr;
    QSlider *m_width = nullptr;
};
