/*
 * Builds an ellipse from the two ends of one axis and a third point it should pass through. Each
 * creation step goes through placeThreePoints, which sets the points and then has the figure
 * recompute its own geometry.
 */
#include "figures/ellipses/kwfigellipseap.h"

#include "figures/family/kwfamily.h"

#include <cmath>

KwFigEllipseAP::KwFigEllipseAP()
{
    setUp(3, 41, styleRecord());
    setClassName(QStringLiteral("KwFigEllipseAP"));
}

void KwFigEllipseAP::assign(const KwFigEllipseAP &other)
{
    KwFigEllipseBase::assign(other);
}

void KwFigEllipseAP::ModifyCP(int index, GADAttractedPoint point, KwVector target, bool attach,
                              bool fromUpdate)
{
    KwFamily::moveControlPoint(this, index, point, target, attach, fromUpdate);
}

void KwFigEllipseAP::placeThreePoints(KwFigEllipseBase *figure, GADAttractedPoint *point)
{
    // The qualified call skips the virtual override; an unqualified one would come back to this
    // function for this class and recurse without end.
    figure->KwFigure::setCreationPoint(point);
    const KwVector p = point ? point->snapPosition() : KwVector();
    const int k = figure->currentControlPoint();
    if (k < 0 || k > 2)
        return;
    // The steps below edit this copy; the figure gets the points only through setControlPoints,
    // which must precede the geometry update.
    KwControlPointArray cp = figure->controlPoints();
    figure->setChanged(true);
    cp.pointAt(k) = p;
    auto waitingPlace = [&cp]() {
        const KwVector d = cp.pointAt(1) - cp.pointAt(0);
        // For ends (0,0) and (10,0) this gives (5,2), so the preview has a second radius of 2
        // instead of being flat.
        return cp.pointAt(0) + d * 0.5 + KwVector(-0.2 * d.y, 0.2 * d.x);
    };
    if (k == 0) {
        cp.pointAt(1) = p;
        cp.pointAt(2) = p;
    } else if (k == 1) {
        cp.pointAt(2) = waitingPlace();
    } else {
        const KwVector second = cp.pointAt(1);
        if (std::fabs(p.x - second.x) <= 1e-12 && std::fabs(p.y - second.y) <= 1e-12)
            cp.pointAt(2) = waitingPlace();
    }
    figure->setControlPoints(cp);
    figure->UpdateGeometryInfo();
}

void KwFigEllipseAP::setCreationPoint(GADAttractedPoint *point)
{
    placeThreePoints(this, point);
}

bool KwFigEllipseAP::creationClick()
{
    return KwFamily::advanceThreeClicks(this);
}

void KwFigEllipseAP::UpdateGeometryInfo()
{
    if (controlPoints().size() < 3)
        return;
    // The first semi-axis is half the distance between points 0 and 1; the third point is passed
    // relative to the centre.
    const KwVector p0 = mapped(0);
    const KwVector h = (mapped(1) - p0) * 0.5;
    const KwVector centre = p0 + h;
    setFromAxisAndPoint(centre, h, h.length(), mapped(2) - centre);
}
