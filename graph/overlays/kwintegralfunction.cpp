/*
 * Holds one shaded integral and the list of them: drawing, pointer tests, dragging of the bounds,
 * storage, and the texts an annotation shows. What is stored are texts, function numbers and
 * flags; recompute parses these into numeric bounds, screen polygons and results, which drawing,
 * hit tests and texts then read. A bound changed by a drag or a load therefore reaches the shapes
 * and numbers only after the next recompute. Flat shapes are tested through the polygons, a
 * solid's faces through a separate screen region.
 */
#include "graph/overlays/kwintegralfunction.h"

#include "graph/overlays/kwoverlaystream.h"
#include "graph/overlays/kwoverlayvalues.h"

#include "equation/calculator/kwcalculatortext.h"
#include "foundation/number/kwlocaleseparators.h"
#include "foundation/number/kwnumberconversion.h"
#include "graph/constants/kwconstant.h"
#include "graph/constants/kwconstantset.h"
#include "graph/functions/kwfunction5.h"
#include "graph/plane/kwplane5.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QRegularExpression>

#include "foundation/pen/kwqtpenstream.h"

#include "foundation/util/kwdrawutil.h"
#include "graph/space/kwspace3d.h"

#include <QtGui/QPainter>
#include <QtGui/QPen>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace KwOverlayStream;

namespace {
// Written at the head of each block and, through closingTag, at its end; its length also sets the
// smallest block size below. Changing it makes stored blocks unreadable.
const QString integralTag = QStringLiteral("KwIntegralFunction");
}

KwIntegralFunction::KwIntegralFunction() = default;

KwIntegralFunction::KwIntegralFunction(const KwOptionIntegral &options)
{
    m_ShowArea = options.showArea();
    m_Brush = options.brush();
    m_Pen = options.pen();
    m_RenderType = options.renderType();
    m_Divisions = options.divisions();
    // The member default is true, so an integral made from options starts without end caps while a
    // plainly constructed one has them.
    m_showEndCaps = false;
}

// The function pointers are borrowed: both copies point at the same functions until prepareBounds
// looks them up again. The numeric and screen bounds and the face region are not copied, so they
// are valid in the copy only after its own recompute.
void KwIntegralFunction::assign(const KwIntegralFunction &other)
{
    assignBase(other);
    m_selected = other.isSelected();
    m_Type = other.m_Type;
    m_BetweenTwo = other.m_BetweenTwo;
    m_Low = other.m_Low;
    m_High = other.m_High;
    m_DisplayLow = other.m_DisplayLow;
    m_DisplayHigh = other.m_DisplayHigh;
    m_f2 = other.m_f2;
    m_DefiniteIntegral = other.m_DefiniteIntegral;
    m_Area = other.m_Area;
    m_AreaDifferent = other.m_AreaDifferent;
    m_ShowArea = other.m_ShowArea;
    m_Pen = other.m_Pen;
    m_Brush = other.m_Brush;
    m_yaxis = other.m_yaxis;
    m_RenderType = other.m_RenderType;
    m_Divisions = other.m_Divisions;
    m_rotate = other.m_rotate;
    m_volume = other.volume();
    m_showEndCaps = other.m_showEndCaps;
    m_firstRecord = other.firstRecord();
    m_secondRecord = other.secondRecord();
    m_scratchPolygon = other.scratchPolygon();
    m_polygons = other.polygons();
    m_space = other.space();
}

