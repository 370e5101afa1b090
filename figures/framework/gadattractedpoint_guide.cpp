// GADAttractedPoint::drawGuide: the construction shown while the pointer is snapped. It
// lives with the figure framework because it paints the figures the point depends on.

#include "figures/gad/gadattractedpoint.h"

#include "figures/framework/kwfigure.h"
#include "figures/gad/gadanglearc.h"
#include "figures/gad/gadbase.h"
#include "figures/gad/gadcircle.h"
#include "figures/gad/gadline.h"
#include "figures/gad/gadsettings.h"
#include "figures/gad/kwaoptionarray.h"

#include "foundation/pen/kwpen.h"

#include <QtGui/QPainter>

#include <cmath>

namespace {

// Side of the right-angle marks and reach of the bisector probes, drawing units.
constexpr double rightAngleSide = 10.0;
constexpr double bisectorProbe = 1000.0;
// The angle preview follows the pointer up to this distance, in steps of 200.
constexpr double anglePreviewReach = 2000.0;
constexpr double anglePreviewStep = 200.0;

enum class GuideKind { None, MarkerOnly, Special };

// Sorts the kinds for drawGuide: the listed ones have a case of their own there, the rest of 2 to
// 39 get just the marker, and other numbers get nothing. So 8 is marker-only and 40 draws nothing.
// A kind that gains a case in drawGuide must be listed here too, because the switch receives -1
// for marker-only kinds.
GuideKind guideKindOf(int kind)
{
    switch (kind) {
    case 6: case 7: case 9: case 10: case 15: case 16: case 17: case 18: case 24: case 26:
    case 27: case 32: case 34:
        return GuideKind::Special;
    case 0: case 1: case 12:
        return GuideKind::None;
    default:
        return kind >= 2 && kind <= 39 ? GuideKind::MarkerOnly : GuideKind::None;
    }
}

const GADLine *guideLineOf(const GADBase *g)
{
    // The type tag is tested first because static_cast checks nothing itself; a null shape comes
    // back as null.
    return g && g->type() == GADBase::Line ? static_cast<const GADLine *>(g) : nullptr;
}

const GADCircle *guideCircleOf(const GADBase *g)
{
    return g && g->type() == GADBase::Circle ? static_cast<const GADCircle *>(g) : nullptr;
}

// One null result covers a missing figure, a figure without geometry and a component that is not a
// line, so callers test a single pointer.
const GADLine *lineComponent(KwFigure *figure, int shapeNumber)
{
    if (!figure || !figure->geometry())
        return nullptr;
    return guideLineOf(figure->geometry()->component(shapeNumber));
}

KwVector unitOf(KwVector v)
{
    v.normalize();
    return v;
}

class GuidePainter
{
public:
    // A zero scale or zoom counts as 1, since both are divided by. The pens are 1/zoom points
    // wide, so 0.5 at zoom 2.
    GuidePainter(QPainter *painter, double scale, double zoom)
        : m_painter(painter), m_scale(scale == 0.0 ? 1.0 : scale)
    {
        const double z = zoom == 0.0 ? 1.0 : zoom;
        KwPen pen(GADSettings::workingLineColor());
        pen.setPoints(1.0 / z);
        m_working = pen.pen();
        KwPen dark(GADSettings::darkWorkingLineColor());
        dark.setPoints(1.0 / z);
        m_dark = dark.pen();
    }

    QPointF at(const KwVector &p) const { return QPointF(p.x / m_scale, p.y / m_scale); }
    KwVector scaled(const KwVector &p) const { return KwVector(p.x / m_scale, p.y / m_scale); }

