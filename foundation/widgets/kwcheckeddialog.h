#pragma once

#include <QtWidgets/QDialog>

// A dialog whose OK stores nothing while a number typed into one of its fields cannot be
// read (KwNumberField): the message names the field and says what it takes, the dialog
// stays open with the field shown and its text selected.
class KwCheckedDialog : public QDialog
{
    Q_OBJECT

public:
    explicit KwCheckedDialog(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    // True when every number typed into the dialog's fields reads; otherwise the first
    // that does not is refused as above, and false. A dialog that stores in its own
    // accept asks this first.
    bool numberFieldsRead();
    // The same for any window.
    static bool numberFieldsRead(QWidget *window);

public slots:
    void accept() override;

protected:
    // Brings the field into view before it is selected; the field's stacked pages, tabs
    // and scrolled areas show it by default.
    virtual void revealField(QWidget *field);
};
