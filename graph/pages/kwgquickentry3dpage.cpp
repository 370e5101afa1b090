/*
 * Builds the 3-D quick entry form and carries values both ways between its controls and the
 * graph's options. A store copies the options, changes the copy and gives it back with
 * setOptions(); a refresh reads the options into the controls with m_filling held, so that the
 * change handlers ignore the signals it causes. update() is a store followed by a refresh; slider
 * moves and usable maxima go through it, while a style edit stores only the selected function's
 * style. Painting takes its ranges from the fields and changes only a local set of options.
 */
#include "graph/pages/kwgquickentry3dpage.h"

#include "graph/model/kwgraph.h"
#include "graph/pages/kwpagecontrols.h"
#include "graph/space/kwspace3d.h"

#include "foundation/widgets/kwcolorbutton.h"
#include "foundation/widgets/kwlinestylecombo.h"
#include "foundation/widgets/kwlinewidthcombo.h"
#include "foundation/widgets/kwpointstylecombo.h"

#include <QtGui/QPainter>
#include <QtGui/QTextCursor>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace {

constexpr int spaceLastDefault = KwOptionGraph4::FunctionCount - 1;
// Upper limit of layout passes in one paint; paintEvent() stops sooner when a pass returns false.
constexpr int spaceLayoutRounds = 3;

QLabel *spaceLabel(const char *name, const QString &text, bool centre = false)
{
    auto *l = new QLabel(text);
    l->setObjectName(QLatin1String(name));
    if (centre)
        l->setAlignment(Qt::AlignCenter);
    return l;
}

QLineEdit *spaceField(const char *name)
{
    auto *edit = new QLineEdit;
    edit->setObjectName(QLatin1String(name));
    edit->setMinimumWidth(30);
    return edit;
}

// Five positions, 0 to 4, starting in the middle. Qt's default page step of 10 would throw the
// slider to an end at one click in the groove, hence the step of 1.
QSlider *spaceRangeSlider(const char *name)
{
    auto *slider = new QSlider(Qt::Horizontal);
    slider->setObjectName(QLatin1String(name));
    slider->setRange(0, 4);
    slider->setPageStep(1);
    slider->setValue(2);
    slider->setMinimumWidth(70);
    return slider;
}

// The order 0 x, 1 y, 2 z is that of m_axes; i is not checked. The pointer leads into the given
// space and must not outlive it.
KwOptionAxis5 *spaceAxis(KwOptionSpace3D &space, int i)
{
    KwOptionAxis5 *axes[3] = {&space.xOpt(), &space.yOpt(), &space.zOpt()};
    return axes[i];
}

const KwOptionAxis5 *spaceAxis(const KwOptionSpace3D &space, int i)
{
    const KwOptionAxis5 *axes[3] = {&space.xOpt(), &space.yOpt(), &space.zOpt()};
    return axes[i];
}

} // namespace

