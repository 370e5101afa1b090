// The label and value lists of the results table for a regression of two columns.
#include "stats/numerics/kwstattwocolumndata.h"

#include "stats/data/kwstatdata3.h"

#include "foundation/number/kwnumberconversion.h"

#include <QtCore/QCoreApplication>

#include <cmath>
#include <initializer_list>

namespace {

// Truncated constant the stored result texts were made with.
constexpr double degreesPerRadian = 57.29577951;
constexpr double quarterTurn = 1.5707963267948966;

struct KindLabels
{
    const char *key;
    const char *rows[12];
};

// Rows after the key of regression kinds 0..7; a null entry ends a row list.
const KindLabels kindLabels[8] = {
    {"KwS_REG_LINEAR", {"n", "\"- Linear Regression\"", "r", "y \"intercept\"   a", "\"slope\"   b",
                        "y=a+bx", "\"Covariance\"", "\"Sum of Products\"   SIxy", nullptr}},
    {"KwS_REG_QUAD", {"n", "\"- Quadratic Regression\"", "a", "b", "c", "y=a+bx+cx2", nullptr}},
    {"KwS_REG_POWER", {"n", "\"- Power Regression\"", "r", "a", "b", "y=a*x^b", nullptr}},
    {"KwS_REG_EXP", {"n", "\"- Exponential Regression\"", "r", "a", "b", "y = a e^(bx)", nullptr}},
    {"KwS_REG_LN", {"n", "\"- Logarithmic Regression\"", "r", "a", "b", "y=a+b*ln(x)", nullptr}},
    {"KwS_REG_MEDMED", {"n", "\"- Median Line\"", "y \"intercept\"   a", "\"slope\"   b", "y=a+bx",
                        nullptr}},
    {"KwS_REG_RECIP", {"n", "\"- Reciprocal Regression\"", "r", "a", "b", "a+b/x", nullptr}},
    {"KwS_REG_SINUSOIDAL", {"n", "\"- Sinusoidal Regression\"", "a", "b", "c", "d",
                            "\"a.sin(bx+c)+d (radians)\"", "\"a.sin(bx+c)+d (degrees)\"",
                            "\"a.cos(bx+c)+d (radians)\"", "\"a.cos(bx+c)+d (degrees)\"", nullptr}}};

// A coefficient (or r, the covariance, the sum of products) as the results show it: 6
// decimals where they hold 4 significant digits or more (and no more than the 15 digits
// a double holds), else 6 significant digits (the factor of a population by year,
// 2.16289e-21, would read 0); "Undefined" for what is no number or overflows.
QString undefinedText()
{
    return QCoreApplication::translate("KwStatTwoColumnData", "Undefined");
}

QString num(double value)
{
    if (!std::isfinite(value))
        return undefinedText();
    if (value != 0.0 && std::fabs(value) < 0.001)
        return numberToSignificantText(value, 6);
    return numberToShownText(value);
}

// The value rows of a kind after its count and heading.
int kindValueRows(int kind)
{
    int rows = 0;
    for (const char *const *row = kindLabels[kind].rows; *row; ++row)
        ++rows;
    return rows - 2;
}

// An equation with a coefficient that is no number reads "Undefined" as a whole.
QString equation(std::initializer_list<double> coefficients, const QString &text)
{
    for (double v : coefficients) {
        if (!std::isfinite(v))
            return undefinedText();
    }
    return text;
}

// The values of the kind's rows for a fit that was made; the equation names the columns.
QStringList fitValues(const KwRegressionResult &r, const QString &x, const QString &y)
{
    const QString eq = y + QStringLiteral(" = ");
    QStringList values;
    switch (r.kind()) {
    case KwStatTwoColumnData::Linear:
        values << num(r.c()) << num(r.a()) << num(r.b())
               << equation({r.a(), r.b()}, eq + num(r.a()) + QStringLiteral(" + ") + num(r.b()) + x)
               << num(r.d()) << num(r.e());
        break;
    case KwStatTwoColumnData::Quadratic:
        values << num(r.a()) << num(r.b()) << num(r.c())
               << equation({r.a(), r.b(), r.c()}, eq + num(r.a()) + QStringLiteral(" + ") + num(r.b()) + x
                                                    + QStringLiteral(" + ") + num(r.c()) + x
                                                    + QStringLiteral("^2"));
        break;
    case KwStatTwoColumnData::Power:
        values << num(r.c()) << num(r.a()) << num(r.b())
               << equation({r.a(), r.b()},
                           eq + num(r.a()) + QLatin1Char('*') + x + QLatin1Char('^') + num(r.b()));
        break;
    case KwStatTwoColumnData::Exponential:
        values << num(r.c()) << num(r.a()) << num(r.b())
               << equation({r.a(), r.b()},
                           eq + num(r.a()) + QStringLiteral("*e^(") + num(r.b()) + x + QLatin1Char(')'));
        break;
    case KwStatTwoColumnData::Logarithmic:
        values << num(r.c()) << num(r.a()) << num(r.b())
               << equation({r.a(), r.b()}, eq + num(r.a()) + QStringLiteral(" + ") + num(r.b())
                                               + QStringLiteral(" ln(") + x + QLatin1Char(')'));
        break;
    case KwStatTwoColumnData::MedianLine:
        values << num(r.a()) << num(r.b())
               << equation({r.a(), r.b()}, eq + num(r.a()) + QStringLiteral(" + ") + num(r.b()) + x);
        break;
    case KwStatTwoColumnData::Reciprocal:
        values << num(r.c()) << num(r.a()) << num(r.b())
               << equation({r.a(), r.b()}, eq + num(r.a()) + QStringLiteral(" + ") + num(r.b())
                                               + QStringLiteral("/(") + x + QLatin1Char(')'));
        break;
    case KwStatTwoColumnData::Sinusoidal: {
        values << num(r.a()) << num(r.b()) << num(r.c()) << num(r.d());
        const auto wave = [&](const char *function, double b, double c) {
            return equation({r.a(), b, c, r.d()}, eq + num(r.a()) + QLatin1String(function) + num(b)
                                                      + QLatin1Char('(') + x + QStringLiteral(")+")
                                                      + num(c) + QStringLiteral(")+") + num(r.d()));
        };
        values << wave("sin(", r.b(), r.c())
               << wave("sin(", r.b() * degreesPerRadian, r.c() * degreesPerRadian)
               << wave("cos(", r.b(), r.c() - quarterTurn)
               << wave("cos(", r.b() * degreesPerRadian, r.c() * degreesPerRadian - 90.0);
        break;
    }
    default:
        break;
    }
    return values;
}

} // namespace

