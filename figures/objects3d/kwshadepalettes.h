#pragma once

#include <QtCore/QVector>
#include <QtGui/QColor>

// The three 11-colour palettes a 3-D object's faces are shaded from, made from one
// colour: five shades (1: white, 2: the colour itself, 3: lighter and darker forms of
// it), the complement and the two triad colours, then white, black and transparent.
class KwShadePalettes
{
public:
    explicit KwShadePalettes(const QColor &colour);
    // Palette k for k from 1 to 3, palette 3 for any other k.
    const QVector<QColor> &palette(int k) const;

private:
    QVector<QColor> m_palettes[3];
};
