/*
 * Chooses the panel for an index and implements the plain one, a single label with a name and a
 * value. The plain panel copies its text when loadWidget runs, so it must be loaded again after
 * the set or a value changes.
 */
#include "graph/constantwidgets/kwconstantpanel.h"

#include "graph/constantwidgets/kwvariablewidget.h"
#include "graph/constantwidgets/kwvolumerevolutionwidget.h"

#include "graph/constants/kwconstant.h"
#include "graph/constants/kwconstantset.h"
#include "graph/constants/kwvariable.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>

KwConstantPanel *KwConstantPanelFactory::create(int index, QWidget *parent)
{
    // The plain panel is the fallback for an index outside 0 to 6.
    if (index == 6)
        return new KwVolumeRevolutionWidget(index, parent);
    if (index >= 0 && index < 6)
        return new KwVariableWidget(index, parent);
    return new KwPlainConstantPanel(index, parent);
}

KwPlainConstantPanel::KwPlainConstantPanel(int index, QWidget *parent)
    : KwConstantPanel(parent), m_index(index), m_text(new QLabel(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(m_text);
    // Label and value come from the document: shown as typed, never read as HTML.
    m_text->setTextFormat(Qt::PlainText);
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);
}

void KwPlainConstantPanel::setLabel(const QString &text)
{
    m_label = text;
    loadWidget();
}

void KwPlainConstantPanel::setConstantSet(KwConstantSet *set)
{
    m_set = set;
}

void KwPlainConstantPanel::loadWidget()
{
    QString value;
    // Index 6 means the constant v here, not the set's variable 6. With no set or no such variable
    // the value stays empty.
    if (m_set && m_index == 6 && m_set->constant(6))
        value = m_set->constant(6)->value();
    else if (m_set && m_set->variable(m_index))
        value = m_set->variable(m_index)->valueText();
    m_text->setText(m_label + QLatin1Char(' ') + value);
}
