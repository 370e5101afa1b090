#include "graph/plane/kwoptionaxis5.h"
#include "graph/plane/kwoptionstorageutil.h"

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

} // namespace

KwOptionAxis5::KwOptionAxis5()
{
    setClassName(QStringLiteral("KwOptionAxis5"));
}

KwOptionAxis5::~KwOptionAxis5() = default;

void KwOptionAxis5::setDefaults(const QString &name, bool threeD)
{
    defaultsApplied = true;
    const QChar last = name.isEmpty() ? QChar() : name.back();
    if (last == QLatin1Char('y')) {
        NotateEnd = QStringLiteral("y");
        NotateEndAlt = QStringLiteral("Im(z)");
    } else if (last == QLatin1Char('z')) {
        NotateEnd = QStringLiteral("z");
        NotateEndAlt.clear();
    } else {
        NotateEnd = QStringLiteral("x");
        NotateEndAlt = QStringLiteral("Re(z)");
    }
    NotateMid.clear();
    NotateEndEqn = false;
    NotateMidEqn = false;
    resetFontsAndRange();
    ShowNegativeArrow = true;
    ShowPositiveArrow = true;
    ExpandScaleForArrows = true;
    AllowBreakScale = true;
    LargeGrid = false;
    ReverseScale = false;
    restrictGraphToGrid = false;
    BreakType = 1;
    BreakWidth = 5;
    BreakHeight = 5;
    TickStyle = 0;
    AxisPipSize = 5;
    ArrowType = 1;
    ArrowSize = 10;
    ArrowRatio = 2.0;
    StandardGap = 5;
    ScaleGap = 5;
    Log = false;
    ShowAxis = true;
    ShowTicks = true;
    ShowScale = true;
    AxisPen = MinorTickPen = MajorTickPen = blackPen(0.75);
    BlankUnderScale = false;
    ShowZero = false;
    RotateNotations = true;
    RotateScale = true;
    AxisType = 0;
    LabelTickLocation = true;
    ShowTickAtZero = false;
    DetectAngleCues = false;
    ShowAsTime = false;
    Use24HourTime = false;
    ShowSeconds = false;
    sizeFactor = 1.0;
    unsignedNegatives = false;
    useAlternativeEndTitle = false;
    zeroAnchored = true;
    this->threeD = threeD;
    if (threeD) {
        AxisType = 8;
        ShowNegativeArrow = false;
        ShowTicks = false;
        ShowScale = false;
        AllowBreakScale = false;
        ShowTickAtZero = false;
    }
    setClassName(QStringLiteral("KwOptionAxis5"));
}

// Fonts, colours and the automatic range -10 .. 10 in steps of 2 and 1: what both the
// factory defaults and a reset put back.
void KwOptionAxis5::resetFontsAndRange()
{
    NotateMidFont = defaultTextFont();
    ScaleFont = defaultTextFont();
    NotateEndFont = italicTextFont();
    notateMidColor = scaleColor = notateEndColor = QColor(Qt::black);
    AutoMax = false;
    AutoMin = false;
    Max = QStringLiteral("10");
    Min = QStringLiteral("-10");
    AutoMajor = true;
    AutoMinor = true;
    Major = QStringLiteral("2");
    Minor = QStringLiteral("1");
}

void KwOptionAxis5::reset(const QString &)
{
    defaultsApplied = true;
    resetFontsAndRange();
    TickStyle = 0;
    AxisPipSize = 5;
    Log = false;
    ShowAxis = true;
    ShowTicks = true;
    ShowScale = true;
    AxisPen = MinorTickPen = MajorTickPen = blackPen(0.5);
    BlankUnderScale = false;
    AxisType = 0;
    DetectAngleCues = false;
    sizeFactor = 1.0;
    unsignedNegatives = false;
    zeroAnchored = true;
}

void KwOptionAxis5::assign(const KwOptionAxis5 &other)
{
    if (&other == this)
        return;
    const QString name = className();
    const bool keepVertical = vertical;
    const bool keepMidSide = midTitleOnNormalSide;
    const bool keepNotationSide = notationSideFlag;
    const int keepEnd = endAlignment;
    const int keepScale = scaleAlignment;
    const int keepMid = midAlignment;
    const bool keepFlip = flipNormal;
    const QStringList keepExtra = categoryLabelsExtra;
    *this = other;
    setClassName(name);
    vertical = keepVertical;
    midTitleOnNormalSide = keepMidSide;
    notationSideFlag = keepNotationSide;
    endAlignment = keepEnd;
    scaleAlignment = keepScale;
    midAlignment = keepMid;
    flipNormal = keepFlip;
    categoryLabelsExtra = keepExtra;
}

void KwOptionAxis5::setFonts(const QFont &font)
{
    NotateMidFont = ScaleFont = NotateEndFont = font;
}

void KwOptionAxis5::setFontsAndColours(const QFont &font, const QColor &colour)
{
    setFonts(font);
    notateMidColor = scaleColor = notateEndColor = colour;
}

QFont KwOptionAxis5::scaleFont() const
{
    return ScaleFont;
}

double KwOptionAxis5::minimumValue() const
{
    return categoryLabels.isEmpty() ? textToNumber(Min, true) : 0.0;
}

