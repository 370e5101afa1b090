/*
 * Fills the combo with icon-only items whose data is the style, so index 0 carries style 1.
 */
#include "foundation/widgets/kwarrowcombo.h"

#include "foundation/widgets/kwstyleicons.h"

KwArrowCombo::KwArrowCombo(QWidget *parent)
    : QComboBox(parent)
{
    KwStyleIcons::prepareIconCombo(this, 55, 19);
    for (int style = 1; style <= 4; ++style)
        addItem(KwStyleIcons::lineMarkIcon(style, KwStyleIcons::LinePlace::End, iconSize()), QString(),
                style);
}
