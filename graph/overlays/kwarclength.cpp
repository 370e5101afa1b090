/*
 * Measures the length of a graph function's curve between two ends held as number texts, and keeps
 * the path in screen pixels for drawing and picking. recompute does the work: it reads the texts,
 * measures in one of two ways depending on how the function takes its points, and fills the path,
 * its breaks, the length and the middle point. draw, hitTest, endAt and selectInRect use those
 * stored results, so recompute must run first, and again after the ends, the function or the plane
 * change. dragTo changes just the end texts. The list class finds, copies and streams arcs.
 */
#include "graph/overlays/kwarclength.h"

#include "graph/overlays/kwoverlayquadrature.h"
#include "graph/overlays/kwoverlaystream.h"
#include "graph/overlays/kwoverlayvalues.h"

#include "equation/numbertext/kwnumbertext.h"
#include "foundation/marks/kwarrowmark1.h"
#include "foundation/number/kwemptyvalue.h"
#include "foundation/number/kwlocaleseparators.h"
#include "foundation/number/kwnumberconversion.h"
#include "graph/constants/kwconstantset.h"
#include "graph/functions/kwfunction5.h"
#include "graph/plane/kwplane5.h"
#include "graph/scene/kwgraphscene.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace KwOverlayStream;

namespace {
// Opens the stream block, forms its closing tag and serves as the class name; with a changed tag,
// blocks stored earlier would no longer be recognised.
const QString arcTag = QStringLiteral("KwArcLength");


// Compares squared distances, which saves the root: 10 pixels squared is 100. The limit itself is
// outside, so an offset of 6 and 8 pixels (36 + 64 = 100) does not count.
bool arcWithin10(const QPointF &a, const QPoint &b)
{
    const double dx = a.x() - b.x(), dy = a.y() - b.y();
    return dx * dx + dy * dy < 100.0;
}
} // namespace

KwArcLength::KwArcLength()
{
    setClassName(arcTag);
    m_opt.setDefaults();
}

// Takes over the pen and the arrow settings one by one, so the other options keep the defaults set
// by the delegated constructor. A null pointer leaves all options at those defaults.
KwArcLength::KwArcLength(const KwOptionGraphArcLength *options) : KwArcLength()
{
    if (options) {
        m_opt.setPen(options->pen());
        m_opt.setArrowStyle(options->arrowStyle());
        m_opt.setArrowSize(options->arrowSize());
    }
}

// m_function is a pointer into the graph's function list, so afterwards both arcs refer to the
// same function; nothing is cloned. The drawn path and the length are not among the fields copied
// here: the next recompute makes them.
void KwArcLength::assign(const KwArcLength &other)
{
    assignBase(other);
    m_At = other.m_At;
    m_Delta = other.m_Delta;
    m_PointAt = other.m_PointAt;
    m_PointTo = other.m_PointTo;
    m_poiType = other.m_poiType;
    m_parameter = other.m_parameter;
    m_function = other.function();
    m_opt.setPen(other.m_opt.pen());
    m_opt.setArrowStyle(other.m_opt.arrowStyle());
    m_opt.setArrowSize(other.m_opt.arrowSize());
}

void KwArcLength::exchangeValues(KwRecord &record, int mode)
{
    record.exchangeInt(QStringLiteral("m_f1"), &m_f1, mode);
    record.exchangeNumberText(QStringLiteral("m_At"), &m_At, mode);
    record.exchangeVector(QStringLiteral("m_PointAt"), &m_PointAt, mode);
    record.exchangeVector(QStringLiteral("m_PointTo"), &m_PointTo, mode);
    record.exchangeNumberText(QStringLiteral("m_Delta"), &m_Delta, mode);
    record.exchangeInt(QStringLiteral("m_poiType"), &m_poiType, mode);
    record.exchangeDouble(QStringLiteral("m_parameter"), &m_parameter, mode);
    exchangeObject(record, QStringLiteral("m_opt"), m_opt, mode);
}

