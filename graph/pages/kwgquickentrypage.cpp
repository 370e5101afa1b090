/*
 * Builds the 2-D quick entry form and keeps it in step with the graph's plane, functions and
 * shading. Slider moves, shading edits and the preset buttons store every control through
 * updateGraph() and then refresh the page with updateWidgets(). Typing a maximum is different: it
 * changes only the page's own axis state and the preview, and reaches the graph with the next
 * updateGraph(). m_filling is held during a refresh so that handlers do not take the page's own
 * changes for edits. Painting lays out a temporary plane on the ranges in the fields.
 */
#include "graph/pages/kwgquickentrypage.h"

#include "graph/model/kwgraph.h"
#include "graph/pages/kwpagecontrols.h"
#include "graph/plane/kwplane5.h"

#include "foundation/widgets/kwcolorbutton.h"
#include "foundation/widgets/kwlinestylecombo.h"
#include "foundation/widgets/kwlinewidthcombo.h"
#include "foundation/widgets/kwpointstylecombo.h"

#include <QtGui/QPainter>
#include <QtGui/QTextCursor>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace {

// Selections beyond this index share the last default record in updateDefaults().
constexpr int quickLastDefault = KwOptionGraph4::FunctionCount - 1;
// A layout that changed an axis's band is laid out again; three rounds settle it.
constexpr int quickLayoutRounds = 3;

QLabel *quickFieldLabel(const char *name, const QString &text)
{
    auto *label = new QLabel(text);
    label->setObjectName(QLatin1String(name));
    return label;
}

QLineEdit *quickField(const char *name)
{
    auto *edit = new QLineEdit;
    edit->setObjectName(QLatin1String(name));
    edit->setMinimumWidth(30);
    return edit;
}

// The position is what sliderMoved() hands to ratioAt(), so the range has to match the positions
// that function accepts.
QSlider *quickRangeSlider(const char *name, Qt::Orientation orientation)
{
    auto *slider = new QSlider(orientation);
    slider->setObjectName(QLatin1String(name));
    slider->setRange(0, 4);
    slider->setPageStep(1);
    slider->setValue(2);
    return slider;
}

QPushButton *quickPresetButton(const char *name, const char *icon)
{
    auto *button = new QPushButton;
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(35, 35);
    button->setIcon(QIcon(QLatin1String(icon)));
    button->setIconSize(QSize(35, 35));
    return button;
}

// The right-to-left direction puts the box on the right of its caption.
QCheckBox *quickRightBox(const char *name, const QString &caption)
{
    QCheckBox *box = pageCheckBox(name, caption);
    box->setLayoutDirection(Qt::RightToLeft);
    return box;
}

QLabel *quickCentred(const char *name, const QString &text)
{
    auto *label = new QLabel(text);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// The bare axes of the preview: the graph's plane without ticks, scale numbers, titles,
// origin mark or grid, on the ranges the page shows and would store.
void quickPreviewOptions(KwOptionPlane5 &o, const KwQuickEntryAxis axes[2])
{
    // Pointers into o, so the changes made through them land in the caller's options.
    KwOptionAxis5 *opts[2] = {&o.xOpt(), &o.yOpt()};
    for (int i = 0; i < 2; ++i) {
        KwOptionAxis5 &a = *opts[i];
        a.setShowTicks(false);
        a.setShowScale(false);
        a.setArrowSize(5);
        a.setStandardGap(5);
        a.setNotateEnd({});
        // A maximum the page will not store leaves the range the graph keeps.
        if (axes[i].maxUsable(a)) {
            a.setMax(axes[i].max()->text());
            a.setMin(axes[i].minText());
        }
    }
    // Shrinks whatever text is left until it is invisible and takes almost no room in the layout.
    // The size cannot be 0, because Qt rejects point sizes that are not positive and would keep
    // the old one.
    QFont tiny = o.xOpt().scaleFont();
    tiny.setPointSizeF(0.01);
    o.xOpt().setScaleFont(tiny);
    o.yOpt().setScaleFont(tiny);
    o.yOpt().setNotateEndFont(tiny);
    o.setShowOriginStyle(0);
    o.setStandardGap(1);
    o.grid().setShowGrid(false);
    o.setScaleRestriction(0);
}

} // namespace