// The volume, the numeric bounds and the shapes have no entry here because recompute derives them
// from the fields that do.
void KwIntegralFunction::exchangeValues(KwRecord &record, int mode)
{
    record.exchangeInt(QStringLiteral("m_Type"), &m_Type, mode);
    record.exchangeBool(QStringLiteral("m_BetweenTwo"), &m_BetweenTwo, mode);
    record.exchangeNumberText(QStringLiteral("m_Low"), &m_Low, mode);
    record.exchangeNumberText(QStringLiteral("m_High"), &m_High, mode);
    record.exchangeInt(QStringLiteral("m_f1"), &m_f1, mode);
    record.exchangeInt(QStringLiteral("m_f2"), &m_f2, mode);
    record.exchangeDouble(QStringLiteral("m_DefiniteIntegral"), &m_DefiniteIntegral, mode);
    record.exchangeDouble(QStringLiteral("m_Area"), &m_Area, mode);
    record.exchangeBool(QStringLiteral("m_yaxis"), &m_yaxis, mode);
    record.exchangeBool(QStringLiteral("m_AreaDifferent"), &m_AreaDifferent, mode);
    record.exchangePen(QStringLiteral("m_Pen"), &m_Pen, mode);
    record.exchangeBrush(QStringLiteral("m_Brush"), &m_Brush, mode);
    record.exchangeBool(QStringLiteral("m_ShowArea"), &m_ShowArea, mode);
    record.exchangeNumberText(QStringLiteral("m_Divisions"), &m_Divisions, mode);
    record.exchangeInt(QStringLiteral("m_RenderType"), &m_RenderType, mode);
    record.exchangeMachineText(QStringLiteral("m_DisplayLow"), &m_DisplayLow, mode);
    record.exchangeMachineText(QStringLiteral("m_DisplayHigh"), &m_DisplayHigh, mode);
    record.exchangeInt(QStringLiteral("m_rotate"), &m_rotate, mode);
    record.exchangeBool(QStringLiteral("m_showEndCaps"), &m_showEndCaps, mode);
}

void KwIntegralFunction::detach()
{
    KwGraphOverlay::detach();
    m_f2 = -2;
    m_firstRecord = nullptr;
    m_secondRecord = nullptr;
    m_BetweenTwo = false;
    m_yaxis = false;
    // Stops draw at once although the old polygons are still held; hitTest is stopped by the
    // cleared first function.
    m_computed = false;
}

QString KwIntegralFunction::aroundText() const
{
    if (m_rotate == 1)
        return QCoreApplication::translate("QObject", "rotated around x axis");
    if (m_rotate == 2)
        return QCoreApplication::translate("QObject", "rotated around y axis");
    return QString();
}

// prepareBounds empties the region and the plane routines add nothing to it, so a flat integral on
// a plane graph answers false here and is found by hitTest instead.
bool KwIntegralFunction::regionContains(KwMousePoint &point, const KwPlane5 *) const
{
    return m_region.contains(point.pos);
}

// The order and the integer widths are the file format and must match readStream step by step. A
// new field needs a higher version number and a matching version test in the reader.
void KwIntegralFunction::writeStream(QDataStream &stream) const
{
    // The bounds and divisions are kept in files with '.' as the decimal point.
    const KwLocaleSeparators machine;
    stream << integralTag << quint8(4) << qint32(m_Type) << m_BetweenTwo << machine.numberToStoredForm(m_Low)
           << machine.numberToStoredForm(m_High)
           << qint32(m_f1) << qint32(m_f2) << m_DefiniteIntegral << m_Area << m_yaxis << m_AreaDifferent;
    writePen(stream, m_Pen);
    stream << m_Brush << m_ShowArea << machine.numberToStoredForm(m_Divisions) << qint32(m_RenderType) << m_DisplayLow
           << m_DisplayHigh << qint8(m_rotate) << m_showEndCaps << closingTag(integralTag);
}

