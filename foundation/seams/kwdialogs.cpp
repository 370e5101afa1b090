/*
 * Shows the programs' dialogs through virtual methods that an installed replacement can override.
 * The static shorthands call message() on whatever instance() returns, so a replacement receives
 * them too. message() and exec() run their dialog through runModal(), which afterwards gives
 * activation back to a window; the file and colour choosers call Qt's static functions directly,
 * without that step.
 */
#include "foundation/seams/kwdialogs.h"

#include <QtCore/QPointer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QDialog>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QMessageBox>

namespace {
// Not owned, so whoever installs the object must keep it alive until another one or nullptr takes
// its place.
KwDialogs *s_override = nullptr;

// Runs a modal dialog and gives the keyboard back to the window that had it: where no
// window manager hands it back when the dialog goes (a kiosk session, a virtual display),
// the keys typed next, Ctrl+Z among them, would reach no window.
template <typename Run>
int runModal(QDialog *dialog, Run &&run)
{
    // The event loop inside run() may delete this window; the QPointer then turns null and no
    // activation is attempted.
    QPointer<QWidget> before = QApplication::activeWindow();
    const int result = run();
    // The parent's window takes precedence over the one active before. The dialog is read again
    // here, so it must still exist once run() has returned.
    QWidget *owner = dialog && dialog->parentWidget() ? dialog->parentWidget()->window() : before.data();
    // While another modal dialog is still open, as after a nested message, activation stays with
    // that dialog.
    if (owner && owner != dialog && owner->isVisible() && !QApplication::activeModalWidget())
        owner->activateWindow();
    return result;
}
} // namespace

KwDialogs::~KwDialogs() = default;

KwDialogs *KwDialogs::instance()
{
    static KwDialogs real;
    return s_override ? s_override : &real;
}

void KwDialogs::setInstance(KwDialogs *dialogs)
{
    s_override = dialogs;
}

int KwDialogs::message(QWidget *parent, Icon icon, const QString &title, const QString &text,
                       int buttons, int defaultButton)
{
    // The enum value is the index, so the order must match Icon: Critical is 2 and picks the third
    // entry.
    static const QMessageBox::Icon icons[] = {QMessageBox::Information, QMessageBox::Warning,
                                              QMessageBox::Critical, QMessageBox::Question};
    QMessageBox box(icons[static_cast<int>(icon)], title, text,
                    QMessageBox::StandardButtons(buttons), parent);
    box.setDefaultButton(QMessageBox::StandardButton(defaultButton));
    // Messages name files and carry texts from outside; none is meant as HTML, and rich
    // text would load the pictures it names.
    box.setTextFormat(Qt::PlainText);
    return runModal(&box, [&box] { return box.exec(); });
}

QString KwDialogs::openFileName(QWidget *parent, const QString &caption, const QString &dir,
                                const QString &filter, QString *selectedFilter)
{
    return QFileDialog::getOpenFileName(parent, caption, dir, filter, selectedFilter);
}

QString KwDialogs::saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                const QString &filter, QString *selectedFilter)
{
    return QFileDialog::getSaveFileName(parent, caption, dir, filter, selectedFilter);
}

QString KwDialogs::existingDirectory(QWidget *parent, const QString &caption, const QString &dir)
{
    return QFileDialog::getExistingDirectory(parent, caption, dir);
}

QColor KwDialogs::color(const QColor &initial, QWidget *parent, const QString &title, bool showAlpha)
{
    QColorDialog::ColorDialogOptions options = QColorDialog::DontUseNativeDialog;
    if (showAlpha)
        options |= QColorDialog::ShowAlphaChannel;
    return QColorDialog::getColor(initial, parent, title, options);
}

int KwDialogs::exec(QDialog *dialog)
{
    return runModal(dialog, [dialog] { return dialog->exec(); });
}

void KwDialogs::beep()
{
    QApplication::beep();
}

void KwDialogs::information(QWidget *parent, const QString &title, const QString &text)
{
    instance()->message(parent, Icon::Information, title, text, QMessageBox::Ok, QMessageBox::Ok);
}

void KwDialogs::warning(QWidget *parent, const QString &title, const QString &text)
{
    instance()->message(parent, Icon::Warning, title, text, QMessageBox::Ok, QMessageBox::Ok);
}

bool KwDialogs::question(QWidget *parent, const QString &title, const QString &text)
{
    // Any answer but Yes counts as a refusal. Yes is also the default button, so pressing Enter
    // accepts.
    return instance()->message(parent, Icon::Question, title, text, QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::Yes) == QMessageBox::Yes;
}
