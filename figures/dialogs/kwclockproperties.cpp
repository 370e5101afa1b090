/*
 * Edits the look and the time of a clock figure and previews the result inside the dialog. load()
 * spreads a record over the controls, and storeValues() gathers them into a record again. That
 * gathering serves two callers: save(), which writes the real record, and paintEvent(), which
 * fills a throwaway clock and draws it. A change in a control only asks for a repaint, so the
 * controls are the single place where the edited values live.
 */
#include "figures/dialogs/kwclockproperties.h"

#include "figures/instruments/kwfigclock.h"
#include "foundation/widgets/kwnumberfield.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QPainter>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSlider>
#include <QtWidgets/QVBoxLayout>

namespace {
// Makes a slider for a fraction of the radius in hundredths, from 60 to 100. The range is also a
// limit on what can be saved, because QSlider pulls a value outside it to the nearest end.
QSlider *ratioSlider(const char *name, QWidget *parent)
{
    auto *slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(QLatin1String(name));
    slider->setRange(60, 100);
    slider->setValue(80);
    slider->setTickPosition(QSlider::NoTicks);
    return slider;
}

QCheckBox *checkBox(const char *name, const QString &text, QWidget *parent)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

// A fraction of the radius in hundredths, truncated toward zero.
int hundredths(double fraction)
{
    // The test comes before the cast because converting NaN or a number too large for int is
    // undefined. Such input gives 0, which a ratio slider then raises to 60; 0.855 gives 85.
    return std::isfinite(fraction) && std::fabs(fraction) < 1e6 ? int(fraction * 100.0) : 0;
}

} // namespace

KwClockProperties::KwClockProperties(QWidget *parent) : KwFigureDialog(parent), m_font(this)
{
    setObjectName(QStringLiteral("KwClockProperties"));
    setWindowTitle(tr("Clock Properties"));
    resize(517, 363);

    m_preview = new QWidget(this);
    m_preview->setObjectName(QStringLiteral("widget"));
    m_preview->setFixedSize(160, 160);
    m_showHands = checkBox("showHands", tr("Show Hands"), this);
    m_showSecondHand = checkBox("showSecondHand", tr("Show Second Hand"), this);
    m_time = new QLineEdit(this);
    m_time->setObjectName(QStringLiteral("time"));
    // Hours, minutes and seconds, each run of digits apart from the next by one sign.
    KwNumberField::mark(m_time, tr("Time"), tr("It takes a time such as 9:30, 14:05:20 or 930."),
                        [](const QString &text) {
                            // The outer group is optional, so an empty or blank text passes. "930"
                            // is one run of digits and "14:05:20" is three; "9:" and "9::30" fail,
                            // as does a fourth run. Only the shape is tested, not whether the
                            // numbers fit a clock. The expression is static so that it is built
                            // once and not on each call.
                            static const QRegularExpression time(QStringLiteral("^\\s*(\\d+(\\D\\d+){0,2})?\\s*$"));
                            return time.match(text).hasMatch();
                        });
    auto *timeRow = new QHBoxLayout;
    auto *timeLabel = new QLabel(tr("Time"), this);
    timeLabel->setObjectName(QStringLiteral("label"));
    timeLabel->setBuddy(m_time);
    timeRow->addWidget(timeLabel);
    timeRow->addWidget(m_time);
    auto *hands = new QVBoxLayout;
    hands->addWidget(m_showHands);
    hands->addWidget(m_showSecondHand);
    hands->addLayout(timeRow);
    hands->addStretch(1);

    auto *marks = new QGroupBox(tr("Marks"), this);
    marks->setObjectName(QStringLiteral("groupBox"));
    m_showCardinalMarks = checkBox("showCardinalMarks", tr("Show Cardinal Hour Marks"), marks);
    m_cardinalInner = ratioSlider("cardinalInner", marks);
    m_cardinalOuter = ratioSlider("cardinalOuter", marks);
    m_showOtherMarks = checkBox("showOtherMarks", tr("Show Other Hour Marks"), marks);
    m_otherInner = ratioSlider("otherInner", marks);
    m_otherOuter = ratioSlider("otherOuter", marks);
    m_showMinute = checkBox("showMinute", tr("Show Minute Marks"), marks);
    m_minuteInner = ratioSlider("minuteInner", marks);
    m_minuteOuter = ratioSlider("minuteOuter", marks);
    auto *marksColumn = new QVBoxLayout(marks);
    // Puts the inner and outer slider of one kind of mark side by side. It appends to marksColumn,
    // so each call has to follow the addWidget() of the tick box the pair belongs to.
    auto pair = [&](QSlider *a, QSlider *b) {
        auto *row = new QHBoxLayout;
        row->addWidget(a);
        row->addWidget(b);
        marksColumn->addLayout(row);
    };
    marksColumn->addWidget(m_showCardinalMarks);
    pair(m_cardinalInner, m_cardinalOuter);
    marksColumn->addWidget(m_showOtherMarks);
    pair(m_otherInner, m_otherOuter);
    marksColumn->addWidget(m_showMinute);
    pair(m_minuteInner, m_minuteOuter);

    auto *numbers = new QGroupBox(tr("Numbers"), this);
    numbers->setObjectName(QStringLiteral("groupBox_2"));
    m_showCardinalNumbers = checkBox("showCardinalNumbers", tr("Show Cardinal Numbers"), numbers);
    m_showOtherNumbers = checkBox("showOtherNumbers", tr("Show Other Numbers"), numbers);
    m_numberPosition = ratioSlider("numberPosition", numbers);
    auto *numbersColumn = new QVBoxLayout(numbers);
    numbersColumn->addWidget(m_showCardinalNumbers);
    numbersColumn->addWidget(m_showOtherNumbers);
    numbersColumn->addWidget(m_numberPosition);
    numbersColumn->addLayout(m_font.stackedLayout());

    auto *grid = new QGridLayout;
    grid->setSpacing(6);
    grid->addWidget(m_preview, 0, 0);
    grid->addLayout(hands, 0, 1);
    grid->addWidget(marks, 1, 0);
    grid->addWidget(numbers, 1, 1);
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    layout->addLayout(grid);
    layout->addLayout(buttonColumn(true));

    // update() only schedules a paint, and Qt merges requests that come close together, so
    // dragging a slider or loading a whole record does not draw the clock once per signal.
    auto repaint = [this] { update(); };
    for (QSlider *slider : {m_cardinalInner, m_cardinalOuter, m_otherInner, m_otherOuter,
                            m_minuteInner, m_minuteOuter, m_numberPosition})
        connect(slider, &QSlider::valueChanged, this, repaint);
    connect(m_time, &QLineEdit::textChanged, this, repaint);
    // clicked is not sent by setChecked(), so load() triggers nothing here; the sliders and the
    // time field do signal when load() changes them.
    for (QCheckBox *box : {m_showHands, m_showSecondHand, m_showCardinalNumbers, m_showOtherNumbers,
                           m_showCardinalMarks, m_showOtherMarks, m_showMinute})
        connect(box, &QCheckBox::clicked, this, repaint);
    m_font.connectChanges(this);
}

