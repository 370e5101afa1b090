/*
 * Gives a coordinate plane its starting values for each kind of graph, copies them, passes fonts
 * and ranges on to the axes and exchanges everything with a record. The axes and the grid are
 * nested objects that look after their own fields, while most of the plane's own fields are rows
 * of one table that presets, copying and record exchange share. Defaults run in a fixed order:
 * nested objects, table presets, then the axis changes for the kind, which would be lost if they
 * came earlier. The ready-made planes start from a reset and put their ranges on top.
 */
#include "graph/plane/kwoptionplane5.h"
#include "graph/plane/kwoptionstorageutil.h"

#include "foundation/number/kwnumberconversion.h"
#include "foundation/record/kwfieldtable.h"

namespace {

// The suffix separates the settings of the nested objects: "Plane" and "-x" give "Plane-x".
QString axisName(const QString &name, const char *suffix)
{
    return name + QLatin1String(suffix);
}

} // namespace

// The other members keep their initial values until setDefaults runs. Until then m_keyZoomRatio,
// for one, is 0.0, outside the 1.01 to 10 of its table row, and m_defaultsApplied is false.
KwOptionPlane5::KwOptionPlane5()
{
    setClassName(QStringLiteral("KwOptionPlane5"));
}

KwOptionPlane5::~KwOptionPlane5() = default;

void KwOptionPlane5::setDefaults(int kind, const QString &name)
{
    m_defaultsApplied = true;
    m_xOpt.setDefaults(axisName(name, "-x"), false);
    m_yOpt.setDefaults(axisName(name, "-y"), false);
    m_sOpt.setDefaults(axisName(name, "-s"), false);
    m_grid.setDefaults(axisName(name, "-Grid"));
    // The kind picks the preset variant: 5 turns UseSupplementaryAxis on, the other kinds take its
    // default of false.
    KwFields::applyPresets(fieldTable(), *this, kind);
    m_reservedFlag = false;
    m_sizeFactor = 1.0;
    giveAxesTheirKind(kind);
    setClassName(QStringLiteral("KwOptionPlane5"));
}

void KwOptionPlane5::reset(int kind, const QString &name)
{
    // A reset renews just these rows, so choices such as the origin style or the background
    // survive it, unlike in setDefaults.
    static const QStringList resetKeys = {"ShowOriginPen", "StandardGap", "ScaleRestriction",
                                          "xScaleMeasurement", "yScaleMeasurement"};
    m_defaultsApplied = true;
    m_xOpt.reset(axisName(name, "-x"));
    m_yOpt.reset(axisName(name, "-y"));
    m_sOpt.reset(axisName(name, "-s"));
    m_grid.setDefaults(axisName(name, "-Grid"));
    KwFields::applyPresets(fieldTable(), *this, kind, resetKeys);
    m_reservedFlag = false;
    m_sizeFactor = 1.0;
    // A reset gives kind 3 the axes of a plane with a free y axis, and turns the
    // supplementary axis on, never off.
    giveAxesTheirKind(kind == 3 ? 1 : kind);
    // UseSupplementaryAxis is not among the reset keys, so its preset for kind 5 does not arrive
    // through the table.
    if (kind == 5)
        m_useSupplementaryAxis = true;
}

// The roles and ranges of the axes that differ by the kind of plane.
void KwOptionPlane5::giveAxesTheirKind(int kind)
{
    // Kinds 1 and 2 get no more than this; their y axis keeps the type and range from its own
    // defaults.
    m_xOpt.setAxisType(1);
    switch (kind) {
    case 0:
        m_yOpt.setAxisType(2);
        break;
    case 3:
        m_xOpt.setMin(QStringLiteral("-4"));
        m_xOpt.setMax(QStringLiteral("4"));
        m_yOpt.setAxisType(2);
        m_yOpt.setMin(QStringLiteral("0"));
        m_yOpt.setMax(QStringLiteral("0.5"));
        // The ends set above are starting values: with the automatic flags on, setAutoRange may
        // replace them.
        setAllRangeEndsAutomatic();
        break;
    case 4:
        m_xOpt.setMin(QStringLiteral("0"));
        m_yOpt.setAxisType(2);
        m_yOpt.setMin(QStringLiteral("0"));
        setAllRangeEndsAutomatic();
        break;
    case 5:
        m_xOpt.setMin(QStringLiteral("0"));
        m_yOpt.setMin(QStringLiteral("0"));
        m_yOpt.setAxisType(3);
        m_sOpt.setAxisType(4);
        m_sOpt.setMin(QStringLiteral("0"));
        break;
    default:
        break;
    }
}

