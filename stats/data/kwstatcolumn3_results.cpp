// The label and value lists of the results table for one column. Labels are equation
// text: words in quotation marks are plain text, the rest is mathematics.
#include "stats/data/kwstatcolumn3.h"

#include "foundation/number/kwnumberconversion.h"

#include <QtCore/QCoreApplication>

#include <algorithm>
#include <cmath>

namespace {

const char *const mainLabels[] = {
    "\"Mean\"   x_", "\"Median\"", "\"Min\"   x\\Min", "\"Max\"   x\\Max", "\"Range\"",
    "\"Population SD\"   si\\x", "\"Sample SD\"   s\\x", "\"IQR\"   Q\\3 - Q\\1"};
const char *const otherLabels[] = {
    "\"Mode\"", "\"Geometric Mean\"", "\"Variance\"   si2", "\"Upper Quartile\"   Q\\3",
    "\"Lower Quartile\"   Q\\1", "\"Mean Abs Dev\"", "\"Sum\"   SIx", "\"Sum of Squares\"   SIx2"};
const char *const meanSummaryLabels[] = {
    "\"Column\"", "\"Mean\"   x_", "\"Min\"   x\\Min", "\"Max\"   x\\Max", "\"Range\"",
    "\"Population SD\"   si\\x", "\"Sample SD\"   s\\x"};
const char *const medianSummaryLabels[] = {
    "\"Column\"", "\"Median\"", "\"Min\"   x\\Min", "\"Max\"   x\\Max", "\"Range\"",
    "\"Population SD\"   si\\x", "\"Sample SD\"   s\\x", "\"IQR\"   Q\\3 - Q\\1",
    "\"Upper Quartile\"   Q\\3", "\"Lower Quartile\"   Q\\1"};

// A statistic without a number (the sample SD of a single value is 0 / 0) reads
// "Undefined", not the runtime's "nan"; others show 8 decimals within the 15 digits a
// double holds, and a sum or mean no place that the rounding of the values' doubles can
// change (error: how far it may lie from that of the values as typed).
QString statText(double value, double error = 0.0)
{
    if (std::isnan(value))
        return QCoreApplication::translate("KwStatColumn3", "Undefined");
    return numberToShownText(value, 8, error);
}

// A unit in the last place of a double, as a share of its value: 2^-52.
constexpr double doubleRounding = 2.220446049250313e-16;

} // namespace

QString KwStatColumn3::meanText() const
{
    const double n = std::max(m_n, 1);
    return statText(m_mean, doubleRounding * (m_absoluteSum / n + std::fabs(m_mean)));
}

QString KwStatColumn3::sumText() const
{
    return statText(m_sum, doubleRounding * m_absoluteSum);
}

namespace {

} // namespace

QStringList KwStatColumn3::resultLabels(int layout)
{
    QStringList labels{QStringLiteral("KwStatColumn")};
    const auto add = [&labels](const char *label) { labels.append(tr(label)); };
    if (layout == 1) {
        for (const char *label : meanSummaryLabels)
            add(label);
        return labels;
    }
    if (layout == 2) {
        for (const char *label : medianSummaryLabels)
            add(label);
        return labels;
    }
    add("n");
    add("\"- Main\"");
    for (const char *label : mainLabels)
        add(label);
    add("\"+ Other\"");
    for (const char *label : otherLabels)
        add(label);
    add("\"+ Deciles\"");
    for (int i = 1; i <= 10; ++i)
        labels.append(tr("D\\") + QString::number(i));
    add("\"+ Stanines\"");
    for (int i = 1; i <= 9; ++i)
        labels.append(tr("S\\") + QString::number(i));
    add("\"+ Percentiles\"");
    for (int i = 1; i <= 100; ++i)
        labels.append(tr("P\\") + QString::number(i));
    return labels;
}

// The summary layouts start with the empty text of the heading row they stand under.
QStringList KwStatColumn3::resultValues(int layout)
{
    if (m_statsStale) {
        computeStatistics();
        computePercentiles();
    }
    QStringList values;
    if (layout == 1) {
        values << QString() << displayName() << meanText() << statText(m_min)
               << statText(m_max) << statText(m_range) << statText(m_populationSD)
               << statText(m_sampleSD);
        return values;
    }
    if (layout == 2) {
        values << QString() << displayName() << statText(m_median) << statText(m_min)
               << statText(m_max) << statText(m_range) << statText(m_populationSD)
               << statText(m_sampleSD) << statText(m_iqr) << statText(m_q3) << statText(m_q1);
        return values;
    }
    values << numberToText(m_n) << QString();
    values << meanText() << statText(m_median) << statText(m_min) << statText(m_max)
           << statText(m_range) << statText(m_populationSD) << statText(m_sampleSD)
           << statText(m_iqr);
    values << QString();
    if (m_modeCount == 0)
        values << tr("No mode");
    else if (m_modeCount == 1)
        values << statText(m_mode1);
    else
        values << statText(m_mode1) + QStringLiteral(" & ") + statText(m_mode2);
    values << (std::isnan(m_geometricMean) ? tr("Not Available") : statText(m_geometricMean));
    values << statText(m_variance) << statText(m_q3) << statText(m_q1)
           << statText(m_meanAbsDeviation) << sumText() << statText(m_sumSquares, 2 * doubleRounding * m_sumSquares);
    values << QString();
    for (int i = 10; i <= 100; i += 10)
        values << statText(m_percentile[i]);
    values << QString();
    for (int k = 0; k < 9; ++k)
        values << statText(m_stanineBounds[k]) + QStringLiteral(" <= x < ")
                        + statText(m_stanineBounds[k + 1]);
    values << QString();
    for (int i = 1; i <= 100; ++i)
        values << statText(m_percentile[i]);
    return values;
}
