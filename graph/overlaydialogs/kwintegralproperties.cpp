/*
 * Edits the graph's selected integral in a modal dialog and typesets it as a preview that follows
 * the widgets. The constructor notes the selected index, lays out the widgets, fills both function
 * lists and only then loads the values through updateWidgets and showIntegral. Edits stay in the
 * widgets until updateOptions copies them to the integral; accept does this once the number fields
 * pass, setAsDefault does it at once. The two axes take the first two places of the second list,
 * and the swap code counts on that. The preview reads the widgets, so it shows changes that are
 * not stored yet.
 */
#include "graph/overlaydialogs/kwintegralproperties.h"

#include "graph/overlaydialogs/kwoverlaydialog.h"
#include "graph/pages/kwpagecontrols.h"
#include "graph/overlays/kwintegralfunction.h"
#include "graph/scene/kwgraphscene.h"

#include "foundation/widgets/kwcolorbutton.h"
#include "foundation/widgets/kwcomboitemdata.h"
#include "foundation/widgets/kwlinestylecombo.h"
#include "foundation/widgets/kwlinewidthcombo.h"
#include "foundation/widgets/kwshadestylecombo.h"

#include <QtGui/QPainter>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>

#include <algorithm>

namespace {

// The item data of the two axes in the second list; function records carry their index.
constexpr int xAxisItem = -1;
// Both axis values are negative so that they can't clash with a function index, and updateOptions
// can tell the two kinds apart by sign alone.
constexpr int yAxisItem = -2;
// The least alpha the slider offers on the scale of 0 to 255, about 4 percent, so shading set here
// is never fully transparent.
constexpr int lowestOpacity = 10;

// The style buttons by render type, and where each sits in the 3 by 3 grid.
struct StyleButton
{
    const char *name;
    // Only marked for translation here; the constructor passes it through tr when it makes the
    // button.
    const char *caption;
    int row;
    int column;
};
// The position in this table is the render type itself: the constructor puts entry i in styles[i],
// and checkedValue returns i as the value to store. Reordering the rows would change the meaning
// of stored integrals, while moving a button on screen needs only its row and column.
const StyleButton styleButtons[KwIntegralProperties::RenderTypeCount] = {
    {"styleIntegral", QT_TRANSLATE_NOOP("KwIntegralProperties", "Integral"), 0, 0},
    {"styleTrapezium", QT_TRANSLATE_NOOP("KwIntegralProperties", "Trapezium"), 1, 0},
    {"styleSimpsonsRule", QT_TRANSLATE_NOOP("KwIntegralProperties", "Simpson's Rule"), 2, 0},
    {"styleMinimum", QT_TRANSLATE_NOOP("KwIntegralProperties", "Minimum"), 0, 1},
    {"styleMaximum", QT_TRANSLATE_NOOP("KwIntegralProperties", "Maximum"), 1, 1},
    {"styleMidpoint", QT_TRANSLATE_NOOP("KwIntegralProperties", "Midpoint"), 2, 1},
    {"styleLeft", QT_TRANSLATE_NOOP("KwIntegralProperties", "Left"), 0, 2},
    {"styleRight", QT_TRANSLATE_NOOP("KwIntegralProperties", "Right"), 1, 2},
};

struct RotationButton
{
    const char *name;
    const char *caption;
};
// As with the styles, the position is the stored rotation value: 0 for none, 1 for the x axis, 2
// for the y axis.
const RotationButton rotationButtons[KwIntegralProperties::RotationCount] = {
    {"noRotate", QT_TRANSLATE_NOOP("KwIntegralProperties", "No Volume of Rotation")},
    {"xRotate", QT_TRANSLATE_NOOP("KwIntegralProperties", "Rotate Around x Axis")},
    {"yRotate", QT_TRANSLATE_NOOP("KwIntegralProperties", "Rotate Around y Axis")},
};

QLabel *integralLabel(const char *name, const QString &caption)
{
    return namedWidget(new QLabel(caption), name);
}

// The value of the checked button of a group; the last checked wins, none keeps held.
template <int N>
int checkedValue(QRadioButton *const (&buttons)[N], int held)
{
    for (int i = 0; i < N; ++i) {
        if (buttons[i]->isChecked())
            held = i;
    }
    // With no button checked, a held value of 5 comes back as 5, so storing the result changes
    // nothing.
    return held;
}

// Checks the button at position value and clears the others. A value outside 0 to N - 1 leaves the
// whole group clear; checkedValue then returns the held value, so a number the dialog has no
// button for survives an OK.
template <int N>
void showChecked(QRadioButton *const (&buttons)[N], int value)
{
    // Exclusive buttons cannot all be cleared while one is checked.
    for (QRadioButton *button : buttons)
        button->setAutoExclusive(false);
    for (int i = 0; i < N; ++i)
        buttons[i]->setChecked(i == value);
    // Switched back on only after the states are set, so that the user's clicks again leave one
    // button checked.
    for (QRadioButton *button : buttons)
        button->setAutoExclusive(true);
}

} // namespace

