/*
 * Builds the dimension dialog and carries values between its controls and a dimension's record.
 * The constructor makes and lays out the controls, load fills them, and save writes them back to a
 * record once the dialog was accepted. The scale and unit take a separate path: they come in as
 * extra arguments of load and go out through drawingScale and drawingUnit, since they are no part
 * of the record. Where a control has nothing usable to give, the value already held stays, so load
 * has to run before any value is read back.
 */
#include "figures/dialogs/kwdimensionproperties.h"

#include "figures/dialogs/kwdialogparts.h"
#include "figures/marks/kweditdatadimension.h"

#include "foundation/number/kwnumberconversion.h"
#include "foundation/widgets/kwcolorbutton.h"
#include "foundation/widgets/kwlinestartcombo.h"
#include "foundation/widgets/kwlinestylecombo.h"
#include "foundation/widgets/kwlinewidthcombo.h"
#include "foundation/widgets/kwnumberfield.h"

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

// The font and pen helpers are made first, on the dialog itself, because the group boxes that will
// hold their widgets exist only once the body runs.
KwDimensionProperties::KwDimensionProperties(QWidget *parent)
    : KwFigureDialog(parent), m_font(this),
      m_dimensionPen(QStringLiteral("dimensionStyle"), QStringLiteral("dimensionWidth"),
                     QStringLiteral("dimensionColor"), this),
      m_extensionPen(QStringLiteral("extensionStyle"), QStringLiteral("extensionWidth"),
                     QStringLiteral("extensionColor"), this)
{
    setObjectName(QStringLiteral("KwDimensionProperties"));
    setWindowTitle(tr("Dimension Properties"));
    resize(541, 524);

    auto *scaling = dialogGroup("groupBox", tr("Scaling (GLOBAL)"), this);
    m_scale = dialogEdit("scale", scaling);
    m_unit = new QComboBox(scaling);
    m_unit->setObjectName(QStringLiteral("unit"));
    auto *scalingGrid = new QGridLayout(scaling);
    auto *scaleLabel = dialogLabel("label", tr("Scale"), scaling);
    scaleLabel->setBuddy(m_scale);
    auto *unitLabel = dialogLabel("label_2", tr("Unit"), scaling);
    unitLabel->setBuddy(m_unit);
    scalingGrid->addWidget(scaleLabel, 0, 0);
    scalingGrid->addWidget(m_scale, 0, 1);
    scalingGrid->addWidget(unitLabel, 1, 0);
    scalingGrid->addWidget(m_unit, 1, 1);
    // Marked as a scale under the name the user sees, so that the checked base dialog can hold
    // back OK while the text cannot be read.
    KwNumberField::markScale(m_scale, tr("Scale"));

    auto *arrows = dialogGroup("groupBox_2", tr("Arrowheads"), this);
    m_arrowType = dialogCombo<KwLineStartCombo>("arrowType", arrows, tr("Arrowhead for start of line"));
    m_arrowSize = dialogSlider("arrowSize", 1, 10, tr("Size of start arrow"), arrows);
    auto *arrowColumn = new QVBoxLayout(arrows);
    arrowColumn->addWidget(m_arrowType);
    arrowColumn->addWidget(dialogLabel("label_4", tr("Size"), arrows, true));
    arrowColumn->addWidget(m_arrowSize);
    auto *topRow = new QHBoxLayout;
    topRow->addWidget(scaling);
    topRow->addWidget(arrows);

    // Radio buttons exclude each other among the children of one parent. These two are children of
    // the dialog, while the text modes and the placement pair sit in their own group boxes, so the
    // three choices stay independent. Another parent for one of them would join or split the sets.
    m_showMeasurement = dialogRadio("showMeasurement", tr("Show Measurement"), this);
    m_showText = dialogRadio("showText", tr("Show Text"), this);
    m_withUnits = dialogCheckBox("withUnits", tr("With Units"), this, tr("Show the units of measurement"));
    m_decimalPlaces = dialogEdit("decimalPlaces", this, tr("Number of decimal places to use for measurement"));
    // One digit is all the mask lets in, which matches the range 0 to 9 given below. The
    // placeholder is a hint and no value: an empty field does not save 2.
    m_decimalPlaces->setInputMask(QStringLiteral("9"));
    m_decimalPlaces->setPlaceholderText(QStringLiteral("2"));
    m_decimalPlaces->setMaximumWidth(30);
    KwNumberField::markWholeNumber(m_decimalPlaces, tr("Decimal places"), 0, 9, true);
    m_text = dialogEdit("text", this, tr("Text on line"));
    auto *measureRow = new QHBoxLayout;
    measureRow->addWidget(m_withUnits);
    measureRow->addWidget(m_decimalPlaces);
    measureRow->addWidget(dialogLabel("label_7", tr("dp"), this));
    measureRow->addStretch(1);
    auto *shown = new QGridLayout;
    shown->addWidget(m_showMeasurement, 0, 0);
    shown->addLayout(measureRow, 0, 1);
    shown->addWidget(m_showText, 1, 0);
    shown->addWidget(m_text, 1, 1);

    auto *fontGroup = dialogGroup("groupBox_3", tr("Font and Style"), this);
    // Moves the font widgets from the dialog into the group box, so that they share its
    // coordinates and are hidden or disabled with it. The widgets of both pens are moved the same
    // way further down.
    for (QWidget *w : QList<QWidget *>{m_font.name(), m_font.size(), m_font.bold(), m_font.italic(), m_font.colour()})
        w->setParent(fontGroup);
    // The index in this array is the equation mode of the record: 0 plain, 1 equation, 2
    // automatic. load and save convert by position, so a new order would change what the held
    // modes mean.
    m_textMode[0] = dialogRadio("textPlain", tr("Plain Text"), fontGroup, tr("Interpret text as simple text"));
    m_textMode[1] = dialogRadio("textEquation", tr("Equation"), fontGroup, tr("Interpret text as an equation"));
    m_textMode[2] = dialogRadio("textAutoquate", tr("Automatic"), fontGroup,
                                tr("Automatically find simple text and equations"));
    auto *modes = new QVBoxLayout;
    for (QRadioButton *button : m_textMode)
        modes->addWidget(button);
    auto *fontRow = new QHBoxLayout(fontGroup);
    fontRow->addLayout(m_font.stackedLayout(), 1);
    fontRow->addLayout(modes);

    auto *dimensionPen = dialogGroup("groupBox_4", tr("Dimension Line Pen"), this);
    m_dimensionPen.style()->setParent(dimensionPen);
    m_dimensionPen.width()->setParent(dimensionPen);
    m_dimensionPen.colour()->setParent(dimensionPen);
    auto *dimensionColumn = new QVBoxLayout(dimensionPen);
    dimensionColumn->addLayout(m_dimensionPen.rowLayout());
    dimensionColumn->addStretch(1);
    auto *extensionPen = dialogGroup("groupBox_5", tr("Extension Lines Pen"), this);
    m_extensionPen.style()->setParent(extensionPen);
    m_extensionPen.width()->setParent(extensionPen);
    m_extensionPen.colour()->setParent(extensionPen);
    m_showExtensionLines = dialogCheckBox("showExtensionLines", tr("Show Extension Lines"), extensionPen);
    auto *extensionColumn = new QVBoxLayout(extensionPen);
    extensionColumn->addLayout(m_extensionPen.rowLayout());
    extensionColumn->addWidget(m_showExtensionLines);
    auto *penRow = new QHBoxLayout;
    penRow->addWidget(dimensionPen);
    penRow->addWidget(extensionPen);

    auto *place = dialogGroup("groupBox_6", tr("Show Dimension"), this);
    m_aboveLine = dialogRadio("aboveLine", tr("Above Line"), place);
    m_withinLine = dialogRadio("withinLine", tr("Within Line"), place);
    auto *placeRow = new QHBoxLayout(place);
    placeRow->addWidget(m_aboveLine);
    placeRow->addWidget(m_withinLine);
    placeRow->addStretch(1);

    auto *left = new QVBoxLayout;
    left->addLayout(topRow);
    left->addLayout(shown);
    left->addWidget(fontGroup);
    left->addLayout(penRow);
    left->addWidget(place);
    // The dialog's own layout. The layouts made without a parent above belong to the one they are
    // added to, and so end up under this one.
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    layout->addLayout(left, 1);
    layout->addLayout(buttonColumn(true));

    // The items have to be there before load, which finds the unit by its item data.
    addMeasuringUnits(m_unit);
}

