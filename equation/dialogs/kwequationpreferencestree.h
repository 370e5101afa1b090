#pragma once

#include "shell/properties/kwtreeproperties.h"

class KwEOptions;
class KwEOptionsFontPage;

// "Equation Options": the seven equation option pages over one KwEOptions record,
// opening on Fonts. The pages write into that record as the user leaves them; callers
// hand in a copy and take it back only on OK (see edit()). "Set As Default" saves the
// whole record as the default equation options.
class KwEquationPreferencesTree : public KwTreeProperties
{
    Q_OBJECT

public:
    explicit KwEquationPreferencesTree(KwEOptions *options, QWidget *parent = nullptr);

    KwEOptionsFontPage *fontPage() const { return m_fontPage; }

    // The callers' way of running the dialog: on a copy of options, without "Apply",
    // modally through the dialog seam. On OK the copy replaces options and their change
    // marker is inverted so that equations lay out again; returns whether it was OK.
    static bool edit(KwEOptions &options);

public slots:
    void setAsDefault() override;

private:
    KwEOptions *m_options = nullptr;
    KwEOptionsFontPage *m_fontPage = nullptr;
};