QStringList KwStatTwoColumnData::resultLabels() const
{
    QStringList labels;
    const int kind = m_result.kind();
    if (kind >= 0 && kind < 8) {
        labels.append(QLatin1String(kindLabels[kind].key));
        for (const char *const *row = kindLabels[kind].rows; *row; ++row)
            labels.append(tr(*row));
    }
    const QStringList summary = KwStatColumn3::resultLabels(kind == MedianLine ? 2 : 1).mid(1);
    for (int block = 0; block < 2; ++block) {
        labels.append(tr("\"- Summary Statistics\""));
        labels.append(summary);
    }
    return labels;
}

QStringList KwStatTwoColumnData::resultValues()
{
    const auto name = [this](int column) {
        return m_data && column >= 0 && column < KwStatData3::columnCount
                ? m_data->column(column).displayName() : QString();
    };
    const KwRegressionResult &r = m_result;
    QStringList values{numberToText(r.n()), QString()};
    if (r.kind() == Linear && r.status() == NotDetermined) {
        // Points of one x have no line, but their covariance and sum of products.
        for (int k = kindValueRows(r.kind()) - 2; k > 0; --k)
            values << tr("Not Available");
        values << num(r.d()) << num(r.e());
    } else if (r.kind() >= 0 && r.kind() < 8 && !r.isFitted()) {
        for (int k = kindValueRows(r.kind()); k > 0; --k)
            values << tr("Not Available");
    } else {
        values << fitValues(r, name(m_xColumn), name(m_yColumn));
    }
    const int layout = r.kind() == MedianLine ? 2 : 1;
    if (m_data && m_xColumn >= 0 && m_xColumn < KwStatData3::columnCount)
        values << m_data->editColumn(m_xColumn).resultValues(layout);
    if (m_data && m_yColumn >= 0 && m_yColumn < KwStatData3::columnCount)
        values << m_data->editColumn(m_yColumn).resultValues(layout);
    return values;
}
