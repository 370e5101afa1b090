#include "figures/diagrams/kwtreelayout.h"

#include "foundation/util/kwtextutil.h"

namespace {
const QString digits = QStringLiteral("0123456789");
}

QVector<int> KwTreeLayout::parse(const QString &description, int cap)
{
    QVector<int> counts{1};
    int k = 0;
    QString text = description;
    while (!text.isEmpty()) {
        QString run = text;
        keepLeadingCharsOf(run, digits);
        if (!run.isEmpty()) {
            if (k < maximumLevels) {
                // Runs too long for an int count as the largest: the band rule bounds them.
                bool ok = false;
                qint64 value = run.left(10).toLongLong(&ok);
                if (!ok || run.size() > 10 || value > 1000000000)
                    value = 1000000000;
                if (cap > 0 && value > cap)
                    value = cap;
                if (k < counts.size())
                    counts[k] = int(value);
                else
                    counts.append(int(value));
            }
            ++k;
            text.remove(0, run.size());
        }
        QString gap = text;
        truncateAtAnyOf(gap, digits);
        text.remove(0, gap.size());
    }
    return counts;
}

KwTreeLayout::KwTreeLayout(const QVector<int> &counts, double pixelHeight)
    : m_counts(counts.mid(0, maximumLevels))
{
    m_nodes.append(1);
    for (int k = 0; k < m_counts.size(); ++k) {
        const int c = m_counts.at(k);
        if (c <= 0)
            break;
        const qint64 next = m_nodes.last() * c;
        // The bands of this column's branches would be under one pixel: no further
        // subdividing (this also keeps the product far inside 64 bits).
        if (double(next) > pixelHeight)
            break;
        m_nodes.append(next);
        m_columns = k + 1;
    }
}

qint64 KwTreeLayout::memberCount() const
{
    qint64 total = 0;
    for (int k = 1; k <= m_columns; ++k)
        total += 2 * m_nodes.at(k);
    return total;
}
