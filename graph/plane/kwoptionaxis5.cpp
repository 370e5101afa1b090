/*
 * Ties the stored fields of an axis to their keys, settings and factory presets in one table, and
 * runs defaults, reset and record exchange from it. setDefaults() applies the presets of a variant
 * chosen from the axis letter and the 3-D flag, while reset() applies a listed part of them. Text
 * colours and runtime state have no row, so those methods set what they need of them by hand.
 * Writing a record goes through a copy with its range texts in stored form; reading converts them
 * in place afterwards. A new stored field therefore needs a row in fieldTable().
 */
#include "graph/plane/kwoptionaxis5.h"
#include "graph/plane/kwoptionstorageutil.h"

#include "foundation/number/kwlocaleseparators.h"
#include "foundation/number/kwnumberconversion.h"
#include "foundation/record/kwfieldtable.h"
#include "foundation/util/kwdrawutil.h"

namespace {

KwPen blackPen(double points)
{
    KwPen pen{QColor(Qt::black)};
    pen.setStyle(Qt::SolidLine);
    pen.setPoints(points);
    return pen;
}

QFont italicTextFont()
{
    QFont font = defaultTextFont();
    font.setItalic(true);
    return font;
}

// The variants of the axis presets: the axis the name's last letter picks (y, z, else
// x), in a plane or in a 3-D view.
enum AxisVariant { X, Y, Z, X3D, Y3D, Z3D };

// The comparison is case-sensitive, and an empty name or any other last letter gives X. Adding X3D
// relies on the 3-D variants following in the same order: a name ending in "y" gives 1, or 1 + 3 =
// 4 in a 3-D view, which is Y3D.
int axisVariant(const QString &name, bool threeD)
{
    const QChar last = name.isEmpty() ? QChar() : name.back();
    const int letter = last == QLatin1Char('y') ? Y : last == QLatin1Char('z') ? Z : X;
    return threeD ? letter + X3D : letter;
}

// A preset of every 3-D axis.
template <class R, class T>
KwField<R> inThreeD(const KwField<R> &row, const T &value)
{
    // withPreset() hands back a row, so the calls chain and the plane variants keep the preset the
    // row came with.
    return row.withPreset(X3D, value).withPreset(Y3D, value).withPreset(Z3D, value);
}

// A preset for each letter, in a plane and in a 3-D view alike.
template <class R>
KwField<R> byLetter(const KwField<R> &row, const QString &x, const QString &y, const QString &z)
{
    const QString texts[] = {x, y, z};
    KwField<R> result = row;
    // The letters index texts directly, so X, Y and Z must stay 0, 1 and 2.
    for (int letter = X; letter <= Z; ++letter)
        result = result.withPreset(letter, texts[letter]).withPreset(letter + X3D, texts[letter]);
    return result;
}

} // namespace

KwOptionAxis5::KwOptionAxis5()
{
    setClassName(QStringLiteral("KwOptionAxis5"));
}

KwOptionAxis5::~KwOptionAxis5() = default;

// Overwrites the fields that have presets, so titles and ranges set earlier are lost; call it
// before applying individual choices.
void KwOptionAxis5::setDefaults(const QString &name, bool threeD)
{
    m_defaultsApplied = true;
    KwFields::applyPresets(fieldTable(), *this, axisVariant(name, threeD));
    // The colours and the values after them have no row in the table, so the presets leave them
    // untouched.
    m_notateMidColor = m_scaleColor = m_notateEndColor = QColor(Qt::black);
    m_sizeFactor = 1.0;
    m_unsignedNegatives = false;
    m_useAlternativeEndTitle = false;
    m_zeroAnchored = true;
    // The axis type below has to be set after the presets, because the AxisType row has just
    // written 0 to it.
    m_threeD = threeD;
    // "Other axis of a 3-D view" until its space names it: a role outside the settings'
    // range, which a 3-D axis keeps on loading them.
    if (threeD)
        m_axisType = 8;
    setClassName(QStringLiteral("KwOptionAxis5"));
}

