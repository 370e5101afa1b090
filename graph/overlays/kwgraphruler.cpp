/*
 * Turns a ruler's two pairs of coordinate texts into world points, screen points, a drawn line and
 * a measured length. The texts are the source: dragTo and the point text setters change only them,
 * and recompute derives the points from them. A changed ruler therefore needs a recompute before
 * draw, hitTest, endAt, selectInRect and lengthText answer for its new ends. The list class passes
 * its per-overlay stream and copy work on to the ruler's own methods.
 */
#include "graph/overlays/kwgraphruler.h"

#include "graph/overlays/kwoverlaystream.h"
#include "graph/overlays/kwoverlayvalues.h"

#include "foundation/marks/kwarrowmark1.h"
#include "foundation/number/kwemptyvalue.h"
#include "foundation/number/kwlocaleseparators.h"
#include "foundation/number/kwnumberconversion.h"
#include "foundation/units/kwangle.h"
#include "foundation/util/kwdrawutil.h"
#include "graph/functions/kwfunction5.h"
#include "graph/plane/kwplane5.h"
#include "graph/scene/kwgraphscene.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QStringList>
#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>

#include <cmath>

using namespace KwOverlayStream;

namespace {
// Serves as the class name and as the opening and closing tag of the stream block, so another text
// would no longer match blocks already written.
const QString rulerTag = QStringLiteral("KwGraphRuler");


// An end on e^x at 28 lies at a height of 1.4e12: only the markers of an unreadable
// text or of no point leave it without a place.
bool rulerHasPlace(const KwVector &p)
{
    return !isNoValue(p.x) && !isNoValue(p.y);
}

// Splits "(x;y)" at the list separator into the two texts; false with fewer parts.
bool rulerSplitPointText(const QString &text, QString &x, QString &y)
{
    // With ';' as the separator "(1;2)" gives "1" and "2". The brackets are optional, spaces are
    // kept, and parts after the second are ignored. With fewer than two parts x and y stay
    // untouched.
    const QStringList parts = text.split(KwLocaleSeparators().listSeparator(), Qt::KeepEmptyParts,
                                         Qt::CaseSensitive);
    if (parts.size() < 2)
        return false;
    x = parts.at(0);
    if (x.startsWith(QLatin1Char('(')))
        x.remove(0, 1);
    y = parts.at(1);
    if (y.endsWith(QLatin1Char(')')))
        y.chop(1);
    return true;
}
} // namespace

KwGraphRuler::KwGraphRuler()
{
    setClassName(rulerTag);
    m_options.setDefaults();
}

KwGraphRuler::KwGraphRuler(const KwOptionGraphRuler &source) : KwGraphRuler()
{
    m_options.assign(source);
}

void KwGraphRuler::assign(const KwGraphRuler &other)
{
    // The world and screen points and the two function pointers are not copied: the target keeps
    // its own until recompute derives them from the copied texts and indexes.
    m_f1 = other.m_f1;
    m_f2 = other.m_f2;
    m_x1 = other.m_x1;
    m_y1 = other.m_y1;
    m_x2 = other.m_x2;
    m_y2 = other.m_y2;
    m_poiRef1 = other.m_poiRef1;
    m_poiRef2 = other.m_poiRef2;
    m_poiType1 = other.m_poiType1;
    m_poiType2 = other.m_poiType2;
    m_parameter1 = other.m_parameter1;
    m_parameter2 = other.m_parameter2;
    m_options.assign(other.options());
    m_rect = other.rect();
    m_computed = other.isComputed();
}

void KwGraphRuler::exchangeValues(KwRecord &record, int mode)
{
    record.exchangeInt(QStringLiteral("m_f1"), &m_f1, mode);
    record.exchangeInt(QStringLiteral("m_f2"), &m_f2, mode);
    record.exchangeNumberText(QStringLiteral("m_x1"), &m_x1, mode);
    record.exchangeNumberText(QStringLiteral("m_x2"), &m_x2, mode);
    record.exchangeNumberText(QStringLiteral("m_y1"), &m_y1, mode);
    record.exchangeNumberText(QStringLiteral("m_y2"), &m_y2, mode);
    record.exchangeInt(QStringLiteral("m_poiRef1"), &m_poiRef1, mode);
    record.exchangeInt(QStringLiteral("m_poiRef2"), &m_poiRef2, mode);
    record.exchangeInt(QStringLiteral("m_poiType1"), &m_poiType1, mode);
    record.exchangeInt(QStringLiteral("m_poiType2"), &m_poiType2, mode);
    record.exchangeDouble(QStringLiteral("m_parameter1"), &m_parameter1, mode);
    record.exchangeDouble(QStringLiteral("m_parameter2"), &m_parameter2, mode);
    exchangeObject(record, QStringLiteral("m_opt"), m_options, mode);
}

