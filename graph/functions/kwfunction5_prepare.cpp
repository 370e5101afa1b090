// Preparation of a function: splitting the entered text, compiling its programs, its
// parameter interval, the inequation test and point texts.
#include "graph/functions/kwfunction5.h"

#include "equation/calculator/kwcalculatortext.h"
#include "equation/engine/kwequationengine.h"
#include "equation/options/kweoptions.h"
#include "foundation/number/kwlocaleseparators.h"
#include "foundation/number/kwnumberconversion.h"
#include "graph/algebra/kwalgebra.h"
#include "graph/constants/kwconstantset.h"
#include "graph/constants/kwvariable.h"
#include "graph/plane/kwaxis5.h"
#include "graph/plane/kwplane5.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QRegularExpression>

#include <cmath>

using namespace KwItem;

namespace {

const QChar thetaChar(0x03B8);

// < and > count as brackets because vectors are written <a, b>; splitComponents uses these two
// tests to find the group round a separator.
bool isOpening(QChar c)
{
    return c == QLatin1Char('(') || c == QLatin1Char('[') || c == QLatin1Char('<') || c == QLatin1Char('{');
}

bool isClosing(QChar c)
{
    return c == QLatin1Char(')') || c == QLatin1Char(']') || c == QLatin1Char('>') || c == QLatin1Char('}');
}

// The sign values of the branches of one, two or three sign items, first sign first.
const int signCombinations[3][8][3] = {
    {{1}, {-1}},
    {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}},
    {{1, 1, 1}, {-1, 1, 1}, {1, -1, 1}, {-1, -1, 1}, {1, 1, -1}, {-1, 1, -1}, {1, -1, -1}, {-1, -1, -1}},
};

// Empty when there is no equals sign; otherwise everything after the first one, further equals
// signs included.
QString rightOfFirstEquals(const QString &text)
{
    const int i = text.indexOf(QLatin1Char('='));
    return i < 0 ? QString() : text.mid(i + 1);
}

// The end of the operand that starts at i: a bracket pair, or a run of letters and
// numbers with their powers (x, 2x, x^2).
int operandEnd(const QString &text, int i)
{
    const int n = text.size();
    if (i < n && text.at(i) == QLatin1Char('(')) {
        for (int depth = 0; i < n; ++i) {
            if (text.at(i) == QLatin1Char('('))
                ++depth;
            else if (text.at(i) == QLatin1Char(')') && --depth == 0)
                return i + 1;
        }
        // An unclosed bracket takes the rest of the text.
        return n;
    }
    auto part = [&text](int j) {
        return j < text.size() && (text.at(j).isLetterOrNumber() || text.at(j) == QLatin1Char('.'));
    };
    const int start = i;
    // A power sign belongs to the operand when something precedes it and a letter, digit or point
    // follows it: 2x^2+1 ends at index 4, before the plus.
    while (part(i) || (i > start && i < n && text.at(i) == QLatin1Char('^') && part(i + 1)))
        ++i;
    return i;
}

// What teachers type for a function that the function vocabulary writes otherwise. The
// engine cuts only the codes th, ph and pi as Greek letters that group as operands;
// a typed letter or the word would stay text that no argument or operand takes (cosθ
// read as cos() times θ). A minus opening an exponent starts the exponent (e^-x). A
// number straight after the power of an angle function is the power, not the start of
// the argument (sin^2x, sin²x).
QString functionSpelling(QString text)
{
    static const struct { ushort letter; const char *code; } greek[] = {
        {0x03B8, "th"}, {0x0398, "th"}, {0x03C6, "ph"}, {0x03A6, "ph"}, {0x03C0, "pi"}, {0x03A0, "pi"}};
    for (const auto &g : greek)
        text.replace(QChar(g.letter), QLatin1String(g.code));
    text.replace(QLatin1String("theta"), QLatin1String("th"));
    text.replace(QLatin1String("phi"), QLatin1String("ph"));
    // Has to come before the pattern for angle functions below: sin²x becomes sin^2x here and can
    // then be split there.
    text.replace(QChar(0x00B2), QLatin1String("^2"));
    text.replace(QChar(0x00B3), QLatin1String("^3"));

    // e^-x becomes e^(-x). The closing bracket goes in first, because inserting the opening one
    // would shift the end by one place. A ^- with no operand behind it stays as typed.
    for (int i = text.indexOf(QLatin1String("^-")); i >= 0; i = text.indexOf(QLatin1String("^-"), i + 1)) {
        const int end = operandEnd(text, i + 2);
        if (end > i + 2) {
            text.insert(end, QLatin1Char(')'));
            text.insert(i + 1, QLatin1Char('('));
        }
    }

    // The space ends the power: sin^2x becomes sin^2 x. A bracket after the power already does so,
    // and sin^2(x) is not matched.
    static const QRegularExpression anglePower(
        QStringLiteral("(sin|cos|tan|sec|cot)\\^(\\d+)(?=[A-Za-z])"));
    text.replace(anglePower, QStringLiteral("\\1^\\2 "));
    return text;
}

} // namespace

// Gives typed text in the form readExpression works on: first the spelling rules above, then the
// equation engine. The engine is local to the call, so one text leaves nothing behind for the
// next.
QString KwFunction5::calculatorForm(const QString &text)
{
    static const KwEOptions functionOptions(5);
    KwEquationEngine engine;
    engine.setText(functionSpelling(text), functionOptions);
    return engine.evaluatorText(false);
}