// The name is ignored and the X variant serves every axis. That does no harm to the end titles,
// whose presets differ by letter, because their keys are not in the list. Arrows, break and titles
// keep their values, and so does the 3-D flag.
void KwOptionAxis5::reset(const QString &)
{
    // Range, steps, fonts, ticks and the shown parts as a plane's axis has them, on a
    // 3-D axis too.
    static const QStringList resetKeys = {
        "NotateMidFont", "ScaleFont",   "NotateEndFont", "AutoMin",   "AutoMax",         "Max",
        "Min",           "AutoMajor",   "AutoMinor",     "Major",     "Minor",           "TickStyle",
        "AxisPipSize",   "Log",         "ShowAxis",      "ShowTicks", "ShowScale",       "BlankUnderScale",
        "AxisType",      "DetectAngleCues",
    };
    m_defaultsApplied = true;
    // The key list limits the presets to the named rows; a field added to the table is left alone
    // by a reset until its key is listed here.
    KwFields::applyPresets(fieldTable(), *this, X, resetKeys);
    // The pens come back thinner than the factory's, as thin as the settings' own.
    m_axisPen = m_minorTickPen = m_majorTickPen = KwOptionStorage::thinBlackPen();
    m_notateMidColor = m_scaleColor = m_notateEndColor = QColor(Qt::black);
    m_sizeFactor = 1.0;
    m_unsignedNegatives = false;
    m_zeroAnchored = true;
}

// Copies the whole object and then puts back what belongs to this axis: its class name,
// orientation, alignments and extra labels. A new member is copied by default, so one that
// describes the axis's own position must be saved and restored here as well.
void KwOptionAxis5::assign(const KwOptionAxis5 &other)
{
    if (&other == this)
        return;
    // Taken before the assignment, which overwrites these members along with the rest.
    const QString name = className();
    const bool keepVertical = m_vertical;
    const bool keepMidSide = m_midTitleOnNormalSide;
    const bool keepNotationSide = m_notationSideFlag;
    const int keepEnd = m_endAlignment;
    const int keepScale = m_scaleAlignment;
    const int keepMid = m_midAlignment;
    const bool keepFlip = m_flipNormal;
    const QStringList keepExtra = m_categoryLabelsExtra;
    *this = other;
    setClassName(name);
    m_vertical = keepVertical;
    m_midTitleOnNormalSide = keepMidSide;
    m_notationSideFlag = keepNotationSide;
    m_endAlignment = keepEnd;
    m_scaleAlignment = keepScale;
    m_midAlignment = keepMid;
    m_flipNormal = keepFlip;
    m_categoryLabelsExtra = keepExtra;
}

void KwOptionAxis5::setFonts(const QFont &font)
{
    m_notateMidFont = m_scaleFont = m_notateEndFont = font;
}

void KwOptionAxis5::setFontsAndColours(const QFont &font, const QColor &colour)
{
    // setFonts() is virtual, so a derived class that overrides it has its own choice of fonts
    // applied here too.
    setFonts(font);
    m_notateMidColor = m_scaleColor = m_notateEndColor = colour;
}

QFont KwOptionAxis5::scaleFont() const
{
    return m_scaleFont;
}

// With category labels the scale starts at 0 and the typed minimum is not read.
double KwOptionAxis5::minimumValue() const
{
    return m_categoryLabels.isEmpty() ? textToNumber(m_min, true) : 0.0;
}

double KwOptionAxis5::maximumValue() const
{
    // A list holding one empty label counts as no labels here, so the typed maximum applies. Three
    // labels give 3.0, one unit for each.
    const bool noLabels = m_categoryLabels.isEmpty()
            || (m_categoryLabels.size() == 1 && m_categoryLabels.front().isEmpty());
    return noLabels ? textToNumber(m_max, true) : double(m_categoryLabels.size());
}

void KwOptionAxis5::setCategoryLabels(const QStringList &labels, const QStringList &extra)
{
    m_categoryLabels = labels;
    m_categoryLabelsExtra = extra;
}

// The automatic flags are not copied, so a text taken over here may belong to a range part that
// this axis still treats as automatic.
void KwOptionAxis5::copyRangeTexts(const KwOptionAxis5 &other)
{
    m_max = other.m_max;
    m_min = other.m_min;
    m_major = other.m_major;
    m_minor = other.m_minor;
}

