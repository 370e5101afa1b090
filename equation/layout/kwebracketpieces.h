#pragma once

#include <QtCore/QString>

class QFont;

// The pieces tall brackets and the integral sign are stacked from, as codes of the
// Adobe Symbol encoding (the codes the "Symbol" font addresses them by).
struct KwEBracketPieces
{
    int bottom = 0;
    int middle = 0;
    int extension = 0;
    int top = 0;
    int minimumCount = 2; // braces need their middle piece
};

namespace KwEBrackets {

// Pieces of a bracket text: "(", ")", "[", "]", "{", "}", "[|", "|]", the bar texts
// "|", "|[", "]|", and any text starting with the integral code 242. False for others.
bool pieces(const QString &text, KwEBracketPieces &out);
// True for a text that starts with the integral code 242.
bool isIntegral(const QString &text);
// True when the font (resolved through substitution) addresses its glyphs by the
// Symbol encoding, that is, it has a Microsoft symbol character map.
bool isSymbolEncoded(const QFont &font);
// Text of one Symbol code in the given "Symbol" font: the code itself when the font is
// symbol encoded, otherwise the Unicode character for the same glyph (bracket pieces
// U+239B-U+23AD, integral U+2320, U+23AE, U+2321, the integral sign U+222B).
QString glyphText(const QFont &font, int code);
// The same for every character of a text (characters without a mapping stay).
QString glyphText(const QFont &font, const QString &text);
// The "Symbol" face of the token font, bold: plain brackets are measured and drawn in it.
QFont symbolFont(const QFont &font);
// The face the pieces are drawn in: the Symbol face itself, unless it has neither
// symbol-encoded glyphs nor the Unicode pieces; then its "Cambria Math" face.
QFont pieceFont(const QFont &symbolFace);
// Unicode character for a Symbol code, or 0 when there is none in the map.
int unicodeForSymbolCode(int code);

}
