/*
 * Builds a wizard page of plain explanatory text, one label per paragraph, with no input fields.
 */
#include "equationapp/kwewizardpageintro.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

KwEWizardPageIntro::KwEWizardPageIntro(QWidget *parent)
    : QWizardPage(parent)
{
    setObjectName(QStringLiteral("KwEWizardPageIntro"));
    setTitle(tr("Initial Preference Selection"));
    auto *layout = new QVBoxLayout(this);
    const QString texts[] = {
        tr("School systems are very varied and have different \"standards\".  All options "
           "presented in this wizard are used in one or more locations around the world.  The "
           "wizard will help you customize Kw Equation so that it produces graphics exactly the "
           "way <b>YOU</b> need it to."),
        tr("Your choices will become your <b>default</b> settings.  You can always override "
           "your defaults for individual graphics."),
        tr("You can re-run this selection process from the Tools menu."),
    };
    // Labels are stacked in array order, so a further paragraph needs only another entry above.
    for (const QString &text : texts) {
        auto *label = new QLabel(text, this);
        // Without wrapping, each paragraph would ask for a single long line and stretch the
        // wizard's width.
        label->setWordWrap(true);
        layout->addWidget(label);
    }
}