// Runs in a fixed order: the controls are made, then laid out, given their ranges, filled and at
// last connected. Connecting before the fill would send the initial values through the edit slots.
KwGQuickEntryPage::KwGQuickEntryPage(KwGraph *graph, QWidget *parent)
    : KwGFunctionListPage(graph, false, parent)
    , m_note("rangeNote")
{
    setObjectName(QStringLiteral("KwGQuickEntryPage"));
    setWindowTitle(QStringLiteral("KwGQuickEntryPage"));
    resize(664, 559);

    // Aliases for the page's own axes, so the sliders and fields set here are the ones that later
    // stores and refreshes use.
    KwQuickEntryAxis &x = m_axes[0];
    KwQuickEntryAxis &y = m_axes[1];
    x.setSlider(quickRangeSlider("horizontalSlider", Qt::Horizontal));
    x.slider()->setFixedWidth(120);
    y.setSlider(quickRangeSlider("verticalSlider", Qt::Vertical));
    y.slider()->setFixedHeight(120);
    // Holds the place of the preview, which paintEvent() draws on the page at this spot. Its limit
    // of 120 equals the fixed lengths of the sliders, so each slider runs along one side of the
    // axes.
    m_axesWidget = new QWidget;
    m_axesWidget->setObjectName(QStringLiteral("axeswidget"));
    m_axesWidget->setMaximumSize(120, 120);
    m_axesWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    y.setTitle(quickField("yAxis"));
    y.setMax(quickField("yMax"));
    x.setTitle(quickField("xAxis"));
    x.setMax(quickField("xMax"));
    m_free = quickPresetButton("freeAxesButton", ":/KwGraph5/Resources/AspectFree.png");
    m_square = quickPresetButton("squareAxesButton", ":/KwGraph5/Resources/AspectEqual.png");
    m_trig = quickPresetButton("trigAxesButton", ":/KwGraph5/Resources/AspectTrig.png");

    // The x slider lies above the preview and the y slider to its left; the corner cell stays
    // empty.
    auto *preview = new QGridLayout;
    preview->addWidget(x.slider(), 0, 1);
    preview->addWidget(y.slider(), 1, 0);
    preview->addWidget(m_axesWidget, 1, 1);
    auto *fields = new QGridLayout;
    fields->addWidget(quickFieldLabel("label", tr("y Axis")), 0, 0);
    fields->addWidget(y.title(), 0, 1);
    fields->addWidget(quickFieldLabel("label_2", tr("y Max")), 1, 0);
    fields->addWidget(y.max(), 1, 1);
    fields->addWidget(quickFieldLabel("label_3", tr("x Axis")), 2, 0);
    fields->addWidget(x.title(), 2, 1);
    fields->addWidget(quickFieldLabel("label_4", tr("x Max")), 3, 0);
    fields->addWidget(x.max(), 3, 1);
    auto *presets = new QHBoxLayout;
    presets->addWidget(m_free);
    presets->addWidget(m_square);
    presets->addWidget(m_trig);
    auto *fieldColumn = new QVBoxLayout;
    fieldColumn->addLayout(fields);
    fieldColumn->addLayout(presets);
    fieldColumn->addWidget(m_note.label());
    m_note.watch(x.max(), tr("x Max"), false);
    m_note.watch(y.max(), tr("y Max"), false);
    auto *axesRow = new QHBoxLayout;
    axesRow->addLayout(preview);
    axesRow->addLayout(fieldColumn);

    // Has to run before shadingGroup() is placed and before the m_shading controls are given
    // ranges and connections below.
    buildShading();
    auto *styles = new QGridLayout;
    styles->addWidget(quickCentred("label_5", tr("Line Style")), 0, 0);
    styles->addWidget(quickCentred("label_6", tr("Width")), 0, 1);
    styles->addWidget(m_lineStyle, 1, 0);
    styles->addWidget(m_lineWidth, 1, 1);
    styles->addWidget(quickCentred("label_7", tr("Point Style")), 2, 0);
    styles->addWidget(quickCentred("label_8", tr("Size")), 2, 1);
    styles->addWidget(m_pointStyle, 3, 0);
    styles->addWidget(m_pointSize, 3, 1);
    auto *functionColumn = new QVBoxLayout;
    functionColumn->addLayout(styles);
    functionColumn->addWidget(m_functionColor);
    auto *angles = new QVBoxLayout;
    angles->addWidget(m_degrees);
    angles->addWidget(m_radians);
    m_exactValues = quickRightBox("findExactValues", tr("Find Exact Values"));
    m_showGrid = quickRightBox("ShowGrid", tr("Show Grid"));

    auto *left = new QVBoxLayout;
    left->addWidget(pageGroup("AxesGroup", tr("Axes"), axesRow));
    left->addWidget(shadingGroup());
    auto *right = new QVBoxLayout;
    right->addWidget(pageGroup("FunctionGroup", tr("Selected Function"), functionColumn));
    right->addWidget(pageGroup("groupBox_2", tr("Angle Measurement"), angles));
    right->addStretch();
    right->addWidget(m_exactValues);
    right->addWidget(m_showGrid);
    auto *columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);

    // Installing the layout on the page makes the page the parent of what is added to it, so these
    // widgets, created without a parent, are deleted with the page.
    auto *page = new QVBoxLayout(this);
    page->addWidget(m_entry);
    page->addWidget(m_messages);
    page->addWidget(m_preview);
    page->addLayout(columns);

    m_previewRect = m_preview->geometry();
    // Ranges come before the fill, because a slider clamps each value it is given to the range it
    // has at that moment.
    m_shading.opacity->setRange(10, 255);
    m_pointSize->setRange(1, 30);
    updateWidgets();

    connect(m_free, &QPushButton::clicked, this, &KwGQuickEntryPage::axesFree);
    connect(m_square, &QPushButton::clicked, this, &KwGQuickEntryPage::axesSquare);
    connect(m_trig, &QPushButton::clicked, this, &KwGQuickEntryPage::axesTrig);
    connect(x.slider(), &QSlider::valueChanged, this, &KwGQuickEntryPage::horizontalslider);
    connect(y.slider(), &QSlider::valueChanged, this, &KwGQuickEntryPage::verticalslider);
    connect(x.max(), &QLineEdit::textChanged, this, &KwGQuickEntryPage::xMaxChanged);
    connect(y.max(), &QLineEdit::textChanged, this, &KwGQuickEntryPage::yMaxChanged);
    connect(m_entry, &QTextEdit::cursorPositionChanged, this, &KwGQuickEntryPage::cursorPositionChanged);
    connect(m_entry, &QTextEdit::textChanged, this, &KwGQuickEntryPage::functionsChanged);
    // Each of these signals stores the complete style, so the index it carries is not needed.
    for (QComboBox *combo : std::initializer_list<QComboBox *>{m_lineStyle, m_lineWidth, m_pointStyle})
        connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                QOverload<int>::of(&KwGQuickEntryPage::updateSelectedFromWidgets));
    connect(m_pointSize, &QSlider::valueChanged, this, QOverload<int>::of(&KwGQuickEntryPage::updateSelectedFromWidgets));
    connect(m_functionColor, &KwColorButton::colorChange, this,
            QOverload<>::of(&KwGQuickEntryPage::updateSelectedFromWidgets));
    connect(m_shading.colour, &KwColorButton::colorChange, this, &KwGQuickEntryPage::storeIfUser);
    // clicked() is not emitted by setChecked(), so a refresh that sets these buttons does not come
    // back as an edit. The colour signal above has no such limit here and relies on the check in
    // storeIfUser().
    for (QAbstractButton *button : std::initializer_list<QAbstractButton *>{m_shading.halfPlanes,
                                                                            m_shading.feasibleRegion, m_shading.solid})
        connect(button, &QAbstractButton::clicked, this, &KwGQuickEntryPage::storeIfUser);
}

