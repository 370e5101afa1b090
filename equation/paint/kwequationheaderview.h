#pragma once

#include <QtWidgets/QHeaderView>

// A table header whose section titles are equation texts, drawn as equations over
// the style's ordinary section frame.
class KwEquationHeaderView : public QHeaderView
{
    Q_OBJECT
public:
    explicit KwEquationHeaderView(Qt::Orientation orientation, QWidget *parent = nullptr);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
};
