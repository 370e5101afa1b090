/*
 * Supplies the steps and powers of ten an axis can use for its ticks, as constant tables pairing
 * each number with its text, and separates a degree sign from typed axis text. A step table is
 * fetched by kind, and an index into its ascending rows becomes text, even when it lies past the
 * end. Decades also go by index: one function finds it from a value, others turn it back into a
 * number or text.
 */
#include "graph/plane/kwaxissteps.h"

#include "foundation/number/kwnumberconversion.h"

#include <cmath>

namespace {

// Each table ends with the text a search takes when it runs off the last entry.
const KwAxisStep decimalRows[] = {
    {1e-10, "0.0000000001"},
    {2e-10, "0.0000000002"},
    {5e-10, "0.0000000005"},
    {1e-9, "0.000000001"},
    {2e-9, "0.000000002"},
    {5e-9, "0.000000005"},
    {1e-8, "0.00000001"},
    {2e-8, "0.00000002"},
    {5e-8, "0.00000005"},
    {1e-7, "0.0000001"},
    {2e-7, "0.0000002"},
    {5e-7, "0.0000005"},
    {1e-6, "0.000001"},
    {2e-6, "0.000002"},
    {5e-6, "0.000005"},
    {1e-5, "0.00001"},
    {2e-5, "0.00002"},
    {5e-5, "0.00005"},
    {1e-4, "0.0001"},
    {2e-4, "0.0002"},
    {5e-4, "0.0005"},
    {1e-3, "0.001"},
    {2e-3, "0.002"},
    {5e-3, "0.005"},
    {1e-2, "0.01"},
    {2e-2, "0.02"},
    {5e-2, "0.05"},
    {1e-1, "0.1"},
    {2e-1, "0.2"},
    {5e-1, "0.5"},
    {1e0, "1"},
    {2e0, "2"},
    {5e0, "5"},
    {1e1, "10"},
    {2e1, "20"},
    {5e1, "50"},
    {1e2, "100"},
    {2e2, "200"},
    {5e2, "500"},
    {1e3, "1000"},
    {2e3, "2000"},
    {5e3, "5000"},
    {1e4, "10000"},
    {2e4, "20000"},
    {5e4, "50000"},
    {1e5, "100000"},
    {2e5, "200000"},
    {5e5, "500000"},
    {1e6, "1000000"},
    {2e6, "2000000"},
    {5e6, "5000000"},
    {1e7, "10000000"},
    {2e7, "20000000"},
    {5e7, "50000000"},
    {1e8, "100000000"},
    {2e8, "200000000"},
    {5e8, "500000000"},
    {1e9, "1000000000"},
    {2e9, "2000000000"},
    {5e9, "5000000000"},
    {1e10, "10000000000"},
    {2e10, "20000000000"},
    {5e10, "50000000000"},
    {1e11, "100000000000"},
};

const KwAxisStep degreeRows[] = {
    {10, "10"},
    {15, "15"},
    {30, "30"},
    {45, "45"},
    {60, "60"},
    {90, "90"},
    {180, "180"},
    {360, "360"},
    {720, "720"},
};

// Row for row the same angles as degreeRows, in radians: row 3 is pi/4 here and 45 there.
const KwAxisStep piRows[] = {
    {kwPi / 18, "pi/18"},
    {kwPi / 12, "pi/12"},
    {kwPi / 6, "pi/6"},
    {kwPi / 4, "pi/4"},
    {kwPi / 3, "pi/3"},
    {kwPi / 2, "pi/2"},
    {kwPi, "pi"},
    {2 * kwPi, "2pi"},
    {4 * kwPi, "4pi"},
};

// Row k must hold 10^(k - 7) without gaps, because axisDecadeValue works from the index alone and
// does not read these rows.
const KwAxisStep decadeRows[] = {
    {1e-7, "0.0000001"},
    {1e-6, "0.000001"},
    {1e-5, "0.00001"},
    {1e-4, "0.0001"},
    {1e-3, "0.001"},
    {1e-2, "0.01"},
    {1e-1, "0.1"},
    {1e0, "1"},
    {1e1, "10"},
    {1e2, "100"},
    {1e3, "1000"},
    {1e4, "10000"},
    {1e5, "100000"},
    {1e6, "1000000"},
    {1e7, "10000000"},
    {1e8, "100000000"},
    {1e9, "1000000000"},
    {1e10, "10000000000"},
};

template <size_t N>
constexpr KwAxisStepTable table(const KwAxisStep (&rows)[N], const char *overflowText)
{
    return KwAxisStepTable{rows, int(N), overflowText};
}

// Indexed by the numeric value of KwAxisStepKind, so the order must follow the enumerators.
const KwAxisStepTable tables[] = {
    table(piRows, "100000000000000000000000000000000000000000"),
    table(degreeRows, "100000000000000000000000000000000000000000"),
    table(decimalRows, "10000000000000000000000000000000000000000000"),
};

const KwAxisStepTable decades = table(decadeRows, "10000000000000000000000");

} // namespace

QString KwAxisStepTable::text(int index) const
{
    if (index < 0)
        return QString();
    return QLatin1String(index < count ? rows[index].text : overflowText);
}

const KwAxisStepTable &axisStepTable(KwAxisStepKind kind)
{
    return tables[int(kind)];
}

const KwAxisStepTable &axisDecadeTable()
{
    return decades;
}

double axisDecadeValue(int index)
{
    return std::pow(10.0, index - 7);
}

QString axisDecadeText(int index)
{
    return axisDecadeTable().text(index);
}

int axisDecadeAtOrBelow(double value)
{
    // Written as a negated test so that NaN also gives 0.
    if (!(value >= 1e-6))
        return 0;
    int found = 0;
    // Ascending rows let the scan stop at the first larger decade: 250 passes 100 at k = 9, fails
    // 1000 and gives 9. Values above 1e10 give the last row, 17.
    for (int k = 1; k < decades.count && decades.rows[k].value <= value; ++k)
        found = k;
    return found;
}

const char *const axisAngleList = " 90, 135, 180, 270, 360, 450, 540, 720, 1080,";

QString axisNumberText(const QString &typed, bool *degrees)
{
    QString text = typed;
    // Trailing spaces go first, so that "90° " still shows its sign at the end.
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    const bool marked = text.endsWith(QChar(0x00B0));
    if (marked)
        text.chop(1);
    if (degrees)
        *degrees = marked;
    // Unmarked text goes back exactly as typed, trailing spaces included.
    return marked ? text : typed;
}
