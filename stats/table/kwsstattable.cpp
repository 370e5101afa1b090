/*
 * Turns the graph's options into a table of statistics. A refresh calculates the regressions if
 * needed, plans the columns, then builds headers, row labels and values, and sizes the columns
 * last, because widths depend on the headers, the texts and the rows left visible. Result lists
 * are cached against column revisions and settings, so an unchanged column costs little. The open
 * or folded state of the row groups outlives a refresh as long as the label layout stays the same.
 * The copy commands read the finished table items and calculate nothing.
 */
#include "stats/table/kwsstattable.h"

#include "stats/data/kwstatdata3.h"
#include "stats/graphs/kwstatwidget.h"
#include "stats/kwstatslog.h"
#include "stats/table/kwsrighthandpane.h"
#include "stats/table/kwstatheaderview.h"

#include "equation/paint/kwequationheaderview.h"

#include "foundation/util/kwclipboard.h"
#include "foundation/util/kwstatcompatibility.h"

#include <QtCore/QElapsedTimer>
#include <QtGui/QClipboard>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>

namespace {

constexpr int resultRows = 141;

// A heading starts with a quote and a sign: "- marks an open group and "+ a folded one. The size
// test guards both index reads.
bool isHeading(const QString &label)
{
    return label.size() >= 2 && label[0] == QLatin1Char('"')
           && (label[1] == QLatin1Char('+') || label[1] == QLatin1Char('-'));
}

// Text readable on a header of the given background: black on light, white on dark.
QColor contrastingText(const QColor &background)
{
    // The limit itself counts as dark: the grey (100, 100, 100) used for columns without a data
    // set sums to exactly 300 and gets white text.
    return background.red() + background.green() + background.blue() > 300 ? QColor(Qt::black)
                                                                            : QColor(Qt::white);
}

} // namespace

KwSStatTable::KwSStatTable(KwSRightHandPane *parent)
    : QTableWidget(resultRows, 26, parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("KwStatDisplayWidget"));
    resize(400, 300);
    m_rowHeader = new KwEquationHeaderView(Qt::Vertical, this);
    // A header view made by hand is not clickable by default, and without this sectionClicked
    // would not arrive and groups could not be folded.
    m_rowHeader->setSectionsClickable(true);
    setVerticalHeader(m_rowHeader);
    m_columnHeader = new KwStatHeaderView(Qt::Horizontal, this);
    m_columnHeader->setSectionsClickable(true);
    m_columnHeader->setHighlightSections(true);
    setHorizontalHeader(m_columnHeader);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    policy.setHorizontalStretch(1);
    policy.setVerticalStretch(1);
    setSizePolicy(policy);
    m_groupOpen.resize(128);
}

KwSStatTable::~KwSStatTable() = default;

// May be called again for another graph. A null graph clears the data pointer; the labels then
// come from the one-variable list, and later refreshes return at once.
void KwSStatTable::setGraph(KwStatWidget *graph)
{
    m_data = graph ? graph->statData() : nullptr;
    m_groupOpen.resize(128);
    rebuildRowLabels(isRegressionMode());
    resizeRowsToContents();
    verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The unique connection matters on repeated calls: a second connection would run the handler
    // twice for one click.
    connect(m_rowHeader, &QHeaderView::sectionClicked, this, &KwSStatTable::verticalSectionClicked,
            Qt::UniqueConnection);
    if (!m_copySelectedAction) {
        m_copySelectedAction = new QAction(tr("&Copy Selected Statistics"), this);
        m_copyAllAction = new QAction(tr("&Copy All Statistics"), this);
        connect(m_copySelectedAction, &QAction::triggered, this, &KwSStatTable::copySelected);
        connect(m_copyAllAction, &QAction::triggered, this, &KwSStatTable::copyAll);
    }
    // The actions belong to the table, not the menu, so clearing the menu leaves them alive to be
    // added again.
    m_menu.clear();
    m_menu.addAction(m_copySelectedAction);
    m_menu.addAction(m_copyAllAction);
}

