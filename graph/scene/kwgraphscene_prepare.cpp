// Before a graph paints: the layout of plane or space for the painter's device, the
// preparation of the function texts and the compute step (sampling, points of interest,
// slider ranges, crossings of the curves, joins of piecewise functions). Work is done
// only while a change flag is set.
#include "graph/scene/kwgraphscene.h"

#include "foundation/geometry/kwvector.h"
#include "foundation/record/kwrecord.h"
#include "foundation/number/kwnumberconversion.h"
#include "foundation/units/kwdisplaymetrics.h"
#include "graph/constants/kwconstant.h"
#include "graph/constants/kwconstantset.h"
#include "graph/constants/kwvariable.h"
#include "graph/functions/kwcurveanalysis.h"
#include "graph/plane/kwaxis5.h"
#include "graph/surfaces/kwsurfacepatch.h"

#include <QtGui/QImage>
#include <QtGui/QPaintDevice>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// Rounds of the plane's layout: it lays out again while its axis bands change.
constexpr int graphLayoutRounds = 5;
// The value of no function at an abscissa when ordering them.
constexpr double graphNoValue = 1000000000001.1;
// Crossings closer than this in both coordinates are one crossing.
constexpr double graphSameCrossing = 1e-8;

bool graphUsable(double v)
{
    return std::isfinite(v) && !isUndefinedValue(v) && v != kwAbsentValue;
}

bool graphUsable(const KwVector &v)
{
    return graphUsable(v.x) && graphUsable(v.y);
}

// The axis's major step, or 1 when the axis holds none that can be used.
double graphMajorStep(const KwAxis5 *axis)
{
    const double step = axis ? textToNumber(axis->majorText(), false) : 0.0;
    return std::isfinite(step) && step > 0.0 ? step : 1.0;
}

double graphSnapped(double value, double step)
{
    const double tenth = step / 10.0;
    return std::round(value / tenth) * tenth;
}

// Where the chords a0-a1 and b0-b1 cross, when they do and are not parallel.
bool graphChordCrossing(const KwVector &a0, const KwVector &a1, const KwVector &b0, const KwVector &b1,
                   KwVector &point)
{
    const double dax = a1.x - a0.x, day = a1.y - a0.y;
    const double dbx = b1.x - b0.x, dby = b1.y - b0.y;
    const double d = dax * dby - day * dbx;
    if (d == 0.0 || !std::isfinite(d))
        return false;
    const double t = ((b0.x - a0.x) * dby - (b0.y - a0.y) * dbx) / d;
    point = KwVector(a0.x + t * dax, a0.y + t * day);
    return graphUsable(point);
}

// A polar or parametric curve: traced by a parameter of its own.
bool graphParameterKind(int kind)
{
    return kind >= KwFunctionKind::RadiusOfAngle && kind <= KwFunctionKind::Parametric;
}

// The argument a sample in plane coordinates was taken at: x for y = f(x), y for
// x = f(y), the angle (or radius) of a polar curve, t of a parametric one.
double graphSampleArgument(int kind, const KwFunctionSample &s)
{
    if (kind == KwFunctionKind::XOfY)
        return s.y;
    return graphParameterKind(kind) ? s.markerValue : s.x;
}

// Whether the argument lies in the domain the curve is drawn over: the sampler of a
// polar or parametric curve runs a few steps on past its end.
bool graphInDomain(const KwFunction5 &f, int kind, double t)
{
    if (!graphParameterKind(kind))
        return true;
    const double slack = 1e-9 * std::max(1.0, std::fabs(f.domainHigh() - f.domainLow()));
    return t >= f.domainLow() - slack && t <= f.domainHigh() + slack;
}

// The sample of the segment nearest a plane point.
int graphNearestSample(const std::vector<KwFunctionSample> &samples, const KwVector &point)
{
    int best = 0;
    double distance = HUGE_VAL;
    for (size_t k = 0; k < samples.size(); ++k) {
        const double d = std::hypot(samples[k].x - point.x, samples[k].y - point.y);
        if (d < distance) {
            distance = d;
            best = int(k);
        }
    }
    return best;
}

} // namespace

struct KwGraphScene::SegmentChords
{
    struct Box
    {
        double left, right, bottom, top;

        bool overlaps(const Box &other) const
        {
            return left <= other.right && other.left <= right && bottom <= other.top && other.bottom <= top;
        }
    };
    // A run of about a fiftieth of a segment's samples between usable ends; its box is
    // grown a little.
    struct Chord : Box
    {
        int first;
        int last;
        KwVector from;
        KwVector to;
    };
    // The chords of a segment, and the box of each run of blockSize chords: a chord that
    // misses a run's box misses each of its chords.
    struct Segment
    {
        std::vector<Chord> chords;
        std::vector<Box> blocks;
        // The box of all the chords; one that holds none overlaps nothing.
        Box bounds{HUGE_VAL, -HUGE_VAL, HUGE_VAL, -HUGE_VAL};
    };
    static constexpr int blockSize = 8;

    explicit SegmentChords(int records) : m_lists(size_t(records)), m_made(size_t(records), false) {}

    // The chords of each segment of record i, made at its first pair.
    const std::vector<Segment> &of(int i, const KwFunction5 &record)
    {
        if (!m_made[size_t(i)]) {
            m_made[size_t(i)] = true;
            std::vector<Segment> &lists = m_lists[size_t(i)];
            lists.reserve(size_t(record.segments().size()));
            for (const KwFunctionSegment &segment : record.segments())
                lists.push_back(segmentOf(segment.samples));
        }
        return m_lists[size_t(i)];
    }

private:
    static Segment segmentOf(const std::vector<KwFunctionSample> &samples)
    {
        Segment segment;
        std::vector<Chord> &list = segment.chords;
        const int n = int(samples.size());
        const int s = std::max(1, n / 50);
        list.reserve(size_t(n / s + 1));
        // A chord ends at the last usable sample before an undefined one and the next
        // starts at the first usable one after it, so a curve that ends inside the view
        // (a circle's branch at its side) keeps its chords up to its end.
        auto usable = [&samples](int k) { return graphUsable(samples[size_t(k)].point()); };
        for (int k = 0; k + 1 < n;) {
            if (!usable(k)) {
                ++k;
                continue;
            }
            const int end = std::min(k + s, n - 1);
            int next = k;
            while (next < end && usable(next + 1))
                ++next;
            if (next == k) {
                ++k;
                continue;
            }
            const KwVector from = samples[size_t(k)].point(), to = samples[size_t(next)].point();
            list.push_back({{std::min(from.x, to.x) - 1e-8, std::max(from.x, to.x) + 1e-8,
                             std::min(from.y, to.y) - 1e-8, std::max(from.y, to.y) + 1e-8},
                            k, next, from, to});
            k = next;
        }
        for (size_t first = 0; first < list.size(); first += blockSize) {
            Box box = list[first];
            for (size_t c = first + 1; c < std::min(first + blockSize, list.size()); ++c) {
                box.left = std::min(box.left, list[c].left);
                box.right = std::max(box.right, list[c].right);
                box.bottom = std::min(box.bottom, list[c].bottom);
                box.top = std::max(box.top, list[c].top);
            }
            segment.blocks.push_back(box);
            Box &all = segment.bounds;
            all.left = std::min(all.left, box.left);
            all.right = std::max(all.right, box.right);
            all.bottom = std::min(all.bottom, box.bottom);
            all.top = std::max(all.top, box.top);
        }
        return segment;
    }

    // Indexed by record, then by segment.
    std::vector<std::vector<Segment>> m_lists;
    std::vector<bool> m_made;
};

