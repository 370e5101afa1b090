/*
 * Connects a data set to the graph object that draws it and tracks whether that object's layout
 * still fits. A change of the data reaches prepare, which picks the kind by graph type; layOut
 * then places it for one painter and area and records two keys, one of the painter and area, one
 * of the data. draw compares both keys and uses the kept kind only if they match, otherwise a
 * temporary one, and paints through the kept picture. The last functions anchor an annotation to a
 * grid point and turn points of interest into text and back.
 */
#include "stats/graphs/kwstatgraphview.h"

#include "stats/data/kwstatdata3.h"
#include "stats/graphs/kwgraphdigest.h"
#include "stats/graphs/kwsgraphpreparation.h"
#include "stats/graphs/kwstatgraphbase.h"
#include "stats/graphs/kwstatgraphpicture.h"

#include "equation/numbertext/kwnumbertext.h"
#include "foundation/number/kwnumberconversion.h"
#include "foundation/record/kwrecord.h"

#include "graph/plane/kwhitregionset.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QPainter>

#include <utility>

KwStatAnnotation::~KwStatAnnotation() = default;

// The header only forward-declares the owned types, so constructor and destructor stand here,
// where their definitions are included.
KwStatGraphView::KwStatGraphView()
    : m_preparation(std::make_unique<KwSGraphPreparation>())
    , m_picture(std::make_unique<KwStatGraphPicture>())
    , m_regions(std::make_unique<KwHitRegionSet>())
{
}

KwStatGraphView::~KwStatGraphView()
{
    // The connected lambda holds this, so a refreshed signal after destruction would call into a
    // dead view.
    QObject::disconnect(m_refreshed);
    // The kind holds a plain pointer to the preparation. Members die in reverse order of
    // declaration, which would take the preparation first, so the kind is dropped by hand.
    m_kind.reset();
}

void KwStatGraphView::setData(KwStatData3 *data)
{
    m_data = data;
    // Another data set may stand at the same options revision, so the revision alone would not
    // show that the kept key is stale.
    m_optionsKeyKept = false;
    // prepare reuses the kind when the graph type is the same, so the kind has to learn of the new
    // data here.
    if (m_kind)
        m_kind->setData(data);
    followData();
    if (m_prepared)
        prepare();
}

void KwStatGraphView::followData()
{
    // The connection has no receiver object that would end it, so the one to the former data is
    // cut here; otherwise that data would go on driving this view.
    QObject::disconnect(m_refreshed);
    m_refreshed = QMetaObject::Connection();
    if (m_data)
        m_refreshed = QObject::connect(m_data, &KwStatData3::refreshed, [this] {
            // The preparation comes first, as the kind reads its results.
            m_preparation->prepare(m_data);
            prepare();
        });
}

void KwStatGraphView::refreshData()
{
    if (!m_data)
        return;
    // prepare is not called here: it runs through the refreshed signal that followData connected.
    m_data->refreshColumnTypes();
    m_data->options().setChanged(true);
    m_data->refreshStatistics();
}

namespace {

// Gives null for a type without a kind, which callers must check. The kind only borrows data and
// preparation, so both must outlive it.
std::unique_ptr<KwStatGraphBase> makeKind(int type, const KwStatData3 *data, KwSGraphPreparation *preparation)
{
    std::unique_ptr<KwStatGraphBase> kind = createStatGraphKind(type);
    if (kind) {
        kind->setData(data);
        kind->setPreparation(preparation);
    }
    return kind;
}

} // namespace

