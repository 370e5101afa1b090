#include "shell/mainwindow/kwscrollarea.h"

#include <QtGui/QKeyEvent>

KwScrollArea::KwScrollArea(QWidget *parent)
    : QScrollArea(parent)
{
}

void KwScrollArea::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const bool pageKey = key == Qt::Key_Left || key == Qt::Key_Up || key == Qt::Key_Right
        || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown;
    if (!pageKey) {
        QScrollArea::keyPressEvent(event);
        return;
    }
    if (event->modifiers() != Qt::MetaModifier) {
        event->ignore();
        return;
    }
    // The scroll area scrolls on the plain keys only: Meta+Page Down is no "next page"
    // to it.
    QKeyEvent plain(event->type(), key, Qt::NoModifier, event->text(), event->isAutoRepeat(),
                    ushort(event->count()));
    QScrollArea::keyPressEvent(&plain);
    event->setAccepted(plain.isAccepted());
}
