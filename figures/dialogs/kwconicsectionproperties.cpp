/*
 * Edits which construction elements of a conic section are drawn and with what marks and pens. Two
 * tables of names and titles drive the constructor, which builds four mark groups and four line
 * groups in loops and keeps their controls in MarkGroup and LineGroup members. The hideFor methods
 * find parts by the object names from those tables and hide what a family does not need. load()
 * and save() then move the values between the record and every group, hidden or not, so hiding
 * affects only what the user sees.
 */
#include "figures/dialogs/kwconicsectionproperties.h"

#include "figures/conics/kweditdataconicsection.h"
#include "figures/dialogs/kwdialogparts.h"

#include "foundation/widgets/kwcolorbutton.h"
#include "foundation/widgets/kwlinestartcombo.h"
#include "foundation/widgets/kwlinestylecombo.h"
#include "foundation/widgets/kwlinewidthcombo.h"
#include "foundation/widgets/kwpointstylecombo.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QVBoxLayout>

namespace {

// One mark group as text: title is what the user reads, and the other strings are object names.
// The label entry names the "Size" caption and is not its text.
struct ConicMarkRow
{
    const char *group;
    const char *title;
    const char *show;
    const char *style;
    const char *label;
    const char *size;
};

// The same for a line group, where style, width and colour name the three controls of one pen.
struct ConicLineRow
{
    const char *group;
    const char *title;
    const char *show;
    const char *style;
    const char *width;
    const char *colour;
};

// The form's rows; the asymptote pen's names are spelled so.
const ConicMarkRow conicMarkRows[] = {
    {"groupBox", QT_TRANSLATE_NOOP("KwConicSectionProperties", "Vertex"), "showVertex", "pointStyleVertex", "label",
     "sizeVertex"},
    {"groupBox_2", QT_TRANSLATE_NOOP("KwConicSectionProperties", "Focus"), "showFocus", "pointStyleFocus", "label_2",
     "sizeFocus"},
    {"centreGroup", QT_TRANSLATE_NOOP("KwConicSectionProperties", "Centre"), "showCentre", "pointStyleCentre",
     "label_4", "sizeCentre"},
    {"arrowsGroup", QT_TRANSLATE_NOOP("KwConicSectionProperties", "Arrows"), "showArrows", "arrowStyle", "label_3",
     "sizeArrows"},
};

// The order must match the lines array in the constructor, which pairs the two by index.
// QT_TRANSLATE_NOOP only marks a title for translation; tr() looks it up at run time, so the
// context given here has to stay the class name. The group names are repeated as literals in the
// hideFor methods, and a change here must be made there too.
const ConicLineRow conicLineRows[] = {
    {"lineOfSymmetryGroup", QT_TRANSLATE_NOOP("KwConicSectionProperties", "Line of Symmetry"),
     "showLineOfSymmetry", "lineStyleLineOfSymmetry", "lineWidthLineOfSymmetry", "lineColorLineOfSymmetry"},
    {"axesGroup", QT_TRANSLATE_NOOP("KwConicSectionProperties", "Axes"), "showAxes", "lineStyleAxes",
     "lineWidthAxes", "lineColorAxes"},
    {"groupBox_4", QT_TRANSLATE_NOOP("KwConicSectionProperties", "Directrix"), "showDirectrix",
     "lineStyleDirectrix", "lineWidthDirectrix", "lineColorDirectrix"},
    {"asymptoteGroup", QT_TRANSLATE_NOOP("KwConicSectionProperties", "Asymptotes"), "showAsymptotes",
     "lineStyleAsymptotes", "lineWidthAymptotes", "lineColorAymptotes"},
};

} // namespace