    // Paints the figure once in draw mode 2 and leaves it in mode 0, whatever mode it had before.
    // The painter's state is saved around this so that nothing paintScaled sets reaches the next
    // part of the guide.
    void highlight(KwFigure *figure) const
    {
        if (!figure)
            return;
        m_painter->save();
        figure->setDrawMode(2);
        figure->paintScaled(m_painter, false, nullptr);
        figure->setDrawMode(0);
        m_painter->restore();
    }
    void segment(const KwVector &a, const KwVector &b) const
    {
        // Constructions that failed arrive here as no-points, so callers may pass their results on
        // untested.
        if (GADBase::isNoPoint(a) || GADBase::isNoPoint(b))
            return;
        m_painter->setPen(m_working);
        // The brush is reset as well as the pen, because dot leaves a solid one behind.
        m_painter->setBrush(Qt::NoBrush);
        m_painter->drawLine(at(a), at(b));
    }
    void segment(const GADLine &line) const { segment(line.start(), line.end()); }
    // The line through its own start with its direction, 60000 units each way.
    void extended(const GADLine &line) const { segment(line.extendedLineThrough(line.start())); }
    // Draws the two outer sides of a square whose other two sides lie on the arms. With the corner
    // at (0, 0), u = (5, 0) and v = (0, 3), the strokes run from (10, 0) to (10, 10) and on to (0,
    // 10). The lengths of u and v do not matter, just their directions.
    void rightAngle(const KwVector &corner, const KwVector &u, const KwVector &v) const
    {
        const KwVector du = unitOf(u) * rightAngleSide;
        const KwVector dv = unitOf(v) * rightAngleSide;
        if (GADBase::isNoPoint(corner) || (du.length() == 0.0 && dv.length() == 0.0))
            return;
        segment(corner + du, corner + du + dv);
        segment(corner + du + dv, corner + dv);
    }
    void circle(const GADCircle &c) const
    {
        if (c.isDegenerate())
            return;
        m_painter->setPen(m_working);
        m_painter->setBrush(Qt::NoBrush);
        m_painter->drawEllipse(at(c.centre()), c.radius() / m_scale, c.radius() / m_scale);
    }
    void dot(const KwVector &p) const
    {
        // The radius shrinks with the scale and loses its fraction: a scale of 30 gives 3.
        const int radius = int(100.0 / m_scale);
        m_painter->setPen(m_working);
        m_painter->setBrush(QBrush(GADSettings::workingLineColor(), Qt::SolidPattern));
        m_painter->drawEllipse(at(p), radius, radius);
    }
    // The arms are vectors from the vertex, turned into end points before scaling. Their order
    // decides which way round the arc goes, so the caller must have sorted them.
    void anglePreview(const KwVector &vertex, const KwVector &arm1, const KwVector &arm2) const
    {
        drawAngleArcPreview(m_painter, m_dark, scaled(vertex), scaled(vertex + arm1),
                            scaled(vertex + arm2));
    }

private:
    QPainter *m_painter;
    double m_scale;
    QPen m_working;
    QPen m_dark;
};

} // namespace

