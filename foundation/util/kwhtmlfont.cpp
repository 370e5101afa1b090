/*
 * Walks an html string twice with plain text searches, first for quoted font families and then for
 * font sizes, and puts the chosen font's values in place. Nothing is parsed as html, so only the
 * exact spellings of the search marks are found.
 */
#include "foundation/util/kwhtmlfont.h"

#include "foundation/kwfoundationlog.h"
#include "foundation/number/kwnumberconversion.h"

#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QFont>

namespace {
// Longest value (between its opening and closing mark) that is rewritten.
constexpr int maxValueLength = 32;
} // namespace

QString applyFontToHtml(const QString &html, const QFont &font, const QColor &colour,
                        bool setColour)
{
    QString text = html;
    qCDebug(kwFoundationLog) << "applyFontToHtml in" << text;

    const QString familyMark = QStringLiteral("font-family:'");
    const QString family = font.family();
    for (int pos = text.indexOf(familyMark); pos >= 0; pos = text.indexOf(familyMark, pos)) {
        const int start = pos + familyMark.size();
        const int end = text.indexOf(QLatin1Char('\''), start);
        if (end >= 0 && end - start <= maxValueLength) {
            text.replace(start, end - start, family);
            // Continues behind the closing quote, so a family name just put in is not searched
            // again.
            pos = start + family.size() + 1;
        } else {
            // A value that is too long or has no closing quote stays, and stepping past its mark
            // keeps the loop from finding it again.
            pos = start;
        }
    }
    qCDebug(kwFoundationLog) << "applyFontToHtml family" << text;

    const QString sizeMark = QStringLiteral("font-size:");
    const QString colourMark = QStringLiteral("color:#");
    const QString pointsMark = QStringLiteral("pt;");
    const QString colourName = colour.name();
    const QString pointSize = numberToText(font.pointSizeF());
    for (int pos = text.indexOf(sizeMark); pos >= 0; pos = text.indexOf(sizeMark, pos)) {
        if (setColour) {
            const int c = text.indexOf(colourMark, pos);
            if (c >= 0) {
                const int hash = c + colourMark.size() - 1;
                // The # and six digits give way to a name of the same seven characters, so no
                // later offset shifts.
                text.replace(hash, 7, colourName);
            }
        }
        const int start = pos + sizeMark.size();
        const int end = text.indexOf(pointsMark, start);
        if (end >= 0 && end - start <= maxValueLength)
            text.replace(start, end - start, pointSize);
        pos = start;
    }
    qCDebug(kwFoundationLog) << "applyFontToHtml out" << text;
    return text;
}
