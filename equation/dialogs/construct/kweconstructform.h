#pragma once

#include "equation/dialogs/kwedialogform.h"

#include <QtCore/QString>
#include <QtWidgets/QSizePolicy>

class QBoxLayout;
class QDialog;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QSpacerItem;
class QWidget;

// The conventions every construct dialog shares beyond the boxes and spacers of
// KwEDialogForm: narrow line edits, large bracket labels and a button box holding only OK.
namespace KwEConstructForm {

// Object name (only when the dialog has none), design size and the translated title.
void setUp(QDialog *dialog, const char *className, const QSize &size, const QString &title);
// maxWidth 0 leaves the width free; a narrow edit is 50 wide.
QLineEdit *lineEdit(QWidget *parent, const char *name, int maxWidth = 0,
                    QSizePolicy::Policy horizontal = QSizePolicy::Expanding,
                    QSizePolicy::Policy vertical = QSizePolicy::Fixed);
// A bracket or symbol in the application font family (or the given one) at points.
QLabel *symbolLabel(QWidget *parent, const char *name, const QString &text, int points,
                    const QString &family = QString());
// OK only; accepted() reaches the dialog's accept(). There is no Cancel: closing the
// window rejects.
QDialogButtonBox *okButtonBox(QDialog *dialog);

constexpr int narrow = 50;

}
