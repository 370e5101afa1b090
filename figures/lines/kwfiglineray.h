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