// Reads what writeStream wrote, and older layouts by version. On a false return the fields read so
// far have already been replaced, so the object is then a mixture of old and new values.
bool KwIntegralFunction::readStream(QDataStream &stream)
{
    quint8 version = 0;
    if (!head(stream, integralTag, version))
        return false;
    // Nothing past the head is taken from such a block, and every field keeps the value it had.
    if (version < 2)
        return true;
    m_Type = readInt(stream);
    stream >> m_BetweenTwo >> m_Low >> m_High;
    m_Low = KwLocaleSeparators().numberFromStoredForm(m_Low);
    m_High = KwLocaleSeparators().numberFromStoredForm(m_High);
    m_f1 = readInt(stream);
    m_f2 = readInt(stream);
    stream >> m_DefiniteIntegral >> m_Area >> m_yaxis >> m_AreaDifferent;
    // Version 2 holds a plain Qt pen, later versions the form made by writePen. Taking the wrong
    // branch would shift every field after it.
    if (version == 2) {
        QPen pen;
        if (!readQtPen(stream, pen))
            return false;
        m_Pen = pen;
    } else {
        readPen(stream, m_Pen);
    }
    if (!readQtBrush(stream, m_Brush))
        return false;
    stream >> m_ShowArea >> m_Divisions;
    m_Divisions = KwLocaleSeparators().numberFromStoredForm(m_Divisions);
    m_RenderType = readInt(stream);
    stream >> m_DisplayLow >> m_DisplayHigh;
    if (version >= 4) {
        // Written as one byte, so it must be read through a qint8; streaming straight into the int
        // member would consume four bytes. Before version 4 the rotation and the end caps keep
        // their present values.
        qint8 rotate = 0;
        stream >> rotate >> m_showEndCaps;
        m_rotate = rotate;
    }
    return end(stream);
}

KwIntegralList::KwIntegralList() : KwGraphOverlayList(QStringLiteral("KwIntegralList"), 2, 2) {}

void KwIntegralList::writeOverlay(QDataStream &stream, const KwGraphOverlay &overlay) const
{
    // The cast is unchecked. It holds because createOverlay and copyOverlay make nothing but
    // KwIntegralFunction objects for this list.
    static_cast<const KwIntegralFunction &>(overlay).writeStream(stream);
}

bool KwIntegralList::readOverlay(QDataStream &stream, KwGraphOverlay &overlay) const
{
    return static_cast<KwIntegralFunction &>(overlay).readStream(stream);
}

qint64 KwIntegralList::smallestOverlayBlock() const
{
    // QDataStream stores a string as a four-byte length and two bytes per character, so the
    // opening tag alone takes 4 + 2 * 18 = 40 bytes. The version and the fields come on top, which
    // keeps this a lower bound.
    return 4 + 2 * integralTag.size();
}

// The one place where an index is checked: the text methods rely on the null result to return
// empty for a bad index.
KwIntegralFunction *KwIntegralList::integral(int index) const
{
    return index >= 0 && index < size() ? static_cast<KwIntegralFunction *>(at(index)) : nullptr;
}

bool KwIntegralList::hasSolid() const
{
    for (int i = 0; i < size(); ++i) {
        if (integral(i)->rotate() != 0)
            return true;
    }
    return false;
}

KwGraphOverlay *KwIntegralList::copyOverlay(const KwGraphOverlay &source) const
{
    auto *copy = new KwIntegralFunction;
    copy->assign(static_cast<const KwIntegralFunction &>(source));
    return copy;
}

void KwIntegralList::assignOverlay(KwGraphOverlay &target, const KwGraphOverlay &source) const
{
    static_cast<KwIntegralFunction &>(target).assign(static_cast<const KwIntegralFunction &>(source));
}

void KwIntegralList::addToSpace(KwSpace3D *space) const
{
    if (!space)
        return;
    for (int i = 0; i < size(); ++i)
        space->addElements(integral(i)->elements(), -1);
}

int KwIntegralList::indexAtPoint(KwMousePoint &point, const KwSpace3D *) const
{
    for (int i = size() - 1; i >= 0; --i) {
        if (integral(i)->regionContains(point, nullptr))
            return i;
    }
    return -1;
}

