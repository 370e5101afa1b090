#include "stats/numerics/kwstattwocolumndata.h"

#include "stats/data/kwstatdata3.h"

#include "foundation/number/kwnumberconversion.h"

#include <QtCore/QDebug>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double twoPi = 6.283185307179586;

// A cell's value and frequency, as cellAt gives them for a row without a cell.
struct RowCell
{
    double value = emptyValue;
    double frequency = 0.0;
    const KwCellDataMem *cell = nullptr;
};

RowCell rowCell(const KwStatColumn3 &column, int row)
{
    RowCell r;
    r.cell = column.cellPointer(row);
    if (r.cell) {
        r.value = r.cell->m_value;
        r.frequency = r.cell->m_frequency;
    }
    return r;
}

void prepareWorkingColumn(KwStatColumn3 &column)
{
    column.clear();
    column.setKeepsTexts(false);
}

} // namespace

KwStatTwoColumnData::KwStatTwoColumnData(QObject *parent)
    : QObject(parent)
{
    for (KwStatColumn3 *c : {&m_yCopy, &m_xCopy, &m_auxY, &m_auxX})
        c->setKeepsTexts(false);
}

KwStatTwoColumnData::~KwStatTwoColumnData() = default;

void KwStatTwoColumnData::pointFitsAtCopies()
{
    m_fitY = &m_yCopy;
    m_fitX = &m_xCopy;
}

int KwStatTwoColumnData::fitRowCount() const
{
    return std::max(m_fitX->rowCount(), m_fitY->rowCount());
}

// ---------------------------------------------------------------- pairing

// The copies hold numbers only: the fits never read the texts.
KwRegressionResult KwStatTwoColumnData::calculate(int xColumn, int yColumn, int kind)
{
    m_result.kind = kind;
    const bool valid = m_data && xColumn >= 0 && yColumn >= 0
            && xColumn < KwStatData3::columnCount && yColumn < KwStatData3::columnCount;
    if (!valid) {
        m_last = m_result;
        return m_result;
    }
    m_xColumn = xColumn;
    m_yColumn = yColumn;
    pointFitsAtCopies();
    m_result.incomplete = false;
    m_result.status = Fitted;
    prepareWorkingColumn(m_xCopy);
    prepareWorkingColumn(m_yCopy);

    KwStatColumn3 &x = m_data->column(xColumn);
    KwStatColumn3 &y = m_data->column(yColumn);
    x.dataType();
    y.dataType();
    int rows = std::max(x.rowCount(), y.rowCount());
    if (xColumn == KwStatData3::rowNumberColumn)
        rows = y.rowCount();
    if (yColumn == KwStatData3::rowNumberColumn)
        rows = x.rowCount();
    m_xCopy.reserveCells(rows);
    m_yCopy.reserveCells(rows);

    double total = 0.0;
    for (int row = 0; row < rows; ++row) {
        const RowCell cx = rowCell(x, row);
        const RowCell cy = rowCell(y, row);
        const bool pair = cx.frequency != 0.0 && cy.frequency != 0.0 && cx.value != emptyValue
                && cy.value != emptyValue && !cx.cell->isMasked() && !cy.cell->isMasked();
        if (pair) {
            double fx = cx.frequency;
            double fy = cy.frequency;
            if (fx != fy)
                fx = fy = frequencyTotal(std::max(fx, fy));
            m_xCopy.appendNumericCell(row, cx.value, cx.cell->m_upper, fx, cx.cell->m_state);
            m_yCopy.appendNumericCell(row, cy.value, cy.cell->m_upper, fy, cy.cell->m_state);
            total = frequencyTotal(total + fx);
        } else {
            if (cx.frequency != 0.0 || cy.frequency != 0.0)
                m_result.incomplete = true;
            m_xCopy.appendNumericCell(row, emptyValue, emptyValue, 0.0, KwCellData::Normal);
            m_yCopy.appendNumericCell(row, emptyValue, emptyValue, 0.0, KwCellData::Normal);
        }
    }
    m_result.n = qint32(total);

    switch (kind) {
    case Linear: fitLinear(); break;
    case Quadratic: fitQuadratic(); break;
    case Power: fitPower(); break;
    case Exponential: fitExponential(); break;
    case Logarithmic: fitLogarithmic(); break;
    case MedianLine: fitMedianLine(); break;
    case Reciprocal: fitReciprocal(); break;
    case Sinusoidal: fitSinusoidal(); break;
    default: break;
    }
    m_last = m_result;
    return m_result;
}