// The axis objects need their sliders and fields before the layouts and the note ask for them. The
// signals are connected last, so the first fill reaches none of the slots connected here.
KwGQuickEntry3DPage::KwGQuickEntry3DPage(KwGraph *graph, QWidget *parent)
    : KwGFunctionListPage(graph, false, parent)
    , m_note("rangeNote")
{
    setObjectName(QStringLiteral("KwGQuickEntry3DPage"));
    setWindowTitle(QStringLiteral("KwGQuickEntry3DPage"));
    resize(433, 712);

    const char *sliders[3] = {"xSlider", "ySlider", "zSlider"};
    for (int i = 0; i < 3; ++i)
        m_axes[i].setSlider(spaceRangeSlider(sliders[i]));
    m_axes[1].setTitle(spaceField("yAxis"));
    m_axes[1].setMax(spaceField("yMax"));
    m_axes[0].setTitle(spaceField("xAxis"));
    m_axes[0].setMax(spaceField("xMax"));
    m_axes[2].setTitle(spaceField("zAxis"));
    m_axes[2].setMax(spaceField("zMax"));
    auto *sliderColumn = new QVBoxLayout;
    sliderColumn->setSpacing(23);
    for (const KwQuickEntryAxis &axis : m_axes)
        sliderColumn->addWidget(axis.slider());
    auto *fields = new QGridLayout;
    // Two rows for each axis, title then maximum, in the order y, x, z. The array index is also
    // the grid row, so the x maximum stands in row 3.
    const struct {
        const char *name;
        const char *text;
        QLineEdit *edit;
    } rows[6] = {{"label", "y Axis", m_axes[1].title()}, {"label_2", "y Max", m_axes[1].max()},
                 {"label_3", "x Axis", m_axes[0].title()}, {"label_4", "x Max", m_axes[0].max()},
                 {"label_10", "z Axis", m_axes[2].title()}, {"label_11", "z Max", m_axes[2].max()}};
    for (int r = 0; r < 6; ++r) {
        fields->addWidget(spaceLabel(rows[r].name, tr(rows[r].text)), r, 0);
        fields->addWidget(rows[r].edit, r, 1);
    }
    auto *top = new QHBoxLayout;
    top->addLayout(sliderColumn);
    top->addLayout(fields);
    // An empty widget that only reserves room in the layout. paintEvent() draws the axes on the
    // page itself, and they show through because a plain child widget paints no background of its
    // own.
    m_axesWidget = new QWidget;
    m_axesWidget->setObjectName(QStringLiteral("axeswidget"));
    m_axesWidget->setMinimumSize(150, 150);
    auto *axesColumn = new QVBoxLayout;
    axesColumn->addLayout(top);
    axesColumn->addWidget(m_note.label());
    m_note.watch(m_axes[0].max(), tr("x Max"), false);
    m_note.watch(m_axes[1].max(), tr("y Max"), false);
    m_note.watch(m_axes[2].max(), tr("z Max"), false);
    axesColumn->addWidget(m_axesWidget, 1);

    auto *styles = new QGridLayout;
    styles->addWidget(spaceLabel("label_5", tr("Line Style"), true), 0, 0);
    styles->addWidget(spaceLabel("label_6", tr("Width"), true), 0, 1);
    styles->addWidget(m_lineStyle, 1, 0);
    styles->addWidget(m_lineWidth, 1, 1);
    styles->addWidget(spaceLabel("label_7", tr("Point Style"), true), 2, 0);
    styles->addWidget(spaceLabel("label_8", tr("Size"), true), 2, 1);
    styles->addWidget(m_pointStyle, 3, 0);
    styles->addWidget(m_pointSize, 3, 1);
    auto *functionColumn = new QVBoxLayout;
    functionColumn->addLayout(styles);
    functionColumn->addWidget(m_functionColor);
    auto *angles = new QVBoxLayout;
    angles->addWidget(m_degrees);
    angles->addWidget(m_radians);

    m_shaded = new QRadioButton(tr("Shaded"));
    m_shaded->setObjectName(QStringLiteral("shaded"));
    m_opacity = new QSlider(Qt::Horizontal);
    m_opacity->setObjectName(QStringLiteral("ShadeOpacity"));
    m_contourLines = new QRadioButton(tr("Contour Lines"));
    m_contourLines->setObjectName(QStringLiteral("contourLines"));
    auto *line = new QFrame;
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    m_divisions = new QSlider(Qt::Horizontal);
    m_divisions->setObjectName(QStringLiteral("xDivisions"));
    m_divisions->setRange(1, 120);
    m_divisions->setSingleStep(1);
    m_divisions->setPageStep(20);
    m_showGrid = pageCheckBox("ShowGrid", tr("Show Grid"));
    m_showGrid->setLayoutDirection(Qt::RightToLeft);
    auto *shadedRow = new QHBoxLayout;
    shadedRow->addWidget(m_shaded);
    shadedRow->addWidget(spaceLabel("label_9", tr("Opacity"), true));
    shadedRow->addWidget(m_opacity, 1);
    auto *render = new QVBoxLayout;
    render->addLayout(shadedRow);
    render->addWidget(m_contourLines);
    render->addWidget(line);
    render->addWidget(spaceLabel("label_12", tr("Number of Divisions"), true));
    render->addWidget(m_divisions);
    render->addWidget(m_showGrid);

    auto *right = new QVBoxLayout;
    right->addWidget(pageGroup("FunctionGroup", tr("Selected Function"), functionColumn));
    right->addWidget(pageGroup("groupBox_2", tr("Angle Measurement"), angles));
    right->addWidget(pageGroup("groupBox_3", tr("Render Style"), render));
    right->addStretch();
    auto *columns = new QHBoxLayout;
    columns->addWidget(pageGroup("AxesGroup", tr("Axes"), axesColumn), 1);
    columns->addLayout(right);

    auto *page = new QVBoxLayout(this);
    page->addWidget(m_entry);
    page->addWidget(m_messages);
    page->addWidget(m_preview);
    page->addLayout(columns, 1);

    m_previewRect = m_preview->geometry();
    // The ranges go before the first fill because setValue() clamps to the range in force: on a
    // slider still at Qt's default of 0 to 99, a held opacity of 200 would arrive as 99.
    m_opacity->setRange(10, 255);
    m_pointSize->setRange(1, 30);
    updateWidgets();

    connect(m_axes[0].slider(), &QSlider::valueChanged, this, &KwGQuickEntry3DPage::xSlider);
    connect(m_axes[1].slider(), &QSlider::valueChanged, this, &KwGQuickEntry3DPage::ySlider);
    connect(m_axes[2].slider(), &QSlider::valueChanged, this, &KwGQuickEntry3DPage::zSlider);
    connect(m_axes[0].max(), &QLineEdit::textChanged, this, &KwGQuickEntry3DPage::xMaxChanged);
    connect(m_axes[1].max(), &QLineEdit::textChanged, this, &KwGQuickEntry3DPage::yMaxChanged);
    connect(m_axes[2].max(), &QLineEdit::textChanged, this, &KwGQuickEntry3DPage::zMaxChanged);
    connect(m_entry, &QTextEdit::cursorPositionChanged, this, &KwGQuickEntry3DPage::cursorPositionChanged);
    connect(m_entry, &QTextEdit::textChanged, this, &KwGQuickEntry3DPage::functionsChanged);
    for (QComboBox *combo : std::initializer_list<QComboBox *>{m_lineStyle, m_lineWidth, m_pointStyle})
        connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                QOverload<int>::of(&KwGQuickEntry3DPage::updateSelectedFromWidgets));
    connect(m_pointSize, &QSlider::valueChanged, this,
            QOverload<int>::of(&KwGQuickEntry3DPage::updateSelectedFromWidgets));
    connect(m_functionColor, &KwColorButton::colorChange, this,
            QOverload<>::of(&KwGQuickEntry3DPage::updateSelectedFromWidgets));
}

