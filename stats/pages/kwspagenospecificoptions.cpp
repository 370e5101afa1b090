/*
 * Builds a fixed page with a title and one label, and overrides none of the load or store slots.
 */
#include "stats/pages/kwspagenospecificoptions.h"

#include "stats/pages/kwsgraphpagetable.h"
#include "stats/pages/kwspagecontrols.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

// The options parameter is unnamed because it is not used; it gives the constructor the same
// leading argument as the pages that edit options.
KwSPageNoSpecificOptions::KwSPageNoSpecificOptions(KwOptionStat3 *, QWidget *parent)
    : KwPropertiesPage(parent)
{
    setupPageForm(this, "KwSPageDotGraph", 236, 53);
    setWindowTitle(tr("Dot Plot"));
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    auto *label = new QLabel(tr("No Specific Properties"));
    label->setObjectName(QStringLiteral("label"));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(label);
}

template KwPropertiesPage *makeStatOptionsPage<KwSPageNoSpecificOptions>(const KwSPageRequest &,
                                                                        const KwStatGraphKind &);
