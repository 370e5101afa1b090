#pragma once

#include "foundation/geometry/kwvector.h"

#include <QtCore/QDataStream>
#include <QtCore/QString>

// The pieces every overlay block shares (vectors: writeVector and readVector of
// foundation/geometry/kwvector.h): its tag, a version byte, the fields and
// "/" + tag + "/", which readers read and never compare.
namespace KwOverlayStream {

inline QString closingTag(const QString &tag)
{
    return QLatin1Char('/') + tag + QLatin1Char('/');
}

// Reads the tag and, when it is the expected one, the version; false on another tag
// or a failed stream.
inline bool head(QDataStream &stream, const QString &tag, quint8 &version)
{
    QString read;
    stream >> read;
    if (stream.status() != QDataStream::Ok || read != tag)
        return false;
    stream >> version;
    return stream.status() == QDataStream::Ok;
}

inline bool end(QDataStream &stream)
{
    QString closing;
    stream >> closing;
    return stream.status() == QDataStream::Ok;
}

inline qint32 readInt(QDataStream &stream)
{
    qint32 v = 0;
    stream >> v;
    return v;
}

} // namespace KwOverlayStream
