/*
 * Emits rightClicked on a right-button release, then lets QPushButton handle the event.
 */
#include "foundation/widgets/qrightclickpushbutton.h"

#include <QtGui/QMouseEvent>

void QRightClickPushButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton)
        emit rightClicked();
    QPushButton::mouseReleaseEvent(event);
}
