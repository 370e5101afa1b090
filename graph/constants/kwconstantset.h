#pragma once

#include "equation/numbertext/kwconstantlookup.h"
#include "foundation/record/kwfilebase.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QTimer>

class KwConstant;
class KwFileVersion;
class KwRecord;
class KwVariable;
class QDataStream;

// The constants of one graph: a, b, c, d, m, k and v (indexes 0 to 6) and its variables
// x, y, z, r, t, th and ph (indexes 0 to 6), owned by the set, with the settings of their
// sliders and families and the timer that animates one constant or variable.
class KwConstantSet : public QObject, public KwFileBase, public KwConstantLookup
{
    Q_OBJECT

public:
    enum { ConstantCount = 7, VariableCount = 7 };

    explicit KwConstantSet(QObject *parent = nullptr);
    ~KwConstantSet() override;

    void exchangeValues(KwRecord &record, int mode) override;
    // The values, steps, saved values, flags and labels of other's constants, its
    // variables' values, ranges and display modes, and its family and animation settings,
    // for a set that stands in for other apart from it (a graph painted for another
    // device computes on its own set). The timer stays stopped; nothing is emitted.
    void copyValuesFrom(const KwConstantSet &other);

    // Index 0 to 6 in the order a, b, c, d, m, k, v; null outside.
    KwConstant *constant(int index) const;
    // The constant named by one letter "a" ... "m", "k" or "v"; null for any other name.
    KwConstant *constant(const QString &name) const;

    bool hasConstant(QChar letter) const override;
    double constantValue(QChar letter) const override;
    bool takeReplaceFlag(QChar letter) override;

    // Index 0 to 6 in the order x, y, z, r, t, th, ph; null outside.
    KwVariable *variable(int index) const;
    KwVariable *variable(const QString &name) const;

    // Starts animating the named constant or variable, stopping (and restoring) any
    // other; the step counter starts again at 0.
    void startAnimation(const QString &name);
    // Stops the named animation when it runs, else starts it and drops the family.
    void toggleAnimation(const QString &name);
    // Draws the family of constant index, or stops drawing it; stops any animation.
    void toggleFamily(int index);
    void setAnimateSpeed(int level);
    bool isAnimating() const { return m_animating; }
    bool isTimerActive() const { return m_timer.isActive(); }
    // Milliseconds between animation steps at the speed level (1 slowest, 8 fastest).
    int timerInterval() const;
    // Any of the constants a to k is shown in the controller.
    bool anyConstantActive() const;
    // "b [ -3 , 7 ] " for the animated or family constant; "No Constant Selected".
    QString rangeText() const;

    // Stream form: the tag, the constants a to m, the animation settings.
    void write(QDataStream &stream) const;
    // Readers by the version of the file being read; false (nothing read) for another.
    bool read(QDataStream &stream, const KwFileVersion &fileVersion);
    bool readVersion3(QDataStream &stream, const KwFileVersion &fileVersion);
    bool readVersion4(QDataStream &stream, const KwFileVersion &fileVersion);

    // N: a constant ranges over the steps -N to N.
    int numberOfSteps() const { return m_numberOfSteps; }
    void setNumberOfSteps(int steps) { m_numberOfSteps = steps; }
    double familyFactor() const { return m_familyFactor; }
    void setFamilyFactor(double factor) { m_familyFactor = factor; }
    int animateSpeed() const { return m_animateSpeed; }
    bool reverse() const { return m_reverse; }
    void setReverse(bool reverse) { m_reverse = reverse; }
    bool gradeCurves() const { return m_gradeCurves; }
    void setGradeCurves(bool grade) { m_gradeCurves = grade; }
    // Index of the constant whose family of curves is drawn; -1 for none.
    int drawFamilyConstant() const { return m_drawFamilyConstant; }
    QString animatedConstantName() const { return m_currentlyAnimated; }
    int currentAnimateInc() const { return m_currentAnimateInc; }
    bool currentAnimateReverse() const { return m_currentAnimateReverse; }

signals:
    // After each animation step, with the name of what was animated.
    void animateTick(const QString &name);
    // After a keyed record was read into the set (a drawing loaded over its page): every
    // value may be another.
    void valuesRead();

public slots:
    void animateTimer();
    void updateConstant() {}

private:
    // The animated constant (if a constant is animated) goes back to its saved value;
    // the timer stops.
    void stopAnimation();
    KwConstant *animatedConstant() const;
    int animatedConstantIndex() const;

    // The constants a, b, c, d and m: the ones a letter of an equation can name.
    KwConstant *letterConstant(QChar letter) const;

    KwConstant *m_constants[ConstantCount];
    KwVariable *m_variables[VariableCount];
    QTimer m_timer;
    bool m_animating = false;
    int m_currentAnimateInc = 0;
    bool m_currentAnimateReverse = false;
    double m_familyFactor = 0.5;
    int m_animateSpeed = 4;
    int m_numberOfSteps = 5;
    bool m_reverse = true;
    bool m_gradeCurves = true;
    int m_drawFamilyConstant = -1;
    QString m_currentlyAnimated;
};
