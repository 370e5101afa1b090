/*
 * Turns an options object into a map from field name to text and compares two such maps, so that a
 * test failure names the field and shows both values. dump() passes each getter's result to the
 * text() overload for its type, and differences() walks the two maps. A field that dump() does not
 * list is invisible to the tests built on it, so a new option field needs a line there.
 */
#pragma once

#include "equation/options/kweoptions.h"

#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtTest/QtTest>

// Every field of the options as text, by field name, so that two option values can be
// compared whole and a difference names the field.
namespace EOptionsFields {

inline QString text(int v) { return QString::number(v); }
// Without this overload a bool would be promoted to int and show up as 1 or 0.
inline QString text(bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); }
// Seventeen significant digits are enough to tell two different finite doubles apart. The price is
// that 0.7 reads 0.69999999999999996, which is the text settingsClamps_data() expects.
inline QString text(double v) { return QString::number(v, 'g', 17); }
// The quotes make an empty string, or a space at either end, visible in a failure message.
inline QString text(const QString &v) { return QLatin1Char('"') + v + QLatin1Char('"'); }
inline QString text(QChar v) { return QString(v); }
inline QString text(const QFont &v) { return v.toString(); }
inline QString text(const QColor &v)
{
    // The format with alpha keeps two colours apart that differ in opacity alone. An invalid
    // colour gets a word of its own, so it cannot be mistaken for black.
    return v.isValid() ? v.name(QColor::HexArgb) : QStringLiteral("invalid");
}
inline QString text(const KwPen &v)
{
    // The width in points and the width, cap and join of the finished QPen are added to the pen's
    // own text. Two pens with equal text that would be drawn differently therefore still count as
    // different.
    return v.toText() + QLatin1Char('/') + text(v.points()) + QLatin1Char('/')
        + text(v.pen().widthF()) + QLatin1Char('/') + text(int(v.pen().capStyle()))
        + QLatin1Char('/') + text(int(v.pen().joinStyle()));
}