bool KwSStatTable::isRegressionMode() const
{
    // The first complete data set decides the mode for the whole table, even when the other sets
    // have a different number of variables.
    return m_data && m_data->options().firstCompleteDataSet().variableCount() == 2;
}

void KwSStatTable::update()
{
    refresh();
    viewport()->update();
    QWidget::update();
}

void KwSStatTable::refresh()
{
    if (!m_data)
        return;
    const bool regression = isRegressionMode();
    if (regression) {
        // The pairs must be calculated before the labels and values below are read from them.
        for (int i = 0; i < dataSets; ++i) {
            const KwOptionDataSet &set = m_data->options().dataSet(i);
            m_pairs[i].setStatData(m_data);
            m_pairs[i].calculate(set.column(0), set.column(1), set.regressionModel());
        }
    }
    const QVector<PlanColumn> plan = columnPlan(regression);
    setColumnCount(plan.size());
    buildHeaders(plan);
    rebuildRowLabels(regression);
    sizeColumns(fillValues(plan, regression));
}

// Wide enough for the header and every shown text (an equation, a stanine range), so none
// is wrapped and cut; the rows follow the widths by themselves (their header sizes them to
// their contents). Measuring a text costs its shaping, so a keystroke measures only the
// texts it changed, and a column then only grows.
void KwSStatTable::sizeColumns(const QVector<int> &widest)
{
    // The key joins the header texts with tabs and adds a line per label, marked - for a hidden
    // row and + for a shown one. Folding a group therefore changes the key and leads to a full
    // measurement, even if no text changed.
    QString sizedFor = QString::number(columnCount());
    for (int k = 0; k < columnCount(); ++k) {
        const QTableWidgetItem *header = horizontalHeaderItem(k);
        sizedFor += QLatin1Char('\t') + (header ? header->text() : QString());
    }
    for (int r = 0; r < m_labels.size(); ++r)
        sizedFor += (isRowHidden(r) ? QLatin1String("\n-") : QLatin1String("\n+")) + m_labels.at(r);
    if (sizedFor != m_sizedFor) {
        m_sizedFor = sizedFor;
        resizeColumnsToContents();
        return;
    }
    // The size hint covers the cell's content alone, so the pixel taken by the grid line is added.
    const int grid = showGrid() ? 1 : 0;
    for (int k = 0; k < widest.size(); ++k) {
        if (widest.at(k) + grid > columnWidth(k))
            setColumnWidth(k, widest.at(k) + grid);
    }
}

// Lists data sets first, then extra columns, then the current column if it is not there yet. With
// a one-variable set on column 2, extras 2 and 5, and current column 7, the plan is 2, 5, 7: the
// extra 2 is dropped as already shown. Columns used in pairs or triples are not marked as shown,
// so they can still appear as extras.
QVector<KwSStatTable::PlanColumn> KwSStatTable::columnPlan(bool regression) const
{
    QVector<PlanColumn> plan;
    const KwOptionStat3 &options = m_data->options();
    bool shown[26] = {};
    for (int i = 0; i < dataSets; ++i) {
        const KwOptionDataSet &set = options.dataSet(i);
        if (!set.isComplete())
            continue;
        switch (set.variableCount()) {
        case 1:
            plan.append({PlanColumn::Single, i, set.column(0), -1});
            if (set.column(0) >= 0 && set.column(0) < 26)
                shown[set.column(0)] = true;
            break;
        case 2:
            plan.append({PlanColumn::Pair, i, set.column(0), set.column(1)});
            break;
        default:
            for (int k = 0; k < 3; ++k)
                plan.append({PlanColumn::Single, i, set.column(k), -1});
            break;
        }
    }
    for (int j = 0; j < 26; ++j) {
        if (!shown[j] && options.extraStatColumn(j))
            plan.append({PlanColumn::Extra, -1, j, -1});
    }
    // The current column has no place in regression mode, where only pairs are filled with values.
    if (!regression) {
        const int current = m_data->currentColumn();
        if (current >= 0 && current < 26 && !shown[current] && !options.extraStatColumn(current))
            plan.append({PlanColumn::Current, -1, current, -1});
    }
    return plan;
}

