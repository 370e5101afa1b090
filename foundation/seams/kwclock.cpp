/*
 * Supplies the current date and time from one replaceable function, or from the system clock while
 * none is set.
 */
#include "foundation/seams/kwclock.h"

namespace {
std::function<QDateTime()> &source()
{
    static std::function<QDateTime()> s;
    return s;
}
}

QDateTime KwClock::now()
{
    return source() ? source()() : QDateTime::currentDateTime();
}

qint64 KwClock::currentMSecsSinceEpoch()
{
    return now().toMSecsSinceEpoch();
}

void KwClock::setSource(std::function<QDateTime()> s)
{
    source() = std::move(s);
}
