#pragma once

#include <QtCore/QString>

class QColor;
class QEvent;
class QFont;
class QTextCharFormat;
class QTextEdit;

// The formatting steps the text editor panel and the annotation dialog share.
namespace KwTextFormat {

// The size text as a length whose bare numbers are points ("10mm" is about 28.35); false
// for text that reads as no positive size, which leaves the size held.
bool readSize(const QString &text, double *points);
// The increase and decrease ladders: below 12 +1, below 36 +2, below 48 +12, else +24;
// from 72 -24, from 48 -12, from 36 -4, from 14 -2, from 1 -1, below 1 unchanged.
double increasedSize(double points);
double decreasedSize(double points);

// The format merged into the selection, or into the format at the cursor without one; the
// viewport repainted and, with takeFocus, the focus given to the text area.
void merge(QTextEdit *edit, const QTextCharFormat &format, bool takeFocus = true);
// The whole text selected and given the font's family, fractional point size, italic flag
// and weight and the colour; the selection stays.
void applyDefault(QTextEdit *edit, const QFont &font, const QColor &colour);
// The text becomes one selected space in the default format and nothing else, so that
// typing replaces it: no underline (an equation), strike-out or raised run of the text
// edited before carries over.
void clearToDefault(QTextEdit *edit, const QFont &font, const QColor &colour);
// A Shift+Enter key press made a plain Enter: the text is laid out line by line, and a
// break inside a line would be lost, joining the lines.
void takeLineBreakAsNewLine(QEvent *event);
// As clearToDefault, for a text the user has just emptied: the space comes in one step
// with the edit that emptied it, so that undo brings back what was taken away.
void refillEmptied(QTextEdit *edit, const QFont &font, const QColor &colour);

}