void KwSStatTable::buildHeaders(const QVector<PlanColumn> &plan)
{
    QStringList texts;
    QVector<QColor> backgrounds;
    for (const PlanColumn &p : plan) {
        // An index out of range gives an empty name, so a set with an unset column still gets a
        // header.
        const auto name = [this](int c) {
            return c >= 0 && c < KwStatData3::columnCount ? m_data->column(c).displayName() : QString();
        };
        if (p.kind == PlanColumn::Pair)
            texts << name(p.x) + QStringLiteral(" & ") + name(p.y);
        else
            texts << name(p.x);
        backgrounds << (p.dataSet >= 0 ? m_data->options().dataSet(p.dataSet).displayColor()
                                       : QColor(100, 100, 100, 255));
    }
    // Sets the texts first, as the loop below then styles the header items this call leaves in
    // place.
    setHorizontalHeaderLabels(texts);
    const QFont font(QStringLiteral("Helvetica"), 13);
    for (int k = 0; k < plan.size(); ++k) {
        QTableWidgetItem *header = horizontalHeaderItem(k);
        if (!header) {
            header = new QTableWidgetItem(texts[k]);
            setHorizontalHeaderItem(k, header);
        }
        header->setFont(font);
        header->setBackground(QBrush(backgrounds[k]));
        header->setForeground(contrastingText(backgrounds[k]));
    }
}

// The first entry of the list is a layout key, not a row. A new key takes the open groups from the
// signs in the labels; the same key does the reverse and writes the user's choice back into the
// signs. For rows "+A, a, "-B, b a new layout clears bit 0 and sets bit 1, so a is hidden and b is
// shown.
void KwSStatTable::rebuildRowLabels(bool regression)
{
    QStringList labels = regression ? m_pairs[0].resultLabels() : KwStatColumn3::resultLabels(0);
    const QString key = labels.isEmpty() ? QString() : labels.takeFirst();
    const bool keep = key == m_layoutKey;
    if (!keep) {
        m_layoutKey = key;
        int k = 0;
        for (const QString &label : labels) {
            if (!isHeading(label))
                continue;
            if (k < m_groupOpen.size())
                m_groupOpen.setBit(k, label[1] == QLatin1Char('-'));
            ++k;
        }
    }
    // The row count only grows; rows left over from a longer list are hidden further down.
    if (rowCount() < labels.size())
        setRowCount(labels.size());
    int group = -1;
    bool folded = false;
    for (int r = 0; r < labels.size(); ++r) {
        QString &label = labels[r];
        if (isHeading(label)) {
            ++group;
            const bool open = isGroupOpen(group);
            // The fresh labels carry their default signs again, so a kept layout must overwrite
            // them or the sign would contradict the folding.
            if (keep)
                label[1] = open ? QLatin1Char('-') : QLatin1Char('+');
            folded = !open;
            setRowHidden(r, false);
        } else if (group >= 0) {
            setRowHidden(r, folded);
        }
    }
    for (int r = labels.size(); r < rowCount(); ++r)
        setRowHidden(r, true);
    setVerticalHeaderLabels(labels);
    m_labels = labels;
}

namespace {

// What a column's result list depends on beside its cells: its type and the calculation
// choices.
int listKey(const KwStatColumn3 &column)
{
    // Packs four values into one number. Types 2 and 1 with methods 3 and 4 give ((2 * 8 + 1) * 16
    // + 3) * 16 + 4 = 4404. The parts stay distinct while the base type is below 8 and both
    // methods are below 16.
    const KwStatCompatibility *choices = KwStatCompatibility::instance();
    return ((column.effectiveType() * 8 + column.baseType()) * 16 + choices->quartileMethod()) * 16
            + choices->percentileMethod();
}

} // namespace

