// The 3-D form of an axis: elements handed to a KwSpace3D instead of painting.

#include "graph/plane/kwaxis5.h"
#include "graph/plane/kwaxissteps.h"
#include "graph/plane/kwaxisticks.h"

#include "graph/space/kw3delement.h"
#include "graph/space/kwspace3d.h"

#include "equation/numbertext/kwnumbertext.h"
#include "foundation/number/kwnumberconversion.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using KwAxisTicks::majorStandsAt;
using KwAxisTicks::tickIndex;
using KwAxisTicks::tickLimit;

// A returned 0 means there is no usable step, which covers emptyValue, zero, negative and
// non-finite numbers; callers then need only test for > 0.
double usableStep(const QString &text)
{
    const double step = textToNumber(text, true);
    if (step == emptyValue || !std::isfinite(step) || step <= 0)
        return 0.0;
    return step;
}

QPointF screenOf(const KwVector3D &p)
{
    return QPointF(p.x, p.y);
}

} // namespace

// The screen shift from the axis's zero point to its low grid value. Being a difference, it can be
// added to other projected points, the form build3DElements takes for from and to.
KwVector KwAxis5::gridLowOffset3D(const KwSpace3D *space) const
{
    const KwVector3D zero = space->project(KwSpace3D::pointOnAxis(0, m_options.axisType()));
    const KwVector3D low = space->project(KwSpace3D::pointOnAxis(m_gridLowValue, m_options.axisType()));
    return KwVector(low.x - zero.x, low.y - zero.y);
}

KwVector KwAxis5::gridHighOffset3D(const KwSpace3D *space) const
{
    const KwVector3D zero = space->project(KwSpace3D::pointOnAxis(0, m_options.axisType()));
    const KwVector3D high =
            space->project(KwSpace3D::pointOnAxis(m_gridHighValue, m_options.axisType()));
    return KwVector(high.x - zero.x, high.y - zero.y);
}

// Adds the axis line, arrows, end title, ticks and scale texts to space. Values along the axis go
// through the projection, while ticks and gaps are laid out on the projected picture. Without a
// space nothing happens.
void KwAxis5::build3DAxisElements(KwSpace3D *space)
{
    if (!space)
        return;
    const int type = m_options.axisType();
    auto at = [type](double v) { return KwSpace3D::pointOnAxis(v, type); };
    const KwVector3D lowEnd = space->project(at(m_scaleMinimum));
    const KwVector3D highEnd = space->project(at(m_scaleMaximum));

    // Screen direction of the axis and the unit normal across it.
    KwVector along(highEnd.x - lowEnd.x, highEnd.y - lowEnd.y);
    // Unit length lets the gaps below be plain screen distances. An axis running right on screen,
    // (1, 0), has the normal (0, 1), which points down.
    along.normalize();
    KwVector across(-along.y, along.x);
    const double size = m_options.sizeFactor() > 0 ? m_options.sizeFactor() : 1.0;

    if (m_options.showAxis()) {
        // A line has one depth, so the axis is split into six pieces that can sort separately
        // against other elements. From -6 to 6 the step is 2: the loop makes five pieces up to 4,
        // and the last one runs from 4 to 6. The half-step margin stops rounding from leaving a
        // sliver at the end. With a zero or non-finite step the whole axis is one piece.
        const double step = (m_scaleMaximum - m_scaleMinimum) / 6;
        double v = m_scaleMinimum;
        if (step > 0 && std::isfinite(step)) {
            for (int n = 0; n < 5 && v + step < m_scaleMaximum - step / 2; ++n) {
                auto *piece = static_cast<Kw3DLine *>(space->createElement(0));
                piece->setEnds(space, at(v), at(v + step), m_options.axisPen(), false);
                v += step;
            }
        }
        auto *last = static_cast<Kw3DLine *>(space->createElement(0));
        last->setEnds(space, at(v), at(m_scaleMaximum), m_options.axisPen(), false);
    }

    if (m_options.showAxis() && m_options.expandScaleForArrows()) {
        const int arrowSize = int(m_options.arrowSize() * m_options.sizeFactor());
        if (m_scaleMaximum > 0 && m_options.showPositiveArrow()) {
            auto *arrow = static_cast<Kw3DArrow *>(space->createElement(5));
            arrow->setEnds(space, at(m_scaleMaximum), at(m_scaleMinimum), m_options.axisPen().pen(),
                           m_options.arrowType(), arrowSize);
        }
        if (m_scaleMinimum < 0 && m_options.showNegativeArrow()) {
            auto *arrow = static_cast<Kw3DArrow *>(space->createElement(5));
            arrow->setEnds(space, at(m_scaleMinimum), at(m_scaleMaximum), m_options.axisPen().pen(),
                           m_options.arrowType(), arrowSize);
        }
    }

    // The alternative title is used only when asked for and not empty. A backquote (0x60) in
    // either title turns into a degree sign (0xB0).
    const QString title = QString(m_options.useAlternativeEndTitle() && !m_options.notateEndAlt().isEmpty()
                                          ? m_options.notateEndAlt()
                                          : m_options.notateEnd())
                                  .replace(QChar(0x60), QChar(0xB0));
    if (!title.isEmpty()) {
        // Distance beyond the axis end that clears the arrow: arrow size 10, standard gap 4 and
        // size 1 give (10 + 4) * 1 + 8 = 22.
        const double gap = (m_options.arrowSize() + m_options.standardGap()) * size + 8 * size;
        const QPointF place = screenOf(highEnd) + along.toQPointF() * gap;
        if (m_options.notateEndEqn()) {
            KwEOptions titleOptions = m_endTitleOptions;
            titleOptions.setFontAndColor(m_options.notateEndFont(), m_options.notateEndColor());
            auto *equation = static_cast<Kw3DEquation *>(space->createElement(4));
            equation->setAt(place, highEnd.z, title, titleOptions);
        } else {
            auto *text = static_cast<Kw3DText *>(space->createElement(3));
            text->setAt(place, highEnd.z, title, m_options.notateEndFont(), m_options.notateEndColor());
        }
    }

    // A logarithmic axis gets its line, arrows and title here but no ticks or scale texts.
    if (m_logScale)
        return;
    const double s = usableStep(m_minorText);
    const double M = usableStep(m_majorText);
    const double pip = m_pipLength > 0 ? m_pipLength : m_options.axisPipSize() * size;
    const KwVector tick = across * pip;
    int ticks = 0;

    if (s > 0 && m_options.showTicks()) {
        // Below zero the count starts one step lower: with s = 0.5 and a minimum of -1.2, ceil
        // gives -2 and k becomes -3, so the first candidate is -1.5, which outsideFractions may
        // still drop.
        double k = std::ceil(m_alignedMinimum / s);
        if (m_alignedMinimum < 0)
            k -= 1;
        for (int n = 0; n < tickLimit && ticks < tickLimit; ++n) {
            const double v = (k + n) * s;
            if (v > m_alignedMaximum)
                break;
            if (majorStandsAt(v, M) || outsideFractions(v, 0.0))
                continue;
            const KwVector3D p = space->project(at(v));
            const QPointF c = screenOf(p);
            auto *line = static_cast<Kw3DLine *>(space->createElement(0));
            // Half a pip to each side, where major ticks reach a full pip: a pip of 6 gives ticks
            // 6 and 12 long. Both ends share the depth of the axis point.
            line->setScreenEnds(c - (tick * 0.5).toQPointF(), p.z, c + (tick * 0.5).toQPointF(),
                                p.z, m_options.axisPen(), false);
            ++ticks;
        }
    }

    if (M > 0) {
        prepareScaleOptions();
        const int first = tickIndex(std::ceil(m_alignedMinimum / M));
        KwNumberText running(m_majorText);
        // The loop adds one major step before using the text, so it starts one step early: for a
        // step of 0.5 and first = -2 it begins at -1.5, and the first pass makes -1.
        running.multiply(first - 1);
        // Room for rounding, so that a value a hair over the maximum still counts: a maximum of 3
        // allows up to 3.000003.
        const double top = m_alignedMaximum + std::fabs(m_alignedMaximum) * 1e-6;
        const double notationGap = pip + m_scaleGap + 8 * size;
        for (int n = 0; n < tickLimit; ++n) {
            const int k = first + n;
            const double v = k * M;
            if (v > top)
                break;
            // Must come before the skip below, or the text would fall behind v.
            running.add(m_majorText);
            if (outsideFractions(v, 0.0))
                continue;
            const KwVector3D p = space->project(at(v));
            const QPointF c = screenOf(p);
            if (m_options.showTicks() && (k != 0 || m_zeroTickAllowed)) {
                auto *line = static_cast<Kw3DLine *>(space->createElement(0));
                line->setScreenEnds(c - tick.toQPointF(), p.z, c + tick.toQPointF(), p.z,
                                    m_options.axisPen(), false);
            }
            if (m_options.showScale() && (k != 0 || m_showZeroNotation)) {
                auto *notation = static_cast<Kw3DEquation *>(space->createElement(4));
                notation->setAt(c + (across * notationGap).toQPointF(), p.z,
                                notationText(running.text(), v), m_scaleOptions);
            }
        }
    }
}

