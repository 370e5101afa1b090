#pragma once

#include "figures/framework/kwedgestyle.h"
#include "figures/framework/kweditdata.h"

// The style record of the rectangle and the angled rectangle: a mark on each edge
// (edge style j belongs to the edge from corner j to corner j + 1) and a grid of rows
// and columns. The family keeps no settings defaults.
class KwEditDataRect : public KwEditData
{
public:
    // Version 1 added the edge styles, 3 the grid.
    static constexpr qint16 recordVersion = 3;

    KwEditDataRect();

    void assign(const KwEditDataRect &other);

    bool write(QDataStream &stream) const override;
    bool readCurrent(QDataStream &stream, const KwFileVersion &fileVersion) override;
    bool readVersion4(QDataStream &stream, const KwFileVersion &fileVersion) override;
    bool readVersion3(QDataStream &stream, const KwFileVersion &fileVersion) override;
    // Base part, "showGrid", "rows", "columns", "edge[0]" .. "edge[3]".
    void exchangeValues(KwRecord &record, int mode) override;

    // The edge style for an edge index from outside: anything but 0 to 3 means edge 0.
    const KwEdgeStyle &edgeStyle(int index) const { return m_Edges[edgeSlot(index)]; }
    void setEdgeStyle(int index, const KwEdgeStyle &edge) { m_Edges[edgeSlot(index)] = edge; }

    // "showGrid", "rows", "columns": the grid drawn inside the rectangle.
    bool showGrid() const { return m_ShowGrid; }
    void setShowGrid(bool show) { m_ShowGrid = show; }
    int rows() const { return m_Rows; }
    void setRows(int rows) { m_Rows = rows; }
    int columns() const { return m_Columns; }
    void setColumns(int columns) { m_Columns = columns; }

private:
    static int edgeSlot(int index) { return index >= 0 && index <= 3 ? index : 0; }

    KwEdgeStyle m_Edges[4];
    bool m_ShowGrid = false;
    int m_Rows = 2;
    int m_Columns = 2;

    bool readOlderLayout(QDataStream &stream, const KwFileVersion &fileVersion);
};

// The style record of the rounded rectangle: the corner radius in hundredths of a
// millimetre, with its default in settings group "RoundRect".
class KwEditDataRoundRect : public KwEditData
{
public:
    static constexpr qint16 recordVersion = 2;

    KwEditDataRoundRect();

    void assign(const KwEditDataRoundRect &other);

    void loadDefaults(bool full) override;
    void saveDefaults() override;
    bool write(QDataStream &stream) const override;
    bool readCurrent(QDataStream &stream, const KwFileVersion &fileVersion) override;
    bool readVersion4(QDataStream &stream, const KwFileVersion &fileVersion) override;
    bool readVersion3(QDataStream &stream, const KwFileVersion &fileVersion) override;
    // Base part, "m_Radius".
    void exchangeValues(KwRecord &record, int mode) override;

    // "m_Radius": the corner radius in hundredths of a millimetre.
    int radius() const { return m_Radius; }
    void setRadius(int radius) { m_Radius = radius; }

private:
    int m_Radius = 1000;

    bool readOlderLayout(QDataStream &stream, const KwFileVersion &fileVersion);
};
