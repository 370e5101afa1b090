/*
 * Builds the equation program's preferences dialog and settles what becomes of edited values when
 * it closes. Pages store into the document as the user leaves them, so cancelling has to revert
 * the general page, while accepting stores the page still showing and then saves the collection's
 * settings.
 */
#include "equationapp/kwewidgetpreferencestree.h"

#include "equationapp/kwequationcollection.h"
#include "shell/preferences/kwgeneralpreferencespage.h"
#include "shell/preferences/kwresetpreferencespage.h"


KwEWidgetPreferencesTree::KwEWidgetPreferencesTree(KwEquationCollection *collection,
                                                   const QString &settingsFile, QWidget *parent)
    : KwTreeProperties(false, parent)
    , m_settingsFile(settingsFile)
    , m_collection(collection)
{
    setWindowTitle(tr("Kw Equation Preferences"));
    auto *general = new KwGeneralPreferencesPage(collection, nullptr,
                                                 KwGeneralPreferencesPage::Form::Equation);
    m_general = general;
    general->fixInsertedObjectResolution();
    addPage(tr("General"), general);
    addPage(tr("Reset"), new KwResetPreferencesPage(settingsFile, nullptr, QStringLiteral("Kw Equation")));
    if (m_collection)
        m_collection->setViewScale(KwGraphicCollection::storedViewZoom());
    showPage(general);
}

KwEWidgetPreferencesTree::~KwEWidgetPreferencesTree()
{
    if (m_collection)
        m_collection->setViewScale(1.0);
}

void KwEWidgetPreferencesTree::setAsDefault()
{
}

void KwEWidgetPreferencesTree::reject()
{
    // Pages left on the way stored their values into the document: they are taken back.
    if (m_general)
        m_general->revert();
    QDialog::reject();
}

void KwEWidgetPreferencesTree::accept()
{
    // A number field that cannot be read keeps the dialog open with nothing saved.
    if (!numberFieldsRead())
        return;
    updateCurrentPage();
    if (m_collection) {
        // Keeps the scale as the chosen zoom before the destructor resets it: at 1.5, the chosen
        // zoom becomes 1.5 and the view returns to 1.0.
        m_collection->setChosenZoom(m_collection->viewScale());
        m_collection->saveBaseDocSettings();
    }
    QDialog::accept();
}
