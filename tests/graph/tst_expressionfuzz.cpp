/*
 * Feeds fixed-seed random input to the expression reader, the evaluator and the stream readers of
 * options and constants. For expressions the path is readExpression, toPostfix, setCurrentProgram,
 * then evaluate or evaluateRow, and the same program is run in different ways whose results must
 * agree exactly. For stored blocks a valid block is written first, a few of its bytes are changed
 * or cut off, and the readers are run on the damaged copy. Each test owns its generator, so
 * changing one does not shift the inputs of the others.
 */
#include "kwtest.h"
#include "kwtestsanitized.h"

#include "foundation/record/kwfileversion.h"
#include "graph/constants/kwconstant.h"
#include "graph/constants/kwconstantset.h"
#include "graph/expression/kwexec.h"
#include "graph/functions/kwfunction5.h"
#include "graph/functions/kwoptionfunction4.h"

#include <QtCore/QBuffer>
#include <QtCore/QDataStream>
#include <QtCore/QRandomGenerator>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <cmath>

// Seeded random inputs for the readers of function texts and of stored function and
// constant blocks: none may crash, overrun or leave a half-read record.
class TstExpressionFuzz : public QObject
{
    Q_OBJECT

private slots:
    void expressions();
    void wellFormedExpressions();
    void rowsMatchPoints();
    void optionStreams();
    void constantStreams();
};

void TstExpressionFuzz::expressions()
{
    // The seed is fixed, so a failing round comes back on the next run. Adding or removing a draw
    // inside the loop changes the inputs of the rounds after it.
    QRandomGenerator random(20261215);
    const QString alphabet = QStringLiteral("0123456789.+-*/^!~,;()=<>XYZTRABCDMKPEISQF xy sincotaglqr\\")
        + QChar(0x03B8) + QChar(0x03C0) + QChar(0x00B1) + QChar(0x2265) + QChar(0x2260) + QChar(0);
    KwConstantSet set;
    for (int round = 0; round < 20000; ++round) {
        // The upper bound of bounded is exclusive: ordinary rounds give 1 to 39 characters, and
        // each hundredth round up to 599 to reach long programs.
        const int length = random.bounded(1, round % 100 == 0 ? 600 : 40);
        QString text;
        for (int i = 0; i < length; ++i)
            text += alphabet.at(random.bounded(alphabet.size()));
        KwFunction5 f;
        f.setAngleSystem(random.bounded(3));
        if (round % 2)
            f.options().setConstantSet(&set);
        f.readExpression(text, f.program());
        const int infixCount = f.program().count();
        // The result is not tested here because a random text need not form a complete program;
        // wellFormedExpressions does test it. The conversion replaces the infix items in place,
        // hence the count taken before it.
        toPostfix(f.program(), round % 3 == 0);
        QVERIFY(f.program().count() <= infixCount);
        f.setCurrentProgram(&f.program());
        const double x = random.generateDouble() * 20 - 10;
        // In four rounds of five y is the absent marker, in the fifth it equals x. Evaluating
        // twice shows that one evaluation leaves nothing behind that changes the next. NaN differs
        // from itself, so two NaN results are accepted separately.
        const double first = f.evaluate(x, round % 5 ? kwAbsentValue : x).y;
        const double second = f.evaluate(x, round % 5 ? kwAbsentValue : x).y;
        QVERIFY(first == second || (std::isnan(first) && std::isnan(second)));
        if (f.program().isRefused())
            QCOMPARE(first, emptyValue);
        // The evaluator's folded form must give what the plain stack machine gives on the
        // same items (a detached copy of the items runs on the plain machine).
        KwExecArray plain = f.program();
        plain.items.detach();
        f.setCurrentProgram(&plain);
        const double slow = f.evaluate(x, round % 5 ? kwAbsentValue : x).y;
        QVERIFY2(slow == first || (std::isnan(slow) && std::isnan(first)),
                 qPrintable(QStringLiteral("%1 at %2: %3 against %4").arg(text).arg(x).arg(first).arg(slow)));
    }
}

namespace {

// A random expression that parses into a complete program.
QString randomExpression(QRandomGenerator &random, int depth)
{
    static const char *const leaves[] = {"x", "y", "2", "3", "0.5", "0", "-1", "p", "e", "a", "k", "1.5"};
    static const char *const functions[] = {"sin", "cos", "tan", "sqrt", "abs", "gint", "exp", "ln",
                                            "log", "asin", "acos", "atan", "sec", "cot", "sgn",
                                            "cosh", "tanh", "normal", "acot", "asec"};
    // The draw below uses the literal 5, which has to follow the length of this table; the two
    // tables above are measured with sizeof instead.
    static const char *const operators[] = {"+", "-", "*", "/", "^"};
    // Below depth 5 there are five choices, and 3 and 4 both fall through to the binary operator.
    // From depth 5 on only a leaf is possible, which ends the recursion.
    const int choice = depth > 4 ? 0 : random.bounded(5);
    if (choice == 0)
        return QLatin1String(leaves[random.bounded(int(sizeof(leaves) / sizeof(leaves[0])))]);
    if (choice == 1)
        return QLatin1String(functions[random.bounded(int(sizeof(functions) / sizeof(functions[0])))])
            + QLatin1Char('(') + randomExpression(random, depth + 1) + QLatin1Char(')');
    if (choice == 2)
        return QLatin1Char('(') + randomExpression(random, depth + 1) + QStringLiteral(")!");
    return QLatin1Char('(') + randomExpression(random, depth + 1) + QLatin1Char(')')
        + QLatin1String(operators[random.bounded(5)]) + QLatin1Char('(') + randomExpression(random, depth + 1)
        + QLatin1Char(')');
}

} // namespace

