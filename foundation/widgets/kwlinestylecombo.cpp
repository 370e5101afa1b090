/*
 * Lists pen styles as icons without text, the style itself being the item data. The icons are
 * drawn for iconSize(), so prepareIconCombo has to come before the loop.
 */
#include "foundation/widgets/kwlinestylecombo.h"

#include "foundation/widgets/kwstyleicons.h"

namespace {
// Dotted comes before dashed, as the lists have always shown them.
const Qt::PenStyle penStyles[] = {Qt::SolidLine, Qt::DotLine, Qt::DashLine, Qt::DashDotLine,
                                  Qt::DashDotDotLine, Qt::NoPen};
}

KwLineStyleCombo::KwLineStyleCombo(QWidget *parent)
    : QComboBox(parent)
{
    KwStyleIcons::prepareIconCombo(this, 55, 19);
    setToolTip(tr("Line Style"));
    for (Qt::PenStyle style : penStyles)
        addItem(KwStyleIcons::penStyleIcon(style, iconSize()), QString(), int(style));
}
