#include "stats/graphs/kwstatsgraphplane.h"

#include "stats/data/kwstatdata3.h"
#include "stats/graphs/kwgraphdigest.h"
#include "stats/graphs/kwstatgraphpicture.h"
#include "stats/graphs/kwsgchorizontalhistogram.h"

#include "graph/plane/kwhitregionset.h"

#include "foundation/number/kwnumberconversion.h"
#include "foundation/units/kwdisplaymetrics.h"

#include <QtCore/QDataStream>
#include <QtCore/QItemSelectionModel>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

namespace {

// Automatic box plots of the orientation stack along their level axis from the axis's
// largest value: slot c wide, the first at level m.
// Returns the axis end that holds the boxes placed.
double placeAutomaticBoxes(const KwStatData3 *data, KwSGraphExtents *e, double axisMax,
                           KwStatGraphKind::Orientation boxes)
{
    static_assert(KwSGraphExtents::dataSetCount == KwOptionStat3::DataSetCount, "one place per data set");
    const double a = axisMax == -emptyValue ? 0.0 : axisMax;
    double c = 1.0;
    double b = -1.0;
    if (a != 0.0) {
        c = std::floor(a / 10.0) + 1.0;
        b = 0.0;
    }
    double m = (std::floor((a + b) / c) + 2.0) * c;
    for (int i = 0; i < KwOptionStat3::DataSetCount; ++i) {
        const KwOptionDataSet &set = data->options().dataSet(i);
        const KwStatGraphKind *kind = set.graphKind();
        if (!set.isComplete() || !kind || kind->levels != KwStatGraphKind::Levels::Boxes
            || kind->orientation != boxes || !set.autoBoxplot())
            continue;
        axisMax = m;
        e->setBoxLevel(i, m - c * 0.5);
        e->setBoxWidth(i, c * 0.8);
        m += c;
    }
    return axisMax;
}

} // namespace

KwStatsGraphPlane::KwStatsGraphPlane()
{
    m_extents.reset();
}

KwStatsGraphPlane::~KwStatsGraphPlane() = default;

void KwStatsGraphPlane::rangeTexts(const KwSGraphExtents &e, QString &xMin, QString &xMax,
                                   QString &yMin, QString &yMax) const
{
    const KwOptionPlane5 &p = m_data->options().plane();
    xMax = p.xOpt().autoMax() ? numberToText(e.xMax(), -1) : p.xOpt().max();
    yMax = p.yOpt().autoMax() ? numberToText(e.yMax(), -1) : p.yOpt().max();
    xMin = p.xOpt().autoMin() ? numberToText(e.xMin(), -1) : p.xOpt().min();
    yMin = p.yOpt().autoMin() ? numberToText(e.yMin(), -1) : p.yOpt().min();
}

void KwStatsGraphPlane::layoutPlane(const QRect &area, const KwOptionPlane5 &o, QPainter *painter,
                                    KwHitRegionSet *regions)
{
    int rounds = 0;
    while (m_plane.layoutWithOptions(area, &o, painter, regions) && ++rounds < 5) {
    }
}

void KwStatsGraphPlane::layOutPlaneFor(const QRect &area, const KwOptionPlane5 &o, QPainter *measuring,
                                       KwHitRegionSet *regions)
{
    const KwPainterState before = KwPainterState::of(measuring);
    layoutPlane(area, o, measuring, regions);
    m_plane.setUpAxesForDrawing(false);
    const KwPainterState after = KwPainterState::of(measuring);
    m_afterPlane.font = after.font();
    m_afterPlane.pen = after.pen();
    m_afterPlane.brush = after.brush();
    m_afterPlane.setsFont = after.font() != before.font() || after.font().key() != before.font().key();
    m_afterPlane.setsPen = after.pen() != before.pen();
    m_afterPlane.setsBrush = after.brush() != before.brush();
}

void KwStatsGraphPlane::PlaneInk::setOn(QPainter *painter) const
{
    if (setsFont)
        painter->setFont(font);
    if (setsPen)
        painter->setPen(pen);
    if (setsBrush)
        painter->setBrush(brush);
}

