#pragma once

#include "foundation/widgets/kwcomboitemdata.h"
#include "foundation/widgets/kwfontcontrols.h"
#include "foundation/widgets/kwpencontrols.h"

#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QFont>

class QCheckBox;
class QGroupBox;
class QLayout;
class QLineEdit;
class QPainter;
class QRect;

// The controls the axes, scales, grid and titles pages repeat, with the object names the
// pages give them (the pen and font rows are foundation/widgets'). Loading emits nothing
// the pages listen to; storing writes only what a control holds a usable value for.

// A title: its text, the "Eqn" box and its font.
struct KwPageTitleControls
{
    // The object names of the text, the "Eqn" box and the font controls.
    KwPageTitleControls(const QString &textName, const QString &eqnName, const QString &nameName,
                        const QString &sizeName, const QString &boldName, const QString &italicName,
                        const QString &colorName);

    void load(const QString &text, bool equation, const QFont &font, const QColor &colour);
    void store(QString &text, bool &equation, QFont &font, QColor &colour) const;

    QLineEdit *text;
    QCheckBox *equation;
    KwFontControls font;
};

// A group box with the given object name and caption holding layout.
QGroupBox *pageGroup(const char *name, const QString &caption, QLayout *layout);
QCheckBox *pageCheckBox(const char *name, const QString &caption);

// Typesets an equation source text centred in the rectangle, scaled to 0.9 of what
// fills it and at most 30 points: the previews of the function pages and overlay dialogs.
void paintEquationPreview(QPainter &painter, const QRect &area, const QString &text);
