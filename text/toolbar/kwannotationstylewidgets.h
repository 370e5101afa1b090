#pragma once

#include <QtGui/QBrush>

class KwColorButton;
class KwLineStyleCombo;
class KwLineWidthCombo;
class KwPen;
class QComboBox;
class QSlider;

// The pen and fill controls that the mini toolbar and the annotation dialog share: a
// style combo, an editable width combo and a colour button per pen, a colour button and
// an opacity slider for the fill.
namespace KwAnnotationStyleWidgets {

// The pen's colour (without a signal), width text and style; a style the combo does not
// offer leaves it without a current item.
void showPen(const KwPen &pen, KwLineStyleCombo *style, KwLineWidthCombo *width,
             KwColorButton *colour);
// A pen of the width text, style and colour shown. Without a current style item the
// style of previous is kept; an unreadable width gives 0.25 pt keeping the text.
KwPen shownPen(const KwPen &previous, const KwLineStyleCombo *style,
               const KwLineWidthCombo *width, const KwColorButton *colour);

// The width combo made editable and wide enough to show a width text such as "0.25pt".
void makeWidthEditable(KwLineWidthCombo *width);

// The item whose data equals value, or none.
void selectByData(QComboBox *combo, int value);

void showBrush(const QBrush &brush, KwColorButton *colour, QSlider *opacity);
// A solid brush of the colour with the slider's alpha.
QBrush shownBrush(const KwColorButton *colour, const QSlider *opacity);

}