KwGQuickEntryPage::~KwGQuickEntryPage() = default;

// Refreshes without storing first, so edits not yet in the graph give way to the values it holds.
// The text is used up by this one refresh.
void KwGQuickEntryPage::setEntryText(const QString &text)
{
    m_pendingEntryText = text;
    updateWidgets();
}

// Without the check, a signal raised in the middle of a refresh would store half-filled controls
// and start another refresh inside the first.
void KwGQuickEntryPage::storeIfUser()
{
    if (!m_filling)
        update();
}

void KwGQuickEntryPage::update()
{
    updateGraph();
    updateWidgets();
}

// The style, shading and list are stored first, each by its own call, and only then are the
// options copied; an earlier copy would undo those stores when it is set. The grid and exact value
// boxes are read here because the constructor connects them to no slot.
void KwGQuickEntryPage::updateGraph()
{
    updateSelectedFromWidgets();
    updateShadingFromWidgets();
    readFunctionText();
    KwOptionGraph4 o = m_graph->options();
    o.plane().grid().setShowGrid(m_showGrid->isChecked());
    o.setFindExactValues(m_exactValues->isChecked());
    m_axes[0].store(o.plane().xOpt());
    m_axes[1].store(o.plane().yOpt());
    m_graph->setOptions(o);
    storeAngle();
}

