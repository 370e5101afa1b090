#pragma once

#include <QtCore/QAbstractTableModel>
#include <QtCore/QPointer>
#include <QtGui/QColor>
#include <QtGui/QFont>

class KwStatData3;

// The data table's model: the 10000 rows by 26 lettered columns of one data set, read
// from the data set as they are drawn and written through its cell setter. It keeps
// no cell of its own; what it holds besides the data set is how the view shows it (the
// one cell emphasised while a point is dragged).
class KwSDataModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int rowsShown = 10000;
    static constexpr int lettered = 26;

    explicit KwSDataModel(QObject *parent = nullptr);

    void setStatData(KwStatData3 *data);
    KwStatData3 *statData() const { return m_data; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The header colour of a column: that of the last data set drawn from it, black for
    // none.
    static QColor columnColour(const KwStatData3 *data, int column);
    static QColor stateBackground(int state);

    // The view hears of changes: one cell, every cell, the column headers. While changes
    // are held (a bulk edit) they are announced once when the hold ends.
    void cellChanged(int row, int column);
    void allCellsChanged();
    void headersChanged(int first = 0, int last = lettered - 1);
    void holdChanges(bool hold);

    void setEmphasis(int row, int column, const QFont &font);
    void clearEmphasis();
    bool isEmphasised(int row, int column) const { return row == m_emphasisRow && column == m_emphasisColumn; }

signals:
    // A text committed through setData changed the cell (the user's edit).
    void cellEdited(int row, int column);

private:
    QPointer<KwStatData3> m_data;
    int m_held = 0;
    bool m_pending = false;
    int m_emphasisRow = -1;
    int m_emphasisColumn = -1;
    QFont m_emphasisFont;
};