// Computes items that need no variable, using a scratch function that is compiled and evaluated at
// 0. The angle system of the plane is taken over first, since it affects angle functions. Items
// that do not convert to postfix give emptyValue, which callers have to tell from a number.
double KwFunction5::evaluateConstantItems(const KwExecArray &infix, const KwPlane5 *plane,
                                          KwConstantSet *constants)
{
    KwFunction5 scratch;
    if (plane)
        scratch.setAngleSystem(plane->angleSystem());
    scratch.options().setConstantSet(constants);
    scratch.setProgram(infix);
    if (!toPostfix(scratch.program(), false))
        return emptyValue;
    scratch.setCurrentProgram(&scratch.program());
    return scratch.evaluate(0.0, kwAbsentValue).y;
}

// Takes the entered text apart in three steps: pieces, then bracket groups with the text between
// them, then the roles of the equations. y=x^2[0,3] yields the first equation y=x^2 and the
// interval [0,3]. The range tests overwrite the m_domain members on the way, which is why prepare
// reads the range again at its end.
void KwFunction5::splitComponents()
{
    const KwLocaleSeparators separators;
    const QChar list = separators.listSeparator();
    // Pieces need a separator that lists do not use: where the list separator is a semicolon, they
    // are split at a colon.
    const QChar piece = list == QLatin1Char(';') ? QLatin1Char(':') : QLatin1Char(';');

    m_components.clearComponents();
    for (const QString &part : m_options.entered().split(piece, Qt::SkipEmptyParts))
        m_components.addPiece(part, part, KwFunctionComponent::Piece);

    QVector<KwFunctionComponent> working;
    auto add = [&working](const QString &name, int kind) {
        if (!name.isEmpty())
            working.append(KwFunctionComponent(name, name, kind));
    };
    auto dropLeadingSeparators = [list](QString &t) {
        int i = 0;
        while (i < t.size() && (t.at(i) == list || t.at(i) == QLatin1Char(' ')))
            ++i;
        t.remove(0, i);
    };
    for (const KwFunctionComponent &c : m_components.list()) {
        QString text = c.name;
        dropLeadingSeparators(text);
        int separator;
        while ((separator = text.indexOf(list)) >= 0) {
            // Looks outwards from the separator for the brackets round it and skips inner pairs:
            // in (sin(2),3) the group starts at the outer bracket. Where no bracket is found, the
            // group reaches to that end of the text.
            int open = 0;
            for (int j = separator - 1, depth = 0; j >= 0; --j) {
                if (isClosing(text.at(j))) {
                    ++depth;
                } else if (isOpening(text.at(j))) {
                    if (depth == 0) {
                        open = j;
                        break;
                    }
                    --depth;
                }
            }
            int close = text.size() - 1;
            for (int j = separator + 1, depth = 0; j < text.size(); ++j) {
                if (isOpening(text.at(j))) {
                    ++depth;
                } else if (isClosing(text.at(j))) {
                    if (depth == 0) {
                        close = j;
                        break;
                    }
                    --depth;
                }
            }
            const QString before = text.left(open).trimmed();
            if (before == QLatin1String("+") || before == QLatin1String("-") || before == QLatin1String("*")
                || before == QLatin1String("~"))
                add(before, KwFunctionComponent::JoiningSign);
            else if (before == QLatin1String("p"))
                add(before, KwFunctionComponent::PolarJoin);
            else
                add(before, KwFunctionComponent::Equation);
            const QString group = text.mid(open, close - open + 1).trimmed();
            // The group holds at least the separator that was found, so it has a first and a last
            // character.
            const QChar first = group.at(0);
            const QChar last = group.at(group.size() - 1);
            const bool triple = group.count(list) == 2;
            // Both ends decide the kind. One square or curly bracket is enough for an interval, so
            // [0,3) and (0,3] are intervals, while (0,3) is a pair that may still become an
            // interval below. Two separators make the three-part form of a vector or point.
            // Whatever matches nothing stays a BadGroup and makes the function invalid.
            int kind = KwFunctionComponent::BadGroup;
            if (first == QLatin1Char('<') && last == QLatin1Char('>'))
                kind = triple ? KwFunctionComponent::Vector3D : KwFunctionComponent::Vector2D;
            else if (((first == QLatin1Char('[') || first == QLatin1Char('{')) && last != QLatin1Char('>'))
                     || ((last == QLatin1Char(']') || last == QLatin1Char('}')) && first != QLatin1Char('<')))
                kind = KwFunctionComponent::Interval;
            else if (first == QLatin1Char('(') && last == QLatin1Char(')'))
                kind = triple ? KwFunctionComponent::Triple : KwFunctionComponent::Pair;
            add(group, kind);
            text = text.mid(close + 1);
            dropLeadingSeparators(text);
        }
        add(text.trimmed(), KwFunctionComponent::Equation);
    }
    m_components.setList(working);
    working.clear();

    const int intervals = m_components.countKind(KwFunctionComponent::Interval);
    const int badGroups = m_components.countKind(KwFunctionComponent::BadGroup);
    const int equations = m_components.countKind(KwFunctionComponent::Equation);
    const int vectors = m_components.countKind(KwFunctionComponent::Vector2D)
        + m_components.countKind(KwFunctionComponent::Vector3D);
    const int signs = m_components.countKind(KwFunctionComponent::JoiningSign);
    const int pairs = m_components.countKind(KwFunctionComponent::Pair);
    const int triples = m_components.countKind(KwFunctionComponent::Triple);
    const int polarJoins = m_components.countKind(KwFunctionComponent::PolarJoin);
    if (intervals > 1 || badGroups > 0 || equations > 3 || (intervals > 0 && (vectors > 0 || signs > 0)))
        m_components.markInvalid();

    // Calls parameterRange for its verdict, but that call also stores the range it read in this
    // function.
    auto isInterval = [this](const QString &name) {
        KwParameterRange range;
        parameterRange(range, name);
        return range.valid;
    };
    const QVector<KwFunctionComponent> found = m_components.list();
    auto findKind = [&found](int kind) {
        QVector<KwFunctionComponent> result;
        for (const KwFunctionComponent &c : found) {
            if (c.kind == kind)
                result.append(c);
        }
        return result;
    };
    const QVector<KwFunctionComponent> equationList = findKind(KwFunctionComponent::Equation);
    // Intervals and pairs are range-tested and kept as intervals, in this order.
    auto addRanges = [&]() {
        bool ok = true;
        for (int kind : {int(KwFunctionComponent::Interval), int(KwFunctionComponent::Pair)}) {
            for (const KwFunctionComponent &c : findKind(kind)) {
                ok = isInterval(c.name) && ok;
                working.append(KwFunctionComponent(c.name, c.text, KwFunctionComponent::Interval));
            }
        }
        return ok;
    };
    const int ranges = intervals + pairs + triples;
    bool analysed = false;
    bool badRange = false;
    // A lone p or P is not taken as an equation; analysed then stays false and the list remains as
    // it was split.
    if (equations == 1 && ranges <= 1 && badGroups == 0 && signs == 0 && vectors == 0) {
        m_components.setValid(false);
        const QString equation = equationList.at(0).name;
        if (equation != QLatin1String("p") && equation != QLatin1String("P")) {
            working.append(KwFunctionComponent(calculatorForm(equation), equation,
                                               KwFunctionComponent::FirstEquation));
            analysed = true;
        }
        badRange = !addRanges();
    } else if (equations == 2 && ranges <= 1) {
        working.append(KwFunctionComponent(calculatorForm(equationList.at(0).name), equationList.at(0).name,
                                           KwFunctionComponent::FirstEquation));
        const QString second = equationList.at(1).name;
        // A second text that reads as a range limits the first equation; otherwise it becomes the
        // second equation, such as y of t beside x of t. A range of this sort beside a bracketed
        // one would make two, which is refused.
        if (isInterval(second)) {
            if (ranges > 0)
                badRange = true;
            else
                working.append(KwFunctionComponent(second, second, KwFunctionComponent::Interval));
        } else {
            working.append(KwFunctionComponent(calculatorForm(second), second, KwFunctionComponent::SecondEquation));
        }
        // addRanges stands on the left because it has to run in either case: it also appends the
        // ranges to working, and a short circuit would skip that.
        badRange = !addRanges() || badRange;
        analysed = true;
    } else if (equations == 3 && ranges == 0) {
        int next = KwFunctionComponent::FirstEquation;
        bool hadInterval = false;
        // Two equations and a range, or three equations, in whatever order they were typed. The
        // range takes no number, so the equations are still counted from the first.
        for (const KwFunctionComponent &c : equationList) {
            if (isInterval(c.name)) {
                if (hadInterval)
                    badRange = true;
                hadInterval = true;
                working.append(KwFunctionComponent(c.name, c.name, KwFunctionComponent::Interval));
            } else if (next <= KwFunctionComponent::ThirdEquation) {
                working.append(KwFunctionComponent(calculatorForm(c.name), c.name, next++));
            }
        }
        analysed = true;
    }

    // Point and vector texts such as (1,2) or <1,2>+<3,4>. y=x^2(0,3) passes through here as well,
    // but its pair has been turned into an interval in working, and the marks are cleared again
    // below.
    if ((pairs > 0 || triples > 0 || signs > 0 || vectors > 0) && intervals == 0 && badGroups == 0) {
        m_components.setBracketForm(true);
        m_components.setValid(true);
        if (triples > 0 || m_components.countKind(KwFunctionComponent::Vector3D) > 0)
            m_components.setSpaceForm(true);
        if (polarJoins > 0)
            m_components.setPolar(true);
    }

    if (analysed) {
        // The marks come again from the classification of the equations; an interval
        // that cannot be read keeps the function invalid.
        components().setList(working);
        m_components.clearMarks();
        if (badRange || m_components.countKind(KwFunctionComponent::Interval) > 1)
            m_components.markInvalid();
    }
}

