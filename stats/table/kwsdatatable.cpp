#include "stats/table/kwsdatatable.h"

#include "stats/data/kwstatdata3.h"
#include "stats/data/kwundocelltext.h"
#include "stats/graphs/kwstatwidget.h"
#include "stats/table/kwsdatadialogs.h"
#include "stats/table/kwstatheaderview.h"

#include "shell/graphics/kwgraphicbase.h"
#include "shell/undo/kwundostack.h"

#include "foundation/number/kwnumberconversion.h"

#include <QtGui/QBitmap>
#include <QtGui/QCursor>
#include <QtGui/QFontMetrics>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>

#include <algorithm>
#include <cmath>

namespace {

// Header symbols of the effective column kinds 1..5.
const char *const kindSymbols[] = {"", "x", "ABC", "10-20", "=", "f"};

QColor stateBackground(int state)
{
    switch (state) {
    case KwCellData::Highlighted: return QColor(50, 255, 0);
    case KwCellData::Masked: return QColor(200, 200, 200);
    default: return QColor(255, 255, 255);
    }
}

// The cursor over the fill handle: a black cross with its point at (2, 2).
QCursor makeFillCursor()
{
    QPixmap image(16, 16);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 2));
    painter.drawLine(2, 1, 2, 13);
    painter.drawLine(1, 2, 9, 2);
    painter.drawLine(2, 13, 0, 10);
    painter.drawLine(2, 13, 4, 10);
    painter.end();
    const QBitmap mask = image.createHeuristicMask();
    image.setMask(mask);
    return QCursor(image, 2, 2);
}

} // namespace

KwSDataTable::KwSDataTable(QWidget *parent)
    : QTableWidget(rowCountShown, lettered, parent)
{
    m_header = new KwStatHeaderView(Qt::Horizontal, this);
    m_header->setSectionsClickable(true);
    m_header->setHighlightSections(true);
    m_header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_header, &QHeaderView::sectionClicked, this, &KwSDataTable::headerClicked);
    connect(m_header, &QWidget::customContextMenuRequested, this, &KwSDataTable::headerRightClicked);
    setHorizontalHeader(m_header);

    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::MinimumExpanding);
    policy.setHorizontalStretch(1);
    policy.setVerticalStretch(1);
    setSizePolicy(policy);

    QStringList labels;
    for (int c = 0; c < lettered; ++c)
        labels << columnLetter(c) + QLatin1Char('\n') + tr("x");
    setHorizontalHeaderLabels(labels);
    setMouseTracking(true);
    viewport()->setMouseTracking(true);

    m_fillCursor = new QCursor(makeFillCursor());
    m_itemFont = QTableWidgetItem().font();

    QFont headerFont(QStringLiteral("Helvetica"), 10);
    for (int c = 0; c < lettered; ++c) {
        if (QTableWidgetItem *item = horizontalHeaderItem(c))
            item->setFont(headerFont);
    }
    const QFontMetrics metrics(headerFont);
    const int width = int(metrics.horizontalAdvance(QStringLiteral(" 10-20 ")) * 1.2);
    const int height = int(metrics.height() * 1.2);
    for (int c = 0; c < lettered; ++c)
        setColumnWidth(c, width);
    // Every row takes the same height: the header's default size gives it to all 10000
    // at once.
    verticalHeader()->setMinimumSectionSize(std::min(height, verticalHeader()->minimumSectionSize()));
    verticalHeader()->setDefaultSectionSize(height);

    connect(this, &QTableWidget::cellChanged, this, &KwSDataTable::slotCellChanged);
    // Connected before anyone who repaints on notify: the statistics the graph reads
    // are computed after the change, not by the paint.
    connect(this, &KwSDataTable::notify, this, [this] {
        if (m_data)
            m_data->refreshStatistics();
    });
    connect(this, &QTableWidget::currentCellChanged, this, &KwSDataTable::slotCurrentCellChanged);

    createActions();
}

KwSDataTable::~KwSDataTable()
{
    delete m_pendingEdit;
    delete m_pendingEditY;
    delete m_fillCursor;
    if (m_data && m_data->table() == this) {
        m_data->setTable(nullptr);
        m_data->setUndoStack(nullptr);
    }
}

// ---------------------------------------------------------------- small helpers

