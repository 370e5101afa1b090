/*
 * Turns the text of an expression into a flat list of items in a KwExecArray. read() first
 * normalises the text and swaps function names for single letters, then walks it once, gathering
 * characters of one class into a token and adding its items when the class changes. On the way it
 * puts in multiplications that were left unwritten and settles whether a minus subtracts or
 * negates. Codes come from itemCode(), which also raises flags in the shared marks object; nothing
 * here lowers them, so they add up over several reads.
 */
#include "graph/expression/kwexpressionreader.h"

#include "equation/numbertext/kwnumbertext.h"
#include "foundation/number/kwlocaleseparators.h"
#include "graph/expression/kwexec.h"
#include "graph/expression/kwexecfunctions.h"

#include <algorithm>
#include <vector>

namespace {

using namespace KwItem;

// The class of a character decides where a token ends. OtherClass takes whatever no other class
// lists, among it Greek letters and lower-case letters.
enum CharClass {
    NumberClass = 0,
    OperatorClass = 1,
    LetterClass = 2,
    OtherClass = 3,
    EndClass = 4,
    OpenClass = 5,
    CloseClass = 6,
    MinusClass = 7,
    RelationClass = 8,
};

// Stands for the end of the text. Its own class differs from that of a pending token, which makes
// read() finish the last token like the ones before it.
const QChar endCharacter(0x0001);

// Several characters may share one code: ';' and ':' both give Separator, while ',' gives Comma.
struct TokenRow
{
    ushort character;
    int code;
};

// Single-character tokens and their codes; the reader compares a token with each row.
const TokenRow tokenRows[] = {
    {'X', X},          {'Z', Z},          {'S', Derivative}, {'*', Multiply},
    {'+', Plus},       {'~', Tilde},      {'-', Minus},      {'!', Factorial},
    {'/', Divide},     {'^', Power},      {'(', Open},       {')', Close},
    {'>', Greater},    {0x2265, GreaterEqual}, {'<', Less},  {0x2264, LessEqual},
    {'=', Equals},     {'P', Pi},         {0x03C0, Pi},      {0x03A0, Pi},
    {'E', E},          {'I', I},          {';', Separator},  {',', Comma},
    {':', Separator},  {'Y', Y},          {'T', T},          {'F', F},
    {'R', R},          {'Q', Theta},      {0x03B8, Theta},   {0x0398, Theta},
    {0x03C6, Phi},     {0x03A6, Phi},     {0x2260, NotEqual}, {0x00B1, Sign},
};

struct ConstantRow
{
    char letter;
    int code;
    int mark; // index in KwExpressionMarks::usesConstants
};

const ConstantRow constantRows[] = {
    {'A', ConstA, 1}, {'B', ConstB, 2}, {'C', ConstC, 3},
    {'D', ConstD, 4}, {'M', ConstM, 5}, {'K', ConstK, 6},
};

// A function name and the letter that replaces it.
struct Replacement
{
    QLatin1String name;
    QChar letter;
};

// The names of the functions in the order they are replaced (see KwExecFunctions::rows).
const std::vector<Replacement> &replacements()
{
    // Built on the first call and kept for later ones. QLatin1String holds only a pointer, so the
    // name strings in the function rows must outlive this list.
    static const std::vector<Replacement> order = [] {
        struct Ranked
        {
            int rank;
            Replacement replacement;
        };
        std::vector<Ranked> ranked;
        for (const KwExecFunction &function : KwExecFunctions::rows) {
            for (const KwExecName &name : function.names) {
                if (name.name)
                    ranked.push_back({name.rank, {QLatin1String(name.name), QChar(function.letter)}});
            }
        }
        // Ranks set the order across functions; the stable sort keeps names of equal rank in the
        // order of the rows.
        std::stable_sort(ranked.begin(), ranked.end(),
                         [](const Ranked &a, const Ranked &b) { return a.rank < b.rank; });
        std::vector<Replacement> names;
        for (const Ranked &r : ranked)
            names.push_back(r.replacement);
        return names;
    }();
    return order;
}

int characterClass(QChar c)
{
    const ushort u = c.unicode();
    if ((u >= '0' && u <= '9') || u == '.')
        return NumberClass;
    switch (u) {
    case '+': case '*': case '/': case '^': case '!': case '~': case ',': case ';':
    case 0x00D7: case 0x2260: case 0x00B1:
        return OperatorClass;
    case 'X': case 'T': case 'Y': case 'R': case 'A': case 'B': case 'C': case 'D':
    case 'M': case 'P': case 'E': case 'I': case 'Z': case 'S':
        return LetterClass;
    case '(':
        return OpenClass;
    case ')':
        return CloseClass;
    case '-':
        return MinusClass;
    case '>': case '=': case '<': case 0x2265: case 0x2264:
        return RelationClass;
    default:
        return u == endCharacter.unicode() ? int(EndClass) : int(OtherClass);
    }
}

} // namespace

