/*
 * Edits the graph's selected tangent or secant line while the user types, and paints its formula
 * as a preview. The form keeps the line's index, not a pointer, and looks the line up again at
 * each use. A change of function, position, delta or kind runs update, which stores the form in
 * the line, refreshes the dependent controls and asks for a repaint. The pens and display boxes
 * are stored along with the next such change, or by OK or Set As Default. An edit that is not
 * accepted also clears the pending request for defaults.
 */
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

// The index is taken once, here, so a later change of the selection does not move the form to
// another line. It is -1 without a graph.
KwDerivativeProperties::KwDerivativeProperties(KwGraphScene *graph, QWidget *parent)
    : KwCheckedDialog(parent)
    , m_firstFunction(namedWidget(new QComboBox, "firstFunction"))
    , m_at(namedWidget(new QLineEdit, "at"))
    , m_delta(namedWidget(new QLineEdit, "delta"))
    , m_tangent(namedWidget(new QRadioButton(tr("Tangent")), "tangent"))
    , m_secant(namedWidget(new QRadioButton(tr("Secant")), "secant"))
    , m_frame(namedWidget(new QFrame, "frame"))
    , m_pen(QStringLiteral("penStyle"), QStringLiteral("penWidth"), QStringLiteral("penColor"))
    , m_normalPen(QStringLiteral("penStylen"), QStringLiteral("penWidthn"), QStringLiteral("penColorn"))
    , m_showTangent(pageCheckBox("showTangent", tr("Show Tangent Line")))
    , m_showNormal(pageCheckBox("showNormal", tr("Show Normal Line")))
    , m_showRightAngle(pageCheckBox("showRightAngle", tr("Show Right Angle Mark")))
    , m_setAsDefaultButton(namedWidget(new QPushButton(tr("Set As Default")), "setAsDefault"))
    , m_buttonBox(namedWidget(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel,
                                           Qt::Vertical), "buttonBox"))
    , m_graph(graph)
    , m_index(graph ? graph->view().selectedTangent() : -1)
{
    setObjectName(QStringLiteral("KwDerivativeProperties"));
    setWindowTitle(tr("Tangent/Secant Line Properties"));
    setModal(true);
    // No smaller than its controls need (the pens' width boxes were squeezed below
    // their widest entry).
    resize(491, 419);

    auto *functionGrid = new QGridLayout;
    functionGrid->addWidget(m_firstFunction, 0, 0, 1, 2);
    functionGrid->addWidget(tangentLabel("label", tr("at")), 1, 0);
    functionGrid->addWidget(tangentLabel("label_2", tr("delta")), 1, 1);
    functionGrid->addWidget(m_at, 2, 0);
    markOverlayNumber(m_at, tr("at"), graph);
    markOverlayNumber(m_delta, tr("delta"), graph);
    functionGrid->addWidget(m_delta, 2, 1);
    auto *functionBox = pageGroup("groupBox", tr("Function"), functionGrid);

    auto *kindLayout = new QVBoxLayout;
    kindLayout->addWidget(m_tangent);
    kindLayout->addWidget(m_secant);
    auto *kindBox = pageGroup("groupBox_3", tr("Tangent or Secant"), kindLayout);
    auto *top = new QHBoxLayout;
    top->addWidget(functionBox, 1);
    top->addWidget(kindBox);

    // The frame stays empty; paintEvent draws the formula in its place. It lies directly in the
    // dialog's layout and not in a group box, so its geometry is in the dialog's coordinates, as
    // the painter needs.
    m_frame->setFrameShape(QFrame::Panel);
    m_frame->setFrameShadow(QFrame::Sunken);
    m_frame->setMinimumHeight(100);

    // The width box takes the room its widest entry needs.
    for (const KwPenControls *controls : {&m_pen, &m_normalPen})
        controls->style()->setMinimumWidth(70);
    auto *pens = new QHBoxLayout;
    pens->addWidget(pageGroup("groupBox_2", tr("Tangent/Secant Pen"), m_pen.rowLayout()));
    pens->addWidget(pageGroup("groupBox_5", tr("Normal Pen"), m_normalPen.rowLayout()));

    auto *displayLayout = new QVBoxLayout;
    displayLayout->addWidget(m_showTangent);
    displayLayout->addWidget(m_showNormal);
    displayLayout->addWidget(m_showRightAngle);
    auto *displayBox = pageGroup("groupBox_4", tr("Display"), displayLayout);

    auto *left = new QVBoxLayout;
    left->addLayout(top);
    left->addWidget(m_frame, 1);
    left->addWidget(displayBox);
    left->addLayout(pens);

    auto *right = new QVBoxLayout;
    right->addWidget(m_setAsDefaultButton);
    right->addWidget(m_buttonBox);
    right->addStretch(1);

    auto *columns = new QHBoxLayout(this);
    columns->addLayout(left, 1);
    columns->addLayout(right);

    // With no graph there is no line to show, and the form is left unfilled and unconnected. The
    // run function turns a null graph away before it gets this far.
    if (!m_graph)
        return;
    // The functions must be in the box before updateWidgets looks for the line's own one among
    // them. Both steps must come before the connections: otherwise setting the "at" text would
    // already start update, which would store the still empty delta field and unset boxes in the
    // line.
    addOfferedFunctions(m_firstFunction, m_graph);
    updateWidgets();
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &KwDerivativeProperties::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_delta, &QLineEdit::textChanged, this, &KwDerivativeProperties::update);
    connect(m_at, &QLineEdit::textChanged, this, &KwDerivativeProperties::update);
    connect(m_firstFunction, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &KwDerivativeProperties::update);
    // The released signal comes from a click and not from setChecked, so loading the form does not
    // count as a change of kind.
    connect(m_tangent, &QRadioButton::released, this, &KwDerivativeProperties::update);
    connect(m_secant, &QRadioButton::released, this, &KwDerivativeProperties::update);
    connect(m_setAsDefaultButton, &QPushButton::clicked, this, &KwDerivativeProperties::setAsDefault);
}

