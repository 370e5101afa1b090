/*
 * Builds the graph editor's palette of buttons and shows a graph's state on them. The constructor
 * lays out three blocks and forwards each click as a signal of the palette, changing no graph
 * itself. State comes back the other way: setGraphFigure chooses the graph, then updateButtons and
 * setModeButtons read it and set the checks. Choosing a graph refreshes nothing, so both must be
 * called after it. Setting a check in code does not emit clicked, so showing a state never sends
 * out a command.
 */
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

// Keeps its trailing slash because the icon names are appended to it directly.
const QString iconFolder = QStringLiteral(":/Toolbar/Resources/");

// Shared by both kinds of button; the caller names the class, since it cannot be deduced from the
// arguments. The parent given here owns the button.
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

// Adds what the palette's tool buttons have in common. With the icon-only style, the "..." text
// that dots asks for stays unseen while the button has an icon.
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
    // Four mode buttons of at least 40 pixels need 160 of the 162 in width, which works because
    // spacing and margins are zero.
    resize(162, 192);

    auto *vertical = new QVBoxLayout(this);
    vertical->setObjectName(QStringLiteral("verticalLayout"));
    vertical->setSpacing(0);
    vertical->setContentsMargins(0, 0, 0, 0);

    auto *top = new QHBoxLayout;
    top->setObjectName(QStringLiteral("horizontalLayout"));
    top->setSpacing(0);
    m_editFunctions = toolButton(this, "editFunctions", "ToolbarEdit.png", "Quick Entry Screen", false, true);
    m_editFunctions->setAutoRaise(false);
    m_threeD = toolButton(this, "threeD", "ToolbarForce3D.png", "Force 3D Mode", true, false);
    m_mask = toolButton(this, "mask", "ToolbarMask.png", "Mask/Hide Graphs", true, true);
    // This expanding spacer and its twin after the last button share the spare width, which keeps
    // the three buttons centred.
    top->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    top->addWidget(m_editFunctions);
    top->addWidget(m_threeD);
    top->addWidget(m_mask);
    top->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    vertical->addLayout(top);

    auto *modes = new QGridLayout;
    modes->setObjectName(QStringLiteral("gridLayout"));
    modes->setSpacing(0);
    // Auto-exclusive buttons with the same parent act as one group, so checking one mode unchecks
    // the one before. The 3-D, mask and rotation buttons are checkable without this and toggle
    // independently; making one of them auto-exclusive would draw it into the mode group.
    auto modeButton = [this](const char *name, const char *icon, const char *tip, bool dots) {
        QToolButton *b = toolButton(this, name, icon, tip, true, dots);
        b->setAutoExclusive(true);
        return b;
    };
    m_select = modeButton("select", "ToolbarSelect.png", "Select Mode", true);
    m_table = modeButton("table", "ToolbarTable.png", "Table of Values Mode", true);
    m_markedPoint = modeButton("markedPoint", "ToolbarPoints.png", "Marked Points Mode", true);
    m_ruler = modeButton("ruler", "ToolbarRuler.png", "Ruler Mode", false);
    m_integral = modeButton("integral", "ToolbarIntegral.png", "Integral Mode", true);
    m_arcLength = modeButton("arcLength", "ToolbarArcLength.png", "Arc Length Mode", false);
    m_tangentLine = modeButton("tangentLine", "ToolbarTangent.png", "Tangent/Secant/Normal Mode", true);
    m_zoom = modeButton("zoom", "ToolbarZoom.png", "Zoom Mode", true);
    modes->addWidget(m_select, 0, 0);
    modes->addWidget(m_table, 0, 1);
    modes->addWidget(m_markedPoint, 0, 2);
    modes->addWidget(m_ruler, 0, 3);
    modes->addWidget(m_integral, 1, 0);
    modes->addWidget(m_arcLength, 1, 1);
    modes->addWidget(m_tangentLine, 1, 2);
    modes->addWidget(m_zoom, 1, 3);
    vertical->addLayout(modes);

    auto *space = new QGridLayout;
    space->setObjectName(QStringLiteral("gridLayout_2"));
    space->setSpacing(0);
    m_zUp = makeButton<QPushButton>(this, "zUp", "ToolbarzUp.png", "z Axis Up", false, false);
    m_zLeft = makeButton<QPushButton>(this, "zLeft", "ToolbarzLeft.png", "z Axis Left", false, false);
    m_zRight = makeButton<QPushButton>(this, "zRight", "ToolbarzRight.png", "z Axis Right", false, false);
    m_xRotate = makeButton<QPushButton>(this, "xRotate", "ToolbarRotatex.png", "Auto Rotate Around x Axis", true, false);
    m_yRotate = makeButton<QPushButton>(this, "yRotate", "ToolbarRotatey.png", "Auto Rotate Around y Axis", true, false);
    m_zRotate = makeButton<QPushButton>(this, "zRotate", "ToolbarRotatez.png", "Auto Rotate Around z Axis", true, false);
    m_zRotate->setWhatsThis(tr("Auto rotate 3D axes around the z axis."));
    // Column 0 holds nothing; the orientations sit in row 0 with the rotations below them, in
    // columns 1 to 3.
    space->addWidget(m_zUp, 0, 1);
    space->addWidget(m_zLeft, 0, 2);
    space->addWidget(m_zRight, 0, 3);
    space->addWidget(m_xRotate, 1, 1);
    space->addWidget(m_yRotate, 1, 2);
    space->addWidget(m_zRotate, 1, 3);
    vertical->addLayout(space);

    // These connections join signal to signal, and the checked argument of clicked is dropped. A
    // receiver has to take the new state from the graph or the button.
    connect(m_editFunctions, &QAbstractButton::clicked, this, &KwGraphEditorToolbar::graphToolbarEditFunctions);
    connect(m_threeD, &QAbstractButton::clicked, this, &KwGraphEditorToolbar::graphToolbar3D);
    connect(m_mask, &QAbstractButton::clicked, this, &KwGraphEditorToolbar::graphToolbarMask);
    connect(m_select, &QAbstractButton::clicked, this, &KwGraphEditorToolbar::graphToolbarSelect);
    connect(m_table, &QAbstractButton::clicked, this, &KwGraphEditorToolbar::graphToolbarTable);
    connect(m_markedPoint, &QAbstractButton::clicked, this, &KwGraphEditorToolbar::graphToolbarMarkedPoint);
    connect(m_ruler, &QAbstractButton::clicked, this, &KwGraphEditorToolbar::graphToolbarRuler);
    connect(m_integral, &QAbstractButton::clicked, this, &KwGraphEditorToolbar::graphToolbarIntegral);
    connect(m_arcLength, &QAbstractButton::clicked, this, &KwGraphEditorToolbar::graphToolbarArcLength);
    connect(m_tangentLine, &QAbstractButton::clicked, this, &KwGraphEditorToolbar::graphToolbarTangentLine);
    connect(m_zoom, &QAbstractButton::clicked, this, &KwGraphEditorToolbar::graphToolbarZoom);
    connect(m_zUp, &QAbstractButton::clicked, this, &KwGraphEditorToolbar::graphToolbarzUp);
    connect(m_zLeft, &QAbstractButton::clicked, this, &KwGraphEditorToolbar::graphToolbarzLeft);
    connect(m_zRight, &QAbstractButton::clicked, this, &KwGraphEditorToolbar::graphToolbarzRight);
    connect(m_xRotate, &QAbstractButton::clicked, this, &KwGraphEditorToolbar::graphToolbarxRotate);
    connect(m_yRotate, &QAbstractButton::clicked, this, &KwGraphEditorToolbar::graphToolbaryRotate);
    connect(m_zRotate, &QAbstractButton::clicked, this, &KwGraphEditorToolbar::graphToolbarzRotate);
}

