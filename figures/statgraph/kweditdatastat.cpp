#include "figures/statgraph/kweditdatastat.h"

#include "figures/family/kwfamily.h"

#include "stats/data/kwstatdatastream.h"

#include "foundation/record/kwfileversion.h"
#include "foundation/record/kwrecord.h"

#include <QtCore/QDataStream>

void refreshReadStatData(KwStatData3 &data)
{
    data.refreshColumnTypes();
    for (int c = 0; c < KwOptionStat3::ColumnCount; ++c) {
        KwStatColumn3 &column = data.column(c);
        column.setColumnNumber(c);
        column.resetBlankFrequencies(KwStatColumn3::Frequency);
        column.markChanged();
    }
    data.options().changed = true;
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
    m_Stat.options().changed = true;
}

void KwEditDataStat::setFont(const QFont &font)
{
    m_Stat.options().setFonts(font);
    m_Stat.options().changed = true;
}

void KwEditDataStat::setFontAndColor(const QFont &font, const QColor &color)
{
    m_Stat.options().setFonts(font, color);
    m_Stat.options().changed = true;
}

QFont KwEditDataStat::font() const
{
    return m_Stat.options().font();
}

bool KwEditDataStat::write(QDataStream &stream) const
{
    KwEditData::write(stream);
    stream << recordVersion;
    writeStatData(stream, m_Stat);
    return stream.status() == QDataStream::Ok;
}

namespace {

bool refuseData(QDataStream &stream, const char *where)
{
    qWarning("KwEditDataStat::%s: the statistics data of a statistics figure could not be read", where);
    stream.setStatus(QDataStream::ReadCorruptData);
    return false;
}

} // namespace

bool KwEditDataStat::readCurrent(QDataStream &stream)
{
    if (!KwEditData::readCurrent(stream))
        return false;
    qint16 version = 0;
    if (!KwFamily::readRecordVersion(stream, version))
        return false;
    if (version <= 0)
        return true;
    if (!readStatData(stream, m_Stat))
        return refuseData(stream, "readCurrent");
    refreshReadStatData(m_Stat);
    return true;
}

bool KwEditDataStat::readVersion4(QDataStream &stream)
{
    if (KwFileVersion::generation != 4 || !KwEditData::readVersion4(stream))
        return false;
    qint16 version = 0;
    if (!KwFamily::readRawRecordVersion(stream, version))
        return false;
    if (version <= 0)
        return true;
    if (!readStatDataRaw(stream, m_Stat))
        return refuseData(stream, "readVersion4");
    refreshReadStatData(m_Stat);
    return true;
}

bool KwEditDataStat::readVersion3(QDataStream &stream)
{
    if (KwFileVersion::generation != 3 || !KwEditData::readVersion3(stream))
        return false;
    qint16 version = 0;
    if (!KwFamily::readRawRecordVersion(stream, version))
        return false;
    if (version <= 0)
        return true;
    if (!readStatDataVersion3(stream, m_Stat))
        return refuseData(stream, "readVersion3");
    refreshReadStatData(m_Stat);
    return true;
}

void KwEditDataStat::exchangeValues(KwRecord &record, int mode)
{
    KwEditData::exchangeValues(record, mode);
    const QString key = QStringLiteral("m_Stat");
    if (KwRecord::isReadMode(mode)) {
        QString text;
        record.exchangeString(key, &text, mode);
        if (!text.isEmpty()) {
            m_Stat.fromRecordText(text);
            refreshReadStatData(m_Stat);
        }
        return;
    }
    QString text = mode == KwRecord::RegisterKeys ? QString() : m_Stat.toRecordText(mode);
    record.exchangeString(key, &text, mode);
}
