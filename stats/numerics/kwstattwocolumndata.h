#pragma once

#include "stats/data/kwstatcolumn3.h"

#include <QtCore/QObject>
#include <QtCore/QPointF>
#include <QtCore/QStringList>
#include <QtCore/QVector>

#include <vector>

class KwStatData3;

// The outcome of one regression fit.
class KwRegressionResult
{
public:
    int kind() const { return m_kind; }
    void setKind(int value) { m_kind = value; }
    int status() const { return m_status; }
    void setStatus(int value) { m_status = value; }
    double a() const { return m_a; }
    void setA(double value) { m_a = value; }
    double b() const { return m_b; }
    void setB(double value) { m_b = value; }
    // Quadratic: the x squared coefficient; sinusoid: the phase; linear, power,
    // exponential, logarithmic and reciprocal: the correlation coefficient r.
    double c() const { return m_c; }
    void setC(double value) { m_c = value; }
    // Sinusoid: the offset; linear: the covariance.
    double d() const { return m_d; }
    void setD(double value) { m_d = value; }
    // Linear: the sum of products.
    double e() const { return m_e; }
    void setE(double value) { m_e = value; }
    qint32 n() const { return m_n; }
    void setN(qint32 value) { m_n = value; }
    bool isIncomplete() const { return m_incomplete; }
    void setIncomplete(bool value) { m_incomplete = value; }

    // Whether the coefficients are a fit of these pairs: a fit that was not made (a zero
    // x for the reciprocal, no points, unequal totals, too few points or distinct x, no
    // wave in the points) leaves those of an earlier calculation.
    bool isFitted() const { return status() == 0 || status() == 2; } // fitted, or with an unpaired row

private:
    int m_kind = 0;
    int m_status = 0;
    double m_a = 0.0;
    double m_b = 0.0;
    double m_c = 0.0;
    double m_d = 0.0;
    double m_e = 0.0;
    qint32 m_n = 0;
    bool m_incomplete = false;
};

// Pairs an x and a y column of a data set row by row and fits one of eight models:
// 0 linear, 1 quadratic, 2 power, 3 exponential, 4 logarithmic, 5 median-median line,
// 6 reciprocal, 7 sinusoidal (a sin(b x + c) + d, radians). Keeps the last result for
// predictions and fills whole columns with predictions and residuals.
class KwStatTwoColumnData : public QObject
{
    Q_OBJECT

public:
    enum Kind { Linear, Quadratic, Power, Exponential, Logarithmic, MedianLine, Reciprocal, Sinusoidal };
    // NoSinusoid: the points hold no wave of the sinusoidal model (fewer than four
    // distinct x, one y throughout, or a best fit that flattens into a line).
    // NotDetermined: the model has more coefficients than the points distinct x (a line
    // through points of one x, a parabola through two), so no one fit is the best.
    enum Status { Fitted, ZeroX, UnpairedFrequency, NoPoints, DifferentTotals, OnePoint, TooFewPoints,
                  NoSinusoid, NotDetermined };

    explicit KwStatTwoColumnData(QObject *parent = nullptr);
    ~KwStatTwoColumnData() override;

    void setStatData(KwStatData3 *data) { m_data = data; }
    KwStatData3 *statData() const { return m_data; }

    KwRegressionResult calculate(int xColumn, int yColumn, int kind);
    const KwRegressionResult &result() const { return m_result; }
    const KwRegressionResult &lastResult() const { return m_last; }
    // The sine curves fitted so far; a sinusoidal regression over the same points as the
    // last one takes the fit it kept.
    int sineFits() const { return m_sineFits; }

    // The fits read the columns the fit pointers name (the paired copies after
    // calculate); the transformed fits leave them on the auxiliary columns.
    void fitLinear();
    void fitQuadratic();
    void fitPower();
    void fitExponential();
    void fitLogarithmic();
    void fitMedianLine();
    void fitReciprocal();
    void fitSinusoidal();
    void pointFitsAtCopies();

    // y of the model of that kind with the coefficients of the last calculation.
    KwCellData predict(double x, int kind) const;
    // The value of predict, without its text; the empty value where predict has none.
    double predictValue(double x, int kind) const;
    void predictYColumn(int xColumn, int yColumn, int kind, KwStatColumn3 &out);
    // The residuals y - prediction, in rows predictYColumn predicts; no value with
    // frequency 0 where y has none.
    void residualYColumn(int xColumn, int yColumn, int kind, KwStatColumn3 &out);
    void predictXColumn(int xColumn, int yColumn, int kind, KwStatColumn3 &out);
    void residualXColumn(int xColumn, int yColumn, int kind, KwStatColumn3 &out);

