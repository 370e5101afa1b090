/*
 * Keeps points marked on a graph, together with the list that copies, stores and drags them. A
 * point's place is held as two texts, m_x and m_y; recompute turns them into m_world, lets the
 * function chosen by m_f1 act on the point, and derives m_screen. Drawing, hit testing and
 * rectangle selection work from those derived values, so they follow an edit of the texts only
 * after the next recompute. Storage takes the texts, m_f1, m_poiType and the options, and leaves
 * the derived values out.
 */
#include "graph/overlays/kwmarkedpoint.h"

#include "graph/overlays/kwoverlaystream.h"
#include "graph/overlays/kwoverlayvalues.h"

#include "foundation/number/kwlocaleseparators.h"
#include "foundation/legacy/kwlegacyreaders.h"
#include "foundation/marks/kwpointmark1.h"
#include "foundation/number/kwnumberconversion.h"
#include "graph/functions/kwfunction5.h"
#include "graph/plane/kwplane5.h"
#include "graph/scene/kwgraphscene.h"

#include <QtGui/QPainter>

#include <cmath>

using namespace KwOverlayStream;

namespace {
// Shared by the class name, the stream tags, the legacy reader's check and the smallest block
// size. Changing it makes the legacy reader refuse streams that carry the present tag.
const QString markedTag = QStringLiteral("KwMarkedPoint");
}

KwMarkedPoint::KwMarkedPoint()
{
    setClassName(markedTag);
    m_options.setDefaults();
}

// Delegates first, so the class name and the defaults are in place before the four given options
// replace theirs.
KwMarkedPoint::KwMarkedPoint(const KwOptionMarkedPoint &source) : KwMarkedPoint()
{
    m_options.setStyle(source.style());
    m_options.setSize(source.size());
    m_options.setColour(source.colour());
    m_options.setShowConstruction(source.showConstruction());
}

// Takes the derived values along with the texts, so a copy of a computed point can be drawn or hit
// without its own recompute. Both points then refer to the same function. A new field has to be
// added here too, since copyOverlay and assignOverlay both rely on this method.
void KwMarkedPoint::assign(const KwMarkedPoint &other)
{
    m_f1 = other.m_f1;
    m_computed = other.isComputed();
    m_selected = other.isSelected();
    m_options.setStyle(other.options().style());
    m_options.setSize(other.options().size());
    m_options.setColour(other.options().colour());
    m_options.setShowConstruction(other.options().showConstruction());
    m_x = other.m_x;
    m_y = other.m_y;
    m_poiType = other.m_poiType;
    m_parameter = other.parameter();
    m_startsSolution = other.startsSolution();
    m_function = other.function();
    m_world = other.world();
    m_screen = other.screen();
}

void KwMarkedPoint::exchangeValues(KwRecord &record, int mode)
{
    record.exchangeNumberText(QStringLiteral("m_x"), &m_x, mode);
    record.exchangeNumberText(QStringLiteral("m_y"), &m_y, mode);
    record.exchangeInt(QStringLiteral("m_f1"), &m_f1, mode);
    record.exchangeInt(QStringLiteral("m_poiType"), &m_poiType, mode);
    exchangeObject(record, QStringLiteral("m_opt"), m_options, mode);
}

QString KwMarkedPoint::parameterText() const
{
    return QStringLiteral("t = %1").arg(numberToText(m_parameter, 8));
}

QString KwMarkedPoint::coordinatesText() const
{
    QString pattern = QStringLiteral("( %1 , %2 )");
    // The separator is exchanged before the numbers go in, so a comma inside a number is left
    // alone: with ';' as separator, 1,5 and 2 give "( 1,5 ; 2 )".
    pattern.replace(QLatin1Char(','), KwLocaleSeparators().listSeparator());
    return pattern.arg(numberToText(m_world.x, 8), numberToText(m_world.y, 8));
}

void KwMarkedPoint::writeStream(QDataStream &stream) const
{
    // The coordinates are kept in files with '.' as the decimal point.
    const KwLocaleSeparators machine;
    stream << markedTag << quint8(3) << machine.numberToStoredForm(m_x) << machine.numberToStoredForm(m_y)
           << qint32(m_f1) << qint32(m_poiType);
    writeOptionMarkedPoint(stream, m_options);
    stream << closingTag(markedTag);
}

