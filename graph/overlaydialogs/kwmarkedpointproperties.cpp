/*
 * Edits the style, size, colour and construction lines of the graph's selected marked point. The
 * selected index is taken once, when the dialog is built, and markedPoint looks the point up by it
 * for loading and storing. storeChoices reads the widgets for both ways out: OK sends them to the
 * point's own options, Set As Default to a copy of the graph's options that is saved and handed to
 * the model.
 */
#include "graph/overlaydialogs/kwmarkedpointproperties.h"

#include "graph/overlaydialogs/kwoverlaydialog.h"

#include "graph/overlays/kwmarkedpoint.h"
#include "graph/scene/kwgraphscene.h"

#include "foundation/seams/kwdialogs.h"
#include "foundation/widgets/kwcolorbutton.h"
#include "foundation/widgets/kwcomboitemdata.h"
#include "foundation/widgets/kwpointstylecombo.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QVBoxLayout>

namespace {

QLabel *pointLabel(const char *name, const QString &text)
{
    auto *label = new QLabel(text);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// The four choices of the dialog, whether they go to a point or to the defaults.
void storeChoices(const KwMarkedPointProperties &d, KwOptionMarkedPoint &o)
{
    // The target is changed in place, so the caller decides what is affected by the object it
    // passes.
    o.setColour(d.pointColor()->color());
    o.setStyle(currentItemData(d.pointStyle(), o.style()));
    o.setSize(d.pointSize()->value());
    o.setShowConstruction(d.showConstructionLines()->isChecked());
}

} // namespace

// Builds the layout, then loads the point and connects the buttons. A null graph is allowed: the
// index becomes -1 and the widgets keep their initial state.
KwMarkedPointProperties::KwMarkedPointProperties(KwGraphScene *graph, QWidget *parent)
    : QDialog(parent)
    , m_pointStyle(new KwPointStyleCombo)
    , m_pointSize(new QSlider(Qt::Horizontal))
    , m_pointColor(new KwColorButton)
    , m_showConstructionLines(new QCheckBox(tr("Show Construction Lines")))
    , m_setAsDefaultButton(new QPushButton(tr("Set As Default")))
    , m_graph(graph)
    , m_index(graph ? graph->view().selectedMarkedPoint() : -1)
{
    setObjectName(QStringLiteral("KwMarkedPointProperties"));
    setWindowTitle(tr("Marked Point Properties"));

    m_pointStyle->setObjectName(QStringLiteral("PointStyle"));
    m_pointSize->setObjectName(QStringLiteral("PointSize"));
    m_pointColor->setObjectName(QStringLiteral("PointColor"));
    m_pointColor->setText(QString());
    m_showConstructionLines->setObjectName(QStringLiteral("showConstructionLines"));

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    grid->addWidget(pointLabel("label_7", tr("Point Style")), 0, 0);
    grid->addWidget(pointLabel("label_8", tr("Size")), 0, 1);
    grid->addWidget(m_pointStyle, 1, 0);
    grid->addWidget(m_pointSize, 1, 1);
    auto *left = new QVBoxLayout;
    left->setSpacing(2);
    left->addLayout(grid);
    left->addWidget(m_pointColor);
    left->addStretch();
    left->addWidget(m_showConstructionLines);

    m_setAsDefaultButton->setObjectName(QStringLiteral("setAsDefault"));
    auto *buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel,
                                           Qt::Vertical);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    auto *right = new QVBoxLayout;
    right->setSpacing(2);
    right->addWidget(m_setAsDefaultButton);
    right->addStretch();
    right->addWidget(buttonBox);

    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(2);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(left);
    layout->addLayout(right);

    // The slider holds its value within this range, so a stored size of 40 is shown as 30, and OK
    // then stores 30.
    m_pointSize->setRange(1, 30);
    updateWidgets();
    connect(buttonBox, &QDialogButtonBox::accepted, this, &KwMarkedPointProperties::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_setAsDefaultButton, &QPushButton::clicked, this, &KwMarkedPointProperties::setAsDefault);
}

// Gives null without a graph; otherwise the list answers for the index, which is -1 when nothing
// was selected. Callers test the result before using it.
KwMarkedPoint *KwMarkedPointProperties::markedPoint() const
{
    return m_graph ? m_graph->markedPoints().markedPoint(m_index) : nullptr;
}

void KwMarkedPointProperties::updateWidgets()
{
    const KwMarkedPoint *point = markedPoint();
    if (!point)
        return;
    const KwOptionMarkedPoint &o = point->options();
    showItemData(m_pointStyle, o.style());
    m_pointSize->setValue(o.size());
    m_pointColor->setColor(o.colour());
    m_showConstructionLines->setChecked(o.showConstruction());
}

// Writes straight into the options held by the point, and does nothing when there is no point.
void KwMarkedPointProperties::updateOptions()
{
    if (KwMarkedPoint *point = markedPoint())
        storeChoices(*this, point->options());
}

// There are no typed numbers to check here, so OK always stores and closes.
void KwMarkedPointProperties::accept()
{
    updateOptions();
    QDialog::accept();
}

// Reads the widgets and not the point, so the point keeps its values until OK, and defaults can be
// set even when no point is selected.
void KwMarkedPointProperties::setAsDefault()
{
    if (!m_graph)
        return;
    KwOptionGraph4 options = m_graph->options();
    // Refers into the local copy, so storing the choices here changes what setOverlayDefaults
    // receives below. The graph's own options are untouched until that call.
    KwOptionMarkedPoint &defaults = options.markedPoint();
    storeChoices(*this, defaults);
    defaults.saveSettings(QStringLiteral("KwG-MarkedPoint"));
    m_graph->model().setOverlayDefaults(options);
    KwDialogs::instance()->beep();
}

// Opens the dialog only if the overlay is the selected marked point. The dialog works from the
// selection, so with another overlay it would change the wrong point.
bool KwMarkedPointProperties::run(KwGraphScene *graph, KwGraphOverlay *overlay)
{
    KwMarkedPoint *point = graph ? graph->markedPoints().markedPoint(graph->view().selectedMarkedPoint()) : nullptr;
    if (!point || point != overlay)
        return false;
    KwMarkedPointProperties dialog(graph, overlayDialogParent(graph));
    // The dialog lives on the stack and is gone when this returns.
    return runOnOverlay(dialog, point);
}
