#pragma once

#include <QtCore/QString>

// The class tag that opens a stream block of equation options; the block ends with the
// same name between slashes.
inline const QLatin1String kwEOptionsStreamTag("KwEOptions");

inline QString kwEOptionsEndMarker()
{
    return QLatin1Char('/') + kwEOptionsStreamTag + QLatin1Char('/');
}
