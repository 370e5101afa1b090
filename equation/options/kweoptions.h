#pragma once

#include "foundation/pen/kwpen.h"
#include "foundation/record/kwfilebase.h"

#include <QtCore/QChar>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QColor>
#include <QtGui/QFont>

class KwFileVersion;
class KwRecord;
class QDataStream;

// Every field of the equation options, behind accessors named after the record and
// settings keys (LowerCase: lowerCase() and setLowerCase()). They live in their own class
// so that copying options copies every field in one step while the record name of
// KwFileBase stays out of the copy; the storage tables of KwEOptions point at the members.
class KwEOptionsFields
{
public:
    QChar decimalPoint() const { return m_decimalPoint; }
    void setDecimalPoint(QChar value) { m_decimalPoint = value; }
    QChar listSeparator() const { return m_listSeparator; }
    void setListSeparator(QChar value) { m_listSeparator = value; }
    int lowerCase() const { return m_lowerCase; }
    void setLowerCase(int value) { m_lowerCase = value; }
    int displayVect() const { return m_displayVect; }
    void setDisplayVect(int value) { m_displayVect = value; }
    int doubleCaps() const { return m_doubleCaps; }
    void setDoubleCaps(int value) { m_doubleCaps = value; }
    int tabWidth() const { return m_tabWidth; }
    void setTabWidth(int value) { m_tabWidth = value; }
    int verticalSpacing() const { return m_verticalSpacing; }
    void setVerticalSpacing(int value) { m_verticalSpacing = value; }
    bool raiseDecimal() const { return m_raiseDecimal; }
    void setRaiseDecimal(bool value) { m_raiseDecimal = value; }
    bool refreshToggle() const { return m_refreshToggle; }
    void setRefreshToggle(bool value) { m_refreshToggle = value; }
    bool detectColumnVectors() const { return m_detectColumnVectors; }
    void setDetectColumnVectors(bool value) { m_detectColumnVectors = value; }
    bool functionsItalic() const { return m_functionsItalic; }
    void setFunctionsItalic(bool value) { m_functionsItalic = value; }
    bool functionsBold() const { return m_functionsBold; }
    void setFunctionsBold(bool value) { m_functionsBold = value; }
    bool variablesItalic() const { return m_variablesItalic; }
    void setVariablesItalic(bool value) { m_variablesItalic = value; }
    bool variablesBold() const { return m_variablesBold; }
    void setVariablesBold(bool value) { m_variablesBold = value; }
    bool greekItalic() const { return m_greekItalic; }
    void setGreekItalic(bool value) { m_greekItalic = value; }
    bool greekBold() const { return m_greekBold; }
    void setGreekBold(bool value) { m_greekBold = value; }
    bool letters(int index) const { return m_letters[index]; }
    void setLetters(int index, bool on) { m_letters[index] = on; }
    const QFont &font() const { return m_font; }
    void setFont(const QFont &value) { m_font = value; }
    const QColor &fontColor() const { return m_fontColor; }
    void setFontColor(const QColor &value) { m_fontColor = value; }
    bool usePhiVariant() const { return m_usePhiVariant; }
    void setUsePhiVariant(bool value) { m_usePhiVariant = value; }
    bool useSigmaVariant() const { return m_useSigmaVariant; }
    void setUseSigmaVariant(bool value) { m_useSigmaVariant = value; }
    bool useThetaVariant() const { return m_useThetaVariant; }
    void setUseThetaVariant(bool value) { m_useThetaVariant = value; }
    bool useUpsilonVariant() const { return m_useUpsilonVariant; }
    void setUseUpsilonVariant(bool value) { m_useUpsilonVariant = value; }
    bool usePiVariant() const { return m_usePiVariant; }
    void setUsePiVariant(bool value) { m_usePiVariant = value; }
    double powerRaise() const { return m_powerRaise; }
    void setPowerRaise(double value) { m_powerRaise = value; }
    int fractionGap() const { return m_fractionGap; }
    void setFractionGap(int value) { m_fractionGap = value; }
    int sqrtGap() const { return m_sqrtGap; }
    void setSqrtGap(int value) { m_sqrtGap = value; }
    int boxGap() const { return m_boxGap; }
    void setBoxGap(int value) { m_boxGap = value; }
    int sqrtThickness1() const { return m_sqrtThickness1; }
    void setSqrtThickness1(int value) { m_sqrtThickness1 = value; }
    int sqrtThickness2() const { return m_sqrtThickness2; }
    void setSqrtThickness2(int value) { m_sqrtThickness2 = value; }
    int multiplyStyle() const { return m_multiplyStyle; }
    void setMultiplyStyle(int value) { m_multiplyStyle = value; }
    int fracLevelMax() const { return m_fracLevelMax; }
    void setFracLevelMax(int value) { m_fracLevelMax = value; }
    int powerLevelMax() const { return m_powerLevelMax; }
    void setPowerLevelMax(int value) { m_powerLevelMax = value; }
    double fracLevelRatio() const { return m_fracLevelRatio; }
    void setFracLevelRatio(double value) { m_fracLevelRatio = value; }
    double powerLevelRatio() const { return m_powerLevelRatio; }
    void setPowerLevelRatio(double value) { m_powerLevelRatio = value; }
    int vectorArrowSize() const { return m_vectorArrowSize; }
    void setVectorArrowSize(int value) { m_vectorArrowSize = value; }
    const KwPen &generalPen() const { return m_generalPen; }
    void setGeneralPen(const KwPen &value) { m_generalPen = value; }
    int integralStyle() const { return m_integralStyle; }
    void setIntegralStyle(int value) { m_integralStyle = value; }
    int permCombStyle() const { return m_permCombStyle; }
    void setPermCombStyle(int value) { m_permCombStyle = value; }
    bool useRododevizEntry() const { return m_useRododevizEntry; }
    void setUseRododevizEntry(bool value) { m_useRododevizEntry = value; }
    bool useIndicatedVectors() const { return m_useIndicatedVectors; }
    void setUseIndicatedVectors(bool value) { m_useIndicatedVectors = value; }
    bool useAutomaticVectors() const { return m_useAutomaticVectors; }
    void setUseAutomaticVectors(bool value) { m_useAutomaticVectors = value; }
    bool useOneFont() const { return m_useOneFont; }
    void setUseOneFont(bool value) { m_useOneFont = value; }
    bool unitsBold() const { return m_unitsBold; }
    void setUnitsBold(bool value) { m_unitsBold = value; }
    bool unitsItalic() const { return m_unitsItalic; }
    void setUnitsItalic(bool value) { m_unitsItalic = value; }
    bool quoteBold() const { return m_quoteBold; }
    void setQuoteBold(bool value) { m_quoteBold = value; }
    bool quoteItalic() const { return m_quoteItalic; }
    void setQuoteItalic(bool value) { m_quoteItalic = value; }
    bool redTicks() const { return m_redTicks; }
    void setRedTicks(bool value) { m_redTicks = value; }
    const QString &unitsFont() const { return m_unitsFont; }
    void setUnitsFont(const QString &value) { m_unitsFont = value; }
    const QString &quoteFont() const { return m_quoteFont; }
    void setQuoteFont(const QString &value) { m_quoteFont = value; }
    const QString &functionFont() const { return m_functionFont; }
    void setFunctionFont(const QString &value) { m_functionFont = value; }
    const QString &vectorFont() const { return m_vectorFont; }
    void setVectorFont(const QString &value) { m_vectorFont = value; }
    const QColor &greekColor() const { return m_greekColor; }
    void setGreekColor(const QColor &value) { m_greekColor = value; }
    const QColor &variableColor() const { return m_variableColor; }
    void setVariableColor(const QColor &value) { m_variableColor = value; }
    const QColor &functionColor() const { return m_functionColor; }
    void setFunctionColor(const QColor &value) { m_functionColor = value; }
    const QColor &unitColor() const { return m_unitColor; }
    void setUnitColor(const QColor &value) { m_unitColor = value; }
    const QColor &quoteColor() const { return m_quoteColor; }
    void setQuoteColor(const QColor &value) { m_quoteColor = value; }
    const QColor &vectorColor() const { return m_vectorColor; }
    void setVectorColor(const QColor &value) { m_vectorColor = value; }
    const QString &unitsList() const { return m_unitsList; }
    void setUnitsList(const QString &value) { m_unitsList = value; }
    const QString &macroList() const { return m_macroList; }
    void setMacroList(const QString &value) { m_macroList = value; }
    bool shrinkNonAlgebraicFractions() const { return m_shrinkNonAlgebraicFractions; }
    void setShrinkNonAlgebraicFractions(bool value) { m_shrinkNonAlgebraicFractions = value; }
    bool expandSubtract() const { return m_expandSubtract; }
    void setExpandSubtract(bool value) { m_expandSubtract = value; }
    int negativeNumberStyle() const { return m_negativeNumberStyle; }
    void setNegativeNumberStyle(int value) { m_negativeNumberStyle = value; }
    int matrixVerticalSpacing() const { return m_matrixVerticalSpacing; }
    void setMatrixVerticalSpacing(int value) { m_matrixVerticalSpacing = value; }
    int matrixHorizontalSpacing() const { return m_matrixHorizontalSpacing; }
    void setMatrixHorizontalSpacing(int value) { m_matrixHorizontalSpacing = value; }
    int matrixAlign() const { return m_matrixAlign; }
    void setMatrixAlign(int value) { m_matrixAlign = value; }
    bool useWordFont() const { return m_useWordFont; }
    void setUseWordFont(bool value) { m_useWordFont = value; }
    bool useStandardFont() const { return m_useStandardFont; }
    void setUseStandardFont(bool value) { m_useStandardFont = value; }
    bool useStandardFontSize() const { return m_useStandardFontSize; }
    void setUseStandardFontSize(bool value) { m_useStandardFontSize = value; }
    bool forceEquationsToStandard() const { return m_forceEquationsToStandard; }
    void setForceEquationsToStandard(bool value) { m_forceEquationsToStandard = value; }
    bool useWingdings() const { return m_useWingdings; }
    void setUseWingdings(bool value) { m_useWingdings = value; }
    bool wipeBackground() const { return m_wipeBackground; }
    void setWipeBackground(bool value) { m_wipeBackground = value; }
    int verticalAlignStyle() const { return m_verticalAlignStyle; }
    void setVerticalAlignStyle(int value) { m_verticalAlignStyle = value; }
    bool alignEquals() const { return m_alignEquals; }
    void setAlignEquals(bool value) { m_alignEquals = value; }
    int arrowHeadStyle() const { return m_arrowHeadStyle; }
    void setArrowHeadStyle(int value) { m_arrowHeadStyle = value; }
    bool minimalEntry() const { return m_minimalEntry; }
    void setMinimalEntry(bool value) { m_minimalEntry = value; }
    bool useMacros() const { return m_useMacros; }
    void setUseMacros(bool value) { m_useMacros = value; }
    bool spacedOperators() const { return m_spacedOperators; }
    void setSpacedOperators(bool value) { m_spacedOperators = value; }
    bool scientificE() const { return m_scientificE; }
    void setScientificE(bool value) { m_scientificE = value; }
    bool backslashSubscript() const { return m_backslashSubscript; }
    void setBackslashSubscript(bool value) { m_backslashSubscript = value; }
    bool subscriptPass() const { return m_subscriptPass; }
    void setSubscriptPass(bool value) { m_subscriptPass = value; }
    bool detectMatrices() const { return m_detectMatrices; }
    void setDetectMatrices(bool value) { m_detectMatrices = value; }
    bool quotedText() const { return m_quotedText; }
    void setQuotedText(bool value) { m_quotedText = value; }
    bool plusMinus() const { return m_plusMinus; }
    void setPlusMinus(bool value) { m_plusMinus = value; }
    bool letterODegree() const { return m_letterODegree; }
    void setLetterODegree(bool value) { m_letterODegree = value; }
    bool backtickDegree() const { return m_backtickDegree; }
    void setBacktickDegree(bool value) { m_backtickDegree = value; }
    bool tabMark() const { return m_tabMark; }
    void setTabMark(bool value) { m_tabMark = value; }
    bool longDivision() const { return m_longDivision; }
    void setLongDivision(bool value) { m_longDivision = value; }
    bool arcOver() const { return m_arcOver; }
    void setArcOver(bool value) { m_arcOver = value; }
    bool permComb() const { return m_permComb; }
    void setPermComb(bool value) { m_permComb = value; }
    bool rebuildTables() const { return m_rebuildTables; }
    void setRebuildTables(bool value) { m_rebuildTables = value; }
    bool binomialForm() const { return m_binomialForm; }
    void setBinomialForm(bool value) { m_binomialForm = value; }
    bool plainMixedNumbers() const { return m_plainMixedNumbers; }
    void setPlainMixedNumbers(bool value) { m_plainMixedNumbers = value; }
    const QString &logicAnd() const { return m_logicAnd; }
    void setLogicAnd(const QString &value) { m_logicAnd = value; }
    const QString &logicOr() const { return m_logicOr; }
    void setLogicOr(const QString &value) { m_logicOr = value; }
    const QString &logicImplies() const { return m_logicImplies; }
    void setLogicImplies(const QString &value) { m_logicImplies = value; }
    const QString &logicIff() const { return m_logicIff; }
    void setLogicIff(const QString &value) { m_logicIff = value; }
    const QString &logicNot() const { return m_logicNot; }
    void setLogicNot(const QString &value) { m_logicNot = value; }
    const QString &logicNor() const { return m_logicNor; }
    void setLogicNor(const QString &value) { m_logicNor = value; }
    const QString &logicQed() const { return m_logicQed; }
    void setLogicQed(const QString &value) { m_logicQed = value; }
    const QString &relationList() const { return m_relationList; }
    void setRelationList(const QString &value) { m_relationList = value; }
    const QString &symbolList() const { return m_symbolList; }
    void setSymbolList(const QString &value) { m_symbolList = value; }
    const QString &degreeList() const { return m_degreeList; }
    void setDegreeList(const QString &value) { m_degreeList = value; }
    const QString &circledList() const { return m_circledList; }
    void setCircledList(const QString &value) { m_circledList = value; }
    const QString &markList() const { return m_markList; }
    void setMarkList(const QString &value) { m_markList = value; }
    const QString &numberSetList() const { return m_numberSetList; }
    void setNumberSetList(const QString &value) { m_numberSetList = value; }
    const QString &extraSymbolList() const { return m_extraSymbolList; }
    void setExtraSymbolList(const QString &value) { m_extraSymbolList = value; }
    const QString &greekList() const { return m_greekList; }
    void setGreekList(const QString &value) { m_greekList = value; }
    const QString &functionList() const { return m_functionList; }
    void setFunctionList(const QString &value) { m_functionList = value; }
    const QString &inverseFunctionList() const { return m_inverseFunctionList; }
    void setInverseFunctionList(const QString &value) { m_inverseFunctionList = value; }
    const QString &shortcutList() const { return m_shortcutList; }
    void setShortcutList(const QString &value) { m_shortcutList = value; }
    const QString &bigOperatorList() const { return m_bigOperatorList; }
    void setBigOperatorList(const QString &value) { m_bigOperatorList = value; }
    const QString &accentList() const { return m_accentList; }
    void setAccentList(const QString &value) { m_accentList = value; }
    int optionSet() const { return m_optionSet; }
    void setOptionSet(int value) { m_optionSet = value; }
    double scale() const { return m_scale; }
    void setScale(double value) { m_scale = value; }
    bool hashToken() const { return m_hashToken; }
    void setHashToken(bool value) { m_hashToken = value; }
    bool thickVinculum() const { return m_thickVinculum; }
    void setThickVinculum(bool value) { m_thickVinculum = value; }

private:
    friend class KwEOptions;
    friend struct KwEOptionsStorage;