void KwStatsGraphPlane::hideLevelAxis()
{
    for (const KwOptionDataSet &set : m_options.dataSets()) {
        const KwStatGraphKind *kind = set.graphKind();
        if (!kind || kind->levels == KwStatGraphKind::Levels::None)
            return;
    }
    // Every set is of a kind on levels, so the first complete one has a row.
    const KwStatGraphKind::Orientation levels = m_options.firstCompleteDataSet().graphKind()->orientation;
    KwOptionAxis5 *axis = nullptr;
    if (levels == KwStatGraphKind::Orientation::Horizontal) {
        axis = &m_options.plane().yOpt();
        m_options.plane().setShowOriginStyle(2);
    } else if (levels == KwStatGraphKind::Orientation::Vertical) {
        axis = &m_options.plane().xOpt();
        m_options.plane().setShowOriginStyle(3);
    }
    if (!axis)
        return;
    axis->setShowAxis(false);
    axis->setShowTicks(false);
    axis->setShowScale(false);
    axis->setNotateEnd({});
}

void KwStatsGraphPlane::layOut(QPainter *measuring, const QRect &areaIn, KwHitRegionSet *givenRegions,
                               bool unscaleFonts)
{
    KwHitRegionSet own;
    KwHitRegionSet *regions = givenRegions ? givenRegions : &own;
    clearRegions(regions);
    m_laidOut = false;
    if (!m_data || !measuring)
        return;
    const KwStatData3 *data = m_data;

    // Components are made and measure their data only when the data, the options or what
    // was prepared of the data changed since the last layout; otherwise the last
    // measurement stands. A component reaches its prepared set only through the pointer
    // given here at every layout: the preparation replaces a set's contents (and frees
    // what they held) whenever the set's columns change.
    KwSGraphPreparation &prepared = currentPreparation();
    const quint64 key = measurementKey(prepared);
    for (int i = 0; i < KwOptionStat3::DataSetCount; ++i) {
        if (m_components[size_t(i)])
            m_components[size_t(i)]->setPrepared(&prepared.set(i));
    }
    if (!m_measured || key != m_measuredKey) {
        m_extents.reset();
        resetExtents(&m_extents);
        m_combined.clear();
        for (int i = 0; i < KwOptionStat3::DataSetCount; ++i) {
            // A set without its columns measures and draws nothing: it gets no component.
            const KwOptionDataSet &set = data->options().dataSet(i);
            m_components[size_t(i)] =
                    KwSGraphComponent::measurable(set) ? createStatComponent(set.graphType()) : nullptr;
            KwSGraphComponent *component = m_components[size_t(i)].get();
            if (!component)
                continue;
            component->setPrepared(&prepared.set(i));
            component->findExtents(i, data, &m_extents);
            m_combined.insert(m_combined.end(), component->xValues().begin(), component->xValues().end());
        }
        finishExtents(&m_extents);
        // The automatic box levels are part of the measured extents; measuring leaves what
        // the key digests as it was.
        m_measuredExtents = m_extents;
        m_measuredKey = key;
        m_measured = true;
        ++m_measurements;
    } else {
        m_extents = m_measuredExtents;
    }
    const std::vector<double> &combined = m_combined;

    QString xMin, xMax, yMin, yMax;
    rangeTexts(m_extents, xMin, xMax, yMin, yMax);
    m_options.assign(data->options());
    // The plane's marks (arrows, breaks, gaps) grow with the graph's drawing scale.
    m_options.plane().setSizeFactor(m_options.drawingScale());
    hideLevelAxis();
    if (unscaleFonts && screenScaleRatio > 0.0)
        m_options.plane().scaleFonts(1.0 / screenScaleRatio);
    m_options.plane().setRange(xMin, xMax, yMin, yMax);

    // The view records the same decision (showsCategoryAxis) on the data as it prepares.
    m_options.setCategoryAxisShown(false);
    if (usesLabelAxes()) {
        std::vector<double> values = combined;
        std::sort(values.begin(), values.end());
        values.erase(std::unique(values.begin(), values.end()), values.end());
        QStringList labels;
        QStringList valueTexts;
        for (double v : values) {
            labels.append(numberToText(v, -1));
            valueTexts.append(numberToText(v, -1));
        }
        applyCategoryLabels(&m_extents, &m_options, labels, valueTexts);
    }
    for (auto &component : m_components) {
        if (!component)
            continue;
        if (component->xValues() != combined)
            component->setXValues(combined);
        component->setCategoryAxisShown(m_options.categoryAxisShown());
    }

    m_areaIn = areaIn;
    m_unscaledFonts = unscaleFonts;
    m_plotArea = areaIn;
    const QRect title = drawTitle(measuring, m_plotArea).normalized();
    const QRect legend = drawLegend(measuring, m_plotArea).normalized();
    regions->setFixedRect(0, title);
    regions->setFixedRect(1, legend);
    layOutPlaneFor(m_plotArea, m_options.plane(), measuring, regions);
    m_layoutKey = layoutKey(areaIn);
    m_laidOutRegions = *regions;
    m_laidOut = true;
}

