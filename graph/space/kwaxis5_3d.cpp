// The 3-D form of an axis: elements handed to a KwSpace3D instead of painting.

#include "graph/plane/kwaxis5.h"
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

KwVector KwAxis5::gridLowOffset3D(const KwSpace3D *space) const
{
    const KwVector3D zero = space->project(KwSpace3D::pointOnAxis(0, options.AxisType));
    const KwVector3D low = space->project(KwSpace3D::pointOnAxis(gridLowValue, options.AxisType));
    return KwVector(low.x - zero.x, low.y - zero.y);
}

KwVector KwAxis5::gridHighOffset3D(const KwSpace3D *space) const
{
    const KwVector3D zero = space->project(KwSpace3D::pointOnAxis(0, options.AxisType));
    const KwVector3D high =
            space->project(KwSpace3D::pointOnAxis(gridHighValue, options.AxisType));
    return KwVector(high.x - zero.x, high.y - zero.y);
}

void KwAxis5::build3DAxisElements(KwSpace3D *space)
{
    if (!space)
        return;
    const int type = options.AxisType;
    auto at = [type](double v) { return KwSpace3D::pointOnAxis(v, type); };
    const KwVector3D lowEnd = space->project(at(scaleMinimum));
    const KwVector3D highEnd = space->project(at(scaleMaximum));

    // Screen direction of the axis and the unit normal across it.
    KwVector along(highEnd.x - lowEnd.x, highEnd.y - lowEnd.y);
    along.normalize();
    KwVector across(-along.y, along.x);
    const double size = options.sizeFactor > 0 ? options.sizeFactor : 1.0;

    if (options.ShowAxis) {
        const double step = (scaleMaximum - scaleMinimum) / 6;
        double v = scaleMinimum;
        if (step > 0 && std::isfinite(step)) {
            for (int n = 0; n < 5 && v + step < scaleMaximum - step / 2; ++n) {
                auto *piece = static_cast<Kw3DLine *>(space->createElement(0));
                piece->setEnds(space, at(v), at(v + step), options.AxisPen, false);
                v += step;
            }
        }
        auto *last = static_cast<Kw3DLine *>(space->createElement(0));
        last->setEnds(space, at(v), at(scaleMaximum), options.AxisPen, false);
    }

    if (options.ShowAxis && options.ExpandScaleForArrows) {
        const int arrowSize = int(options.ArrowSize * options.sizeFactor);
        if (scaleMaximum > 0 && options.ShowPositiveArrow) {
            auto *arrow = static_cast<Kw3DArrow *>(space->createElement(5));
            arrow->setEnds(space, at(scaleMaximum), at(scaleMinimum), options.AxisPen.pen(),
                           options.ArrowType, arrowSize);
        }
        if (scaleMinimum < 0 && options.ShowNegativeArrow) {
            auto *arrow = static_cast<Kw3DArrow *>(space->createElement(5));
            arrow->setEnds(space, at(scaleMinimum), at(scaleMaximum), options.AxisPen.pen(),
                           options.ArrowType, arrowSize);
        }
    }

    const QString title = QString(options.useAlternativeEndTitle && !options.NotateEndAlt.isEmpty()
                                          ? options.NotateEndAlt
                                          : options.NotateEnd)
                                  .replace(QChar(0x60), QChar(0xB0));
    if (!title.isEmpty()) {
        const double gap = (options.ArrowSize + options.StandardGap) * size + 8 * size;
        const QPointF place = screenOf(highEnd) + along.toQPointF() * gap;
        if (options.NotateEndEqn) {
            KwEOptions titleOptions = endTitleOptions;
            titleOptions.setFontAndColor(options.NotateEndFont, options.notateEndColor);
            auto *equation = static_cast<Kw3DEquation *>(space->createElement(4));
            equation->setAt(place, highEnd.z, title, titleOptions);
        } else {
            auto *text = static_cast<Kw3DText *>(space->createElement(3));
            text->setAt(place, highEnd.z, title, options.NotateEndFont, options.notateEndColor);
        }
    }

    if (logScale)
        return;
    const double s = usableStep(minorText);
    const double M = usableStep(majorText);
    const double pip = pipLength > 0 ? pipLength : options.AxisPipSize * size;
    const KwVector tick = across * pip;
    int ticks = 0;

    if (s > 0 && options.ShowTicks) {
        double k = std::ceil(alignedMinimum / s);
        if (alignedMinimum < 0)
            k -= 1;
        for (int n = 0; n < tickLimit && ticks < tickLimit; ++n) {
            const double v = (k + n) * s;
            if (v > alignedMaximum)
                break;
            if (majorStandsAt(v, M) || outsideFractions(v, 0.0))
                continue;
            const KwVector3D p = space->project(at(v));
            const QPointF c = screenOf(p);
            auto *line = static_cast<Kw3DLine *>(space->createElement(0));
            line->setScreenEnds(c - (tick * 0.5).toQPointF(), p.z, c + (tick * 0.5).toQPointF(),
                                p.z, options.AxisPen, false);
            ++ticks;
        }
    }

    if (M > 0) {
        prepareScaleOptions();
        const int first = tickIndex(std::ceil(alignedMinimum / M));
        KwNumberText running(majorText);
        running.multiply(first - 1);
        const double top = alignedMaximum + std::fabs(alignedMaximum) * 1e-6;
        const double notationGap = pip + scaleGap + 8 * size;
        for (int n = 0; n < tickLimit; ++n) {
            const int k = first + n;
            const double v = k * M;
            if (v > top)
                break;
            running.add(majorText);
            if (outsideFractions(v, 0.0))
                continue;
            const KwVector3D p = space->project(at(v));
            const QPointF c = screenOf(p);
            if (options.ShowTicks && (k != 0 || zeroTickAllowed)) {
                auto *line = static_cast<Kw3DLine *>(space->createElement(0));
                line->setScreenEnds(c - tick.toQPointF(), p.z, c + tick.toQPointF(), p.z,
                                    options.AxisPen, false);
            }
            if (options.ShowScale && (k != 0 || showZeroNotation)) {
                auto *notation = static_cast<Kw3DEquation *>(space->createElement(4));
                notation->setAt(c + (across * notationGap).toQPointF(), p.z,
                                notationText(running.text(), v), scaleOptions);
            }
        }
    }
}

