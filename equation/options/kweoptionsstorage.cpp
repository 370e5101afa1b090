// Storage of equation options: keyed record text, the tagged stream block and the
// settings group. The older raw layout is read in kweoptionslegacy.cpp.

#include "equation/options/kweoptions.h"

#include "foundation/record/kwfileversion.h"
#include "foundation/record/kwrecord.h"

#include <QtCore/QDataStream>
#include <QtCore/QSettings>
#include <QtCore/QVariant>
#include <QtGui/QPen>

#include <cmath>

namespace {

const QLatin1String tag("KwEOptions");

QString endMarker()
{
    return QLatin1Char('/') + tag + QLatin1Char('/');
}

// The 101 stored values in the one order that the record keys and the stream block
// share; later stream versions appended to the end, so an older block is a prefix.
template <typename Fields, typename Visit>
void visitStoredValues(Fields &o, Visit &&visit)
{
    visit(QStringLiteral("LowerCase"), o.LowerCase);
    visit(QStringLiteral("DisplayVect"), o.DisplayVect);
    visit(QStringLiteral("DoubleCaps"), o.DoubleCaps);
    visit(QStringLiteral("TabWidth"), o.TabWidth);
    visit(QStringLiteral("VerticalSpacing"), o.VerticalSpacing);
    visit(QStringLiteral("RaiseDecimal"), o.RaiseDecimal);
    visit(QStringLiteral("DetectColumnVectors"), o.DetectColumnVectors);
    visit(QStringLiteral("FunctionsItalic"), o.FunctionsItalic);
    visit(QStringLiteral("FunctionsBold"), o.FunctionsBold);
    visit(QStringLiteral("VariablesItalic"), o.VariablesItalic);
    visit(QStringLiteral("VariablesBold"), o.VariablesBold);
    visit(QStringLiteral("GreekItalic"), o.GreekItalic);
    visit(QStringLiteral("GreekBold"), o.GreekBold);
    for (int i = 0; i < 26; ++i)
        visit(QStringLiteral("Letters[%1]").arg(i), o.Letters[i]);
    visit(QStringLiteral("Font"), o.Font);
    visit(QStringLiteral("UsePhiVariant"), o.UsePhiVariant);
    visit(QStringLiteral("UseSigmaVariant"), o.UseSigmaVariant);
    visit(QStringLiteral("UseThetaVariant"), o.UseThetaVariant);
    visit(QStringLiteral("UseUpsilonVariant"), o.UseUpsilonVariant);
    visit(QStringLiteral("PowerRaise"), o.PowerRaise);
    visit(QStringLiteral("FractionGap"), o.FractionGap);
    visit(QStringLiteral("SqrtGap"), o.SqrtGap);
    visit(QStringLiteral("SqrtThickness1"), o.SqrtThickness1);
    visit(QStringLiteral("SqrtThickness2"), o.SqrtThickness2);
    visit(QStringLiteral("MultiplyStyle"), o.MultiplyStyle);
    visit(QStringLiteral("FracLevelMax"), o.FracLevelMax);
    visit(QStringLiteral("PowerLevelMax"), o.PowerLevelMax);
    visit(QStringLiteral("FracLevelRatio"), o.FracLevelRatio);
    visit(QStringLiteral("PowerLevelRatio"), o.PowerLevelRatio);
    visit(QStringLiteral("VectorArrowSize"), o.VectorArrowSize);
    visit(QStringLiteral("GeneralPen"), o.GeneralPen);
    visit(QStringLiteral("IntegralStyle"), o.IntegralStyle);
    visit(QStringLiteral("UseRododevizEntry"), o.UseRododevizEntry);
    visit(QStringLiteral("UseIndicatedVectors"), o.UseIndicatedVectors);
    visit(QStringLiteral("UseAutomaticVectors"), o.UseAutomaticVectors);
    visit(QStringLiteral("UseOneFont"), o.UseOneFont);
    visit(QStringLiteral("UnitsBold"), o.UnitsBold);
    visit(QStringLiteral("UnitsItalic"), o.UnitsItalic);
    visit(QStringLiteral("QuoteBold"), o.QuoteBold);
    visit(QStringLiteral("QuoteItalic"), o.QuoteItalic);
    visit(QStringLiteral("UnitsFont"), o.UnitsFont);
    visit(QStringLiteral("QuoteFont"), o.QuoteFont);
    visit(QStringLiteral("FunctionFont"), o.FunctionFont);
    visit(QStringLiteral("VectorFont"), o.VectorFont);
    visit(QStringLiteral("GreekColor"), o.GreekColor);
    visit(QStringLiteral("VariableColor"), o.VariableColor);
    visit(QStringLiteral("FunctionColor"), o.FunctionColor);
    visit(QStringLiteral("UnitColor"), o.UnitColor);
    visit(QStringLiteral("QuoteColor"), o.QuoteColor);
    visit(QStringLiteral("VectorColor"), o.VectorColor);
    visit(QStringLiteral("UnitsList"), o.UnitsList);
    visit(QStringLiteral("MacroList"), o.MacroList);
    visit(QStringLiteral("ShrinkNonAlgebraicFractions"), o.ShrinkNonAlgebraicFractions);
    visit(QStringLiteral("ExpandSubtract"), o.ExpandSubtract);
    visit(QStringLiteral("NegativeNumberStyle"), o.NegativeNumberStyle);
    visit(QStringLiteral("MatrixVerticalSpacing"), o.MatrixVerticalSpacing);
    visit(QStringLiteral("MatrixHorizontalSpacing"), o.MatrixHorizontalSpacing);
    visit(QStringLiteral("MatrixAlign"), o.MatrixAlign);
    // The deprecated switch keeps the key that older records carry.
    visit(QStringLiteral("UseWordFontDEP"), o.UseWordFont);
    visit(QStringLiteral("BoxGap"), o.BoxGap);
    visit(QStringLiteral("PermCombStyle"), o.PermCombStyle);
    visit(QStringLiteral("UseWingdings"), o.UseWingdings);
    visit(QStringLiteral("VerticalAlignStyle"), o.VerticalAlignStyle);
    visit(QStringLiteral("WipeBackground"), o.WipeBackground);
    visit(QStringLiteral("AlignEquals"), o.AlignEquals);
    visit(QStringLiteral("ArrowHeadStyle"), o.ArrowHeadStyle);
    visit(QStringLiteral("useStandardFont"), o.useStandardFont);
    visit(QStringLiteral("useStandardFontSize"), o.useStandardFontSize);
    visit(QStringLiteral("logicAnd"), o.logicAnd);
    visit(QStringLiteral("logicOr"), o.logicOr);
    visit(QStringLiteral("logicImplies"), o.logicImplies);
    visit(QStringLiteral("logicNot"), o.logicNot);
    visit(QStringLiteral("logicQed"), o.logicQed);
    visit(QStringLiteral("logicIff"), o.logicIff);
    visit(QStringLiteral("logicNor"), o.logicNor);
    visit(QStringLiteral("forceEquationsToStandard"), o.forceEquationsToStandard);
}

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
    void read(QFont &v) { stream >> v; }
    void read(QColor &v) { stream >> v; }
    void read(KwPen &v)
    {
        // Versions 5 and 6 stored the plain Qt pen; points and width text derive from it.
        if (version < 7) {
            QPen pen;
            stream >> pen;
            v = pen;
        } else {
            readPen(stream, v);
        }
    }
};

} // namespace