void KwStatsGraphPlane::paint(QPainter *painter, const QRect &, KwHitRegionSet *regions, Canvas canvasKind) const
{
    if (regions)
        *regions = m_laidOutRegions;
    if (!m_data || !painter || !m_laidOut)
        return;
    const KwStatData3 *data = m_data;
    const auto component = [this](int i) -> const KwSGraphComponent * { return m_components[size_t(i)].get(); };
    const Drawings drawings = startDrawings();
    const auto drawing = [&drawings](int i) { return drawings[size_t(i)].get(); };
    // The stacked components stack on the categories' running totals: those of this
    // paint, from the measured extents.
    KwSGraphExtents running = m_extents;
    // The layout's paint draws only what records regions: the marks.
    const bool marksOnly = canvasKind == Canvas::Layout;

    // Over a kept picture, a graph whose components all build their line passes is drawn
    // again only where its items changed; other graphs draw over the picture emptied.
    QImage *canvas = nullptr;
    if ((canvasKind == Canvas::Picture || canvasKind == Canvas::Kept) && painter->device()
        && painter->device()->devType() == QInternal::Image)
        canvas = static_cast<QImage *>(painter->device());
    bool lists = true;
    for (const auto &component : m_components)
        lists = lists && (!component || component->buildsLines());
    if (canvas && canvasKind == Canvas::Kept && !lists)
        canvas->fill(Qt::transparent);
    if (!lists)
        canvas = nullptr;

    // The title, the legend and the background are drawn again only when something they
    // are drawn from changed: otherwise the picture starts with their last pixels, and the
    // painter is left as drawing them left it.
    const quint64 layout = canvas ? m_layoutKey : 0;
    const quint64 base = canvas ? baseKey(layout, painter, m_unscaledFonts) : 0;
    // The layout's paint, which records the regions, leaves the kept drawing's lists as
    // they are for the next drawing over the kept picture.
    QPainter *target = canvasKind == Canvas::Layout
            ? painter
            : m_partialPicture.begin(painter, canvas, canvasKind == Canvas::Kept, base);
    const bool ownPicture = target != painter;
    // The partial picture keeps its base under the key of the last one drawn here.
    const bool baseKept = ownPicture && m_partialPicture.baseKept();
    Q_ASSERT(!baseKept || m_base.key == base);

    const QRect area = m_plotArea;
    if (baseKept) {
        m_base.afterBackground.setOn(target);
    } else if (!marksOnly) {
        QRect titled = m_areaIn;
        drawTitle(target, titled);
        drawLegend(target, titled);
        if (ownPicture) {
            m_base.key = 0;
            m_base.afterLegend = KwPainterState::of(target);
        }
        m_afterPlane.setOn(target);
        m_plane.drawBackground(target);
        // The picture so far (title, legend, background) and the layout as last time: the
        // fills and axes over them paint as last time too.
        if (ownPicture) {
            m_partialPicture.baseDrawn(layout);
            m_base.afterBackground = KwPainterState::of(target);
            m_base.key = base;
        }
    }

    const auto drawn = [this](int i) { return drawsSet(i); };
    const auto cover = [&] { coverLines(target, running, drawings); };
    // A set that could not be drawn says why, once, inside the plane.
    int problem = -1;
    for (int i = KwOptionStat3::DataSetCount - 1; i >= 0; --i) {
        if (component(i) && drawn(i) && !component(i)->problem().isEmpty())
            problem = i;
    }
    const auto drawProblem = [&] {
        if (problem < 0 || marksOnly)
            return;
        target->save();
        target->setPen(Qt::black);
        target->drawText(area.adjusted(40, 20, -20, -10), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                         component(problem)->problem());
        target->restore();
    };

    if (ownPicture) {
        // Both passes are built first, so that the tiles where they changed are known
        // before either is painted.
        const KwOptionStat3 &o = data->options();
        for (int i = 0; i < KwOptionStat3::DataSetCount; ++i) {
            if (component(i) && drawn(i))
                component(i)->buildFills(i, &m_plane, data, &running, regions, m_partialPicture.fillList(i),
                                         drawing(i));
        }
        running.clearCategoryTotals();
        cover();
        const quint64 lines = linesKey(layout, target);
        for (int i = 0; i < KwOptionStat3::DataSetCount; ++i) {
            // A list taken again records no regions: a drawing that records them builds it.
            if (!component(i) || !drawn(i) || (!regions && m_partialPicture.reuseList(i, setLinesKey(i, lines))))
                continue;
            component(i)->buildLines(i, &m_plane, data, &running, regions, m_partialPicture.list(i), drawing(i));
        }
        m_partialPicture.playFills(o, problem < 0);
        m_plane.drawAxes(target, false, false);
        m_partialPicture.playLists(o, problem < 0);
        drawProblem();
        m_partialPicture.end();
        return;
    }

    for (int i = 0; i < KwOptionStat3::DataSetCount; ++i) {
        if (component(i) && drawn(i))
            component(i)->drawFill(target, i, &m_plane, data, &running, regions, drawing(i));
    }
    if (!marksOnly)
        m_plane.drawAxes(target, false, false);
    running.clearCategoryTotals();
    cover();
    for (int i = 0; i < KwOptionStat3::DataSetCount; ++i) {
        if (component(i) && drawn(i))
            component(i)->drawLines(target, i, &m_plane, data, &running, regions, drawing(i));
    }
    drawProblem();
}