// Builds the dialog for the integral selected at this moment; a later change of selection does not
// move it to another one. The index is -1 without a graph, and entry then yields null.
KwIntegralProperties::KwIntegralProperties(KwGraphScene *graph, QWidget *parent)
    : KwCheckedDialog(parent)
    , m_firstFunction(namedWidget(new QComboBox, "firstFunction"))
    , m_secondFunction(namedWidget(new QComboBox, "secondFunction"))
    , m_lowBound(namedWidget(new QLineEdit, "lowBound"))
    , m_highBound(namedWidget(new QLineEdit, "highBound"))
    , m_swapFunctionsButton(namedWidget(new QPushButton(tr("Swap")), "swapFunctions"))
    , m_swapBoundsButton(namedWidget(new QPushButton(tr("Swap")), "swapBounds"))
    , m_frame(namedWidget(new QFrame, "frame"))
    , m_showArea(pageCheckBox("showArea", tr("Show Area if Different")))
    , m_divisions(namedWidget(new QLineEdit, "divisions"))
    , m_shadeStyle(namedWidget(new KwShadeStyleCombo, "ShadeStyle"))
    , m_shadeColor(namedWidget(new KwColorButton, "ShadeColor"))
    , m_shadeOpacity(namedWidget(new QSlider(Qt::Horizontal), "ShadeOpacity"))
    , m_pen(QStringLiteral("penStyle"), QStringLiteral("penWidth"), QStringLiteral("penColor"))
    , m_showEndCaps(pageCheckBox("showEndCaps", tr("Fill Ends of Volume")))
    , m_setAsDefaultButton(namedWidget(new QPushButton(tr("Set As Default")), "setAsDefault"))
    , m_buttonBox(namedWidget(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel,
                                           Qt::Vertical), "buttonBox"))
    , m_graph(graph)
    , m_index(graph ? graph->view().selectedIntegral() : -1)
{
    setObjectName(QStringLiteral("KwIntegralProperties"));
    setWindowTitle(tr("Integral Properties"));
    setModal(true);
    setSizeGripEnabled(false);
    m_shadeOpacity->setRange(lowestOpacity, 255);

    auto *between = new QGridLayout;
    between->addWidget(m_firstFunction, 0, 0);
    between->addWidget(integralLabel("label_2", tr("and")), 0, 1);
    between->addWidget(m_secondFunction, 0, 2);
    between->addWidget(m_swapFunctionsButton, 0, 3);
    between->addWidget(m_lowBound, 1, 0);
    markOverlayNumber(m_lowBound, tr("Lower bound"), graph);
    markOverlayNumber(m_highBound, tr("Upper bound"), graph);
    markOverlayNumber(m_divisions, tr("Divisions"), graph);
    auto *fromTo = new QHBoxLayout;
    fromTo->addWidget(integralLabel("label_3", tr("from")));
    fromTo->addWidget(integralLabel("label_4", tr("to")));
    // The words "from" and "to" share the middle cell, so the row reads: lower bound, from, to,
    // upper bound, Swap.
    between->addLayout(fromTo, 1, 1);
    between->addWidget(m_highBound, 1, 2);
    between->addWidget(m_swapBoundsButton, 1, 3);
    between->setColumnStretch(0, 1);
    between->setColumnStretch(2, 1);

    // The frame stays an empty panel that marks out the preview's place. paintEvent draws on the
    // dialog beneath it, so the frame must not fill its own background, or it would cover the
    // equation.
    m_frame->setFrameShape(QFrame::Panel);
    m_frame->setFrameShadow(QFrame::Sunken);
    m_frame->setMinimumHeight(100);

    auto *styleGrid = new QGridLayout;
    for (int i = 0; i < RenderTypeCount; ++i) {
        const StyleButton &b = styleButtons[i];
        styles[i] = namedWidget(new QRadioButton(tr(b.caption)), b.name);
        styleGrid->addWidget(styles[i], b.row, b.column);
    }
    m_divisions->setMaximumWidth(30);
    auto *divisionRow = new QHBoxLayout;
    divisionRow->addWidget(integralLabel("label_5", tr("Divisions")));
    divisionRow->addWidget(m_divisions);
    // The eight style buttons leave one of the nine cells free, row 2 and column 2, and the
    // divisions field goes there.
    styleGrid->addLayout(divisionRow, 2, 2);
    auto *styleBox = pageGroup("groupBox", tr("Style"), styleGrid);

    m_shadeColor->setText(QString());
    auto *shadeRow = new QHBoxLayout;
    shadeRow->addWidget(m_shadeStyle);
    shadeRow->addWidget(m_shadeColor);
    auto *shadeLayout = new QVBoxLayout;
    shadeLayout->addLayout(shadeRow);
    shadeLayout->addWidget(integralLabel("label_9", tr("Opacity")));
    shadeLayout->addWidget(m_shadeOpacity);
    m_pen.style()->setMinimumWidth(70);
    auto *penRow = new QHBoxLayout;
    penRow->addWidget(m_pen.style());
    penRow->addWidget(m_pen.width());
    auto *penLayout = new QVBoxLayout;
    penLayout->addLayout(penRow);
    penLayout->addWidget(m_pen.colour());
    auto *drawing = new QHBoxLayout;
    drawing->addWidget(pageGroup("groupBox_3", tr("Shading"), shadeLayout));
    drawing->addWidget(pageGroup("groupBox_2", tr("Pen"), penLayout));

    auto *left = new QVBoxLayout;
    left->addWidget(integralLabel("label", tr("Calculate the integral between")));
    left->addLayout(between);
    // The frame is the part of this column with a stretch factor, so a taller dialog gives its
    // extra height to the preview.
    left->addWidget(m_frame, 1);
    left->addWidget(m_showArea);
    left->addWidget(styleBox);
    left->addLayout(drawing);

    auto *volumeLayout = new QVBoxLayout;
    for (int i = 0; i < RotationCount; ++i) {
        rotations[i] = namedWidget(new QRadioButton(tr(rotationButtons[i].caption)),
                             rotationButtons[i].name);
        volumeLayout->addWidget(rotations[i]);
    }
    volumeLayout->addWidget(m_showEndCaps);
    volumeLayout->addStretch(1);
    auto *middle = new QVBoxLayout;
    middle->addWidget(pageGroup("groupBox_4", tr("Volumes of Solids of Rotation"), volumeLayout));
    middle->addStretch(1);

    auto *right = new QVBoxLayout;
    right->addWidget(m_setAsDefaultButton);
    right->addWidget(m_buttonBox);
    right->addStretch(1);

    auto *columns = new QHBoxLayout(this);
    columns->addLayout(left, 1);
    columns->addLayout(middle);
    columns->addLayout(right);

    // Without a graph there are no functions or defaults to show, so the dialog is only laid out:
    // the lists stay empty and no signal is connected.
    if (!m_graph)
        return;
    // The axes must go in before the functions: positions 0 and 1 are the axes, and function
    // positions in this list run two ahead of those in the first list.
    m_secondFunction->addItem(tr("x Axis"), xAxisItem);
    m_secondFunction->addItem(tr("y Axis"), yAxisItem);
    addOfferedFunctions(m_firstFunction, m_graph);
    addOfferedFunctions(m_secondFunction, m_graph);
    // Loaded after the lists are filled, so the integral's functions have items to select, and
    // before the connections, so loading doesn't set off the repaint handler. showIntegral sets
    // the state of the Swap button itself.
    updateWidgets();
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &KwIntegralProperties::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Runs on a change of either bound or either function. The whole dialog is updated because the
    // equation is painted on the dialog, not by the frame.
    auto repaint = [this]() {
        enableSwapFunctions();
        QWidget::update();
    };
    connect(m_highBound, &QLineEdit::textChanged, this, repaint);
    connect(m_lowBound, &QLineEdit::textChanged, this, repaint);
    connect(m_firstFunction, QOverload<int>::of(&QComboBox::currentIndexChanged), this, repaint);
    connect(m_secondFunction, QOverload<int>::of(&QComboBox::currentIndexChanged), this, repaint);
    connect(m_swapBoundsButton, &QPushButton::clicked, this, &KwIntegralProperties::swapBounds);
    connect(m_swapFunctionsButton, &QPushButton::clicked, this, &KwIntegralProperties::swapFunctions);
    connect(m_setAsDefaultButton, &QPushButton::clicked, this, &KwIntegralProperties::setAsDefault);
}

