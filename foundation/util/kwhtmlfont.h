#pragma once

class QColor;
class QFont;
class QString;

// Rewrites the rich-text html of an editor to a chosen font: every quoted font-family
// value becomes the font's family, every font-size value in points its point size, and
// with setColour every colour that follows a font-size its colour. Values longer than 32
// characters are left as they are.
QString applyFontToHtml(const QString &html, const QFont &font, const QColor &colour,
                        bool setColour);
