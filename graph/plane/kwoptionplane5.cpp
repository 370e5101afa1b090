#include "graph/plane/kwoptionplane5.h"
#include "graph/plane/kwoptionstorageutil.h"

#include "foundation/number/kwnumberconversion.h"
#include "foundation/record/kwfieldtable.h"

namespace {

QString axisName(const QString &name, const char *suffix)
{
    return name + QLatin1String(suffix);
}

} // namespace

KwOptionPlane5::KwOptionPlane5()
{
    setClassName(QStringLiteral("KwOptionPlane5"));
}

KwOptionPlane5::~KwOptionPlane5() = default;

void KwOptionPlane5::setDefaults(int kind, const QString &name)
{
    defaultsApplied = true;
    xOpt.setDefaults(axisName(name, "-x"), false);
    yOpt.setDefaults(axisName(name, "-y"), false);
    sOpt.setDefaults(axisName(name, "-s"), false);
    Grid.setDefaults(axisName(name, "-Grid"));

    ShowOriginStyle = 1;
    ShowOriginRadius = 5;
    ShowOriginPen = KwPen();
    StandardGap = 5;
    AngleSystem = 0;
    ScaleRestriction = 0;
    xScaleMeasurement = 1000.0;
    yScaleMeasurement = 1000.0;
    RectBias = false;
    KeyZoomRatio = 1.33;
    FillBackground = false;
    BackgroundColor = QColor(Qt::white);
    UseSupplementaryAxis = false;
    TriGraph_A = QStringLiteral("A");
    TriGraph_B = QStringLiteral("B");
    TriGraph_C = QStringLiteral("C");
    reservedFlag = false;
    sizeFactor = 1.0;
    xOpt.setAxisType(1);

    switch (kind) {
    case 0:
        yOpt.setAxisType(2);
        break;
    case 3:
        xOpt.setMin(QStringLiteral("-4"));
        xOpt.setMax(QStringLiteral("4"));
        yOpt.setAxisType(2);
        yOpt.setMin(QStringLiteral("0"));
        yOpt.setMax(QStringLiteral("0.5"));
        yOpt.setAutoMin(true);
        yOpt.setAutoMax(yOpt.autoMin());
        xOpt.setAutoMin(yOpt.autoMax());
        xOpt.setAutoMax(xOpt.autoMin());
        break;
    case 4:
        xOpt.setMin(QStringLiteral("0"));
        yOpt.setAxisType(2);
        yOpt.setMin(QStringLiteral("0"));
        yOpt.setAutoMin(true);
        yOpt.setAutoMax(yOpt.autoMin());
        xOpt.setAutoMin(yOpt.autoMax());
        xOpt.setAutoMax(xOpt.autoMin());
        break;
    case 5:
        xOpt.setMin(QStringLiteral("0"));
        yOpt.setMin(QStringLiteral("0"));
        yOpt.setAxisType(3);
        sOpt.setAxisType(4);
        sOpt.setMin(QStringLiteral("0"));
        UseSupplementaryAxis = true;
        break;
    default:
        break;
    }
    setClassName(QStringLiteral("KwOptionPlane5"));
}

void KwOptionPlane5::reset(int kind, const QString &name)
{
    defaultsApplied = true;
    xOpt.reset(axisName(name, "-x"));
    yOpt.reset(axisName(name, "-y"));
    sOpt.reset(axisName(name, "-s"));
    Grid.setDefaults(axisName(name, "-Grid"));

    ShowOriginPen = KwPen();
    StandardGap = 5;
    ScaleRestriction = 0;
    reservedFlag = false;
    xOpt.setAxisType(1);
    xScaleMeasurement = 1000.0;
    yScaleMeasurement = 1000.0;
    sizeFactor = 1.0;

    switch (kind) {
    case 0:
        yOpt.setAxisType(2);
        break;
    case 4:
        xOpt.setMin(QStringLiteral("0"));
        yOpt.setAxisType(2);
        yOpt.setMin(QStringLiteral("0"));
        yOpt.setAutoMin(true);
        yOpt.setAutoMax(yOpt.autoMin());
        xOpt.setAutoMin(yOpt.autoMax());
        xOpt.setAutoMax(xOpt.autoMin());
        break;
    case 5:
        xOpt.setMin(QStringLiteral("0"));
        yOpt.setMin(QStringLiteral("0"));
        yOpt.setAxisType(3);
        sOpt.setAxisType(4);
        sOpt.setMin(QStringLiteral("0"));
        UseSupplementaryAxis = true;
        break;
    default:
        break;
    }
}

void KwOptionPlane5::resetPlane()
{
    reset(0, QStringLiteral("Plane"));
}

void KwOptionPlane5::presetStandard()
{
    resetPlane();
    xOpt.setMax(QStringLiteral("10"));
    xOpt.setMin(QStringLiteral("-10"));
    yOpt.setMax(QStringLiteral("10"));
    yOpt.setMin(QStringLiteral("-10"));
    ScaleRestriction = 1;
}

