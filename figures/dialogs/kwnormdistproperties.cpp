/*
 * Edits a record of normal distribution curves in a tree dialog: three pages for the axes options,
 * then one page per curve. Each curve page works on its curve through a pointer: updateWidgets
 * copies the curve into the controls and updateOptions copies the controls back, so edits reach
 * the record when a page is stored, not while the user types. The pages point into the record,
 * which therefore has to outlive them.
 */
#include "figures/dialogs/kwnormdistproperties.h"

#include "figures/instruments/kweditdatanorm.h"

#include "graph/pages/kwaaxespage.h"
#include "graph/pages/kwagridpage.h"
#include "graph/pages/kwascalespage.h"

#include "foundation/number/kwnumberconversion.h"
#include "foundation/seams/kwdialogs.h"
#include "foundation/widgets/kwcolorbutton.h"
#include "foundation/widgets/kwcomboitemdata.h"
#include "foundation/widgets/kwlinestylecombo.h"
#include "foundation/widgets/kwlinewidthcombo.h"
#include "foundation/widgets/kwnumberfield.h"
#include "foundation/widgets/kwshadestylecombo.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>

#include <cmath>

namespace {
// The shading choices' pictures: a bell curve, its middle or its two tails filled.
QIcon normShadingIcon(int style)
{
    // Pixel rows grow downwards: the baseline lies at 18 and the peak, at x = 18, at 18 - 15 = 3.
    // At both edges the exponential is about 0.0015, so the curve practically meets the baseline
    // there.
    QPixmap pixmap(36, 20);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath curve;
    auto y = [](double x) { return 18 - 15 * std::exp(-(x - 18) * (x - 18) / 50.0); };
    curve.moveTo(0, y(0));
    for (int x = 1; x <= 36; ++x)
        curve.lineTo(x, y(x));
    // Runs from the baseline up along the curve and back down at b. The step of 1 reaches b
    // exactly because the bounds used are whole numbers.
    auto fill = [&](double a, double b) {
        QPainterPath area;
        area.moveTo(a, 18);
        for (double x = a; x <= b; x += 1)
            area.lineTo(x, y(x));
        area.lineTo(b, 18);
        area.closeSubpath();
        p.fillPath(area, QColor(128, 128, 255));
    };
    // Style 1 fills six pixels to each side of the peak, style 2 what lies outside them, and style
    // 0 nothing.
    if (style == 1)
        fill(12, 24);
    else if (style == 2) {
        fill(0, 12);
        fill(24, 36);
    }
    // The outline comes after the fills so that they don't cover it.
    p.setPen(QPen(Qt::black, 1));
    p.drawPath(curve);
    p.drawLine(0, 18, 36, 18);
    return QIcon(pixmap);
}

QLineEdit *normNumberEdit(const char *name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMaximumWidth(70);
    return edit;
}

QLabel *normFormLabel(const QString &text, const char *name, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// The number typed, or the value held when the text reads as no number.
void normReadNumber(const QLineEdit *edit, double &value)
{
    // A rejected text is not reported to the caller; the value simply stays, so one bad entry
    // doesn't stop the others from being stored.
    const double v = textToNumber(edit->text(), true);
    if (v != emptyValue && std::isfinite(v))
        value = v;
}
} // namespace

// Builds the controls but doesn't fill them; updateWidgets does that. The curve may be null, in
// which case both copying methods return at once.
KwNormalDistributionPropertiesPage::KwNormalDistributionPropertiesPage(KwNormDistData *curve, QWidget *parent)
    : KwPropertiesPage(parent), m_Curve(curve)
{
    setObjectName(QStringLiteral("KwNormalDistributionPropertiesPage"));
    setWindowTitle(tr("Normal Distribution"));
    resize(356, 250);
    auto *page = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    auto *numbers = new QFormLayout;
    m_mean = normNumberEdit("mean", this);
    m_standardDeviation = normNumberEdit("standardDeviation", this);
    m_population = normNumberEdit("population", this);
    numbers->addRow(normFormLabel(tr("Mean"), "label", this), m_mean);
    numbers->addRow(normFormLabel(tr("Standard Deviation"), "label_2", this), m_standardDeviation);
    numbers->addRow(normFormLabel(tr("Population"), "label_3", this), m_population);
    KwNumberField::markNumber(m_mean, tr("Mean"));
    KwNumberField::markNumber(m_standardDeviation, tr("Standard Deviation"));
    KwNumberField::markNumber(m_population, tr("Population"));
    top->addLayout(numbers);
    auto *penBox = new QGroupBox(tr("Pen"), this);
    penBox->setObjectName(QStringLiteral("groupBox_2"));
    auto *penLayout = new QVBoxLayout(penBox);
    auto *penRow = new QHBoxLayout;
    m_lineStyle = new KwLineStyleCombo(penBox);
    m_lineStyle->setObjectName(QStringLiteral("lineStyle"));
    m_lineStyle->setMinimumWidth(50);
    m_lineWidth = new KwLineWidthCombo(penBox);
    m_lineWidth->setObjectName(QStringLiteral("lineWidth"));
    // The width travels as text, and setEditText in updateWidgets has an effect only on an
    // editable combo.
    m_lineWidth->setEditable(true);
    KwNumberField::markPoints(m_lineWidth, tr("Line width"), 0.0, true, 25.0);
    penRow->addWidget(m_lineStyle);
    penRow->addWidget(m_lineWidth);
    penLayout->addLayout(penRow);
    auto *colourRow = new QHBoxLayout;
    m_lineColor = new KwColorButton(penBox);
    m_lineColor->setObjectName(QStringLiteral("lineColor"));
    m_lineColor->setText(QString());
    m_lineColor->setMinimumWidth(60);
    colourRow->addStretch();
    colourRow->addWidget(m_lineColor);
    colourRow->addStretch();
    penLayout->addLayout(colourRow);
    top->addWidget(penBox);
    page->addLayout(top);

    auto *shadeBox = new QGroupBox(tr("Shading Style"), this);
    shadeBox->setObjectName(QStringLiteral("groupBox"));
    auto *shadeLayout = new QHBoxLayout(shadeBox);
    auto *shadeLeft = new QVBoxLayout;
    auto *radios = new QHBoxLayout;
    // The order matters: the index is the value kept in m_ShadeStyle and the style normShadingIcon
    // draws.
    const char *radioNames[3] = {"noShade", "normalShade", "inverseShade"};
    for (int i = 0; i < 3; ++i) {
        // Having shadeBox as their common parent makes the radio buttons exclude one another.
        m_shade[i] = new QRadioButton(shadeBox);
        m_shade[i]->setObjectName(QLatin1String(radioNames[i]));
        m_shade[i]->setIcon(normShadingIcon(i));
        m_shade[i]->setIconSize(QSize(36, 20));
        radios->addWidget(m_shade[i]);
    }
    shadeLeft->addLayout(radios);
    auto *bounds = new QFormLayout;
    m_lowBound = normNumberEdit("lowBound", shadeBox);
    m_highBound = normNumberEdit("highBound", shadeBox);
    bounds->addRow(normFormLabel(tr("Low Bound"), "label_4", shadeBox), m_lowBound);
    bounds->addRow(normFormLabel(tr("High Bound"), "label_5", shadeBox), m_highBound);
    KwNumberField::markNumber(m_lowBound, tr("Low Bound"));
    KwNumberField::markNumber(m_highBound, tr("High Bound"));
    shadeLeft->addLayout(bounds);
    shadeLayout->addLayout(shadeLeft);
    auto *shadeRight = new QVBoxLayout;
    auto *fillRow = new QHBoxLayout;
    m_shadeStyle = new KwShadeStyleCombo(shadeBox);
    m_shadeStyle->setObjectName(QStringLiteral("ShadeStyle"));
    m_shadeColor = new KwColorButton(shadeBox);
    m_shadeColor->setObjectName(QStringLiteral("ShadeColor"));
    m_shadeColor->setText(QString());
    fillRow->addWidget(m_shadeStyle);
    fillRow->addWidget(m_shadeColor);
    shadeRight->addLayout(fillRow);
    auto *opacityLabel = new QLabel(tr("Opacity"), shadeBox);
    opacityLabel->setObjectName(QStringLiteral("label_9"));
    opacityLabel->setAlignment(Qt::AlignCenter);
    shadeRight->addWidget(opacityLabel);
    m_shadeOpacity = new QSlider(Qt::Horizontal, shadeBox);
    m_shadeOpacity->setObjectName(QStringLiteral("ShadeOpacity"));
    // The slider holds the fill's alpha. QSlider bounds what it is given, so an alpha of 30 shows
    // as 50 and is stored as 50 by updateOptions.
    m_shadeOpacity->setRange(50, 255);
    shadeRight->addWidget(m_shadeOpacity);
    shadeLayout->addLayout(shadeRight);
    page->addWidget(shadeBox);

    m_showCurve = new QCheckBox(tr("Show Curve"), this);
    m_showCurve->setObjectName(QStringLiteral("showCurve"));
    // Right to left puts the box after its caption.
    m_showCurve->setLayoutDirection(Qt::RightToLeft);
    page->addWidget(m_showCurve);
    page->addStretch();
}

// Stores the controls in the curve; unlike QWidget's update it requests no repaint.
void KwNormalDistributionPropertiesPage::update()
{
    updateOptions();
}

// Storing comes first, as reloading first would overwrite what was typed. The reload then replaces
// entries that held no number with the value kept.
void KwNormalDistributionPropertiesPage::updateDefaults()
{
    updateOptions();
    updateWidgets();
}

void KwNormalDistributionPropertiesPage::updateWidgets()
{
    if (!m_Curve)
        return;
    const KwNormDistData &c = *m_Curve;
    m_mean->setText(numberToText(c.m_Mean));
    m_standardDeviation->setText(numberToText(c.m_SD));
    m_population->setText(numberToText(c.m_Population));
    // On a new page a style outside 0 to 2 checks no button, and updateOptions then leaves the
    // style alone.
    for (int i = 0; i < 3; ++i)
        m_shade[i]->setChecked(c.m_ShadeStyle == i);
    m_lowBound->setText(numberToText(c.m_Low));
    m_highBound->setText(numberToText(c.m_High));
    m_showCurve->setChecked(c.m_Active);
    // Items are found by their data, not their place in the list. A style without an item gives
    // -1, which leaves the combo with no current item.
    m_lineStyle->setCurrentIndex(m_lineStyle->findData(int(c.m_Pen.style()), Qt::UserRole, Qt::MatchExactly));
    m_lineWidth->setEditText(c.m_Pen.widthText());
    m_lineColor->setColor(c.m_Pen.color());
    m_shadeStyle->setCurrentIndex(m_shadeStyle->findData(int(c.m_Brush.style()), Qt::UserRole, Qt::MatchExactly));
    m_shadeColor->setColor(c.m_Brush.color());
    m_shadeOpacity->setValue(c.m_Brush.color().alpha());
}

// The reverse of updateWidgets. It writes straight into the curve, so the former values are gone
// afterwards.
void KwNormalDistributionPropertiesPage::updateOptions()
{
    if (!m_Curve)
        return;
    KwNormDistData &c = *m_Curve;
    normReadNumber(m_mean, c.m_Mean);
    normReadNumber(m_standardDeviation, c.m_SD);
    normReadNumber(m_population, c.m_Population);
    normReadNumber(m_lowBound, c.m_Low);
    normReadNumber(m_highBound, c.m_High);
    for (int i = 0; i < 3; ++i) {
        if (m_shade[i]->isChecked())
            c.m_ShadeStyle = i;
    }
    c.m_Active = m_showCurve->isChecked();
    c.m_Pen.setWidthText(m_lineWidth->currentText());
    // A style or pattern no item shows stays as it was.
    c.m_Pen.setStyle(Qt::PenStyle(currentItemData(m_lineStyle, int(c.m_Pen.style()))));
    c.m_Pen.setColor(m_lineColor->color());
    QColor fill = m_shadeColor->color();
    // The opacity comes from the slider and replaces whatever alpha the button's colour has: at
    // 128 the fill is stored with alpha 128.
    fill.setAlpha(m_shadeOpacity->value());
    c.m_Brush.setColor(fill);
    c.m_Brush.setStyle(Qt::BrushStyle(currentItemData(m_shadeStyle, int(c.m_Brush.style()))));
}

KwNormDistProperties::KwNormDistProperties(KwEditDataNorm *record, QWidget *parent)
    : KwTreeProperties(true, parent), m_Record(record)
{
    setObjectName(QStringLiteral("KwNormDistProperties"));
    setWindowTitle(tr("Normal Distribution Properties"));
    resize(620, 400);
    if (applyButton())
        applyButton()->hide();
    if (setAsDefaultButton())
        setAsDefaultButton()->show();
    // Without a record the dialog stays without pages, since each page below needs an address
    // inside it.
    if (!record)
        return;
    // The three pages get the same axes options object, so they edit shared values.
    addPage(tr("Axes"), new KwAAxesPage(&record->axesOptions()));
    addPage(tr("Scale"), new KwAScalesPage(&record->axesOptions()));
    addPage(tr("Grid"), new KwAGridPage(&record->axesOptions()));
    KwPropertiesPage *first = nullptr;
    for (int i = 0; i < KwEditDataNorm::curveCount; ++i) {
        // The page keeps the address of this element, so the curves must not move while the dialog
        // exists. Index 0 is captioned 1.
        auto *page = new KwNormalDistributionPropertiesPage(&record->curves()[i]);
        addPage(tr("Normal Distribution %1").arg(i + 1), page);
        if (!first)
            first = page;
    }
    // Opens at the first curve rather than at Axes, which was added before it.
    showPage(first);
}

void KwNormDistProperties::setAsDefault()
{
    // Comes before saving, because edits wait in a page's controls until stored and the defaults
    // are taken from the record.
    updateDefaultsOfCurrentPage();
    if (m_Record)
        m_Record->saveDefaults();
    // Sounds with or without a record.
    KwDialogs::instance()->beep();
}