// Compiles the second or third equation of a set. Just the part after the first relation is kept,
// sin(t) from y=sin(t), or the whole text if there is no relation. The classification runs before
// the cut, so it sees the left side that names the coordinate.
void KwFunction5::compileSide(const QString &name, bool swap, KwExecArray &target)
{
    KwExecArray infix;
    readExpression(name, infix);
    rewriteFunctionNotation(infix);
    completeEquation(infix);
    classifyVariables(infix, false);
    int k = -1;
    for (int i = 0; i < infix.count(); ++i) {
        const int code = infix.kindAt(i);
        if (code == Equals || (code >= Greater && code <= LessEqual)) {
            k = i;
            break;
        }
    }
    target = k < 0 ? infix : infix.slice(k + 1, infix.count() - 1);
    toPostfix(target, swap);
}

// Rewrites the first equation into symbols that the reader and the classification know. y=±x
// becomes y=+SIGN*x, and prepare later makes a program for each sign. f*(x), a product in
// calculator form, becomes y, and y' becomes s. m_rewrittenByAlgebra is set when the modulus rule
// changed the text.
QString KwFunction5::firstEquationText(const KwFunctionComponent &first)
{
    QString y = first.name;
    y.replace(QChar(0x00B1), QLatin1String("+SIGN*"));
    y.replace(QLatin1String("f*(x)"), QLatin1String("y"));
    y.replace(QLatin1String("f*(y)"), QLatin1String("x"));
    y.replace(QLatin1String("f*(") + thetaChar + QLatin1Char(')'), QLatin1String("r"));
    y.replace(QLatin1String("arg(z)"), QString(thetaChar));
    y.replace(QLatin1String("abs(z)"), QLatin1String("r"));
    QString rewritten;
    if (KwAlgebra::instance().rewriteModulus(y, &rewritten)) {
        y = rewritten;
        m_rewrittenByAlgebra = true;
    }
    y.replace(QLatin1String("f*(r)"), QString(thetaChar));
    y.replace(QLatin1String("y'"), QLatin1String("s"));
    y.replace(QLatin1String("f'(x)"), QLatin1String("s"));
    return y;
}

