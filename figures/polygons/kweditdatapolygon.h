#pragma once

#include "figures/framework/kwedgestyle.h"
#include "figures/framework/kweditdata.h"

#include <QtCore/QVector>

// The style record of the free polygon (and, with a fixed count, of the families that
// keep one mark per edge): the base style and one edge style per edge. Edge i runs from
// vertex i to vertex i + 1, the last edge back to vertex 0. No settings group.
class KwEditDataPolygon : public KwEditData
{
public:
    static constexpr qint16 recordVersion = 2;
    // No polygon holds more vertices; file counts above it are refused.
    static constexpr int maximumEdges = 1000;
    // The older files always hold this many edge styles.
    static constexpr int legacyEdgeCount = 40;

    KwEditDataPolygon() = default;
    KwEditDataPolygon(const KwEditDataPolygon &other);

    // Pen, brush, thickness and the edge styles; the lock flag stays.
    void assign(const KwEditDataPolygon &other);
    KwEditData &copy(const KwEditData &other) override;

    // "listSize", then "~0", "~1" ... the edge styles' text forms.
    void exchangeValues(KwRecord &record, int mode) override;
    bool write(QDataStream &stream) const override;
    bool readCurrent(QDataStream &stream, const KwFileVersion &fileVersion) override;
    bool readVersion4(QDataStream &stream, const KwFileVersion &fileVersion) override;
    bool readVersion3(QDataStream &stream, const KwFileVersion &fileVersion) override;

    // Grows with new edge styles {0, 10, false} or drops the last ones.
    void resizeEdges(int count);

    // The edge styles, edge i from vertex i. An edge index outside the list changes
    // nothing.
    const QVector<KwEdgeStyle> &edges() const { return m_Edges; }
    void setEdges(const QVector<KwEdgeStyle> &edges) { m_Edges = edges; }
    void setEdge(int i, const KwEdgeStyle &edge)
    {
        if (i >= 0 && i < m_Edges.size())
            m_Edges[i] = edge;
    }
    // An edge style (a new one {0, 10, false} by default) added at the end or at i (0 to
    // the count); the one at i taken out.
    void appendEdge(const KwEdgeStyle &edge = KwEdgeStyle()) { m_Edges.append(edge); }
    void insertEdge(int i, const KwEdgeStyle &edge = KwEdgeStyle()) { m_Edges.insert(i, edge); }
    void removeEdge(int i) { m_Edges.remove(i); }

protected:
    // The families with a fixed count read and write it in their own record forms.
    QVector<KwEdgeStyle> m_Edges;

private:
    bool readLegacyEdges(QDataStream &stream, const KwFileVersion &fileVersion);
};

// Edge-style vectors in the stream and record forms the families share.
namespace KwEdgeStyles {
// Reads count edge styles by whichever reader accepts the file generation; false, with
// styles untouched, when one cannot be read.
bool readStyles(QDataStream &stream, const KwFileVersion &fileVersion, int count,
                QVector<KwEdgeStyle> &styles);
// A stored edge count, refused when negative, above the maximum or larger than the
// bytes left could hold.
bool acceptableCount(QDataStream &stream, qint64 count, int bytesEach);
void exchange(KwRecord &record, int mode, QVector<KwEdgeStyle> &styles);
}