void KwGraphScene::layoutForPainter(QPainter *painter, double scale, bool, bool forceFontScale,
                                     const QRect &rectIn)
{
    if (!painter || !painter->device())
        return;
    const int dpi = painter->device()->logicalDpiX();
    // The tables of values lay out here when the graph holds them; it holds none yet,
    // so nothing asks for a new computation at every paint.
    // The texts decide whether the graph is shown in the plane or in space.
    if (anyChangeFlag()) {
        // The functions read their angle unit from the plane, which takes the options
        // only at its layout below: an angle unit just chosen counts already.
        m_plane.setAngleSystem(m_options.plane().angleSystem());
        prepareFunctions();
    }
    QRect rect = rectIn;
    if (rect.height() < 1)
        rect.setHeight(10);
    // The plane keeps clear of the tables of values near its edges.
    const QRect area = reservedPlotArea(rect);
    const bool newFrame = rect != m_graphicRect || forceFontScale != m_view.m_layoutFontScaled;
    // Another device resolution or scale measures every text again.
    const bool newDevice = dpi != m_view.m_layoutDpi || scale != m_view.m_layoutScale;
    if (newFrame || newDevice || hasPendingChanges() || area != m_view.m_plotArea) {
        // A change of the functions or constants alone leaves plane and space as they
        // were laid out; laying them out again would only typeset the same notations.
        const QString key = layoutKey(area, dpi, scale, forceFontScale);
        if (newFrame || key != m_view.m_layoutKey) {
            m_graphicRect = rect;
            layoutSpaceOrPlane(painter, area, layoutOptions(forceFontScale), scale);
            m_view.m_layoutKey = key;
            if (newFrame || newDevice)
                m_changeFlags[2] = true;
        }
    }
    m_view.m_plotArea = area;
    m_view.m_layoutScale = scale;
    m_view.m_layoutDpi = dpi;
    m_view.m_layoutFontScaled = forceFontScale;
}

KwOptionPlane5 KwGraphScene::layoutOptions(bool forceFontScale) const
{
    KwOptionPlane5 copy = m_options.plane();
    if (forceFontScale && screenScaleRatio > 0.0)
        copy.scaleFonts(1.0 / screenScaleRatio);
    return copy;
}

QRect KwGraphScene::reservedPlotArea(const QRect &rect) const
{
    if (m_tableRoomKept && rect == m_graphicRect && m_view.m_plotArea.isValid() && tableRoomKey() == m_tableRoomKey)
        return m_view.m_plotArea;
    QRect area = rect;
    if (m_relayoutTables && !is3D())
        m_tables.reserveEdges(area, m_view.m_tableLayouts);
    return area;
}

QString KwGraphScene::tableRoomKey() const
{
    // What the room the tables ask for depends on besides their places: how many there
    // are, their orientations and the sizes of their boxes.
    QString key = QString::number(m_tables.size());
    for (int i = 0; i < m_tables.size(); ++i) {
        const QRect box = m_view.tableBox(i);
        key += QStringLiteral(" %1:%2x%3").arg(m_tables.table(i)->isVertical() ? 1 : 0).arg(box.width()).arg(box.height());
    }
    return key;
}

bool KwGraphScene::reserveRoomForTables(QPainter *painter)
{
    if (is3D() || m_tables.size() == 0)
        return false;
    // The tables are filled by the computation, after the layout: each is laid out here
    // for the painter's device, before anything is drawn (a table laid out as it was
    // measures nothing again).
    m_view.layOutTables(*m_model, painter, m_view.m_layoutScale);
    if (!m_relayoutTables)
        return false;
    const QRect area = reservedPlotArea(m_graphicRect);
    if (area == m_view.m_plotArea)
        return false;
    layoutSpaceOrPlane(painter, area, layoutOptions(m_view.m_layoutFontScaled), m_view.m_layoutScale);
    m_view.m_layoutKey = layoutKey(area, m_view.m_layoutDpi, m_view.m_layoutScale, m_view.m_layoutFontScaled);
    m_view.m_plotArea = area;
    return true;
}

QString KwGraphScene::layoutKey(const QRect &rect, int dpi, double scale, bool fontScaled) const
{
    QString key = QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 ")
                      .arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height())
                      .arg(dpi).arg(scale).arg(is3D() ? 1 : 0).arg(fontScaled ? 1 : 0);
    key += m_options.plane().toRecordText(KwRecord::WriteCompact);
    // The end titles the functions' kinds ask for are not stored, but the axes are laid
    // out for them.
    key += QStringLiteral(" %1%2").arg(m_options.plane().xOpt().useAlternativeEndTitle() ? 1 : 0)
               .arg(m_options.plane().yOpt().useAlternativeEndTitle() ? 1 : 0);
    // Nor are the colours of the axes' titles and scales, which the axes take at their
    // layout.
    auto addColours = [&key](const KwOptionAxis5 &axis) {
        for (const QColor &colour : axis.textColours())
            key += QLatin1Char(' ') + colour.name(QColor::HexArgb);
    };
    addColours(m_options.plane().xOpt());
    addColours(m_options.plane().yOpt());
    if (is3D()) {
        key += m_options.space().toRecordText(KwRecord::WriteCompact);
        for (const KwOptionAxis5 *axis : {&m_options.space().xOpt(), &m_options.space().yOpt(), &m_options.space().zOpt()})
            addColours(*axis);
    }
    return key;
}

void KwGraphScene::layoutSpaceOrPlane(QPainter *painter, const QRect &rect,
                                       const KwOptionPlane5 &planeOptions, double scale)
{
    // The plane is laid out in 3-D as well: the functions read their ranges from it.
    KwOptionPlane5 laid = planeOptions;
    laid.setSizeFactor(scale);
    int rounds = 0;
    while (m_plane.layoutWithOptions(rect, &laid, painter, &m_view.m_hitRegions) && ++rounds < graphLayoutRounds) {
    }
    if (is3D()) {
        m_options.space().setSizeFactor(scale);
        m_space.layoutWithOptions(rect, &m_options.space(), painter, &m_view.m_hitRegions);
        m_view.m_spaceFrameStale = true;
    }
    m_plane.setUpAxesForDrawing(m_any3D);
}

void KwGraphScene::prepareFunctions(int only)
{
    if (only < 0 && (!anyChangeFlag() || m_functionsPrepared))
        return;
    m_functionsPrepared = true;
    m_anyParametricAngle = false;
    m_options.plane().xOpt().setUseAlternativeEndTitle(false);
    m_options.plane().yOpt().setUseAlternativeEndTitle(false);
    m_is3DView = false;
    for (int i = 0; i < m_functions.size(); ++i) {
        KwFunction5 &f = m_functions[i];
        if (only < 0 || i == only) {
            f.setPlane(&m_plane);
            f.setSlotNumber(i);
            f.setSpace(&m_space);
            f.options().setConstantSet(m_constants);
            f.prepare(is3D());
        }
        const int kind = f.functionKind();
        if (kind == KwFunctionKind::Parametric && f.usesTrigonometry())
            m_anyParametricAngle = true;
        if (kind == KwFunctionKind::Complex || kind == KwFunctionKind::ComplexPolar || isSpaceKind(kind)) {
            m_options.plane().xOpt().setUseAlternativeEndTitle(true);
            m_options.plane().yOpt().setUseAlternativeEndTitle(true);
        }
        m_is3DView = f.isPrepared() && isSpaceKind(kind);
    }
    // A region turned about an axis is a solid, shown in space whatever the functions.
    if (m_integrals.hasSolid())
        m_is3DView = true;
}

QString KwGraphScene::familyKey() const
{
    const int index = m_constants ? m_constants->drawFamilyConstant() : -1;
    const KwConstant *c = index >= 0 ? m_constants->constant(index) : nullptr;
    if (!c)
        return QString();
    return QStringLiteral("%1 %2 %3 %4").arg(index).arg(m_constants->numberOfSteps())
        .arg(c->stepValue(), 0, 'g', 17).arg(c->savedValue());
}