// The dialog finds its integral by the selected index and not by this pointer, so an overlay that
// isn't the selected integral is refused; otherwise the dialog would edit a different one. An
// overlay of another kind fails the cast and is refused too.
bool KwIntegralProperties::run(KwGraphScene *graph, KwGraphOverlay *overlay)
{
    auto *integral = qobject_cast<KwIntegralFunction *>(overlay);
    if (!graph || !integral || graph->integrals().integral(graph->view().selectedIntegral()) != integral)
        return false;
    KwIntegralProperties dialog(graph, overlayDialogParent(graph));
    return runOnOverlay(dialog, integral);
}

// Looks the integral up by index on each call instead of keeping a pointer. Null means no graph or
// no selection, and callers must test for it.
KwIntegralFunction *KwIntegralProperties::entry() const
{
    return m_graph && m_index != -1 ? m_graph->integrals().integral(m_index) : nullptr;
}

// The integral built from the defaults lives only while it is being shown. updateOptions finds no
// entry in that case, so edits made to it have nowhere to go.
void KwIntegralProperties::updateWidgets()
{
    if (KwIntegralFunction *integral = entry()) {
        showIntegral(*integral);
    } else if (m_graph) {
        // None selected: a new integral as the graph's defaults make it.
        const KwIntegralFunction blank(m_graph->options().integral());
        showIntegral(blank);
    }
}