// Although const, this changes state: a constant named d has its replace flag switched off and
// keeps it so, and empty shown bounds are filled in the integral itself.
QString KwIntegralList::equationText(int index, KwConstantSet *constants) const
{
    KwIntegralFunction *i = integral(index);
    if (!i)
        return QString();
    // "d" of "dx" stays a letter.
    if (constants) {
        if (KwConstant *d = constants->constant(QStringLiteral("d")))
            d->setReplaceFlag(false);
    }
    // finish normally sets the shown bounds, with numbers in place of constants; where they are
    // still empty the typed texts stand in.
    if (i->displayLow().isEmpty())
        i->setDisplayLow(i->low());
    if (i->displayHigh().isEmpty())
        i->setDisplayHigh(i->high());
    // 1 to 7 are Trapezium to Right in RenderType; 0 is the true integral, the one style written
    // out as a formula for two functions.
    const bool sum = i->renderType() >= 1 && i->renderType() <= 7;
    const QString sumText = QCoreApplication::translate("KwGraphOverlayList", "Sum");
    const QString bounds = QStringLiteral("int(") + i->displayLow() + KwLocaleSeparators().listSeparator()
                           + i->displayHigh() + QStringLiteral(") ");
    // "Sum" is the program's own word, never an expression: only the integral
    // text gets the graph constants put in ("Sum" with a constant m read "Su1").
    QString text;
    // Without a second function the next branch writes the first one alone, even with the
    // between-two flag set. The brackets make the minus sign apply to the whole second function,
    // as in "x^2 - [x + 1]".
    if (i->betweenTwo() && i->firstRecord() && i->secondRecord()) {
        if (sum)
            return sumText;
        if (i->renderType() == 0)
            text = bounds + i->firstRecord()->textWithConstants(constants) + QStringLiteral(" - [")
                   + i->secondRecord()->textWithConstants(constants) + QStringLiteral("]  dx");
    } else if (i->firstRecord()) {
        if (sum)
            return sumText;
        text = bounds + i->firstRecord()->textWithConstants(constants) + QStringLiteral("  dx");
    }
    return text.isEmpty() ? text : substituteConstants(text, constants, 5);
}

namespace {

// An integral or area as a fraction or a rational multiple of pi when the value is one
// ("(-4)/3", "(2pi)/3"), else with the decimals. The recognition also offers roots and
// multiples of e that merely lie within its tolerance ("(sr(2)sr(23)sr(37)e)/46" for
// 2.4379): no exact value of an area, so they are not taken.
QString integralValueText(double value, int decimals, bool exact)
{
    if (isNoValue(value))
        return QCoreApplication::translate("KwIntegralFunction", "Undefined");
    // The decimals are worked out from the value as computed, so this must come before the value
    // itself is replaced.
    decimals = heldDecimals(value, decimals);
    value = heldValue(value);
    if (exact) {
        // Accepts an integer, a multiple of pi, or either in parentheses over an integer: "-4",
        // "2pi", "(-4)/3", "(2pi)/3". A root such as "(sr(2))/2" or a decimal point fails, and the
        // plain decimals are used. Static, so the pattern is built once.
        static const QRegularExpression rational(QStringLiteral("^(-?\\d*(pi)?|\\((-?\\d+)?(pi)?\\)/\\d+)$"));
        const QString text = numberToFractionText(value, decimals, true);
        if (rational.match(text).hasMatch())
            return text;
    }
    return numberToFractionText(value, decimals, false);
}

} // namespace

QString KwIntegralList::integralText(int index, int decimals, bool exact) const
{
    const KwIntegralFunction *i = integral(index);
    return i ? integralValueText(i->definiteIntegral(), decimals, exact) : QString();
}

QString KwIntegralList::areaText(int index, int decimals, bool exact) const
{
    const KwIntegralFunction *i = integral(index);
    return i ? integralValueText(i->area(), decimals, exact) : QString();
}

QString KwIntegralList::volumeText(int index) const
{
    const KwIntegralFunction *i = integral(index);
    if (!i)
        return QString();
    // The empty marker that exactVolume returns for a divergent solid reads "Undefined". A volume
    // is given in decimals only, without the search for a fraction.
    return isNoValue(i->volume()) ? QCoreApplication::translate("KwIntegralFunction", "Undefined")
                                         : numberToText(heldValue(i->volume()), heldDecimals(i->volume(), -1));
}

QString KwIntegralList::aroundText(int index) const
{
    const KwIntegralFunction *i = integral(index);
    return i ? i->aroundText() : QString();
}

bool KwIntegralList::showsSeparateArea(int index) const
{
    const KwIntegralFunction *i = integral(index);
    // finish sets the difference flag when the two numbers are more than 1e-8 apart: x from -1 to
    // 1 has integral 0 and area 1 and shows both, x^2 from 0 to 1 has 1/3 for each and shows one.
    return i && i->areaDifferent() && i->showArea();
}

