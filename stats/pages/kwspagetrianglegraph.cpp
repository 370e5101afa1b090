/*
 * Builds the form for a grid line pen and three axis texts, and moves their values between the
 * widgets and the plane options. updateWidgets() copies from the options to the widgets,
 * updateData() copies the other way, and update() does both. The constructor only builds the form,
 * so updateWidgets() has to run before the first updateData(); otherwise the initial contents of
 * the widgets would be stored over the options.
 */
#include "stats/pages/kwspagetrianglegraph.h"

#include "stats/options/kwoptionstat3.h"
#include "stats/pages/kwsgraphpagetable.h"
#include "stats/pages/kwspagecontrols.h"

#include "graph/pages/kwpagecontrols.h"

#include "foundation/widgets/kwcolorbutton.h"
#include "foundation/widgets/kwlinestylecombo.h"
#include "foundation/widgets/kwlinewidthcombo.h"

#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

namespace {

// Stored pens are repaired to 0 to 25 points when read.
constexpr double widestGridPenPoints = 25.0;

} // namespace

KwSPageTriangleGraph::KwSPageTriangleGraph(KwOptionStat3 *options, QWidget *parent)
    : KwPropertiesPage(parent)
    , m_options(options)
    , m_pen(std::make_unique<KwPenControls>(QStringLiteral("lineStyle"), QStringLiteral("lineWidth"),
                                                QStringLiteral("color")))
{
    setupPageForm(this, "KwSPageTriangleGraph", 364, 123);
    setWindowTitle(tr("Triangle Graph"));
    auto *main = new QHBoxLayout(this);
    main->setObjectName(QStringLiteral("horizontalLayout"));
    main->setSpacing(6);
    main->setContentsMargins(11, 11, 11, 11);

    auto *gridBox = new QGroupBox(tr("Grid Lines"));
    gridBox->setObjectName(QStringLiteral("groupBox"));
    auto *gridColumn = new QVBoxLayout(gridBox);
    gridColumn->setSpacing(2);
    gridColumn->setContentsMargins(4, 4, 4, 4);
    auto *penRow = new QHBoxLayout;
    penRow->setSpacing(2);
    m_pen->style()->setMinimumWidth(70);
    penRow->addWidget(m_pen->style());
    penRow->addWidget(m_pen->width());
    gridColumn->addLayout(penRow);
    gridColumn->addWidget(m_pen->colour());
    gridColumn->addSpacerItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    main->addWidget(gridBox);

    auto *axesBox = new QGroupBox(tr("Axes Descriptions"));
    axesBox->setObjectName(QStringLiteral("groupBox_2"));
    auto *axesColumn = new QVBoxLayout(axesBox);
    axesColumn->setSpacing(6);
    axesColumn->setContentsMargins(11, 11, 11, 11);
    static const char *const names[3] = {"a", "b", "c"};
    for (int i = 0; i < 3; ++i) {
        // One letter serves twice: in lower case as the object name, in upper case as the text
        // shown until updateWidgets() loads the stored description.
        m_axes[i] = new QLineEdit(QString::fromLatin1(names[i]).toUpper());
        m_axes[i]->setObjectName(QLatin1String(names[i]));
        axesColumn->addWidget(m_axes[i]);
    }
    axesColumn->addSpacerItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    main->addWidget(axesBox);
}

// Defaulted here and not in the header, because the unique_ptr member needs the complete
// KwPenControls type to delete it and the header only forward-declares that type.
KwSPageTriangleGraph::~KwSPageTriangleGraph() = default;

void KwSPageTriangleGraph::update()
{
    // Storing comes first: loading first would overwrite what the user has just entered. The
    // reload then shows what the options really hold, for example the old width after a typed one
    // was not taken.
    updateData();
    updateWidgets();
}

void KwSPageTriangleGraph::updateWidgets()
{
    if (!m_options)
        return;
    const KwOptionPlane5 &plane = m_options->plane();
    m_pen->load(plane.triGraphGridPen());
    m_axes[0]->setText(plane.triGraphA());
    m_axes[1]->setText(plane.triGraphB());
    m_axes[2]->setText(plane.triGraphC());
}

void KwSPageTriangleGraph::updateData()
{
    if (!m_options)
        return;
    KwOptionPlane5 &plane = m_options->plane();
    // The changes go into a copy of the stored pen, so whatever the page leaves alone keeps its
    // value; nothing reaches the options until setTriGraphGridPen() below.
    KwPen pen = plane.triGraphGridPen();
    pen.setColor(m_pen->colour()->color());
    // The width text is kept as typed; one that reads as no width, or as one outside the
    // 0 to 25 points a stored pen may have, keeps the pen's width.
    const QString typed = m_pen->width()->currentText();
    // Both limits are included: a text that reads as 25 is stored, one that reads as 30 is skipped
    // while the colour and style are still stored.
    double points = 0;
    if (readPoints(typed, &points) && points >= 0.0 && points <= widestGridPenPoints)
        pen.setWidthText(typed);
    // Without a current style item the pen keeps its style.
    pen.setStyle(Qt::PenStyle(currentItemData(m_pen->style(), int(pen.style()))));
    plane.setTriGraphGridPen(pen);
    plane.setTriGraphA(m_axes[0]->text());
    plane.setTriGraphB(m_axes[1]->text());
    plane.setTriGraphC(m_axes[2]->text());
}

// Explicit instantiation: the page factory for this type is compiled here, so other sources can
// link to it without seeing the template's body.
template KwPropertiesPage *makeStatOptionsPage<KwSPageTriangleGraph>(const KwSPageRequest &, const KwStatGraphKind &);