// Reads the results out of m_pairs[i], so refresh() must have calculated that pair first. The
// first call always fills the cache, as the held text starts empty while the built one contains
// line breaks.
const QStringList &KwSStatTable::pairValues(int i)
{
    const KwOptionDataSet &set = m_data->options().dataSet(i);
    const int xc = set.column(0);
    const int yc = set.column(1);
    const bool xValid = xc >= 0 && xc < KwStatData3::columnCount;
    const bool yValid = yc >= 0 && yc < KwStatData3::columnCount;
    const KwStatColumn3 *x = xValid ? &m_data->column(xc) : nullptr;
    const KwStatColumn3 *y = yValid ? &m_data->column(yc) : nullptr;
    // Everything beside the cells the list depends on, in one text.
    const QString names = QStringLiteral("%1 %2 %3 %4 %5\n").arg(xc).arg(yc).arg(set.regressionModel())
            .arg(x ? listKey(*x) : -1).arg(y ? listKey(*y) : -1)
            + (x ? x->displayName() : QString()) + QLatin1Char('\n') + (y ? y->displayName() : QString());
    PairValues &held = m_pairValues[i];
    const quint64 xr = x ? x->revision() : 0;
    const quint64 yr = y ? y->revision() : 0;
    if (held.xRevision != xr || held.yRevision != yr || held.names != names) {
        held.values = m_pairs[i].resultValues();
        held.xRevision = xr;
        held.yRevision = yr;
        held.names = names;
    }
    return held.values;
}

// The caller must check that x is a valid column. The returned list is the cache entry itself,
// which a later call for the same column may replace.
const QStringList &KwSStatTable::columnValues(int x)
{
    static_assert(sizeof(m_columnValues) / sizeof(m_columnValues[0]) == KwStatData3::columnCount,
                  "one list per column");
    KwStatColumn3 &column = m_data->editColumn(x);
    const int key = listKey(column);
    ColumnValues &held = m_columnValues[x];
    const QString name = column.displayName();
    if (held.key != key || held.revision != column.revision() || held.name != name) {
        held.values = column.resultValues(0);
        // Taken after the calculation, so the revision stored is the one the column has once its
        // results are made.
        held.revision = column.revision();
        held.key = key;
        held.name = name;
    }
    return held.values;
}

QVector<int> KwSStatTable::fillValues(const QVector<PlanColumn> &plan, bool regression)
{
    QVector<int> widest(plan.size(), 0);
    const QStyleOptionViewItem option = viewOptions();
    for (int k = 0; k < plan.size(); ++k) {
        const PlanColumn &p = plan[k];
        QStringList values;
        // Each column is filled with the lists of the mode the labels follow; a column of
        // the other kind (a pair among one-variable sets, or the reverse) stays empty.
        if (regression) {
            if (p.kind == PlanColumn::Pair)
                values = pairValues(p.dataSet);
        } else if (p.kind != PlanColumn::Pair && p.x >= 0 && p.x < KwStatData3::columnCount) {
            values = columnValues(p.x);
        }
        // Runs over all rows, not just those with a value, so texts left from a longer list or
        // another plan are blanked.
        for (int r = 0; r < rowCount(); ++r) {
            QTableWidgetItem *it = item(r, k);
            const QString text = r < values.size() ? values[r] : QString();
            if (!it) {
                // An empty cell without an item needs none, which keeps the table from filling up
                // with blank items.
                if (text.isEmpty())
                    continue;
                it = new QTableWidgetItem;
                setItem(r, k, it);
            }
            if (it->text() != text) {
                it->setText(text);
                // Hidden rows are not measured here; showing them later changes the sizing key,
                // and that measures the whole column.
                if (!isRowHidden(r))
                    widest[k] = qMax(widest[k], itemDelegate()->sizeHint(option, indexFromItem(it)).width());
            }
        }
    }
    return widest;
}

