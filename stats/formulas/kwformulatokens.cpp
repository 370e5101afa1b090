/*
 * Translates between the written words of the column formula language and their numeric codes. One
 * table of names, codes and argument counts feeds three lookups: text to code, code to name, and
 * code to argument count. A second table maps operand codes to column indexes. The lookups are
 * function-local statics, filled on first use and constant afterwards, so the functions can be
 * called in any order, and a changed table row reaches each lookup built from it.
 */
#include "stats/formulas/kwformulatokens.h"

#include <QtCore/QHash>

#include <array>

namespace KwFormula {
namespace {

// Several rows may share a code, as spellings of one function. The first of them is the name
// nameOfCode gives back, so the order of such rows matters.
struct Word
{
    const char *name;
    int code;
    int arguments;
};

// Names of the language. "P" is π, so column P has no name. Arguments are what the
// function takes from the operand stack.
const Word words[] = {
    {"A", ColumnA, 0}, {"B", ColumnB, 0}, {"C", ColumnC, 0}, {"D", ColumnD, 0}, {"E", ColumnE, 0},
    {"F", 6, 0}, {"G", 7, 0}, {"H", 8, 0}, {"I", 9, 0}, {"J", 10, 0}, {"K", 11, 0}, {"L", 12, 0},
    {"M", 13, 0}, {"N", 14, 0}, {"O", ColumnO, 0}, {"Q", ColumnQ, 0}, {"R", ColumnR, 0},
    {"S", ColumnS, 0}, {"T", ColumnT, 0}, {"U", ColumnU, 0}, {"V", ColumnV, 0}, {"W", ColumnW, 0},
    {"X", ColumnX, 0}, {"Y", ColumnY, 0}, {"Z", ColumnZ, 0}, {"@", RowNumber, 0},
    {"ROW", RowNumber, 0}, {"P", Pi, 0},
    {"*", Multiply, 2}, {"/", Divide, 2}, {"+", Add, 2}, {"-", Subtract, 2}, {"^", Power, 2},
    {"(", Open, 0}, {")", Close, 0}, {"=", Equal, 0}, {">", Greater, 0}, {"<", Less, 0},
    {"SIN", Sin, 1}, {"COS", Cos, 1}, {"TAN", Tan, 1}, {"ASIN", Asin, 1}, {"ACOS", Acos, 1},
    {"ATAN", Atan, 1}, {"ABS", Abs, 1}, {"GINT", Gint, 1}, {"EXP", Exp, 1}, {"LN", Ln, 1},
    {"LOG", Log, 1}, {"SQRT", Sqrt, 1}, {"SR", Sqrt, 1}, {"COSH", Cosh, 1}, {"SINH", Sinh, 1},
    {"TANH", Tanh, 1}, {"SEC", Sec, 1}, {"COSEC", Cosec, 1}, {"COT", Cot, 1},
    {"FISHER", Fisher, 1}, {"NORMAL", Normal, 1}, {"NORMP", Normal, 1}, {"ZSCORE", ZScore, 1},
    {"INC", Inc, 3}, {"RAND", Rand, 1}, {"NORMQ", NormQ, 1}, {"NORMPDF", NormPdf, 1},
    {"RANDBETWEEN", RandBetween, 3}, {"STANDARDIZE", Standardize, 3},
    {"STANDARDISE", Standardize, 3}, {"MPA", Mpa, 2}, {"SORTCOL", SortCol, 1},
    {"SORTCOLA", SortCol, 1}, {"SORTCOLD", SortColD, 1}, {"DEVIATION", Deviation, 1},
    {"FREQTABLE", FreqTable, 1}, {"RANDNORMAL", RandNormal, 3}, {"ROUND", Round, 2},
    {"SORT", Sort, 1}, {"SORTA", Sort, 1}, {"SORTD", SortD, 1}, {"RANKA", RankA, 1},
    {"RANK", Rank, 1}, {"RANKD", Rank, 1}, {"PERCENTILE", Percentile, 1},
    {"STANINE", Stanine, 1}, {"DECILE", Decile, 1}, {"CUMFREQTABLE", CumFreqTable, 1},
    {"GROUPN", GroupN, 2}, {"GROUP", Group, 2}, {"GROUPW", Group, 2}, {"GROUPE", GroupE, 1},
    {"RANDBINOMIAL", RandBinomial, 3}, {"RANDHYPERGEOMETRIC", RandHypergeometric, 4},
    {"RANDGEOMETRIC", RandGeometric, 2}, {"RANDBERNOULLI", RandBernoulli, 2},
    {"RANDNEGBINOMIAL", RandNegBinomial, 3}, {"PREDICTX", PredictX, 3},
    {"PREDICTY", PredictY, 3}, {"PREDICT", PredictY, 3}, {"RESIDUALX", ResidualX, 3},
    {"RESIDUALY", ResidualY, 3}, {"RESIDUAL", ResidualY, 3}, {"SEASONALISE", Seasonalise, 2},
    {"BIDATAGEN", BiDataGen, 9}, {"FIBONACCI", Fibonacci, 3}, {"TRIBONACCI", Tribonacci, 4},
    {"TRIANGULAR", Triangular, 1}, {"TSDGEN", TsdGen, 9}, {"RANDPOISSON", RandPoisson, 2},
    {"RANDEXPONENTIAL", RandExponential, 2}, {"RANDLOGNORMAL", RandLognormal, 3},
    {"RANDCHISQUARED", RandChiSquared, 2}, {"RANDSTUDENT", RandStudent, 2},
    {"DICEROLL", DiceRoll, 7}, {"SINGEN", SinGen, 10},
};

// Code to column index; the letters' codes are not in letter order.
const struct { int code; int column; } columns[] = {
    {ColumnA, 0}, {ColumnB, 1}, {ColumnC, 2}, {ColumnD, 3}, {ColumnE, 4}, {6, 5}, {7, 6}, {8, 7},
    {9, 8}, {10, 9}, {11, 10}, {12, 11}, {13, 12}, {14, 13}, {ColumnO, 14}, {ColumnP, 15},
    {ColumnQ, 16}, {ColumnR, 17}, {ColumnS, 18}, {ColumnT, 19}, {ColumnU, 20}, {ColumnV, 21},
    {ColumnW, 22}, {ColumnX, 23}, {ColumnY, 24}, {ColumnZ, 25}, {RowNumber, 26}};

const QHash<QString, int> &wordCodes()
{
    static const QHash<QString, int> codes = [] {
        QHash<QString, int> h;
        for (const Word &w : words)
            h.insert(QString::fromLatin1(w.name), w.code);
        // These four signs lie outside Latin-1, so they cannot be rows of the char table above and
        // are added by code point.
        h.insert(QString(QChar(0x03C0)), Pi);
        // tokenCodeOf upper-cases its text before the lookup, which turns π into Π, so the capital
        // needs its own entry.
        h.insert(QString(QChar(0x03A0)), Pi);
        h.insert(QString(QChar(0x2265)), GreaterEqual);
        h.insert(QString(QChar(0x2264)), LessEqual);
        return h;
    }();
    return codes;
}

} // namespace

int columnOfCode(int code)
{
    // Looked up for every operand of every row: a table by code.
    static const std::array<qint8, RowNumber + 1> byCode = [] {
        std::array<qint8, RowNumber + 1> t;
        // Codes between the columns, such as Number (1) or Pi (51), keep this -1; a std::array
        // starts out uninitialised without the fill.
        t.fill(-1);
        for (const auto &c : columns)
            t[size_t(c.code)] = qint8(c.column);
        return t;
    }();
    // Function codes run past the table's end (Fibonacci is 102, the last index is 100), so the
    // range is tested before indexing.
    return code >= 0 && code <= RowNumber ? byCode[size_t(code)] : -1;
}

// 2..24 are column letters, 51..54 are Pi with the columns E, Y and R. Default (98) is not an
// operand here, so toPostfix holds it on its operator stack until the next separator or bracket.
bool isOperand(int code)
{
    return code == Number || (code >= 2 && code <= 24) || (code >= 51 && code <= 54)
            || code == RowNumber;
}

int tokenCodeOf(const QString &text, QChar separator)
{
    const QString upper = text.toUpper();
    // Tested before ';' so that a locale whose list separator is ';' gets Separator here and never
    // End.
    if (upper.size() == 1 && upper.at(0) == separator)
        return Separator;
    if (upper == QLatin1String(";"))
        return End;
    return wordCodes().value(upper, None);
}

// GreaterEqual and LessEqual are known only to wordCodes, so they have no name here; neither has
// ColumnP, while Pi gives "P".
QString nameOfCode(int code)
{
    // The first name of the table for a code: "SQRT" rather than "SR".
    static const QHash<int, QString> names = [] {
        QHash<int, QString> h;
        for (const Word &w : words) {
            if (!h.contains(w.code))
                h.insert(w.code, QString::fromLatin1(w.name));
        }
        return h;
    }();
    return names.value(code);
}

int argumentCount(int code)
{
    static const QHash<int, int> counts = [] {
        QHash<int, int> h;
        for (const Word &w : words) {
            // The five arithmetic operators carry 2 in the table but are left out, so they count
            // as no function. readsWithMachineSeparators relies on this: the bracket in "2*(A)"
            // follows a code with count 0 and is therefore a plain one.
            if (w.arguments > 0 && w.code != Multiply && w.code != Divide && w.code != Add
                && w.code != Subtract && w.code != Power)
                h.insert(w.code, w.arguments);
        }
        return h;
    }();
    return counts.value(code, 0);
}

} // namespace KwFormula