void KwSDataTable::setUpdates(bool on)
{
    if (!on) {
        if (m_updatesOff++ == 0)
            setUpdatesEnabled(false);
    } else if (m_updatesOff > 0 && --m_updatesOff == 0) {
        setUpdatesEnabled(true);
    }
}

void KwSDataTable::addUndo(KwUndoRec *record)
{
    if (!m_undoStack || !m_undoStack->addRecord(record))
        delete record;
}

void KwSDataTable::setItemText(QTableWidgetItem *item, const QString &text)
{
    if (item->text() != text)
        item->setText(text);
}

QTableWidgetItem *KwSDataTable::ensureItem(int row, int column)
{
    if (row < 0 || row >= rowCountShown || column < 0 || column >= lettered)
        return nullptr;
    QTableWidgetItem *it = item(row, column);
    if (!it) {
        Quiet quiet(this);
        it = new QTableWidgetItem;
        setItem(row, column, it);
        if (row > m_lastItemRow[column])
            m_lastItemRow[column] = row;
    }
    return it;
}

QString KwSDataTable::itemText(int row, int column) const
{
    if (row < 0 || row >= rowCountShown || column < 0 || column >= lettered)
        return QString();
    const QTableWidgetItem *it = item(row, column);
    return it ? it->text() : QString();
}

void KwSDataTable::clearColumnItems(int column)
{
    if (column < 0 || column >= lettered)
        return;
    Quiet quiet(this);
    for (int r = 0; r <= m_lastItemRow[column]; ++r)
        setItemText(ensureItem(r, column), QString());
}

void KwSDataTable::cellTextChanged(int column, int row)
{
    if (!m_data || column < 0 || column >= lettered || row < 0 || row >= rowCountShown)
        return;
    Quiet quiet(this);
    // A text setter leaves the cell's state alone: an item that exists needs its text only.
    const KwCellDataMem *cell = m_data->column(column).cellPointer(row);
    const QString text = cell ? cell->m_raw : QString();
    if (QTableWidgetItem *it = item(row, column)) {
        setItemText(it, text);
        return;
    }
    if (!cell)
        return;
    // A new item is made whole before it is placed (one change for the view, not three).
    auto *it = new QTableWidgetItem(text);
    it->setBackground(stateBackground(cell->stateKind()));
    it->setFont(m_itemFont);
    setItem(row, column, it);
    if (row > m_lastItemRow[column])
        m_lastItemRow[column] = row;
}

void KwSDataTable::selectRange(int top, int left, int bottom, int right, bool select)
{
    setRangeSelected(QTableWidgetSelectionRange(top, left, bottom, right), select);
}

void KwSDataTable::markGraphicModified()
{
    if (m_graphic)
        m_graphic->setModified(true);
}

// Whole-column functions (SORT among them) exchange the rows of other columns as they
// run; every column is marked changed after a full evaluation so that nothing derived
// from the old cells survives.
void KwSDataTable::markAllColumnsChanged()
{
    if (!m_data)
        return;
    for (int c = 0; c < KwStatData3::columnCount; ++c)
        m_data->column(c).markChanged();
    m_data->options().changed = true;
}

// ---------------------------------------------------------------- graphic

void KwSDataTable::setGraphic(KwGraphicBase *graphic)
{
    if (graphic == m_graphic)
        return;
    m_graphic = graphic;
    if (!graphic)
        return;
    setUpdates(false);
    {
        Quiet quiet(this);
        clearContents();
    }
    std::fill(std::begin(m_lastItemRow), std::end(m_lastItemRow), 0);
    delete m_pendingEdit;
    m_pendingEdit = nullptr;
    if (m_data) {
        disconnect(m_data, &KwStatData3::cellTextChanged, this, &KwSDataTable::cellTextChanged);
        if (m_data->table() == this) {
            m_data->setTable(nullptr);
            m_data->setUndoStack(nullptr);
        }
    }
    auto *statWidget = qobject_cast<KwStatWidget *>(graphic);
    m_data = statWidget ? statWidget->statData() : nullptr;
    m_undoStack = graphic->undoStack();
    if (m_data) {
        m_data->setTable(this);
        m_data->setUndoStack(m_undoStack);
        connect(m_data, &KwStatData3::cellTextChanged, this, &KwSDataTable::cellTextChanged);
    }
    refreshAll(false);
    if (m_data) {
        colourHeaders();
        m_data->reapplyColumnTexts(-1);
    }
    setUpdates(true);
}