    // Result lists of the last result's kind (kwstattwocolumndata_results.cpp).
    QStringList resultLabels() const;
    QStringList resultValues();

    // Data-series generators (kwstattwocolumndata_series.cpp). They draw from the
    // process-wide KwRuntimeRandom sequence. Bivariate data: n x values over low..high
    // + 1 and y values of the model with noise, refitted until the correlation is
    // within 0.01 of r (at most 100 passes). Sinusoidal data: n sorted x values and
    // a sin(b x / k + c) + d with noise, k 57.29577951 in degree mode.
    void makeBivariateData(double low, double high, double a, double b, double c, int model,
                           double r, int n, KwStatColumn3 &xOut, KwStatColumn3 &yOut);
    void makeSinusoidalData(double low, double high, double a, double b, double c, double d,
                            double noise, int degrees, int n, KwStatColumn3 &xOut,
                            KwStatColumn3 &yOut);
    // The column with its seasonal pattern removed: each value minus the mean deviation
    // of its season (row mod period) from the centred moving average of period points.
    void seasonalise(int period, int column, KwStatColumn3 &out);

private:
    // The paired copies, which the series fits fill themselves before fitting.
    KwStatColumn3 &xCopy();
    KwStatColumn3 &yCopy();

    // predictYColumn and, with residuals, residualYColumn.
    void fillYColumn(int xColumn, int yColumn, int kind, bool residuals, KwStatColumn3 &out);
    // A pair of working columns as plain numbers, row by row: what the fits read. A pair
    // is held as these rows, as its two columns, or both; each form is made from the
    // other when it is asked for, so a fit reads no cell objects and the copies are
    // built only for the median-median line.
    struct Rows
    {
        std::vector<double> x, xUpper, y, yUpper;
        std::vector<quint8> xState, yState;
        // The frequencies of the rows. Rows paired from two plain columns leave them
        // unfilled, every one 1, until they are first read or a row is written.
        const std::vector<double> &xFrequencies() const
        {
            fillFrequencies();
            return m_fx;
        }
        const std::vector<double> &yFrequencies() const
        {
            fillFrequencies();
            return m_fy;
        }
        void setUnitFrequencies(int count)
        {
            m_fx.clear();
            m_fy.clear();
            m_onesPending = count > 0;
        }
        void clear();
        void reserve(int count);
        void resize(int count);
        void set(int i, double xv, double xu, double xf, quint8 xs, double yv, double yu, double yf,
                 quint8 ys);
        int size() const { return int(x.size()); }
        void append(double xv, double xu, double xf, quint8 xs, double yv, double yu, double yf,
                    quint8 ys);
        // Whether the rows that pair (a frequency on both sides, neither masked) hold at
        // least count (1 to 3) distinct x.
        bool hasDistinctX(int count) const;
        // Whether those rows hold one y throughout (then that y in level).
        bool sameY(double &level) const;
        // Set where no row is masked and each row has one frequency on both sides (0 for
        // a row without a pair), as the pairing and the transformed fits make them; the
        // moments of such rows are taken once and kept with them.
        bool paired = false;
        // Set where every row pairs with frequency 1 on both sides, as the pairing of two
        // plain columns makes them; the moments then skip the frequencies.
        bool unitFrequencies = false;
        bool momentsKnown = false;
        void takeMoments();
        // Paired rows keep their moments by blocks of rows: an edited row (touch) costs
        // its block again, and the blocks fold into the whole by their means.
        void touch(int row);
        void invalidateMoments();
        bool blockMoments();
        struct Block
        {
            double count = 0.0;
            double xSum = 0.0;
            double ySum = 0.0;
            double xx = 0.0;
            double yy = 0.0;
            double xy = 0.0;
            double products = 0.0;
            bool whole = true;
        };
        static void unitBlockPair(const double *x, const double *y, size_t a, size_t b,
                                  Block &first, Block &second);
        std::vector<Block> blocks;
        std::vector<quint8> dirtyBlocks;
        bool allDirty = true;
        // Set when the moments came from the blocks: then the sum of the products of the
        // deviations and the sum of the products are known too.
        bool fromBlocks = false;
        double xyDeviations = 0.0;
        double productSum = 0.0;
        int xCount = 0;
        int yCount = 0;
        double xSum = 0.0;
        double ySum = 0.0;
        double xMean = 0.0;
        double yMean = 0.0;
        double xVariance = 0.0;
        double yVariance = 0.0;

