#pragma once

#include "stats/numerics/kwstattwocolumndata.h"

#include <QtCore/QBitArray>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTableWidget>

class KwEquationHeaderView;
class KwSRightHandPane;
class KwStatData3;
class KwStatHeaderView;
class KwStatWidget;
class QAction;

// The results beside the statistics graph: one column per graphed data column or column
// pair (and per extra column the user asked for), one row per statistic. One-variable
// graphs list the column statistics, two-variable graphs each data set's regression.
// Row groups fold and unfold by a click on their heading; everything else is rebuilt
// from the data on every update.
class KwSStatTable : public QTableWidget
{
    Q_OBJECT

public:
    static constexpr int dataSets = 24;

    explicit KwSStatTable(KwSRightHandPane *parent = nullptr);
    ~KwSStatTable() override;

    void setGraph(KwStatWidget *graph);
    void refresh();

    KwStatData3 *statData() const { return m_data; }
    const QStringList &labels() const { return m_labels; }
    QString layoutKey() const { return m_layoutKey; }
    bool isGroupOpen(int group) const { return group >= 0 && group < m_groupOpen.size() && m_groupOpen.testBit(group); }
    QMenu &menu() { return m_menu; }
    QAction *copySelectedAction() const { return m_copySelectedAction; }
    QAction *copyAllAction() const { return m_copyAllAction; }
    // A label as the clipboard copies give it: plain text without the equation marks.
    static QString clipboardLabel(const QString &label);

public slots:
    void verticalSectionClicked(int row);
    void copySelected();
    void copyAll();
    virtual void update();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    struct PlanColumn
    {
        enum Kind { Single, Pair, Extra, Current };
        Kind kind;
        int dataSet;
        int x;
        int y;
    };

    QVector<PlanColumn> columnPlan(bool regression) const;
    void buildHeaders(const QVector<PlanColumn> &plan);
    void rebuildRowLabels(bool regression);
    // Fills each column of the plan; gives for each the width its changed shown texts need.
    QVector<int> fillValues(const QVector<PlanColumn> &plan, bool regression);
    // Each column as wide as its header and its shown texts after a change of the headers
    // or of the rows shown; otherwise a column grows to what its changed texts need.
    void sizeColumns(const QVector<int> &widest);
    // The one-variable result list of column x, made again only when the column changed
    // (its revision), its type, its name or the calculation choices did.
    const QStringList &columnValues(int x);
    // The regression list of data set i, made again only when either column or the
    // model changed, in the same sense.
    const QStringList &pairValues(int i);
    bool isRegressionMode() const;
    void copyRows(int top, int bottom, int left, int right, bool skipHidden);

    QAction *m_copySelectedAction = nullptr;
    QAction *m_copyAllAction = nullptr;
    KwStatData3 *m_data = nullptr;
    KwEquationHeaderView *m_rowHeader = nullptr;
    KwStatHeaderView *m_columnHeader = nullptr;
    QMenu m_menu;
    KwStatTwoColumnData m_pairs[dataSets];
    QString m_layoutKey;
    QBitArray m_groupOpen;
    QStringList m_labels;
    // The headers, labels and shown rows the columns were last sized for.
    QString m_sizedFor;
    struct ColumnValues
    {
        quint64 revision = 0;
        int key = -1;
        QString name;
        QStringList values;
    };
    ColumnValues m_columnValues[27]; // by column of the data set, the row numbers last
    struct PairValues
    {
        quint64 xRevision = 0;
        quint64 yRevision = 0;
        QString names;
        QStringList values;
    };
    PairValues m_pairValues[dataSets];
};
