/*
 * Owns the constants and variables of a graph, finds them by index, name or letter, and animates
 * one of them by a timer. The animated item is known only by its name; a step counter and a
 * direction flag say where it stands, and each tick works out the new value from the counter and
 * then sends a signal. Animation and drawing a family of curves exclude each other when switched
 * through the toggle methods. Records exchange all the constants, while the binary stream holds
 * just the first five.
 */
#include "graph/constants/kwconstantset.h"

#include "foundation/number/kwnumberconversion.h"
#include "foundation/record/kwfileversion.h"
#include "foundation/record/kwrecord.h"
#include "graph/constants/kwconstant.h"
#include "graph/constants/kwvariable.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDataStream>

namespace {

// A position in these tables is also the index into the arrays of the set. The order matters: the
// first five names are the letter constants, index 6 is v, and the family constant is stored in
// files as an index.
const char *const constantNames[KwConstantSet::ConstantCount] = {"a", "b", "c", "d", "m", "k", "v"};
const char *const variableNames[KwConstantSet::VariableCount] = {"x", "y", "z", "r", "t", "th", "ph"};

// The constants a to m, the ones a letter of an equation names and the stream holds.
constexpr int letterConstantCount = 5;

// Milliseconds per animation step for the speed levels 1 to 8.
const int speedIntervals[8] = {750, 500, 375, 250, 175, 100, 50, 25};

// v turns a solid of revolution in 36 steps of 10 degrees.
constexpr int revolutionSteps = 36;

} // namespace

KwConstantSet::KwConstantSet(QObject *parent)
    : QObject(parent)
{
    setClassName(QStringLiteral("KwConstantSet"));
    for (int i = 0; i < ConstantCount; ++i) {
        // The set is passed as owner, not as QObject parent, so Qt does not delete the constants;
        // the destructor does.
        m_constants[i] = new KwConstant(this);
        m_constants[i]->setLabel(QLatin1String(constantNames[i]));
    }
    // v turns solids of revolution, in steps of 10 degrees up to a full turn.
    m_constants[6]->setValue(QStringLiteral("36"));
    // Value and saved value are set together, since stopping an animation puts the saved value
    // back: v returns to 36, the full turn.
    m_constants[6]->setSavedValue(QStringLiteral("36"));
    for (int i = 0; i < VariableCount; ++i) {
        m_variables[i] = new KwVariable;
        m_variables[i]->setName(QLatin1String(variableNames[i]));
    }
    connect(&m_timer, &QTimer::timeout, this, &KwConstantSet::animateTimer);
}

KwConstantSet::~KwConstantSet()
{
    for (KwConstant *c : m_constants)
        delete c;
    for (KwVariable *v : m_variables)
        delete v;
}

void KwConstantSet::exchangeValues(KwRecord &record, int mode)
{
    record.exchangeInt(QStringLiteral("currentAnimateInc"), &m_currentAnimateInc, mode);
    record.exchangeBool(QStringLiteral("currentAnimateReverse"), &m_currentAnimateReverse, mode);
    record.exchangeDouble(QStringLiteral("FamilyFactor"), &m_familyFactor, mode);
    record.exchangeInt(QStringLiteral("AnimateSpeed"), &m_animateSpeed, mode);
    record.exchangeInt(QStringLiteral("NumberOfSteps"), &m_numberOfSteps, mode);
    record.exchangeBool(QStringLiteral("Reverse"), &m_reverse, mode);
    record.exchangeBool(QStringLiteral("GradeCurves"), &m_gradeCurves, mode);
    record.exchangeInt(QStringLiteral("DrawFamilyConstant"), &m_drawFamilyConstant, mode);
    record.exchangeString(QStringLiteral("_currentlyAnimated"), &m_currentlyAnimated, mode);
    // k and v come after the five constants older records hold, so those records
    // still read and leave k and v as they were.
    for (int i = 0; i < ConstantCount; ++i)
        exchangeObject(record, QStringLiteral("constant[%1]").arg(i), *m_constants[i], mode);
    // Sent after all fields are in place, and only when reading, so a receiver sees the complete
    // new state.
    if (KwRecord::isReadMode(mode))
        emit valuesRead();
}