// ---------------------------------------------------------------- fits

// Population moments throughout. The covariance is summed from the deviations from the
// means (the same rows as the sum of products), so it keeps its digits when the data
// lie far from 0.
void KwStatTwoColumnData::fitLinear()
{
    KwStatColumn3 &x = *m_fitX;
    KwStatColumn3 &y = *m_fitY;
    x.computeSums();
    y.computeSums();
    m_result.status = Fitted;
    if (x.m_n != y.m_n) {
        m_result.status = DifferentTotals;
        return;
    }
    if (x.m_n == 0) {
        m_result.status = NoPoints;
        return;
    }
    if (x.m_n == 1) {
        m_result.status = OnePoint;
        return;
    }
    const double mx = x.m_mean;
    const double my = y.m_mean;
    double products = 0.0;
    double deviations = 0.0;
    const int rows = fitRowCount();
    for (int row = 0; row < rows; ++row) {
        const RowCell cx = rowCell(x, row);
        const RowCell cy = rowCell(y, row);
        const bool hasX = cx.frequency != 0.0;
        const bool hasY = cy.frequency != 0.0;
        if (hasX && hasY) {
            products += cy.value * cx.value * cx.frequency;
            deviations += cx.frequency * (cx.value - mx) * (cy.value - my);
        } else if (hasX != hasY) {
            m_result.status = UnpairedFrequency;
        }
    }
    const double n = x.m_n;
    const double covariance = deviations / n;
    m_result.b = covariance / x.m_variance;
    m_result.a = my - m_result.b * mx;
    m_result.c = covariance / x.m_populationSD / y.m_populationSD;
    m_result.d = covariance;
    m_result.e = products;
}

// Least squares in orthogonal polynomials of the standardised x (Forsythe), turned back
// into coefficients of x: no normal equations whose sums of x to the fourth lose the
// digits of the fit.
void KwStatTwoColumnData::fitQuadratic()
{
    m_result.kind = Quadratic;
    KwStatColumn3 &x = *m_fitX;
    KwStatColumn3 &y = *m_fitY;
    x.computeSums();
    y.computeSums();
    if (x.m_n != y.m_n) {
        m_result.status = DifferentTotals;
        return;
    }
    if (x.m_n == 0) {
        m_result.status = NoPoints;
        return;
    }
    if (x.m_n <= 2) {
        m_result.status = TooFewPoints;
        return;
    }
    m_result.status = Fitted;
    const double m = x.m_mean;
    const double s = x.m_populationSD;
    std::vector<double> t;
    std::vector<double> w;
    std::vector<double> v;
    const int rows = fitRowCount();
    t.reserve(size_t(rows));
    w.reserve(size_t(rows));
    v.reserve(size_t(rows));
    for (int row = 0; row < rows; ++row) {
        const RowCell cx = rowCell(x, row);
        const RowCell cy = rowCell(y, row);
        const bool hasX = cx.frequency != 0.0;
        const bool hasY = cy.frequency != 0.0;
        if (hasX && hasY) {
            t.push_back((cx.value - m) / s);
            w.push_back(cx.frequency);
            v.push_back(cy.value);
        } else if (hasX != hasY) {
            m_result.status = UnpairedFrequency;
        }
    }
    const size_t count = t.size();
    double sw = 0.0, swt = 0.0;
    for (size_t i = 0; i < count; ++i) {
        sw += w[i];
        swt += w[i] * t[i];
    }
    const double a1 = swt / sw;
    double n1 = 0.0, swt1 = 0.0, c0 = 0.0, c1 = 0.0;
    for (size_t i = 0; i < count; ++i) {
        const double p1 = t[i] - a1;
        n1 += w[i] * p1 * p1;
        swt1 += w[i] * t[i] * p1 * p1;
        c0 += w[i] * v[i];
        c1 += w[i] * v[i] * p1;
    }
    c0 /= sw;
    c1 /= n1;
    const double a2 = swt1 / n1;
    const double b1 = n1 / sw;
    double n2 = 0.0, c2 = 0.0;
    for (size_t i = 0; i < count; ++i) {
        const double p1 = t[i] - a1;
        const double p2 = (t[i] - a2) * p1 - b1;
        n2 += w[i] * p2 * p2;
        c2 += w[i] * v[i] * p2;
    }
    c2 /= n2;
    // y = c0 + c1 p1 + c2 p2 in t, then t = (x - m) / s.
    const double gamma = c2;
    const double beta = c1 - c2 * (a1 + a2);
    const double alpha = c0 - c1 * a1 + c2 * (a1 * a2 - b1);
    m_result.c = gamma / (s * s);
    m_result.b = beta / s - 2.0 * gamma * m / (s * s);
    m_result.a = alpha - beta * m / s + gamma * m * m / (s * s);
}

