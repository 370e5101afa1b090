#pragma once

#include "foundation/pen/kwpen.h"
#include "foundation/record/kwfilebase.h"

#include <QtCore/QChar>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVector>
#include <QtGui/QColor>
#include <QtGui/QFont>

#include <type_traits>

class KwFileVersion;
class KwRecord;
class QDataStream;

// The fields of the equation options, one row each. This one list declares the member
// and its accessors (KwEOptionsFields), and gives the record and stream key and order,
// the settings key, fallback and range, and the value each option set presets
// (kweoptionrows.cpp builds the rows from it). A new option is one row here.
//
//   ROW(type, getter, Name, initial, key, since, setting, preset)
//
// - type, getter, Name: the member m_<getter> of that type, read by getter() and written
//   by setName(); initial: its value before any option set is applied, in braces.
// - key: the record key (of a field no form keeps, the name tests report it by); the
//   stream block and the record text hold the values in the order of the rows.
// - since: the version of the stream block "KwEOptions" that added the value to the
//   record text and the block (5 the oldest tagged one); 0: in neither. A value stored
//   from now on raises streamVersion and takes the new version, and its row goes after
//   every stored row: an older block is read as a prefix of a newer one.
// A test (equation/eoptionrows) names a row whose value does not come back from a form,
// whose key is given twice, whose since breaks the order, or whose preset or fallback
// does not fit the field.
// - setting: how the settings group holds it (KwSetting: fallback, range, a key of its
//   own), or noSetting.
// - preset: what setDefaults(set) gives it: every(value) for every set, bySet(set 0 ..
//   set 6) with keep where a set leaves the field as it was, every(value).bySet(...)
//   where some sets differ from the rest, or keep for a field no set touches.
//
// LETTERS(initial, since) stands for Letters[0..25] (settings "Letters_A" .. "Letters_Z").
// The columns after initial are read only by kweoptionrows.cpp, where the names they use
// (times, black, the list texts) are defined.
#define KW_EOPTION_FIELDS(ROW, LETTERS) \
    ROW(QChar, decimalPoint, DecimalPoint, {}, "decimalPoint", 0, noSetting, keep) \
    ROW(QChar, listSeparator, ListSeparator, {}, "listSeparator", 0, noSetting, keep) \
    ROW(int, lowerCase, LowerCase, {}, "LowerCase", 5, held().range(0, 2), bySet(1, 0, 0, 0, 0, 0, 0)) \
    ROW(int, displayVect, DisplayVect, {}, "DisplayVect", 5, held().range(0, 3), bySet(3, 0, 0, 0, 0, 0, 0)) \
    ROW(int, doubleCaps, DoubleCaps, {}, "DoubleCaps", 5, held().range(0, 3), bySet(1, 1, 0, 0, 0, 0, 0)) \
    ROW(int, tabWidth, TabWidth, {}, "TabWidth", 5, KwSetting(80).range(0, 80), every(80)) \
    ROW(int, verticalSpacing, VerticalSpacing, {}, "VerticalSpacing", 5, KwSetting(1000).range(0, 5000), every(1000)) \
    ROW(bool, raiseDecimal, RaiseDecimal, {}, "RaiseDecimal", 5, KwSetting(false), every(false)) \
    ROW(bool, refreshToggle, RefreshToggle, {}, "refreshToggle", 0, noSetting, keep) \
    ROW(bool, detectColumnVectors, DetectColumnVectors, {}, "DetectColumnVectors", 5, held(), bySet(on, on, off, off, off, off, off)) \
    ROW(bool, functionsItalic, FunctionsItalic, {}, "FunctionsItalic", 5, KwSetting(false), every(false)) \
    ROW(bool, functionsBold, FunctionsBold, {}, "FunctionsBold", 5, KwSetting(false), every(false)) \
    ROW(bool, variablesItalic, VariablesItalic, {}, "VariablesItalic", 5, KwSetting(true), every(true)) \
    ROW(bool, variablesBold, VariablesBold, {}, "VariablesBold", 5, KwSetting(false), every(false)) \
    ROW(bool, greekItalic, GreekItalic, {}, "GreekItalic", 5, KwSetting(false), every(false)) \
    ROW(bool, greekBold, GreekBold, {}, "GreekBold", 5, KwSetting(false), every(false)) \
    LETTERS({}, 5) \
    ROW(QFont, font, Font, {}, "Font", 5, KwSetting(QFont(times, 12)), every(QFont(times, 12)).bySet(keep, keep, keep, arial10, arial10, arial10, arial10)) \
    ROW(QColor, fontColor, FontColor, {}, "FontColor", 0, KwSetting(black), every(black)) \
    ROW(bool, usePhiVariant, UsePhiVariant, {}, "UsePhiVariant", 5, KwSetting(false), every(false)) \
    ROW(bool, useSigmaVariant, UseSigmaVariant, {}, "UseSigmaVariant", 5, KwSetting(false), every(false)) \
    ROW(bool, useThetaVariant, UseThetaVariant, {}, "UseThetaVariant", 5, KwSetting(false), every(false)) \
    ROW(bool, useUpsilonVariant, UseUpsilonVariant, {}, "UseUpsilonVariant", 5, KwSetting(false), every(false)) \
    ROW(bool, usePiVariant, UsePiVariant, {}, "UsePiVariant", 0, KwSetting(false), keep) \
    ROW(double, powerRaise, PowerRaise, {}, "PowerRaise", 5, KwSetting(0.6).range(0.0, 1.0), every(0.6)) \
    ROW(int, fractionGap, FractionGap, {}, "FractionGap", 5, KwSetting(3).range(0, 5), every(0)) \
    ROW(int, sqrtGap, SqrtGap, {}, "SqrtGap", 5, KwSetting(6).range(0, 10), every(6)) \
    ROW(int, sqrtThickness1, SqrtThickness1, {}, "SqrtThickness1", 5, KwSetting(30).range(0, 150), every(30)) \
    ROW(int, sqrtThickness2, SqrtThickness2, {}, "SqrtThickness2", 5, KwSetting(90).range(0, 300), every(90)) \
    ROW(int, multiplyStyle, MultiplyStyle, {}, "MultiplyStyle", 5, KwSetting(0).range(0, 2), every(0)) /* 0 U+00D7, 1 U+00B7, 2 '*' */ \
    ROW(int, fracLevelMax, FracLevelMax, {}, "FracLevelMax", 5, KwSetting(4).range(0, 10), every(4)) \
    ROW(int, powerLevelMax, PowerLevelMax, {}, "PowerLevelMax", 5, KwSetting(2).range(0, 10), every(2)) \
    ROW(double, fracLevelRatio, FracLevelRatio, {}, "FracLevelRatio", 5, KwSetting(0.3).range(0.0, 1.0), every(0.3)) \
    ROW(double, powerLevelRatio, PowerLevelRatio, {}, "PowerLevelRatio", 5, KwSetting(0.3).range(0.0, 1.0), every(0.3)) \
    ROW(int, vectorArrowSize, VectorArrowSize, {5}, "VectorArrowSize", 5, KwSetting(5).range(0, 50), keep) \
    ROW(KwPen, generalPen, GeneralPen, {}, "GeneralPen", 5, KwSetting(settingsPen()), every(presetPen())) \
    ROW(int, integralStyle, IntegralStyle, {}, "IntegralStyle", 5, KwSetting(0).range(0, 1), every(0)) /* limits: 0 at the side, 1 above and below */ \
    ROW(bool, useRododevizEntry, UseRododevizEntry, {}, "UseRododevizEntry", 5, KwSetting(true), bySet(on, on, on, on, on, off, off)) \
    ROW(bool, useIndicatedVectors, UseIndicatedVectors, {}, "UseIndicatedVectors", 5, held(), bySet(on, on, off, off, off, off, off)) \
    ROW(bool, useAutomaticVectors, UseAutomaticVectors, {}, "UseAutomaticVectors", 5, held(), bySet(on, on, off, off, off, off, off)) \
    ROW(bool, useOneFont, UseOneFont, {}, "UseOneFont", 5, held(), bySet(on, off, off, on, on, on, on)) \
    ROW(bool, unitsBold, UnitsBold, {}, "UnitsBold", 5, KwSetting(false), every(true)) \
    ROW(bool, unitsItalic, UnitsItalic, {}, "UnitsItalic", 5, KwSetting(false), every(true)) \
    ROW(bool, quoteBold, QuoteBold, {}, "QuoteBold", 5, KwSetting(false), every(false)) \
    ROW(bool, quoteItalic, QuoteItalic, {}, "QuoteItalic", 5, KwSetting(false), every(true)) \
    ROW(bool, redTicks, RedTicks, {}, "redTicks", 0, KwSetting(false), every(false)) \
    ROW(QString, unitsFont, UnitsFont, {}, "UnitsFont", 5, KwSetting(times), every(times)) \
    ROW(QString, quoteFont, QuoteFont, {}, "QuoteFont", 5, KwSetting(times), every(times)) \
    ROW(QString, functionFont, FunctionFont, {}, "FunctionFont", 5, KwSetting(times), every(times)) \
    ROW(QString, vectorFont, VectorFont, {}, "VectorFont", 5, KwSetting(times), every(times)) \
    ROW(QColor, greekColor, GreekColor, {}, "GreekColor", 5, KwSetting(black), every(black)) \
    ROW(QColor, variableColor, VariableColor, {}, "VariableColor", 5, KwSetting(black), every(black)) \
    ROW(QColor, functionColor, FunctionColor, {}, "FunctionColor", 5, KwSetting(black), every(black)) \
    ROW(QColor, unitColor, UnitColor, {}, "UnitColor", 5, KwSetting(black), every(black)) \
    ROW(QColor, quoteColor, QuoteColor, {}, "QuoteColor", 5, KwSetting(black), every(black)) \
    ROW(QColor, vectorColor, VectorColor, {}, "VectorColor", 5, KwSetting(black), every(black)) \
    ROW(QString, unitsList, UnitsList, {}, "UnitsList", 5, held(), bySet(unitWords, unitWords, "", "", "", "", "")) /* unit words separated by ',' */ \
    ROW(QString, macroList, MacroList, {}, "MacroList", 5, held(), bySet(macros0, macros1, "", "", "", "", "")) /* name and expansion alternating, separated by '%' */ \
    ROW(bool, shrinkNonAlgebraicFractions, ShrinkNonAlgebraicFractions, {}, "ShrinkNonAlgebraicFractions", 5, held(), every(true).bySet(on, on, on, off, off, off, off)) \
    ROW(bool, expandSubtract, ExpandSubtract, {}, "ExpandSubtract", 5, KwSetting(true), every(true)) \
    ROW(int, negativeNumberStyle, NegativeNumberStyle, {}, "NegativeNumberStyle", 5, KwSetting(0).range(0, 2), every(0).bySet(0, 0, 0, 0, 1, 0, 0)) /* 0 as typed, 1 dash U+2013, 2 raised '-' */ \
    /* Same fallback and range as the column gap, so the default row gap of 500 survives a save and load. */ \
    ROW(int, matrixVerticalSpacing, MatrixVerticalSpacing, {}, "MatrixVerticalSpacing", 5, KwSetting(500).range(0, 1000), every(500)) /* hundredths of a millimetre */ \
    ROW(int, matrixHorizontalSpacing, MatrixHorizontalSpacing, {}, "MatrixHorizontalSpacing", 5, KwSetting(500).range(0, 1000), every(500)) \
    ROW(int, matrixAlign, MatrixAlign, {}, "MatrixAlign", 5, KwSetting(1).range(0, 2), every(1)) /* 0 left, 1 centre, 2 right */ \
    /* Kept only for stored files, nothing reads it; the record keeps the key older records carry. */ \
    ROW(bool, useWordFont, UseWordFont, {}, "UseWordFontDEP", 5, KwSetting(false).named("UseWordFont"), every(false)) \
    ROW(int, boxGap, BoxGap, {}, "BoxGap", 5, KwSetting(5).range(0, 8), every(5)) \
    ROW(int, permCombStyle, PermCombStyle, {}, "PermCombStyle", 5, KwSetting(2).range(0, 2), every(2)) \
    ROW(bool, useWingdings, UseWingdings, {}, "UseWingdings", 5, held(), bySet(on, on, off, off, off, off, off)) \
    ROW(int, verticalAlignStyle, VerticalAlignStyle, {}, "VerticalAlignStyle", 5, KwSetting(0).range(0, 1), keep) \
    ROW(bool, wipeBackground, WipeBackground, {}, "WipeBackground", 5, held(), bySet(off, keep, on, off, off, off, on)) \
    ROW(bool, alignEquals, AlignEquals, {}, "AlignEquals", 5, KwSetting(true), bySet(off, on, on, on, off, off, off)) \
    ROW(int, arrowHeadStyle, ArrowHeadStyle, {}, "ArrowHeadStyle", 5, KwSetting(0).range(0, 1), every(0)) /* 0 filled triangle, 1 two open strokes */ \
    ROW(bool, useStandardFont, UseStandardFont, {}, "useStandardFont", 6, KwSetting(false), keep) \
    ROW(bool, useStandardFontSize, UseStandardFontSize, {}, "useStandardFontSize", 6, KwSetting(false), keep) \
    /* Decimal character codes of the logic symbols. */ \
    ROW(QString, logicAnd, LogicAnd, {}, "logicAnd", 8, KwSetting("8226"), keep) \
    ROW(QString, logicOr, LogicOr, {}, "logicOr", 8, KwSetting("8744"), keep) \
    ROW(QString, logicImplies, LogicImplies, {}, "logicImplies", 8, KwSetting("8835"), keep) \
    ROW(QString, logicNot, LogicNot, {}, "logicNot", 8, KwSetting("126"), keep) \
    ROW(QString, logicQed, LogicQed, {}, "logicQed", 8, KwSetting("8756"), keep) \
    ROW(QString, logicIff, LogicIff, {}, "logicIff", 8, KwSetting("8801"), keep) \
    ROW(QString, logicNor, LogicNor, {}, "logicNor", 8, KwSetting("8711"), keep) \
    ROW(bool, forceEquationsToStandard, ForceEquationsToStandard, {}, "forceEquationsToStandard", 9, KwSetting(true), keep) \
    /* What no form stores: the entry switches and vocabulary of each option set. */ \
    ROW(bool, minimalEntry, MinimalEntry, {}, "minimalEntry", 0, noSetting, every(false).bySet(off, off, off, off, on, off, off)) \
    ROW(bool, useMacros, UseMacros, {}, "useMacros", 0, noSetting, bySet(on, on, off, off, off, off, off)) \
    ROW(bool, spacedOperators, SpacedOperators, {}, "spacedOperators", 0, noSetting, bySet(on, on, on, on, off, on, on)) \
    ROW(bool, scientificE, ScientificE, {}, "scientificE", 0, noSetting, bySet(on, on, on, on, off, on, on)) \
    ROW(bool, backslashSubscript, BackslashSubscript, {}, "backslashSubscript", 0, noSetting, bySet(on, on, off, off, off, on, off)) \
    ROW(bool, subscriptPass, SubscriptPass, {}, "subscriptPass", 0, noSetting, bySet(off, off, off, off, off, on, off)) \
    ROW(bool, detectMatrices, DetectMatrices, {}, "detectMatrices", 0, noSetting, bySet(on, on, off, off, off, off, off)) \
    ROW(bool, quotedText, QuotedText, {}, "quotedText", 0, noSetting, bySet(on, on, off, off, off, off, off)) \
    ROW(bool, plusMinus, PlusMinus, {}, "plusMinus", 0, noSetting, bySet(on, on, on, on, off, on, on)) \
    ROW(bool, letterODegree, LetterODegree, {}, "letterODegree", 0, noSetting, every(false)) \
    ROW(bool, backtickDegree, BacktickDegree, {}, "backtickDegree", 0, noSetting, every(true).bySet(on, on, on, off, on, off, off)) \
    ROW(bool, tabMark, TabMark, {}, "tabMark", 0, noSetting, every(true).bySet(on, on, on, off, off, off, off)) \
    ROW(bool, longDivision, LongDivision, {}, "longDivision", 0, noSetting, bySet(on, off, off, off, off, off, off)) \
    ROW(bool, arcOver, ArcOver, {}, "arcOver", 0, noSetting, bySet(on, off, off, off, off, off, off)) \
    ROW(bool, permComb, PermComb, {}, "permComb", 0, noSetting, bySet(on, off, off, off, off, off, off)) \
    ROW(bool, rebuildTables, RebuildTables, {}, "rebuildTables", 0, noSetting, bySet(on, on, off, off, off, off, off)) \
    ROW(bool, binomialForm, BinomialForm, {}, "binomialForm", 0, noSetting, bySet(on, keep, keep, keep, keep, keep, keep)) \
    ROW(bool, plainMixedNumbers, PlainMixedNumbers, {}, "plainMixedNumbers", 0, noSetting, every(false)) \
    /* Vocabulary: pair lists hold key and value alternating, separated by ',' (a value of */ \
    /* decimal digits is a character code); word lists hold keys only. Sets 1 to 6 keep the */ \
    /* number sets, extra symbols, circled numbers and marks of the set before. */ \
    ROW(QString, relationList, RelationList, {}, "relationList", 0, noSetting, bySet(relations0, relations1, relations2, relations3, "", relations5, relations6)) \
    ROW(QString, symbolList, SymbolList, {}, "symbolList", 0, noSetting, bySet(symbols0, symbols1, symbols2, "+-,177", "", "tri,8710,+-,177", symbols6)) \
    ROW(QString, degreeList, DegreeList, {}, "degreeList", 0, noSetting, bySet("`,176,o,8728", symbolDegree, symbolDegree, symbolDegree, "", "", "")) /* the backquote gives the degree sign, "o" the ring operator */ \
    ROW(QString, circledList, CircledList, {}, "circledList", 0, noSetting, bySet(circled0, keep, keep, keep, keep, keep, keep)) \
    ROW(QString, markList, MarkList, {}, "markList", 0, noSetting, bySet("ck,10003,tk,10003,cr,10007", keep, keep, keep, keep, keep, keep)) \
    ROW(QString, numberSetList, NumberSetList, {}, "numberSetList", 0, noSetting, bySet("CC,8450,ZZ,8484,RR,8477,QQ,8474,NN,8469", keep, keep, keep, keep, keep, keep)) \
    ROW(QString, extraSymbolList, ExtraSymbolList, {}, "extraSymbolList", 0, noSetting, bySet("el,8467,-+,8723", keep, keep, keep, keep, keep, keep)) \
    ROW(QString, greekList, GreekList, {}, "greekList", 0, noSetting, bySet(unicodeGreek, symbolGreek, symbolGreek, "pi,960,th,952", "pi,960", "pi,960,th,952,ph,966", unicodeGreek)) \
    ROW(QString, functionList, FunctionList, {}, "functionList", 0, noSetting, bySet(functions0, functions1, functions2, functions3, "", functions5, functions6)) \
    ROW(QString, inverseFunctionList, InverseFunctionList, {}, "inverseFunctionList", 0, noSetting, bySet(inverseFunctions, inverseFunctions, inverseFunctions, inverseFunctions, "", inverseFunctions, inverseFunctions)) \
    ROW(QString, shortcutList, ShortcutList, {}, "shortcutList", 0, noSetting, bySet(shortcuts0, shortcuts1, powerShortcuts, powerShortcuts, "", powerShortcuts, powerShortcuts)) \
    ROW(QString, bigOperatorList, BigOperatorList, {}, "bigOperatorList", 0, noSetting, bySet("int,sigma,sum,product,lim,box,so,@", "int,sigma,sum,product,lim,box,so", "", "int", "", "int,@", "")) \
    ROW(QString, accentList, AccentList, {}, "accentList", 0, noSetting, bySet(accents, accents, accents, "", "", "", accents)) \
    ROW(int, optionSet, OptionSet, {}, "optionSet", 0, noSetting, keep) /* set by setDefaults to the set it applies */ \
    ROW(double, scale, Scale, {}, "scale", 0, noSetting, every(1.0)) \
    ROW(bool, hashToken, HashToken, {}, "hashToken", 0, noSetting, every(false)) \
    ROW(bool, thickVinculum, ThickVinculum, {}, "ThickVinculum", 0, KwSetting(false), every(false)) /* token pens twice as thick */

