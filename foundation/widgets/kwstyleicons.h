#pragma once

#include <QtCore/QSize>
#include <QtCore/Qt>
#include <QtGui/QIcon>

class QComboBox;

// Icons of the style combo boxes, drawn with the same mark painters the figures use, so
// an entry shows exactly what its style number draws.
namespace KwStyleIcons {
enum class LinePlace { Start, Middle, End };

// A short line with arrow style arrowStyle at its start, in its middle or at its end.
QIcon lineMarkIcon(int arrowStyle, LinePlace place, const QSize &size);
// Point style pointStyle in the middle of the icon.
QIcon pointIcon(int pointStyle, const QSize &size);
// A line drawn with the pen style; Qt::NoPen shows the word "None".
QIcon penStyleIcon(Qt::PenStyle style, const QSize &size);
// A framed swatch filled with the brush style.
QIcon brushStyleIcon(Qt::BrushStyle style, const QSize &size);
// An axis line with break glyph breakStyle (0-5) in its gap.
QIcon breakIcon(int breakStyle, const QSize &size);

// Common set-up of the icon combos: icon size scaled from width x height at the reference
// resolution, and a width that fits the icon.
void prepareIconCombo(QComboBox *combo, int width, int height);
// Fills a line-end, line-middle or line-start combo: 22 entries whose item data is the
// arrow style, in the order the lists have always shown them.
void fillLineMarkCombo(QComboBox *combo, LinePlace place);
}
