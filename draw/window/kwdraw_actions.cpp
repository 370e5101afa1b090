// The drawing window's actions, menus and tool bars, built from the rows of
// kwdrawactiontable.cpp, and the slots that keep them in step with the current page.
#include "draw/window/kwdraw.h"

#include "draw/page/kwdrawpage.h"
#include "draw/page/kwdrawpagecollection.h"

#include "figures/framework/kwdrawingstyle.h"
#include "figures/framework/kwdrawsettings.h"
#include "figures/framework/gadfactory.h"
#include "figures/framework/kwfigure.h"
#include "figures/gad/gadsettings.h"

#include "foundation/widgets/kwcolorbutton.h"
#include "foundation/widgets/kwfileicon.h"
#include "foundation/widgets/kwlinestylecombo.h"
#include "foundation/widgets/kwlinewidthcombo.h"
#include "foundation/widgets/kwshadestylecombo.h"
#include "foundation/widgets/kwzoomcombo.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSignalBlocker>
#include <QtWidgets/QAction>
#include <QtWidgets/QActionGroup>
#include <QtWidgets/QMenu>
#include <QtWidgets/QSlider>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

using namespace KwDrawActionTable;

namespace {
// The action tables hold plain char text, so each string is looked up here at run time in the
// "KwDraw" context. Text with no translation comes back unchanged.
QString translated(const char *text)
{
    return QCoreApplication::translate("KwDraw", text);
}

// Whether a family makes the tool's figure; "Select Gallery Image" places the gallery
// figure that "Use Gallery Image" places. Asked once, when the tool bar is built.
bool toolIsBuilt(KwDrawTool tool)
{
    // Select makes no figure, so it is answered before the factory is asked; otherwise it would
    // depend on a family claiming it.
    if (tool == KwFigureType::Select)
        return true;
    return GADFactory::canCreate(tool == KwFigureType::GallerySelect ? int(KwFigureType::GalleryUse)
                                                                     : int(tool));
}
} // namespace

// Must run before createMenus() and createToolBars(), which take their actions from m_secondary
// and m_window. Each table row becomes one action owned by the window.
void KwDraw::createActions()
{
    createStandardActions();

    const QString secondaryIcons = QStringLiteral(":/Toolbars/Resources/");
    // The row is read at position i but stored at its own id, so the table may be in a different
    // order from the enum. It needs Count rows with distinct ids: a repeated id would overwrite
    // one slot and leave another unset.
    for (size_t i = 0; i < size_t(Secondary::Count); ++i) {
        const SecondaryRow &row = secondaryRows[i];
        auto *action = new QAction(KwFileIcon::fromFile(secondaryIcons + QString::fromLatin1(row.icon)
                                         + QStringLiteral(".png")),
                                   translated(row.text), this);
        // Set explicitly because QAction would otherwise derive the tip from the text with its
        // mnemonic marks and trailing dots removed.
        action->setToolTip(action->text());
        action->setCheckable(row.checkable);
        if (row.shortcut)
            action->setShortcut(QKeySequence(QString::fromLatin1(row.shortcut)));
        // A row has either a toggle slot, which receives the new check state, or a plain run slot.
        // Both hang on triggered, not toggled, so the setChecked() calls in enableButtons()
        // refresh the marks without running the command again.
        if (row.toggle)
            connect(action, &QAction::triggered, this, row.toggle);
        else
            connect(action, &QAction::triggered, this, row.run);
        m_secondary[size_t(row.id)] = action;
    }
    // Window actions are kept in their own array under the same rule: they are stored by row id,
    // not by table position. They have no icon and are not checkable.
    for (size_t i = 0; i < size_t(Window::Count); ++i) {
        const WindowRow &row = windowRows[i];
        auto *action = new QAction(translated(row.text), this);
        if (row.shortcut)
            action->setShortcut(QKeySequence(QString::fromLatin1(row.shortcut)));
        connect(action, &QAction::triggered, this, row.run);
        m_window[size_t(row.id)] = action;
    }
}

