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
    const double whole = std::trunc(read);
    if (whole < low || whole > high)
        return false;
    *value = int(whole);
    return true;
}

bool isPlainNumber(const QString &text)
{
    return !text.trimmed().isEmpty() && !isOverlayUndefined(textToNumber(text, true));
}

} // namespace

KwTableProperties::KwTableProperties(KwGraphScene *graph, QWidget *parent)
    : QDialog(parent)
    , automatic(new QCheckBox(tr("Automatic")))
    , decimalPlace(tableField("decimalPlace"))
    , startFrom(tableField("startFrom"))
    , increment(tableField("increment"))
    , count(tableField("count"))
    , frame(new QFrame)
    , shadeColor(new KwColorButton)
    , shadeOpacity(new QSlider(Qt::Horizontal))
    , penWidth(new KwLineWidthCombo)
    , penColor(new KwColorButton)
    , headingFont(QStringLiteral("FontName"), QStringLiteral("FontSize"), QStringLiteral("Bold"),
                  QStringLiteral("Italic"), QStringLiteral("FontColor"))
    , entryFont(QStringLiteral("FontName_2"), QStringLiteral("FontSize_2"),
                QStringLiteral("Bold_2"), QStringLiteral("Italic_2"), QStringLiteral("FontColor_2"))
    , setColorFromFunction(new QCheckBox(tr("Set Color From Function")))
    , setAsDefaultButton(new QPushButton(tr("Set As Default")))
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
        m_styles->addButton(styleButtons[i], i);
        styleGrid->addWidget(styleButtons[i], i / 4, 1 + i % 4);
    }
    m_styles->setExclusive(true);
    auto *styleBox = pageGroup("groupBox", tr("Style"), styleGrid);

    automatic->setObjectName(QStringLiteral("Automatic"));
    decimalPlace->setMaximumWidth(35);
    decimalPlace->setAlignment(Qt::AlignCenter);
    auto *decimalsRow = new QHBoxLayout;
    decimalsRow->addWidget(automatic);
    decimalsRow->addStretch();
    decimalsRow->addWidget(new QLabel(tr("Decimal Places")));
    decimalsRow->addWidget(decimalPlace);
    auto *range = new QGridLayout;
    range->setSpacing(2);
    range->addWidget(new QLabel(tr("Start From")), 0, 0);
    range->addWidget(new QLabel(tr("Increment")), 0, 1);
    range->addWidget(new QLabel(tr("Count")), 0, 2);
    range->addWidget(startFrom, 1, 0);
    range->addWidget(increment, 1, 1);
    range->addWidget(count, 1, 2);
    auto *entries = new QVBoxLayout;
    entries->setSpacing(2);
    entries->addLayout(decimalsRow);
    entries->addLayout(range);
    auto *entriesBox = pageGroup("groupBox_2", tr("Entries"), entries);

    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    frame->setMinimumHeight(90);

    auto *left = new QVBoxLayout;
    left->setSpacing(2);
    left->addWidget(styleBox);
    left->addWidget(entriesBox);
    left->addWidget(frame, 1);

    shadeColor->setObjectName(QStringLiteral("ShadeColor"));
    shadeColor->setText(QString());
    shadeOpacity->setObjectName(QStringLiteral("ShadeOpacity"));
    shadeOpacity->setRange(0, 99);
    auto *shading = new QHBoxLayout;
    shading->addWidget(shadeColor);
    shading->addWidget(new QLabel(tr("Opacity")));
    shading->addWidget(shadeOpacity, 1);
    auto *shadingBox = pageGroup("groupBox_3", tr("Shading"), shading);

    penWidth->setObjectName(QStringLiteral("penWidth"));
    penWidth->setEditable(true);
    penColor->setObjectName(QStringLiteral("penColor"));
    penColor->setText(QString());
    auto *pen = new QHBoxLayout;
    pen->addWidget(penWidth, 1);
    pen->addWidget(penColor);
    auto *penBox = pageGroup("groupBox_4", tr("Pen"), pen);

    // The tables' fonts keep their own bold and italic: those buttons stay hidden.
    for (KwFontControls *f : {&headingFont, &entryFont}) {
        f->bold->hide();
        f->italic->hide();
    }
    auto *headingBox = pageGroup("groupBox_5", tr("Heading"), headingFont.stackedLayout());
    auto *entryFontBox = pageGroup("groupBox_6", tr("Entries"), entryFont.stackedLayout());

    setColorFromFunction->setObjectName(QStringLiteral("setColorFromFunction"));
    setAsDefaultButton->setObjectName(QStringLiteral("setAsDefault"));
    auto *buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));

    auto *right = new QVBoxLayout;
    right->setSpacing(2);
    right->addWidget(shadingBox);
    right->addWidget(penBox);
    right->addWidget(headingBox);
    right->addWidget(entryFontBox);
    right->addWidget(setColorFromFunction);
    right->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(setAsDefaultButton);
    buttons->addWidget(buttonBox);
    right->addLayout(buttons);

    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(4);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(left, 1);
    layout->addLayout(right, 1);
    resize(497, 340);

    updateWidgets();
    connect(buttonBox, &QDialogButtonBox::accepted, this, &KwTableProperties::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    for (QRadioButton *b : styleButtons)
        connect(b, &QRadioButton::released, this, &KwTableProperties::update);
    connect(automatic, &QCheckBox::released, this, &KwTableProperties::update);
    connect(setAsDefaultButton, &QPushButton::clicked, this, &KwTableProperties::setAsDefault);
}