bool KwGraphScene::prepare()
{
    // A family switched on or off, or swept otherwise, since the last compute is a
    // change of every function's drawing.
    if (familyKey() != m_view.m_familyKey)
        SetAllChange();
    prepareFunctions();
    return compute(m_constants, &m_any3D);
}

void KwGraphScene::modelChanged(int what)
{
    // The overlay defaults shape only overlays made later.
    if (what == KwGraph::OverlayDefaultsChanged)
        return;
    // Moving a table never lays the plot out again: the room the plot gave the tables
    // stays as it was until the options change, or the tables do otherwise than move.
    if (what & KwGraph::TableMoved) {
        m_tableRoomKept = true;
        m_tableRoomKey = tableRoomKey();
    } else if (what & KwGraph::OptionsChanged) {
        m_tableRoomKept = false;
    }
    const int only = what == KwGraph::FunctionsChanged ? m_changedFunction : -1;
    m_changedFunction = -1;
    if (only >= 0 && recomputeFunction(only)) {
        layOutTablesAgain();
        updateAnchoredAnnotations();
        update();
        return;
    }
    SetAllChange();
    // The tables' boxes go by index: when tables come or go, each is laid out fresh.
    if (m_view.m_tableLayouts.size() != size_t(m_tables.size()))
        m_view.m_tableLayouts.clear();
    // The functions read their angle unit from the plane (see layoutForPainter).
    m_plane.setAngleSystem(m_options.plane().angleSystem());
    prepareFunctions();
    // Sampling needs the layout the samples are mapped through: a change that asks for
    // another one (options, plane or space) is laid out at once in the last layout's
    // rectangle, and a graph not laid out yet in its page.
    if (!m_view.m_layoutKey.isEmpty()
        && layoutKey(m_view.m_plotArea, m_view.m_layoutDpi, m_view.m_layoutScale, m_view.m_layoutFontScaled) == m_view.m_layoutKey) {
        compute(m_constants, &m_any3D);
    } else {
        layOutAgain();
    }
    layOutTablesAgain();
    // Also when nothing was left to sample: an item may be gone.
    updateAnchoredAnnotations();
    // An overlay's change (also its undo) shows in the pictures of the graph as well.
    if (what & KwGraph::OverlaysChanged)
        updateAll();
    else
        update();
}

bool KwGraphScene::recomputeFunction(int index)
{
    // Everything but the record must be as the last compute left it: no change waiting,
    // a plane (a space record anywhere changes what the others are prepared for), no
    // family, the layout still good.
    auto anySpaceKind = [this] {
        return std::any_of(m_functions.cbegin(), m_functions.cend(),
                           [](const KwFunction5 &f) { return isSpaceKind(f.functionKind()); });
    };
    if (index >= m_functions.size() || anyChangeFlag() || !m_pairCrossingsKept || is3D() || anySpaceKind()
        || m_markedPoints.movedSinceRecompute || familyKey() != m_view.m_familyKey
        || (m_constants && m_constants->drawFamilyConstant() >= 0) || m_view.m_layoutKey.isEmpty()
        || layoutKey(m_view.m_plotArea, m_view.m_layoutDpi, m_view.m_layoutScale, m_view.m_layoutFontScaled) != m_view.m_layoutKey)
        return false;
    m_plane.setAngleSystem(m_options.plane().angleSystem());
    const bool xAlternative = m_options.plane().xOpt().useAlternativeEndTitle();
    const bool yAlternative = m_options.plane().yOpt().useAlternativeEndTitle();
    prepareFunctions(index);
    // The record's new kind may ask for other end titles (a new layout) or for space.
    // Of the plane's options the preparation writes only the end-title choice, so the
    // layout key found equal above holds while that choice stays.
    if (is3D() || anySpaceKind())
        return false;
    if ((m_options.plane().xOpt().useAlternativeEndTitle() != xAlternative
         || m_options.plane().yOpt().useAlternativeEndTitle() != yAlternative)
        && layoutKey(m_view.m_plotArea, m_view.m_layoutDpi, m_view.m_layoutScale, m_view.m_layoutFontScaled) != m_view.m_layoutKey)
        return false;
    computeFunctions(m_constants, &m_any3D, index);
    return true;
}

bool KwGraphScene::layOutAgain()
{
    if (!m_view.m_layoutKey.isEmpty() || m_graphicRect.isValid())
        return layOutIn(m_graphicRect, m_view.m_layoutDpi > 0 ? m_view.m_layoutDpi : hostDpi(), m_view.m_layoutScale,
                        m_view.m_layoutFontScaled);
    return layOutIn(hostPage(), hostDpi(), 1, false);
}

QImage KwGraphScene::layoutDevice() const
{
    QImage device(1, 1, QImage::Format_ARGB32_Premultiplied);
    const int dotsPerMeter = qRound(m_view.m_layoutDpi / 0.0254);
    device.setDotsPerMeterX(dotsPerMeter);
    device.setDotsPerMeterY(dotsPerMeter);
    return device;
}

void KwGraphScene::layOutTablesAgain()
{
    if (is3D() || m_tables.size() == 0 || m_view.m_layoutKey.isEmpty() || m_view.m_layoutDpi <= 0)
        return;
    QImage device = layoutDevice();
    QPainter painter(&device);
    // As prepareForPainter: a plane that gave the tables other room samples again.
    if (reserveRoomForTables(&painter)) {
        SetAllChange();
        compute(m_constants, &m_any3D);
    }
}

bool KwGraphScene::layOutIn(const QRect &rect, bool forceFontScale)
{
    // The page asks at every paint: a layout that still holds is kept without a device.
    if (!m_view.m_layoutKey.isEmpty() && rect == m_graphicRect && forceFontScale == m_view.m_layoutFontScaled
        && !anyChangeFlag() && !m_markedPoints.movedSinceRecompute && familyKey() == m_view.m_familyKey)
        return true;
    // A graph never laid out takes the resolution of the screen it would be shown on.
    return layOutIn(rect, m_view.m_layoutDpi > 0 ? m_view.m_layoutDpi : hostDpi(), 1, forceFontScale);
}

void KwGraphScene::relayout()
{
    SetAllChange();
    layOutAgain();
}

bool KwGraphScene::layOutIn(const QRect &rect, int dpi, double scale, bool forceFontScale)
{
    if (!rect.isValid() || dpi <= 0)
        return false;
    QImage device(1, 1, QImage::Format_ARGB32_Premultiplied);
    const int dotsPerMeter = qRound(dpi / 0.0254);
    device.setDotsPerMeterX(dotsPerMeter);
    device.setDotsPerMeterY(dotsPerMeter);
    QPainter painter(&device);
    layoutForPainter(&painter, scale, m_relayoutTables, forceFontScale, rect);
    if (prepareForPainter(&painter))
        updateAnchoredAnnotations();
    return true;
}

void KwGraphScene::sampleFunction(KwFunction5 &f, bool in3D)
{
    if (!f.isPrepared()) {
        f.segments().clear();
        f.pointsOfInterest().clear();
        return;
    }
    f.clipParameterRange();
    f.plot(in3D);
    if (in3D)
        return;
    f.findPointsOfInterest();
    for (int i = 0; i < f.segments().size(); ++i) {
        f.selectSegment(i);
        f.toPlaneCoordinates();
        f.evaluateMarks();
    }
    f.selectProgram(0, true);
    f.placePointsOfInterest();
}

bool KwGraphScene::compute(KwConstantSet *set, bool *any3D)
{
    if (!anyChangeFlag()) {
        // A dragged marked point is placed again on its own.
        if (m_markedPoints.movedSinceRecompute)
            m_markedPoints.recomputeAll(this, set);
        return false;
    }
    computeFunctions(set, any3D, -1);
    return true;
}