// The guard lasts to the end of the method, so it covers the list text, the style and the shading
// as well as the axes.
void KwGQuickEntryPage::updateWidgets()
{
    KwFillingGuard filling(m_filling);
    const KwOptionGraph4 &o = m_graph->options();
    m_showGrid->setChecked(o.plane().grid().showGrid());
    m_exactValues->setChecked(o.findExactValues());
    m_axes[0].load(o.plane().xOpt());
    m_axes[1].load(o.plane().yOpt());
    fillFunctionText();
    loadAngle();
    for (const KwQuickEntryAxis &axis : m_axes)
        axis.showRatio();
    updateWidgetsFromSelected(m_selected);
    updateWidgetsFromShading();
}

// Unlike the 3-D page, this goes on without a selection, since the shading defaults do not depend
// on one.
void KwGQuickEntryPage::updateDefaults()
{
    KwOptionGraph4 o = m_graph->options();
    KwOptionFunction4 *target = nullptr;
    if (m_selected >= 0) {
        KwOptionFunction4 &defaults = o.functionOptions[std::min(m_selected, quickLastDefault)];
        storeStyle(defaults);
        if (m_selected < m_graph->functionCount())
            target = &defaults;
    }
    storeShading(true, o, target, false);
    m_graph->setOptions(o);
}

void KwGQuickEntryPage::setDefaultFocus()
{
    m_entry->setFocus();
}

// A pending start text is joined to the records' text with a carriage return, or stands alone when
// there are no records, so no empty first line appears.
void KwGQuickEntryPage::fillFunctionText()
{
    QString text = recordsText();
    if (m_pendingEntryText.isEmpty()) {
        setListText(text);
        return;
    }
    text = text.isEmpty() ? m_pendingEntryText : text + QChar(13) + m_pendingEntryText;
    m_pendingEntryText.clear();
    setListText(text);
    // The start text is the last line, so moving the cursor to the end selects it.
    m_entry->moveCursor(QTextCursor::End);
}

void KwGQuickEntryPage::updateWidgetsFromSelected(int index)
{
    if (const KwOptionFunction4 *shown = optionsShownFor(index))
        loadStyle(*shown);
}

// Skipped during a refresh, when the controls may still show the style of another function.
void KwGQuickEntryPage::updateSelectedFromWidgets(int)
{
    if (m_filling)
        return;
    storeFunctionStyle(m_selected);
}

void KwGQuickEntryPage::updateSelectedFromWidgets()
{
    updateSelectedFromWidgets(0);
}

void KwGQuickEntryPage::updateWidgetsFromShading()
{
    loadShading(true);
}

void KwGQuickEntryPage::updateShadingFromWidgets()
{
    storeShadingOf(true, m_selected, true);
}

