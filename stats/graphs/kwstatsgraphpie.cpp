#include "stats/graphs/kwstatsgraphpie.h"

#include "stats/data/kwstatdata3.h"
#include "stats/graphs/kwgraphdigest.h"

#include "graph/plane/kwhitregionset.h"
#include "graph/plane/kwtriaxes2.h"

#include "foundation/number/kwnumberconversion.h"
#include "foundation/pen/kwpen.h"
#include "foundation/units/kwdisplaymetrics.h"
#include "foundation/util/kwdrawutil.h"

#include <QtCore/QDataStream>
#include <QtCore/QItemSelectionModel>
#include <QtGui/QPaintEngine>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

namespace {

constexpr double twoPi = 6.283185307; // the angle conversion the sector labels are placed by

KwVector scaledTo(const KwVector &v, double length)
{
    const double l = v.length();
    return l == 0.0 ? KwVector(0.0, 0.0) : v * (length / l);
}

} // namespace

quint64 KwStatsGraphSectors::drawnKey(const QRect &area, bool unscaleFonts) const
{
    KwGraphDigest d;
    d.options(m_data->options());
    const KwOptionStat3 &o = m_data->options();
    d.value(o.drawingScale());
    for (int v : {area.x(), area.y(), area.width(), area.height()})
        d.value(v);
    d.value(unscaleFonts);
    d.value(screenScaleRatio);
    // The drawn column, and the first label column, which names the rows.
    d.word(quint64(quint32(o.dataSet(0).column(0))));
    const int column = o.dataSet(0).column(0);
    if (column >= 0 && column < KwStatData3::columnCount)
        d.word(m_data->column(column).revision());
    for (int c = 0; c < KwStatData3::columnCount; ++c) {
        const KwStatColumn3 &each = m_data->column(c);
        d.value(each.dataType());
        if (each.dataType() == KwStatColumn3::Label) {
            d.value(c);
            d.word(each.revision());
            break;
        }
    }
    // Selected cells of the drawn column in the shown table draw highlighted.
    if (const QItemSelectionModel *selection = m_data->shownSelection()) {
        for (const QItemSelectionRange &range : selection->selection()) {
            if (range.left() > column || range.right() < column)
                continue;
            d.value(range.top());
            d.value(range.bottom());
        }
    }
    return d.hash();
}

void KwStatsGraphSectors::layOut(QPainter *measuring, const QRect &area, KwHitRegionSet *regions, bool unscaleFonts)
{
    m_area = area;
    m_unscaledFonts = unscaleFonts;
    layOutTitle(measuring, area, regions);
}

void KwStatsGraphSectors::paint(QPainter *painter, const QRect &, KwHitRegionSet *regions, Canvas canvas) const
{
    if (!m_data || !painter)
        return;
    const QRect areaIn = m_area;
    if (canvas == Canvas::Picture || canvas == Canvas::Kept) {
        const quint64 key = drawnKey(areaIn, m_unscaledFonts);
        // A drawing that records regions draws them.
        if (canvas == Canvas::Kept && m_drawn && key == m_drawnKey && !regions) {
            ++m_keptDrawings;
            return;
        }
        if (canvas == Canvas::Kept) {
            // Drawn anew over the last drawing: as into an empty picture.
            painter->save();
            painter->resetTransform();
            painter->setClipping(false);
            painter->setCompositionMode(QPainter::CompositionMode_Source);
            painter->fillRect(QRect(0, 0, painter->device()->width(), painter->device()->height()), Qt::transparent);
            painter->restore();
        }
        m_drawnKey = key;
        m_drawn = true;
    } else if (canvas == Canvas::Direct) {
        m_drawn = false;
    }
    clearRegions(regions);
    // The layout's paint draws only what records regions: no sector is painted.
    drawSectors(painter, areaIn, regions, canvas == Canvas::Layout);
}

