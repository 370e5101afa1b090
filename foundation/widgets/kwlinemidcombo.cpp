/*
 * Shows the marks for the middle of a line, after the shared icon setup.
 */
#include "foundation/widgets/kwlinemidcombo.h"

#include "foundation/widgets/kwstyleicons.h"

KwLineMidCombo::KwLineMidCombo(QWidget *parent)
    : QComboBox(parent)
{
    KwStyleIcons::prepareIconCombo(this, 55, 19);
    KwStyleIcons::fillLineMarkCombo(this, KwStyleIcons::LinePlace::Middle);
}
