#pragma once

#include "equation/dialogs/options/kweoptionspage.h"

class QLineEdit;

// Matrix page (the class name is spelt Matix): the column and row gaps in millimetres
// (kept in hundredths) and the cell alignment.
class KwEOptionsMatixPage : public KwEOptionsPage
{
    Q_OBJECT

public:
    explicit KwEOptionsMatixPage(KwEOptions *options, QWidget *parent = nullptr);

    QLineEdit *columnGap() const { return m_columnGap; }
    QLineEdit *rowGap() const { return m_rowGap; }

public slots:
    void updateWidgets() override;
    void updateOptions() override;

private:
    QLineEdit *m_columnGap = nullptr;
    QLineEdit *m_rowGap = nullptr;
};