void KwConstantSet::copyValuesFrom(const KwConstantSet &other)
{
    if (&other == this)
        return;
    for (int i = 0; i < ConstantCount; ++i) {
        // The fields are copied one by one because KwConstant::copyFrom would also take over the
        // other set as owner and would leave out the saved value and the label.
        KwConstant &to = *m_constants[i];
        const KwConstant &from = *other.m_constants[i];
        to.setValue(from.value());
        to.setDelta(from.delta());
        to.setSavedValue(from.savedValue());
        to.setReplaceFlag(from.replaceFlag());
        to.setActive(from.isActive());
        to.setLabel(from.label());
    }
    for (int i = 0; i < VariableCount; ++i) {
        KwVariable &to = *m_variables[i];
        const KwVariable &from = *other.m_variables[i];
        to.setValueText(from.valueText());
        to.setDisplayMode(from.displayMode());
        to.setMinimum(from.minimum());
        to.setMaximum(from.maximum());
        to.setIncrement(from.increment());
    }
    // The settings and the animated name are copied, but the timer and the running state of this
    // set are left alone.
    m_currentAnimateInc = other.m_currentAnimateInc;
    m_currentAnimateReverse = other.m_currentAnimateReverse;
    m_familyFactor = other.m_familyFactor;
    m_animateSpeed = other.m_animateSpeed;
    m_numberOfSteps = other.m_numberOfSteps;
    m_reverse = other.m_reverse;
    m_gradeCurves = other.m_gradeCurves;
    m_drawFamilyConstant = other.m_drawFamilyConstant;
    m_currentlyAnimated = other.m_currentlyAnimated;
}

KwConstant *KwConstantSet::constant(int index) const
{
    if (index < 0 || index >= ConstantCount)
        return nullptr;
    return m_constants[index];
}

KwConstant *KwConstantSet::constant(const QString &name) const
{
    for (int i = 0; i < ConstantCount; ++i) {
        if (name == QLatin1String(constantNames[i]))
            return m_constants[i];
    }
    return nullptr;
}

KwConstant *KwConstantSet::letterConstant(QChar letter) const
{
    // Only a, b, c, d and m are searched, and case counts; k and v give null here although
    // constant() finds them by name.
    for (int i = 0; i < letterConstantCount; ++i) {
        if (letter == QLatin1Char(constantNames[i][0]))
            return m_constants[i];
    }
    return nullptr;
}

bool KwConstantSet::hasConstant(QChar letter) const
{
    return letterConstant(letter) != nullptr;
}

double KwConstantSet::constantValue(QChar letter) const
{
    const KwConstant *c = letterConstant(letter);
    // An unknown letter gives 0, the same as a constant whose value is 0; hasConstant tells the
    // two apart.
    return c ? c->numericValue() : 0.0;
}

bool KwConstantSet::takeReplaceFlag(QChar letter)
{
    KwConstant *c = letterConstant(letter);
    if (!c)
        return false;
    // Reading the flag also sets it again, so a cleared flag is reported as false once and the
    // next call returns true.
    const bool was = c->replaceFlag();
    c->setReplaceFlag(true);
    return was;
}

KwVariable *KwConstantSet::variable(int index) const
{
    if (index < 0 || index >= VariableCount)
        return nullptr;
    return m_variables[index];
}

KwVariable *KwConstantSet::variable(const QString &name) const
{
    for (int i = 0; i < VariableCount; ++i) {
        if (name == QLatin1String(variableNames[i]))
            return m_variables[i];
    }
    return nullptr;
}

int KwConstantSet::animatedConstantIndex() const
{
    // The animated name may also be that of a variable, or empty; both give -1.
    for (int i = 0; i < ConstantCount; ++i) {
        if (m_currentlyAnimated == QLatin1String(constantNames[i]))
            return i;
    }
    return -1;
}

