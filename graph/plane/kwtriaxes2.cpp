/*
 * Draws a triangular coordinate frame in which a point stands for the shares of three quantities.
 * layout reserves room for scale texts and titles, then fixes the side and lower left corner of an
 * equilateral triangle; toScreen and draw work from these, so layout has to run first. The options
 * are kept as a pointer, not a copy, and must live until the last draw.
 */
#include "graph/plane/kwtriaxes2.h"

#include "graph/plane/kwoptionplane5.h"

#include "foundation/marks/kwarrowmark1.h"
#include "foundation/number/kwnumberconversion.h"
#include "foundation/pen/kwpen.h"
#include "foundation/util/kwdrawutil.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr double sin60 = 0.866025403;

QPointF triPoint(const KwVector &v)
{
    return QPointF(v.x, v.y);
}

} // namespace

int KwTriAxes2::layout(const QRect &rect, const KwOptionPlane5 *planeOptions, QPainter *painter)
{
    m_options = planeOptions;
    m_frame = rect;
    if (!m_options)
        return 0;
    m_titleA = m_options->triGraphA();
    m_titleB = m_options->triGraphB();
    m_titleC = m_options->triGraphC();

    const QFontMetrics scaleMetrics(m_options->xOpt().scaleFont(), painter ? painter->device() : nullptr);
    const QFontMetrics titleMetrics(m_options->xOpt().notateMidFont(), painter ? painter->device() : nullptr);
    const QSize h100 = scaleMetrics.size(Qt::TextSingleLine, QStringLiteral("100"));
    const QSize hHg = titleMetrics.size(Qt::TextSingleLine, QStringLiteral("Hg"));

    // Room for the texts outside the triangle. With "100" measuring 30 by 15 and a title height of
    // 20, the top gives up 15, the bottom 22.5 and then 30, and the left and right 60 each.
    m_frame.setTop(m_frame.top() + h100.height());
    m_frame.setBottom(int(m_frame.bottom() - 1.5 * h100.height()));
    m_frame.setBottom(int(m_frame.bottom() - 1.5 * hHg.height()));
    m_frame.setLeft(m_frame.left() + 2 * h100.width());
    m_frame.setRight(m_frame.right() - 2 * h100.width());

    // The height of the triangle is side times sin60, so a frame 400 wide and 260 high allows a
    // side of 300. Margins larger than the rectangle give 0, which maps every valid point to the
    // corner.
    m_side = std::max(0, int(std::min(m_frame.height() / sin60, double(m_frame.width()))));
    m_corner.setX(m_frame.center().x() - m_side / 2);
    m_corner.setY(int((m_side / 2) * sin60 + m_frame.center().y()));
    return 0;
}

// Only the ratios count: (2, 1, 1) and (50, 25, 25) both land at half the side and half the
// height. Pure a is the top corner, pure b the lower right, pure c the lower left. A zero or
// non-finite sum gives the undefined point.
KwVector KwTriAxes2::toScreen(double a, double b, double c) const
{
    const double s = a + b + c;
    if (s == 0 || !std::isfinite(s))
        return KwVector(emptyValue, emptyValue);
    const double ta = a / s;
    const double tb = b / s;
    return KwVector((2 * tb + ta) * m_side * 0.5 + m_corner.x(), m_corner.y() - m_side * ta * sin60);
}

