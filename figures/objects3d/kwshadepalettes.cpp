/*
 * Builds three palettes from one base colour in the constructor, each with five shades followed by
 * the same six-colour tail, and hands them out by draw style.
 */
#include "figures/objects3d/kwshadepalettes.h"

#include <algorithm>

namespace {

// Value and saturation factors of the five shades of the shaded palette, lightest first.
constexpr double shadeShadeValue[5] = {1.0, 0.88, 0.76, 0.64, 0.52};
constexpr double shadeShadeSaturation[5] = {0.55, 0.7, 0.85, 1.0, 1.0};

} // namespace

KwShadePalettes::KwShadePalettes(const QColor &colour)
{
    const QColor hsv = colour.toHsv();
    // Qt gives a grey colour the hue -1, which is raised to 0 here.
    const int h = std::max(0, hsv.hsvHue());
    const int s = hsv.hsvSaturation();
    const int v = hsv.value();
    QVector<QColor> tail;
    // Hue 200 gives 20, 320 and 80.
    for (int turn : {180, 120, 240})
        tail.append(QColor::fromHsv((h + turn) % 360, s, v));
    tail << QColor(Qt::white) << QColor(Qt::black) << QColor(Qt::transparent);

    QColor opaque = colour;
    opaque.setAlpha(255);
    for (int i = 0; i < 5; ++i) {
        m_palettes[0].append(QColor(Qt::white));
        m_palettes[1].append(opaque);
        // A grey colour keeps no saturation to scale.
        const int shadeS = std::clamp(int(s * shadeShadeSaturation[i] + 0.5), 0, 255);
        // A value below 60 counts as 60, so black still gives distinct shades, from 60 down to 31.
        const int shadeV = std::clamp(int(std::max(v, 60) * shadeShadeValue[i] + 0.5), 0, 255);
        m_palettes[2].append(QColor::fromHsv(h, shadeS, shadeV));
    }
    for (QVector<QColor> &palette : m_palettes)
        palette += tail;
}

// Draw style 0 therefore gets the third palette.
const QVector<QColor> &KwShadePalettes::palette(int k) const
{
    return k >= 1 && k <= 3 ? m_palettes[k - 1] : m_palettes[2];
}
