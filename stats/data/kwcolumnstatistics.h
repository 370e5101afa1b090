#pragma once

// The statistics of one column as a value (the mode and the frequency table are not part
// of it): what the graphs read of a column, computed once after a change and kept by
// the data set (KwStatData3::statistics).
struct KwColumnStatistics
{
    int n = 0; // total frequency
    int valueCount = 0;
    int span = 0;
    double min = 0.0;
    double max = 0.0;
    double range = 0.0;
    double sum = 0.0;
    double mean = 0.0;
    double median = 0.0;
    double q1 = 0.0;
    double q3 = 0.0;
    double iqr = 0.0;
    double sampleSD = 0.0;
    double populationSD = 0.0;
    double variance = 0.0;
};
