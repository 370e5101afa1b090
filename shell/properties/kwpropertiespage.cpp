/*
 * Gives pages empty default steps; saving defaults falls back on the virtual update(), so it
 * commits the page.
 */
#include "shell/properties/kwpropertiespage.h"

KwPropertiesPage::KwPropertiesPage(QWidget *parent)
    : QWidget(parent)
{
}

KwPropertiesPage::~KwPropertiesPage() = default;

void KwPropertiesPage::update()
{
}

void KwPropertiesPage::updateDefaults()
{
    update();
}

void KwPropertiesPage::updateWidgets()
{
}

void KwPropertiesPage::setDefaultFocus()
{
}
