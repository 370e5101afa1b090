/*
 * Edits the style and measures of a line and shows a live sample. load copies a KwEditDataLine and
 * its KwLineMeasures into the widgets. storeValues writes the widgets back into a style, and both
 * save and paintEvent go through it, so the sample follows the same reading of the controls that
 * is saved. The measures take a path of their own: measures() returns the edited texts, unparsed,
 * on top of the copy taken in load. The connected widgets call update(), which leads to
 * paintEvent. The reversed state has no widget and lives in m_Reversed between load and
 * storeValues.
 */
#include "figures/dialogs/kwlineproperties.h"

#include "figures/dialogs/kwdialogparts.h"
#include "figures/framework/kwunitvariable.h"
#include "figures/lines/kwfigline.h"

#include "foundation/number/kwnumberconversion.h"
#include "foundation/widgets/kwcolorbutton.h"
#include "foundation/widgets/kwfontsizecombo.h"
#include "foundation/widgets/kwlineendcombo.h"
#include "foundation/widgets/kwlinemidcombo.h"
#include "foundation/widgets/kwlinestartcombo.h"
#include "foundation/widgets/kwnumberfield.h"
#include "foundation/widgets/kwscrolledform.h"

#include <QtGui/QPainter>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFontComboBox>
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
// Where a slider stands for a fraction, its range belongs with the factor in load and the divisor
// in storeValues: 0 to 50 with 50 covers 0.0 to 1.0 in steps of 0.02. A change to one needs the
// others changed too.
QSlider *lineSlider(const char *name, Qt::Orientation orientation, int low, int high, int page, int ticks,
                const QString &tip, QWidget *parent)
{
    auto *s = new QSlider(orientation, parent);
    s->setObjectName(QLatin1String(name));
    s->setRange(low, high);
    s->setPageStep(page);
    s->setTickInterval(ticks);
    s->setTickPosition(orientation == Qt::Horizontal ? QSlider::TicksAbove : QSlider::TicksLeft);
    s->setToolTip(tip);
    return s;
}

QLabel *lineCentredLabel(const char *name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QLineEdit *lineDialogEdit(const char *name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

QCheckBox *lineCheckBox(const char *name, const QString &text, const QString &tip, QWidget *parent)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(QLatin1String(name));
    // An empty tip is how a caller asks for a box without one, as for Angle Text.
    if (!tip.isEmpty())
        box->setToolTip(tip);
    return box;
}

QRadioButton *lineRadio(const char *name, const QString &text, const QString &tip, QWidget *parent)
{
    auto *button = new QRadioButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(tip);
    return button;
}

// A slider's share of its scale, truncated toward zero as the slider takes it; a value
// that is no number leaves the slider where it is.
void showLineScaled(QSlider *s, double value, double factor)
{
    const double v = value * factor;
    // The bound keeps v within the range of int; converting a larger double would be undefined
    // behaviour. setValue then clamps to the slider's own range: with factor 50, 0.33 gives 16.5
    // and shows 16, while 1.4 gives 70 and shows 50.
    if (std::isfinite(v) && std::fabs(v) < 1e9)
        s->setValue(int(v));
}

} // namespace

