/*
 * Edits a triangle by its six measures and the mark on one of its edges. The solver holds the
 * triangle; the fields only show it. A finished entry goes through enter to the solver,
 * updateTriangle solves again and decides which fields stay editable, and showValues rewrites all
 * six texts. Lengths are converted between the solver's unit and the user's unit at the fields
 * alone. After the dialog, placeSolution gives the new vertices and save the edge style; m_Edge,
 * which both load and save go by, has to be set before load.
 */
#include "figures/dialogs/kwtriangleproperties.h"

#include "figures/polygons/kwfigtriangle.h"

#include "foundation/number/kwnumberconversion.h"
#include "foundation/units/kwangle.h"
#include "foundation/units/kwlength.h"
#include "foundation/widgets/kwlinemidcombo.h"
#include "foundation/widgets/kwnumberfield.h"

#include <QtCore/QSettings>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QVBoxLayout>

namespace {

// The fields in the solver's measure order: object name, caption, the label after it.
const struct
{
    const char *name;
    const char *caption;
    const char *captionName;
    const char *unitName;
} triangleFields[6] = {
    {"angle_1", QT_TRANSLATE_NOOP("KwTriangleProperties", "Angle A"), "label", "label_7"},
    {"angle_2", QT_TRANSLATE_NOOP("KwTriangleProperties", "Angle B"), "label_2", "label_8"},
    {"angle_3", QT_TRANSLATE_NOOP("KwTriangleProperties", "Angle C"), "label_3", "label_9"},
    {"side_1", QT_TRANSLATE_NOOP("KwTriangleProperties", "Side a"), "label_4", "label_10"},
    {"side_2", QT_TRANSLATE_NOOP("KwTriangleProperties", "Side b"), "label_5", "label_11"},
    {"side_3", QT_TRANSLATE_NOOP("KwTriangleProperties", "Side c"), "label_6", "label_12"},
};

// Read from the settings at each refresh and not cached, so a change of unit shows the next time
// the fields are written.
int triangleLengthUnit()
{
    return QSettings().value(QStringLiteral("Measurement/Length"), 2).toInt();
}

QString measureText(double value)
{
    return numberToText(value, 2);
}

} // namespace

