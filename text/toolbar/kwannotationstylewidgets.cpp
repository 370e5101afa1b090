/*
 * Carries pens and fills to their controls and back without keeping state: a show function loads
 * the controls, and its shown counterpart builds a new value from them.
 */
#include "text/toolbar/kwannotationstylewidgets.h"

#include "foundation/pen/kwpen.h"
#include "foundation/widgets/kwcolorbutton.h"
#include "foundation/widgets/kwlinestylecombo.h"
#include "foundation/widgets/kwlinewidthcombo.h"

#include <QtWidgets/QSlider>

namespace KwAnnotationStyleWidgets {

void makeWidthEditable(KwLineWidthCombo *width)
{
    width->setEditable(true);
    width->setMinimumContentsLength(6);
    width->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
}

void selectByData(QComboBox *combo, int value)
{
    combo->setCurrentIndex(combo->findData(value));
}

void showPen(const KwPen &pen, KwLineStyleCombo *style, KwLineWidthCombo *width,
             KwColorButton *colour)
{
    colour->setColor(pen.color());
    // Has no effect unless the combo is editable, so makeWidthEditable must come first.
    width->setEditText(pen.widthText());
    selectByData(style, int(pen.style()));
}

KwPen shownPen(const KwPen &previous, const KwLineStyleCombo *style,
               const KwLineWidthCombo *width, const KwColorButton *colour)
{
    KwPen pen;
    pen.setWidthText(width->currentText());
    const QVariant data = style->currentData();
    // Invalid data would convert to 0, which is Qt::NoPen, and the line would vanish.
    pen.setStyle(style->currentIndex() >= 0 && data.isValid() ? Qt::PenStyle(data.toInt())
                                                             : previous.style());
    pen.setColor(colour->color());
    return pen;
}

void showBrush(const QBrush &brush, KwColorButton *colour, QSlider *opacity)
{
    colour->setColor(brush.color());
    // Raw alpha, so the slider needs the range 0 to 255; a maximum of 100 would clamp 255 to 100.
    opacity->setValue(brush.color().alpha());
}

QBrush shownBrush(const KwColorButton *colour, const QSlider *opacity)
{
    QColor c = colour->color();
    c.setAlpha(opacity->value());
    // The earlier brush's pattern is not kept: even Qt::NoBrush comes back solid.
    return QBrush(c, Qt::SolidPattern);
}

}
