/*
 * Paints a plane from the geometry of a finished layout. The background comes first: a fill over
 * the layout rectangle, then the grid. Plain grid lines are left to the two axes, while dots and
 * polar figures are computed here from the axes' aligned ranges and step texts and placed through
 * toScreen. drawAxes later adds the axes and the origin circle, relying on setUpAxesForDrawing
 * having put size factor, titles and zero notations into the axes beforehand.
 */
#include "graph/plane/kwplane5.h"

#include "graph/plane/kwaxis5.h"
#include "graph/plane/kwaxissteps.h"
#include "graph/plane/kwaxisticks.h"
#include "graph/plane/kwlabelaxis2.h"

#include "equation/numbertext/kwnumbertext.h"
#include "foundation/marks/kwpointmark1.h"
#include "foundation/marks/kwsafeellipse.h"
#include "foundation/number/kwnumberconversion.h"

#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Rows, columns, rings and rays of one grid never pass this, whatever the steps.
constexpr int gridLoopLimit = 200;
constexpr int rayLimit = 360;

// Tells whether a radius falls on a major ring, within 1e-5 graph units. Both ends of the
// remainder are tested because rounding can leave it just under a whole step: 0.6 against a step
// of 0.2 gives nearly 0.2 instead of 0.
bool isMajorRadius(double r, double majorStep)
{
    if (!(majorStep > 0))
        return false;
    const double rest = std::fabs(std::fmod(r, majorStep));
    return rest <= 1e-5 || majorStep - rest <= 1e-5;
}

// A step option counts as on unless its text gives 0 or emptyValue. drawPolarGrid asks this of the
// options but takes the spacing itself from the axes.
bool optionStepOn(const QString &text)
{
    const double value = textToNumber(axisNumberText(text), true);
    return value != 0.0 && value != emptyValue;
}

struct GridDots
{
    KwPointMark1 minor;
    KwPointMark1 major;
};

// The outline takes the grid colour as given, the fill the same colour with alpha forced to 255,
// so a translucent dot colour still gets an opaque fill.
void prepareDots(GridDots &dots, const KwOptionPlaneGrid1 &grid)
{
    auto prepare = [](KwPointMark1 &mark, const QColor &colour) {
        KwPen pen(colour);
        pen.setPoints(0.1);
        mark.setPen(pen);
        QColor solid = colour;
        solid.setAlpha(255);
        mark.setBrush(QBrush(solid, Qt::SolidPattern));
    };
    prepare(dots.minor, grid.minorDotColor());
    prepare(dots.major, grid.majorDotColor());
}

} // namespace

// The background brush stays set on the painter for later drawing, since no state is saved here;
// Qt uses it for the gaps of opaque-mode text and patterned lines.
void KwPlane5::fillBackground(QPainter *painter) const
{
    if (!painter || !m_options.fillBackground())
        return;
    const QBrush brush(m_options.backgroundColor(), Qt::SolidPattern);
    painter->fillRect(m_layoutRect, brush);
    painter->setBackground(brush);
}

// The fill has to come before the grid, which it would otherwise paint over.
void KwPlane5::drawBackground(QPainter *painter) const
{
    fillBackground(painter);
    if (m_options.grid().showGrid())
        drawGrid(painter);
}

void KwPlane5::setUpAxesForDrawing(bool alternativeTitles)
{
    // Stored before the test for axes, so that a choice made while there are none is kept.
    m_alternativeTitles = alternativeTitles;
    if (!hasAxes())
        return;
    for (KwAxis5 *axis : {m_xAxis.get(), m_yAxis.get()}) {
        axis->setSizeFactor(m_options.sizeFactor());
        {
            KwOptionAxis5 options = axis->options();
            options.setUseAlternativeEndTitle(alternativeTitles);
            axis->setOptions(options);
        }
    }
    // With both axis lines shown, at most one axis writes "0" at the origin.
    const int style = m_options.showOriginStyle();
    // With both axes shown, styles 2 and 4 give the zero to x (4 also sets the before flag), style
    // 3 gives it to y, and other styles to neither. When the y axis is hidden, x is told to write
    // it whatever the style, and the reverse holds for y.
    m_xAxis->setShowZeroNotation(style == 2 || style == 4 || !m_options.yOpt().showAxis());
    m_xAxis->setZeroNotationBefore(style == 4);
    m_yAxis->setShowZeroNotation(style == 3 || !m_options.xOpt().showAxis());
    m_yAxis->setZeroNotationBefore(false);
    if (m_options.useSupplementaryAxis() && m_sAxis)
        m_sAxis->setSizeFactor(m_options.sizeFactor());
}