KwStatsGraphPlane::Drawings KwStatsGraphPlane::startDrawings() const
{
    // The components paint as the layout left them; what one of their passes hands the
    // next in a drawing (the bars placed, the bands left visible) is in its drawing.
    Drawings drawings;
    for (int i = 0; i < KwOptionStat3::DataSetCount; ++i) {
        if (const KwSGraphComponent *component = m_components[size_t(i)].get())
            drawings[size_t(i)] = component->startDrawing();
    }
    return drawings;
}

bool KwStatsGraphPlane::drawsSet(int i) const
{
    const KwOptionDataSet &set = m_data->options().dataSet(i);
    return m_components[size_t(i)] && set.isComplete() && !set.isIgnored() && !set.isHidden();
}

void KwStatsGraphPlane::coverLines(const QPainter *target, KwSGraphExtents &running, const Drawings &drawings) const
{
    // What a later set paints over opaquely is left out of the sets below it, when
    // opaque paint on this painter replaces what lies under it.
    if (target->opacity() != 1.0 || target->compositionMode() != QPainter::CompositionMode_SourceOver)
        return;
    KwLineCover lines;
    for (int i = KwOptionStat3::DataSetCount - 1; i >= 0; --i) {
        if (drawsSet(i))
            m_components[size_t(i)]->coverLines(i, &m_plane, m_data, &running, &lines, drawings[size_t(i)].get());
    }
}

void KwStatsGraphPlane::layOutMarks(QPainter *measuring, const QRect &area, KwHitRegionSet *regions)
{
    using Inputs = KwSGraphComponent::MarkInputs;
    bool keyed = true;
    for (const auto &component : m_components)
        keyed = keyed && (!component || (component->buildsLines() && component->markInputs() != Inputs::Unknown));
    if (!keyed || !m_data || !measuring || !m_laidOut || !regions) {
        KwStatGraphBase::layOutMarks(measuring, area, regions);
        return;
    }
    *regions = m_laidOutRegions;
    // Each set's key; a set standing on the ones before it carries theirs.
    const quint64 lines = linesKey(m_layoutKey, measuring);
    quint64 placement = 0;
    KwGraphDigest below;
    std::array<quint64, KwOptionStat3::DataSetCount> keys = {};
    // The last set recorded anew that stands on the sets before it.
    int lastStanding = -1;
    for (int i = 0; i < KwOptionStat3::DataSetCount; ++i) {
        if (!drawsSet(i))
            continue;
        const KwSGraphComponent &component = *m_components[size_t(i)];
        const Inputs inputs = component.markInputs();
        // Columns left assigned from another graph type are not read.
        const quint64 own = setColumnsKey(i, m_data->options().dataSet(i).variableCount());
        const quint64 beneath = below.hash();
        below.word(own);
        if (inputs == Inputs::None)
            continue;
        KwGraphDigest d;
        d.word(lines);
        d.word(own);
        if (inputs == Inputs::Categories || inputs == Inputs::SetsBelow) {
            if (placement == 0)
                placement = placementKey();
            d.word(placement);
            d.value(component.markSeries());
        }
        if (inputs == Inputs::SetsBelow)
            d.word(beneath);
        keys[size_t(i)] = d.hash() == 0 ? 1 : d.hash();
        if (inputs == Inputs::SetsBelow && keys[size_t(i)] != m_markRegions[size_t(i)].key)
            lastStanding = i;
    }
    // The sets' regions in data-set order; the sets before one recorded anew that stands
    // on them advance the running totals as their fill passes do.
    KwSGraphExtents running = m_extents;
    for (int i = 0; i < KwOptionStat3::DataSetCount; ++i) {
        if (!drawsSet(i))
            continue;
        const KwSGraphComponent &component = *m_components[size_t(i)];
        MarkRegions &kept = m_markRegions[size_t(i)];
        const quint64 key = keys[size_t(i)];
        if (key == 0 || key == kept.key) {
            // A component that records no regions leaves none of an earlier one's.
            if (key == 0)
                kept = MarkRegions();
            regions->addRegionRecs(kept.records);
            if (i < lastStanding && component.addsToTotals())
                component.recordRegions(i, &m_plane, m_data, &running, nullptr);
            continue;
        }
        const size_t first = regions->regionRecs().size();
        component.recordRegions(i, &m_plane, m_data, &running, regions);
        kept.key = key;
        kept.records.assign(regions->regionRecs().begin() + long(first), regions->regionRecs().end());
    }
}

