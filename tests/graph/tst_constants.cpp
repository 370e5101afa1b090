/*
 * Checks KwConstant and KwConstantSet, the lettered constants whose values can stand in an
 * equation. A constant keeps its current value apart from its saved value; steps and sweeps start
 * from the saved one and move by delta, and the number of steps for a sweep comes from the owning
 * set. Further tests cover copying, reading values as numbers, writing and reading records, and
 * fractionTextValue(), which takes the values of letters from a set.
 */
#include "kwtest.h"

#include "equation/numbertext/kwfractiontext.h"
#include "foundation/number/kwnumberconversion.h"
#include "foundation/record/kwrecord.h"
#include "graph/constants/kwconstant.h"
#include "graph/constants/kwconstantset.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

// Each test builds its own sets and constants, so the slots share no state and do not depend on
// their order.
class TstConstants : public QObject
{
    Q_OBJECT

private slots:
    void newSet();
    void steps_data();
    void steps();
    void sweepValues();
    void withoutOwner();
    void copyFrom();
    void numericValues();
    void constantRecord();
    void setRecordRoundTrip_data();
    void setRecordRoundTrip();
    void fractionValueWithSet();
};

void TstConstants::newSet()
{
    KwConstantSet set;
    // Indexed by constant number, so it needs at least ConstantCount entries, or the loop reads
    // past its end.
    const char *labels[] = {"a", "b", "c", "d", "m", "k", "v"};
    for (int i = 0; i < KwConstantSet::ConstantCount; ++i) {
        const KwConstant *c = set.constant(i);
        QVERIFY(c);
        QCOMPARE(c->label(), QLatin1String(labels[i]));
        QCOMPARE(c->owner(), &set);
        QCOMPARE(c->delta(), QStringLiteral("1"));
        QVERIFY(c->replaceFlag());
        QVERIFY(!c->isActive());
        // Compares pointers: looking up by label must give the very object found by index, not a
        // copy.
        QCOMPARE(set.constant(QLatin1String(labels[i])), c);
    }
    QCOMPARE(set.constant(0)->value(), QStringLiteral("1"));
    QCOMPARE(set.constant(0)->savedValue(), QStringLiteral("1"));
    QCOMPARE(set.constant(6)->value(), QStringLiteral("36"));
    QCOMPARE(set.constant(6)->savedValue(), QStringLiteral("36"));
    // Valid indexes are 0 to 6; an index outside them or an unknown label gives null, which
    // callers have to check.
    QVERIFY(!set.constant(7));
    QVERIFY(!set.constant(-1));
    QVERIFY(!set.constant(QStringLiteral("x")));
    QCOMPARE(set.numberOfSteps(), 5);
    QCOMPARE(set.familyFactor(), 0.5);
    QCOMPARE(set.animateSpeed(), 4);
    QVERIFY(set.reverse());
    QVERIFY(set.gradeCurves());
    QCOMPARE(set.drawFamilyConstant(), -1);
    QVERIFY(set.animatedConstantName().isEmpty());
    // Only a to m stand for letters of an equation.
    QVERIFY(set.hasConstant(QLatin1Char('m')));
    QVERIFY(!set.hasConstant(QLatin1Char('k')));
    QVERIFY(!set.hasConstant(QLatin1Char('x')));
}

void TstConstants::steps_data()
{
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QString>("delta");
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("value");

    // The result is saved + step * delta, kept as a fraction where possible: pi/4 + 2 * pi/4 =
    // 3pi/4.
    QTest::newRow("3pi/4 at step 2") << "pi/4" << "pi/4" << 2 << "3pi/4";
    QTest::newRow("back to zero") << "pi/4" << "pi/4" << -1 << "0";
    QTest::newRow("fractions") << "1/3" << "1/6" << 1 << "1/2";
    QTest::newRow("decimal step") << "1" << "0.5" << 3 << "2.5";
    QTest::newRow("negative steps") << "2" << "1" << -5 << "-3";
    // A sum of a plain number and a multiple of pi has no such fraction, so a decimal is written.
    // The expected text comes from numberToText() to share its rounding.
    QTest::newRow("pi and a number") << "1" << "pi" << 1 << numberToText(1 + 3.141592653589793);
    // A delta that can't be read gives an empty text, not the saved value.
    QTest::newRow("unreadable step") << "1" << "x" << 1 << "";
}

// valueAtStep() only calculates; the saved value and delta must be unchanged afterwards, so that
// steps can be asked for in any order.
void TstConstants::steps()
{
    QFETCH(QString, saved);
    QFETCH(QString, delta);
    QFETCH(int, step);
    KwConstantSet set;
    KwConstant *c = set.constant(1);
    c->setSavedValue(saved);
    c->setDelta(delta);
    QTEST(c->valueAtStep(step), "value");
    QCOMPARE(c->savedValue(), saved);
    QCOMPARE(c->delta(), delta);
}

