/*
 * Fetches what formatted text names by address, and screens changes to a text edit against the
 * limits of KwRichTextDocument. Paste, typed keys and input-method commits are judged before
 * QTextEdit acts on them: the change is made to a trial copy, documentProblem measures it, and a
 * non-empty sentence stops the edit. Typing first tries a cheaper estimate on the shown document.
 * formatProblem only answers, so its caller must ask before merging a format.
 */
#include "equation/richtext/kwtextresources.h"

#include "equation/richtext/kwrichtextdocument.h"
#include "foundation/seams/kwdialogs.h"

#include <QtCore/QByteArray>
#include <QtCore/QDebug>
#include <QtCore/QFile>
#include <QtCore/QMetaMethod>
#include <QtCore/QMimeData>
#include <QtCore/QUrl>
#include <QtGui/QFontMetricsF>
#include <QtGui/QInputMethodEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocumentFragment>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <memory>

namespace {

// The payload of "data:[<type>][;base64],<data>"; null when the address is malformed.
QByteArray dataPayload(const QUrl &name)
{
    // Splits at the first comma: in "data:image/png;base64,QUJD" it is at 21, so the head is the
    // 16 characters after the 5 of "data:", and the body "QUJD" decodes to "ABC".
    const QString text = name.toString(QUrl::FullyEncoded);
    const int comma = text.indexOf(QLatin1Char(','));
    if (comma < 0)
        return QByteArray();
    const QString head = text.mid(5, comma - 5);
    // Percent escapes are undone before base64, since the padding of a base64 body may be written
    // %3D.
    const QByteArray body = QByteArray::fromPercentEncoding(text.mid(comma + 1).toLatin1());
    if (head.endsWith(QLatin1String(";base64"), Qt::CaseInsensitive))
        return QByteArray::fromBase64(body);
    return body;
}

} // namespace

