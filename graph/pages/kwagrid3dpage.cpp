/*
 * Lays out four check boxes and six pen groups, and copies values between them and the grid
 * options of a 3-D space. Building the page loads nothing: the widgets show the held options once
 * updateWidgets() has run. updateAxes() goes the other way, and update() runs the two in turn,
 * store first. Both directions use one index from 0 to 5 for a pen, in the widget array and in the
 * options alike.
 */
#include "graph/pages/kwagrid3dpage.h"

#include "graph/space/kwoptionspace3d.h"

#include "foundation/widgets/kwlinestylecombo.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

namespace {

// The prefix keeps the object names apart: "xMajor" gives xMajorLineStyle, xMajorLineWidth and
// xMajorColor.
KwPenControls grid3dPenControls(const char *prefix)
{
    const QString p = QLatin1String(prefix);
    return KwPenControls(p + QLatin1String("LineStyle"), p + QLatin1String("LineWidth"),
                             p + QLatin1String("Color"));
}

} // namespace

KwAGrid3DPage::KwAGrid3DPage(KwOptionSpace3D *options, QWidget *parent)
    : KwPropertiesPage(parent)
    , m_options(options)
    , m_pens{grid3dPenControls("xMajor"), grid3dPenControls("xMinor"), grid3dPenControls("yMajor"),
             grid3dPenControls("yMinor"), grid3dPenControls("zMajor"), grid3dPenControls("zMinor")}
{
    setObjectName(QStringLiteral("KwAGrid3DPage"));
    // The form shares its title with the 2-D grid page.
    setWindowTitle(QStringLiteral("KwAGridPage"));
    resize(568, 417);

    m_showGrid = pageCheckBox("showGrid", tr("Show Grid"));
    m_showGridxy = pageCheckBox("showGridxy", tr("Show xy Grid"));
    m_showGridyz = pageCheckBox("showGridyz", tr("Show yz Grid"));
    m_showGridxz = pageCheckBox("showGridxz", tr("Show xz Grid"));
    auto *planes = new QHBoxLayout;
    planes->addWidget(m_showGridxy);
    planes->addWidget(m_showGridyz);
    planes->addWidget(m_showGridxz);
    planes->addStretch();

    auto *line = new QFrame;
    line->setObjectName(QStringLiteral("frame"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    for (KwPenControls &pen : m_pens)
        pen.style()->setMinimumWidth(70);
    auto *pens = new QGridLayout;
    // Major pens sit at the even indexes and fill the upper row; minor pens sit at the odd ones
    // and fill the lower row.
    pens->addWidget(pageGroup("groupBox", tr("xy Major"), m_pens[0].stackedLayout()), 0, 0);
    pens->addWidget(pageGroup("groupBox_2", tr("yz Major"), m_pens[2].stackedLayout()), 0, 1);
    pens->addWidget(pageGroup("groupBox_8", tr("xz Major"), m_pens[4].stackedLayout()), 0, 2);
    pens->addWidget(pageGroup("groupBox_3", tr("xy Minor"), m_pens[1].stackedLayout()), 1, 0);
    pens->addWidget(pageGroup("groupBox_4", tr("yz Minor"), m_pens[3].stackedLayout()), 1, 1);
    pens->addWidget(pageGroup("groupBox_7", tr("xz Minor"), m_pens[5].stackedLayout()), 1, 2);

    auto *page = new QVBoxLayout(this);
    page->addWidget(m_showGrid);
    page->addLayout(planes);
    page->addWidget(line);
    page->addLayout(pens);
    page->addStretch();

    // clicked comes from the user and not from setChecked(), so the reload inside update() cannot
    // start another update.
    connect(m_showGrid, &QCheckBox::clicked, this, [this]() { update(); });
}

KwAGrid3DPage::~KwAGrid3DPage() = default;

void KwAGrid3DPage::update()
{
    // Storing must come first; loading first would replace what the user has just entered with the
    // held values.
    updateAxes();
    updateWidgets();
}

void KwAGrid3DPage::updateWidgets()
{
    if (!m_options)
        return;
    KwOptionPlaneGrid1 &g = m_options->grid();
    for (int i = 0; i < 6; ++i)
        m_pens[i].load(g.pen(i));
    m_showGrid->setChecked(g.showGrid());
    m_showGridxy->setChecked(g.showGridxy());
    m_showGridxz->setChecked(g.showGridxz());
    m_showGridyz->setChecked(g.showGridyz());
}

void KwAGrid3DPage::updateAxes()
{
    if (!m_options)
        return;
    KwOptionPlaneGrid1 &g = m_options->grid();
    for (int i = 0; i < 6; ++i) {
        // The pen is a copy of the held one, so the change reaches the options only through
        // setPen().
        KwPen pen = g.pen(i);
        m_pens[i].storeWidthText(pen);
        g.setPen(i, pen);
    }
    g.setShowGrid(m_showGrid->isChecked());
    g.setShowGridxy(m_showGridxy->isChecked());
    g.setShowGridxz(m_showGridxz->isChecked());
    g.setShowGridyz(m_showGridyz->isChecked());
}
