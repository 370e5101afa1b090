// Drawing of the general conic: the curve traced by the focus-directrix construction
// from the vertex outwards, the second branch of a hyperbola, and the construction
// elements the style record asks for.
#include "figures/conics/kwfigconicsection.h"

#include "figures/conics/kwconicshared.h"
#include "figures/family/kwfamily.h"
#include "figures/gad/gadcircle.h"

#include <QtGui/QPainter>

#include <cmath>

using KwConic::scaledTo;

// Grows the curve outwards from the vertex: each pass adds one point at the front and one at the
// back, so the list reads as one line from end to end of the arc. Both lists are emptied first, so
// with too few points or Kind::None no earlier trace stays behind.
void KwFigConicSection::traceCurve()
{
    m_Curve.clear();
    m_SecondBranch.clear();
    if (controlPoints().size() < 5)
        return;
    auto at = [this](int i) { return KwVector(KwFamily::displayPoint(controlPointsRef(), i)); };
    const bool hyperbola = m_Kind == Kind::Hyperbola;
    bool closed = false;
    if (m_Kind != Kind::None) {
        m_Curve.append(m_Vertex.toQPointF());
        if (hyperbola)
            m_SecondBranch.append(m_Vertex2.toQPointF());
        const KwVector d = at(1) - at(0);
        const KwVector m = at(0) + d * 0.5;
        // Borrowing d gives the right midpoint only while the second directrix has the direction
        // and length of CP0-CP1.
        const KwVector m2 = m_Directrix2[0] + d * 0.5;
        const KwVector w = at(2) - m;
        const double r = m_Ratio;
        const double e = m_Eccentricity;
        // The focal radius of the curve points as far from the directrix as the size
        // handle is; an ellipse ends at its far vertex.
        double f = (1.0 - r) * (at(4) - at(1)).length() / r;
        if (m_Kind == Kind::Ellipse) {
            // (1 - r) / r acts as the eccentricity here, and j is the focal radius of the far
            // vertex. With r = 0.6 and w 30 long, j = 30 * 0.4 / 0.2 = 60; that vertex is 60 + 30
            // = 90 from the directrix, and 60 / 90 equals 0.4 / 0.6.
            const double j = w.length() * (1.0 - r) / (2.0 * r - 1.0);
            if (f > j) {
                f = j;
                closed = true;
            }
        }
        const double g = (at(3) - at(2)).length();
        const double step = std::fabs(f - g) / 500.0;
        const GADLine directrix1(at(0), at(1));
        const GADLine directrix2(m_Directrix2[0], m_Directrix2[1]);
        double rho = g + step;
        // If f does not exceed g, no pass is made and the curve stays the vertex alone.
        for (int i = 0; f > rho && i <= 500; ++i, rho += step) {
            // A curve point is rho from the focus and rho / e from the directrix, so it lies where
            // the circle meets the parallel at that distance.
            const KwVector offset = scaledTo(w, rho / e);
            const GADCircle circle(m_Focus, rho);
            const GADLine line = directrix1.extendedLineThrough(m + offset);
            m_Curve.prepend(circle.lineIntersectionA(line, true).toQPointF());
            m_Curve.append(circle.lineIntersectionB(line, true).toQPointF());
            if (hyperbola) {
                const GADCircle circle2(m_Focus2, rho);
                // The offset is subtracted because the second branch opens the opposite way; the
                // radii are the same.
                const GADLine line2 = directrix2.extendedLineThrough(m2 - offset);
                m_SecondBranch.prepend(circle2.lineIntersectionA(line2, true).toQPointF());
                m_SecondBranch.append(circle2.lineIntersectionB(line2, true).toQPointF());
            }
        }
        // One end point added at both ends closes the outline. As r nears 0.5 the divisor 2r - 1
        // nears zero and the far vertex runs off to infinity, so it is left out there.
        if (r > 0.500001 && closed) {
            const QPointF far = (m + scaledTo(w, f + w.length())).toQPointF();
            m_Curve.prepend(far);
            m_Curve.append(far);
        }
    }
}

void KwFigConicSection::drawLine(QPainter *painter, const KwPen &pen, const QBrush &brush,
                                 const KwFigurePage *) const
{
    if (!painter || controlPoints().size() < 5)
        return;
    auto at = [this](int i) { return KwVector(KwFamily::displayPoint(controlPoints(), i)); };
    const bool hyperbola = m_Kind == Kind::Hyperbola;
    const KwEditDataConicSection &style = *styleRecord();
    painter->setPen(pen.pen());
    painter->setBrush(brush);
    if (!m_Curve.isEmpty())
        painter->drawPolyline(m_Curve.constData(), m_Curve.size());
    const bool reflection = hyperbola && style.showHyperbolaReflection();
    if (reflection && !m_SecondBranch.isEmpty())
        painter->drawPolyline(m_SecondBranch.constData(), m_SecondBranch.size());
    // Until the current point reaches CP2, the segment CP0-CP1 is drawn with the figure's own pen,
    // whatever directrixShow() says.
    if (currentControlPoint() < 2)
        painter->drawLine(at(0).toQPointF(), at(1).toQPointF());

    KwConic::Painter marks(painter, style);
    switch (m_Kind) {
    case Kind::Parabola:
        marks.focus(m_Focus);
        marks.vertex(m_Vertex);
        marks.arrowsAtEnds(m_Curve);
        break;
    case Kind::Hyperbola:
        marks.focus(m_Focus);
        marks.vertex(m_Vertex);
        if (reflection) {
            marks.focus(m_Focus2);
            marks.vertex(m_Vertex2);
        }
        marks.centre(m_Centre);
        marks.arrowsAtEnds(m_Curve);
        if (reflection)
            marks.arrowsAtEnds(m_SecondBranch);
        break;
    // An ellipse gets no end arrows, even when the size handle falls short of the far vertex and
    // the arc stays open.
    case Kind::Ellipse:
        marks.focus(m_Focus);
        marks.focus(m_Focus2);
        for (const KwVector &v : m_VertexMarks)
            marks.vertex(v);
        marks.centre(m_Centre);
        break;
    case Kind::None:
        break;
    }
    if (m_Kind == Kind::None)
        return;
    if (style.directrixShow()) {
        marks.line(style.directrixPen(), at(0), at(1));
        // The reflection flag also decides whether an ellipse shows its second directrix.
        if (style.showHyperbolaReflection() && m_Kind != Kind::Parabola)
            marks.line(style.directrixPen(), m_Directrix2[0], m_Directrix2[1]);
    }
    if (style.lineOfSymmetryShow())
        marks.line(style.lineOfSymmetryPen(), m_Symmetry[0], m_Symmetry[1]);
    if (style.axesShow() && m_Kind == Kind::Ellipse) {
        marks.line(style.axesPen(), m_Axes[0], m_Axes[1]);
        marks.line(style.axesPen(), m_Axes[2], m_Axes[3]);
    }
    if (style.asymptoteShow() && hyperbola) {
        marks.line(style.asymptotePen(), m_Asymptotes[0], m_Asymptotes[1]);
        marks.line(style.asymptotePen(), m_Asymptotes[2], m_Asymptotes[3]);
    }
}
