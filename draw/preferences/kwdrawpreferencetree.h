#pragma once

#include "shell/properties/kwtreeproperties.h"

class KwDrawPreferencesPage;
class KwGeneralPreferencesPage;
class KwGraphicBase;
class KwGraphicCollection;
class KwResetPreferencesPage;

// "Kw Draw Preferences": the drawing page, the general page of the collection and the
// reset page. The caller runs it modally on its stack.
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
    KwGraphicBase *currentGraphic() const { return m_currentGraphic; }
    QString configPath() const { return m_configPath; }

public slots:
    void accept() override;
    // The button is hidden in this dialog.
    void setAsDefault() override;

private:
    KwGraphicBase *m_currentGraphic = nullptr;
    QString m_configPath;
    KwGraphicCollection *m_collection = nullptr;
    KwDrawPreferencesPage *m_drawPage = nullptr;
    KwGeneralPreferencesPage *m_generalPage = nullptr;
    KwResetPreferencesPage *m_resetPage = nullptr;
};
