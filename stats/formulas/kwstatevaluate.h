#pragma once

#include "stats/data/kwstatcolumn3.h"
#include "stats/formulas/kwformulatokens.h"
#include "stats/numerics/kwrandomgenerator.h"
#include "stats/numerics/kwstattwocolumndata.h"

#include "foundation/number/kwemptyvalue.h"

#include <QtCore/QObject>
#include <QtCore/QString>

#include <memory>
#include <vector>

class KwStatData3;

// The column formula evaluator: setFormula, compile, then evaluateRow for rows 0, 1, 2
// ... while the row is below rowLimit(). Each call gives the cell of that row of the
// formula's own column. Functions of whole columns prepare their results when row 0 is
// evaluated, so rows must come in order from 0.
class KwStatEvaluate : public QObject
{
    Q_OBJECT

public:
    static constexpr int maxTokens = 100;
    static constexpr int maxRows = 10000;
    // Values formula results carry into cells besides the empty value.
    static constexpr double errorValue = 1000000000001.5;
    static constexpr double defaultMarkerValue = 1000000000001.4;
    static constexpr double noValue = 1000000000001.3;

    explicit KwStatEvaluate(QObject *parent = nullptr);
    ~KwStatEvaluate() override;

    void setFormula(const QString &text);
    QString formula() const { return m_formula; }
    // Scans, completes the arguments and orders the tokens for evaluation. A formula
    // of more tokens than the lists hold is refused: it evaluates to the empty value.
    int compile();
    int tokenCode(const QString &text) const;

    KwCellData evaluateRow(KwStatData3 &data, int row, int targetColumn);

    int rowLimit() const { return m_rowLimit; }
    bool clearsTarget() const { return m_clearTarget; }
    int secondOutputColumn() const { return m_secondOutput; }
    bool isRefused() const { return m_refused; }
    // Whether a formula reads whole with this machine's separators: compiled, no name
    // or sign it stops at, nothing after its end, list separators only between the
    // arguments of a function and no more than it takes, no number of two decimal
    // points.
    static bool readsWithMachineSeparators(const QString &formula);

    // The token lists, for tests and the formula dialog: codes up to the first 0.
    const std::vector<KwFormulaToken> &scannedTokens() const { return m_scanned; }
    const std::vector<KwFormulaToken> &postfixTokens() const { return m_postfix; }
    // Compact text of the postfix list ("A 2 *"), for tests and diagnostics.
    QString postfixText() const;

    KwRandomGenerator &randomGenerator() { return m_random; }

private:
    struct Operand
    {
        double value = emptyValue;
        double upper = emptyValue;
        // Set for whole cells taken from a column; otherwise the text follows the value.
        QString raw;
        bool hasRaw = false;
        double frequency = 1.0;
        quint8 state = KwCellData::Normal;
        int source = -1;
    };
    // The operand stack of one row: 200 slots, more than a formula of 100 tokens fills.
    // An empty stack pops the value 0, an empty cell and source column 0 (column A).
    class Stack
    {
    public:
        static constexpr int capacity = 200;
        explicit Stack(std::vector<Operand> &storage) : m_slots(storage) { m_slots.clear(); }
        void push(const Operand &operand)
        {
            if (int(m_slots.size()) < capacity)
                m_slots.push_back(operand);
        }
        void pushValue(double value)
        {
            Operand o;
            o.value = o.upper = value;
            push(o);
        }
        bool isEmpty() const { return m_slots.empty(); }
        double popValue()
        {
            if (m_slots.empty())
                return 0.0;
            const double v = m_slots.back().value;
            m_slots.pop_back();
            return v;
        }
        Operand popCell()
        {
            if (m_slots.empty())
                return Operand();
            Operand o = std::move(m_slots.back());
            m_slots.pop_back();
            return o;
        }
        int topSource() const { return m_slots.empty() ? 0 : m_slots.back().source; }

    private:
        std::vector<Operand> &m_slots;
    };

    bool scanFormula();
    bool completeArguments();
    bool toPostfix();

    // kwstatevaluate_functions.cpp
    void applyOperator(Stack &stack, int code) const;
    void applyFunction(Stack &stack, int code, KwStatData3 &data, int row, bool &emptyOperand);
    bool applySequence(Stack &stack, int code, int row);
    // kwstatevaluate_columns.cpp
    bool applyColumnFunction(Stack &stack, int code, KwStatData3 &data, int row, int target,
                             bool &emptyOperand);
    void sortRows(KwStatData3 &data, int row, int key, bool descending);
    void prepareSort(KwStatData3 &data, int key, bool descending);
    int columnArgument(Stack &stack) const;
    void setRowLimit(double n);

    QString m_formula;
    std::vector<KwFormulaToken> m_scanned;
    std::vector<KwFormulaToken> m_postfix;
    bool m_stopped = false;
    bool m_refused = false;
    KwStatColumn3 m_work1;
    KwStatColumn3 m_work2;
    KwStatTwoColumnData m_pair;
    std::unique_ptr<KwStatTwoColumnData> m_tempPair;
    KwRandomGenerator m_random;
    int m_rowLimit = maxRows;
    bool m_clearTarget = true;
    int m_secondOutput = 0;
    KwCellTable m_scratch;
    double m_running[3] = {};
    // The row each sorting row exchanges with, found at row 0 (-1: literal sorting).
    std::vector<int> m_sortPartner;
    bool m_sortLiteral = false;
    std::vector<Operand> m_stackSlots;
};