KwTableProperties::~KwTableProperties() = default;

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
    penColor->setColor(o.Pen.color());
    penWidth->setEditText(o.Pen.widthText());
    shadeColor->setColor(o.BackgroundBrush.color());
    // The slider holds at most 99: an alpha of 240 shows (and is stored) as 99.
    shadeOpacity->setValue(o.BackgroundBrush.color().alpha());
    if (o.Style >= 0 && o.Style < 8)
        styleButtons[o.Style]->setChecked(true);
    automatic->setChecked(t->isAuto());
    decimalPlace->setText(numberToText(double(o.DecimalPlaces)));
    startFrom->setText(t->start());
    increment->setText(t->inc());
    count->setText(numberToText(double(t->count())));
    headingFont.load(o.HeaderFont, o.headingColor);
    entryFont.load(o.Font, o.valueColor);
    setColorFromFunction->setChecked(o.SetColorFromFunction);
    for (QLineEdit *edit : {startFrom, increment, count})
        edit->setEnabled(!t->isAuto());
    refreshSample();
}

void KwTableProperties::updateOptions()
{
    KwTableOfValues *t = table();
    if (!t)
        return;
    KwOptionTableOfValues &o = t->opt();
    double points = 0;
    if (readPoints(penWidth->currentText(), &points) && points >= 0.0 && points <= tableWidestPen)
        o.Pen.setWidthText(penWidth->currentText());
    o.Pen.setColor(penColor->color());
    QColor shade = shadeColor->color();
    shade.setAlpha(shadeOpacity->value());
    o.BackgroundBrush.setColor(shade);
    if (m_styles->checkedId() >= 0)
        o.Style = m_styles->checkedId();
    t->setAuto(automatic->isChecked());
    readTableWhole(decimalPlace->text(), tableFewestDecimals, tableMostDecimals, &o.DecimalPlaces);
    // The table steps its inputs as plain numbers: a text that reads as none stays out.
    if (isPlainNumber(startFrom->text()))
        t->setStart(startFrom->text().trimmed());
    if (isPlainNumber(increment->text()))
        t->setInc(increment->text().trimmed());
    int rows = t->count();
    if (readTableWhole(count->text(), 0, KwTableOfValues::maxCount, &rows))
        t->setCount(rows);
    headingFont.store(o.HeaderFont, o.headingColor);
    entryFont.store(o.Font, o.valueColor);
    o.SetColorFromFunction = setColorFromFunction->isChecked();
}

void KwTableProperties::accept()
{
    updateOptions();
    QDialog::accept();
}

void KwTableProperties::update()
{
    updateOptions();
    updateWidgets();
    QWidget::update();
}

void KwTableProperties::setAsDefault()
{
    updateOptions();
    KwTableOfValues *t = table();
    if (!t || !m_graph)
        return;
    KwOptionGraph4 options = m_graph->options();
    KwOptionTableOfValues &defaults = options.table;
    const QString name = defaults.className();
    defaults = t->opt();
    defaults.setClassName(name);
    defaults.saveSettings(QStringLiteral("KwG-TableOfValues"));
    m_graph->model().setOverlayDefaults(options);
    KwDialogs::instance()->beep();
}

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
    m_sample->setSavedAnchorScreen(frame->geometry().topLeft());
    m_sample->setComputed(true);
}

void KwTableProperties::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // The frame has its place once the dialog is laid out: the sample stands in it.
    if (m_sample)
        m_sample->setSavedAnchorScreen(frame->geometry().topLeft());
}

void KwTableProperties::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    if (!m_sample)
        return;
    if (!m_sampleLayout)
        m_sampleLayout = std::make_unique<KwTableLayout>();
    QPainter painter(this);
    m_sampleLayout->layOut(*m_sample, &painter, 1.0);
    m_sampleLayout->paint(*m_sample, &painter, 1.0, false);
}

bool KwTableProperties::run(KwGraphScene *graph, KwGraphOverlay *overlay)
{
    KwTableOfValues *table = graph ? graph->tables().table(graph->view().selectedTable()) : nullptr;
    if (!table || table != overlay)
        return false;
    KwTableProperties dialog(graph, overlayDialogParent(graph));
    return runOnOverlay(dialog, table);
}
