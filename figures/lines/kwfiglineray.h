#pragma once

#include "figures/lines/kwfigline.h"

// A segment from point 0 with a direction handle (point 1); the far end (point 2) stays
// on the line through 0 and 1 at its distance from point 0.
class KwFigLineRay : public KwFigLine
{
    Q_OBJECT

public:
    KwFigLineRay();

    void setAngle(const QString &text) override;
    QColor controlPointColor(int index) const override;
    KwVector oppositePoint(int i) const override;
    void ModifyCP(int index, GADAttractedPoint point, KwVector target, bool attach,
                  bool fromUpdate) override;
    void setCreationPoint(GADAttractedPoint *point) override;
    bool creationClick() override;

protected:
    Measures measures() const override;
    void drawnEnds(KwVector &first, KwVector &second) const override;
    void lengthPoints(int &fixed, int &moving) const override;
};

namespace KwLineRules {
// The foot of the perpendicular from p on the line through a and b (a horizontal line
// through a when they coincide).
KwVector footOnLine(const KwVector &a, const KwVector &b, const KwVector &p);
// Where a far point at distance r from p0 goes when the direction handle moved: along
// p1 - p0 (a zero direction taken as (0.1, 0)), on the side of the old far point.
KwVector keepFarPoint(const KwVector &p0, const KwVector &p1, const KwVector &oldFar, double r);
// A far point turned with the line to angle theta (radians) about p0, kept on its side.
KwVector turnFarPoint(const KwVector &p0, const KwVector &p1Before, const KwVector &far,
                      double theta);
}
