/*
 * Keeps a graph model together with the base style values and carries both through copying,
 * streams and keyed records, the base part first and the graph second. The current stream form
 * puts a record version between the two, the older ones a presence value. Font calls go to the
 * graph, which holds the font.
 */
#include "figures/graph/kweditdatafunction.h"

#include "figures/family/kwfamily.h"

#include "foundation/record/kwfileversion.h"
#include "graph/model/kwgraph.h"
#include "foundation/record/kwrecord.h"

#include <QtCore/QDataStream>

namespace {

// How far the 3-D view of a graph on a page reaches beyond its axes.
constexpr double figureFitFactor = 1.8;

} // namespace

KwEditDataFunction::KwEditDataFunction() : m_Graph(std::make_unique<KwGraph>())
{
    setClassName(QStringLiteral("KwEditDataFunction"));
    m_Graph->setFitFactor(figureFitFactor);
}

// Defined here, where KwGraph is complete: unique_ptr needs the full type to delete it.
KwEditDataFunction::~KwEditDataFunction() = default;

void KwEditDataFunction::assign(const KwEditDataFunction &other)
{
    // The base goes first: replacing the graph makes the figure lay it out at once, using this
    // record's renderFlag().
    copy(other);
    // A copy (undo, paste, clone) prepares and computes again at its next paint: the
    // graph showing the model hears it replaced.
    m_Graph->assign(*other.m_Graph);
}

void KwEditDataFunction::setFont(const QFont &font)
{
    // The graph showing the model lays it out again.
    m_Graph->setFont(font);
}

void KwEditDataFunction::setFontAndColor(const QFont &font, const QColor &color)
{
    m_Graph->setFontAndColor(font, color);
}

QFont KwEditDataFunction::font() const
{
    return m_Graph->options().font();
}

bool KwEditDataFunction::write(QDataStream &stream) const
{
    KwEditData::write(stream);
    stream << recordVersion;
    m_Graph->writeStream(stream);
    return stream.status() == QDataStream::Ok;
}

bool KwEditDataFunction::readCurrent(QDataStream &stream, const KwFileVersion &fileVersion)
{
    if (!KwEditData::readCurrent(stream, fileVersion))
        return false;
    qint16 version = 0;
    if (!KwFamily::readRecordVersion(stream, version))
        return false;
    // Version 1 and lower hold no graph block, so the read succeeds and the graph stays as it was;
    // version 2 goes on to read one.
    if (version <= 1)
        return true;
    if (!m_Graph->readStream(stream, fileVersion)) {
        qWarning("KwEditDataFunction::readCurrent: the graph of a graph figure could not be read");
        // The mark outlasts this call, so a caller that checks only the stream sees the failure
        // too. The base values already read are not put back.
        stream.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    return true;
}

bool KwEditDataFunction::readOldGraph(QDataStream &stream, const KwFileVersion &fileVersion,
                                      bool fourth)
{
    qint16 present = 0;
    if (!KwFamily::readRawRecordVersion(stream, present))
        return false;
    // Zero or less means no graph follows: the record is complete and the current graph is kept.
    if (present <= 0)
        return true;
    const bool read = fourth ? m_Graph->readFuncGraph4(stream, fileVersion)
                             : m_Graph->readGraphData3(stream, fileVersion);
    if (!read) {
        qWarning("KwEditDataFunction: the graph of an older drawing file could not be read");
        stream.setStatus(QDataStream::ReadCorruptData);
    }
    return read;
}

bool KwEditDataFunction::readVersion4(QDataStream &stream, const KwFileVersion &fileVersion)
{
    // The tests run in stream order, after the generation check, so a record of another generation
    // consumes nothing.
    return fileVersion.generation == 4 && KwEditData::readVersion4(stream, fileVersion)
           && readOldGraph(stream, fileVersion, true);
}

bool KwEditDataFunction::readVersion3(QDataStream &stream, const KwFileVersion &fileVersion)
{
    return fileVersion.generation == 3 && KwEditData::readVersion3(stream, fileVersion)
           && readOldGraph(stream, fileVersion, false);
}

void KwEditDataFunction::exchangeValues(KwRecord &record, int mode)
{
    KwEditData::exchangeValues(record, mode);
    const QString key = QStringLiteral("m_Graph");
    if (KwRecord::isReadMode(mode)) {
        QString text;
        record.exchangeString(key, &text, mode);
        if (!text.isEmpty())
            m_Graph->fromRecordText(text);
        return;
    }
    // Registering needs only the key, so the graph is not turned into text for it.
    QString text = mode == KwRecord::RegisterKeys ? QString() : m_Graph->toRecordText(mode);
    record.exchangeString(key, &text, mode);
}
