#pragma once

#include <QtCore/QString>

class KwConstantSet;
class KwExecArray;
class KwPlane5;

// A parameter interval: bounds with their typed texts and end types, the item code of
// its variable and an optional excluded value.
class KwParameterRange
{
public:
    enum EndType : int { NoEnd = 0, InitialEnd = 1, BraceEnd = 2, ClosedEnd = 6, OpenEnd = 7 };

    // An interval in brackets, "[0,5)": the program starts with "(" or "<" and ends with
    // ")" or ">"; the end types come from the first and last bracket of text. With
    // ordered, reversed bounds are exchanged together with their end types.
    bool readInterval(const KwExecArray &program, const KwPlane5 *plane, KwConstantSet *constants,
                      const QString &text, bool ordered);
    // An interval written with relations in the variable: "0<t≤5", "t≠2", "3≥t".
    bool readInequality(const KwExecArray &program, const KwPlane5 *plane, KwConstantSet *constants);
    // Index of the first of >=, >, <=, <, != ; 1000000 when there is none.
    static int firstRelation(const KwExecArray &program);

    bool valid = true;
    double minimum = -100000000.0;
    double maximum = 10000000.0;
    QString minimumText;
    QString maximumText;
    int lowerEnd = InitialEnd;
    int upperEnd = InitialEnd;
    int variable = 0;
    int hasExcluded = 0;
    double excluded = 0.0;
};

// The interval of a number-line figure, written in x (or y) with relations or brackets.
class KwNumberLineRange
{
public:
    bool read(const QString &text);
    // Whether an interval text reads with this machine's separators: as a valid
    // interval, with at most one list separator, no piece separator and no number of
    // two decimal points.
    static bool readsWithMachineSeparators(const QString &text);
    // As KwParameterRange::firstRelation, "=" included.
    static int firstRelation(const KwExecArray &program);

    QString text;
    KwParameterRange range{true, -100000.0, 100000.0, QString(), QString(), 1, 1, 0, 0, 0.0};
};
