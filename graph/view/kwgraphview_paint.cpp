// What a graph paints and in which order, from its model as the last layout and compute
// left it: the plane with its regions, overlays, functions and marks, or the space's
// sorted drawing list.
#include "graph/view/kwgraphview.h"

#include "graph/constants/kwconstantset.h"
#include "graph/model/kwgraph.h"

#include <QtGui/QPainter>

#include <algorithm>

void KwGraphView::paintPlane(QPainter *painter, const KwGraph &graph, const PaintArgs &args) const
{
    const KwOptionGraph4 &options = graph.options();
    const KwPlane5 &plane = graph.plane();
    const bool ghost = args.ghost;
    if (args.part != PaintArgs::Over) {
        // The plane's size factor is the scale of its layout.
        if (!ghost)
            plane.drawBackground(painter);
        // Inequation regions lie under everything else.
        if (!ghost && !options.hideAll())
            drawRegions(painter, graph);
        // Integrals and tangents lie under the axes and the curves.
        if (!options.hideAll()) {
            graph.integrals().drawAll(painter, &plane, args.constants, args.scale, ghost);
            graph.derivatives().drawAll(painter, &plane, args.constants, args.scale, ghost);
        }
        // The notations are drawn in every picture of the graph, thumbnails included; the
        // axes were set up for them after the layout.
        plane.drawAxes(painter, false, ghost);
    }
    if (options.hideAll() || args.part == PaintArgs::Under)
        return;
    const KwTableOfValuesList &tables = graph.tables();
    for (int i = 0; i < tables.size() && size_t(i) < m_tableLayouts.size(); ++i)
        m_tableLayouts[size_t(i)].paint(*tables.table(i), painter, args.scale, ghost);
    // The marks the curves hand over while drawn (ends, exits, jumps), drawn over all.
    QVector<KwGraphMark> marks;
    for (const KwFunction5 &f : graph.functions()) {
        if (!f.familyMembers().isEmpty())
            f.paintFamily(painter, marks, args.constants->gradeCurves(), args.constants->familyFactor(),
                          args.scale, ghost, graph.showAllDerivatives());
        else
            f.paint(painter, marks, 255, f.options().pen().points(), args.scale, ghost,
                    graph.showAllDerivatives());
    }
    graph.arcLengths().drawAll(painter, &plane, args.constants, args.scale, ghost);
    graph.rulers().drawAll(painter, &plane, args.constants, args.scale, ghost);
    graph.markedPoints().drawAll(painter, &plane, args.constants, args.scale, ghost);
    if (!ghost)
        drawSegmentLists(painter, graph, marks, args.scale);
}

void KwGraphView::layOutTables(const KwGraph &graph, QPainter *painter, double scale)
{
    const KwTableOfValuesList &tables = graph.tables();
    m_tableLayouts.resize(size_t(tables.size()));
    // A wide table wraps at the graph's right edge rather than run off it (and off the
    // page that holds the graph).
    const QRect r = graph.graphicRect();
    const QRect frame = r.isValid() ? QRect(QPoint(int(r.left() * scale), int(r.top() * scale)),
                                            QPoint(int(r.right() * scale), int(r.bottom() * scale)))
                                    : QRect();
    for (int i = 0; i < tables.size(); ++i)
        m_tableLayouts[size_t(i)].layOut(*tables.table(i), painter, scale, frame);
}

QRect KwGraphView::tableBox(int index) const
{
    return index >= 0 && size_t(index) < m_tableLayouts.size() ? m_tableLayouts[size_t(index)].rect() : QRect();
}

void KwGraphView::paintSpace(QPainter *painter, const KwGraph &graph) const
{
    // The view is fitted to the axes' ranges, but a surface sampled over the ranges with
    // their arrow room, or a box seen across its diagonal, reaches past the rectangle:
    // what lies outside would spill over the page around a graph figure.
    const QRect rect = graph.space().layoutRect();
    if (!painter || !rect.isValid()) {
        graph.space().drawElements(painter);
        return;
    }
    painter->save();
    painter->setClipRect(rect, Qt::IntersectClip);
    graph.space().drawElements(painter);
    painter->restore();
}

void KwGraphView::drawSegmentLists(QPainter *painter, const KwGraph &graph, const QVector<KwGraphMark> &marks,
                                   double scale) const
{
    if (!painter)
        return;
    const bool join = graph.options().joinDomainJumps();
    if (join) {
        for (const KwGraphMark &mark : m_jumpSegments)
            mark.paint(painter, scale);
    }
    for (const KwGraphMark &mark : marks) {
        if (mark.type == KwGraphMark::Connector && !join)
            continue;
        mark.paint(painter, scale);
    }
}

void KwGraphView::drawRegions(QPainter *painter, const KwGraph &graph) const
{
    if (!painter || m_regions.empty())
        return;
    const KwOptionGraph4 &options = graph.options();
    const QVector<KwFunction5> &functions = graph.functions();
    painter->save();
    painter->setPen(Qt::NoPen);
    for (const KwRegionRecord &record : m_regions) {
        QBrush brush = options.frBrush();
        if (record.fn() >= 0 && record.fn() < functions.size()) {
            QColor colour = functions.at(record.fn()).options().pen().color();
            colour.setAlpha(options.frBrush().color().alpha());
            brush.setColor(colour);
        }
        painter->setBrush(brush);
        if (record.isAsDots()) {
            const int side = int(std::max(2 * m_regionDotHalfSize, 1.0));
            QVector<QRect> squares;
            squares.reserve(int(record.points().size()));
            for (const KwVector &p : record.points())
                squares.append(QRect(int(p.x - m_regionDotHalfSize), int(p.y - m_regionDotHalfSize), side, side));
            painter->drawRects(squares);
        } else if (!record.points().empty() && record.points().size() < 10000) {
            QPolygonF polygon;
            polygon.reserve(int(record.points().size()));
            for (const KwVector &p : record.points())
                polygon.append(graph.plane().toScreen(p).toQPointF());
            painter->drawPolygon(polygon, Qt::OddEvenFill);
        }
    }
    painter->restore();
}