void KwEOptions::exchangeValues(KwRecord &record, int mode)
{
    visitStoredValues(*this, RecordExchange{ record, mode });
}

QDataStream &writeEOptions(QDataStream &stream, const KwEOptions &options)
{
    stream << QString(tag) << quint8(KwEOptions::streamVersion);
    visitStoredValues(options, StreamWriter{ stream });
    stream << endMarker();
    return stream;
}

QDataStream &readFileBaseObject(QDataStream &stream, KwEOptions &options)
{
    if (!options.readTagged(stream))
        options.readLegacy(stream);
    return stream;
}

bool KwEOptions::readTagged(QDataStream &stream)
{
    if (!KwFileVersion::currentFormat)
        return false;
    QString name;
    stream >> name;
    if (name != tag)
        return false;
    quint8 version = 0;
    stream >> version;
    if (version < 5)
        return false;

    // A block that turns out damaged must not leave half of its values behind.
    KwEOptionsFields values = *this;
    visitStoredValues(values, StreamReader{ stream, version, storedValuesInVersion(version) });
    if (version < 7)
        values.BoxGap = 5;
    QString marker;
    stream >> marker;
    if (stream.status() != QDataStream::Ok || marker != endMarker())
        return false;
    KwEOptionsFields::operator=(values);
    return true;
}

