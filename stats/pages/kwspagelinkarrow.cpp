/*
 * Shows a single check box for a graph-wide switch and copies it to and from the option record.
 * updateWidgets() loads it and has to run before the first updateData(), which would otherwise
 * store the box's initial state.
 */
#include "stats/pages/kwspagelinkarrow.h"

#include "stats/options/kwoptionstat3.h"
#include "stats/pages/kwsgraphpagetable.h"
#include "stats/pages/kwspagecontrols.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QVBoxLayout>

KwSPageLinkArrow::KwSPageLinkArrow(KwOptionStat3 *options, QWidget *parent)
    : KwPropertiesPage(parent)
    , m_options(options)
{
    setupPageForm(this, "KwSPageLinkArrow", 400, 300);
    setWindowTitle(tr("Link Graph"));
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    m_showArrows = new QCheckBox(tr("Show Arrows"));
    m_showArrows->setObjectName(QStringLiteral("showArrows"));
    layout->addWidget(m_showArrows);
    // The expanding spacer takes up the spare height and keeps the box at the top.
    layout->addSpacerItem(new QSpacerItem(320, 248, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

void KwSPageLinkArrow::update()
{
    // Stores before reloading, since the opposite order would discard the user's click. With null
    // options both steps do nothing.
    updateData();
    updateWidgets();
}

void KwSPageLinkArrow::updateWidgets()
{
    if (m_options)
        m_showArrows->setChecked(m_options->linkGraphAddArrow());
}

void KwSPageLinkArrow::updateData()
{
    if (m_options)
        m_options->setLinkGraphAddArrow(m_showArrows->isChecked());
}

template KwPropertiesPage *makeStatOptionsPage<KwSPageLinkArrow>(const KwSPageRequest &, const KwStatGraphKind &);
