/*
 * Fills a combo box with "None" and seven pictures; the pictures have no text, so the item data
 * tells the style.
 */
#include "text/toolbar/kwanchorstylecombo.h"
#include "foundation/widgets/kwfileicon.h"

#include <QtGui/QIcon>

KwAnchorStyleCombo::KwAnchorStyleCombo(QWidget *parent) : QComboBox(parent)
{
    setIconSize(QSize(55, 19));
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    addItem(tr("None"), 0);
    for (int style = 1; style <= 7; ++style)
        addItem(KwFileIcon::fromFile(QStringLiteral(":/KwAnchorCombo/Anchor%1.png").arg(style)), QString(), style);
}