KwConstant *KwConstantSet::animatedConstant() const
{
    const int index = animatedConstantIndex();
    return index < 0 ? nullptr : m_constants[index];
}

void KwConstantSet::stopAnimation()
{
    // Without a running animation the value is left alone, so a name that merely came from a file
    // does not reset its constant.
    if (!m_animating)
        return;
    // The constant is found through the animated name, so callers must clear or change that name
    // after this call, not before. They also reset the running flag, which stays set here.
    if (KwConstant *c = animatedConstant())
        c->setValue(c->savedValue());
    m_timer.stop();
}

void KwConstantSet::startAnimation(const QString &name)
{
    // The previous constant gets its saved value back before the name changes. The counter then
    // starts at 0, which stands for the saved value, so the first forward tick shows one step
    // above it.
    stopAnimation();
    m_currentlyAnimated.clear();
    m_animating = false;
    m_currentlyAnimated = name;
    m_currentAnimateInc = 0;
    m_timer.start(timerInterval());
    m_animating = true;
}

void KwConstantSet::toggleAnimation(const QString &name)
{
    // Choosing the animated name again switches the animation off; another name moves it there.
    // Going from a to b restores a, starts b and ends any family drawing.
    if (name == m_currentlyAnimated) {
        stopAnimation();
        m_currentlyAnimated.clear();
        m_animating = false;
        return;
    }
    startAnimation(name);
    m_drawFamilyConstant = -1;
}

void KwConstantSet::toggleFamily(int index)
{
    // The same index again switches the family off. A new index ends a running animation, with
    // stopAnimation called while the name is still known.
    if (index == m_drawFamilyConstant) {
        m_drawFamilyConstant = -1;
        return;
    }
    m_drawFamilyConstant = index;
    stopAnimation();
    m_currentlyAnimated.clear();
    m_animating = false;
}

void KwConstantSet::setAnimateSpeed(int level)
{
    m_animateSpeed = level;
    // A running timer is restarted to take the new interval at once; an idle one gets it at the
    // next start. Level 1 gives 750 ms and level 8 gives 25 ms.
    if (m_timer.isActive()) {
        m_timer.stop();
        m_timer.start(timerInterval());
    }
}

int KwConstantSet::timerInterval() const
{
    // A level outside the table, as a file may hold, falls back to 250 ms, the interval of level
    // 4.
    if (m_animateSpeed < 1 || m_animateSpeed > 8)
        return 250;
    return speedIntervals[m_animateSpeed - 1];
}

bool KwConstantSet::anyConstantActive() const
{
    // The loop stops before the last constant, so v does not count as active here.
    for (int i = 0; i < ConstantCount - 1; ++i) {
        if (m_constants[i]->isActive())
            return true;
    }
    return false;
}

QString KwConstantSet::rangeText() const
{
    // An unused index is -1, so the larger one picks whichever is in use, and constant(-1) gives
    // null when neither is. With family index 2, saved value 1, step 1 and 10 steps the text is "c
    // [-9 , 11 ] ".
    const int index = std::max(animatedConstantIndex(), m_drawFamilyConstant);
    const KwConstant *c = constant(index);
    if (!c)
        return QCoreApplication::translate("KwConstantSet", "No Constant Selected");
    return c->label() + QStringLiteral(" [") + c->lowText() + QStringLiteral(" , ") + c->highText()
        + QStringLiteral(" ] ");
}