KwFigGraph *KwGraphEditorToolbar::graphFigure() const
{
    return m_graphFigure;
}

// A null pointer or an object of another class clears the current graph. The buttons keep their
// last state until they are refreshed.
void KwGraphEditorToolbar::setGraphFigure(QObject *figure)
{
    m_graphFigure = qobject_cast<KwFigGraph *>(figure);
}

// Without a graph the buttons stay as they were. The 3-D button shows the force option, while the
// visibility of the other six follows is3D, a separate query.
void KwGraphEditorToolbar::updateButtons()
{
    if (!m_graphFigure)
        return;
    const KwGraphScene &g = m_graphFigure->scene();
    const bool in3D = g.is3D();
    m_threeD->setChecked(g.options().force3DAxes());
    for (QPushButton *b : {m_xRotate, m_yRotate, m_zRotate, m_zUp, m_zLeft, m_zRight})
        b->setVisible(in3D);
    // The indexes 0, 1 and 2 stand for the x, y and z axes.
    m_xRotate->setChecked(g.options().autoRotate[0]);
    m_yRotate->setChecked(g.options().autoRotate[1]);
    m_zRotate->setChecked(g.options().autoRotate[2]);
}

// Checks the button whose code equals mode. The codes do not follow the order on screen: the table
// button, second in its row, has code 6.
void KwGraphEditorToolbar::setModeButtons(int mode)
{
    const std::pair<QToolButton *, int> buttons[] = {{m_select, 0},      {m_table, 6},     {m_markedPoint, 5},
                                                     {m_integral, 1},    {m_tangentLine, 4}, {m_arcLength, 7},
                                                     {m_ruler, 8},       {m_zoom, 3}};
    // In an auto-exclusive group Qt ignores unchecking the checked button; it gives way only when
    // another is checked. Going from mode 0 to 6, the call on the select button does nothing and
    // the check on the table button then releases it. A code not in the list, such as 2, leaves
    // the earlier button checked.
    for (const auto &entry : buttons)
        entry.first->setChecked(mode == entry.second);
    // The mask toggle is independent of the mode and is read from the graph, so without one it
    // keeps its state.
    if (m_graphFigure)
        m_mask->setChecked(m_graphFigure->scene().options().hideAll());
}