// The standard menus are built first, because the table's entries are placed relative to their
// actions. The entries then go in one by one, in table order.
void KwDraw::createMenus()
{
    createStandardMenus(true, true);

    auto menuOf = [this](Menu menu) -> QMenu * {
        switch (menu) {
        case Menu::File:
            return fileMenu();
        case Menu::Edit:
            return editMenu();
        case Menu::Tools:
            return toolsMenu();
        case Menu::Help:
            return helpMenu();
        }
        // Reached only by a value outside the enumeration; the loop below skips such an entry.
        return nullptr;
    };
    // Table order matters: entries that share a reference are each inserted directly before it, so
    // they end up in the order of their rows. With rows A and B both before Exit, the menu reads
    // A, B, Exit.
    for (int i = 0; i < menuEntryCount; ++i) {
        const MenuEntry &entry = menuEntries[i];
        QMenu *menu = menuOf(entry.menu);
        if (!menu)
            continue;
        QAction *before = nullptr;
        // A negative reference means the entry has no anchor and goes to the end of the menu. The
        // same happens when the standard action does not exist or sits in a different menu, so a
        // missing anchor never drops an entry.
        if (entry.reference >= 0) {
            QAction *reference = action(StandardAction(entry.reference));
            if (reference && menu->actions().contains(reference))
                before = reference;
        }
        switch (entry.kind) {
        case EntryKind::Separator:
            before ? menu->insertSeparator(before) : menu->addSeparator();
            break;
        case EntryKind::WindowAction:
            // insertAction() with a null anchor appends, so one call covers both cases.
            menu->insertAction(before, m_window[size_t(entry.action)]);
            break;
        case EntryKind::SecondaryAction:
            menu->insertAction(before, m_secondary[size_t(entry.action)]);
            break;
        }
    }
    // This replaces only the caption of the standard action; its place and its connection stay as
    // they were.
    if (QAction *quickReference = action(HelpQuickReference))
        quickReference->setText(tr("Read Keyboard Shortcut Quick Reference (PDF)"));
}

