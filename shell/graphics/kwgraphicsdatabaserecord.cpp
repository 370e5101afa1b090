/*
 * Decodes a record's stored thumbnail into an image and compares two records field by field.
 */
#include "shell/graphics/kwgraphicsdatabaserecord.h"

#include "shell/kwshelllog.h"

#include <QtCore/QByteArray>
#include <QtGui/QImage>

QImage KwGraphicsDatabaseRecord::thumbImage() const
{
    // Works on a copy, so thumb keeps its stored form; base64 has no "(" of its own.
    QString text = thumb;
    text.replace(QLatin1Char('('), QLatin1Char('+'));
    qCDebug(kwShellLog) << "getthumbimage string" << text.left(64);
    const QByteArray bytes = QByteArray::fromBase64(text.toLatin1());
    QImage image;
    if (!bytes.isEmpty())
        image.loadFromData(bytes, "PNG");
    return image;
}

bool KwGraphicsDatabaseRecord::operator==(const KwGraphicsDatabaseRecord &other) const
{
    // A differing id settles it before the long texts are compared, which may decode them.
    return id == other.id && owner == other.owner && tags == other.tags
            && permissions == other.permissions && meta == other.meta && data == other.data
            && thumb == other.thumb && username == other.username && product == other.product
            && created == other.created;
}
