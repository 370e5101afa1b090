#pragma once

#include "equation/numbertext/kwconstantlookup.h"
#include "foundation/record/kwfilebase.h"

#include <QtCore/QObject>
#include <QtCore/QString>

class KwConstant;
class KwRecord;

// The constants of one graph: a, b, c, d, m, k and v (indexes 0 to 6), owned by the
// set, with the settings of their sliders, families and animation.
class KwConstantSet : public QObject, public KwFileBase, public KwConstantLookup
{
    Q_OBJECT

public:
    enum { ConstantCount = 7 };

    explicit KwConstantSet(QObject *parent = nullptr);
    ~KwConstantSet() override;

    void exchangeValues(KwRecord &record, int mode) override;

    // Index 0 to 6 in the order a, b, c, d, m, k, v; null outside.
    KwConstant *constant(int index) const;
    // The constant named by one letter "a" ... "m", "k" or "v"; null for any other name.
    KwConstant *constant(const QString &name) const;

    bool hasConstant(QChar letter) const override;
    double constantValue(QChar letter) const override;
    bool takeReplaceFlag(QChar letter) override;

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

private:
    // The constants a, b, c, d and m: the ones a letter of an equation can name.
    KwConstant *letterConstant(QChar letter) const;

    KwConstant *m_constants[ConstantCount];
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
