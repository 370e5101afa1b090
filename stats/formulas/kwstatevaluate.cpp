// The column formula language: scanning, argument completion, postfix order, and the
// evaluation loop of one row.
#include "stats/formulas/kwstatevaluate.h"

#include "stats/data/kwstatdata3.h"

#include "equation/numbertext/kwnumbertext.h"

#include "foundation/number/kwlocaleseparators.h"
#include "foundation/number/kwnumberconversion.h"
#include "foundation/util/kwstacks.h"

#include <algorithm>
#include <cmath>

using namespace KwFormula;

namespace {

// Character classes of the scanner.
enum Class { NumberClass = 1, OperatorClass, NameStart, NameContinued, EndClass, OpenClass,
             CloseClass, MinusClass, SeparatorClass };

// Upper limit for a number written in a formula: one of forty digits enters the token list as
// 1e29.
constexpr double largestNumber = 1e29;

} // namespace

// The token lists and the stack slots get their room once, here, and are reused by later formulas
// and rows.
KwStatEvaluate::KwStatEvaluate(QObject *parent)
    : QObject(parent)
{
    m_random.init();
    m_secondOutput = 0;
    m_scanned.reserve(maxTokens);
    m_postfix.reserve(maxTokens);
    m_stackSlots.reserve(Stack::capacity);
    m_work1.setLetter(QStringLiteral("W1"));
    m_work2.setLetter(QStringLiteral("W2"));
}

KwStatEvaluate::~KwStatEvaluate() = default;

// Only stores the text and resets the state that belongs to one formula. The token lists still
// hold the previous formula until compile() runs, so compile() has to come before evaluateRow().
void KwStatEvaluate::setFormula(const QString &text)
{
    m_formula = text;
    m_rowLimit = maxRows;
    m_secondOutput = -1;
    m_clearTarget = true;
}

int KwStatEvaluate::tokenCode(const QString &text) const
{
    return tokenCodeOf(text, KwLocaleSeparators().listSeparator());
}

// Compiles the formula in a scratch evaluator and checks that the machine's separators give it a
// sensible reading. With ',' as list separator, "SIN(1,5)" fails because SIN takes one value,
// while "ROUND(A,2)" passes.
bool KwStatEvaluate::readsWithMachineSeparators(const QString &formula)
{
    KwStatEvaluate evaluate;
    evaluate.setFormula(formula);
    evaluate.compile();
    if (evaluate.m_refused || evaluate.m_stopped
        || KwLocaleSeparators().holdsNumberWithTwoPoints(formula))
        return false;
    // The brackets open, each with the function it calls (None for a plain bracket)
    // and the separators seen in it.
    struct Bracket
    {
        // Code of the function in front of the bracket, or None; a separator directly inside a
        // plain bracket makes the check fail.
        int function;
        int separators;
    };
    std::vector<Bracket> open;
    int previous = None;
    const std::vector<KwFormulaToken> &tokens = evaluate.m_scanned;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const int code = tokens[i].code();
        // The end sign is accepted only as the last token; text after it makes the check fail.
        if (code == End)
            return i + 1 == tokens.size();
        if (code == Open) {
            // The token just before the bracket decides whether it holds a function's arguments.
            open.push_back({argumentCount(previous) > 0 ? previous : int(None), 0});
        } else if (code == Close) {
            if (!open.empty())
                open.pop_back();
        } else if (code == Separator) {
            // n arguments have at most n - 1 separators. For ROUND, with two, the first separator
            // gives 1 >= 2 and passes, a second gives 2 >= 2 and fails.
            if (open.empty() || open.back().function == None
                || ++open.back().separators >= argumentCount(open.back().function))
                return false;
        }
        previous = code;
    }
    return true;
}

// Runs the three passes in order, each working on the result of the one before and skipped when
// that one fails. The outcome is in m_refused, since the return value is 0 either way. A refused
// formula leaves both lists empty. A scan that stopped at an unknown name is not refused: the
// tokens before it are compiled, and only m_stopped tells.
int KwStatEvaluate::compile()
{
    m_scanned.clear();
    m_postfix.clear();
    m_refused = !scanFormula() || !completeArguments() || !toPostfix();
    if (m_refused) {
        m_scanned.clear();
        m_postfix.clear();
    }
    return 0;
}