quint64 KwStatsGraphPlane::layoutKey(const QRect &area) const
{
    KwGraphDigest d;
    d.options(m_options);
    for (int v : {area.x(), area.y(), area.width(), area.height()})
        d.value(v);
    for (double v : {m_extents.xMin(), m_extents.xMax(), m_extents.yMin(), m_extents.yMax()})
        d.value(v);
    // Category axes are labelled from lists the stream leaves out.
    d.value(m_options.categoryAxisShown());
    for (const KwOptionAxis5 *axis : {&m_options.plane().xOpt(), &m_options.plane().yOpt()}) {
        for (const QStringList *labels : {&axis->categoryLabels(), &axis->categoryLabelsExtra()}) {
            d.value(labels->size());
            for (const QString &label : *labels) {
                d.value(label.size());
                d.add(reinterpret_cast<const char *>(label.utf16()), label.size() * 2);
            }
        }
    }
    return d.hash();
}

quint64 KwStatsGraphPlane::baseKey(quint64 layout, const QPainter *painter, bool unscaleFonts) const
{
    KwGraphDigest d;
    d.word(layout);
    d.word(KwStatGraphPicture::dataKey(*m_data, false, false));
    d.value(m_data->options().drawingScale());
    d.value(unscaleFonts);
    const QTransform t = painter->transform();
    for (double v : {t.m11(), t.m12(), t.m13(), t.m21(), t.m22(), t.m23(), t.m31(), t.m32(), t.m33(),
                     painter->opacity(), painter->pen().widthF()})
        d.value(v);
    const QPen pen = painter->pen();
    for (int v : {int(painter->renderHints()), int(painter->layoutDirection()), int(painter->backgroundMode()),
                  int(painter->compositionMode()), int(pen.style()), int(pen.capStyle()), int(pen.joinStyle()),
                  int(pen.isCosmetic()), int(pen.brush().style()), int(painter->brush().style()),
                  int(painter->background().style())})
        d.value(v);
    for (const QColor &colour : {pen.color(), painter->brush().color(), painter->background().color()})
        d.word(colour.rgba64());
    const QString font = painter->font().key();
    d.add(reinterpret_cast<const char *>(font.utf16()), font.size() * 2);
    if (const QPaintDevice *device = painter->device()) {
        for (int v : {device->devType(), device->width(), device->height(), device->logicalDpiX(),
                      device->logicalDpiY(), device->physicalDpiX(), device->physicalDpiY()})
            d.value(v);
        d.value(device->devicePixelRatioF());
    }
    return d.hash() == 0 ? 1 : d.hash();
}

bool KwStatsGraphPlane::containsPoint(double x, double y) const
{
    return m_plane.containsPoint(x, y);
}

KwPointOfInterest KwStatsGraphPlane::pointOfInterest(const KwPointOfInterest &point) const
{
    KwPointOfInterest result = point;
    if (result.type == 13) {
        const KwVector s = m_plane.toScreen(result.position);
        result.screenPoint = QPointF(s.x, s.y);
    }
    return result;
}

KwVector KwStatsGraphPlane::snapToGrid(double x, double y, int divisions) const
{
    return m_plane.snapToGrid(KwVector(x, y), divisions);
}

KwVector KwStatsGraphPlane::toScreen(double x, double y) const
{
    return m_plane.toScreen(x, y);
}

KwVector KwStatsGraphPlane::toWorld(const QPointF &widgetPoint) const
{
    return m_plane.toWorld(widgetPoint, false);
}

