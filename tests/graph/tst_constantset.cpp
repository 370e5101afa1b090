/*
 * Checks how a set of named constants and variables animates, selects a family, describes its
 * range and goes through a QDataStream. Most animation tests start a constant or variable by name,
 * call animateTimer() by hand and compare the text shown after each tick, while timerDrivesTicks
 * lets the event loop do the ticking. The stream tests build byte arrays in current and older
 * layouts, read them under a given file generation, and check the resulting fields and often the
 * stream's position. Constants are compared as text, because they hold expressions such as 3pi/4
 * as well as plain numbers.
 */
#include "kwtest.h"

#include "foundation/number/kwnumberconversion.h"
#include "foundation/record/kwfileversion.h"
#include "graph/constants/kwconstant.h"
#include "graph/constants/kwconstantset.h"
#include "graph/constants/kwvariable.h"
#include "graph/functions/kwfunction5.h"

#include <QtCore/QDataStream>
#include <QtCore/QtEndian>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

namespace {

// The values the animated constant shows over the given number of ticks.
QStringList ticks(KwConstantSet &set, const QString &name, int count)
{
    QStringList shown;
    // Calling animateTimer() directly makes the ticks independent of real time. No event loop runs
    // here, so the set's own timer cannot slip in an extra tick. The constant is dereferenced
    // unchecked, so name must be one the set knows.
    for (int i = 0; i < count; ++i) {
        set.animateTimer();
        shown << set.constant(name)->value();
    }
    return shown;
}

// Gives integers the text form that KwConstant::value() returns, so that a row can be compared
// directly with the list from ticks().
QStringList numbers(std::initializer_list<int> values)
{
    QStringList list;
    for (int v : values)
        list << QString::number(v);
    return list;
}

} // namespace

// There are no data members and each test builds its own objects, so the tests do not depend on
// their order. A slot ending in _data fills the table for the slot it is named after, which Qt
// Test then runs once per row.
class TstConstantSet : public QObject
{
    Q_OBJECT

private slots:
    void animationSequences_data();
    void animationSequences();
    void stopRestoresSavedValue();
    void familyStopsAnimation();
    void timerIntervals_data();
    void timerIntervals();
    void timerDrivesTicks();
    void variableSteps_data();
    void variableSteps();
    void variableAnimation();
    void variableRanges();
    void independentVariable();
    void rangeText();
    void streamRoundTrip();
    void readVersion4();
    void readVersion3();
    void oldConstantForm();
    void damagedStream();
};

void TstConstantSet::animationSequences_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QString>("delta");
    QTest::addColumn<bool>("reverse");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("shown");

    // With the default of 5 steps the constant runs from saved - 5 * delta to saved + 5 * delta.
    // Here that is 1 + 5 * 2 = 11 at the top, after which it jumps to 1 - 5 * 2 = -9 and climbs
    // again.
    QTest::newRow("one way") << "a" << "1" << "2" << false << 14
                             << numbers({3, 5, 7, 9, 11, -9, -7, -5, -3, -1, 1, 3, 5, 7});
    // In reverse mode the count turns at each end without repeating the end value: 5 ticks up to
    // 5, 10 down to -5, then 7 up to 2, which makes the 22 ticks.
    QTest::newRow("reversing") << "b" << "0" << "1" << true << 22
                               << numbers({1, 2, 3, 4, 5, 4, 3, 2, 1, 0, -1, -2, -3, -4, -5, -4, -3, -2, -1, 0, 1, 2});
    // 1/2 + 1/3 = 5/6, then 7/6, then 9/6 reduced to 3/2. Decimal arithmetic would not give these
    // texts.
    QTest::newRow("fractions stay exact") << "c" << "1/2" << "1/3" << false << 3
                                          << QStringList{"5/6", "7/6", "3/2"};
    // The constant v does not follow the saved value plus or minus the steps. With 36 saved it
    // counts 1 to 36 and starts over at 1, so 0 is not shown in this mode.
    QStringList oneWay;
    for (int i = 1; i <= 36; ++i)
        oneWay << QString::number(i);
    oneWay << "1" << "2";
    QTest::newRow("v one way") << "v" << "36" << "1" << false << 38 << oneWay;
    // When reversing, v comes down past 1 to 0 before it turns: 36 ticks up, 36 down from 35 to 0,
    // and 2 up again give 74.
    QStringList bounce;
    for (int i = 1; i <= 36; ++i)
        bounce << QString::number(i);
    for (int i = 35; i >= 0; --i)
        bounce << QString::number(i);
    bounce << "1" << "2";
    QTest::newRow("v reversing") << "v" << "36" << "1" << true << 74 << bounce;
}

