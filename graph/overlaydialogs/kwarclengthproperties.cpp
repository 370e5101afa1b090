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

KwArcLengthProperties::KwArcLengthProperties(KwGraphScene *graph, KwArcLength *arc, QWidget *parent)
    : QDialog(parent)
    , startPoint(new QLineEdit)
    , finishPoint(new QLineEdit)
    , arrowStyle(new KwLineStartCombo)
    , arrowSize(new QSlider(Qt::Horizontal))
    , pen(QStringLiteral("penStyle"), QStringLiteral("penWidth"), QStringLiteral("penColor"))
    , setAsDefaultButton(new QPushButton(tr("Set As Default")))
    , buttonBox(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Vertical))
    , m_arc(arc)
    , m_graph(graph)
{
    setObjectName(QStringLiteral("KwArcLengthProperties"));
    setWindowTitle(tr("Curve Length Properties"));
    setModal(true);
    resize(389, 185);

    startPoint->setObjectName(QStringLiteral("startPoint"));
    finishPoint->setObjectName(QStringLiteral("finishPoint"));
    auto *ends = new QHBoxLayout;
    ends->addLayout(labelledField("label", tr("Start"), startPoint));
    ends->addLayout(labelledField("label_2", tr("Stop"), finishPoint));

    arrowStyle->setObjectName(QStringLiteral("arrowStyle"));
    arrowStyle->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    arrowStyle->setToolTip(tr("Arrowhead style"));
    arrowSize->setObjectName(QStringLiteral("arrowSize"));
    arrowSize->setToolTip(tr("Size of arrows"));
    arrowSize->setPageStep(2);
    arrowSize->setTickPosition(QSlider::TicksAbove);
    arrowSize->setRange(1, 30);
    auto *arrowLayout = new QVBoxLayout;
    arrowLayout->addWidget(arrowStyle);
    arrowLayout->addWidget(arrowSize);
    auto *arrows = pageGroup("groupBox_3", tr("Arrows"), arrowLayout);

    pen.style->setMinimumWidth(70);
    auto *penBox = pageGroup("groupBox_2", tr("Pen"), pen.stackedLayout());
    auto *groups = new QHBoxLayout;
    groups->addWidget(arrows);
    groups->addWidget(penBox);

    auto *left = new QVBoxLayout;
    left->addLayout(ends);
    left->addLayout(groups);
    left->addStretch(1);

    setAsDefaultButton->setObjectName(QStringLiteral("setAsDefault"));
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    auto *right = new QVBoxLayout;
    right->addWidget(setAsDefaultButton);
    right->addWidget(buttonBox);
    right->addStretch(1);

    auto *columns = new QHBoxLayout(this);
    columns->addLayout(left, 1);
    columns->addLayout(right);

    updateWidgets();
    connect(buttonBox, &QDialogButtonBox::accepted, this, &KwArcLengthProperties::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(setAsDefaultButton, &QPushButton::clicked, this, &KwArcLengthProperties::setAsDefault);
}

bool KwArcLengthProperties::run(KwGraphScene *graph, KwGraphOverlay *overlay)
{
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
    showItemData(arrowStyle, m_arc->opt().arrowStyle);
    arrowSize->setValue(m_arc->opt().arrowSize);
    startPoint->setText(m_arc->at());
    finishPoint->setText(m_arc->delta());
    pen.load(m_arc->opt().Pen);
}

void KwArcLengthProperties::updateOptions()
{
    if (!m_arc)
        return;
    int style = m_arc->opt().arrowStyle;
    style = currentItemData(arrowStyle, style);
    m_arc->opt().arrowStyle = qint8(style);
    m_arc->opt().arrowSize = qint8(arrowSize->value());
    KwConstantSet *constants = m_graph ? m_graph->constantSet() : nullptr;
    m_arc->setAt(storedNumberText(startPoint, m_arc->at(), constants));
    m_arc->setDelta(storedNumberText(finishPoint, m_arc->delta(), constants));
    m_arc->opt().Pen = penWithWidthText(pen, m_arc->opt().Pen);
}

void KwArcLengthProperties::accept()
{
    updateOptions();
    QDialog::accept();
}

void KwArcLengthProperties::setAsDefault()
{
    updateOptions();
    if (m_arc && m_graph) {
        KwOptionGraph4 options = m_graph->options();
        KwOptionGraphArcLength &defaults = options.arcLength;
        defaults.Pen = m_arc->opt().Pen;
        defaults.arrowStyle = m_arc->opt().arrowStyle;
        defaults.arrowSize = m_arc->opt().arrowSize;
        defaults.saveSettings(QStringLiteral("KwG-ArcLength"));
        m_graph->model().setOverlayDefaults(options);
    }
    KwDialogs::instance()->beep();
}