void KwStatsGraphSectors::drawSectors(QPainter *painter, const QRect &areaIn, KwHitRegionSet *regions,
                                      bool regionsOnly) const
{
    QRect area = areaIn;
    const QRect title = drawTitle(painter, area).normalized();
    if (regions)
        regions->setFixedRect(0, title);
    const KwOptionDataSet &set = m_data->options().dataSet(0);
    const int columnIndex = set.column(0);
    if (columnIndex < 0 || columnIndex >= KwStatData3::columnCount)
        return;
    const KwStatColumn3 &column = m_data->column(columnIndex);
    const int rowCount = column.rowCount();
    std::vector<Row> rows;
    double total = 0.0;
    for (int r = 0; r < rowCount; ++r) {
        const KwCellDataMem *cell = column.cellPointer(r);
        if (!cell || cell->m_value == emptyValue)
            continue;
        const int state = m_data->cellState(r, columnIndex);
        if (state == KwCellData::Masked)
            continue;
        Row row;
        row.row = r;
        row.value = cell->m_value;
        row.highlighted = state == KwCellData::Highlighted;
        rows.push_back(row);
        total += cell->m_value;
    }
    if (!(total > 0.0) || !std::isfinite(total))
        return;
    drawRows(regionsOnly ? nullptr : painter, area, regions, rows, total);
}

QBrush KwStatsGraphSectors::rowBrush(const Row &row, int k, int n) const
{
    const KwOptionDataSet &set = m_data->options().dataSet(0);
    switch (m_data->options().pieGraphDisplayType()) {
    case 0:
        return set.sectorBrush(row.row);
    case 1:
        return set.shadedBrush((n + 1 - k) * 0.8 / n);
    default:
        return QBrush(Qt::NoBrush);
    }
}

KwPen KwStatsGraphSectors::basePen() const
{
    if (m_data->options().pieGraphDisplayType() == 1)
        return m_data->options().dataSet(0).pen();
    return KwPen(QColor(0, 0, 0, 20));
}

QString KwStatsGraphSectors::rowLabel(const Row &row, double total) const
{
    const KwOptionStat3 &o = m_data->options();
    QString text = m_data->rowLabel(row.row);
    if (!text.isEmpty() && o.pieGraphSectorShow() > 0)
        text += QStringLiteral(" - ");
    if (o.pieGraphSectorShow() == 1)
        text += numberToText(row.value, 8);
    else if (o.pieGraphSectorShow() == 2)
        text += numberToText(row.value / total * 100.0, 2) + QStringLiteral("%");
    return text;
}

void KwStatsGraphPie::drawRows(QPainter *painter, const QRect &areaIn, KwHitRegionSet *regions,
                               const std::vector<Row> &rows, double total) const
{
    const KwOptionStat3 &o = m_data->options();
    QRect area = areaIn;
    area.setRight(area.right() - 3);
    const QPointF c = QRectF(area).center();
    const int r = int(std::min(area.bottom() - c.y(), area.right() - c.x()));
    if (r <= 0)
        return;
    const bool anyHighlighted = std::any_of(rows.begin(), rows.end(), [](const Row &x) { return x.highlighted; });
    const double side = anyHighlighted ? 1.6 * r : 2.0 * r;
    const QRectF pie(c.x() - side / 2.0, c.y() - side / 2.0, side, side);
    const double rho = anyHighlighted ? int(0.8 * r) : r;
    const KwPen pen = basePen();
    const int n = int(rows.size());
    struct Label
    {
        int x;
        int y;
        int flags;
        double angle;
        QString text;
    };
    // Written once every sector is drawn, so that no later sector covers an earlier label.
    std::vector<Label> labels;
    double a = 0.0;
    int k = 0;
    for (const Row &row : rows) {
        ++k;
        const double s = row.value / total * 360.0;
        const double theta = (90.0 - a + s / 2.0) * twoPi / 360.0;
        const KwVector direction(std::sqrt(2.0) * std::cos(theta), std::sqrt(2.0) * std::sin(theta));
        QRectF sector = pie;
        // Screen points lie at the centre less the direction, so out points away from it.
        const KwVector out = direction * -1.0;
        KwVector shift(0.0, 0.0);
        if (row.highlighted)
            shift = scaledTo(out, 0.2 * r);
        sector.translate(shift.x, shift.y);
        const QPointF centre = c + QPointF(shift.x, shift.y);
        if (regions) {
            // Region angles run clockwise on the screen from +x within (-270, 90]; a sector
            // across 6 o'clock is recorded in two parts.
            double start = -90.0 - a;
            double end = start + s;
            if (start >= 90.0) {
                start -= 360.0;
                end -= 360.0;
            }
            KwSRegionRec rec;
            rec.group = 0;
            rec.item = row.row;
            rec.shape = r;
            rec.rect = QRectF(centre.x(), centre.y(), start, std::min(end, 90.0));
            regions->addRegionRec(rec);
            if (end > 90.0) {
                rec.rect = QRectF(centre.x(), centre.y(), -270.0, end - 360.0);
                regions->addRegionRec(rec);
            }
        }
        if (!painter) {
            a -= s;
            continue;
        }
        painter->setPen(pen.pen());
        painter->setBrush(rowBrush(row, k, n));
        painter->drawPie(sector, int((a + 90.0) * 16), int(-s * 16));

        const KwVector label = KwVector(centre.x(), centre.y())
                + scaledTo(out, (o.pieGraphAngledText() ? 0.9 : 0.7) * rho);
        const QString text = rowLabel(row, total);
        if (!o.pieGraphAngledText()) {
            labels.push_back({int(label.x), int(label.y), 0, 0.0, text});
        } else {
            double angle = std::atan2(-direction.y, direction.x) * 57.296;
            int flags = 0x2; // right edge at the point
            if (angle > 90.0) {
                angle -= 180.0;
                flags = 0x1;
            } else if (angle < -90.0) {
                angle += 180.0;
                flags = 0x1;
            }
            // The angle is counter-clockwise as the direction's; the painter turns clockwise.
            labels.push_back({int(label.x), int(label.y), flags, -angle, text});
        }
        a -= s;
    }
    if (!painter)
        return;
    painter->setFont(o.generalAncillaryFont());
    painter->setPen(o.legendColor());
    for (const Label &label : labels)
        drawRotatedText(painter, label.x, label.y, label.flags, label.text, label.angle);
}

