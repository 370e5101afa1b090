/*
 * Turns algebra questions into short command sessions for a backend and picks the wanted piece out
 * of the text that comes back. The commands of expand, simplify, solve and the larger operations
 * all pass through session, which checks them, looks in a cache of earlier replies and runs the
 * backend if nothing is found. Fractions, complex parts and moduli are handled by combining such
 * sessions with the text helpers at the end, which find brackets, relation signs and powers. Those
 * helpers keep no state; the backend and the cache are the state that calls share.
 */
#include "graph/algebra/kwalgebra.h"

#include "graph/algebra/kwalgebrabackend.h"

const QString KwAlgebra::imaginaryUnit = QStringLiteral("i#");
// Added on the axis that the following command discards: times the imaginary unit before "real",
// plain before "imaginary". The part asked for is therefore unchanged.
const QString KwAlgebra::partMarker = QStringLiteral("+1.23456789554157785447845");

namespace {

// The program reads commands of at most this many characters.
constexpr int commandLimit = 2000;

QString withoutSpaces(QString text)
{
    text.remove(QLatin1Char(' '));
    return text;
}

// "#" counts as an operand character because the imaginary unit is written "i#".
bool isOperandCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('.') || c == QLatin1Char('_') || c == QLatin1Char('#');
}

// A numerator that binds as a whole before "/": operands, bracketed groups and the
// operators "*" and "^" between them ("1", "2*x", "x^2*(x+1)"), with no "+", "-" or "/"
// outside brackets. The algebra program writes common fractions in this form.
bool isProductText(const QString &text)
{
    if (text.isEmpty())
        return false;
    int depth = 0;
    QChar previous;
    for (const QChar c : text) {
        if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            // A bracket that closes before it opens, as in "x)*(y", is no product.
            if (--depth < 0)
                return false;
        } else if (depth == 0 && !isOperandCharacter(c)) {
            // An operator needs something before it, so "*x" and "x^*2" fail. Text inside brackets
            // is not examined, which lets "2*(x+1)" pass while "2+x" fails.
            const bool joins = c == QLatin1Char('*') || c == QLatin1Char('^');
            if (!joins || previous.isNull() || previous == QLatin1Char('*') || previous == QLatin1Char('^'))
                return false;
        }
        previous = c;
    }
    return depth == 0 && previous != QLatin1Char('*') && previous != QLatin1Char('^');
}

} // namespace

KwAlgebra::KwAlgebra(std::unique_ptr<KwAlgebraBackend> backend)
    : m_backend(std::move(backend))
{
}

KwAlgebra::~KwAlgebra() = default;

KwAlgebra &KwAlgebra::instance()
{
    static KwAlgebra algebra(std::make_unique<KwMathomaticBackend>());
    return algebra;
}

void KwAlgebra::setBackend(std::unique_ptr<KwAlgebraBackend> backend)
{
    m_backend = std::move(backend);
    // Replies of the former backend must not answer for the new one.
    m_answers.clear();
}

// The longest command accepted has 1999 characters. Characters above 0xFF are refused, which
// includes the signs for "greater or equal" and "less or equal" that relationIndex knows. Refusing
// line breaks also keeps the cache key in session unambiguous.
bool KwAlgebra::isAcceptableCommand(const QString &command)
{
    if (command.size() >= commandLimit)
        return false;
    for (const QChar c : command) {
        const ushort u = c.unicode();
        if (u == '\r' || u == '\n' || u == 0 || u > 0xFF)
            return false;
    }
    return !command.trimmed().startsWith(QLatin1Char('!'));
}

