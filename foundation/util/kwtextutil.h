#pragma once

#include <QtCore/QChar>
#include <QtCore/QString>

// Key-value texts: pairs "key:value" separated by ";", such as "a:1;b:2".

// The value of the first pair whose key matches; "" when none does (also for a part
// that holds the bare key without ":").
QString valueOfKey(const QString &text, const QString &key);
// valueOfKey read as a number and truncated; 0 when missing or unreadable.
int intOfKey(const QString &text, const QString &key);
// Replaces the value of the first pair with the key, or appends "key:value"; empty parts
// are dropped.
void setKeyValue(QString &text, const QString &key, const QString &value);
void setKeyNumber(QString &text, const QString &key, double value);
// The "*PST*" entry of graph overlay texts.
QString pstValue(const QString &text);
void setPstValue(QString &text, const QString &value);

// Character sets.
void truncateAtAnyOf(QString &text, const QString &set);
void keepLeadingCharsOf(QString &text, const QString &set);
void keepOnlyCharsOf(QString &text, const QString &set);
void trimTrailingChar(QString &text, QChar c);
// Only the letters a-z; the empty text counts as lower case.
bool isAllLowerCase(const QString &text);

// Membership in lists ended by a 0 element; a null or empty list holds nothing.
bool listContainsValue(int v, const int *list);
bool listContainsDouble(double v, const double *list);
bool charListContains(QChar c, const QChar *list);

// Levenshtein distance (insertion, deletion, substitution each 1) of the first 65535
// characters of each text.
int editDistance(const QString &a, const QString &b);
// Loose comparison of person names that decides whether the current user owns a stored
// graphic: upper case, only letters, digits and spaces, "SAINT " read as "ST ", and an
// edit distance below 3.
bool sameRegisteredName(const QString &a, const QString &b);
// The normalised form sameRegisteredName() compares: upper case, only letters, digits and
// spaces, "SAINT " as "ST ".
QString registeredNameKey(const QString &name);