void KwGraphScene::computeFunctions(KwConstantSet *set, bool *any3D, int only)
{
    m_space.clearElements();
    if (any3D)
        *any3D = false;
    const bool in3D = is3D();
    bool angleParameter = false;
    m_view.m_familyKey = familyKey();
    const bool family = !in3D && set && set->drawFamilyConstant() >= 0;
    for (int i = 0; i < m_functions.size(); ++i) {
        KwFunction5 &f = m_functions[i];
        if (only < 0 || i == only) {
            f.options().setConstantSet(set);
            sampleFunction(f, in3D);
            if (family)
                f.sampleFamily();
            else
                f.setFamilyMembers({});
        }
        for (KwPointOfInterest &p : f.pointsOfInterest())
            p.fn = i;
        const int kind = f.functionKind();
        if (any3D && (kind == KwFunctionKind::Complex || kind == KwFunctionKind::ComplexPolar || isSpaceKind(kind)))
            *any3D = true;
        angleParameter |= kind == KwFunctionKind::Parametric && f.usesTrigonometry();
    }

    if (set && m_plane.xAxis() && m_plane.yAxis()) {
        const double xStep = graphMajorStep(m_plane.xAxis());
        const double yStep = graphMajorStep(m_plane.yAxis());
        const double xLow = m_plane.xGraphMinimum(), xHigh = m_plane.xAxis()->graphMaximum();
        const double yLow = m_plane.yAxis()->graphMinimum(), yHigh = m_plane.yAxis()->graphMaximum();
        if (KwVariable *v = set->variable(QStringLiteral("x")))
            v->setRangeSnapped(graphSnapped(xLow, xStep), graphSnapped(xHigh, xStep), xStep / 5.0);
        if (KwVariable *v = set->variable(QStringLiteral("y")))
            v->setRangeSnapped(graphSnapped(yLow, yStep), graphSnapped(yHigh, yStep), yStep / 5.0);
        if (KwVariable *v = set->variable(QStringLiteral("r")))
            v->setRangeSnapped(0.0, xHigh, xStep / 5.0);
        double thetaHigh = 360.0, thetaStep = 10.0;
        if (m_plane.angleSystem() == 1) {
            thetaHigh = 6.29;
            thetaStep = 0.19634954;
        } else if (m_plane.angleSystem() == 2) {
            thetaHigh = 400.0;
            thetaStep = 12.5;
        }
        if (KwVariable *v = set->variable(QStringLiteral("th")))
            v->setRangeSnapped(0.0, thetaHigh, thetaStep);
        if (KwVariable *v = set->variable(QStringLiteral("t"))) {
            if (angleParameter)
                v->setRangeSnapped(0.0, thetaHigh, thetaStep);
            else
                v->setRangeSnapped(0.0, 20.0, 0.25);
        }
        emit updateConstantController();
    }

    // The boundary records of the last step go; inequations on a plane get new ones
    // for this view before the crossings are sought.
    removeBoundaryRecords();
    if (in3D) {
        m_view.m_intersections.clear();
        for (KwFunction5 &f : m_functions)
            f.crossings().clear();
    } else {
        addBoundaryRecords();
        findIntersections(only);
    }
    buildRegions();
    buildJumpSegments();
    m_integrals.setSpaceAll(&m_space);
    for (KwGraphOverlayList *list : overlayLists())
        list->recomputeAll(this, set);
    // Every element the space holds now belongs to a function; the frame adds the axes.
    m_view.m_functionElementCount = m_space.elementCount();
    m_plane.setUpAxesForDrawing(m_any3D);
    if (in3D)
        buildSpaceFrame();
    std::fill(m_changeFlags, m_changeFlags + ChangeFlagCount, false);
    syncAxisRanges();
    if (updateConstantsInUse(set) || m_integrals.hasSolid())
        emit constantFound();
}

bool KwGraphScene::updateConstantsInUse(KwConstantSet *set)
{
    if (!set)
        return false;
    static const int codes[] = {KwItem::ConstA, KwItem::ConstB, KwItem::ConstC,
                                KwItem::ConstD, KwItem::ConstM, KwItem::ConstK};
    // The overlays name a constant by its letter in their texts (a tangent at "a").
    static const char *const letters[] = {"a", "b", "c", "d", "m", "k"};
    bool anyActive = false;
    for (int i = 0; i < 6; ++i) {
        KwConstant *c = set->constant(i);
        if (!c)
            continue;
        const QString letter = QLatin1String(letters[i]);
        const bool used = functionsUseConstant(codes[i]) || m_derivatives.usesConstant(letter)
            || m_integrals.usesConstant(letter) || m_arcLengths.usesConstant(letter);
        c->setActive(used);
        anyActive |= used;
    }
    return anyActive;
}

bool KwGraphScene::isCurveForCrossings(const KwFunction5 &f) const
{
    const int kind = f.functionKind();
    return kind >= KwFunctionKind::YOfX && kind <= KwFunctionKind::Parametric;
}

void KwGraphScene::buildJumpSegments()
{
    m_view.m_jumpSegments.clear();
    if (is3D())
        return;
    // Pieces of one function over abutting domains: explicit and polar curves.
    const auto joined = [](const KwFunction5 &f) {
        return f.functionKind() >= KwFunctionKind::YOfX && f.functionKind() <= KwFunctionKind::AngleOfRadius;
    };
    for (int i = 0; i < m_functions.size(); ++i) {
        KwFunction5 &a = m_functions[i];
        if (!joined(a))
            continue;
        for (int j = 0; j < m_functions.size(); ++j) {
            KwFunction5 &b = m_functions[j];
            if (i == j || !joined(b))
                continue;
            if (!(std::fabs(a.domainHigh() - b.domainLow()) <= 1e-8))
                continue;
            const KwVector from = a.pointAtParameter(a.domainHigh(), 0.0, a.domainHigh());
            const KwVector to = b.pointAtParameter(b.domainLow(), 0.0, b.domainLow());
            if (!graphUsable(from) || !graphUsable(to))
                continue; // an undefined end has no place to join
            KwPen pen = a.options().pen();
            pen.setStyle(Qt::DotLine);
            pen.setColor(QColor(128, 128, 128, 255));
            m_view.m_jumpSegments.append(KwGraphMark(KwGraphMark::Connector, m_plane.toScreen(from).toQPointF(),
                                            m_plane.toScreen(to).toQPointF(), a.options().endCircleSize(),
                                            pen));
        }
    }
}

void KwGraphScene::findIntersections(int only)
{
    m_view.m_intersections.clear();
    for (KwFunction5 &f : m_functions)
        f.crossings().clear();
    for (KwFunction5 &f : m_view.m_boundaryRecords)
        f.crossings().clear();
    const int n = m_functions.size();
    if (only < 0 || m_pairCrossings.size() != n * (n - 1) / 2) {
        only = -1;
        m_pairCrossings = QVector<QVector<CrossingCandidate>>(n * (n - 1) / 2);
    }
    m_pairCrossingsKept = !is3D();
    if (is3D())
        return;
    // The boundary records of region shading take part, numbered after the functions;
    // they are made anew at every compute, so their pairs are always sought.
    const int count = regionRecordCount();
    SegmentChords chords(count);
    int pair = 0;
    for (int i = 0; i < count; ++i) {
        for (int j = i + 1; j < count; ++j) {
            const bool kept = j < n;
            const int slot = kept ? pair++ : -1;
            KwFunction5 &a = regionRecord(i);
            KwFunction5 &b = regionRecord(j);
            if (!a.isPrepared() || !b.isPrepared() || !isCurveForCrossings(a) || !isCurveForCrossings(b))
                continue;
            if (!a.options().showFunction() || !b.options().showFunction())
                continue;
            QVector<CrossingCandidate> found;
            if (!kept)
                found = intersectPair(i, j, chords);
            else if (only < 0 || i == only || j == only)
                found = m_pairCrossings[slot] = intersectPair(i, j, chords);
            else
                found = m_pairCrossings.at(slot);
            for (const CrossingCandidate &c : qAsConst(found))
                addCrossing(i, j, c);
        }
    }
}

