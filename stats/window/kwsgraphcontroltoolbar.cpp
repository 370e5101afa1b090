/*
 * Builds a narrow column of buttons over the options of one statistics data object and turns
 * clicks, and edit requests from the graph, into dialogs. The dialogs are reached through
 * KwSGraphDialogs. Where a dialog is not given the undo stack, the handler takes a snapshot of the
 * options first and records it afterwards if something changed. After a change the buttons are
 * repainted from the data and notify tells the listeners, while update repaints without notifying.
 */
#include "stats/window/kwsgraphcontroltoolbar.h"

#include "stats/data/kwstatdata3.h"
#include "stats/table/kwsdatatableundo.h"
#include "stats/window/kwsdatasetbutton.h"
#include "stats/window/kwsdatasetundo.h"
#include "stats/window/kwsmoredatasetsdlg.h"

#include "foundation/seams/kwdialogs.h"
#include "foundation/widgets/qrightclickpushbutton.h"
#include "shell/undo/kwundostack.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QMenu>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QVBoxLayout>

#include <memory>

namespace {

constexpr int toolbarWidth = 94;
constexpr int buttonSide = 39;
// Hit-region codes the toolbar's own buttons open the options dialog with.
constexpr int graphTypePage = 15;
constexpr int sectorRegion = 16;

// Sets all three colour groups, so the palette stays white when the window is inactive or the
// widget is disabled.
void whitePalette(QWidget *widget)
{
    QPalette p = widget->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (QPalette::ColorRole role : {QPalette::Button, QPalette::Base, QPalette::Window})
            p.setBrush(group, role, QBrush(Qt::white, Qt::SolidPattern));
    }
    widget->setPalette(p);
}

// Puts the options as they were before a dialog onto the undo stack as one step, unless
// the dialog left them as they were.
void recordOptionsStep(KwUndoStack *undoStack, std::unique_ptr<KwUndoEdit<KwOptionStat3>> before)
{
    if (!undoStack || !before->changed())
        return;
    undoStack->beginGroup();
    // A true result means the stack has taken the record over, so the unique_ptr must let go of
    // it. On false the unique_ptr still owns the record and deletes it.
    if (undoStack->addRecord(before.get()))
        before.release();
    undoStack->endGroup();
}

} // namespace

