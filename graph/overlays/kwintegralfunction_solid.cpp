// An integral in the graph's 3-D space: the region turned about the x or the y axis in
// steps of 10 degrees, as many as the constant "v" says (36 make the full turn), with
// the volume of the solid; or, without a turn on a 3-D graph, the flat region.
#include "graph/overlays/kwintegralfunction.h"

#include "graph/constants/kwconstant.h"
#include "graph/constants/kwconstantset.h"
#include "graph/functions/kwfunction5.h"
#include "graph/space/kw3delement.h"
#include "graph/space/kwspace3d.h"
#include "graph/surfaces/kwsurfacepatch.h"
#include "graph/scene/kwgraphscene.h"
#include "graph/kwgraphlog.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double solidRotationStep = 0.17453292519943295; // pi / 18
constexpr int solidFullTurn = 36;

// The number of 10-degree steps: v read as a number, the full turn outside 0 .. 36.
int solidStepCount(KwConstantSet *constants)
{
    KwConstant *v = constants ? constants->constant(QStringLiteral("v")) : nullptr;
    if (!v)
        return solidFullTurn;
    const double value = v->numericValue();
    if (!(value >= 0 && value <= solidFullTurn))
        return solidFullTurn;
    return int(value);
}

} // namespace

void KwIntegralFunction::computeSolid(KwGraphScene *graph, KwConstantSet *constants)
{
    const double low = m_lowValue, high = m_highValue;
    // The samples follow the screen the solid is seen on: the space's in 3-D.
    const bool inSpace = graph->is3D() && m_space && m_space->options();
    const double pixels = inSpace ? m_space->project(KwVector3D(high, 0, 0)).x - m_space->project(KwVector3D(low, 0, 0)).x
                                  : graph->plane().toScreen(high, 0).x - graph->plane().toScreen(low, 0).x;
    int e = samplesAcross(pixels, m_yaxis ? 3.0 : 6.0);
    // One sample alone spans nothing: no profile, as for none.
    if (e < 2)
        e = 0;
    const double step = e > 0 ? (high - low) / (e - 1) : 0.0, h = step / 2;
    std::vector<KwVector3D> profile(size_t(2 * e));
    double integral = 0, area = 0;
    if (!m_yaxis) {
        double p = firstValue(low), q = secondValue(low);
        if (e >= 1) {
            profile[0] = KwVector3D(low, p, 0);
            profile[size_t(2 * e - 1)] = KwVector3D(low, q, 0);
        }
        for (int k = 1; k < e; ++k) {
            const double x = low + k * step;
            const double c = firstValue(x), m = firstValue(x - h);
            const double v = secondValue(x), w = secondValue(x - h);
            const double F = p + 4 * m + c, G = q + 4 * w + v;
            integral += F - G;
            area += std::fabs(F - G);
            if (m_rotate == 1)
                m_volume += std::fabs(F * F - G * G);
            else if (m_rotate == 2)
                m_volume += std::fabs((w - m) * (x - h));
            profile[size_t(k)] = KwVector3D(x, c, 0);
            profile[size_t(2 * e - 1 - k)] = KwVector3D(x, v, 0);
            p = c;
            q = v;
        }
        // Discs whose radius is the Simpson mean of each piece; shells at the midpoints.
        if (m_rotate == 1)
            m_volume = m_volume * M_PI * std::fabs(step) / 36;
        else if (m_rotate == 2)
            m_volume = m_volume * 2 * M_PI * std::fabs(step);
        // The faces follow the samples; the numbers shown come from the functions.
        setVolume(exactVolume());
        if (m_rotate != 0)
            qCDebug(kwGraphLog) << "volume = " << m_volume;
        finish(exactIntegral(), exactArea());
    } else {
        double p = firstValue(low);
        if (e >= 1) {
            profile[0] = KwVector3D(low, p, 0);
            profile[size_t(2 * e - 1)] = KwVector3D(0, p, 0);
        }
        for (int k = 1; k < e; ++k) {
            const double x = low + k * step;
            const double c = firstValue(x);
            const double piece = (x - h) * (c - p);
            integral += piece;
            area += std::fabs(piece);
            // The strip between the y axis and the curve, from y = p to y = c: about the
            // y axis a disc of its width as radius, about the x axis a shell at its height.
            const double width = std::fabs(x - h), dy = std::fabs(c - p);
            if (m_rotate == 2)
                m_volume += M_PI * width * width * dy;
            else if (m_rotate == 1)
                m_volume += 2 * M_PI * std::fabs((c + p) / 2) * width * dy;
            profile[size_t(k)] = KwVector3D(x, c, 0);
            profile[size_t(2 * e - 1 - k)] = KwVector3D(0, c, 0);
            p = c;
        }
        m_volume = exactVolume();
        finish(exactIntegral(), exactArea());
    }

    // Faces are made for a graph shown in 3-D only; a plane graph never draws them.
    if (!inSpace || profile.empty())
        return;
    m_elements.watch(m_space);
    const int s = solidStepCount(constants);
    const int n = int(profile.size());
    const double turn = m_rotate == 2 ? -solidRotationStep : solidRotationStep;
    const auto turned = [this, turn](KwVector3D p, int steps) {
        if (m_rotate == 1)
            p.rotateX(turn * steps);
        else if (m_rotate == 2)
            p.rotateY(turn * steps);
        return p;
    };

    if (m_rotate == 1 || m_rotate == 2) {
        // Every profile point at every step of the turn, computed once.
        std::vector<KwVector3D> rings(size_t(n) * size_t(s + 1));
        for (int j = 0; j <= s; ++j) {
            for (int k = 0; k < n; ++k)
                rings[size_t(j) * size_t(n) + size_t(k)] = turned(profile[size_t(k)], j);
        }
        QColor fill = m_Brush.color();
        const int alpha = fill.alpha();
        const QColor edge = m_Pen.color();
        const auto sweep = [&](int a, int b) {
            for (int j = 0; j < s; ++j) {
                const size_t now = size_t(j) * size_t(n), next = size_t(j + 1) * size_t(n);
                auto *face = static_cast<Kw3DSurfacePolygon *>(m_space->createElement(2));
                if (!face)
                    return;
                buildSurfaceElement(*face, *m_space, rings[now + size_t(a)], rings[now + size_t(b)],
                                    rings[next + size_t(b)], rings[next + size_t(a)], fill);
                {
                    auto value = face->fillColor();
                    value.setAlpha(alpha);
                    face->setFillColor(value);
                }
                face->setEdgeColor(edge);
                face->setEdgeWidth(m_Pen.points());
                face->setHighlighted(m_selected);
                m_elements.append(face);
                m_region.unite(face->outline());
            }
        };
        for (int k = 0; k + 1 < e; ++k)
            sweep(k, k + 1);
        if (m_showEndCaps)
            sweep(e - 1, e);
        for (int k = e; k + 1 < n; ++k)
            sweep(k, k + 1);
        if (m_showEndCaps)
            sweep(n - 1, 0);
    }

    // The cut face where the turn stops, or the flat region of an unturned integral.
    if (s < solidFullTurn || m_rotate == 0) {
        auto *cut = static_cast<Kw3DPolygon *>(m_space->createElement(1));
        if (!cut)
            return;
        double depth = 0;
        for (const KwVector3D &p : profile) {
            const KwVector3D screen = m_space->project(m_rotate == 0 ? p : turned(p, s));
            cut->pushPoint(screen.toQPoint());
            depth += screen.z;
        }
        cut->setDepth(4 * depth / n);
        KwPen pen = m_Pen;
        {
            auto value = cut->format();
            value.setPen(pen);
            cut->setFormat(value);
        }
        {
            auto value = cut->format();
            value.setBrush(QBrush(m_Pen.color()));
            cut->setFormat(value);
        }
        cut->setHighlighted(m_selected);
        m_region.unite(cut->outline());
        m_elements.append(cut);
    }
}
