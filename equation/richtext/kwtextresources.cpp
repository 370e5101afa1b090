#include "equation/richtext/kwtextresources.h"

#include "equation/richtext/kwrichtextdocument.h"
#include "foundation/seams/kwdialogs.h"

#include <QtCore/QByteArray>
#include <QtCore/QDebug>
#include <QtCore/QFile>
#include <QtCore/QMimeData>
#include <QtCore/QUrl>

namespace {

// The payload of "data:[<type>][;base64],<data>"; null when the address is malformed.
QByteArray dataPayload(const QUrl &name)
{
    const QString text = name.toString(QUrl::FullyEncoded);
    const int comma = text.indexOf(QLatin1Char(','));
    if (comma < 0)
        return QByteArray();
    const QString head = text.mid(5, comma - 5);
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

void KwSafeTextEdit::insertFromMimeData(const QMimeData *source)
{
    if (source && acceptRichText() && source->hasHtml() && !isReadOnly()) {
        const QString problem = KwRichTextDocument::htmlProblem(source->html());
        if (!problem.isEmpty()) {
            qWarning("KwSafeTextEdit::insertFromMimeData: %s", qPrintable(problem));
            KwDialogs::warning(this, tr("Paste"), problem);
            return;
        }
    }
    QTextEdit::insertFromMimeData(source);
}