bool KwMarkedPoint::readStream(QDataStream &stream)
{
    quint8 version = 0;
    if (!head(stream, markedTag, version))
        return false;
    // A version below 2 ends the read after the head, and the point keeps the values it had.
    if (version < 2)
        return true;
    stream >> m_x >> m_y;
    m_x = KwLocaleSeparators().numberFromStoredForm(m_x);
    m_y = KwLocaleSeparators().numberFromStoredForm(m_y);
    m_f1 = readInt(stream);
    m_poiType = readInt(stream);
    // The number is read for version 2 as well, to keep the stream in step with the options that
    // follow, and then dropped in favour of 0.
    if (version == 2)
        m_poiType = 0;
    if (!readOptionMarkedPoint(stream, m_options))
        return false;
    return end(stream);
}

KwMarkedPointList::KwMarkedPointList() : KwGraphOverlayList(QStringLiteral("KwMarkedPointList"), 2, 2) {}

void KwMarkedPointList::recomputeAll(KwGraphScene *graph, KwConstantSet *constants)
{
    // The flag is cleared after the points have been recomputed; dragOverlay sets it again when a
    // drag changes a point's texts.
    KwGraphOverlayList::recomputeAll(graph, constants);
    movedSinceRecompute = false;
}

void KwMarkedPointList::writeOverlay(QDataStream &stream, const KwGraphOverlay &overlay) const
{
    static_cast<const KwMarkedPoint &>(overlay).writeStream(stream);
}

bool KwMarkedPointList::readOverlay(QDataStream &stream, KwGraphOverlay &overlay) const
{
    return static_cast<KwMarkedPoint &>(overlay).readStream(stream);
}

qint64 KwMarkedPointList::smallestOverlayBlock() const
{
    // A lower bound from the opening tag alone: QDataStream writes a QString as a 4-byte length
    // and 2 bytes for each character, so the 13 characters here give 30 bytes.
    return 4 + 2 * markedTag.size();
}

KwMarkedPoint *KwMarkedPointList::markedPoint(int index) const
{
    // The cast relies on the list holding nothing but KwMarkedPoint items. An index out of range
    // gives null, which worldPosition answers by leaving its output untouched.
    return index >= 0 && index < size() ? static_cast<KwMarkedPoint *>(at(index)) : nullptr;
}

KwGraphOverlay *KwMarkedPointList::copyOverlay(const KwGraphOverlay &source) const
{
    auto *copy = new KwMarkedPoint;
    copy->assign(static_cast<const KwMarkedPoint &>(source));
    return copy;
}

void KwMarkedPointList::assignOverlay(KwGraphOverlay &target, const KwGraphOverlay &source) const
{
    static_cast<KwMarkedPoint &>(target).assign(static_cast<const KwMarkedPoint &>(source));
}

bool KwMarkedPoint::hitTest(KwMousePoint &point, const KwPlane5 *) const
{
    const double dx = point.pos.x() - m_screen.x, dy = point.pos.y() - m_screen.y;
    // Compares squared pixel distances, which saves the root; the reach is about 3.16 pixels. An
    // offset of (3, 0) gives 9 and hits, (3, 1) gives 10 and misses.
    return dx * dx + dy * dy < 10.0;
}

bool KwMarkedPoint::usesConstant(const QString &name) const
{
    // An empty name asks whether the point depends on one of the constant letters listed below.
    // Either way this is a case-sensitive search of the texts, not a parse, so "a" is also found
    // within a longer word.
    if (name.isEmpty()) {
        for (const QString *text : {&m_x, &m_y}) {
            for (const QChar c : {QLatin1Char('a'), QLatin1Char('b'), QLatin1Char('c'),
                                  QLatin1Char('d'), QLatin1Char('m')}) {
                if (text->contains(c))
                    return true;
            }
        }
        return false;
    }
    return m_x.contains(name) || m_y.contains(name);
}

void KwMarkedPoint::recompute(KwGraphScene *graph, KwConstantSet *)
{
    m_world = KwVector(textToNumber(m_x, true), textToNumber(m_y, true));
    // Without a graph only the world position is refreshed; the screen position and m_computed
    // stay as they were.
    if (!graph)
        return;
    // An m_f1 outside the function list, such as -1, leaves the point free at the place its texts
    // give.
    if (m_f1 >= 0 && m_f1 < graph->functions().size()) {
        m_function = graph->recordToEvaluate(m_f1);
        if (m_startsSolution)
            m_function->traceSolutionCurve(m_world.x, m_world.y);
        else
            m_function->nearestPointOfInterest(m_world, m_poiType, m_parameter);
    }
    // Comes after the function step, so the screen position matches the world position that step
    // leaves behind.
    m_screen = graph->plane().toScreen(m_world);
    m_computed = true;
}