void KwConstantSet::animateTimer()
{
    // The counter moves before it is used. It counts steps from the saved value, or for v the tens
    // of degrees turned.
    const int i = m_currentAnimateReverse ? --m_currentAnimateInc : ++m_currentAnimateInc;
    if (KwConstant *c = animatedConstant()) {
        if (c->label() == QLatin1String("v")) {
            // The counter itself is the value of v. Without reverse it runs 1 to 36 and begins
            // again at 1; with reverse it goes from 36 down to 0 and up again.
            c->setValue(numberToText(i, -1));
            if (i >= revolutionSteps) {
                if (m_reverse) {
                    m_currentAnimateReverse = true;
                } else {
                    m_currentAnimateInc = 0;
                    m_currentAnimateReverse = false;
                }
            } else if (i <= 0) {
                m_currentAnimateReverse = false;
            }
        } else {
            // With 3 steps, saved value 1 and step 1, a run without reverse shows 2, 3, 4, then
            // jumps to -2 and climbs again. The counter is set to -4 at the top, and the next tick
            // raises it to -3. With reverse it turns round at 3 and at -3.
            c->setValue(c->valueAtStep(i));
            const int n = m_numberOfSteps;
            if (i >= n) {
                if (m_reverse) {
                    m_currentAnimateReverse = true;
                } else {
                    // The next tick shows step -N.
                    m_currentAnimateInc = -n - 1;
                    m_currentAnimateReverse = false;
                }
            } else if (i <= -n) {
                m_currentAnimateReverse = false;
            }
        }
    } else if (KwVariable *v = variable(m_currentlyAnimated)) {
        // A variable keeps its own position, so the step counter has no part in its movement.
        v->animateStep(m_reverse);
    }
    // Sent after the value has changed, so a receiver that redraws uses the new one.
    emit animateTick(m_currentlyAnimated);
}

void KwConstantSet::write(QDataStream &stream) const
{
    stream << QStringLiteral("KwConstantSet");
    for (int i = 0; i < letterConstantCount; ++i)
        m_constants[i]->write(stream);
    // The integers are written as qint32 to fix their size in the file, and the order must match
    // read(). k and v are not in this stream.
    stream << qint32(m_currentAnimateInc) << m_currentAnimateReverse << m_familyFactor
           << qint32(m_animateSpeed) << qint32(m_numberOfSteps) << m_reverse << m_gradeCurves
           << qint32(m_drawFamilyConstant) << m_currentlyAnimated;
}

bool KwConstantSet::read(QDataStream &stream, const KwFileVersion &fileVersion)
{
    if (fileVersion.generation < 5)
        return false;
    QString tag;
    stream >> tag;
    for (int i = 0; i < letterConstantCount; ++i)
        readConstant(stream, fileVersion, *m_constants[i]);
    // The settings go into local variables first, so a stream that ends early leaves the old
    // settings whole; constants read before that point keep their new values.
    qint32 inc = 0, speed = 0, steps = 0, family = 0;
    bool reverseNow = false, reverse = false, grade = false;
    double factor = 0.0;
    QString animated;
    stream >> inc >> reverseNow >> factor >> speed >> steps >> reverse >> grade >> family >> animated;
    if (stream.status() != QDataStream::Ok) {
        qWarning("KwConstantSet::read: animation settings end early");
        return true;
    }
    m_currentAnimateInc = inc;
    m_currentAnimateReverse = reverseNow;
    m_familyFactor = factor;
    m_animateSpeed = speed;
    m_numberOfSteps = steps;
    m_reverse = reverse;
    m_gradeCurves = grade;
    m_drawFamilyConstant = family;
    m_currentlyAnimated = animated;
    return true;
}

bool KwConstantSet::readVersion3(QDataStream &stream, const KwFileVersion &fileVersion)
{
    if (fileVersion.generation != 3)
        return false;
    // Version 3 has no tag or animation settings read here. Each record is only stepped over, so
    // the constants keep their values and the stream ends up behind them.
    for (int i = 0; i < letterConstantCount; ++i)
        readConstant(stream, fileVersion, *m_constants[i]);
    return true;
}

bool KwConstantSet::readVersion4(QDataStream &stream, const KwFileVersion &fileVersion)
{
    if (fileVersion.generation != 4)
        return false;
    // Version 4 records do set the step and value of the five constants; k, v and the animation
    // settings stay as they are.
    for (int i = 0; i < letterConstantCount; ++i)
        readConstant(stream, fileVersion, *m_constants[i]);
    return true;
}