KwGQuickEntry3DPage::~KwGQuickEntry3DPage() = default;

void KwGQuickEntry3DPage::setEntryText(const QString &text)
{
    m_pendingEntryText = text;
    updateWidgets();
}

// Storing comes first, as a refresh would overwrite edits not yet stored. This name hides
// QWidget::update(), so a repaint has to be asked for with the class name in front.
void KwGQuickEntry3DPage::update()
{
    updateGraph();
    updateWidgets();
}

// Stores the whole page, including the opacity, divisions, render style and grid, whose controls
// the constructor connects to no slot. The options are copied only after the style and the list
// are stored, so that setOptions() cannot put back a state from before those steps; storeAngle()
// follows it for the same reason.
void KwGQuickEntry3DPage::updateGraph()
{
    updateSelectedFromWidgets();
    readFunctionText();
    KwOptionGraph4 o = m_graph->options();
    KwOptionSpace3D &space = o.space();
    for (int i = 0; i < 3; ++i)
        m_axes[i].store(*spaceAxis(space, i));
    // The slider ranges, 10 to 255 and 1 to 120, fit a quint8. A wider range would wrap in the
    // cast: 256 would be stored as 0.
    space.setShadingOpacity(quint8(m_opacity->value()));
    space.setDivisions(quint8(m_divisions->value()));
    space.setUseShading(m_shaded->isChecked());
    space.grid().setShowGrid(m_showGrid->isChecked());
    m_graph->setOptions(o);
    storeAngle();
}

void KwGQuickEntry3DPage::updateWidgets()
{
    KwFillingGuard filling(m_filling);
    const KwOptionSpace3D &space = m_graph->options().space();
    for (int i = 0; i < 3; ++i)
        m_axes[i].load(*spaceAxis(space, i));
    m_showGrid->setChecked(space.grid().showGrid());
    fillFunctionText();
    loadAngle();
    for (const KwQuickEntryAxis &axis : m_axes)
        axis.showRatio();
    m_opacity->setValue(space.shadingOpacity());
    m_divisions->setValue(space.divisions());
    // Qt refuses to uncheck the checked button of an exclusive pair, so the call that passes true
    // does the switching. Setting both buttons covers either value of useShading.
    m_contourLines->setChecked(!space.useShading());
    m_shaded->setChecked(space.useShading());
    // The style is loaded after the list text, for the selection as it stands by then.
    updateWidgetsFromSelected(m_selected);
}

// Only the style goes into a default record, and without a selection nothing is stored. Selections
// past the last default record share that record.
void KwGQuickEntry3DPage::updateDefaults()
{
    if (m_selected < 0)
        return;
    KwOptionGraph4 o = m_graph->options();
    storeStyle(o.functionOptions[std::min(m_selected, spaceLastDefault)]);
    m_graph->setOptions(o);
}

void KwGQuickEntry3DPage::setDefaultFocus()
{
    m_entry->setFocus();
}

// Puts the records' text into the list, with a pending start text as one more line. Records "a"
// and "b" with "c" pending give a, b and c separated by carriage returns; with no records the
// pending text stands alone, without a leading separator.
void KwGQuickEntry3DPage::fillFunctionText()
{
    QString text = recordsText();
    if (m_pendingEntryText.isEmpty()) {
        setListText(text);
        return;
    }
    text = text.isEmpty() ? m_pendingEntryText : text + QChar(13) + m_pendingEntryText;
    // Cleared before the list changes, so that a refresh started by that change could not append
    // the text again.
    m_pendingEntryText.clear();
    setListText(text);
    m_entry->moveCursor(QTextCursor::End);
}

