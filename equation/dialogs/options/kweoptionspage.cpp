/*
 * Holds the options pointer and the default behaviour shared by the option pages.
 */
#include "equation/dialogs/options/kweoptionspage.h"

KwEOptionsPage::KwEOptionsPage(KwEOptions *options, QWidget *parent)
    : KwPropertiesPage(parent),
      m_options(options)
{
}

void KwEOptionsPage::update()
{
    // Storing must come first: reloading first would overwrite the user's edits with old values.
    updateOptions();
    updateWidgets();
}

void KwEOptionsPage::updateWidgets()
{
}

void KwEOptionsPage::updateOptions()
{
}

void KwEOptionsPage::setUpForm(const char *className, const QSize &size, const QString &title)
{
    if (objectName().isEmpty())
        setObjectName(QLatin1String(className));
    resize(size);
    setWindowTitle(title);
}