// Fills the controls and leaves the record untouched. The scale and unit arrive separately because
// the drawing holds them.
void KwDimensionProperties::load(const KwEditDataDimension &r, const QString &drawingScale, int drawingUnit)
{
    showItemData(m_arrowType, r.arrowType());
    m_arrowSize->setValue(r.arrowSize());
    m_text->setText(r.info());
    // Both buttons of the pair are set because Qt ignores unchecking the checked one of an
    // exclusive set; checking its partner is what moves the choice. The placement pair is handled
    // alike.
    m_showMeasurement->setChecked(r.showMeasurement());
    m_showText->setChecked(!r.showMeasurement());
    m_withUnits->setChecked(r.withUnits());
    m_font.load(r.font(), r.fontColor());
    // A reading outside the three checks none, and save keeps it.
    checkIndex(m_textMode, 3, r.equationMode());
    m_aboveLine->setChecked(!r.measurementInLine());
    m_withinLine->setChecked(r.measurementInLine());
    m_showExtensionLines->setChecked(r.showExtensionLines());
    m_scale->setText(drawingScale);
    // Kept beside the combo for a code that matches no item: with a loaded unit of 42 the combo
    // has no item to answer with, and drawingUnit gives 42 back.
    m_loadedUnit = drawingUnit;
    showItemData(m_unit, drawingUnit);
    m_dimensionPen.load(r.dimensionPen());
    m_extensionPen.load(r.extensionPen());
    m_decimalPlaces->setText(numberToText(r.decimalPlaces()));
}