// Needs createActions() to have run, since the bars take their actions from the secondary table.
// Bars added to the same area line up in the order of the addToolBar() calls, so moving a block
// here also moves its bar on screen.
void KwDraw::createToolBars()
{
    m_manageToolBar = new QToolBar(tr("Manage Kw Draw"), this);
    // QMainWindow's saveState() and restoreState() recognise tool bars by object name, so each bar
    // here needs a unique one that stays the same.
    m_manageToolBar->setObjectName(QStringLiteral("ManageKwDraw"));
    m_manageToolBar->setIconSize(QSize(scaled(24), scaled(24)));
    m_manageToolBar->setFloatable(false);
    m_manageToolBar->setMovable(false);
    addToolBar(Qt::TopToolBarArea, m_manageToolBar);

    createStandardToolBars();

    m_zoomCombo = new KwZoomCombo(this);
    // Some of these editors are made without a parent; the format bar takes ownership when
    // addWidget() places them below.
    m_lineStyleCombo = new KwLineStyleCombo;
    m_lineWidthCombo = new KwLineWidthCombo;
    // Editable, so that a width missing from the list can be typed, and so that
    // updateTransientToolbars() can show a style's thickness as plain text.
    m_lineWidthCombo->setEditable(true);
    m_lineColorButton = new KwColorButton(this);
    m_lineColorButton->setColor(QColor(QStringLiteral("blue")));
    m_lineColorButton->setToolTip(tr("Line Color"));
    m_fillStyleCombo = new KwShadeStyleCombo;
    m_fillColorButton = new KwColorButton(this);
    m_fillColorButton->setColor(QColor(QStringLiteral("blue")));
    m_fillColorButton->setToolTip(tr("Brush Color"));
    m_fillOpacitySlider = new QSlider(Qt::Horizontal, this);
    // The slider's scale is QColor's alpha range: 0 is fully transparent, 255 opaque, 128 about
    // half.
    m_fillOpacitySlider->setRange(0, 255);
    m_fillOpacitySlider->setToolTip(tr("Brush Opacity"));

    // The connections come after the starting colours and the slider range are set. In the other
    // order those starting values would run the slots and be written into the current drawing
    // style.
    connect(m_zoomCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &KwDraw::zoomChanged);
    connect(m_lineStyleCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &KwDraw::lineStyleChanged);
    connect(m_lineWidthCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &KwDraw::lineThicknessChanged);
    // Typed text changes no index, so the width needs this second signal. Choosing a listed width
    // can raise both; the slot then stores the same text again.
    connect(m_lineWidthCombo, &QComboBox::editTextChanged, this, &KwDraw::lineThicknessChanged);
    connect(m_lineColorButton, &KwColorButton::colorChange, this, &KwDraw::lineColorChanged);
    connect(m_fillStyleCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &KwDraw::fillStyleChanged);
    connect(m_fillColorButton, &KwColorButton::colorChange, this, &KwDraw::fillColorChanged);
    connect(m_fillOpacitySlider, &QSlider::valueChanged, this, &KwDraw::fillTransparencyChanged);

    m_zoomCombo->setFixedSize(scaled(77), scaled(22));
    QFont zoomFont = m_zoomCombo->font();
    zoomFont.setPointSize(10);
    m_zoomCombo->setFont(zoomFont);
    m_lineStyleCombo->setFixedSize(scaled(60), scaled(22));
    m_lineWidthCombo->setFixedSize(scaled(70), scaled(22));
    m_lineColorButton->setFixedSize(scaled(40), scaled(22));
    m_fillStyleCombo->setFixedSize(scaled(60), scaled(22));
    m_fillColorButton->setFixedSize(scaled(40), scaled(22));
    m_fillOpacitySlider->setFixedSize(scaled(45), scaled(22));

    m_formatToolbar = new QToolBar(this);
    m_formatToolbar->setObjectName(QStringLiteral("TransientProperties"));
    m_formatToolbar->setIconSize(QSize(scaled(24), scaled(24)));
    m_formatToolbar->setFloatable(false);
    m_formatToolbar->setMovable(false);
    m_formatToolbar->addWidget(m_zoomCombo);
    m_formatToolbar->addSeparator();
    m_formatToolbar->addWidget(m_lineStyleCombo);
    m_formatToolbar->addWidget(m_lineWidthCombo);
    m_formatToolbar->addWidget(m_lineColorButton);
    m_formatToolbar->addSeparator();
    m_formatToolbar->addWidget(m_fillStyleCombo);
    m_formatToolbar->addWidget(m_fillColorButton);
    m_formatToolbar->addWidget(m_fillOpacitySlider);
    // The rest of the bar comes from the table: each entry is either a separator or the shared
    // action that createActions() made, so its state matches wherever else the action is shown.
    for (int i = 0; i < formatBarActionCount; ++i) {
        if (formatBarActions[i].separator)
            m_formatToolbar->addSeparator();
        else
            m_formatToolbar->addAction(secondaryAction(formatBarActions[i].action));
    }
    addToolBar(Qt::TopToolBarArea, m_formatToolbar);
    // The break makes the next bar in the top area, the secondary tools, start on a new row.
    addToolBarBreak(Qt::TopToolBarArea);

    m_secondaryToolbar = new QToolBar(this);
    m_secondaryToolbar->setObjectName(QStringLiteral("SecondaryTools"));
    m_secondaryToolbar->setIconSize(QSize(scaled(24), scaled(24)));
    m_secondaryToolbar->setFloatable(false);
    m_secondaryToolbar->setMovable(false);
    for (int i = 0; i < secondaryBarItemCount; ++i) {
        if (secondaryBarItems[i].separator)
            m_secondaryToolbar->addSeparator();
        else
            m_secondaryToolbar->addAction(secondaryAction(secondaryBarItems[i].action));
    }
    addToolBar(Qt::TopToolBarArea, m_secondaryToolbar);

    // Fills the maps from tool to action.
    buildToolBar();

    updateManageToolBar();
    // Gives the new buttons their first enabled and checked states, which the loops above leave at
    // their defaults.
    enableButtons();

    // The editors on the annotation, text editor and graph editor tool bars are placed
    // when the bar is first shown (placeEditor): a start shows none of them.
    KwDrawPageCollection *collection = drawCollection();
    m_annotationToolbar = new QToolBar(this);
    m_annotationToolbar->setObjectName(QStringLiteral("AnnotationToolbar"));
    m_annotationToolbar->setMaximumHeight(scaled(120));
    addToolBar(Qt::BottomToolBarArea, m_annotationToolbar);
    m_textEditorToolbar = new QToolBar(this);
    m_textEditorToolbar->setObjectName(QStringLiteral("TextEditorToolbar"));
    m_textEditorToolbar->setMaximumHeight(scaled(100));
    addToolBar(Qt::BottomToolBarArea, m_textEditorToolbar);
    m_textEditorToolbar->hide();
    if (m_filmStripWasVisible)
        showFilmStrip();
    m_annotationToolbar->hide();

    m_graphEditorToolbar = new QToolBar(this);
    m_graphEditorToolbar->setObjectName(QStringLiteral("GraphEditorToolbar"));
    // The collection may be null here; the bar then holds only the separator until
    // showGraphEditor() adds the constant controller after it.
    if (QWidget *widget = collection ? collection->graphEditorToolbar() : nullptr)
        m_graphEditorToolbar->addWidget(widget);
    m_graphEditorToolbar->addSeparator();
    addToolBar(Qt::RightToolBarArea, m_graphEditorToolbar);
    m_graphEditorToolbar->hide();
}