// The value type an accessor of the options takes and gives: scalars by value, the rest
// by const reference.
template <class T>
using KwEOptionArg = std::conditional_t<std::is_scalar_v<T> || std::is_same_v<T, QChar>, T, const T &>;

struct KwEOptionRow;
namespace KwEOptionRows {
const QVector<KwEOptionRow> &rows();
}

// Every field of the equation options, declared with its accessors by its row in
// KW_EOPTION_FIELDS (LowerCase: lowerCase() and setLowerCase()). They live in their own
// class so that copying options copies every field in one step while the record name of
// KwFileBase stays out of the copy; the rows (kweoptionrows.h) point at the members.
class KwEOptionsFields
{
public:
#define KW_EOPTION_ACCESSORS(type, getter, Name, initial, ...) \
    KwEOptionArg<type> getter() const { return m_##getter; } \
    void set##Name(KwEOptionArg<type> value) { m_##getter = value; }
#define KW_EOPTION_NO_ACCESSORS(...)
    KW_EOPTION_FIELDS(KW_EOPTION_ACCESSORS, KW_EOPTION_NO_ACCESSORS)
#undef KW_EOPTION_ACCESSORS
#undef KW_EOPTION_NO_ACCESSORS

    // 0 = 'A' .. 25 = 'Z': letters taken as vectors when LowerCase is 2.
    bool letters(int index) const { return m_letters[index]; }
    void setLetters(int index, bool on) { m_letters[index] = on; }

private:
    friend class KwEOptions;
    friend const QVector<KwEOptionRow> &KwEOptionRows::rows();

#define KW_EOPTION_MEMBER(type, getter, Name, initial, ...) type m_##getter initial;
#define KW_EOPTION_LETTER_MEMBERS(initial, since) bool m_letters[26] initial;
    KW_EOPTION_FIELDS(KW_EOPTION_MEMBER, KW_EOPTION_LETTER_MEMBERS)
#undef KW_EOPTION_MEMBER
#undef KW_EOPTION_LETTER_MEMBERS
};

// Styles and steers the equation engine. Built from one of seven option sets:
// 0 ordinary equations, 1 and 2 Symbol-font codes, 3 compact, 4 plain text for axes,
// 5 function entry for graphs, 6 statistics formulas.
class KwEOptions : public KwFileBase, public KwEOptionsFields
{
public:
    // Set 0 with the record name "KwEOptions".
    KwEOptions();
    // The given set; the record name stays empty.
    explicit KwEOptions(int set);
    // Copies every field but not the record name.
    KwEOptions(const KwEOptions &other);
    KwEOptions &operator=(const KwEOptions &other);
    ~KwEOptions() override;
    // Every field the same bytes (texts, fonts and pens the same shared data): options
    // an assignment would leave as they are. False may still mean equal values.
    bool holdsSameFields(const KwEOptions &other) const;

