#pragma once

// What the drawing benches share: dialogs that answer without showing, a silent message
// handler, and the clock readings.

#include "foundation/seams/kwdialogs.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtWidgets/QDialog>

namespace drawbench {

class QuietDialogs : public KwDialogs
{
public:
    int message(QWidget *, Icon, const QString &, const QString &, int, int) override
    {
        return 0x00000400;
    }
    int exec(QDialog *) override { return QDialog::Rejected; }
    void beep() override {}
};

inline void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

inline double msSince(const QElapsedTimer &timer)
{
    return timer.nsecsElapsed() / 1e6;
}

// The pause a hand gives between a press and the first move of a drag: the event loop
// runs until a pass of it finds nothing left to do (what the press left for the pauses
// done). The milliseconds it ran.
inline double handPause()
{
    QElapsedTimer timer;
    timer.start();
    for (int pass = 0; pass < 10000 && timer.elapsed() < 5000; ++pass) {
        QElapsedTimer one;
        one.start();
        QCoreApplication::processEvents();
        if (one.nsecsElapsed() < 500000)
            break;
    }
    return msSince(timer);
}

} // namespace drawbench