void TstConstants::sweepValues()
{
    KwConstantSet set;
    KwConstant *b = set.constant(1);
    b->setSavedValue(QStringLiteral("2"));
    b->setDelta(QStringLiteral("1"));
    // The ends of the sweep are saved value plus and minus steps times delta: with the 5 steps of
    // a new set, 2+5*1 = 7 and 2-5*1 = -3.
    QCOMPARE(b->highText(), QStringLiteral("7"));
    QCOMPARE(b->lowText(), QStringLiteral("-3"));
    QCOMPARE(b->plusSweepValue(), 7.0);
    QCOMPARE(b->minusSweepValue(), -3.0);
    // The constant reads the count from its owner when asked, so changing the set alone moves the
    // ends to 4 and 0.
    set.setNumberOfSteps(2);
    QCOMPARE(b->highText(), QStringLiteral("4"));
    QCOMPARE(b->minusSweepValue(), 0.0);

    QCOMPARE(b->stepValue(), 1.0);
    // An empty delta gives the marker emptyValue rather than 0, so the result needs testing before
    // it is used in a sum.
    b->setDelta(QString());
    QCOMPARE(b->stepValue(), emptyValue);
}

// The step count belongs to the set, so without an owner there is no range: the texts are empty
// and the values 0. valueAtStep() is given its step and still works: 1+3*1 = 4.
void TstConstants::withoutOwner()
{
    KwConstant c;
    QVERIFY(!c.owner());
    QVERIFY(c.highText().isEmpty());
    QVERIFY(c.lowText().isEmpty());
    QCOMPARE(c.plusSweepValue(), 0.0);
    QCOMPARE(c.minusSweepValue(), 0.0);
    QCOMPARE(c.valueAtStep(3), QStringLiteral("4"));
}

void TstConstants::copyFrom()
{
    KwConstantSet set;
    KwConstant other(&set);
    other.setValue(QStringLiteral("pi/2"));
    other.setDelta(QStringLiteral("pi/8"));
    other.setSavedValue(QStringLiteral("9"));
    other.setReplaceFlag(false);
    other.setActive(true);
    other.setLabel(QStringLiteral("b"));

    KwConstant c;
    c.setLabel(QStringLiteral("a"));
    c.setSavedValue(QStringLiteral("3"));
    // Assignment takes over value, delta, both flags and the owner, but leaves the saved value and
    // label of the target. Copying between constants therefore does not rename them or move their
    // starting point.
    c = other;
    QCOMPARE(c.value(), QStringLiteral("pi/2"));
    QCOMPARE(c.delta(), QStringLiteral("pi/8"));
    QVERIFY(!c.replaceFlag());
    QVERIFY(c.isActive());
    // The owner is copied as a pointer, so the set has to outlive c as well.
    QCOMPARE(c.owner(), &set);
    QCOMPARE(c.savedValue(), QStringLiteral("3"));
    QCOMPARE(c.label(), QStringLiteral("a"));
}

void TstConstants::numericValues()
{
    KwConstant c;
    c.setValue(QStringLiteral("3pi/4"));
    // QCOMPARE allows a tiny relative difference between doubles, so rounding in the last digits
    // does no harm. That margin vanishes at zero: the empty value below must give exactly 0.
    QCOMPARE(c.numericValue(), 3 * 3.141592653589793 / 4);
    c.setValue(QString());
    QCOMPARE(c.numericValue(), 0.0);
    // setValueText() changes the current value alone, and the saved one stays at 1.
    // setValueAndSaved() moves both, so later steps start from the new number.
    c.setValueText(2.25);
    QCOMPARE(c.value(), QStringLiteral("2.25"));
    QCOMPARE(c.savedValue(), QStringLiteral("1"));
    c.setValueAndSaved(-0.5);
    QCOMPARE(c.value(), QStringLiteral("-0.5"));
    QCOMPARE(c.savedValue(), QStringLiteral("-0.5"));
}

void TstConstants::constantRecord()
{
    KwConstant c;
    c.setDelta(QStringLiteral("pi/4"));
    c.setValue(QStringLiteral("3/2"));
    c.setSavedValue(QStringLiteral("1/2"));
    c.setReplaceFlag(false);
    c.setActive(true);
    c.setLabel(QStringLiteral("c"));
    // Entries are written in alphabetical order of their keys, with T and F for flags. The exact
    // text is compared, so a changed key or line break fails here.
    const QString text = c.toRecordText(KwRecord::WriteVerbose);
    QCOMPARE(text, QStringLiteral("<|KwConstant=<|_active=T|>\n<|_delta=pi/4|>\n<|_label=c|>\n"
                                  "<|_replace=F|>\n<|_savedval=1/2|>\n<|_value=3/2|>\n|>"));

    KwConstant back;
    back.fromRecordText(text);
    QCOMPARE(back.delta(), c.delta());
    QCOMPARE(back.value(), c.value());
    QCOMPARE(back.savedValue(), c.savedValue());
    QCOMPARE(back.replaceFlag(), false);
    QCOMPARE(back.isActive(), true);
    QCOMPARE(back.label(), QStringLiteral("c"));

    // Keys missing from the text leave the values of a new constant.
    KwConstant partial;
    partial.fromRecordText(QStringLiteral("<|KwConstant=<|_value=7|>|>"));
    QCOMPARE(partial.value(), QStringLiteral("7"));
    QCOMPARE(partial.delta(), QStringLiteral("1"));
    QVERIFY(partial.replaceFlag());
}

