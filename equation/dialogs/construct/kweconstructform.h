#pragma once

#include <QtCore/QString>
#include <QtWidgets/QSizePolicy>

class QBoxLayout;
class QDialog;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QSpacerItem;
class QWidget;

// The layout conventions every construct dialog shares: boxes with spacing 6 (margins 11
// on the dialog and on group boxes), spacers of 20 x 40 and 40 x 20, narrow line edits,
// large bracket labels and a button box holding only OK.
namespace KwEConstructForm {

// Object name (only when the dialog has none), design size and the translated title.
void setUp(QDialog *dialog, const char *className, const QSize &size, const QString &title);
QBoxLayout *vertical(const char *name, QWidget *on = nullptr);
QBoxLayout *horizontal(const char *name, QWidget *on = nullptr);
QSpacerItem *verticalSpacer();
QSpacerItem *horizontalSpacer();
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