bool KwGraphRuler::isDefined() const
{
    return !m_x1.isEmpty() && m_x1 != m_x2;
}

QString KwGraphRuler::lengthText(bool exact) const
{
    if (!hasPlace())
        return QCoreApplication::translate("KwGraphRuler", "Undefined");
    // -1 marks a free end, for which a fraction is not offered even when the caller asks for one.
    if (m_f1 == -1 || m_f2 == -1)
        exact = false;
    // Measured in graph units, not pixels: ends at (0,0) and (3,4) give 5 at whatever zoom.
    const double distance = std::hypot(m_world2.x - m_world1.x, m_world2.y - m_world1.y);
    if (distance <= 0.001)
        return QStringLiteral("0");
    return numberToFractionText(distance, 3, exact);
}

void KwGraphRuler::writeStream(QDataStream &stream) const
{
    // The ends' coordinates are kept in files with '.' as the decimal point.
    const KwLocaleSeparators machine;
    // Both x texts come before both y texts, and readStream takes the fields in exactly this
    // order. A field added or moved here needs the same change there.
    stream << rulerTag << quint8(1) << qint32(m_f1) << qint32(m_f2) << machine.numberToStoredForm(m_x1)
           << machine.numberToStoredForm(m_x2) << machine.numberToStoredForm(m_y1) << machine.numberToStoredForm(m_y2)
           << qint32(m_poiRef1) << qint32(m_poiRef2) << qint32(m_poiType1) << qint32(m_poiType2)
           << m_parameter1 << m_parameter2;
    writeOptionGraphRuler(stream, m_options);
    stream << closingTag(rulerTag);
}

bool KwGraphRuler::readStream(QDataStream &stream)
{
    quint8 version = 0;
    if (!head(stream, rulerTag, version))
        return false;
    if (version < 1)
        return true;
    // The fields are overwritten as they arrive, so a block that fails further on leaves the ruler
    // partly changed. Read into a ruler that can be thrown away.
    m_f1 = readInt(stream);
    m_f2 = readInt(stream);
    stream >> m_x1 >> m_x2 >> m_y1 >> m_y2;
    // Undoes numberToStoredForm: the texts in memory are in the locale's form, which the number
    // parsing and the point texts work with.
    for (QString *text : {&m_x1, &m_x2, &m_y1, &m_y2})
        *text = KwLocaleSeparators().numberFromStoredForm(*text);
    m_poiRef1 = readInt(stream);
    m_poiRef2 = readInt(stream);
    m_poiType1 = readInt(stream);
    m_poiType2 = readInt(stream);
    stream >> m_parameter1 >> m_parameter2;
    if (!readOptionGraphRuler(stream, m_options))
        return false;
    return end(stream);
}

KwGraphRulerList::KwGraphRulerList() : KwGraphOverlayList(QStringLiteral("KwGraphRulerList"), 1, 1) {}

void KwGraphRulerList::writeOverlay(QDataStream &stream, const KwGraphOverlay &overlay) const
{
    // The cast is unchecked here and in the other methods of the list, so an overlay put into this
    // list has to be a KwGraphRuler.
    static_cast<const KwGraphRuler &>(overlay).writeStream(stream);
}

bool KwGraphRulerList::readOverlay(QDataStream &stream, KwGraphOverlay &overlay) const
{
    return static_cast<KwGraphRuler &>(overlay).readStream(stream);
}

qint64 KwGraphRulerList::smallestOverlayBlock() const
{
    // A QString in a QDataStream takes a 4-byte length and 2 bytes per character: the 12
    // characters of the tag make 4 + 24 = 28 bytes.
    return 4 + 2 * rulerTag.size();
}

KwGraphRuler *KwGraphRulerList::ruler(int index) const
{
    return index >= 0 && index < size() ? static_cast<KwGraphRuler *>(at(index)) : nullptr;
}

