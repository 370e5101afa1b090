#pragma once

class KwStatData3;
class QPushButton;

// Paints data set index (0..23) of data onto a 39 x 39 data-set button: a 32 x 32 icon
// filled with the set's display colour and its column names (elided, centred), the
// font sized by the length of the names (a text of two characters at twoCharacterPoints:
// 12 on the toolbar, 14 in the "Data Sets" dialog). A set without its first column is
// very light grey; a set the graph type does not allow is blank white and disabled.
// Nothing happens without data.
void paintDataSetButton(QPushButton *button, const KwStatData3 *data, int index, int twoCharacterPoints);