void KwAxis5::build3DElements(KwSpace3D *space, const KwPen &minorPen, const KwPen &majorPen,
                              KwVector from, KwVector to)
{
    if (!space || logScale)
        return;
    const int type = options.AxisType;
    int lines = 0;
    auto line = [&](double v, const KwPen &pen) {
        const KwVector3D p = space->project(KwSpace3D::pointOnAxis(v, type));
        const QPointF c(p.x, p.y);
        auto *element = static_cast<Kw3DLine *>(space->createElement(0));
        element->setScreenEnds(c + from.toQPointF(), p.z, c + to.toQPointF(), p.z, pen, false);
        ++lines;
    };
    const double s = parseNumberText(minorText);
    const double M = parseNumberText(majorText);
    const bool minorWanted = parseNumberText(options.Minor) != 0.0;
    if (s > 0 && std::isfinite(s) && minorWanted) {
        for (long long k = firstMinorIndex, n = 0; k <= lastMinorIndex && n < 2 * tickLimit && lines < tickLimit;
             ++k, ++n) {
            if (k == 0 || majorStandsAt(k * s, M))
                continue;
            line(k * s, minorPen);
        }
    }
    if (M > 0 && std::isfinite(M)) {
        const int first = tickIndex(std::ceil(alignedMinimum / M));
        for (int n = 0; n < tickLimit; ++n) {
            const double v = (first + n) * M;
            if (v > alignedMaximum + 1e-6)
                break;
            line(v, majorPen);
        }
    }
}