void TstConstantSet::animationSequences()
{
    QFETCH(QString, name);
    QFETCH(QString, saved);
    QFETCH(QString, delta);
    QFETCH(bool, reverse);
    QFETCH(int, count);
    QFETCH(QStringList, shown);

    KwConstantSet set;
    set.setReverse(reverse);
    KwConstant *c = set.constant(name);
    // The animation counts from the saved value, while value() is what the ticks overwrite, so
    // both start out with the same text.
    c->setSavedValue(saved);
    c->setValue(saved);
    c->setDelta(delta);
    set.toggleAnimation(name);
    QVERIFY(set.isAnimating());
    QVERIFY(set.isTimerActive());
    QCOMPARE(set.animatedConstantName(), name);
    // The spy is created after the animation has started and so counts the ticks alone. Each
    // animateTimer() call must emit animateTick once, with the constant's name as first argument.
    QSignalSpy spy(&set, &KwConstantSet::animateTick);
    QCOMPARE(ticks(set, name, count), shown);
    QCOMPARE(spy.count(), count);
    QCOMPARE(spy.at(0).at(0).toString(), name);
}

void TstConstantSet::stopRestoresSavedValue()
{
    KwConstantSet set;
    KwConstant *a = set.constant(0);
    // Two ticks give pi/4 + 2 * pi/4 = 3pi/4. The second toggle of the same name stops the
    // animation and must put pi/4 back, stop the timer and clear the animated name.
    a->setSavedValue(QStringLiteral("pi/4"));
    a->setDelta(QStringLiteral("pi/4"));
    set.toggleAnimation(QStringLiteral("a"));
    ticks(set, QStringLiteral("a"), 2);
    QCOMPARE(a->value(), QStringLiteral("3pi/4"));
    set.toggleAnimation(QStringLiteral("a"));
    QCOMPARE(a->value(), QStringLiteral("pi/4"));
    QVERIFY(!set.isAnimating());
    QVERIFY(!set.isTimerActive());
    QVERIFY(set.animatedConstantName().isEmpty());

    // Starting another animation restores the first constant and counts from 0 again.
    set.toggleAnimation(QStringLiteral("a"));
    ticks(set, QStringLiteral("a"), 3);
    set.startAnimation(QStringLiteral("b"));
    QCOMPARE(a->value(), QStringLiteral("pi/4"));
    QCOMPARE(set.currentAnimateInc(), 0);
    // The untouched b has saved value 1 and delta 1, so its first tick shows 1 + 1 * 1 = 2. Had
    // the count gone on from the three ticks of a, it would show 5.
    QCOMPARE(ticks(set, QStringLiteral("b"), 1), QStringList{"2"});
}

// A family and an animation exclude each other. Choosing family 2 stops m and returns it from 3 to
// its saved 1, and animating a clears family 1 again. Toggling the family already chosen deselects
// it, which reads as -1.
void TstConstantSet::familyStopsAnimation()
{
    KwConstantSet set;
    set.toggleAnimation(QStringLiteral("m"));
    ticks(set, QStringLiteral("m"), 2);
    set.toggleFamily(2);
    QCOMPARE(set.drawFamilyConstant(), 2);
    QVERIFY(!set.isAnimating());
    QCOMPARE(set.constant(4)->value(), QStringLiteral("1"));
    set.toggleFamily(2);
    QCOMPARE(set.drawFamilyConstant(), -1);
    set.toggleFamily(1);
    set.toggleAnimation(QStringLiteral("a"));
    QCOMPARE(set.drawFamilyConstant(), -1);
}

void TstConstantSet::timerIntervals_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("interval");
    const int intervals[] = {750, 500, 375, 250, 175, 100, 50, 25};
    for (int i = 0; i < 8; ++i)
        QTest::newRow(qPrintable(QStringLiteral("level %1").arg(i + 1))) << i + 1 << intervals[i];
    // Levels outside 1 to 8 do not fail but use 250 ms, the same interval as level 4.
    QTest::newRow("level 0") << 0 << 250;
    QTest::newRow("level 9") << 9 << 250;
}