namespace {

// Paints a drawing of upright shapes between top and bottom (as a divided bar's
// segments are), whose rows of device pixels further than margin from top and bottom
// come out alike: the shapes are painted in two short parts, from top to a cut below the
// first alike row and from a cut above the last one to bottom, which paints the rows
// near top and bottom as the whole shapes do, and the first alike row is copied over the
// others. paint(from, to) paints
// the shapes' outlines between from and to, and their fills whole within the painter's
// clip (the part's rows, set but not enabled), as the outlines' pixels follow from the
// edges near them but a fill's from its whole shape. The rows must hold alike pixels
// before, over columns left to right; false (and nothing painted) where this cannot be
// done on the painter. top and bottom are whole units.
bool paintAlikeRows(QPainter *painter, double top, double bottom, double left, double right, double margin,
                    const std::function<void(double, double)> &paint)
{
    QPaintDevice *device = painter->device();
    if (!device || device->devType() != QInternal::Image || !painter->paintEngine()
        || painter->paintEngine()->type() != QPaintEngine::Raster || painter->hasClipping()
        || painter->deviceTransform().type() > QTransform::TxScale)
        return false;
    QImage *image = static_cast<QImage *>(device);
    if (image->depth() != 32 || !image->isDetached())
        return false;
    const QTransform t = painter->deviceTransform();
    if (!(t.m22() > 0.0))
        return false;
    const QPointF a = t.map(QPointF(left, top));
    const QPointF b = t.map(QPointF(right, bottom));
    const double reach = margin * std::max(std::fabs(t.m11()), t.m22()) + 3.0;
    if (!(b.y() - a.y() < 1.0e6))
        return false;
    const int first = int(std::ceil(a.y() + reach));
    const int end = int(std::floor(b.y() - reach));
    if (first < 0 || end > image->height() || end - first < 4)
        return false;
    // The cuts, on whole units, near the first and the last alike row: far enough from
    // the other rows that neither part paints past its cut into them.
    const double upperCut = std::ceil((first + 1 + reach - t.dy()) / t.m22());
    const double lowerCut = std::floor((end - 1 - reach - t.dy()) / t.m22());
    const auto between = [&](double cut) {
        const double y = t.map(QPointF(0.0, cut)).y();
        return y - reach > first + 1 && y + reach < end - 1 && cut > top && cut < bottom;
    };
    if (!(upperCut <= lowerCut) || !between(upperCut) || !between(lowerCut))
        return false;
    const int x0 = std::clamp(int(std::floor(std::min(a.x(), b.x()) - reach)), 0, image->width());
    const int x1 = std::clamp(int(std::ceil(std::max(a.x(), b.x()) + reach)), 0, image->width());
    if (x1 <= x0)
        return false;
    const size_t offset = size_t(x0) * 4;
    const size_t bytes = size_t(x1 - x0) * 4;
    const uchar *reference = image->constScanLine(first) + offset;
    for (int y = first + 1; y < end; ++y) {
        if (std::memcmp(image->constScanLine(y) + offset, reference, bytes) != 0)
            return false;
    }
    const double ratio = image->devicePixelRatioF();
    if (ratio != std::floor(ratio) || ratio < 1.0)
        return false;
    const int units = int(ratio);
    const int width = (image->width() + units - 1) / units;
    const int height = (image->height() + units - 1) / units;
    // The rows each part fills, in the device's units on whole device pixels: the upper
    // one to the first alike row, the lower one from the last.
    const int upperEnd = (first + 1 + units - 1) / units;
    const int lowerStart = (end - 1) / units;
    if (upperEnd > lowerStart)
        return false;
    const QRect bands[2] = {QRect(0, 0, width, upperEnd), QRect(0, lowerStart, width, height - lowerStart)};
    const double from[2] = {top, lowerCut};
    const double to[2] = {upperCut, bottom};
    for (int part = 0; part < 2; ++part) {
        painter->save();
        const QTransform world = painter->worldTransform();
        painter->resetTransform();
        painter->setClipRect(bands[part]);
        painter->setWorldTransform(world);
        painter->setClipping(false);
        paint(from[part], to[part]);
        painter->restore();
    }
    for (int y = first + 1; y < end; ++y)
        std::memcpy(image->scanLine(y) + offset, reference, bytes);
    return true;
}

} // namespace