// Unlike the texts in expressions, these must convert without failure, so the comparison of the
// two evaluators reaches deep nesting and not mainly refused programs.
void TstExpressionFuzz::wellFormedExpressions()
{
    QRandomGenerator random(31415);
    KwConstantSet set;
    // A negative fraction makes a power such as (a)^(0.5) undefined, the case the check on the
    // absent value below is about.
    set.constant(0)->setValue(QStringLiteral("-3/4"));
    int defined = 0;
    int absent = 0;
    for (int round = 0; round < 20000; ++round) {
        const QString text = randomExpression(random, 0);
        KwFunction5 f;
        f.setAngleSystem(random.bounded(3));
        if (round % 4)
            f.options().setConstantSet(&set);
        f.readExpression(text, f.program());
        QVERIFY(toPostfix(f.program(), false));
        f.setCurrentProgram(&f.program());
        KwExecArray plain = f.program();
        plain.items.detach();
        const double x = (random.generateDouble() * 8 - 4);
        const double y = round % 3 ? random.generateDouble() * 8 - 4 : kwAbsentValue;
        const double fast = f.evaluate(x, y).y;
        f.setCurrentProgram(&plain);
        const double slow = f.evaluate(x, y).y;
        // The comparison is exact, with no tolerance. Seventeen significant digits in the message
        // are enough to tell any two different doubles apart.
        QVERIFY2(slow == fast || (std::isnan(slow) && std::isnan(fast)),
                 qPrintable(QStringLiteral("%1 at %2: %3 against %4").arg(text).arg(x).arg(fast, 0, 'g', 17).arg(slow, 0, 'g', 17)));
        if (fast != emptyValue)
            ++defined;
        // With both arguments real, the absent value must never come out as a number
        // (a negative base with a fractional exponent is undefined, not that value).
        if (y != kwAbsentValue && fast != emptyValue
            && std::fabs(std::fabs(fast) - kwAbsentValue) < 0.005 * kwAbsentValue)
            ++absent;
    }
    QCOMPARE(absent, 0);
    // Most random expressions are defined somewhere: the comparison saw real values.
    QVERIFY(defined > 5000);
}

namespace {

bool sameValue(double a, double b)
{
    // A plain == would report a difference where both sides are NaN.
    return a == b || (std::isnan(a) && std::isnan(b));
}

} // namespace

// Sampling evaluates a whole row of arguments per program step: every lane must give
// exactly what the point-at-a-time evaluation gives, folded form or plain machine,
// across block boundaries, with one y for the row or one per lane.
void TstExpressionFuzz::rowsMatchPoints()
{
    QRandomGenerator random(27182);
    KwConstantSet set;
    set.constant(1)->setValue(QStringLiteral("5/3"));
    const QString alphabet = QStringLiteral("0123456789.+-*/^!(),xyabp sincotaglqr");
    // Deeper than the row stack holds: such programs run point by point.
    QString deep = QStringLiteral("x");
    // Forty wrappings leave 41 operands waiting before the innermost sum can be formed. Round 0
    // uses this text.
    for (int i = 0; i < 40; ++i)
        deep = QStringLiteral("x+(%1)").arg(deep);
    double xs[300];
    double ys[300];
    double row[300];
    // A quarter of the rounds under the sanitizers, which run them some fifteen times slower.
    for (int round = 0; round < (KwTest::sanitized ? 1000 : 4000); ++round) {
        QString text;
        if (round == 0) {
            text = deep;
        } else if (round % 4 == 3) {
            for (int i = random.bounded(1, 30); i > 0; --i)
                text += alphabet.at(random.bounded(alphabet.size()));
        } else {
            text = randomExpression(random, 0);
        }
        KwFunction5 f;
        f.setAngleSystem(random.bounded(3));
        if (round % 5)
            f.options().setConstantSet(&set);
        f.readExpression(text, f.program());
        toPostfix(f.program(), round % 7 == 0);
        f.setCurrentProgram(&f.program());
        // Counts run from 1 to 299, so they fit the arrays of 300 and include rows that end in the
        // middle of a block.
        const int count = random.bounded(1, 300);
        const bool perLane = round % 2;
        const double fixedY = round % 3 ? random.generateDouble() * 8 - 4 : kwAbsentValue;
        for (int i = 0; i < count; ++i) {
            // Some lanes on the awkward values: 0, whole numbers, the markers.
            const int pick = random.bounded(12);
            // Of twelve picks, one gives 0, one a whole number from -3 to 3 and one the absent
            // marker; the other nine give a value between -4 and 4.
            xs[i] = pick == 0 ? 0.0 : pick == 1 ? double(random.bounded(-3, 4))
                : pick == 2 ? kwAbsentValue : random.generateDouble() * 8 - 4;
            ys[i] = random.generateDouble() * 8 - 4;
        }
        if (perLane)
            f.evaluateRow(xs, ys, row, count);
        else
            f.evaluateRow(xs, row, count, fixedY);
        for (int i = 0; i < count; ++i) {
            // The point evaluation must get the same y as the lane did: its own entry of ys, or
            // the shared fixedY.
            const double point = f.evaluate(xs[i], perLane ? ys[i] : fixedY).y;
            QVERIFY2(sameValue(row[i], point),
                     qPrintable(QStringLiteral("%1 at lane %2 (x %3): row %4 against point %5")
                                    .arg(text).arg(i).arg(xs[i], 0, 'g', 17)
                                    .arg(row[i], 0, 'g', 17).arg(point, 0, 'g', 17)));
        }
        // In place: the arguments' own storage takes the values.
        if (!perLane) {
            // Works on a copy, because the loop above has already tied row to the values in xs.
            // Only the form with one y for the row is tried this way.
            double inPlace[300];
            std::copy(xs, xs + count, inPlace);
            f.evaluateRow(inPlace, inPlace, count, fixedY);
            for (int i = 0; i < count; ++i)
                QVERIFY(sameValue(inPlace[i], row[i]));
        }
    }
}

