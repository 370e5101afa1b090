/*
 * Maintains a filled frame whose corners shift together under rotation, and answers hit tests and
 * extents from that frame. UpdateGeometryInfo copies the mapped corners into it, so it has to run
 * after the corners change and before extent or Near is asked. paintBounds works from the raw
 * corners instead and needs no such refresh.
 */
#include "figures/lines/kwfignorotaterectbase.h"

#include "figures/family/kwfamily.h"

#include "foundation/units/kwlength.h"

#include <cmath>

KwFigNoRotateRectBase::KwFigNoRotateRectBase()
{
    setGeometry(&m_FilledFrame);
    setDependenciesEnabled(false);
    setAttractionLimit(1);
    setClassName(QStringLiteral("KwFigNoRotateRectBase"));
}

KwFigNoRotateRectBase::~KwFigNoRotateRectBase()
{
    // The member frame is destroyed before the base class, so the pointer to it is withdrawn
    // first.
    setGeometry(nullptr);
}

void KwFigNoRotateRectBase::assign(const KwFigNoRotateRectBase &other)
{
    copyFrom(&other);
}

void KwFigNoRotateRectBase::rotateControlPoints(double angle, KwVector pivot, double, bool)
{
    for (int i = 0; i < 4; ++i)
        controlPointsRef().pointAt(i);
    const KwVector m0 = controlPoints().mappedPoint(0);
    const KwVector m2 = controlPoints().mappedPoint(2);
    // The midpoint of the diagonal is the centre: corners (0, 0) and (20, 10) give (10, 5).
    const KwVector c = m0 + (m2 - m0) * 0.5;
    setChanged(true);
    controlPointsRef().shiftByTurnedCentre(4, c, angle, pivot);
}

QRect KwFigNoRotateRectBase::extent(int mode) const
{
    return frameExtent(m_FilledFrame, mode);
}

bool KwFigNoRotateRectBase::Near(const KwVector &p, double tolerance) const
{
    return KwFamily::isNear(&m_FilledFrame, p, tolerance);
}

void KwFigNoRotateRectBase::UpdateGeometryInfo()
{
    m_FilledFrame.setCorners(mappedCorner(0), mappedCorner(1), mappedCorner(2), mappedCorner(3));
}

KwVector KwFigNoRotateRectBase::oppositePoint(int i) const
{
    const int j = 3 - i;
    return j >= 0 && j < controlPoints().size() ? controlPoints().position(j) : KwVector();
}

bool KwFigNoRotateRectBase::controlPointsUnlocked() const
{
    return false;
}

QRect KwFigNoRotateRectBase::paintBounds() const
{
    auto raw = [this](int i) {
        return i < controlPoints().size() ? controlPoints().position(i) : KwVector();
    };
    GADRectangle frame(raw(0), raw(1), raw(2), raw(3));
    if (editData()) {
        KwLength width;
        width.setText(editData()->lineThickness());
        // Half the width is cut to a whole number, so a width of 5 passes 2 to inflate.
        const int half = int(width.value() / 2.0);
        frame.inflate(half, half);
    }
    return frame.boundingRect(1.0);
}
