/*
 * Holds the segment description that straight-line figures share and registers it as the figure's
 * geometry, so hit testing and special points work on whatever ends a subclass last stored there.
 * Moving and placing points is passed on to KwFamily.
 */
#include "figures/lines/kwfiglinebase.h"

#include "figures/family/kwfamily.h"
#include "foundation/geometry/kwpixel.h"

#include <cmath>

KwFigLineBase::KwFigLineBase()
{
    setGeometry(&m_Line);
    setName(QStringLiteral("Line"));
    setVariables(QStringLiteral("$start,$stop,$length,$angle,$mid"));
    setClassName(QStringLiteral("KwFigLineBase"));
}

KwFigLineBase::~KwFigLineBase()
{
    // m_Line is destroyed before the KwFigure part, so the pointer to it is withdrawn while the
    // segment still exists.
    setGeometry(nullptr);
}

void KwFigLineBase::assign(const KwFigLineBase &other)
{
    copyFrom(&other);
}

QString KwFigLineBase::variableName(int index) const
{
    // The order matches the list given to setVariables, and the length matches variableCount(); a
    // new name has to go into all three.
    static const char *const names[] = {"$start", "$stop", "$length", "$angle", "$mid"};
    if (index < 0 || index >= int(sizeof names / sizeof names[0]))
        return QString();
    return QString::fromLatin1(names[index]);
}

QRect KwFigLineBase::extent(int) const
{
    if (controlPoints().size() < 2)
        return QRect();
    return extentBetween(controlPoints().position(0), controlPoints().position(1));
}

QRect KwFigLineBase::extentBetween(const KwVector &a, const KwVector &b)
{
    return QRect(wholePixel(std::min(a.x, b.x)), wholePixel(std::min(a.y, b.y)),
                 wholePixel(std::fabs(a.x - b.x)), wholePixel(std::fabs(a.y - b.y)));
}

bool KwFigLineBase::Near(const KwVector &p, double tolerance) const
{
    return KwFamily::isNear(geometry(), p, tolerance);
}

void KwFigLineBase::ModifyCP(int index, GADAttractedPoint point, KwVector target, bool attach,
                             bool fromUpdate)
{
    KwFamily::moveControlPoint(this, index, point, target, attach, fromUpdate);
}

void KwFigLineBase::setCreationPoint(GADAttractedPoint *point)
{
    KwFamily::placeTwoPoints(this, point);
}

bool KwFigLineBase::creationClick()
{
    const int placed = currentControlPoint();
    setCurrentControlPoint(placed + 1);
    return placed == 1;
}

void KwFigLineBase::collectSegmentPoints(GADAttractedPointArray &points, int complexity)
{
    GADAttractedPointArray &special = specialPointCache();
    special.clear();
    m_Line.specialPoints(special, complexity);
    // Relies on the first two special points being the ends, in the order of control points 0 and
    // 1. The halving is an integer division, so kind 8 becomes 4.
    for (int i = 0; i < 2 && i < special.size() && i < controlPoints().size(); ++i) {
        if (controlPoints().at(i).dependency().parentID1() != -1)
            special[i].setKind(special[i].kind() / 2);
    }
    for (int i = 0; i < special.size(); ++i) {
        GADAttractedPoint &point = special[i];
        point.setFigure1(this);
        // The figure's id and the index in this list identify the point for anything that is later
        // hung on it, so the order of the list matters.
        point.editDependency().setParentID1(int(uniqueId()));
        point.editDependency().setPointID(i);
        points.append(point);
    }
}
