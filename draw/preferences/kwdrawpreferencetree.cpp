#include "draw/preferences/kwdrawpreferencetree.h"

#include "draw/preferences/kwdrawpreferencespage.h"
#include "shell/graphics/kwgraphiccollection.h"
#include "shell/preferences/kwgeneralpreferencespage.h"
#include "shell/preferences/kwresetpreferencespage.h"

KwDrawPreferenceTree::KwDrawPreferenceTree(KwGraphicCollection *collection,
                                           KwGraphicBase *currentGraphic,
                                           const QString &configPath, QWidget *parent)
    : KwTreeProperties(false, parent),
      m_currentGraphic(currentGraphic),
      m_configPath(configPath),
      m_collection(collection)
{
    setWindowTitle(tr("Kw Draw Preferences"));
    m_drawPage = new KwDrawPreferencesPage;
    addPage(tr("Draw: Main"), m_drawPage);
    m_generalPage = new KwGeneralPreferencesPage(collection);
    addPage(tr("Draw: Other"), m_generalPage);
    m_resetPage = new KwResetPreferencesPage(configPath, nullptr, QStringLiteral("Kw Draw"));
    addPage(tr("Reset"), m_resetPage);
    showPage(m_drawPage);
}

void KwDrawPreferenceTree::accept()
{
    updateCurrentPage();
    if (m_collection)
        m_collection->saveBaseDocSettings();
    QDialog::accept();
}

void KwDrawPreferenceTree::setAsDefault()
{
}