// Paints the construction that belongs to m_kind around the snapped position, then the marker on
// top. The result is true on every path, also when there is nothing to draw.
bool GADAttractedPoint::drawGuide(QPainter *painter, double scale, double zoom) const
{
    const GuideKind guide = guideKindOf(m_kind);
    if (!painter || guide == GuideKind::None)
        return true;
    // Matched by the restore at the end. The cases below leave with break and not return, so that
    // the marker and the restore are still reached.
    painter->save();
    const GuidePainter g(painter, scale, zoom);
    const KwVector p = m_snapPosition;
    const GADBase *edited = m_editedFigure ? m_editedFigure->geometry() : nullptr;
    const GADLine *editedLine = guideLineOf(edited);
    bool marker = true;

    switch (guide == GuideKind::Special ? m_kind : -1) {
    case KwAOptionArray::Intersection:
        g.highlight(m_figure1);
        g.highlight(m_figure2);
        break;
    case 15: case 24: case 26: case 27:
        g.highlight(m_figure1);
        break;
    case KwAOptionArray::ParallelToLine:
        if (const GADLine *line = lineComponent(m_figure1, m_dependency.grNum1())) {
            g.extended(*line);
            g.highlight(m_figure1);
        }
        // The edited line is extended even when the reference component is not a line, so the two
        // extensions do not depend on each other.
        if (editedLine)
            g.extended(*editedLine);
        break;
    case KwAOptionArray::PerpendicularToLine: {
        const GADLine *line = lineComponent(m_figure1, m_dependency.grNum1());
        if (line)
            g.extended(*line);
        if (editedLine) {
            g.extended(*editedLine);
            if (line) {
                // The crossing is not tested here because rightAngle refuses a corner that is a
                // no-point.
                const KwVector x = line->intersectionWith(*editedLine);
                g.rightAngle(x, line->directionFrom(), editedLine->directionFrom());
            }
        }
        g.highlight(m_figure1);
        break;
    }
    case KwAOptionArray::AngleBisector: {
        g.highlight(m_figure1);
        g.highlight(m_figure2);
        const GADLine *l1 = lineComponent(m_figure1, m_dependency.grNum1());
        const GADLine *l2 = lineComponent(m_figure2, m_dependency.grNum2());
        if (!l1 || !l2)
            break;
        const KwVector v = l1->intersectionWith(*l2);
        if (GADBase::isNoPoint(v))
            break;
        // Two dots mark the equal halves of the angle. One probe lies 1000 units from the vertex
        // towards the snapped point, the other 1000 units along the line towards the foot, and the
        // dot is their midpoint. With the vertex at (0, 0), a = (866, 500) and foot = (866, 0), b
        // is (1000, 0) and the dot (933, 250), halfway between bisector and line.
        const KwVector a = v + unitOf(p - v) * bisectorProbe;
        for (const GADLine *line : {l1, l2}) {
            KwParameter unused;
            const KwVector foot = line->nearestPoint(a, unused, 0);
            if (GADBase::isNoPoint(foot))
                continue;
            // Going by way of the foot picks the end of the line that lies on the bisector's side.
            const KwVector b = v + unitOf(foot - v) * bisectorProbe;
            g.dot((a + b) * 0.5);
        }
        break;
    }
    case KwAOptionArray::Tangent: {
        const GADCircle *circle = guideCircleOf(m_figure1 ? m_figure1->geometry() : nullptr);
        g.highlight(m_figure1);
        if (!circle)
            break;
        const KwVector c = circle->centre();
        // Without a helper shape the snapped point is itself the touch point, so the radius runs
        // to it. The mark's second arm is the radius turned by a quarter: (3, 4) becomes (-4, 3).
        if (!m_shape1) {
            g.segment(c, p);
            if (m_editedFigure)
                g.rightAngle(p, c - p, KwVector(-(p - c).y, (p - c).x));
        } else if (const GADLine *tangent = guideLineOf(m_shape1)) {
            g.segment(*tangent);
            KwVector t = c;
            if (editedLine) {
                // Looks for the touch point among the two tangent points seen from the edited
                // line's start. The one near the edited line wins, A before B; if neither is near,
                // the start is used.
                const KwVector from = editedLine->start();
                const KwVector ta = circle->tangentPointA(from);
                const KwVector tb = circle->tangentPointB(from);
                if (editedLine->isNearLineDefault(ta))
                    t = ta;
                else if (editedLine->isNearLineDefault(tb))
                    t = tb;
                else
                    t = from;
            }
            g.segment(c, t);
            g.rightAngle(t, c - t, tangent->directionFrom());
        }
        break;
    }
    case KwAOptionArray::LineThroughCentre:
        // The helper line and the figure are both needed; if one is absent, just the marker
        // appears.
        if (const GADLine *line = guideLineOf(m_shape1); line && m_figure1) {
            g.highlight(m_figure1);
            g.segment(*line);
        }
        break;
    case KwAOptionArray::TangentToBothCircles: {
        if (!m_figure1 || !m_figure2)
            break;
        const GADCircle *c1 = guideCircleOf(m_figure1->geometry());
        const GADCircle *c2 = guideCircleOf(m_figure2->geometry());
        if (c1 && c2) {
            // The snapped point is the touch point on the first circle, so the common tangent is
            // the perpendicular to that radius. Of the two tangent points from there to the second
            // circle, the one within 0.01 of this line is wanted; B is taken without a test when A
            // fails.
            const GADLine radius1(c1->centre(), p);
            const GADLine tangent = radius1.perpendicularThrough(p);
            const KwVector ta = c2->tangentPointA(p);
            const KwVector tb = c2->tangentPointB(p);
            const KwVector t = tangent.isNearLine(ta, 0.01) ? ta : tb;
            g.segment(radius1);
            g.segment(c2->centre(), t);
            g.segment(tangent);
            g.rightAngle(p, t - p, c1->centre() - p);
            g.rightAngle(t, p - t, c2->centre() - t);
        }
        g.highlight(m_figure1);
        g.highlight(m_figure2);
        break;
    }
    case 32: {
        // Cleared before the early breaks, so this kind shows no marker even when no preview can
        // be drawn.
        marker = false;
        const double d = m_dependency.parameter().d1();
        // Written as a negated comparison so that a distance that is not a number leaves here too.
        if (!(d < anglePreviewReach) || m_dependency.quadrant() == 0)
            break;
        // Rounds to the nearest multiple of 200 and at least 200, so the arc grows in steps: 50
        // gives 200, 730 gives 800 and 1990 gives 2000.
        const int radius =
            int(anglePreviewStep * std::round(std::max(d, anglePreviewStep) / anglePreviewStep));
        g.highlight(m_figure1);
        g.highlight(m_figure2);
        const GADLine *l1 = lineComponent(m_figure1, m_dependency.grNum1());
        const GADLine *l2 = lineComponent(m_figure2, m_dependency.grNum2());
        if (!l1 || !l2)
            break;
        const KwVector v = l1->intersectionWith(*l2);
        if (GADBase::isNoPoint(v))
            break;
        // Quadrants pair the lines' ends: 1 start/start, 2 start/end, 3 end/end,
        // 4 end/start; a negative one is the reflex angle of the pair.
        const int q = std::abs(m_dependency.quadrant());
        const KwVector end1 = q == 1 || q == 2 ? l1->start() : l1->end();
        const KwVector end2 = q == 1 || q == 4 ? l2->start() : l2->end();
        KwVector arm1 = unitOf(end1 - v) * double(radius);
        KwVector arm2 = unitOf(end2 - v) * double(radius);
        // Orders the arms so that the sweep from the first to the second is the wanted angle. If
        // it is 90 degrees, quadrant 1 keeps the order, while quadrant -1 swaps the arms and gets
        // the 270 degrees left over. If it is 270, quadrant 1 swaps them and gets 90.
        const bool convexFrom1 = arm1.angleTo(arm2) <= M_PI;
        if (convexFrom1 == (m_dependency.quadrant() < 0))
            std::swap(arm1, arm2);
        g.anglePreview(v, arm1, arm2);
        break;
    }
    case 34:
        g.highlight(m_figure1);
        if (const GADCircle *circle = guideCircleOf(m_shape1))
            g.circle(*circle);
        break;
    default:
        break;
    }
    // Drawn last so that the marker lies over the highlights and guide lines.
    if (marker)
        drawMarker(painter, scale, zoom);
    painter->restore();
    return true;
}