// When there are no options to show for the index, the controls keep what they display.
void KwGQuickEntry3DPage::updateWidgetsFromSelected(int index)
{
    if (const KwOptionFunction4 *shown = optionsShownFor(index))
        loadStyle(*shown);
}

// The argument is ignored and exists to suit signals that carry an int. During a refresh the
// controls hold a mix of old and new values, which must not be stored in the function.
void KwGQuickEntry3DPage::updateSelectedFromWidgets(int)
{
    if (m_filling)
        return;
    storeFunctionStyle(m_selected);
}

void KwGQuickEntry3DPage::updateSelectedFromWidgets()
{
    updateSelectedFromWidgets(0);
}

void KwGQuickEntry3DPage::selectionMoved()
{
    updateWidgetsFromSelected(m_selected);
}

void KwGQuickEntry3DPage::xSlider(int position)
{
    sliderMoved(0, position);
}

void KwGQuickEntry3DPage::ySlider(int position)
{
    sliderMoved(1, position);
}

void KwGQuickEntry3DPage::zSlider(int position)
{
    sliderMoved(2, position);
}

// The new ratio and the minimum texts must be in place before update(), which stores the axes and
// then reloads them.
void KwGQuickEntry3DPage::sliderMoved(int axis, int position)
{
    if (m_filling)
        return;
    m_axes[axis].setRatio(KwQuickEntryAxis::ratioAt(position));
    updateMinimumTexts();
    update();
    // Uses the rectangle of the last paint. Before the first paint it is empty and Qt ignores the
    // request, which does no harm since that paint draws the axes anyway.
    QWidget::update(m_axesRect);
}

void KwGQuickEntry3DPage::updateMinimumTexts()
{
    for (KwQuickEntryAxis &axis : m_axes)
        axis.updateMinimumText();
}

void KwGQuickEntry3DPage::xMaxChanged(const QString &)
{
    maxChanged(0);
}

void KwGQuickEntry3DPage::yMaxChanged(const QString &)
{
    maxChanged(1);
}

void KwGQuickEntry3DPage::zMaxChanged(const QString &)
{
    maxChanged(2);
}

// held refers into the graph's own options, so it is read only before update() replaces them. The
// repaint is asked for even when the text is unusable, because the preview then falls back to the
// held range.
void KwGQuickEntry3DPage::maxChanged(int axis)
{
    if (m_filling)
        return;
    const KwOptionAxis5 &held = *spaceAxis(m_graph->options().space(), axis);
    m_axes[axis].searchSteps(held);
    updateMinimumTexts();
    // A maximum that is no number is not stored, and the refresh would put the held one
    // back under the typing: the page stores at the next keystroke that gives a number.
    if (m_axes[axis].maxUsable(held))
        update();
    QWidget::update(m_axesRect);
}

void KwGQuickEntry3DPage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Taken anew at each paint, since a resize moves the widget. mapTo() is needed because the
    // widget's geometry is relative to its parent, not to the page.
    m_axesRect = QRect(m_axesWidget->mapTo(this, QPoint(0, 0)), m_axesWidget->size());
    KwOptionSpace3D options;
    options.assign(m_graph->options().space());
    const char *titles[3] = {"x", "y", "z"};
    QFont font = options.xOpt().scaleFont();
    font.setPointSize(12);
    for (int i = 0; i < 3; ++i) {
        KwOptionAxis5 &a = *spaceAxis(options, i);
        a.setShowTicks(false);
        a.setShowScale(false);
        a.setArrowSize(5);
        a.setStandardGap(5);
        // A maximum the page will not store leaves the range the graph keeps.
        if (m_axes[i].maxUsable(a)) {
            a.setMax(m_axes[i].max()->text());
            a.setMin(m_axes[i].minText());
        }
        // The preview marks the axes with these fixed letters, whatever titles are typed in the
        // fields.
        a.setNotateEnd(QLatin1String(titles[i]));
        a.setScaleFont(font);
        if (i > 0)
            a.setNotateEndFont(font);
    }
    options.setScaleRestriction(0);
    KwSpace3D view;
    view.setRefitRequested(true);
    for (int round = 0; round < spaceLayoutRounds; ++round) {
        if (!view.layoutWithOptions(m_axesRect, &options, &painter))
            break;
    }
    view.drawBackground(&painter);
    // The axes are elements of the view: built, then sorted by depth and drawn.
    const int first = view.elementCount();
    view.buildAxisElements();
    // Hands over only the elements just built: if the view held 4 before and 7 after, mid(4) gives
    // the last 3.
    view.addElements(view.ownedElements().mid(first), -1);
    view.sortElements();
    view.drawElements(&painter);
    paintEquationPreview(painter);
}