void KwStatsGraphDividedBar::drawRows(QPainter *painter, const QRect &area, KwHitRegionSet *regions,
                                      const std::vector<Row> &rows, double total) const
{
    const KwOptionStat3 &o = m_data->options();
    const QRect bar = area.adjusted(3, 3, -3, -3);
    const int highlighted = int(std::count_if(rows.begin(), rows.end(), [](const Row &x) { return x.highlighted; }));
    const double usable = bar.width() - (6 * highlighted + 6);
    struct Segment
    {
        QRectF rect;
        QPen pen;
        QBrush brush;
        QString label;
    };
    std::vector<Segment> segments;
    segments.reserve(rows.size());
    double x = bar.left();
    bool previousHighlighted = true;
    const int n = int(rows.size());
    int k = 0;
    double widest = 0.0;
    double left = bar.left();
    double right = bar.left();
    bool labelled = false;
    for (const Row &row : rows) {
        ++k;
        const double w = row.value / total * usable;
        if (row.highlighted && !previousHighlighted)
            x += 6;
        const QRectF segment(x, bar.top(), w, bar.height());
        x = std::floor(x + w) + (row.highlighted ? 6 : 0);
        previousHighlighted = row.highlighted;
        const QBrush brush = rowBrush(row, k, n);
        KwPen pen = basePen();
        if (o.pieGraphDisplayType() == 0) {
            pen.setPoints(1.0);
            QColor colour = brush.color();
            colour.setAlpha(255);
            pen.setColor(colour);
        } else if (o.pieGraphDisplayType() == 1) {
            pen = o.dataSet(0).pen();
            pen.setPoints(1.0);
        }
        if (row.highlighted)
            pen.setPoints(3.0);
        if (regions) {
            KwSRegionRec rec;
            rec.rect = segment.normalized();
            rec.group = 0;
            rec.item = row.row;
            rec.shape = -1;
            regions->addRegionRec(rec);
        }
        segments.push_back({segment, pen.pen(), brush, rowLabel(row, total)});
        const QRectF box = segment.normalized();
        widest = std::max(widest, std::max(segments.back().pen.widthF(), 1.0));
        left = std::min(left, box.left());
        right = std::max(right, box.right());
        labelled = labelled || !segments.back().label.isEmpty();
    }
    if (!painter)
        return;
    const double top = bar.top();
    const double bottom = bar.top() + bar.height();
    const auto paint = [&](double from, double to) {
        const bool whole = from == top && to == bottom;
        for (const Segment &s : segments) {
            if (whole) {
                painter->setPen(s.pen);
                painter->setBrush(s.brush);
                painter->drawRect(s.rect);
            } else {
                // A fill's pixels follow from the whole rectangle, an outline's only from
                // the edges near them.
                painter->setPen(Qt::NoPen);
                painter->setBrush(s.brush);
                painter->setClipping(true);
                painter->drawRect(s.rect);
                painter->setClipping(false);
                painter->setPen(s.pen);
                painter->setBrush(Qt::NoBrush);
                painter->drawRect(QRectF(s.rect.x(), from, s.rect.width(), to - from));
            }
        }
        // After every segment: a label wider than its segment is not covered by the next.
        painter->setFont(o.generalAncillaryFont());
        painter->setPen(o.legendColor());
        for (const Segment &s : segments) {
            if (s.label.isEmpty())
                continue;
            const QPointF centre = s.rect.center();
            drawRotatedText(painter, int(centre.x()), int(centre.y()), 0, s.label,
                            o.pieGraphAngledText() ? 270.0 : 0.0);
        }
    };
    // Upright segments over the bar's height: away from its top and bottom every row of
    // pixels is alike, unless a label is written across them.
    if (!labelled && paintAlikeRows(painter, top, bottom, left, right, widest, paint))
        ++m_copiedDrawings;
    else
        paint(top, bottom);
}

