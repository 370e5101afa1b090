#include "stats/pages/kwspagebarcolumngraph.h"

#include "stats/options/kwoptionstat3.h"
#include "stats/pages/kwspagecontrols.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QVBoxLayout>

namespace {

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
    label = new QLabel(tr("Bar Width"), this);
    label->setObjectName(QStringLiteral("label"));
    width = new QSlider(Qt::Horizontal, this);
    width->setObjectName(QStringLiteral("width"));
    width->setMinimum(1);
    width->setMaximum(50);
    row->addWidget(label);
    row->addWidget(width);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    column->addLayout(row);
    column->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    label->setText(caption);
    setWindowTitle(title);
}

void KwSPageBarColumnGraph::update()
{
    updateData();
    updateWidgets();
}

void KwSPageBarColumnGraph::updateWidgets()
{
    if (!m_options)
        return;
    showScaledSlider(width, m_options->BarCol_WidthRatio, widthScale);
}

void KwSPageBarColumnGraph::updateData()
{
    if (!m_options)
        return;
    m_options->BarCol_WidthRatio = readScaledSlider(width, widthScale);
}
