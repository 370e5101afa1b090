/*
 * Builds the form for one data set and copies its settings between the controls and the options. A
 * negative index loads from set 0 but stores into every set, so one visit makes the sets alike in
 * everything the page stores. Loading, storing and the graph chooser all go through shownSet,
 * which returns null when there is nothing to edit. The options decide whether values move at all,
 * while the data object supplies the title, the column lists and the graph icon.
 */
#include "stats/pages/kwspagedataset.h"

#include "stats/data/kwstatdata3.h"
#include "stats/options/kwoptionstat3.h"
#include "stats/pages/kwsgraphselectdlg.h"
#include "stats/pages/kwspagecontrols.h"

#include "graph/pages/kwpagecontrols.h"

#include "foundation/pen/kwpen.h"
#include "foundation/seams/kwdialogs.h"
#include "foundation/widgets/kwcolorbutton.h"
#include "foundation/widgets/kwlinestylecombo.h"
#include "foundation/widgets/kwlinewidthcombo.h"
#include "foundation/widgets/kwpointstylecombo.h"
#include "foundation/widgets/kwshadestylecombo.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QVBoxLayout>

namespace {

// Stored pens are repaired to 0 to 25 points when read, so a wider one would not last.
constexpr double widestPenPoints = 25.0;

// Like the other small builders here, it returns a widget without a parent; the layout it is added
// to settles its place and owner.
QLabel *centredLabel(const char *name, const QString &text)
{
    auto *label = new QLabel(text);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QSlider *pageSlider(const char *name, int minimum, int maximum)
{
    auto *slider = new QSlider(Qt::Horizontal);
    slider->setObjectName(QLatin1String(name));
    slider->setRange(minimum, maximum);
    return slider;
}

KwColorButton *colour(const char *name)
{
    auto *button = new KwColorButton;
    button->setObjectName(QLatin1String(name));
    button->setText(QString());
    return button;
}

// Returns the layout it was given, so that one can be created, spaced and kept in a single
// expression. The same margin applies to all four sides.
QBoxLayout *boxLayout(QBoxLayout *layout, int spacing, int margins)
{
    layout->setSpacing(spacing);
    layout->setContentsMargins(margins, margins, margins, margins);
    return layout;
}

} // namespace

// Without data the options are null too, so the page builds its form but neither loads nor stores.
KwSPageDataSet::KwSPageDataSet(KwStatData3 *data, int index, QWidget *parent)
    : KwSPageDataSet(data, data ? &data->options() : nullptr, index, parent)
{
}

// The two pointers are tested separately: m_options guards loading and storing, m_data guards the
// title, the column lists and the icon.
KwSPageDataSet::KwSPageDataSet(KwStatData3 *data, KwOptionStat3 *options, int index, QWidget *parent)
    : KwPropertiesPage(parent)
    , m_data(data)
    , m_options(options)
    , m_index(index)
{
    setupPageForm(this, "KwSPageDataSet", 279, 343);
    setWindowTitle(QStringLiteral("KwSPageDataSet"));

    // Data columns and point, on the left.
    auto *columns = boxLayout(new QVBoxLayout, 6, 11);
    static const char *const columnNames[3] = {"column1", "column2", "column3"};
    // The lists stay empty here and are filled further down, and only if there is data.
    for (int k = 0; k < 3; ++k) {
        m_column[k] = new QComboBox;
        m_column[k]->setObjectName(QLatin1String(columnNames[k]));
        columns->addWidget(m_column[k]);
    }
    m_pointStyle = new KwPointStyleCombo;
    m_pointStyle->setObjectName(QStringLiteral("pointStyle"));
    m_pointStyle->setMinimumWidth(70);
    m_pointSize = pageSlider("pointSize", 1, 20);
    auto *point = boxLayout(new QVBoxLayout, 6, 11);
    point->addWidget(m_pointStyle);
    point->addWidget(centredLabel("label", tr("Size")));
    point->addWidget(m_pointSize);
    point->addStretch();
    auto *left = boxLayout(new QVBoxLayout, 6, 0);
    left->addWidget(pageGroup("groupBox_2", tr("Data Columns"), columns));
    left->addWidget(pageGroup("groupBox", tr("Point"), point));

    // Line, brush and the graph kind, on the right.
    m_line = std::make_unique<KwPenControls>(QStringLiteral("lineStyle"), QStringLiteral("lineWidth"),
                                                 QStringLiteral("lineColor"));
    m_line->style()->setMinimumWidth(70);
    auto *lineLists = boxLayout(new QVBoxLayout, 2, 0);
    lineLists->addWidget(m_line->width());
    lineLists->addWidget(m_line->style());
    auto *line = boxLayout(new QHBoxLayout, 2, 2);
    line->addLayout(lineLists);
    line->addWidget(m_line->colour());

    m_brushStyle = new KwShadeStyleCombo;
    m_brushStyle->setObjectName(QStringLiteral("brushStyle"));
    // The range matches the alpha channel of a QColor, where 0 is transparent and 255 opaque, so
    // storing can use the position unscaled.
    m_brushOpacity = pageSlider("brushOpacity", 0, 255);
    auto *brushLists = boxLayout(new QVBoxLayout, 2, 0);
    brushLists->addWidget(m_brushStyle);
    brushLists->addWidget(centredLabel("label_9", tr("Opacity")));
    brushLists->addWidget(m_brushOpacity);
    brushLists->addStretch();
    m_brushColor = colour("brushColor");
    m_autoBrush = pageCheckBox("autoBrush", tr("Auto Color"));
    auto *brushColour = boxLayout(new QVBoxLayout, 2, 0);
    brushColour->addWidget(m_brushColor);
    brushColour->addWidget(m_autoBrush);
    brushColour->addStretch();
    auto *brush = boxLayout(new QHBoxLayout, 2, 2);
    brush->addLayout(brushLists);
    brush->addLayout(brushColour);

    m_graphType = new QPushButton;
    m_graphType->setObjectName(QStringLiteral("graphType"));
    m_graphType->setFixedSize(51, 51);
    m_graphType->setIconSize(QSize(48, 48));
    auto *kind = boxLayout(new QHBoxLayout, 2, 0);
    kind->addStretch();
    kind->addWidget(m_graphType);
    kind->addStretch();

    auto *right = boxLayout(new QVBoxLayout, 2, 0);
    right->addWidget(pageGroup("groupBox_3", tr("Line"), line));
    right->addWidget(pageGroup("groupBox_4", tr("Brush"), brush));
    right->addLayout(kind);

    auto *top = boxLayout(new QHBoxLayout, 6, 0);
    top->addLayout(left);
    top->addLayout(right);

    // Highlighted points.
    m_highlightLineColor = colour("highlightLineColor");
    m_highlightBrushColor = colour("highlightBrushColor");
    for (KwColorButton *button : {m_highlightLineColor, m_highlightBrushColor}) {
        button->setMinimumWidth(50);
        button->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    }
    m_highlightAutoBrush = pageCheckBox("highlightAutoBrush", tr("Auto"));
    m_highlightPointSize = pageSlider("highlightPointSize", 1, 20);
    auto *highlightLine = boxLayout(new QVBoxLayout, 2, 0);
    highlightLine->addWidget(centredLabel("label_3", tr("Line")));
    highlightLine->addWidget(m_highlightLineColor);
    auto *highlightBrush = boxLayout(new QVBoxLayout, 2, 0);
    highlightBrush->addWidget(centredLabel("label_4", tr("Brush")));
    highlightBrush->addWidget(m_highlightBrushColor);
    auto *highlightSize = boxLayout(new QVBoxLayout, 2, 0);
    highlightSize->addWidget(centredLabel("label_2", tr("Size")));
    highlightSize->addWidget(m_highlightPointSize);
    auto *highlight = boxLayout(new QHBoxLayout, 2, 2);
    highlight->addLayout(highlightLine);
    highlight->addLayout(highlightBrush);
    highlight->addWidget(m_highlightAutoBrush);
    highlight->addLayout(highlightSize);

    m_hideGraph = pageCheckBox("hideGraph", tr("Hide Graph"));
    m_ignoreData = pageCheckBox("ignoreData", tr("Ignore Data"));

    auto *stack = boxLayout(new QVBoxLayout, 2, 0);
    stack->addLayout(top);
    stack->addWidget(pageGroup("groupBox_5", tr("Highlight"), highlight));
    stack->addWidget(m_hideGraph);
    stack->addWidget(m_ignoreData);
    auto *row = boxLayout(new QHBoxLayout, 0, 0);
    row->addLayout(stack);
    row->addStretch();
    // This layout is installed on the page itself. Adding the finished row to it brings the
    // widgets created without a parent under the page, which then owns them. The stretches keep
    // the form at the top left when the page is larger than its design size.
    auto *outer = boxLayout(new QVBoxLayout(this), 0, 11);
    outer->addLayout(row);
    outer->addStretch();

    if (m_data) {
        // The title describes the set whose values are shown and counts from 1: index -1 gives
        // "DataSet 1" and index 4 gives "DataSet 5".
        const int shown = m_index < 0 ? 0 : m_index;
        setWindowTitle(tr("DataSet %1 (%2)").arg(shown + 1).arg(m_data->dataSetDescription(shown)));
        // The lists need their columns before updateWidgets can select one, so they are filled
        // while the page is built.
        for (QComboBox *list : m_column)
            m_data->fillColumnCombo(list);
    }

    // The signal is clicked and not toggled, because updateWidgets calls setChecked on these
    // boxes. That emits toggled when the state changes, which would start another store halfway
    // through loading.
    connect(m_autoBrush, &QCheckBox::clicked, this, [this] { update(); });
    connect(m_highlightAutoBrush, &QCheckBox::clicked, this, [this] { update(); });
    connect(m_graphType, &QPushButton::clicked, this, &KwSPageDataSet::graphType);
}

// Defined here because destroying the unique_ptr needs the complete KwPenControls, which the
// header only declares.
KwSPageDataSet::~KwSPageDataSet() = default;

// Returns the set whose values the page displays, or null without options or with an index of 24
// or more. Callers must test for null before using it. For a negative index it is set 0, so a
// change meant for all sets has to loop over them separately.
KwOptionDataSet *KwSPageDataSet::shownSet() const
{
    if (!m_options || m_index >= KwOptionStat3::DataSetCount)
        return nullptr;
    return &m_options->dataSet(m_index < 0 ? 0 : m_index);
}

void KwSPageDataSet::update()
{
    // The controls are stored before they are reloaded, so pending edits survive and the enabled
    // states follow the new values.
    updateData();
    updateWidgets();
}

void KwSPageDataSet::updateWidgets()
{
    const KwOptionDataSet *set = shownSet();
    if (!set)
        return;
    const int n = set->variableCount();
    // Only the columns the set's variable count calls for can be changed: with a count of 2 the
    // third list is disabled, though it still shows its stored column.
    for (int k = 0; k < 3; ++k) {
        showItemData(m_column[k], set->column(k));
        m_column[k]->setEnabled(k < n);
    }
    m_line->load(set->pen());
    showItemData(m_pointStyle, set->pointType());
    m_pointSize->setValue(set->pointSize());
    // The list shows the stored brush's style, which is what storing writes back.
    showItemData(m_brushStyle, int(set->brush().style()));
    m_brushStyle->setEnabled(!set->autoBrush());
    // The colour comes from fillBrush(), unlike the style above, which comes from brush().
    m_brushColor->setColor(set->fillBrush().color());
    m_brushColor->setEnabled(!set->autoBrush());
    m_brushOpacity->setValue(set->transparency());
    m_autoBrush->setChecked(set->autoBrush());
    m_highlightLineColor->setColor(set->highlightLineColor());
    m_highlightBrushColor->setColor(set->highlightBrushColor());
    // The highlight line colour has no automatic mode here, so only the brush colour is disabled.
    m_highlightBrushColor->setEnabled(!set->autoHighlightBrush());
    m_highlightAutoBrush->setChecked(set->autoHighlightBrush());
    m_highlightPointSize->setValue(set->highlightSize());
    m_ignoreData->setChecked(set->isIgnored());
    m_hideGraph->setChecked(set->isHidden());
    if (m_data)
        m_data->setGraphTypeIcon(m_graphType, set->graphType());
}

// The test through shownSet also covers the loop below, since it fails when there are no options.
void KwSPageDataSet::updateData()
{
    if (!shownSet())
        return;
    if (m_index >= 0) {
        store(m_options->dataSet(m_index));
        return;
    }
    // Every set receives the values now in the controls, including those the user did not change,
    // so differences between the sets in these settings disappear.
    for (KwOptionDataSet &set : m_options->dataSets())
        store(set);
}

// Copies the controls into one set. Values that may be missing from a control fall back on this
// set's own value, not on that of the shown set, which matters when several sets are stored in
// turn. The graph kind is left alone, as graphType handles it.
void KwSPageDataSet::store(KwOptionDataSet &set) const
{
    // Starting from the stored pen keeps whatever the controls do not cover and the old width when
    // the new one is refused.
    KwPen pen = set.pen();
    pen.setColor(m_line->colour()->color());
    const QString width = m_line->width()->currentText();
    double points = 0;
    // The width must be readable and lie between 0 and 25 points, both included. A text read as 30
    // points is ignored and the pen keeps its width. An accepted width is handed on as text, not
    // as the number read.
    if (readPoints(width, &points) && points >= 0.0 && points <= widestPenPoints)
        pen.setWidthText(width);
    pen.setStyle(Qt::PenStyle(currentItemData(m_line->style(), int(pen.style()))));
    set.setPen(pen);

    QColor fill = m_brushColor->color();
    // The opacity is stored twice, as the alpha of the brush colour here and as the set's
    // transparency below. Both take the same slider position, so they agree after each store.
    fill.setAlpha(m_brushOpacity->value());
    set.setBrush(QBrush(fill, Qt::BrushStyle(currentItemData(m_brushStyle, int(set.brush().style())))));

    set.setPointType(currentItemData(m_pointStyle, set.pointType()));
    set.setPointSize(m_pointSize->value());
    set.setTransparency(m_brushOpacity->value());
    set.setHighlightSize(m_highlightPointSize->value());
    set.setHighlightLineColor(m_highlightLineColor->color());
    set.setHighlightBrushColor(m_highlightBrushColor->color());
    set.setAutoHighlightBrush(m_highlightAutoBrush->isChecked());
    set.setAutoBrush(m_autoBrush->isChecked());
    set.setIgnored(m_ignoreData->isChecked());
    set.setHidden(m_hideGraph->isChecked());
    // Disabled lists are stored as well, so a column beyond the variable count keeps its
    // selection. An empty list, as on a page without data, leaves the set's column unchanged.
    for (int k = 0; k < 3; ++k)
        set.setColumn(k, currentItemData(m_column[k], set.column(k)));
}

void KwSPageDataSet::graphType()
{
    KwOptionDataSet *set = shownSet();
    if (!set)
        return;
    KwSGraphSelectDlg chooser;
    // A data set may take only the kinds that draw beside other sets.
    chooser.setAllowWholeGraphTypes(false);
    chooser.updateButtons();
    chooser.setAsDefaultButton()->setEnabled(false);
    // The chooser opens on the kind of the shown set, which is set 0 when the page edits all of
    // them. Its buttons are refreshed again afterwards to take in the selection.
    chooser.setSelectedType(set->graphType());
    chooser.updateButtons();
    // Cancelling leaves before anything is written, so neither the kind nor pending edits in the
    // controls are stored.
    if (KwDialogs::instance()->exec(&chooser) != QDialog::Accepted)
        return;
    // The kind goes straight into the options, as no control holds it for updateData to collect.
    if (m_index >= 0) {
        set->setGraphType(chooser.selectedType());
    } else {
        for (KwOptionDataSet &each : m_options->dataSets())
            each.setGraphType(chooser.selectedType());
    }
    // This also stores the other controls. The new kind survives because store does not touch it,
    // and the reload then puts its icon on the button.
    update();
}
