#pragma once

#include <QtCore/QString>

// A position along a geometry description: d1 is the position (each shape defines its
// scale: 0..1 along a line, 0..1 anticlockwise round a circle), ref says which part of
// the description is meant (an edge of a polygon). The figure framework gives it its
// record and stream forms.
class KwParameter
{
public:
    KwParameter() = default;
    KwParameter(double value) : d1(value) {}

    double d1 = 0.0;
    double d2 = 0.0;
    int ref = 0;
    QString parameterstring;
};