void KwTriangleGraph::layOut(QPainter *measuring, const QRect &area, KwHitRegionSet *regions, bool unscaleFonts)
{
    m_area = area;
    m_unscaledFonts = unscaleFonts;
    layOutTitle(measuring, area, regions);
}

quint64 KwTriangleGraph::layOutAxes(QPainter *painter, KwTriAxes2 &axes, KwOptionPlane5 &planeOptions,
                                    KwHitRegionSet *regions) const
{
    QRect area = m_area;
    const QRect title = drawTitle(painter, area).normalized();
    if (regions)
        regions->setFixedRect(0, title);
    planeOptions = m_data->options().plane();
    planeOptions.setSizeFactor(m_data->options().drawingScale());
    if (m_unscaledFonts && screenScaleRatio > 0.0)
        planeOptions.scaleFonts(1.0 / screenScaleRatio);
    axes.layout(area, &planeOptions, painter);
    // The axes place the points from the area and the options alone.
    KwGraphDigest d;
    d.options(m_data->options());
    for (int v : {m_area.x(), m_area.y(), m_area.width(), m_area.height()})
        d.value(v);
    d.value(m_unscaledFonts);
    return d.hash();
}

quint64 KwTriangleGraph::frameKey(quint64 base, const KwTriAxes2 &axes, const QPainter *painter)
{
    // The points' places follow from the axes and the painter as well.
    KwGraphDigest d(base);
    for (const KwVector &s : {axes.toScreen(1.0, 0.0, 0.0), axes.toScreen(0.0, 1.0, 0.0), axes.toScreen(0.0, 0.0, 1.0)}) {
        d.value(s.x);
        d.value(s.y);
    }
    d.value(painter->transform().dx());
    d.value(painter->transform().dy());
    d.value(int(painter->renderHints()));
    return d.hash();
}

bool KwTriangleGraph::drawsSet(int k) const
{
    const KwOptionDataSet &set = m_data->options().dataSet(k);
    if (set.isIgnored() || set.isHidden())
        return false;
    for (int i = 0; i < 3; ++i) {
        if (set.column(i) < 0 || set.column(i) >= KwStatData3::columnCount)
            return false;
    }
    return true;
}

quint64 KwTriangleGraph::setKey(quint64 frame, int k) const
{
    KwGraphDigest key;
    key.word(frame);
    key.value(k);
    for (int c : m_data->options().dataSet(k).columns()) {
        const KwStatColumn3 &column = m_data->column(c);
        key.value(c);
        key.word(column.revision());
    }
    return key.hash() == 0 ? 1 : key.hash();
}

void KwTriangleGraph::placePoints(int k, const KwTriAxes2 &axes, KwHitRegionSet *regions, KwSGraphDrawList *list) const
{
    const KwOptionDataSet &set = m_data->options().dataSet(k);
    const KwStatColumn3 *columns[3] = {&m_data->column(set.column(0)), &m_data->column(set.column(1)),
                                       &m_data->column(set.column(2))};
    int n = 0;
    for (const KwStatColumn3 *c : columns)
        n = std::max(n, c->rowCount());
    for (int r = 0; r < n; ++r) {
        const KwCellDataMem *cells[3] = {columns[0]->cellPointer(r), columns[1]->cellPointer(r),
                                         columns[2]->cellPointer(r)};
        bool usable = true;
        bool highlighted = false;
        double sum = 0.0;
        for (int i = 0; i < 3; ++i) {
            if (!cells[i] || cells[i]->m_value == emptyValue || cells[i]->isMasked()) {
                usable = false;
                break;
            }
            sum += cells[i]->m_value;
            highlighted = highlighted || cells[i]->stateKind() == KwCellData::Highlighted;
        }
        // A row whose parts sum to zero has no place in the triangle.
        if (!usable || sum == 0.0)
            continue;
        const KwVector s = axes.toScreen(cells[0]->m_value, cells[1]->m_value, cells[2]->m_value);
        const QPointF p(s.x, s.y);
        if (regions && std::isfinite(p.x()) && std::isfinite(p.y())) {
            KwSRegionRec rec;
            rec.rect = QRectF(QRect(int(p.x() - set.pointSize()), int(p.y() - set.pointSize()), 2 * set.pointSize(),
                                    2 * set.pointSize()))
                               .normalized();
            rec.group = k;
            rec.item = r;
            rec.shape = -1;
            regions->addRegionRec(rec);
        }
        if (list)
            list->point(p, highlighted);
    }
}