// Adds a grid line for the minor and major values of this axis, drawn between the screen offsets
// from and to around the projected axis point. A logarithmic axis adds none.
void KwAxis5::build3DElements(KwSpace3D *space, const KwPen &minorPen, const KwPen &majorPen,
                              KwVector from, KwVector to)
{
    if (!space || m_logScale)
        return;
    const int type = m_options.axisType();
    int lines = 0;
    auto line = [&](double v, const KwPen &pen) {
        const KwVector3D p = space->project(KwSpace3D::pointOnAxis(v, type));
        const QPointF c(p.x, p.y);
        auto *element = static_cast<Kw3DLine *>(space->createElement(0));
        element->setScreenEnds(c + from.toQPointF(), p.z, c + to.toQPointF(), p.z, pen, false);
        ++lines;
    };
    const double s = parseNumberText(m_minorText);
    const double M = parseNumberText(m_majorText);
    // A minor setting of zero switches the minor lines off even when m_minorText holds a step.
    const bool minorWanted = parseNumberText(axisNumberText(m_options.minor())) != 0.0;
    if (s > 0 && std::isfinite(s) && minorWanted) {
        // Two separate limits: 2 * tickLimit bounds the indices tried, skipped ones included, and
        // tickLimit the lines made.
        for (long long k = m_firstMinorIndex, n = 0; k <= m_lastMinorIndex && n < 2 * tickLimit && lines < tickLimit;
             ++k, ++n) {
            if (k == 0 || majorStandsAt(k * s, M))
                continue;
            line(k * s, minorPen);
        }
    }
    if (M > 0 && std::isfinite(M)) {
        // The first multiple of M not below the minimum: for M = 2 and a minimum of -5, ceil(-2.5)
        // is -2 and the first line stands at -4.
        const int first = tickIndex(std::ceil(m_alignedMinimum / M));
        for (int n = 0; n < tickLimit; ++n) {
            const double v = (first + n) * M;
            if (v > m_alignedMaximum + 1e-6)
                break;
            line(v, majorPen);
        }
    }
}