QVector<KwGraphScene::CrossingCandidate> KwGraphScene::intersectPair(int i, int j, SegmentChords &chords)
{
    QVector<CrossingCandidate> found;
    KwFunction5 &a = regionRecord(i);
    KwFunction5 &b = regionRecord(j);
    // Crossings are sought between coarse chords (about 50 per segment), boxes first,
    // and only then between the samples inside two crossing chords.
    using Chord = SegmentChords::Chord;
    constexpr size_t block = SegmentChords::blockSize;
    // The fine segment from sample k to k + 1, when both ends are drawn.
    // A segment where the curve leaves the plotted range (one end drawn, the other out of
    // range) counts too, so curves meet the boundary records just inside the edges; a
    // crossing there must then be confirmed on the curves (edge).
    auto fine = [](const std::vector<KwFunctionSample> &samples, int k, KwVector &from, KwVector &to,
                   bool &edge) {
        const KwFunctionSample &s0 = samples[size_t(k)], &s1 = samples[size_t(k + 1)];
        edge = s0.defined != s1.defined;
        if (!(s0.defined && s1.defined && !s1.breakBefore) && !edge)
            return false;
        from = s0.point();
        to = s1.point();
        return graphUsable(from) && graphUsable(to);
    };
    struct Fine
    {
        int index;
        KwVector from;
        KwVector to;
        bool edge;
    };
    std::vector<Fine> finesOfV;
    // A polar or parametric curve and an explicit one cross where the curve's point
    // reaches the other's value, which its parameter finds to the last digit (a curve
    // that touches the other too).
    const int kindA = a.functionKind(), kindB = b.functionKind();
    const bool explicitA = kindA == KwFunctionKind::YOfX || kindA == KwFunctionKind::XOfY;
    const bool explicitB = kindB == KwFunctionKind::YOfX || kindB == KwFunctionKind::XOfY;
    if (graphParameterKind(kindA) && explicitB)
        return crossingsAlongCurve(i, j);
    if (graphParameterKind(kindB) && explicitA) {
        QVector<CrossingCandidate> swapped = crossingsAlongCurve(j, i);
        for (CrossingCandidate &c : swapped)
            std::swap(c.segmentI, c.segmentJ);
        return swapped;
    }
    if (graphParameterKind(kindA) && graphParameterKind(kindB))
        return crossingsOfCurves(i, j);
    // Chords past the end of a curve's domain are not its own.
    const auto pastDomain = [](const KwFunction5 &f, int kind, const std::vector<KwFunctionSample> &samples, int k) {
        return !graphInDomain(f, kind, graphSampleArgument(kind, samples[size_t(k + 1)]));
    };
    // The samples inside two chords whose boxes meet and which cross.
    auto searchChords = [&](const std::vector<KwFunctionSample> &pa, const Chord &u,
                            const std::vector<KwFunctionSample> &pb, const Chord &v) {
        if (!u.overlaps(v) || !segmentsIntersect(u.from, u.to, v.from, v.to))
            return;
        // The fine segments of v, taken once for all those of u.
        finesOfV.clear();
        for (int fb = v.first; fb < v.last; ++fb) {
            Fine f;
            if (!pastDomain(b, kindB, pb, fb) && fine(pb, fb, f.from, f.to, f.edge)) {
                f.index = fb;
                finesOfV.push_back(f);
            }
        }
        if (finesOfV.empty())
            return;
        for (int fa = u.first; fa < u.last; ++fa) {
            KwVector s0, s1;
            bool edgeA = false;
            if (pastDomain(a, kindA, pa, fa) || !fine(pa, fa, s0, s1, edgeA))
                continue;
            for (const Fine &f : finesOfV) {
                const int fb = f.index;
                const KwVector &t0 = f.from, &t1 = f.to;
                const bool edgeB = f.edge;
                if (!segmentsIntersect(s0, s1, t0, t1))
                    continue;
                const KwVector middle((s0.x + s1.x) / 2, (s0.y + s1.y) / 2);
                KwVector chord;
                if (!graphChordCrossing(s0, s1, t0, t1, chord))
                    chord = middle;
                KwVector p;
                if (crossingCandidate(i, j, middle, chord, edgeA || edgeB, p))
                    found.append({fa, fb, p});
            }
        }
    };
    const std::vector<SegmentChords::Segment> &chordsOfA = chords.of(i, a);
    const std::vector<SegmentChords::Segment> &chordsOfB = chords.of(j, b);
    KwExecArray *const programOfA = a.currentProgram();
    KwExecArray *const programOfB = b.currentProgram();
    for (int sa = 0; sa < a.segments().size(); ++sa) {
        const std::vector<KwFunctionSample> &pa = a.segments().at(sa).samples;
        const SegmentChords::Segment &ca = chordsOfA[size_t(sa)];
        for (int sb = 0; sb < b.segments().size(); ++sb) {
            const std::vector<KwFunctionSample> &pb = b.segments().at(sb).samples;
            const SegmentChords::Segment &cb = chordsOfB[size_t(sb)];
            // A crossing is refined on the branches whose samples cross (a circle's
            // lower half is the second program of x^2 + y^2 = 4).
            if (a.programOfSegment(sa) >= 0)
                a.selectProgram(a.programOfSegment(sa), false);
            if (b.programOfSegment(sb) >= 0)
                b.selectProgram(b.programOfSegment(sb), false);
            // The chord pairs in the order of u, then v, without the runs of u that miss
            // all of cb and the runs of v whose box u misses.
            for (size_t ru = 0; ru < ca.blocks.size(); ++ru) {
                if (!ca.blocks[ru].overlaps(cb.bounds))
                    continue;
                for (size_t cu = ru * block; cu < std::min((ru + 1) * block, ca.chords.size()); ++cu) {
                    const Chord &u = ca.chords[cu];
                    for (size_t rv = 0; rv < cb.blocks.size(); ++rv) {
                        if (!u.overlaps(cb.blocks[rv]))
                            continue;
                        for (size_t cv = rv * block; cv < std::min((rv + 1) * block, cb.chords.size()); ++cv)
                            searchChords(pa, u, pb, cb.chords[cv]);
                    }
                }
            }
        }
    }
    // A curve that stops on the other one (sqrt x at the origin, on x/4) crosses it at
    // its end, which no chord of its samples reaches beyond.
    const auto endsOn = [&](KwFunction5 &ending, KwFunction5 &other, bool endingIsA) {
        const int otherKind = other.functionKind();
        if (otherKind != KwFunctionKind::YOfX && otherKind != KwFunctionKind::XOfY)
            return;
        for (const KwVector &e : qAsConst(ending.curveEnds())) {
            if (!m_plane.containsPoint(e.x, e.y))
                continue;
            bool on = false;
            for (int k = 0; k < std::max(1, int(other.programs().size())) && !on; ++k) {
                if (!other.programs().isEmpty())
                    other.selectProgram(k, false);
                const double argument = otherKind == KwFunctionKind::YOfX ? e.x : e.y;
                const double value = other.evaluate(argument).y, meets = otherKind == KwFunctionKind::YOfX ? e.y : e.x;
                on = graphUsable(value) && std::fabs(value - meets) <= 1e-9 * std::max(1.0, std::fabs(meets));
            }
            if (!on)
                continue;
            bool known = false;
            for (const CrossingCandidate &c : qAsConst(found))
                known = known || (std::fabs(c.position.x - e.x) <= graphSameCrossing
                                  && std::fabs(c.position.y - e.y) <= graphSameCrossing);
            if (known)
                continue;
            // The sample of each curve nearest the crossing stands for where it lies.
            const auto nearestSample = [&e](const KwFunction5 &f) {
                return f.segments().isEmpty() ? 0 : graphNearestSample(f.segments().first().samples, e);
            };
            const int atEnding = nearestSample(ending), atOther = nearestSample(other);
            found.append({endingIsA ? atEnding : atOther, endingIsA ? atOther : atEnding, e});
        }
    };
    endsOn(a, b, true);
    endsOn(b, a, false);
    a.setCurrentProgram(programOfA);
    b.setCurrentProgram(programOfB);
    return found;
}