// Loads every widget from one integral. The second list shows a function only if betweenTwo is set
// and f2 is not negative; otherwise yaxis picks between the axes. With betweenTwo false and f2 at
// 3, for example, the list shows an axis and not function 3.
void KwIntegralProperties::showIntegral(const KwIntegralFunction &shown)
{
    m_lowBound->setText(shown.low());
    m_highBound->setText(shown.high());
    m_pen.load(shown.pen());
    showItemData(m_firstFunction, shown.f1());
    if (shown.f2() < 0 || !shown.betweenTwo())
        showItemData(m_secondFunction, shown.yaxis() ? yAxisItem : xAxisItem);
    else
        showItemData(m_secondFunction, shown.f2());
    m_showArea->setChecked(shown.showArea());
    showItemData(m_shadeStyle, int(shown.brush().style()));
    m_shadeColor->setColor(shown.brush().color());
    // An alpha below the slider's range is raised to its lowest value: 4 is shown as 10, and a
    // later updateOptions stores 10.
    m_shadeOpacity->setValue(std::max(lowestOpacity, shown.brush().color().alpha()));
    showChecked(styles, shown.renderType());
    showChecked(rotations, shown.rotate());
    m_showEndCaps->setChecked(shown.showEndCaps());
    m_divisions->setText(shown.divisions());
    // Needed here because the first load happens before the lists are connected to the repaint
    // handler.
    enableSwapFunctions();
}

// Copies the widgets to the integral and does nothing if none is selected. It doesn't check the
// number fields itself; accept does that before calling it.
void KwIntegralProperties::updateOptions()
{
    KwIntegralFunction *integral = entry();
    if (!integral)
        return;
    // Colour and opacity have separate widgets but are stored as one colour, so the slider's value
    // replaces whatever alpha the button's colour carries.
    QColor shade = m_shadeColor->color();
    shade.setAlpha(m_shadeOpacity->value());
    // Starts from the integral's own brush, so brush properties without a widget here are kept.
    QBrush brush = integral->brush();
    brush.setColor(shade);
    int brushStyle = int(brush.style());
    brushStyle = currentItemData(m_shadeStyle, brushStyle);
    brush.setStyle(Qt::BrushStyle(brushStyle));
    integral->setBrush(brush);
    integral->setPen(penWithWidthText(m_pen, integral->pen()));

    KwConstantSet *constants = m_graph->constantSet();
    integral->setLow(storedNumberText(m_lowBound, integral->low(), constants));
    integral->setHigh(storedNumberText(m_highBound, integral->high(), constants));
    integral->setShowArea(m_showArea->isChecked());

    integral->setF1(currentItemData(m_firstFunction, integral->f1()));
    // A list with no current item gives an invalid value, which toInt would turn into 0, the index
    // of a function. Testing it first leaves the stored choice alone.
    const QVariant second = m_secondFunction->currentData(Qt::UserRole);
    if (second.isValid()) {
        // One list choice sets three fields that must agree. Item 3 gives yaxis false, betweenTwo
        // true and f2 3; the y axis, -2, gives yaxis true, betweenTwo false and f2 -1.
        // showIntegral reads them back by the same rule.
        const int item = second.toInt();
        integral->setYaxis(item == yAxisItem);
        integral->setBetweenTwo(item >= 0);
        integral->setF2(item >= 0 ? item : -1);
    }

    integral->setRenderType(checkedValue(styles, integral->renderType()));
    integral->setRotate(checkedValue(rotations, integral->rotate()));
    integral->setShowEndCaps(m_showEndCaps->isChecked());
    integral->setDivisions(storedNumberText(m_divisions, integral->divisions(), constants));
}

