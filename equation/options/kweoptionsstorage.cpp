// Storage of equation options: keyed record text, the tagged stream block and the
// settings group. The older raw layout is read in kweoptionslegacy.cpp.

#include "equation/options/kweoptions.h"
#include "equation/options/kweoptionsstreamtag.h"

#include "foundation/pen/kwqtpenstream.h"
#include "foundation/record/kwfileversion.h"
#include "foundation/record/kwrecord.h"

#include <QtCore/QDataStream>
#include <QtCore/QSettings>
#include <QtCore/QVariant>
#include <QtCore/QVector>
#include <QtGui/QPen>

#include <cmath>
#include <variant>

namespace {
struct SettingRow;
}

// The storage tables: they name the members of the fields (the record and stream order,
// the settings rows).
struct KwEOptionsStorage
{
    template <typename Fields, typename Visit>
    static void visitStoredValues(Fields &o, Visit &&visit);
    static const QVector<SettingRow> &settingRows();
};

// The 101 stored values in the one order that the record keys and the stream block
// share; later stream versions appended to the end, so an older block is a prefix.
template <typename Fields, typename Visit>
void KwEOptionsStorage::visitStoredValues(Fields &o, Visit &&visit)
{
    visit(QStringLiteral("LowerCase"), o.m_lowerCase);
    visit(QStringLiteral("DisplayVect"), o.m_displayVect);
    visit(QStringLiteral("DoubleCaps"), o.m_doubleCaps);
    visit(QStringLiteral("TabWidth"), o.m_tabWidth);
    visit(QStringLiteral("VerticalSpacing"), o.m_verticalSpacing);
    visit(QStringLiteral("RaiseDecimal"), o.m_raiseDecimal);
    visit(QStringLiteral("DetectColumnVectors"), o.m_detectColumnVectors);
    visit(QStringLiteral("FunctionsItalic"), o.m_functionsItalic);
    visit(QStringLiteral("FunctionsBold"), o.m_functionsBold);
    visit(QStringLiteral("VariablesItalic"), o.m_variablesItalic);
    visit(QStringLiteral("VariablesBold"), o.m_variablesBold);
    visit(QStringLiteral("GreekItalic"), o.m_greekItalic);
    visit(QStringLiteral("GreekBold"), o.m_greekBold);
    for (int i = 0; i < 26; ++i)
        visit(QStringLiteral("Letters[%1]").arg(i), o.m_letters[i]);
    visit(QStringLiteral("Font"), o.m_font);
    visit(QStringLiteral("UsePhiVariant"), o.m_usePhiVariant);
    visit(QStringLiteral("UseSigmaVariant"), o.m_useSigmaVariant);
    visit(QStringLiteral("UseThetaVariant"), o.m_useThetaVariant);
    visit(QStringLiteral("UseUpsilonVariant"), o.m_useUpsilonVariant);
    visit(QStringLiteral("PowerRaise"), o.m_powerRaise);
    visit(QStringLiteral("FractionGap"), o.m_fractionGap);
    visit(QStringLiteral("SqrtGap"), o.m_sqrtGap);
    visit(QStringLiteral("SqrtThickness1"), o.m_sqrtThickness1);
    visit(QStringLiteral("SqrtThickness2"), o.m_sqrtThickness2);
    visit(QStringLiteral("MultiplyStyle"), o.m_multiplyStyle);
    visit(QStringLiteral("FracLevelMax"), o.m_fracLevelMax);
    visit(QStringLiteral("PowerLevelMax"), o.m_powerLevelMax);
    visit(QStringLiteral("FracLevelRatio"), o.m_fracLevelRatio);
    visit(QStringLiteral("PowerLevelRatio"), o.m_powerLevelRatio);
    visit(QStringLiteral("VectorArrowSize"), o.m_vectorArrowSize);
    visit(QStringLiteral("GeneralPen"), o.m_generalPen);
    visit(QStringLiteral("IntegralStyle"), o.m_integralStyle);
    visit(QStringLiteral("UseRododevizEntry"), o.m_useRododevizEntry);
    visit(QStringLiteral("UseIndicatedVectors"), o.m_useIndicatedVectors);
    visit(QStringLiteral("UseAutomaticVectors"), o.m_useAutomaticVectors);
    visit(QStringLiteral("UseOneFont"), o.m_useOneFont);
    visit(QStringLiteral("UnitsBold"), o.m_unitsBold);
    visit(QStringLiteral("UnitsItalic"), o.m_unitsItalic);
    visit(QStringLiteral("QuoteBold"), o.m_quoteBold);
    visit(QStringLiteral("QuoteItalic"), o.m_quoteItalic);
    visit(QStringLiteral("UnitsFont"), o.m_unitsFont);
    visit(QStringLiteral("QuoteFont"), o.m_quoteFont);
    visit(QStringLiteral("FunctionFont"), o.m_functionFont);
    visit(QStringLiteral("VectorFont"), o.m_vectorFont);
    visit(QStringLiteral("GreekColor"), o.m_greekColor);
    visit(QStringLiteral("VariableColor"), o.m_variableColor);
    visit(QStringLiteral("FunctionColor"), o.m_functionColor);
    visit(QStringLiteral("UnitColor"), o.m_unitColor);
    visit(QStringLiteral("QuoteColor"), o.m_quoteColor);
    visit(QStringLiteral("VectorColor"), o.m_vectorColor);
    visit(QStringLiteral("UnitsList"), o.m_unitsList);
    visit(QStringLiteral("MacroList"), o.m_macroList);
    visit(QStringLiteral("ShrinkNonAlgebraicFractions"), o.m_shrinkNonAlgebraicFractions);
    visit(QStringLiteral("ExpandSubtract"), o.m_expandSubtract);
    visit(QStringLiteral("NegativeNumberStyle"), o.m_negativeNumberStyle);
    visit(QStringLiteral("MatrixVerticalSpacing"), o.m_matrixVerticalSpacing);
    visit(QStringLiteral("MatrixHorizontalSpacing"), o.m_matrixHorizontalSpacing);
    visit(QStringLiteral("MatrixAlign"), o.m_matrixAlign);
    // The deprecated switch keeps the key that older records carry.
    visit(QStringLiteral("UseWordFontDEP"), o.m_useWordFont);
    visit(QStringLiteral("BoxGap"), o.m_boxGap);
    visit(QStringLiteral("PermCombStyle"), o.m_permCombStyle);
    visit(QStringLiteral("UseWingdings"), o.m_useWingdings);
    visit(QStringLiteral("VerticalAlignStyle"), o.m_verticalAlignStyle);
    visit(QStringLiteral("WipeBackground"), o.m_wipeBackground);
    visit(QStringLiteral("AlignEquals"), o.m_alignEquals);
    visit(QStringLiteral("ArrowHeadStyle"), o.m_arrowHeadStyle);
    visit(QStringLiteral("useStandardFont"), o.m_useStandardFont);
    visit(QStringLiteral("useStandardFontSize"), o.m_useStandardFontSize);
    visit(QStringLiteral("logicAnd"), o.m_logicAnd);
    visit(QStringLiteral("logicOr"), o.m_logicOr);
    visit(QStringLiteral("logicImplies"), o.m_logicImplies);
    visit(QStringLiteral("logicNot"), o.m_logicNot);
    visit(QStringLiteral("logicQed"), o.m_logicQed);
    visit(QStringLiteral("logicIff"), o.m_logicIff);
    visit(QStringLiteral("logicNor"), o.m_logicNor);
    visit(QStringLiteral("forceEquationsToStandard"), o.m_forceEquationsToStandard);
}