KwConicSectionProperties::KwConicSectionProperties(QWidget *parent) : KwFigureDialog(parent)
{
    setObjectName(QStringLiteral("KwConicSectionProperties"));
    setWindowTitle(tr("Conic Section Properties"));
    resize(456, 398);

    // Same order as conicMarkRows: index 2, for example, joins m_centre to the "centreGroup" row.
    // Swapping entries in only one of the two would put a group's values under another group's
    // title.
    MarkGroup *marks[] = {&m_vertex, &m_focus, &m_centre, &m_arrows};
    auto *markRow = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        const ConicMarkRow &row = conicMarkRows[i];
        MarkGroup &g = *marks[i];
        g.group = dialogGroup(row.group, tr(row.title), this);
        g.show = dialogCheckBox(row.show, tr("Show"), g.group);
        // Arrows take line-start shapes and sizes 1 to 10, while the other three take point styles
        // and sizes 0 to 30. Comparing addresses ties the choice to the member, not to its place
        // in the row.
        if (&g == &m_arrows) {
            g.style = dialogCombo<KwLineStartCombo>(row.style, g.group, tr("Arrowhead for start of line"));
            g.size = dialogSlider(row.size, 1, 10, tr("Size of start arrow"), g.group);
        } else {
            g.style = dialogCombo<KwPointStyleCombo>(row.style, g.group);
            g.size = dialogSlider(row.size, 0, 30, tr("Size of arrow on line"), g.group);
        }
        auto *column = new QVBoxLayout(g.group);
        column->addWidget(g.show);
        column->addWidget(g.style);
        column->addWidget(dialogLabel(row.label, tr("Size"), g.group, true));
        column->addWidget(g.size);
        markRow->addWidget(g.group);
    }

    LineGroup *lines[] = {&m_symmetry, &m_axes, &m_directrix, &m_asymptotes};
    auto *lineRow = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        const ConicLineRow &row = conicLineRows[i];
        LineGroup &g = *lines[i];
        g.group = dialogGroup(row.group, tr(row.title), this);
        g.show = dialogCheckBox(row.show, tr("Show"), g.group);
        // The group holds the pen's controls in a unique_ptr, so they last as long as the dialog's
        // LineGroup. The names are passed as they stand in the table.
        g.pen = std::make_unique<KwPenControls>(QLatin1String(row.style), QLatin1String(row.width),
                                                QLatin1String(row.colour), g.group);
        auto *column = new QVBoxLayout(g.group);
        column->addWidget(g.show);
        column->addWidget(g.pen->style());
        column->addWidget(g.pen->width());
        column->addWidget(g.pen->colour());
        lineRow->addWidget(g.group);
    }

    // These two boxes sit outside the groups, so the hideFor methods have to name each one
    // separately.
    m_reflection = dialogCheckBox("showHyperbolaReflection", tr("Show Hyperbola Reflection"), this);
    m_conjugate = dialogCheckBox("showHyperbolaConjugate", tr("Show Conjugate Hyperbolas"), this);
    auto *hyperbolaRow = new QHBoxLayout;
    hyperbolaRow->addWidget(m_reflection);
    hyperbolaRow->addWidget(m_conjugate);
    hyperbolaRow->addStretch(1);

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    layout->addLayout(markRow);
    layout->addLayout(lineRow);
    layout->addLayout(hyperbolaRow);
    layout->addLayout(buttonRow());
}

// findChild() searches the whole tree below the dialog, and hiding a group box takes its contents
// with it. A name that matches nothing is passed over silently, so a misspelt one shows up only as
// a part that stays visible.
void KwConicSectionProperties::hideNamed(const QStringList &names)
{
    for (const QString &name : names) {
        if (QWidget *part = findChild<QWidget *>(name))
            part->hide();
    }
}

// Leaves vertex, focus, arrows, line of symmetry and directrix. None of the hideFor methods shows
// a part again, so calling two of them on one dialog hides the parts of both.
void KwConicSectionProperties::hideForParabola()
{
    hideNamed({QStringLiteral("axesGroup"), QStringLiteral("asymptoteGroup"), QStringLiteral("centreGroup"),
               QStringLiteral("showHyperbolaReflection"), QStringLiteral("showHyperbolaConjugate")});
}

// Keeps the asymptotes and both hyperbola boxes, which the other two families hide.
void KwConicSectionProperties::hideForHyperbola()
{
    hideNamed({QStringLiteral("axesGroup"), QStringLiteral("centreGroup")});
}