bool KwDerivativeProperties::run(KwGraphScene *graph, KwGraphOverlay *overlay)
{
    // The dialog finds its line by the selection and not by this pointer. The overlay must
    // therefore be the selected tangent, or another line would be edited.
    auto *line = qobject_cast<KwTangentLine *>(overlay);
    if (!graph || !line || graph->derivatives().tangent(graph->view().selectedTangent()) != line)
        return false;
    KwDerivativeProperties dialog(graph, overlayDialogParent(graph));
    if (runOnOverlay(dialog, line))
        return true;
    // The line's own default keys are written only with an accepted edit.
    KwOptionGraph4 options = graph->options();
    // Set As Default may have raised this flag while the dialog was open. The options are fetched
    // after the dialog has closed, so that other changes made to them meanwhile are kept.
    options.derivative().setDefaultRequested(false);
    graph->model().setOverlayDefaults(options);
    return false;
}

KwTangentLine *KwDerivativeProperties::entry() const
{
    // Gives null without a graph or a selection; callers test for that before they use the line.
    return m_graph && m_index != -1 ? m_graph->derivatives().tangent(m_index) : nullptr;
}

void KwDerivativeProperties::updateWidgets()
{
    KwTangentLine *line = entry();
    if (!line)
        return;
    m_at->setText(line->at());
    m_delta->setText(line->delta());
    m_pen.load(line->pen());
    m_normalPen.load(line->normalPen());
    showItemData(m_firstFunction, line->f1());
    // Style 0 is the tangent and 1 the secant. Delta is needed only between two points, so its
    // field is open for style 1 alone.
    m_tangent->setChecked(line->style() == 0);
    m_secant->setChecked(line->style() == 1);
    m_showTangent->setChecked(line->showTangent());
    m_showNormal->setChecked(line->showNormal());
    m_showRightAngle->setChecked(line->showAngleMark());
    m_delta->setEnabled(line->style() == 1);
}

