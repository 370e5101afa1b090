#pragma once

#include <QtWidgets/QPushButton>

// A push button that also reports right-button releases.
class QRightClickPushButton : public QPushButton
{
    Q_OBJECT
public:
    using QPushButton::QPushButton;

signals:
    void rightClicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};