// Tells the user why a text is not drawn; an empty string means there is nothing to report.
// Separators are checked first, since a wrong convention also makes tokens unreadable. The work is
// done on a scratch function, so no prepared function is touched.
QString KwFunction5::readMessage(const QString &entered)
{
    // A text typed in the other convention (a decimal comma on a decimal-point machine,
    // or the reverse) says so, rather than drawing nothing without a word.
    const KwLocaleSeparators machine;
    if (!entered.trimmed().isEmpty() && !readsWithMachineSeparators(entered)
        && machine.settledText(entered, true, &KwFunction5::readsWithMachineSeparators) != entered)
        return QCoreApplication::translate("KwFunction5", "Here the decimal point is \"%1\" and the list separator \"%2\"")
            .arg(machine.decimalPoint())
            .arg(machine.listSeparator());
    KwFunction5 scratch;
    scratch.options().setEntered(entered);
    scratch.splitComponents();
    // Point and vector texts have no first equation and get no message from here on.
    if (scratch.components().countKind(KwFunctionComponent::FirstEquation) == 0)
        return QString();
    KwExecArray program;
    scratch.readExpression(scratch.firstEquationText(scratch.components().find(KwFunctionComponent::FirstEquation)),
                           program);
    if (scratch.m_unknownToken.isEmpty())
        return QString();
    return QCoreApplication::translate("KwFunction5", "Cannot read \"%1\"").arg(scratch.m_unknownToken.toLower());
}

// The test that settledText is given for judging a text. It passes when the split is not invalid,
// no equation holds an unknown token or a number with two points, and there is at least one
// equation or a valid bracket form.
bool KwFunction5::readsWithMachineSeparators(const QString &entered)
{
    // Intervals that use constants read with each constant 1.
    KwConstantSet constants;
    // Declared after the constant set it points to, so it is destroyed before the set.
    KwFunction5 scratch;
    scratch.options().setConstantSet(&constants);
    scratch.options().setEntered(entered);
    scratch.splitComponents();
    const KwFunctionComponents &c = scratch.components();
    if (c.isInvalid())
        return false;
    bool equations = false;
    for (const KwFunctionComponent &part : c.list()) {
        if (part.kind != KwFunctionComponent::FirstEquation && part.kind != KwFunctionComponent::SecondEquation
            && part.kind != KwFunctionComponent::ThirdEquation)
            continue;
        equations = true;
        KwExecArray program;
        scratch.readExpression(part.name, program);
        if (!scratch.m_unknownToken.isEmpty() || KwLocaleSeparators().holdsNumberWithTwoPoints(part.name))
            return false;
    }
    return equations || (c.bracketForm() && c.isValid());
}

// Brings texts stored as typed into the separators of this machine. The flag is cleared before the
// conversion, so a second call leaves the texts alone; converting twice could change separators
// that are already right.
void KwFunction5::settleStoredTexts()
{
    if (!m_options.textsAsTyped())
        return;
    m_options.setTextsAsTyped(false);
    const KwLocaleSeparators machine;
    // A step is a number: either point is its decimal point.
    options().setPointDelta(machine.numberFromStoredForm(m_options.pointDelta()));
    const QString settled = machine.settledText(m_options.entered(), true, &KwFunction5::readsWithMachineSeparators);
    if (settled == m_options.entered())
        return;
    m_options.setEntered(settled);
    const KwLocaleSeparators other = machine.otherConvention();
    // The stripped text follows the entered one: from the other convention into the stored form,
    // and from there into the machine's convention.
    m_options.setStripped(machine.fromStoredForm(other.toStoredForm(m_options.stripped(), true), true));
}