QVariant kwTextResource(int type, const QUrl &name)
{
    Q_UNUSED(type);
    const QString scheme = name.scheme().toLower();
    if (scheme == QLatin1String("data")) {
        const QByteArray payload = dataPayload(name);
        return payload.isEmpty() ? QVariant() : QVariant(payload);
    }
    // Stays empty unless the name is a program resource: "qrc:/a.png" becomes ":/a.png", the form
    // QFile opens from the resource system, and a bare ":/a.png" is taken as it is.
    QString path;
    if (scheme == QLatin1String("qrc"))
        path = QLatin1Char(':') + name.path();
    else if (scheme.isEmpty() && name.path().startsWith(QLatin1String(":/")))
        path = name.path();
    if (path.isEmpty()) {
        qInfo("kwTextResource: %s is not read (only data: and qrc: resources)",
              qPrintable(name.toString().left(80)));
        return QVariant();
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QVariant();
    return file.readAll();
}

KwSafeTextDocument::KwSafeTextDocument(QObject *parent) : QTextDocument(parent)
{
}

QVariant KwSafeTextDocument::loadResource(int type, const QUrl &name)
{
    const QVariant resource = kwTextResource(type, name);
    // Stored so that the document finds it next time without another read; a null result is not
    // stored, so that name is resolved again.
    if (!resource.isNull())
        addResource(type, name, resource);
    return resource;
}

KwSafeTextEdit::KwSafeTextEdit(QWidget *parent) : QTextEdit(parent)
{
    setDocument(new KwSafeTextDocument(this));
}

QVariant KwSafeTextEdit::loadResource(int type, const QUrl &name)
{
    return kwTextResource(type, name);
}

namespace {

// A copy of document's text and formats that nothing lays out, in which an edit is tried.
std::unique_ptr<QTextDocument> trialCopy(const QTextDocument *document)
{
    auto copy = std::make_unique<KwRichTextDocument>();
    // Heights are measured with fonts resolved against the default font, and the copy supplies the
    // style sheet when pasted HTML is parsed, so both must match the shown document.
    copy->setDefaultFont(document->defaultFont());
    copy->setDefaultStyleSheet(document->defaultStyleSheet());
    QTextCursor(copy.get()).insertFragment(QTextDocumentFragment(document));
    return copy;
}

// A cursor of copy over what caret selects in the document copied.
QTextCursor sameSelection(QTextDocument *copy, const QTextCursor &caret)
{
    QTextCursor cursor(copy);
    // characterCount includes the final paragraph end, so the last position is one less: 0 in an
    // empty document. Setting the anchor first, then the position, keeps the selection's
    // direction.
    const int last = copy->characterCount() - 1;
    cursor.setPosition(std::clamp(caret.anchor(), 0, last));
    cursor.setPosition(std::clamp(caret.position(), 0, last), QTextCursor::KeepAnchor);
    return cursor;
}

} // namespace

QString KwSafeTextEdit::insertionProblem(const QMimeData *source) const
{
    const bool html = acceptRichText() && source->hasHtml();
    if (html) {
        // Bounded before Qt parses any of it.
        const QString problem = KwRichTextDocument::htmlProblem(source->html());
        if (!problem.isEmpty())
            return problem;
    } else if (!source->hasText()) {
        return QString();
    } else if (source->text().size() > KwRichTextDocument::maximumTextLength) {
        // Too long whatever it goes into: not even copied to find out.
        return QStringLiteral("This text is too large to show: it has more than %1 characters.")
                .arg(KwRichTextDocument::maximumTextLength);
    }
    // Inserted as QTextEdit inserts it: HTML as a fragment with its own formats, plain
    // text in the caret's format, in place of the selection.
    const std::unique_ptr<QTextDocument> copy = trialCopy(document());
    QTextCursor cursor = sameSelection(copy.get(), textCursor());
    // Removed first so that replaced text is not counted: 39,990 characters with 100 selected take
    // a paste of 105 and end at 39,995, under the limit of 40,000.
    cursor.removeSelectedText();
    cursor.setCharFormat(currentCharFormat());
    cursor.insertFragment(html ? QTextDocumentFragment::fromHtml(source->html(), copy.get())
                               : QTextDocumentFragment::fromPlainText(source->text()));
    return KwRichTextDocument::documentProblem(*copy);
}

QString KwSafeTextEdit::typingProblem(const QString &text) const
{
    const QTextCursor caret = textCursor();
    if (text.isEmpty() || caret.selectionEnd() - caret.selectionStart() >= text.size())
        return QString();
    const QTextDocument &shown = *document();
    // A key adds its characters and perhaps a paragraph, each at most a line in the
    // caret's format.
    const int blocks = shown.blockCount() + int(text.count(QChar::ParagraphSeparator))
            + int(text.count(QLatin1Char('\r'))) + int(text.count(QLatin1Char('\n')));
    // This estimate still counts the selected text, so it can only prompt the exact trial, not
    // refuse by itself. With 39,998 characters, 2 of them selected, a commit of 3 gives 40,001
    // here, but the copy ends at 39,999 and the text is let in. Most keys thus cost no copy of the
    // document.
    if (shown.characterCount() - shown.blockCount() + text.size() > KwRichTextDocument::maximumTextLength
        || blocks > KwRichTextDocument::maximumBlocks
        || KwRichTextDocument::laidOutHeightBound(shown)
                   + text.size() * QFontMetricsF(currentCharFormat().font().resolve(shown.defaultFont())).lineSpacing()
               > KwRichTextDocument::maximumLaidOutHeight) {
        const std::unique_ptr<QTextDocument> copy = trialCopy(&shown);
        QTextCursor cursor = sameSelection(copy.get(), caret);
        cursor.removeSelectedText();
        cursor.setCharFormat(currentCharFormat());
        cursor.insertText(text);
        return KwRichTextDocument::documentProblem(*copy);
    }
    return QString();
}

QString KwSafeTextEdit::formatProblem(const QTextCharFormat &format) const
{
    const QTextCursor caret = textCursor();
    if (!caret.hasSelection())
        return QString();
    const std::unique_ptr<QTextDocument> copy = trialCopy(document());
    // Merging adds no characters, so the height is what can newly fail: 20,000 characters set to a
    // line spacing of 300 pixels already reach 6,000,000, and the paragraph allowances take them
    // over.
    sameSelection(copy.get(), caret).mergeCharFormat(format);
    return KwRichTextDocument::documentProblem(*copy);
}

void KwSafeTextEdit::showRefusal(const QString &reason)
{
    qWarning("KwSafeTextEdit: %s", qPrintable(reason));
    KwDialogs::instance()->beep();
    // Asked at each refusal, so connecting a slot to refused() silences the message box from then
    // on, and that slot must show the reason itself.
    if (isSignalConnected(QMetaMethod::fromSignal(&KwSafeTextEdit::refused)))
        emit refused(reason);
    else
        KwDialogs::warning(this, tr("Text"), reason);
}

void KwSafeTextEdit::insertFromMimeData(const QMimeData *source)
{
    if (source && !isReadOnly()) {
        const QString problem = insertionProblem(source);
        if (!problem.isEmpty()) {
            qWarning("KwSafeTextEdit::insertFromMimeData: %s", qPrintable(problem));
            KwDialogs::warning(this, tr("Paste"), problem);
            return;
        }
    }
    QTextEdit::insertFromMimeData(source);
}

void KwSafeTextEdit::keyPressEvent(QKeyEvent *event)
{
    if (!isReadOnly()) {
        QString text = event->text();
        // Enter's own text is a control character that the test below would skip. As a paragraph
        // separator it is checked and counts as one more paragraph: the 2,001st is refused.
        // Backspace also carries a control character and goes straight on.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            text = QString(QChar::ParagraphSeparator);
        // Only what a key types; shortcuts and keys that move or delete go on.
        const bool typed = !text.isEmpty() && (text.at(0).isPrint() || text.at(0) == QChar::ParagraphSeparator
                                                || text.at(0) == QLatin1Char('\t'))
                && !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
        if (typed) {
            const QString problem = typingProblem(text);
            if (!problem.isEmpty()) {
                event->accept();
                showRefusal(problem);
                return;
            }
        }
    }
    QTextEdit::keyPressEvent(event);
}

void KwSafeTextEdit::inputMethodEvent(QInputMethodEvent *event)
{
    // Text still being composed is not yet part of the document, so only the committed string is
    // checked, and as a whole, since one commit can bring many characters.
    if (!isReadOnly() && !event->commitString().isEmpty()) {
        const QString problem = typingProblem(event->commitString());
        if (!problem.isEmpty()) {
            event->accept();
            showRefusal(problem);
            return;
        }
    }
    QTextEdit::inputMethodEvent(event);
}