KwGraphOverlay *KwGraphRulerList::copyOverlay(const KwGraphOverlay &source) const
{
    auto *copy = new KwGraphRuler;
    copy->assign(static_cast<const KwGraphRuler &>(source));
    return copy;
}

void KwGraphRulerList::assignOverlay(KwGraphOverlay &target, const KwGraphOverlay &source) const
{
    static_cast<KwGraphRuler &>(target).assign(static_cast<const KwGraphRuler &>(source));
}

QString KwGraphRulerList::lengthText(int index, bool exact) const
{
    const KwGraphRuler *r = ruler(index);
    return r ? r->lengthText(exact) : QString();
}

bool KwGraphRuler::hitTest(KwMousePoint &point, const KwPlane5 *) const
{
    if (!hasPlace())
        return false;
    const double px = point.pos.x(), py = point.pos.y();
    const double lx = m_screen2.x - m_screen1.x, ly = m_screen2.y - m_screen1.y;
    const double length = std::hypot(lx, ly);
    // The cross product over the length is the pointer's distance from the endless line through
    // both ends. A ruler of no length has no such line, and the test avoids dividing by zero.
    const double d = length > 0 ? std::fabs(lx * (py - m_screen1.y) - ly * (px - m_screen1.x)) / length
                                : emptyValue;
    const double band = 5.0;
    // The two end distances cut the endless line down to the ruler. For ends (0,0) and (100,0),
    // the pointer (103,4) hits: d is 4 and it lies about 103.1 and 5 from the ends, within 105.
    // The pointer (106,0) misses, being 106 from the first end.
    return std::hypot(px - m_screen1.x, py - m_screen1.y) <= length + band
           && std::hypot(px - m_screen2.x, py - m_screen2.y) <= length + band && d < band;
}

bool KwGraphRuler::hasPlace() const
{
    return rulerHasPlace(m_world1) && rulerHasPlace(m_world2);
}

void KwGraphRuler::recompute(KwGraphScene *graph, KwConstantSet *)
{
    // Cleared first, so a call without a graph leaves the ruler undrawn rather than drawn at old
    // screen points.
    m_computed = false;
    // Each run starts again from the texts, so the point found on a function by one run is not the
    // starting point of the next.
    m_world1 = KwVector(textToNumber(m_x1, true), textToNumber(m_y1, true));
    m_world2 = KwVector(textToNumber(m_x2, true), textToNumber(m_y2, true));
    if (!graph)
        return;
    const int count = graph->functions().size();
    // An index outside the functions, such as -1, leaves the end at the place its texts give. An
    // end without a place is not searched from, as it has no point to start at.
    if (m_f1 >= 0 && m_f1 < count) {
        m_firstFunction = graph->recordToEvaluate(m_f1);
        if (rulerHasPlace(m_world1))
            m_firstFunction->nearestPointOfInterest(m_world1, m_poiType1, m_parameter1);
    }
    if (m_f2 >= 0 && m_f2 < count) {
        m_secondFunction = graph->recordToEvaluate(m_f2);
        if (rulerHasPlace(m_world2))
            m_secondFunction->nearestPointOfInterest(m_world2, m_poiType2, m_parameter2);
    }
    // Comes after the searches on the functions, since these settle where the world points lie.
    m_screen1 = graph->plane().toScreen(m_world1);
    m_screen2 = graph->plane().toScreen(m_world2);
    m_computed = true;
}

