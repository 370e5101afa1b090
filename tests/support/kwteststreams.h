#pragma once

#include <QtCore/QBuffer>
#include <QtCore/QByteArray>
#include <QtCore/QDataStream>

#include <functional>

namespace KwTest {

// The bytes a writer puts on a data stream of the given version (12: Qt 4.8, the
// version stored drawings use).
inline QByteArray streamBytes(const std::function<void(QDataStream &)> &write, int version = 12)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QDataStream stream(&buffer);
    stream.setVersion(version);
    write(stream);
    return bytes;
}

}