void KwPlane5::drawAxes(QPainter *painter, bool noNotations, bool faint) const
{
    if (!painter || !hasAxes())
        return;
    // Two axes whose ranges lie below zero meet at a corner with the notations of both on
    // its inner side: the y axis leaves out those whose boxes meet the x axis's. Label
    // axes draw their own labels.
    if (!dynamic_cast<const KwLabelAxis2 *>(m_xAxis.get())
        && !dynamic_cast<const KwLabelAxis2 *>(m_yAxis.get())) {
        QVector<QRect> xNotations;
        m_xAxis->drawBeside(painter, noNotations, faint, {}, &xNotations);
        m_yAxis->drawBeside(painter, noNotations, faint, xNotations, nullptr);
    } else {
        m_xAxis->draw(painter, noNotations, faint);
        m_yAxis->draw(painter, noNotations, faint);
    }
    if (m_options.useSupplementaryAxis() && m_sAxis)
        m_sAxis->draw(painter, noNotations, faint);

    // Drawn last and unfilled, so the circle does not hide the axes' crossing. The scaled radius
    // is cut to a whole number: 3 at a factor of 1.5 gives 4.
    if (m_options.showOriginStyle() == 1 && !faint) {
        painter->save();
        painter->setBrush(Qt::NoBrush);
        painter->setPen(m_options.showOriginPen().pen());
        const int r = int(m_options.showOriginRadius() * m_options.sizeFactor());
        safeDrawEllipseAt(painter, m_origin.toQPointF(), r, r);
        painter->restore();
    }
}

void KwPlane5::drawGrid(QPainter *painter) const
{
    if (!painter || !hasAxes())
        return;
    const KwOptionPlaneGrid1 &grid = m_options.grid();
    if (!grid.usePolarGrid() && !grid.showGridDots()) {
        // An axis's grid lines run across the other axis's extent, hence the offsets come from the
        // opposite axis.
        m_xAxis->drawGridLines(painter, grid.xGridMinorPen().pen(), grid.xGridMajorPen().pen(),
                             m_yAxis->gridLowOffset(), m_yAxis->gridHighOffset());
        m_yAxis->drawGridLines(painter, grid.yGridMinorPen().pen(), grid.yGridMajorPen().pen(),
                             m_xAxis->gridLowOffset(), m_xAxis->gridHighOffset());
        return;
    }
    if (!grid.showGrid())
        return;
    painter->save();
    if (grid.usePolarGrid())
        drawPolarGrid(painter);
    else
        drawRectangularDots(painter);
    painter->restore();
}

void KwPlane5::drawRectangularDots(QPainter *painter) const
{
    const KwOptionPlaneGrid1 &grid = m_options.grid();
    const KwAxis5 &x = *m_xAxis;
    const KwAxis5 &y = *m_yAxis;
    const double mX = parseNumberText(x.minorText());
    const double MX = parseNumberText(x.majorText());
    const double mY = parseNumberText(y.minorText());
    const double MY = parseNumberText(y.majorText());
    // The negated comparison also stops a step that is not a number. Without a positive minor step
    // on both axes the major dots are left out too.
    if (!(mX > 0) || !(mY > 0))
        return;
    GridDots dots;
    prepareDots(dots, grid);

    // A crossing of two major lines gets the major dot alone, also where the major step is
    // no whole number of minor steps; with a major step below its minor step no crossing
    // counts as major.
    const bool majorsAmongMinors = MX >= mX * (1 - 1e-9) && MY >= mY * (1 - 1e-9);
    // Dots stand at index times step, so rounding errors do not add up along a row. A minimum of
    // -2.3 with step 0.5 gives ceil(-4.6) = -4, hence a first dot at -2.
    const double iFirst = std::ceil(x.alignedMinimum() / mX);
    const double jFirst = std::ceil(y.alignedMinimum() / mY);
    for (int a = 0; a < gridLoopLimit; ++a) {
        const double i = iFirst + a;
        if (i * mX > x.alignedMaximum())
            break;
        for (int b = 0; b < gridLoopLimit; ++b) {
            const double j = jFirst + b;
            if (j * mY > y.alignedMaximum())
                break;
            if (i == 0 || j == 0)
                continue;
            const bool major = majorsAmongMinors && KwAxisTicks::majorStandsAt(i * mX, MX)
                    && KwAxisTicks::majorStandsAt(j * mY, MY);
            if (!major)
                dots.minor.draw(painter, toScreen(i * mX, j * mY), grid.minorDot(), grid.minorDotSize());
        }
    }

    // With no positive major step the first pass has counted no crossing as major, so minor dots
    // already stand there and nothing is missing.
    if (!(MX > 0) || !(MY > 0))
        return;
    const double iMajor = std::ceil(x.scaleMinimum() / MX);
    const double jMajor = std::ceil(y.scaleMinimum() / MY);
    for (int a = 0; a < gridLoopLimit; ++a) {
        const double i = iMajor + a;
        if (i * MX > x.alignedMaximum())
            break;
        for (int b = 0; b < gridLoopLimit; ++b) {
            const double j = jMajor + b;
            if (j * MY > y.alignedMaximum())
                break;
            if (i != 0 && j != 0)
                dots.major.draw(painter, toScreen(i * MX, j * MY), grid.majorDot(), grid.majorDotSize());
        }
    }
}

