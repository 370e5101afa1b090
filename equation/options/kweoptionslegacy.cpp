// The raw layout of equation options in drawings written before the Qt stream format:
// little-endian values in the older program's structures.

#include "equation/options/kweoptions.h"
#include "equation/options/kweoptionsstreamtag.h"

#include "foundation/record/kwfileversion.h"
#include "foundation/legacy/kwlegacyreaders.h"

#include <QtCore/QDataStream>

namespace {


} // namespace

// Comes into play after readTagged has refused the block. The fields are read into a copy, so a
// wrong tag, version 0, a failed stream or a wrong end marker returns false with the options
// unchanged, though the stream has already moved on.
bool KwEOptions::readLegacy(QDataStream &stream, const KwFileVersion &fileVersion)
{
    if (fileVersion.currentFormat)
        return false;
    QString name;
    readLegacyString(stream, name);
    if (name != kwEOptionsStreamTag)
        return false;
    quint16 version = 0;
    readRawUInt16(stream, version);
    if (version == 0)
        return false;

    // Starting from the current values lets fields an older block lacks keep what they held: a
    // version 3 block leaves m_arrowHeadStyle and both standard font flags alone.
    KwEOptionsFields v = *this;
    auto rawInt = [&stream](int &value) {
        qint32 raw = 0;
        readRawInt32(stream, raw);
        value = raw;
    };
    auto rawBool = [&stream](bool &value) { readRawBool8(stream, value); };
    // Nothing in the block names its fields, so the order and width of these reads are the format:
    // one swapped, added or dropped shifts every value after it.
    rawInt(v.m_lowerCase);
    rawInt(v.m_displayVect);
    rawInt(v.m_doubleCaps);
    rawInt(v.m_tabWidth);
    rawInt(v.m_verticalSpacing);
    rawBool(v.m_raiseDecimal);
    rawBool(v.m_detectColumnVectors);
    rawBool(v.m_functionsItalic);
    rawBool(v.m_functionsBold);
    rawBool(v.m_variablesItalic);
    rawBool(v.m_variablesBold);
    rawBool(v.m_greekItalic);
    rawBool(v.m_greekBold);
    // One flag is read per element, so the length of m_letters is part of the layout too.
    for (bool &letter : v.m_letters)
        rawBool(letter);
    readLegacyTextFont(stream, v.m_font, v.m_fontColor);
    rawBool(v.m_usePhiVariant);
    rawBool(v.m_useSigmaVariant);
    rawBool(v.m_useThetaVariant);
    rawBool(v.m_useUpsilonVariant);
    readRawDouble(stream, v.m_powerRaise);
    rawInt(v.m_fractionGap);
    rawInt(v.m_sqrtGap);
    rawInt(v.m_sqrtThickness1);
    rawInt(v.m_sqrtThickness2);
    rawInt(v.m_multiplyStyle);
    rawInt(v.m_fracLevelMax);
    rawInt(v.m_powerLevelMax);
    readRawDouble(stream, v.m_fracLevelRatio);
    readRawDouble(stream, v.m_powerLevelRatio);
    rawInt(v.m_vectorArrowSize);
    readOldLegacyPen(stream, v.m_generalPen);
    rawInt(v.m_integralStyle);
    rawBool(v.m_useRododevizEntry);
    rawBool(v.m_useIndicatedVectors);
    rawBool(v.m_useAutomaticVectors);
    rawBool(v.m_useOneFont);
    rawBool(v.m_unitsBold);
    rawBool(v.m_unitsItalic);
    rawBool(v.m_quoteBold);
    rawBool(v.m_quoteItalic);
    readLegacyString(stream, v.m_unitsFont);
    readLegacyString(stream, v.m_quoteFont);
    readLegacyString(stream, v.m_functionFont);
    readLegacyString(stream, v.m_vectorFont);
    readLegacyColorRef(stream, v.m_greekColor);
    readLegacyColorRef(stream, v.m_variableColor);
    readLegacyColorRef(stream, v.m_functionColor);
    readLegacyColorRef(stream, v.m_unitColor);
    readLegacyColorRef(stream, v.m_quoteColor);
    readLegacyColorRef(stream, v.m_vectorColor);
    readLegacyString(stream, v.m_unitsList);
    readLegacyString(stream, v.m_macroList);
    rawBool(v.m_shrinkNonAlgebraicFractions);
    rawBool(v.m_expandSubtract);
    rawInt(v.m_negativeNumberStyle);
    rawInt(v.m_matrixVerticalSpacing);
    rawInt(v.m_matrixHorizontalSpacing);
    rawInt(v.m_matrixAlign);
    rawBool(v.m_useWordFont);
    // The version tests add up: version 4 passes the first three and skips the last, and version 5
    // reads the same fields as version 4.
    if (version >= 2) {
        // Read although replaced on the next line, since the stream must move past it to reach
        // m_permCombStyle.
        rawInt(v.m_boxGap);
        v.m_boxGap = 5; // these versions lay boxes out with a gap of 5, whatever they store
        rawInt(v.m_permCombStyle);
        rawBool(v.m_useWingdings);
        rawInt(v.m_verticalAlignStyle);
        rawBool(v.m_wipeBackground);
    }
    if (version >= 3)
        rawBool(v.m_alignEquals);
    if (version >= 4)
        rawInt(v.m_arrowHeadStyle);
    if (version >= 6) {
        rawBool(v.m_useStandardFont);
        rawBool(v.m_useStandardFontSize);
    }
    // Reads that slipped out of step would hardly land on "/KwEOptions/" here, so the marker
    // checks the whole layout as well as the end.
    QString marker;
    readLegacyString(stream, marker);
    if (stream.status() != QDataStream::Ok || marker != kwEOptionsEndMarker())
        return false;
    // The options change only here, after every check has passed.
    KwEOptionsFields::operator=(valuesThroughRecord(v));
    return true;
}
