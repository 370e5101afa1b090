/*
 * Draws and measures a four-cornered rectangle whose corner handling comes from KwFigRectBase.
 * Mapped corners are divided by the scale for painting but stay in page units for the variables
 * and the edge candidates, and the shared rectangle helpers do the work in each case. The two text
 * templates name variables that variableValue resolves.
 */
#include "figures/lines/kwfigrectangle.h"

#include "figures/lines/kwrectangleshared.h"

#include <QtGui/QPainter>

KwFigRectangle::KwFigRectangle()
{
    setType(13);
    setName(QStringLiteral("Rectangle"));
    setVariables(QStringLiteral("$height,$width,$perimeter,$area"));
    controlPointsRef().resize(4);
    setControlPointCount(4);
    setClassName(QStringLiteral("KwFigRectangle"));
}

void KwFigRectangle::assign(const KwFigRectangle &other)
{
    copyFrom(&other);
}

void KwFigRectangle::displayCorners(QPointF corners[4]) const
{
    // A scale that was never set counts as 1 here, which keeps the division below valid. At scale
    // 2 a mapped corner (40, 20) is painted at (20, 10).
    const double scale = controlPoints().usableScale();
    for (int i = 0; i < 4; ++i)
        corners[i] = (mappedCorner(i) * (1.0 / scale)).toQPointF();
}

void KwFigRectangle::drawFill(QPainter *painter, const KwPen &, const QBrush &brush) const
{
    QPointF corners[4];
    displayCorners(corners);
    KwRectangleShared::fill(painter, brush, corners);
}

void KwFigRectangle::drawLine(QPainter *painter, const KwPen &pen, const QBrush &,
                              const KwFigurePage *) const
{
    QPointF corners[4];
    displayCorners(corners);
    KwRectangleShared::drawFrame(painter, pen, corners, *styleRecord(), controlPoints().scale());
}

QString KwFigRectangle::variableValue(const QString &name) const
{
    // Corners 0, 1 and 3 are enough: they give the two sides that meet at corner 0.
    return KwRectangleShared::variableValue(*this, name, mappedCorner(0), mappedCorner(1),
                                            mappedCorner(3));
}

void KwFigRectangle::collectShapeCandidate(GADCandidateList &candidates, int shapeNumber)
{
    const KwVector corners[4] = {mappedCorner(0), mappedCorner(1), mappedCorner(2),
                                 mappedCorner(3)};
    KwRectangleShared::appendEdges(this, corners, candidates, shapeNumber);
}

QString KwFigRectangle::shortTemplate() const
{
    return KwFigure::tr("Rectangle - $width$u by $height$u");
}

QString KwFigRectangle::infoTemplate() const
{
    return KwFigure::tr("Height = $height$u\n\"Width\" = $width$u\nPerimeter = $perimeter$u\n"
                        "Area = $area$su");
}
