/*
 * Selects and reads combo items by their stored value instead of their position.
 */
#include "foundation/widgets/kwcomboitemdata.h"

#include <QtWidgets/QComboBox>

void showItemData(QComboBox *combo, int value)
{
    // findData() returns -1 without a match, and index -1 clears the selection.
    combo->setCurrentIndex(combo->findData(value, Qt::UserRole, Qt::MatchExactly));
}

int currentItemData(const QComboBox *combo, int fallback)
{
    if (combo->currentIndex() < 0)
        return fallback;
    bool ok = false;
    const int value = combo->currentData(Qt::UserRole).toInt(&ok);
    return ok ? value : fallback;
}
