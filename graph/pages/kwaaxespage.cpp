/*
 * Edits the x and y axes of a plane and its origin mark through a page of controls, copying values
 * both ways. updateWidgets fills the controls from the options and updateAxes writes them back;
 * the constructor fills nothing, so a load has to come before the first store. Two index orders
 * tie the methods together: m_titles holds x end, y end, x mid, y mid, and the position of a
 * button in m_origin is the origin style kept in the options. The arrow settings are shown from
 * the x axis but stored to both.
 */
#include "graph/pages/kwaaxespage.h"

#include "graph/plane/kwoptionplane5.h"

#include "foundation/widgets/kwarrowcombo.h"
#include "foundation/widgets/kwcolorbutton.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// Prefix "y" with "ShowTicks" gives "yShowTicks", so the two sets of axis controls never share a
// name.
QString axesName(const QString &prefix, const char *name)
{
    return prefix + QLatin1String(name);
}

// The base keeps the fonts of an axis's two titles apart: "x" gives "xFontName" for the end title,
// "xMid" gives "xMidFontName" for the mid one. The colour name comes whole because base plus
// "Color" would give "xColor" for the end title, a name the axis pen already uses.
std::unique_ptr<KwPageTitleControls> titleControls(const QString &text, const QString &eqn,
                                                   const QString &base, const QString &colour)
{
    return std::make_unique<KwPageTitleControls>(text, eqn, base + QLatin1String("FontName"),
                                                 base + QLatin1String("FontSize"), base + QLatin1String("Bold"),
                                                 base + QLatin1String("Italic"), colour);
}

// Puts text and equation on one row with the font controls below. Only the widgets go into the
// group; the KwPageTitleControls stays with the caller, which needs it later to load and store.
QGroupBox *titleGroup(const char *name, const QString &caption, const KwPageTitleControls &title)
{
    auto *first = new QHBoxLayout;
    first->addWidget(title.text());
    first->addWidget(title.equation());
    auto *column = new QVBoxLayout;
    column->addLayout(first);
    column->addLayout(title.font().rowLayout());
    return pageGroup(name, caption, column);
}

} // namespace

// The check boxes have no parent yet; they get one once the constructor of the page has put them
// into its layout. The names carry the axis prefix, the captions do not, as the group's caption
// tells the axes apart.
KwAAxesPage::AxisControls::AxisControls(const QString &prefix)
    : pen(axesName(prefix, "LineStyle"), axesName(prefix, "LineWidth"), axesName(prefix, "Color"))
    , showScale(new QCheckBox(KwAAxesPage::tr("Show Scale")))
    , showTicks(new QCheckBox(KwAAxesPage::tr("Show Ticks")))
    , showAxis(new QCheckBox(KwAAxesPage::tr("Show Axis")))
{
    showScale->setObjectName(axesName(prefix, "ShowScale"));
    showTicks->setObjectName(axesName(prefix, "ShowTicks"));
    showAxis->setObjectName(axesName(prefix, "ShowAxis"));
    pen.colour()->setMinimumWidth(40);
    pen.colour()->setMaximumWidth(50);
}