// Turns the entered text into the postfix programs that plot runs, classifies the function and
// sets its domain. The order matters: split, classify the first equation, have it solved if its
// kind is still open, compile it, add the second and third equations, and read the range last.
// m_prepared starts as false, so a return on the way leaves the function unplotted unless that
// branch has set it.
void KwFunction5::prepare(bool space)
{
    refreshAngleSystem();
    m_components.clearMarks();
    clearMarks();
    m_severalPrograms = false;
    m_rewrittenByAlgebra = false;
    m_prepared = false;

    splitComponents();
    // The programs read here are dropped; what remains is what readExpression notes on this
    // function, such as m_unknownToken.
    for (const KwFunctionComponent &c : m_components.list()) {
        KwExecArray scratch;
        readExpression(c.name, scratch);
    }
    m_programs.clear();
    m_currentProgram = nullptr;
    m_currentProgramIndex = -1;
    m_currentSegment = nullptr;
    m_program.clear();
    m_rightProgram.clear();
    m_auxProgram.clear();

    if (m_components.countKind(KwFunctionComponent::FirstEquation) == 0) {
        if (m_components.countKind(KwFunctionComponent::Pair) > 0 || m_components.countKind(KwFunctionComponent::Vector2D) > 0
            || m_components.countKind(KwFunctionComponent::Vector3D) > 0
            || m_components.countKind(KwFunctionComponent::Triple) > 0) {
            // Points and vectors are drawn from the components. The empty program is still needed,
            // because plotProgram returns at once when no program is selected.
            m_programs.append(KwExecArray());
            selectProgram(0, true);
            m_prepared = true;
        }
        return;
    }

    const KwFunctionComponent first = m_components.find(KwFunctionComponent::FirstEquation);
    m_writtenRightSide = rightOfFirstEquals(first.text);
    QString y = firstEquationText(first);

    KwExecArray p;
    readExpression(y, p);
    // A text with a token no rule knows plots nothing rather than the part before it.
    if (!m_unknownToken.isEmpty()) {
        m_programs.clear();
        return;
    }
    completeEquation(p);
    const int kind = classifyVariables(p, space);
    QString leftText;
    QString rightText;
    // Leaves both sides compiled for pointSatisfies and writes = over an inequality sign in p. y
    // is taken from p after this call, so the algebra program is given an equation.
    splitAtRelation(p, &leftText, &rightText);
    y = p.toAlgebraText();

    bool solved = false;
    QString keptRight;
    const int functionKindNow = m_components.functionKind();
    if (functionKindNow == 9 || functionKindNow == 10) {
        if (functionKindNow == 10)
            expandCis(p);
        // The imaginary unit is written "i#" for the algebra program; names holding
        // an i (sin, pi) are left alone.
        QStringList words;
        for (const KwExec &item : qAsConst(p.items))
            words << (item.kind == I ? QStringLiteral("i#") : item.algebraText());
        y = words.join(QString());
        if (functionKindNow == 10)
            y.replace(QLatin1Char(','), QLatin1Char('.'));
        QString parts[5];
        // parts[0] is filled through the last argument. It becomes program 0, which
        // plotComplexRoots reads as the exponent; the other four follow as the parts of w and c.
        // If the split fails, the function stays unprepared.
        if (KwAlgebra::instance().complexSplit(y, &parts[1], &parts[2], &parts[3], &parts[4], &parts[0])) {
            for (QString part : parts) {
                part.replace(QLatin1String("pi#"), QLatin1String("p"));
                part.replace(QLatin1String("e#"), QLatin1String("e"));
                part.replace(QLatin1String("i#"), QLatin1String("i"));
                KwExecArray compiled;
                readExpression(part, compiled);
                toPostfix(compiled, false);
                m_programs.append(compiled);
            }
            selectProgram(0, true);
            m_prepared = true;
        }
        return;
    }

    classifySides(p, space, kind);
    if (m_components.functionKind() == KwFunctionKind::None) {
        QString answer;
        if (KwAlgebra::instance().expand(y, &answer))
            y = answer;
        // The first variable that can be solved for wins, so an equation that allows both y and x
        // is solved for y. If none succeeds, the text goes on unsolved.
        for (const char *variable : {"s", "z", "y", "x"}) {
            if (KwAlgebra::instance().solve(y, QLatin1String(variable), &answer)) {
                y = answer;
                solved = true;
                break;
            }
        }
    }
    // Taken before the # marks are removed, so the fraction call further down gets the spelling of
    // the algebra program.
    keptRight = rightOfFirstEquals(y);
    // The order of these lines matters: pi# becomes p# in this one and p in the next.
    y.replace(QLatin1String("pi"), QLatin1String("p"));
    y.replace(QLatin1String("p#"), QLatin1String("p"));
    y.replace(QLatin1String("e#"), QLatin1String("e"));
    y.replace(QLatin1String("i#"), QLatin1String("i"));
    readExpression(y, p);
    // The algebra program worked on an equation; the sign the user wrote has to be back before the
    // sides are classified again.
    restoreRelation(p);
    const int k = classifySides(p, space, kind);
    const KwExecArray right = k < 0 ? p : p.slice(k + 1, p.count() - 1);

    m_currentProgramIndex = -1;
    m_currentProgram = nullptr;
    m_currentSegment = nullptr;
    const int signs = right.countSigns();
    const bool swap = m_components.isValid() && m_components.solvedForX() && !m_components.isInvalid();
    if (signs == 0) {
        KwExecArray compiled = right;
        toPostfix(compiled, swap);
        m_programs.append(compiled);
    } else if (signs <= 3) {
        // Each sign item doubles the number of programs: two signs give four, with the values (1,
        // 1), (-1, 1), (1, -1) and (-1, -1). Every pass starts from a fresh copy of the right
        // side, because setting the signs uses them up. The limit of three signs is also the size
        // of the table.
        const int combinations = 1 << signs;
        for (int n = 0; n < combinations; ++n) {
            KwExecArray compiled = right;
            for (int s = 0; s < signs; ++s)
                compiled.setFirstSign(signCombinations[signs - 1][n][s]);
            toPostfix(compiled, swap);
            m_programs.append(compiled);
        }
        m_severalPrograms = true;
    } else if (solved) {
        KwExecArray compiled = right;
        toPostfix(compiled, swap);
        m_programs.append(compiled);
        m_components.setKind(8, true);
        m_components.setValid(true);
    } else {
        // Four or more branches are not drawn.
        components().markInvalid();
    }
    selectProgram(0, true);

    // m_auxProgram takes the right side as the algebra program writes it as a fraction, and stays
    // empty when that fails.
    if (solved || m_components.functionKind() == KwFunctionKind::YOfX) {
        QString fraction;
        if (KwAlgebra::instance().fraction(keptRight, &fraction)) {
            readExpression(fraction, m_auxProgram);
            toPostfix(m_auxProgram, true);
        }
    }
    if (!solved && (!m_components.isValid() || m_components.isInvalid()))
        m_components.setValid(true);

    const bool parametric = m_components.isValid() && (m_components.xOfT() || m_components.yOfT() || m_components.zOfT());
    if (parametric && m_components.countKind(KwFunctionComponent::SecondEquation) > 0) {
        // plotParametric takes x from program 0 and y from program 1, so the second equation goes
        // behind an x of t and otherwise in front. For y=sin(t) followed by x=cos(t), the x
        // program is prepended and the y program, now at index 1, is marked as not plotted.
        const bool xFirst = m_components.isValid() && m_components.xOfT();
        KwExecArray compiled;
        compileSide(m_components.find(KwFunctionComponent::SecondEquation).name, true, compiled);
        if (xFirst) {
            m_programs.append(compiled);
        } else {
            m_programs.prepend(compiled);
            if (m_programs.size() > 1)
                m_programs[1].plotted = false;
        }
        selectProgram(0, true);
    }
    if (parametric && m_components.countKind(KwFunctionComponent::ThirdEquation) > 0) {
        // Read before compileSide, because that classifies the third equation and can add its mark
        // to the two already set.
        const bool hx = m_components.isValid() && m_components.xOfT();
        const bool hy = m_components.isValid() && m_components.yOfT();
        const bool hz = m_components.isValid() && m_components.zOfT();
        KwExecArray compiled;
        compileSide(m_components.find(KwFunctionComponent::ThirdEquation).name, true, compiled);
        // The third equation takes the place of the coordinate that is still open: z goes to the
        // end, x to the front and y to index 1.
        if (hx && hy)
            m_programs.append(compiled);
        if (hy && hz) {
            m_programs.prepend(compiled);
            if (m_programs.size() > 2)
                m_programs[2].plotted = false;
        }
        if (hx && hz)
            m_programs.insert(1, compiled);
        // Adding a program can move the others in memory and change which one is first, so the
        // selection is made again.
        selectProgram(0, true);
    }

    // Comes last because the default range depends on the kind found above and on whether angle
    // functions are used. The last call decides the m_domain members: intervals are read after
    // pairs and override them, and an empty text sets the default.
    KwParameterRange range;
    bool hadRange = false;
    for (int kindOfRange : {int(KwFunctionComponent::Pair), int(KwFunctionComponent::Interval)}) {
        for (const KwFunctionComponent &c : m_components.list()) {
            if (c.kind != kindOfRange)
                continue;
            parameterRange(range, c.name);
            hadRange = true;
            if (kindOfRange == KwFunctionComponent::Interval)
                break;
        }
    }
    if (!hadRange)
        parameterRange(range, QString());
    m_plotLow = m_domainLow;
    m_plotHigh = m_domainHigh;
    m_prepared = m_currentProgram && !m_currentProgram->isEmpty();
}

