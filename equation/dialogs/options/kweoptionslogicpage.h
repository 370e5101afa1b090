#pragma once

#include "equation/dialogs/options/kweoptionspage.h"

// Logic symbols page: the characters drawn for "_and", "_imp", "_not" and "_iff", each
// kept as its decimal code point.
class KwEOptionsLogicPage : public KwEOptionsPage
{
    Q_OBJECT

public:
    explicit KwEOptionsLogicPage(KwEOptions *options, QWidget *parent = nullptr);

public slots:
    void updateWidgets() override;
    void updateOptions() override;
};
