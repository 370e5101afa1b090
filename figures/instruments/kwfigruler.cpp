#include "figures/instruments/kwfigruler.h"

#include "figures/family/kwfamily.h"
#include "figures/family/kwvariableframe.h"
#include "figures/framework/kwfiguretypes.h"

#include "foundation/number/kwnumberconversion.h"
#include "foundation/seams/kwdialogs.h"
#include "foundation/units/kwdisplaymetrics.h"
#include "foundation/util/kwdrawutil.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtGui/QPolygonF>

#include <cmath>

namespace {
constexpr double rulerDegreesPerRadian = 57.29577951;

KwVector rulerUnit(const KwVector &v)
{
    const double l = v.length();
    return l > 0.0 ? v * (1.0 / l) : KwVector();
}

QPoint rulerTruncated(const KwVector &v)
{
    return QPoint(int(v.x), int(v.y));
}

// Flags of drawRotatedText: the text's top or bottom edge on the anchor, centred across.
constexpr int topEdge = 0x20;
constexpr int bottomEdge = 0x40;

// The longest tick is this many text heights long; its number stands beyond its end.
constexpr double longestTick = 4.0 / 2.8;

} // namespace

KwFigRuler::KwFigRuler()
{
    keepLineRecordAside();
    controlPointsRef().resize(2);
    setControlPointCount(2);
    setType(7);
    setName(QStringLiteral("Ruler"));
    styleRecord()->loadDefaults(false);
    setClassName(QStringLiteral("KwFigRuler"));
}

KwFigRuler::~KwFigRuler() = default;

void KwFigRuler::assign(const KwFigRuler &other)
{
    copyFrom(&other);
}

void KwFigRuler::copyStyleFrom(const KwFigure *other)
{
    if (!other || !other->editData())
        return;
    styleRecord()->KwEditData::copy(*other->editData());
    if (other->type() == KwFigureType::Ruler)
        styleRecord()->setFont(other->editData()->font());
}

QString KwFigRuler::variableValue(const QString &name) const
{
    const QString n = KwVariableFrame::key(name);
    const KwVariableFrame frame(*this);
    const KwVector a = frame.point(0);
    const KwVector b = frame.point(1);
    const KwVector d = b - a;
    if (n == QLatin1String("$start"))
        return frame.pointText(a);
    if (n == QLatin1String("$stop"))
        return frame.pointText(b);
    if (n == QLatin1String("$length"))
        return frame.lengthText(d.length(), 2);
    if (n == QLatin1String("$angle")) {
        const double l = d.length();
        // Without a direction the cosine is taken as 0: 90 degrees.
        const double c = l > 0.0 ? d.x / l : 0.0;
        return numberToText(std::acos(qBound(-1.0, c, 1.0)) * rulerDegreesPerRadian, 2)
               + QChar(0x00B0);
    }
    if (n == QLatin1String("$mid"))
        return frame.pointText(a + d * 0.5);
    return KwVariableFrame::otherText(n);
}

void KwFigRuler::collectSpecialPoints(GADAttractedPointArray &, int) {}

QRect KwFigRuler::extent(int mode) const
{
    if (mode == 1)
        return m_HitFrame.boundingRect(1.0);
    const double scale = controlPoints().usableScale();
    return m_HitFrame.boundingRect(scale);
}

bool KwFigRuler::Near(const KwVector &p, double) const
{
    return m_HitFrame.containsPoint(p);
}

void KwFigRuler::UpdateGeometryInfo()
{
    if (controlPoints().size() < 2)
        return;
    lineRef().setPoints(controlPoints().position(0), controlPoints().position(1));
    controlPointsRef().markAllChanged();
    // The divisions the record keeps follow its scale type.
    styleRecord()->applyScaleType();
    const Layout l = layout();
    const double s = controlPoints().scale();
    m_BodyFrame.setCorners(l.p0 - l.m - l.o, l.p0 - l.m - l.o - l.w, l.p1 + l.m - l.o - l.w,
                           l.p1 + l.m - l.o);
    const KwVector hh = l.w.length() > l.t.length() ? l.w : l.t;
    m_HitFrame.setCorners((l.p0 - l.m - l.o) * s, (l.p0 - l.m - l.o - hh) * s,
                          (l.p1 + l.m - l.o - hh) * s, (l.p1 + l.m - l.o) * s);
}

QFont KwFigRuler::numberFont() const
{
    const KwEditDataRuler &r = *styleRecord();
    QFont font = r.font();
    if (r.renderFlag() && screenScaleRatio > 0.0 && font.pointSizeF() > 0.0)
        font.setPointSizeF(font.pointSizeF() / screenScaleRatio);
    return font;
}

