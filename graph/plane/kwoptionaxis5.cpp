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

} // namespace

KwOptionAxis5::KwOptionAxis5()
{
    setClassName(QStringLiteral("KwOptionAxis5"));
}

KwOptionAxis5::~KwOptionAxis5() = default;

void KwOptionAxis5::setDefaults(const QString &name, bool threeD)
{
    m_defaultsApplied = true;
    const QChar last = name.isEmpty() ? QChar() : name.back();
    if (last == QLatin1Char('y')) {
        m_notateEnd = QStringLiteral("y");
        m_notateEndAlt = QStringLiteral("Im(z)");
    } else if (last == QLatin1Char('z')) {
        m_notateEnd = QStringLiteral("z");
        m_notateEndAlt.clear();
    } else {
        m_notateEnd = QStringLiteral("x");
        m_notateEndAlt = QStringLiteral("Re(z)");
    }
    m_notateMid.clear();
    m_notateEndEqn = false;
    m_notateMidEqn = false;
    resetFontsAndRange();
    m_showNegativeArrow = true;
    m_showPositiveArrow = true;
    m_expandScaleForArrows = true;
    m_allowBreakScale = true;
    m_largeGrid = false;
    m_reverseScale = false;
    m_restrictGraphToGrid = false;
    m_breakType = 1;
    m_breakWidth = 5;
    m_breakHeight = 5;
    m_tickStyle = 0;
    m_axisPipSize = 5;
    m_arrowType = 1;
    m_arrowSize = 10;
    m_arrowRatio = 2.0;
    m_standardGap = 5;
    m_scaleGap = 5;
    m_log = false;
    m_showAxis = true;
    m_showTicks = true;
    m_showScale = true;
    m_axisPen = m_minorTickPen = m_majorTickPen = blackPen(0.75);
    m_blankUnderScale = false;
    m_showZero = false;
    m_rotateNotations = true;
    m_rotateScale = true;
    m_axisType = 0;
    m_labelTickLocation = true;
    m_showTickAtZero = false;
    m_detectAngleCues = false;
    m_showAsTime = false;
    m_use24HourTime = false;
    m_showSeconds = false;
    m_sizeFactor = 1.0;
    m_unsignedNegatives = false;
    m_useAlternativeEndTitle = false;
    m_zeroAnchored = true;
    this->m_threeD = threeD;
    if (threeD) {
        m_axisType = 8;
        m_showNegativeArrow = false;
        m_showTicks = false;
        m_showScale = false;
        m_allowBreakScale = false;
        m_showTickAtZero = false;
    }
    setClassName(QStringLiteral("KwOptionAxis5"));
}

// Fonts, colours and the automatic range -10 .. 10 in steps of 2 and 1: what both the
// factory defaults and a reset put back.
void KwOptionAxis5::resetFontsAndRange()
{
    m_notateMidFont = defaultTextFont();
    m_scaleFont = defaultTextFont();
    m_notateEndFont = italicTextFont();
    m_notateMidColor = m_scaleColor = m_notateEndColor = QColor(Qt::black);
    m_autoMax = false;
    m_autoMin = false;
    m_max = QStringLiteral("10");
    m_min = QStringLiteral("-10");
    m_autoMajor = true;
    m_autoMinor = true;
    m_major = QStringLiteral("2");
    m_minor = QStringLiteral("1");
}

void KwOptionAxis5::reset(const QString &)
{
    m_defaultsApplied = true;
    resetFontsAndRange();
    m_tickStyle = 0;
    m_axisPipSize = 5;
    m_log = false;
    m_showAxis = true;
    m_showTicks = true;
    m_showScale = true;
    m_axisPen = m_minorTickPen = m_majorTickPen = blackPen(0.5);
    m_blankUnderScale = false;
    m_axisType = 0;
    m_detectAngleCues = false;
    m_sizeFactor = 1.0;
    m_unsignedNegatives = false;
    m_zeroAnchored = true;
}

void KwOptionAxis5::assign(const KwOptionAxis5 &other)
{
    if (&other == this)
        return;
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
    setFonts(font);
    m_notateMidColor = m_scaleColor = m_notateEndColor = colour;
}

QFont KwOptionAxis5::scaleFont() const
{
    return m_scaleFont;
}

double KwOptionAxis5::minimumValue() const
{
    return m_categoryLabels.isEmpty() ? textToNumber(m_min, true) : 0.0;
}

double KwOptionAxis5::maximumValue() const
{
    const bool noLabels = m_categoryLabels.isEmpty()
            || (m_categoryLabels.size() == 1 && m_categoryLabels.front().isEmpty());
    return noLabels ? textToNumber(m_max, true) : double(m_categoryLabels.size());
}

void KwOptionAxis5::setCategoryLabels(const QStringList &labels, const QStringList &extra)
{
    m_categoryLabels = labels;
    m_categoryLabelsExtra = extra;
}

void KwOptionAxis5::copyRangeTexts(const KwOptionAxis5 &other)
{
    m_max = other.m_max;
    m_min = other.m_min;
    m_major = other.m_major;
    m_minor = other.m_minor;
}

void KwOptionAxis5::scaleFonts(double factor)
{
    for (QFont *font : {&m_scaleFont, &m_notateEndFont, &m_notateMidFont}) {
        const qreal size = font->pointSizeF() * factor;
        if (size > 0)
            font->setPointSizeF(size);
    }
}

