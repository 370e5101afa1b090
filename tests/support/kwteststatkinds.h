#pragma once
// Every statistics graph kind, and data that each of them draws.

#include "stats/data/kwstatdata3.h"

#include <QtCore/QStringList>
#include <QtTest/QtTest>

namespace KwTest {

struct StatGraphKind
{
    int code;
    const char *name;
};

// The graph kinds the factory draws, by code.
inline const QVector<StatGraphKind> &statGraphKinds()
{
    static const QVector<StatGraphKind> kinds = {
            {1, "bar"}, {2, "box plot"}, {3, "pie"}, {4, "line"}, {5, "scatter"}, {6, "dot plot"},
            {7, "stem and leaf"}, {8, "histogram"}, {9, "cumulative frequency"}, {10, "column"},
            {11, "frequency polygon"}, {12, "residuals"}, {13, "triangle"}, {14, "back to back"},
            {16, "stacked bar"}, {17, "stacked column"}, {18, "vertical box plot"},
            {19, "stacked frequency polygon"}, {20, "stacked histogram"}, {21, "cumulative histogram"},
            {22, "stacked cumulative histogram"}, {23, "horizontal link"}, {24, "divided bar"},
            {25, "vertical link"}};
    return kinds;
}

// Twelve rows of marks in A, heights in B and weights in C; data sets 1 and 2 of the
// kind on (A, B, C) and (B, C, A), so one- two- and three-column kinds all draw.
inline void fillForKind(KwStatData3 &data, int kind)
{
    const QStringList a = {"34", "41", "27", "45", "38", "29", "36", "48", "31", "40", "22", "37"};
    const QStringList b = {"12", "15", "15", "18", "21", "9", "14", "17", "11", "20", "16", "13"};
    const QStringList c = {"5", "8", "6", "9", "7", "4", "6", "8", "5", "7", "9", "6"};
    for (int r = 0; r < a.size(); ++r) {
        data.editColumn(0).setCellText(r, a.at(r));
        data.editColumn(1).setCellText(r, b.at(r));
        data.editColumn(2).setCellText(r, c.at(r));
    }
    for (int k = 0; k < 3; ++k)
        data.editColumn(k).markChanged();
    data.refreshColumnTypes();
    data.setGraphType(kind);
    for (int k = 0; k < 3; ++k) {
        data.options().dataSet(0).setColumn(k, k);
        data.options().dataSet(1).setColumn(k, (k + 1) % 3);
    }
    data.options().setHistogramWidth(5);
    data.options().setGeneralTitle(QStringLiteral("Marks"));
}

inline void addKindRows()
{
    QTest::addColumn<int>("kind");
    for (const StatGraphKind &k : statGraphKinds())
        QTest::newRow(k.name) << k.code;
}

} // namespace KwTest
