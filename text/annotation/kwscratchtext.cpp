/*
 * Builds HTML from plain or rich text by loading it into a temporary document, selecting
 * everything and merging one character format over it. The merge changes just the properties set
 * in that format; the rest of the text's formatting stays.
 */
#include "text/annotation/kwscratchtext.h"

#include "equation/richtext/kwrichtextdocument.h"
#include "equation/richtext/kwtextresources.h"

#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QTextCharFormat>
#include <QtGui/QTextCursor>

namespace KwScratchText {

// The text is taken literally, so a typed <b> stays visible. The paragraph count is 2 for "a\nb"
// and 1 for an empty text, as a document has at least one block.
QString fromPlainText(const QString &text, const QFont &font, const QColor &colour, int *blocks)
{
    KwSafeTextDocument document;
    document.setPlainText(text);
    QTextCursor cursor(&document);
    cursor.select(QTextCursor::Document);
    QTextCharFormat format;
    format.setFontFamily(font.family());
    // A font sized in pixels reports -1 here; the size is then left out of the format.
    if (font.pointSizeF() > 0)
        format.setFontPointSize(font.pointSizeF());
    format.setFontItalic(font.italic());
    format.setFontWeight(font.weight());
    format.setForeground(colour);
    cursor.mergeCharFormat(format);
    if (blocks)
        *blocks = document.blockCount();
    return document.toHtml();
}

QString fromText(const QString &text, const QFont &font, const QColor &colour)
{
    // Rich text beyond the drawing bounds is kept as it is: Qt would overflow the stack
    // writing it out again, and the drawing shows why it is not shown.
    if (Qt::mightBeRichText(text) && !KwRichTextDocument::htmlProblem(text).isEmpty())
        return text;
    KwSafeTextDocument document;
    if (Qt::mightBeRichText(text))
        document.setHtml(text);
    else
        document.setPlainText(text);
    QTextCursor cursor(&document);
    cursor.select(QTextCursor::Document);
    QTextCharFormat format;
    // The whole font is set, so its size, weight and slant also replace those written in the text.
    format.setFont(font);
    if (colour.isValid())
        format.setForeground(colour);
    cursor.mergeCharFormat(format);
    return document.toHtml();
}

QString withFont(const QString &html, const QFont &font, const QColor &colour, bool applySize,
                 bool applyColour)
{
    if (!KwRichTextDocument::htmlProblem(html).isEmpty())
        return html; // kept as it is, as in fromText
    KwSafeTextDocument document;
    document.setHtml(html);
    QTextCursor cursor(&document);
    cursor.select(QTextCursor::Document);
    QTextCharFormat format;
    // Weight, italics and underlining are not set, so bold words in the HTML stay bold.
    format.setFontFamily(font.family());
    if (applySize && font.pointSizeF() > 0)
        format.setFontPointSize(font.pointSizeF());
    if (applyColour)
        format.setForeground(colour);
    cursor.mergeCharFormat(format);
    return document.toHtml();
}

}