void TstConstantSet::timerIntervals()
{
    QFETCH(int, level);
    QFETCH(int, interval);
    KwConstantSet set;
    set.setAnimateSpeed(level);
    QCOMPARE(set.timerInterval(), interval);
}

void TstConstantSet::timerDrivesTicks()
{
    KwConstantSet set;
    set.setAnimateSpeed(8);
    QSignalSpy spy(&set, &KwConstantSet::animateTick);
    set.toggleAnimation(QStringLiteral("d"));
    // Here the real timer ticks, since wait() runs the event loop until the signal arrives or 2000
    // ms pass. Level 8 means 25 ms, so the limit leaves plenty of room. Changing the speed
    // afterwards must leave the timer running.
    QVERIFY(spy.wait(2000));
    set.setAnimateSpeed(1);
    QVERIFY(set.isTimerActive());
    set.toggleAnimation(QStringLiteral("d"));
    QVERIFY(!set.isTimerActive());
}

void TstConstantSet::variableSteps_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("bounce");
    QTest::addColumn<QString>("next");
    // A fresh variable runs from -10 to 10 in steps of 0.25. At the maximum it either starts over
    // at -10 or, with bounce, turns back to 9.75.
    QTest::newRow("wraps without bounce") << "10" << false << "-10";
    QTest::newRow("turns with bounce") << "10" << true << "9.75";
    QTest::newRow("plain step") << "-10" << false << "-9.75";
    // The fraction is evaluated for the step, 0.25 + 0.25, and the result is written as a decimal,
    // unlike the exact fractions of an animated constant.
    QTest::newRow("fraction text") << "1/4" << true << "0.5";
}

void TstConstantSet::variableSteps()
{
    QFETCH(QString, value);
    QFETCH(bool, bounce);
    QFETCH(QString, next);
    KwVariable v;
    v.setValueText(value);
    v.animateStep(bounce);
    QCOMPARE(v.valueText(), next);
}

void TstConstantSet::variableAnimation()
{
    KwConstantSet set;
    KwVariable *t = set.variable(QStringLiteral("t"));
    QVERIFY(t);
    QCOMPARE(set.variable(4), t);
    QVERIFY(!set.variable(7));
    // On a range of 0 to 1 with increment 0.5 the six ticks reach 1, turn, come down to 0 and turn
    // again. The set's reverse flag is what makes a variable bounce here.
    t->setMinimum(0);
    t->setMaximum(1);
    t->setIncrement(0.5);
    set.setReverse(true);
    set.toggleAnimation(QStringLiteral("t"));
    QStringList shown;
    for (int i = 0; i < 6; ++i) {
        set.animateTimer();
        shown << t->valueText();
    }
    QCOMPARE(shown, (QStringList{"0.5", "1", "0.5", "0", "0.5", "1"}));
    // A stopped variable keeps the value it reached.
    set.toggleAnimation(QStringLiteral("t"));
    QCOMPARE(t->valueText(), QStringLiteral("1"));
}

void TstConstantSet::variableRanges()
{
    KwVariable v;
    // Both ends come out as whole multiples of the increment: -3.7 becomes -4 (-8 * 0.5) and 8.2
    // becomes 8 (16 * 0.5).
    v.setRangeSnapped(-3.7, 8.2, 0.5);
    QCOMPARE(v.minimum(), -4.0);
    QCOMPARE(v.maximum(), 8.0);
    QCOMPARE(v.increment(), 0.5);
    // The slider position counts increments from the minimum: -4 + 3 * 0.5 = -2.5.
    v.setFromSlider(3);
    QCOMPARE(v.valueText(), QStringLiteral("-2.5"));
    QCOMPARE(v.numericValue(), -2.5);
}

void TstConstantSet::independentVariable()
{
    KwConstantSet set;
    KwFunction5 f;
    f.setFunctionKind(1);
    QVERIFY(!f.independentVariable());
    f.options().setConstantSet(&set);
    // The empty first entry lets the function kind serve as index. Kinds 1 to 5 must return the
    // very variable object the set holds, while kind 12, or a function without a set, gives null.
    const char *names[] = {nullptr, "x", "y", "th", "r", "t"};
    for (int kind = 1; kind <= 5; ++kind) {
        f.setFunctionKind(kind);
        QCOMPARE(f.independentVariable(), set.variable(QLatin1String(names[kind])));
    }
    f.setFunctionKind(12);
    QVERIFY(!f.independentVariable());
}

