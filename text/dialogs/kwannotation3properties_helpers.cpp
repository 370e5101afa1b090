// The "Equation Helpers" row of the annotation dialog: the drawing text editor's insertion
// menus in their reduced copy (no submenus, no logic or number-set symbols, no
// combinations).
#include "text/dialogs/kwannotation3properties.h"

#include "text/editor/kwmathhelpermenus.h"

#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

void KwAnnotation3Properties::buildHelperMenus()
{
    m_helpers = new KwMathHelperMenus(this, m_textEdit, m_listSeparator, "KwAnnotation3Properties",
                                      KwMathHelperMenus::Host::Dialog);
    m_degrees->setIcon(QIcon(QStringLiteral(":/ToolButtons/toolsDegree.png")));
    m_degrees->setToolTip(tr("Degrees Symbol"));
    connect(m_degrees, &QPushButton::clicked, m_helpers, &KwMathHelperMenus::degreeSign);
    m_options->setIcon(QIcon(QStringLiteral(":/ToolButtons/optionsEquation.png")));
    m_options->setToolTip(tr("Edit Equation Options"));
    connect(m_options, &QPushButton::clicked, this, &KwAnnotation3Properties::editOptions);
    m_helpers->build(helperButtonsOf(*this));
}
