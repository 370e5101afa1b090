/*
 * A page with one slider for the width ratio of bars or columns. updateWidgets() shows the ratio
 * from the options and updateData() writes it back, both with the same scale; without options both
 * do nothing.
 */
#include "stats/pages/kwspagebarcolumngraph.h"

#include "stats/options/kwoptionstat3.h"
#include "stats/pages/kwsgraphpagetable.h"
#include "stats/pages/kwspagecontrols.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QVBoxLayout>

namespace {

// Slider steps for a ratio of 1: a ratio of 0.25 stands at step 25.
constexpr double widthScale = 100.0;

} // namespace

KwSPageBarColumnGraph::KwSPageBarColumnGraph(KwOptionStat3 *options, const QString &title,
                                             const QString &caption, QWidget *parent)
    : KwPropertiesPage(parent)
    , m_options(options)
{
    setupPageForm(this, "KwSPageBarColumnGraph", 301, 155);
    setWindowTitle(tr("Bar Graph"));
    auto *column = new QVBoxLayout(this);
    column->setSpacing(6);
    column->setContentsMargins(11, 11, 11, 11);
    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    m_label = new QLabel(tr("Bar Width"), this);
    m_label->setObjectName(QStringLiteral("label"));
    m_width = new QSlider(Qt::Horizontal, this);
    m_width->setObjectName(QStringLiteral("width"));
    // The slider cannot go below 1, so a stored width is never zero.
    m_width->setMinimum(1);
    m_width->setMaximum(50);
    row->addWidget(m_label);
    row->addWidget(m_width);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    column->addLayout(row);
    column->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    // The caller's texts replace the "Bar Width" and "Bar Graph" set above, even when they are
    // empty.
    m_label->setText(caption);
    setWindowTitle(title);
}

void KwSPageBarColumnGraph::update()
{
    // Storing comes first; loading first would overwrite an unsaved slider position with the old
    // ratio.
    updateData();
    updateWidgets();
}

void KwSPageBarColumnGraph::updateWidgets()
{
    if (!m_options)
        return;
    showScaledSlider(m_width, m_options->barColWidthRatio(), widthScale);
}

void KwSPageBarColumnGraph::updateData()
{
    if (!m_options)
        return;
    m_options->setBarColWidthRatio(readScaledSlider(m_width, widthScale));
}

// The constructor taking two strings selects the maker's branch that passes the row's title and
// caption.
template KwPropertiesPage *makeStatOptionsPage<KwSPageBarColumnGraph>(const KwSPageRequest &, const KwStatGraphKind &);
