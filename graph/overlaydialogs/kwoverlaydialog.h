#pragma once

#include "foundation/seams/kwdialogs.h"

#include <QtCore/QString>
#include <QtWidgets/QDialog>

class KwConstantSet;
class KwGraphWidget;
class KwPen;
class KwPagePenControls;
class QComboBox;
class QLineEdit;

// What the overlay properties dialogs share.

// The window a dialog opened for the graph sits over: the graph itself when it is shown,
// else (a graph inside a drawing figure) the active window.
QWidget *overlayDialogParent(KwGraphWidget *graph);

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

// The field's text when the overlay can read it as a number (constants and pi allowed);
// otherwise the text held stays.
void storeNumberText(const QLineEdit *field, QString &text, const KwConstantSet *constants);

// The combo's item whose user-role data is value, or no current item.
void selectItemData(QComboBox *combo, int value);
// The current item's user-role data; held without a current item or data.
void storeItemData(const QComboBox *combo, int &held);

// The pen's width text as typed when it reads as a length (points by default) that a
// stored pen keeps; otherwise the width held stays. Colour and style as the controls
// show them (the style held without a current style item).
void storePenWidthText(const KwPagePenControls &controls, KwPen &pen);
// As storePenWidthText, the width set in points.
void storePenPoints(const KwPagePenControls &controls, KwPen &pen);
