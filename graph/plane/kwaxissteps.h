#pragma once

#include <QtCore/QString>

// The tick steps an axis chooses from, smallest first.
struct KwAxisStep
{
    double value;
    const char *text; // what the step text is set to
};

struct KwAxisStepTable
{
    const KwAxisStep *rows;
    int count;
    const char *overflowText; // taken when a search runs off the last row

    // The row's text; overflowText at or beyond count.
    QString text(int index) const;
};

// The order is the axis's stepKind: 0 multiples of pi, 1 degrees, 2 decimal.
enum class KwAxisStepKind {
    Pi = 0,
    Degrees = 1,
    Decimal = 2
};

const KwAxisStepTable &axisStepTable(KwAxisStepKind kind);

// Decade index k names 10^(k - 7); the table holds k = 0 (1e-7) to 17 (1e10).
const KwAxisStepTable &axisDecadeTable();
// 10^(k - 7) for any k, so an index below the table stays a power of ten.
double axisDecadeValue(int index);
QString axisDecadeText(int index);
// The largest k >= 1 of the table whose decade is at most value; 0 below 1e-6.
int axisDecadeAtOrBelow(double value);

// Range maxima that read as angles when an axis detects angle cues: " " + text + ","
// found in the list.
extern const char *const axisAngleList;

// An axis's range or step text as the axis reads it: a degree sign typed after the
// number ("90°") asks for degree steps, as the grave accent after the maximum does, and
// is not part of the number. degrees, when given, says whether it was there.
QString axisNumberText(const QString &typed, bool *degrees = nullptr);