    void exchangeValues(KwRecord &record, int mode) override;
    virtual void setFontAndColor(const QFont &font, const QColor &color);
    virtual QFont baseFont() const;
    // Multiplies the base font's point size and resets the base colour to black.
    virtual void scaleFont(double factor);
    // Stream block "KwEOptions" (versions 5 to 9); only from a current-format file.
    // On failure the options keep the values they had before the call.
    virtual bool readTagged(QDataStream &stream, const KwFileVersion &fileVersion);
    // The older raw layout; only from a file of the older format. On failure the
    // options keep the values they had before the call.
    virtual bool readLegacy(QDataStream &stream, const KwFileVersion &fileVersion);
    // values as the record text holds them: what a stream block read holds beyond that
    // text is let go, so that the options come back the same from every form.
    static KwEOptionsFields valuesThroughRecord(const KwEOptionsFields &values);

    void setDefaults(int set);
    // True when an unchanged text needs no new parse under the other options.
    bool isEquivalent(const KwEOptions &other) const;
    // "_and,<code>,_or,<code>,..." for the logic symbols.
    QString logicNames() const;
    // MacroList split at every '%', empty parts included.
    QStringList macroParts() const;

    void loadSettings(const QString &group);
    void saveSettings(const QString &group) const;

    static constexpr int streamVersion = 9;
};

QDataStream &writeEOptions(QDataStream &stream, const KwEOptions &options);
// Tries the tagged block, then the raw layout; reports nothing.
QDataStream &readFileBaseObject(QDataStream &stream, KwEOptions &options,
                                const KwFileVersion &fileVersion);

inline QDataStream &operator<<(QDataStream &stream, const KwEOptions &options)
{
    return writeEOptions(stream, options);
}

// The block of a current-format stream.
QDataStream &operator>>(QDataStream &stream, KwEOptions &options);