void KwSDataTable::update()
{
    if (!m_graphic)
        return;
    if (m_formulasStale && m_data) {
        bool evaluated = false;
        for (int c = 0; c < lettered; ++c) {
            KwStatColumn3 &column = m_data->column(c);
            if (column.dataType() != KwStatColumn3::Formula || column.formula().isEmpty())
                continue;
            evaluated = true;
            evaluateFormulaRows(c, 0, m_lastItemRow[c], false);
        }
        m_formulasStale = false;
        if (evaluated) {
            markAllColumnsChanged();
            refreshAll(false);
        }
    }
    refreshKinds(-1);
    viewport()->update();
    QWidget::update();
}

void KwSDataTable::evaluateFormulaRows(int c, int first, int last, bool refresh)
{
    KwStatColumn3 &column = m_data->column(c);
    m_evaluator.setFormula(column.formula());
    m_evaluator.compile();
    for (int r = first; r <= last && r < m_evaluator.rowLimit(); ++r) {
        KwCellData result = m_evaluator.evaluateRow(*m_data, r, c);
        result.updateRawText();
        if (result.m_value != KwStatEvaluate::noValue)
            column.setCellValue(r, result);
        if (refresh && c < lettered) {
            Quiet quiet(this);
            refreshItem(r, c, false);
        }
    }
    column.markChanged();
}

// ---------------------------------------------------------------- data to table

void KwSDataTable::refreshItem(int row, int column, bool withUndo)
{
    if (!m_data || row < 0 || row >= rowCountShown || column < 0 || column >= lettered)
        return;
    const KwCellDataMem *cell = m_data->column(column).cellPointer(row);
    const QString text = cell ? cell->m_raw : QString();
    QTableWidgetItem *it = item(row, column);
    QString old;
    if (it || !cell)
        old = itemText(row, column);
    else
        it = ensureItem(row, column);
    // A command that changed the data behind the table's back (a formula, a generator)
    // records here: the item still shows the cell's text from before the command.
    if (text != old && withUndo) {
        auto *record = new KwUndoCellText(m_data, column, row);
        record->setSavedText(old);
        addUndo(record);
    }
    if (it) {
        setItemText(it, text);
        it->setBackground(stateBackground(cell ? cell->stateKind() : KwCellData::Normal));
        QFont font = m_itemFont;
        if (m_data->m_dragging && it->isSelected()) {
            font.setBold(true);
            if (font.pointSizeF() > 0)
                font.setPointSizeF(font.pointSizeF() * 1.5);
            else
                font.setPixelSize(font.pixelSize() * 3 / 2);
            m_data->m_dragging = false;
        }
        it->setFont(font);
    }
}

void KwSDataTable::refreshAll(bool asUndoGroup)
{
    setUpdates(false);
    const bool group = asUndoGroup && m_undoStack;
    if (group)
        m_undoStack->beginGroup();
    if (m_data) {
        for (int c = 0; c < lettered; ++c) {
            const int rows = std::min(m_data->column(c).rowCount(), int(rowCountShown));
            for (int r = 0; r < rows; ++r)
                refreshItem(r, c, group);
            // The header follows the column's kind once per column, not once per cell.
            setHeaderText(c);
        }
    }
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    if (!ranges.isEmpty()) {
        const QTableWidgetSelectionRange &range = ranges.first();
        for (int r = range.topRow(); r <= range.bottomRow(); ++r) {
            for (int c = range.leftColumn(); c <= range.rightColumn(); ++c) {
                if (QTableWidgetItem *it = ensureItem(r, c))
                    it->setFont(m_itemFont);
            }
        }
    }
    setUpdates(true);
    if (group)
        m_undoStack->endGroup();
}

// ---------------------------------------------------------------- kinds and headers