void KwStatGraphView::prepare()
{
    if (!m_data)
        return;
    // Run after a change of the data or its options: what is kept of them is taken anew.
    m_optionsKeyKept = false;
    // as_const picks the read-only options(); the writable one is asked for only where the axis
    // flag differs, so a prepare that finds nothing new leaves the options unwritten.
    const KwOptionStat3 &options = std::as_const(*m_data).options();
    const int type = options.firstCompleteDataSet().graphType();
    // A type without a kind leaves m_kind null, so it is looked up again at each prepare.
    if (!m_prepared || type != m_kindType || !m_kind) {
        m_kind = makeKind(type, m_data, m_preparation.get());
        m_kindType = type;
        m_laidOutFor = 0;
        m_prepared = true;
        // A new kind has no layout yet, a type without a kind none at all: no click
        // regions of the kind before are left to be found.
        *m_regions = KwHitRegionSet();
    }
    const bool categoryAxis = m_kind && m_kind->showsCategoryAxis();
    if (options.categoryAxisShown() != categoryAxis)
        m_data->options().setCategoryAxisShown(categoryAxis);
}

quint64 KwStatGraphView::currentDataKey() const
{
    // Callers check m_data first. Three drawings at one options revision serialise the options
    // once, while columns and selection are digested on each call.
    const KwStatData3 &data = *m_data;
    if (!m_optionsKeyKept || m_optionsRevision != data.optionsRevision()) {
        m_optionsKey = KwStatGraphPicture::optionsKey(data);
        m_optionsRevision = data.optionsRevision();
        m_optionsKeyKept = true;
        ++m_optionsDigests;
    }
    return KwStatGraphPicture::dataKey(data, m_optionsKey);
}

bool KwStatGraphView::isLaidOutForData() const
{
    // The test of m_data must stand first, since currentDataKey dereferences it.
    return m_data && m_kind && m_laidOutFor != 0 && m_laidOutData == currentDataKey();
}

void KwStatGraphView::layOut(QPainter *painter, const QRect &rect, bool unscaleFonts)
{
    if (!m_data || !painter)
        return;
    // Data whose graph type changed past prepare is laid out by a kind of its type, as it
    // is drawn.
    if (!m_prepared || std::as_const(*m_data).options().firstCompleteDataSet().graphType() != m_kindType)
        prepare();
    if (!m_kind)
        return;
    // Named so that it lives until the layout is done; a temporary would end with this statement.
    const KwStatData3::SelectionSnapshot selection(*m_data);
    // draw and isLaidOutFor normalize as well: a rect given with negative width would otherwise
    // miss the key of its own layout.
    layOut(painter, rect.normalized(), unscaleFonts, currentDataKey());
}

void KwStatGraphView::layOut(QPainter *painter, const QRect &area, bool unscaleFonts, quint64 dataKey)
{
    m_kind->layOutFor(painter, area, m_regions.get(), unscaleFonts);
    // Both keys are taken from the same painter, area and data the kind was just laid out with;
    // draw relies on that to trust the kept kind.
    m_laidOutFor = layoutKey(painter, area, unscaleFonts);
    m_laidOutData = dataKey;
    ++m_layoutsMade;
}

quint64 KwStatGraphView::layoutKey(const QPainter *painter, const QRect &area, bool unscaleFonts)
{
    // What KwLayoutDevice measures with beside the device's size: the kinds place the
    // graph in the area, never by the size of the device.
    KwGraphDigest d;
    for (int v : {area.x(), area.y(), area.width(), area.height()})
        d.value(v);
    d.value(unscaleFonts);
    if (const QPaintDevice *device = painter->device()) {
        for (int v : {device->logicalDpiX(), device->logicalDpiY(), device->physicalDpiX(), device->physicalDpiY()})
            d.value(v);
        d.value(device->devicePixelRatioF());
    }
    const QString font = painter->font().key();
    d.add(reinterpret_cast<const char *>(font.utf16()), font.size() * 2);
    // 0 in m_laidOutFor means no layout, so a hash that happens to be 0 is stored as 1.
    return d.hash() == 0 ? 1 : d.hash();
}

bool KwStatGraphView::isLaidOutFor(const QPainter *painter, const QRect &rect, bool unscaleFonts) const
{
    return m_data && isLaidOutFor(painter, rect.normalized(), unscaleFonts, currentDataKey());
}