void KwStatTwoColumnData::transformedFit(int kind)
{
    KwStatColumn3 &x = *m_fitX;
    KwStatColumn3 &y = *m_fitY;
    prepareWorkingColumn(m_auxX);
    prepareWorkingColumn(m_auxY);
    const int rows = fitRowCount();
    m_auxX.reserveCells(rows);
    m_auxY.reserveCells(rows);
    bool zeroX = false;
    for (int row = 0; row < rows; ++row) {
        const RowCell cx = rowCell(x, row);
        const RowCell cy = rowCell(y, row);
        const double xv = cx.value;
        const double yv = cy.value;
        double tx = xv;
        double ty = yv;
        bool passes = true;
        switch (kind) {
        case Power:
            passes = xv > 0.0 && yv > 0.0;
            tx = std::log(xv);
            ty = std::log(yv);
            break;
        case Exponential:
            passes = yv > 0.0;
            ty = std::log(yv);
            break;
        case Logarithmic:
            passes = xv > 0.0;
            tx = std::log(xv);
            break;
        default:
            if (xv == 0.0)
                zeroX = true;
            passes = xv != 0.0;
            tx = 1.0 / xv;
            break;
        }
        if (!passes)
            continue;
        m_auxX.appendNumericCell(row, tx, tx, frequencyTotal(cx.frequency), KwCellData::Normal);
        m_auxY.appendNumericCell(row, ty, ty, frequencyTotal(cy.frequency), KwCellData::Normal);
    }
    m_fitX = &m_auxX;
    m_fitY = &m_auxY;
    if (kind == Reciprocal && zeroX) {
        m_result.status = ZeroX;
        return;
    }
    fitLinear();
    if (kind == Power || kind == Exponential)
        m_result.a = std::exp(m_result.a);
}

void KwStatTwoColumnData::fitPower()
{
    transformedFit(Power);
    m_result.kind = Power;
}

void KwStatTwoColumnData::fitExponential()
{
    transformedFit(Exponential);
    m_result.kind = Exponential;
}

void KwStatTwoColumnData::fitLogarithmic()
{
    transformedFit(Logarithmic);
    m_result.kind = Logarithmic;
}

void KwStatTwoColumnData::fitReciprocal()
{
    transformedFit(Reciprocal);
    m_result.kind = Reciprocal;
}