// Walks the text once, gathering the characters of one class into the pending token
// and closing it when a character of another class comes. A blank ends the pending
// token (blanks never join or continue a token), so "A + B" and "SIN (A)" read as
// written. False when the formula needs more tokens than the list holds.
bool KwStatEvaluate::scanFormula()
{
    const KwLocaleSeparators separators;
    const QChar point = separators.decimalPoint();
    const QChar separator = separators.listSeparator();
    // Overflow refuses the whole formula; stopped only ends the scan and keeps the tokens gathered
    // so far.
    bool overflow = false;
    bool stopped = false;
    const auto addToken = [&](int code, double value) {
        if (int(m_scanned.size()) >= maxTokens) {
            overflow = true;
            return;
        }
        m_scanned.push_back({code, value});
    };
    QString pending;
    // EndClass here also means that nothing is pending yet.
    int pendingClass = EndClass;
    int beforeMinus = EndClass;
    bool blank = false;
    const QString &text = m_formula;
    const int length = text.size();

    // Closes the pending token before character ch of class c. False when ch is to be
    // dropped (a minus that stays pending).
    const auto close = [&](int c, QChar ch) -> bool {
        switch (pendingClass) {
        case NumberClass:
            addToken(Number, std::min(parseNumberText(pending), largestNumber));
            // A number multiplies what follows it directly: "2A" becomes 2 * A, and "2 3", split
            // by the blank, becomes 2 * 3. An operator, minus, separator, closing bracket or the
            // end suppresses this.
            if (c != OperatorClass && c != MinusClass && c != SeparatorClass && c != EndClass
                && ch != QLatin1Char(')'))
                addToken(Multiply, 0);
            break;
        case OperatorClass:
        case NameStart:
        case NameContinued: {
            // A run of signs is looked up as one word. In "2**3" the pending "**" has no code, so
            // the scan stops with only the 2 in the list.
            const int code = tokenCodeOf(pending, separator);
            // An unknown name or run of signs ends the formula where it stands.
            if (code == None) {
                stopped = true;
                return false;
            }
            addToken(code, 0);
            break;
        }
        case OpenClass:
            // Neighbouring brackets gather into one pending text, so a token is added for each
            // character.
            for (int k = 0; k < pending.size(); ++k)
                addToken(Open, 0);
            break;
        case CloseClass:
            for (int k = 0; k < pending.size(); ++k)
                addToken(Close, 0);
            // Brackets side by side multiply: "(A)(B)" becomes (A) * (B).
            if (c == OpenClass)
                addToken(Multiply, 0);
            break;
        case MinusClass: {
            // What stood before the minus decides its meaning: after a number, single letter or
            // closing bracket it subtracts; at the start or after an operator, opening bracket or
            // separator it is a sign.
            int m = beforeMinus;
            // After a multi-letter name that is an operand (ROW) a minus subtracts.
            if (m == NameContinued && !m_scanned.empty() && isOperand(m_scanned.back().code()))
                m = NameStart;
            const bool subtracts = m == NumberClass || m == NameStart || m == CloseClass;
            const bool sign = m == OperatorClass || m == EndClass || m == OpenClass || m == SeparatorClass;
            // "A-5" gives A, Subtract, 5, while "2*-5" gives 2, Multiply, -5. The pending text is
            // set here, and the false return keeps the caller from overwriting it with the bare
            // digit.
            if (c == NumberClass && (subtracts || sign)) {
                if (subtracts) {
                    addToken(Subtract, 0);
                    pending = QString(ch);
                } else {
                    pending = QLatin1Char('-') + QString(ch);
                }
                pendingClass = NumberClass;
                return false;
            }
            if ((c == NameStart || c == NameContinued || c == OpenClass) && (subtracts || sign)) {
                if (subtracts) {
                    addToken(Subtract, 0);
                } else {
                    // A sign before a name or bracket becomes a factor of -1. So "-A^2" negates
                    // the power, whereas in "-2^2" the sign is part of the number that is raised.
                    addToken(Number, -1.0);
                    addToken(Multiply, 0);
                }
                break;
            }
            // Anything else after a minus is dropped; the minus stays pending.
            return false;
        }
        case SeparatorClass:
            addToken(Separator, 0);
            break;
        default:
            // Nothing pending: only a separator at the very start gets here; it is dropped.
            return false;
        }
        return true;
    };

    // The extra pass at i == length acts as an end character and closes the last pending token.
    for (int i = 0; i <= length && !stopped && !overflow; ++i) {
        QChar ch = i < length ? text.at(i) : QChar();
        if (i < length && ch == QLatin1Char(' ')) {
            blank = true;
            continue;
        }
        int c;
        if (i >= length || ch.unicode() == 0) {
            c = EndClass;
        } else {
            ch = ch.toUpper();
            const ushort u = ch.unicode();
            // '.' is a decimal point in every locale: it has no other meaning here, and
            // the generator pages write their defaults with it.
            if ((u >= '0' && u <= '9') || ch == point || u == '.')
                c = NumberClass;
            else if (ch == separator)
                c = SeparatorClass;
            else if (u == '+' || u == '*' || u == '/' || u == '^' || u == '>' || u == '=' || u == '<'
                     || u == ';')
                c = OperatorClass;
            else if ((u >= 'A' && u <= 'Z') || u == '@')
                c = !blank && (pendingClass == NameStart || pendingClass == NameContinued) ? NameContinued : NameStart;
            else if (u == '(')
                c = OpenClass;
            else if (u == ')')
                c = CloseClass;
            else if (u == '-')
                c = MinusClass;
            else
                c = NameContinued;
        }
        const bool afterBlank = blank;
        blank = false;
        // Has to be noted before close() runs, because the pending class is replaced by the minus
        // afterwards.
        if (c == MinusClass)
            beforeMinus = pendingClass;

        // Separators never gather, so "A,,B" yields two Separator tokens and completeArguments can
        // see the empty place between them. A blank breaks every run except the very first
        // character's.
        const bool gathers = c != EndClass && c != SeparatorClass && pendingClass != SeparatorClass
                && (pendingClass == EndClass
                    || (!afterBlank && (c == pendingClass
                                        || (pendingClass == NameStart && c == NameContinued))));
        if (gathers) {
            pending += ch;
            pendingClass = c;
            continue;
        }
        if (pendingClass == EndClass && c == EndClass)
            break;
        // On false, close() has already set the pending text, dropped the character or stopped the
        // scan. A minus at the very end of the text is lost this way.
        if (!close(c, ch))
            continue;
        pending = QString(ch);
        pendingClass = c;
        if (c == EndClass)
            break;
    }
    m_stopped = stopped;
    return !overflow;
}