bool KwStatsGraphPlane::usesLabelAxes() const
{
    if (!m_data)
        return false;
    const KwOptionStat3 &o = m_data->options();
    if (o.useLabelBasedAxes())
        return true;
    for (const KwOptionDataSet &set : o.dataSets()) {
        if (set.isComplete() && !o.usesCategoryAxis(set.graphType()))
            return false;
    }
    return m_data->labelColumnCount() > 0;
}

void KwStatsGraphPlane::resetExtents(KwSGraphExtents *)
{
}

void KwStatsGraphPlane::finishExtents(KwSGraphExtents *e)
{
    e->foldCategoryTotals();
    e->setYMax(placeAutomaticBoxes(m_data, e, e->yMax(), KwStatGraphKind::Orientation::Horizontal));
    e->setXMax(placeAutomaticBoxes(m_data, e, e->xMax(), KwStatGraphKind::Orientation::Vertical));
    e->zeroUnsetBounds();
}

void KwStatsGraphPlane::applyCategoryLabels(KwSGraphExtents *e, KwOptionStat3 *o,
                                            const QStringList &labels, const QStringList &values)
{
    if (o->useLabelBasedAxes()) {
        o->plane().xOpt().setCategoryLabels(labels, values);
    } else {
        const double end = m_labelsOnX ? e->xMax() : e->yMax();
        const int n = end > 0.0 ? int(std::min(end, double(KwStatColumn3::maxRows))) : 0;
        QStringList rowLabels;
        m_data->labelsOfLabelColumn(rowLabels, n, 1);
        // The label column lists no more labels than it has cells, but every row up to
        // the last value stands on the axis: nine values with four labels typed take
        // nine places, the last five unlabelled, and none falls past the axis's end.
        if (!rowLabels.isEmpty())
            while (rowLabels.size() < n)
                rowLabels.append(QString());
        if (rowLabels.isEmpty())
            rowLabels.append(QString());
        (m_labelsOnX ? o->plane().xOpt() : o->plane().yOpt()).setCategoryLabels(rowLabels, QStringList());
    }
    o->setCategoryAxisShown(true);
}

double KwStatsGraphPlane::largestCategoryTotal(KwSGraphExtents *e) const
{
    double largest = 0.0;
    for (KwSGraphCategory &c : e->categories()) {
        largest = std::max(largest, c.total());
        c.setTotal(0.0);
    }
    return largest;
}

quint64 KwStatsGraphPlane::measurementKey(const KwSGraphPreparation &prepared) const
{
    KwGraphDigest d;
    if (!m_data)
        return 0;
    const KwStatData3 *data = m_data;
    d.options(data->options());
    // A set is prepared again when a text, a type or a revision of its columns changed,
    // which the cells' values below need not show (a value typed again in another form).
    for (int i = 0; i < KwOptionStat3::DataSetCount; ++i)
        d.word(prepared.set(i).key());
    bool seen[KwStatData3::columnCount] = {};
    for (const KwOptionDataSet &set : data->options().dataSets()) {
        d.value(set.isHidden());
        for (int c : set.columns()) {
            if (c < 0 || c >= KwStatData3::columnCount || seen[c])
                continue;
            seen[c] = true;
            const KwStatColumn3 &column = data->column(c);
            const int type = column.dataType();
            d.value(c);
            d.value(type);
            d.value(column.baseType());
            const int count = column.cellCount();
            for (int i = 0; i < count; ++i) {
                const KwCellDataMem &cell = column.cellAtIndex(i);
                d.value(cell.pos);
                d.value(cell.m_value);
                d.value(cell.m_upper);
                d.value(cell.m_frequency);
                d.value(cell.stateKind());
            }
        }
    }
    // Cells selected in a shown table measure as highlighted: the selected rows of the
    // columns in use, down to their last row, rather than each cell's state.
    const KwStatData3::SelectionSnapshot selection(*data);
    for (int c = 0; c < KwStatData3::columnCount; ++c) {
        if (!seen[c])
            continue;
        const int lastRow = data->column(c).rowCount() - 1;
        for (auto [run, end] = data->selectedRuns(c); run != end && run->top <= lastRow; ++run) {
            d.value(c);
            d.value(run->top);
            d.value(std::min(run->bottom, lastRow));
        }
    }
    return d.hash();
}