void KwSDataTable::refreshKinds(int column)
{
    if (!m_data)
        return;
    bool changed = false;
    const auto kindOf = [this](int c) { return m_data->column(c).dataType(); };
    const auto makeFrequency = [this, &changed](int c) {
        m_data->column(c).applyEffectiveType(KwStatColumn3::Frequency);
        setHeaderText(c - 1);
        setHeaderText(c);
        changed = true;
    };
    if (column == -1) {
        for (int c = 0; c < lettered; ++c) {
            if (m_data->column(c).detectDataType()) {
                changed = true;
                setHeaderText(c);
            }
        }
        for (int c = 0; c + 1 < lettered; ++c) {
            if (kindOf(c) == KwStatColumn3::Group && kindOf(c + 1) == KwStatColumn3::Data)
                makeFrequency(c + 1);
        }
    } else if (column >= 0 && column < lettered) {
        changed = m_data->column(column).detectDataType();
        if (changed)
            setHeaderText(column);
        if (column + 1 < lettered && kindOf(column) == KwStatColumn3::Group
            && kindOf(column + 1) == KwStatColumn3::Data)
            makeFrequency(column + 1);
        if (column > 0 && kindOf(column - 1) == KwStatColumn3::Group
            && kindOf(column) == KwStatColumn3::Data)
            makeFrequency(column);
    }
    colourHeaders();
    if (changed)
        m_data->reapplyColumnTexts(-1);
}

void KwSDataTable::setHeaderText(int column)
{
    if (!m_data || column < 0 || column >= lettered)
        return;
    KwStatColumn3 &col = m_data->column(column);
    const int kind = col.dataType();
    QString text = col.title().isEmpty() ? columnLetter(column) : col.title();
    text += QLatin1Char('\n');
    if (kind >= 1 && kind <= 5)
        text += tr(kindSymbols[kind]);
    QTableWidgetItem *header = horizontalHeaderItem(column);
    if (!header) {
        header = new QTableWidgetItem;
        header->setFont(QFont(QStringLiteral("Helvetica"), 10));
        setHorizontalHeaderItem(column, header);
    }
    if (header->text() != text)
        header->setText(text);
}

void KwSDataTable::colourHeaders()
{
    if (!m_data)
        return;
    for (int c = 0; c < lettered; ++c) {
        QColor colour = KwGetColumnColor(c);
        if (m_data->column(c).isAutomatic())
            colour.setAlpha(128);
        if (QTableWidgetItem *header = horizontalHeaderItem(c))
            header->setForeground(colour);
    }
}

QColor KwSDataTable::KwGetColumnColor(int column)
{
    if (m_data) {
        const KwOptionStat3 &options = m_data->options();
        for (int i = KwOptionStat3::DataSetCount - 1; i >= 0; --i) {
            const KwOptionDataSet &set = options.DataSet[i];
            if (set.Column[0] == column || set.Column[1] == column || set.Column[2] == column)
                return set.displayColor();
        }
    }
    return QColor(0, 0, 0, 255);
}

int KwSDataTable::FindFreqDataColumn(int freqcolumn)
{
    if (!m_data || freqcolumn < 0 || freqcolumn >= lettered)
        return -1;
    if (m_data->column(freqcolumn).dataType() != KwStatColumn3::Frequency)
        return -1;
    int c = freqcolumn - 1;
    while (c >= 0 && m_data->column(c).dataType() == KwStatColumn3::Frequency)
        --c;
    if (c < 0)
        return -1;
    const int kind = m_data->column(c).dataType();
    if (kind != KwStatColumn3::Data && kind != KwStatColumn3::Group)
        return -1;
    m_data->column(freqcolumn).setBaseType(kind);
    return c;
}

bool KwSDataTable::IsGroupString(QString text)
{
    return text.contains(QLatin1Char('-'));
}

// ---------------------------------------------------------------- the user's edits

void KwSDataTable::slotCellChanged(int row, int column)
{
    if (!updatesEnabled() || m_quiet > 0 || !m_data)
        return;
    const QString text = itemText(row, column);
    if (!m_data->setCellText(column, row, text)) {
        // The item shows what the cell holds (a group column refuses a text that is no
        // class interval).
        cellTextChanged(column, row);
        return;
    }
    bool followers = false;
    for (int c = 0; c < KwStatData3::columnCount; ++c) {
        KwStatColumn3 &col = m_data->column(c);
        const int kind = col.dataType();
        if (kind == KwStatColumn3::Formula && !col.formula().isEmpty()) {
            followers = true;
            evaluateFormulaRows(c, std::max(row - 3, 0), std::min(row + 3, rowCountShown - 1), true);
        } else if (kind == KwStatColumn3::Frequency && c < lettered) {
            followers = true;
            m_data->reapplyCellText(c, row);
        }
    }
    if (followers)
        update();
    m_formulasStale = false;
    refreshKinds(currentColumn());
}

