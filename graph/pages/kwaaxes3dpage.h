#pragma once

#include "graph/pages/kwpagecontrols.h"
#include "shell/properties/kwpropertiespage.h"

#include <memory>

class KwArrowCombo;
class KwOptionSpace3D;
class QCheckBox;

// The "Axes 3D" page: the x, y and z axes of a 3-D space (line, shown parts, end title
// with its font) and the arrow heads, which all three take from the x axis. Mid titles,
// grid, shading and view stay as they are. It edits the space options given (not owned;
// null: nothing is loaded or stored) only when it is left; no control is wired.
class KwAAxes3DPage : public KwPropertiesPage
{
    Q_OBJECT

public:
    explicit KwAAxes3DPage(KwOptionSpace3D *options, QWidget *parent = nullptr);
    ~KwAAxes3DPage() override;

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
        KwPageTitleControls title;
    };

    KwOptionSpace3D *m_options = nullptr;
    std::unique_ptr<AxisControls> m_axes[3];
    KwArrowCombo *m_arrow = nullptr;
    QCheckBox *m_showNegativeArrows = nullptr;
    QCheckBox *m_showPositiveArrows = nullptr;
};
