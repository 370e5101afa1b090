/*
 * Assembles the preference pages into one tree dialog and decides what becomes of their edits. The
 * graph pages and the statistics axes page edit option records held by the dialog, which accept()
 * alone saves; the drawing, general and statistics pages store elsewhere, so reject() has to
 * revert them one by one.
 */
#include "draw/preferences/kwdrawpreferencetree.h"

#include "draw/preferences/kwdrawpreferencespage.h"
#include "graph/pages/kwgraphpreferencepages.h"
#include "shell/graphics/kwgraphiccollection.h"
#include "shell/preferences/kwgeneralpreferencespage.h"
#include "shell/preferences/kwresetpreferencespage.h"
#include "stats/pages/kwsstatpreferencespage.h"

KwDrawPreferenceTree::KwDrawPreferenceTree(KwGraphicCollection *collection,
                                           KwGraphicBase *currentGraphic,
                                           const QString &configPath, QWidget *parent)
    : KwTreeProperties(false, parent),
      m_currentGraphic(currentGraphic),
      m_configPath(configPath),
      m_collection(collection)
{
    setWindowTitle(tr("Kw Draw Preferences"));
    // The graph options read "KwG" when made; the statistics options take the plane's
    // defaults ("Plane") and then "KwS".
    m_statOptions.setDefaults();
    m_drawPage = new KwDrawPreferencesPage;
    addPage(tr("Draw: Main"), m_drawPage);
    m_generalPage = new KwGeneralPreferencesPage(collection);
    addPage(tr("Draw: Other"), m_generalPage);
    // The page gets a pointer into the dialog's own record, so its edits reach m_graphOptions
    // directly.
    m_graphAxesPage = new KwAxesPreferencesPage(&m_graphOptions.plane());
    addPage(tr("Graph: Axes"), m_graphAxesPage);
    m_graphPage = new KwGraphPreferencesPage(&m_graphOptions);
    addPage(tr("Graph: Other"), m_graphPage);
    m_statAxesPage = new KwAxesPreferencesPage(&m_statOptions.plane());
    addPage(tr("Stat: Axes"), m_statAxesPage);
    // Works on the shared instance, not on m_statOptions, which is why a cancel must revert this
    // page.
    m_statPage = new KwSStatPreferencesPage(KwStatCompatibility::instance());
    addPage(tr("Stat: Other"), m_statPage);
    m_resetPage = new KwResetPreferencesPage(configPath, nullptr, QStringLiteral("Kw Draw"));
    addPage(tr("Reset"), m_resetPage);
    showPage(m_drawPage);
}

void KwDrawPreferenceTree::accept()
{
    // If the number fields cannot be read, the dialog stays open and nothing is saved.
    if (!numberFieldsRead())
        return;
    // Takes in the page still showing, and must precede the saves or its last edits would miss
    // them.
    updateCurrentPage();
    m_graphOptions.saveSettings(QStringLiteral("KwG"));
    m_statOptions.writeSettings(QStringLiteral("KwS"));
    if (m_collection)
        m_collection->saveBaseDocSettings();
    QDialog::accept();
}

void KwDrawPreferenceTree::reject()
{
    // Leaving a page stored it: the drawing page into the settings file, the general page
    // into the collection, the statistics page into the program-wide choices.
    m_drawPage->revert();
    // The graph pages need no revert, because their records are written only in accept().
    m_generalPage->revert();
    m_statPage->revert();
    QDialog::reject();
}

void KwDrawPreferenceTree::setAsDefault()
{
}
