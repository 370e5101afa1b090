/*
 * Edits the graph's selected table of values in place through a form with a live sample.
 * updateWidgets copies the table into the controls and rebuilds the sample; updateOptions goes the
 * other way and skips numbers it cannot read. update stores first and loads afterwards, so the
 * form ends up showing what was really kept. The sample is a separate table object that paintEvent
 * lays out and draws, with the frame's corner as its anchor. Since edits can reach the table
 * before OK, run relies on a copy taken beforehand to undo them on Cancel.
 */
#include "graph/overlaydialogs/kwtableproperties.h"

#include "graph/overlaydialogs/kwoverlaydialog.h"

#include "graph/overlays/kwoverlayvalues.h"
#include "graph/overlays/kwtablelayout.h"
#include "graph/overlays/kwtableofvalues.h"
#include "graph/scene/kwgraphscene.h"

#include "foundation/number/kwnumberconversion.h"
#include "foundation/seams/kwdialogs.h"
#include "foundation/widgets/kwcolorbutton.h"
#include "foundation/widgets/kwfontsizecombo.h"
#include "foundation/widgets/kwlinewidthcombo.h"
#include "foundation/widgets/kwnumberfield.h"

#include <QtGui/QPainter>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFontComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace {

// Stored pens keep 0 to 25 points; stored decimals -10 to 10.
constexpr double tableWidestPen = 25.0;
constexpr int tableFewestDecimals = -10;
constexpr int tableMostDecimals = 10;

struct TableStyleButton
{
    const char *name;
    const char *text;
};
// The position in this array is both the style number stored in the options and the button's id in
// its group, so the entries must not be reordered: 0 to 3 are the vertical styles, 4 to 7 the
// horizontal ones. The captions repeat between the two halves; the object names differ by "_2".
const TableStyleButton tableStyleNames[8] = {
    {"line", "Line"},   {"tee", "Tee"},   {"ladder", "Ladder"},   {"grid", "Grid"},
    {"line_2", "Line"}, {"tee_2", "Tee"}, {"ladder_2", "Ladder"}, {"grid_2", "Grid"},
};

QLineEdit *tableField(const char *name)
{
    auto *edit = new QLineEdit;
    edit->setObjectName(QLatin1String(name));
    return edit;
}

// The whole number a text holds within low..high; false (the value held) otherwise.
bool readTableWhole(const QString &text, int low, int high, int *value)
{
    const double read = textToNumber(text, true);
    if (isOverlayUndefined(read))
        return false;
    // The fraction is cut off toward zero before the range test, so 2.7 reads as 2, and -10.4 as
    // -10, which still passes. Testing the double first keeps the later conversion to int within
    // range.
    const double whole = std::trunc(read);
    if (whole < low || whole > high)
        return false;
    *value = int(whole);
    return true;
}

// Reads with the same call as readTableWhole but sets no limits; a blank text is refused before it
// reaches the conversion.
bool isPlainNumber(const QString &text)
{
    return !text.trimmed().isEmpty() && !isOverlayUndefined(textToNumber(text, true));
}

} // namespace

