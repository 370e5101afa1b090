/*
 * Gives measurement variables their control points and unit texts, reading the points through a
 * reference to the figure, which must outlive the frame.
 */
#include "figures/family/kwvariableframe.h"

#include "figures/framework/kwfigure.h"
#include "figures/framework/kwunitvariable.h"

KwVariableFrame::KwVariableFrame(const KwFigure &figure) : m_figure(figure)
{
}

KwVector KwVariableFrame::point(int i) const
{
    if (i < 0 || i >= m_figure.controlPoints().size())
        return KwVector();
    return m_figure.controlPoints().mappedPoint(i);
}

QString KwVariableFrame::otherText(const QString &name)
{
    return unitVariableText(name);
}
