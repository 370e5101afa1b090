/*
 * Paints a line with its end marks, middle mark and label, and draws the branch preview with a
 * temporary line figure. drawLine converts the drawn ends from page units to device units and
 * passes both pairs to drawSegment, which places everything by the device pair and measures by the
 * page pair. The label is either plain text or an equation, offset from the line by a multiple of
 * its own height.
 */
#include "figures/lines/kwfigline.h"

#include "figures/framework/kwfigurepage.h"

#include "equation/engine/kwequationengine.h"
#include "equation/options/kweoptions.h"
#include "equation/paint/kwedrawing.h"
#include "equation/richtext/kwdetectedtext.h"

#include "foundation/marks/kwarrowmark1.h"
#include "foundation/units/kwdisplaymetrics.h"
#include "foundation/units/kwscale.h"
#include "foundation/util/kwdrawutil.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>

#include <cmath>

namespace {
// Horizontally and vertically centred on the anchor.
constexpr int centredFlags = 0x84;

} // namespace

void KwFigLine::drawLine(QPainter *painter, const KwPen &pen, const QBrush &brush,
                         const KwFigurePage *page) const
{
    if (!painter)
        return;
    KwVector c;
    KwVector d;
    drawnEnds(c, d);
    // Swapped before the device ends are derived, so the marks, the middle position and the label
    // all follow the reversed direction.
    if (lineRecord()->reverse())
        std::swap(c, d);
    const double scale = controlPoints().usableScale();
    drawSegment(painter, pen, brush, c * (1.0 / scale), d * (1.0 / scale), c, d,
                page ? page : this->page());
}

void KwFigLine::drawSegment(QPainter *painter, const KwPen &pen, const QBrush &brush,
                            const KwVector &a, const KwVector &b, const KwVector &c,
                            const KwVector &d, const KwFigurePage *page) const
{
    const KwEditDataLine &r = *lineRecord();
    painter->setPen(pen.pen());
    painter->setBrush(brush);
    if (!std::isnan(a.x) && !std::isnan(b.x))
        painter->drawLine(a.toQPointF(), b.toQPointF());

    KwArrowMark1 mark;
    mark.setPen(pen);
    mark.setSolidColour(pen.color(), 255);
    // Each mark sits at its first point and takes its direction from the second, so the start and
    // stop marks get the ends in opposite order.
    mark.draw(painter, a, b, r.start(), 2 * r.startSize(), false);
    mark.draw(painter, b, a, r.stop(), 2 * r.stopSize(), false);
    const KwVector m = a + (b - a) * r.midPos();
    mark.draw(painter, m, a, r.mid(), 2 * r.midSize(), true);

    QString text = r.info();
    // The measurement replaces the stored text. It uses the page ends c and d, so the figure's
    // display scale does not affect it; without a page the drawing scale is 1:1.
    if (r.showMeasurement()) {
        KwScale scale;
        scale.setUnit(page ? page->drawingScaleUnit() : 1);
        scale.setText(page ? page->drawingScaleText() : QStringLiteral("1:1"));
        text = scale.lengthText((d - c).length(), r.decimalPlaces(), r.withUnits());
    }
    // This return and the next come before painter->save(), so save and restore stay paired.
    if (text.isEmpty() || paintMode(page) != 0)
        return;
    if (r.equationMode() < 0 || r.equationMode() > 2)
        return;

    // n is perpendicular to the line: v = (100, 0) with text side 1 gives (0, -2), upward on the
    // screen. Its length is replaced by the label height later, so just the direction counts. A
    // line without length leaves n at zero.
    const KwVector v = b - a;
    const double lengthV = v.length();
    KwVector n;
    if (lengthV > 0.0)
        n = KwVector(v.y, -v.x) * (2.0 * r.textSide() / lengthV);

    painter->save();
    painter->setBackgroundMode(r.clearBackground() ? Qt::OpaqueMode : Qt::TransparentMode);
    QFont font = r.font();
    if (r.renderFlag() && screenScaleRatio > 0.0)
        font.setPointSizeF(font.pointSizeF() / screenScaleRatio);
    painter->setFont(font);
    painter->setPen(r.fontColor());
    // Converts radians to degrees and reverses the sense of rotation: a quarter turn of pi/2
    // becomes -90. A label that is not angled stays horizontal.
    const double angle = r.angled() ? -57.29577951 * v.angle() : 0.0;
    const KwVector p = a + v * r.textHorizontal();

    if (r.equationMode() == 0) {
        // The height covers all lines of the text, so a label of several lines moves further away.
        // At height 20 and a vertical factor of 0.5 the anchor lies 10 units off the line.
        const double h = QFontMetrics(font, painter->device()).size(0, text).height();
        n.setLength(h);
        n = n * r.textVertical();
        drawRotatedText(painter, int(p.x + n.x), int(p.y + n.y), centredFlags, text, angle);
    } else {
        KwEOptions options;
        options.setFontAndColor(font, r.fontColor());
        QString equation = text;
        // Mode 2 passes the text through KwDetectedText first; mode 1 gives it to the engine as it
        // stands.
        if (r.equationMode() == 2)
            equation = KwDetectedText().quotedText(text);
        KwEquationEngine engine;
        engine.setText(equation, options);
        const double h = engine.measure(painter, options).height;
        n.setLength(h);
        n = n * r.textVertical();
        KwEDraw::drawEquationRotated(painter, int(p.x + n.x), int(p.y + n.y), centredFlags, engine, options,
                            angle);
    }
    painter->restore();
}

void KwFigLine::paintBranchPreview(QPainter *painter, double left, double top, double right,
                                   double bottom, int count, bool narrowed, double fraction,
                                   const BranchMarks &marks, const QBrush &brush)
{
    if (!painter || count < 1)
        return;
    KwFigLine line;
    KwEditDataLine &record = *line.lineRecord();
    record.setStart(marks.start);
    record.setMid(marks.mid);
    record.setStop(marks.stop);
    record.setStartSize(quint8(marks.startSize));
    record.setMidSize(quint8(marks.midSize));
    record.setStopSize(quint8(marks.stopSize));
    record.setPenStyle(Qt::SolidLine);
    record.setBrush(brush);
    // Hundredths of a millimetre per device pixel.
    const double dpi = painter->device() ? painter->device()->logicalDpiX() : 96.0;
    const double scale = 2540.0 / (dpi > 0 ? dpi : 96.0);
    line.setScale(scale);
    const double reach = narrowed ? (1.0 - fraction) * (right - left) : right - left;
    for (int i = 0; i < count; ++i) {
        // Positions are multiplied by the scale because drawLine divides by it again, which brings
        // the branch back to the pixels given. With top 0, bottom 300 and count 3 the branches end
        // at y = 50, 150 and 250.
        line.setControlPointPosition(0, KwVector(left, (top + bottom) / 2.0) * scale);
        line.setControlPointPosition(1, KwVector(left + reach, top + (i + 0.5) * (bottom - top) / count)
                                            * scale);
        line.setChanged(true);
        line.UpdateGeometryInfo();
        line.paintScaled(painter, false, nullptr);
    }
}
