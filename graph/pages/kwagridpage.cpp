/*
 * Edits the grid of a plane, drawn either as lines with four pens or as dots in two sizes, with an
 * optional polar form. updateWidgets() first fills the controls from the options and then derives
 * from the filled controls which of them are enabled. updateAxes() writes the controls back, and
 * update() does both, so a click on a wired button is stored before the enabled states are worked
 * out again. The constructor only builds and connects; it reads no option values.
 */
#include "graph/pages/kwagridpage.h"

#include "graph/plane/kwoptionplane5.h"

#include "foundation/number/kwemptyvalue.h"
#include "foundation/number/kwnumberconversion.h"
#include "foundation/widgets/kwcolorbutton.h"
#include "foundation/widgets/kwlinestylecombo.h"
#include "foundation/widgets/kwnumberfield.h"
#include "foundation/widgets/kwpointstylecombo.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace {

// The line is made without a parent; it gets one when the constructor adds it to the page's
// layout.
QFrame *gridSeparator(const char *name)
{
    auto *line = new QFrame;
    line->setObjectName(QLatin1String(name));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace

// The order of the four pens is also their index in the grid options: updateWidgets() and
// updateAxes() pass the same i to m_pens and to pen(i), so neither side can be reordered alone.
KwAGridPage::KwAGridPage(KwOptionPlane5 *options, QWidget *parent)
    : KwPropertiesPage(parent)
    , m_options(options)
    , m_pens{{QStringLiteral("xMajorLineStyle"), QStringLiteral("xMajorLineWidth"), QStringLiteral("xMajorColor")},
             {QStringLiteral("xMinorLineStyle"), QStringLiteral("xMinorLineWidth"), QStringLiteral("xMinorColor")},
             {QStringLiteral("yMajorLineStyle"), QStringLiteral("yMajorLineWidth"), QStringLiteral("yMajorColor")},
             {QStringLiteral("yMinorLineStyle"), QStringLiteral("yMinorLineWidth"), QStringLiteral("yMinorColor")}}
{
    setObjectName(QStringLiteral("KwAGridPage"));
    setWindowTitle(QStringLiteral("KwAGridPage"));
    resize(371, 307);

    m_showGrid = pageCheckBox("showGrid", tr("Show Grid"));
    m_lines = new QRadioButton(tr("Lines"));
    m_lines->setObjectName(QStringLiteral("lines"));
    m_points = new QRadioButton(tr("Points"));
    m_points->setObjectName(QStringLiteral("points"));

    for (KwPenControls &pen : m_pens)
        pen.style()->setMinimumWidth(70);
    // x major top left, y major top right, x minor bottom left, y minor bottom right.
    auto *pens = new QGridLayout;
    // The array runs x major, x minor, y major, y minor, so the upper row takes indexes 0 and 2
    // and the lower row 1 and 3.
    pens->addWidget(pageGroup("groupBox", tr("x Major"), m_pens[0].rowLayout()), 0, 0);
    pens->addWidget(pageGroup("groupBox_2", tr("y Major"), m_pens[2].rowLayout()), 0, 1);
    pens->addWidget(pageGroup("groupBox_3", tr("x Minor"), m_pens[1].rowLayout()), 1, 0);
    pens->addWidget(pageGroup("groupBox_4", tr("y Minor"), m_pens[3].rowLayout()), 1, 1);
    auto *linesRow = new QHBoxLayout;
    linesRow->addWidget(m_lines);
    linesRow->addLayout(pens, 1);

    // Fills the struct passed by reference, so that the load and store methods can reach the
    // widgets later, and returns the finished group box.
    auto dotGroup = [](DotControls &dot, const char *group, const QString &caption, const char *style,
                       const char *size, const char *colour) {
        dot.style = new KwPointStyleCombo;
        dot.style->setObjectName(QLatin1String(style));
        dot.style->setMinimumWidth(70);
        dot.size = new QSlider(Qt::Horizontal);
        dot.size->setObjectName(QLatin1String(size));
        // The slider clamps what it is given: a held size of 40 shows as 30, and the next
        // updateAxes() stores 30.
        dot.size->setRange(1, 30);
        dot.colour = new KwColorButton;
        dot.colour->setObjectName(QLatin1String(colour));
        dot.colour->setText(QString());
        auto *row = new QHBoxLayout;
        row->addWidget(dot.style);
        row->addWidget(dot.size);
        row->addWidget(dot.colour);
        return pageGroup(group, caption, row);
    };
    auto *pointsRow = new QHBoxLayout;
    pointsRow->addWidget(m_points);
    pointsRow->addWidget(dotGroup(m_major, "groupBox_5", tr("Major Point"), "PointStyleMajor", "PointSizeMajor",
                                  "PointColorMajor"), 1);
    pointsRow->addWidget(dotGroup(m_minor, "groupBox_6", tr("Minor Point"), "PointStyleMinor", "PointSizeMinor",
                                  "PointColorMinor"), 1);

    m_polarGrid = pageCheckBox("polarGrid", tr("Polar Grid"));
    auto *raysLabel = new QLabel(tr("Rays"));
    raysLabel->setObjectName(QStringLiteral("label"));
    raysLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_polarRays = new QLineEdit;
    m_polarRays->setObjectName(QStringLiteral("polarRays"));
    // The mask takes up to three digits, none of them required, so the box may also be left empty.
    m_polarRays->setInputMask(QStringLiteral("000; "));
    // Nothing keeps the count held.
    KwNumberField::markWholeNumber(m_polarRays, tr("Rays"), 0, 999, true);
    auto *polar = new QFrame;
    polar->setObjectName(QStringLiteral("frame_3"));
    polar->setFrameShape(QFrame::Box);
    polar->setFrameShadow(QFrame::Sunken);
    auto *polarRow = new QHBoxLayout(polar);
    polarRow->addWidget(m_polarGrid);
    polarRow->addStretch();
    polarRow->addWidget(raysLabel);
    polarRow->addWidget(m_polarRays);

    // The widgets were made without a parent. Putting the nested layouts into the page's own
    // layout makes them children of the page, which then owns them. "Lines" and "Points" thereby
    // become siblings, which their mutual exclusion depends on.
    auto *page = new QVBoxLayout(this);
    page->addWidget(m_showGrid);
    page->addWidget(gridSeparator("frame"));
    page->addLayout(linesRow);
    page->addWidget(gridSeparator("frame_2"));
    page->addLayout(pointsRow);
    page->addWidget(polar);
    page->addStretch();

    // The list names the common base class because check box and radio button pointers would not
    // deduce one element type. clicked is not sent by setChecked(), so reloading the controls does
    // not call update() again.
    for (QAbstractButton *button : std::initializer_list<QAbstractButton *>{m_polarGrid, m_lines, m_points})
        connect(button, &QAbstractButton::clicked, this, [this]() { update(); });
}

KwAGridPage::~KwAGridPage() = default;

void KwAGridPage::update()
{
    // Store before load; in the other order the held values would overwrite the user's entries
    // before they were saved.
    updateAxes();
    updateWidgets();
}

void KwAGridPage::updateWidgets()
{
    if (!m_options)
        return;
    KwOptionPlaneGrid1 &g = m_options->grid();
    for (int i = 0; i < 4; ++i)
        m_pens[i].load(g.pen(i));
    showItemData(m_major.style, g.majorDot());
    m_major.size->setValue(g.majorDotSize());
    m_major.colour->setColor(g.majorDotColor());
    showItemData(m_minor.style, g.minorDot());
    m_minor.size->setValue(g.minorDotSize());
    m_minor.colour->setColor(g.minorDotColor());
    m_polarGrid->setChecked(g.usePolarGrid());
    m_polarRays->setText(numberToText(g.polarRays()));
    m_showGrid->setChecked(g.showGrid());
    // Only the chosen button is set, since checking one radio button unchecks its sibling. Trying
    // to uncheck the active one directly would have no effect.
    if (g.showGridDots())
        m_points->setChecked(true);
    else
        m_lines->setChecked(true);

    // These are read back from the controls, so they must come after the loading above. With
    // lines, polar and the grid shown, the x pens and the ray count are enabled and the y pens are
    // not. With points instead, all four pens are disabled and the dot styles and colours enabled.
    // With the grid hidden, none of these can be used.
    const bool shown = m_showGrid->isChecked();
    const bool lines = m_lines->isChecked();
    const bool polar = m_polarGrid->isChecked();
    m_pens[0].setEnabled(lines && shown);
    m_pens[1].setEnabled(lines && shown);
    m_pens[2].setEnabled(lines && !polar && shown);
    m_pens[3].setEnabled(lines && !polar && shown);
    for (const DotControls *dot : {&m_major, &m_minor}) {
        dot->style->setEnabled(!lines && shown);
        dot->colour->setEnabled(!lines && shown);
    }
    m_polarRays->setEnabled(polar && shown);
}

void KwAGridPage::updateAxes()
{
    if (!m_options)
        return;
    KwOptionPlaneGrid1 &g = m_options->grid();
    for (int i = 0; i < 4; ++i) {
        // Works on a copy of the held pen, which setPen() then puts back under the same index.
        KwPen pen = g.pen(i);
        m_pens[i].storeWidthText(pen);
        g.setPen(i, pen);
    }
    g.setMajorDot(currentItemData(m_major.style, g.majorDot()));
    g.setMajorDotSize(m_major.size->value());
    g.setMajorDotColor(m_major.colour->color());
    g.setMinorDot(currentItemData(m_minor.style, g.minorDot()));
    g.setMinorDotSize(m_minor.size->value());
    g.setMinorDotColor(m_minor.colour->color());
    // If neither button is checked, the held choice between lines and dots stays as it is.
    if (m_lines->isChecked())
        g.setShowGridDots(false);
    else if (m_points->isChecked())
        g.setShowGridDots(true);
    g.setUsePolarGrid(m_polarGrid->isChecked());
    // At most three digits; an empty box keeps the count held.
    const double rays = textToNumber(m_polarRays->text(), true);
    // The conversion to int is undefined for values that do not fit. The limit of 1e9 lies below
    // the largest 32-bit int, 2147483647, and the finite test keeps out infinities and NaN. A text
    // of "36" is stored as 36.
    if (rays != emptyValue && std::isfinite(rays) && std::fabs(rays) < 1e9)
        g.setPolarRays(int(std::trunc(rays)));
    g.setShowGrid(m_showGrid->isChecked());
}