    QChar m_decimalPoint;
    QChar m_listSeparator; // ',' when decimalPoint is '.', otherwise ';'
    int m_lowerCase = 0; // single lower-case letters as vectors: 0 ignore, 1 best guess, 2 only Letters
    int m_displayVect = 0; // lower-case vectors: 0 bold, 1 line below, 2 tilde below, 3 arrow
    int m_doubleCaps = 0; // two capitals: 0 plain, 1 vectors, 2 line segments, 3 lines
    int m_tabWidth = 0; // tab stop distance in layout units
    int m_verticalSpacing = 0;
    bool m_raiseDecimal = false;
    // Flipped when edited options are accepted so that every engine's next
    // equivalence test fails once and it parses again.
    bool m_refreshToggle = false;
    bool m_detectColumnVectors = false;
    bool m_functionsItalic = false;
    bool m_functionsBold = false;
    bool m_variablesItalic = false;
    bool m_variablesBold = false;
    bool m_greekItalic = false;
    bool m_greekBold = false;
    bool m_letters[26] = {}; // 0 = 'A' .. 25 = 'Z': letters taken as vectors when LowerCase is 2
    QFont m_font;
    QColor m_fontColor;
    bool m_usePhiVariant = false;
    bool m_useSigmaVariant = false;
    bool m_useThetaVariant = false;
    bool m_useUpsilonVariant = false;
    bool m_usePiVariant = false;
    double m_powerRaise = 0.0; // superscript raise as a fraction of the font ascent
    int m_fractionGap = 0;
    int m_sqrtGap = 0;
    int m_boxGap = 0;
    int m_sqrtThickness1 = 0;
    int m_sqrtThickness2 = 0;
    int m_multiplyStyle = 0; // 0 U+00D7, 1 U+00B7, 2 '*'
    int m_fracLevelMax = 0;
    int m_powerLevelMax = 0;
    double m_fracLevelRatio = 0.0;
    double m_powerLevelRatio = 0.0;
    int m_vectorArrowSize = 5;
    KwPen m_generalPen;
    int m_integralStyle = 0; // limits: 0 at the side, 1 above and below
    int m_permCombStyle = 0; // 0..2
    bool m_useRododevizEntry = false;
    bool m_useIndicatedVectors = false;
    bool m_useAutomaticVectors = false;
    bool m_useOneFont = false;
    bool m_unitsBold = false;
    bool m_unitsItalic = false;
    bool m_quoteBold = false;
    bool m_quoteItalic = false;
    bool m_redTicks = false;
    QString m_unitsFont;
    QString m_quoteFont;
    QString m_functionFont;
    QString m_vectorFont;
    QColor m_greekColor;
    QColor m_variableColor;
    QColor m_functionColor;
    QColor m_unitColor;
    QColor m_quoteColor;
    QColor m_vectorColor;
    QString m_unitsList; // unit words separated by ','
    QString m_macroList; // name and expansion alternating, separated by '%'
    bool m_shrinkNonAlgebraicFractions = false;
    bool m_expandSubtract = false;
    int m_negativeNumberStyle = 0; // 0 as typed, 1 dash U+2013, 2 raised '-'
    int m_matrixVerticalSpacing = 0; // hundredths of a millimetre
    int m_matrixHorizontalSpacing = 0; // hundredths of a millimetre
    int m_matrixAlign = 0; // 0 left, 1 centre, 2 right
    bool m_useWordFont = false; // kept only for stored files; nothing reads it
    bool m_useStandardFont = false;
    bool m_useStandardFontSize = false;
    bool m_forceEquationsToStandard = false;
    bool m_useWingdings = false;
    bool m_wipeBackground = false;
    int m_verticalAlignStyle = 0; // 0..1
    bool m_alignEquals = false;
    int m_arrowHeadStyle = 0; // 0 filled triangle, 1 two open strokes
    bool m_minimalEntry = false;
    bool m_useMacros = false;
    bool m_spacedOperators = false;
    bool m_scientificE = false;
    bool m_backslashSubscript = false;
    bool m_subscriptPass = false;
    bool m_detectMatrices = false;
    bool m_quotedText = false;
    bool m_plusMinus = false;
    bool m_letterODegree = false;
    bool m_backtickDegree = false;
    bool m_tabMark = false;
    bool m_longDivision = false;
    bool m_arcOver = false;
    bool m_permComb = false;
    bool m_rebuildTables = false;
    bool m_binomialForm = false;
    bool m_plainMixedNumbers = false;
    // Decimal character codes of the logic symbols.
    QString m_logicAnd;
    QString m_logicOr;
    QString m_logicImplies;
    QString m_logicIff;
    QString m_logicNot;
    QString m_logicNor;
    QString m_logicQed;
    // Vocabulary: pair lists hold key and value alternating, separated by ','
    // (a value of decimal digits is a character code); word lists hold keys only.
    QString m_relationList;
    QString m_symbolList;
    QString m_degreeList;
    QString m_circledList;
    QString m_markList;
    QString m_numberSetList;
    QString m_extraSymbolList;
    QString m_greekList;
    QString m_functionList;
    QString m_inverseFunctionList;
    QString m_shortcutList;
    QString m_bigOperatorList;
    QString m_accentList;
    int m_optionSet = 0;
    double m_scale = 0.0;
    bool m_hashToken = false;
    bool m_thickVinculum = false; // token pens twice as thick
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
