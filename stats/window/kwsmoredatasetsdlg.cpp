/*
 * Lays out 24 data set buttons and turns a left click into an options dialog and a right click
 * into a one-entry menu. Both paths change the statistics data in place, have it refresh its
 * statistics and then repaint the buttons. They do nothing until setData has supplied the data.
 * Indexes count from 0 throughout, except in rightClickDataset, whose number counts from 1.
 */
#include "stats/window/kwsmoredatasetsdlg.h"

#include "stats/data/kwstatdata3.h"
#include "stats/window/kwsdatasetbutton.h"
#include "stats/window/kwsdatasetundo.h"
#include "stats/window/kwsgraphdialogs.h"

#include "shell/undo/kwundostack.h"

#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QVBoxLayout>

namespace {

// The parent owns the line, so callers only have to place it in a layout.
QFrame *sunkenLine(QFrame::Shape shape, const char *name, QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setObjectName(QLatin1String(name));
    line->setFrameShape(shape);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace

KwSMoreDatasetsDlg::KwSMoreDatasetsDlg(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("KwSMoreDatasetsDlg"));
    setWindowTitle(tr("Data Sets"));
    resize(400, 191);

    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(6);
    verticalLayout->setContentsMargins(11, 11, 11, 11);

    auto *horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(6);
    auto *firstSix = new QGridLayout();
    firstSix->setObjectName(QStringLiteral("gridLayout_2"));
    firstSix->setSpacing(6);
    auto *others = new QGridLayout();
    others->setObjectName(QStringLiteral("gridLayout"));
    others->setSpacing(6);
    for (int i = 0; i < buttonCount; ++i) {
        auto *button = new QPushButton(this);
        button->setObjectName(QStringLiteral("dataSet%1").arg(i + 1));
        button->setFixedSize(39, 39);
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // Without this policy Qt would not emit customContextMenuRequested, and the connection
        // made below would never fire.
        button->setContextMenuPolicy(Qt::CustomContextMenu);
        m_buttons[i] = button;
        if (i < 6) {
            // Data sets 1 and 2 in row 0, 3 and 4 in row 1, 5 and 6 in row 2, as on the toolbar.
            firstSix->addWidget(button, i / 2, i % 2);
        } else {
            // Column c holds data sets 7 + 3c, 8 + 3c and 9 + 3c.
            const int k = i - 6;
            // For i = 10, data set 11, k is 4, which gives row 1, column 1. The last, i = 23,
            // lands in row 2, column 5.
            others->addWidget(button, k % 3, k / 3);
        }
        // The index is captured by value because the loop variable is gone by the time a click
        // arrives.
        connect(button, &QPushButton::clicked, this, [this, i]() { modifyDataset(i); });
        connect(button, &QWidget::customContextMenuRequested, this,
                [this, i](const QPoint &pos) { contextAt(i, pos); });
    }
    horizontalLayout->addLayout(firstSix);
    horizontalLayout->addWidget(sunkenLine(QFrame::VLine, "line", this));
    horizontalLayout->addLayout(others);
    verticalLayout->addLayout(horizontalLayout);
    verticalLayout->addWidget(sunkenLine(QFrame::HLine, "line_2", this));

    auto *buttonRow = new QHBoxLayout();
    buttonRow->setObjectName(QStringLiteral("horizontalLayout_2"));
    // The expanding spacer takes the spare width and keeps OK at the right edge.
    buttonRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto *ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    buttonRow->addWidget(ok);
    verticalLayout->addLayout(buttonRow);

    refreshButtons();
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

KwSMoreDatasetsDlg::~KwSMoreDatasetsDlg() = default;

// Both pointers are kept, so the objects must outlive their use here. The undo stack may be null;
// clearing a set then leaves no undo step.
void KwSMoreDatasetsDlg::setData(KwStatData3 *data, KwUndoStack *undoStack)
{
    m_data = data;
    m_undoStack = undoStack;
    refreshButtons();
}

void KwSMoreDatasetsDlg::refreshButtons()
{
    if (!m_data)
        return;
    for (int i = 0; i < buttonCount; ++i)
        paintDataSetButton(m_buttons[i], m_data, i, 14);
}

// QWidget::update is not virtual, so this version hides it: a call through a QWidget pointer
// schedules a repaint but does not recolour the buttons.
void KwSMoreDatasetsDlg::update()
{
    refreshButtons();
    QDialog::update();
}

void KwSMoreDatasetsDlg::modifyDataset(int index)
{
    if (!m_data || index < 0 || index >= buttonCount || !KwSGraphDialogs::hasOptionsDialog())
        return;
    KwSGraphDialogs::OptionsRequest request;
    request.setDataSet(index);
    KwSGraphDialogs::runOptionsDialog(nullptr, m_data, m_undoStack, request);
    // Whatever the options dialog applied before it closed is shown, by the buttons and
    // by the graphs over the data (their kinds follow the data's refresh).
    m_data->refreshStatistics();
    update();
}

void KwSMoreDatasetsDlg::contextAt(int index, const QPoint &pos)
{
    // The position arrives in the button's own coordinates, while the menu opens at a screen
    // position.
    rightClickDataset(m_buttons[index]->mapToGlobal(pos), index + 1);
}

void KwSMoreDatasetsDlg::rightClickDataset(const QPoint &globalPos, int number)
{
    if (!m_data || number < 1 || number > buttonCount)
        return;
    QMenu menu(this);
    QAction *clear = menu.addAction(tr("Clear"));
    // exec blocks until the menu closes and returns null when it is dismissed, which also ends
    // here with the set untouched.
    if (menu.exec(globalPos) != clear)
        return;
    const int index = number - 1;
    if (m_undoStack) {
        m_undoStack->beginGroup();
        // The record is built while the set still has its old columns, since undo has to bring
        // those back; keep it ahead of the setColumn calls.
        auto *record = new KwUndoEdit<KwOptionDataSet>(m_data, index);
        // A refused record stays with the caller and is deleted here; an accepted one must not be.
        // The group is closed in either case.
        if (!m_undoStack->addRecord(record))
            delete record;
        m_undoStack->endGroup();
    }
    // A reference, so the calls below write to the data's own options; -1 in a column slot means
    // no column is assigned.
    KwOptionDataSet &set = m_data->options().dataSet(index);
    set.setColumn(0, -1);
    set.setColumn(1, -1);
    set.setColumn(2, -1);
    m_data->options().setChanged(true);
    m_data->refreshStatistics();
    update();
}
