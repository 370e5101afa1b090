#pragma once

#include "graph/pages/kwpagecontrols.h"
#include "shell/properties/kwpropertiespage.h"

#include <memory>

class KwOptionStat3;
class QCheckBox;

// The "Titles & Legend" page of a statistics graph: the chart title, the legend switch
// and the end and middle titles of the x and y axes, each with its font and colour; a
// title may be an equation. No control is wired: the record changes only when the page
// is stored. It edits the statistics options given (not owned; null: nothing is loaded or
// stored).
class KwATitlesPage : public KwPropertiesPage
{
    Q_OBJECT

public:
    explicit KwATitlesPage(KwOptionStat3 *options, QWidget *parent = nullptr);
    ~KwATitlesPage() override;

public slots:
    void update() override;
    void updateWidgets() override;
    void updateAxes();

private:
    KwOptionStat3 *m_options = nullptr;
    // chart title, x end, y end, x mid, y mid.
    std::unique_ptr<KwPageTitleControls> m_titles[5];
    QCheckBox *m_showLegend = nullptr;
    std::unique_ptr<KwFontControls> m_legendFont;
};
