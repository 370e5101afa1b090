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
    // The interview's answers are read into the working copies in place.
    const KwOptionGraph4 &graphOptions() const { return m_graphOptions; }
    KwOptionGraph4 &graphOptions() { return m_graphOptions; }
    void setGraphOptions(const KwOptionGraph4 &value) { m_graphOptions = value; }
    const KwOptionStat3 &statOptions() const { return m_statOptions; }
    void setStatOptions(const KwOptionStat3 &value) { m_statOptions = value; }
    const KwEOptions &equationOptions() const { return m_equationOptions; }
    KwEOptions &equationOptions() { return m_equationOptions; }
    void setEquationOptions(const KwEOptions &value) { m_equationOptions = value; }

    // Refreshes all three from the settings.
    void load();
    void save() const;

private:
    KwOptionGraph4 m_graphOptions;
    KwOptionStat3 m_statOptions;
    KwEOptions m_equationOptions;
};

#include <QtWidgets/QWizardPage>

// The interview's first page: what the interview is for.
class KwDWizardPageIntro : public QWizardPage
{
public:
    explicit KwDWizardPageIntro(QWidget *parent = nullptr);
};
