/*
 * Serves one data set to Qt's table view: a query for text, background, font or header is answered
 * from the data set's columns at that moment. An edit enters through setData, goes to the data
 * set, and comes out as cellEdited when it changed the cell. Announcements about cells pass a hold
 * counter, so a bulk change ends in a single dataChanged for the grid, while header changes go out
 * at once. Moving the emphasis announces both the old and the new cell.
 */
#include "stats/table/kwsdatamodel.h"

#include "stats/data/kwstatdata3.h"

#include <QtGui/QBrush>

namespace {

// Header symbols of the effective column kinds 1..5.
const char *const kindSymbols[] = {"", "x", "ABC", "10-20", "=", "f"};

QString columnLetter(int column)
{
    return QString(QChar('A' + column));
}

} // namespace

KwSDataModel::KwSDataModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void KwSDataModel::setStatData(KwStatData3 *data)
{
    if (data == m_data)
        return;
    m_data = data;
    // The emphasis belongs to a cell of the former data set; left in place it would mark the same
    // row and column of the new one.
    clearEmphasis();
    allCellsChanged();
    headersChanged();
}

int KwSDataModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : rowsShown;
}

int KwSDataModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : lettered;
}

QColor KwSDataModel::stateBackground(int state)
{
    switch (state) {
    case KwCellData::Highlighted: return QColor(50, 255, 0);
    case KwCellData::Masked: return QColor(200, 200, 200);
    default: return QColor(255, 255, 255);
    }
}

QVariant KwSDataModel::data(const QModelIndex &index, int role) const
{
    // m_data is a QPointer and turns null when the data set is destroyed, so the grid then draws
    // empty.
    if (!m_data || !index.isValid())
        return QVariant();
    const KwCellDataMem *cell = m_data->column(index.column()).cellPointer(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // Always a string, also for a cell not held: the editor is a line edit.
        return cell ? cell->m_raw : QString();
    case Qt::BackgroundRole:
        if (cell)
            return QBrush(stateBackground(cell->stateKind()));
        return QVariant();
    case Qt::FontRole:
        if (isEmphasised(index.row(), index.column()))
            return m_emphasisFont;
        return QVariant();
    default:
        return QVariant();
    }
}

bool KwSDataModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!m_data || !index.isValid() || role != Qt::EditRole)
        return false;
    if (!m_data->setCellText(index.column(), index.row(), value.toString())) {
        // The cell holds the text already: the view shows it as held.
        emit dataChanged(index, index);
        return true;
    }
    emit cellEdited(index.row(), index.column());
    return true;
}

Qt::ItemFlags KwSDataModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

QColor KwSDataModel::columnColour(const KwStatData3 *data, int column)
{
    if (data) {
        const KwOptionStat3 &options = data->options();
        // Searched from the last set down, so the later one wins: a column used by sets 0 and 2
        // takes the colour of set 2.
        for (int i = KwOptionStat3::DataSetCount - 1; i >= 0; --i) {
            const KwOptionDataSet &set = options.dataSet(i);
            if (set.column(0) == column || set.column(1) == column || set.column(2) == column)
                return set.displayColor();
        }
    }
    return QColor(0, 0, 0, 255);
}

// The title (or the letter) over the symbol of the column's kind as last settled; the
// header is read as drawn, so it detects nothing itself.
QVariant KwSDataModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The base class numbers the rows from 1.
    if (orientation == Qt::Vertical || section < 0 || section >= lettered)
        return QAbstractTableModel::headerData(section, orientation, role);
    const KwStatColumn3 *column = m_data ? &m_data->column(section) : nullptr;
    switch (role) {
    case Qt::DisplayRole: {
        if (!column)
            return columnLetter(section) + QLatin1Char('\n') + tr(kindSymbols[1]);
        QString text = column->title().isEmpty() ? columnLetter(section) : column->title();
        text += QLatin1Char('\n');
        const int kind = column->effectiveType();
        // A kind outside 1 to 5 leaves the second line empty and never reaches the array.
        if (kind >= 1 && kind <= 5)
            text += tr(kindSymbols[kind]);
        return text;
    }
    case Qt::FontRole:
        return QFont(QStringLiteral("Helvetica"), 10);
    case Qt::ForegroundRole: {
        if (!column)
            return QVariant();
        QColor colour = columnColour(m_data, section);
        if (column->isAutomatic())
            colour.setAlpha(128);
        return QBrush(colour);
    }
    default:
        return QVariant();
    }
}

void KwSDataModel::cellChanged(int row, int column)
{
    // Which cell changed is forgotten during a hold; the end of it announces the whole grid.
    if (m_held > 0) {
        m_pending = true;
        return;
    }
    const QModelIndex at = index(row, column);
    emit dataChanged(at, at);
}

void KwSDataModel::allCellsChanged()
{
    if (m_held > 0) {
        m_pending = true;
        return;
    }
    m_pending = false;
    emit dataChanged(index(0, 0), index(rowsShown - 1, lettered - 1));
}

void KwSDataModel::headersChanged(int first, int last)
{
    emit headerDataChanged(Qt::Horizontal, first, last);
}

void KwSDataModel::holdChanges(bool hold)
{
    if (hold) {
        ++m_held;
        return;
    }
    // Holds nest: after two calls with true, the first false lowers the count to 1 and the second
    // reaches 0 and announces. The count must be 0 before allCellsChanged runs, or that would only
    // set m_pending again. A release without a hold is ignored.
    if (m_held > 0 && --m_held == 0 && m_pending)
        allCellsChanged();
}

void KwSDataModel::setEmphasis(int row, int column, const QFont &font)
{
    clearEmphasis();
    m_emphasisRow = row;
    m_emphasisColumn = column;
    m_emphasisFont = font;
    cellChanged(row, column);
}

void KwSDataModel::clearEmphasis()
{
    if (m_emphasisRow < 0)
        return;
    // The position is copied and reset before the announcement, so a view that asks at once
    // already gets the normal font.
    const int row = m_emphasisRow;
    const int column = m_emphasisColumn;
    m_emphasisRow = m_emphasisColumn = -1;
    cellChanged(row, column);
}
