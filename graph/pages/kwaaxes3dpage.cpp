/*
 * Edits the three axes of a 3-D space through a page of controls and copies values both ways
 * between the two. The constructor builds one set of controls per axis in the order x, y, z, the
 * order axes3dAxis also follows, so an index means the same axis in m_axes and in the options.
 * updateWidgets fills the controls from the options and updateAxes writes them back. The
 * constructor fills nothing, so updateWidgets has to run before the first store, or the controls'
 * initial states replace the axes' settings.
 */
#include "graph/pages/kwaaxes3dpage.h"

#include "graph/space/kwoptionspace3d.h"

#include "foundation/widgets/kwarrowcombo.h"
#include "foundation/widgets/kwcolorbutton.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFontComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

namespace {

// Prefix "x" with "ShowScale" gives "xShowScale", which keeps the names of the three control sets
// apart.
QString axes3dName(const QString &prefix, const char *name)
{
    return prefix + QLatin1String(name);
}

// 0 is x, 1 is y and any other index is z; there is no range check. The pointer leads into o, so a
// setter called through it changes the options directly.
KwOptionAxis5 *axes3dAxis(KwOptionSpace3D &o, int i)
{
    return i == 0 ? &o.xOpt() : i == 1 ? &o.yOpt() : &o.zOpt();
}

} // namespace

// The struct is no QObject, so it borrows the page's tr. Its check boxes start without a parent
// and get one when the page's layout takes them in.
KwAAxes3DPage::AxisControls::AxisControls(const QString &prefix)
    : pen(axes3dName(prefix, "LineStyle"), axes3dName(prefix, "LineWidth"), axes3dName(prefix, "Color"))
    , showScale(new QCheckBox(KwAAxes3DPage::tr("Show Scale")))
    , showTicks(new QCheckBox(KwAAxes3DPage::tr("Show Ticks")))
    , showAxis(new QCheckBox(KwAAxes3DPage::tr("Show Axis")))
    , title(axes3dName(prefix, "Notate"), axes3dName(prefix, "Eqn"), axes3dName(prefix, "FontName"), axes3dName(prefix, "FontSize"),
            axes3dName(prefix, "Bold"), axes3dName(prefix, "Italic"), axes3dName(prefix, "NotateColor"))
{
    showScale->setObjectName(axes3dName(prefix, "ShowScale"));
    showTicks->setObjectName(axes3dName(prefix, "ShowTicks"));
    showAxis->setObjectName(axes3dName(prefix, "ShowAxis"));
    pen.colour()->setMinimumWidth(40);
    pen.colour()->setMaximumWidth(50);
    title.text()->setMaximumWidth(120);
    title.font().name()->setMaximumWidth(160);
}

KwAAxes3DPage::KwAAxes3DPage(KwOptionSpace3D *options, QWidget *parent)
    : KwPropertiesPage(parent)
    , m_options(options)
{
    setObjectName(QStringLiteral("KwAAxes3DPage"));
    setWindowTitle(QStringLiteral("KwAAxes3DPage"));
    resize(597, 382);

    const QString prefixes[3] = {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")};
    const QString captions[3] = {tr("x Axis"), tr("y Axis"), tr("z Axis")};
    const char *lineGroups[3] = {"groupBox", "groupBox_2", "groupBox_7"};
    const char *titleGroups[3] = {"groupBox_4", "groupBox_5", "groupBox_8"};
    auto *lines = new QHBoxLayout;
    auto *titles = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        // Each set is made in place because AxisControls has no default constructor. The
        // unique_ptr owns the struct, while the check boxes in it belong to their Qt parent.
        m_axes[i] = std::make_unique<AxisControls>(prefixes[i]);
        AxisControls &a = *m_axes[i];
        QBoxLayout *column = a.pen.stackedLayout();
        column->addWidget(a.showScale);
        column->addWidget(a.showTicks);
        column->addWidget(a.showAxis);
        lines->addWidget(pageGroup(lineGroups[i], captions[i], column));
        auto *top = new QHBoxLayout;
        top->addWidget(a.title.text());
        top->addWidget(a.title.equation());
        auto *titleColumn = new QVBoxLayout;
        titleColumn->addLayout(top);
        titleColumn->addLayout(a.title.font().stackedLayout());
        titles->addWidget(pageGroup(titleGroups[i], captions[i], titleColumn));
    }

    m_arrow = new KwArrowCombo;
    m_arrow->setObjectName(QStringLiteral("arrow"));
    m_arrow->setMinimumWidth(120);
    m_showNegativeArrows = pageCheckBox("showNegativeArrows", tr("Show Negative Arrows"));
    m_showPositiveArrows = pageCheckBox("showPositiveArrows", tr("Show Positive Arrows"));
    auto *arrows = new QHBoxLayout;
    arrows->addWidget(m_arrow);
    arrows->addWidget(m_showNegativeArrows);
    arrows->addWidget(m_showPositiveArrows);
    arrows->addStretch();

    // Constructed on this, the layout becomes the page's own, so adding the rows below makes their
    // widgets descendants of the page.
    auto *page = new QVBoxLayout(this);
    page->addLayout(lines);
    page->addLayout(titles);
    page->addWidget(pageGroup("groupBox_6", tr("Arrows"), arrows));
    page->addStretch();
}