bool KwStatGraphView::isLaidOutFor(const QPainter *painter, const QRect &area, bool unscaleFonts, quint64 dataKey) const
{
    return painter && m_kind && m_laidOutFor != 0 && m_laidOutData == dataKey
            && m_laidOutFor == layoutKey(painter, area, unscaleFonts);
}

void KwStatGraphView::draw(QPainter *painter, const QRect &rect, bool unscaleFonts) const
{
    if (!m_data || !painter)
        return;
    // Every cell's state is read while drawing: the selection once, not for each.
    const KwStatData3::SelectionSnapshot selection(*m_data);
    // The data key is made once here and serves both the layout check and the picture's key.
    draw(painter, rect.normalized(), unscaleFonts, currentDataKey());
}

void KwStatGraphView::draw(QPainter *painter, const QRect &area, bool unscaleFonts, quint64 dataKey) const
{
    const KwStatData3 &data = *m_data;
    const int type = data.options().firstCompleteDataSet().graphType();
    // A view never prepared, data whose type changed past prepare or past the last layout,
    // or a painter the kept kind was not laid out for (a print, an export) draws as the
    // type says by a kind made and laid out for this drawing alone, which leaves the kept
    // kind's layout as it was.
    std::unique_ptr<KwStatGraphBase> unkept;
    const KwStatGraphBase *kind = m_kind.get();
    // A null kept kind fails isLaidOutFor too, so it also leads to a new one. Null regions keep
    // the click regions of the last layOut in place.
    if (!m_prepared || type != m_kindType || !isLaidOutFor(painter, area, unscaleFonts, dataKey)) {
        unkept = makeKind(type, m_data, m_preparation.get());
        if (unkept)
            unkept->layOutFor(painter, area, nullptr, unscaleFonts);
        kind = unkept.get();
        ++m_kindsMade;
    }
    // Reached when the type has no kind, as any other null was replaced above.
    if (!kind) {
        painter->drawText(10, 50, QStringLiteral("Graph Type Not Implemented"));
        return;
    }
    // A repaint of unchanged data on an unchanged device is a copy of the last picture.
    KwGraphDigest key;
    // The area and the painter's state are left to the picture, which digests them itself.
    key.word(dataKey);
    key.value(type);
    key.value(unscaleFonts);
    // The callback runs only when the picture does not match. Painting over the old pixels is
    // allowed only if the kept kind drew them and draws now, since a temporary kind knows nothing
    // of what is already there.
    m_picture->paint(
            painter, area, key.hash(),
            [&](QPainter *p, KwStatGraphPicture::Target target) {
                using Target = KwStatGraphPicture::Target;
                using Canvas = KwStatGraphBase::Canvas;
                kind->paint(p, area, nullptr,
                            target == Target::KeptPicture ? Canvas::Kept
                                    : target == Target::NewPicture ? Canvas::Picture
                                                                   : Canvas::Direct);
            },
            !unkept && m_pictureOfKept && kind->updatesKeptCanvas());
    // A drawing that went past the picture, such as a print, did not change its pixels, so the
    // mark stays as it was.
    if (KwStatGraphPicture::canKeep(painter))
        m_pictureOfKept = !unkept;
}

KwPointOfInterest KwStatGraphView::pointOfInterest(const KwPointOfInterest &point) const
{
    return m_kind ? m_kind->pointOfInterest(point) : point;
}

KwVector KwStatGraphView::toWorld(const QPointF &point) const
{
    return m_kind ? m_kind->toWorld(point) : KwVector(0.0, 0.0);
}

