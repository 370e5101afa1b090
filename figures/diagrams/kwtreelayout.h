#pragma once

#include <QtCore/QString>
#include <QtCore/QVector>

// The shape of a probability tree from its description ("2,3,3": two branches from the
// root, three from each of their ends, three again). Every run of digits is one count,
// anything else separates counts; at most 29 counts are read, the rest ignored. The
// node counts multiply in 64 bits, and a column is left out (with all after it) once its
// branches would be bands of under one pixel in the given height.
struct KwTreeLayout
{
    static constexpr int maximumLevels = 29;

    // cap bounds each count (0: none); an empty text gives one count of 1.
    static QVector<int> parse(const QString &description, int cap = 0);

    KwTreeLayout(const QVector<int> &counts, double pixelHeight);

    // Columns drawn; 0 when the first count is 0 or no band fits.
    int columns() const { return m_columns; }
    int count(int column) const { return m_counts.at(column); }
    // Nodes at the left edge of a column (column 0: the root).
    qint64 nodes(int column) const { return m_nodes.at(column); }
    // Members a tree of these columns has: a branch line and an outcome line per branch.
    qint64 memberCount() const;

private:
    QVector<int> m_counts;
    QVector<qint64> m_nodes;
    int m_columns = 0;
};