namespace {

constexpr int storedValueCount = 101;

// How many of the stored values a tagged block of each version carries: 5 ends at
// "ArrowHeadStyle", 6 and 7 add the two standard-font switches, 8 the logic codes.
int storedValuesInVersion(int version)
{
    if (version <= 5)
        return 91;
    if (version <= 7)
        return 93;
    if (version == 8)
        return 100;
    return storedValueCount;
}

struct RecordExchange
{
    KwRecord &record;
    int mode;

    void operator()(const QString &key, int &v) { record.exchangeInt(key, &v, mode); }
    void operator()(const QString &key, bool &v) { record.exchangeBool(key, &v, mode); }
    void operator()(const QString &key, double &v) { record.exchangeDouble(key, &v, mode); }
    void operator()(const QString &key, QString &v) { record.exchangeString(key, &v, mode); }
    void operator()(const QString &key, QFont &v) { record.exchangeFont(key, &v, mode); }
    void operator()(const QString &key, QColor &v) { record.exchangeColor(key, &v, mode); }
    void operator()(const QString &key, KwPen &v) { record.exchangePen(key, &v, mode); }
};

struct StreamWriter
{
    QDataStream &stream;

    void operator()(const QString &, const int &v) { stream << qint32(v); }
    void operator()(const QString &, const bool &v) { stream << v; }
    void operator()(const QString &, const double &v) { stream << v; }
    void operator()(const QString &, const QString &v) { stream << v; }
    void operator()(const QString &, const QFont &v) { stream << v; }
    void operator()(const QString &, const QColor &v) { stream << v; }
    void operator()(const QString &, const KwPen &v) { writePen(stream, v); }
};

struct StreamReader
{
    QDataStream &stream;
    int version;
    int remaining;