// A ratio outside the sliders' range does not survive a round trip: 0.5 becomes 50, the slider
// holds 60, and save() writes 0.6.
void KwClockProperties::load(const KwEditDataClock &r)
{
    m_cardinalInner->setValue(hundredths(r.internalCardinal()));
    m_cardinalOuter->setValue(hundredths(r.externalCardinal()));
    m_otherInner->setValue(hundredths(r.internalHours()));
    m_otherOuter->setValue(hundredths(r.externalHours()));
    m_minuteInner->setValue(hundredths(r.internalMinutes()));
    m_minuteOuter->setValue(hundredths(r.externalMinutes()));
    m_numberPosition->setValue(hundredths(r.numbersRatio()));
    m_font.load(r.font(), r.fontColor());
    m_time->setText(r.time());
    m_showCardinalMarks->setChecked(r.showCardinalHours());
    m_showOtherMarks->setChecked(r.showHours());
    m_showMinute->setChecked(r.showMinutes());
    m_showHands->setChecked(r.showHands());
    m_showSecondHand->setChecked(r.showSecondHand());
    m_showCardinalNumbers->setChecked(r.showCardinalNumbers());
    m_showOtherNumbers->setChecked(r.showOtherNumbers());
}

// Reads the controls without changing the dialog, which lets paintEvent() call it on every
// repaint. The divisor is 100.0 because slider values are integers: 85 / 100 would give 0, not
// 0.85.
void KwClockProperties::storeValues(KwEditDataClock &r) const
{
    r.setInternalCardinal(m_cardinalInner->value() / 100.0);
    r.setExternalCardinal(m_cardinalOuter->value() / 100.0);
    r.setInternalHours(m_otherInner->value() / 100.0);
    r.setExternalHours(m_otherOuter->value() / 100.0);
    r.setInternalMinutes(m_minuteInner->value() / 100.0);
    r.setExternalMinutes(m_minuteOuter->value() / 100.0);
    r.setNumbersRatio(m_numberPosition->value() / 100.0);
    r.setTime(m_time->text());
    r.setShowHands(m_showHands->isChecked());
    r.setShowCardinalHours(m_showCardinalMarks->isChecked());
    r.setShowHours(m_showOtherMarks->isChecked());
    r.setShowMinutes(m_showMinute->isChecked());
    r.setShowSecondHand(m_showSecondHand->isChecked());
    r.setShowCardinalNumbers(m_showCardinalNumbers->isChecked());
    r.setShowOtherNumbers(m_showOtherNumbers->isChecked());
    // The font and colour start from the record's own values, so whatever the font controls leave
    // alone goes back unchanged.
    QFont font = r.font();
    QColor colour = r.fontColor();
    m_font.store(font, colour);
    r.setFont(font);
    r.setFontColor(colour);
}

void KwClockProperties::save(KwEditDataClock &record)
{
    // The values must be in the record before the default request is dealt with, or the defaults
    // would be taken from the old ones.
    storeValues(record);
    consumeDefaultRequest(&record);
}

// Paints on the dialog itself, not on m_preview, which only reserves the space. The preview is a
// direct child of the dialog, so its geometry() is already in the painter's coordinates, and a
// plain QWidget that fills no background lets the drawing show through.
void KwClockProperties::paintEvent(QPaintEvent *event)
{
    KwFigureDialog::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QRect frame = m_preview->geometry();
    // A fresh clock for each paint keeps unsaved edits away from the caller's record.
    KwFigClock clock;
    storeValues(*clock.editStyle());
    // Scale 1: the corners are pixels.
    clock.setControlPointPosition(2, KwVector(frame.left(), frame.top()));
    // The corners run 2 top left, 3 top right, 0 bottom right, 1 bottom left. QRect::right() is
    // left + width - 1, so the 160 pixel widget gives sides of 159 and the corners stay inside it.
    clock.setControlPointPosition(3, KwVector(frame.right(), frame.top()));
    clock.setControlPointPosition(0, KwVector(frame.right(), frame.bottom()));
    clock.setControlPointPosition(1, KwVector(frame.left(), frame.bottom()));
    // Has to come after all four corners are set and before the drawing, so that the clock is
    // drawn from this frame.
    clock.UpdateGeometryInfo();
    clock.drawLine(&painter, clock.drawingPen(), clock.style().brush(), nullptr);
}