void KwTriangleGraph::layOutMarks(QPainter *measuring, const QRect &, KwHitRegionSet *regions)
{
    if (!m_data || !measuring || !regions)
        return;
    // As the paint places the points, on the measuring painter; a set whose key stayed
    // as at the last layout records the regions it recorded then.
    clearRegions(regions);
    KwOptionPlane5 planeOptions;
    KwTriAxes2 axes;
    const quint64 frame = frameKey(layOutAxes(measuring, axes, planeOptions, regions), axes, measuring);
    for (int k = 0; k < KwOptionStat3::DataSetCount; ++k) {
        if (!drawsSet(k))
            continue;
        const quint64 key = setKey(frame, k);
        MarkRegions &kept = m_markRegions[size_t(k)];
        if (key == kept.key) {
            regions->addRegionRecs(kept.records);
            continue;
        }
        const size_t first = regions->regionRecs().size();
        placePoints(k, axes, regions, nullptr);
        kept.key = key;
        kept.records.assign(regions->regionRecs().begin() + long(first), regions->regionRecs().end());
    }
}

void KwTriangleGraph::paint(QPainter *painter, const QRect &, KwHitRegionSet *regions, Canvas canvasKind) const
{
    if (!m_data || !painter)
        return;
    // Over the kept picture only the points that moved are drawn again.
    QImage *canvas = nullptr;
    if ((canvasKind == Canvas::Picture || canvasKind == Canvas::Kept) && painter->device()
        && painter->device()->devType() == QInternal::Image)
        canvas = static_cast<QImage *>(painter->device());
    // The layout's paint, which records the regions, leaves the kept drawing's lists as
    // they are for the next drawing over the kept picture.
    QPainter *target = canvasKind == Canvas::Layout ? painter
                                                     : m_partialPicture.begin(painter, canvas, canvasKind == Canvas::Kept);
    clearRegions(regions);
    KwOptionPlane5 planeOptions;
    KwTriAxes2 axes;
    const quint64 base = layOutAxes(target, axes, planeOptions, regions);
    // The layout's paint draws only what records regions: the points.
    const bool marksOnly = canvasKind == Canvas::Layout;
    if (!marksOnly)
        axes.draw(target);
    m_partialPicture.baseDrawn(base);
    const quint64 frame = frameKey(base, axes, target);
    KwSGraphDrawList direct;
    const double scale = m_data->options().drawingScale();
    for (int k = 0; k < KwOptionStat3::DataSetCount; ++k) {
        if (!drawsSet(k))
            continue;
        // A list taken again records no regions: a drawing that records them builds it.
        if (target != painter && !regions && m_partialPicture.reuseList(k, setKey(frame, k)))
            continue;
        KwSGraphDrawList &list = target == painter ? direct : m_partialPicture.list(k);
        list.clear();
        placePoints(k, axes, regions, marksOnly ? nullptr : &list);
        if (target == painter && !marksOnly)
            direct.play(painter, m_data->options().dataSet(k), scale, QPointF(), nullptr);
    }
    if (target != painter) {
        m_partialPicture.playLists(m_data->options(), true);
        m_partialPicture.end();
    }
}

template std::unique_ptr<KwStatGraphBase> makeStatGraphKind<KwStatsGraphPie>();
template std::unique_ptr<KwStatGraphBase> makeStatGraphKind<KwStatsGraphDividedBar>();
template std::unique_ptr<KwStatGraphBase> makeStatGraphKind<KwTriangleGraph>();