bool KwStatGraphView::attachAnnotation(KwStatAnnotation *annotation, const QPointF &point) const
{
    if (!m_kind || !annotation)
        return true;
    // The clicked point goes to graph units and is tested against the plane; outside it the
    // annotation is left untouched.
    const KwVector world = m_kind->toWorld(point);
    if (!m_kind->containsPoint(world.x, world.y))
        return true;
    const KwVector snapped = m_kind->snapToGrid(world.x, world.y, 1);
    KwPointOfInterest poi;
    poi.type = 13;
    poi.position = snapped;
    // The screen point is computed back from the snapped position, so the anchor lies on the grid
    // point and not where the click fell.
    const KwVector screen = m_kind->toScreen(snapped.x, snapped.y);
    poi.screenPoint = QPointF(screen.x, screen.y);
    // Clearing comes first, as it would wipe the text and the replacement set below.
    annotation->clear(true);
    annotation->setPointText(pointOfInterestText(poi));
    annotation->addReplacement(QStringLiteral("$point"), pointOfInterestCoordinates(poi, annotation->decimals()));
    annotation->setPlainText(QCoreApplication::translate("KwStatWidget", "Point on Plane") + QStringLiteral(" $point"));
    annotation->setAnchorKind(13, -1);
    annotation->setAnchor(snapped, poi.screenPoint, 0, true);
    return true;
}

QString pointOfInterestText(const KwPointOfInterest &point)
{
    KwRecord record(QStringLiteral("POI4"));
    // The record takes pointers to writable values, so a copy stands in for the const point.
    KwPointOfInterest p = point;
    record.exchangeDouble(QStringLiteral("px"), &p.position.x, KwRecord::WriteCompact);
    record.exchangeDouble(QStringLiteral("py"), &p.position.y, KwRecord::WriteCompact);
    record.exchangeInt(QStringLiteral("type"), &p.type, KwRecord::WriteCompact);
    record.exchangeInt(QStringLiteral("fn"), &p.fn, KwRecord::WriteCompact);
    record.exchangeInt(QStringLiteral("fn2"), &p.fn2, KwRecord::WriteCompact);
    record.exchangeInt(QStringLiteral("id"), &p.id, KwRecord::WriteCompact);
    record.exchangeDouble(QStringLiteral("parameter"), &p.parameter, KwRecord::WriteCompact);
    return record.write(KwRecord::WriteVerbose);
}

bool readPointOfInterestText(const QString &text, KwPointOfInterest &point)
{
    // Text without the tag returns false and leaves point as it was.
    if (!text.contains(QStringLiteral("POI4")))
        return false;
    KwRecord record(QStringLiteral("POI4"));
    KwPointOfInterest p = point;
    // One walk serves both passes, so the keys registered and the keys read cannot drift apart.
    // They must match those pointOfInterestText writes.
    const auto walk = [&](int mode) {
        record.exchangeDouble(QStringLiteral("px"), &p.position.x, mode);
        record.exchangeDouble(QStringLiteral("py"), &p.position.y, mode);
        record.exchangeInt(QStringLiteral("type"), &p.type, mode);
        record.exchangeInt(QStringLiteral("fn"), &p.fn, mode);
        record.exchangeInt(QStringLiteral("fn2"), &p.fn2, mode);
        record.exchangeInt(QStringLiteral("id"), &p.id, mode);
        record.exchangeDouble(QStringLiteral("parameter"), &p.parameter, mode);
    };
    // The order matters: the keys are registered before the text is parsed, and the values are
    // read after it.
    walk(KwRecord::RegisterKeys);
    record.parse(text, true);
    walk(KwRecord::Read);
    point = p;
    return true;
}

// Both numbers go into one arg call, which fills the two places in a single pass, and the minus
// signs are exchanged once over the finished text.
QString pointOfInterestCoordinates(const KwPointOfInterest &point, int decimals)
{
    // Negative values show the sign of the graph's own labels.
    return withLongMinusSigns(QStringLiteral("( %1 , %2 )")
            .arg(numberToText(point.position.x, decimals), numberToText(point.position.y, decimals)));
}
