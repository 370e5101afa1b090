#pragma once

#include "figures/framework/kwmeasurementformat.h"

#include "foundation/geometry/kwvector.h"

#include <QtCore/QString>

class KwFigure;

// The frame in which every family evaluates its measurement variables: the name is
// compared in lower case, control points are taken through the group rectangle, and
// texts are written in the user's unit ("Measurement/Length") with the locale's
// separators. A family's variableValue builds one, answers its own names and hands
// every other name to otherText. Built per evaluation: it reads the settings.
class KwVariableFrame
{
public:
    explicit KwVariableFrame(const KwFigure &figure);

    static QString key(const QString &name) { return name.toLower(); }

    // Control point i mapped through the group rectangle (raw while there is none); the
    // origin for a point the array does not hold.
    KwVector point(int i) const;

    // "(x,y)" in the unit, 2 decimals each.
    QString pointText(const KwVector &p) const { return m_format.pointText(p); }
    // A length in page units, without the unit suffix; -1 decimals: the unit's default.
    QString lengthText(double pageUnits, int decimals = -1) const
    {
        return m_format.lengthText(pageUnits, decimals);
    }
    // An area in square page units as square units: multiplied by the coordinate factor
    // once and divided by the unit once more when written as a length.
    QString areaText(double squarePageUnits, int decimals = -1) const
    {
        return m_format.lengthText(squarePageUnits * m_format.factor(), decimals);
    }
    // Degrees with the degree sign; 2 decimals unless told (-1: 6).
    static QString angleText(double radians, int decimals = 2)
    {
        return KwMeasurementFormat::angleText(radians, decimals);
    }
    // Page units to the unit: 0.001 for centimetres.
    double factor() const { return m_format.factor(); }

    // "$u", "$su", "$cu"; empty for any other name.
    static QString otherText(const QString &name);

private:
    const KwFigure &m_figure;
    KwMeasurementFormat m_format;
};