KwLineProperties::KwLineProperties(QWidget *parent) : KwFigureDialog(parent), m_font(this)
{
    // A name already given by the base constructor is kept.
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("KwLineProperties"));
    setWindowTitle(tr("Line Properties"));
    resize(517, 691);

    auto *measures = new QGroupBox(this);
    measures->setObjectName(QStringLiteral("groupBox"));
    m_length = lineDialogEdit("length", measures);
    m_angle = lineDialogEdit("angle", measures);
    m_scale = lineDialogEdit("scale_2", measures);
    auto *measuresRow = new QHBoxLayout(measures);
    auto *lengthLabel = new QLabel(tr("Length"), measures);
    lengthLabel->setObjectName(QStringLiteral("label_8"));
    lengthLabel->setBuddy(m_length);
    auto *angleLabel = new QLabel(tr("Angle"), measures);
    angleLabel->setObjectName(QStringLiteral("label_9"));
    angleLabel->setBuddy(m_angle);
    auto *scaleLabel = new QLabel(tr("Scale (GLOBAL)"), measures);
    scaleLabel->setObjectName(QStringLiteral("label_12"));
    scaleLabel->setBuddy(m_scale);
    for (QWidget *w : QList<QWidget *>{lengthLabel, m_length, angleLabel, m_angle, scaleLabel, m_scale})
        measuresRow->addWidget(w);
    KwNumberField::markLength(m_length, tr("Length"), measurementLengthUnit());
    // A line without length shows no angle; left so, the line keeps its direction.
    KwNumberField::markAngle(m_angle, tr("Angle"), true);
    KwNumberField::markScale(m_scale, tr("Scale (GLOBAL)"));

    auto *arrows = new QGroupBox(tr("Arrowheads"), this);
    arrows->setObjectName(QStringLiteral("groupBox_2"));
    m_startArrow = new KwLineStartCombo(arrows);
    m_startArrow->setObjectName(QStringLiteral("startArrow"));
    m_startArrow->setToolTip(tr("Arrowhead for start of line"));
    m_midArrow = new KwLineMidCombo(arrows);
    m_midArrow->setObjectName(QStringLiteral("midArrow"));
    m_midArrow->setToolTip(tr("Arrowhead on line"));
    m_endArrow = new KwLineEndCombo(arrows);
    m_endArrow->setObjectName(QStringLiteral("endArrow"));
    m_endArrow->setToolTip(tr("Arrowhead at end of line"));
    m_startSize = lineSlider("startSize", Qt::Horizontal, 1, 10, 2, 2, tr("Size of start arrow"), arrows);
    m_midSize = lineSlider("midSize", Qt::Horizontal, 1, 10, 2, 2, tr("Size of arrow on line"), arrows);
    m_endSize = lineSlider("endSize", Qt::Horizontal, 1, 10, 2, 2, tr("Size of end arrow"), arrows);
    m_position = lineSlider("position", Qt::Horizontal, 0, 50, 5, 5, tr("Position of arrow on line"), arrows);
    auto *arrowGrid = new QGridLayout(arrows);
    arrowGrid->addWidget(lineCentredLabel("label", tr("Start"), arrows), 0, 0);
    arrowGrid->addWidget(lineCentredLabel("label_2", tr("Middle"), arrows), 0, 1);
    arrowGrid->addWidget(lineCentredLabel("label_3", tr("End"), arrows), 0, 2);
    arrowGrid->addWidget(m_startArrow, 1, 0);
    arrowGrid->addWidget(m_midArrow, 1, 1);
    arrowGrid->addWidget(m_endArrow, 1, 2);
    arrowGrid->addWidget(lineCentredLabel("label_4", tr("Size"), arrows), 2, 0, 1, 3);
    arrowGrid->addWidget(m_startSize, 3, 0);
    arrowGrid->addWidget(m_midSize, 3, 1);
    arrowGrid->addWidget(m_endSize, 3, 2);
    arrowGrid->addWidget(lineCentredLabel("label_5", tr("Position"), arrows), 4, 1);
    arrowGrid->addWidget(m_position, 5, 1);

    auto *reverseButton = new QPushButton(tr("Reverse"), this);
    reverseButton->setObjectName(QStringLiteral("reverse"));
    reverseButton->setToolTip(tr("Reverse direction of line"));
    // Push buttons in a dialog are auto-default in Qt; without this, Enter could press Reverse.
    reverseButton->setAutoDefault(false);

    auto *textBox = new QGroupBox(tr("Text"), this);
    textBox->setObjectName(QStringLiteral("groupBox_3"));
    m_text = lineDialogEdit("text", textBox);
    m_text->setToolTip(tr("Text on line"));
    m_textHorizontal = lineSlider("textPositionHorizontal", Qt::Horizontal, 0, 50, 5, 5,
                              tr("Horizontal position of text on line"), textBox);
    // Counts in tenths: -25 to 25 stands for -2.5 to 2.5.
    m_textVertical = lineSlider("textPositionVertical", Qt::Vertical, -25, 25, 1, 5,
                            tr("Vertical position of text on line"), textBox);
    // The three radio buttons exclude one another because they share textBox as parent; there is
    // no button group. A button moved to another parent would drop out of the choice.
    m_textPlain = lineRadio("textPlain", tr("Plain Text"), tr("Interpret text as simple text"), textBox);
    m_textEquation = lineRadio("textEquation", tr("Equation"), tr("Interpret text as an equation"), textBox);
    m_textAutoquate = lineRadio("textAutoquate", tr("Automatic"), tr("Automatically find simple text and equations"),
                            textBox);
    m_font.name()->setParent(textBox);
    m_angled = lineCheckBox("angled", tr("Angle Text"), QString(), textBox);
    m_wipeBackground = lineCheckBox("wipeBackground", tr("Wipe Background"), tr("Wipe backround behind text"), textBox);
    m_showMeasurement = lineCheckBox("showMeasurement", tr("Show Measurement"),
                                 tr("Show measurement on line instead of text"), textBox);
    m_decimalPlaces = lineDialogEdit("decimalPlaces", textBox);
    // The mask leaves room for a single digit, which agrees with the range 0 to 9 given to
    // markWholeNumber and tested again in storeValues.
    m_decimalPlaces->setInputMask(QStringLiteral("9"));
    m_decimalPlaces->setPlaceholderText(QStringLiteral("2"));
    m_decimalPlaces->setToolTip(tr("Number of decimal places to use for measurement"));
    m_decimalPlaces->setMaximumWidth(30);
    // Nothing stands for the two places the placeholder shows.
    KwNumberField::markWholeNumber(m_decimalPlaces, tr("Decimal places"), 0, 9, true);
    m_withUnits = lineCheckBox("withUnits", tr("With Units"), tr("Show the units of measurement"), textBox);
    m_unit = new QComboBox(textBox);
    m_unit->setObjectName(QStringLiteral("unit_2"));

    auto *textLayout = new QVBoxLayout(textBox);
    textLayout->addWidget(m_text);
    auto *positionRow = new QHBoxLayout;
    positionRow->addWidget(lineCentredLabel("label_6", tr("Position"), textBox));
    positionRow->addWidget(m_textHorizontal, 1);
    textLayout->addLayout(positionRow);
    auto *readingRow = new QHBoxLayout;
    readingRow->addWidget(m_textVertical);
    auto *radios = new QVBoxLayout;
    radios->addWidget(m_textPlain);
    radios->addWidget(m_textEquation);
    radios->addWidget(m_textAutoquate);
    readingRow->addLayout(radios, 1);
    textLayout->addLayout(readingRow);
    textLayout->addLayout(m_font.stackedLayout());
    auto *optionsRow = new QHBoxLayout;
    optionsRow->addWidget(m_angled);
    optionsRow->addWidget(m_wipeBackground);
    optionsRow->addWidget(m_showMeasurement);
    optionsRow->addWidget(m_decimalPlaces);
    auto *dp = new QLabel(tr("dp"), textBox);
    dp->setObjectName(QStringLiteral("label_7"));
    optionsRow->addWidget(dp);
    textLayout->addLayout(optionsRow);
    auto *unitRow = new QHBoxLayout;
    unitRow->addWidget(m_withUnits);
    auto *unitLabel = new QLabel(tr("Units (GLOBAL)"), textBox);
    unitLabel->setObjectName(QStringLiteral("label_13"));
    unitLabel->setBuddy(m_unit);
    unitRow->addWidget(unitLabel);
    unitRow->addWidget(m_unit);
    textLayout->addLayout(unitRow);

    // A bare widget that reserves room: the dialog itself paints the sample, at this widget's
    // geometry. It has to stay a direct child of the dialog, because geometry() is in the parent's
    // coordinates.
    m_render = new QWidget(this);
    m_render->setObjectName(QStringLiteral("lineRender"));
    m_render->setMinimumHeight(90);

    auto *top = new QHBoxLayout;
    top->addWidget(arrows, 1);
    top->addLayout(buttonColumn(true));
    // The controls, scrolled on a screen too small for them; the preview stays below.
    auto *controls = new QWidget;
    controls->setObjectName(QStringLiteral("controls"));
    // The groups were created as children of the dialog; adding them to this layout moves them
    // under controls, so they scroll together.
    auto *controlsLayout = new QVBoxLayout(controls);
    controlsLayout->setContentsMargins(0, 0, 0, 0);
    controlsLayout->addWidget(measures);
    controlsLayout->addLayout(top);
    controlsLayout->addWidget(reverseButton);
    controlsLayout->addWidget(textBox);
    auto *form = new KwScrolledForm(this);
    form->setObjectName(QStringLiteral("controlsArea"));
    form->setWidget(controls);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(form);
    layout->addWidget(m_render, 1);

    // The entries have to be in the box before load looks for the drawing's unit among them.
    addMeasuringUnits(m_unit);

    connect(reverseButton, &QPushButton::clicked, this, &KwLineProperties::reverse);
    // Length, angle, scale and units get no connection: storeValues reads none of them, so the
    // sample does not depend on them. Qt merges several update() calls in a row into one paint
    // event.
    auto repaint = [this] { update(); };
    for (QComboBox *combo : QList<QComboBox *>{m_startArrow, m_midArrow, m_endArrow})
        connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, repaint);
    for (QSlider *s : {m_startSize, m_midSize, m_endSize, m_position, m_textHorizontal, m_textVertical})
        connect(s, &QSlider::valueChanged, this, repaint);
    for (QLineEdit *edit : {m_text, m_decimalPlaces})
        connect(edit, &QLineEdit::textChanged, this, repaint);
    for (QCheckBox *box : {m_wipeBackground, m_showMeasurement, m_withUnits})
        connect(box, &QCheckBox::stateChanged, this, repaint);
    for (QRadioButton *button : {m_textPlain, m_textEquation, m_textAutoquate})
        connect(button, &QRadioButton::clicked, this, repaint);
    m_font.connectChanges(this);
    m_text->setFocus();
}