// Changes the fonts themselves, so repeated calls multiply: 12 points scaled twice by 1.5 become
// 27. The size factor member is not involved.
void KwOptionAxis5::scaleFonts(double factor)
{
    for (QFont *font : {&m_scaleFont, &m_notateEndFont, &m_notateMidFont}) {
        const qreal size = font->pointSizeF() * factor;
        // A font sized in pixels reports -1 points, and Qt accepts only sizes above 0, so such a
        // font keeps its size, as it does for a factor of 0.
        if (size > 0)
            font->setPointSizeF(size);
    }
}

std::array<QColor, 3> KwOptionAxis5::textColours() const
{
    return {m_notateMidColor, m_scaleColor, m_notateEndColor};
}

// The table is built on the first call and shared by all axes afterwards, so callers receive a
// reference that stays valid. The order of the rows is the order of the record text, and moving a
// row changes what is written.
const KwFieldTable<KwOptionAxis5> &KwOptionAxis5::fieldTable()
{
    using A = KwOptionAxis5;
    static const KwSetting held = KwSetting::held();
    // The default font is asked for once, when the table is first needed; a later change of it
    // does not reach these rows.
    static const KwSetting textFont(defaultTextFont());
    static const KwSetting thinPen(KwOptionStorage::thinBlackPen());
    // A KwSetting carries the value for the settings and byDefault() the factory preset, which may
    // differ: ShowTickAtZero is true in the settings but false from the factory. Without an
    // argument byDefault() takes the setting's own value. Rows passed through inThreeD() or
    // byLetter() get further presets for single variants.
    static const KwFieldTable<A> table = {
        byLetter(KwField<A>("NotateEnd", &A::m_notateEnd, held), QStringLiteral("x"), QStringLiteral("y"),
                 QStringLiteral("z")),
        {"NotateMid", &A::m_notateMid, held.byDefault(QString())},
        {"NotateEndEqn", &A::m_notateEndEqn, KwSetting(false).byDefault()},
        {"NotateMidEqn", &A::m_notateMidEqn, KwSetting(false).byDefault()},
        {"NotateMidFont", &A::m_notateMidFont, textFont.byDefault()},
        {"ScaleFont", &A::m_scaleFont, textFont.byDefault()},
        {"NotateEndFont", &A::m_notateEndFont, textFont.byDefault(italicTextFont())},
        {"AutoMin", &A::m_autoMin, held.byDefault(false)},
        {"AutoMax", &A::m_autoMax, held.byDefault(false)},
        {"Max", &A::m_max, held.byDefault(QStringLiteral("10"))},
        {"Min", &A::m_min, held.byDefault(QStringLiteral("-10"))},
        {"AutoMajor", &A::m_autoMajor, held.byDefault(true)},
        {"AutoMinor", &A::m_autoMinor, held.byDefault(true)},
        {"Major", &A::m_major, held.byDefault(QStringLiteral("2"))},
        {"Minor", &A::m_minor, held.byDefault(QStringLiteral("1"))},
        {"TickStyle", &A::m_tickStyle, KwSetting(0).range(0, 4).byDefault()},
        {"AxisPipSize", &A::m_axisPipSize, KwSetting(5).range(0, 30).byDefault()},
        inThreeD(KwField<A>("ShowNegativeArrow", &A::m_showNegativeArrow, held.byDefault(true)), false),
        {"ShowPositiveArrow", &A::m_showPositiveArrow, held.byDefault(true)},
        {"ExpandScaleForArrows", &A::m_expandScaleForArrows, held.byDefault(true)},
        {"ArrowSize", &A::m_arrowSize, held.range(0, 30).byDefault(10)},
        {"ArrowRatio", &A::m_arrowRatio, held.range(0.0, 5.0).byDefault(2.0)},
        {"ArrowType", &A::m_arrowType, held.range(0, 20).byDefault(1)},
        inThreeD(KwField<A>("AllowBreakScale", &A::m_allowBreakScale, KwSetting(true).byDefault()), false),
        {"BreakType", &A::m_breakType, KwSetting(1).range(0, 5).byDefault()},
        {"BreakWidth", &A::m_breakWidth, KwSetting(5).range(0, 50).byDefault()},
        {"BreakHeight", &A::m_breakHeight, KwSetting(5).range(0, 50).byDefault()},
        {"StandardGap", &A::m_standardGap, KwSetting(5).range(0, 50).byDefault()},
        {"ScaleGap", &A::m_scaleGap, KwSetting(5).range(0, 50).byDefault()},
        // The settings have always called this one "LogScale".
        {"Log", &A::m_log, KwSetting(false).named("LogScale").byDefault()},
        {"ShowAxis", &A::m_showAxis, held.byDefault(true)},
        inThreeD(KwField<A>("ShowTicks", &A::m_showTicks, held.byDefault(true)), false),
        inThreeD(KwField<A>("ShowScale", &A::m_showScale, held.byDefault(true)), false),
        {"AxisPen", &A::m_axisPen, thinPen.byDefault(blackPen(0.75))},
        {"MinorTickPen", &A::m_minorTickPen, thinPen.byDefault(blackPen(0.75))},
        {"MajorTickPen", &A::m_majorTickPen, thinPen.byDefault(blackPen(0.75))},
        {"BlankUnderScale", &A::m_blankUnderScale, KwSetting(false).byDefault()},
        {"ShowZero", &A::m_showZero, KwSetting(false).byDefault()},
        {"RotateNotations", &A::m_rotateNotations, KwSetting(true).byDefault()},
        {"RotateScale", &A::m_rotateScale, KwSetting(true).byDefault()},
        {"AxisType", &A::m_axisType, KwSetting(0).range(0, 6).byDefault()},
        {"LabelTickLocation", &A::m_labelTickLocation, held.byDefault(true)},
        {"ShowTickAtZero", &A::m_showTickAtZero, KwSetting(true).byDefault(false)},
        {"LargeGrid", &A::m_largeGrid, KwSetting(false).byDefault()},
        {"ShowAsTime", &A::m_showAsTime, KwSetting(false).byDefault()},
        {"Use24HourTime", &A::m_use24HourTime, KwSetting(false).byDefault()},
        {"ShowSeconds", &A::m_showSeconds, KwSetting(false).byDefault()},
        {"DetectAngleCues", &A::m_detectAngleCues, KwSetting(false).byDefault()},
        byLetter(KwField<A>("NotateEndAlt", &A::m_notateEndAlt, held), QStringLiteral("Re(z)"),
                 QStringLiteral("Im(z)"), QString()),
        KwField<A>("ReverseScale", &A::m_reverseScale).withPreset(false),
        {"restrictGraphToGrid", &A::m_restrictGraphToGrid, KwSetting(false).byDefault()},
    };
    return table;
}

