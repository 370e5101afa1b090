// The first-run interview of the drawing window.

#include "draw/window/kwdraw.h"

#include "draw/kwdrawlog.h"
#include "draw/page/kwdrawpage.h"
#include "draw/window/kwdrawinterview.h"

#include "equation/dialogs/interview/kweinterviewfields.h"
#include "equation/dialogs/interview/kwewizardpagestandardfont.h"
#include "graph/wizard/kwginterviewfields.h"

#include "shell/graphics/kwgraphiccollection.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWizard>
#include <QtWidgets/QWizardPage>

namespace {

// Passed by both load and save below, so that the equation options are read back from the group
// they were written to.
const QString equationDefaultsGroup = QStringLiteral("Default Equation Options");

} // namespace

// The layout is installed on the page and each label is a child of it, so Qt deletes them all with
// the page.
KwDWizardPageIntro::KwDWizardPageIntro(QWidget *parent)
    : QWizardPage(parent)
{
    setTitle(tr("Initial Preference Selection"));
    auto *layout = new QVBoxLayout(this);
    const QString texts[] = {
        tr("School systems are very varied and have different \"standards\".  All options "
           "presented in this wizard are used in one or more locations around the world.  The "
           "wizard will help you customize Kw Draw so that it produces graphics exactly the way "
           "<b>YOU</b> need it to."),
        tr("Your choices will become your <b>default</b> settings.  You can always override "
           "your defaults for individual graphics."),
        tr("You can re-run this selection process from the Tools menu.")};
    for (const QString &text : texts) {
        auto *label = new QLabel(text, this);
        // Without wrapping, each paragraph would be laid out as one long line and force the page
        // that wide.
        label->setWordWrap(true);
        layout->addWidget(label);
    }
}

// The graph and equation options come from stored settings. The statistics options start from
// setDefaults instead, and the interview passes them to no wizard page, so save writes them as
// they are set here.
void KwDrawInterviewDefaults::load()
{
    m_graphOptions.loadSettings(QStringLiteral("KwG"));
    m_statOptions.setDefaults();
    m_equationOptions.loadSettings(equationDefaultsGroup);
}

void KwDrawInterviewDefaults::save() const
{
    m_graphOptions.saveSettings(QStringLiteral("KwG"));
    m_statOptions.writeSettings(QStringLiteral("KwS"));
    m_equationOptions.saveSettings(equationDefaultsGroup);
}

// Returns at once for a collection already marked as interviewed. The pages are added on the first
// run only, while the options are reloaded and the fields set on each run. Showing the wizard does
// not wait for the user: the answers are handled in interviewComplete.
void KwDraw::runInterview()
{
    if (!m_collection || m_collection->interviewed())
        return;
    KwDrawInterviewDefaults &defaults = *m_interviewDefaults;
    defaults.load();
    // On the first run the pages are not there yet, and the pointer is taken from addPages below;
    // later runs find the page among the wizard's children.
    KwEWizardPageStandardFont *standardFont = m_wizard->findChild<KwEWizardPageStandardFont *>();
    if (!m_interviewPagesAdded) {
        m_wizard->addPage(new KwDWizardPageIntro);
        KwGInterviewFields::addPages(*m_wizard);
        standardFont = KwEInterviewFields::addPages(*m_wizard);
        KwEInterviewFields::keepPagesOneSize(*m_wizard);
        m_interviewPagesAdded = true;
    }
    // Every run begins at the first page; a finished wizard keeps its last one, and the
    // restart puts the fields back before they are set.
    m_wizard->restart();
    KwGInterviewFields::setFields(*m_wizard, defaults.graphOptions());
    KwEInterviewFields::setFields(*m_wizard, defaults.equationOptions());
    if (standardFont)
        standardFont->updateWidgets(true);
    m_wizard->setWindowTitle(tr("Kw Draw Preferences"));
    m_wizard->show();
}

// The mark is cleared only to pass the guard in runInterview, and set again as soon as the wizard
// is shown. A rerun that the user cancels therefore leaves the collection interviewed.
void KwDraw::rerunInterview()
{
    if (!m_collection)
        return;
    m_collection->setInterviewed(false);
    runInterview();
    m_collection->setInterviewed(true);
}

// A cancelled wizard changes neither the options nor the interviewed mark. On acceptance the
// fields are read into the same option sets that runInterview loaded, then saved.
void KwDraw::interviewComplete(int result)
{
    qCDebug(kwDrawLog) << "loadPreferencesFromWizard result" << result;
    if (result != QDialog::Accepted || !m_collection)
        return;
    KwDrawInterviewDefaults &defaults = *m_interviewDefaults;
    KwGInterviewFields::readFields(*m_wizard, defaults.graphOptions());
    KwEInterviewFields::readFields(*m_wizard, defaults.equationOptions());
    m_collection->setInterviewed(true);
    defaults.save();
    m_collection->saveBaseDocSettings();
    // Pages already open take over the new graph options too; a graphic of another type is
    // skipped.
    for (int i = 0; i < m_collection->count(); ++i) {
        if (auto *page = qobject_cast<KwDrawPage *>(m_collection->graphicAt(i)))
            page->applyToGraphFigures(defaults.graphOptions());
    }
}
