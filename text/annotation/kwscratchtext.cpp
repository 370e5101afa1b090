#include "text/annotation/kwscratchtext.h"

#include "equation/richtext/kwtextresources.h"

#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QTextCharFormat>
#include <QtGui/QTextCursor>

namespace KwScratchText {

QString fromPlainText(const QString &text, const QFont &font, const QColor &colour, int *blocks)
{
    KwSafeTextDocument document;
    document.setPlainText(text);
    QTextCursor cursor(&document);
    cursor.select(QTextCursor::Document);
    QTextCharFormat format;
    format.setFontFamily(font.family());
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
    KwSafeTextDocument document;
    if (Qt::mightBeRichText(text))
        document.setHtml(text);
    else
        document.setPlainText(text);
    QTextCursor cursor(&document);
    cursor.select(QTextCursor::Document);
    QTextCharFormat format;
    format.setFont(font);
    if (colour.isValid())
        format.setForeground(colour);
    cursor.mergeCharFormat(format);
    return document.toHtml();
}

QString withFont(const QString &html, const QFont &font, const QColor &colour, bool applySize,
                 bool applyColour)
{
    KwSafeTextDocument document;
    document.setHtml(html);
    QTextCursor cursor(&document);
    cursor.select(QTextCursor::Document);
    QTextCharFormat format;
    format.setFontFamily(font.family());
    if (applySize && font.pointSizeF() > 0)
        format.setFontPointSize(font.pointSizeF());
    if (applyColour)
        format.setForeground(colour);
    cursor.mergeCharFormat(format);
    return document.toHtml();
}

}