// Finds the group by counting headings down to the clicked row. With headings in rows 0 and 3, a
// click on row 3 counts two and toggles bit 1. A click on a row that is no heading toggles nothing
// but still refreshes.
void KwSStatTable::verticalSectionClicked(int row)
{
    // One clock for the whole program: a second click within 500 ms only restarts it.
    static QElapsedTimer clock;
    if (clock.isValid() && clock.elapsed() < 500) {
        clock.restart();
        return;
    }
    int headings = 0;
    for (int r = 0; r <= row && r < m_labels.size(); ++r) {
        if (isHeading(m_labels[r]))
            ++headings;
    }
    const int k = headings - 1;
    if (k >= 0 && k < m_groupOpen.size()) {
        const bool before = m_groupOpen.testBit(k);
        if (row < m_labels.size() && isHeading(m_labels[row]))
            m_groupOpen.toggleBit(k);
        qCDebug(kwStatsLog) << "Pre section " << k << before;
        qCDebug(kwStatsLog) << "Post section " << k << m_groupOpen.testBit(k);
    }
    refresh();
    viewport()->update();
    // Restarted after the refresh, so a slow rebuild does not use up the 500 ms.
    clock.restart();
}

QString KwSStatTable::clipboardLabel(const QString &label)
{
    QString text = label;
    text.remove(QLatin1Char('"'));
    // The order counts: SIx2 goes before SIx, which would otherwise leave a stray 2, and the lone
    // backslashes go last because some marks contain one. A heading keeps its sign, so "-Name
    // becomes -Name.
    static const char *const symbols[] = {"SIx2", "SIx", "si2", "si\\x", "s\\x", "SIx2", "x_"};
    for (const char *symbol : symbols)
        text.remove(QLatin1String(symbol));
    text.remove(QLatin1Char('\\'));
    return text;
}

// Writes a line per row: the label, then a tab and the text for each column. A row is left out
// when its test cell is empty; that cell is in the leftmost copied column when hidden rows are
// skipped, otherwise in column 0.
void KwSStatTable::copyRows(int top, int bottom, int left, int right, bool skipHidden)
{
    setUpdatesEnabled(false);
    QString text;
    for (int r = top; r <= bottom; ++r) {
        if (skipHidden && isRowHidden(r))
            continue;
        const QTableWidgetItem *first = item(r, skipHidden ? left : 0);
        if (!first || first->text().isEmpty())
            continue;
        text += clipboardLabel(m_labels.value(r));
        for (int c = left; c <= right; ++c) {
            const QTableWidgetItem *it = item(r, c);
            const QString cell = it ? it->text() : QString();
            if (!skipHidden)
                qCDebug(kwStatsLog) << "Row" << r << "Column" << c << "String" << cell;
            text += QLatin1Char('\t') + cell;
        }
        text += QLatin1String("\r\n");
    }
    KwClipboard::setText(text);
    setUpdatesEnabled(true);
}

void KwSStatTable::copySelected()
{
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    if (ranges.isEmpty()) {
        KwClipboard::setText(QString());
        return;
    }
    // Of several selected ranges only the first is copied; an empty selection puts an empty text
    // on the clipboard.
    const QTableWidgetSelectionRange &range = ranges.first();
    copyRows(range.topRow(), range.bottomRow(), range.leftColumn(), range.rightColumn(), true);
}

void KwSStatTable::copyAll()
{
    // Folded rows are included, so the result does not depend on which groups are open.
    copyRows(0, rowCount() - 1, 0, columnCount() - 1, false);
}

void KwSStatTable::mousePressEvent(QMouseEvent *event)
{
    // The right button does not reach the base class, so opening the menu leaves the selection
    // that the copy command needs.
    if (event->button() == Qt::RightButton) {
        m_menu.exec(event->globalPos());
        event->accept();
        return;
    }
    QTableWidget::mousePressEvent(event);
}