// Builds one menu and one button per tool group, then one action per table row, and last fills the
// bar. The order is needed: rows are added to menus that must exist, and the bar looks up actions
// that the rows have registered.
void KwDraw::buildToolBar()
{
    m_drawToolsToolbar = new QToolBar(tr("Draw Tools"), this);
    m_drawToolsToolbar->setObjectName(QStringLiteral("DrawTools"));
    m_drawToolsToolbar->setIconSize(QSize(scaled(24), scaled(24)));
    m_drawToolsToolbar->setFloatable(false);
    m_drawToolsToolbar->setMovable(false);
    m_drawToolsToolbar->setAttribute(Qt::WA_AlwaysShowToolTips);
    addToolBar(Qt::LeftToolBarArea, m_drawToolsToolbar);

    // The index is the ToolGroup value, so a group's menu and button share a position.
    // ToolGroup::None is not a position and is ruled out before each cast below.
    for (size_t g = 0; g < m_toolButtons.size(); ++g) {
        m_toolMenus[g] = new QMenu(m_drawToolsToolbar);
        // A tool shown disabled says why in its tip, also in the drop-down menu.
        m_toolMenus[g]->setToolTipsVisible(true);
        m_toolButtons[g] = new QToolButton(m_drawToolsToolbar);
        m_toolButtons[g]->setMenu(m_toolMenus[g]);
        m_toolButtons[g]->setPopupMode(QToolButton::ToolButtonPopupMode(m_toolButtonPopupMode));
    }
    // Because the group is exclusive, checking one tool unchecks the previous one; updateTool()
    // relies on this and never clears a mark itself.
    m_toolActionGroup = new QActionGroup(this);
    m_toolActionGroup->setExclusive(true);

    const QString toolIcons = QStringLiteral(":/DrawTools/Resources/");
    const QVector<ToolRow> rows = toolRows();
    for (const ToolRow &row : rows) {
        // Null for a tool that stands alone. Separators and the line type submenu need a menu and
        // are dropped without one, while a lone tool still gets its action.
        QMenu *menu = row.group == ToolGroup::None ? nullptr : m_toolMenus[size_t(row.group)];
        if (row.kind == ToolKind::Separator) {
            if (menu)
                menu->addSeparator();
            continue;
        }
        if (row.kind == ToolKind::LineTypes) {
            if (menu)
                addLineTypeMenu(menu);
            continue;
        }
        const QString name = QString::fromLatin1(row.name);
        // A row without an icon of its own uses its name as the file name, so a name also has to
        // match a resource unless the icon is given.
        const QString icon = row.icon ? QString::fromLatin1(row.icon) : name;
        auto *action = new QAction(KwFileIcon::fromFile(toolIcons + icon + QStringLiteral(".png")),
                                   translated(row.text), this);
        action->setToolTip(row.toolTip ? translated(row.toolTip) : action->text());
        action->setCheckable(true);
        m_toolActions.insert(name, action);
        // The line defaults switch is checkable but stays out of the exclusive group. Inside it,
        // switching the defaults on would uncheck the tool in use. It is also missing from the
        // maps by tool, since it picks none.
        if (row.kind == ToolKind::LineDefaults) {
            connect(action, &QAction::triggered, this, &KwDraw::toggleLineDefaults);
            m_lineDefaults = action;
            if (menu)
                menu->addAction(action);
            continue;
        }
        // A row may bring its own handler; the others go through chooseTool(), called with the
        // row's tool.
        const ToolPick pick = row.pick ? row.pick : &KwDraw::chooseTool;
        const KwDrawTool tool = row.tool;
        // A tool that cannot make its figure still gets its action and its place in menu and maps,
        // so the layout does not depend on which families are present. It is only greyed, with the
        // reason added to its tip.
        if (!toolIsBuilt(tool)) {
            action->setEnabled(false);
            action->setToolTip(tr("%1 (not available yet: its figures are not built)")
                                   .arg(action->toolTip()));
        }
        // The handler and the tool are captured by value, because both are locals of this loop
        // pass and the click comes much later.
        connect(action, &QAction::triggered, this, [this, pick, tool] { (this->*pick)(tool); });
        m_toolActionGroup->addAction(action);
        m_actionOfTool.insert(tool, action);
        m_groupOfTool.insert(tool, row.group);
        if (menu) {
            menu->addAction(action);
            QToolButton *button = m_toolButtons[size_t(row.group)];
            // The first row of a group becomes the action on its button face, so the row order in
            // the table decides what each button shows at the start.
            if (!button->defaultAction())
                button->setDefaultAction(action);
        }
    }

    // setChecked() raises no triggered signal, so this only marks the starting tool and does not
    // run its handler.
    if (QAction *select = actionForTool(KwFigureType::Select))
        select->setChecked(true);
    // The bar follows its own table, not the row order. An item with a group places that group's
    // button with its menu; one without places the tool's action directly.
    for (int i = 0; i < toolBarItemCount; ++i) {
        const ToolBarItem &item = toolBarItems[i];
        if (item.group == ToolGroup::None)
            m_drawToolsToolbar->addAction(actionForTool(item.tool));
        else
            m_drawToolsToolbar->addWidget(m_toolButtons[size_t(item.group)]);
    }
    // A lone tool of a kind the bar does not list yet stands at its end.
    for (const ToolRow &row : rows) {
        if (row.kind != ToolKind::Tool || row.group != ToolGroup::None)
            continue;
        // Compares the row with each ungrouped bar item; a tool found there already has its button
        // and would otherwise appear twice.
        bool listed = false;
        for (int i = 0; i < toolBarItemCount; ++i)
            listed = listed || (toolBarItems[i].group == ToolGroup::None && toolBarItems[i].tool == row.tool);
        if (!listed)
            m_drawToolsToolbar->addAction(actionForTool(row.tool));
    }
}

