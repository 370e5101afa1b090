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
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr double twoPi = 6.283185307; // the angle conversion the sector labels are placed by

KwVector scaledTo(const KwVector &v, double length)
{
    const double l = v.length();
    return l == 0.0 ? KwVector(0.0, 0.0) : v * (length / l);
}

} // namespace

void KwStatsGraphSectors::draw(QPainter *painter, const QRect &areaIn, KwHitRegionSet *regions,
                               bool layoutOnly, bool)
{
    if (!m_data || !painter)
        return;
    clearRegions(regions);
    QRect area = areaIn;
    const QRect title = drawTitle(painter, area).normalized();
    if (regions)
        regions->setFixedRect(0, title);
    const KwOptionDataSet &set = m_data->options().DataSet[0];
    const int columnIndex = set.Column[0];
    if (layoutOnly || columnIndex < 0 || columnIndex >= KwStatData3::columnCount)
        return;
    KwStatColumn3 &column = m_data->column(columnIndex);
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
    drawRows(painter, area, regions, rows, total);
}

QBrush KwStatsGraphSectors::rowBrush(const Row &row, int k, int n) const
{
    const KwOptionDataSet &set = m_data->options().DataSet[0];
    switch (m_data->options().PieGraph_DisplayType) {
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
    if (m_data->options().PieGraph_DisplayType == 1)
        return m_data->options().DataSet[0].dsPen;
    return KwPen(QColor(0, 0, 0, 20));
}

QString KwStatsGraphSectors::rowLabel(const Row &row, double total) const
{
    const KwOptionStat3 &o = m_data->options();
    QString text = m_data->rowLabel(row.row);
    if (!text.isEmpty() && o.PieGraph_SectorShow > 0)
        text += QStringLiteral(" - ");
    if (o.PieGraph_SectorShow == 1)
        text += numberToText(row.value, 8);
    else if (o.PieGraph_SectorShow == 2)
        text += numberToText(row.value / total * 100.0, 2) + QStringLiteral("%");
    return text;
}

void KwStatsGraphPie::drawRows(QPainter *painter, const QRect &areaIn, KwHitRegionSet *regions,
                               const std::vector<Row> &rows, double total)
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
        painter->setPen(pen.pen());
        painter->setBrush(rowBrush(row, k, n));
        painter->drawPie(sector, int((a + 90.0) * 16), int(-s * 16));

        const KwVector label = KwVector(centre.x(), centre.y())
                + scaledTo(out, (o.PieGraph_AngledText ? 0.9 : 0.7) * rho);
        painter->setFont(o.General_AncillaryFont);
        painter->setPen(o.legendColor);
        const QString text = rowLabel(row, total);
        if (!o.PieGraph_AngledText) {
            drawRotatedText(painter, int(label.x), int(label.y), 0, text, 0.0);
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
            drawRotatedText(painter, int(label.x), int(label.y), flags, text, angle);
        }
        a -= s;
    }
}

void KwStatsGraphDividedBar::drawRows(QPainter *painter, const QRect &area, KwHitRegionSet *regions,
                                      const std::vector<Row> &rows, double total)
{
    const KwOptionStat3 &o = m_data->options();
    const QRect bar = area.adjusted(3, 3, -3, -3);
    const int highlighted = int(std::count_if(rows.begin(), rows.end(), [](const Row &x) { return x.highlighted; }));
    const double usable = bar.width() - (6 * highlighted + 6);
    double x = bar.left();
    bool previousHighlighted = true;
    const int n = int(rows.size());
    int k = 0;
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
        if (o.PieGraph_DisplayType == 0) {
            pen.setPoints(1.0);
            QColor colour = brush.color();
            colour.setAlpha(255);
            pen.setColor(colour);
        } else if (o.PieGraph_DisplayType == 1) {
            pen = o.DataSet[0].dsPen;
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
        painter->setPen(pen.pen());
        painter->setBrush(brush);
        painter->drawRect(segment);
        painter->setFont(o.General_AncillaryFont);
        painter->setPen(o.legendColor);
        const QPointF centre = segment.center();
        drawRotatedText(painter, int(centre.x()), int(centre.y()), 0, rowLabel(row, total),
                        o.PieGraph_AngledText ? 270.0 : 0.0);
    }
}