// Runs the commands in order and hands back the reply to the last one. It succeeds only if every
// command has a good reply, and on failure leaves answer untouched. The list must not be empty
// when an answer is wanted, since its last reply is read.
bool KwAlgebra::session(const QStringList &commands, QString *answer, bool removeSpaces)
{
    // All commands are checked before any is run, so a refused one cannot leave a session half
    // done.
    for (const QString &command : commands) {
        if (!isAcceptableCommand(command)) {
            qWarning("KwAlgebra: command of %d characters refused", int(command.size()));
            return false;
        }
    }
    if (!m_backend)
        return false;
    constexpr int keptSessions = 512;
    const QString key = commands.join(QLatin1Char('\n'));
    auto known = m_answers.constFind(key);
    QVector<KwAlgebraReply> replies;
    if (known != m_answers.constEnd()) {
        replies = known.value();
    } else {
        replies = m_backend->runSession(commands);
        // The cache is emptied as a whole at 512 sessions. Replies are stored as they came,
        // failures and spaces included, so a failed session is not tried again and removeSpaces
        // can differ between calls.
        if (m_answers.size() >= keptSessions)
            m_answers.clear();
        m_answers.insert(key, replies);
    }
    if (replies.size() != commands.size())
        return false;
    for (const KwAlgebraReply &reply : replies) {
        if (!reply.ok)
            return false;
    }
    if (answer)
        *answer = removeSpaces ? withoutSpaces(replies.constLast().answer) : replies.constLast().answer;
    return true;
}

bool KwAlgebra::run(const QString &text, QString *answer, bool removeSpaces)
{
    return session({text}, answer, removeSpaces);
}

// The first command enters the expression, the second works on it; simplify and solve are built
// the same way.
bool KwAlgebra::expand(const QString &text, QString *answer)
{
    return session({text, QStringLiteral("expand")}, answer, true);
}

bool KwAlgebra::simplify(const QString &text, QString *answer)
{
    return session({text, QStringLiteral("simplify")}, answer, true);
}

bool KwAlgebra::solve(const QString &text, const QString &variable, QString *answer)
{
    return session({text, QStringLiteral("solve ") + variable}, answer, true);
}

// Succeeds only when the whole text is one numerator over one bracketed group, and returns that
// group with its brackets: "2*x/(x-1)" gives "(x-1)". "1/x" fails for want of brackets, "1/(x)+2"
// because the group does not end the text.
bool KwAlgebra::denominator(const QString &input, QString *result) const
{
    QString text = withoutSpaces(input);
    // Peels brackets that enclose the whole text. "(a)/(b)" stays as it is, because its first
    // bracket closes before the end.
    while (text.startsWith(QLatin1Char('(')) && matchingBracket(text, 0) == text.size() - 1)
        text = text.mid(1, text.size() - 2);
    const int slash = text.indexOf(QLatin1Char('/'));
    if (slash < 1 || slash + 1 >= text.size())
        return false;
    const QString numerator = text.left(slash);
    const bool bracketed = text.at(slash - 1) == QLatin1Char(')') && matchingBracket(text, slash - 1) == 0;
    if (!bracketed && !isProductText(numerator))
        return false;
    if (text.at(slash + 1) != QLatin1Char('(') || matchingBracket(text, slash + 1) != text.size() - 1)
        return false;
    if (result)
        *result = text.mid(slash + 1);
    return true;
}

// Looks for a denominator in the text as written, right of its relation if it has one, and asks
// the program for a common fraction only when that fails.
bool KwAlgebra::fraction(const QString &text, QString *result)
{
    const QString right = relationIndex(text) >= 0 ? rightOfRelation(text) : text;
    if (denominator(right, result))
        return true;
    QString answer;
    if (!session({text, QStringLiteral("fraction")}, &answer, true))
        return false;
    const QString answerRight = relationIndex(answer) >= 0 ? rightOfRelation(answer) : answer;
    QString d;
    if (!denominator(answerRight, &d))
        return false;
    // A denominator in the program's answer counts only if it contains x or y; a constant one is
    // reported as no fraction.
    if (!d.contains(QLatin1Char('x')) && !d.contains(QLatin1Char('y')))
        return false;
    if (result)
        *result = d;
    return true;
}

// Returns "0" without a relation sign when the session fails, so rightOfRelation of that result is
// empty.
QString KwAlgebra::realPart(const QString &answer, const QString &name)
{
    QString part;
    if (!session({answer + partMarker + QLatin1Char('*') + imaginaryUnit, QStringLiteral("real")}, &part, true))
        return QStringLiteral("0");
    part.replace(name + QStringLiteral("_real"), name);
    return part;
}

