#pragma once

#include <QtCore/QString>

// One token of a compiled column formula: its code (0 ends a list) and, for a number
// (code 1), its value.
class KwFormulaToken
{
public:
    KwFormulaToken() = default;
    KwFormulaToken(qint32 code, double value) : m_code(code), m_value(value) {}
    qint32 code() const { return m_code; }
    void setCode(qint32 value) { m_code = value; }
    double value() const { return m_value; }
    void setValue(double value) { m_value = value; }

private:
    qint32 m_code = 0;
    double m_value = 0.0;
};

// Token codes of the column formula language. The numbers are those of the stored
// language; the names say what each stands for.
namespace KwFormula {
enum Code : qint32 {
    None = 0,
    Number = 1,
    // Columns: see columnOfCode (the codes of the letters are not in letter order).
    ColumnA = 2, ColumnB = 3, ColumnC = 4, ColumnD = 5, ColumnF = 6, ColumnO = 15, ColumnP = 16,
    ColumnS = 17, ColumnU = 18, ColumnV = 19, ColumnW = 20, ColumnZ = 21, ColumnQ = 22, ColumnX = 23,
    ColumnT = 24, ColumnE = 52, ColumnY = 53, ColumnR = 54, RowNumber = 100,
    Multiply = 25, Divide = 26, Add = 27, Subtract = 28, Power = 29,
    Sin = 30, Cos = 31, Tan = 32, Asin = 33, Acos = 34, Atan = 35, Abs = 36, Gint = 37,
    Open = 38, Close = 39,
    Exp = 40, Ln = 41, Log = 42, Sqrt = 43, Cosh = 44, Sinh = 45, Tanh = 46, Sec = 47, Cosec = 48,
    Cot = 49,
    Equal = 50, Pi = 51, Greater = 56, GreaterEqual = 57, Less = 58, LessEqual = 59, End = 60,
    Separator = 61,
    Fisher = 62, Normal = 63, ZScore = 64, Inc = 65, Rand = 66, NormQ = 67, NormPdf = 68,
    RandBetween = 69, Standardize = 70, Mpa = 71, SortCol = 72, SortColD = 73, Deviation = 74,
    FreqTable = 75, RandNormal = 76, Round = 77, Sort = 78, SortD = 79, RankA = 80, Rank = 81,
    Percentile = 82, Stanine = 83, Decile = 84, CumFreqTable = 85, GroupN = 86, Group = 87,
    GroupE = 88, RandBinomial = 89, RandHypergeometric = 90, RandGeometric = 91,
    RandBernoulli = 92, RandNegBinomial = 93, PredictX = 94, PredictY = 95, ResidualX = 96,
    ResidualY = 97, Default = 98, Seasonalise = 99, BiDataGen = 101, Fibonacci = 102,
    Tribonacci = 103, Triangular = 104, TsdGen = 105, RandPoisson = 106, RandExponential = 107,
    RandLognormal = 108, RandChiSquared = 109, RandStudent = 110, DiceRoll = 111, SinGen = 112,
};

// The column index (0..25, 26 for the row-number column) of an operand code; -1 for
// any other code.
int columnOfCode(int code);
bool isOperand(int code);
// The code of a name, letter or sign, upper-cased and compared exactly; 0 when it is
// none. The list separator is the one given (',' or ';'); ';' is the end of the formula
// only where it is not the separator.
int tokenCodeOf(const QString &text, QChar separator);
// The name a code is written with (a function's or sign's name); empty for a code
// with none.
QString nameOfCode(int code);
// Values a function takes from the operand stack; 0 for codes that are no function.
int argumentCount(int code);
}
