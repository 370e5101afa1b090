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

// Every field of the equation options. The member names double as the record and
// settings keys, so they keep their stored spelling instead of the m_ prefix. They
// live in their own struct so that copying options copies every field in one step
// while the record name of KwFileBase stays out of the copy.
struct KwEOptionsFields
{
    QChar decimalPoint;
    QChar listSeparator; // ',' when decimalPoint is '.', otherwise ';'
    int LowerCase = 0;   // single lower-case letters as vectors: 0 ignore, 1 best guess, 2 only Letters
    int DisplayVect = 0; // lower-case vectors: 0 bold, 1 line below, 2 tilde below, 3 arrow
    int DoubleCaps = 0;  // two capitals: 0 plain, 1 vectors, 2 line segments, 3 lines
    int TabWidth = 0;    // tab stop distance in layout units
    int VerticalSpacing = 0;
    bool RaiseDecimal = false;
    // Flipped when edited options are accepted so that every engine's next
    // equivalence test fails once and it parses again.
    bool refreshToggle = false;
    bool DetectColumnVectors = false;
    bool FunctionsItalic = false;
    bool FunctionsBold = false;
    bool VariablesItalic = false;
    bool VariablesBold = false;
    bool GreekItalic = false;
    bool GreekBold = false;
    bool Letters[26] = {}; // 0 = 'A' .. 25 = 'Z': letters taken as vectors when LowerCase is 2
    QFont Font;
    QColor FontColor;
    bool UsePhiVariant = false;
    bool UseSigmaVariant = false;
    bool UseThetaVariant = false;
    bool UseUpsilonVariant = false;
    bool UsePiVariant = false;
    double PowerRaise = 0.0; // superscript raise as a fraction of the font ascent
    int FractionGap = 0;
    int SqrtGap = 0;
    int BoxGap = 0;
    int SqrtThickness1 = 0;
    int SqrtThickness2 = 0;
    int MultiplyStyle = 0; // 0 U+00D7, 1 U+00B7, 2 '*'
    int FracLevelMax = 0;
    int PowerLevelMax = 0;
    double FracLevelRatio = 0.0;
    double PowerLevelRatio = 0.0;
    int VectorArrowSize = 5;
    KwPen GeneralPen;
    int IntegralStyle = 0; // limits: 0 at the side, 1 above and below
    int PermCombStyle = 0; // 0..2
    bool UseRododevizEntry = false;
    bool UseIndicatedVectors = false;
    bool UseAutomaticVectors = false;
    bool UseOneFont = false;
    bool UnitsBold = false;
    bool UnitsItalic = false;
    bool QuoteBold = false;
    bool QuoteItalic = false;
    bool redTicks = false;
    QString UnitsFont;
    QString QuoteFont;
    QString FunctionFont;
    QString VectorFont;
    QColor GreekColor;
    QColor VariableColor;
    QColor FunctionColor;
    QColor UnitColor;
    QColor QuoteColor;
    QColor VectorColor;
    QString UnitsList; // unit words separated by ','
    QString MacroList; // name and expansion alternating, separated by '%'
    bool ShrinkNonAlgebraicFractions = false;
    bool ExpandSubtract = false;
    int NegativeNumberStyle = 0;     // 0 as typed, 1 dash U+2013, 2 raised '-'
    int MatrixVerticalSpacing = 0;   // hundredths of a millimetre
    int MatrixHorizontalSpacing = 0; // hundredths of a millimetre
    int MatrixAlign = 0;             // 0 left, 1 centre, 2 right
    bool UseWordFont = false;        // kept only for stored files; nothing reads it
    bool useStandardFont = false;
    bool useStandardFontSize = false;
    bool forceEquationsToStandard = false;
    bool UseWingdings = false;
    bool WipeBackground = false;
    int VerticalAlignStyle = 0; // 0..1
    bool AlignEquals = false;
    int ArrowHeadStyle = 0; // 0 filled triangle, 1 two open strokes
    bool minimalEntry = false;
    bool useMacros = false;
    bool spacedOperators = false;
    bool scientificE = false;
    bool backslashSubscript = false;
    bool subscriptPass = false;
    bool detectMatrices = false;
    bool quotedText = false;
    bool plusMinus = false;
    bool letterODegree = false;
    bool backtickDegree = false;
    bool tabMark = false;
    bool longDivision = false;
    bool arcOver = false;
    bool permComb = false;
    bool rebuildTables = false;
    bool binomialForm = false;
    bool plainMixedNumbers = false;
    // Decimal character codes of the logic symbols.
    QString logicAnd;
    QString logicOr;
    QString logicImplies;
    QString logicIff;
    QString logicNot;
    QString logicNor;
    QString logicQed;
    // Vocabulary: pair lists hold key and value alternating, separated by ','
    // (a value of decimal digits is a character code); word lists hold keys only.
    QString relationList;
    QString symbolList;
    QString degreeList;
    QString circledList;
    QString markList;
    QString numberSetList;
    QString extraSymbolList;
    QString greekList;
    QString functionList;
    QString inverseFunctionList;
    QString shortcutList;
    QString bigOperatorList;
    QString accentList;
    int optionSet = 0;
    double scale = 0.0;
    bool hashToken = false;
    bool ThickVinculum = false; // token pens twice as thick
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