QString KwAlgebra::imaginaryPart(const QString &answer, const QString &name)
{
    QString part;
    if (!session({answer + partMarker, QStringLiteral("imaginary")}, &part, true))
        return QStringLiteral("0");
    // The order matters. "i#" goes first, or the bare "i" step would leave "1#"; the "_imag"
    // suffix goes before that step too, or it would become "_1mag" and no longer be found.
    part.replace(imaginaryUnit, QStringLiteral("1"));
    part.replace(name + QStringLiteral("_imag"), name);
    part.replace(QLatin1Char('i'), QLatin1Char('1'));
    return part;
}

// Splits both sides of an equation into real and imaginary parts, taking the base of a power on
// the left and returning its exponent separately. If the left side cannot be solved, its parts are
// left unwritten and the work goes on; if the right side cannot, the result is false though left
// values may already be set.
bool KwAlgebra::complexSplit(const QString &equation, QString *rightReal, QString *rightImaginary,
                             QString *leftReal, QString *leftImaginary, QString *leftExponent)
{
    QString simplified;
    const QString prepared = sqrtToPower(equation);
    // If simplifying fails, the prepared equation is used as it stands, without spaces.
    if (!session({prepared, QStringLiteral("simplify")}, &simplified, true))
        simplified = withoutSpaces(prepared);

    const QString left = leftOfRelation(simplified);
    const QString right = rightOfRelation(simplified);
    QString exponent;
    QString base;
    splitPower(left, &exponent, &base);
    if (leftExponent)
        *leftExponent = exponent;

    const QString y = QStringLiteral("y");
    QString answer;
    if (session({base + QStringLiteral("=0"), QStringLiteral("solve y"), QStringLiteral("simplify")}, &answer, true)) {
        if (leftReal)
            *leftReal = realPart(answer, y);
        if (leftImaginary)
            *leftImaginary = imaginaryPart(answer, y);
    }
    if (!session({QStringLiteral("y=") + right, QStringLiteral("solve y"), QStringLiteral("simplify")}, &answer, true))
        return false;
    if (rightReal)
        *rightReal = realPart(answer, y);
    if (rightImaginary)
        *rightImaginary = imaginaryPart(answer, y);
    return true;
}

// Rewrites the first modulus containing z as a squared distance in x and y and squares the other
// side. For "abs(z-2)=3" the zero of the inside is z=2, so the text becomes
// "(x-(2))^(2)+(y-(0))^(2)=9" when the program simplifies "(3)*(3)" to 9.
bool KwAlgebra::rewriteModulus(const QString &input, QString *result)
{
    QString text = input;
    const int abs = text.indexOf(QStringLiteral("abs("));
    if (abs < 0)
        return false;
    const int relation = relationIndex(text);
    // Decided before the replacement, while both positions still refer to the same text.
    const bool modulusOnLeft = relation < 0 || abs < relation;
    const int open = abs + 3;
    const int close = matchingBracket(text, open);
    if (close < 0)
        return false;
    const QString inside = text.mid(open + 1, close - open - 1);
    if (!inside.contains(QLatin1Char('z')))
        return false;

    QString answer;
    if (!session({inside + QStringLiteral("=0"), QStringLiteral("solve z"), QStringLiteral("simplify")}, &answer, true))
        return false;
    const QString z = QStringLiteral("z");
    const QString d = rightOfRelation(realPart(answer, z));
    const QString e = rightOfRelation(imaginaryPart(answer, z));
    // An empty part arises when realPart or imaginaryPart gave a plain "0", which has no right
    // side.
    auto part = [](const QString &p) { return p.isEmpty() ? QStringLiteral("0") : p; };
    const QString circle = QStringLiteral("(x-(") + part(d) + QStringLiteral("))^(2)+(y-(") + part(e)
        + QStringLiteral("))^(2)");
    text.replace(abs, close - abs + 1, circle);

    // Looked up again because the circle text differs in length from the modulus and may have
    // moved the sign.
    const int newRelation = relationIndex(text);
    if (newRelation >= 0) {
        const QString other = modulusOnLeft ? text.mid(newRelation + 1) : text.left(newRelation);
        QString squared;
        if (simplify(QLatin1Char('(') + other + QStringLiteral(")*(") + other + QLatin1Char(')'), &squared)) {
            squared.remove(QStringLiteral("answer="));
            if (modulusOnLeft)
                text = text.left(newRelation + 1) + squared;
            else
                text = squared + text.mid(newRelation);
        }
    }
    if (result)
        *result = text;
    return true;
}