// The selection is read once, here: the dialog stays with this index even if another table is
// selected later. Without a graph the index is -1 and table() gives null, so the form is built but
// stays unfilled.
KwTableProperties::KwTableProperties(KwGraphScene *graph, QWidget *parent)
    : KwCheckedDialog(parent)
    , m_automatic(new QCheckBox(tr("Automatic")))
    , m_decimalPlace(tableField("decimalPlace"))
    , m_startFrom(tableField("startFrom"))
    , m_increment(tableField("increment"))
    , m_count(tableField("count"))
    , m_frame(new QFrame)
    , m_shadeColor(new KwColorButton)
    , m_shadeOpacity(new QSlider(Qt::Horizontal))
    , m_penWidth(new KwLineWidthCombo)
    , m_penColor(new KwColorButton)
    , m_headingFont(QStringLiteral("FontName"), QStringLiteral("FontSize"), QStringLiteral("Bold"),
                  QStringLiteral("Italic"), QStringLiteral("FontColor"))
    , m_entryFont(QStringLiteral("FontName_2"), QStringLiteral("FontSize_2"),
                QStringLiteral("Bold_2"), QStringLiteral("Italic_2"), QStringLiteral("FontColor_2"))
    , m_setColorFromFunction(new QCheckBox(tr("Set Color From Function")))
    , m_setAsDefaultButton(new QPushButton(tr("Set As Default")))
    , m_graph(graph)
    , m_index(graph ? graph->view().selectedTable() : -1)
    , m_styles(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("KwTableProperties"));
    setWindowTitle(tr("Table of Values Properties"));

    auto *styleGrid = new QGridLayout;
    styleGrid->setSpacing(2);
    styleGrid->addWidget(new QLabel(tr("Vertical")), 0, 0);
    styleGrid->addWidget(new QLabel(tr("Horizontal")), 1, 0);
    for (int i = 0; i < 8; ++i) {
        styleButtons[i] = new QRadioButton(tr(tableStyleNames[i].text));
        styleButtons[i]->setObjectName(QLatin1String(tableStyleNames[i].name));
        // The id given here is the style number that updateOptions reads back with checkedId. The
        // same number places the button: style 5 goes to row 5 / 4 = 1 and column 1 + 5 % 4 = 2,
        // with column 0 left to the row's label.
        m_styles->addButton(styleButtons[i], i);
        styleGrid->addWidget(styleButtons[i], i / 4, 1 + i % 4);
    }
    m_styles->setExclusive(true);
    auto *styleBox = pageGroup("groupBox", tr("Style"), styleGrid);

    m_automatic->setObjectName(QStringLiteral("Automatic"));
    m_decimalPlace->setMaximumWidth(35);
    m_decimalPlace->setAlignment(Qt::AlignCenter);
    auto *decimalsRow = new QHBoxLayout;
    decimalsRow->addWidget(m_automatic);
    decimalsRow->addStretch();
    decimalsRow->addWidget(new QLabel(tr("Decimal Places")));
    decimalsRow->addWidget(m_decimalPlace);
    auto *range = new QGridLayout;
    range->setSpacing(2);
    range->addWidget(new QLabel(tr("Start From")), 0, 0);
    range->addWidget(new QLabel(tr("Increment")), 0, 1);
    range->addWidget(new QLabel(tr("Count")), 0, 2);
    range->addWidget(m_startFrom, 1, 0);
    range->addWidget(m_increment, 1, 1);
    range->addWidget(m_count, 1, 2);
    // updateOptions reads the two whole-number fields with the same limits as given here; a change
    // to one place needs the same change in the other.
    KwNumberField::markWholeNumber(m_decimalPlace, tr("Decimal Places"), tableFewestDecimals, tableMostDecimals);
    KwNumberField::markNumber(m_startFrom, tr("Start From"));
    KwNumberField::markNumber(m_increment, tr("Increment"));
    KwNumberField::markWholeNumber(m_count, tr("Count"), 0, KwTableOfValues::maxCount);
    auto *entries = new QVBoxLayout;
    entries->setSpacing(2);
    entries->addLayout(decimalsRow);
    entries->addLayout(range);
    auto *entriesBox = pageGroup("groupBox_2", tr("Entries"), entries);

    m_frame->setObjectName(QStringLiteral("frame"));
    m_frame->setFrameShape(QFrame::StyledPanel);
    m_frame->setFrameShadow(QFrame::Raised);
    m_frame->setMinimumHeight(90);

    auto *left = new QVBoxLayout;
    left->setSpacing(2);
    left->addWidget(styleBox);
    left->addWidget(entriesBox);
    left->addWidget(m_frame, 1);

    m_shadeColor->setObjectName(QStringLiteral("ShadeColor"));
    m_shadeColor->setText(QString());
    m_shadeOpacity->setObjectName(QStringLiteral("ShadeOpacity"));
    m_shadeOpacity->setRange(0, 99);
    auto *shading = new QHBoxLayout;
    shading->addWidget(m_shadeColor);
    shading->addWidget(new QLabel(tr("Opacity")));
    shading->addWidget(m_shadeOpacity, 1);
    auto *shadingBox = pageGroup("groupBox_3", tr("Shading"), shading);

    m_penWidth->setObjectName(QStringLiteral("penWidth"));
    m_penWidth->setEditable(true);
    KwNumberField::markPoints(m_penWidth, tr("Line width"), 0.0, true, tableWidestPen);
    m_penColor->setObjectName(QStringLiteral("penColor"));
    m_penColor->setText(QString());
    auto *pen = new QHBoxLayout;
    pen->addWidget(m_penWidth, 1);
    pen->addWidget(m_penColor);
    auto *penBox = pageGroup("groupBox_4", tr("Pen"), pen);

    // The tables' fonts keep their own bold and italic: those buttons stay hidden.
    for (KwFontControls *f : {&m_headingFont, &m_entryFont}) {
        f->bold()->hide();
        f->italic()->hide();
    }
    auto *headingBox = pageGroup("groupBox_5", tr("Heading"), m_headingFont.stackedLayout());
    auto *entryFontBox = pageGroup("groupBox_6", tr("Entries"), m_entryFont.stackedLayout());

    m_setColorFromFunction->setObjectName(QStringLiteral("setColorFromFunction"));
    m_setAsDefaultButton->setObjectName(QStringLiteral("setAsDefault"));
    auto *buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));

    auto *right = new QVBoxLayout;
    right->setSpacing(2);
    right->addWidget(shadingBox);
    right->addWidget(penBox);
    right->addWidget(headingBox);
    right->addWidget(entryFontBox);
    right->addWidget(m_setColorFromFunction);
    right->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_setAsDefaultButton);
    buttons->addWidget(buttonBox);
    right->addLayout(buttons);

    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(4);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(left, 1);
    layout->addLayout(right, 1);
    resize(497, 340);

    // The controls are filled before the signals are connected. Later calls do not loop either:
    // released comes from a button being let go, not from setChecked, so updateWidgets can set the
    // style and Automatic without starting another update.
    updateWidgets();
    connect(buttonBox, &QDialogButtonBox::accepted, this, &KwTableProperties::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    for (QRadioButton *b : styleButtons)
        connect(b, &QRadioButton::released, this, &KwTableProperties::update);
    connect(m_automatic, &QCheckBox::released, this, &KwTableProperties::update);
    connect(m_setAsDefaultButton, &QPushButton::clicked, this, &KwTableProperties::setAsDefault);
}

