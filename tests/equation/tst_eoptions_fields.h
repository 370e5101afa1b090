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
inline QString text(bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); }
inline QString text(double v) { return QString::number(v, 'g', 17); }
inline QString text(const QString &v) { return QLatin1Char('"') + v + QLatin1Char('"'); }
inline QString text(QChar v) { return QString(v); }
inline QString text(const QFont &v) { return v.toString(); }
inline QString text(const QColor &v)
{
    return v.isValid() ? v.name(QColor::HexArgb) : QStringLiteral("invalid");
}
inline QString text(const KwPen &v)
{
    return v.toText() + QLatin1Char('/') + text(v.points()) + QLatin1Char('/')
        + text(v.pen().widthF()) + QLatin1Char('/') + text(int(v.pen().capStyle()))
        + QLatin1Char('/') + text(int(v.pen().joinStyle()));
}

inline QMap<QString, QString> dump(const KwEOptionsFields &o)
{
    QMap<QString, QString> m;
#define KW_FIELD(name) m.insert(QStringLiteral(#name), text(o.name))
    KW_FIELD(decimalPoint);
    KW_FIELD(listSeparator);
    KW_FIELD(LowerCase);
    KW_FIELD(DisplayVect);
    KW_FIELD(DoubleCaps);
    KW_FIELD(TabWidth);
    KW_FIELD(VerticalSpacing);
    KW_FIELD(RaiseDecimal);
    KW_FIELD(refreshToggle);
    KW_FIELD(DetectColumnVectors);
    KW_FIELD(FunctionsItalic);
    KW_FIELD(FunctionsBold);
    KW_FIELD(VariablesItalic);
    KW_FIELD(VariablesBold);
    KW_FIELD(GreekItalic);
    KW_FIELD(GreekBold);
    for (int i = 0; i < 26; ++i)
        m.insert(QStringLiteral("Letters[%1]").arg(i), text(o.Letters[i]));
    KW_FIELD(Font);
    KW_FIELD(FontColor);
    KW_FIELD(UsePhiVariant);
    KW_FIELD(UseSigmaVariant);
    KW_FIELD(UseThetaVariant);
    KW_FIELD(UseUpsilonVariant);
    KW_FIELD(UsePiVariant);
    KW_FIELD(PowerRaise);
    KW_FIELD(FractionGap);
    KW_FIELD(SqrtGap);
    KW_FIELD(BoxGap);
    KW_FIELD(SqrtThickness1);
    KW_FIELD(SqrtThickness2);
    KW_FIELD(MultiplyStyle);
    KW_FIELD(FracLevelMax);
    KW_FIELD(PowerLevelMax);
    KW_FIELD(FracLevelRatio);
    KW_FIELD(PowerLevelRatio);
    KW_FIELD(VectorArrowSize);
    KW_FIELD(GeneralPen);
    KW_FIELD(IntegralStyle);
    KW_FIELD(PermCombStyle);
    KW_FIELD(UseRododevizEntry);
    KW_FIELD(UseIndicatedVectors);
    KW_FIELD(UseAutomaticVectors);
    KW_FIELD(UseOneFont);
    KW_FIELD(UnitsBold);
    KW_FIELD(UnitsItalic);
    KW_FIELD(QuoteBold);
    KW_FIELD(QuoteItalic);
    KW_FIELD(redTicks);
    KW_FIELD(UnitsFont);
    KW_FIELD(QuoteFont);
    KW_FIELD(FunctionFont);
    KW_FIELD(VectorFont);
    KW_FIELD(GreekColor);
    KW_FIELD(VariableColor);
    KW_FIELD(FunctionColor);
    KW_FIELD(UnitColor);
    KW_FIELD(QuoteColor);
    KW_FIELD(VectorColor);
    KW_FIELD(UnitsList);
    KW_FIELD(MacroList);
    KW_FIELD(ShrinkNonAlgebraicFractions);
    KW_FIELD(ExpandSubtract);
    KW_FIELD(NegativeNumberStyle);
    KW_FIELD(MatrixVerticalSpacing);
    KW_FIELD(MatrixHorizontalSpacing);
    KW_FIELD(MatrixAlign);
    KW_FIELD(UseWordFont);
    KW_FIELD(useStandardFont);
    KW_FIELD(useStandardFontSize);
    KW_FIELD(forceEquationsToStandard);
    KW_FIELD(UseWingdings);
    KW_FIELD(WipeBackground);
    KW_FIELD(VerticalAlignStyle);
    KW_FIELD(AlignEquals);
    KW_FIELD(ArrowHeadStyle);
    KW_FIELD(minimalEntry);
    KW_FIELD(useMacros);
    KW_FIELD(spacedOperators);
    KW_FIELD(scientificE);
    KW_FIELD(backslashSubscript);
    KW_FIELD(subscriptPass);
    KW_FIELD(detectMatrices);
    KW_FIELD(quotedText);
    KW_FIELD(plusMinus);
    KW_FIELD(letterODegree);
    KW_FIELD(backtickDegree);
    KW_FIELD(tabMark);
    KW_FIELD(longDivision);
    KW_FIELD(arcOver);
    KW_FIELD(permComb);
    KW_FIELD(rebuildTables);
    KW_FIELD(binomialForm);
    KW_FIELD(plainMixedNumbers);
    KW_FIELD(logicAnd);
    KW_FIELD(logicOr);
    KW_FIELD(logicImplies);
    KW_FIELD(logicIff);
    KW_FIELD(logicNot);
    KW_FIELD(logicNor);
    KW_FIELD(logicQed);
    KW_FIELD(relationList);
    KW_FIELD(symbolList);
    KW_FIELD(degreeList);
    KW_FIELD(circledList);
    KW_FIELD(markList);
    KW_FIELD(numberSetList);
    KW_FIELD(extraSymbolList);
    KW_FIELD(greekList);
    KW_FIELD(functionList);
    KW_FIELD(inverseFunctionList);
    KW_FIELD(shortcutList);
    KW_FIELD(bigOperatorList);
    KW_FIELD(accentList);
    KW_FIELD(optionSet);
    KW_FIELD(scale);
    KW_FIELD(hashToken);
    KW_FIELD(ThickVinculum);
#undef KW_FIELD
    return m;
}

// "name: a != b" for every field that differs, empty when the two agree.
inline QStringList differences(const KwEOptionsFields &a, const KwEOptionsFields &b)
{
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