// Searches forwards from "(" and backwards from ")", counting nested pairs. Gives -1 for a
// position outside the text, another character or an unmatched bracket.
int KwAlgebra::matchingBracket(const QString &text, int position)
{
    if (position < 0 || position >= text.size())
        return -1;
    const QChar c = text.at(position);
    int depth = 0;
    if (c == QLatin1Char('(')) {
        for (int i = position; i < text.size(); ++i) {
            if (text.at(i) == QLatin1Char('('))
                ++depth;
            else if (text.at(i) == QLatin1Char(')') && --depth == 0)
                return i;
        }
    } else if (c == QLatin1Char(')')) {
        for (int i = position; i >= 0; --i) {
            if (text.at(i) == QLatin1Char(')'))
                ++depth;
            else if (text.at(i) == QLatin1Char('(') && --depth == 0)
                return i;
        }
    }
    return -1;
}

// Direction 1 reads forwards and 0 backwards. Without a matched bracket at the position,
// everything from there to the end, or from the start up to and including it, is returned: around
// the caret of "x^2" that gives "2" and "x".
QString KwAlgebra::bracketContent(const QString &text, int position, int direction)
{
    const int match = matchingBracket(text, position);
    if (direction == 1 && match >= 0 && text.at(position) == QLatin1Char('('))
        return text.mid(position + 1, match - position - 1);
    if (direction == 0 && match >= 0 && text.at(position) == QLatin1Char(')'))
        return text.mid(match + 1, position - match - 1);
    if (direction == 1)
        return text.mid(qMax(0, position));
    return text.left(qMax(0, position + 1));
}

int KwAlgebra::relationIndex(const QString &text)
{
    static const ushort relations[] = {'=', 0x2265, 0x2264, '>', '<'};
    // Signs are tried in table order, not by place in the text: "a<b=c" gives 3, the "=".
    for (const ushort r : relations) {
        const int i = text.indexOf(QChar(r));
        if (i >= 0)
            return i;
    }
    return -1;
}

QString KwAlgebra::leftOfRelation(const QString &text)
{
    const int i = relationIndex(text);
    return i < 0 ? text : text.left(i);
}

// Empty when there is no relation, whereas leftOfRelation then returns the whole text.
QString KwAlgebra::rightOfRelation(const QString &text)
{
    const int i = relationIndex(text);
    return i < 0 ? QString() : text.mid(i + 1);
}

// Splits at the first caret. Without one the outputs are still set, to exponent "1" and the whole
// text, and the result is false.
bool KwAlgebra::splitPower(const QString &text, QString *exponent, QString *base)
{
    const int caret = text.indexOf(QLatin1Char('^'));
    if (caret < 0) {
        if (exponent)
            *exponent = QStringLiteral("1");
        if (base)
            *base = text;
        return false;
    }
    if (exponent)
        *exponent = bracketContent(text, caret + 1, 1);
    if (base)
        *base = bracketContent(text, caret - 1, 0);
    return true;
}

QString KwAlgebra::sqrtToPower(const QString &input)
{
    QString text = input;
    int start = text.indexOf(QStringLiteral("sqrt("));
    while (start >= 0) {
        const int open = start + 4;
        const int close = matchingBracket(text, open);
        if (close < 0)
            break;
        // The brackets are kept, so "sqrt(x+1)" becomes "(x+1)^0.5".
        text = text.left(start) + text.mid(open, close - open + 1) + QStringLiteral("^0.5")
            + text.mid(close + 1);
        // Searching again from the same place finds nested roots: "sqrt(sqrt(x))" ends as
        // "((x)^0.5)^0.5". Each pass removes one "sqrt(", so the loop ends.
        start = text.indexOf(QStringLiteral("sqrt("), start);
    }
    return text;
}