KwFigRuler::Layout KwFigRuler::layout() const
{
    const KwEditDataRuler &r = *styleRecord();
    const double s = controlPoints().scale();
    Layout l;
    l.p0 = KwVector(KwFamily::displayPoint(controlPoints(), 0));
    l.p1 = KwVector(KwFamily::displayPoint(controlPoints(), 1));
    const KwVector d = l.p1 - l.p0;
    const KwVector n = rulerUnit(KwVector(d.y, -d.x));
    l.o = n * (r.offset() / s);
    l.h = QFontMetricsF(numberFont()).size(0, QStringLiteral("0")).height();
    l.w = n * (r.rulerWidth() / s);
    // At least the band the numbers take: the longest tick and the number beyond it.
    l.t = n * ((longestTick + 1.0) * l.h);
    l.m = rulerUnit(d) * (r.margin() / s);
    if (!r.scaleAtTop()) {
        l.o = l.o * -1.0;
        l.w = l.w * -1.0;
        l.t = l.t * -1.0;
    }
    return l;
}

QString KwFigRuler::shortTemplate() const
{
    return tr("Ruler - Length = $length$u");
}

QString KwFigRuler::infoTemplate() const
{
    return tr("$start - $stop\n\"Length\" = $length\nAngle = $angle");
}

void KwFigRuler::drawLine(QPainter *painter, const KwPen &pen, const QBrush &brush,
                          const KwFigurePage *) const
{
    if (controlPoints().size() < 2)
        return;
    const double s = controlPoints().scale();
    const KwEditDataRuler &r = *styleRecord();
    const Layout l = layout();
    const KwVector p0 = l.p0;
    const KwVector p1 = l.p1;
    const KwVector d = p1 - p0;
    const KwVector o = l.o;
    const KwVector t = l.t;
    const double h = l.h;
    painter->save();
    painter->setBackgroundMode(Qt::TransparentMode);
    painter->setFont(numberFont());

    painter->setPen(pen.pen());
    painter->setBrush(brush);
    QPolygonF body;
    for (int i = 0; i < 4; ++i)
        body << m_BodyFrame.corner(i).toQPointF();
    painter->drawPolygon(body);

    // The length on the page: in a group the stored points are the group's own.
    const KwVector sd = controlPoints().mappedPoint(1) - controlPoints().mappedPoint(0);
    const double length = sd.length();
    const double division = r.scaleFactor() * r.baseScale();
    // A factor of 0, a tiny or damaged one, or divisions finer than a pixel draw no ticks:
    // never more than one tick per pixel of the ruler.
    const double stepPixels = division / s;
    if (length <= 2.0 * r.margin() || !(division > 0.0) || !std::isfinite(division)
        || !(stepPixels >= 1.0) || length / division > 1e6) {
        painter->restore();
        return;
    }
    const KwVector step = rulerUnit(d) * stepPixels;
    const int ticks = int(length / division);
    KwPen tickPen;
    tickPen.setPoints(0.5);
    const KwVector u = rulerUnit(t) * (h / 2.8);
    const double angle = -(std::atan2(-sd.y, sd.x) * rulerDegreesPerRadian);
    // Each number stands beyond the end of its tick, not across it: below the tick when
    // the ticks hang from the body's upper edge, above it when they rise from the lower.
    const int numberFlags = r.scaleAtTop() ? topEdge : bottomEdge;
    for (int i = 0; i <= ticks; ++i) {
        int k = 1;
        bool numbered = false;
        int number = 0;
        if (i % r.numberModulus() == 0) {
            k = 4;
            numbered = true;
            number = int(std::round(i / r.divideBase())) + r.startAt();
        } else if (i % r.level1Modulus() == 0) {
            k = 3;
        } else if (i % r.level2Modulus() == 0) {
            k = 2;
        }
        const KwVector q = r.reverseScale() ? p1 - o - step * double(i) : p0 - o + step * double(i);
        const KwVector e = q - u * double(k);
        painter->setPen(tickPen.pen());
        painter->drawLine(q.toQPointF(), e.toQPointF());
        painter->setPen(KwPen(r.fontColor()).pen());
        if (!numbered || !r.showScale())
            continue;
        // Each number is centred on its tick, as on a ruler on the desk.
        const QPoint anchor = rulerTruncated(e);
        if (std::abs(number) < 1000)
            drawRotatedText(painter, anchor.x(), anchor.y(), numberFlags, numberToText(number),
                            angle);
    }
    painter->restore();
}

void KwFigRuler::setCreationPoint(GADAttractedPoint *point)
{
    KwFamily::dropGuideLink(point);
    KwFigLine::setCreationPoint(point);
}

void KwFigRuler::attachControlPoint(int index, GADAttractedPoint point, KwVector target, bool attach,
                            bool fromUpdate)
{
    KwFamily::dropGuideLink(&point);
    KwFigLine::attachControlPoint(index, point, target, attach, fromUpdate);
}