QVector<KwGraphScene::CrossingCandidate> KwGraphScene::crossingsAlongCurve(int i, int j)
{
    QVector<CrossingCandidate> found;
    const KwFunction5 &curve = regionRecord(i);
    const KwFunction5 &other = regionRecord(j);
    const int kind = curve.functionKind();
    // y = f(x) is met where y(s) - f(x(s)) is 0, x = f(y) where x(s) - f(y(s)) is.
    const bool overY = other.functionKind() == KwFunctionKind::XOfY;
    const double low = curve.domainLow(), high = curve.domainHigh();
    for (int sa = 0; sa < curve.segments().size(); ++sa) {
        const int branch = curve.programOfSegment(sa);
        // A parametric pair's segment belongs to its x program.
        if (branch < 0 || (kind == KwFunctionKind::Parametric && branch % 2 == 1))
            continue;
        const std::vector<KwFunctionSample> &samples = curve.segments().at(sa).samples;
        std::vector<double> arguments;
        for (const KwFunctionSample &sample : samples) {
            const double t = sample.markerValue;
            if (t >= low && t < high && (arguments.empty() || t > arguments.back()))
                arguments.push_back(t);
        }
        if (arguments.empty() || !(high > arguments.back()))
            continue;
        arguments.push_back(high);
        for (int sb = 0; sb < std::max(1, int(other.segments().size())); ++sb) {
            const int otherBranch = other.segments().isEmpty() ? 0 : other.programOfSegment(sb);
            if (otherBranch < 0)
                continue;
            double size = 1.0;
            const auto difference = [&](double t) {
                const KwCurveJet c = curve.curveJet(t, branch);
                if (!c.isDefined())
                    return KwJet{};
                const KwJet &along = overY ? c.y : c.x, &across = overY ? c.x : c.y;
                if (!other.domainContains(along.value))
                    return KwJet{};
                const KwCurveJet o = other.curveJet(along.value, otherBranch);
                const KwJet &f = overY ? o.x : o.y;
                if (!o.isDefined())
                    return KwJet{};
                size = std::max({size, std::fabs(across.value), std::fabs(f.value)});
                // d/ds f(u(s)) = f'(u) u', d2/ds2 = f''(u) u'^2 + f'(u) u''.
                return KwJet{across.value - f.value, across.first - f.first * along.first,
                             across.second - f.second * along.first * along.first - f.first * along.second};
            };
            const auto take = [&](double t) {
                const KwCurveJet c = curve.curveJet(t, branch);
                if (!c.isDefined() || !graphUsable(c.point()) || !m_plane.containsPoint(c.x.value, c.y.value))
                    return;
                const KwVector p = c.point();
                for (const CrossingCandidate &known : qAsConst(found))
                    if (std::fabs(known.position.x - p.x) <= graphSameCrossing
                        && std::fabs(known.position.y - p.y) <= graphSameCrossing)
                        return;
                const int atOther = other.segments().isEmpty() ? 0
                                                               : graphNearestSample(other.segments().at(sb).samples, p);
                found.append({graphNearestSample(samples, p), atOther, p});
            };
            KwCurveAnalysis analysis(difference);
            for (const KwCurveAnalysis::Feature &f : analysis.run(arguments))
                if (f.kind == KwCurveAnalysis::Kind::Root)
                    take(f.x);
            // An end of the curve on the other one meets it there (a closed curve at its
            // join), which no change of sign inside the domain shows.
            for (double t : {low, high}) {
                const KwJet d = difference(t);
                if (d.isDefined() && std::fabs(d.value) <= 1e-12 * size)
                    take(t);
            }
        }
    }
    return found;
}