// Limits the plotted range to the view: a domain of -1e11 to 1e11 in a view of -10 to 10 gives
// m_plotLow = -10 and m_plotHigh = 10. An end mark that falls outside the view goes back to
// InitialEnd, and NoEnd is left alone. Polar curves are not cut, since their argument is an angle
// or a radius and not a place on an axis.
void KwFunction5::clipParameterRange()
{
    if (!m_prepared || (m_components.isValid() && m_components.bracketForm() && !m_components.isInvalid()) || !m_plane
        || !m_plane->xAxis() || !m_plane->yAxis())
        return;
    const bool swapped = m_components.isSolvedForX();
    const bool polarForm = m_components.isPolarForm();
    const double argumentLow = swapped ? m_plane->yAxis()->graphMinimum() : m_plane->xGraphMinimum();
    const double argumentHigh = swapped ? m_plane->yAxis()->graphMaximum() : m_plane->xAxis()->graphMaximum();
    const double valueLow = swapped ? m_plane->xGraphMinimum() : m_plane->yAxis()->graphMinimum();
    const double valueHigh = swapped ? m_plane->xAxis()->graphMaximum() : m_plane->yAxis()->graphMaximum();
    // An end inside the argument range is still out of sight when the curve's value there lies
    // beyond the view.
    auto valueOutside = [&](double at) {
        const double v = evaluate(at, kwAbsentValue).y;
        return v > valueHigh || v < valueLow;
    };
    if (m_domainLow < argumentLow && !polarForm) {
        m_plotLow = argumentLow;
        if (m_domainLowEnd != KwParameterRange::NoEnd)
            m_domainLowEnd = KwParameterRange::InitialEnd;
    } else {
        m_plotLow = m_domainLow;
        if (m_domainLowEnd != KwParameterRange::NoEnd && valueOutside(m_plotLow))
            m_domainLowEnd = KwParameterRange::InitialEnd;
    }
    // An empty or reversed domain keeps its lower limit and gets a width of 0.01.
    if (!(m_domainLow < m_domainHigh))
        m_domainHigh = m_domainLow + 0.01;
    if (m_domainHigh > argumentHigh && !polarForm) {
        m_plotHigh = argumentHigh;
        if (m_domainHighEnd != KwParameterRange::NoEnd)
            m_domainHighEnd = KwParameterRange::InitialEnd;
    } else {
        m_plotHigh = m_domainHigh;
        if (m_domainHighEnd != KwParameterRange::NoEnd && valueOutside(m_plotHigh))
            m_domainHighEnd = KwParameterRange::InitialEnd;
    }

    const KwVariable *variable = independentVariable();
    if (!variable)
        return;
    // Lets the curve begin or end at the current value of its variable. This changes the domain,
    // not m_plotLow and m_plotHigh. JustDot sets both limits to the same value, after the widening
    // above, and makeAbscissas then falls back to its smallest spacing.
    const int mode = variable->displayMode();
    if (mode == KwVariable::FromDot || mode == KwVariable::JustDot) {
        m_domainLow = variable->numericValue();
        m_domainLowText = variable->valueText();
        m_domainLowEnd = KwParameterRange::NoEnd;
    }
    if (mode == KwVariable::UpToDot || mode == KwVariable::JustDot) {
        m_domainHigh = variable->numericValue();
        m_domainHighText = variable->valueText();
        m_domainHighEnd = KwParameterRange::NoEnd;
    }
}

