#include "draw/canvas/kwgrapheditortoolbar.h"

#include "figures/graph/kwfiggraph.h"
#include "foundation/widgets/kwfileicon.h"
#include "graph/scene/kwgraphscene.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace {

const QString iconFolder = QStringLiteral(":/Toolbar/Resources/");

template <typename Button>
Button *makeButton(QWidget *parent, const char *name, const char *icon, const char *tooltip,
                   bool checkable, bool dots)
{
    auto *button = new Button(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(KwFileIcon::fromFile(iconFolder + QString::fromLatin1(icon)));
    button->setIconSize(QSize(24, 24));
    button->setToolTip(KwGraphEditorToolbar::tr(tooltip));
    button->setCheckable(checkable);
    button->setText(dots ? KwGraphEditorToolbar::tr("...") : QString());
    return button;
}

QToolButton *toolButton(QWidget *parent, const char *name, const char *icon, const char *tooltip,
                        bool checkable, bool dots)
{
    QToolButton *button = makeButton<QToolButton>(parent, name, icon, tooltip, checkable, dots);
    button->setMinimumSize(40, 40);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    return button;
}

} // namespace

KwGraphEditorToolbar::KwGraphEditorToolbar(QWidget *parent) : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("KwGraphEditorToolbar"));
    setWindowTitle(tr("KwGraphEditorToolbar"));
    resize(162, 192);

    auto *vertical = new QVBoxLayout(this);
    vertical->setObjectName(QStringLiteral("verticalLayout"));
    vertical->setSpacing(0);
    vertical->setContentsMargins(0, 0, 0, 0);

    auto *top = new QHBoxLayout;
    top->setObjectName(QStringLiteral("horizontalLayout"));
    top->setSpacing(0);
    editFunctions = toolButton(this, "editFunctions", "ToolbarEdit.png", "Quick Entry Screen", false, true);
    editFunctions->setAutoRaise(false);
    threeD = toolButton(this, "threeD", "ToolbarForce3D.png", "Force 3D Mode", true, false);
    mask = toolButton(this, "mask", "ToolbarMask.png", "Mask/Hide Graphs", true, true);
    top->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    top->addWidget(editFunctions);
    top->addWidget(threeD);
    top->addWidget(mask);
    top->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    vertical->addLayout(top);

    auto *modes = new QGridLayout;
    modes->setObjectName(QStringLiteral("gridLayout"));
    modes->setSpacing(0);
    auto modeButton = [this](const char *name, const char *icon, const char *tip, bool dots) {
        QToolButton *b = toolButton(this, name, icon, tip, true, dots);
        b->setAutoExclusive(true);
        return b;
    };
    select = modeButton("select", "ToolbarSelect.png", "Select Mode", true);
    table = modeButton("table", "ToolbarTable.png", "Table of Values Mode", true);
    markedPoint = modeButton("markedPoint", "ToolbarPoints.png", "Marked Points Mode", true);
    ruler = modeButton("ruler", "ToolbarRuler.png", "Ruler Mode", false);
    integral = modeButton("integral", "ToolbarIntegral.png", "Integral Mode", true);
    arcLength = modeButton("arcLength", "ToolbarArcLength.png", "Arc Length Mode", false);
    tangentLine = modeButton("tangentLine", "ToolbarTangent.png", "Tangent/Secant/Normal Mode", true);
    zoom = modeButton("zoom", "ToolbarZoom.png", "Zoom Mode", true);
    modes->addWidget(select, 0, 0);
    modes->addWidget(table, 0, 1);
    modes->addWidget(markedPoint, 0, 2);
    modes->addWidget(ruler, 0, 3);
    modes->addWidget(integral, 1, 0);
    modes->addWidget(arcLength, 1, 1);
    modes->addWidget(tangentLine, 1, 2);
    modes->addWidget(zoom, 1, 3);
    vertical->addLayout(modes);

    auto *space = new QGridLayout;
    space->setObjectName(QStringLiteral("gridLayout_2"));
    space->setSpacing(0);
    zUp = makeButton<QPushButton>(this, "zUp", "ToolbarzUp.png", "z Axis Up", false, false);
    zLeft = makeButton<QPushButton>(this, "zLeft", "ToolbarzLeft.png", "z Axis Left", false, false);
    zRight = makeButton<QPushButton>(this, "zRight", "ToolbarzRight.png", "z Axis Right", false, false);
    xRotate = makeButton<QPushButton>(this, "xRotate", "ToolbarRotatex.png", "Auto Rotate Around x Axis", true, false);
    yRotate = makeButton<QPushButton>(this, "yRotate", "ToolbarRotatey.png", "Auto Rotate Around y Axis", true, false);
    zRotate = makeButton<QPushButton>(this, "zRotate", "ToolbarRotatez.png", "Auto Rotate Around z Axis", true, false);
    zRotate->setWhatsThis(tr("Auto rotate 3D axes around the z axis."));
    space->addWidget(zUp, 0, 1);
    space->addWidget(zLeft, 0, 2);
    space->addWidget(zRight, 0, 3);
    space->addWidget(xRotate, 1, 1);
    space->addWidget(yRotate, 1, 2);
    space->addWidget(zRotate, 1, 3);
    vertical->addLayout(space);

    connect(editFunctions, &QAbstractButton::clicked, this, &KwGraphEditorToolbar::graphToolbarEditFunctions);
    connect(threeD, &QAbstractButton::clicked, this, &KwGraphEditorToolbar::graphToolbar3D);
    connect(mask, &QAbstractButton::clicked, this, &KwGraphEditorToolbar::graphToolbarMask);
    connect(select, &QAbstractButton::clicked, this, &KwGraphEditorToolbar::graphToolbarSelect);
    connect(table, &QAbstractButton::clicked, this, &KwGraphEditorToolbar::graphToolbarTable);
    connect(markedPoint, &QAbstractButton::clicked, this, &KwGraphEditorToolbar::graphToolbarMarkedPoint);
    connect(ruler, &QAbstractButton::clicked, this, &KwGraphEditorToolbar::graphToolbarRuler);
    connect(integral, &QAbstractButton::clicked, this, &KwGraphEditorToolbar::graphToolbarIntegral);
    connect(arcLength, &QAbstractButton::clicked, this, &KwGraphEditorToolbar::graphToolbarArcLength);
    connect(tangentLine, &QAbstractButton::clicked, this, &KwGraphEditorToolbar::graphToolbarTangentLine);
    connect(zoom, &QAbstractButton::clicked, this, &KwGraphEditorToolbar::graphToolbarZoom);
    connect(zUp, &QAbstractButton::clicked, this, &KwGraphEditorToolbar::graphToolbarzUp);
    connect(zLeft, &QAbstractButton::clicked, this, &KwGraphEditorToolbar::graphToolbarzLeft);
    connect(zRight, &QAbstractButton::clicked, this, &KwGraphEditorToolbar::graphToolbarzRight);
    connect(xRotate, &QAbstractButton::clicked, this, &KwGraphEditorToolbar::graphToolbarxRotate);
    connect(yRotate, &QAbstractButton::clicked, this, &KwGraphEditorToolbar::graphToolbaryRotate);
    connect(zRotate, &QAbstractButton::clicked, this, &KwGraphEditorToolbar::graphToolbarzRotate);
}

void KwGraphEditorToolbar::setGraphFigure(QObject *figure)
{
    graphFigure = qobject_cast<KwFigGraph *>(figure);
}

void KwGraphEditorToolbar::updateButtons()
{
    if (!graphFigure)
        return;
    const KwGraphScene &g = graphFigure->graph();
    const bool in3D = g.is3D();
    threeD->setChecked(g.options().force3DAxes());
    for (QPushButton *b : {xRotate, yRotate, zRotate, zUp, zLeft, zRight})
        b->setVisible(in3D);
    xRotate->setChecked(g.options().autoRotate[0]);
    yRotate->setChecked(g.options().autoRotate[1]);
    zRotate->setChecked(g.options().autoRotate[2]);
}

void KwGraphEditorToolbar::setModeButtons(int mode)
{
    const std::pair<QToolButton *, int> buttons[] = {{select, 0},      {table, 6},     {markedPoint, 5},
                                                     {integral, 1},    {tangentLine, 4}, {arcLength, 7},
                                                     {ruler, 8},       {zoom, 3}};
    for (const auto &entry : buttons)
        entry.first->setChecked(mode == entry.second);
    if (graphFigure)
        mask->setChecked(graphFigure->graph().options().hideAll());
}