KwSGraphControlToolbar::KwSGraphControlToolbar(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("KwSGraphControlToolbar"));
    setMinimumSize(toolbarWidth, 0);
    // The same minimum and maximum width fix the toolbar at 94 pixels, while its height stays free
    // to follow the layout.
    setMaximumSize(toolbarWidth, 16777215);
    resize(toolbarWidth, 259);
    whitePalette(this);
    // A child widget does not fill its background from its palette by default, so without this the
    // parent would show through.
    setAutoFillBackground(true);

    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(2);
    verticalLayout->setContentsMargins(0, 0, 0, 0);

    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(2);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_graphType = new QRightClickPushButton(this);
    m_graphType->setObjectName(QStringLiteral("graphType"));
    // The width equals one row of the grid below: two buttons of 39 pixels and a spacing of 2 make
    // 80.
    m_graphType->setFixedSize(80, 80);
    m_graphType->setIconSize(QSize(72, 72));
    m_graphType->setIcon(QIcon(QStringLiteral(":/graphtypes/graphhistostacked.png")));
    m_graphType->setFlat(false);
    // Right presses then reach the button as ordinary mouse events and are not passed on to the
    // parent as a context menu request. The rightClicked connection below relies on the button
    // seeing them.
    m_graphType->setContextMenuPolicy(Qt::PreventContextMenu);
    horizontalLayout->addWidget(m_graphType);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout->addLayout(horizontalLayout);

    gridLayout = new QGridLayout();
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(2);
    for (int i = 0; i < 6; ++i) {
        QPushButton *button = new QPushButton(this);
        button->setObjectName(QStringLiteral("dataSet%1").arg(i + 1));
        button->setFixedSize(buttonSide, buttonSide);
        // Makes Qt emit customContextMenuRequested, which is connected below to the "Clear" menu.
        button->setContextMenuPolicy(Qt::CustomContextMenu);
        // Two buttons to a row: i = 3 gives row 1, column 1. The six fill rows 0 to 2, which
        // leaves row 3 for "more" and "options".
        gridLayout->addWidget(button, i / 2, i % 2);
        m_dataSetButtons[i] = button;
    }
    m_more = new QPushButton(this);
    m_more->setObjectName(QStringLiteral("more"));
    m_more->setFixedSize(buttonSide, buttonSide);
    m_more->setIcon(QIcon(QStringLiteral(":/buttons/more.png")));
    m_more->setIconSize(QSize(32, 32));
    m_more->setFlat(true);
    m_more->setToolTip(tr("More Datasets"));
    gridLayout->addWidget(m_more, 3, 0);
    m_options = new QPushButton(this);
    m_options->setObjectName(QStringLiteral("options"));
    m_options->setFixedSize(buttonSide, buttonSide);
    m_options->setIcon(QIcon(QStringLiteral(":/buttons/sliders.png")));
    m_options->setIconSize(QSize(32, 32));
    m_options->setFlat(true);
    m_options->setToolTip(tr("Graph Options"));
    gridLayout->addWidget(m_options, 3, 1);
    verticalLayout->addLayout(gridLayout);
    // Takes up the spare height, so the buttons stay together at the top.
    verticalLayout->addItem(new QSpacerItem(20, 5, QSizePolicy::Minimum, QSizePolicy::Expanding));

    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);

    connect(m_graphType, &QPushButton::clicked, this, &KwSGraphControlToolbar::changeGraphType);
    connect(m_graphType, &QRightClickPushButton::rightClicked, this, &KwSGraphControlToolbar::changeGraphType);
    connect(m_options, &QPushButton::clicked, this, &KwSGraphControlToolbar::editGraphOptions);
    using Slot = void (KwSGraphControlToolbar::*)();
    using ContextSlot = void (KwSGraphControlToolbar::*)(const QPoint &);
    // Entry i of both tables belongs to m_dataSetButtons[i], so their order must follow that of
    // the buttons.
    static const Slot clickSlots[6] = {&KwSGraphControlToolbar::dataSet1, &KwSGraphControlToolbar::dataSet2,
                                       &KwSGraphControlToolbar::dataSet3, &KwSGraphControlToolbar::dataSet4,
                                       &KwSGraphControlToolbar::dataSet5, &KwSGraphControlToolbar::dataSet6};
    static const ContextSlot contextSlots[6] = {
        &KwSGraphControlToolbar::dataSet1Context, &KwSGraphControlToolbar::dataSet2Context,
        &KwSGraphControlToolbar::dataSet3Context, &KwSGraphControlToolbar::dataSet4Context,
        &KwSGraphControlToolbar::dataSet5Context, &KwSGraphControlToolbar::dataSet6Context};
    for (int i = 0; i < 6; ++i) {
        connect(m_dataSetButtons[i], &QPushButton::clicked, this, clickSlots[i]);
        connect(m_dataSetButtons[i], &QWidget::customContextMenuRequested, this, contextSlots[i]);
    }
    connect(m_more, &QPushButton::clicked, this, &KwSGraphControlToolbar::moreDatasets);
    refreshButtons();
}

KwSGraphControlToolbar::~KwSGraphControlToolbar() = default;

// Only stores the pointers; the buttons keep their old look until refreshButtons runs. Neither
// object is owned or watched, so both must outlive their use here or be replaced by another call.
void KwSGraphControlToolbar::setData(KwStatData3 *data, KwUndoStack *undoStack)
{
    m_data = data;
    m_undoStack = undoStack;
}

void KwSGraphControlToolbar::refreshButtons()
{
    if (!m_data)
        return;
    m_data->setGraphTypeIcon(m_graphType, -1);
    for (int i = 0; i < 6; ++i)
        paintDataSetButton(m_dataSetButtons[i], m_data, i, 12);
}

// Emits no notify: the data table's own notify leads here, and one from the toolbar would go
// straight back to that table.
void KwSGraphControlToolbar::update()
{
    refreshButtons();
    QWidget::update();
}

void KwSGraphControlToolbar::refreshAndNotify()
{
    refreshButtons();
    QWidget::update();
    emit notify();
}

void KwSGraphControlToolbar::changeGraphType()
{
    if (!m_data)
        return;
    KwSGraphDialogs::TypeRequest request;
    // The chooser opens on the type of the first complete data set, and request.type() keeps that
    // value unless the chooser changes it.
    request.setType(m_data->options().firstCompleteDataSet().graphType());
    request.setAsDefault = [this](KwSGraphType type) { setAsDefault(type); };
    // The kind chosen (or set as the default while the chooser is open) is one undo step.
    auto before = std::make_unique<KwUndoEdit<KwOptionStat3>>(m_data);
    // The snapshot has to exist before this call, because the setAsDefault callback can change the
    // options while the chooser is still open.
    const bool accepted = KwSGraphDialogs::runTypeChooser(nullptr, m_data, request);
    if (accepted)
        m_data->setGraphType(request.type());
    // Runs after a cancel too, since "Set As Default" may already have changed the type. If
    // nothing changed, the snapshot is simply dropped.
    recordOptionsStep(m_undoStack, std::move(before));
    if (accepted)
        refreshAndNotify();
}