void KwPlane5::drawPolarGrid(QPainter *painter) const
{
    const KwOptionPlaneGrid1 &grid = m_options.grid();
    const KwAxis5 &x = *m_xAxis;
    const KwAxis5 &y = *m_yAxis;
    // The largest circle about the origin inside the aligned ranges; the x axis's steps
    // serve for the radius.
    const double R = std::min({x.alignedMaximum(), -x.alignedMinimum(), y.alignedMaximum(),
                               -y.alignedMinimum()});
    const double m = parseNumberText(x.minorText());
    const double M = parseNumberText(x.majorText());
    const bool minorOn = optionStepOn(m_options.xOpt().minor());
    const bool majorOn = optionStepOn(m_options.xOpt().major());
    const int rays = std::min(std::max(grid.polarRays(), 0), rayLimit);
    const double rayStep = rays > 0 ? 2 * kwPi / rays : 0.0;
    painter->setBrush(Qt::NoBrush);

    // Every radius k x step up to R, as the drawing code wants it.
    auto eachRing = [&](double step, auto &&ring) {
        // R is negative when the origin lies outside the ranges, and then no ring is drawn. Ranges
        // of -10 to 10 and -4 to 6 give R = 4, so a step of 0.5 yields 8 rings.
        if (!(step > 0) || !(R >= step))
            return;
        for (int k = 1; k <= gridLoopLimit && k * step <= R; ++k)
            ring(k * step);
    };

    if (!grid.showGridDots()) {
        auto circle = [&](double r) {
            // The ring's box comes from mapping two opposite world corners, so unequal x and y
            // scales turn the circle into an ellipse.
            const KwVector c1 = toScreen(-r, r);
            const KwVector c2 = toScreen(r, -r);
            safeDrawEllipse(painter, int(c1.x), int(c1.y), int(c2.x - c1.x), int(c2.y - c1.y));
        };
        painter->setPen(grid.xGridMinorPen().pen());
        eachRing(m, [&](double r) {
            if (!isMajorRadius(r, M) && minorOn)
                circle(r);
        });
        painter->setPen(grid.xGridMajorPen().pen());
        eachRing(M, [&](double r) {
            if (majorOn)
                circle(r);
        });
        painter->setPen(grid.xGridMajorPen().pen());
        const KwVector centre = toScreen(0, 0);
        // Rays depend only on the ray count and R, not on whether the step options are on.
        for (int i = 0; i < rays && R > 0; ++i) {
            const KwVector end = toScreen(R * std::cos(i * rayStep), R * std::sin(i * rayStep));
            painter->drawLine(centre.toQPointF(), end.toQPointF());
        }
        return;
    }

    GridDots dots;
    prepareDots(dots, grid);
    auto dotsOnRing = [&](double r, KwPointMark1 &mark, int style, int size) {
        for (int i = 0; i < rays; ++i) {
            const double wx = r * std::cos(i * rayStep);
            const double wy = r * std::sin(i * rayStep);
            // Points on the axes are left out, as in the rectangular grid. The tolerance is needed
            // because the computed cosine of 90 degrees is about 6e-17, not 0.
            if (std::fabs(wx) > 1e-8 && std::fabs(wy) > 1e-8)
                mark.draw(painter, toScreen(wx, wy), style, size);
        }
    };
    eachRing(m, [&](double r) {
        if (!isMajorRadius(r, M) && minorOn)
            dotsOnRing(r, dots.minor, grid.minorDot(), grid.minorDotSize());
    });
    eachRing(M, [&](double r) {
        if (majorOn)
            dotsOnRing(r, dots.major, grid.majorDot(), grid.majorDotSize());
    });
}