namespace {

// The chords a polar or parametric curve draws inside its domain, between neighbouring
// samples of one branch (a parametric pair's x program), with their parameters.
struct DrawnChord
{
    int branch;
    int sample; // the index of the first end in its segment's samples
    KwVector from, to;
    double low, high; // the parameters at the two ends
    double left, right, bottom, top;
};

std::vector<DrawnChord> drawnChords(const KwFunction5 &f)
{
    std::vector<DrawnChord> chords;
    const int kind = f.functionKind();
    for (int segment = 0; segment < f.segments().size(); ++segment) {
        const int branch = f.programOfSegment(segment);
        if (branch < 0 || (kind == KwFunctionKind::Parametric && branch % 2 == 1))
            continue;
        const std::vector<KwFunctionSample> &samples = f.segments().at(segment).samples;
        const auto drawn = [&](const KwFunctionSample &s) {
            return s.defined && graphInDomain(f, kind, s.markerValue) && graphUsable(s.point());
        };
        for (size_t k = 0; k + 1 < samples.size(); ++k) {
            const KwFunctionSample &s0 = samples[k], &s1 = samples[k + 1];
            if (!drawn(s0) || !drawn(s1) || !(s1.markerValue > s0.markerValue))
                continue;
            chords.push_back({branch, int(k), s0.point(), s1.point(), s0.markerValue, s1.markerValue,
                              std::min(s0.x, s1.x), std::max(s0.x, s1.x), std::min(s0.y, s1.y),
                              std::max(s0.y, s1.y)});
        }
    }
    return chords;
}

// The boxes of runs of chords, to pass over the pairs of runs far apart at once.
struct ChordBlock
{
    size_t first, last;
    double left, right, bottom, top;
};

std::vector<ChordBlock> chordBlocks(const std::vector<DrawnChord> &chords, double margin)
{
    constexpr size_t size = 16;
    std::vector<ChordBlock> blocks;
    for (size_t first = 0; first < chords.size(); first += size) {
        ChordBlock b{first, std::min(chords.size(), first + size), HUGE_VAL, -HUGE_VAL, HUGE_VAL, -HUGE_VAL};
        for (size_t k = b.first; k < b.last; ++k) {
            b.left = std::min(b.left, chords[k].left - margin);
            b.right = std::max(b.right, chords[k].right + margin);
            b.bottom = std::min(b.bottom, chords[k].bottom - margin);
            b.top = std::max(b.top, chords[k].top + margin);
        }
        blocks.push_back(b);
    }
    return blocks;
}

template <typename Box, typename Other>
bool boxesMeet(const Box &p, const Other &q, double margin)
{
    return p.left - margin <= q.right && q.left - margin <= p.right && p.bottom - margin <= q.top
           && q.bottom - margin <= p.top;
}

// Where the curves a (at s) and b (at u) reach one point, by Gauss-Newton steps on
// A(s) - B(u) from the two starts, each parameter kept inside its interval: the steps go
// on where the two tangents are parallel (a touch), as Newton's do beside a double root,
// the distance falling with the square of the parameters' error. The distance left
// between the two points, with their parameters in s and u.
double meetingOf(const KwFunction5 &a, int branchA, double lowA, double highA, const KwFunction5 &b, int branchB,
                 double lowB, double highB, double &s, double &u)
{
    double distance = HUGE_VAL;
    for (int step = 0; step < 80; ++step) {
        const KwCurveJet p = a.curveJet(s, branchA), q = b.curveJet(u, branchB);
        if (!p.isDefined() || !q.isDefined())
            return HUGE_VAL;
        const double fx = p.x.value - q.x.value, fy = p.y.value - q.y.value;
        distance = std::hypot(fx, fy);
        const double size = std::max({1.0, std::fabs(p.x.value), std::fabs(p.y.value)});
        if (distance <= 4 * std::numeric_limits<double>::epsilon() * size)
            break;
        // J = [A' -B']; (J^T J + l I) d = -J^T F, l a trillionth of J^T J: the step of
        // Newton where the tangents cross, and along the common normal where they are
        // parallel.
        const double ax = p.x.first, ay = p.y.first, bx = -q.x.first, by = -q.y.first;
        double m11 = ax * ax + ay * ay, m12 = ax * bx + ay * by, m22 = bx * bx + by * by;
        const double damping = 1e-12 * (m11 + m22);
        m11 += damping;
        m22 += damping;
        const double g1 = -(ax * fx + ay * fy), g2 = -(bx * fx + by * fy);
        const double det = m11 * m22 - m12 * m12;
        if (!(det > 0) || !std::isfinite(det))
            return HUGE_VAL;
        const double ds = (m22 * g1 - m12 * g2) / det, du = (m11 * g2 - m12 * g1) / det;
        const double nextS = std::max(lowA, std::min(highA, s + ds));
        const double nextU = std::max(lowB, std::min(highB, u + du));
        const bool settled = nextS == s && nextU == u;
        s = nextS;
        u = nextU;
        if (settled)
            break;
    }
    const KwCurveJet p = a.curveJet(s, branchA), q = b.curveJet(u, branchB);
    return p.isDefined() && q.isDefined() ? std::hypot(p.x.value - q.x.value, p.y.value - q.y.value) : HUGE_VAL;
}

// Where the curves a and b touch, from s and u beside the place: the root of the slope
// of a's signed distance from b, g'(s) = A' . N at the foot of the perpendicular on b
// (its unit normal N, tangent T, curvature k), by Newton's steps with
// g''(s) = A'' . N - k |B'| (A' . T) du/ds and du/ds = (A' . B') / (|B'|^2 - (A - B) . B''):
// a simple root, so the place comes to the last digit, where the distance itself, with its
// double root, holds only half of them. Each parameter is kept inside its interval.
bool touchOf(const KwFunction5 &a, int branchA, double lowA, double highA, const KwFunction5 &b, int branchB,
             double lowB, double highB, double &s, double &u)
{
    const auto footFrom = [&](const KwVector &p) {
        for (int step = 0; step < 40; ++step) {
            const KwCurveJet q = b.curveJet(u, branchB);
            if (!q.isDefined())
                return false;
            const double ex = q.x.value - p.x, ey = q.y.value - p.y;
            const double slope = ex * q.x.first + ey * q.y.first;
            const double bend = q.x.first * q.x.first + q.y.first * q.y.first + ex * q.x.second + ey * q.y.second;
            if (!(bend > 0) || !std::isfinite(slope))
                return false;
            const double next = std::max(lowB, std::min(highB, u - slope / bend));
            const bool settled = std::fabs(next - u) <= 4 * std::numeric_limits<double>::epsilon() * std::max(1.0, std::fabs(u));
            u = next;
            if (settled)
                break;
        }
        return true;
    };
    bool settled = false;
    for (int step = 0; step < 40 && !settled; ++step) {
        const KwCurveJet p = a.curveJet(s, branchA);
        if (!p.isDefined() || !footFrom(p.point()))
            return false;
        const KwCurveJet q = b.curveJet(u, branchB);
        const double bx = q.x.first, by = q.y.first, speed = std::hypot(bx, by);
        if (!q.isDefined() || !(speed > 0) || !std::isfinite(speed))
            return false;
        const double nx = -by / speed, ny = bx / speed;
        const double ex = p.x.value - q.x.value, ey = p.y.value - q.y.value;
        const double curvature = (bx * q.y.second - by * q.x.second) / (speed * speed * speed);
        const double along = (p.x.first * bx + p.y.first * by) / speed;
        const double bend = speed * speed - (ex * q.x.second + ey * q.y.second);
        const double slope = p.x.first * nx + p.y.first * ny;
        const double second = p.x.second * nx + p.y.second * ny - curvature * speed * along * (along * speed / bend);
        if (!(second != 0) || !std::isfinite(second) || !(bend != 0))
            return false;
        const double next = std::max(lowA, std::min(highA, s - slope / second));
        settled = std::fabs(next - s) <= 4 * std::numeric_limits<double>::epsilon() * std::max(1.0, std::fabs(s));
        s = next;
    }
    const KwCurveJet p = a.curveJet(s, branchA);
    return settled && p.isDefined() && footFrom(p.point());
}

} // namespace

QVector<KwGraphScene::CrossingCandidate> KwGraphScene::crossingsOfCurves(int i, int j)
{
    QVector<CrossingCandidate> found;
    const KwFunction5 &a = regionRecord(i);
    const KwFunction5 &b = regionRecord(j);
    const std::vector<DrawnChord> chordsOfA = drawnChords(a), chordsOfB = drawnChords(b);
    if (chordsOfA.empty() || chordsOfB.empty())
        return found;
    // Chords within a chord's length of each other may hold a place where the curves
    // meet: crossing, their chords cross; touching, the curves bow apart by less than
    // that between their samples.
    double margin = 0;
    for (const std::vector<DrawnChord> *chords : {&chordsOfA, &chordsOfB})
        for (const DrawnChord &c : *chords)
            margin = std::max(margin, std::hypot(c.to.x - c.from.x, c.to.y - c.from.y));
    const std::vector<ChordBlock> blocksOfA = chordBlocks(chordsOfA, 0), blocksOfB = chordBlocks(chordsOfB, 0);
    const double slackA = 1e-9 * std::max(1.0, std::fabs(a.domainHigh() - a.domainLow()));
    const double slackB = 1e-9 * std::max(1.0, std::fabs(b.domainHigh() - b.domainLow()));
    // A place is where the points come together to the rounding of their values. Where
    // two curves touch, it is sure along them to about the square root of the rounding
    // only: what lies that close to a place found is that place.
    constexpr double onBoth = 1e-9, samePlace = 1e-7;
    for (const ChordBlock &ba : blocksOfA) {
        for (const ChordBlock &bb : blocksOfB) {
            if (!boxesMeet(ba, bb, margin))
                continue;
            for (size_t ka = ba.first; ka < ba.last; ++ka) {
                const DrawnChord &ca = chordsOfA[ka];
                for (size_t kb = bb.first; kb < bb.last; ++kb) {
                    const DrawnChord &cb = chordsOfB[kb];
                    if (!boxesMeet(ca, cb, margin))
                        continue;
                    // From the chords' middles, within a chord's run on either side.
                    const double runA = ca.high - ca.low, runB = cb.high - cb.low;
                    double s = (ca.low + ca.high) / 2, u = (cb.low + cb.high) / 2;
                    const double lowS = std::max(a.domainLow() - slackA, ca.low - runA);
                    const double highS = std::min(a.domainHigh() + slackA, ca.high + runA);
                    const double lowU = std::max(b.domainLow() - slackB, cb.low - runB);
                    const double highU = std::min(b.domainHigh() + slackB, cb.high + runB);
                    double distance = meetingOf(a, ca.branch, lowS, highS, b, cb.branch, lowU, highU, s, u);
                    KwCurveJet at = a.curveJet(s, ca.branch);
                    if (!at.isDefined())
                        continue;
                    double size = std::max({1.0, std::fabs(at.x.value), std::fabs(at.y.value)});
                    if (!(distance <= onBoth * size))
                        continue;
                    // Where the tangents are parallel the curves touch, and the steps
                    // stop short of the place: it is placed on the slope of their
                    // distance and stands where the curves still meet there; a touch
                    // outside the chords' reach (the steps held at the edge of their
                    // intervals) is found from the chords beside it.
                    const KwCurveJet other = b.curveJet(u, cb.branch);
                    const double cross = at.x.first * other.y.first - at.y.first * other.x.first;
                    const double speeds = std::hypot(at.x.first, at.y.first) * std::hypot(other.x.first, other.y.first);
                    if (!(std::fabs(cross) > 1e-4 * speeds)) {
                        double ts = s, tu = u;
                        const bool settled = touchOf(a, ca.branch, lowS, highS, b, cb.branch, lowU, highU, ts, tu);
                        const auto held = [](double t, double low, double high, double domainLow, double domainHigh) {
                            return (t <= low && low > domainLow) || (t >= high && high < domainHigh);
                        };
                        const KwCurveJet p = a.curveJet(ts, ca.branch), q = b.curveJet(tu, cb.branch);
                        if (!settled || held(ts, lowS, highS, a.domainLow() - slackA, a.domainHigh() + slackA)
                            || held(tu, lowU, highU, b.domainLow() - slackB, b.domainHigh() + slackB)
                            || !p.isDefined() || !q.isDefined()
                            || !(std::hypot(p.x.value - q.x.value, p.y.value - q.y.value) <= onBoth * size))
                            continue;
                        s = ts;
                        at = p;
                    }
                    const KwVector p = at.point();
                    size = std::max({1.0, std::fabs(p.x), std::fabs(p.y)});
                    if (!graphUsable(p) || !m_plane.containsPoint(p.x, p.y))
                        continue;
                    bool known = false;
                    for (const CrossingCandidate &c : qAsConst(found))
                        known = known || std::hypot(c.position.x - p.x, c.position.y - p.y) <= samePlace * size;
                    if (!known)
                        found.append({ca.sample, cb.sample, p});
                }
            }
        }
    }
    return found;
}

