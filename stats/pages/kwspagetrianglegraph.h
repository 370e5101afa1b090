#pragma once

#include "shell/properties/kwpropertiespage.h"

#include <memory>

class KwOptionStat3;
class KwPenControls;
class QLineEdit;

// The "Triangle Graph" page: the pen of the grid lines and the descriptions of the
// three axes, held in the plane options of the graph. The options are not owned (null:
// nothing is loaded or stored).
class KwSPageTriangleGraph : public KwPropertiesPage
{
    Q_OBJECT

public:
    explicit KwSPageTriangleGraph(KwOptionStat3 *options, QWidget *parent = nullptr);
    ~KwSPageTriangleGraph() override;

public slots:
    void update() override;
    void updateWidgets() override;
    virtual void updateData();

private:
    KwOptionStat3 *m_options = nullptr;
    std::unique_ptr<KwPenControls> m_pen;
    QLineEdit *m_axes[3] = {};
};
