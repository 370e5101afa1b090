/*
 * Takes the hue, saturation and value of the base colour and builds opaque colours from them,
 * first the shades the mode asks for, then six that are added whatever the mode.
 */
#include "foundation/widgets/kwshadelist.h"

#include <algorithm>

QList<QColor> shadeList(const QColor &base, int mode)
{
    int h = 0, s = 0, v = 0;
    base.getHsv(&h, &s, &v);
    QList<QColor> list;
    switch (mode) {
    case 1:
        for (int i = 0; i < 5; ++i)
            list.append(QColor(QStringLiteral("white")));
        break;
    case 2:
        for (int i = 0; i < 5; ++i)
            list.append(QColor::fromHsv(h, s, v, 255));
        break;
    // Value is clamped to 0..255 at both ends. For hue 200, saturation 100, value 200 the
    // saturation/value pairs run 255/130, 224/165, 100/200, 65/215, 30/225.
    case 3:
        list.append(QColor::fromHsv(h, 255, std::max(0, v - 70), 255));
        list.append(QColor::fromHsv(h, int((255 - s) * 0.8 + s), std::max(0, v - 35), 255));
        list.append(QColor::fromHsv(h, s, v, 255));
        list.append(QColor::fromHsv(h, int((s - 30) * 0.5 + 30), std::min(255, v + 15), 255));
        list.append(QColor::fromHsv(h, 30, std::min(255, v + 25), 255));
        break;
    default:
        break;
    }
    // The modulo keeps the hue on the circle: 200 turns to 20, 320 and 80.
    list.append(QColor::fromHsv((h + 180) % 360, s, v, 255));
    list.append(QColor::fromHsv((h + 120) % 360, s, v, 255));
    list.append(QColor::fromHsv((h + 240) % 360, s, v, 255));
    list.append(QColor(QStringLiteral("white")));
    list.append(QColor(QStringLiteral("black")));
    list.append(QColor(QStringLiteral("transparent")));
    return list;
}
