#include "figures/dialogs/kwtriangleproperties.h"

#include "figures/polygons/kwfigtriangle.h"

#include "foundation/number/kwnumberconversion.h"
#include "foundation/widgets/kwlinemidcombo.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>

#include <cmath>

namespace {

struct MeasureField
{
    const char *objectName;
    const char *label;
};

const MeasureField measureFields[KwGRTriangle::MeasureCount] = {
    {"angleA", "Angle A"}, {"angleB", "Angle B"}, {"angleC", "Angle C"},
    {"sideA", "Side a"}, {"sideB", "Side b"}, {"sideC", "Side c"},
    {"altitudeA", "Altitude from A"}, {"altitudeB", "Altitude from B"},
    {"altitudeC", "Altitude from C"}, {"area", "Area"}, {"perimeter", "Perimeter"}};

} // namespace

KwTriangleProperties::KwTriangleProperties(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("KwTriangleProperties"));
    setWindowTitle(tr("Triangle Properties"));
    auto *form = new QFormLayout(this);
    for (int i = 0; i < KwGRTriangle::MeasureCount; ++i) {
        m_Fields[i] = new QLineEdit(this);
        m_Fields[i]->setObjectName(QLatin1String(measureFields[i].objectName));
        form->addRow(tr(measureFields[i].label), m_Fields[i]);
    }
    m_Report = new QLabel(this);
    m_Report->setObjectName(QStringLiteral("report"));
    m_Report->setWordWrap(true);
    form->addRow(m_Report);
    auto *solve = new QPushButton(tr("Update"), this);
    solve->setObjectName(QStringLiteral("update"));
    auto *reset = new QPushButton(tr("Reset"), this);
    reset->setObjectName(QStringLiteral("reset"));
    auto *rotate = new QPushButton(tr("Rotate Labels"), this);
    rotate->setObjectName(QStringLiteral("rotate"));
    form->addRow(solve);
    form->addRow(reset);
    form->addRow(rotate);
    m_MidArrow = new KwLineMidCombo(this);
    m_MidArrow->setObjectName(QStringLiteral("midArrow"));
    m_MidSize = new QSlider(Qt::Horizontal, this);
    m_MidSize->setObjectName(QStringLiteral("midSize"));
    m_MidSize->setRange(1, 10);
    m_Reverse = new QCheckBox(tr("Reverse Direction"), this);
    m_Reverse->setObjectName(QStringLiteral("reverseDirection"));
    form->addRow(tr("Arrowhead on line"), m_MidArrow);
    form->addRow(tr("Size"), m_MidSize);
    form->addRow(m_Reverse);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(solve, &QPushButton::clicked, this, &KwTriangleProperties::update);
    connect(reset, &QPushButton::clicked, this, &KwTriangleProperties::reset);
    connect(rotate, &QPushButton::clicked, this, &KwTriangleProperties::rotate);
}

void KwTriangleProperties::fill(KwFigTriangleBase &figure)
{
    for (int i = 0; i < 3; ++i)
        m_Drawn[i] = i < figure.m_CP.size() ? figure.m_CP.mappedPoint(i) : KwVector();
    reset();
    const KwEdgeStyle *style = m_Edge >= 0 && m_Edge < figure.triangleData()->m_Edges.size()
                                   ? &figure.triangleData()->m_Edges.at(m_Edge) : nullptr;
    m_MidArrow->setEnabled(style);
    m_MidSize->setEnabled(style);
    m_Reverse->setEnabled(style);
    if (style) {
        m_MidArrow->setCurrentIndex(m_MidArrow->findData(style->arrowStyle));
        m_MidSize->setValue(style->arrowSize);
        m_Reverse->setChecked(style->reverse);
    }
}

void KwTriangleProperties::writeBack(KwFigTriangleBase &figure)
{
    if (m_Triangle.isFound() && figure.m_CP.size() >= 3) {
        m_Triangle.placeSolution(figure.m_CP.position(0));
        figure.m_CP.pointAt(1) = m_Triangle.vertexB();
        figure.m_CP.pointAt(2) = m_Triangle.vertexC();
        figure.setChanged(true);
    }
    if (m_Edge >= 0 && m_Edge < figure.triangleData()->m_Edges.size()) {
        KwEdgeStyle &style = figure.triangleData()->m_Edges[m_Edge];
        style.arrowStyle = m_MidArrow->currentData().toInt();
        style.arrowSize = m_MidSize->value();
        style.reverse = m_Reverse->isChecked();
    }
}

QString KwTriangleProperties::report() const
{
    return m_Report->text();
}

void KwTriangleProperties::showMeasures()
{
    for (int i = 0; i < KwGRTriangle::MeasureCount; ++i) {
        const double value = m_Triangle.result(i);
        m_Fields[i]->setText(value > 0 ? numberToText(value, 2) : QString());
    }
}

void KwTriangleProperties::takeInputs()
{
    for (int i = 0; i < KwGRTriangle::MeasureCount; ++i) {
        const double value = textToNumber(m_Fields[i]->text(), true);
        m_Triangle.setInput(i, std::isfinite(value) && value > 0 && value < 1e12 ? value : 0.0);
    }
}

void KwTriangleProperties::update()
{
    takeInputs();
    m_Report->setText(m_Triangle.solveTriangle());
}

void KwTriangleProperties::reset()
{
    m_Triangle.clearInputs();
    m_Triangle.setVertices(m_Drawn[0], m_Drawn[1], m_Drawn[2]);
    m_Report->setText(m_Triangle.solveTriangle());
    showMeasures();
    // The fields hold the drawn triangle's three sides as the given measures.
    for (int i = 0; i < KwGRTriangle::MeasureCount; ++i) {
        if (i < KwGRTriangle::SideA || i > KwGRTriangle::SideC)
            m_Fields[i]->clear();
    }
}

void KwTriangleProperties::rotate()
{
    takeInputs();
    m_Triangle.rotateLabels();
    for (int i = 0; i < KwGRTriangle::MeasureCount; ++i) {
        const double value = m_Triangle.input(i);
        m_Fields[i]->setText(value > 0 ? numberToText(value, 2) : QString());
    }
    update();
}
