#pragma once

#include "equation/dialogs/options/kweoptionspage.h"

class QPlainTextEdit;

// Units page: the words drawn as units, one per line.
class KwEOptionsUnits : public KwEOptionsPage
{
    Q_OBJECT

public:
    explicit KwEOptionsUnits(KwEOptions *options, QWidget *parent = nullptr);

    QPlainTextEdit *units() const { return m_units; }

public slots:
    void updateWidgets() override;
    void updateOptions() override;

private:
    QPlainTextEdit *m_units = nullptr;
};