void KwStatTwoColumnData::fitMedianLine()
{
    m_result.kind = MedianLine;
    KwStatColumn3 &x = *m_fitX;
    KwStatColumn3 &y = *m_fitY;
    KwCellTable table;
    x.computeStatistics(table);
    y.computeStatistics(table);
    if (x.m_n != y.m_n) {
        m_result.status = DifferentTotals;
        return;
    }
    if (x.m_n == 0) {
        m_result.status = NoPoints;
        return;
    }
    if (x.m_n == 1) {
        m_result.status = OnePoint;
        return;
    }
    m_result.status = Fitted;
    KwStatColumn3 &w = m_auxX;
    const int n = x.m_n;
    const int third = n / 3;
    const auto thirdMedian = [&](int from, int to) {
        prepareWorkingColumn(w);
        for (int k = std::max(from, 0); k < to; ++k) {
            const RowCell cy = rowCell(y, x.sortedRow(k));
            w.appendNumericCell(k, cy.value, cy.value, frequencyTotal(cy.frequency), KwCellData::Normal);
        }
        w.computeStatistics(table);
        return w.m_median;
    };
    const double yLow = thirdMedian(0, third);
    const int p = x.m_positiveCount;
    const double yHigh = thirdMedian(p - third, p);
    const double b = (yHigh - yLow) / (x.m_upperThirdMedian - x.m_lowerThirdMedian);

    prepareWorkingColumn(w);
    const int rows = fitRowCount();
    for (int row = 0; row < rows; ++row) {
        const RowCell cx = rowCell(x, row);
        const RowCell cy = rowCell(y, row);
        const double value = cx.value != emptyValue ? cy.value - b * cx.value : emptyValue;
        w.appendNumericCell(row, value, value, frequencyTotal(cy.frequency), KwCellData::Normal);
        if ((cx.frequency != 0.0) != (cy.frequency != 0.0))
            m_result.status = UnpairedFrequency;
    }
    w.computeStatistics(table);
    m_result.a = w.m_median;
    m_result.b = b;
}

void KwStatTwoColumnData::fitSinusoidal()
{
    m_result.kind = Sinusoidal;
    KwStatColumn3 &x = *m_fitX;
    KwStatColumn3 &y = *m_fitY;
    x.computeSums();
    y.computeSums();
    if (x.m_n != y.m_n) {
        m_result.status = DifferentTotals;
        return;
    }
    if (x.m_n == 0) {
        m_result.status = NoPoints;
        return;
    }
    if (x.m_n <= 2) {
        m_result.status = TooFewPoints;
        return;
    }
    m_result.status = Fitted;
    QVector<QPointF> points;
    const int rows = fitRowCount();
    for (int row = 0; row < rows; ++row) {
        const RowCell cx = rowCell(x, row);
        const RowCell cy = rowCell(y, row);
        const bool hasX = cx.frequency != 0.0;
        const bool hasY = cy.frequency != 0.0;
        if (hasX && hasY)
            points.append(QPointF(cx.value, cy.value));
        else if (hasX != hasY)
            m_result.status = UnpairedFrequency;
    }
    bool cached = points.size() == m_sineCachePoints.size();
    for (int i = 0; cached && i < points.size(); ++i) {
        cached = std::fabs(points[i].x() - m_sineCachePoints[i].x()) <= 1e-8
                && std::fabs(points[i].y() - m_sineCachePoints[i].y()) <= 1e-8;
    }
    if (!cached) {
        m_sineCacheResult = fitSineCurve(points);
        m_sineCachePoints = points;
    }
    m_result.a = m_sineCacheResult.a;
    m_result.b = m_sineCacheResult.b;
    m_result.c = m_sineCacheResult.c;
    m_result.d = m_sineCacheResult.d;
    m_result.e = 0.0;
}

// ---------------------------------------------------------------- sinusoid search

double sinusoidResidualSumOfSquares(const QVector<QPointF> &points, double a, double b, double c,
                                    double d)
{
    double sum = 0.0;
    for (const QPointF &p : points) {
        const double r = a * std::sin(b * p.x() + c) + d - p.y();
        sum += r * r;
    }
    return sum;
}

