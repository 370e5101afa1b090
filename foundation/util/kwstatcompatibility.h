#pragma once

#include <QtCore/QObject>

// The statistics settings that decide how results are computed, one object for the whole
// program. The statistics settings reader fills it from "CalcQuartile", "CalcPercentile",
// "CalcSeasonalised" and "ShowSampleSD" and the writer stores it back.
class KwStatCompatibility : public QObject
{
public:
    static KwStatCompatibility *instance();

    // 2: median and quartiles from the percentile table; 0 and 1 differ in whether the
    // median belongs to the halves.
    int quartileMethod() const { return m_quartileMethod; }
    void setQuartileMethod(int method) { m_quartileMethod = method; }
    // 0 interpolated, 1 discrete.
    int percentileMethod() const { return m_percentileMethod; }
    void setPercentileMethod(int method) { m_percentileMethod = method; }
    // 0 method one, 1 method two; held and saved, consulted by no calculation yet.
    int seasonalisedMethod() const { return m_seasonalisedMethod; }
    void setSeasonalisedMethod(int method) { m_seasonalisedMethod = method; }
    bool showSampleSD() const { return m_showSampleSD; }
    void setShowSampleSD(bool show) { m_showSampleSD = show; }

private:
    KwStatCompatibility() = default;

    int m_quartileMethod = 0;
    int m_percentileMethod = 0;
    int m_seasonalisedMethod = 0;
    bool m_showSampleSD = false;
};
