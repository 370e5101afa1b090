#include "stats/graphs/kwsgcresidualsgraph.h"

#include "stats/data/kwstatdata3.h"
#include "stats/formulas/kwstatevaluate.h"
#include "stats/graphs/kwsgclinegraph.h"
#include "stats/graphs/kwsgraphextents.h"

#include "graph/plane/kwplane5.h"

#include "foundation/number/kwnumberconversion.h"

#include <QtGui/QPainter>

KwSGCResidualsGraph::KwSGCResidualsGraph()
    : residualColumn(std::make_unique<KwStatColumn3>())
{
    residualColumn->setKeepsTexts(false);
}

KwSGCResidualsGraph::~KwSGCResidualsGraph() = default;

void KwSGCResidualsGraph::findExtents(int dataSet, KwStatData3 *data, KwSGraphExtents *extents)
{
    KwSGraphExtents e;
    const KwOptionDataSet &set = data->options().DataSet[dataSet];
    xColumn = yColumn = -1;
    if (measurable(set)) {
        KwStatColumn3 &x = data->column(set.Column[0]);
        KwStatColumn3 &y = data->column(set.Column[1]);
        const int rows = x.rowCount();
        x.computeStatistics(statCells);
        xColumn = set.Column[0];
        yColumn = set.Column[1];
        residualColumn->clear();
        int last = 0;
        for (int r = rows - 1; r >= 0; --r) {
            const KwCellDataMem *xc = x.cellPointer(r);
            const KwCellDataMem *yc = y.cellPointer(r);
            if (xc && yc && xc->m_value != emptyValue && yc->m_value != emptyValue) {
                last = r;
                break;
            }
        }
        const QString s = formulaSeparator();
        KwStatEvaluate evaluate;
        evaluate.setFormula(QStringLiteral("(residualy(") + x.letter() + s + y.letter() + s
                            + numberToText(set.RegressionModel, 0) + QStringLiteral("))"));
        evaluate.compile();
        for (int r = 0; r < rows; ++r) {
            const KwCellData result = evaluate.evaluateRow(*data, r, 0);
            if (result.m_value != KwStatEvaluate::noValue)
                residualColumn->setCellValue(r, result);
        }
        residualColumn->computeStatistics(statCells);
        e.xMin = x.m_min;
        e.xMax = xColumn == KwStatData3::rowNumberColumn ? last + 1 : x.m_max;
        if (residualColumn->m_valueCount > 0) {
            e.yMin = residualColumn->m_min;
            e.yMax = residualColumn->m_max;
        }
        e.valid = x.m_n > 0;
    }
    if (e.xMin == emptyValue)
        e.xMin = 0.0;
    if (e.yMin == emptyValue)
        e.yMin = 0.0;
    if (e.xMax == -emptyValue)
        e.xMax = 1.0;
    if (e.yMax == -emptyValue)
        e.yMax = 1.0;
    extents->merge(e);
}

void KwSGCResidualsGraph::drawLines(QPainter *painter, int dataSet, KwPlane5 *plane, KwStatData3 *data,
                                    KwSGraphExtents *, KwHitRegionSet *regions)
{
    if (xColumn == -1 || yColumn == -1 || !painter || !plane)
        return;
    const KwOptionDataSet &set = data->options().DataSet[dataSet];
    KwStatColumn3 &x = data->column(xColumn);
    const int rows = x.rowCount();
    const KwPen penA = set.pen();
    const double scale = data->options().drawingScale;
    for (int r = 0; r < rows; ++r) {
        const KwCellDataMem *xc = x.cellPointer(r);
        const KwCellDataMem *ec = residualColumn->cellPointer(r);
        if (!xc || !ec || xc->m_value == emptyValue || ec->m_value == emptyValue)
            continue;
        const KwVector p = plane->toScreen(xc->m_value, ec->m_value);
        const KwVector z = plane->toScreen(xc->m_value, 0.0);
        const QPointF pp(p.x, p.y);
        if (data->options().ResidualsGraph_JoinDots) {
            painter->setPen(penA.pen());
            painter->drawLine(QPointF(z.x, z.y), pp);
        }
        addPointRegion(regions, pp, set.PointSize, dataSet, r);
        const bool highlighted = data->cellState(r, xColumn) == KwCellData::Highlighted
                || data->cellState(r, yColumn) == KwCellData::Highlighted;
        set.drawPoint(painter, pp, highlighted, scale);
    }
}
