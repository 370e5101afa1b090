// The raw layout of equation options in drawings written before the Qt stream format:
// little-endian values in the older program's structures.

#include "equation/options/kweoptions.h"
#include "equation/options/kweoptionsstreamtag.h"

#include "foundation/record/kwfileversion.h"
#include "foundation/legacy/kwlegacyreaders.h"

#include <QtCore/QDataStream>

namespace {


} // namespace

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

    KwEOptionsFields v = *this;
    auto rawInt = [&stream](int &value) {
        qint32 raw = 0;
        readRawInt32(stream, raw);
        value = raw;
    };
    auto rawBool = [&stream](bool &value) { readRawBool8(stream, value); };
    rawInt(v.LowerCase);
    rawInt(v.DisplayVect);
    rawInt(v.DoubleCaps);
    rawInt(v.TabWidth);
    rawInt(v.VerticalSpacing);
    rawBool(v.RaiseDecimal);
    rawBool(v.DetectColumnVectors);
    rawBool(v.FunctionsItalic);
    rawBool(v.FunctionsBold);
    rawBool(v.VariablesItalic);
    rawBool(v.VariablesBold);
    rawBool(v.GreekItalic);
    rawBool(v.GreekBold);
    for (bool &letter : v.Letters)
        rawBool(letter);
    readLegacyTextFont(stream, v.Font, v.FontColor);
    rawBool(v.UsePhiVariant);
    rawBool(v.UseSigmaVariant);
    rawBool(v.UseThetaVariant);
    rawBool(v.UseUpsilonVariant);
    readRawDouble(stream, v.PowerRaise);
    rawInt(v.FractionGap);
    rawInt(v.SqrtGap);
    rawInt(v.SqrtThickness1);
    rawInt(v.SqrtThickness2);
    rawInt(v.MultiplyStyle);
    rawInt(v.FracLevelMax);
    rawInt(v.PowerLevelMax);
    readRawDouble(stream, v.FracLevelRatio);
    readRawDouble(stream, v.PowerLevelRatio);
    rawInt(v.VectorArrowSize);
    readOldLegacyPen(stream, v.GeneralPen);
    rawInt(v.IntegralStyle);
    rawBool(v.UseRododevizEntry);
    rawBool(v.UseIndicatedVectors);
    rawBool(v.UseAutomaticVectors);
    rawBool(v.UseOneFont);
    rawBool(v.UnitsBold);
    rawBool(v.UnitsItalic);
    rawBool(v.QuoteBold);
    rawBool(v.QuoteItalic);
    readLegacyString(stream, v.UnitsFont);
    readLegacyString(stream, v.QuoteFont);
    readLegacyString(stream, v.FunctionFont);
    readLegacyString(stream, v.VectorFont);
    readLegacyColorRef(stream, v.GreekColor);
    readLegacyColorRef(stream, v.VariableColor);
    readLegacyColorRef(stream, v.FunctionColor);
    readLegacyColorRef(stream, v.UnitColor);
    readLegacyColorRef(stream, v.QuoteColor);
    readLegacyColorRef(stream, v.VectorColor);
    readLegacyString(stream, v.UnitsList);
    readLegacyString(stream, v.MacroList);
    rawBool(v.ShrinkNonAlgebraicFractions);
    rawBool(v.ExpandSubtract);
    rawInt(v.NegativeNumberStyle);
    rawInt(v.MatrixVerticalSpacing);
    rawInt(v.MatrixHorizontalSpacing);
    rawInt(v.MatrixAlign);
    rawBool(v.UseWordFont);
    if (version >= 2) {
        rawInt(v.BoxGap);
        v.BoxGap = 5; // these versions lay boxes out with a gap of 5, whatever they store
        rawInt(v.PermCombStyle);
        rawBool(v.UseWingdings);
        rawInt(v.VerticalAlignStyle);
        rawBool(v.WipeBackground);
    }
    if (version >= 3)
        rawBool(v.AlignEquals);
    if (version >= 4)
        rawInt(v.ArrowHeadStyle);
    if (version >= 6) {
        rawBool(v.useStandardFont);
        rawBool(v.useStandardFontSize);
    }
    QString marker;
    readLegacyString(stream, marker);
    if (stream.status() != QDataStream::Ok || marker != kwEOptionsEndMarker())
        return false;
    KwEOptionsFields::operator=(valuesThroughRecord(v));
    return true;
}
