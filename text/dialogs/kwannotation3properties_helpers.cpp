// The "Equation Helpers" row of the annotation dialog: the drawing text editor's insertion
// menus in their reduced copy (no submenus, no logic or number-set symbols, no
// combinations).
#include "text/dialogs/kwannotation3properties.h"

#include "text/editor/kwmathhelpermenus.h"

#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

void KwAnnotation3Properties::buildHelperMenus()
{
    m_helpers = new KwMathHelperMenus(this, textEdit, listSeparator, "KwAnnotation3Properties",
                                      KwMathHelperMenus::Host::Dialog);
    degrees->setIcon(QIcon(QStringLiteral(":/ToolButtons/toolsDegree.png")));
    degrees->setToolTip(tr("Degrees Symbol"));
    connect(degrees, &QPushButton::clicked, m_helpers, &KwMathHelperMenus::degreeSign);
    options->setIcon(QIcon(QStringLiteral(":/ToolButtons/optionsEquation.png")));
    options->setToolTip(tr("Edit Equation Options"));
    connect(options, &QPushButton::clicked, this, &KwAnnotation3Properties::editOptions);
    m_helpers->build(helperButtonsOf(*this));
}