namespace {

// An unreadable number converts to 0 first, then every number is clamped into range.
int settingInt(const QSettings &s, const QString &key, int fallback, int low, int high)
{
    return qBound(low, s.value(key, fallback).toInt(), high);
}

double settingDouble(const QSettings &s, const QString &key, double fallback, double low,
                     double high)
{
    const double value = s.value(key, fallback).toDouble();
    return std::isnan(value) ? qBound(low, 0.0, high) : qBound(low, value, high);
}

bool settingBool(const QSettings &s, const QString &key, bool fallback)
{
    return s.value(key, fallback).toBool();
}

QString settingString(const QSettings &s, const QString &key, const QString &fallback)
{
    return s.value(key, fallback).toString();
}

QColor settingColor(const QSettings &s, const QString &key, const QColor &fallback)
{
    return s.value(key, QVariant::fromValue(fallback)).value<QColor>();
}

const char *const letterKeys[26] = {
    "Letters_A", "Letters_B", "Letters_C", "Letters_D", "Letters_E", "Letters_F", "Letters_G",
    "Letters_H", "Letters_I", "Letters_J", "Letters_K", "Letters_L", "Letters_M", "Letters_N",
    "Letters_O", "Letters_P", "Letters_Q", "Letters_R", "Letters_S", "Letters_T", "Letters_U",
    "Letters_V", "Letters_W", "Letters_X", "Letters_Y", "Letters_Z",
};

} // namespace