// Flips the flag and leaves the widgets as they are; a record learns of it when storeValues runs.
// Two presses cancel out.
void KwLineProperties::reverse()
{
    m_Reversed = !m_Reversed;
    update();
}

// Fills the widgets and leaves the record unchanged. Many of the setters emit signals connected in
// the constructor, but those end in update(), which paints later, so the sample is not drawn from
// half-filled controls.
void KwLineProperties::load(const KwEditDataLine &r, const KwLineMeasures &measures)
{
    // measures() starts from this copy, so whatever has no field in the dialog comes back as it
    // was given.
    m_Measures = measures;
    showItemData(m_startArrow, r.start());
    showItemData(m_midArrow, r.mid());
    showItemData(m_endArrow, r.stop());
    // The slider clamps to 1 to 10, so a size outside that shows, and is later stored, as the
    // nearer end.
    m_startSize->setValue(r.startSize());
    m_midSize->setValue(r.midSize());
    m_endSize->setValue(r.stopSize());
    // The sliders hold whole steps, so a value between two steps changes on the way through: a
    // position of 0.33 shows as 16 and is stored back as 0.32.
    showLineScaled(m_position, r.midPos(), 50);
    showLineScaled(m_textHorizontal, r.textHorizontal(), 50);
    showLineScaled(m_textVertical, r.textVertical(), 10);
    m_text->setText(r.info());
    m_showMeasurement->setChecked(r.showMeasurement());
    m_wipeBackground->setChecked(r.clearBackground());
    m_withUnits->setChecked(r.withUnits());
    m_decimalPlaces->setText(numberToText(r.decimalPlaces()));
    m_length->setText(measures.length);
    m_angle->setText(measures.angle);
    // Has to come before the size text below, which replaces the size shown by this call.
    m_font.load(r.font(), r.fontColor());
    // Whole points, truncated: 10.5 pt shows 10.
    const double points = r.font().pointSizeF() > 0 ? r.font().pointSizeF() : r.font().pointSize();
    if (points > 0)
        m_font.size()->setEditText(numberToText(std::trunc(points)));
    // Qt refuses to uncheck the checked button of an exclusive set, but checking another one
    // clears it. For modes 0 to 2 the right button therefore ends up checked whichever was checked
    // before.
    m_textPlain->setChecked(r.equationMode() == 0);
    m_textEquation->setChecked(r.equationMode() == 1);
    m_textAutoquate->setChecked(r.equationMode() == 2);
    if (r.equationMode() < 0 || r.equationMode() > 2) {
        // No reading is shown; save keeps the one held.
        for (QRadioButton *button : {m_textPlain, m_textEquation, m_textAutoquate}) {
            // While the button is auto-exclusive, setChecked(false) on the checked one is ignored,
            // so the rule is lifted just for the clearing. With it back on, a click on one button
            // clears the others again.
            button->setAutoExclusive(false);
            button->setChecked(false);
            button->setAutoExclusive(true);
        }
    }
    m_angled->setChecked(r.angled());
    // Without a drawing scale both controls are left alone, and measures() skips them by the same
    // flag.
    if (measures.hasDrawingScale) {
        m_scale->setText(measures.drawingScale);
        showItemData(m_unit, measures.drawingUnit);
    }
    m_Reversed = r.reverse();
}