// Seven functions may leave out trailing arguments or leave them empty between
// separators: default markers fill them.
bool KwStatEvaluate::completeArguments()
{
    std::vector<KwFormulaToken> &t = m_scanned;
    // Fails when the list is full, which makes compile() refuse the formula.
    const auto insert = [&t](size_t at, int code) {
        if (t.size() >= size_t(maxTokens))
            return false;
        t.insert(t.begin() + long(std::min(at, t.size())), KwFormulaToken{code, 0.0});
        return true;
    };
    for (size_t f = 0; f < t.size(); ++f) {
        const int code = t[f].code();
        int required = 0;
        if (code == GroupN || code == Group || code == Seasonalise)
            required = 2;
        else if (code >= PredictX && code <= ResidualY)
            required = 3;
        if (required == 0)
            continue;
        int seen = 0;
        // Skips the function's name and its opening bracket.
        size_t p = f + 2;
        while (seen < required && p < t.size()) {
            const int here = t[p].code();
            // Each token other than a closing bracket or separator counts as one argument, and the
            // separator after it is passed over with it.
            if (here != Close && here != Separator) {
                ++seen;
                ++p;
                if (p < t.size() && t[p].code() == Separator)
                    ++p;
            } else if (here == Separator) {
                // An empty place before a separator: the marker goes in front of it, and p moves
                // past both.
                if (!insert(p, Default))
                    return false;
                ++seen;
                p += 2;
            } else {
                if (!insert(p, Default))
                    return false;
                // The bracket closed too early. "GROUP(A)" first gets the marker, then a separator
                // between A and the marker, and ends as GROUP(A, default). "GROUP()" has nothing
                // before the marker and needs no separator there.
                if (seen >= 1 && p > 0 && t[p - 1].code() != Separator) {
                    if (!insert(p, Separator))
                        return false;
                    ++p;
                }
                ++seen;
                ++p;
                // More places are still missing, so a separator is added and the loop meets the
                // closing bracket again: "PREDICT(A)" ends with two markers.
                if (seen < required) {
                    if (!insert(p, Separator))
                        return false;
                    ++p;
                }
            }
        }
    }
    return true;
}