// Called from buildToolBar() when it meets a LineTypes row. The entries are one-time commands: not
// checkable and outside the tool group, so choosing one leaves the current tool marked.
void KwDraw::addLineTypeMenu(QMenu *menu)
{
    const QString toolIcons = QStringLiteral(":/DrawTools/Resources/");
    m_lineTypeMenu = menu->addMenu(tr("Choose a Standard Default Line Type"));
    for (int i = 0; i < lineTypeRowCount; ++i) {
        const LineTypeRow &row = lineTypeRows[i];
        const QString name = QString::fromLatin1(row.name);
        auto *action = new QAction(KwFileIcon::fromFile(toolIcons + name + QStringLiteral(".png")),
                                   translated(row.text), this);
        action->setToolTip(translated(row.toolTip));
        // The row is captured by reference, which holds because it refers to an element of the
        // table and not to a local copy. The table must therefore outlive these actions.
        connect(action, &QAction::triggered, this, [this, &row] { writeLineType(row); });
        // These names share a map with the tool names, so the two tables must not use the same
        // one.
        m_toolActions.insert(name, action);
        m_lineTypeMenu->addAction(action);
    }
}

// Marks the action of a tool that is already chosen. Only triggered is connected to the handlers,
// so checking the action here does not choose the tool a second time.
void KwDraw::updateTool(KwDrawTool newTool)
{
    suspendFocusIn();
    if (QAction *action = actionForTool(newTool))
        action->setChecked(true);
    // This tool draws with the line defaults, so the display of that setting is brought in line
    // with the current page.
    if (newTool == KwFigureType::LineFromDefaults) {
        if (KwDrawPage *drawing = currentDrawing())
            showLineDefaults(drawing->useLineDefaults());
    }
}