void KwEOptions::loadSettings(const QString &group)
{
    QSettings s;
    s.beginGroup(group);
    const QColor black(Qt::black);
    const QString times = QStringLiteral("Times New Roman");

    PowerRaise = settingDouble(s, QStringLiteral("PowerRaise"), 0.6, 0.0, 1.0);
    FractionGap = settingInt(s, QStringLiteral("FractionGap"), 3, 0, 5);
    SqrtGap = settingInt(s, QStringLiteral("SqrtGap"), 6, 0, 10);
    BoxGap = settingInt(s, QStringLiteral("BoxGap"), 5, 0, 8);
    SqrtThickness1 = settingInt(s, QStringLiteral("SqrtThickness1"), 30, 0, 150);
    SqrtThickness2 = settingInt(s, QStringLiteral("SqrtThickness2"), 90, 0, 300);
    MultiplyStyle = settingInt(s, QStringLiteral("MultiplyStyle"), 0, 0, 2);
    FracLevelMax = settingInt(s, QStringLiteral("FracLevelMax"), 4, 0, 10);
    PowerLevelMax = settingInt(s, QStringLiteral("PowerLevelMax"), 2, 0, 10);
    FracLevelRatio = settingDouble(s, QStringLiteral("FracLevelRatio"), 0.3, 0.0, 1.0);
    PowerLevelRatio = settingDouble(s, QStringLiteral("PowerLevelRatio"), 0.3, 0.0, 1.0);
    VectorArrowSize = settingInt(s, QStringLiteral("VectorArrowSize"), 5, 0, 50);
    KwPen defaultPen(black);
    defaultPen.setPoints(0.75);
    GeneralPen = s.value(QStringLiteral("GeneralPen"), QVariant::fromValue(defaultPen.pen())).value<QPen>();
    IntegralStyle = settingInt(s, QStringLiteral("IntegralStyle"), 0, 0, 1);
    PermCombStyle = settingInt(s, QStringLiteral("PermCombStyle"), 2, 0, 2);
    UnitsBold = settingBool(s, QStringLiteral("UnitsBold"), false);
    UnitsItalic = settingBool(s, QStringLiteral("UnitsItalic"), false);
    QuoteBold = settingBool(s, QStringLiteral("QuoteBold"), false);
    QuoteItalic = settingBool(s, QStringLiteral("QuoteItalic"), false);
    UnitsFont = settingString(s, QStringLiteral("UnitsFont"), times);
    QuoteFont = settingString(s, QStringLiteral("QuoteFont"), times);
    FunctionFont = settingString(s, QStringLiteral("FunctionFont"), times);
    VectorFont = settingString(s, QStringLiteral("VectorFont"), times);
    GreekColor = settingColor(s, QStringLiteral("GreekColor"), black);
    VariableColor = settingColor(s, QStringLiteral("VariableColor"), black);
    FunctionColor = settingColor(s, QStringLiteral("FunctionColor"), black);
    UnitColor = settingColor(s, QStringLiteral("UnitColor"), black);
    QuoteColor = settingColor(s, QStringLiteral("QuoteColor"), black);
    VectorColor = settingColor(s, QStringLiteral("VectorColor"), black);
    redTicks = settingBool(s, QStringLiteral("redTicks"), false);
    ShrinkNonAlgebraicFractions = settingBool(s, QStringLiteral("ShrinkNonAlgebraicFractions"),
                                              ShrinkNonAlgebraicFractions);
    ExpandSubtract = settingBool(s, QStringLiteral("ExpandSubtract"), true);
    NegativeNumberStyle = settingInt(s, QStringLiteral("NegativeNumberStyle"), 0, 0, 2);
    // Same fallback and range as the column gap, so the default row gap of 500
    // survives a save and load.
    MatrixVerticalSpacing = settingInt(s, QStringLiteral("MatrixVerticalSpacing"), 500, 0, 1000);
    MatrixHorizontalSpacing = settingInt(s, QStringLiteral("MatrixHorizontalSpacing"), 500, 0, 1000);
    MatrixAlign = settingInt(s, QStringLiteral("MatrixAlign"), 1, 0, 2);
    UseWordFont = settingBool(s, QStringLiteral("UseWordFont"), false);
    useStandardFont = settingBool(s, QStringLiteral("useStandardFont"), false);
    useStandardFontSize = settingBool(s, QStringLiteral("useStandardFontSize"), false);
    forceEquationsToStandard = settingBool(s, QStringLiteral("forceEquationsToStandard"), true);
    FunctionsItalic = settingBool(s, QStringLiteral("FunctionsItalic"), false);
    FunctionsBold = settingBool(s, QStringLiteral("FunctionsBold"), false);
    VariablesItalic = settingBool(s, QStringLiteral("VariablesItalic"), true);
    VariablesBold = settingBool(s, QStringLiteral("VariablesBold"), false);
    GreekItalic = settingBool(s, QStringLiteral("GreekItalic"), false);
    GreekBold = settingBool(s, QStringLiteral("GreekBold"), false);
    for (int i = 0; i < 26; ++i)
        Letters[i] = settingBool(s, QLatin1String(letterKeys[i]), false);
    UsePhiVariant = settingBool(s, QStringLiteral("UsePhiVariant"), false);
    UseSigmaVariant = settingBool(s, QStringLiteral("UseSigmaVariant"), false);
    UseThetaVariant = settingBool(s, QStringLiteral("UseThetaVariant"), false);
    UseUpsilonVariant = settingBool(s, QStringLiteral("UseUpsilonVariant"), false);
    UsePiVariant = settingBool(s, QStringLiteral("UsePiVariant"), false);
    Font = s.value(QStringLiteral("Font"), QVariant::fromValue(QFont(times, 12))).value<QFont>();
    TabWidth = settingInt(s, QStringLiteral("TabWidth"), 80, 0, 80);
    VerticalSpacing = settingInt(s, QStringLiteral("VerticalSpacing"), 1000, 0, 5000);
    LowerCase = settingInt(s, QStringLiteral("LowerCase"), LowerCase, 0, 2);
    DisplayVect = settingInt(s, QStringLiteral("DisplayVect"), DisplayVect, 0, 3);
    DoubleCaps = settingInt(s, QStringLiteral("DoubleCaps"), DoubleCaps, 0, 3);
    DetectColumnVectors = settingBool(s, QStringLiteral("DetectColumnVectors"), DetectColumnVectors);
    UnitsList = settingString(s, QStringLiteral("UnitsList"), UnitsList);
    MacroList = settingString(s, QStringLiteral("MacroList"), MacroList);
    RaiseDecimal = settingBool(s, QStringLiteral("RaiseDecimal"), false);
    UseRododevizEntry = settingBool(s, QStringLiteral("UseRododevizEntry"), true);
    UseIndicatedVectors = settingBool(s, QStringLiteral("UseIndicatedVectors"), UseIndicatedVectors);
    UseAutomaticVectors = settingBool(s, QStringLiteral("UseAutomaticVectors"), UseAutomaticVectors);
    UseWingdings = settingBool(s, QStringLiteral("UseWingdings"), UseWingdings);
    WipeBackground = settingBool(s, QStringLiteral("WipeBackground"), WipeBackground);
    VerticalAlignStyle = settingInt(s, QStringLiteral("VerticalAlignStyle"), 0, 0, 1);
    AlignEquals = settingBool(s, QStringLiteral("AlignEquals"), true);
    UseOneFont = settingBool(s, QStringLiteral("UseOneFont"), UseOneFont);
    ArrowHeadStyle = settingInt(s, QStringLiteral("ArrowHeadStyle"), 0, 0, 1);
    FontColor = settingColor(s, QStringLiteral("FontColor"), black);
    ThickVinculum = settingBool(s, QStringLiteral("ThickVinculum"), false);
    logicAnd = settingString(s, QStringLiteral("logicAnd"), QStringLiteral("8226"));
    logicOr = settingString(s, QStringLiteral("logicOr"), QStringLiteral("8744"));
    logicImplies = settingString(s, QStringLiteral("logicImplies"), QStringLiteral("8835"));
    logicNot = settingString(s, QStringLiteral("logicNot"), QStringLiteral("126"));
    logicQed = settingString(s, QStringLiteral("logicQed"), QStringLiteral("8756"));
    logicIff = settingString(s, QStringLiteral("logicIff"), QStringLiteral("8801"));
    logicNor = settingString(s, QStringLiteral("logicNor"), QStringLiteral("8711"));
    s.endGroup();
}