// The only family that keeps the axes and the centre; vertex, focus and directrix stay as well.
void KwConicSectionProperties::hideForEllipse()
{
    hideNamed({QStringLiteral("arrowsGroup"), QStringLiteral("lineOfSymmetryGroup"),
               QStringLiteral("asymptoteGroup"), QStringLiteral("showHyperbolaReflection"),
               QStringLiteral("showHyperbolaConjugate")});
}

// A null record leaves the controls as they are. Hidden groups are filled too, because save()
// reads them back and would otherwise overwrite the record with the controls' starting values.
void KwConicSectionProperties::load(const KwEditDataConicSection *r)
{
    if (!r)
        return;
    // The slider limits the size to its range, so a vertex size of 40 is held as 30, and an arrow
    // size of 0 as 1; save() then writes the limited value.
    auto loadMark = [](const MarkGroup &g, bool shown, int style, int size) {
        g.show->setChecked(shown);
        g.size->setValue(size);
        showItemData(g.style, style);
    };
    auto loadLine = [](const LineGroup &g, bool shown, const KwPen &pen) {
        g.show->setChecked(shown);
        g.pen->load(pen);
    };
    loadMark(m_vertex, r->verticesShow(), r->verticesPointType(), r->verticesSize());
    loadMark(m_centre, r->centreShow(), r->centrePointType(), r->centreSize());
    loadMark(m_focus, r->fociShow(), r->fociPointType(), r->fociSize());
    loadLine(m_symmetry, r->lineOfSymmetryShow(), r->lineOfSymmetryPen());
    loadLine(m_directrix, r->directrixShow(), r->directrixPen());
    loadLine(m_asymptotes, r->asymptoteShow(), r->asymptotePen());
    loadLine(m_axes, r->axesShow(), r->axesPen());
    loadMark(m_arrows, r->arrowsShow(), r->arrowsType(), r->arrowsSize());
    m_reflection->setChecked(r->showHyperbolaReflection());
    m_conjugate->setChecked(r->showHyperbolaConjugate());
}

// A null record is ignored, and the default request is then not consumed either.
void KwConicSectionProperties::save(KwEditDataConicSection *r)
{
    if (!r)
        return;
    // A mark's style keeps the held one when no item is current; a pen keeps what its
    // controls do not set.
    auto markStyle = [](const MarkGroup &g, int held) { return currentItemData(g.style, held); };
    auto linePen = [](const LineGroup &g, const KwPen &pen) { return g.pen->storedKeepingHeld(pen); };
    r->setVerticesShow(m_vertex.show->isChecked());
    r->setVerticesSize(m_vertex.size->value());
    // The current type is read from the record as the fallback before the setter replaces it. The
    // pens below work the same way, with the held pen as the starting point.
    r->setVerticesPointType(markStyle(m_vertex, r->verticesPointType()));
    r->setCentreShow(m_centre.show->isChecked());
    r->setCentreSize(m_centre.size->value());
    r->setCentrePointType(markStyle(m_centre, r->centrePointType()));
    r->setFociShow(m_focus.show->isChecked());
    r->setFociSize(m_focus.size->value());
    r->setFociPointType(markStyle(m_focus, r->fociPointType()));
    r->setLineOfSymmetryShow(m_symmetry.show->isChecked());
    r->setLineOfSymmetryPen(linePen(m_symmetry, r->lineOfSymmetryPen()));
    r->setAxesShow(m_axes.show->isChecked());
    r->setAxesPen(linePen(m_axes, r->axesPen()));
    r->setDirectrixShow(m_directrix.show->isChecked());
    r->setDirectrixPen(linePen(m_directrix, r->directrixPen()));
    r->setAsymptoteShow(m_asymptotes.show->isChecked());
    r->setAsymptotePen(linePen(m_asymptotes, r->asymptotePen()));
    r->setArrowsShow(m_arrows.show->isChecked());
    r->setArrowsSize(m_arrows.size->value());
    r->setArrowsType(markStyle(m_arrows, r->arrowsType()));
    r->setShowHyperbolaReflection(m_reflection->isChecked());
    r->setShowHyperbolaConjugate(m_conjugate->isChecked());
    // Last, so that a requested save of defaults takes the values just written above.
    consumeDefaultRequest(r);
}