// The reverse of the style slots: it copies the current drawing style into the format bar's
// editors.
void KwDraw::updateTransientToolbars()
{
    // The editors exist only once createToolBars() has run; before that there is nothing to
    // update.
    if (!m_lineStyleCombo)
        return;
    const KwDrawingStyle &style = currentDrawingStyle();
    {
        // Without the blockers each setter would run its slot, write the value back into the style
        // and apply it to the page while the other editors still show old values. They end with
        // this block, so later user changes are heard again.
        const QSignalBlocker b1(m_lineStyleCombo);
        const QSignalBlocker b2(m_lineWidthCombo);
        const QSignalBlocker b3(m_lineColorButton);
        const QSignalBlocker b4(m_fillStyleCombo);
        const QSignalBlocker b5(m_fillColorButton);
        const QSignalBlocker b6(m_fillOpacitySlider);

        // findData() gives -1 for a style that is not in the list, and the combo then shows no
        // choice instead of a wrong one.
        m_lineStyleCombo->setCurrentIndex(m_lineStyleCombo->findData(style.lineStyle));
        m_lineWidthCombo->setEditText(style.thickness);
        m_lineColorButton->setColor(style.lineColor);
        m_fillStyleCombo->setCurrentIndex(m_fillStyleCombo->findData(style.fillStyle));
        // Colour and opacity are shown apart: a blue fill with alpha 64 appears as solid blue on
        // the button and as 64 on the slider. An invalid colour is passed on as it is, with the
        // slider at 255.
        QColor opaque = style.fillColor;
        if (opaque.isValid())
            opaque.setAlpha(255);
        m_fillColorButton->setColor(opaque);
        m_fillOpacitySlider->setValue(style.fillColor.isValid() ? style.fillColor.alpha() : 255);

        KwDrawPage *drawing = currentDrawing();
        // Opacity can be set only with a page, outside the flood fill tool, and when the first
        // selected figure is not a click region. An empty selection leaves it on; later figures in
        // the selection are not asked.
        bool opacity = drawing && drawing->tool() != KwFigureType::FloodFill;
        if (opacity) {
            KwFigure *first = drawing->firstSelected();
            opacity = !first || !first->isClickRegion();
        }
        m_fillOpacitySlider->setEnabled(opacity);
    }
}

void KwDraw::zoomChanged()
{
    KwDrawPageCollection *collection = drawCollection();
    // The index is -1 while the combo has no choice, and there is then no zoom to read.
    if (!m_zoomCombo || !collection || m_zoomCombo->currentIndex() < 0)
        return;
    const double zoom = m_zoomCombo->currentData().toDouble();
    // Item data that is no number converts to 0 and is ignored here, as a page cannot be shown at
    // zero or negative zoom.
    if (zoom <= 0)
        return;
    collection->setCurrentZoom(zoom);
    collection->updateWidgetZoom(zoom);
    if (optionsSynced())
        collection->updateTransientZoom();
}

