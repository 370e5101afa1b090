// A point of interest remembered by an annotation or a snapped figure, found again in
// the graph's current state after its functions, constants or frame changed.
#include "graph/scene/kwgraphscene.h"

#include "graph/kwgraphlog.h"

#include <QtCore/QDebug>

#include <cmath>

namespace {

// Kinds whose position holds (angle, radius).
bool isPolarPointKind(int type)
{
    return type == 14 || type == 36;
}

} // namespace

KwPointOfInterest KwGraphScene::updatePointOfInterest(const KwPointOfInterest &given)
{
    // An overlay's point is looked for under the overlay's present index.
    KwPointOfInterest old = given;
    followOverlay(old);
    auto onScreen = [this](KwPointOfInterest p) {
        p.screenPoint = isPolarPointKind(p.type) ? m_plane.sampleToScreen(p.position, true, true).toQPointF()
                                            : m_plane.toScreen(p.position).toQPointF();
        return p;
    };
    const bool hasFunction = old.fn >= 0 && old.fn < m_functions.size();

    if (old.fn2 == -1) {
        int curve = -1;
        if (old.type == 24 || old.type == 25) {
            qCDebug(kwGraphLog) << "Pre updated polar point" << old.position.x << old.position.y;
            curve = 0;
        } else if (old.type == 31) {
            curve = 1;
        } else if (old.type == 32) {
            curve = 2;
        } else if (old.type == 17) {
            KwPointOfInterest p = old;
            m_derivatives.updatePointOfInterest(p.position, p.id);
            return onScreen(p);
        }
        if (curve >= 0) {
            KwPointOfInterest p = old;
            if (hasFunction)
                m_functions[old.fn].snapToSegment(p.position, p.id, curve);
            return onScreen(p);
        }
    } else {
        for (const KwPointOfInterest &q : qAsConst(m_view.m_intersections)) {
            if (q.fn != old.fn || q.fn2 != old.fn2)
                continue;
            const bool near = std::fabs(q.position.x - old.position.x) <= 0.001
                    && std::fabs(q.position.y - old.position.y) <= 0.01;
            if (near || q.id == old.id)
                return q;
        }
    }

    // A marked point is where its list placed it at the last recompute (a changed
    // function moves it along); the integral's and arc length's points stay as they are.
    if (old.type == 26) {
        KwPointOfInterest p = old;
        m_markedPoints.worldPosition(old.id, p.position);
        return onScreen(p);
    }
    if (old.type == 18 || old.type == 34)
        return onScreen(old);
    if (hasFunction) {
        const QVector<KwPointOfInterest> &list = m_functions.at(old.fn).pointsOfInterest();
        for (int i = list.size() - 1; i >= 0; --i) {
            const KwPointOfInterest &q = list.at(i);
            const bool sameEntry = q.id == old.id && q.fn2 == old.fn2;
            const bool samePlace = q.type == old.type && std::fabs(q.position.x - old.position.x) <= 1e-8
                    && std::fabs(q.position.y - old.position.y) <= 1e-8;
            // The record's last horizontal asymptote is always the one asked for.
            const bool lastAsymptote = q.type == old.type && q.type == 28;
            if (sameEntry || samePlace || lastAsymptote) {
                KwPointOfInterest found = q;
                found.fn = old.fn;
                return onScreen(found);
            }
        }
    }
    KwPointOfInterest lost = old;
    lost.fn = -1;
    return onScreen(lost);
}
