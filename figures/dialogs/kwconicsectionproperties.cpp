#include "figures/dialogs/kwconicsectionproperties.h"

#include "figures/conics/kweditdataconicsection.h"

#include "foundation/widgets/kwcolorbutton.h"
#include "foundation/widgets/kwlineendcombo.h"
#include "foundation/widgets/kwlinestylecombo.h"
#include "foundation/widgets/kwlinewidthcombo.h"
#include "foundation/widgets/kwpointstylecombo.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QVBoxLayout>

namespace {

void selectItemData(QComboBox *combo, int value)
{
    const int index = combo->findData(value);
    if (index >= 0)
        combo->setCurrentIndex(index);
}

} // namespace

KwConicSectionProperties::KwConicSectionProperties(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("KwConicSectionProperties"));
    setWindowTitle(tr("Conic Section Properties"));
    auto *layout = new QVBoxLayout(this);
    m_vertices = markRow("verticesGroup", tr("Vertices"));
    m_foci = markRow("fociGroup", tr("Foci"));
    m_centre = markRow("centreGroup", tr("Centre"));
    m_symmetry = lineRow("lineOfSymmetryGroup", "lineWidthLineOfSymmetry", tr("Line of Symmetry"));
    m_directrix = lineRow("directrixGroup", "lineWidthDirectrix", tr("Directrix"));
    m_asymptote = lineRow("asymptoteGroup", "lineWidthAymptotes", tr("Asymptotes"));
    m_axes = lineRow("axesGroup", "lineWidthAxes", tr("Axes"));

    m_arrows = new QGroupBox(tr("Arrows"), this);
    m_arrows->setObjectName(QStringLiteral("arrowsGroup"));
    m_arrows->setCheckable(true);
    auto *arrowForm = new QFormLayout(m_arrows);
    m_arrowType = new KwLineEndCombo(m_arrows);
    m_arrowType->setObjectName(QStringLiteral("arrowsType"));
    m_arrowSize = new QSpinBox(m_arrows);
    m_arrowSize->setObjectName(QStringLiteral("arrowsSize"));
    m_arrowSize->setRange(1, 100);
    arrowForm->addRow(tr("Style"), m_arrowType);
    arrowForm->addRow(tr("Size"), m_arrowSize);

    m_reflection = new QCheckBox(tr("Show Reflection"), this);
    m_reflection->setObjectName(QStringLiteral("showHyperbolaReflection"));
    m_conjugate = new QCheckBox(tr("Show Conjugate Hyperbola"), this);
    m_conjugate->setObjectName(QStringLiteral("showHyperbolaConjugate"));

    for (QGroupBox *group : {m_vertices.group, m_foci.group, m_centre.group, m_symmetry.group,
                             m_directrix.group, m_asymptote.group, m_axes.group, m_arrows})
        layout->addWidget(group);
    layout->addWidget(m_reflection);
    layout->addWidget(m_conjugate);

    m_setAsDefault = new QPushButton(tr("Set As Default"), this);
    m_setAsDefault->setObjectName(QStringLiteral("setAsDefault"));
    connect(m_setAsDefault, &QPushButton::clicked, this, [this] { m_defaultRequested = true; });
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_setAsDefault);
    bottom->addStretch();
    bottom->addWidget(buttons);
    layout->addLayout(bottom);
}

KwConicSectionProperties::MarkRow KwConicSectionProperties::markRow(const char *name,
                                                                    const QString &title)
{
    MarkRow row;
    row.group = new QGroupBox(title, this);
    row.group->setObjectName(QLatin1String(name));
    row.group->setCheckable(true);
    auto *form = new QFormLayout(row.group);
    row.style = new KwPointStyleCombo(row.group);
    row.style->addNoneItem();
    row.size = new QSpinBox(row.group);
    row.size->setRange(1, 100);
    form->addRow(tr("Style"), row.style);
    form->addRow(tr("Size"), row.size);
    return row;
}

KwConicSectionProperties::LineRow KwConicSectionProperties::lineRow(const char *name,
                                                                    const char *widthName,
                                                                    const QString &title)
{
    LineRow row;
    row.group = new QGroupBox(title, this);
    row.group->setObjectName(QLatin1String(name));
    row.group->setCheckable(true);
    auto *form = new QFormLayout(row.group);
    row.pen = std::make_unique<KwPenControls>(QString(), QLatin1String(widthName), QString(), row.group);
    form->addRow(tr("Style"), row.pen->style);
    form->addRow(tr("Width"), row.pen->width);
    form->addRow(tr("Colour"), row.pen->colour);
    return row;
}

void KwConicSectionProperties::hideParts(const QStringList &names)
{
    for (const QString &name : names) {
        if (QWidget *part = findChild<QWidget *>(name))
            part->hide();
    }
}

void KwConicSectionProperties::loadLine(const LineRow &row, bool shown, const KwPen &pen)
{
    row.group->setChecked(shown);
    row.pen->load(pen);
}

void KwConicSectionProperties::saveLine(const LineRow &row, bool &shown, KwPen &pen)
{
    shown = row.group->isChecked();
    row.pen->storeKeepingHeld(pen);
}

void KwConicSectionProperties::load(const KwEditDataConicSection *r)
{
    if (!r)
        return;
    auto loadMark = [](const MarkRow &row, bool shown, int style, int size) {
        row.group->setChecked(shown);
        selectItemData(row.style, style);
        row.size->setValue(size);
    };
    loadMark(m_vertices, r->verticesShow, r->verticesPointType, r->verticesSize);
    loadMark(m_foci, r->fociShow, r->fociPointType, r->fociSize);
    loadMark(m_centre, r->centreShow, r->centrePointType, r->centreSize);
    loadLine(m_symmetry, r->lineOfSymmetryShow, r->lineOfSymmetryPen);
    loadLine(m_directrix, r->directrixShow, r->directrixPen);
    loadLine(m_asymptote, r->asymptoteShow, r->asymptotePen);
    loadLine(m_axes, r->axesShow, r->axesPen);
    m_arrows->setChecked(r->arrowsShow);
    selectItemData(m_arrowType, r->arrowsType);
    m_arrowSize->setValue(r->arrowsSize);
    m_reflection->setChecked(r->showHyperbolaReflection);
    m_conjugate->setChecked(r->showHyperbolaConjugate);
}

void KwConicSectionProperties::save(KwEditDataConicSection *r) const
{
    if (!r)
        return;
    auto saveMark = [](const MarkRow &row, bool &shown, int &style, int &size) {
        shown = row.group->isChecked();
        style = row.style->currentData().toInt();
        size = row.size->value();
    };
    saveMark(m_vertices, r->verticesShow, r->verticesPointType, r->verticesSize);
    saveMark(m_foci, r->fociShow, r->fociPointType, r->fociSize);
    saveMark(m_centre, r->centreShow, r->centrePointType, r->centreSize);
    saveLine(m_symmetry, r->lineOfSymmetryShow, r->lineOfSymmetryPen);
    saveLine(m_directrix, r->directrixShow, r->directrixPen);
    saveLine(m_asymptote, r->asymptoteShow, r->asymptotePen);
    saveLine(m_axes, r->axesShow, r->axesPen);
    r->arrowsShow = m_arrows->isChecked();
    r->arrowsType = m_arrowType->currentData().toInt();
    r->arrowsSize = m_arrowSize->value();
    r->showHyperbolaReflection = m_reflection->isChecked();
    r->showHyperbolaConjugate = m_conjugate->isChecked();
    if (m_defaultRequested)
        r->saveDefaults();
}