bool KwGraphScene::crossingCandidate(int i, int j, const KwVector &estimate, const KwVector &chordPoint,
                                      bool atEdge, KwVector &position)
{
    KwFunction5 &a = regionRecord(i);
    KwFunction5 &b = regionRecord(j);
    // Explicit curves are refined on their difference; any other pair (or a refinement
    // that does not settle) keeps the crossing of the two sample chords, never the
    // search's failure marker.
    KwVector p = chordPoint;
    bool refinedHere = false;
    const int ka = a.functionKind(), kb = b.functionKind();
    if ((ka == 1 || ka == 2) && (kb == 1 || kb == 2) && !(ka == 2 && kb == 2)) {
        const KwVector refined = a.intersectionNear(b, estimate.x, estimate.y);
        const double tolerance = 10.0 * std::max(std::fabs(m_plane.toWorld(QPointF(1, 0), false).x
                                                           - m_plane.toWorld(QPointF(0, 0), false).x),
                                                 1e-12);
        if (graphUsable(refined) && std::fabs(refined.x - chordPoint.x) <= tolerance
            && std::fabs(refined.y - chordPoint.y) <= 10.0 * tolerance + std::fabs(chordPoint.y) * 1e-6) {
            p = refined;
            refinedHere = true;
        }
    }
    // Where a curve leaves the view its chord may jump (an asymptote): only a crossing
    // the refinement finds on both curves, inside the plotted range, stands.
    if (atEdge && (!refinedHere || !m_plane.containsPoint(p.x, p.y)))
        return false;
    position = p;
    return true;
}

void KwGraphScene::addCrossing(int i, int j, const CrossingCandidate &candidate)
{
    if (m_view.m_intersections.size() >= maxIntersections)
        return;
    KwFunction5 &a = regionRecord(i);
    KwFunction5 &b = regionRecord(j);
    const KwVector &p = candidate.position;
    for (const KwPointOfInterest &q : qAsConst(m_view.m_intersections)) {
        if (std::fabs(q.position.x - p.x) <= graphSameCrossing && std::fabs(q.position.y - p.y) <= graphSameCrossing)
            return;
    }
    KwPointOfInterest point;
    point.type = 8;
    point.fn = i;
    point.fn2 = j;
    point.segmentIndex = -1;
    point.id = m_view.m_intersections.size();
    point.onEquation = a.relation() == KwItem::Equals || b.relation() == KwItem::Equals;
    point.boundaryCount = int(isBoundaryRecord(i)) + int(isBoundaryRecord(j));
    point.position = p;
    point.screenPoint = m_plane.toScreen(p).toQPointF();
    m_view.m_intersections.append(point);
    KwPointOfInterest first = point;
    first.segmentIndex = candidate.segmentI;
    a.crossings().append(first);
    KwPointOfInterest second = point;
    second.fn = j;
    second.fn2 = i;
    second.segmentIndex = candidate.segmentJ;
    b.crossings().append(second);
}

void KwGraphScene::applyStyleFrom(const KwOptionGraph4 &source)
{
    m_options.setFrAgree(source.frAgree());
    m_options.setFrDivisions(source.frDivisions());
    m_options.setReplacePlusMinusOnDisplay(source.replacePlusMinusOnDisplay());
    m_options.setRightClickOnAxes(source.rightClickOnAxes());
    m_options.setTypeToEnter(source.typeToEnter());
    m_options.setFindExactValues(source.findExactValues());
    m_options.setJoinDomainJumps(source.joinDomainJumps());
    m_options.setForce3DAxes(source.force3DAxes());
    m_options.setHideAll(source.hideAll());
    for (int i = 0; i < KwOptionGraph4::FunctionCount; ++i) {
        KwOptionFunction4 &to = m_options.functionOptions[i];
        const KwOptionFunction4 &from = source.functionOptions[i];
        to.setEndCircleSize(from.endCircleSize());
        to.setVectorArrowSize(from.vectorArrowSize());
        to.setOutOfRangeArrowSize(from.outOfRangeArrowSize());
        to.setPointDiscontinuitySize(from.pointDiscontinuitySize());
        to.setUkPolar(from.ukPolar());
    }
    const KwOptionFunction4 &first = source.functionOptions[0];
    for (KwFunction5 &f : m_functions) {
        f.options().setEndCircleSize(first.endCircleSize());
        f.options().setVectorArrowSize(first.vectorArrowSize());
        f.options().setOutOfRangeArrowSize(first.outOfRangeArrowSize());
        f.options().setPointDiscontinuitySize(first.pointDiscontinuitySize());
        f.options().setUkPolar(first.ukPolar());
    }
    m_options.plane().setShowOriginRadius(source.plane().showOriginRadius());
    m_options.plane().setKeyZoomRatio(source.plane().keyZoomRatio());
    m_options.plane().setFillBackground(source.plane().fillBackground());
    m_options.plane().setBackgroundColor(source.plane().backgroundColor());
    auto axisStyle = [](const KwOptionAxis5 &from, KwOptionAxis5 &to) {
        to.setBreakWidth(from.breakWidth());
        to.setBreakHeight(from.breakHeight());
        to.setTickStyle(from.tickStyle());
        to.setAxisPipSize(from.axisPipSize());
        to.setArrowSize(from.arrowSize());
        to.setExpandScaleForArrows(from.expandScaleForArrows());
        to.setLargeGrid(from.largeGrid());
        to.setRestrictGraphToGrid(from.restrictGraphToGrid());
        to.setBlankUnderScale(from.blankUnderScale());
    };
    axisStyle(source.plane().xOpt(), m_options.plane().xOpt());
    axisStyle(source.plane().yOpt(), m_options.plane().yOpt());
}

QVector<int> KwGraphScene::evaluateFunctionsAt(double x)
{
    QVector<double> values;
    QVector<int> order;
    for (int i = 0; i < m_functions.size(); ++i) {
        values.append(m_functions[i].valueForOrdering(x));
        order.append(i);
    }
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const bool aNone = values[a] == graphNoValue, bNone = values[b] == graphNoValue;
        if (aNone != bNone)
            return bNone;
        return !aNone && values[a] < values[b];
    });
    return order;
}
