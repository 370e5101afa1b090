/*
 * Snaps a point to the nearest sample of an open curve. A searching call runs distance(), which
 * leaves the winning index in the mutable m_nearestVertex; nearestPoint() reads it back and hands
 * it out as the parameter's ref, so that a later call can return to the same sample without a
 * search.
 */
#include "figures/gad/gadpolyline.h"

#include "figures/kwfigureslog.h"


double GADPolyLine::distance(const KwVector &p) const
{
    m_nearestVertex = -1;
    double best = 1e8;
    if (!isNoPoint(p)) {
        // With one sample or none the loop body never runs, leaving 1e8 and index -1.
        for (int i = 0; i + 1 < m_vertices.size(); ++i) {
            const double d = vectorDistance(p, m_vertices.at(i));
            if (d < best) {
                best = d;
                m_nearestVertex = i;
            }
        }
    }
    qCDebug(kwFiguresLog) << "GADPolyLine Distance" << best << m_nearestVertex;
    return best;
}

KwVector GADPolyLine::nearestPoint(const KwVector &p, KwParameter &parameter, int search) const
{
    if (search)
        distance(p);
    else
        m_nearestVertex = isEdgeIndex(parameter.ref()) ? parameter.ref() : -1;
    if (!isEdgeIndex(m_nearestVertex))
        return noPoint();
    parameter.setRef(m_nearestVertex);
    return m_vertices.at(m_nearestVertex);
}

GADBase *GADPolyLine::clone() const
{
    auto *copy = new GADPolyLine;
    copy->m_vertices = m_vertices;
    copy->m_nearestVertex = m_nearestVertex;
    return copy;
}

KwVector GADPolyLine::pointAtParameter(KwParameter parameter) const
{
    if (!isEdgeIndex(parameter.ref()))
        return noPoint();
    return m_vertices.at(parameter.ref());
}