// The class name is not part of the map. Tests that care about it, such as
// copiesLeaveRecordNameOut(), ask for it separately.
inline QMap<QString, QString> dump(const KwEOptionsFields &o)
{
    QMap<QString, QString> m;
// The first argument becomes the key exactly as written, capitals included, and the second is the
// getter to call. settingsClamps() uses the settings key to look up a value here, so the spelling
// of those names matters. A name used twice would silently replace the earlier entry, as QMap
// holds one value per key.
#define KW_FIELD(name, getter) m.insert(QStringLiteral(#name), text(o.getter()))
    KW_FIELD(decimalPoint, decimalPoint);
    KW_FIELD(listSeparator, listSeparator);
    KW_FIELD(LowerCase, lowerCase);
    KW_FIELD(DisplayVect, displayVect);
    KW_FIELD(DoubleCaps, doubleCaps);
    KW_FIELD(TabWidth, tabWidth);
    KW_FIELD(VerticalSpacing, verticalSpacing);
    KW_FIELD(RaiseDecimal, raiseDecimal);
    KW_FIELD(refreshToggle, refreshToggle);
    KW_FIELD(DetectColumnVectors, detectColumnVectors);
    KW_FIELD(FunctionsItalic, functionsItalic);
    KW_FIELD(FunctionsBold, functionsBold);
    KW_FIELD(VariablesItalic, variablesItalic);
    KW_FIELD(VariablesBold, variablesBold);
    KW_FIELD(GreekItalic, greekItalic);
    KW_FIELD(GreekBold, greekBold);
    // The letters run from index 0 to 25 and get keys such as Letters[25], the form the record
    // text uses. The settings call them Letters_A to Letters_Z instead.
    for (int i = 0; i < 26; ++i)
        m.insert(QStringLiteral("Letters[%1]").arg(i), text(o.letters(i)));
    KW_FIELD(Font, font);
    KW_FIELD(FontColor, fontColor);
    KW_FIELD(UsePhiVariant, usePhiVariant);
    KW_FIELD(UseSigmaVariant, useSigmaVariant);
    KW_FIELD(UseThetaVariant, useThetaVariant);
    KW_FIELD(UseUpsilonVariant, useUpsilonVariant);
    KW_FIELD(UsePiVariant, usePiVariant);
    KW_FIELD(PowerRaise, powerRaise);
    KW_FIELD(FractionGap, fractionGap);
    KW_FIELD(SqrtGap, sqrtGap);
    KW_FIELD(BoxGap, boxGap);
    KW_FIELD(SqrtThickness1, sqrtThickness1);
    KW_FIELD(SqrtThickness2, sqrtThickness2);
    KW_FIELD(MultiplyStyle, multiplyStyle);
    KW_FIELD(FracLevelMax, fracLevelMax);
    KW_FIELD(PowerLevelMax, powerLevelMax);
    KW_FIELD(FracLevelRatio, fracLevelRatio);
    KW_FIELD(PowerLevelRatio, powerLevelRatio);
    KW_FIELD(VectorArrowSize, vectorArrowSize);
    KW_FIELD(GeneralPen, generalPen);
    KW_FIELD(IntegralStyle, integralStyle);
    KW_FIELD(PermCombStyle, permCombStyle);
    KW_FIELD(UseRododevizEntry, useRododevizEntry);
    KW_FIELD(UseIndicatedVectors, useIndicatedVectors);
    KW_FIELD(UseAutomaticVectors, useAutomaticVectors);
    KW_FIELD(UseOneFont, useOneFont);
    KW_FIELD(UnitsBold, unitsBold);
    KW_FIELD(UnitsItalic, unitsItalic);
    KW_FIELD(QuoteBold, quoteBold);
    KW_FIELD(QuoteItalic, quoteItalic);
    KW_FIELD(redTicks, redTicks);
    KW_FIELD(UnitsFont, unitsFont);
    KW_FIELD(QuoteFont, quoteFont);
    KW_FIELD(FunctionFont, functionFont);
    KW_FIELD(VectorFont, vectorFont);
    KW_FIELD(GreekColor, greekColor);
    KW_FIELD(VariableColor, variableColor);
    KW_FIELD(FunctionColor, functionColor);
    KW_FIELD(UnitColor, unitColor);
    KW_FIELD(QuoteColor, quoteColor);
    KW_FIELD(VectorColor, vectorColor);
    KW_FIELD(UnitsList, unitsList);
    KW_FIELD(MacroList, macroList);
    KW_FIELD(ShrinkNonAlgebraicFractions, shrinkNonAlgebraicFractions);
    KW_FIELD(ExpandSubtract, expandSubtract);
    KW_FIELD(NegativeNumberStyle, negativeNumberStyle);
    KW_FIELD(MatrixVerticalSpacing, matrixVerticalSpacing);
    KW_FIELD(MatrixHorizontalSpacing, matrixHorizontalSpacing);
    KW_FIELD(MatrixAlign, matrixAlign);
    KW_FIELD(UseWordFont, useWordFont);
    KW_FIELD(useStandardFont, useStandardFont);
    KW_FIELD(useStandardFontSize, useStandardFontSize);
    KW_FIELD(forceEquationsToStandard, forceEquationsToStandard);
    KW_FIELD(UseWingdings, useWingdings);
    KW_FIELD(WipeBackground, wipeBackground);
    KW_FIELD(VerticalAlignStyle, verticalAlignStyle);
    KW_FIELD(AlignEquals, alignEquals);
    KW_FIELD(ArrowHeadStyle, arrowHeadStyle);
    KW_FIELD(minimalEntry, minimalEntry);
    KW_FIELD(useMacros, useMacros);
    KW_FIELD(spacedOperators, spacedOperators);
    KW_FIELD(scientificE, scientificE);
    KW_FIELD(backslashSubscript, backslashSubscript);
    KW_FIELD(subscriptPass, subscriptPass);
    KW_FIELD(detectMatrices, detectMatrices);
    KW_FIELD(quotedText, quotedText);
    KW_FIELD(plusMinus, plusMinus);
    KW_FIELD(letterODegree, letterODegree);
    KW_FIELD(backtickDegree, backtickDegree);
    KW_FIELD(tabMark, tabMark);
    KW_FIELD(longDivision, longDivision);
    KW_FIELD(arcOver, arcOver);
    KW_FIELD(permComb, permComb);
    KW_FIELD(rebuildTables, rebuildTables);
    KW_FIELD(binomialForm, binomialForm);
    KW_FIELD(plainMixedNumbers, plainMixedNumbers);
    KW_FIELD(logicAnd, logicAnd);
    KW_FIELD(logicOr, logicOr);
    KW_FIELD(logicImplies, logicImplies);
    KW_FIELD(logicIff, logicIff);
    KW_FIELD(logicNot, logicNot);
    KW_FIELD(logicNor, logicNor);
    KW_FIELD(logicQed, logicQed);
    KW_FIELD(relationList, relationList);
    KW_FIELD(symbolList, symbolList);
    KW_FIELD(degreeList, degreeList);
    KW_FIELD(circledList, circledList);
    KW_FIELD(markList, markList);
    KW_FIELD(numberSetList, numberSetList);
    KW_FIELD(extraSymbolList, extraSymbolList);
    KW_FIELD(greekList, greekList);
    KW_FIELD(functionList, functionList);
    KW_FIELD(inverseFunctionList, inverseFunctionList);
    KW_FIELD(shortcutList, shortcutList);
    KW_FIELD(bigOperatorList, bigOperatorList);
    KW_FIELD(accentList, accentList);
    KW_FIELD(optionSet, optionSet);
    KW_FIELD(scale, scale);
    KW_FIELD(hashToken, hashToken);
    KW_FIELD(ThickVinculum, thickVinculum);
#undef KW_FIELD
    return m;
}

// "name: a != b" for every field that differs, empty when the two agree.
inline QStringList differences(const KwEOptionsFields &a, const KwEOptionsFields &b)
{
    // Both maps come from the same function and so have the same keys. Walking the first one is
    // therefore enough to find each difference, and the sorted keys give the messages a fixed
    // order.
    const QMap<QString, QString> da = dump(a);
    const QMap<QString, QString> db = dump(b);
    QStringList out;
    for (auto it = da.cbegin(); it != da.cend(); ++it) {
        if (db.value(it.key()) != it.value())
            out << it.key() + QLatin1String(": ") + it.value() + QLatin1String(" != ")
                    + db.value(it.key());
    }
    return out;
}

} // namespace EOptionsFields