void KwTriangleGraph::draw(QPainter *painter, const QRect &areaIn, KwHitRegionSet *regions,
                           bool layoutOnly, bool unscaleFonts)
{
    if (layoutOnly)
        m_partialPicture.forget();
    if (layoutOnly || !m_data || !painter)
        return;
    // Over the kept picture only the points that moved are drawn again.
    QImage *canvas = nullptr;
    if (m_canvas != Canvas::Direct && painter->device() && painter->device()->devType() == QInternal::Image)
        canvas = static_cast<QImage *>(painter->device());
    QPainter *target = m_partialPicture.begin(painter, canvas, m_canvas == Canvas::Kept);
    clearRegions(regions);
    QRect area = areaIn;
    const QRect title = drawTitle(target, area).normalized();
    if (regions)
        regions->setFixedRect(0, title);
    KwOptionPlane5 planeOptions = m_data->options().Plane;
    if (unscaleFonts && screenScaleRatio > 0.0)
        planeOptions.scaleFonts(1.0 / screenScaleRatio);
    KwTriAxes2 axes;
    axes.layout(area, &planeOptions, target);
    axes.draw(target);
    quint64 frame = 0;
    {
        // The axes place the points from the area and the options alone.
        KwGraphDigest d;
        QByteArray bytes;
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        KwOptionStat3 copy;
        copy.assign(m_data->options());
        writeOptionStat3(stream, copy);
        d.add(bytes.constData(), bytes.size());
        for (int v : {areaIn.x(), areaIn.y(), areaIn.width(), areaIn.height()})
            d.value(v);
        d.value(unscaleFonts);
        m_partialPicture.baseDrawn(d.h);
        // The points' places follow from the axes and the painter as well.
        for (const KwVector &s : {axes.toScreen(1.0, 0.0, 0.0), axes.toScreen(0.0, 1.0, 0.0), axes.toScreen(0.0, 0.0, 1.0)}) {
            d.value(s.x);
            d.value(s.y);
        }
        d.value(target->transform().dx());
        d.value(target->transform().dy());
        d.value(int(target->renderHints()));
        frame = d.h;
    }
    KwSGraphDrawList direct;
    const double scale = m_data->options().drawingScale;
    for (int k = 0; k < KwOptionStat3::DataSetCount; ++k) {
        const KwOptionDataSet &set = m_data->options().DataSet[k];
        if (set.ignored || set.hidden)
            continue;
        bool assigned = true;
        for (int i = 0; i < 3; ++i)
            assigned = assigned && set.Column[i] >= 0 && set.Column[i] < KwStatData3::columnCount;
        if (!assigned)
            continue;
        if (target != painter) {
            KwGraphDigest key;
            key.word(frame);
            key.value(k);
            for (int c : set.Column) {
                KwStatColumn3 &column = m_data->column(c);
                key.value(c);
                key.word(column.revision());
            }
            if (m_partialPicture.reuseList(k, key.h == 0 ? 1 : key.h, regions))
                continue;
        }
        KwSGraphDrawList &list = target == painter ? direct : m_partialPicture.list(k);
        list.clear();
        const size_t first = regions ? regions->regionRecs().size() : 0;
        KwStatColumn3 *columns[3] = {&m_data->column(set.Column[0]), &m_data->column(set.Column[1]),
                                     &m_data->column(set.Column[2])};
        int n = 0;
        for (KwStatColumn3 *c : columns)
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
                rec.rect = QRectF(QRect(int(p.x() - set.PointSize), int(p.y() - set.PointSize),
                                        2 * set.PointSize, 2 * set.PointSize))
                                   .normalized();
                rec.group = k;
                rec.item = r;
                rec.shape = -1;
                regions->addRegionRec(rec);
            }
            list.point(p, highlighted);
        }
        if (target == painter)
            direct.play(painter, set, scale, QPointF(), nullptr);
        else
            list.keepRegions(regions, first);
    }
    if (target != painter) {
        m_partialPicture.playLists(m_data->options(), true);
        m_partialPicture.end();
    }
}