    template <typename T>
    void operator()(const QString &, T &v)
    {
        if (remaining <= 0)
            return;
        --remaining;
        read(v);
    }

    void read(int &v)
    {
        qint32 value = 0;
        stream >> value;
        v = value;
    }
    void read(bool &v) { stream >> v; }
    void read(double &v) { stream >> v; }
    void read(QString &v) { stream >> v; }
    void read(QFont &v)
    {
        stream >> v;
        v = fontThroughText(v);
    }
    void read(QColor &v) { readQtColor(stream, v); }
    void read(KwPen &v)
    {
        // Versions 5 and 6 stored the plain Qt pen; points and width text derive from it.
        if (version < 7) {
            QPen pen;
            if (readQtPen(stream, pen))
                v = pen;
        } else {
            readPen(stream, v);
        }
    }
};

} // namespace

void KwEOptions::exchangeValues(KwRecord &record, int mode)
{
    KwEOptionsStorage::visitStoredValues(*this, RecordExchange{ record, mode });
}

QDataStream &writeEOptions(QDataStream &stream, const KwEOptions &options)
{
    stream << QString(kwEOptionsStreamTag) << quint8(KwEOptions::streamVersion);
    KwEOptionsStorage::visitStoredValues(options, StreamWriter{ stream });
    stream << kwEOptionsEndMarker();
    return stream;
}

QDataStream &readFileBaseObject(QDataStream &stream, KwEOptions &options,
                                const KwFileVersion &fileVersion)
{
    if (!options.readTagged(stream, fileVersion))
        options.readLegacy(stream, fileVersion);
    return stream;
}

QDataStream &operator>>(QDataStream &stream, KwEOptions &options)
{
    return readFileBaseObject(stream, options, KwFileVersion());
}

bool KwEOptions::readTagged(QDataStream &stream, const KwFileVersion &fileVersion)
{
    if (!fileVersion.currentFormat)
        return false;
    QString name;
    stream >> name;
    if (name != kwEOptionsStreamTag)
        return false;
    quint8 version = 0;
    stream >> version;
    if (version < 5)
        return false;

    // A block that turns out damaged must not leave half of its values behind.
    KwEOptionsFields values = *this;
    KwEOptionsStorage::visitStoredValues(
        values, StreamReader{ stream, version, storedValuesInVersion(version) });
    if (version < 7)
        values.m_boxGap = 5;
    QString marker;
    stream >> marker;
    if (stream.status() != QDataStream::Ok || marker != kwEOptionsEndMarker())
        return false;
    KwEOptionsFields::operator=(valuesThroughRecord(values));
    return true;
}

KwEOptionsFields KwEOptions::valuesThroughRecord(const KwEOptionsFields &values)
{
    // A stream block can hold what the record text cannot (a double's last digits, a
    // colour in another model or with 16-bit channels, a damaged value of either): kept,
    // the options would come back otherwise from a document saved in the current form.
    // They are read as that text holds them, so every form gives back the same options.
    KwEOptions through;
    const KwPen freshPen = through.m_generalPen;
    through.KwEOptionsFields::operator=(values);
    const QString text = through.toRecordText(KwRecord::WriteVerbose);
    // The pen's text is its width, style and colour: the rest is a new option set's pen.
    through.m_generalPen = freshPen;
    through.fromRecordText(text);
    return through;
}

