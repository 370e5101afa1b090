#pragma once

#include "equation/dialogs/options/kweoptionspage.h"

class QCheckBox;
class QLineEdit;

// Styles page: multiplication sign, negative numbers, combinations, integral limits
// (pictures only), tab width and four display switches.
class KwEOptionsStylePage : public KwEOptionsPage
{
    Q_OBJECT

public:
    explicit KwEOptionsStylePage(KwEOptions *options, QWidget *parent = nullptr);

    QLineEdit *tabWidth() const { return m_tabWidth; }

public slots:
    void updateWidgets() override;
    void updateOptions() override;

private:
    QLineEdit *m_tabWidth = nullptr;
};
