/*
 * Converts an edge style to and from a comma text and binary streams. The stream readers assign
 * the members only after all three values have been read, whereas the text reader takes each part
 * on its own.
 */
#include "figures/framework/kwedgestyle.h"

#include "foundation/legacy/kwlegacyreaders.h"
#include "foundation/number/kwnumberconversion.h"
#include "foundation/record/kwfileversion.h"

#include <QtCore/QDataStream>
#include <QtCore/QStringList>

#include <cmath>

namespace {

// Drops the fraction towards zero: 2.9 gives 2 and -2.9 gives -2. NaN and values too large for an
// int give the fallback, as converting them would be undefined.
int truncatedPart(const QString &text, int fallback)
{
    const double value = textToNumber(text, false);
    if (std::isnan(value) || std::fabs(value) > 2147483647.0)
        return fallback;
    return int(value);
}

} // namespace

QString KwEdgeStyle::toText() const
{
    return QString::number(arrowStyle) + QLatin1Char(',') + QString::number(arrowSize)
        + QLatin1Char(',') + (reverse ? QLatin1Char('T') : QLatin1Char('F'));
}

// Missing parts keep their present values: "3" changes only arrowStyle. In the third part anything
// but a capital T, even "t", clears reverse.
void KwEdgeStyle::fromText(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() > 0)
        arrowStyle = truncatedPart(parts.at(0), arrowStyle);
    if (parts.size() > 1)
        arrowSize = truncatedPart(parts.at(1), arrowSize);
    if (parts.size() > 2)
        reverse = parts.at(2) == QLatin1String("T");
}

bool KwEdgeStyle::write(QDataStream &stream) const
{
    stream << qint32(arrowStyle) << qint32(arrowSize) << reverse;
    return true;
}

bool KwEdgeStyle::read(QDataStream &stream, const KwFileVersion &fileVersion)
{
    if (!fileVersion.isCurrentGeneration())
        return false;
    qint32 style = 0;
    qint32 size = 0;
    bool rev = false;
    stream >> style >> size >> rev;
    if (stream.status() != QDataStream::Ok)
        return false;
    arrowStyle = style;
    arrowSize = size;
    reverse = rev;
    return true;
}

bool KwEdgeStyle::readVersion4(QDataStream &stream, const KwFileVersion &fileVersion)
{
    return fileVersion.generation == 4 && readLegacy(stream);
}

bool KwEdgeStyle::readVersion3(QDataStream &stream, const KwFileVersion &fileVersion)
{
    return fileVersion.generation == 3 && readLegacy(stream);
}

bool KwEdgeStyle::readLegacy(QDataStream &stream)
{
    qint32 style = 0;
    qint32 size = 0;
    bool rev = false;
    if (!readRawInt32(stream, style) || !readRawInt32(stream, size) || !readRawBool8(stream, rev))
        return false;
    arrowStyle = style;
    // The older generations' size is halved, rounding towards zero, so a stored 7 becomes 3.
    arrowSize = size / 2;
    reverse = rev;
    return true;
}
