#pragma once

#include <QtWidgets/QHeaderView>

// The horizontal header of the statistics data table and of the results table. It paints
// its sections as the base class does; it exists so that both tables share one type.
class KwStatHeaderView : public QHeaderView
{
    Q_OBJECT

public:
    explicit KwStatHeaderView(Qt::Orientation orientation, QWidget *parent = nullptr);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
};