QString KwExpressionReader::replaceNames(QString text)
{
    for (const Replacement &r : replacements())
        text.replace(r.name, r.letter);
    return text;
}

int KwExpressionReader::classOf(QChar c) const
{
    // With the operator off, itemCode() skips the Tilde row as well; the two tests must agree so
    // that "~" neither acts as an operator nor gets its code.
    if (!m_tildeOperator && c == QLatin1Char('~'))
        return OtherClass;
    return characterClass(c);
}

int KwExpressionReader::itemCode(const QString &token)
{
    int code = End;
    // Only one-character tokens have codes. A longer one such as "**" or ">=" keeps End, while the
    // single character 0x2265 is found in the table.
    if (token.size() == 1) {
        const QChar t = token.at(0);
        for (const KwExecFunction &function : KwExecFunctions::rows) {
            // A row with letter 0 has no letter to compare and is passed over.
            if (function.letter == 0 || t != QChar(function.letter))
                continue;
            code = function.code;
            if (function.mark == KwExecFunction::Mark::Trigonometry || function.mark == KwExecFunction::Mark::Angle)
                m_marks->usesTrigonometry = true;
            if (function.mark == KwExecFunction::Mark::Sign)
                m_marks->usesSign = true;
        }
        // The tables are searched one after another without an early exit, so a later match
        // replaces the code of an earlier one.
        for (const TokenRow &row : tokenRows) {
            if (t.unicode() == row.character && (m_tildeOperator || row.code != Tilde))
                code = row.code;
        }
        for (const ConstantRow &row : constantRows) {
            if (t == QLatin1Char(row.letter)) {
                code = row.code;
                // Slot 0 records that some constant occurs: 'B' sets slots 0 and 2.
                m_marks->usesConstants[0] = true;
                m_marks->usesConstants[row.mark] = true;
            }
        }
    }
    return code;
}