quint64 KwStatsGraphPlane::linesKey(quint64 layout, const QPainter *painter) const
{
    KwGraphDigest d;
    d.word(layout);
    for (const QPointF &p : {QPointF(0.0, 0.0), QPointF(1.0, 1.0), QPointF(m_extents.xMin(), m_extents.yMin()),
                             QPointF(m_extents.xMax(), m_extents.yMax())}) {
        const KwVector s = m_plane.toScreen(p.x(), p.y());
        d.value(s.x);
        d.value(s.y);
    }
    const QTransform t = painter->transform();
    d.value(t.dx());
    d.value(t.dy());
    d.value(int(painter->renderHints()));
    const QString font = painter->font().key();
    d.add(reinterpret_cast<const char *>(font.utf16()), font.size() * 2);
    if (const QPaintDevice *device = painter->device()) {
        for (int v : {device->width(), device->height(), device->logicalDpiX(), device->logicalDpiY()})
            d.value(v);
    }
    // Selected cells are drawn highlighted.
    if (const QItemSelectionModel *selection = m_data->shownSelection()) {
        for (const QItemSelectionRange &range : selection->selection()) {
            for (int v : {range.top(), range.left(), range.bottom(), range.right()})
                d.value(v);
        }
    }
    return d.hash();
}

quint64 KwStatsGraphPlane::setLinesKey(int i, quint64 lines) const
{
    const KwSGraphComponent *component = m_components[size_t(i)].get();
    if (!component || !component->linesFromOwnColumns())
        return 0;
    KwGraphDigest d;
    d.word(lines);
    d.word(setColumnsKey(i, int(std::size(m_data->options().dataSet(i).columns()))));
    return d.hash() == 0 ? 1 : d.hash();
}

quint64 KwStatsGraphPlane::setColumnsKey(int i, int count) const
{
    const KwSGraphComponent *component = m_components[size_t(i)].get();
    const KwOptionDataSet &set = m_data->options().dataSet(i);
    KwGraphDigest d;
    d.value(i);
    for (int k = 0; k < count; ++k) {
        const int c = set.column(k);
        d.value(c);
        if (c < 0 || c >= KwStatData3::columnCount)
            continue;
        const KwStatColumn3 &column = m_data->column(c);
        d.word(column.revision());
        d.value(column.dataType());
        d.value(column.baseType());
    }
    d.word(component && component->prepared() ? component->prepared()->key() : 0);
    return d.hash();
}

quint64 KwStatsGraphPlane::placementKey() const
{
    KwGraphDigest d;
    d.value(m_extents.step());
    d.value(int(m_extents.categories().size()));
    for (const KwSGraphCategory &c : m_extents.categories()) {
        d.value(c.low());
        d.value(c.high());
    }
    return d.hash() == 0 ? 1 : d.hash();
}

// ---------------------------------------------------------------- bars and columns

namespace {

QStringList rowLabels(const KwStatData3 *data, const KwSGraphExtents &e)
{
    QStringList labels;
    for (const KwSGraphCategory &c : e.categories()) {
        const double row = c.low();
        labels.append(row >= 0.0 && row < KwStatColumn3::maxRows ? data->rowLabel(int(row)) : QString());
    }
    if (labels.isEmpty())
        labels.append(QString());
    return labels;
}

} // namespace

void KwStatsGraphBar::resetExtents(KwSGraphExtents *e)
{
    e->setStep(0.0);
}

void KwStatsGraphBar::finishExtents(KwSGraphExtents *e)
{
    e->setYMax(double(e->categories().size()));
    e->sortCategoriesDescending();
    e->zeroUnsetBounds();
}

void KwStatsGraphBar::applyCategoryLabels(KwSGraphExtents *e, KwOptionStat3 *o, const QStringList &,
                                          const QStringList &)
{
    o->plane().yOpt().setCategoryLabels(rowLabels(m_data, *e), QStringList());
    o->setCategoryAxisShown(true);
}

void KwStatsGraphBarStacked::finishExtents(KwSGraphExtents *e)
{
    e->setYMax(double(e->categories().size()));
    e->setXMax(largestCategoryTotal(e));
    e->sortCategoriesDescending();
    e->zeroUnsetBounds();
}

void KwStatsGraphColumn::resetExtents(KwSGraphExtents *e)
{
    e->setStep(0.0);
}

void KwStatsGraphColumn::finishExtents(KwSGraphExtents *e)
{
    e->setXMax(double(e->categories().size()));
    e->sortCategoriesAscending();
    e->zeroUnsetBounds();
}

void KwStatsGraphColumn::applyCategoryLabels(KwSGraphExtents *e, KwOptionStat3 *o,
                                             const QStringList &, const QStringList &)
{
    o->plane().xOpt().setCategoryLabels(rowLabels(m_data, *e), QStringList());
    o->setCategoryAxisShown(true);
}

