#include "foundation/widgets/kwpointstylecombo.h"

#include "foundation/widgets/kwstyleicons.h"

namespace {
// Point styles by position: the filled, white and ringed discs first.
const int pointStyles[] = {3, 9, 10, 1, 2, 4, 8, 6, 5};
}

KwPointStyleCombo::KwPointStyleCombo(QWidget *parent)
    : QComboBox(parent)
{
    KwStyleIcons::prepareIconCombo(this, 15, 15);
    for (int style : pointStyles)
        addItem(KwStyleIcons::pointIcon(style, iconSize()), QString(), style);
}

void KwPointStyleCombo::addNoneItem()
{
    insertItem(0, tr("None"), 0);
}