KwTriangleProperties::KwTriangleProperties(QWidget *parent) : KwCheckedDialog(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("KwTriangleProperties"));
    setWindowTitle(tr("Triangle Properties"));
    resize(358, 437);

    auto *measures = new QGroupBox(tr("Triangle Properties"), this);
    measures->setObjectName(QStringLiteral("groupBox"));
    auto *measuresLayout = new QVBoxLayout(measures);
    QGridLayout *grids[2] = {new QGridLayout, new QGridLayout};
    for (int i = 0; i < 6; ++i) {
        // The index is both the field's place in the table and the solver's number for the
        // measure: 0 to 2 are the angles, 3 to 5 the sides. i % 3 then gives the row within its
        // own grid.
        const bool angle = i < 3;
        QGridLayout *grid = grids[angle ? 0 : 1];
        auto *caption = new QLabel(tr(triangleFields[i].caption), measures);
        caption->setObjectName(QLatin1String(triangleFields[i].captionName));
        m_Fields[i] = new QLineEdit(measures);
        m_Fields[i]->setObjectName(QLatin1String(triangleFields[i].name));
        caption->setBuddy(m_Fields[i]);
        // Nothing, or a measure that is no positive number, is no entry.
        if (angle)
            KwNumberField::markAngle(m_Fields[i], tr(triangleFields[i].caption), true);
        else
            KwNumberField::markNumber(m_Fields[i], tr(triangleFields[i].caption), true);
        auto *unit = new QLabel(angle ? QString(QChar(0x00B0)) : QString(), measures);
        unit->setObjectName(QLatin1String(triangleFields[i].unitName));
        grid->addWidget(caption, i % 3, 0);
        grid->addWidget(m_Fields[i], i % 3, 1);
        grid->addWidget(unit, i % 3, 2);
    }
    auto *line = new QFrame(measures);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    auto *spin = new QPushButton(tr("Spin Coordinates"), measures);
    spin->setObjectName(QStringLiteral("spinCoordinates"));
    // Keeps Return in a measure field from pressing this button instead of OK; the same goes for
    // Reset below.
    spin->setAutoDefault(false);
    auto *reset = new QPushButton(tr("Reset"), measures);
    reset->setObjectName(QStringLiteral("reset"));
    reset->setAutoDefault(false);
    auto *buttonsRow = new QHBoxLayout;
    buttonsRow->addWidget(spin);
    buttonsRow->addWidget(reset);
    measuresLayout->addLayout(grids[0]);
    measuresLayout->addWidget(line);
    measuresLayout->addLayout(grids[1]);
    measuresLayout->addLayout(buttonsRow);

    auto *edge = new QGroupBox(tr("Edge "), this);
    edge->setObjectName(QStringLiteral("groupBox_3"));
    m_MidArrow = new KwLineMidCombo(edge);
    m_MidArrow->setObjectName(QStringLiteral("midArrow"));
    m_MidArrow->setToolTip(tr("Arrowhead on line"));
    m_MidArrow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *sizeLabel = new QLabel(tr("Size"), edge);
    sizeLabel->setObjectName(QStringLiteral("label_13"));
    sizeLabel->setAlignment(Qt::AlignCenter);
    m_MidSize = new QSlider(Qt::Horizontal, edge);
    m_MidSize->setObjectName(QStringLiteral("midSize"));
    m_MidSize->setRange(1, 30);
    m_MidSize->setPageStep(2);
    m_MidSize->setTickPosition(QSlider::TicksAbove);
    m_MidSize->setTickInterval(2);
    m_MidSize->setToolTip(tr("Size of arrow on line"));
    m_Reverse = new QCheckBox(tr("Reverse Direction"), edge);
    m_Reverse->setObjectName(QStringLiteral("reverseDirection"));
    auto *edgeLayout = new QVBoxLayout(edge);
    edgeLayout->addWidget(m_MidArrow);
    edgeLayout->addWidget(sizeLabel);
    edgeLayout->addWidget(m_MidSize);
    edgeLayout->addWidget(m_Reverse);

    auto *buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Vertical, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    auto *left = new QVBoxLayout;
    left->addWidget(measures);
    left->addWidget(edge);
    auto *right = new QVBoxLayout;
    for (int i = 0; i < 5; ++i)
        right->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    right->addWidget(buttonBox);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(right);

    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(spin, &QPushButton::clicked, this, &KwTriangleProperties::spinCoordinates);
    connect(reset, &QPushButton::clicked, this, &KwTriangleProperties::resetTriangle);
    // In the order of m_Fields. Handler names that differ only in case are different methods:
    // updateA takes angle A, updatea takes side a.
    void (KwTriangleProperties::*const handlers[6])() = {
        &KwTriangleProperties::updateA, &KwTriangleProperties::updateB, &KwTriangleProperties::updateC,
        &KwTriangleProperties::updatea, &KwTriangleProperties::updateb, &KwTriangleProperties::updatec};
    for (int i = 0; i < 6; ++i)
        connect(m_Fields[i], &QLineEdit::editingFinished, this, handlers[i]);
}

KwTriangleProperties::~KwTriangleProperties()
{
    // The fields are deleted by QWidget's destructor, after the solver is gone. A field losing the
    // focus at that point could emit editingFinished and run a handler on destroyed members.
    for (QLineEdit *f : m_Fields)
        disconnect(f, nullptr, this, nullptr);
}

// The vertices come from the caller, not from the record, which only supplies the edge style.
// m_Filling blocks enter until the form is filled.
void KwTriangleProperties::load(const KwEditDataTriangle &record, const KwVector &a,
                                const KwVector &b, const KwVector &c)
{
    m_Filling = true;
    m_Solver.setFromVertices(a, b, c);
    showValues();
    m_Filling = true;
    // Without a valid edge the mark controls stay as they are, and save leaves the record alone by
    // the same test.
    if (m_Edge >= 0 && m_Edge < record.edges().size()) {
        const KwEdgeStyle &style = record.edges().at(m_Edge);
        m_MidArrow->setCurrentIndex(m_MidArrow->findData(style.arrowStyle));
        m_MidSize->setValue(style.arrowSize);
        m_Reverse->setChecked(style.reverse);
    }
    m_Filling = false;
    updateTriangle();
}

// If sides of 3, 4 and 5 are entered and give a triangle, the three sides stay enabled, while the
// angles are disabled and show the solved values. Setting a side to 0 withdraws it, and once no
// triangle is found all six are open again.
void KwTriangleProperties::updateTriangle()
{
    m_Solver.solveTriangle();
    // While one triangle is found only what the user entered stays editable.
    for (int i = 0; i < 6; ++i)
        m_Fields[i]->setEnabled(m_Solver.input(i) > 0.0 || !m_Solver.isFound());
    showValues();
}

