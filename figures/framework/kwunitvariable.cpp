/*
 * Reads the length unit from the settings and builds the text of the unit variables from it on
 * each call, so nothing is cached here.
 */
#include "figures/framework/kwunitvariable.h"

#include "foundation/record/kwsettingsbatch.h"

int measurementLengthUnit()
{
    KwSettingsReader reader;
    return reader.settings().value(QStringLiteral("Measurement/Length"), 2).toInt();
}

QString unitVariableText(const QString &name)
{
    const bool square = name == QLatin1String("$su");
    const bool cube = name == QLatin1String("$cu");
    if (name != QLatin1String("$u") && !square && !cube)
        return QString();
    QString unit;
    switch (measurementLengthUnit()) {
    case 1: unit = QStringLiteral("mm"); break;
    case 2: unit = QStringLiteral("cm"); break;
    case 3: unit = QStringLiteral("pt"); break;
    case 4: unit = QStringLiteral("\""); break;
    // An unlisted unit number leaves the text empty, and "$su" then yields the bare superscript.
    default: break;
    }
    if (square)
        unit += QChar(0x00B2);
    else if (cube)
        unit += QChar(0x00B3);
    return unit;
}
