/*
 * Edits one arc length through a modal form, writing straight into the object. updateWidgets fills
 * the form from the arc and its options, and updateOptions carries the form back. Edits wait in
 * the widgets until OK or Set As Default, as no field change is connected. OK first asks whether
 * the number fields can be read; Set As Default also passes the pen and arrows on to the graph's
 * defaults. The run function is the way in from an overlay and leaves the running to runOnOverlay.
 */
#include "graph/overlaydialogs/kwarclengthproperties.h"

#include "graph/overlaydialogs/kwoverlaydialog.h"
#include "graph/overlays/kwarclength.h"
#include "graph/scene/kwgraphscene.h"

#include "foundation/widgets/kwcolorbutton.h"
#include "foundation/widgets/kwcomboitemdata.h"
#include "foundation/widgets/kwlinestartcombo.h"
#include "foundation/widgets/kwlinestylecombo.h"
#include "foundation/widgets/kwlinewidthcombo.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>

namespace {

// Puts a centred caption above the field. The column has no parent yet; the caller must add it to
// a layout, which then owns it.
QVBoxLayout *labelledField(const char *labelName, const QString &caption, QLineEdit *field)
{
    auto *label = new QLabel(caption);
    label->setObjectName(QLatin1String(labelName));
    label->setAlignment(Qt::AlignCenter);
    auto *column = new QVBoxLayout;
    column->addWidget(label);
    column->addWidget(field);
    return column;
}

} // namespace

// Both pointers may be null. Without an arc the form is still built, but loading and storing do
// nothing.
KwArcLengthProperties::KwArcLengthProperties(KwGraphScene *graph, KwArcLength *arc, QWidget *parent)
    : KwCheckedDialog(parent)
    , m_startPoint(new QLineEdit)
    , m_finishPoint(new QLineEdit)
    , m_arrowStyle(new KwLineStartCombo)
    , m_arrowSize(new QSlider(Qt::Horizontal))
    , m_pen(QStringLiteral("penStyle"), QStringLiteral("penWidth"), QStringLiteral("penColor"))
    , m_setAsDefaultButton(new QPushButton(tr("Set As Default")))
    , m_buttonBox(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Vertical))
    , m_arc(arc)
    , m_graph(graph)
{
    setObjectName(QStringLiteral("KwArcLengthProperties"));
    setWindowTitle(tr("Curve Length Properties"));
    setModal(true);
    resize(389, 185);

    m_startPoint->setObjectName(QStringLiteral("startPoint"));
    m_finishPoint->setObjectName(QStringLiteral("finishPoint"));
    markOverlayNumber(m_startPoint, tr("Start"), graph);
    markOverlayNumber(m_finishPoint, tr("Stop"), graph);
    auto *ends = new QHBoxLayout;
    ends->addLayout(labelledField("label", tr("Start"), m_startPoint));
    ends->addLayout(labelledField("label_2", tr("Stop"), m_finishPoint));

    m_arrowStyle->setObjectName(QStringLiteral("arrowStyle"));
    m_arrowStyle->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_arrowStyle->setToolTip(tr("Arrowhead style"));
    m_arrowSize->setObjectName(QStringLiteral("arrowSize"));
    m_arrowSize->setToolTip(tr("Size of arrows"));
    m_arrowSize->setPageStep(2);
    m_arrowSize->setTickPosition(QSlider::TicksAbove);
    // The range also limits what is stored: an arrow size of 40 shows as 30 and goes back as 30.
    // Its top value fits the qint8 that updateOptions casts to.
    m_arrowSize->setRange(1, 30);
    auto *arrowLayout = new QVBoxLayout;
    arrowLayout->addWidget(m_arrowStyle);
    arrowLayout->addWidget(m_arrowSize);
    auto *arrows = pageGroup("groupBox_3", tr("Arrows"), arrowLayout);

    m_pen.style()->setMinimumWidth(70);
    auto *penBox = pageGroup("groupBox_2", tr("Pen"), m_pen.stackedLayout());
    auto *groups = new QHBoxLayout;
    groups->addWidget(arrows);
    groups->addWidget(penBox);

    auto *left = new QVBoxLayout;
    left->addLayout(ends);
    left->addLayout(groups);
    left->addStretch(1);

    m_setAsDefaultButton->setObjectName(QStringLiteral("setAsDefault"));
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    auto *right = new QVBoxLayout;
    right->addWidget(m_setAsDefaultButton);
    right->addWidget(m_buttonBox);
    right->addStretch(1);

    // The widgets were made without a parent. Installing this layout on the dialog makes them its
    // children, so they are deleted with it.
    auto *columns = new QHBoxLayout(this);
    columns->addLayout(left, 1);
    columns->addLayout(right);

    updateWidgets();
    // OK goes through the accept of this class, which can refuse to close; Cancel goes straight to
    // QDialog::reject and writes nothing.
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &KwArcLengthProperties::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_setAsDefaultButton, &QPushButton::clicked, this, &KwArcLengthProperties::setAsDefault);
}