void KwArcLength::writeStream(QDataStream &stream) const
{
    // The ends are kept in files with '.' as the decimal point.
    const KwLocaleSeparators machine;
    // Writes version 1 of the block. readStream takes the fields in exactly this order, so the two
    // methods must change together; the end texts are put into their stored form here and turned
    // back there.
    stream << arcTag << quint8(1) << qint32(m_f1) << machine.numberToStoredForm(m_At);
    writeVector(stream, m_PointAt);
    writeVector(stream, m_PointTo);
    stream << machine.numberToStoredForm(m_Delta) << qint32(m_poiType) << m_parameter;
    writeOptionGraphArcLength(stream, m_opt);
    stream << closingTag(arcTag);
}

bool KwArcLength::readStream(QDataStream &stream)
{
    quint8 version = 0;
    if (!head(stream, arcTag, version))
        return false;
    // A version 0 block counts as read with nothing more taken from it: the fields keep the values
    // they had.
    if (version == 0)
        return true;
    m_f1 = readInt(stream);
    stream >> m_At;
    m_At = KwLocaleSeparators().numberFromStoredForm(m_At);
    readVector(stream, m_PointAt);
    readVector(stream, m_PointTo);
    stream >> m_Delta;
    m_Delta = KwLocaleSeparators().numberFromStoredForm(m_Delta);
    m_poiType = readInt(stream);
    stream >> m_parameter;
    if (!readOptionGraphArcLength(stream, m_opt))
        return false;
    return end(stream);
}

KwArcLengthList::KwArcLengthList() : KwGraphOverlayList(QStringLiteral("KwArcLengthList"), 1, 1) {}

// The casts in this class rest on the list holding KwArcLength objects and nothing else; no type
// check is made.
void KwArcLengthList::writeOverlay(QDataStream &stream, const KwGraphOverlay &overlay) const
{
    static_cast<const KwArcLength &>(overlay).writeStream(stream);
}

bool KwArcLengthList::readOverlay(QDataStream &stream, KwGraphOverlay &overlay) const
{
    return static_cast<KwArcLength &>(overlay).readStream(stream);
}

// A lower bound: QDataStream writes a string as a 4-byte length and two bytes per character, so
// the opening tag alone, with its 11 characters, takes 4 + 22 = 26 bytes.
qint64 KwArcLengthList::smallestOverlayBlock() const
{
    return 4 + 2 * arcTag.size();
}

KwArcLength *KwArcLengthList::arcLength(int index) const
{
    return index >= 0 && index < size() ? static_cast<KwArcLength *>(at(index)) : nullptr;
}

// The copy is made with new and returned as a bare pointer, so the caller has to take it over.
KwGraphOverlay *KwArcLengthList::copyOverlay(const KwGraphOverlay &source) const
{
    auto *copy = new KwArcLength;
    copy->assign(static_cast<const KwArcLength &>(source));
    return copy;
}

void KwArcLengthList::assignOverlay(KwGraphOverlay &target, const KwGraphOverlay &source) const
{
    static_cast<KwArcLength &>(target).assign(static_cast<const KwArcLength &>(source));
}

// Three outcomes: an empty text for an index without an arc, the translated word when the arc has
// no measured length, otherwise the number.
QString KwArcLengthList::lengthText(int index, int decimals) const
{
    const KwArcLength *a = arcLength(index);
    if (!a)
        return QString();
    if (!a->isMeasured())
        return QCoreApplication::translate("KwArcLength", "Undefined");
    return numberToText(heldValue(a->length()), heldDecimals(a->length(), decimals));
}

QString KwArcLengthList::startText(int index) const
{
    const KwArcLength *a = arcLength(index);
    return a ? numberToText(a->startArgument(), 4) : QString();
}

QString KwArcLengthList::endText(int index) const
{
    const KwArcLength *a = arcLength(index);
    return a ? numberToText(a->endArgument(), 4) : QString();
}

// Looks at the stored path points, not at the lines between them, and stops at the first one
// nearer than 10 pixels. The path is already in pixels, so the plane is not needed. An arc without
// a path is not hit.
bool KwArcLength::hitTest(KwMousePoint &point, const KwPlane5 *) const
{
    const QPointF p(point.pos);
    for (const QPointF &c : qAsConst(m_curve)) {
        const double dx = c.x() - p.x(), dy = c.y() - p.y();
        if (dx * dx + dy * dy < 100.0)
            return true;
    }
    return false;
}