void KwSGraphControlToolbar::setAsDefault(KwSGraphType type)
{
    if (!m_data)
        return;
    // The type goes into the data first, so that the options written to the settings below already
    // hold it.
    m_data->setGraphType(type);
    // The chooser stays open and the toolbar tells nothing before it closes, accepted;
    // the graphs over the data take their new kind now, so that, cancelled, they show it
    // at their next paint.
    m_data->refreshStatistics();
    m_data->options().writeSettings(QStringLiteral("KwS"));
    KwDialogs::instance()->beep();
}

void KwSGraphControlToolbar::modifyDataset(int index)
{
    if (!m_data || index < 0 || index >= KwOptionStat3::DataSetCount)
        return;
    openOptions(-1, index, -1);
}

// Common route to the options dialog, with -1 for each part not asked for. The dialog gets the
// undo stack and records its own step, so no snapshot is taken here, unlike in editTitle.
void KwSGraphControlToolbar::openOptions(int region, int dataSet, int sector)
{
    if (!m_data || !KwSGraphDialogs::hasOptionsDialog())
        return;
    KwSGraphDialogs::OptionsRequest request;
    request.setRegion(region);
    request.setDataSet(dataSet);
    request.setSector(sector);
    // The graph refreshes on every return, accepted or not.
    KwSGraphDialogs::runOptionsDialog(nullptr, m_data, m_undoStack, request);
    refreshAndNotify();
}

void KwSGraphControlToolbar::edit(int region)
{
    openOptions(region, -1, -1);
}

void KwSGraphControlToolbar::editGraphOptions()
{
    openOptions(graphTypePage, -1, -1);
}

void KwSGraphControlToolbar::editPoint(int sector)
{
    // The region code only says that some sector was hit; the sector number passed along says
    // which one.
    openOptions(sectorRegion, -1, sector);
}

void KwSGraphControlToolbar::editTitle(int region)
{
    if (!m_data || !KwSGraphDialogs::hasTitleDialog())
        return;
    // The title as the dialog leaves it is one undo step.
    auto before = std::make_unique<KwUndoEdit<KwOptionStat3>>(m_data);
    // The title dialog is not given the undo stack, which is why the step is recorded here.
    KwSGraphDialogs::runTitleDialog(nullptr, m_data, region);
    recordOptionsStep(m_undoStack, std::move(before));
    refreshAndNotify();
}

// pos is relative to the button, while the menu needs screen coordinates. The button index also
// becomes a data set number: button 2 is data set 3, which rightClickDataset turns back into index
// 2.
void KwSGraphControlToolbar::contextAt(int button, const QPoint &pos)
{
    rightClickDataset(m_dataSetButtons[button]->mapToGlobal(pos), button + 1);
}

void KwSGraphControlToolbar::rightClickDataset(const QPoint &globalPos, int number)
{
    if (!m_data || number < 1 || number > KwOptionStat3::DataSetCount)
        return;
    QMenu menu(this);
    QAction *clear = menu.addAction(tr("Clear"));
    // exec returns null when the menu is dismissed, so that case leaves here as well.
    if (menu.exec(globalPos) != clear)
        return;
    const int index = number - 1;
    if (m_undoStack) {
        m_undoStack->beginGroup();
        // The record copies the set as it is now, so it must be made before the columns are
        // cleared below. Without an undo stack the set is still cleared, but no step is recorded.
        auto *record = new KwUndoEdit<KwOptionDataSet>(m_data, index);
        if (!m_undoStack->addRecord(record))
            delete record;
        m_undoStack->endGroup();
    }
    KwOptionDataSet &set = m_data->options().dataSet(index);
    set.setColumn(0, -1);
    set.setColumn(1, -1);
    set.setColumn(2, -1);
    // A cleared set takes the graph type of data set 1. When data set 1 itself is cleared, its
    // type stays as it was.
    set.setGraphType(m_data->options().dataSet(0).graphType());
    m_data->options().setChanged(true);
    emit notify();
    refreshButtons();
    QWidget::update();
}

void KwSGraphControlToolbar::moreDatasets()
{
    KwSMoreDatasetsDlg dialog(this);
    if (m_data)
        dialog.setData(m_data, m_undoStack);
    // The dialog changes data sets as its buttons are used; OK only closes it.
    KwDialogs::instance()->exec(&dialog);
    // Refreshes however the dialog was closed, because its changes are made while it is open.
    if (m_data)
        refreshAndNotify();
}