// Shows the results when a triangle is found and the bare entries otherwise. setText also clears
// each field's modified flag, which enter relies on to tell typing from refreshed values.
void KwTriangleProperties::showValues()
{
    const bool filling = m_Filling;
    m_Filling = true;
    const int unit = triangleLengthUnit();
    KwLength length(unit);
    // How many solver units one user unit has. If it were 25.4, the factor would be 1 / 25.4 and a
    // side of 50.8 would show as 2. An unusable value falls back to a factor of 1, which also
    // keeps the division in enter away from zero.
    const double perUnit = length.fromText(QStringLiteral("1"));
    m_LengthFactor = perUnit > 0.0 && perUnit < 1e9 ? 1.0 / perUnit : 1.0;
    const bool found = m_Solver.isFound();
    for (int i = 0; i < 6; ++i) {
        const double value = found ? m_Solver.result(i) : m_Solver.input(i);
        const double shown = i >= KwGRTriangle::SideA ? value * m_LengthFactor : value;
        m_Fields[i]->setText(measureText(shown > 0.0 ? shown : 0.0));
    }
    // Puts the earlier state back instead of clearing it, so a call from load does not lift the
    // block too soon.
    m_Filling = filling;
}

// The common path of the six handlers: measure is the solver's index, length tells a side from an
// angle. It does nothing unless the user has changed the text.
void KwTriangleProperties::enter(int measure, bool length)
{
    // A field only passed through still shows its measure rounded to two decimals: taken
    // as an entry, it would move the vertices on OK.
    if (m_Filling || !m_Fields[measure]->isModified())
        return;
    // A text that reads as no number stays as typed: OK names it.
    const KwNumberField *field = KwNumberField::of(m_Fields[measure]);
    if (field && !field->reads())
        return;
    double value = length ? textToNumber(m_Fields[measure]->text(), true) : degreesFromText(m_Fields[measure]->text());
    // Only a real number is converted. The marker for an empty text must stay as it is: divided by
    // a factor above 1 it could fall below emptyValue and pass for a length.
    if (length && value < emptyValue)
        value /= m_LengthFactor;
    // Empty, unreadable or absurd texts are no entry.
    m_Solver.setInput(measure, value >= emptyValue || !(value > 0.0) ? 0.0 : value);
    // An entry of 0 counts as not given, so clearing a field also ends here and the triangle is
    // solved from what is left.
    updateTriangle();
}

void KwTriangleProperties::updateA() { enter(KwGRTriangle::AngleA, false); }
void KwTriangleProperties::updateB() { enter(KwGRTriangle::AngleB, false); }
void KwTriangleProperties::updateC() { enter(KwGRTriangle::AngleC, false); }
void KwTriangleProperties::updatea() { enter(KwGRTriangle::SideA, true); }
void KwTriangleProperties::updateb() { enter(KwGRTriangle::SideB, true); }
void KwTriangleProperties::updatec() { enter(KwGRTriangle::SideC, true); }

// Clears the entries and the vertices before solving, so nothing of the old triangle is left for
// the solver to start from.
void KwTriangleProperties::resetTriangle()
{
    m_Solver.clearInputs();
    m_Solver.setVertexPoints(KwVector(), KwVector(), KwVector());
    m_Solver.setRecalculation(false);
    updateTriangle();
}

// The solver does the relabelling; the update then shows each measure under its new letter and
// enables the fields by the entries as they now stand.
void KwTriangleProperties::spinCoordinates()
{
    m_Solver.relabel();
    updateTriangle();
}

// Keeps vertex A where the caller has it and works out the other two from the solved measures.
// Without a triangle it returns false and leaves b and c untouched, so the caller can keep the old
// vertices.
bool KwTriangleProperties::placeSolution(const KwVector &a, KwVector *b, KwVector *c)
{
    if (!m_Solver.isFound())
        return false;
    m_Solver.placeFromVertexA(a);
    *b = m_Solver.vertexB();
    *c = m_Solver.vertexC();
    return true;
}

// Writes the edge style only; the vertices go through placeSolution.
void KwTriangleProperties::save(KwEditDataTriangle &record) const
{
    if (m_Edge > -1 && m_Edge < record.edges().size()) {
        // Works on a copy of the edge's style, so the settings this dialog does not show are kept
        // when it is put back.
        KwEdgeStyle style = record.edges().at(m_Edge);
        style.arrowStyle = m_MidArrow->currentData().toInt();
        style.arrowSize = m_MidSize->value();
        style.reverse = m_Reverse->isChecked();
        record.setEdge(m_Edge, style);
    }
}