void KwOptionPlane5::presetTrig()
{
    const int angleSystem = AngleSystem;
    resetPlane();
    if (angleSystem != 0 && angleSystem != 1)
        return;
    xOpt.setMax(angleSystem == 0 ? QStringLiteral("360") : QStringLiteral("2pi"));
    xOpt.setMin(QStringLiteral("0"));
    xOpt.setDetectAngleCues(true);
    yOpt.setMax(QStringLiteral("1"));
    yOpt.setMin(QStringLiteral("-1"));
    AngleSystem = angleSystem;
}

void KwOptionPlane5::assign(const KwOptionPlane5 &other)
{
    if (&other == this)
        return;
    defaultsApplied = other.defaultsApplied;
    xOpt.assign(other.xOpt);
    yOpt.assign(other.yOpt);
    sOpt.assign(other.sOpt);
    Grid.assign(other.Grid);
    KwFields::copy(fieldTable(), *this, other);
    reservedFlag = other.reservedFlag;
    sizeFactor = other.sizeFactor;
}

void KwOptionPlane5::setAxisFonts(const QFont &font)
{
    xOpt.setFonts(font);
    yOpt.setFonts(font);
    sOpt.setFonts(font);
}

void KwOptionPlane5::setAxisFontsAndColours(const QFont &font, const QColor &colour)
{
    xOpt.setFontsAndColours(font, colour);
    yOpt.setFontsAndColours(font, colour);
    sOpt.setFontsAndColours(font, colour);
}

QFont KwOptionPlane5::xScaleFont() const
{
    return xOpt.scaleFont();
}

void KwOptionPlane5::setRange(const QString &xMin, const QString &xMax, const QString &yMin,
                              const QString &yMax)
{
    xOpt.setMin(xMin);
    xOpt.setMax(xMax);
    yOpt.setMin(yMin);
    yOpt.setMax(yMax);
    xOpt.setCategoryLabels({});
    yOpt.setCategoryLabels({});
}

void KwOptionPlane5::scaleFonts(double factor)
{
    xOpt.scaleFonts(factor);
    yOpt.scaleFonts(factor);
    sOpt.scaleFonts(factor);
}

void KwOptionPlane5::setAutoRange(double xMin, double xMax, double yMin, double yMax)
{
    if (xOpt.autoMin())
        xOpt.setMin(numberToText(xMin, -1));
    if (xOpt.autoMax())
        xOpt.setMax(numberToText(xMax, -1));
    if (yOpt.autoMin())
        yOpt.setMin(numberToText(yMin, -1));
    if (yOpt.autoMax())
        yOpt.setMax(numberToText(yMax, -1));
}

const KwFieldTable<KwOptionPlane5> &KwOptionPlane5::fieldTable()
{
    using P = KwOptionPlane5;
    static const KwSetting thinPen(KwOptionStorage::thinBlackPen());
    static const KwFieldTable<P> table = {
        {"ShowOriginStyle", &P::ShowOriginStyle, KwSetting(1).range(0, 4)},
        {"ShowOriginRadius", &P::ShowOriginRadius, KwSetting(5).range(0, 50)},
        {"ShowOriginPen", &P::ShowOriginPen, thinPen},
        {"StandardGap", &P::StandardGap, KwSetting(5).range(0, 50)},
        {"AngleSystem", &P::AngleSystem, KwSetting(0).range(0, 2)},
        {"ScaleRestriction", &P::ScaleRestriction, KwSetting(0).range(0, 2)},
        {"xScaleMeasurement", &P::xScaleMeasurement, KwSetting(1000.0).range(1e-12, 1e12)},
        {"yScaleMeasurement", &P::yScaleMeasurement, KwSetting(1000.0).range(1e-12, 1e12)},
        {"RectBias", &P::RectBias, KwSetting(false)},
        {"KeyZoomRatio", &P::KeyZoomRatio, KwSetting(1.33).range(1.01, 10.0)},
        {"FillBackground", &P::FillBackground, KwSetting(false)},
        {"BackgroundColor", &P::BackgroundColor, KwSetting(QColor(Qt::white))},
        {"UseSupplementaryAxis", &P::UseSupplementaryAxis, KwSetting(false)},
        {"TriGraph_GridPen", &P::TriGraph_GridPen, thinPen},
        {"TriGraph_A", &P::TriGraph_A, KwSetting("A")},
        {"TriGraph_B", &P::TriGraph_B, KwSetting("B")},
        {"TriGraph_C", &P::TriGraph_C, KwSetting("C")},
    };
    return table;
}

void KwOptionPlane5::exchangeValues(KwRecord &r, int mode)
{
    exchangeObject(r, QStringLiteral("xOpt"), xOpt, mode);
    exchangeObject(r, QStringLiteral("yOpt"), yOpt, mode);
    exchangeObject(r, QStringLiteral("sOpt"), sOpt, mode);
    exchangeObject(r, QStringLiteral("Grid"), Grid, mode);
    KwFields::exchange(fieldTable(), *this, r, mode);
}
