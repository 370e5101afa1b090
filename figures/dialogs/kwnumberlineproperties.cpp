/*
 * Builds the controls of a number line's settings and copies them to and from a record. The
 * constructor lays out the axis, break, interval and font groups and gives the number and interval
 * texts a reading rule through KwNumberField. load fills the controls from a record and save
 * writes them back, both passing texts along unparsed. Some controls are enabled by others, so
 * load ends with updateEnabled and user clicks run the same slot. save starts from the pens, font
 * and break style the record already holds, so it needs the record being edited, not a blank one.
 */
#include "figures/dialogs/kwnumberlineproperties.h"

#include "figures/framework/kwunitvariable.h"
#include "figures/instruments/kweditdatanumberline.h"

#include "foundation/number/kwlocaleseparators.h"
#include "foundation/number/kwnumberconversion.h"
#include "foundation/widgets/kwbreakcombo.h"
#include "foundation/widgets/kwcolorbutton.h"
#include "foundation/widgets/kwlinestylecombo.h"
#include "foundation/widgets/kwlinewidthcombo.h"
#include "foundation/widgets/kwnumberfield.h"

#include "graph/functions/kwparameterrange.h"
#include "graph/pages/kwpagecontrols.h"
#include "graph/plane/kwaxissteps.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>

namespace {
// The parent owns the edit, so callers keep a plain pointer. The width limit stops the form layout
// from stretching these short number fields.
QLineEdit *lineNarrowEdit(const char *name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMaximumWidth(60);
    return edit;
}

// Returns the pointer it was given with its type unchanged, so a widget can be created, named and
// then stored or put in a layout within one expression.
template <class T>
T *lineNamed(T *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}
} // namespace

