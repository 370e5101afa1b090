#pragma once

#include <QtCore/QDateTime>

#include <functional>

// The wall clock as the programs read it; tests replace it to get fixed dates.
class KwClock
{
public:
    static QDateTime now();
    static qint64 currentMSecsSinceEpoch();
    // An empty function restores the real clock.
    static void setSource(std::function<QDateTime()> source);
};