void KwMarkedPoint::draw(QPainter *painter, const KwPlane5 *plane, KwConstantSet *, double, bool, bool ghost) const
{
    if (!painter || !m_computed || ghost)
        return;
    // A point without a place (texts that are no numbers) is not drawn; the plane would
    // put the empty marker on its edge.
    if (isOverlayUndefined(m_world.x) || isOverlayUndefined(m_world.y))
        return;
    painter->save();
    KwPen pen;
    applyPenStyle(pen, int(Qt::SolidLine), 0.25, m_options.colour(), -1);
    // A selected point is drawn half as large again: size 4 becomes 6.
    const double size = m_selected ? m_options.size() * 1.5 : double(m_options.size());
    KwPointMark1 mark;
    mark.setPen(pen);
    QColor fill = m_options.colour();
    fill.setAlpha(220);
    mark.setBrush(QBrush(fill, Qt::SolidPattern));
    mark.draw(painter, m_screen, m_options.style(), size);
    // The construction lines run from the point to both axes: for (3, 2) they end at (0, 2) and
    // (3, 0). They are projected with the plane passed in, while the mark uses the position stored
    // by recompute.
    if (m_options.showConstruction() && plane) {
        QPen dashed = pen.pen();
        dashed.setStyle(Qt::DashLine);
        pen = dashed;
        pen.setPoints(0.5);
        painter->setPen(pen.pen());
        painter->setBrush(Qt::NoBrush);
        const KwVector a = plane->toScreen(m_world.x, m_world.y);
        const KwVector b = plane->toScreen(0, m_world.y);
        const KwVector c = plane->toScreen(m_world.x, 0);
        painter->drawLine(overlayPixel(a.x), overlayPixel(a.y), overlayPixel(b.x), overlayPixel(b.y));
        painter->drawLine(overlayPixel(a.x), overlayPixel(a.y), overlayPixel(c.x), overlayPixel(c.y));
    }
    painter->restore();
}

bool KwMarkedPoint::selectInRect(const QRect &r)
{
    // Sets the selection both ways, so a point outside the rectangle loses the selection it had.
    m_selected = r.contains(QPoint(overlayPixel(m_screen.x), overlayPixel(m_screen.y)));
    return m_selected;
}

void KwMarkedPoint::dragTo(KwMousePoint, KwMousePoint current, double)
{
    // Takes the pointer's present world position rather than adding a distance, so repeated calls
    // in one drag don't accumulate.
    m_x = numberToText(current.world.x);
    m_y = numberToText(current.world.y);
}

void KwMarkedPoint::moveBy(double dx, double dy, double dz)
{
    // Each text is replaced by the formatted sum, so "1" moved by 0.5 becomes "1.5". The third
    // distance goes to the curve parameter, as the point has no depth.
    m_x = numberToText(textToNumber(m_x, false) + dx);
    m_y = numberToText(textToNumber(m_y, false) + dy);
    m_parameter += dz;
}

void KwMarkedPointList::dragOverlay(int index, KwMousePoint press, KwMousePoint current,
                                    double viewScale)
{
    KwGraphOverlayList::dragOverlay(index, press, current, viewScale);
    movedSinceRecompute = true;
}

void KwMarkedPointList::worldPosition(int index, KwVector &out) const
{
    if (const KwMarkedPoint *m = markedPoint(index)) {
        out.x = m->world().x;
        out.y = m->world().y;
    }
}

bool KwMarkedPoint::readLegacyStream(QDataStream &stream)
{
    QString text;
    qint16 version = 0;
    if (!readLegacyString(stream, text) || text != markedTag || !readRawInt16(stream, version) || version < 1)
        return false;
    QString x, y, end;
    qint32 f1 = -1, kind = 0;
    bool wasSelected = false;
    KwOptionMarkedPoint o = m_options;
    readLegacyString(stream, x);
    readLegacyString(stream, y);
    readRawInt32(stream, f1);
    readRawInt32(stream, kind); // not kept: old points follow no kind
    readRawBool8(stream, wasSelected);
    readLegacyOptionMarkedPoint(stream, o);
    readLegacyString(stream, end);
    // The stream keeps its first error, so one check after the reads covers them all. Reading into
    // locals means that a stream that breaks off leaves the point unchanged.
    if (stream.status() != QDataStream::Ok)
        return false;
    m_x = x;
    m_y = y;
    m_f1 = f1;
    m_poiType = 0;
    m_selected = wasSelected;
    m_options.setStyle(o.style());
    m_options.setSize(o.size());
    m_options.setColour(o.colour());
    m_options.setShowConstruction(o.showConstruction());
    return end == closingTag(markedTag);
}

bool KwMarkedPointList::readLegacyStream(QDataStream &stream)
{
    // The smallest item holds its counted tag and version.
    return readLegacyItems(stream, 16, [](QDataStream &in) -> KwGraphOverlay * {
        auto *item = new KwMarkedPoint;
        item->readLegacyStream(in);
        return item;
    });
}