KwNumberLineProperties::KwNumberLineProperties(QWidget *parent) : KwFigureDialog(parent)
{
    setObjectName(QStringLiteral("KwNumberLineProperties"));
    setWindowTitle(tr("Number Line Properties"));
    resize(643, 564);
    auto *columns = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    auto *top = new QHBoxLayout;
    auto *axisColumn = new QVBoxLayout;

    auto *axisBox = new QGroupBox(tr("Axis"), this);
    auto *axisLayout = new QVBoxLayout(axisBox);
    auto *range = new QFormLayout;
    m_min = lineNarrowEdit("min", axisBox);
    m_max = lineNarrowEdit("max", axisBox);
    m_minor = lineNarrowEdit("minor", axisBox);
    m_major = lineNarrowEdit("major", axisBox);
    range->addRow(lineNamed(new QLabel(tr("Minimum"), axisBox), "label_5"), m_min);
    range->addRow(lineNamed(new QLabel(tr("Maximum"), axisBox), "label_6"), m_max);
    range->addRow(lineNamed(new QLabel(tr("Minor Ticks"), axisBox), "label_7"), m_minor);
    range->addRow(lineNamed(new QLabel(tr("Major Ticks"), axisBox), "label_8"), m_major);
    // The sample numbers in both hints go through numberToText, so the user sees them written as
    // the program writes its own numbers.
    const QString endAccepts = tr("It takes a number such as -10, %1 or 2pi.").arg(numberToText(2.5));
    const QString stepAccepts = tr("It takes a step such as 1, %1 or pi/4; 0 or nothing leaves its ticks out.")
                                    .arg(numberToText(0.5));
    // Both ends share one hint and one rule. The check receives its own text alone and knows
    // nothing of the other end.
    for (QLineEdit *end : {m_min, m_max})
        KwNumberField::mark(end, end == m_min ? tr("Minimum") : tr("Maximum"), endAccepts,
                            [](const QString &text) { return usableAxisText(text, false); });
    // The line counts a step by its size, so one typed with a minus sign reads too.
    for (QLineEdit *step : {m_minor, m_major})
        KwNumberField::mark(step, step == m_minor ? tr("Minor Ticks") : tr("Major Ticks"), stepAccepts,
                            [](const QString &text) {
                                // The test is made on what axisNumberText returns, not on the raw
                                // text. Nothing left after trimming passes, because an empty step
                                // is the way to leave ticks out; anything else has to read as a
                                // number.
                                const QString number = axisNumberText(text).trimmed();
                                return number.isEmpty() || KwNumberField::readsAsNumber(number);
                            });
    axisLayout->addLayout(range);
    auto *showRow = new QHBoxLayout;
    auto *showLabel = lineNamed(new QLabel(tr("Show"), axisBox), "label_9");
    showLabel->setAlignment(Qt::AlignCenter);
    showRow->addWidget(showLabel);
    auto *boxes = new QVBoxLayout;
    m_showTicks = lineNamed(new QCheckBox(tr("Ticks"), axisBox), "showTicks");
    m_showScale = lineNamed(new QCheckBox(tr("Scale"), axisBox), "showScale");
    m_showAxis = lineNamed(new QCheckBox(tr("Axis"), axisBox), "showAxis");
    m_showNegativeArrow = lineNamed(new QCheckBox(tr("Negative Arrow"), axisBox), "showNegativeArrow");
    m_showPositiveArrow = lineNamed(new QCheckBox(tr("Positive Arrow"), axisBox), "showPositiveArrow");
    for (QCheckBox *box : {m_showTicks, m_showScale, m_showAxis, m_showNegativeArrow, m_showPositiveArrow})
        boxes->addWidget(box);
    showRow->addLayout(boxes);
    axisLayout->addLayout(showRow);
    // These two radio buttons have the same parent, so Qt makes them exclusive: checking one
    // clears the other. Giving one of them another parent would break the pair.
    m_free = lineNamed(new QRadioButton(tr("Free"), axisBox), "free");
    m_fixed = lineNamed(new QRadioButton(tr("Fixed"), axisBox), "fixed");
    auto *scaleRow = new QHBoxLayout;
    m_scale = lineNarrowEdit("scale", axisBox);
    scaleRow->addWidget(m_free);
    scaleRow->addWidget(m_fixed);
    scaleRow->addWidget(m_scale);
    // The unit is asked for once, while the dialog is being built, and goes to the field's marking
    // together with its label.
    KwNumberField::markLength(m_scale, tr("= 1 unit"), measurementLengthUnit());
    scaleRow->addWidget(lineNamed(new QLabel(tr("= 1 unit"), axisBox), "label_10"));
    axisLayout->addLayout(scaleRow);
    axisColumn->addWidget(axisBox);

    auto *brokenBox = new QGroupBox(tr("Broken Scales"), this);
    auto *brokenLayout = new QVBoxLayout(brokenBox);
    m_allowBroken = lineNamed(new QCheckBox(tr("Allow Broken Scales"), brokenBox), "allowBroken");
    m_breakStyle = lineNamed(new KwBreakCombo(brokenBox), "breakStyle");
    brokenLayout->addWidget(m_allowBroken);
    brokenLayout->addWidget(m_breakStyle);
    axisColumn->addWidget(brokenBox);
    top->addLayout(axisColumn);

    auto *functionColumn = new QVBoxLayout;
    // Arrays and record calls count the intervals from 0, titles and object names from 1: i = 0
    // gives "Function 1", "function_1" and "lineStyle_1".
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(i + 1);
        auto *box = new QGroupBox(tr("Function %1").arg(i + 1), this);
        auto *layout = new QVBoxLayout(box);
        m_function[i] = new QLineEdit(box);
        m_function[i]->setObjectName(QStringLiteral("function_") + n);
        KwNumberField::mark(m_function[i], tr("Interval"),
                            tr("It takes an interval such as [-1%1 3) or x<2, or nothing.")
                                .arg(KwLocaleSeparators().listSeparator()),
                            [](const QString &text) {
                                // Blank is let through before the range reader sees the text, so
                                // an unused interval is not marked as wrong. Trimming serves this
                                // test alone: save stores the text with its spaces.
                                return text.trimmed().isEmpty() || KwNumberLineRange::readsWithMachineSeparators(text);
                            });
        // Each set of pen controls is built with the same "line" text, so the numbered object
        // names set next are what tell the three sets apart in a search by name.
        m_pens[i] = std::make_unique<KwPenControls>(box, QStringLiteral("line"));
        m_pens[i]->style()->setObjectName(QStringLiteral("lineStyle_") + n);
        m_pens[i]->width()->setObjectName(QStringLiteral("lineWidth_") + n);
        m_pens[i]->colour()->setObjectName(QStringLiteral("lineColor_") + n);
        m_pens[i]->colour()->setText(QString());
        layout->addWidget(m_function[i]);
        layout->addLayout(m_pens[i]->rowLayout());
        functionColumn->addWidget(box);
    }
    top->addLayout(functionColumn);
    left->addLayout(top);

    auto *fontBox = new QGroupBox(tr("Font"), this);
    auto *fontLayout = new QHBoxLayout(fontBox);
    m_font = std::make_unique<KwFontControls>(fontBox);
    m_font->colour()->setText(QString());
    fontLayout->addLayout(m_font->stackedLayout());
    auto *options = new QVBoxLayout;
    m_offsetLines = lineNamed(new QCheckBox(tr("Offset Lines"), fontBox), "offsetLines");
    m_useBrackets = lineNamed(new QCheckBox(tr("Use Brackets"), fontBox), "useBrackets");
    m_reverseAxis = lineNamed(new QCheckBox(tr("Reverse Scale"), fontBox), "reverseAxis");
    for (QCheckBox *box : {m_offsetLines, m_useBrackets, m_reverseAxis})
        options->addWidget(box);
    fontLayout->addLayout(options);
    left->addWidget(fontBox);
    columns->addLayout(left);
    columns->addLayout(buttonColumn(true));

    // The clicked signal comes from the user and not from setChecked, which is why load calls
    // updateEnabled itself. Both radio buttons are connected because a click on either one changes
    // m_fixed. The casts give the list a single element type.
    for (QAbstractButton *button : {static_cast<QAbstractButton *>(m_allowBroken),
                                    static_cast<QAbstractButton *>(m_free), static_cast<QAbstractButton *>(m_fixed)})
        connect(button, &QAbstractButton::clicked, this, &KwNumberLineProperties::updateEnabled);
}

