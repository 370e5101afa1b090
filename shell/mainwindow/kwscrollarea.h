#pragma once

#include <QtWidgets/QScrollArea>

// The scroll area around a fixed-size page: plain arrow and page keys go on to the window
// (and so to the current graphic); Meta with an arrow or page key scrolls the page.
class KwScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    explicit KwScrollArea(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
