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
    visitStoredValues(*this, RecordExchange{ record, mode });
}

QDataStream &writeEOptions(QDataStream &stream, const KwEOptions &options)
{
    stream << QString(kwEOptionsStreamTag) << quint8(KwEOptions::streamVersion);
    visitStoredValues(options, StreamWriter{ stream });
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
    visitStoredValues(values, StreamReader{ stream, version, storedValuesInVersion(version) });
    if (version < 7)
        values.BoxGap = 5;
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
    const KwPen freshPen = through.GeneralPen;
    through.KwEOptionsFields::operator=(values);
    const QString text = through.toRecordText(KwRecord::WriteVerbose);
    // The pen's text is its width, style and colour: the rest is a new option set's pen.
    through.GeneralPen = freshPen;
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

const QVector<SettingRow> &settingRows()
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
            {QStringLiteral("PowerRaise"), &Fields::PowerRaise, 0.6, 0.0, 1.0},
            {QStringLiteral("FractionGap"), &Fields::FractionGap, 3, 0, 5},
            {QStringLiteral("SqrtGap"), &Fields::SqrtGap, 6, 0, 10},
            {QStringLiteral("BoxGap"), &Fields::BoxGap, 5, 0, 8},
            {QStringLiteral("SqrtThickness1"), &Fields::SqrtThickness1, 30, 0, 150},
            {QStringLiteral("SqrtThickness2"), &Fields::SqrtThickness2, 90, 0, 300},
            {QStringLiteral("MultiplyStyle"), &Fields::MultiplyStyle, 0, 0, 2},
            {QStringLiteral("FracLevelMax"), &Fields::FracLevelMax, 4, 0, 10},
            {QStringLiteral("PowerLevelMax"), &Fields::PowerLevelMax, 2, 0, 10},
            {QStringLiteral("FracLevelRatio"), &Fields::FracLevelRatio, 0.3, 0.0, 1.0},
            {QStringLiteral("PowerLevelRatio"), &Fields::PowerLevelRatio, 0.3, 0.0, 1.0},
            {QStringLiteral("VectorArrowSize"), &Fields::VectorArrowSize, 5, 0, 50},
            {QStringLiteral("GeneralPen"), &Fields::GeneralPen, defaultPen},
            {QStringLiteral("IntegralStyle"), &Fields::IntegralStyle, 0, 0, 1},
            {QStringLiteral("PermCombStyle"), &Fields::PermCombStyle, 2, 0, 2},
            {QStringLiteral("UnitsBold"), &Fields::UnitsBold, false},
            {QStringLiteral("UnitsItalic"), &Fields::UnitsItalic, false},
            {QStringLiteral("QuoteBold"), &Fields::QuoteBold, false},
            {QStringLiteral("QuoteItalic"), &Fields::QuoteItalic, false},
            {QStringLiteral("UnitsFont"), &Fields::UnitsFont, times},
            {QStringLiteral("QuoteFont"), &Fields::QuoteFont, times},
            {QStringLiteral("FunctionFont"), &Fields::FunctionFont, times},
            {QStringLiteral("VectorFont"), &Fields::VectorFont, times},
            {QStringLiteral("GreekColor"), &Fields::GreekColor, black},
            {QStringLiteral("VariableColor"), &Fields::VariableColor, black},
            {QStringLiteral("FunctionColor"), &Fields::FunctionColor, black},
            {QStringLiteral("UnitColor"), &Fields::UnitColor, black},
            {QStringLiteral("QuoteColor"), &Fields::QuoteColor, black},
            {QStringLiteral("VectorColor"), &Fields::VectorColor, black},
            {QStringLiteral("redTicks"), &Fields::redTicks, false},
            {QStringLiteral("ShrinkNonAlgebraicFractions"), &Fields::ShrinkNonAlgebraicFractions, current},
            {QStringLiteral("ExpandSubtract"), &Fields::ExpandSubtract, true},
            {QStringLiteral("NegativeNumberStyle"), &Fields::NegativeNumberStyle, 0, 0, 2},
            // Same fallback and range as the column gap, so the default row gap of 500
            // survives a save and load.
            {QStringLiteral("MatrixVerticalSpacing"), &Fields::MatrixVerticalSpacing, 500, 0, 1000},
            {QStringLiteral("MatrixHorizontalSpacing"), &Fields::MatrixHorizontalSpacing, 500, 0, 1000},
            {QStringLiteral("MatrixAlign"), &Fields::MatrixAlign, 1, 0, 2},
            {QStringLiteral("UseWordFont"), &Fields::UseWordFont, false},
            {QStringLiteral("useStandardFont"), &Fields::useStandardFont, false},
            {QStringLiteral("useStandardFontSize"), &Fields::useStandardFontSize, false},
            {QStringLiteral("forceEquationsToStandard"), &Fields::forceEquationsToStandard, true},
            {QStringLiteral("FunctionsItalic"), &Fields::FunctionsItalic, false},
            {QStringLiteral("FunctionsBold"), &Fields::FunctionsBold, false},
            {QStringLiteral("VariablesItalic"), &Fields::VariablesItalic, true},
            {QStringLiteral("VariablesBold"), &Fields::VariablesBold, false},
            {QStringLiteral("GreekItalic"), &Fields::GreekItalic, false},
            {QStringLiteral("GreekBold"), &Fields::GreekBold, false},
            {QStringLiteral("UsePhiVariant"), &Fields::UsePhiVariant, false},
            {QStringLiteral("UseSigmaVariant"), &Fields::UseSigmaVariant, false},
            {QStringLiteral("UseThetaVariant"), &Fields::UseThetaVariant, false},
            {QStringLiteral("UseUpsilonVariant"), &Fields::UseUpsilonVariant, false},
            {QStringLiteral("UsePiVariant"), &Fields::UsePiVariant, false},
            {QStringLiteral("Font"), &Fields::Font, defaultFont},
            {QStringLiteral("TabWidth"), &Fields::TabWidth, 80, 0, 80},
            {QStringLiteral("VerticalSpacing"), &Fields::VerticalSpacing, 1000, 0, 5000},
            {QStringLiteral("LowerCase"), &Fields::LowerCase, current, 0, 2},
            {QStringLiteral("DisplayVect"), &Fields::DisplayVect, current, 0, 3},
            {QStringLiteral("DoubleCaps"), &Fields::DoubleCaps, current, 0, 3},
            {QStringLiteral("DetectColumnVectors"), &Fields::DetectColumnVectors, current},
            {QStringLiteral("UnitsList"), &Fields::UnitsList, current},
            {QStringLiteral("MacroList"), &Fields::MacroList, current},
            {QStringLiteral("RaiseDecimal"), &Fields::RaiseDecimal, false},
            {QStringLiteral("UseRododevizEntry"), &Fields::UseRododevizEntry, true},
            {QStringLiteral("UseIndicatedVectors"), &Fields::UseIndicatedVectors, current},
            {QStringLiteral("UseAutomaticVectors"), &Fields::UseAutomaticVectors, current},
            {QStringLiteral("UseWingdings"), &Fields::UseWingdings, current},
            {QStringLiteral("WipeBackground"), &Fields::WipeBackground, current},
            {QStringLiteral("VerticalAlignStyle"), &Fields::VerticalAlignStyle, 0, 0, 1},
            {QStringLiteral("AlignEquals"), &Fields::AlignEquals, true},
            {QStringLiteral("UseOneFont"), &Fields::UseOneFont, current},
            {QStringLiteral("ArrowHeadStyle"), &Fields::ArrowHeadStyle, 0, 0, 1},
            {QStringLiteral("FontColor"), &Fields::FontColor, black},
            {QStringLiteral("ThickVinculum"), &Fields::ThickVinculum, false},
            {QStringLiteral("logicAnd"), &Fields::logicAnd, QStringLiteral("8226")},
            {QStringLiteral("logicOr"), &Fields::logicOr, QStringLiteral("8744")},
            {QStringLiteral("logicImplies"), &Fields::logicImplies, QStringLiteral("8835")},
            {QStringLiteral("logicNot"), &Fields::logicNot, QStringLiteral("126")},
            {QStringLiteral("logicQed"), &Fields::logicQed, QStringLiteral("8756")},
            {QStringLiteral("logicIff"), &Fields::logicIff, QStringLiteral("8801")},
            {QStringLiteral("logicNor"), &Fields::logicNor, QStringLiteral("8711")},
        };
        for (int i = 0; i < 26; ++i)
            r.append({QStringLiteral("Letters_") + QChar('A' + i), LetterFlag{i}, false});
        return r;
    }();
    return rows;
}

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
                       o.Letters[f.index] = s.value(row.key, row.fallback).toBool();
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
                          [&](LetterFlag f) { return QVariant(o.Letters[f.index]); },
                      },
                      row.member);
}

} // namespace

void KwEOptions::loadSettings(const QString &group)
{
    QSettings s;
    s.beginGroup(group);
    for (const SettingRow &row : settingRows())
        loadSetting(s, row, *this);
    s.endGroup();
}

void KwEOptions::saveSettings(const QString &group) const
{
    QSettings s;
    s.beginGroup(group);
    for (const SettingRow &row : settingRows())
        s.setValue(row.key, settingValue(row, *this));
    s.endGroup();
    s.sync();
}