namespace {

// The residual sums of the search. The sines of the current b and c are kept, so the
// candidates that change a or d cost no sine; every sum is the same expression as
// sinusoidResidualSumOfSquares, so the search takes the same path as with it.
class SineResiduals
{
public:
    explicit SineResiduals(const QVector<QPointF> &points)
        : m_points(points), m_sines(size_t(points.size())), m_trial(size_t(points.size()))
    {
    }

    void setAngle(double b, double c)
    {
        for (int i = 0; i < m_points.size(); ++i)
            m_sines[size_t(i)] = std::sin(b * m_points[i].x() + c);
    }
    double withCurrentAngle(double a, double d) const { return sum(m_sines, a, d); }
    // The sum for another b or c; its sines are kept for take().
    double withAngle(double a, double b, double c, double d, std::vector<double> &sines) const
    {
        for (int i = 0; i < m_points.size(); ++i)
            sines[size_t(i)] = std::sin(b * m_points[i].x() + c);
        return sum(sines, a, d);
    }
    std::vector<double> &trial() { return m_trial; }
    void take(std::vector<double> &sines) { m_sines.swap(sines); }

private:
    double sum(const std::vector<double> &sines, double a, double d) const
    {
        double total = 0.0;
        for (int i = 0; i < m_points.size(); ++i) {
            const double r = a * sines[size_t(i)] + d - m_points[i].y();
            total += r * r;
        }
        return total;
    }

    const QVector<QPointF> &m_points;
    std::vector<double> m_sines;
    std::vector<double> m_trial;
};

} // namespace

KwRegressionResult fitSineCurve(QVector<QPointF> points)
{
    KwRegressionResult result;
    result.kind = KwStatTwoColumnData::Sinusoidal;
    if (points.isEmpty())
        return result;
    std::stable_sort(points.begin(), points.end(),
                     [](const QPointF &p, const QPointF &q) { return p.x() < q.x(); });
    double yMax = -1e9;
    double yMin = 1e10;
    for (const QPointF &p : points) {
        yMax = std::max(yMax, p.y());
        yMin = std::min(yMin, p.y());
    }
    const double a0 = (yMax - yMin) / 2.0;
    const double d0 = yMax - a0;

    // Spans between the crossings of the mid level: the longest is half a period.
    std::vector<double> spans;
    double start = points.first().x();
    bool above = points.first().y() > d0;
    for (int i = 1; i < points.size(); ++i) {
        const bool side = points[i].y() > d0;
        if (side != above) {
            spans.push_back(points[i].x() - start);
            start = points[i].x();
        }
        above = side;
    }
    spans.push_back(points.last().x() - start);
    std::sort(spans.begin(), spans.end());
    double longest = spans.back();
    if (longest == 0.0)
        longest = 1.0;
    const double b0 = kwPi / longest;
    qDebug() << "Estimated b" << b0;
    const double c0 = points.last().x() / -twoPi;

    double a = a0, b = b0, c = c0, d = d0;
    double da = a0 / 10.0, db = b0 / 10.0, dc = c0 / 10.0, dd = d0 / 10.0;
    SineResiduals residuals(points);
    residuals.setAngle(b, c);
    double s = residuals.withCurrentAngle(a, d);
    qDebug() << "Estimated sinus parameters" << a0 << b0 << c0 << d0;

    std::vector<double> bestSines(size_t(points.size()));
    int evaluations = 0;
    int shrinks = 0;
    while (shrinks < 500) {
        if (evaluations >= 80000)
            break;
        if (da <= 1e-7 && db <= 1e-7 && (dc <= 1e-7 || dd <= 1e-7))
            break;
        // Candidates in order: a + da, a - da, b + db, b - db, c + dc, c - dc, d + dd,
        // d - dd; the first of equal sums wins.
        double best = std::numeric_limits<double>::infinity();
        int bestIndex = -1;
        const auto consider = [&](int index, double sum, std::vector<double> *sines) {
            if (bestIndex < 0 || sum < best) {
                best = sum;
                bestIndex = index;
                if (sines)
                    bestSines.swap(*sines);
            }
        };
        consider(0, residuals.withCurrentAngle(a + da, d), nullptr);
        consider(1, residuals.withCurrentAngle(a - da, d), nullptr);
        consider(2, residuals.withAngle(a, b + db, c, d, residuals.trial()), &residuals.trial());
        consider(3, residuals.withAngle(a, b - db, c, d, residuals.trial()), &residuals.trial());
        consider(4, residuals.withAngle(a, b, c + dc, d, residuals.trial()), &residuals.trial());
        consider(5, residuals.withAngle(a, b, c - dc, d, residuals.trial()), &residuals.trial());
        consider(6, residuals.withCurrentAngle(a, d + dd), nullptr);
        consider(7, residuals.withCurrentAngle(a, d - dd), nullptr);
        if (best < s) {
            switch (bestIndex) {
            case 0: a += da; break;
            case 1: a -= da; break;
            case 2: b += db; break;
            case 3: b -= db; break;
            case 4: c += dc; break;
            case 5: c -= dc; break;
            case 6: d += dd; break;
            default: d -= dd; break;
            }
            if (bestIndex >= 2 && bestIndex <= 5)
                residuals.take(bestSines);
            s = best;
        } else {
            da /= 1.15;
            db /= 1.15;
            dc /= 1.15;
            dd /= 1.15;
            ++shrinks;
        }
        ++evaluations;
    }
    result.a = a;
    result.b = b;
    result.c = c;
    result.d = d;
    qDebug() << "Final Count" << evaluations << "halves" << shrinks << "Parameters" << a << b << c
             << d << "Incs" << da << db << dc << dd;
    return result;
}