double KwOptionAxis5::maximumValue() const
{
    const bool noLabels = categoryLabels.isEmpty()
            || (categoryLabels.size() == 1 && categoryLabels.front().isEmpty());
    return noLabels ? textToNumber(Max, true) : double(categoryLabels.size());
}

void KwOptionAxis5::setCategoryLabels(const QStringList &labels, const QStringList &extra)
{
    categoryLabels = labels;
    categoryLabelsExtra = extra;
}

void KwOptionAxis5::copyRangeTexts(const KwOptionAxis5 &other)
{
    Max = other.Max;
    Min = other.Min;
    Major = other.Major;
    Minor = other.Minor;
}

void KwOptionAxis5::scaleFonts(double factor)
{
    for (QFont *font : {&ScaleFont, &NotateEndFont, &NotateMidFont}) {
        const qreal size = font->pointSizeF() * factor;
        if (size > 0)
            font->setPointSizeF(size);
    }
}

std::array<QColor, 3> KwOptionAxis5::textColours() const
{
    return {notateMidColor, scaleColor, notateEndColor};
}

const KwFieldTable<KwOptionAxis5> &KwOptionAxis5::fieldTable()
{
    using A = KwOptionAxis5;
    static const KwSetting held = KwSetting::held();
    static const KwSetting textFont(defaultTextFont());
    static const KwSetting thinPen(KwOptionStorage::thinBlackPen());
    static const KwFieldTable<A> table = {
        {"NotateEnd", &A::NotateEnd, held},
        {"NotateMid", &A::NotateMid, held},
        {"NotateEndEqn", &A::NotateEndEqn, KwSetting(false)},
        {"NotateMidEqn", &A::NotateMidEqn, KwSetting(false)},
        {"NotateMidFont", &A::NotateMidFont, textFont},
        {"ScaleFont", &A::ScaleFont, textFont},
        {"NotateEndFont", &A::NotateEndFont, textFont},
        {"AutoMin", &A::AutoMin, held},
        {"AutoMax", &A::AutoMax, held},
        {"Max", &A::Max, held},
        {"Min", &A::Min, held},
        {"AutoMajor", &A::AutoMajor, held},
        {"AutoMinor", &A::AutoMinor, held},
        {"Major", &A::Major, held},
        {"Minor", &A::Minor, held},
        {"TickStyle", &A::TickStyle, KwSetting(0).range(0, 4)},
        {"AxisPipSize", &A::AxisPipSize, KwSetting(5).range(0, 30)},
        {"ShowNegativeArrow", &A::ShowNegativeArrow, held},
        {"ShowPositiveArrow", &A::ShowPositiveArrow, held},
        {"ExpandScaleForArrows", &A::ExpandScaleForArrows, held},
        {"ArrowSize", &A::ArrowSize, held.range(0, 30)},
        {"ArrowRatio", &A::ArrowRatio, held.range(0.0, 5.0)},
        {"ArrowType", &A::ArrowType, held.range(0, 20)},
        {"AllowBreakScale", &A::AllowBreakScale, KwSetting(true)},
        {"BreakType", &A::BreakType, KwSetting(1).range(0, 5)},
        {"BreakWidth", &A::BreakWidth, KwSetting(5).range(0, 50)},
        {"BreakHeight", &A::BreakHeight, KwSetting(5).range(0, 50)},
        {"StandardGap", &A::StandardGap, KwSetting(5).range(0, 50)},
        {"ScaleGap", &A::ScaleGap, KwSetting(5).range(0, 50)},
        // The settings have always called this one "LogScale".
        {"Log", &A::Log, KwSetting(false).named("LogScale")},
        {"ShowAxis", &A::ShowAxis, held},
        {"ShowTicks", &A::ShowTicks, held},
        {"ShowScale", &A::ShowScale, held},
        {"AxisPen", &A::AxisPen, thinPen},
        {"MinorTickPen", &A::MinorTickPen, thinPen},
        {"MajorTickPen", &A::MajorTickPen, thinPen},
        {"BlankUnderScale", &A::BlankUnderScale, KwSetting(false)},
        {"ShowZero", &A::ShowZero, KwSetting(false)},
        {"RotateNotations", &A::RotateNotations, KwSetting(true)},
        {"RotateScale", &A::RotateScale, KwSetting(true)},
        {"AxisType", &A::AxisType, KwSetting(0).range(0, 6)},
        {"LabelTickLocation", &A::LabelTickLocation, held},
        {"ShowTickAtZero", &A::ShowTickAtZero, KwSetting(true)},
        {"LargeGrid", &A::LargeGrid, KwSetting(false)},
        {"ShowAsTime", &A::ShowAsTime, KwSetting(false)},
        {"Use24HourTime", &A::Use24HourTime, KwSetting(false)},
        {"ShowSeconds", &A::ShowSeconds, KwSetting(false)},
        {"DetectAngleCues", &A::DetectAngleCues, KwSetting(false)},
        {"NotateEndAlt", &A::NotateEndAlt, held},
        {"ReverseScale", &A::ReverseScale},
        {"restrictGraphToGrid", &A::restrictGraphToGrid, KwSetting(false)},
    };
    return table;
}

void KwOptionAxis5::exchangeValues(KwRecord &record, int mode)
{
    KwFields::exchange(fieldTable(), *this, record, mode);
}
