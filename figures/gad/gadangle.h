#pragma once

#include "figures/gad/gadbase.h"

// An angle mark: A and B at the two ends of its arc, C at the middle of the arc, D at
// the vertex. The mark's figure sets the four points whenever its geometry changes.
class GADAngle : public GADBase
{
public:
    GADAngle() : GADBase(Angle) {}

    const KwVector &a() const { return m_a; }
    const KwVector &b() const { return m_b; }
    const KwVector &c() const { return m_c; }
    const KwVector &d() const { return m_d; }
    void setPoints(const KwVector &a, const KwVector &b, const KwVector &c, const KwVector &d);

    // The smallest distance to A, B, C and D (the vertex counts though it is not offered).
    double distance(const KwVector &p) const override;
    // C; the parameter is left alone.
    KwVector nearestPoint(const KwVector &p, KwParameter &parameter, int flag) const override;
    GADBase *clone() const override;
    // All eight coordinates hold the empty value.
    bool isEmpty() const override;
    // A, B and C as "Angle mark" (kind 31).
    void specialPoints(GADAttractedPointArray &points, int complexity) const override;

    void copyValues(const GADAngle &other);

private:
    KwVector m_a;
    KwVector m_b;
    KwVector m_c;
    KwVector m_d;
};