    private:
        bool pairs(size_t i) const;
        void fillFrequencies() const
        {
            if (!m_onesPending)
                return;
            m_fx.assign(x.size(), 1.0);
            m_fy.assign(x.size(), 1.0);
            m_onesPending = false;
        }
        mutable std::vector<double> m_fx, m_fy;
        mutable bool m_onesPending = false;
    };
    struct Pair
    {
        KwStatColumn3 *x;
        KwStatColumn3 *y;
        Rows *rows;
        bool *rowsCurrent;
        bool *columnsCurrent;
    };
    Pair copies();
    Pair auxiliaries();
    Pair fitPair();
    void pairRows(const KwStatColumn3 &x, const KwStatColumn3 &y, int count);
    // Pairs the rows edited since the last pairing again, when both columns changed only
    // by a few single-cell edits; false (nothing done) otherwise.
    bool repairRows(const KwStatColumn3 &x, const KwStatColumn3 &y);
    // Sets the copy row of the row's pair; returns its frequency (0 without a pair) and
    // whether the row holds a frequency without a pair.
    double pairRow(const KwColumnValues &xs, const KwColumnValues &ys, int row, bool &unpaired);
    Rows &fitRows();
    void materialize(const Pair &pair);

    // Sets the status the totals of the fit rows give for a model of more than fewest (1
    // or 2) points: unequal totals, no points, too few, else fitted; whether it is fitted.
    bool enoughPoints(const Rows &rows, int fewest);
    void transformedFit(int kind);
    void finishTransformedFit(int kind, bool zeroX);
    double yValueAt(int column, int row) const;

    KwStatData3 *m_data = nullptr;
    KwRegressionResult m_last;
    KwRegressionResult m_sineCacheResult;
    QVector<QPointF> m_sineCachePoints;
    int m_sineFits = 0;
    KwStatColumn3 m_yCopy;
    KwStatColumn3 m_xCopy;
    KwStatColumn3 m_auxY;
    KwStatColumn3 m_auxX;
    KwStatColumn3 *m_fitY = &m_yCopy;
    KwStatColumn3 *m_fitX = &m_xCopy;
    Rows m_copyRows;
    Rows m_auxRows;
    bool m_copyRowsCurrent = false;
    bool m_copiesCurrent = true;
    bool m_auxRowsCurrent = false;
    bool m_auxCurrent = true;
    int m_yColumn = -1;
    int m_xColumn = -1;
    // What the paired copy rows were made from: the columns and their revisions.
    struct PairingKey
    {
        int x = -1;
        int y = -1;
        quint64 xRevision = 0;
        quint64 yRevision = 0;
        int count = -1;
        bool operator==(const PairingKey &o) const
        {
            return x == o.x && y == o.y && xRevision == o.xRevision && yRevision == o.yRevision
                    && count == o.count;
        }
    };
    PairingKey m_pairedFrom;
    // The pairs the transformed rows were made from, and the fit they were made for.
    PairingKey m_auxFrom;
    int m_auxKind = -1;
    bool m_auxZeroX = false;
    bool m_pairedIncomplete = false;
    qint32 m_pairedTotal = 0;
    // Of the last pairing: rows holding a frequency without a pair (by row and counted),
    // the total of the pairs' frequencies, and whether that total is exact (whole
    // frequencies of 0 and above within int), so that a few rows can be paired again.
    std::vector<quint8> m_unpairedRow;
    int m_unpairedCount = 0;
    double m_pairTotal = 0.0;
    bool m_pairTotalExact = false;
    std::vector<int> m_changedRows;
    KwRegressionResult m_result;
};

// The least-squares sinusoid a sin(b x + c) + d through the points (kind 7), with a > 0,
// b > 0 and -pi < c <= pi; zeros when there are no points, and status NoSinusoid (zeros)
// when the points hold no wave. Searched over b from a quarter period across the points
// to half a period per median gap between distinct x (where equally spaced points start
// to alias), a, c and d solved linearly for each b, the best minima refined together.
KwRegressionResult fitSineCurve(QVector<QPointF> points);
double sinusoidResidualSumOfSquares(const QVector<QPointF> &points, double a, double b,
                                    double c, double d);
