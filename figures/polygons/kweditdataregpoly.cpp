/*
 * Adds a side count to the edge list of KwEditDataPolygon, with stream and record forms of its own
 * that hold the count before the edges. For these the methods call KwEditData directly and pass
 * over the polygon's forms, while assign and copy go through the polygon. A count from a file is
 * stored as read and clamped when sides() is asked; the default from the settings is clamped at
 * once.
 */
#include "figures/polygons/kweditdataregpoly.h"

#include "foundation/legacy/kwlegacyreaders.h"
#include "foundation/record/kwrecord.h"
#include "foundation/record/kwsettingsbatch.h"

#include <QtCore/QDataStream>
#include <QtCore/QSettings>

#include <algorithm>

KwEditDataRegPoly::KwEditDataRegPoly()
{
    // The edge list matches the five default sides from the start.
    resizeEdges(m_Sides);
}

int KwEditDataRegPoly::clampedSides(int sides)
{
    return qBound(minimumSides, sides, maximumSides);
}

void KwEditDataRegPoly::assign(const KwEditDataRegPoly &other)
{
    KwEditDataPolygon::assign(other);
    m_Sides = other.m_Sides;
}

KwEditData &KwEditDataRegPoly::copy(const KwEditData &other)
{
    KwEditDataPolygon::copy(other);
    if (const auto *regular = dynamic_cast<const KwEditDataRegPoly *>(&other))
        m_Sides = regular->m_Sides;
    return *this;
}

void KwEditDataRegPoly::loadDefaults(bool)
{
    KwSettingsReader reader;
    QSettings &settings = reader.settings();
    settings.beginGroup(QStringLiteral("RegPoly"));
    // A value that is no number gives 0 and so 3 sides.
    m_Sides = clampedSides(settings.value(QStringLiteral("Sides"), 5).toInt());
    settings.endGroup();
    resizeEdges(m_Sides);
}

void KwEditDataRegPoly::exchangeValues(KwRecord &record, int mode)
{
    // The polygon's exchange would already move the edges, ahead of m_Sides.
    KwEditData::exchangeValues(record, mode);
    record.exchangeInt(QStringLiteral("m_Sides"), &m_Sides, mode);
    KwEdgeStyles::exchange(record, mode, m_Edges);
}

bool KwEditDataRegPoly::write(QDataStream &stream) const
{
    // The polygon is passed over here too: its write would add a version and an edge list of its
    // own.
    KwEditData::write(stream);
    stream << recordVersion << qint32(m_Sides) << qint32(m_Edges.size());
    for (const KwEdgeStyle &style : m_Edges)
        style.write(stream);
    return stream.status() == QDataStream::Ok;
}

bool KwEditDataRegPoly::readCurrent(QDataStream &stream, const KwFileVersion &fileVersion)
{
    if (!KwEditData::readCurrent(stream, fileVersion))
        return false;
    qint16 version = 0;
    stream >> version;
    if (stream.status() != QDataStream::Ok)
        return false;
    if (version <= 1)
        return true;
    qint32 sides = 0;
    qint32 count = 0;
    stream >> sides >> count;
    if (stream.status() != QDataStream::Ok)
        return false;
    if (!KwEdgeStyles::acceptableCount(stream, count, 9)) {
        qWarning("KwEditDataRegPoly::readCurrent: refused edge count %d", int(count));
        stream.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    if (!KwEdgeStyles::readStyles(stream, fileVersion, count, m_Edges))
        return false;
    // Set last, so that a failed edge list leaves the old side count.
    m_Sides = sides;
    return true;
}

bool KwEditDataRegPoly::readLegacy(QDataStream &stream, const KwFileVersion &fileVersion,
                                   bool reversedOrder)
{
    qint16 flag = 0;
    if (!readRawInt16(stream, flag))
        return false;
    if (flag < 1)
        return true;
    // Both are read into locals, so that a failure part way changes neither member.
    qint32 sides = 0;
    QVector<KwEdgeStyle> styles;
    if (!readRawInt32(stream, sides)
            || !KwEdgeStyles::readStyles(stream, fileVersion, legacySides, styles))
        return false;
    // For version 3 the order is turned round: the first of the 30 styles read ends up at index
    // 29.
    if (reversedOrder)
        std::reverse(styles.begin(), styles.end());
    m_Sides = sides;
    m_Edges = styles;
    return true;
}

bool KwEditDataRegPoly::readVersion4(QDataStream &stream, const KwFileVersion &fileVersion)
{
    return KwEditData::readVersion4(stream, fileVersion) && readLegacy(stream, fileVersion, false);
}

bool KwEditDataRegPoly::readVersion3(QDataStream &stream, const KwFileVersion &fileVersion)
{
    return KwEditData::readVersion3(stream, fileVersion) && readLegacy(stream, fileVersion, true);
}
