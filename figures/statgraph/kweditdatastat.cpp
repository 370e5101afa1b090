/*
 * Holds a statistics figure's data beside its plain style record, and carries both through binary
 * streams and keyed records. The binary readers differ in how the record starts and in the layout
 * of the data block, but share readDataBlock. That function and the keyed read both end in
 * refreshReadStatData, which rebuilds what the stored form leaves out. Changes to fonts or data
 * set the options' changed flag.
 */
#include "figures/statgraph/kweditdatastat.h"

#include "figures/family/kwfamily.h"

#include "stats/data/kwstatdatastream.h"
#include "stats/formulas/kwstatevaluate.h"

#include "foundation/record/kwrecord.h"

#include <QtCore/QDataStream>

// The order matters: formulas are settled first, then column types are refreshed, and only then
// does the loop choose its branch by type.
void refreshReadStatData(KwStatData3 &data)
{
    data.settleFormulas(&KwStatEvaluate::readsWithMachineSeparators);
    data.refreshColumnTypes();
    const auto isFrequency = [&data](int c) {
        // The bound is tested first because the loop also asks about c + 1, which for the last
        // column lies past the end.
        return c < KwOptionStat3::ColumnCount && data.column(c).dataType() == KwStatColumn3::Frequency;
    };
    for (int c = 0; c < KwOptionStat3::ColumnCount; ++c) {
        KwStatColumn3 &column = data.editColumn(c);
        // A file keeps the texts only: the counts of a frequency column, and the values
        // it counts, are read from them again; class intervals count nothing themselves.
        // The other columns' cells stay as read.
        if (isFrequency(c) || (isFrequency(c + 1) && column.dataType() == KwStatColumn3::Data)) {
            // With Data in column 0 and Frequency in column 1, both are reapplied from their
            // texts. If column 0 is a Group instead, only column 1 is, and column 0 has its counts
            // set to zero below.
            data.reapplyColumnTexts(c);
            continue;
        }
        if (column.dataType() == KwStatColumn3::Group) {
            // Cells are walked by index but addressed by their own pos, so the two need not agree.
            for (int i = 0; i < column.cellCount(); ++i)
                column.setCellFrequency(column.cellAtIndex(i).pos, 0);
        }
        column.setColumnNumber(c);
        column.resetBlankFrequencies(KwStatColumn3::Frequency);
        column.markChanged();
    }
    data.options().setChanged(true);
}

KwEditDataStat::KwEditDataStat()
{
    setClassName(QStringLiteral("KwEditDataStat"));
}

KwEditDataStat::~KwEditDataStat() = default;

void KwEditDataStat::assign(const KwEditDataStat &other)
{
    copy(other);
    m_Stat.copyFrom(other.m_Stat);
    // Set after the copy, so the flag is on whatever the copied options held.
    m_Stat.options().setChanged(true);
}

void KwEditDataStat::setFont(const QFont &font)
{
    m_Stat.options().setFonts(font);
    m_Stat.options().setChanged(true);
}

void KwEditDataStat::setFontAndColor(const QFont &font, const QColor &color)
{
    m_Stat.options().setFonts(font, color);
    m_Stat.options().setChanged(true);
}

QFont KwEditDataStat::font() const
{
    return m_Stat.options().font();
}

bool KwEditDataStat::write(QDataStream &stream) const
{
    // Base record, version, then data: readCurrent takes them in this same order, so a change here
    // needs one there.
    KwEditData::write(stream);
    stream << recordVersion;
    writeStatData(stream, m_Stat);
    // QDataStream keeps its first error until it is reset, so this one check also covers failures
    // in the earlier writes.
    return stream.status() == QDataStream::Ok;
}

namespace {

using DataReader = bool (*)(QDataStream &, KwStatData3 &);

// The data block after the record's version, in the layout of the reader given; a
// version of 0 or less holds none. A block that does not read whole marks the stream.
bool readDataBlock(QDataStream &stream, qint16 version, KwStatData3 &data, DataReader reader,
                   const char *where)
{
    // This counts as success: the data stays as it was and is not refreshed.
    if (version <= 0)
        return true;
    if (!reader(stream, data)) {
        qWarning("KwEditDataStat::%s: the statistics data of a statistics figure could not be read", where);
        stream.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    refreshReadStatData(data);
    return true;
}

} // namespace

bool KwEditDataStat::readCurrent(QDataStream &stream, const KwFileVersion &fileVersion)
{
    qint16 version = 0;
    // The chain stops at the first failure, so the data block is never read from a position that a
    // failed base record or version left behind.
    return KwEditData::readCurrent(stream, fileVersion)
           && KwFamily::readRecordVersion(stream, version)
            && readDataBlock(stream, version, m_Stat, readStatData, "readCurrent");
}

bool KwEditDataStat::readVersion4(QDataStream &stream, const KwFileVersion &fileVersion)
{
    qint16 version = 0;
    // The 4 is passed on to the shared legacy start, which fills in the version that readDataBlock
    // tests; the block itself uses the raw layout.
    return KwFamily::readLegacyRecordStart(*this, stream, fileVersion, 4, version)
            && readDataBlock(stream, version, m_Stat, readStatDataRaw, "readVersion4");
}

bool KwEditDataStat::readVersion3(QDataStream &stream, const KwFileVersion &fileVersion)
{
    qint16 version = 0;
    return KwFamily::readLegacyRecordStart(*this, stream, fileVersion, 3, version)
            && readDataBlock(stream, version, m_Stat, readStatDataVersion3, "readVersion3");
}

void KwEditDataStat::exchangeValues(KwRecord &record, int mode)
{
    KwEditData::exchangeValues(record, mode);
    const QString key = QStringLiteral("m_Stat");
    if (KwRecord::isReadMode(mode)) {
        QString text;
        record.exchangeString(key, &text, mode);
        // An empty text leaves the present statistics data untouched instead of clearing it.
        if (!text.isEmpty()) {
            m_Stat.fromRecordText(text);
            refreshReadStatData(m_Stat);
        }
        return;
    }
    // When keys are only being registered, the data is not turned into text; an empty string goes
    // with the key.
    QString text = mode == KwRecord::RegisterKeys ? QString() : m_Stat.toRecordText(mode);
    record.exchangeString(key, &text, mode);
}