// Reorders the tokens with an operator stack: operands go straight out, operators and functions
// wait until what they apply to has been output. A popped 0 is read as the bottom of the stack.
bool KwStatEvaluate::toPostfix()
{
    KwIntStack stack;
    const auto output = [this](int code, double value) {
        if (int(m_postfix.size()) >= maxTokens)
            return false;
        m_postfix.push_back({code, value});
        return true;
    };
    bool ok = true;
    for (const KwFormulaToken &token : m_scanned) {
        const int code = token.code();
        if (code == None || code == End)
            break;
        if (isOperand(code)) {
            ok = output(code, token.value()) && ok;
        } else if (code == Add || code == Subtract) {
            // The lowest rank: everything back to the opening bracket goes out first, so "A-B-C"
            // groups from the left.
            for (;;) {
                const int v = stack.pop();
                if (v == 0)
                    break;
                if (v == Open) {
                    stack.push(v);
                    break;
                }
                ok = output(v, 0) && ok;
            }
            stack.push(code);
        } else if (code == Multiply || code == Divide) {
            for (;;) {
                const int v = stack.pop();
                // Only operators of equal or higher rank go out; a waiting Add stays, so "A+B*C"
                // becomes A B C * +.
                if (v == Power || v == Multiply || v == Divide) {
                    ok = output(v, 0) && ok;
                    continue;
                }
                // Pushed back even when it is 0, which then floors the stack.
                stack.push(v);
                break;
            }
            stack.push(code);
        } else if (code == Close || code == Separator) {
            // Both end an argument, so its waiting operators go out first: "ROUND(A+1,2)" becomes
            // A 1 + 2 ROUND.
            int v = 0;
            for (;;) {
                v = stack.pop();
                if (v == 0 || v == Open)
                    break;
                ok = output(v, 0) && ok;
            }
            if (code == Close) {
                // What lies under the bracket is either an operator, bracket or floor, which goes
                // back, or the function the bracket belongs to, which now follows its arguments.
                const int next = stack.pop();
                if (next == Multiply || next == Divide || next == Power || next == Add
                    || next == Subtract || next == Open || next == 0)
                    stack.push(next);
                else
                    ok = output(next, 0) && ok;
            } else {
                // The opening bracket goes back, because the next argument is still inside it.
                stack.push(v);
            }
        } else {
            // Power lands here too and is pushed without popping anything, so "2^3^2" becomes 2 3
            // 2 ^ ^ and groups from the right.
            stack.push(code);
        }
    }
    for (;;) {
        const int v = stack.pop();
        if (v == 0 || v == Open)
            break;
        ok = output(v, 0) && ok;
    }
    return ok;
}