namespace {

using Fields = KwEOptionsFields;

// The flag of one letter in Letters.
struct LetterFlag
{
    int index;
};

using SettingMember = std::variant<int Fields::*, double Fields::*, bool Fields::*,
                                   QString Fields::*, QColor Fields::*, KwPen Fields::*,
                                   QFont Fields::*, LetterFlag>;

// One key of the settings group. Reading a missing key gives the fallback, or the
// member's current value (the option set's) where the fallback is invalid; numbers are
// then clamped into [low, high].
struct SettingRow
{
    QString key;
    SettingMember member;
    QVariant fallback;
    double low = 0;
    double high = 0;
};

template <class... Ts>
struct Overloaded : Ts...
{
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

} // namespace

const QVector<SettingRow> &KwEOptionsStorage::settingRows()
{
    static const QVector<SettingRow> rows = [] {
        const QVariant current;
        const QColor black(Qt::black);
        const QString times = QStringLiteral("Times New Roman");
        KwPen pen(black);
        pen.setPoints(0.75);
        const QVariant defaultPen = QVariant::fromValue(pen.pen());
        const QVariant defaultFont = QVariant::fromValue(QFont(times, 12));
        QVector<SettingRow> r = {
            {QStringLiteral("PowerRaise"), &Fields::m_powerRaise, 0.6, 0.0, 1.0},
            {QStringLiteral("FractionGap"), &Fields::m_fractionGap, 3, 0, 5},
            {QStringLiteral("SqrtGap"), &Fields::m_sqrtGap, 6, 0, 10},
            {QStringLiteral("BoxGap"), &Fields::m_boxGap, 5, 0, 8},
            {QStringLiteral("SqrtThickness1"), &Fields::m_sqrtThickness1, 30, 0, 150},
            {QStringLiteral("SqrtThickness2"), &Fields::m_sqrtThickness2, 90, 0, 300},
            {QStringLiteral("MultiplyStyle"), &Fields::m_multiplyStyle, 0, 0, 2},
            {QStringLiteral("FracLevelMax"), &Fields::m_fracLevelMax, 4, 0, 10},
            {QStringLiteral("PowerLevelMax"), &Fields::m_powerLevelMax, 2, 0, 10},
            {QStringLiteral("FracLevelRatio"), &Fields::m_fracLevelRatio, 0.3, 0.0, 1.0},
            {QStringLiteral("PowerLevelRatio"), &Fields::m_powerLevelRatio, 0.3, 0.0, 1.0},
            {QStringLiteral("VectorArrowSize"), &Fields::m_vectorArrowSize, 5, 0, 50},
            {QStringLiteral("GeneralPen"), &Fields::m_generalPen, defaultPen},
            {QStringLiteral("IntegralStyle"), &Fields::m_integralStyle, 0, 0, 1},
            {QStringLiteral("PermCombStyle"), &Fields::m_permCombStyle, 2, 0, 2},
            {QStringLiteral("UnitsBold"), &Fields::m_unitsBold, false},
            {QStringLiteral("UnitsItalic"), &Fields::m_unitsItalic, false},
            {QStringLiteral("QuoteBold"), &Fields::m_quoteBold, false},
            {QStringLiteral("QuoteItalic"), &Fields::m_quoteItalic, false},
            {QStringLiteral("UnitsFont"), &Fields::m_unitsFont, times},
            {QStringLiteral("QuoteFont"), &Fields::m_quoteFont, times},
            {QStringLiteral("FunctionFont"), &Fields::m_functionFont, times},
            {QStringLiteral("VectorFont"), &Fields::m_vectorFont, times},
            {QStringLiteral("GreekColor"), &Fields::m_greekColor, black},
            {QStringLiteral("VariableColor"), &Fields::m_variableColor, black},
            {QStringLiteral("FunctionColor"), &Fields::m_functionColor, black},
            {QStringLiteral("UnitColor"), &Fields::m_unitColor, black},
            {QStringLiteral("QuoteColor"), &Fields::m_quoteColor, black},
            {QStringLiteral("VectorColor"), &Fields::m_vectorColor, black},
            {QStringLiteral("redTicks"), &Fields::m_redTicks, false},
            {QStringLiteral("ShrinkNonAlgebraicFractions"), &Fields::m_shrinkNonAlgebraicFractions, current},
            {QStringLiteral("ExpandSubtract"), &Fields::m_expandSubtract, true},
            {QStringLiteral("NegativeNumberStyle"), &Fields::m_negativeNumberStyle, 0, 0, 2},
            // Same fallback and range as the column gap, so the default row gap of 500
            // survives a save and load.
            {QStringLiteral("MatrixVerticalSpacing"), &Fields::m_matrixVerticalSpacing, 500, 0, 1000},
            {QStringLiteral("MatrixHorizontalSpacing"), &Fields::m_matrixHorizontalSpacing, 500, 0, 1000},
            {QStringLiteral("MatrixAlign"), &Fields::m_matrixAlign, 1, 0, 2},
            {QStringLiteral("UseWordFont"), &Fields::m_useWordFont, false},
            {QStringLiteral("useStandardFont"), &Fields::m_useStandardFont, false},
            {QStringLiteral("useStandardFontSize"), &Fields::m_useStandardFontSize, false},
            {QStringLiteral("forceEquationsToStandard"), &Fields::m_forceEquationsToStandard, true},
            {QStringLiteral("FunctionsItalic"), &Fields::m_functionsItalic, false},
            {QStringLiteral("FunctionsBold"), &Fields::m_functionsBold, false},
            {QStringLiteral("VariablesItalic"), &Fields::m_variablesItalic, true},
            {QStringLiteral("VariablesBold"), &Fields::m_variablesBold, false},
            {QStringLiteral("GreekItalic"), &Fields::m_greekItalic, false},
            {QStringLiteral("GreekBold"), &Fields::m_greekBold, false},
            {QStringLiteral("UsePhiVariant"), &Fields::m_usePhiVariant, false},
            {QStringLiteral("UseSigmaVariant"), &Fields::m_useSigmaVariant, false},
            {QStringLiteral("UseThetaVariant"), &Fields::m_useThetaVariant, false},
            {QStringLiteral("UseUpsilonVariant"), &Fields::m_useUpsilonVariant, false},
            {QStringLiteral("UsePiVariant"), &Fields::m_usePiVariant, false},
            {QStringLiteral("Font"), &Fields::m_font, defaultFont},
            {QStringLiteral("TabWidth"), &Fields::m_tabWidth, 80, 0, 80},
            {QStringLiteral("VerticalSpacing"), &Fields::m_verticalSpacing, 1000, 0, 5000},
            {QStringLiteral("LowerCase"), &Fields::m_lowerCase, current, 0, 2},
            {QStringLiteral("DisplayVect"), &Fields::m_displayVect, current, 0, 3},
            {QStringLiteral("DoubleCaps"), &Fields::m_doubleCaps, current, 0, 3},
            {QStringLiteral("DetectColumnVectors"), &Fields::m_detectColumnVectors, current},
            {QStringLiteral("UnitsList"), &Fields::m_unitsList, current},
            {QStringLiteral("MacroList"), &Fields::m_macroList, current},
            {QStringLiteral("RaiseDecimal"), &Fields::m_raiseDecimal, false},
            {QStringLiteral("UseRododevizEntry"), &Fields::m_useRododevizEntry, true},
            {QStringLiteral("UseIndicatedVectors"), &Fields::m_useIndicatedVectors, current},
            {QStringLiteral("UseAutomaticVectors"), &Fields::m_useAutomaticVectors, current},
            {QStringLiteral("UseWingdings"), &Fields::m_useWingdings, current},
            {QStringLiteral("WipeBackground"), &Fields::m_wipeBackground, current},
            {QStringLiteral("VerticalAlignStyle"), &Fields::m_verticalAlignStyle, 0, 0, 1},
            {QStringLiteral("AlignEquals"), &Fields::m_alignEquals, true},
            {QStringLiteral("UseOneFont"), &Fields::m_useOneFont, current},
            {QStringLiteral("ArrowHeadStyle"), &Fields::m_arrowHeadStyle, 0, 0, 1},
            {QStringLiteral("FontColor"), &Fields::m_fontColor, black},
            {QStringLiteral("ThickVinculum"), &Fields::m_thickVinculum, false},
            {QStringLiteral("logicAnd"), &Fields::m_logicAnd, QStringLiteral("8226")},
            {QStringLiteral("logicOr"), &Fields::m_logicOr, QStringLiteral("8744")},
            {QStringLiteral("logicImplies"), &Fields::m_logicImplies, QStringLiteral("8835")},
            {QStringLiteral("logicNot"), &Fields::m_logicNot, QStringLiteral("126")},
            {QStringLiteral("logicQed"), &Fields::m_logicQed, QStringLiteral("8756")},
            {QStringLiteral("logicIff"), &Fields::m_logicIff, QStringLiteral("8801")},
            {QStringLiteral("logicNor"), &Fields::m_logicNor, QStringLiteral("8711")},
        };
        for (int i = 0; i < 26; ++i)
            r.append({QStringLiteral("Letters_") + QChar('A' + i), LetterFlag{i}, false});
        return r;
    }();
    return rows;
}

namespace {

// An unreadable number converts to 0 first, then every number is clamped into range.
void loadSetting(const QSettings &s, const SettingRow &row, Fields &o)
{
    std::visit(Overloaded{
                   [&](int Fields::*m) {
                       const QVariant fallback = row.fallback.isValid() ? row.fallback : QVariant(o.*m);
                       o.*m = qBound(int(row.low), s.value(row.key, fallback).toInt(), int(row.high));
                   },
                   [&](double Fields::*m) {
                       const QVariant fallback = row.fallback.isValid() ? row.fallback : QVariant(o.*m);
                       const double value = s.value(row.key, fallback).toDouble();
                       o.*m = qBound(row.low, std::isnan(value) ? 0.0 : value, row.high);
                   },
                   [&](bool Fields::*m) {
                       const QVariant fallback = row.fallback.isValid() ? row.fallback : QVariant(o.*m);
                       o.*m = s.value(row.key, fallback).toBool();
                   },
                   [&](QString Fields::*m) {
                       const QVariant fallback = row.fallback.isValid() ? row.fallback : QVariant(o.*m);
                       o.*m = s.value(row.key, fallback).toString();
                   },
                   [&](QColor Fields::*m) {
                       o.*m = s.value(row.key, row.fallback).value<QColor>();
                   },
                   [&](KwPen Fields::*m) {
                       o.*m = s.value(row.key, row.fallback).value<QPen>();
                   },
                   [&](QFont Fields::*m) {
                       o.*m = s.value(row.key, row.fallback).value<QFont>();
                   },
                   [&](LetterFlag f) {
                       o.setLetters(f.index, s.value(row.key, row.fallback).toBool());
                   },
               },
               row.member);
}

QVariant settingValue(const SettingRow &row, const Fields &o)
{
    return std::visit(Overloaded{
                          [&](int Fields::*m) { return QVariant(o.*m); },
                          [&](double Fields::*m) { return QVariant(o.*m); },
                          [&](bool Fields::*m) { return QVariant(o.*m); },
                          [&](QString Fields::*m) { return QVariant(o.*m); },
                          [&](QColor Fields::*m) { return QVariant::fromValue(o.*m); },
                          [&](KwPen Fields::*m) { return QVariant::fromValue((o.*m).pen()); },
                          [&](QFont Fields::*m) { return QVariant::fromValue(o.*m); },
                          [&](LetterFlag f) { return QVariant(o.letters(f.index)); },
                      },
                      row.member);
}

} // namespace

void KwEOptions::loadSettings(const QString &group)
{
    QSettings s;
    s.beginGroup(group);
    for (const SettingRow &row : KwEOptionsStorage::settingRows())
        loadSetting(s, row, *this);
    s.endGroup();
}

void KwEOptions::saveSettings(const QString &group) const
{
    QSettings s;
    s.beginGroup(group);
    for (const SettingRow &row : KwEOptionsStorage::settingRows())
        s.setValue(row.key, settingValue(row, *this));
    s.endGroup();
    s.sync();
}