// ---------------------------------------------------------------- predictions

KwCellData KwStatTwoColumnData::predict(double x, int kind) const
{
    KwCellData cell;
    cell.m_frequency = 1.0;
    if (x == emptyValue) {
        cell.m_frequency = 0.0;
        return cell;
    }
    const double a = m_last.a, b = m_last.b, c = m_last.c, d = m_last.d;
    double y = emptyValue;
    switch (kind) {
    case Linear:
    case MedianLine: y = a + b * x; break;
    case Quadratic: y = a + b * x + c * x * x; break;
    case Power: y = a * std::pow(x, b); break;
    case Exponential: y = a * std::exp(b * x); break;
    case Logarithmic: y = a + b * std::log(x); break;
    case Reciprocal:
        if (std::fabs(x) > 1e-7) {
            y = a + b / x;
        } else {
            cell.m_frequency = 0.0;
            return cell;
        }
        break;
    case Sinusoidal: y = a * std::sin(b * x + c) + d; break;
    default: return cell;
    }
    cell.m_value = cell.m_upper = y;
    cell.updateRawText();
    return cell;
}

double KwStatTwoColumnData::yValueAt(int column, int row) const
{
    if (!m_data || column < 0 || column >= KwStatData3::columnCount)
        return emptyValue;
    const KwCellDataMem *cell = m_data->column(column).cellPointer(row);
    return cell ? cell->m_value : emptyValue;
}

namespace {

void prepareRow(KwStatColumn3 &out, int row)
{
    out.setCellFrequency(row, 1);
    out.setCellText(row, QString());
}

void setEmptyRow(KwStatColumn3 &out, int row)
{
    out.setCellNumber(row, emptyValue);
    out.setCellFrequency(row, 0);
}

} // namespace