// Writes the compiled order as readable text, for instance "A 1 + 2 ROUND".
QString KwStatEvaluate::postfixText() const
{
    QStringList parts;
    for (const KwFormulaToken &token : m_postfix) {
        if (token.code() == Number) {
            parts << QString::number(token.value(), 'g', 15);
        } else if (columnOfCode(token.code()) >= 0) {
            const int c = columnOfCode(token.code());
            // The letter comes from the column index, since nameOfCode has none for column P; Pi
            // is written "pi" below to stay distinct from it.
            parts << (c == 26 ? QStringLiteral("@") : QString(QChar('A' + c)));
        } else if (token.code() == Pi) {
            parts << QStringLiteral("pi");
        } else if (token.code() == Default) {
            parts << QStringLiteral("default");
        } else {
            const QString name = KwFormula::nameOfCode(token.code());
            // Codes without a name show their number, as #57 for GreaterEqual.
            parts << (name.isEmpty() ? QStringLiteral("#%1").arg(token.code()) : name);
        }
    }
    return parts.join(QLatin1Char(' '));
}

void KwStatEvaluate::setRowLimit(double n)
{
    // The empty value and other absurd counts never become a row count; more than
    // 10000 rows is 10000.
    if (!(n == n))
        m_rowLimit = 0;
    else if (n >= maxRows)
        m_rowLimit = maxRows;
    else if (n <= -maxRows)
        m_rowLimit = -maxRows;
    else
        m_rowLimit = int(n);
}

// Runs the postfix list for one row on an operand stack and turns the operand on top into a cell.
// The slots are a member, so successive rows share the same storage.
KwCellData KwStatEvaluate::evaluateRow(KwStatData3 &data, int row, int target)
{
    Stack stack(m_stackSlots);
    // Set by an empty cell in any column the formula reads, and handed to the function handlers
    // below; if it is still set at the end, the result is empty.
    bool emptyOperand = false;
    if (!m_refused) {
        for (const KwFormulaToken &token : m_postfix) {
            const int code = token.code();
            if (code == Number) {
                stack.pushValue(token.value());
                continue;
            }
            const int column = columnOfCode(code);
            if (column >= 0) {
                KwStatColumn3 &c = data.editColumn(column);
                c.dataType();
                const KwCellDataMem *cell = c.cellPointer(row);
                Operand o;
                // A row without a cell reads as empty.
                o.value = o.upper = cell ? cell->m_value : emptyValue;
                // Keeps the column the value came from along with the value.
                o.source = column;
                if (o.value == emptyValue)
                    emptyOperand = true;
                stack.push(o);
                continue;
            }
            switch (code) {
            case Pi:
                stack.pushValue(kwPi);
                break;
            case Default: {
                Operand o;
                o.value = o.upper = defaultMarkerValue;
                // The marker is told from an ordinary number by its source: 98 cannot be a column
                // index, as those end at 26.
                o.source = Default;
                stack.push(o);
                break;
            }
            case Open:
            case Close:
            case Separator:
            case Equal:
            case Greater:
            case GreaterEqual:
            case Less:
            case LessEqual:
                break;
            case Multiply:
            case Divide:
            case Add:
            case Subtract:
            case Power:
                applyOperator(stack, code);
                break;
            default:
                // The handlers are tried in this order, and the first that returns true has dealt
                // with the code; applyFunction gets what the other two declined.
                if (!applySequence(stack, code, row)
                    && !applyColumnFunction(stack, code, data, row, target, emptyOperand))
                    applyFunction(stack, code, data, row, emptyOperand);
                break;
            }
        }
    }
    const Operand result = stack.popCell();
    KwCellData cell;
    cell.m_value = result.value;
    cell.m_upper = result.upper;
    cell.m_state = result.state;
    // A function may supply the cell's text itself; otherwise it is made from the value.
    if (result.hasRaw)
        cell.m_raw = result.raw;
    else
        cell.updateRawText();
    cell.m_frequency = cell.m_value == emptyValue ? 0.0 : 1.0;
    // Overrides whatever was computed, including a text supplied by a function, so value, text and
    // frequency agree on an empty cell.
    if (emptyOperand) {
        cell.m_value = cell.m_upper = emptyValue;
        cell.updateRawText();
        cell.m_frequency = 0.0;
    }
    return cell;
}
