#include "figures/ellipses/kwfigellipsefp.h"

#include "figures/ellipses/kwfigellipseap.h"
#include "figures/family/kwfamily.h"

#include <algorithm>
#include <cmath>

KwFigEllipseFP::KwFigEllipseFP()
{
    setUp(3, 42);
    setClassName(QStringLiteral("KwFigEllipseFP"));
}

void KwFigEllipseFP::assign(const KwFigEllipseFP &other)
{
    KwFigEllipseBase::assign(other);
}

void KwFigEllipseFP::ModifyCP(int index, GADAttractedPoint point, KwVector target, bool attach,
                              bool fromUpdate)
{
    KwFamily::moveControlPoint(this, index, point, target, attach, fromUpdate);
}

void KwFigEllipseFP::setCreationPoint(GADAttractedPoint *point)
{
    KwFigEllipseAP::placeThreePoints(this, point);
}

bool KwFigEllipseFP::creationClick()
{
    return KwFamily::advanceThreeClicks(this);
}

void KwFigEllipseFP::UpdateGeometryInfo()
{
    if (controlPoints().size() < 3)
        return;
    const KwVector p0 = mapped(0);
    const KwVector p1 = mapped(1);
    const KwVector p2 = mapped(2);
    const KwVector centre = p0 + (p1 - p0) * 0.5;
    const double radius1 = ((p2 - p0).length() + (p2 - p1).length()) / 2.0;
    // The foci fix the second radius with the first: b^2 = a^2 - c^2. (Found from the
    // point's eccentric angle instead it falls to 0 with the point on the axis line and
    // comes out short near the axis ends.)
    const double c = (p1 - p0).length() / 2.0;
    const double radius2 = std::sqrt(std::max(0.0, radius1 * radius1 - c * c));
    KwVector direction = p1 - p0;
    direction.normalize();
    setEllipse(centre, radius1, radius2, direction);
}