// Defined here, where KwTableOfValues and KwTableLayout are complete types: the unique_ptr members
// need that to delete them, and the header just declares the two classes.
KwTableProperties::~KwTableProperties() = default;

// Looked up at each call instead of being kept as a pointer; the callers test for null and then do
// nothing to the table.
KwTableOfValues *KwTableProperties::table() const
{
    return m_graph ? m_graph->tables().table(m_index) : nullptr;
}

void KwTableProperties::updateWidgets()
{
    const KwTableOfValues *t = table();
    if (!t)
        return;
    const KwOptionTableOfValues &o = t->opt();
    m_penColor->setColor(o.pen().color());
    m_penWidth->setEditText(o.pen().widthText());
    m_shadeColor->setColor(o.backgroundBrush().color());
    // The slider holds at most 99: an alpha of 240 shows (and is stored) as 99.
    shadeOpacity()->setValue(o.backgroundBrush().color().alpha());
    // A style outside 0 to 7 has no button; the test leaves the current choice alone rather than
    // indexing past the array.
    if (o.style() >= 0 && o.style() < 8)
        styleButtons[o.style()]->setChecked(true);
    m_automatic->setChecked(t->isAuto());
    m_decimalPlace->setText(numberToText(double(o.decimalPlaces())));
    m_startFrom->setText(t->start());
    m_increment->setText(t->inc());
    m_count->setText(numberToText(double(t->count())));
    m_headingFont.load(o.headerFont(), o.headingColor());
    m_entryFont.load(o.font(), o.valueColor());
    m_setColorFromFunction->setChecked(o.setColorFromFunction());
    // In automatic mode the range fields are locked. Decimal Places is not in this list and stays
    // editable.
    for (QLineEdit *edit : {m_startFrom, m_increment, m_count})
        edit->setEnabled(!t->isAuto());
    refreshSample();
}

// Writes to the table itself, not to a draft, and judges each number field on its own: an
// unreadable one keeps the stored value while the others still go in. That matters when a style
// button calls this through update, which does not check the fields first as accept does.
void KwTableProperties::updateOptions()
{
    KwTableOfValues *t = table();
    if (!t)
        return;
    KwOptionTableOfValues &o = t->opt();
    double points = 0;
    if (readPoints(m_penWidth->currentText(), &points) && points >= 0.0 && points <= tableWidestPen)
        {
            // The width goes in as the text typed; the number of points just serves the range
            // test. The pen is fetched as a copy, changed and set back, so the pen's other
            // properties survive.
            auto value = o.pen();
            value.setWidthText(m_penWidth->currentText());
            o.setPen(value);
        }
    {
        auto value = o.pen();
        value.setColor(m_penColor->color());
        o.setPen(value);
    }
    // The colour button's own alpha is replaced by the slider's value, which alone decides the
    // opacity: a slider at 50 stores an alpha of 50 on QColor's scale of 0 to 255.
    QColor shade = m_shadeColor->color();
    shade.setAlpha(m_shadeOpacity->value());
    {
        auto value = o.backgroundBrush();
        value.setColor(shade);
        o.setBackgroundBrush(value);
    }
    // checkedId is -1 while no button is checked; the stored style then stays.
    if (m_styles->checkedId() >= 0)
        o.setStyle(m_styles->checkedId());
    t->setAuto(m_automatic->isChecked());
    // places starts as the stored value and readTableWhole writes to it on success alone, so its
    // result can be ignored: 12 is out of range and leaves the old number of places.
    int places = o.decimalPlaces();
    readTableWhole(m_decimalPlace->text(), tableFewestDecimals, tableMostDecimals, &places);
    o.setDecimalPlaces(places);
    // The table steps its inputs as plain numbers: a text that reads as none stays out.
    if (isPlainNumber(m_startFrom->text()))
        t->setStart(m_startFrom->text().trimmed());
    if (isPlainNumber(m_increment->text()))
        t->setInc(m_increment->text().trimmed());
    // A count of 0 is accepted; the upper limit is the table's own maxCount.
    int rows = t->count();
    if (readTableWhole(m_count->text(), 0, KwTableOfValues::maxCount, &rows))
        t->setCount(rows);
    // font and colour start from the held heading values because store edits them in place. Both
    // are loaded afresh for the entries below, or the heading's values would carry over to them.
    QFont font = o.headerFont();
    QColor colour = o.headingColor();
    m_headingFont.store(font, colour);
    o.setHeaderFont(font);
    o.setHeadingColor(colour);
    font = o.font();
    colour = o.valueColor();
    m_entryFont.store(font, colour);
    o.setValueFont(font);
    o.setValueColor(colour);
    o.setSetColorFromFunction(m_setColorFromFunction->isChecked());
}