void TstConstantSet::rangeText()
{
    KwConstantSet set;
    QCOMPARE(set.rangeText(), QStringLiteral("No Constant Selected"));
    // The range is saved value plus or minus 5 * delta: 2 - 5 = -3 and 2 + 5 = 7. For d below, pi
    // - 5pi/2 = -3pi/2 and pi + 5pi/2 = 7pi/2.
    set.constant(1)->setSavedValue(QStringLiteral("2"));
    set.toggleFamily(1);
    QCOMPARE(set.rangeText(), QStringLiteral("b [-3 , 7 ] "));
    set.constant(3)->setSavedValue(QStringLiteral("pi"));
    set.constant(3)->setDelta(QStringLiteral("pi/2"));
    set.toggleAnimation(QStringLiteral("d"));
    QCOMPARE(set.rangeText(), QStringLiteral("d [-3pi/2 , 7pi/2 ] "));
    // Being animated does not make a constant active; the flag has to be set separately.
    QVERIFY(!set.anyConstantActive());
    set.constant(5)->setActive(true);
    QVERIFY(set.anyConstantActive());
}

void TstConstantSet::streamRoundTrip()
{
    const KwFileVersion fileVersion = KwFileVersion::ofGeneration(7);
    KwConstantSet set;
    // Value, saved value and delta get different texts for each constant, for example 1/3, 2pi and
    // 0.1 for the first, so that fields swapped between write and read would show up.
    for (int i = 0; i < 5; ++i) {
        set.constant(i)->setValue(QStringLiteral("%1/3").arg(i + 1));
        set.constant(i)->setSavedValue(QStringLiteral("%1pi").arg(i + 2));
        set.constant(i)->setDelta(QStringLiteral("0.%1").arg(i + 1));
        set.constant(i)->setActive(i == 2);
        set.constant(i)->setReplaceFlag(i != 3);
    }
    set.setNumberOfSteps(7);
    set.setFamilyFactor(0.25);
    set.setAnimateSpeed(6);
    set.setReverse(false);
    set.setGradeCurves(false);
    set.toggleFamily(3);

    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        set.write(out);
    }
    {
        QDataStream in(bytes);
        QString tag;
        in >> tag;
        QCOMPARE(tag, QStringLiteral("KwConstantSet"));
        in >> tag;
        QCOMPARE(tag, QStringLiteral("KwConstant2"));
    }
    KwConstantSet back;
    QDataStream in(bytes);
    QVERIFY(back.read(in, fileVersion));
    QVERIFY(in.atEnd());
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(back.constant(i)->value(), set.constant(i)->value());
        QCOMPARE(back.constant(i)->savedValue(), set.constant(i)->savedValue());
        QCOMPARE(back.constant(i)->delta(), set.constant(i)->delta());
        QCOMPARE(back.constant(i)->isActive(), i == 2);
        QCOMPARE(back.constant(i)->replaceFlag(), i != 3);
        QCOMPARE(back.constant(i)->label(), set.constant(i)->label());
    }
    QCOMPARE(back.numberOfSteps(), 7);
    QCOMPARE(back.familyFactor(), 0.25);
    QCOMPARE(back.animateSpeed(), 6);
    QVERIFY(!back.reverse());
    QVERIFY(!back.gradeCurves());
    QCOMPARE(back.drawFamilyConstant(), 3);
    // Writing the restored set again must give identical bytes, which also covers written data
    // that the comparisons above do not name.
    QByteArray again;
    QDataStream out(&again, QIODevice::WriteOnly);
    back.write(out);
    QCOMPARE(again, bytes);

    // A generation 4 stream belongs to readVersion4(), so read() must refuse it without consuming
    // a byte.
    QDataStream refused(bytes);
    QVERIFY(!back.read(refused, KwFileVersion::ofGeneration(4)));
    QCOMPARE(refused.device()->pos(), qint64(0));
}