KwAAxes3DPage::~KwAAxes3DPage() = default;

// Stores before it loads; the other way round, the old options would overwrite what the user
// entered. It also hides QWidget::update, so calling it on the page does not request a repaint.
void KwAAxes3DPage::update()
{
    updateAxes();
    updateWidgets();
}

void KwAAxes3DPage::updateWidgets()
{
    if (!m_options)
        return;
    KwOptionSpace3D &o = *m_options;
    for (int i = 0; i < 3; ++i)
        m_axes[i]->pen.load(axes3dAxis(o, i)->axisPen());
    // Only the x axis is read. If x has type 2 and z has type 5, the page shows 2 and the next
    // store gives 2 to all three.
    showItemData(m_arrow, o.xOpt().arrowType());
    for (int i = 0; i < 3; ++i) {
        const KwOptionAxis5 *axis = axes3dAxis(o, i);
        m_axes[i]->showAxis->setChecked(axis->showAxis());
        m_axes[i]->showScale->setChecked(axis->showScale());
        m_axes[i]->showTicks->setChecked(axis->showTicks());
    }
    m_showNegativeArrows->setChecked(o.xOpt().showNegativeArrow());
    m_showPositiveArrows->setChecked(o.xOpt().showPositiveArrow());
    for (int i = 0; i < 3; ++i) {
        const KwOptionAxis5 *axis = axes3dAxis(o, i);
        m_axes[i]->title.load(axis->notateEnd(), axis->notateEndEqn(), axis->notateEndFont(), axis->notateEndColor());
    }
}

void KwAAxes3DPage::updateAxes()
{
    if (!m_options)
        return;
    KwOptionSpace3D &o = *m_options;
    for (int i = 0; i < 3; ++i) {
        // Starts from a copy of the axis's present pen, so whatever storeAsPoints leaves alone
        // survives when the pen is set back.
        KwPen pen = axes3dAxis(o, i)->axisPen();
        m_axes[i]->pen.storeAsPoints(pen);
        axes3dAxis(o, i)->setAxisPen(pen);
    }
    // The type passes from x to z and from z to y, so the order matters: with y set before z, y
    // would get z's previous type.
    o.xOpt().setArrowType(currentItemData(m_arrow, 0));
    o.zOpt().setArrowType(o.xOpt().arrowType());
    o.yOpt().setArrowType(o.zOpt().arrowType());
    for (int i = 0; i < 3; ++i) {
        KwOptionAxis5 *axis = axes3dAxis(o, i);
        axis->setShowAxis(m_axes[i]->showAxis->isChecked());
        axis->setShowScale(m_axes[i]->showScale->isChecked());
        axis->setShowTicks(m_axes[i]->showTicks->isChecked());
        // One check box serves all three axes, so they agree after a store even if they differed
        // before.
        axis->setShowNegativeArrow(m_showNegativeArrows->isChecked());
        axis->setShowPositiveArrow(m_showPositiveArrows->isChecked());
    }
    for (int i = 0; i < 3; ++i) {
        KwOptionAxis5 *axis = axes3dAxis(o, i);
        m_axes[i]->title.storeEndTitle(*axis);
    }
}
