/*
 * Exercises the formula evaluator of the statistics data table, from parsing to the cells it
 * leaves behind. A formula goes through setFormula and compile, after which its postfix text can
 * be read or evaluateRow called for rows 0, 1, 2 and on, in a loop bounded by rowLimit. Some
 * formulas just return cells for the target column, others also change the data set (sorted rows,
 * counts in the next column, a second output column), so the tests look at both. Expected values
 * are worked by hand, taken from a plain selection sort, or judged by R, which reads the
 * evaluator's results from a temporary file.
 */
#include "kwtest.h"
#include "kwtestconsumer.h"

#include "stats/data/kwstatdata3.h"
#include "stats/formulas/kwstatevaluate.h"

#include "foundation/number/kwnumberconversion.h"

#include <algorithm>
#include <QtCore/QRandomGenerator>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryFile>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

#include <cmath>
#include <random>
#include <vector>

namespace {

// The tests that call this program skip themselves when consumerProgram finds nothing at the path,
// so a machine without R still runs the others.
const QString rscript = QStringLiteral("/usr/bin/Rscript");
// Failed calculations come back as this number, with either sign: LN(0) and SQRT(-1) give the
// negative, 1/0 the positive. It differs from emptyValue, which marks a row with no result.
constexpr double error = KwStatEvaluate::errorValue;

// Evaluates a formula into a list the way the data table does: rows 0, 1, 2 ... while
// below the evaluator's row limit.
QList<KwCellData> run(KwStatData3 &data, const QString &formula, int target = 25,
                      KwStatEvaluate *evaluator = nullptr)
{
    // A caller that passes its own evaluator can read what the run left in it, such as rowLimit,
    // clearsTarget or secondOutputColumn. Otherwise that state is gone on return.
    KwStatEvaluate own;
    KwStatEvaluate &e = evaluator ? *evaluator : own;
    e.setFormula(formula);
    e.compile();
    QList<KwCellData> rows;
    // The limit is asked for again before each row, so a change made while a row is evaluated
    // takes effect at once. The 10000 bounds the loop whatever the evaluator answers.
    for (int r = 0; r < e.rowLimit() && r < 10000; ++r)
        rows << e.evaluateRow(data, r, target);
    return rows;
}

// A negative count takes the whole list. A count beyond the list's end gives just the cells there
// are, so a run that is too short shows up as a size difference in the comparison.
QList<double> values(const QList<KwCellData> &cells, int count = -1)
{
    QList<double> out;
    for (int i = 0; i < cells.size() && (count < 0 || i < count); ++i)
        out << cells[i].m_value;
    return out;
}

void fill(KwStatColumn3 &c, const QList<double> &v)
{
    // Clearing first matters when a shorter list follows a longer one, as the old tail would
    // otherwise still be counted. The type is detected last, when the new cells are in place.
    c.clear();
    for (int i = 0; i < v.size(); ++i)
        c.setCellNumber(i, v[i]);
    c.markChanged();
    c.detectDataType();
}

// Compiling needs no data set: column letters stay names in the postfix text and get values when a
// row is evaluated.
QString postfix(const QString &formula)
{
    KwStatEvaluate e;
    e.setFormula(formula);
    e.compile();
    return e.postfixText();
}

// Empty cells are spelled out instead of printing the marker's number, and 12 digits keep rounding
// noise out of the text that the sort test compares.
QString text(const QList<double> &v)
{
    QStringList parts;
    for (double x : v)
        parts << (x == emptyValue ? QStringLiteral("empty") : QString::number(x, 'g', 12));
    return parts.join(QLatin1Char(' '));
}

// The selection sort as the stored formulas define it: at every row the key column's
// order is built again and row r exchanged with the row of its r-th entry (SORTD: of
// the (v - r - 1)-th). With firstFromRow, SORT takes instead the first entry whose row
// is r or later, as the evaluator does.
void literalSort(KwStatData3 &data, int key, bool descending, int rows, bool firstFromRow = true)
{
    // The exchanges below move values within the column without changing which values it holds, so
    // the sums are computed once, while the sorted list is rebuilt at every row because its row
    // numbers go stale.
    KwStatColumn3 &k = data.editColumn(key);
    k.computeSums();
    for (int r = 0; r < rows; ++r) {
        k.buildSortedList();
        int s = r;
        if (!descending && !firstFromRow) {
            // The r-th entry may name a row already placed, and the exchange then undoes it. With
            // ties listed later row first, for example, 0, 1, 1, 0, 1 swaps rows 1 and 0 at r = 1,
            // giving 1, 0, 1, 0, 1, then rows 3 and 2 at r = 3, giving 1, 0, 0, 1, 1.
            s = k.sortedRow(r);
        } else if (!descending) {
            // Rows before r are already placed, so the first entry at r or later is the smallest
            // value still to be placed. If the list holds no such row, s stays r and the row is
            // left alone.
            for (int i = 0; i < k.sortedCount(); ++i) {
                if (k.sortedRow(i) >= r) {
                    s = k.sortedRow(i);
                    break;
                }
            }
        } else if (r < k.valueCount()) {
            // Counts from the end of the ascending list: with 5 values, row 0 takes entry 4, the
            // largest, and row 4 takes entry 0. Rows from valueCount on are kept out by the
            // condition, as their index would be negative.
            s = k.sortedRow(k.valueCount() - r - 1);
        }
        if (s == r)
            continue;
        // Whole rows move across columns A to Z, so that a name beside a value stays beside it.
        // Group and frequency columns describe classes, not the rows of the sorted data, and keep
        // their order.
        for (int i = 0; i < 26; ++i) {
            KwStatColumn3 &c = data.editColumn(i);
            const int kind = c.dataType();
            if (kind == KwStatColumn3::Group || kind == KwStatColumn3::Frequency)
                continue;
            // With no cell on either side there is nothing to exchange. Going on would ask for
            // cells with cellForRow in a column that has none there, and columnsText compares the
            // cells that exist.
            if (!c.cellPointer(r) && !c.cellPointer(s))
                continue;
            // Both cells are copied before either is written, since the first assignment
            // overwrites row r while its old content is still needed for row s.
            const KwCellData a = c.cellDataAt(r);
            const KwCellData b = c.cellDataAt(s);
            c.cellForRow(r, true).assignCellData(b);
            c.cellForRow(s, true).assignCellData(a);
            // The state is carried over explicitly, so that a masked or highlighted cell keeps its
            // mark in its new row.
            c.cellForRow(r, true).m_state = b.m_state;
            c.cellForRow(s, true).m_state = a.m_state;
        }
    }
}

// Writes a cell as position:text/state, so two data sets with equal text agree in where their
// cells stand and how they are marked, not just in their values.
QString columnsText(const KwStatData3 &data, int columns)
{
    QStringList parts;
    for (int i = 0; i < columns; ++i) {
        const KwStatColumn3 &c = data.column(i);
        QStringList cells;
        for (int k = 0; k < c.cellCount(); ++k)
            cells << QStringLiteral("%1:%2/%3").arg(c.cellAtIndex(k).pos).arg(c.cellAtIndex(k).m_raw).arg(c.cellAtIndex(k).m_state);
        parts << cells.join(QLatin1Char(','));
    }
    return parts.join(QLatin1String(" | "));
}

// Gives R's answers keyed by the first word of each output line. A failed run returns an empty map
// with R's messages in why; a temporary file that cannot be opened returns an empty map and leaves
// why as it was. Callers notice both by comparing the map's size with the number of cases sent.
QMap<QString, QVector<double>> runR(const QString &mode, const QString &table, QString *why)
{
    QMap<QString, QVector<double>> results;
    QTemporaryFile file;
    if (!file.open())
        return results;
    file.write(table.toUtf8());
    // Closing writes out the buffered text before R opens the file. The file object has to live
    // until runConsumer returns, because its destructor removes the file.
    file.close();
    QString out;
    QString errors;
    if (KwTest::runConsumer(rscript, {KwTest::dataPath(QStringLiteral("statsref.R")), mode, file.fileName()}, &out, &errors) != 0) {
        *why = errors;
        return results;
    }
    for (const QString &line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList parts = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QVector<double> numbers;
        // Part 0 is the key, so the numbers start at 1. Text that is no number becomes 0, which
        // fails both callers: one wants exactly 1, the other a value above 0.001.
        for (int i = 1; i < parts.size(); ++i)
            numbers << parts[i].toDouble();
        results.insert(parts.value(0), numbers);
    }
    return results;
}

} // namespace