void TstConstantSet::readVersion4()
{
    const KwFileVersion fileVersion = KwFileVersion::ofGeneration(4);
    QByteArray bytes;
    for (int i = 0; i < 5; ++i) {
        char raw[8];
        // Each record starts with two little-endian doubles, then delta and value, each as a
        // length byte and its characters. The 99.0 must turn up nowhere, and the saved value,
        // which the record does not set, stays at 1.
        for (int j = 0; j < 2; ++j) {
            qToLittleEndian(99.0, raw);
            bytes.append(raw, 8);
        }
        const QByteArray delta = QByteArray::number(i + 2);
        const QByteArray value = QByteArray::number(i) + "/7";
        bytes.append(char(delta.size())).append(delta);
        bytes.append(char(value.size())).append(value);
    }
    KwConstantSet set;
    QDataStream wrongVersion(bytes);
    QVERIFY(!set.read(wrongVersion, fileVersion));
    QVERIFY(!set.readVersion3(wrongVersion, fileVersion));
    QDataStream in(bytes);
    QVERIFY(set.readVersion4(in, fileVersion));
    QVERIFY(in.atEnd());
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(set.constant(i)->delta(), QString::number(i + 2));
        QCOMPARE(set.constant(i)->value(), QStringLiteral("%1/7").arg(i));
        QCOMPARE(set.constant(i)->savedValue(), QStringLiteral("1"));
    }
}

void TstConstantSet::readVersion3()
{
    const KwFileVersion fileVersion = KwFileVersion::ofGeneration(3);
    QByteArray one;
    char raw[8];
    qToLittleEndian(qint32(5), raw);
    // One block is a 4-byte count, two single bytes and five entries of 12 bytes, 66 bytes in all,
    // and there are five blocks. The reader must consume all 330 bytes yet leave the first
    // constant at its defaults.
    one.append(raw, 4).append('\1').append('\0');
    for (int i = 0; i < 5; ++i) {
        one.append('\2').append("ab");
        qToLittleEndian(1.5, raw);
        one.append(raw, 8).append('\1');
    }
    const QByteArray bytes = one.repeated(5);
    KwConstantSet set;
    QDataStream in(bytes);
    QVERIFY(set.readVersion3(in, fileVersion));
    QVERIFY(in.atEnd());
    QCOMPARE(set.constant(0)->value(), QStringLiteral("1"));
    QCOMPARE(set.constant(0)->delta(), QStringLiteral("1"));
}

void TstConstantSet::oldConstantForm()
{
    const KwFileVersion fileVersion = KwFileVersion::ofGeneration(5);
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // The older tag is followed by delta, value and saved value as doubles, then the replace
        // flag, the active flag and the label. The numbers become text in their shortest form, so
        // -3.0 reads back as -3.
        out << QStringLiteral("KwConstant") << 0.5 << 2.25 << -3.0 << false << true << QStringLiteral("c");
        out << QStringLiteral("Unknown") << QStringLiteral("rest");
    }
    QDataStream in(bytes);
    KwConstant c;
    QVERIFY(readConstant(in, fileVersion, c));
    QCOMPARE(c.delta(), QStringLiteral("0.5"));
    QCOMPARE(c.value(), QStringLiteral("2.25"));
    QCOMPARE(c.savedValue(), QStringLiteral("-3"));
    QVERIFY(!c.replaceFlag());
    QVERIFY(c.isActive());
    QCOMPARE(c.label(), QStringLiteral("c"));
    // An unknown tag reads nothing more and keeps the constant.
    QVERIFY(c.read(in, fileVersion));
    QCOMPARE(c.value(), QStringLiteral("2.25"));
    QString rest;
    in >> rest;
    QCOMPARE(rest, QStringLiteral("rest"));
}

void TstConstantSet::damagedStream()
{
    const KwFileVersion fileVersion = KwFileVersion::ofGeneration(7);
    KwConstantSet set;
    set.constant(0)->setValue(QStringLiteral("5"));
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        set.write(out);
    }
    KwConstantSet target;
    target.constant(4)->setValue(QStringLiteral("kept"));
    target.setNumberOfSteps(9);
    // Half of the bytes are cut away. What the target held before, the text of constant 4 and the
    // 9 steps, must still be there after the read.
    QDataStream in(bytes.left(bytes.size() / 2));
    target.read(in, fileVersion);
    QCOMPARE(target.constant(4)->value(), QStringLiteral("kept"));
    QCOMPARE(target.numberOfSteps(), 9);
}

// The .moc file has to be included after this, because a Q_OBJECT class declared in a .cpp file
// needs its meta-object code compiled in the same unit.
KW_TEST_MAIN(TstConstantSet)
#include "tst_constantset.moc"