void KwStatsGraphColumnStacked::finishExtents(KwSGraphExtents *e)
{
    e->setXMax(double(e->categories().size()));
    e->setYMax(largestCategoryTotal(e));
    e->sortCategoriesAscending();
    e->zeroUnsetBounds();
}

// ---------------------------------------------------------------- back to back

void KwStatsGraphBackToBack::layOut(QPainter *measuring, const QRect &areaIn, KwHitRegionSet *givenRegions,
                                    bool unscaleFonts)
{
    KwHitRegionSet own;
    KwHitRegionSet *regions = givenRegions ? givenRegions : &own;
    clearRegions(regions);
    m_laidOut = false;
    if (!m_data || !measuring)
        return;
    const KwStatData3 *data = m_data;
    m_areaIn = areaIn;
    m_unscaledFonts = unscaleFonts;
    QRect area = areaIn;
    const QRect legend = drawLegend(measuring, area).normalized();
    const QRect title = drawTitle(measuring, area).normalized();
    regions->setFixedRect(0, title);
    regions->setFixedRect(1, legend);
    KwSGraphExtents left;
    KwSGraphExtents right;
    auto leftHistogram = std::make_unique<KwSGCHorizontalHistogram>();
    auto rightHistogram = std::make_unique<KwSGCHorizontalHistogram>();
    leftHistogram->setLeftSide(true);
    KwSGraphPreparation &prepared = currentPreparation();
    leftHistogram->setPrepared(&prepared.set(0));
    rightHistogram->setPrepared(&prepared.set(1));
    leftHistogram->findExtents(0, data, &left);
    rightHistogram->findExtents(1, data, &right);
    KwSGraphExtents combined = right;
    combined.setXMin(-left.xMax());
    combined.setYMin(std::min(left.yMin(), right.yMin()));
    combined.setYMax(std::max(left.yMax(), right.yMax()));
    combined.setValid(left.isValid() || right.isValid());
    finishExtents(&combined);
    m_extents = combined;
    m_sides[0] = std::move(leftHistogram);
    m_sides[1] = std::move(rightHistogram);

    QString xMin, xMax, yMin, yMax;
    rangeTexts(combined, xMin, xMax, yMin, yMax);
    KwOptionPlane5 planeOptions = data->options().plane();
    planeOptions.setSizeFactor(data->options().drawingScale());
    if (unscaleFonts && screenScaleRatio > 0.0)
        planeOptions.scaleFonts(1.0 / screenScaleRatio);
    planeOptions.setRange(xMin, xMax, yMin, yMax);
    m_plotArea = area;
    layOutPlaneFor(area, planeOptions, measuring, regions);
    m_laidOutRegions = *regions;
    m_laidOut = true;
}

void KwStatsGraphBackToBack::paint(QPainter *painter, const QRect &, KwHitRegionSet *regions, Canvas) const
{
    if (regions)
        *regions = m_laidOutRegions;
    if (!m_data || !painter || !m_laidOut)
        return;
    const KwStatData3 *data = m_data;
    const KwSGraphComponent *left = m_sides[0].get();
    const KwSGraphComponent *right = m_sides[1].get();
    const std::unique_ptr<KwSGraphDrawing> leftDrawing = left->startDrawing();
    const std::unique_ptr<KwSGraphDrawing> rightDrawing = right->startDrawing();
    KwSGraphExtents running = m_extents;
    QRect area = m_areaIn;
    drawLegend(painter, area);
    drawTitle(painter, area);
    m_afterPlane.setOn(painter);
    m_plane.drawBackground(painter);
    left->drawFill(painter, 0, &m_plane, data, &running, regions, leftDrawing.get());
    right->drawFill(painter, 1, &m_plane, data, &running, regions, rightDrawing.get());
    m_plane.drawAxes(painter, false, false);
    left->drawLines(painter, 0, &m_plane, data, &running, regions, leftDrawing.get());
    right->drawLines(painter, 1, &m_plane, data, &running, regions, rightDrawing.get());
}

template std::unique_ptr<KwStatGraphBase> makeStatGraphKind<KwStatsGraphPlane>();
template std::unique_ptr<KwStatGraphBase> makeStatGraphKind<KwStatsGraphBar>();
template std::unique_ptr<KwStatGraphBase> makeStatGraphKind<KwStatsGraphBarStacked>();
template std::unique_ptr<KwStatGraphBase> makeStatGraphKind<KwStatsGraphColumn>();
template std::unique_ptr<KwStatGraphBase> makeStatGraphKind<KwStatsGraphColumnStacked>();
template std::unique_ptr<KwStatGraphBase> makeStatGraphKind<KwStatsGraphBackToBack>();
