#pragma once

#include "graph/pages/kwpagecontrols.h"
#include "shell/properties/kwpropertiespage.h"

#include <memory>

class KwArrowCombo;
class KwOptionPlane5;
class QCheckBox;
class QRadioButton;

// The "Axes" page of a 2-D plane: each axis's line and what of it is shown, the origin
// mark, the end and mid titles with their fonts, and the arrow heads, which both axes take
// from the x axis. It edits the plane options given (not owned; null: nothing is loaded
// or stored) only when it is left; no control is wired.
class KwAAxesPage : public KwPropertiesPage
{
    Q_OBJECT

public:
    explicit KwAAxesPage(KwOptionPlane5 *options, QWidget *parent = nullptr);
    ~KwAAxesPage() override;

public slots:
    void update() override;
    void updateWidgets() override;
    void updateAxes();

private:
    struct AxisControls
    {
        explicit AxisControls(const QString &prefix);
        KwPenControls pen;
        QCheckBox *showScale;
        QCheckBox *showTicks;
        QCheckBox *showAxis;
    };

    KwOptionPlane5 *m_options = nullptr;
    AxisControls m_x;
    AxisControls m_y;
    QRadioButton *m_origin[5] = {};
    // x end, y end, x mid, y mid.
    std::unique_ptr<KwPageTitleControls> m_titles[4];
    KwArrowCombo *m_arrow = nullptr;
    QCheckBox *m_showNegativeArrows = nullptr;
    QCheckBox *m_showPositiveArrows = nullptr;
};
