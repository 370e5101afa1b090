#pragma once

#include <QtCore/QString>

class KwCellList;
class KwStatColumn3;
class KwStatData3;
class QDataStream;

// The stream forms of a statistics data set. Written now: the options block ("KwS3")
// and 27 tagged column records. Read besides: "KwS2a" (27 tagged records) and "KwS2"
// (26), the raw layout of version-4 drawings and the version-3 layout.
//
// Every reader fills copies and commits a whole data set: on a damaged stream it returns
// false and leaves the data set as it was. Rows are taken while they stay within
// 0..9999 and rise; the cells of a damaged order after that are passed over.
void writeStatData(QDataStream &stream, const KwStatData3 &data);
bool readStatData(QDataStream &stream, KwStatData3 &data);
// Drawing files of version 4: the raw options block "KwS2a" (27 raw column records) or
// "KwS2" (26); under another tag nothing more is read.
bool readStatDataRaw(QDataStream &stream, KwStatData3 &data);
// Drawing files of version 3: the first options format and 27 version-3 column records.
bool readStatDataVersion3(QDataStream &stream, KwStatData3 &data);

// One column record of each layout, for the readers above and the options' own
// legacy readers; false on a damaged stream (the column is then undefined).
void writeStatColumn(QDataStream &stream, const KwStatColumn3 &column);
// Cells that equal known's (parsed as the reader would parse them) are taken from it.
bool readStatColumn(QDataStream &stream, KwStatColumn3 &column, const KwCellList *known = nullptr);
bool readRawStatColumn(QDataStream &stream, KwStatColumn3 &column);
bool readVersion3StatColumn(QDataStream &stream, KwStatColumn3 &column);
// The tags under which version-3 column records are read.
bool isVersion3ColumnTag(const QString &tag);
// Old files kept an interval column and the column right of it, holding frequencies,
// as a pair: the frequency column becomes a frequency column over those intervals.
void convertIntervalFrequencyPairs(KwStatData3 &data);