void KwGraphRuler::draw(QPainter *painter, const KwPlane5 *, KwConstantSet *, double, bool preview, bool) const
{
    // The screen points hold good only after a recompute with a graph.
    if (!painter || !m_computed || !hasPlace())
        return;
    painter->save();
    KwPen line = m_options.pen();
    if (m_selected)
        line.setPoints(4);
    // Follows the selection step so that the preview pen replaces the thicker one: a selected
    // ruler in preview is still a thin dotted line.
    if (preview) {
        QPen p = line.pen();
        p.setColor(QColor(QStringLiteral("grey")));
        p.setStyle(Qt::DotLine);
        line = p;
        line.setPoints(1);
    }
    painter->setPen(line.pen());
    painter->drawLine(m_screen1.toQPointF(), m_screen2.toQPointF());
    // The early return needs its own restore to match the save above.
    if (preview) {
        painter->restore();
        return;
    }
    KwArrowMark1 mark;
    // The marks take the pen from the options, not the one changed above, so selecting a ruler
    // thickens its line but not its arrowheads.
    mark.setPen(m_options.pen());
    mark.setSolidColour(m_options.pen().pen().color(), 255);
    // The same call with the ends swapped gives each end its own arrowhead, pointing the opposite
    // way.
    mark.draw(painter, m_screen2, m_screen1, m_options.arrowStyle(), m_options.arrowSize(), false);
    mark.draw(painter, m_screen1, m_screen2, m_options.arrowStyle(), m_options.arrowSize(), false);
    if (m_options.showLength()) {
        painter->setFont(m_options.labelFont());
        painter->setPen(QPen(m_options.fontColor().isValid() ? m_options.fontColor() : QColor(Qt::black)));
        const KwVector d = m_screen2 - m_screen1;
        const double len = d.length();
        const KwVector m = m_screen1 + d * 0.5;
        // angle() answers 1000 where there is no direction, as for two ends on one pixel; the
        // label is then drawn level.
        const double direction = (d * 0.5).angle();
        // Along the line from the first end toward the second.
        const double degrees = direction == 1000 ? 0.0 : -kwDegreesPerRadian * direction;
        const QString text = lengthText(false);
        const double h = QFontMetricsF(painter->font()).height();
        // A step at right angles to the line, one font height long. For d = (100,0) and h = 12 it
        // is (0,-12), above the line as screen y grows downward; with the ends swapped it is
        // (0,12), below it. Ends that coincide get no step, which avoids a division by zero.
        const KwVector offset = len > 0 ? KwVector(d.y, -d.x) * (h / len) : KwVector(0, 0);
        drawRotatedText(painter, overlayPixel(m.x + offset.x), overlayPixel(m.y + offset.y), 0, text,
                        degrees);
    }
    painter->restore();
}

bool KwGraphRuler::selectInRect(const QRect &r)
{
    // Assigned in either case, so a rectangle that misses an end also deselects a ruler selected
    // before.
    m_selected = hasPlace() && r.contains(QPoint(overlayPixel(m_screen1.x), overlayPixel(m_screen1.y)))
               && r.contains(QPoint(overlayPixel(m_screen2.x), overlayPixel(m_screen2.y)));
    return m_selected;
}

int KwGraphRuler::endAt(const QPoint &pointer) const
{
    // Measured to the screen points of the last recompute. A pointer 6 and 8 pixels off is exactly
    // 10 away and does not count.
    const auto near = [&pointer](const KwVector &s) {
        return std::hypot(pointer.x() - s.x, pointer.y() - s.y) < 10.0;
    };
    if (near(m_screen2))
        return 1;
    return near(m_screen1) ? 0 : -1;
}

void KwGraphRuler::dragTo(KwMousePoint press, KwMousePoint current, double)
{
    // The new texts are rounded to the chosen decimals, so the end may settle slightly off the
    // pointer. Other values of press.end change neither end.
    const QString x = numberToText(current.world.x, m_options.decimalPlaces());
    const QString y = numberToText(current.world.y, m_options.decimalPlaces());
    if (press.end == 0) {
        m_x1 = x;
        m_y1 = y;
    } else if (press.end == 1) {
        m_x2 = x;
        m_y2 = y;
    }
}

QString KwGraphRuler::startPointText() const
{
    // Built with the separator that rulerSplitPointText splits at, so the text can be handed back
    // to setStartPointText.
    return QLatin1Char('(') + m_x1 + KwLocaleSeparators().listSeparator() + m_y1 + QLatin1Char(')');
}

QString KwGraphRuler::finishPointText() const
{
    return QLatin1Char('(') + m_x2 + KwLocaleSeparators().listSeparator() + m_y2 + QLatin1Char(')');
}

void KwGraphRuler::setStartPointText(const QString &text)
{
    QString x, y;
    // Split into local texts first, so a text without a separator changes neither coordinate.
    // Whether the parts are numbers shows only in recompute.
    if (rulerSplitPointText(text, x, y)) {
        m_x1 = x;
        m_y1 = y;
    }
}

void KwGraphRuler::setFinishPointText(const QString &text)
{
    QString x, y;
    if (rulerSplitPointText(text, x, y)) {
        m_x2 = x;
        m_y2 = y;
    }
}
