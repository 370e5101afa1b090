/*
 * Derives shades and tints from a base colour and reads colours from CSS-like text. Both
 * derivations scale the channels to 0-1, handle greys apart because they have no hue, then find
 * which sixth of the hue circle the base lies in and rebuild red, green and blue from that. The
 * functions share no state, and a fraction out of range or unreadable text gets a fallback value
 * instead of an error.
 */
#include "foundation/colour/kwcolour.h"

#include "foundation/number/kwnumberconversion.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <algorithm>
#include <cmath>

namespace {

int channel255(double value)
{
    // Truncates instead of rounding, so 0.9 gives 229 from 229.5. The conversion to int precedes
    // the clamp, so value must already fit an int once multiplied.
    return std::clamp(int(value * 255), 0, 255);
}

}

QColor shadeColor(const QColor &base, double fraction)
{
    if (fraction < 0 || fraction > 1)
        fraction = 0.5;
    const double r = base.red() / 255.0;
    const double g = base.green() / 255.0;
    const double b = base.blue() / 255.0;
    const double mx = std::max({r, g, b});
    const double mn = std::min({r, g, b});
    // Without this exit a grey would divide by zero in the hue formulas, where mx - mn is the
    // divisor.
    if (mx == 0 || mx == mn) {
        const int grey = channel255(1 - fraction);
        return QColor(grey, grey, grey, base.alpha());
    }

    double hue;
    // Adding 360 when blue exceeds green keeps the hue from going negative, so the sextant stays
    // within 0 to 5.
    if (r == mx)
        hue = (g - b) * 60 / (mx - mn) + (g < b ? 360 : 0);
    else if (g == mx)
        hue = (b - r) * 60 / (mx - mn) + 120;
    else
        hue = (r - g) * 60 / (mx - mn) + 240;

    // For base (200, 100, 50) and fraction 0.5 the hue is 20, v 0.875, p 0.4375 and t about 0.583,
    // giving (223, 148, 111).
    const double s = fraction;
    const double v = 1 - fraction * fraction * fraction;
    const int sextant = int(std::floor(hue / 60));
    const double f = hue / 60 - sextant;
    const double p = v * (1 - s);
    const double q = v * (1 - s * f);
    const double t = v * (1 - s * (1 - f));
    double red = r, green = g, blue = b;
    switch (sextant) {
    case 0: red = v; green = t; blue = p; break;
    case 1: red = q; green = v; blue = p; break;
    case 2: red = p; green = v; blue = t; break;
    case 3: red = p; green = q; blue = v; break;
    case 4: red = t; green = p; blue = v; break;
    case 5: red = v; green = p; blue = q; break;
    default: break;
    }
    return QColor(channel255(red), channel255(green), channel255(blue), base.alpha());
}

QColor shadeColorByLevel(const QColor &base, double level)
{
    return shadeColor(base, std::clamp((level + 5) / 10, 0.2, 0.8));
}

QColor tintColor(const QColor &base, double fraction)
{
    if (fraction < 0 || fraction > 1)
        fraction = 0.9;
    const double r = base.red() / 255.0;
    const double g = base.green() / 255.0;
    const double b = base.blue() / 255.0;
    if (r == g && g == b) {
        const int grey = channel255(fraction);
        return QColor(grey, grey, grey);
    }
    const double mn = std::min({r, g, b});
    const double mx = std::max({r, g, b});
    // h is the hue in sixths of the circle, found from the smallest channel: (200, 150, 0) has
    // blue smallest, so h = 1 - 50 / 200 = 0.75.
    double d, h;
    if (r == mn) {
        d = g - b;
        h = 3 - d / (mx - mn);
    } else if (g == mn) {
        d = b - r;
        h = 5 - d / (mx - mn);
    } else {
        d = r - g;
        h = 1 - d / (mx - mn);
    }
    const int w = int(std::floor(h));
    const double along = w % 2 ? 1 - (h - w) : h - w;
    const int m = channel255((1 - fraction) * along + fraction);
    const int l = channel255(fraction);
    switch (w) {
    // A pure red such as (200, 50, 50) gives h exactly 6, not 0, so both cases share a result.
    case 0:
    case 6: return QColor(255, m, l);
    case 1: return QColor(m, 255, l);
    case 2: return QColor(l, 255, m);
    case 3: return QColor(l, m, 255);
    case 4: return QColor(m, l, 255);
    case 5: return QColor(255, l, m);
    default: return QColor(200, 200, 200);
    }
}

QColor colorFromCssText(const QString &text)
{
    if (QColor::isValidColor(text))
        return QColor(text);
    if (text.startsWith(QLatin1String("rgba"))) {
        QString inner = text;
        inner.remove(QLatin1String("rgba(")).remove(QLatin1Char(')'));
        const QStringList parts = inner.split(QLatin1Char(','));
        if (parts.size() == 4) {
            // Out-of-range parts are clamped: Qt would otherwise give an invalid colour.
            const auto part = [&](int i, double scale) {
                const double value = textToNumber(parts.at(i), false) / scale;
                // NaN has to be caught first, since std::clamp would pass it through.
                return std::isnan(value) ? 0.0 : std::clamp(value, 0.0, 1.0);
            };
            QColor colour;
            colour.setRgbF(part(0, 255), part(1, 255), part(2, 255), part(3, 1));
            return colour;
        }
    }
    return QColor(Qt::black);
}
