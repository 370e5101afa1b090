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

// A text edit on a KwSafeTextDocument. HTML pasted or dropped into it beyond the rich-text
// bounds (KwRichTextDocument::htmlProblem) is refused with a message giving the reason,
// and the text stays as it was.
class KwSafeTextEdit : public QTextEdit
{
    Q_OBJECT

public:
    explicit KwSafeTextEdit(QWidget *parent = nullptr);

protected:
    QVariant loadResource(int type, const QUrl &name) override;
    void insertFromMimeData(const QMimeData *source) override;
};
