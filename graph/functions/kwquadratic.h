#pragma once

// The parabola a t² + b t + c.
struct KwQuadratic
{
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;

    // The parabola through three points; all zero when two abscissas coincide in a way
    // that leaves it undetermined.
    static KwQuadratic throughPoints(double x1, double y1, double x2, double y2, double x3, double y3)
    {
        KwQuadratic q;
        const double u = x2 - x1;
        const double v = x2 * x2 - x1 * x1;
        const double g = (x3 * x3 - x1 * x1) * u - v * (x3 - x1);
        if (g == 0.0 || u == 0.0)
            return q;
        q.a = ((y3 - y1) * u - (y2 - y1) * (x3 - x1)) / g;
        q.b = (y2 - y1 - q.a * v) / u;
        q.c = y1 - q.a * x1 * x1 - q.b * x1;
        return q;
    }
    double valueAt(double t) const { return a * t * t + b * t + c; }
};
