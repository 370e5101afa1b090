/*
 * Keeps a dialog open while one of its number fields cannot be read. accept() asks
 * numberFieldsRead(), which brings the first unreadable field into view, shows its refusal and
 * then selects its text.
 */
#include "foundation/widgets/kwcheckeddialog.h"

#include "foundation/seams/kwdialogs.h"
#include "foundation/widgets/kwnumberfield.h"

KwCheckedDialog::KwCheckedDialog(QWidget *parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
}

bool KwCheckedDialog::numberFieldsRead()
{
    KwNumberField *field = KwNumberField::firstUnreadable(this);
    if (!field)
        return true;
    revealField(field->field());
    KwDialogs::warning(this, windowTitle(), field->refusal());
    field->select();
    return false;
}

bool KwCheckedDialog::numberFieldsRead(QWidget *window)
{
    KwNumberField *field = KwNumberField::firstUnreadable(window);
    if (!field)
        return true;
    // A plain window has no revealField(), so this form bypasses a dialog's override of it.
    KwNumberField::reveal(field->field());
    KwDialogs::warning(window, window->windowTitle(), field->refusal());
    field->select();
    return false;
}

void KwCheckedDialog::accept()
{
    if (numberFieldsRead())
        QDialog::accept();
}

void KwCheckedDialog::revealField(QWidget *field)
{
    KwNumberField::reveal(field);
}