// Defined here because the header only declares KwPenControls and KwFontControls, and unique_ptr
// needs the complete types to delete them. An inline default in the header would not compile for
// files that lack those types.
KwNumberLineProperties::~KwNumberLineProperties() = default;

// Reading m_fixed is enough, since m_free is its opposite. Disabling a control does not clear it:
// save still writes the scale text and the break style while they are greyed out.
void KwNumberLineProperties::updateEnabled()
{
    m_breakStyle->setEnabled(m_allowBroken->isChecked());
    m_scale->setEnabled(m_fixed->isChecked());
}

void KwNumberLineProperties::load(const KwEditDataNumberLine &d)
{
    m_min->setText(d.min());
    m_max->setText(d.max());
    m_minor->setText(d.minor());
    m_major->setText(d.major());
    m_showScale->setChecked(d.showScale());
    m_showTicks->setChecked(d.showTicks());
    m_showAxis->setChecked(d.showAxis());
    // Both buttons are set because Qt ignores unchecking the checked member of an exclusive pair.
    // With Free checked and a fixed record, the first call does nothing and the second moves the
    // check to Fixed.
    m_free->setChecked(!d.fixed());
    m_fixed->setChecked(d.fixed());
    m_scale->setText(d.scale());
    m_allowBroken->setChecked(d.allowBreakScale());
    showItemData(m_breakStyle, d.breakType());
    m_font->load(d.font(), d.fontColor());
    m_offsetLines->setChecked(d.offsetLines());
    // The record keeps the opposite flag: useCircles true shows Use Brackets unchecked. save
    // inverts it again, so the two lines must change together.
    m_useBrackets->setChecked(!d.useCircles());
    m_showNegativeArrow->setChecked(d.showNegativeArrow());
    m_showPositiveArrow->setChecked(d.showPositiveArrow());
    m_reverseAxis->setChecked(d.reverseAxis());
    for (int i = 0; i < 3; ++i) {
        m_pens[i]->load(d.graphPen(i));
        m_function[i]->setText(d.entered(i));
    }
    updateEnabled();
}

void KwNumberLineProperties::save(KwEditDataNumberLine &d)
{
    d.setMin(m_min->text());
    d.setMax(m_max->text());
    d.setMinor(m_minor->text());
    d.setMajor(m_major->text());
    d.setShowScale(m_showScale->isChecked());
    d.setShowTicks(m_showTicks->isChecked());
    d.setShowAxis(m_showAxis->isChecked());
    d.setFixed(m_fixed->isChecked());
    d.setScale(m_scale->text());
    d.setAllowBreakScale(m_allowBroken->isChecked());
    // The break type held goes in with the call, so it is read from the record before being
    // overwritten.
    d.setBreakType(currentItemData(m_breakStyle, d.breakType()));
    // store writes into the font and colour passed to it. Starting from the record's own values
    // means that whatever the controls leave alone is kept.
    QFont font = d.font();
    QColor colour = d.fontColor();
    m_font->store(font, colour);
    d.setFont(font);
    d.setFontColor(colour);
    d.setOffsetLines(m_offsetLines->isChecked());
    d.setShowNegativeArrow(m_showNegativeArrow->isChecked());
    d.setShowPositiveArrow(m_showPositiveArrow->isChecked());
    d.setReverseAxis(m_reverseAxis->isChecked());
    d.setUseCircles(!m_useBrackets->isChecked());
    for (int i = 0; i < 3; ++i) {
        // The new pen is worked out from the one held at the same index, so this read has to come
        // before the pen is replaced.
        d.setGraphPen(i, m_pens[i]->storedKeepingHeld(d.graphPen(i)));
        d.setEntered(i, m_function[i]->text());
    }
    // Kept last, so that a Set As Default request is handled with a record that already has every
    // value from the controls.
    consumeDefaultRequest(&d);
}
