/*
 * Edits the chart title, the four axis titles and the legend of a statistics graph. The
 * constructor builds five sets of title controls and one of legend font controls and lays them out
 * in two columns. After that the page only moves values: updateWidgets() copies the options into
 * the controls and updateAxes() copies the controls back. The two must cover the same values and
 * use the same index for each title, or a title would be written to the wrong place.
 */
#include "stats/pages/kwatitlespage.h"

#include "stats/options/kwoptionstat3.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

namespace {

// Derives all seven names from one base: "xEnd" gives "xEnd", "xEndEqn", "xEndFontName",
// "xEndFontSize", "xEndBold", "xEndItalic" and "xEndColor".
std::unique_ptr<KwPageTitleControls> titlesControls(const QString &base)
{
    return std::make_unique<KwPageTitleControls>(base, base + QLatin1String("Eqn"), base + QLatin1String("FontName"),
                                                 base + QLatin1String("FontSize"), base + QLatin1String("Bold"),
                                                 base + QLatin1String("Italic"), base + QLatin1String("Color"));
}

// Puts the given row above the font controls by inserting it at index 0 of their layout. Titles
// and legend share this and differ only in that first row.
QGroupBox *titlesGroup(const char *name, const QString &caption, QBoxLayout *first,
                      const KwFontControls &font)
{
    QBoxLayout *column = font.stackedLayout();
    column->insertLayout(0, first);
    return pageGroup(name, caption, column);
}

QBoxLayout *titlesTextRow(const KwPageTitleControls &title)
{
    auto *row = new QHBoxLayout;
    row->addWidget(title.text());
    row->addWidget(title.equation());
    return row;
}

} // namespace

KwATitlesPage::KwATitlesPage(KwOptionStat3 *options, QWidget *parent)
    : KwPropertiesPage(parent)
    , m_options(options)
{
    setObjectName(QStringLiteral("KwATitlesPage"));
    setWindowTitle(QStringLiteral("KwATitlesPage"));
    resize(442, 368);

    // The index order set here is used by the layout, updateWidgets() and updateAxes() alike, and
    // it is not the order on screen: index 2, the y end title, stands in the right column.
    m_titles[0] = titlesControls(QStringLiteral("title"));
    m_titles[1] = titlesControls(QStringLiteral("xEnd"));
    m_titles[2] = titlesControls(QStringLiteral("yEnd"));
    m_titles[3] = titlesControls(QStringLiteral("xMid"));
    m_titles[4] = titlesControls(QStringLiteral("yMid"));
    m_showLegend = pageCheckBox("showLegend", tr("Show Legend"));
    m_legendFont = std::make_unique<KwFontControls>(QStringLiteral("legendFontName"), QStringLiteral("legendFontSize"),
                                                        QStringLiteral("legendBold"), QStringLiteral("legendItalic"),
                                                        QStringLiteral("legendColor"));
    auto *legendRow = new QHBoxLayout;
    legendRow->addWidget(m_showLegend);

    auto *left = new QVBoxLayout;
    left->addWidget(titlesGroup("groupBox", tr("Chart Title"), titlesTextRow(*m_titles[0]), m_titles[0]->font()));
    left->addWidget(titlesGroup("groupBox_2", tr("x Axis End"), titlesTextRow(*m_titles[1]), m_titles[1]->font()));
    left->addWidget(titlesGroup("groupBox_3", tr("x Axis Mid"), titlesTextRow(*m_titles[3]), m_titles[3]->font()));
    left->addStretch();
    auto *right = new QVBoxLayout;
    right->addWidget(titlesGroup("groupBox_6", tr("Legend"), legendRow, *m_legendFont));
    right->addWidget(titlesGroup("groupBox_4", tr("y Axis End"), titlesTextRow(*m_titles[2]), m_titles[2]->font()));
    right->addWidget(titlesGroup("groupBox_5", tr("y Axis Mid"), titlesTextRow(*m_titles[4]), m_titles[4]->font()));
    right->addStretch();
    // Given the page as parent, this becomes its layout, and the group boxes in both columns
    // become children of the page.
    auto *columns = new QHBoxLayout(this);
    columns->addLayout(left);
    columns->addLayout(right);
}

KwATitlesPage::~KwATitlesPage() = default;

// Stores before loading. The other way round, the load would overwrite what was typed with the old
// options.
void KwATitlesPage::update()
{
    updateAxes();
    updateWidgets();
}

void KwATitlesPage::updateWidgets()
{
    if (!m_options)
        return;
    KwOptionStat3 &o = *m_options;
    KwOptionAxis5 &x = o.plane().xOpt();
    KwOptionAxis5 &y = o.plane().yOpt();
    m_titles[0]->load(o.generalTitle(), o.generalTitleEqn(), o.generalTitleFont(), o.titleColor());
    m_legendFont->load(o.generalLegendFont(), o.legendColor());
    m_showLegend->setChecked(o.generalShowLegend());
    m_titles[1]->load(x.notateEnd(), x.notateEndEqn(), x.notateEndFont(), x.notateEndColor());
    m_titles[2]->load(y.notateEnd(), y.notateEndEqn(), y.notateEndFont(), y.notateEndColor());
    m_titles[3]->load(x.notateMid(), x.notateMidEqn(), x.notateMidFont(), x.notateMidColor());
    m_titles[4]->load(y.notateMid(), y.notateMidEqn(), y.notateMidFont(), y.notateMidColor());
}

void KwATitlesPage::updateAxes()
{
    if (!m_options)
        return;
    KwOptionStat3 &o = *m_options;
    KwOptionAxis5 &x = o.plane().xOpt();
    KwOptionAxis5 &y = o.plane().yOpt();
    // Starts from the present values and hands them to store(), so whatever store() leaves alone
    // is written back unchanged.
    QString title = o.generalTitle();
    bool titleEquation = o.generalTitleEqn();
    QFont titleFont = o.generalTitleFont();
    QColor titleColour = o.titleColor();
    m_titles[0]->store(title, titleEquation, titleFont, titleColour);
    o.setGeneralTitle(title);
    o.setGeneralTitleEqn(titleEquation);
    o.setGeneralTitleFont(titleFont);
    o.setTitleColor(titleColour);
    QFont legendFont = o.generalLegendFont();
    QColor legendColour = o.legendColor();
    m_legendFont->store(legendFont, legendColour);
    o.setGeneralLegendFont(legendFont);
    o.setLegendColor(legendColour);
    o.setGeneralShowLegend(m_showLegend->isChecked());
    // The axis titles are written straight to the axis options, ends at 1 and 2, middles at 3 and
    // 4, matching the loads in updateWidgets().
    m_titles[1]->storeEndTitle(x);
    m_titles[2]->storeEndTitle(y);
    m_titles[3]->storeMidTitle(x);
    m_titles[4]->storeMidTitle(y);
}