// Cuts the equation into m_program and m_rightProgram. Without a relation the whole text goes to
// the right side and the left one is empty.
void KwFunction5::splitAtRelation(KwExecArray &infix, QString *leftText, QString *rightText)
{
    int split = -1;
    // The loop does not stop at the first relation: the last one decides the split and
    // m_textRelation, and inequality signs passed on the way become = as well.
    for (int i = 0; i < infix.count(); ++i) {
        KwExec &item = infix.items[i];
        if (item.kind == Equals) {
            m_textRelation = Equals;
            split = i;
        } else if (item.kind >= Greater && item.kind <= LessEqual) {
            m_textRelation = item.kind;
            item.kind = Equals;
            item.value = 0.0;
            split = i;
        }
    }
    m_program = split > 0 ? infix.slice(0, split - 1) : KwExecArray();
    m_rightProgram = split < 0 ? infix : infix.slice(split + 1, infix.count() - 1);
    // The texts are taken while the items are still in written order; toPostfix below rearranges
    // them.
    if (leftText)
        *leftText = m_program.toAlgebraText();
    if (rightText)
        *rightText = m_rightProgram.toAlgebraText();
    toPostfix(m_program, false);
    toPostfix(m_rightProgram, false);
}

// Undoes for the first equals sign what splitAtRelation did. Nothing changes when no relation was
// noted.
void KwFunction5::restoreRelation(KwExecArray &infix)
{
    const int i = infix.findItem(Equals);
    if (i >= 0 && m_textRelation != 0) {
        infix.items[i].kind = m_textRelation;
        infix.items[i].value = 0.0;
    }
}

int KwFunction5::rewriteFunctionNotation(KwExecArray &infix)
{
    if (infix.count() <= 4)
        return infix.count();
    if (infix.count() == 5)
        return 0;
    // Five items shrink to one: f*(x)=x^2 becomes y=x^2, f*(y) becomes x and f* of the angle
    // becomes r. The loop bound asks for an item behind the five, so the notation standing alone
    // at the end is left as it is.
    for (int i = 0; i < infix.count() - 5; ++i) {
        const int v = infix.kindAt(i + 3);
        if (infix.kindAt(i) == F && infix.kindAt(i + 1) == Multiply && infix.kindAt(i + 2) == Open
            && (v == X || v == Y || v == Theta) && infix.kindAt(i + 4) == Close) {
            infix.items[i] = KwExec(v == X ? Y : v == Y ? X : R, 0.0);
            infix.items.remove(i + 1, 4);
        }
    }
    return infix.count() - 5;
}

void KwFunction5::parameterRange(KwParameterRange &range, const QString &intervalText)
{
    parameterRangeWith(range, intervalText, false);
}

// The same reading with default limits of 1e5 instead of 1e11.
void KwFunction5::parameterRangeNarrow(KwParameterRange &range, const QString &intervalText)
{
    parameterRangeWith(range, intervalText, true);
}

// Starts from a default range for the kind of function, lets the interval text replace it, and
// copies the result into the m_domain members. The copy happens even when the text is not a valid
// range, so a call made as a mere test changes the domain too.
void KwFunction5::parameterRangeWith(KwParameterRange &range, const QString &intervalText, bool narrow)
{
    range = KwParameterRange();
    const KwFunctionComponents &c = m_components;
    const int kind = c.functionKind();
    const bool polarForm = c.isPolarForm();
    // One full turn in the angle unit of the plane, or of the function itself when it has no
    // plane. 6.2832 lies just above 2 pi, so a curve in radians closes.
    auto fullTurn = [this, &range]() {
        static const double turns[] = {360.0, 6.2832, 400.0};
        static const char *const texts[] = {"360", "2pi", "400"};
        const int system = m_plane ? m_plane->angleSystem() : m_angleSystem;
        range.maximum = turns[qBound(0, system, 2)];
        range.maximumText = QLatin1String(texts[qBound(0, system, 2)]);
    };
    if (!polarForm && kind != KwFunctionKind::Parametric) {
        // Wide enough for the view to set the limits in ordinary use: makeAbscissas takes the
        // overlap of the two.
        const double bound = narrow ? 100000.0 : 100000000000.0;
        range.minimum = -bound;
        range.maximum = bound;
        range.minimumText = narrow ? QStringLiteral("-100000") : QStringLiteral("-100000000000");
        range.maximumText = narrow ? QStringLiteral("100000") : QStringLiteral("100000000000");
        range.lowerEnd = range.upperEnd = KwParameterRange::InitialEnd;
    }
    if (polarForm && kind != KwFunctionKind::Parametric && !c.solvedForX()) {
        range.minimum = 0.0;
        range.minimumText = QStringLiteral("0");
        fullTurn();
        range.lowerEnd = range.upperEnd = KwParameterRange::NoEnd;
    }
    if (polarForm && kind != KwFunctionKind::Parametric && c.solvedForX()) {
        range.minimum = 0.0;
        range.maximum = 10.0;
        range.minimumText = QStringLiteral("0");
        range.maximumText = QStringLiteral("10");
        range.lowerEnd = range.upperEnd = KwParameterRange::NoEnd;
    }
    // A space curve has been through the first block as well, and its wide default is replaced
    // here. With angle functions the parameter covers one full turn, otherwise 0 to 20.
    if ((kind == KwFunctionKind::Parametric || kind == KwFunctionKind::SpaceCurve) && !polarForm) {
        range.minimum = 0.0;
        range.minimumText = QStringLiteral("0");
        if (usesTrigonometry()) {
            fullTurn();
        } else {
            range.maximum = 20.0;
            range.maximumText = QStringLiteral("20");
        }
        range.lowerEnd = range.upperEnd = KwParameterRange::NoEnd;
    }
    if (!intervalText.isEmpty()) {
        KwExecArray infix;
        // Read by a separate function, so the variables and tokens of the interval leave no marks
        // on this one.
        KwFunction5 scratch;
        scratch.readExpression(calculatorForm(intervalText), infix);
        static const int variables[] = {X, Y, Z, T, Theta, Phi};
        int variable = 0;
        int used = 0;
        for (int v : variables) {
            if (infix.countKind(v) > 0) {
                variable = v;
                ++used;
            }
        }
        // The number of different variables decides the reading: none, as in [0,3], is an
        // interval; one, as in 0<x<3, is an inequality; two or more make the range invalid.
        if (used > 1)
            variable = 14;
        range.variable = variable;
        if (variable == 0)
            range.readInterval(infix, m_plane, m_options.constantSet(), intervalText, true);
        else if (variable == 14)
            range.valid = false;
        else
            range.readInequality(infix, m_plane, m_options.constantSet());
    }
    m_domainValid = range.valid;
    m_domainLow = range.minimum;
    m_domainHigh = range.maximum;
    m_domainLowText = range.minimumText;
    m_domainHighText = range.maximumText;
    m_domainLowEnd = range.lowerEnd;
    m_domainHighEnd = range.upperEnd;
    m_domainVariable = range.variable;
    m_hasExcludedPoint = range.hasExcluded != 0;
    m_excludedPoint = range.excluded;
    if (polarForm || kind == KwFunctionKind::Parametric)
        m_domainLowEnd = m_domainHighEnd = 0;
}

