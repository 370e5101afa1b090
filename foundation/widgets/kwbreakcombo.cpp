/*
 * Fills the combo with icon-only items for styles 0 to 5, so index and style coincide.
 */
#include "foundation/widgets/kwbreakcombo.h"

#include "foundation/widgets/kwstyleicons.h"

KwBreakCombo::KwBreakCombo(QWidget *parent)
    : QComboBox(parent)
{
    KwStyleIcons::prepareIconCombo(this, 55, 19);
    for (int style = 0; style <= 5; ++style)
        addItem(KwStyleIcons::breakIcon(style, iconSize()), QString(), style);
}