bool KwIntegralFunction::hitTest(KwMousePoint &point, const KwPlane5 *plane) const
{
    if (!m_firstRecord || m_polygons.isEmpty())
        return false;
    const double px = point.pos.x(), py = point.pos.y();
    bool inside = false;
    // One flag runs through all polygons, so the shared side of two neighbouring strips is crossed
    // twice and cancels. A pointer in the second strip crosses the first strip's left side and the
    // shared side twice: three flips, inside.
    for (const QPolygonF &polygon : qAsConst(m_polygons)) {
        const int n = polygon.size();
        for (int i = 0; i < n; ++i) {
            const QPointF a = polygon.at(i), b = polygon.at((i + 1) % n);
            // One end is tested strictly and the other not, so a corner exactly at the pointer's
            // height is not counted twice. Horizontal edges never pass, which keeps the division
            // below from being by zero.
            if ((a.y() < py && b.y() >= py) || (b.y() < py && a.y() >= py)) {
                const double x = a.x() + (py - a.y()) / (b.y() - a.y()) * (b.x() - a.x());
                if (x < px)
                    inside = !inside;
            }
        }
    }
    return inside || onBoundEdge(QPointF(px, py), plane);
}

bool KwIntegralFunction::onBoundEdge(const QPointF &p, const KwPlane5 *plane) const
{
    // The edge at a bound runs from the curve to the axis (or to the second curve): across
    // the x axis at the bound's x, or, against the y axis, along the curve's height there.
    // Its ends are the shapes' corners that lie on that line.
    for (const double bound : {m_lowValue, m_highValue}) {
        double at = 0;
        if (m_yaxis) {
            // The edge lies at the curve's height, which has no stored screen value to fall back
            // on; the other case can use the screen x kept by prepareBounds.
            if (!plane)
                continue;
            at = plane->toScreen(0, firstValue(bound)).y;
        } else {
            at = plane ? plane->toScreen(bound, 0).x : double(bound == m_lowValue ? m_lowScreenX : m_highScreenX);
        }
        if (!std::isfinite(at))
            continue;
        const double across = m_yaxis ? p.y() : p.x(), along = m_yaxis ? p.x() : p.y();
        if (std::fabs(across - at) > boundEdgeReach)
            continue;
        // Starts as an empty range, so a bound with no corner on its line fails the from <= to
        // test. With corners at (100, 50) and (100, 200), a pointer at (103, 120) hits, while
        // (105, 120) is too far across and (103, 210) lies past the end.
        double from = std::numeric_limits<double>::infinity(), to = -from;
        for (const QPolygonF &polygon : qAsConst(m_polygons)) {
            for (const QPointF &corner : polygon) {
                if (std::fabs((m_yaxis ? corner.y() : corner.x()) - at) <= 0.5) {
                    const double v = m_yaxis ? corner.x() : corner.y();
                    from = std::min(from, v);
                    to = std::max(to, v);
                }
            }
        }
        if (from <= to && along >= from && along <= to)
            return true;
    }
    return false;
}

void KwFaceRegion::clear()
{
    m_outlines.clear();
    m_bounds = QRect();
}

void KwFaceRegion::unite(const QPolygon &outline)
{
    if (outline.isEmpty())
        return;
    m_outlines.append(outline);
    m_bounds |= outline.boundingRect();
}

// The rectangles turn most misses away before the costlier outline test. Each outline is tested by
// itself, so overlapping faces do not cancel each other as the polygons in hitTest do.
bool KwFaceRegion::contains(const QPoint &point) const
{
    if (!m_bounds.contains(point))
        return false;
    for (const QPolygon &outline : m_outlines) {
        if (outline.boundingRect().contains(point) && outline.containsPoint(point, Qt::OddEvenFill))
            return true;
    }
    return false;
}

