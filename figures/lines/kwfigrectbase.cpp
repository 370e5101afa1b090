/*
 * Gives rectangle-like figures their four-corner frame, along with hit testing, corner dragging
 * and creation from two opposite corners. The control points are the source: UpdateGeometryInfo
 * maps them and copies them into the frame and its edge lines, and drags and creation steps call
 * it after moving corners. Near and extent read that cached frame, so they reflect the corners as
 * of the last refresh.
 */
#include "figures/lines/kwfigrectbase.h"

#include "figures/family/kwfamily.h"

#include "foundation/util/kwdrawutil.h"

#include <cmath>

KwFigRectBase::KwFigRectBase()
{
    setGeometry(&m_Frame);
    setClassName(QStringLiteral("KwFigRectBase"));
}

KwFigRectBase::~KwFigRectBase()
{
    // The frame is a member and goes before the KwFigure part, which must not be left pointing at
    // it.
    setGeometry(nullptr);
}

void KwFigRectBase::assign(const KwFigRectBase &other)
{
    copyFrom(&other);
}

KwVector KwFigRectBase::mappedCorner(int i) const
{
    return i >= 0 && i < controlPoints().size() ? controlPoints().mappedPoint(i) : KwVector();
}

void KwFigRectBase::setFrame(const KwVector &c0, const KwVector &c1, const KwVector &c2,
                             const KwVector &c3)
{
    m_Frame.setCorners(c0, c1, c2, c3);
    const KwVector c[4] = {c0, c1, c2, c3};
    for (int k = 1; k <= 4; ++k) {
        // The remainder closes the loop: edge 4 runs from corner 3 back to corner 0.
        m_Frame.edge(k).setPoints(c[k - 1], c[k % 4]);
        m_Frame.edge(k).update();
    }
}

void KwFigRectBase::UpdateGeometryInfo()
{
    setFrame(mappedCorner(0), mappedCorner(1), mappedCorner(2), mappedCorner(3));
}

QRect KwFigRectBase::frameExtent(const GADRectangle &frame, int mode) const
{
    if (mode == 1)
        return frame.boundingRect(1.0);
    if (mode != 0)
        return QRect();
    // A scale that was never set counts as 1 rather than being divided by.
    const double scale = controlPoints().usableScale();
    return frame.boundingRect(scale);
}

QRect KwFigRectBase::extent(int mode) const
{
    return frameExtent(m_Frame, mode);
}

bool KwFigRectBase::Near(const KwVector &p, double tolerance) const
{
    return KwFamily::isNear(&m_Frame, p, tolerance);
}

void KwFigRectBase::ModifyCP(int index, GADAttractedPoint point, KwVector target, bool attach,
                             bool fromUpdate)
{
    // With fromUpdate set, both the permission check and the attachment at the end are skipped.
    if (!fromUpdate && !mayMoveControlPoint(index, point, target, attach, fromUpdate))
        return;
    setChanged(true);
    for (int i = 0; i < 4; ++i)
        controlPointsRef().pointAt(i);
    controlPointsRef().dragFrameCorner(index, point.snapPosition(), isShiftPressed());
    UpdateGeometryInfo();
    if (!fromUpdate)
        attachControlPoint(index, point, target, attach, fromUpdate);
}

void KwFigRectBase::setCreationPoint(GADAttractedPoint *point)
{
    KwFigure::setCreationPoint(point);
    if (!point)
        return;
    const KwVector p = point->snapPosition();
    setChanged(true);
    if (currentControlPoint() == 0) {
        for (int i = 0; i < 4; ++i)
            setControlPointPosition(i, p);
    } else if (currentControlPoint() == 2) {
        const KwVector c0 = controlPointsRef().pointAt(0);
        if (isShiftPressed()) {
            const double dx = p.x - c0.x;
            const double dy = p.y - c0.y;
            // The shorter drag distance sets the side and each direction is kept: from (0, 0) to
            // (30, -20) the side is 20 and corner 2 lands at (20, -20).
            const double side = std::min(std::fabs(dx), std::fabs(dy));
            const double sx = dx < 0.0 ? -side : side;
            const double sy = dy < 0.0 ? -side : side;
            setControlPointPosition(2, c0 + KwVector(sx, sy));
            setControlPointPosition(1, c0 + KwVector(sx, 0.0));
            setControlPointPosition(3, c0 + KwVector(0.0, sy));
        } else {
            setControlPointPosition(2, p);
            // Corner 1 keeps the y of corner 0 and corner 3 its x, so a new frame starts parallel
            // to the axes.
            setControlPointPosition(1, KwVector(p.x, c0.y));
            setControlPointPosition(3, KwVector(c0.x, p.y));
        }
    }
    UpdateGeometryInfo();
}

bool KwFigRectBase::creationClick()
{
    if (currentControlPoint() == 0) {
        // Creation jumps from corner 0 to corner 2, because corners 1 and 3 follow from those two.
        setCurrentControlPoint(2);
        return false;
    }
    if (currentControlPoint() == 2)
        setCurrentControlPoint(3);
    return true;
}

int KwFigRectBase::complexityCount() const
{
    return 4;
}
