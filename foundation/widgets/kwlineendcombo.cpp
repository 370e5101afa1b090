/*
 * Shows the marks for the end of a line, after the shared icon setup.
 */
#include "foundation/widgets/kwlineendcombo.h"

#include "foundation/widgets/kwstyleicons.h"

KwLineEndCombo::KwLineEndCombo(QWidget *parent)
    : QComboBox(parent)
{
    KwStyleIcons::prepareIconCombo(this, 55, 19);
    KwStyleIcons::fillLineMarkCombo(this, KwStyleIcons::LinePlace::End);
}
