#pragma once

#include "figures/lines/kwfigline.h"

// A line through two points (0 and 1) drawn between two further handles (2 and 3) that
// stay on it.
class KwFigLineExtended : public KwFigLine
{
    Q_OBJECT

public:
    KwFigLineExtended();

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