void KwExpressionReader::read(const QString &input, KwExecArray &program)
{
    const KwLocaleSeparators separators;
    QString text = input;
    // The decimal point must go before the list separator. Where these are ',' and ';', "1,5;2"
    // becomes "1.5;2" and then "1.5,2"; in reverse order both commas would turn into points.
    text.replace(separators.decimalPoint(), QLatin1Char('.'));
    text.replace(separators.listSeparator(), QLatin1Char(','));
    // Upper case comes before the names because matching is case-sensitive, and because a later
    // toUpper() would change any lower-case letter put in for a name.
    text = text.toUpper();
    text = replaceNames(text);
    text.replace(QChar(0x03C0), QLatin1Char('P'));
    program.clear();
    m_unknownToken.clear();

    auto add = [&](int kind, double value = 0.0) { program.appendItem(kind, value); };

    auto tokenCode = [&](const QString &t) {
        const int code = itemCode(t);
        // Only the first unknown token is kept, since its End item already stops the program
        // there.
        if (code == End && m_unknownToken.isEmpty())
            m_unknownToken = t.trimmed();
        return code;
    };

    QString token;
    int previous = EndClass;
    int beforeMinus = EndClass;
    bool started = false;

    const int length = text.size();
    // Runs one step past the last character to finish the pending token. Empty text meets the end
    // at once and leaves the program empty.
    for (int pos = 0; pos <= length; ++pos) {
        QChar ch = pos < length ? text.at(pos) : endCharacter;
        // A null character ends the reading like the end of the text.
        if (ch.isNull())
            ch = endCharacter;
        int c;
        if (ch == QLatin1Char(' ')) {
            // A space belongs to the token before it; one before any other character
            // has nothing to belong to.
            if (!started)
                continue;
            c = previous;
        } else {
            c = classOf(ch);
        }
        started = true;

        // Each letter is an operand of its own: "XY" gives X, Multiply, and leaves Y pending.
        if (c == LetterClass && previous == LetterClass) {
            add(tokenCode(token));
            add(Multiply);
            token = ch;
        } else if (c == LetterClass && previous == OtherClass) {
            // A letter after an OtherClass character joins its token, and the token then has no
            // one-character code.
            token += ch;
        } else if (c == previous || previous == EndClass) {
            // True only when the text opens with a minus; beforeMinus then becomes EndClass, which
            // marks it as a sign.
            if (c == MinusClass && previous != MinusClass)
                beforeMinus = previous;
            token += ch;
            previous = c;
        } else {
            bool startNew = true;
            // The class changed, so the finished token is handled by its own class, previous, with
            // c as the lookahead. With SIN replaced by 'i', "2i(X)+A" gives 2, Multiply, the
            // function, Open, X, Close, Plus, ConstA.
            switch (previous) {
            case NumberClass:
                add(Number, parseNumberText(token.trimmed()));
                // A number multiplies what follows unless that is an operator, a minus, a
                // relation, ")" or the end: "2X" and "2(" get a Multiply, "2)" does not.
                if (c != OperatorClass && c != MinusClass && c != RelationClass
                    && ch != QLatin1Char(')') && c != EndClass)
                    add(Multiply);
                break;
            case OperatorClass:
                // The factorial mark ends its operand: "!+" is the factorial, then a plus,
                // not an unknown token that ends the program (3!+1 read as 3).
                if (token.size() == 2 && token.at(0) == QLatin1Char('!')
                    && characterClass(token.at(1)) == OperatorClass && token.at(1) != QLatin1Char('!')) {
                    add(Factorial);
                    add(tokenCode(token.mid(1)));
                    break;
                }
                add(tokenCode(token));
                break;
            case OtherClass:
            case RelationClass:
                add(tokenCode(token));
                break;
            case LetterClass:
                if (c == OtherClass) {
                    // The letter is not finished yet: it merges with this character, and the token
                    // goes on as OtherClass.
                    token += ch;
                    previous = OtherClass;
                    startNew = false;
                } else {
                    add(tokenCode(token));
                }
                break;
            case OpenClass:
                // Brackets gather in one token, so "((" must give one item for each bracket;
                // spaces among them add nothing.
                for (const QChar b : qAsConst(token)) {
                    if (b != QLatin1Char(' '))
                        add(tokenCode(QString(b)));
                }
                break;
            case CloseClass:
                for (const QChar b : qAsConst(token)) {
                    if (b != QLatin1Char(' '))
                        add(Close);
                }
                if (c == OpenClass)
                    add(Multiply);
                break;
            case MinusClass: {
                // What stood before the minus decides its meaning: after a number, a letter or ")"
                // it subtracts, as in "X-3", which gives X, Minus, 3.
                const bool valueBefore = beforeMinus == NumberClass || beforeMinus == LetterClass
                    || beforeMinus == CloseClass;
                const bool signMinus = beforeMinus == OperatorClass || beforeMinus == EndClass
                    || beforeMinus == OpenClass || beforeMinus == RelationClass;
                const bool startsOperand = c == NumberClass || c == LetterClass
                    || c == OtherClass || c == OpenClass;
                if (!startsOperand) {
                    // The minus stays pending with the same beforeMinus, so the next character is
                    // judged in the same way; at the end of the text it adds nothing.
                    startNew = false;
                } else if (valueBefore || (beforeMinus == OtherClass && c == OtherClass)) {
                    add(Minus);
                } else if (signMinus) {
                    if (c == NumberClass) {
                        // The sign becomes part of the number, so "2*-3" gives 2, Multiply, -3.
                        // startNew must be off, or the token would be overwritten by the digit
                        // alone.
                        token = QStringLiteral("-") + ch;
                        previous = NumberClass;
                        startNew = false;
                    } else {
                        // A sign before something other than a number becomes a factor: "-X" gives
                        // -1, Multiply, X.
                        add(Number, -1.0);
                        add(Multiply);
                    }
                } else {
                    startNew = false;
                }
                break;
            }
            default:
                break;
            }
            if (startNew) {
                // previous is about to be overwritten, so the class before the minus is saved here
                // for the MinusClass case.
                if (c == MinusClass)
                    beforeMinus = previous;
                token = ch;
                previous = c;
            }
        }
        if (c == EndClass)
            break;
    }
}