// The sort, fuzz and R tests fix the seeds of the input they draw, so a failure comes back with
// the same input. Where rowsAndLimits draws dice and normal values it sets no seed, and therefore
// checks just what holds for any draw.
class TstStatFormulas : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this before each test function and again before each data row, so settings
    // stored by one case cannot reach the next.
    void init() { QSettings().clear(); }

    // Expected texts list the compiled tokens in evaluation order, separated by blanks. The word
    // default marks an argument that was left out and that the evaluator fills in itself.
    void postfixOrder_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("expected");
        QTest::newRow("letters in either case") << "a*2" << "A 2 *";
        QTest::newRow("capital") << "A*2" << "A 2 *";
        QTest::newRow("blanks separate tokens") << "A * 2 + B" << "A 2 * B +";
        QTest::newRow("blank before a bracket") << "SIN (A)" << "A SIN";
        QTest::newRow("p is pi") << "p" << "pi";
        QTest::newRow("pi sign") << "\u03c0" << "pi";
        QTest::newRow("2p") << "2p" << "2 pi *";
        // The unknown name yields no operand, but the product implied by the number before it
        // stays, so the operator is left with one operand.
        QTest::newRow("PI is unknown") << "2pi" << "2 *";
        // Here E is column E. A number before a column letter implies a product, a number after it
        // does not, so there is a single * for three operands. A(3) and A2 below follow the same
        // rule.
        QTest::newRow("no exponent notation") << "1e5" << "1 E 5 *";
        QTest::newRow("row plus one") << "@+1" << "@ 1 +";
        QTest::newRow("ROW minus one") << "ROW-1" << "@ 1 -";
        QTest::newRow("implicit product") << "2(3)" << "2 3 *";
        QTest::newRow("brackets multiply") << "(2)(3)" << "2 3 *";
        QTest::newRow("operand before bracket") << "A(3)" << "A 3";
        QTest::newRow("A2") << "A2" << "A 2";
        // Before a column the minus becomes a factor -1 applied after the power, so A = 3 gives
        // -9. Before a number it belongs to the number: -2^2 below is (-2)^2, which oneRowResults
        // expects to be 4.
        QTest::newRow("minus binds below power") << "-A^2" << "-1 A 2 ^ *";
        QTest::newRow("negative exponent") << "2^-1" << "2 -1 ^";
        // The sign turns into the exponent -1 and the column into a factor: A = 3 gives 2^-1 * 3 =
        // 1.5.
        QTest::newRow("negative exponent of a column") << "2^-A" << "2 -1 ^ A *";
        QTest::newRow("negative base") << "-2^2" << "-2 2 ^";
        // Grouping from the right makes this 2^9 = 512, where grouping from the left would give
        // 8^2 = 64.
        QTest::newRow("power groups from the right") << "2^3^2" << "2 3 2 ^ ^";
        QTest::newRow("division from the left") << "8/2/2" << "8 2 / 2 /";
        QTest::newRow("round") << "ROUND(A,2)" << "A 2 ROUND";
        QTest::newRow("round of a sum") << "ROUND(A+1,2)" << "A 1 + 2 ROUND";
        QTest::newRow("nested") << "SIN(COS(A))" << "A COS SIN";
        QTest::newRow("negative argument") << "ROUND(A,-1)" << "A -1 ROUND";
        QTest::newRow("group fills its width") << "GROUP(A)" << "A default GROUP";
        QTest::newRow("groupn fills its count") << "GROUPN(A)" << "A default GROUPN";
        QTest::newRow("groupn given") << "GROUPN(A,5)" << "A 5 GROUPN";
        QTest::newRow("empty group") << "GROUP()" << "default default GROUP";
        QTest::newRow("predict y") << "PREDICTY(@,B)" << "@ B default PREDICTY";
        QTest::newRow("predict y without x") << "PREDICTY(,B,0)" << "default B 0 PREDICTY";
        QTest::newRow("seasonalise given") << "SEASONALISE(A,12)" << "A 12 SEASONALISE";
        // Every function by its name; a second name of a function by its first.
        QTest::newRow("second names") << "SR(A)+RANKD(B)+SORTA(C)" << "A SQRT B RANK + C SORT +";
        QTest::newRow("random and tables") << "RANDBETWEEN(1,6)*FREQTABLE(A)-CUMFREQTABLE(B)"
                                           << "1 6 RANDBETWEEN A FREQTABLE * B CUMFREQTABLE -";
        // Nothing after the two signs reaches the postfix text, not even the 2.
        QTest::newRow("two signs have no code") << "A>=2" << "A";
        QTest::newRow("sign continues a name") << "A\u22652" << "";
        QTest::newRow("separator at the start") << ",A" << "A";
        // Both operands come out, but the * still waiting when the formula ends inside the bracket
        // does not.
        QTest::newRow("unclosed bracket") << "2*(3" << "2 3";
        QTest::newRow("end of formula") << "A;B" << "A";
        QTest::newRow("empty") << "" << "";
    }
    void postfixOrder()
    {
        QFETCH(QString, formula);
        QFETCH(QString, expected);
        QCOMPARE(postfix(formula), expected);
    }

    // A formula that needs more tokens than the lists hold is refused, not cut.
    void longFormulaRefused()
    {
        // Sixty terms joined by plus signs make 60 + 59 = 119 tokens; the fifty used further down
        // make 99 and fit.
        QStringList terms;
        for (int i = 0; i < 60; ++i)
            terms << QStringLiteral("1");
        KwStatEvaluate e;
        e.setFormula(terms.join(QLatin1Char('+')));
        e.compile();
        QVERIFY(e.isRefused());
        QVERIFY(e.postfixTokens().empty());
        KwStatData3 data;
        // A refused formula evaluates to an empty cell, not to the sum of the terms that would
        // have fitted.
        QCOMPARE(e.evaluateRow(data, 0, 0).m_value, emptyValue);
        terms = terms.mid(0, 50);
        // Reusing the evaluator that has just refused a formula shows that compile resets the
        // refusal and the token lists.
        e.setFormula(terms.join(QLatin1Char('+')));
        e.compile();
        QVERIFY(!e.isRefused());
        QCOMPARE(e.evaluateRow(data, 0, 0).m_value, 50.0);
        // Default markers count: 49 + GROUP( A ) would pass the lists once completed.
        e.setFormula(QStringLiteral("GROUP(A)") + QString(QStringLiteral("+1")).repeated(48));
        // As typed this is 4 symbols for GROUP(A) and 96 for the additions, 100 before the marker
        // for the missing width is added. With 47 additions it is 98, which leaves room for the
        // marker.
        e.compile();
        QVERIFY(e.isRefused());
        e.setFormula(QStringLiteral("GROUP(A)") + QString(QStringLiteral("+1")).repeated(47));
        e.compile();
        QVERIFY(!e.isRefused());
    }

    void oneRowResults_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<double>("expected");
        QTest::newRow("round half up") << "ROUND(2.345,2)" << 2.35;
        // A half goes up, towards positive infinity: -2.5 + 0.5 = -2, where rounding away from
        // zero would give -3. GINT below is the floor, so the same number gives -3 there.
        QTest::newRow("round negative half") << "ROUND(-2.5,0)" << -2.0;
        QTest::newRow("gint negative") << "GINT(-2.5)" << -3.0;
        QTest::newRow("gint") << "GINT(2.7)" << 2.0;
        QTest::newRow("acos -1") << "ACOS(-1)" << kwPi;
        QTest::newRow("acos -0.5") << "ACOS(-0.5)" << 2.0943951023931957;
        QTest::newRow("asin beyond 1") << "ASIN(2)" << 1.570796327;
        QTest::newRow("ln 0") << "LN(0)" << -error;
        QTest::newRow("sqrt -1") << "SQRT(-1)" << -error;
        QTest::newRow("log 1000") << "LOG(1000)" << 3.0;
        QTest::newRow("division by 0") << "1/0" << error;
        QTest::newRow("error is a number") << "1/0+1" << error + 1;
        // The exponent arrives as the rounded double of 1/3 and must still be recognised as an odd
        // root, since a plain pow of a negative base with a fractional exponent has no real
        // result. From the root -2 follow 4 for 2/3 and -0.5 for -1/3; the exponent 0.5 is an even
        // root and gives the error value.
        QTest::newRow("cube root of -8") << "(-8)^(1/3)" << -2.0;
        QTest::newRow("-8 to 2/3") << "(-8)^(2/3)" << 4.0;
        QTest::newRow("-8 to -1/3") << "(-8)^(-1/3)" << -0.5;
        QTest::newRow("square root of -8") << "(-8)^0.5" << error;
        // Results of powers are bounded, and 10^9 already lies outside, although a double could
        // hold it exactly.
        QTest::newRow("2^30 out of range") << "2^30" << error;
        QTest::newRow("10^9 out of range") << "10^9" << error;
        QTest::newRow("minus squared") << "-2^2" << 4.0;
        QTest::newRow("power of a negative") << "(-2)^3" << -8.0;
        QTest::newRow("pi") << "SIN(P/2)" << 1.0;
        QTest::newRow("tan") << "TAN(0.5)" << std::tan(0.5);
        QTest::newRow("cosh") << "COSH(1)" << std::cosh(1.0);
        QTest::newRow("cosh beyond 200") << "COSH(201)" << error;
        QTest::newRow("sec at 0") << "SEC(0)" << 1.0;
        QTest::newRow("cot at 0") << "COT(0)" << error;
        // The transform is half of ln((1 + r) / (1 - r)): 1.5 / 0.5 = 3 here, and at r = 1 the
        // denominator is 0.
        QTest::newRow("fisher") << "FISHER(0.5)" << 0.5 * std::log(3.0);
        QTest::newRow("fisher at 1") << "FISHER(1)" << error;
        QTest::newRow("normal") << "NORMAL(0)" << 0.5;
        QTest::newRow("normq") << "NORMQ(0)" << 0.5;
        QTest::newRow("normpdf") << "NORMPDF(0)" << 0.398942280385;
        QTest::newRow("exp") << "EXP(1)" << std::exp(1.0);
        QTest::newRow("relation signs are ignored") << "2=3" << 3.0;
        QTest::newRow("empty formula") << "" << emptyValue;
    }
    void oneRowResults()
    {
        QFETCH(QString, formula);
        QFETCH(double, expected);
        KwStatData3 data;
        KwStatEvaluate e;
        e.setFormula(formula);
        e.compile();
        const KwCellData cell = e.evaluateRow(data, 0, 0);
        // The tolerance is absolute up to 1 and relative above. It is tight enough to pin the
        // evaluator's own constants: 1.570796327 is 2e-10 from pi/2, and 0.398942280385 is 1.6e-11
        // from 1/sqrt(2 pi), so more exact values would fail here.
        QVERIFY2(std::fabs(cell.m_value - expected) <= 1e-12 * std::max(1.0, std::fabs(expected)),
                 qPrintable(QStringLiteral("%1 gave %2").arg(formula).arg(cell.m_value, 0, 'g', 17)));
        // A frequency of 0 keeps an empty result from counting as a cell. Error values have
        // frequency 1, being numbers like any other result.
        QCOMPARE(cell.m_frequency, expected == emptyValue ? 0.0 : 1.0);
        if (expected != emptyValue)
            QCOMPARE(cell.m_raw, numberToText(cell.m_value, 8));
    }

    void rowsAndLimits()
    {
        KwStatData3 data;
        fill(data.editColumn(0), {1, 2, 3, 4, 5});
        KwStatEvaluate e;
        e.setFormula(QStringLiteral("A*2"));
        e.compile();
        QCOMPARE(e.evaluateRow(data, 4, 2).m_value, 10.0);
        // Column A has cells in rows 0 to 4, so row 5 finds no operand and the whole result is
        // empty, text included.
        const KwCellData beyond = e.evaluateRow(data, 5, 2);
        QCOMPARE(beyond.m_value, emptyValue);
        QCOMPARE(beyond.m_frequency, 0.0);
        QVERIFY(beyond.m_raw.isEmpty());

        QCOMPARE(values(run(data, QStringLiteral("INC(1,2,5)"))), (QList<double>{1, 3, 5, 7, 9}));
        run(data, QStringLiteral("INC(1,2,5)"), 25, &e);
        QCOMPARE(e.rowLimit(), 5);
        run(data, QStringLiteral("INC(1,1,20000)"), 25, &e);
        // The evaluator itself cuts the 20000 rows asked for to 10000; the bound in run would stop
        // the loop but not change rowLimit.
        QCOMPARE(e.rowLimit(), 10000);
        QCOMPARE(values(run(data, QStringLiteral("FIBONACCI(1,1,10)"))),
                 (QList<double>{1, 1, 2, 3, 5, 8, 13, 21, 34, 55}));
        // After three starting values each term is the sum of the three before it: 1+1+1 = 3,
        // 1+1+3 = 5, 1+3+5 = 9.
        QCOMPARE(values(run(data, QStringLiteral("TRIBONACCI(1,1,1,6)"))), (QList<double>{1, 1, 1, 3, 5, 9}));
        QCOMPARE(values(run(data, QStringLiteral("TRIANGULAR(5)"))), (QList<double>{1, 3, 6, 10, 15}));
        const QList<double> big = values(run(data, QStringLiteral("FIBONACCI(1e8,1e8,3)")));
        QCOMPARE(big.size(), 3);
        // Parameters that cannot be used, such as the probabilities 0 and 1.5, still give the ten
        // rows asked for, each of them empty, rather than a shorter list.
        for (const QString &empty : {QStringLiteral("RANDNEGBINOMIAL(3,0.5,10)"), QStringLiteral("RANDGEOMETRIC(0,10)"),
                                     QStringLiteral("RANDBINOMIAL(10,1.5,10)"), QStringLiteral("RANDPOISSON(1e9,10)")}) {
            const QList<KwCellData> cells = run(data, empty);
            QCOMPARE(cells.size(), 10);
            for (const KwCellData &c : cells)
                QVERIFY2(c.m_value == emptyValue, qPrintable(empty));
        }
        // Two six-sided dice and four zeros for dice not thrown, hence whole sums from 2 to 12.
        const QList<double> dice = values(run(data, QStringLiteral("DICEROLL(6,6,0,0,0,0,200)")));
        QCOMPARE(dice.size(), 200);
        for (double d : dice)
            QVERIFY(d >= 2 && d <= 12 && d == std::floor(d));
        const QList<double> normal = values(run(data, QStringLiteral("RANDNORMAL(50,10,100)")));
        for (double d : normal)
            QCOMPARE(std::round(d * 100) / 100, d);

        // Moving point average of 4: half weight on the end rows of 5.
        fill(data.editColumn(0), {3, 1, 4, 1, 5, 9, 2, 6});
        // The window reaches two rows to either side, so rows 1 and 6 are one cell short of it and
        // stay empty. Row 2 is (1.5 + 1 + 4 + 1 + 2.5) / 4 = 2.5.
        const QList<KwCellData> mpa = run(data, QStringLiteral("MPA(A,4)"));
        QCOMPARE(mpa[1].m_value, emptyValue);
        QCOMPARE(mpa[2].m_value, (3 / 2.0 + 1 + 4 + 1 + 5 / 2.0) / 4);
        QCOMPARE(mpa[6].m_value, emptyValue);
    }

    void columnValues()
    {
        KwStatData3 data;
        // The mean is 40 / 8 = 5 and the squared deviations add up to 32, so the standard
        // deviation over n is 2; dividing by n - 1 would give about 2.14. The first cell's z is
        // therefore -1.5, and STANDARDIZE turns it into 100 - 1.5 * 15 = 77.5.
        fill(data.editColumn(0), {2, 4, 4, 4, 5, 5, 7, 9});
        const QList<double> z = values(run(data, QStringLiteral("ZSCORE(A)")), 8);
        QCOMPARE(z[0], (2 - 5) / 2.0);
        QCOMPARE(values(run(data, QStringLiteral("DEVIATION(A)")), 2), (QList<double>{-3, -1}));
        QCOMPARE(values(run(data, QStringLiteral("STANDARDIZE(A,100,15)")), 1), (QList<double>{77.5}));
        // A computed argument names no column.
        QCOMPARE(values(run(data, QStringLiteral("ZSCORE(A+1)")), 1), (QList<double>{emptyValue}));
        // ROUND takes a value and not a column, so a computed argument works here, unlike in
        // ZSCORE above.
        QCOMPARE(values(run(data, QStringLiteral("ROUND(A/3,1)")), 2), (QList<double>{0.7, 1.3}));
    }

    void sorting()
    {
        KwStatData3 data;
        fill(data.editColumn(0), {5, 3, 8});
        for (int r = 0; r < 3; ++r)
            data.editColumn(1).setCellText(r, QStringList{"x", "y", "z"}[r]);
        data.editColumn(1).detectDataType();
        KwStatEvaluate e;
        // SORT works on the data set itself: rows 5 x, 3 y, 8 z become 3 y, 5 x, 8 z, which is why
        // column B then reads yxz. The target must not be cleared for it.
        const QList<KwCellData> target = run(data, QStringLiteral("SORT(A)"), 2, &e);
        QVERIFY(!e.clearsTarget());
        QCOMPARE(values(QList<KwCellData>{data.column(0).cellAt(0), data.column(0).cellAt(1), data.column(0).cellAt(2)}),
                 (QList<double>{3, 5, 8}));
        QCOMPARE(data.column(1).cellAt(0).m_raw + data.column(1).cellAt(1).m_raw + data.column(1).cellAt(2).m_raw,
                 QStringLiteral("yxz"));
        QCOMPARE(target.size(), 3);

        // Column A is unsorted again while B still reads yxz. SORTCOL and SORTCOLD just return
        // sorted values, so B must still begin with y; exchanging rows would have put x there.
        fill(data.editColumn(0), {5, 3, 8});
        QCOMPARE(values(run(data, QStringLiteral("SORTCOL(A)")), 3), (QList<double>{3, 5, 8}));
        QCOMPARE(values(run(data, QStringLiteral("SORTCOLD(A)")), 4), (QList<double>{8, 5, 3, emptyValue}));
        QCOMPARE(data.column(1).cellAt(0).m_raw, QStringLiteral("y"));

        fill(data.editColumn(0), {5, 3, 3, 8});
        // Equal values share the lowest rank of their group and the ranks after it are skipped:
        // the two 3s are both 1 and 5 is 3. RANK counts from the largest, so 8 is 1, 5 is 2 and
        // the two 3s are both 3.
        QCOMPARE(values(run(data, QStringLiteral("RANKA(A)"))), (QList<double>{3, 1, 1, 4}));
        QCOMPARE(values(run(data, QStringLiteral("RANK(A)"))), (QList<double>{2, 3, 3, 1}));
    }

    // SORT and SORTD give what the row-by-row selection sort gives, ties and masked
    // cells included, and sort 10,000 rows without the selection sort's work per row.
    void sortMatchesLiteralAlgorithm()
    {
        // Taken literally, SORT exchanges a placed row back when equal values straddle
        // the row: 0, 1, 1, 0, 1 ends as 1, 0, 0, 1, 1. The evaluator sorts it.
        KwStatData3 straddle;
        // The copy is sorted by the literal reading and the original by the evaluator, so the two
        // results show where the evaluator departs from the literal definition.
        fill(straddle.editColumn(0), {0, 1, 1, 0, 1});
        KwStatData3 copy;
        copy.copyFrom(straddle);
        copy.editColumn(0).detectDataType();
        literalSort(copy, 0, false, 5, false);
        QCOMPARE(text(values(QList<KwCellData>{copy.column(0).cellAt(0), copy.column(0).cellAt(1), copy.column(0).cellAt(2),
                                               copy.column(0).cellAt(3), copy.column(0).cellAt(4)})),
                 QStringLiteral("1 0 0 1 1"));
        run(straddle, QStringLiteral("SORT(A)"), 2);
        QCOMPARE(text(values(QList<KwCellData>{straddle.column(0).cellAt(0), straddle.column(0).cellAt(1),
                                               straddle.column(0).cellAt(2), straddle.column(0).cellAt(3),
                                               straddle.column(0).cellAt(4)})),
                 QStringLiteral("0 0 1 1 1"));

        std::mt19937 random(17);
        // Rounds alternate between SORT and SORTD over 5 to 41 rows, so both directions meet many
        // lengths.
        for (int round = 0; round < 60; ++round) {
            const bool descending = round % 2 == 1;
            const int rows = 5 + round % 37;
            KwStatData3 literal;
            for (int r = 0; r < rows; ++r) {
                // Just six different values make ties certain from seven rows on. Column B holds a
                // text unique to its row and D the row number, so two sorts that order ties
                // differently give different columns.
                literal.editColumn(0).setCellNumber(r, double(random() % 6));
                literal.editColumn(1).setCellText(r, QString(QChar('a' + r % 26)) + QString::number(r));
                literal.editColumn(3).setCellNumber(r, r);
            }
            // One row is masked in each round, and in every third round one is highlighted,
            // possibly the same one. The states are part of the comparison, so they have to travel
            // with their cells.
            literal.editColumn(0).setCellState(int(random() % rows), KwCellData::Masked);
            if (round % 3 == 0)
                literal.editColumn(0).setCellState(int(random() % rows), KwCellData::Highlighted);
            for (int i = 0; i < 4; ++i)
                literal.editColumn(i).detectDataType();
            KwStatData3 fast;
            fast.copyFrom(literal);
            for (int i = 0; i < 4; ++i)
                fast.editColumn(i).detectDataType();
            literalSort(literal, 0, descending, literal.column(0).rowCount());
            // The returned cells are dropped: what counts is how the evaluator has rearranged
            // fast, compared with the literal sort over all four columns.
            run(fast, descending ? QStringLiteral("SORTD(A)") : QStringLiteral("SORT(A)"), 2);
            QCOMPARE(columnsText(fast, 4), columnsText(literal, 4));
        }

        KwStatData3 large;
        // With 501 possible values in 10,000 rows ties are unavoidable, so the order check below
        // allows equal neighbours.
        std::uniform_int_distribution<int> value(0, 500);
        for (int r = 0; r < 10000; ++r) {
            large.editColumn(0).setCellNumber(r, value(random));
            large.editColumn(1).setCellNumber(r, r);
        }
        large.editColumn(0).detectDataType();
        large.editColumn(1).detectDataType();
        for (const QString &formula : {QStringLiteral("SORT(A)"), QStringLiteral("SORTD(A)")}) {
            // The partners are found once at row 0 (a few sorts of the rows), not by a
            // sorted list built again for every row as the selection sort does.
            const int builds = large.column(0).sortedListBuilds();
            const QList<KwCellData> rows = run(large, formula, 2);
            const int built = large.column(0).sortedListBuilds() - builds;
            QVERIFY2(built <= 2, qPrintable(QStringLiteral("%1: %2 sorted lists").arg(formula).arg(built)));
            QCOMPARE(rows.size(), 10000);
            for (int r = 1; r < 10000; ++r) {
                const double a = large.column(0).cellDataAt(r - 1).m_value;
                const double b = large.column(0).cellDataAt(r).m_value;
                QVERIFY(formula == QLatin1String("SORT(A)") ? a <= b : a >= b);
            }
            // Whole rows moved: column B still holds every row number once.
            std::vector<bool> seen(10000, false);
            for (int r = 0; r < 10000; ++r) {
                const int from = int(large.column(1).cellDataAt(r).m_value);
                QVERIFY(from >= 0 && from < 10000 && !seen[size_t(from)]);
                seen[size_t(from)] = true;
            }
        }
    }

    void tables()
    {
        KwStatData3 data;
        fill(data.editColumn(0), {2, 1, 2});
        KwStatEvaluate e;
        // The distinct values go to the target C and their counts to the next column, D: 1 occurs
        // once and 2 twice. The limit of 3 is one row past the two values, and that last row is
        // empty.
        const QList<KwCellData> freq = run(data, QStringLiteral("FREQTABLE(A)"), 2, &e);
        QCOMPARE(e.rowLimit(), 3);
        QCOMPARE(values(freq), (QList<double>{1, 2, emptyValue}));
        QCOMPARE(data.column(3).cellAt(0).m_value, 1.0);
        QCOMPARE(data.column(3).cellAt(1).m_value, 2.0);
        // Each count counts once, the second row as the first (typed counts do too).
        QCOMPARE(data.column(3).cellAt(0).m_frequency, 1.0);
        QCOMPARE(data.column(3).cellAt(1).m_frequency, 1.0);
        QCOMPARE(data.column(3).storedType(), int(KwStatColumn3::Frequency));

        // Three columns are filled from F on: the values in F, their counts in G and the running
        // sum in H, here 1 and 1 + 2 = 3.
        const QList<KwCellData> cumulative = run(data, QStringLiteral("CUMFREQTABLE(A)"), 5);
        QCOMPARE(values(cumulative, 3), (QList<double>{1, 2, emptyValue}));
        QCOMPARE(data.column(6).cellAt(1).m_value, 2.0);
        QCOMPARE(data.column(7).cellAt(0).m_value, 1.0);
        QCOMPARE(data.column(7).cellAt(1).m_value, 3.0);
        QCOMPARE(data.column(7).cellAt(2).m_value, emptyValue);

        QList<double> hundred;
        for (int i = 0; i <= 100; i += 4)
            hundred << i;
        fill(data.editColumn(0), hundred);
        const QList<KwCellData> groups = run(data, QStringLiteral("GROUP(A)"), 10, &e);
        QCOMPARE(groups[0].m_upper - groups[0].m_value, 10.0);
        QCOMPARE(data.column(10).storedType(), int(KwStatColumn3::Group));
        QCOMPARE(data.column(11).storedType(), int(KwStatColumn3::Frequency));
        QCOMPARE(e.rowLimit(), groups.size());
        QVERIFY(groups[0].m_raw.contains(QLatin1Char('-')));
        const QList<KwCellData> five = run(data, QStringLiteral("GROUPN(A,5)"), 12);
        // The count passed to GROUPN does not fix the number of classes exactly: five over 0 to
        // 100 give a width of 50, and the default gives 20.
        QCOMPARE(five[0].m_upper - five[0].m_value, 50.0);
        const QList<KwCellData> ten = run(data, QStringLiteral("GROUPN(A)"), 14);
        QCOMPARE(ten[0].m_upper - ten[0].m_value, 20.0);
        // Sparse data: every class row carries its class, where the grouped column has
        // no cell too; the frequencies stand beside them.
        KwStatData3 sparse;
        fill(sparse.editColumn(0), {1, 9});
        const QList<KwCellData> nine = run(sparse, QStringLiteral("GROUP(A)"), 1);
        QCOMPARE(nine.size(), 10); // the row limit is one past the classes
        QCOMPARE(nine.last().m_value, emptyValue);
        for (int i = 0; i < 9; ++i) {
            // The classes have width 1 with the whole numbers in the middle, from 0.5-1.5 to
            // 8.5-9.5. The seven between hold a count of 0, yet that count is a cell of its own
            // with frequency 1.
            QCOMPARE(nine[i].m_value, i + 0.5);
            QCOMPARE(nine[i].m_upper, i + 1.5);
            QVERIFY2(nine[i].m_raw.contains(QLatin1Char('-')), qPrintable(nine[i].m_raw));
            QCOMPARE(sparse.column(2).cellAt(i).m_value, i == 0 || i == 8 ? 1.0 : 0.0);
            QCOMPARE(sparse.column(2).cellAt(i).m_frequency, 1.0);
        }
        const QList<KwCellData> fifths = run(sparse, QStringLiteral("GROUPN(A,5)"), 1);
        // A class includes its lower bound and not its upper one, so 9 falls into 9-11 and not
        // 7-9. That makes five classes, and the empty row after them the sixth.
        QCOMPARE(fifths.size(), 6); // 1-3 ... 9-11
        for (int i = 0; i < 5; ++i)
            QCOMPARE(fifths[i].m_value, 1.0 + 2 * i);
        // The classes of the histogram: 1, 2, 3, 4, 100 in tens from -5 to 105.
        KwStatData3 wide;
        fill(wide.editColumn(0), {1, 2, 3, 4, 100});
        const QList<KwCellData> tens = run(wide, QStringLiteral("GROUP(A)"), 1);
        // Eleven classes of width 10 and the empty row after them. The values 1 to 4 all fall into
        // -5 to 5, and 100 into 95 to 105.
        QCOMPARE(tens.size(), 12);
        QCOMPARE(tens.first().m_value, -5.0);
        QCOMPARE(tens[10].m_upper, 105.0);
        QCOMPARE(wide.column(2).cellAt(0).m_value, 4.0);
        QCOMPARE(wide.column(2).cellAt(10).m_value, 1.0);

        // Z gets the class column; no column kind is set past it.
        run(data, QStringLiteral("GROUP(A)"), 25);
        QCOMPARE(data.column(25).storedType(), int(KwStatColumn3::Group));

        const QList<double> percentiles = values(run(data, QStringLiteral("PERCENTILE(A)"), 20), 26);
        const QList<double> deciles = values(run(data, QStringLiteral("DECILE(A)"), 20), 26);
        const QList<double> stanines = values(run(data, QStringLiteral("STANINE(A)"), 20), 26);
        // A decile is the percentile divided by ten, not rounded to a whole step, while a stanine
        // stays within 1 to 9.
        for (int i = 0; i < 26; ++i) {
            QVERIFY(percentiles[i] >= 0 && percentiles[i] <= 100);
            QCOMPARE(deciles[i], percentiles[i] / 10);
            QVERIFY(stanines[i] >= 1 && stanines[i] <= 9);
        }
        QCOMPARE(percentiles.last(), 100.0);

        // GROUPE counts into the classes of the nearest group column at or before it.
        KwStatData3 counted;
        for (int i = 0; i < 3; ++i)
            counted.editColumn(1).setCellText(i, QStringList{"0-10", "10-20", "20-30"}[i]);
        counted.editColumn(1).setDataType(KwStatColumn3::Group);
        fill(counted.editColumn(0), {1, 2, 15, 22, 25, 28, 40});
        // The target is the group column itself, so its own class texts come back and the counts
        // go to the column after it. 1 and 2 fall into 0-10, 15 into 10-20, and 22, 25 and 28 into
        // 20-30; 40 lies in no class and is not counted.
        const QList<KwCellData> inPlace = run(counted, QStringLiteral("GROUPE(A)"), 1);
        QCOMPARE(inPlace[0].m_raw, QStringLiteral("0-10"));
        QCOMPARE(counted.column(2).cellAt(0).m_value, 2.0);
        QCOMPARE(counted.column(2).cellAt(2).m_value, 3.0);
        // With a target to the right of the group column, the counts themselves are returned.
        const QList<double> counts = values(run(counted, QStringLiteral("GROUPE(A)"), 3), 3);
        QCOMPARE(counts, (QList<double>{2, 1, 3}));
        // Without a group column to count into, GROUPE gives empty cells and builds no classes of
        // its own.
        KwStatData3 none;
        fill(none.editColumn(0), {1, 2, 3});
        for (const KwCellData &c : run(none, QStringLiteral("GROUPE(A)"), 4))
            QCOMPARE(c.m_value, emptyValue);
    }

    void regressionsAndSeries()
    {
        KwStatData3 data;
        fill(data.editColumn(1), {3, 5, 7, 9});
        // PREDICTY(@,B) names no model, so it is taken from these options, whereas RESIDUALY
        // passes its 0 directly. The points lie on y = 1 + 2x with x the row number counted from
        // 1.
        data.options().dataSet(0).setRegressionModel(0);
        const QList<double> fitted = values(run(data, QStringLiteral("PREDICTY(@,B)"), 2), 4);
        for (int i = 0; i < 4; ++i)
            QVERIFY(std::fabs(fitted[i] - (3 + 2 * i)) < 1e-12);
        const QList<double> residuals = values(run(data, QStringLiteral("RESIDUALY(@,B,0)"), 2), 4);
        for (double r : residuals)
            QVERIFY(std::fabs(r) < 1e-12);
        // Column 26 lies past Z, which is 25, and supplies the row number as x. With the arguments
        // left out PREDICTX uses these stored columns: y = 3 in the first row gives x = (3 - 1) /
        // 2 = 1.
        data.options().dataSet(0).setColumn(0, 26);
        data.options().dataSet(0).setColumn(1, 1);
        QCOMPARE(values(run(data, QStringLiteral("PREDICTX(,,)"), 2), 1)[0], 1.0);

        // Seasonal adjustment of a series with a period of 4 on a trend.
        QList<double> season;
        // The four effects add up to 0, so removing them leaves the trend with its step of 0.5 per
        // row. Any seasonal remainder would make some step differ from it.
        const double pattern[4] = {2, -1, 0.5, -1.5};
        for (int i = 0; i < 40; ++i)
            season << 10 + 0.5 * i + pattern[i % 4];
        fill(data.editColumn(3), season);
        const QList<double> adjusted = values(run(data, QStringLiteral("SEASONALISE(D,4)"), 4), 40);
        for (int i = 1; i < 40; ++i)
            QVERIFY2(std::fabs(adjusted[i] - adjusted[i - 1] - 0.5) < 1e-9, qPrintable(text(adjusted)));
        // A period of 1, a period longer than the series and an argument that is computed instead
        // of a column all give empty rows.
        for (const QString &empty : {QStringLiteral("SEASONALISE(D,1)"), QStringLiteral("SEASONALISE(D,20000)"),
                                     QStringLiteral("SEASONALISE(D+1,4)")}) {
            for (double v : values(run(data, empty, 4), 40))
                QCOMPARE(v, emptyValue);
        }

        // Bivariate data: x drawn over low..high + 1, rounded to tenths; the correlation
        // found within 0.01 of the target.
        KwStatEvaluate e;
        KwRuntimeRandom::seed(4);
        // The first argument names the column for y, which the evaluator writes into the data set
        // itself. The x values are just returned, so the loop below stores them in column 5 before
        // the pair is fitted.
        const QList<KwCellData> x = run(data, QStringLiteral("BIDATAGEN(6,0,10,2,3,0,0,0.9,200)"), 5, &e);
        QCOMPARE(x.size(), 200);
        QCOMPARE(e.secondOutputColumn(), 6);
        KwStatTwoColumnData pair;
        pair.setStatData(&data);
        for (int i = 0; i < 200; ++i) {
            data.editColumn(5).setCellValue(i, x[i]);
            QVERIFY(x[i].m_value >= 0 && x[i].m_value <= 11);
            QCOMPARE(std::round(x[i].m_value * 10) / 10, x[i].m_value);
            const double y = data.column(6).cellDataAt(i).m_value;
            QCOMPARE(std::round(y * 10) / 10, y);
        }
        // The cells were set one by one, so both columns are marked as changed before the
        // regression reads them.
        data.editColumn(5).markChanged();
        data.editColumn(6).markChanged();
        const KwRegressionResult r = pair.calculate(5, 6, 0);
        QVERIFY2(std::fabs(r.c() - 0.9) <= 0.01, qPrintable(QString::number(r.c())));
        // The sinusoid fills both columns: y = a sin(b x) with noise of (range)(1 - r^2)
        // at most, half each way.
        KwStatData3 sine;
        const QList<KwCellData> sineX = run(sine, QStringLiteral("BIDATAGEN(6,0,10,2,3,0,7,0.9,40)"), 5);
        QCOMPARE(sineX.size(), 40);
        for (int i = 0; i < 40; ++i) {
            QVERIFY(sineX[i].m_value >= 0 && sineX[i].m_value <= 11);
            const double y = sine.column(6).cellDataAt(i).m_value;
            // The sine of height 2 spans 4, and 1 - 0.9^2 = 0.19, so the noise reaches 4 * 0.19 /
            // 2 = 0.38 to either side. The further 0.05 is for y being rounded to tenths.
            QVERIFY2(y != emptyValue && std::fabs(y - 2 * std::sin(3 * sineX[i].m_value)) <= 4 * 0.19 / 2 + 0.05,
                     qPrintable(QStringLiteral("row %1: x %2 y %3").arg(i).arg(sineX[i].m_value).arg(y)));
        }
        for (const QString &empty : {QStringLiteral("BIDATAGEN(6,0,10,2,3,0,8,0.9,20)"),
                                     QStringLiteral("BIDATAGEN(6,10,0,2,3,0,0,0.9,20)"),
                                     QStringLiteral("TSDGEN(4,1,1,0,7,0.5,0.2,0,20)"),
                                     QStringLiteral("TSDGEN(0,1,1,0,0,0.5,0.2,0,20)")}) {
            for (double v : values(run(data, empty, 8), 20))
                QCOMPARE(v, emptyValue);
        }

        // A sine without noise lies on its curve; x comes sorted; degrees convert b x.
        const QList<KwCellData> sx = run(data, QStringLiteral("SINGEN(9,0,360,1,1,0,0,0,1,50)"), 8);
        for (int i = 0; i < 50; ++i) {
            if (i > 0)
                QVERIFY(sx[i].m_value >= sx[i - 1].m_value);
            const double y = data.column(9).cellDataAt(i).m_value;
            // The divisor must be this ten-digit constant. With the full 180/pi the angle near x =
            // 360 would shift by about 3e-10, well beyond the tolerance of 1e-12.
            QVERIFY(std::fabs(y - std::sin(sx[i].m_value / 57.29577951)) < 1e-12);
        }

        // A time series with no volatility: the noise still has its floor of 0.4.
        KwRuntimeRandom::seed(9);
        const QList<double> trend = values(run(data, QStringLiteral("TSDGEN(4,5,2,0,0,0,0,0,30)"), 10), 30);
        for (int i = 0; i < 30; ++i)
            QCOMPARE(trend[i], 5.0 + 2 * i);
        // Index 30 exists only if run goes at least one row past the 30 asked for, and that row
        // must be empty.
        QCOMPARE(values(run(data, QStringLiteral("TSDGEN(4,5,2,0,0,0,0,0,30)"), 10), 31)[30], emptyValue);
    }

    // Ranks against R's rank(x, ties.method = "min") of x and of -x, GROUP counts against
    // table(cut(x, breaks, right = FALSE)) and MPA(., 4) against stats::filter.
    void wholeColumnsAgainstR()
    {
        if (KwTest::consumerProgram(rscript).isEmpty())
            QSKIP("Rscript (r-base-core) is not installed");
        std::mt19937 random(23);
        QString table;
        // Adds one line of kind, case and value. Seventeen digits let R read back the same double,
        // and an empty cell, as at the ends of the moving average, is written as NA.
        const auto add = [&table](const char *kind, const QString &name, double v) {
            table += QStringLiteral("%1 %2 %3\n").arg(QLatin1String(kind), name, v == emptyValue ? QStringLiteral("NA") : QString::number(v, 'g', 17));
        };
        QStringList names;
        for (int round = 0; round < 8; ++round) {
            const QString name = QStringLiteral("case%1").arg(round);
            names << name;
            KwStatData3 data;
            QList<double> x;
            const int n = 20 + 40 * round;
            // Odd rounds use normal values rounded to whole numbers, which brings in ties for the
            // ranks; even rounds use uniform values, which hardly ever tie. The sizes run from 20
            // to 300.
            for (int i = 0; i < n; ++i)
                x << (round % 2 ? std::round(std::normal_distribution<double>(40, 12)(random)) : std::uniform_real_distribution<double>(0, 90)(random));
            fill(data.editColumn(0), x);
            for (double v : x)
                add("x", name, v);
            for (double v : values(run(data, QStringLiteral("RANKA(A)"), 1)))
                add("rank", name, v);
            for (double v : values(run(data, QStringLiteral("RANK(A)"), 1)))
                add("rankd", name, v);
            for (double v : values(run(data, QStringLiteral("MPA(A,4)"), 1), n))
                add("mpa", name, v);
            const QList<KwCellData> groups = run(data, QStringLiteral("GROUP(A)"), 2);
            add("width", name, groups[0].m_upper - groups[0].m_value);
            add("start", name, groups[0].m_value);
            // The last row of groups is the empty one past the classes, so the loop stops before
            // it. The counts stand in D, next to the target C.
            for (int k = 0; k + 1 < groups.size(); ++k)
                add("count", name, data.column(3).cellDataAt(k).m_value);
        }
        QString why;
        const auto r = runR(QStringLiteral("formulas"), table, &why);
        // R must answer once for every case, so a missing answer fails here with R's own messages;
        // a first number of 1 then means that the case agrees.
        QVERIFY2(r.size() == names.size(), qPrintable(why));
        for (const QString &name : names)
            QVERIFY2(r[name].value(0) == 1.0, qPrintable(name));
    }

    // 10,000 rows of every RAND... formula against R's test of its distribution.
    void randomFormulasAgainstR()
    {
        if (KwTest::consumerProgram(rscript).isEmpty())
            QSKIP("Rscript (r-base-core) is not installed");
        const QList<QPair<QString, QString>> formulas{
            {"rand", "rand(10000)"}, {"randnormal", "randnormal(50,10,10000)"},
            {"randexponential", "randexponential(2.5,10000)"}, {"randlognormal", "randlognormal(0.5,0.75,10000)"},
            {"randchisquared", "randchisquared(4,10000)"}, {"randstudent", "randstudent(5,10000)"},
            {"randbetween", "randbetween(1,6,10000)"}, {"randbernoulli", "randbernoulli(0.3,10000)"},
            {"randbinomial", "randbinomial(10,0.4,10000)"}, {"randhypergeometric", "randhypergeometric(5,30,10,10000)"},
            {"randgeometric", "randgeometric(0.4,10000)"}, {"randnegbinomial", "randnegbinomial(5,0.4,10000)"},
            {"randpoisson", "randpoisson(3.5,10000)"}, {"diceroll", "diceroll(6,6,0,0,0,0,10000)"}};
        KwStatData3 data;
        KwStatEvaluate e;
        // One evaluator serves all the formulas, so its random stream runs on from one to the
        // next. Reordering the list or changing a row count changes the samples of the formulas
        // after it.
        e.randomGenerator().plantSeeds(424242);
        QString table;
        for (const auto &f : formulas) {
            const QList<KwCellData> cells = run(data, f.second, 0, &e);
            QCOMPARE(cells.size(), 10000);
            for (const KwCellData &c : cells)
                table += f.first + QLatin1Char(' ') + QString::number(c.m_value, 'g', 17) + QLatin1Char('\n');
        }
        QString why;
        const auto r = runR(QStringLiteral("formulavariates"), table, &why);
        QVERIFY2(r.size() == formulas.size(), qPrintable(why));
        // The limit is a p-value of 0.001, low enough that a correct generator rarely falls below
        // it, and the planted seeds make the outcome the same in each run.
        for (auto it = r.begin(); it != r.end(); ++it)
            QVERIFY2(it.value().value(0) > 0.001, qPrintable(QStringLiteral("%1: p = %2").arg(it.key()).arg(it.value().value(0))));
    }

    // Random formula texts compile and evaluate without harm.
    void fuzzFormulas()
    {
        // The second part holds letters of function names, so names and fragments of names also
        // arise by chance, next to the two non-ASCII signs for pi and at least.
        const QString alphabet = QStringLiteral("AB@PZ0123456789.,;+-*/^()=<> \u03c0\u2265") + QStringLiteral("SINROUNDGRPFQTE");
        const QStringList words{"SORT(", "GROUPE(", "MPA(", "RANK(", "PREDICTY(", "SEASONALISE(", "BIDATAGEN(",
                                "FREQTABLE(", "ROUND(", "RANDNORMAL(", "CUMFREQTABLE(", "TSDGEN(", "SINGEN("};
        QRandomGenerator random(31);
        KwStatData3 data;
        fill(data.editColumn(0), {3, 1, 4, 1, 5, 9, 2, 6, 5, 3});
        fill(data.editColumn(1), {2, 7, 1, 8, 2, 8, 1, 8, 2, 8});
        KwStatEvaluate e;
        for (int i = 0; i < 1500; ++i) {
            QString f;
            // From 1 to 39 pieces, since the upper bound is exclusive. About one piece in six is a
            // whole word with an open bracket, so unclosed and deeply nested calls are common.
            const int length = int(random.bounded(1, 40));
            for (int k = 0; k < length; ++k) {
                if (random.bounded(6) == 0)
                    f += words[int(random.bounded(words.size()))];
                else
                    f += alphabet.at(int(random.bounded(alphabet.size())));
            }
            e.setFormula(f);
            e.compile();
            // The bound on the scanned tokens has to hold for refused formulas too, which is why
            // isRefused is not asked first.
            QVERIFY(e.scannedTokens().size() <= size_t(KwStatEvaluate::maxTokens));
            // Twelve rows reach two past the ten filled ones. The data set is not reset between
            // formulas, so a sort or a table written by one changes what the next ones read.
            for (int r = 0; r < 12 && r < e.rowLimit(); ++r) {
                const KwCellData c = e.evaluateRow(data, r, 20);
                QVERIFY(c.m_frequency == 0.0 || c.m_frequency == 1.0);
            }
        }
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its moc output has to be included here,
// after the definition; without it the link fails.
KW_TEST_MAIN(TstStatFormulas)
#include "tst_statformulas.moc"