void KwTriAxes2::draw(QPainter *painter) const
{
    if (!painter || !m_options)
        return;
    const KwOptionAxis5 &xOpt = m_options->xOpt();
    auto T = [this](double a, double b, double c) { return triPoint(toScreen(a, b, c)); };

    painter->save();
    painter->setPen(m_options->triGraphGridPen().pen());
    // Each pass draws one line of constant a, one of constant c and one of constant b. At 0 they
    // are the triangle's edges, at 100 they shrink to its corners.
    for (int d = 0; d <= 100; d += 10) {
        painter->drawLine(T(d, 100 - d, 0), T(d, 0, 100 - d));
        painter->drawLine(T(100 - d, 0, d), T(0, 100 - d, d));
        painter->drawLine(T(0, d, 100 - d), T(100 - d, d, 0));
    }

    painter->setPen(KwPen(xOpt.scaleColor()).pen());
    painter->setFont(xOpt.scaleFont());
    const double h = QFontMetrics(xOpt.scaleFont(), painter->device())
                             .size(Qt::TextSingleLine, QStringLiteral("100"))
                             .height();
    // The scales run round the triangle: a rises along the left edge, b falls along the right, c
    // runs leftwards along the bottom. The arrows below follow the same directions.
    for (int t = 0; t <= 100; t += 10) {
        const QString text = numberToText(t, 1);
        const QPointF ca = T(t, 0, 100 - t);
        drawRotatedText(painter, int(ca.x() - 0.3 * h), int(ca.y() + 0.5 * h), 0x42, text, 0);
        const QPointF ab = T(100 - t, t, 0);
        drawRotatedText(painter, int(ab.x() + 0.5 * h), int(ab.y() + 0.5 * h), 0x41, text, 0);
        const QPointF bc = T(0, 100 - t, t);
        drawRotatedText(painter, int(bc.x()), int(bc.y() + 0.3 * h), 0x24, text, 0);
    }

    painter->setPen(KwPen(xOpt.notateMidColor()).pen());
    painter->setFont(xOpt.notateMidFont());
    const QFontMetrics titleMetrics(xOpt.notateMidFont(), painter->device());
    // Distance of a slanted edge's title from the edge's midpoint. Its components, sin60 and 0.5
    // times the gap, form a step at right angles to the edge.
    auto titleGap = [&](const QString &title) {
        return 2 * h + 0.3 * titleMetrics.size(Qt::TextSingleLine, title).height();
    };
    const double midY = m_corner.y() - 0.5 * m_side * sin60;
    {
        const double g = titleGap(m_titleA);
        const double mx = m_corner.x() + 0.25 * m_side;
        drawRotatedText(painter, int(mx - g * sin60), int(midY - 0.5 * g), 0x44, m_titleA, 300);
    }
    {
        const double g = titleGap(m_titleB);
        const double mx = m_corner.x() + 0.75 * m_side;
        drawRotatedText(painter, int(mx + g * sin60), int(midY - 0.5 * g), 0x44, m_titleB, 60);
    }
    drawRotatedText(painter, int(m_corner.x() + 0.5 * m_side), int(m_corner.y() + 1.5 * h), 0x24,
                    m_titleC, 0);

    const double lh = titleMetrics.size(Qt::TextSingleLine, m_titleC).height();
    // Negative for ordinary font sizes, so adding it moves the side arrows outwards: h = 15 and lh
    // = 20 give -20.5. The bottom arrow lies the same distance below its edge.
    const double e = 0.1 * lh - 1.5 * h;
    KwPen headPen{QColor(Qt::black)};
    headPen.setPoints(0.25);
    KwArrowMark1 head;
    head.setPen(headPen);
    head.setSolidColour(Qt::black, 255);
    const QPen gridPen = m_options->triGraphGridPen().pen();
    auto arrow = [&](double x1, double y1, double x2, double y2) {
        painter->setPen(gridPen);
        painter->drawLine(QPointF(x1, y1), QPointF(x2, y2));
        head.draw(painter, KwVector(x2, y2), KwVector(x1, y1), 3, 10, false);
    };
    const double cx = m_corner.x();
    const double cy = m_corner.y();
    // The side arrows span 35 to 65 percent of the height; on the left edge x is half that
    // fraction of the side, hence 0.175 and 0.325.
    arrow(cx + 0.175 * m_side + sin60 * e, cy - 0.35 * m_side * sin60 + 0.5 * e,
          cx + 0.325 * m_side + sin60 * e, cy - 0.65 * m_side * sin60 + 0.5 * e);
    arrow(cx + 0.675 * m_side - sin60 * e, cy - 0.65 * m_side * sin60 + 0.5 * e,
          cx + 0.825 * m_side - sin60 * e, cy - 0.35 * m_side * sin60 + 0.5 * e);
    const double below = cy + 1.5 * h - 0.1 * lh;
    arrow(cx + 0.65 * m_side, below, cx + 0.35 * m_side, below);
    painter->restore();
}
