/*
 * Offers the point sizes 8 to 72 in rising order; an entry is read back by its text.
 */
#include "foundation/widgets/kwfontsizecombo.h"

namespace {
const char *const fontSizes[] = {"8",  "9",  "10", "11", "12", "14", "16", "18",
                                 "20", "22", "24", "26", "28", "36", "48", "72"};
}

KwFontSizeCombo::KwFontSizeCombo(QWidget *parent)
    : QComboBox(parent)
{
    for (const char *size : fontSizes)
        addItem(QString::fromLatin1(size));
}