// When the number fields don't pass, the dialog stays open and nothing has been written. Otherwise
// the integral is updated before the dialog closes.
void KwIntegralProperties::accept()
{
    if (!numberFieldsRead())
        return;
    updateOptions();
    QDialog::accept();
}

// Exchanges the texts as typed, without evaluating them. The low text is kept first because the
// next line overwrites its field.
void KwIntegralProperties::swapBounds()
{
    const QString low = m_lowBound->text();
    m_lowBound->setText(m_highBound->text());
    m_highBound->setText(low);
    QWidget::update();
}

void KwIntegralProperties::swapFunctions()
{
    // Both lists hold the same functions in the same order, the second after its two
    // axes, so positions carry across.
    const int first = m_firstFunction->currentIndex();
    // Both positions are read before either list moves. With the first list at 0 and the second at
    // 4, the first goes to 4 - 2 = 2 and the second to 0 + 2 = 2.
    const int second = m_secondFunction->currentIndex();
    // A second position of 0 or 1 is an axis, which the first list doesn't have, and -1 means an
    // empty choice; neither can be swapped.
    if (second < 2 || first < 0)
        return;
    m_firstFunction->setCurrentIndex(second - 2);
    m_secondFunction->setCurrentIndex(first + 2);
    QWidget::update();
}

// Writes the choices to the integral first and then takes the defaults from it, so both hold the
// same stored values. Functions, bounds, rotation and end caps belong to the single integral and
// are not made defaults.
void KwIntegralProperties::setAsDefault()
{
    updateOptions();
    KwIntegralFunction *integral = entry();
    if (integral && m_graph) {
        // A copy of the graph's options; defaults refers to the integral part inside it. The
        // setters therefore have to run before the copy is handed to the model, or the model would
        // get the old values.
        KwOptionGraph4 options = m_graph->options();
        KwOptionIntegral &defaults = options.integral();
        defaults.setBrush(integral->brush());
        defaults.setPen(integral->pen());
        defaults.setRenderType(integral->renderType());
        defaults.setDivisions(integral->divisions());
        defaults.setShowArea(integral->showArea());
        defaults.saveSettings(QStringLiteral("KwG-Integral"));
        m_graph->model().setOverlayDefaults(options);
    }
    KwDialogs::instance()->beep();
}

void KwIntegralProperties::enableSwapFunctions()
{
    // Positions 0 and 1 are the axes and -1 is no choice, so only a real function in the second
    // list enables the button.
    m_swapFunctionsButton->setEnabled(m_secondFunction->currentIndex() > 1);
}

// Builds the equation source from the current widget texts. If the functions read f and g and the
// bounds are 0 and 1, the result is "int(0,1) f- [g]   dx"; with the y axis as second choice it is
// "int(0,1) f   dx  (y Axis)". The x axis adds nothing.
QString KwIntegralProperties::previewText() const
{
    // The axes are recognised by their displayed text, so these strings must stay the same as the
    // ones the constructor puts in the second list.
    const QString xAxis = tr("x Axis");
    const QString yAxis = tr("y Axis");
    const QString first = previewFunctionText(m_firstFunction->currentText());
    const QString second = previewFunctionText(m_secondFunction->currentText());
    QString text = QStringLiteral("int(") + m_lowBound->text() + QLatin1Char(',') + m_highBound->text()
        + QStringLiteral(") ") + first;
    if (second != xAxis && second != yAxis)
        text += QStringLiteral("- [") + second + QLatin1Char(']');
    text += QStringLiteral("   dx");
    if (second == yAxis)
        text += QStringLiteral("  (") + yAxis + QLatin1Char(')');
    return text;
}

// Paints the preview over the dialog's own background. With no integral selected the frame stays
// blank, even though the widgets show the defaults.
void KwIntegralProperties::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    if (m_graph && m_index != -1) {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The frame's geometry is in the coordinates of its parent, which match the painter's
        // because the frame sits directly in the dialog's layouts. Inside a group box it would
        // need mapping first.
        paintEquationPreview(painter, m_frame->geometry(), previewText());
    }
}
