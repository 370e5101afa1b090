#include "graph/plane/kwoptionaxis5.h"

#include "foundation/number/kwnumberconversion.h"
#include "foundation/record/kwrecord.h"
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

void KwOptionAxis5::exchangeValues(KwRecord &r, int mode)
{
    r.exchangeString(QStringLiteral("NotateEnd"), &NotateEnd, mode);
    r.exchangeString(QStringLiteral("NotateMid"), &NotateMid, mode);
    r.exchangeBool(QStringLiteral("NotateEndEqn"), &NotateEndEqn, mode);
    r.exchangeBool(QStringLiteral("NotateMidEqn"), &NotateMidEqn, mode);
    r.exchangeFont(QStringLiteral("NotateMidFont"), &NotateMidFont, mode);
    r.exchangeFont(QStringLiteral("ScaleFont"), &ScaleFont, mode);
    r.exchangeFont(QStringLiteral("NotateEndFont"), &NotateEndFont, mode);
    r.exchangeBool(QStringLiteral("AutoMin"), &AutoMin, mode);
    r.exchangeBool(QStringLiteral("AutoMax"), &AutoMax, mode);
    r.exchangeString(QStringLiteral("Max"), &Max, mode);
    r.exchangeString(QStringLiteral("Min"), &Min, mode);
    r.exchangeBool(QStringLiteral("AutoMajor"), &AutoMajor, mode);
    r.exchangeBool(QStringLiteral("AutoMinor"), &AutoMinor, mode);
    r.exchangeString(QStringLiteral("Major"), &Major, mode);
    r.exchangeString(QStringLiteral("Minor"), &Minor, mode);
    r.exchangeInt(QStringLiteral("TickStyle"), &TickStyle, mode);
    r.exchangeInt(QStringLiteral("AxisPipSize"), &AxisPipSize, mode);
    r.exchangeBool(QStringLiteral("ShowNegativeArrow"), &ShowNegativeArrow, mode);
    r.exchangeBool(QStringLiteral("ShowPositiveArrow"), &ShowPositiveArrow, mode);
    r.exchangeBool(QStringLiteral("ExpandScaleForArrows"), &ExpandScaleForArrows, mode);
    r.exchangeInt(QStringLiteral("ArrowSize"), &ArrowSize, mode);
    r.exchangeDouble(QStringLiteral("ArrowRatio"), &ArrowRatio, mode);
    r.exchangeInt(QStringLiteral("ArrowType"), &ArrowType, mode);
    r.exchangeBool(QStringLiteral("AllowBreakScale"), &AllowBreakScale, mode);
    r.exchangeInt(QStringLiteral("BreakType"), &BreakType, mode);
    r.exchangeInt(QStringLiteral("BreakWidth"), &BreakWidth, mode);
    r.exchangeInt(QStringLiteral("BreakHeight"), &BreakHeight, mode);
    r.exchangeInt(QStringLiteral("StandardGap"), &StandardGap, mode);
    r.exchangeInt(QStringLiteral("ScaleGap"), &ScaleGap, mode);
    r.exchangeBool(QStringLiteral("Log"), &Log, mode);
    r.exchangeBool(QStringLiteral("ShowAxis"), &ShowAxis, mode);
    r.exchangeBool(QStringLiteral("ShowTicks"), &ShowTicks, mode);
    r.exchangeBool(QStringLiteral("ShowScale"), &ShowScale, mode);
    r.exchangePen(QStringLiteral("AxisPen"), &AxisPen, mode);
    r.exchangePen(QStringLiteral("MinorTickPen"), &MinorTickPen, mode);
    r.exchangePen(QStringLiteral("MajorTickPen"), &MajorTickPen, mode);
    r.exchangeBool(QStringLiteral("BlankUnderScale"), &BlankUnderScale, mode);
    r.exchangeBool(QStringLiteral("ShowZero"), &ShowZero, mode);
    r.exchangeBool(QStringLiteral("RotateNotations"), &RotateNotations, mode);
    r.exchangeBool(QStringLiteral("RotateScale"), &RotateScale, mode);
    r.exchangeInt(QStringLiteral("AxisType"), &AxisType, mode);
    r.exchangeBool(QStringLiteral("LabelTickLocation"), &LabelTickLocation, mode);
    r.exchangeBool(QStringLiteral("ShowTickAtZero"), &ShowTickAtZero, mode);
    r.exchangeBool(QStringLiteral("LargeGrid"), &LargeGrid, mode);
    r.exchangeBool(QStringLiteral("ShowAsTime"), &ShowAsTime, mode);
    r.exchangeBool(QStringLiteral("Use24HourTime"), &Use24HourTime, mode);
    r.exchangeBool(QStringLiteral("ShowSeconds"), &ShowSeconds, mode);
    r.exchangeBool(QStringLiteral("DetectAngleCues"), &DetectAngleCues, mode);
    r.exchangeString(QStringLiteral("NotateEndAlt"), &NotateEndAlt, mode);
    r.exchangeBool(QStringLiteral("ReverseScale"), &ReverseScale, mode);
    r.exchangeBool(QStringLiteral("restrictGraphToGrid"), &restrictGraphToGrid, mode);
}
