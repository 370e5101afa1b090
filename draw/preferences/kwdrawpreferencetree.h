#pragma once

#include "graph/options/kwoptiongraph4.h"
#include "shell/properties/kwtreeproperties.h"
#include "stats/options/kwoptionstat3.h"

class KwAxesPreferencesPage;
class KwDrawPreferencesPage;
class KwGraphPreferencesPage;
class KwSStatPreferencesPage;
class KwGeneralPreferencesPage;
class KwGraphicBase;
class KwGraphicCollection;
class KwResetPreferencesPage;

// "Kw Draw Preferences": the drawing page, the general page of the collection, the graph
// and statistics pages on the tree's own copies of the user's defaults ("KwG", "KwS"),
// and the reset page. The caller runs it modally on its stack and, when it was accepted,
// reads the two option records. Cancel leaves the settings, the document and the
// program's choices as they were, also where a page left on the way stored its values.
class KwDrawPreferenceTree : public KwTreeProperties
{
    Q_OBJECT

public:
    // collection may be none: the general page then edits nothing and accept saves no
    // document settings.
    KwDrawPreferenceTree(KwGraphicCollection *collection, KwGraphicBase *currentGraphic,
                         const QString &configPath, QWidget *parent = nullptr);

    KwDrawPreferencesPage *drawPage() const { return m_drawPage; }
    KwGeneralPreferencesPage *generalPage() const { return m_generalPage; }
    KwResetPreferencesPage *resetPage() const { return m_resetPage; }
    KwAxesPreferencesPage *graphAxesPage() const { return m_graphAxesPage; }
    KwGraphPreferencesPage *graphPage() const { return m_graphPage; }
    KwAxesPreferencesPage *statAxesPage() const { return m_statAxesPage; }
    KwSStatPreferencesPage *statPage() const { return m_statPage; }
    KwGraphicBase *currentGraphic() const { return m_currentGraphic; }
    QString configPath() const { return m_configPath; }

    const KwOptionGraph4 &graphOptions() const { return m_graphOptions; }
    KwOptionGraph4 &graphOptions() { return m_graphOptions; }
    const KwOptionStat3 &statOptions() const { return m_statOptions; }
    KwOptionStat3 &statOptions() { return m_statOptions; }

public slots:
    void accept() override;
    void reject() override;
    // The button is hidden in this dialog.
    void setAsDefault() override;

private:
    KwGraphicBase *m_currentGraphic = nullptr;
    QString m_configPath;
    KwGraphicCollection *m_collection = nullptr;
    KwDrawPreferencesPage *m_drawPage = nullptr;
    KwGeneralPreferencesPage *m_generalPage = nullptr;
    KwResetPreferencesPage *m_resetPage = nullptr;
    KwAxesPreferencesPage *m_graphAxesPage = nullptr;
    KwGraphPreferencesPage *m_graphPage = nullptr;
    KwAxesPreferencesPage *m_statAxesPage = nullptr;
    KwSStatPreferencesPage *m_statPage = nullptr;
    KwOptionGraph4 m_graphOptions;
    KwOptionStat3 m_statOptions;
};
