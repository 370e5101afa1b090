#include "text/editor/kwtextformat.h"

#include "equation/richtext/kwtextresources.h"
#include "foundation/number/kwnumberconversion.h"
#include "foundation/units/kwlength.h"

#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QKeyEvent>
#include <QtGui/QTextCharFormat>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtWidgets/QTextEdit>

#include <cmath>

namespace KwTextFormat {

namespace {
// Beyond this a size is no longer a font size but damage.
constexpr double largestSize = 1638.0;
}

bool readSize(const QString &text, double *points)
{
    KwLength length(KwLength::Points);
    length.setText(text);
    const double p = length.points();
    if (!std::isfinite(p) || p <= 0.0 || p > largestSize)
        return false;
    *points = p;
    return true;
}

double increasedSize(double x)
{
    if (x < 12)
        return x + 1;
    if (x < 36)
        return x + 2;
    if (x < 48)
        return x + 12;
    return x + 24;
}

double decreasedSize(double x)
{
    if (x >= 72)
        return x - 24;
    if (x >= 48)
        return x - 12;
    if (x >= 36)
        return x - 4;
    if (x >= 14)
        return x - 2;
    if (x >= 1)
        return x - 1;
    return x;
}

void merge(QTextEdit *edit, const QTextCharFormat &format, bool takeFocus)
{
    // A size or font that would make the selected text too large to lay out is refused.
    if (auto *safe = qobject_cast<KwSafeTextEdit *>(edit)) {
        const QString problem = safe->formatProblem(format);
        if (!problem.isEmpty()) {
            safe->showRefusal(problem);
            return;
        }
    }
    edit->mergeCurrentCharFormat(format);
    edit->viewport()->update();
    if (takeFocus)
        edit->setFocus();
}

namespace {
QTextCharFormat defaultFormat(const QFont &font, const QColor &colour)
{
    QTextCharFormat format;
    format.setFontFamily(font.family());
    if (font.pointSizeF() > 0)
        format.setFontPointSize(font.pointSizeF());
    format.setFontItalic(font.italic());
    format.setFontWeight(font.weight());
    format.setForeground(colour);
    return format;
}
} // namespace

void applyDefault(QTextEdit *edit, const QFont &font, const QColor &colour)
{
    edit->selectAll();
    edit->mergeCurrentCharFormat(defaultFormat(font, colour));
}

void clearToDefault(QTextEdit *edit, const QFont &font, const QColor &colour)
{
    // setPlainText gives the new text the format the cursor held in the text before; the
    // default is set over it whole, not merged into it.
    edit->setPlainText(QStringLiteral(" "));
    edit->selectAll();
    edit->setCurrentCharFormat(defaultFormat(font, colour));
}

void takeLineBreakAsNewLine(QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return;
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        key->setModifiers(key->modifiers() & ~Qt::ShiftModifier);
}

void refillEmptied(QTextEdit *edit, const QFont &font, const QColor &colour)
{
    QTextDocument *document = edit->document();
    if (!document->isUndoAvailable() || document->isRedoAvailable()) {
        clearToDefault(edit, font, colour);
        return;
    }
    // The edit that emptied the text is taken back and done again as one step with the
    // space: a single Backspace is no edit block that a later step could join.
    document->undo();
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(QStringLiteral(" "), defaultFormat(font, colour));
    cursor.endEditBlock();
    cursor.select(QTextCursor::Document);
    edit->setTextCursor(cursor);
}

}