QString KwFunction5::textWithConstants(KwConstantSet *constants) const
{
    return substituteConstants(m_options.entered(), constants, 5);
}

// Tests a point of the plane against the inequality, using the two sides that splitAtRelation
// compiled. It returns false where either side has no value and for a relation that is not an
// inequality; flip does not change that.
bool KwFunction5::pointSatisfies(double x, double y, bool flip) const
{
    double first = x;
    double second = y;
    if (m_components.isPolarForm()) {
        // The angle in the unit the programs read it in.
        const double unit = 1 / radiansPerAngleUnit(m_angleSystem);
        // Polar programs take the angle first and the radius second. In degrees the point (0, 2)
        // becomes the angle 90 and the radius 2.
        second = std::sqrt(x * x + y * y);
        if (y != 0.0)
            first = std::atan2(y, x) * unit;
        else
            first = x >= 0 ? 0.0 : -M_PI * unit;
    }
    const double l = evaluateProgram(m_program, first, second, m_angleFactor, m_options.constantSet());
    const double r = evaluateProgram(m_rightProgram, first, second, m_angleFactor, m_options.constantSet());
    if (l == emptyValue || r == emptyValue)
        return false;
    const bool greater = m_relation == Greater || m_relation == GreaterEqual;
    const bool less = m_relation == Less || m_relation == LessEqual;
    if (!greater && !less)
        return false;
    // Both tests let a difference of 0.0001 pass, so points on the boundary satisfy either
    // direction, and strict and non-strict signs behave alike.
    const bool greaterTest = r >= l || l - r <= 0.0001;
    const bool lessTest = l >= r || r - l <= 0.0001;
    if (greater)
        return flip ? lessTest : greaterTest;
    return flip ? greaterTest : lessTest;
}

// Reads (a, b), (a, b, c) or the same in angle signs. The parts are compiled and evaluated, so
// they may be expressions in constants, in the angle unit of this function. A missing third part
// is 0. Text of another shape gives the origin, which callers cannot tell from a real (0, 0, 0).
KwVector3D KwFunction5::pointFromText(const QString &text) const
{
    KwFunction5 scratch(m_plane);
    scratch.m_hasAngleSystem = m_hasAngleSystem;
    scratch.m_angleSystem = m_angleSystem;
    scratch.m_angleFactor = m_angleFactor;
    scratch.options().setConstantSet(m_options.constantSet());
    KwExecArray infix;
    scratch.readExpression(calculatorForm(text), infix);
    const int i1 = infix.findItem(Comma);
    const int i2 = i1 < 0 ? -1 : infix.findItem(Comma, i1 + 1);
    const int first = infix.kindAt(0);
    const int last = infix.lastKind();
    if (infix.isEmpty() || (first != Open && first != Less) || (last != Close && last != Greater) || i1 < 0)
        return KwVector3D(0.0, 0.0, 0.0);
    // The index of the last item before the closing bracket. (2, 3) has five items, so end is 3, x
    // is item 1 and y is item 3.
    const int end = infix.count() - 2;
    // The scratch function is used again for each part, so its program has to be set, converted
    // and selected anew every time.
    auto coordinate = [&scratch](const KwExecArray &slice) {
        scratch.setProgram(slice);
        toPostfix(scratch.program(), false);
        scratch.setCurrentProgram(&scratch.program());
        return scratch.evaluate(0.0, kwAbsentValue).y;
    };
    const double x = coordinate(infix.slice(1, i1 - 1));
    const double y = coordinate(infix.slice(i1 + 1, i2 < 0 ? end : i2 - 1));
    const double z = i2 < 0 ? 0.0 : coordinate(infix.slice(i2 + 1, end));
    return KwVector3D(x, y, z);
}
