#include "graph/overlaydialogs/kwderivativeproperties.h"

#include "graph/overlaydialogs/kwoverlaydialog.h"
#include "graph/pages/kwpagecontrols.h"
#include "graph/overlays/kwtangentline.h"
#include "graph/scene/kwgraphscene.h"

#include "foundation/widgets/kwcolorbutton.h"
#include "foundation/widgets/kwcomboitemdata.h"
#include "foundation/widgets/kwlinestylecombo.h"
#include "foundation/widgets/kwlinewidthcombo.h"

#include <QtGui/QPainter>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

namespace {

QLabel *tangentLabel(const char *name, const QString &caption)
{
    auto *label = new QLabel(caption);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

KwDerivativeProperties::KwDerivativeProperties(KwGraphScene *graph, QWidget *parent)
    : QDialog(parent)
    , firstFunction(namedWidget(new QComboBox, "firstFunction"))
    , at(namedWidget(new QLineEdit, "at"))
    , delta(namedWidget(new QLineEdit, "delta"))
    , tangent(namedWidget(new QRadioButton(tr("Tangent")), "tangent"))
    , secant(namedWidget(new QRadioButton(tr("Secant")), "secant"))
    , frame(namedWidget(new QFrame, "frame"))
    , pen(QStringLiteral("penStyle"), QStringLiteral("penWidth"), QStringLiteral("penColor"))
    , normalPen(QStringLiteral("penStylen"), QStringLiteral("penWidthn"), QStringLiteral("penColorn"))
    , showTangent(pageCheckBox("showTangent", tr("Show Tangent Line")))
    , showNormal(pageCheckBox("showNormal", tr("Show Normal Line")))
    , showRightAngle(pageCheckBox("showRightAngle", tr("Show Right Angle Mark")))
    , setAsDefaultButton(namedWidget(new QPushButton(tr("Set As Default")), "setAsDefault"))
    , buttonBox(namedWidget(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel,
                                           Qt::Vertical), "buttonBox"))
    , m_graph(graph)
    , m_index(graph ? graph->view().selectedTangent() : -1)
{
    setObjectName(QStringLiteral("KwDerivativeProperties"));
    setWindowTitle(tr("Tangent/Secant Line Properties"));
    setModal(true);
    resize(491, 419);
    setMinimumWidth(350);

    auto *functionGrid = new QGridLayout;
    functionGrid->addWidget(firstFunction, 0, 0, 1, 2);
    functionGrid->addWidget(tangentLabel("label", tr("at")), 1, 0);
    functionGrid->addWidget(tangentLabel("label_2", tr("delta")), 1, 1);
    functionGrid->addWidget(at, 2, 0);
    functionGrid->addWidget(delta, 2, 1);
    auto *functionBox = pageGroup("groupBox", tr("Function"), functionGrid);

    auto *kindLayout = new QVBoxLayout;
    kindLayout->addWidget(tangent);
    kindLayout->addWidget(secant);
    auto *kindBox = pageGroup("groupBox_3", tr("Tangent or Secant"), kindLayout);
    auto *top = new QHBoxLayout;
    top->addWidget(functionBox, 1);
    top->addWidget(kindBox);

    frame->setFrameShape(QFrame::Panel);
    frame->setFrameShadow(QFrame::Sunken);
    frame->setMinimumHeight(100);

    for (const KwPenControls *controls : {&pen, &normalPen}) {
        controls->style->setMinimumWidth(70);
        controls->width->setMinimumWidth(70);
    }
    auto *pens = new QHBoxLayout;
    pens->addWidget(pageGroup("groupBox_2", tr("Tangent/Secant Pen"), pen.rowLayout()));
    pens->addWidget(pageGroup("groupBox_5", tr("Normal Pen"), normalPen.rowLayout()));

    auto *displayLayout = new QVBoxLayout;
    displayLayout->addWidget(showTangent);
    displayLayout->addWidget(showNormal);
    displayLayout->addWidget(showRightAngle);
    auto *displayBox = pageGroup("groupBox_4", tr("Display"), displayLayout);

    auto *left = new QVBoxLayout;
    left->addLayout(top);
    left->addWidget(frame, 1);
    left->addWidget(displayBox);
    left->addLayout(pens);

    auto *right = new QVBoxLayout;
    right->addWidget(setAsDefaultButton);
    right->addWidget(buttonBox);
    right->addStretch(1);

    auto *columns = new QHBoxLayout(this);
    columns->addLayout(left, 1);
    columns->addLayout(right);

    if (!m_graph)
        return;
    addOfferedFunctions(firstFunction, m_graph);
    updateWidgets();
    connect(buttonBox, &QDialogButtonBox::accepted, this, &KwDerivativeProperties::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(delta, &QLineEdit::textChanged, this, &KwDerivativeProperties::update);
    connect(at, &QLineEdit::textChanged, this, &KwDerivativeProperties::update);
    connect(firstFunction, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &KwDerivativeProperties::update);
    connect(tangent, &QRadioButton::released, this, &KwDerivativeProperties::update);
    connect(secant, &QRadioButton::released, this, &KwDerivativeProperties::update);
    connect(setAsDefaultButton, &QPushButton::clicked, this, &KwDerivativeProperties::setAsDefault);
}

bool KwDerivativeProperties::run(KwGraphScene *graph, KwGraphOverlay *overlay)
{
    auto *line = qobject_cast<KwTangentLine *>(overlay);
    if (!graph || !line || graph->derivatives().tangent(graph->view().selectedTangent()) != line)
        return false;
    KwDerivativeProperties dialog(graph, overlayDialogParent(graph));
    if (runOnOverlay(dialog, line))
        return true;
    // The line's own default keys are written only with an accepted edit.
    graph->options().derivative.defaultRequested = false;
    return false;
}

KwTangentLine *KwDerivativeProperties::entry() const
{
    return m_graph && m_index != -1 ? m_graph->derivatives().tangent(m_index) : nullptr;
}

void KwDerivativeProperties::updateWidgets()
{
    KwTangentLine *line = entry();
    if (!line)
        return;
    at->setText(line->at());
    delta->setText(line->delta());
    pen.load(line->pen());
    normalPen.load(line->normalPen());
    showItemData(firstFunction, line->f1());
    tangent->setChecked(line->style() == 0);
    secant->setChecked(line->style() == 1);
    showTangent->setChecked(line->showTangent());
    showNormal->setChecked(line->showNormal());
    showRightAngle->setChecked(line->showAngleMark());
    delta->setEnabled(line->style() == 1);
}

void KwDerivativeProperties::updateOptions()
{
    KwTangentLine *line = entry();
    if (!line)
        return;
    line->setPen(penWithPoints(pen, line->pen()));
    line->setNormalPen(penWithPoints(normalPen, line->normalPen()));
    KwConstantSet *constants = m_graph->constantSet();
    line->setAt(storedNumberText(at, line->at(), constants));
    line->setDelta(storedNumberText(delta, line->delta(), constants));
    line->setF1(currentItemData(firstFunction, line->f1()));
    if (tangent->isChecked())
        line->setStyle(0);
    else if (secant->isChecked())
        line->setStyle(1);
    line->setShowTangent(showTangent->isChecked());
    line->setShowNormal(showNormal->isChecked());
    line->setShowAngleMark(showRightAngle->isChecked());
}

void KwDerivativeProperties::accept()
{
    updateOptions();
    QDialog::accept();
}

void KwDerivativeProperties::update()
{
    updateOptions();
    // The rest of the form shows what the tangent now holds; the two text fields are
    // left as typed, so a text on its way to a number is not put back while typing.
    KwTangentLine *line = entry();
    if (line) {
        showItemData(firstFunction, line->f1());
        delta->setEnabled(line->style() == 1);
    }
    QDialog::update();
}

void KwDerivativeProperties::setAsDefault()
{
    updateOptions();
    if (m_graph) {
        KwOptionGraph4 options = m_graph->options();
        KwOptionDerivative &defaults = options.derivative;
        defaults.saveSettings(QStringLiteral("KwG-Derivative"));
        defaults.defaultRequested = true;
        m_graph->model().setOverlayDefaults(options);
    }
    KwDialogs::instance()->beep();
}

QString KwDerivativeProperties::previewText() const
{
    const QString function = previewFunctionText(firstFunction->currentText());
    if (tangent->isChecked() && !secant->isChecked())
        return QStringLiteral("d/dx ") + function + QStringLiteral(" @(x = ") + at->text()
            + QLatin1Char(')');
    return QStringLiteral("(tri)/(trix) ") + function + QStringLiteral(" @(x = ") + at->text()
        + QStringLiteral(" trix = ") + delta->text() + QLatin1Char(')');
}

void KwDerivativeProperties::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    if (!m_graph || m_index == -1)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintEquationPreview(painter, frame->geometry(), previewText());
}
