#pragma once

class QComboBox;

// The style combos keep their values as user-role item data.

// Makes the item whose user-role data equals value current; no item is current when none
// carries it.
void showItemData(QComboBox *combo, int value);
// The current item's user-role data; fallback without a current item or without
// whole-number data, so a value the combo could not show stays as it was.
int currentItemData(const QComboBox *combo, int fallback);
