#include "figures/family/kwvariableframe.h"

#include "figures/framework/kwfigure.h"
#include "figures/framework/kwunitvariable.h"

KwVariableFrame::KwVariableFrame(const KwFigure &figure) : m_figure(figure)
{
}

KwVector KwVariableFrame::point(int i) const
{
    if (i < 0 || i >= m_figure.m_CP.size())
        return KwVector();
    return m_figure.m_CP.mappedPoint(i);
}

QString KwVariableFrame::otherText(const QString &name)
{
    return unitVariableText(name);
}