void KwGQuickEntryPage::selectionMoved()
{
    updateWidgetsFromSelected(m_selected);
}

// The page is stored first so that other edits survive the refresh at the end. The preset is then
// applied to a fresh copy. The last step must be updateWidgets() and not update(), which would
// store the old ranges from the fields over the preset.
void KwGQuickEntryPage::axesFree()
{
    updateGraph();
    KwOptionGraph4 o = m_graph->options();
    o.plane().resetPlane();
    m_graph->setOptions(o);
    updateWidgets();
}

// Keeps the order of axesFree(): store, preset, refresh.
void KwGQuickEntryPage::axesSquare()
{
    updateGraph();
    KwOptionGraph4 o = m_graph->options();
    o.plane().presetStandard();
    m_graph->setOptions(o);
    updateWidgets();
}

void KwGQuickEntryPage::axesTrig()
{
    updateGraph();
    KwOptionGraph4 o = m_graph->options();
    o.plane().presetTrig();
    m_graph->setOptions(o);
    updateWidgets();
}

void KwGQuickEntryPage::horizontalslider(int position)
{
    sliderMoved(0, position);
}

void KwGQuickEntryPage::verticalslider(int position)
{
    sliderMoved(1, position);
}

// Sets the ratio, recomputes the minimum texts from it and only then stores, so the graph receives
// the new range. The refresh inside update() moves controls too, and the m_filling check keeps
// that from coming back here.
void KwGQuickEntryPage::sliderMoved(int axis, int position)
{
    if (m_filling)
        return;
    m_axes[axis].setRatio(KwQuickEntryAxis::ratioAt(position));
    updateMinimumTexts();
    update();
    QWidget::update(m_axesRect);
}

void KwGQuickEntryPage::updateMinimumTexts()
{
    for (KwQuickEntryAxis &axis : m_axes)
        axis.updateMinimumText();
}

void KwGQuickEntryPage::xMaxChanged(const QString &)
{
    maxChanged(0);
}

void KwGQuickEntryPage::yMaxChanged(const QString &)
{
    maxChanged(1);
}

// Does not store, so the field is not rewritten while the user types. Only the x axis affects the
// angle unit: a maximum found in the Pi table checks radians, one in the Degrees table checks
// degrees, and any other result leaves the unit alone. The choice reaches the graph with the next
// updateGraph().
void KwGQuickEntryPage::maxChanged(int axis)
{
    if (m_filling)
        return;
    const KwOptionPlane5 &plane = m_graph->options().plane();
    const KwQuickEntryAxis::Table table = m_axes[axis].searchSteps(axis == 0 ? plane.xOpt() : plane.yOpt());
    if (axis == 0) {
        // Held only for this block, so that checking a button here is not handled as a choice made
        // by the user.
        KwFillingGuard filling(m_filling);
        if (table == KwQuickEntryAxis::Table::Pi)
            m_radians->setChecked(true);
        else if (table == KwQuickEntryAxis::Table::Degrees)
            m_degrees->setChecked(true);
    }
    updateMinimumTexts();
    QWidget::update(m_axesRect);
}

void KwGQuickEntryPage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The rectangle is in page coordinates, as the painter works on the page. It is kept for the
    // repaints requested by sliderMoved() and maxChanged().
    m_axesRect = QRect(m_axesWidget->mapTo(this, QPoint(0, 0)), m_axesWidget->size());
    KwOptionPlane5 options;
    // Starts from the graph's plane; the changes for the preview go into this local object.
    options.assign(m_graph->options().plane());
    quickPreviewOptions(options, m_axes);
    KwPlane5 plane;
    // Each pass starts from the result of the one before and the loop ends at the first pass that
    // returns false, so a settled layout costs a single pass.
    for (int round = 0; round < quickLayoutRounds; ++round) {
        if (!plane.layoutWithOptions(m_axesRect, &options, &painter))
            break;
    }
    plane.drawBackground(&painter);
    plane.drawAxes(&painter, true);
    paintEquationPreview(painter);
}