bool KwArcLength::isMeasured() const
{
    return !isNoValue(m_length);
}

// An empty name asks whether one of the five constant letters occurs at all. The search is a
// plain, case-sensitive one in both end texts: "2a" uses a, while "pi/2" and "e" contain none of
// the five and count as free of constants.
bool KwArcLength::usesConstant(const QString &name) const
{
    if (name.isEmpty()) {
        for (const QChar c : {QLatin1Char('a'), QLatin1Char('b'), QLatin1Char('c'), QLatin1Char('d'),
                              QLatin1Char('m')}) {
            if (m_At.contains(c) || m_Delta.contains(c))
                return true;
        }
        return false;
    }
    return m_At.contains(name) || m_Delta.contains(name);
}

// m_computed is cleared at the start and set at the end on all paths, even when there was nothing
// to measure. It says that the work has run; isMeasured tells whether a length came out.
void KwArcLength::recompute(KwGraphScene *graph, KwConstantSet *constants)
{
    m_computed = false;
    if (graph && m_f1 >= 0 && m_f1 < graph->functions().size()) {
        // The pointer aims into the graph's list and is taken anew at each recompute, since a
        // change of that list can move its elements.
        m_function = &graph->functions()[m_f1];
        m_function->selectProgram(0);
        const KwPlane5 &plane = graph->plane();
        const auto f = [this](double x) { return m_function->evaluate(x, kwAbsentValue).y; };
        const double x1 = parseNumberText(m_At, constants);
        const double x2 = parseNumberText(m_Delta, constants);
        m_curve.clear();
        m_breaks.clear();
        // Decides what the end texts mean: parameter values for a curve that takes its points by
        // parameter, x values otherwise. measureCurve handles the first case.
        m_onCurve = m_function->takesPointsByParameter();
        m_startParameter = x1;
        m_endParameter = x2;
        if (m_onCurve && !isOverlayUndefined(x1) && !isOverlayUndefined(x2)) {
            measureCurve(plane, x1, x2);
        } else if (isOverlayUndefined(x1) || isOverlayUndefined(x2)) {
            // No number to measure from: the ends keep their texts' markers.
            m_PointAt = KwVector(x1, emptyValue);
            m_PointTo = KwVector(x2, emptyValue);
            m_length = emptyValue;
            m_midPoint = KwVector(emptyValue, emptyValue);
        } else {
            m_PointAt = KwVector(x1, f(x1));
            m_PointTo = KwVector(x2, f(x2));
            // S and E are the ends in rising x, whichever was given first; m_PointAt and m_PointTo
            // keep their roles. With ends 3 and 1 the walk goes from 1 to 3 in steps of 0.02, and
            // the length is not negative.
            const KwVector S = x2 < x1 ? m_PointTo : m_PointAt;
            const KwVector E = x2 < x1 ? m_PointAt : m_PointTo;
            const double step = (E.x - S.x) / 100;
            m_length = 0;
            bool havePrevious = false;
            KwVector previous;
            // The drawn curve joins 100 samples; the length between two defined samples
            // is measured along the function itself (chords halved until they settle).
            const auto defined = [&f](double x) {
                const double y = f(x);
                return isNoValue(y) ? std::numeric_limits<double>::quiet_NaN() : y;
            };
            const auto take = [&](const KwVector &q) {
                // An undefined sample adds no point and ends the run, so the next defined one adds
                // no length across the gap. If 40 points (0 to 39) are stored before the gap,
                // m_breaks receives 40, the index where draw starts a new line. A gap before the
                // first point records no break.
                if (isNoValue(q.y)) {
                    havePrevious = false;
                    return;
                }
                if (havePrevious)
                    m_length += KwOverlayQuadrature::curveLength(defined, previous.x, q.x);
                else if (!m_curve.isEmpty())
                    m_breaks.append(m_curve.size());
                m_curve.append(plane.toScreen(q).toQPointF());
                previous = q;
                havePrevious = true;
            };
            // Both ends are taken outside the loop with their exact x, because adding step again
            // and again gathers rounding errors. The test x < E.x keeps the walk from passing the
            // end and the pass limit bounds it. With equal ends step is 0 and the loop does not
            // run.
            take(S);
            double x = S.x + step;
            for (int pass = 0; pass < 100 && x < E.x; ++pass, x += step)
                take(KwVector(x, f(x)));
            take(E);
            // Without a single defined sample, the 0 set above would pass for a real length.
            if (m_curve.isEmpty())
                m_length = emptyValue;
            // This is the middle in x, not the point halfway along the arc.
            const double mx = (S.x + E.x) / 2;
            m_midPoint = KwVector(mx, f(mx));
        }
        if (!isOverlayUndefined(m_midPoint.x) && !isNoValue(m_midPoint.y)) {
            const KwVector mid = plane.toScreen(m_midPoint);
            m_midScreenPoint = QPoint(overlayPixel(mid.x), overlayPixel(mid.y));
        }
        // The box a rubber band tests by its corner.
        if (!m_curve.isEmpty()) {
            double left = m_curve.first().x(), right = left, top = m_curve.first().y(), bottom = top;
            for (const QPointF &p : qAsConst(m_curve)) {
                left = std::min(left, p.x());
                right = std::max(right, p.x());
                top = std::min(top, p.y());
                bottom = std::max(bottom, p.y());
            }
            m_rect = QRect(QPoint(overlayPixel(left), overlayPixel(top)),
                         QPoint(overlayPixel(right), overlayPixel(bottom)));
        }
    }
    m_computed = true;
}