// Brings the combo in line with the collection's zoom. A zoom that matches no item leaves the
// choice unchanged.
void KwDraw::updateZoomCombo()
{
    KwDrawPageCollection *collection = drawCollection();
    if (!m_zoomCombo || !collection)
        return;
    const double zoom = collection->currentZoom();
    for (int i = 0; i < m_zoomCombo->count(); ++i) {
        // The comparison allows for rounding, so 0.1 + 0.2 matches an item of 0.3 where == would
        // not.
        if (qFuzzyCompare(m_zoomCombo->itemData(i).toDouble(), zoom)) {
            // Signals are not blocked here: a changed index runs zoomChanged(), which sets the
            // collection to the item's value. An unchanged index raises nothing, so the widget
            // zoom is also updated after the loop.
            m_zoomCombo->setCurrentIndex(i);
            break;
        }
    }
    collection->updateWidgetZoom(zoom);
}

// Recomputes all the states from the page, the selection and the settings, so callers need not
// know which of them changed. Commands call it after acting.
void KwDraw::enableButtons()
{
    // An empty first slot means createActions() has not run, and secondaryAction() would have
    // nothing to return.
    if (!m_secondary[0])
        return;
    KwDrawPage *drawing = currentDrawing();
    // Without a page the list is empty and n is 0, which turns off everything that needs a
    // selection.
    const QList<KwFigure *> selection = drawing ? drawing->selectedFigures() : QList<KwFigure *>();
    const int n = selection.size();
    const auto any = [&selection](auto test) {
        for (KwFigure *figure : selection) {
            if (test(figure))
                return true;
        }
        return false;
    };
    const bool linked = any([](KwFigure *f) { return f->controlPoints().hasAttachedPoint(); });
    // Figures without edit data cannot be locked and count as unlocked.
    const bool locked = any([](KwFigure *f) { return f->editData() && f->editData()->isLocked(); });

    auto enable = [this](Secondary which, bool on) { secondaryAction(which)->setEnabled(on); };
    auto check = [this](Secondary which, bool on) { secondaryAction(which)->setChecked(on); };

    enable(Secondary::RemoveLinks, n > 0 && linked);
    enable(Secondary::LockFigures, n > 0);
    // One locked figure is enough for the check mark. With three selected and one locked, the
    // action is checked, so the next click passes false and lockFigures() unlocks all three.
    check(Secondary::LockFigures, n > 0 && locked);
    check(Secondary::UseDynamic, GADSettings::updateDependencies());
    check(Secondary::ShowGrid, drawing && drawing->isGridShown());
    check(Secondary::IsometricGrid, drawing && drawing->gridType() == 1);
    check(Secondary::AutoPoints, KwDrawSettings::autoPoints);
    // The position in this array is the attraction mode, so at most one level is checked; mode 2
    // checks GAD2 and clears the other three.
    const Secondary levels[] = {Secondary::GAD0, Secondary::GAD1, Secondary::GAD2, Secondary::GAD3};
    for (int level = 0; level < 4; ++level)
        check(levels[level], GADSettings::attractionMode() == level);
    for (Secondary layout : {Secondary::LayoutBack, Secondary::LayoutBackward,
                             Secondary::LayoutFront, Secondary::LayoutForward})
        enable(layout, n > 0);
    enable(Secondary::FormatPainter, n == 1);
    check(Secondary::FormatPainter, n > 0 && drawing && drawing->isFormatPainterActive());
    for (Secondary reflect : {Secondary::ReflectVertical, Secondary::ReflectHorizontal,
                              Secondary::ReflectObliqueUp, Secondary::ReflectObliqueDown})
        enable(reflect, n > 0);
    check(Secondary::WhiteBoard, m_whiteboardMode);
    // Two selected figures turn Group on and Ungroup and the format painter off; one selected
    // figure does the opposite.
    enable(Secondary::Group, n >= 2);
    windowAction(Window::ChangeSelectedFonts)->setEnabled(n > 0);
    enable(Secondary::Ungroup, n == 1);
}