void KwSDataTable::slotCurrentCellChanged(int row, int column, int, int)
{
    if (!m_data || row < 0 || column < 0)
        return;
    m_data->m_currentColumn = column;
    m_data->m_currentRow = row;
    m_currentCellText = m_data->cellText(column, row);
    if (ensureItem(row, column))
        m_formulaKeyArmed = true;
    if (m_graphic && !m_inFocusIn)
        m_graphic->setModified(true);
    emit notify();
}

void KwSDataTable::keyPressEvent(QKeyEvent *event)
{
    if (m_formulaKeyArmed && event->text() == QLatin1String("=")
        && KwSDataDialogs::hasFormulaDialog()) {
        enterFormula();
        m_formulaKeyArmed = false;
        event->accept();
        return;
    }
    if (event->text() == QLatin1String("\r")) {
        setCurrentCell(std::min(currentRow() + 1, rowCountShown - 1), std::max(currentColumn(), 0));
        return;
    }
    m_formulaKeyArmed = false;
    QTableWidget::keyPressEvent(event);
}

void KwSDataTable::focusInEvent(QFocusEvent *event)
{
    m_inFocusIn = true;
    QTableWidget::focusInEvent(event);
    m_inFocusIn = false;
}

void KwSDataTable::focusOutEvent(QFocusEvent *event)
{
    QTableWidget::focusOutEvent(event);
    // The table's own cell editor taking the focus is no loss of it: only a toolbar button
    // or another widget that leaves the selection behind sets the range to restore.
    const QWidget *next = QApplication::focusWidget();
    if (state() == QAbstractItemView::EditingState || (next && isAncestorOf(next)))
        return;
    m_savedSelection = selectedRanges();
}

// ---------------------------------------------------------------- fill handle and mouse

void KwSDataTable::paintEvent(QPaintEvent *event)
{
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    if (!ranges.isEmpty()) {
        const QTableWidgetSelectionRange &range = ranges.first();
        if (QTableWidgetItem *corner = ensureItem(range.bottomRow(), range.rightColumn())) {
            const QRect cell = visualItemRect(corner);
            m_fillHandle = QRect(cell.right() - 5, cell.bottom() - 5, 8, 8);
        }
    }
    QTableWidget::paintEvent(event);
}

void KwSDataTable::updateFillCursor(const QPoint &position)
{
    if (m_fillHandle.contains(position)) {
        viewport()->setCursor(*m_fillCursor);
        m_fillState = 1;
    } else {
        viewport()->setCursor(Qt::ArrowCursor);
        m_fillState = 0;
    }
}

void KwSDataTable::mouseMoveEvent(QMouseEvent *event)
{
    if (m_fillState == 2) {
        // The selection grows up or down from the source range, in its columns only.
        const int row = rowAt(event->pos().y());
        if (row >= 0 && m_fillSource.rowCount() > 0) {
            clearSelection();
            selectRange(std::min(row, m_fillSource.topRow()), m_fillSource.leftColumn(),
                        std::max(row, m_fillSource.bottomRow()), m_fillSource.rightColumn(), true);
        }
        return;
    }
    updateFillCursor(event->pos());
    m_fillDragX = event->pos().x();
    QTableWidget::mouseMoveEvent(event);
}

void KwSDataTable::mousePressEvent(QMouseEvent *event)
{
    m_lastHeaderClicked = -1;
    event->ignore();
    if (event->button() == Qt::LeftButton)
        leftButtonPressed(event);
    else if (event->button() == Qt::RightButton)
        rightButtonPressed(event);
    if (!event->isAccepted())
        QTableWidget::mousePressEvent(event);
}

void KwSDataTable::leftButtonPressed(QMouseEvent *event)
{
    if (m_fillState != 1)
        return;
    m_fillState = 2;
    m_fillSource = selectedRanges().value(0);
    event->accept();
}

void KwSDataTable::mouseReleaseEvent(QMouseEvent *event)
{
    event->ignore();
    if (event->button() == Qt::LeftButton) {
        if (m_fillState == 2)
            fillDown();
        m_fillState = 0;
    }
    if (!event->isAccepted())
        QTableWidget::mouseReleaseEvent(event);
}