// recompute calls this when both ends have values, after emptying the path and the breaks. The
// length comes from integrating the speed over the parameter, not from adding up the drawn chords,
// so the spacing of the path points does not affect it.
void KwArcLength::measureCurve(const KwPlane5 &plane, double s1, double s2)
{
    const auto pointAt = [this](double s) {
        const KwCurveJet c = m_function->curveJet(s);
        return c.isDefined() ? c.point() : KwVector(emptyValue, emptyValue);
    };
    m_PointAt = pointAt(s1);
    m_PointTo = pointAt(s2);
    // The speed |(x', y')| from the programs' derivatives; where the curve has no point
    // it adds nothing, so the length is that of the pieces drawn.
    const auto speed = [this](double s) {
        const KwCurveJet c = m_function->curveJet(s);
        return c.isDefined() ? std::hypot(c.x.first, c.y.first) : 0.0;
    };
    const double lo = std::min(s1, s2), hi = std::max(s1, s2);
    // The speed has a corner where the curve stops and turns back (a cusp, a Lissajous
    // figure running back along itself): the pieces between the places where x' or y'
    // changes its sign, and those where the curve jumps, are each smooth.
    std::vector<double> cuts = KwOverlayQuadrature::jumps(speed, lo, hi);
    for (const bool ofY : {false, true}) {
        const auto rate = [this, ofY](double s) {
            const KwCurveJet c = m_function->curveJet(s);
            return !c.isDefined() ? 0.0 : (ofY ? c.y.first : c.x.first);
        };
        // A coordinate that stays put (x = 1, y = t) is 0 everywhere, not turning.
        bool moves = false;
        // Seventeen evenly spaced values are tried, and one that differs from 0 is enough. Over a
        // range of 0 to 8 they lie 0.5 apart.
        for (int k = 0; k <= 16 && !moves; ++k)
            moves = rate(lo + (hi - lo) * k / 16) != 0.0;
        if (!moves)
            continue;
        const std::vector<double> turns = KwOverlayQuadrature::signChanges(rate, lo, hi);
        cuts.insert(cuts.end(), turns.begin(), turns.end());
    }
    // The cuts come from separate searches and are not in order, while the pieces need rising
    // limits. For x = cos t, y = sin t from 0 to 2pi, x' changes its sign at pi and y' at pi/2 and
    // 3pi/2; the four pieces have length pi/2 each and add up to 2pi.
    std::sort(cuts.begin(), cuts.end());
    cuts.insert(cuts.begin(), lo);
    cuts.push_back(hi);
    m_length = 0;
    for (size_t k = 0; k + 1 < cuts.size(); ++k)
        m_length += KwOverlayQuadrature::continuousIntegral(speed, cuts[k], cuts[k + 1]);
    // The drawn path: 101 points of the curve from the lower parameter to the higher.
    bool anyDefined = false, havePrevious = false;
    for (int k = 0; k <= 100; ++k) {
        // The last point uses hi itself, so that rounding in the formula cannot shift the end.
        const KwVector q = pointAt(k == 100 ? hi : lo + (hi - lo) * k / 100);
        if (isNoValue(q.x) || isNoValue(q.y)) {
            havePrevious = false;
            continue;
        }
        // As in recompute, a break is the index of the first point after a gap.
        if (!havePrevious && !m_curve.isEmpty())
            m_breaks.append(m_curve.size());
        m_curve.append(plane.toScreen(q).toQPointF());
        havePrevious = anyDefined = true;
    }
    // With speed 0 wherever the curve has no point, the sum would be 0; the marker replaces it so
    // that isMeasured gives false.
    if (!anyDefined)
        m_length = emptyValue;
    m_midPoint = pointAt((lo + hi) / 2);
}