// Writes the widgets into r. Where a widget gives no usable value, the one already in r stays, so
// r must be filled beforehand: it is the edited record in save and the sample's own style in
// paintEvent.
void KwLineProperties::storeValues(KwEditDataLine &r) const
{
    r.setStart(currentItemData(m_startArrow, r.start()));
    r.setMid(currentItemData(m_midArrow, r.mid()));
    r.setStop(currentItemData(m_endArrow, r.stop()));
    // The size sliders run from 1 to 10, so the casts to quint8 lose nothing.
    r.setStartSize(quint8(m_startSize->value()));
    r.setMidSize(quint8(m_midSize->value()));
    r.setStopSize(quint8(m_endSize->value()));
    // Undoes the factors used in load: 25 becomes 0.5 for the position, and -12 becomes -1.2 for
    // the vertical place of the text.
    r.setMidPos(m_position->value() / 50.0);
    r.setTextHorizontal(m_textHorizontal->value() / 50.0);
    r.setTextVertical(m_textVertical->value() / 10.0);
    r.setInfo(m_text->text());
    // An empty or unreadable field keeps the decimals held.
    const double decimals = textToNumber(m_decimalPlaces->text(), true);
    if (decimals != emptyValue && std::isfinite(decimals) && decimals >= 0 && decimals <= 9)
        r.setDecimalPlaces(int(decimals));
    r.setShowMeasurement(m_showMeasurement->isChecked());
    r.setClearBackground(m_wipeBackground->isChecked());
    r.setWithUnits(m_withUnits->isChecked());
    r.setAngled(m_angled->isChecked());
    // The held font and colour go in as the starting point and come out edited, so the record is
    // written once store is done.
    QFont font = r.font();
    QColor colour = r.fontColor();
    m_font.store(font, colour);
    r.setFont(font);
    r.setFontColor(colour);
    if (m_textPlain->isChecked())
        r.setEquationMode(0);
    if (m_textEquation->isChecked())
        r.setEquationMode(1);
    if (m_textAutoquate->isChecked())
        r.setEquationMode(2);
    r.setReverse(m_Reversed);
}

