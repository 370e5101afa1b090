#pragma once

#include <QtCore/QString>
#include <QtCore/QVector>

// Stored graphic records are shortened further by 30 substitutions of frequent
// substrings (rich-text HTML, font names, frame marks) by two-character codes:
// U+00A4 followed by U+00C0 ... U+00DD. The codes are part of the stored format.
struct KwRecordTextSubstitution
{
    QString substring;
    QString code;
};

using KwRecordTextSubstitutions = QVector<KwRecordTextSubstitution>;

// The 30 pairs, built afresh on each call, longest substring first: the order of use.
KwRecordTextSubstitutions recordTextSubstitutions();
// Replaces every occurrence of each substring by its code, pair by pair, in place.
void compressRecordText(const KwRecordTextSubstitutions &substitutions, QString &text);
// Replaces every occurrence of each code by its substring, pair by pair, in place.
void expandRecordText(const KwRecordTextSubstitutions &substitutions, QString &text);
