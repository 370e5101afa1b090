#include "figures/dialogs/kwnumberlineproperties.h"

#include "figures/instruments/kweditdatanumberline.h"

#include "foundation/widgets/kwbreakcombo.h"
#include "foundation/widgets/kwcolorbutton.h"
#include "foundation/widgets/kwlinestylecombo.h"
#include "foundation/widgets/kwlinewidthcombo.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>

namespace {
QLineEdit *lineNarrowEdit(const char *name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMaximumWidth(60);
    return edit;
}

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
    m_free = lineNamed(new QRadioButton(tr("Free"), axisBox), "free");
    m_fixed = lineNamed(new QRadioButton(tr("Fixed"), axisBox), "fixed");
    auto *scaleRow = new QHBoxLayout;
    m_scale = lineNarrowEdit("scale", axisBox);
    scaleRow->addWidget(m_free);
    scaleRow->addWidget(m_fixed);
    scaleRow->addWidget(m_scale);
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
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(i + 1);
        auto *box = new QGroupBox(tr("Function %1").arg(i + 1), this);
        auto *layout = new QVBoxLayout(box);
        m_function[i] = new QLineEdit(box);
        m_function[i]->setObjectName(QStringLiteral("function_") + n);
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

    for (QAbstractButton *button : {static_cast<QAbstractButton *>(m_allowBroken),
                                    static_cast<QAbstractButton *>(m_free), static_cast<QAbstractButton *>(m_fixed)})
        connect(button, &QAbstractButton::clicked, this, &KwNumberLineProperties::updateEnabled);
}

KwNumberLineProperties::~KwNumberLineProperties() = default;

void KwNumberLineProperties::updateEnabled()
{
    m_breakStyle->setEnabled(m_allowBroken->isChecked());
    m_scale->setEnabled(m_fixed->isChecked());
}

void KwNumberLineProperties::load(const KwEditDataNumberLine &d)
{
    m_min->setText(d.m_Min);
    m_max->setText(d.m_Max);
    m_minor->setText(d.m_Minor);
    m_major->setText(d.m_Major);
    m_showScale->setChecked(d.m_ShowScale);
    m_showTicks->setChecked(d.m_ShowTicks);
    m_showAxis->setChecked(d.m_ShowAxis);
    m_free->setChecked(!d.m_Fixed);
    m_fixed->setChecked(d.m_Fixed);
    m_scale->setText(d.m_Scale);
    m_allowBroken->setChecked(d.AllowBreakScale);
    showItemData(m_breakStyle, d.BreakType);
    m_font->load(d.m_Font, d.m_FontColor);
    m_offsetLines->setChecked(d.m_OffsetLines);
    m_useBrackets->setChecked(!d.useCircles);
    m_showNegativeArrow->setChecked(d.showNegativeArrow);
    m_showPositiveArrow->setChecked(d.showPositiveArrow);
    m_reverseAxis->setChecked(d.reverseAxis);
    for (int i = 0; i < 3; ++i) {
        m_pens[i]->load(d.m_GraphPen[i]);
        m_function[i]->setText(d.m_Entered[i]);
    }
    updateEnabled();
}

void KwNumberLineProperties::save(KwEditDataNumberLine &d)
{
    d.m_Min = m_min->text();
    d.m_Max = m_max->text();
    d.m_Minor = m_minor->text();
    d.m_Major = m_major->text();
    d.m_ShowScale = m_showScale->isChecked();
    d.m_ShowTicks = m_showTicks->isChecked();
    d.m_ShowAxis = m_showAxis->isChecked();
    d.m_Fixed = m_fixed->isChecked();
    d.m_Scale = m_scale->text();
    d.AllowBreakScale = m_allowBroken->isChecked();
    d.BreakType = currentItemData(m_breakStyle, d.BreakType);
    m_font->store(d.m_Font, d.m_FontColor);
    d.m_OffsetLines = m_offsetLines->isChecked();
    d.showNegativeArrow = m_showNegativeArrow->isChecked();
    d.showPositiveArrow = m_showPositiveArrow->isChecked();
    d.reverseAxis = m_reverseAxis->isChecked();
    d.useCircles = !m_useBrackets->isChecked();
    for (int i = 0; i < 3; ++i) {
        m_pens[i]->storeKeepingHeld(d.m_GraphPen[i]);
        d.m_Entered[i] = m_function[i]->text();
    }
    consumeDefaultRequest(&d);
}