void KwArcLength::draw(QPainter *painter, const KwPlane5 *, KwConstantSet *, double, bool, bool) const
{
    // Each end mark is drawn from an end point and its neighbour, so the path needs at least two
    // points.
    if (!painter || !m_computed || m_curve.size() < 2)
        return;
    KwPen pen = m_opt.pen();
    // A selected arc is widened by half, to at least 4 points: a pen of 1 becomes 4, one of 3
    // becomes 4.5. pen is a local copy; the end marks below use the stored pen and are not
    // widened.
    if (m_selected)
        pen.setPoints(std::max(1.5 * pen.points(), 4.0));
    painter->save();
    painter->setPen(pen.pen());
    painter->setBrush(Qt::NoBrush);
    int start = 0;
    // Makes one pass more than there are breaks, the last one taking the run from the final break
    // to the end. With one break at 40 and 90 points the runs are 0 to 39 and 40 to 89. A run of a
    // single point makes no line and is skipped.
    for (int i = 0; i <= m_breaks.size(); ++i) {
        const int end = i < m_breaks.size() ? m_breaks.at(i) : m_curve.size();
        if (end - start >= 2)
            painter->drawPolyline(m_curve.constData() + start, end - start);
        start = end;
    }
    KwArrowMark1 mark;
    mark.setPen(m_opt.pen());
    mark.setSolidColour(m_opt.pen().pen().color(), 255);
    const auto v = [](const QPointF &p) { return KwVector(p.x(), p.y()); };
    const int n = m_curve.size();
    // The two calls mirror each other: first the end point, then the point next to it, which at
    // the far end is the one before.
    mark.draw(painter, v(m_curve.at(0)), v(m_curve.at(1)), m_opt.arrowStyle(), m_opt.arrowSize(), false);
    mark.draw(painter, v(m_curve.at(n - 1)), v(m_curve.at(n - 2)), m_opt.arrowStyle(), m_opt.arrowSize(),
              false);
    painter->restore();
}

// Sets the selection either way: an arc whose box has its top left corner outside r becomes
// unselected, even if the rest of it lies inside.
bool KwArcLength::selectInRect(const QRect &r)
{
    m_selected = r.contains(m_rect.topLeft());
    return m_selected;
}

int KwArcLength::endAt(const QPoint &pos) const
{
    if (m_curve.isEmpty())
        return -1;
    // The last point is tested first, so it wins where both ends are within reach, as on a closed
    // curve. The result is 1 for the last path point, 0 for the first and -1 for neither.
    if (arcWithin10(m_curve.last(), pos))
        return 1;
    return arcWithin10(m_curve.first(), pos) ? 0 : -1;
}

void KwArcLength::dragTo(KwMousePoint press, KwMousePoint current, double)
{
    // On x = f(y), a polar or a parametric curve an end follows the curve's point nearest
    // the pointer.
    double x = current.world.x;
    if (m_onCurve && m_function)
        x = m_function->nearestParameter(current.world);
    // Keeps NaN and infinity out of the end texts; such a move leaves both as they were.
    if (!std::isfinite(x))
        return;
    // The end comes from the press, not from the current position, so passing near the other end
    // does not switch to it; a value other than 0 or 1 moves nothing. The new text is a plain
    // number, so an end given as pi/2 loses that form.
    if (press.end == 0)
        m_At = numberToText(x);
    else if (press.end == 1)
        m_Delta = numberToText(x);
}