KwAAxesPage::KwAAxesPage(KwOptionPlane5 *options, QWidget *parent)
    : KwPropertiesPage(parent)
    , m_options(options)
    , m_x(QStringLiteral("x"))
    , m_y(QStringLiteral("y"))
{
    setObjectName(QStringLiteral("KwAAxesPage"));
    setWindowTitle(QStringLiteral("KwAAxesPage"));
    resize(687, 591);

    auto axisGroup = [](const char *name, const QString &caption, const AxisControls &axis) {
        QBoxLayout *column = axis.pen.stackedLayout();
        column->addWidget(axis.showScale);
        column->addWidget(axis.showTicks);
        column->addWidget(axis.showAxis);
        return pageGroup(name, caption, column);
    };
    auto *origin = new QVBoxLayout;
    // The order of these entries is the meaning of the stored number: updateWidgets and updateAxes
    // use the index as the origin style, so "Originy" is 3. Moving an entry would make existing
    // options select another mark.
    const char *originNames[5] = {"OriginNone", "OriginCircle", "Originx", "Originy", "OriginOffset"};
    const QString originTexts[5] = {tr("None"), tr("Circle"), tr("x Axis"), tr("y Axis"), tr("Offset")};
    for (int i = 0; i < 5; ++i) {
        m_origin[i] = new QRadioButton(originTexts[i]);
        m_origin[i]->setObjectName(QLatin1String(originNames[i]));
        origin->addWidget(m_origin[i]);
    }
    auto *first = new QHBoxLayout;
    first->addWidget(axisGroup("groupBox", tr("x Axis"), m_x));
    first->addWidget(axisGroup("groupBox_2", tr("y Axis"), m_y));
    first->addWidget(pageGroup("groupBox_3", tr("Origin Mark"), origin));

    // The end titles take places 0 and 1, the mid titles 2 and 3, x before y in each pair. The
    // groups below and both copy methods rely on these places.
    m_titles[0] = titleControls(QStringLiteral("xNotate"), QStringLiteral("xEqn"), QStringLiteral("x"),
                                QStringLiteral("xNotateColor"));
    m_titles[1] = titleControls(QStringLiteral("yNotate"), QStringLiteral("yEqn"), QStringLiteral("y"),
                                QStringLiteral("yNotateColor"));
    m_titles[2] = titleControls(QStringLiteral("xMid"), QStringLiteral("xMidEqn"), QStringLiteral("xMid"),
                                QStringLiteral("xMidColor"));
    m_titles[3] = titleControls(QStringLiteral("yMid"), QStringLiteral("yMidEqn"), QStringLiteral("yMid"),
                                QStringLiteral("yMidColor"));
    auto *ends = new QHBoxLayout;
    ends->addWidget(titleGroup("groupBox_4", tr("x Axis - End of Axis Notation"), *m_titles[0]));
    ends->addWidget(titleGroup("groupBox_5", tr("y Axis - End of Axis Notation"), *m_titles[1]));
    auto *mids = new QHBoxLayout;
    mids->addWidget(titleGroup("groupBox_7", tr("x Axis - Mid Axis Notation"), *m_titles[2]));
    mids->addWidget(titleGroup("groupBox_8", tr("y Axis - Mid Axis Notation"), *m_titles[3]));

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

    // Being constructed on this, it is installed as the page's layout; the rows added to it bring
    // their widgets under the page, which then deletes them.
    auto *page = new QVBoxLayout(this);
    page->addLayout(first);
    page->addLayout(ends);
    page->addLayout(mids);
    page->addWidget(pageGroup("groupBox_6", tr("Arrows"), arrows));
    page->addStretch();
}

KwAAxesPage::~KwAAxesPage() = default;

// The store comes first so that the load cannot wipe out the user's entries. The load then shows
// the values as the options hold them, including the arrow settings both axes now share. The name
// hides QWidget::update, so this is not a repaint request.
void KwAAxesPage::update()
{
    updateAxes();
    updateWidgets();
}