void KwOptionPlane5::setAllRangeEndsAutomatic()
{
    // The supplementary axis is left out, as it is in setAutoRange.
    for (KwOptionAxis5 *axis : {&m_xOpt, &m_yOpt}) {
        axis->setAutoMin(true);
        axis->setAutoMax(true);
    }
}

void KwOptionPlane5::resetPlane()
{
    // reset is virtual, so a derived class that overrides it also changes this method and the
    // presets built on it.
    reset(0, QStringLiteral("Plane"));
}

// The reset has to come first, since it sets the axes and ScaleRestriction anew. The result runs
// from -10 to 10 both ways with equal units.
void KwOptionPlane5::presetStandard()
{
    resetPlane();
    m_xOpt.setMax(QStringLiteral("10"));
    m_xOpt.setMin(QStringLiteral("-10"));
    m_yOpt.setMax(QStringLiteral("10"));
    m_yOpt.setMin(QStringLiteral("-10"));
    m_scaleRestriction = 1;
}

void KwOptionPlane5::presetTrig()
{
    const int angleSystem = m_angleSystem;
    resetPlane();
    // With gradians, for instance, the plane stays as the reset left it and gets no trigonometric
    // range.
    if (angleSystem != 0 && angleSystem != 1)
        return;
    // Range ends are texts, so a full turn in radians can stay "2pi" instead of a rounded 6.28.
    m_xOpt.setMax(angleSystem == 0 ? QStringLiteral("360") : QStringLiteral("2pi"));
    m_xOpt.setMin(QStringLiteral("0"));
    m_xOpt.setDetectAngleCues(true);
    m_yOpt.setMax(QStringLiteral("1"));
    m_yOpt.setMin(QStringLiteral("-1"));
    m_angleSystem = angleSystem;
}

// The table copy reaches only fields that have a row. A new member without one must be copied by
// hand here, like m_reservedFlag and m_sizeFactor.
void KwOptionPlane5::assign(const KwOptionPlane5 &other)
{
    if (&other == this)
        return;
    m_defaultsApplied = other.m_defaultsApplied;
    m_xOpt.assign(other.m_xOpt);
    m_yOpt.assign(other.m_yOpt);
    m_sOpt.assign(other.m_sOpt);
    m_grid.assign(other.m_grid);
    KwFields::copy(fieldTable(), *this, other);
    m_reservedFlag = other.m_reservedFlag;
    m_sizeFactor = other.m_sizeFactor;
}

// The supplementary axis is included even while it is switched off, so it has the same fonts when
// it is turned on.
void KwOptionPlane5::setAxisFonts(const QFont &font)
{
    m_xOpt.setFonts(font);
    m_yOpt.setFonts(font);
    m_sOpt.setFonts(font);
}

void KwOptionPlane5::setAxisFontsAndColours(const QFont &font, const QColor &colour)
{
    m_xOpt.setFontsAndColours(font, colour);
    m_yOpt.setFontsAndColours(font, colour);
    m_sOpt.setFontsAndColours(font, colour);
}

QFont KwOptionPlane5::xScaleFont() const
{
    return m_xOpt.scaleFont();
}

// Old category labels would not fit the new range, so both axes drop them. The automatic flags
// stay as they are, and a later setAutoRange can still overwrite an end whose flag is set.
void KwOptionPlane5::setRange(const QString &xMin, const QString &xMax, const QString &yMin,
                              const QString &yMax)
{
    m_xOpt.setMin(xMin);
    m_xOpt.setMax(xMax);
    m_yOpt.setMin(yMin);
    m_yOpt.setMax(yMax);
    m_xOpt.setCategoryLabels({});
    m_yOpt.setCategoryLabels({});
}