bool KwIntegralFunction::usesConstant(const QString &name) const
{
    // An empty name asks whether any graph constant may be in use; finish relies on this to show
    // numbers in place of the typed bounds. Letters are looked for anywhere in the text, not
    // parsed, so "tan(1)" counts through its a.
    if (name.isEmpty()) {
        for (const QString *text : {&m_Low, &m_High, &m_Divisions}) {
            for (const char *letter : {"a", "b", "c", "d", "m"}) {
                if (text->contains(QLatin1String(letter)))
                    return true;
            }
        }
        return false;
    }
    return m_High.contains(name) || m_Low.contains(name) || m_Divisions.contains(name);
}

void KwIntegralFunction::draw(QPainter *painter, const KwPlane5 *plane, KwConstantSet *, double, bool preview,
                              bool ghost) const
{
    // recompute sets the flag as its last step and prepareBounds clears it first, so half-built
    // shapes are not painted.
    if (!m_computed || !painter)
        return;
    // Local copies, so the preview, ghost and selection looks never reach the stored style.
    // Preview wins over ghost, and ghost over selection.
    KwPen pen = m_Pen;
    QBrush brush = m_Brush;
    if (preview) {
        applyPenStyle(pen, int(Qt::DashLine), 1, QColor(150, 150, 150), -1);
        brush = QBrush(QColor(100, 150, 150, 150), Qt::BDiagPattern);
    } else if (ghost) {
        applyPenStyle(pen, int(Qt::SolidLine), 0.1, QColor(QStringLiteral("snow")), -1);
        brush = Qt::NoBrush;
    } else if (m_selected) {
        pen.setPoints(4.0);
    }
    painter->save();
    // A region that runs up to a pole is shaded within the plotted ranges, as its curve
    // is drawn, not up into the graph's margins.
    if (plane) {
        const QRect plotted = QRect(QPoint(plane->screenLeft(), plane->screenTop()),
                                    QPoint(plane->screenRight(), plane->screenBottom()))
                                  .normalized();
        // Intersecting keeps a clip the caller has already set; save and restore around the
        // drawing remove this one again. A range of a pixel or less is taken as no usable range
        // and leaves the painter unclipped.
        if (plotted.width() > 1 && plotted.height() > 1)
            painter->setClipRect(plotted, Qt::IntersectClip);
    }
    painter->setPen(pen.pen());
    painter->setBrush(brush);
    for (const QPolygonF &polygon : qAsConst(m_polygons)) {
        // computeIntegral adds an empty polygon when the bounds lie too close on the screen for
        // two samples.
        if (!polygon.isEmpty())
            painter->drawPolygon(polygon, Qt::OddEvenFill);
    }
    painter->restore();
}

bool KwIntegralFunction::selectInRect(const QRect &rect)
{
    // Assumed selected until a point falls outside, so an earlier selection does not survive.
    // Points are cut to whole pixels first: x = 10.9 is tested as 10.
    m_selected = true;
    for (const QPolygonF &polygon : qAsConst(m_polygons)) {
        for (const QPointF &p : polygon) {
            if (!rect.contains(QPoint(int(p.x()), int(p.y())))) {
                m_selected = false;
                return m_selected;
            }
        }
    }
    return m_selected;
}

void KwIntegralFunction::dragTo(KwMousePoint, KwMousePoint current, double)
{
    const double x = current.world.x;
    // With bounds 0 and 4, a pointer at 1 is 3 from the upper and 1 from the lower, so the lower
    // becomes 1; at 2 the distances tie and the upper moves.
    if (std::fabs(x - m_highValue) > std::fabs(x - m_lowValue))
        m_lowValue = x;
    else
        m_highValue = x;
    // prepareBounds parses the texts again, so a move kept only in the numbers would be lost at
    // the next recompute. Both are rewritten: a bound typed with a constant becomes a plain number
    // even if the other one moved.
    m_Low = numberToText(m_lowValue, -1);
    m_High = numberToText(m_highValue, -1);
}

void KwIntegralFunction::moveBy(double dx, double, double)
{
    // The keys are read at the moment of the call. Nothing stops one bound from passing the other;
    // the compute routines then work with a negative step and the integral changes sign.
    if (isShiftPressed() || isControlPressed())
        m_lowValue += dx;
    else
        m_highValue += dx;
    m_Low = numberToText(m_lowValue, -1);
    m_High = numberToText(m_highValue, -1);
}
