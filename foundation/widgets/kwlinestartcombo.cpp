/*
 * Shows the marks for the start of a line, after the shared icon setup.
 */
#include "foundation/widgets/kwlinestartcombo.h"

#include "foundation/widgets/kwstyleicons.h"

KwLineStartCombo::KwLineStartCombo(QWidget *parent)
    : QComboBox(parent)
{
    KwStyleIcons::prepareIconCombo(this, 55, 19);
    KwStyleIcons::fillLineMarkCombo(this, KwStyleIcons::LinePlace::Start);
}