void KwOptionPlane5::scaleFonts(double factor)
{
    m_xOpt.scaleFonts(factor);
    m_yOpt.scaleFonts(factor);
    m_sOpt.scaleFonts(factor);
}

// The four ends are decided one by one. If x has an automatic minimum and a fixed maximum of "10",
// passing -2 and 7 changes the minimum and leaves "10" alone.
void KwOptionPlane5::setAutoRange(double xMin, double xMax, double yMin, double yMax)
{
    if (m_xOpt.autoMin())
        m_xOpt.setMin(numberToText(xMin, -1));
    if (m_xOpt.autoMax())
        m_xOpt.setMax(numberToText(xMax, -1));
    if (m_yOpt.autoMin())
        m_yOpt.setMin(numberToText(yMin, -1));
    if (m_yOpt.autoMax())
        m_yOpt.setMax(numberToText(yMax, -1));
}

// Built once, on the first call. The keys and the row order shape the record text, so renaming a
// key cuts the link to values already stored under it.
const KwFieldTable<KwOptionPlane5> &KwOptionPlane5::fieldTable()
{
    using P = KwOptionPlane5;
    static const KwSetting thinPen(KwOptionStorage::thinBlackPen());
    // The grid pen of a triangle graph keeps its value on setDefaults; the
    // variants of the presets are the kinds of plane.
    static const KwFieldTable<P> table = {
        {"ShowOriginStyle", &P::m_showOriginStyle, KwSetting(1).range(0, 4).byDefault()},
        {"ShowOriginRadius", &P::m_showOriginRadius, KwSetting(5).range(0, 50).byDefault()},
        {"ShowOriginPen", &P::m_showOriginPen, thinPen.byDefault(KwPen())},
        {"StandardGap", &P::m_standardGap, KwSetting(5).range(0, 50).byDefault()},
        {"AngleSystem", &P::m_angleSystem, KwSetting(0).range(0, 2).byDefault()},
        {"ScaleRestriction", &P::m_scaleRestriction, KwSetting(0).range(0, 2).byDefault()},
        {"xScaleMeasurement", &P::m_xScaleMeasurement, KwSetting(1000.0).range(1e-12, 1e12).byDefault()},
        {"yScaleMeasurement", &P::m_yScaleMeasurement, KwSetting(1000.0).range(1e-12, 1e12).byDefault()},
        {"RectBias", &P::m_rectBias, KwSetting(false).byDefault()},
        {"KeyZoomRatio", &P::m_keyZoomRatio, KwSetting(1.33).range(1.01, 10.0).byDefault()},
        {"FillBackground", &P::m_fillBackground, KwSetting(false).byDefault()},
        {"BackgroundColor", &P::m_backgroundColor, KwSetting(QColor(Qt::white)).byDefault()},
        KwField<P>("UseSupplementaryAxis", &P::m_useSupplementaryAxis, KwSetting(false).byDefault())
            .withPreset(5, true),
        {"TriGraph_GridPen", &P::m_triGraphGridPen, thinPen},
        {"TriGraph_A", &P::m_triGraphA, KwSetting("A").byDefault()},
        {"TriGraph_B", &P::m_triGraphB, KwSetting("B").byDefault()},
        {"TriGraph_C", &P::m_triGraphC, KwSetting("C").byDefault()},
    };
    return table;
}

// The same calls serve each mode, so the nested objects and the table rows keep one order in every
// direction of the exchange.
void KwOptionPlane5::exchangeValues(KwRecord &r, int mode)
{
    exchangeObject(r, QStringLiteral("xOpt"), m_xOpt, mode);
    exchangeObject(r, QStringLiteral("yOpt"), m_yOpt, mode);
    exchangeObject(r, QStringLiteral("sOpt"), m_sOpt, mode);
    exchangeObject(r, QStringLiteral("Grid"), m_grid, mode);
    KwFields::exchange(fieldTable(), *this, r, mode);
}
