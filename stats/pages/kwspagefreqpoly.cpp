/*
 * Extends the histogram form with one box and its setting. The inherited update calls updateData
 * and updateWidgets virtually, so storing or a click on the start's "Auto" box covers this setting
 * too.
 */
#include "stats/pages/kwspagefreqpoly.h"

#include "stats/options/kwoptionstat3.h"
#include "stats/pages/kwsgraphpagetable.h"

#include "graph/pages/kwpagecontrols.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QVBoxLayout>

KwSPageFreqPoly::KwSPageFreqPoly(KwOptionStat3 *options, QWidget *parent)
    : KwSPageHistogram(options, "KwSPageFreqPoly", 319, 296, parent)
{
    setWindowTitle(tr("Frequency Polygon"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_joinPoly = pageCheckBox("joinPoly", tr("Join Polygon to x Axis"));
    // The base constructor has already built the form, so m_layout exists and this box lands below
    // the frequency group.
    m_layout->addWidget(m_joinPoly);
}

void KwSPageFreqPoly::updateWidgets()
{
    KwSPageHistogram::updateWidgets();
    if (m_options)
        m_joinPoly->setChecked(m_options->freqPolyShowEnds());
}

void KwSPageFreqPoly::updateData()
{
    KwSPageHistogram::updateData();
    if (m_options)
        m_options->setFreqPolyShowEnds(m_joinPoly->isChecked());
}

template KwPropertiesPage *makeStatOptionsPage<KwSPageFreqPoly>(const KwSPageRequest &, const KwStatGraphKind &);