// Kept apart from storeValues so that a repaint does not reach consumeDefaultRequest, which needs
// the record with its new values already in it.
void KwLineProperties::save(KwEditDataLine &record)
{
    storeValues(record);
    consumeDefaultRequest(&record);
}

KwLineMeasures KwLineProperties::measures() const
{
    KwLineMeasures edited = m_Measures;
    edited.length = m_length->text();
    edited.angle = m_angle->text();
    // The scale and unit fields were not filled by load when the flag is false, so their contents
    // must not be returned as the drawing's.
    if (edited.hasDrawingScale) {
        edited.drawingScale = m_scale->text();
        edited.drawingUnit = currentItemData(m_unit, edited.drawingUnit);
    }
    return edited;
}

void KwLineProperties::showEvent(QShowEvent *event)
{
    // Fits at the first show; a dialog hidden and shown again is not resized by this.
    if (!m_fitted) {
        m_fitted = true;
        KwScrolledForm::fitToScreen(this);
    }
    KwFigureDialog::showEvent(event);
}

void KwLineProperties::paintEvent(QPaintEvent *event)
{
    // The base class paints first and is done before the painter below opens, as Qt allows one
    // active painter on a widget at a time. The sample then lies on top.
    KwFigureDialog::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QRect frame = m_render->geometry();
    // A sample of no drawing, lying horizontal; the defaults are written on OK only.
    KwFigLine sample;
    storeValues(*sample.editStyle());
    // With 2540 units to the inch, this is the number of units a pixel covers: about 26.46 at 96
    // dpi. Positions in pixels are multiplied by it below.
    const double scale = 2540.0 / painter.device()->logicalDpiX();
    sample.setControlPointScale(scale);
    // A tenth of the width stays free at either end. For a frame 500 wide starting at x 10, the
    // inset is 50 and the ends lie at 60 and 459, since right() is 509; at 96 dpi the first
    // becomes 1587.5 units.
    const double inset = frame.width() * 0.1;
    const double y = frame.top() + frame.height() / 2.0;
    sample.setControlPointPosition(0, KwVector(frame.left() + inset, y) * scale);
    sample.setControlPointPosition(1, KwVector(frame.right() - inset, y) * scale);
    // Both updates come after the two positions are set and before drawing, so that what the
    // sample derives from its points belongs to this frame size.
    sample.updateMappedPoints();
    sample.UpdateGeometryInfo();
    sample.drawLine(&painter, sample.drawingPen(), sample.style().brush(), nullptr);
}