std::array<QColor, 3> KwOptionAxis5::textColours() const
{
    return {m_notateMidColor, m_scaleColor, m_notateEndColor};
}

const KwFieldTable<KwOptionAxis5> &KwOptionAxis5::fieldTable()
{
    using A = KwOptionAxis5;
    static const KwSetting held = KwSetting::held();
    static const KwSetting textFont(defaultTextFont());
    static const KwSetting thinPen(KwOptionStorage::thinBlackPen());
    static const KwFieldTable<A> table = {
        {"NotateEnd", &A::m_notateEnd, held},
        {"NotateMid", &A::m_notateMid, held},
        {"NotateEndEqn", &A::m_notateEndEqn, KwSetting(false)},
        {"NotateMidEqn", &A::m_notateMidEqn, KwSetting(false)},
        {"NotateMidFont", &A::m_notateMidFont, textFont},
        {"ScaleFont", &A::m_scaleFont, textFont},
        {"NotateEndFont", &A::m_notateEndFont, textFont},
        {"AutoMin", &A::m_autoMin, held},
        {"AutoMax", &A::m_autoMax, held},
        {"Max", &A::m_max, held},
        {"Min", &A::m_min, held},
        {"AutoMajor", &A::m_autoMajor, held},
        {"AutoMinor", &A::m_autoMinor, held},
        {"Major", &A::m_major, held},
        {"Minor", &A::m_minor, held},
        {"TickStyle", &A::m_tickStyle, KwSetting(0).range(0, 4)},
        {"AxisPipSize", &A::m_axisPipSize, KwSetting(5).range(0, 30)},
        {"ShowNegativeArrow", &A::m_showNegativeArrow, held},
        {"ShowPositiveArrow", &A::m_showPositiveArrow, held},
        {"ExpandScaleForArrows", &A::m_expandScaleForArrows, held},
        {"ArrowSize", &A::m_arrowSize, held.range(0, 30)},
        {"ArrowRatio", &A::m_arrowRatio, held.range(0.0, 5.0)},
        {"ArrowType", &A::m_arrowType, held.range(0, 20)},
        {"AllowBreakScale", &A::m_allowBreakScale, KwSetting(true)},
        {"BreakType", &A::m_breakType, KwSetting(1).range(0, 5)},
        {"BreakWidth", &A::m_breakWidth, KwSetting(5).range(0, 50)},
        {"BreakHeight", &A::m_breakHeight, KwSetting(5).range(0, 50)},
        {"StandardGap", &A::m_standardGap, KwSetting(5).range(0, 50)},
        {"ScaleGap", &A::m_scaleGap, KwSetting(5).range(0, 50)},
        // The settings have always called this one "LogScale".
        {"Log", &A::m_log, KwSetting(false).named("LogScale")},
        {"ShowAxis", &A::m_showAxis, held},
        {"ShowTicks", &A::m_showTicks, held},
        {"ShowScale", &A::m_showScale, held},
        {"AxisPen", &A::m_axisPen, thinPen},
        {"MinorTickPen", &A::m_minorTickPen, thinPen},
        {"MajorTickPen", &A::m_majorTickPen, thinPen},
        {"BlankUnderScale", &A::m_blankUnderScale, KwSetting(false)},
        {"ShowZero", &A::m_showZero, KwSetting(false)},
        {"RotateNotations", &A::m_rotateNotations, KwSetting(true)},
        {"RotateScale", &A::m_rotateScale, KwSetting(true)},
        {"AxisType", &A::m_axisType, KwSetting(0).range(0, 6)},
        {"LabelTickLocation", &A::m_labelTickLocation, held},
        {"ShowTickAtZero", &A::m_showTickAtZero, KwSetting(true)},
        {"LargeGrid", &A::m_largeGrid, KwSetting(false)},
        {"ShowAsTime", &A::m_showAsTime, KwSetting(false)},
        {"Use24HourTime", &A::m_use24HourTime, KwSetting(false)},
        {"ShowSeconds", &A::m_showSeconds, KwSetting(false)},
        {"DetectAngleCues", &A::m_detectAngleCues, KwSetting(false)},
        {"NotateEndAlt", &A::m_notateEndAlt, held},
        {"ReverseScale", &A::m_reverseScale},
        {"restrictGraphToGrid", &A::m_restrictGraphToGrid, KwSetting(false)},
    };
    return table;
}

void KwOptionAxis5::exchangeValues(KwRecord &record, int mode)
{
    if (KwRecord::isReadMode(mode)) {
        KwFields::exchange(fieldTable(), *this, record, mode);
        rangeTextsFromStoredForm();
        return;
    }
    KwOptionAxis5 stored = *this;
    stored.rangeTextsToStoredForm();
    KwFields::exchange(fieldTable(), stored, record, mode);
}

void KwOptionAxis5::rangeTextsToStoredForm()
{
    const KwLocaleSeparators machine;
    for (QString *text : {&m_max, &m_min, &m_major, &m_minor})
        *text = machine.numberToStoredForm(*text);
}

void KwOptionAxis5::rangeTextsFromStoredForm()
{
    const KwLocaleSeparators machine;
    for (QString *text : {&m_max, &m_min, &m_major, &m_minor})
        *text = machine.numberFromStoredForm(*text);
}