void KwStatTwoColumnData::predictYColumn(int xColumn, int yColumn, int kind, KwStatColumn3 &out)
{
    calculate(xColumn, yColumn, kind);
    if (!m_data || xColumn < 0 || yColumn < 0 || xColumn >= KwStatData3::columnCount
        || yColumn >= KwStatData3::columnCount)
        return;
    const KwStatColumn3 &x = m_data->column(xColumn);
    const KwStatColumn3 &y = m_data->column(yColumn);
    int rows = std::max(x.rowCount(), y.rowCount());
    if (xColumn == KwStatData3::rowNumberColumn)
        rows = y.rowCount();
    if (yColumn == KwStatData3::rowNumberColumn)
        rows = x.rowCount();
    for (int row = 0; row < rows; ++row) {
        prepareRow(out, row);
        if (kind > Sinusoidal || kind < 0)
            continue;
        const double xv = yValueAt(xColumn, row);
        const KwCellData p = predict(xv, kind);
        if (p.m_value == emptyValue)
            setEmptyRow(out, row);
        else
            out.setCellNumber(row, p.m_value);
    }
}

void KwStatTwoColumnData::residualYColumn(int xColumn, int yColumn, int kind, KwStatColumn3 &out)
{
    predictYColumn(xColumn, yColumn, kind, out);
    if (!m_data || xColumn < 0 || yColumn < 0 || xColumn >= KwStatData3::columnCount
        || yColumn >= KwStatData3::columnCount)
        return;
    const int rows = std::max(m_data->column(xColumn).rowCount(), m_data->column(yColumn).rowCount());
    for (int row = 0; row < rows; ++row) {
        const double predicted = out.cellDataAt(row).m_value;
        if (predicted == emptyValue)
            continue;
        const double yv = yValueAt(yColumn, row);
        if (yv == emptyValue)
            setEmptyRow(out, row);
        else
            out.setCellNumber(row, yv - predicted);
    }
}

void KwStatTwoColumnData::predictXColumn(int xColumn, int yColumn, int kind, KwStatColumn3 &out)
{
    calculate(xColumn, yColumn, kind);
    const double a = m_last.a, b = m_last.b, c = m_last.c;
    for (int row = 0; row < KwStatColumn3::maxRows; ++row) {
        prepareRow(out, row);
        if (kind >= Sinusoidal || kind < 0)
            continue;
        const double y = yValueAt(yColumn, row);
        double x = emptyValue;
        if (y != emptyValue) {
            switch (kind) {
            case Linear:
            case MedianLine:
                if (std::fabs(b) > 1e-7)
                    x = (y - a) / b;
                break;
            case Quadratic: {
                const double disc = b * b - 4.0 * c * (a - y);
                if (std::fabs(c) > 1e-7 && disc >= 0.0) {
                    const double r1 = (std::sqrt(disc) - b) / (2.0 * c);
                    const double r2 = (-b - std::sqrt(disc)) / (2.0 * c);
                    x = std::fabs(r2 - y) > std::fabs(r1 - y) ? r1 : r2;
                }
                break;
            }
            case Power:
                if (std::fabs(a) > 1e-7 && std::fabs(b) > 1e-7)
                    x = std::pow(y / a, 1.0 / b);
                break;
            case Exponential:
                if (std::fabs(b) > 1e-7)
                    x = (std::log(y) - std::log(a)) / b;
                break;
            case Logarithmic:
                if (std::fabs(b) > 1e-7)
                    x = std::exp((y - a) / b);
                break;
            case Reciprocal:
                if (std::fabs(y - a) > 1e-7)
                    x = b / (y - a);
                break;
            default: break;
            }
        }
        if (x == emptyValue)
            setEmptyRow(out, row);
        else
            out.setCellNumber(row, x);
    }
}

void KwStatTwoColumnData::residualXColumn(int xColumn, int yColumn, int kind, KwStatColumn3 &out)
{
    predictXColumn(xColumn, yColumn, kind, out);
    for (int row = 0; row < KwStatColumn3::maxRows; ++row) {
        const KwCellData predicted = out.cellDataAt(row);
        if (predicted.m_frequency == 0.0)
            continue;
        const double xv = yValueAt(xColumn, row);
        if (xv == emptyValue)
            setEmptyRow(out, row);
        else
            out.setCellNumber(row, xv - predicted.m_value);
    }
}
