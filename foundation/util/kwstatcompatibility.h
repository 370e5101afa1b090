#pragma once

#include <QtCore/QObject>

// The statistics settings that decide how results are computed, one object for the whole
// program. The statistics settings reader fills it from "CalcQuartile" and
// "ShowSampleSD" and the writer stores it back.
class KwStatCompatibility : public QObject
{
public:
    static KwStatCompatibility *instance();

    // 2: median and quartiles from the percentile table; 0 and 1 differ in whether the
    // median belongs to the halves.
    int quartileMethod() const { return m_quartileMethod; }
    void setQuartileMethod(int method) { m_quartileMethod = method; }
    bool showSampleSD() const { return m_showSampleSD; }
    void setShowSampleSD(bool show) { m_showSampleSD = show; }

private:
    KwStatCompatibility() = default;

    int m_quartileMethod = 0;
    bool m_showSampleSD = false;
};