bool KwArcLengthProperties::run(KwGraphScene *graph, KwGraphOverlay *overlay)
{
    // The cast gives null for a null overlay as well as for another kind, so both end here with
    // false.
    auto *arc = qobject_cast<KwArcLength *>(overlay);
    if (!arc)
        return false;
    KwArcLengthProperties dialog(graph, arc, overlayDialogParent(graph));
    return runOnOverlay(dialog, arc);
}

void KwArcLengthProperties::updateWidgets()
{
    if (!m_arc)
        return;
    showItemData(m_arrowStyle, m_arc->opt().arrowStyle());
    m_arrowSize->setValue(m_arc->opt().arrowSize());
    // The arc's at() is the start end of the form and delta() the stop end; updateOptions uses the
    // same pairing.
    m_startPoint->setText(m_arc->at());
    m_finishPoint->setText(m_arc->delta());
    m_pen.load(m_arc->opt().pen());
}

void KwArcLengthProperties::updateOptions()
{
    if (!m_arc)
        return;
    // The arc's present style is handed to the lookup along with the box, and the result is
    // narrowed to qint8 for the setter.
    int style = m_arc->opt().arrowStyle();
    style = currentItemData(m_arrowStyle, style);
    m_arc->opt().setArrowStyle(qint8(style));
    m_arc->opt().setArrowSize(qint8(m_arrowSize->value()));
    // Without a graph there is no constant set, and both conversions get null in its place. Each
    // also receives the text the arc holds now.
    KwConstantSet *constants = m_graph ? m_graph->constantSet() : nullptr;
    m_arc->setAt(storedNumberText(m_startPoint, m_arc->at(), constants));
    m_arc->setDelta(storedNumberText(m_finishPoint, m_arc->delta(), constants));
    m_arc->opt().setPen(penWithWidthText(m_pen, m_arc->opt().pen()));
}

void KwArcLengthProperties::accept()
{
    // While a number field cannot be read the dialog stays open and the arc is not written.
    if (!numberFieldsRead())
        return;
    updateOptions();
    QDialog::accept();
}

void KwArcLengthProperties::setAsDefault()
{
    // The form goes into the arc first, because the defaults below are copied from the arc and not
    // from the widgets.
    updateOptions();
    if (m_arc && m_graph) {
        // This is a copy, and defaults refers into it. The graph sees the new values only through
        // setOverlayDefaults, which therefore comes last. The ends are not copied, since they
        // belong to this one arc.
        KwOptionGraph4 options = m_graph->options();
        KwOptionGraphArcLength &defaults = options.arcLength();
        defaults.setPen(m_arc->opt().pen());
        defaults.setArrowStyle(m_arc->opt().arrowStyle());
        defaults.setArrowSize(m_arc->opt().arrowSize());
        defaults.saveSettings(QStringLiteral("KwG-ArcLength"));
        m_graph->model().setOverlayDefaults(options);
    }
    KwDialogs::instance()->beep();
}
