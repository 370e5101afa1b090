#pragma once

#include "equation/options/kweoptions.h"
#include "graph/options/kwoptiongraph4.h"
#include "stats/options/kwoptionstat3.h"

// The drawing window's working copies of the defaults the first-run interview reads
// and writes: graphs (prefix "KwG"), statistics graphs ("KwS", saved unchanged) and
// equations ("Default Equation Options").
class KwDrawInterviewDefaults
{
public:
    KwOptionGraph4 graph;
    KwOptionStat3 stat;
    KwEOptions equation;

    // Refreshes all three from the settings.
    void load();
    void save() const;
};

#include <QtWidgets/QWizardPage>

// The interview's first page: what the interview is for.
class KwDWizardPageIntro : public QWizardPage
{
public:
    explicit KwDWizardPageIntro(QWidget *parent = nullptr);
};
