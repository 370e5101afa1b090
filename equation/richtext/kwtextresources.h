#pragma once

#include <QtCore/QVariant>
#include <QtGui/QTextDocument>
#include <QtWidgets/QTextEdit>

class QUrl;

// Resources named by stored formatted text (drawings, galleries, pasted HTML): an image
// is taken only from a data: address or from the program's own resources (qrc: or
// ":/..."). Files and web addresses are never read, so a text cannot make the program
// open a path of its choosing. Null for anything else.
QVariant kwTextResource(int type, const QUrl &name);

// A text document that resolves its resources through kwTextResource only; Qt's own
// fallback would read any local file the HTML names.
class KwSafeTextDocument : public QTextDocument
{
    Q_OBJECT

public:
    explicit KwSafeTextDocument(QObject *parent = nullptr);

protected:
    QVariant loadResource(int type, const QUrl &name) override;
};

// A text edit on a KwSafeTextDocument whose text stays within the rich-text bounds: HTML
// or text pasted or dropped into it that would take the text beyond them (its own bounds,
// KwRichTextDocument::htmlProblem, or the document's, KwRichTextDocument::documentProblem:
// length, paragraphs and the height Qt could lay it out to) is refused with a message
// giving the reason, and so are keys that would; the text stays as it was.
class KwSafeTextEdit : public QTextEdit
{
    Q_OBJECT

public:
    explicit KwSafeTextEdit(QWidget *parent = nullptr);

    // Why the text would be beyond the bounds once format is merged into the selection (a
    // size or a font chosen for it); empty when it stays within them or nothing is
    // selected. The caller leaves the format alone and says why (showRefusal).
    QString formatProblem(const QTextCharFormat &format) const;
    // Beeps and tells reason: through refused() when something listens (the equation
    // window's status bar), else in a message box.
    void showRefusal(const QString &reason);

signals:
    void refused(const QString &reason);

protected:
    QVariant loadResource(int type, const QUrl &name) override;
    void insertFromMimeData(const QMimeData *source) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    // Why inserting source at the caret, as QTextEdit would, takes the text beyond the
    // bounds; empty when it does not.
    QString insertionProblem(const QMimeData *source) const;
    // Why typing text at the caret would.
    QString typingProblem(const QString &text) const;
};