void KwEOptions::saveSettings(const QString &group) const
{
    QSettings s;
    s.beginGroup(group);
    s.setValue(QStringLiteral("PowerRaise"), PowerRaise);
    s.setValue(QStringLiteral("FractionGap"), FractionGap);
    s.setValue(QStringLiteral("SqrtGap"), SqrtGap);
    s.setValue(QStringLiteral("BoxGap"), BoxGap);
    s.setValue(QStringLiteral("SqrtThickness1"), SqrtThickness1);
    s.setValue(QStringLiteral("SqrtThickness2"), SqrtThickness2);
    s.setValue(QStringLiteral("MultiplyStyle"), MultiplyStyle);
    s.setValue(QStringLiteral("FracLevelMax"), FracLevelMax);
    s.setValue(QStringLiteral("PowerLevelMax"), PowerLevelMax);
    s.setValue(QStringLiteral("FracLevelRatio"), FracLevelRatio);
    s.setValue(QStringLiteral("PowerLevelRatio"), PowerLevelRatio);
    s.setValue(QStringLiteral("VectorArrowSize"), VectorArrowSize);
    s.setValue(QStringLiteral("GeneralPen"), QVariant::fromValue(GeneralPen.pen()));
    s.setValue(QStringLiteral("IntegralStyle"), IntegralStyle);
    s.setValue(QStringLiteral("PermCombStyle"), PermCombStyle);
    s.setValue(QStringLiteral("UnitsBold"), UnitsBold);
    s.setValue(QStringLiteral("UnitsItalic"), UnitsItalic);
    s.setValue(QStringLiteral("QuoteBold"), QuoteBold);
    s.setValue(QStringLiteral("QuoteItalic"), QuoteItalic);
    s.setValue(QStringLiteral("UnitsFont"), UnitsFont);
    s.setValue(QStringLiteral("QuoteFont"), QuoteFont);
    s.setValue(QStringLiteral("FunctionFont"), FunctionFont);
    s.setValue(QStringLiteral("VectorFont"), VectorFont);
    s.setValue(QStringLiteral("GreekColor"), QVariant::fromValue(GreekColor));
    s.setValue(QStringLiteral("VariableColor"), QVariant::fromValue(VariableColor));
    s.setValue(QStringLiteral("FunctionColor"), QVariant::fromValue(FunctionColor));
    s.setValue(QStringLiteral("UnitColor"), QVariant::fromValue(UnitColor));
    s.setValue(QStringLiteral("QuoteColor"), QVariant::fromValue(QuoteColor));
    s.setValue(QStringLiteral("VectorColor"), QVariant::fromValue(VectorColor));
    s.setValue(QStringLiteral("redTicks"), redTicks);
    s.setValue(QStringLiteral("ShrinkNonAlgebraicFractions"), ShrinkNonAlgebraicFractions);
    s.setValue(QStringLiteral("ExpandSubtract"), ExpandSubtract);
    s.setValue(QStringLiteral("NegativeNumberStyle"), NegativeNumberStyle);
    s.setValue(QStringLiteral("MatrixVerticalSpacing"), MatrixVerticalSpacing);
    s.setValue(QStringLiteral("MatrixHorizontalSpacing"), MatrixHorizontalSpacing);
    s.setValue(QStringLiteral("MatrixAlign"), MatrixAlign);
    s.setValue(QStringLiteral("UseWordFont"), UseWordFont);
    s.setValue(QStringLiteral("useStandardFont"), useStandardFont);
    s.setValue(QStringLiteral("useStandardFontSize"), useStandardFontSize);
    s.setValue(QStringLiteral("forceEquationsToStandard"), forceEquationsToStandard);
    s.setValue(QStringLiteral("FunctionsItalic"), FunctionsItalic);
    s.setValue(QStringLiteral("FunctionsBold"), FunctionsBold);
    s.setValue(QStringLiteral("VariablesItalic"), VariablesItalic);
    s.setValue(QStringLiteral("VariablesBold"), VariablesBold);
    s.setValue(QStringLiteral("GreekItalic"), GreekItalic);
    s.setValue(QStringLiteral("GreekBold"), GreekBold);
    for (int i = 0; i < 26; ++i)
        s.setValue(QLatin1String(letterKeys[i]), Letters[i]);
    s.setValue(QStringLiteral("UsePhiVariant"), UsePhiVariant);
    s.setValue(QStringLiteral("UseSigmaVariant"), UseSigmaVariant);
    s.setValue(QStringLiteral("UseThetaVariant"), UseThetaVariant);
    s.setValue(QStringLiteral("UseUpsilonVariant"), UseUpsilonVariant);
    s.setValue(QStringLiteral("UsePiVariant"), UsePiVariant);
    s.setValue(QStringLiteral("Font"), QVariant::fromValue(Font));
    s.setValue(QStringLiteral("FontColor"), QVariant::fromValue(FontColor));
    s.setValue(QStringLiteral("TabWidth"), TabWidth);
    s.setValue(QStringLiteral("VerticalSpacing"), VerticalSpacing);
    s.setValue(QStringLiteral("LowerCase"), LowerCase);
    s.setValue(QStringLiteral("DisplayVect"), DisplayVect);
    s.setValue(QStringLiteral("DoubleCaps"), DoubleCaps);
    s.setValue(QStringLiteral("DetectColumnVectors"), DetectColumnVectors);
    s.setValue(QStringLiteral("UnitsList"), UnitsList);
    s.setValue(QStringLiteral("MacroList"), MacroList);
    s.setValue(QStringLiteral("RaiseDecimal"), RaiseDecimal);
    s.setValue(QStringLiteral("UseRododevizEntry"), UseRododevizEntry);
    s.setValue(QStringLiteral("ThickVinculum"), ThickVinculum);
    s.setValue(QStringLiteral("UseIndicatedVectors"), UseIndicatedVectors);
    s.setValue(QStringLiteral("UseAutomaticVectors"), UseAutomaticVectors);
    s.setValue(QStringLiteral("UseWingdings"), UseWingdings);
    s.setValue(QStringLiteral("WipeBackground"), WipeBackground);
    s.setValue(QStringLiteral("VerticalAlignStyle"), VerticalAlignStyle);
    s.setValue(QStringLiteral("AlignEquals"), AlignEquals);
    s.setValue(QStringLiteral("UseOneFont"), UseOneFont);
    s.setValue(QStringLiteral("ArrowHeadStyle"), ArrowHeadStyle);
    s.setValue(QStringLiteral("logicAnd"), logicAnd);
    s.setValue(QStringLiteral("logicOr"), logicOr);
    s.setValue(QStringLiteral("logicImplies"), logicImplies);
    s.setValue(QStringLiteral("logicIff"), logicIff);
    s.setValue(QStringLiteral("logicNot"), logicNot);
    s.setValue(QStringLiteral("logicQed"), logicQed);
    s.setValue(QStringLiteral("logicNor"), logicNor);
    s.endGroup();
    s.sync();
}
