#pragma once

#include "foundation/seams/kwdialogs.h"

#include <QtCore/QString>
#include <QtWidgets/QDialog>

class KwConstantSet;
class KwFunction5;
class KwGraphScene;
class KwPen;
class KwPenControls;
class QComboBox;
class QLineEdit;
class QPainter;
class QRect;

// What the overlay properties dialogs share.

// The widget with its object name, as the form names it.
template <typename W>
W *namedWidget(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// The window a dialog opened for the graph sits over: the graph itself when it is shown,
// else (a graph inside a drawing figure) the active window.
QWidget *overlayDialogParent(KwGraphScene *graph);

// Runs the dialog modally through the dialog seam on the live overlay. When it is not
// accepted the overlay becomes again a copy of what it was before (every stored field,
// through the kind's assign), so Cancel changes nothing, whatever the dialog wrote into
// it meanwhile.
template <typename T>
bool runOnOverlay(QDialog &dialog, T *overlay)
{
    T before;
    before.assign(*overlay);
    if (KwDialogs::instance()->exec(&dialog) == QDialog::Accepted)
        return true;
    overlay->assign(before);
    return false;
}

// Whether the overlays read the text as a number: digits with one point, a fraction,
// the factors pi and e and the constants' letters; an empty text is none.
bool readableNumberText(const QString &text, const KwConstantSet *constants);
// The field's text when it is a readable number text; otherwise the text held.
QString storedNumberText(const QLineEdit *field, const QString &held, const KwConstantSet *constants);
// Marks field as a number field (KwNumberField) that takes what storedNumberText takes,
// with the graph's constants at the time of asking.
void markOverlayNumber(QLineEdit *field, const QString &name, const KwGraphScene *graph);

// The pen's width text as typed when it reads as a length (points by default) that a
// stored pen keeps; otherwise the width held stays. Colour and style as the controls
// show them (the style held without a current style item).
KwPen penWithWidthText(const KwPenControls &controls, const KwPen &held);
// As penWithWidthText, the width set in points.
KwPen penWithPoints(const KwPenControls &controls, const KwPen &held);

// Whether the function record is offered to a tangent or an integral: it has a list
// text and is a plotted function of x (not solved for x, not polar, not invalid).
bool offeredForOverlays(const KwFunction5 &function);
// The text a function list shows for the record: its stripped text, else the text as
// entered.
QString overlayListText(const KwFunction5 &function);
// Appends one item per offered record of the graph, in record order: the list text,
// with the record's index as user-role data.
void addOfferedFunctions(QComboBox *combo, const KwGraphScene *graph);

// A list text without a leading "y =" or "f(x) =" (spaces and case aside): the part
// after the first "=" with the spaces after it skipped; any other text whole.
QString previewFunctionText(const QString &listText);

