#pragma once

#include "equation/layout/kwelayoutrules.h"
#include "equation/tokens/kweextent.h"

#include <QtCore/QRectF>
#include <QtCore/QString>

class KwEOptions;
class KwEquationEngine;
class QFont;
class QPainter;

// A cancel stroke being collected over struck-out tokens during one engine draw.
struct KwEStrikeState
{
    bool open = false;
    QRectF rect = QRectF(-1, -1, -1, -1);
};

namespace KwEDraw {

// Draws the bracket text around content of the given extent, its baseline at y, as a
// stack of pieces; false (nothing drawn) when the content is short enough for the
// plain glyph, which the caller then draws itself.
bool drawTallBracket(QPainter *painter, int x, int y, const QFont &font, const QString &text,
                     const KwEExtent &content);
// The radical sign for content of the given size with its bottom at y; returns the
// width the sign takes before the content.
int drawRadical(QPainter *painter, int x, int y, int contentWidth, int contentHeight);
// Bars, arrows, dots, hats and arcs over (or, for a vector letter, under) content whose
// baseline is at y.
void drawDecoration(QPainter *painter, int x, int y, KwELayout::Decoration decoration,
                    int contentWidth,
                    int contentHeight, int contentDescent, bool descender,
                    const KwEOptions &options);
// What painter can show, in its logical coordinates, into band; false where nothing bounds
// it (a picture or an SVG file without a clip).
bool visibleBand(QPainter *painter, QRectF &band);
// Sets the painter font's point size, in steps of 0.25, so that its ascent is target.
void fitFontAscent(QPainter *painter, int target);
// Draws the engine's equation rotated by angle degrees about the anchor (x, y); flags
// 1 and 2 put its left or right edge, 0x40 and 0x20 its top or bottom edge, 0x10 its
// top one descent above, on the anchor; no flags centre it.
void drawEquationRotated(QPainter *painter, int x, int y, int flags, KwEquationEngine &engine,
                         KwEOptions &options, double angle);

}