void KwDerivativeProperties::updateOptions()
{
    KwTangentLine *line = entry();
    if (!line)
        return;
    // The line's present pen goes in with the controls, and the same is done for the normal pen
    // below.
    line->setPen(penWithPoints(m_pen, line->pen()));
    line->setNormalPen(penWithPoints(m_normalPen, line->normalPen()));
    // A line was found, so m_graph cannot be null here.
    KwConstantSet *constants = m_graph->constantSet();
    // The text the line holds now is passed along with the field, since this also runs on
    // half-typed numbers.
    line->setAt(storedNumberText(m_at, line->at(), constants));
    line->setDelta(storedNumberText(m_delta, line->delta(), constants));
    line->setF1(currentItemData(m_firstFunction, line->f1()));
    // With neither button checked the style stays as it was.
    if (m_tangent->isChecked())
        line->setStyle(0);
    else if (m_secant->isChecked())
        line->setStyle(1);
    line->setShowTangent(m_showTangent->isChecked());
    line->setShowNormal(m_showNormal->isChecked());
    line->setShowAngleMark(m_showRightAngle->isChecked());
}

void KwDerivativeProperties::accept()
{
    // This decides only whether the dialog may close; update may already have stored earlier
    // changes in the line.
    if (!numberFieldsRead())
        return;
    updateOptions();
    QDialog::accept();
}

void KwDerivativeProperties::update()
{
    // The line is stored first, because the controls below are set from what it holds afterwards.
    updateOptions();
    // The rest of the form shows what the tangent now holds; the two text fields are
    // left as typed, so a text on its way to a number is not put back while typing.
    KwTangentLine *line = entry();
    if (line) {
        showItemData(m_firstFunction, line->f1());
        m_delta->setEnabled(line->style() == 1);
    }
    // This method hides QWidget::update, so the repaint must be asked for by the base class name.
    // It leads to paintEvent, which builds the preview text anew.
    QDialog::update();
}

void KwDerivativeProperties::setAsDefault()
{
    // Only the form's values reach the line here; nothing is copied from the line into the
    // defaults. They are saved as the graph holds them, and the flag then records the request that
    // run withdraws when the edit is not accepted.
    updateOptions();
    if (m_graph) {
        KwOptionGraph4 options = m_graph->options();
        KwOptionDerivative &defaults = options.derivative();
        defaults.saveSettings(QStringLiteral("KwG-Derivative"));
        defaults.setDefaultRequested(true);
        m_graph->model().setOverlayDefaults(options);
    }
    KwDialogs::instance()->beep();
}

QString KwDerivativeProperties::previewText() const
{
    // The preview takes the texts as typed and not the stored ones. With "at" 2 and delta 0.1 a
    // tangent gives "d/dx ", the function and " @(x = 2)"; a secant gives "(tri)/(trix) ", the
    // function and " @(x = 2 trix = 0.1)". The second form is also used when neither button is
    // checked.
    const QString function = previewFunctionText(m_firstFunction->currentText());
    if (m_tangent->isChecked() && !m_secant->isChecked())
        return QStringLiteral("d/dx ") + function + QStringLiteral(" @(x = ") + m_at->text()
            + QLatin1Char(')');
    return QStringLiteral("(tri)/(trix) ") + function + QStringLiteral(" @(x = ") + m_at->text()
        + QStringLiteral(" trix = ") + m_delta->text() + QLatin1Char(')');
}

void KwDerivativeProperties::paintEvent(QPaintEvent *event)
{
    // The dialog paints itself first, so that the formula lies on top. Without a selected line the
    // frame stays blank.
    QDialog::paintEvent(event);
    if (!m_graph || m_index == -1)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintEquationPreview(painter, m_frame->geometry(), previewText());
}
