#pragma once

#include "equation/dialogs/options/kweoptionspage.h"

class QPlainTextEdit;

// Shortcuts page: one shortcut per line, name and expansion separated by » (or a tab).
class KwEOptionsMacrosPage : public KwEOptionsPage
{
    Q_OBJECT

public:
    explicit KwEOptionsMacrosPage(KwEOptions *options, QWidget *parent = nullptr);

    QPlainTextEdit *plainTextEdit() const { return m_edit; }

public slots:
    void updateWidgets() override;
    void updateOptions() override;

private:
    QPlainTextEdit *m_edit = nullptr;
};