// Without options it returns at once and the controls keep what they show.
void KwAAxesPage::updateWidgets()
{
    if (!m_options)
        return;
    KwOptionPlane5 &o = *m_options;
    m_x.pen.load(o.xOpt().axisPen());
    m_y.pen.load(o.yOpt().axisPen());
    showItemData(m_arrow, o.xOpt().arrowType());
    // Both arrays put x at 0 and y at 1, so one index pairs an axis with its own controls.
    const AxisControls *controls[2] = {&m_x, &m_y};
    const KwOptionAxis5 *axes[2] = {&o.xOpt(), &o.yOpt()};
    for (int i = 0; i < 2; ++i) {
        controls[i]->showAxis->setChecked(axes[i]->showAxis());
        controls[i]->showScale->setChecked(axes[i]->showScale());
        controls[i]->showTicks->setChecked(axes[i]->showTicks());
    }
    // The y axis's own arrow flags are not looked at; where they differ from those of x, the next
    // store replaces them.
    m_showNegativeArrows->setChecked(o.xOpt().showNegativeArrow());
    m_showPositiveArrows->setChecked(o.xOpt().showPositiveArrow());
    // Checking one radio button unchecks the others in its group. A style outside 0 to 4, such as
    // 7, matches none, so the earlier choice stays checked and the next store would write that
    // one.
    for (int i = 0; i < 5; ++i) {
        if (o.showOriginStyle() == i)
            m_origin[i]->setChecked(true);
    }
    m_titles[0]->load(o.xOpt().notateEnd(), o.xOpt().notateEndEqn(), o.xOpt().notateEndFont(), o.xOpt().notateEndColor());
    m_titles[1]->load(o.yOpt().notateEnd(), o.yOpt().notateEndEqn(), o.yOpt().notateEndFont(), o.yOpt().notateEndColor());
    m_titles[2]->load(o.xOpt().notateMid(), o.xOpt().notateMidEqn(), o.xOpt().notateMidFont(), o.xOpt().notateMidColor());
    m_titles[3]->load(o.yOpt().notateMid(), o.yOpt().notateMidEqn(), o.yOpt().notateMidFont(), o.yOpt().notateMidColor());
}

void KwAAxesPage::updateAxes()
{
    if (!m_options)
        return;
    KwOptionPlane5 &o = *m_options;
    // The pens are copied first and changed by storeAsPoints, so properties it does not touch keep
    // their values when the pens are set back.
    KwPen xPen = o.xOpt().axisPen();
    KwPen yPen = o.yOpt().axisPen();
    m_x.pen.storeAsPoints(xPen);
    m_y.pen.storeAsPoints(yPen);
    o.xOpt().setAxisPen(xPen);
    o.yOpt().setAxisPen(yPen);
    o.xOpt().setArrowType(currentItemData(m_arrow, 0));
    // Reads back the type just stored in x, so this line must follow the one above; before it, y
    // would get the previous type of x.
    o.yOpt().setArrowType(o.xOpt().arrowType());
    const AxisControls *controls[2] = {&m_x, &m_y};
    KwOptionAxis5 *axes[2] = {&o.xOpt(), &o.yOpt()};
    for (int i = 0; i < 2; ++i) {
        axes[i]->setShowAxis(controls[i]->showAxis->isChecked());
        axes[i]->setShowScale(controls[i]->showScale->isChecked());
        axes[i]->setShowTicks(controls[i]->showTicks->isChecked());
    }
    // Here y is set first and x copies from it, the reverse of the arrow type. Swapping the two
    // lines of a pair would give x the old flag of y.
    o.yOpt().setShowNegativeArrow(m_showNegativeArrows->isChecked());
    o.xOpt().setShowNegativeArrow(o.yOpt().showNegativeArrow());
    o.yOpt().setShowPositiveArrow(m_showPositiveArrows->isChecked());
    o.xOpt().setShowPositiveArrow(o.yOpt().showPositiveArrow());
    // The index of the checked button is the style to store. With no button checked, the loop ends
    // without a call and the options keep their style.
    for (int i = 0; i < 5; ++i) {
        if (m_origin[i]->isChecked()) {
            o.setShowOriginStyle(i);
            break;
        }
    }
    // Places 0 and 2 both go to the x axis, 1 and 3 to y; the choice of storeEndTitle or
    // storeMidTitle decides which of the axis's two titles is replaced.
    m_titles[0]->storeEndTitle(o.xOpt());
    m_titles[1]->storeEndTitle(o.yOpt());
    m_titles[2]->storeMidTitle(o.xOpt());
    m_titles[3]->storeMidTitle(o.yOpt());
}
