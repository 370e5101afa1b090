#pragma once

#include <QtCore/QString>
#include <QtCore/QVector>

// Stored graphic records are shortened further by 30 substitutions of frequent
// substrings (rich-text HTML, font names, frame marks) by two-character codes:
// U+00A4 followed by U+00C0 ... U+00DD. The codes are part of the stored format.
class KwRecordTextSubstitution
{
public:
    KwRecordTextSubstitution() = default;
    KwRecordTextSubstitution(const QString &substring, const QString &code)
        : m_substring(substring), m_code(code)
    {
    }

    const QString &substring() const { return m_substring; }
    void setSubstring(const QString &value) { m_substring = value; }
    const QString &code() const { return m_code; }
    void setCode(const QString &value) { m_code = value; }

private:
    QString m_substring;
    QString m_code;
};

using KwRecordTextSubstitutions = QVector<KwRecordTextSubstitution>;

// The 30 pairs, built afresh on each call, longest substring first: the order of use.
KwRecordTextSubstitutions recordTextSubstitutions();
// Replaces every occurrence of each substring by its code, pair by pair, in place.
void compressRecordText(const KwRecordTextSubstitutions &substitutions, QString &text);
// Replaces every occurrence of each code by its substring, pair by pair, in place.
void expandRecordText(const KwRecordTextSubstitutions &substitutions, QString &text);
