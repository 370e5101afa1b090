#pragma once

#include "figures/framework/kweditdata.h"

#include "stats/data/kwstatdata3.h"

// The style record of a statistics graph figure: the base style values and the whole
// statistics data (columns, graph options, data sets) the figure draws, so that the data
// is saved, read, copied and undone with the figure.
class KwEditDataStat : public KwEditData
{
public:
    static constexpr qint16 recordVersion = 2;

    KwEditDataStat();
    ~KwEditDataStat() override;

    // Pen, brush and thickness, then the other record's statistics data (its columns and
    // options).
    void assign(const KwEditDataStat &other);

    // The four fonts of the options and the plane's font (and colours).
    void setFont(const QFont &font) override;
    void setFontAndColor(const QFont &font, const QColor &color) override;
    QFont font() const override;
    // A statistics graph keeps no defaults of its own here.
    void loadDefaults(bool) override {}
    void saveDefaults() override {}

    // The base part, the record version 2, the statistics data's stream block.
    bool write(QDataStream &stream) const override;
    // A data block that does not read whole fails the record and marks the stream, so the
    // drawing is refused whole. A version of 0 or less holds no data.
    bool readCurrent(QDataStream &stream, const KwFileVersion &fileVersion) override;
    // Drawings of generations 4 and 3: their raw data layouts.
    bool readVersion4(QDataStream &stream, const KwFileVersion &fileVersion) override;
    bool readVersion3(QDataStream &stream, const KwFileVersion &fileVersion) override;
    // The base keys, then "m_Stat": the data's record text.
    void exchangeValues(KwRecord &record, int mode) override;

    // The figure's data set: a part with its own setters, which the figure's data window
    // edits in place.
    const KwStatData3 &statData() const { return m_Stat; }
    KwStatData3 &statData() { return m_Stat; }

private:
    KwStatData3 m_Stat;
};

// What a statistics data table does to data it is given, without a table: every lettered
// column numbered, its blank cells given their default frequency and marked changed;
// the column types are detected again, and frequency columns with the columns they count
// take their values and counts from their texts again. Run after every read of a
// figure's data.
void refreshReadStatData(KwStatData3 &data);