void TstConstants::setRecordRoundTrip_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("verbose") << int(KwRecord::WriteVerbose);
    QTest::newRow("compact") << int(KwRecord::WriteCompact);
}

void TstConstants::setRecordRoundTrip()
{
    QFETCH(int, mode);
    KwConstantSet set;
    set.setNumberOfSteps(8);
    set.setFamilyFactor(0.75);
    set.setReverse(false);
    set.setGradeCurves(false);
    for (int i = 0; i < KwConstantSet::ConstantCount; ++i) {
        // Gives each constant different texts, 10pi/3 to 16pi/3 and 1/2 to 7/2, so that values
        // read into the wrong index are noticed.
        set.constant(i)->setValue(QString::number(i + 10) + QLatin1String("pi/3"));
        set.constant(i)->setDelta(QString::number(i + 1) + QLatin1String("/2"));
        set.constant(i)->setActive(i % 2 == 0);
    }
    const QString text = set.toRecordText(mode);
    // Single entries are looked for only in the verbose form; the compact form is checked by
    // reading it back.
    if (mode == KwRecord::WriteVerbose) {
        const char *entries[] = {"<|currentAnimateInc=0|>", "<|currentAnimateReverse=F|>",
                                 "<|FamilyFactor=0.75|>", "<|AnimateSpeed=4|>",
                                 "<|NumberOfSteps=8|>", "<|Reverse=F|>", "<|GradeCurves=F|>",
                                 "<|DrawFamilyConstant=-1|>", "<|_currentlyAnimated=|>",
                                 "<|constant[0]=<|KwConstant=<|_active=T|>"};
        for (const char *entry : entries)
            QVERIFY2(text.contains(QLatin1String(entry)), entry);
        QVERIFY(text.contains(QStringLiteral("constant[4]")));
        QVERIFY(text.contains(QStringLiteral("constant[5]")));
        QVERIFY(text.contains(QStringLiteral("constant[6]")));
    }

    KwConstantSet back;
    back.fromRecordText(text);
    QCOMPARE(back.numberOfSteps(), 8);
    QCOMPARE(back.familyFactor(), 0.75);
    QVERIFY(!back.reverse());
    QVERIFY(!back.gradeCurves());
    for (int i = 0; i < KwConstantSet::ConstantCount; ++i) {
        QCOMPARE(back.constant(i)->value(), set.constant(i)->value());
        QCOMPARE(back.constant(i)->delta(), set.constant(i)->delta());
        QCOMPARE(back.constant(i)->isActive(), set.constant(i)->isActive());
        QCOMPARE(back.constant(i)->label(), set.constant(i)->label());
        // Constants that were read must point to the set they were read into, since they take
        // their step count from it.
        QCOMPARE(back.constant(i)->owner(), &back);
    }
    // Writing the copy again also covers what is not compared one by one above, such as the saved
    // values.
    QCOMPARE(back.toRecordText(mode), text);

    // A record of an older program holds only a to m: k and v keep their values.
    if (mode == KwRecord::WriteVerbose) {
        QString older = text;
        // Cuts the text from constant[5] to the end, which also removes the closing mark of the
        // set's record; the next line adds it back.
        older.truncate(older.indexOf(QStringLiteral("<|constant[5]=")));
        older += QStringLiteral("|>");
        KwConstantSet fromOlder;
        fromOlder.fromRecordText(older);
        QCOMPARE(fromOlder.constant(4)->value(), set.constant(4)->value());
        // Had the entry been read, this would be 15pi/3, and the value below 16pi/3.
        QCOMPARE(fromOlder.constant(5)->value(), QStringLiteral("1"));
        QCOMPARE(fromOlder.constant(6)->value(), QStringLiteral("36"));
    }
}

void TstConstants::fractionValueWithSet()
{
    KwConstantSet set;
    set.constant(0)->setValue(QStringLiteral("2"));
    set.constant(4)->setValue(QStringLiteral("pi"));
    // Letters multiply with what stands next to them: 3*2 = 6. Without a set the a counts as 1,
    // leaving 3, and am/2 is 2*pi/2 = pi.
    QCOMPARE(fractionTextValue(QStringLiteral("3a"), &set), 6.0);
    QCOMPARE(fractionTextValue(QStringLiteral("3a"), nullptr), 3.0);
    QCOMPARE(fractionTextValue(QStringLiteral("am/2"), &set), 3.141592653589793);

    set.constant(2)->setReplaceFlag(false);
    // Returns the flag as it was and leaves it set, so a cleared flag holds back one replacement
    // only: false first, then true. For k it is false, as k does not stand for a letter of an
    // equation.
    QVERIFY(!set.takeReplaceFlag(QLatin1Char('c')));
    QVERIFY(set.constant(2)->replaceFlag());
    QVERIFY(set.takeReplaceFlag(QLatin1Char('c')));
    QVERIFY(!set.takeReplaceFlag(QLatin1Char('k')));
}

KW_TEST_MAIN(TstConstants)
#include "tst_constants.moc"
