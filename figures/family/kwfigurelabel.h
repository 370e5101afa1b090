#pragma once

#include <QtCore/QSize>
#include <QtCore/QSizeF>
#include <QtCore/QString>

class QColor;
class QFont;
class QPainter;

// The short label of a marked point or an angle mark, centred on (x, y) and turned by
// angle degrees as QPainter::rotate turns (clockwise on the page): mode 0 plain text,
// 1 the text as an equation, 2 text whose plain words are quoted for the equation
// engine. Returns the label's unturned size; other modes and the empty text draw
// nothing. Callers decide where a backquote stands for a degree sign.
QSize drawFigureLabel(QPainter *painter, int x, int y, const QString &text, int mode,
                      const QFont &font, const QColor &colour, double angle);

// The unturned size drawFigureLabel gives the label on the screen (at its logical
// resolution), measured without a painter of the caller's; empty for other modes and
// the empty text.
QSizeF figureLabelSize(const QString &text, int mode, const QFont &font);