// Starting from a valid block lets damaged bytes reach fields far into the record, where purely
// random bytes might be refused at the start.
void TstExpressionFuzz::optionStreams()
{
    KwOptionFunction4 source;
    source.setEntered(QStringLiteral("y=2x+1"));
    source.setPointDelta(QStringLiteral("a/2"));
    QByteArray valid;
    {
        QDataStream out(&valid, QIODevice::WriteOnly);
        KwOptionFunction3::writeStream(out, source);
    }
    QRandomGenerator random(77);
    for (int round = 0; round < 3000; ++round) {
        QByteArray bytes = valid;
        const int changes = random.bounded(1, 6);
        for (int i = 0; i < changes; ++i)
            bytes[random.bounded(bytes.size())] = char(random.bounded(256));
        // The bound is exclusive, so a cut removes at least one byte and can leave an empty block.
        if (round % 4 == 0)
            bytes.truncate(random.bounded(bytes.size()));

        KwOptionFunction4 target;
        // The untouched target is written out first, since a refused read must leave it exactly as
        // it was. Comparing written bytes covers each field that writeStream stores.
        QByteArray before;
        {
            QDataStream out(&before, QIODevice::WriteOnly);
            KwOptionFunction3::writeStream(out, target);
        }
        QDataStream in(bytes);
        if (!KwOptionFunction3::readStream(in, target)) {
            QByteArray after;
            QDataStream out(&after, QIODevice::WriteOnly);
            KwOptionFunction3::writeStream(out, target);
            QCOMPARE(after, before);
        }
        // The raw forms of the older program from the same bytes.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QDataStream raw(&buffer);
        KwOptionFunction4 legacy;
        legacy.readLegacy(raw);
        buffer.seek(0);
        // A stream keeps its error status until it is reset, and the reader before may have
        // stopped anywhere, so position and status both go back before the next form is tried. The
        // results are not compared: these readers only have to return.
        raw.resetStatus();
        legacy.readLegacyOld(raw);
        buffer.seek(0);
        raw.resetStatus();
        KwFunction5 f;
        f.readFunctionData3(raw);
    }
}

// The three readers share one stream and one target without rewinding, so the second and third
// start wherever the one before stopped, often near the end of the data, and on top of what it
// stored.
void TstExpressionFuzz::constantStreams()
{
    KwConstantSet source;
    source.constant(2)->setValue(QStringLiteral("3pi/4"));
    QByteArray valid;
    {
        QDataStream out(&valid, QIODevice::WriteOnly);
        source.write(out);
    }
    QRandomGenerator random(4242);
    for (int round = 0; round < 3000; ++round) {
        QByteArray bytes = valid;
        for (int i = random.bounded(1, 6); i > 0; --i)
            bytes[random.bounded(bytes.size())] = char(random.bounded(256));
        if (round % 3 == 0)
            bytes.truncate(random.bounded(bytes.size()));
        // Gives generations 3 to 7 in turn.
        const KwFileVersion fileVersion = KwFileVersion::ofGeneration(3 + round % 5);
        KwConstantSet target;
        QDataStream in(bytes);
        target.read(in, fileVersion);
        target.readVersion4(in, fileVersion);
        target.readVersion3(in, fileVersion);
        // Whatever the damaged bytes held, the interval has to stay positive; the text is then
        // built just to exercise it on the same values.
        QVERIFY(target.timerInterval() > 0);
        target.rangeText();
    }
}

// The class with Q_OBJECT is declared in this source file and not in a header, so the moc output
// has to be included after it.
KW_TEST_MAIN(TstExpressionFuzz)
#include "tst_expressionfuzz.moc"