// The record is read as well as written: arrow type, text mode, decimals and pens fall back on
// what it holds. It should therefore be the record that was loaded or an equal one, since a blank
// one would supply its own values instead.
void KwDimensionProperties::save(KwEditDataDimension &r)
{
    r.setArrowType(currentItemData(m_arrowType, r.arrowType()));
    // The slider runs from 1 to 10, so the narrowing to eight bits loses nothing.
    r.setArrowSize(quint8(m_arrowSize->value()));
    r.setInfo(m_text->text());
    r.setShowMeasurement(m_showMeasurement->isChecked());
    r.setWithUnits(m_withUnits->isChecked());
    // The held font and colour go in as starting values, and whatever store leaves in them is
    // written back.
    QFont font = r.font();
    QColor colour = r.fontColor();
    m_font.store(font, colour);
    r.setFont(font);
    r.setFontColor(colour);
    r.setEquationMode(checkedIndex(m_textMode, 3, r.equationMode()));
    r.setMeasurementInLine(m_withinLine->isChecked());
    r.setShowExtensionLines(m_showExtensionLines->isChecked());
    // An empty field keeps the decimals held.
    const double decimals = textToNumber(m_decimalPlaces->text(), true);
    // The finite and range tests come before the cast, as converting a NaN or a huge double to int
    // is undefined. A typed 4 is stored as 4.
    if (decimals != emptyValue && std::isfinite(decimals) && decimals >= 0 && decimals <= 9)
        r.setDecimalPlaces(int(decimals));
    // One pen is written twice, as the dimension line's pen and as the record's general pen, so
    // the two agree after each save.
    const KwPen dimensionPen = m_dimensionPen.storedKeepingHeld(r.dimensionPen());
    r.setDimensionPen(dimensionPen);
    r.setPen(dimensionPen);
    r.setExtensionPen(m_extensionPen.storedKeepingHeld(r.extensionPen()));
    // Has to stay last: the defaults are taken from the record as it stands here, so a setter
    // moved below would reach the figure but not the defaults.
    consumeDefaultRequest(&r);
}

QString KwDimensionProperties::drawingScale() const
{
    return m_scale->text();
}

int KwDimensionProperties::drawingUnit() const
{
    return currentItemData(m_unit, m_loadedUnit);
}
