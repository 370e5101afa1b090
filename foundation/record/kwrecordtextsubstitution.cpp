#include "foundation/record/kwrecordtextsubstitution.h"

#include <algorithm>
#include <iterator>

namespace {

// Every code is this mark followed by the row's code character.
constexpr char16_t codeMark = 0x00A4;

struct SubstitutionRow
{
    char16_t codeCharacter;
    const char *substring;
};

// In the order of use: longest substring first. Among substrings of equal length the
// order is the one stored records were compressed with; it must not change. The code
// characters were handed out from U+00C0 in another order, which is why they jump.
const SubstitutionRow substitutionRows[] = {
    {0x00C0, "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" "
             "\"http://www.w3.org/TR/REC-html40/strict.dtd\">"
             "<html><head><meta name=\"qrichtext\" content=\"1\" /><style type=\"text/css\">"
             "p, li { white-space: pre-wrap; }</style></head><body style=\" font-family:"},
    {0x00CF, "<p style=\" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px;"
             " -qt-block-indent:0; text-indent:0px;\"><span style=\" font-family:"},
    {0x00DB, "<p style=\" margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px;"},
    {0x00DD, "qf%x=(-b+-sr(b2-4ac))/2a%pv7%3.1415927%pv20%3.14159265358979323846"},
    {0x00DC, "-qt-block-indent:0; text-indent:0px;\">"},
    {0x00D7, "</span></p></body></html>"},
    {0x00DA, "</p></body></html>"},
    {0x00CE, "font-style:normal;"},
    {0x00D6, " color:#000000;"},
    {0x00C1, "Times New Roman"},
    {0x00CD, "font-weight:"},
    {0x00D8, "MS Shell Dlg"},
    {0x00CC, "font-size:"},
    {0x00C9, ",0,0,0,0"},
    {0x00C2, "1,0,0,0"},
    {0x00CA, "Cambria"},
    {0x00C7, "=T|><|"},
    {0x00CB, "<|Rec="},
    {0x00C8, "=F|><|"},
    {0x00D2, "Tahoma"},
    {0x00D0, "0.5pt,"},
    {0x00D1, " 255,"},
    {0x00C3, "Arial"},
    {0x00C5, "|><|"},
    {0x00C4, ",255"},
    {0x00C6, "|>|>"},
    {0x00D5, "2pt"},
    {0x00D4, "1pt"},
    {0x00D3, "195"},
    {0x00D9, "+"},
};

} // namespace

KwRecordTextSubstitutions recordTextSubstitutions()
{
    KwRecordTextSubstitutions result;
    result.reserve(int(std::size(substitutionRows)));
    for (const SubstitutionRow &row : substitutionRows) {
        QString code;
        code.append(QChar(codeMark));
        code.append(QChar(row.codeCharacter));
        result.append({QString::fromLatin1(row.substring), code});
    }
    // The rows are kept in the order of use already; a stable sort by length keeps that
    // order for equal lengths and guards the longest-first rule against edits.
    std::stable_sort(result.begin(), result.end(),
                     [](const KwRecordTextSubstitution &a, const KwRecordTextSubstitution &b) {
                         return a.substring().size() > b.substring().size();
                     });
    return result;
}

void compressRecordText(const KwRecordTextSubstitutions &substitutions, QString &text)
{
    for (const KwRecordTextSubstitution &s : substitutions)
        text.replace(s.substring(), s.code(), Qt::CaseSensitive);
}

namespace {

// Whether one pass from the left gives what the pairs replaced one by one give: every
// code is a mark and a character that is no mark, so no two codes overlap, and no
// substring is empty or holds a mark or a code character, so no expansion makes or
// breaks a code. The first pair of a code is the one that replaces it.
bool expandsInOnePass(const KwRecordTextSubstitutions &substitutions)
{
    if (substitutions.isEmpty() || substitutions.first().code().isEmpty())
        return false;
    const QChar mark = substitutions.first().code().at(0);
    QString codeCharacters;
    for (const KwRecordTextSubstitution &s : substitutions) {
        if (s.code().size() != 2 || s.code().at(0) != mark || s.code().at(1) == mark)
            return false;
        codeCharacters += s.code().at(1);
    }
    for (const KwRecordTextSubstitution &s : substitutions) {
        if (s.substring().isEmpty() || s.substring().contains(mark))
            return false;
        for (const QChar c : codeCharacters) {
            if (s.substring().contains(c))
                return false;
        }
    }
    return true;
}

} // namespace

void expandRecordText(const KwRecordTextSubstitutions &substitutions, QString &text)
{
    if (!expandsInOnePass(substitutions)) {
        for (const KwRecordTextSubstitution &s : substitutions)
            text.replace(s.code(), s.substring(), Qt::CaseSensitive);
        return;
    }
    const QChar mark = substitutions.first().code().at(0);
    int at = text.indexOf(mark);
    if (at < 0)
        return;
    QString expanded;
    expanded.reserve(text.size() * 2);
    int copied = 0;
    for (; at >= 0 && at + 1 < text.size(); at = text.indexOf(mark, at + 1)) {
        const QChar code = text.at(at + 1);
        const auto pair = std::find_if(substitutions.cbegin(), substitutions.cend(),
                                       [code](const KwRecordTextSubstitution &s) {
                                           return s.code().at(1) == code;
                                       });
        if (pair == substitutions.cend())
            continue;
        expanded.append(text.constData() + copied, at - copied);
        expanded.append(pair->substring());
        copied = at + 2;
        ++at;
    }
    if (copied == 0)
        return;
    expanded.append(text.constData() + copied, text.size() - copied);
    text = expanded;
}
