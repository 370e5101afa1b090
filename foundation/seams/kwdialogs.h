#pragma once

#include <QtCore/QString>
#include <QtGui/QColor>

class QWidget;
class QDialog;

// Every message box, file dialog, colour dialog, modal run of a dialog and beep goes
// through KwDialogs::instance(), so tests can install an instance that answers
// without a person. The default instance shows the real Qt dialogs (Qt's own colour
// dialog, never the native one).
class KwDialogs
{
public:
    enum class Icon { Information, Warning, Critical, Question };
    // Button values are those of QMessageBox::StandardButton.
    virtual ~KwDialogs();

    static KwDialogs *instance();
    // Installs a replacement (not owned); nullptr restores the real dialogs.
    static void setInstance(KwDialogs *dialogs);

    virtual int message(QWidget *parent, Icon icon, const QString &title, const QString &text,
                        int buttons, int defaultButton);
    virtual QString openFileName(QWidget *parent, const QString &caption, const QString &dir,
                                 const QString &filter, QString *selectedFilter = nullptr);
    virtual QString saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                 const QString &filter, QString *selectedFilter = nullptr);
    virtual QString existingDirectory(QWidget *parent, const QString &caption, const QString &dir);
    // Returns an invalid colour when the user cancels.
    virtual QColor color(const QColor &initial, QWidget *parent, const QString &title, bool showAlpha);
    // Runs a dialog modally; returns QDialog::Accepted or QDialog::Rejected.
    virtual int exec(QDialog *dialog);
    // The system's alert sound (QApplication::beep).
    virtual void beep();

    // Shorthands over message().
    static void information(QWidget *parent, const QString &title, const QString &text);
    static void warning(QWidget *parent, const QString &title, const QString &text);
    static bool question(QWidget *parent, const QString &title, const QString &text);
};