void KwOptionAxis5::exchangeValues(KwRecord &record, int mode)
{
    // The conversion has to follow the exchange, since it works on the texts just read.
    if (KwRecord::isReadMode(mode)) {
        KwFields::exchange(fieldTable(), *this, record, mode);
        rangeTextsFromStoredForm();
        return;
    }
    // The copy takes the conversion, so the texts the user typed stay as they are in this object
    // after a write.
    KwOptionAxis5 stored = *this;
    stored.rangeTextsToStoredForm();
    KwFields::exchange(fieldTable(), stored, record, mode);
}

// Changes this object's own texts. Where the machine writes a decimal comma, a maximum of "2,5"
// becomes "2.5"; the two step texts are treated like the limits.
void KwOptionAxis5::rangeTextsToStoredForm()
{
    const KwLocaleSeparators machine;
    for (QString *text : {&m_max, &m_min, &m_major, &m_minor})
        *text = machine.numberToStoredForm(*text);
}

// The counterpart of rangeTextsToStoredForm(), turning "2.5" back into "2,5" on such a machine.
// Both must list the same four texts, or one of them would be read in a form other than the one
// written.
void KwOptionAxis5::rangeTextsFromStoredForm()
{
    const KwLocaleSeparators machine;
    for (QString *text : {&m_max, &m_min, &m_major, &m_minor})
        *text = machine.numberFromStoredForm(*text);
}