// When a number field does not read, the dialog stays open and this call stores nothing; storing
// before the check would put part of the input into the table.
void KwTableProperties::accept()
{
    if (!numberFieldsRead())
        return;
    updateOptions();
    QDialog::accept();
}

// The order matters: loading the widgets first would overwrite what the user has just entered. A
// text that could not be stored gives way to the held value, so "abc" in Count turns back into the
// previous count.
void KwTableProperties::update()
{
    updateOptions();
    updateWidgets();
    // This class's update hides the QWidget one, so the base call must be named to schedule the
    // repaint that draws the new sample.
    QWidget::update();
}

// The choices go into the edited table first and from there into the defaults. A later Cancel puts
// the table back but not the defaults, which have by then been handed to the model and the
// settings.
void KwTableProperties::setAsDefault()
{
    updateOptions();
    KwTableOfValues *t = table();
    if (!t || !m_graph)
        return;
    // options is a copy of the graph's options and defaults refers into that copy, so the graph
    // itself sees no change until setOverlayDefaults is given the whole set.
    KwOptionGraph4 options = m_graph->options();
    KwOptionTableOfValues &defaults = options.table();
    // The assignment below would replace the class name along with the other options, so it is
    // saved here and put back afterwards.
    const QString name = defaults.className();
    defaults = t->opt();
    defaults.setClassName(name);
    defaults.saveSettings(QStringLiteral("KwG-TableOfValues"));
    m_graph->model().setOverlayDefaults(options);
    KwDialogs::instance()->beep();
}

// The sample takes its range texts and options from the table, not from the controls, so edits
// show up after updateOptions has stored them. One object is reused for all refreshes. It is set
// to three entries and non-automatic whatever the table holds, so that a long or an empty table
// still gives a small preview.
void KwTableProperties::refreshSample()
{
    const KwTableOfValues *t = table();
    if (!t)
        return;
    if (!m_sample)
        m_sample = std::make_unique<KwTableOfValues>();
    m_sample->setStart(t->start());
    m_sample->setInc(t->inc());
    const QString name = m_sample->opt().className();
    m_sample->setOpt(t->opt());
    m_sample->opt().setClassName(name);
    m_sample->setCount(3);
    m_sample->setAuto(false);
    m_sample->fillSample();
    // Around its anchor as every table: a vertical sample reaches left of the corner by
    // its first column.
    m_sample->setSavedAnchorScreen(m_frame->geometry().topLeft());
    // The sample is held by the dialog and no recompute is run on it here, so the flag is set by
    // hand once the sample is filled.
    m_sample->setComputed(true);
}

void KwTableProperties::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // The frame has its place once the dialog is laid out: the sample stands in it.
    if (m_sample)
        m_sample->setSavedAnchorScreen(m_frame->geometry().topLeft());
}

void KwTableProperties::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    // There is no sample when no table was found; the dialog then paints as usual.
    if (!m_sample)
        return;
    if (!m_sampleLayout)
        m_sampleLayout = std::make_unique<KwTableLayout>();
    // The painter works on the dialog, not on the frame. The sample's anchor comes from the
    // frame's geometry, which is in the dialog's coordinates, so no offset is needed.
    QPainter painter(this);
    // Laid out at every paint, just before drawing, so a new style, font or anchor is picked up
    // without a separate notice.
    m_sampleLayout->layOut(*m_sample, &painter, 1.0);
    m_sampleLayout->paint(*m_sample, &painter, 1.0, false);
}

bool KwTableProperties::run(KwGraphScene *graph, KwGraphOverlay *overlay)
{
    KwTableOfValues *table = graph ? graph->tables().table(graph->view().selectedTable()) : nullptr;
    // The dialog finds its table through the selection, not through the overlay passed in. Unless
    // both are the same object, it would edit a table other than the one asked for, so the call is
    // refused.
    if (!table || table != overlay)
        return false;
    KwTableProperties dialog(graph, overlayDialogParent(graph));
    return runOnOverlay(dialog, table);
}
