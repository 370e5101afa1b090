#pragma once

#include <QtCore/QString>

class QColor;
class QFont;

// What the annotation does with a scratch rich-text editor: plain or stored text turned
// into the editor's HTML with a font and colour applied to all of it. The documents
// resolve images only from data: and qrc: addresses.
namespace KwScratchText {

// The text as plain text, all of it in the font's family, fractional point size, italic
// flag and weight and in the colour; *blocks receives the paragraph count.
QString fromPlainText(const QString &text, const QFont &font, const QColor &colour, int *blocks);

// The text read as rich or plain text as Qt's detection takes it, all of it in the whole
// font (and the colour when it is valid).
QString fromText(const QString &text, const QFont &font, const QColor &colour);

// html with the family of font, its point size when applySize, and colour when
// applyColour, given to all of it.
QString withFont(const QString &html, const QFont &font, const QColor &colour, bool applySize,
                 bool applyColour);

}
