#include "graph/overlays/kwtangentline.h"

#include "graph/overlays/kwoverlayquadrature.h"
#include "graph/overlays/kwoverlaystream.h"
#include "graph/overlays/kwoverlayvalues.h"

#include "equation/calculator/kwcalculatortext.h"
#include "graph/constants/kwconstantset.h"

#include "equation/numbertext/kwfractiontext.h"
#include "equation/numbertext/kwnumbertext.h"
#include "foundation/marks/kwpointmark1.h"
#include "foundation/number/kwlocaleseparators.h"
#include "foundation/number/kwnumberconversion.h"
#include "foundation/pen/kwqtpenstream.h"
#include "foundation/util/kwdrawutil.h"
#include "graph/functions/kwcurveanalysis.h"
#include "graph/functions/kwfunction5.h"
#include "graph/plane/kwaxis5.h"
#include "graph/plane/kwplane5.h"
#include "graph/scene/kwgraphscene.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSettings>
#include <QtGui/QPainter>
#include <QtGui/QPen>

#include "foundation/record/kwsettingsbatch.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

using namespace KwOverlayStream;

namespace {
const QString tangentTag = QStringLiteral("KwDerivativeFunction");

KwPen redPen()
{
    KwPen pen;
    applyPenStyle(pen, int(Qt::SolidLine), 0.5, QColor(255, 0, 0, 255), -1);
    return pen;
}
} // namespace

KwTangentLine::KwTangentLine()
{
    loadDefaults(QStringLiteral("KwG-Derivative"));
}

KwTangentLine::KwTangentLine(const KwOptionDerivative *options)
{
    if (options) {
        m_Pen = options->pen();
        m_normalPen = options->pen();
        m_Style = options->style();
    }
    loadDefaults(QStringLiteral("KwG-Derivative"));
}

void KwTangentLine::loadDefaults(const QString &group)
{
    QSettings settings;
    settings.beginGroup(group);
    const auto pen = [&](const char *key) {
        const QVariant value = settings.value(QLatin1String(key));
        return value.canConvert<QPen>() && value.isValid() ? KwPen(value.value<QPen>()) : redPen();
    };
    m_Pen = pen("m_Pen");
    m_normalPen = pen("m_normalPen");
    m_showTangent = settings.value(QStringLiteral("m_showTangent"), true).toBool();
    m_showNormal = settings.value(QStringLiteral("m_showNormal"), false).toBool();
    m_showAngleMark = settings.value(QStringLiteral("m_showAngleMark"), true).toBool();
    settings.endGroup();
    // The "Style" key belongs to the options record as well; a new line is a secant.
    m_Style = 1;
}

void KwTangentLine::saveDefaults(const QString &group) const
{
    KwSettingsWriter writer;
    QSettings &settings = writer.settings();
    settings.beginGroup(group);
    settings.setValue(QStringLiteral("m_Pen"), QVariant::fromValue(m_Pen.pen()));
    settings.setValue(QStringLiteral("m_normalPen"), QVariant::fromValue(m_normalPen.pen()));
    settings.setValue(QStringLiteral("Style"), m_Style);
    settings.setValue(QStringLiteral("m_showTangent"), m_showTangent);
    settings.setValue(QStringLiteral("m_showNormal"), m_showNormal);
    settings.setValue(QStringLiteral("m_showAngleMark"), m_showAngleMark);
    settings.endGroup();
    settings.sync();
}

void KwTangentLine::assign(const KwTangentLine &other)
{
    assignBase(other);
    m_selected = other.isSelected();
    m_PointAt = other.m_PointAt;
    m_PointTo = other.m_PointTo;
    m_Start = other.m_Start;
    m_Stop = other.m_Stop;
    m_normalStart = other.m_normalStart;
    m_normalStop = other.m_normalStop;
    m_Slope = other.m_Slope;
    m_Intercept = other.m_Intercept;
    m_normalSlope = other.m_normalSlope;
    m_normalIntercept = other.m_normalIntercept;
    m_DisplayDerivative = other.m_DisplayDerivative;
    m_DisplayTangentLine = other.m_DisplayTangentLine;
    m_DisplayNormalLine = other.m_DisplayNormalLine;
    m_At = other.m_At;
    m_atText = other.atText();
    m_Delta = other.m_Delta;
    m_deltaText = other.deltaText();
    m_function = other.function();
    m_Pen = other.m_Pen;
    m_normalPen = other.m_normalPen;
    m_Style = other.m_Style;
    m_showTangent = other.m_showTangent;
    m_showNormal = other.m_showNormal;
    m_showAngleMark = other.m_showAngleMark;
    m_screenAt = other.screenAt();
    m_parameterAt = other.m_parameterAt;
    m_twoPoints = other.m_twoPoints;
}

void KwTangentLine::exchangeValues(KwRecord &record, int mode)
{
    record.exchangeVector(QStringLiteral("m_PointAt"), &m_PointAt, mode);
    record.exchangeVector(QStringLiteral("m_PointTo"), &m_PointTo, mode);
    record.exchangeVector(QStringLiteral("m_Start"), &m_Start, mode);
    record.exchangeVector(QStringLiteral("m_Stop"), &m_Stop, mode);
    record.exchangeInt(QStringLiteral("m_f1"), &m_f1, mode);
    record.exchangeDouble(QStringLiteral("m_Slope"), &m_Slope, mode);
    record.exchangeDouble(QStringLiteral("m_Intercept"), &m_Intercept, mode);
    record.exchangeMachineText(QStringLiteral("m_DisplayDerivative"), &m_DisplayDerivative, mode);
    record.exchangeMachineText(QStringLiteral("m_DisplayTangentLine"), &m_DisplayTangentLine, mode);
    record.exchangeNumberText(QStringLiteral("m_At"), &m_At, mode);
    record.exchangeNumberText(QStringLiteral("m_Delta"), &m_Delta, mode);
    record.exchangePen(QStringLiteral("m_Pen"), &m_Pen, mode);
    record.exchangeInt(QStringLiteral("m_Style"), &m_Style, mode);
    record.exchangeVector(QStringLiteral("m_normalStart"), &m_normalStart, mode);
    record.exchangeVector(QStringLiteral("m_normalStop"), &m_normalStop, mode);
    record.exchangeDouble(QStringLiteral("m_normalSlope"), &m_normalSlope, mode);
    record.exchangeDouble(QStringLiteral("m_normalIntercept"), &m_normalIntercept, mode);
    record.exchangeMachineText(QStringLiteral("m_DisplayNormalLine"), &m_DisplayNormalLine, mode);
    record.exchangePen(QStringLiteral("m_normalPen"), &m_normalPen, mode);
    record.exchangeBool(QStringLiteral("m_showTangent"), &m_showTangent, mode);
    record.exchangeBool(QStringLiteral("m_showNormal"), &m_showNormal, mode);
    record.exchangeBool(QStringLiteral("m_showAngleMark"), &m_showAngleMark, mode);
}

KwVector KwTangentLine::pointAt(KwVector p) const
{
    return KwVector(p.x, m_Slope * p.x + m_Intercept);
}

void KwTangentLine::writeStream(QDataStream &stream) const
{
    const KwLocaleSeparators machine;
    stream << tangentTag << quint8(5);
    for (const KwVector *v : {&m_PointAt, &m_PointTo, &m_Start, &m_Stop})
        writeVector(stream, *v);
    stream << qint32(m_f1) << m_Slope << m_Intercept << m_DisplayDerivative << m_DisplayTangentLine
           << machine.numberToStoredForm(m_At) << machine.numberToStoredForm(m_Delta);
    writePen(stream, m_Pen);
    stream << qint32(m_Style);
    writeVector(stream, m_normalStart);
    writeVector(stream, m_normalStop);
    stream << m_normalSlope << m_normalIntercept << m_DisplayNormalLine;
    writePen(stream, m_normalPen);
    stream << m_showTangent << m_showNormal << m_showAngleMark << closingTag(tangentTag);
}

bool KwTangentLine::readStream(QDataStream &stream)
{
    quint8 version = 0;
    if (!head(stream, tangentTag, version))
        return false;
    if (version < 2)
        return true;
    for (KwVector *v : {&m_PointAt, &m_PointTo, &m_Start, &m_Stop})
        readVector(stream, *v);
    m_f1 = readInt(stream);
    stream >> m_Slope >> m_Intercept >> m_DisplayDerivative >> m_DisplayTangentLine >> m_At >> m_Delta;
    // The point and the delta are kept in files with '.' as the decimal point.
    m_At = KwLocaleSeparators().numberFromStoredForm(m_At);
    m_Delta = KwLocaleSeparators().numberFromStoredForm(m_Delta);
    if (version == 2) {
        QPen pen;
        if (!readQtPen(stream, pen))
            return false;
        m_Pen = pen;
    } else {
        readPen(stream, m_Pen);
    }
    m_Style = readInt(stream);
    if (version >= 4) {
        readVector(stream, m_normalStart);
        readVector(stream, m_normalStop);
        stream >> m_normalSlope >> m_normalIntercept >> m_DisplayNormalLine;
        readPen(stream, m_normalPen);
    }
    if (version >= 5)
        stream >> m_showTangent >> m_showNormal >> m_showAngleMark;
    return end(stream);
}

KwDerivativeList::KwDerivativeList() : KwGraphOverlayList(QStringLiteral("KwDerivativeList"), 2, 2) {}

void KwDerivativeList::writeOverlay(QDataStream &stream, const KwGraphOverlay &overlay) const
{
    static_cast<const KwTangentLine &>(overlay).writeStream(stream);
}

bool KwDerivativeList::readOverlay(QDataStream &stream, KwGraphOverlay &overlay) const
{
    return static_cast<KwTangentLine &>(overlay).readStream(stream);
}

qint64 KwDerivativeList::smallestOverlayBlock() const
{
    return 4 + 2 * tangentTag.size();
}

KwTangentLine *KwDerivativeList::tangent(int index) const
{
    return index >= 0 && index < size() ? static_cast<KwTangentLine *>(at(index)) : nullptr;
}

KwGraphOverlay *KwDerivativeList::copyOverlay(const KwGraphOverlay &source) const
{
    auto *copy = new KwTangentLine;
    copy->assign(static_cast<const KwTangentLine &>(source));
    return copy;
}

void KwDerivativeList::assignOverlay(KwGraphOverlay &target, const KwGraphOverlay &source) const
{
    static_cast<KwTangentLine &>(target).assign(static_cast<const KwTangentLine &>(source));
}

namespace {

// A tangent's text with the graph's constants put in its equation, never into the word
// that says a value is undefined, whose letters the equation reader takes one by one
// ("Un1efine1" with the constant d at 1).
QString withConstants(const QString &text, KwConstantSet *constants)
{
    const QString undefined = QCoreApplication::translate("KwTangentLine", "Undefined");
    if (!text.endsWith(undefined))
        return substituteConstants(text, constants, 5);
    const QString equation = text.left(text.size() - undefined.size());
    return (equation.isEmpty() ? equation : substituteConstants(equation, constants, 5)) + undefined;
}

} // namespace

QString KwDerivativeList::equationText(int index, KwConstantSet *constants) const
{
    const KwTangentLine *t = tangent(index);
    if (!t)
        return QString();
    const QString text = withConstants(t->displayDerivative(), constants);
    const bool secant = t->style() != 0 && (t->isSecantThroughTwoPoints() || t->pointTo().x != t->pointAt().x);
    return secant ? text : QStringLiteral("d/dx ") + text;
}

QString KwDerivativeList::tangentLineText(int index, KwConstantSet *constants) const
{
    const KwTangentLine *t = tangent(index);
    return t ? withConstants(t->displayTangentLine(), constants) : QString();
}

QString KwDerivativeList::normalLineText(int index, KwConstantSet *constants) const
{
    const KwTangentLine *t = tangent(index);
    return t ? withConstants(t->displayNormalLine(), constants) : QString();
}

void KwDerivativeList::updatePointOfInterest(KwVector &point, int index) const
{
    const KwTangentLine *t = tangent(index);
    if (!t)
        return;
    const double m = t->slope(), b = t->intercept();
    const double x = (point.x + m * (point.y - b)) / (1 + m * m);
    point = KwVector(x, m * x + b);
}

bool KwTangentLine::hitTest(KwMousePoint &point, const KwPlane5 *plane) const
{
    // What is not drawn is not grabbed: a line hidden, off the plot or at a place where
    // the function is undefined, and the lines of a tangent not computed.
    if (!plane || !m_computed || !m_defined)
        return false;
    const bool showTangent = m_showTangent || !m_showNormal;
    const QPointF p = point.exact();
    struct Drawn
    {
        bool shown;
        KwVector from, to;
    };
    const Drawn lines[] = {{showTangent && m_tangentOnPlot, m_Start, m_Stop},
                           {m_showNormal && m_normalOnPlot, m_normalStart, m_normalStop}};
    for (const Drawn &line : lines) {
        if (!line.shown)
            continue;
        const QPointF a = line.from.toQPointF(), b = line.to.toQPointF();
        const double dx = b.x() - a.x(), dy = b.y() - a.y();
        const double length2 = dx * dx + dy * dy;
        double along = length2 > 0 ? ((p.x() - a.x()) * dx + (p.y() - a.y()) * dy) / length2 : 0.0;
        along = std::max(0.0, std::min(1.0, along));
        const QPointF foot(a.x() + along * dx, a.y() + along * dy);
        const double ex = foot.x() - p.x(), ey = foot.y() - p.y();
        if (ex * ex + ey * ey < 10.0) {
            const KwVector world = plane->toWorld(foot, false);
            if (world.x == emptyValue || world.y == emptyValue)
                continue;
            point.globalPos = QPoint(0, 0);
            point.pos = QPoint(int(foot.x()), int(foot.y()));
            point.world = world;
            return true;
        }
    }
    return false;
}

namespace {

// The two points where the line y = slope x + intercept leaves the grid, tried at the
// left and right edges, then at the top and bottom. The grid, not the plotted range: that
// reaches on into the room left for the axes' arrows, where a line would run past the
// grid's edges.
bool clipTangentLine(const KwPlane5 &plane, double slope, double intercept, KwVector &start, KwVector &stop)
{
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    if (!plane.gridBounds(xmin, xmax, ymin, ymax))
        return false;
    // A point on an edge may miss it by rounding.
    const double slackX = (xmax - xmin) * 1e-9, slackY = (ymax - ymin) * 1e-9;
    KwVector found[2];
    int count = 0;
    const auto tryPoint = [&](double x, double y) {
        found[count] = KwVector(x, y);
        if (x >= xmin - slackX && x <= xmax + slackX && y >= ymin - slackY && y <= ymax + slackY)
            ++count;
    };
    tryPoint(xmin, slope * xmin + intercept);
    tryPoint(xmax, slope * xmax + intercept);
    if (count < 2 && slope != 0)
        tryPoint((ymax - intercept) / slope, ymax);
    if (count < 2 && slope != 0)
        tryPoint((ymin - intercept) / slope, ymin);
    if (count != 2)
        return false;
    start = plane.toScreen(found[0]);
    stop = plane.toScreen(found[1]);
    return true;
}

KwVector scaledToLength(KwVector v, double length)
{
    const double n = std::hypot(v.x, v.y);
    return n == 0 ? KwVector(0, 0) : KwVector(v.x * length / n, v.y * length / n);
}

// A slope at most this, times the point's height when that is above 1, is a level line's.
constexpr double levelSlope = 1e-9;

// A function's value as the evaluator gives it is off by a few roundings (e^x at 28 by
// some 28 units in the last place); the error of the arithmetic on it, likewise.
constexpr double valueRelativeError = 64 * std::numeric_limits<double>::epsilon();

double valueError(double value)
{
    return valueRelativeError * std::fabs(value);
}

// The rounding of a step or two of arithmetic on numbers of a size, relative to it.
constexpr double arithmeticError = std::numeric_limits<double>::epsilon();

// How far the double that holds a place typed as a decimal (4.4934, or where a drag
// left it) may lie from that place: half a unit in its last place (a whole unit for a
// value worked out, 2pi/3), nothing where a double holds the place exactly (28, 0.5).
double placeError(double x, bool decimal)
{
    const double scaled = x * 1024;
    if (std::fabs(scaled) < 9007199254740992.0 && scaled == std::floor(scaled))
        return 0.0;
    return std::fabs(std::nextafter(x, HUGE_VAL) - x) * (decimal ? 0.5 : 1.0);
}

// The line y = slope x + intercept with the places the two numbers hold, given how far
// each may be off.
QString tangentLineEquation(double slope, double slopeError, double intercept, double interceptError)
{
    // The operator goes by the intercept as shown: one that rounds to 0 from below
    // (-1e-14 for the tangent of x^2 at 1e-7) reads "+ 0", not "y = 0x 0".
    const QString shown = numberToTextWithin(intercept, interceptError);
    return QStringLiteral("y = ") + numberToTextWithin(slope, slopeError) + QStringLiteral("x")
           + (shown.startsWith(QLatin1Char('-')) ? QStringLiteral(" ") : QStringLiteral("+ ")) + shown;
}

// How a curve meets the place x where its program gives no derivative (a corner, a
// step, a root's end, a cusp): from the values and slopes beside it on either side.
enum class Contact { Slope, Vertical, None };

Contact contactWithoutDerivative(const KwFunction5 &f, double x, double y, double &slope)
{
    const KwCurveAnalysis analysis([&f](double t) { return f.evaluateJet(t); });
    using Side = KwCurveAnalysis::Side;
    const double reach = 1e-2 * std::max(1.0, std::fabs(x));
    const Side left = analysis.side(x, -1, reach), right = analysis.side(x, +1, reach);
    const bool hasLeft = left.state != Side::Undefined, hasRight = right.state != Side::Undefined;
    // The curve comes to its point from each side it has (no jump, no pole beside it).
    const auto joins = [y](const Side &s) {
        return s.state == Side::Converges && std::fabs(s.limit - y) <= 1e-6 * std::max(1.0, std::fabs(y));
    };
    if ((!hasLeft && !hasRight) || (hasLeft && !joins(left)) || (hasRight && !joins(right)))
        return Contact::None;
    if (hasLeft && hasRight) {
        if (!left.slopeSettles || !right.slopeSettles)
            return Contact::None;
        // Vertical on both sides, rising through (x^(1/3)) or turning back (x^(2/3)).
        if (std::isinf(left.slopeLimit) && std::isinf(right.slopeLimit))
            return Contact::Vertical;
        if (std::isinf(left.slopeLimit) || std::isinf(right.slopeLimit)
            || std::fabs(left.slopeLimit - right.slopeLimit)
                   > 1e-6 * std::max({1.0, std::fabs(left.slopeLimit), std::fabs(right.slopeLimit)}))
            return Contact::None; // a corner
        slope = (left.slopeLimit + right.slopeLimit) / 2;
        return Contact::Slope;
    }
    // An end of the curve: the slope it comes in with, unless it stands vertical there
    // (sqrt(9 - x^2) at 3, asin x at 1), where no line touches it.
    const Side &one = hasLeft ? left : right;
    if (!one.slopeSettles || std::isinf(one.slopeLimit))
        return Contact::None;
    slope = one.slopeLimit;
    return Contact::Slope;
}

} // namespace

void KwTangentLine::compute(KwConstantSet *constants)
{
    if (!m_function)
        return;
    if (m_function->takesPointsByParameter()) {
        computeOnCurve(constants);
        return;
    }
    const auto f = [this](double x) { return m_function->evaluate(x, kwAbsentValue).y; };
    const double x = parseNumberText(m_At, constants);
    m_PointAt = KwVector(x, f(x));
    // A place typed as a decimal is shown as typed: its value with six places would make
    // x = 0.0000001 read x = 0. Other texts (2a, pi/2) show their values.
    const bool asValue = constants && classifyNumberText(m_At) != DecimalText;
    m_atText = asValue ? numberToText(x) : m_At;
    const QString functionText = m_function->textWithConstants(constants);
    // The slope shown is the function's own to the digits shown; a plain difference
    // over a tiny step keeps only about six. Each number shown keeps only the places
    // that how far it may be off leaves it (the slope of e^x at 28 is sure to some
    // hundreds, not to the 17 digits of a double).
    double slopeError = 0;
    const bool typedAsDecimal = classifyNumberText(m_At) == DecimalText;
    // How far the function's value at a place may be off: the rounding of its evaluation
    // and, carried along its slope, the place's own.
    const auto valueErrorAt = [this](double at, bool decimal) {
        KwJetError rounding;
        const KwJet jet = m_function->evaluateJet(at, rounding);
        if (!jet.isDefined() || !std::isfinite(rounding.value))
            return valueError(jet.value);
        if (!std::isfinite(jet.first))
            return 2 * rounding.value + valueError(jet.value);
        return 2 * rounding.value + std::fabs(jet.first) * placeError(at, decimal);
    };
    double pointError = valueErrorAt(x, typedAsDecimal);
    // The slope where the curve is smooth: the derivative the program's jet carries, off
    // by its rounding (and by the place's: the normal of sin x / x at 4.4934 is
    // 486717.42647 there, 486717.42649 at the double nearest it); where its program has
    // no derivative, the line that touches it there, a vertical one, or none (a corner, a
    // jump, an end where the curve stands vertical).
    bool vertical = false;
    const auto slopeAt = [this, &f, &slopeError, typedAsDecimal, &vertical](double at) {
        KwJetError rounding;
        const KwJet jet = m_function->evaluateJet(at, rounding);
        if (jet.isSmooth() && std::isfinite(rounding.first)) {
            slopeError = 2 * rounding.first + std::fabs(jet.second) * placeError(at, typedAsDecimal);
            return jet.first;
        }
        if (!jet.isDefined() || jet.isSmooth())
            return KwOverlayQuadrature::leftSlope(f, at, &slopeError);
        double slope = 0;
        switch (contactWithoutDerivative(*m_function, at, jet.value, slope)) {
        case Contact::Slope:
            slopeError = 1e-9 * std::max(1.0, std::fabs(slope));
            return slope;
        case Contact::Vertical:
            vertical = true;
            return 0.0;
        default:
            return std::nan("");
        }
    };
    bool quotient = false;
    m_twoPoints = false;
    if (m_Style == 0) {
        m_Slope = slopeAt(x);
    } else if (m_Style == 1) {
        const double dx = parseNumberText(m_Delta, constants);
        m_PointTo = KwVector(x + dx, f(x + dx));
        const double d = m_PointTo.x - m_PointAt.x;
        quotient = d != 0;
        m_Slope = !quotient ? slopeAt(x) : (m_PointTo.y - m_PointAt.y) / d;
        if (quotient && (isNoValue(dx) || isNoValue(m_PointTo.y)))
            m_Slope = std::nan("");
        // The two values' errors over the run, and the run's own rounding: a secant of
        // x^3 - 3x over 0.001 at 1000 is sure to some 1e-4 only.
        if (quotient)
            slopeError = (pointError + valueErrorAt(x + dx, false)
                          + std::fabs(m_Slope) * arithmeticError * (std::fabs(x) + std::fabs(x + dx)))
                         / std::fabs(d);
        m_deltaText = constants && classifyNumberText(m_Delta) != DecimalText ? numberToText(d) : m_Delta;
        m_twoPoints = quotient;
    }
    // Where the function is undefined (1/x at 0, a secant's end on the pole) there is no
    // line: the texts say so and nothing is drawn, instead of numbers made of the
    // evaluator's marker.
    setDefinedAtPoint(!isNoValue(x) && !isNoValue(m_PointAt.y) && !isNoValue(m_Slope));
    const QString undefined = QCoreApplication::translate("KwTangentLine", "Undefined");
    if (m_Style == 0 || m_Style == 1) {
        // A vertical tangent has no derivative to show.
        const QString value = m_defined && !vertical ? numberToTextWithin(m_Slope, slopeError) : undefined;
        if (quotient)
            m_DisplayDerivative = QStringLiteral("(tri)/(trix) ") + functionText + QStringLiteral("   @(x =") + m_atText
                                  + QStringLiteral("  trix =") + m_deltaText + QStringLiteral(") = ") + value;
        else
            m_DisplayDerivative = functionText + QStringLiteral("   @(x =") + m_atText + QStringLiteral(") = ") + value;
    }
    setLines(vertical, slopeError, pointError);
}

void KwTangentLine::setLines(bool vertical, double slopeError, double pointError)
{
    const QString undefined = QCoreApplication::translate("KwTangentLine", "Undefined");
    if (!m_defined) {
        // Stored lines stay plain numbers.
        m_Slope = m_Intercept = m_normalIntercept = 0;
        m_normalSlope = 100000000.0;
        m_DisplayTangentLine = m_DisplayNormalLine = undefined;
        return;
    }
    if (vertical) {
        // The line x = a, drawn as the normal of a level tangent is: steep enough to
        // cross the whole plotted height; its normal is level.
        m_Slope = 100000000.0;
        m_Intercept = m_PointAt.y - m_Slope * m_PointAt.x;
        m_normalSlope = 0;
        m_normalIntercept = m_PointAt.y;
        m_DisplayTangentLine = QStringLiteral("x = ") + numberToText(m_PointAt.x);
        m_DisplayNormalLine = tangentLineEquation(0, 0, m_PointAt.y, pointError);
        return;
    }
    // At a turning point the slope found is a rounding error of some 1e-13: the line is
    // level (not one whose normal reads y = 6707488806722x - 6707488806723).
    const double height = std::fabs(m_PointAt.y);
    if (std::fabs(m_Slope) <= levelSlope * (height > 1 && height < 1e9 ? height : 1.0))
        m_Slope = 0;
    // A level tangent has a normal steep enough to cross the whole plotted height; its
    // equation is that of the vertical line through the point.
    m_normalSlope = m_Slope == 0 ? 100000000.0 : -1.0 / m_Slope;
    m_Intercept = m_PointAt.y - m_Slope * m_PointAt.x;
    m_normalIntercept = m_PointAt.y - m_PointAt.x * m_normalSlope;
    const double ax = std::fabs(m_PointAt.x);
    const double interceptError
        = slopeError * ax + pointError + arithmeticError * (std::fabs(m_Slope * ax) + std::fabs(m_PointAt.y));
    m_DisplayTangentLine = tangentLineEquation(m_Slope, slopeError, m_Intercept, interceptError);
    if (m_Slope == 0) {
        m_DisplayNormalLine = QStringLiteral("x = ") + numberToText(m_PointAt.x);
    } else {
        const double normalSlopeError = slopeError / (m_Slope * m_Slope) + arithmeticError * std::fabs(m_normalSlope);
        m_DisplayNormalLine = tangentLineEquation(
            m_normalSlope, normalSlopeError, m_normalIntercept,
            normalSlopeError * ax + pointError
                + arithmeticError * (std::fabs(m_normalSlope * ax) + std::fabs(m_PointAt.y)));
    }
}

void KwTangentLine::computeOnCurve(KwConstantSet *constants)
{
    const double s = parseNumberText(m_At, constants);
    m_parameterAt = s;
    m_atText = constants && classifyNumberText(m_At) != DecimalText ? numberToText(s) : m_At;
    const QString functionText = m_function->textWithConstants(constants);
    const QString parameter = m_function->parameterName();
    const KwCurveJet contact = isNoValue(s) ? KwCurveJet{} : m_function->curveJet(s);
    m_PointAt = contact.isDefined() ? contact.point() : KwVector(emptyValue, emptyValue);
    // The direction of the line: the curve's (x', y'), or a secant's run and rise between
    // the points of two parameters.
    double run = contact.x.first, rise = contact.y.first;
    bool quotient = false;
    bool defined = contact.isDefined();
    if (m_Style == 1) {
        const double ds = parseNumberText(m_Delta, constants);
        quotient = ds != 0 && !isNoValue(ds);
        const KwCurveJet other = !quotient ? contact : m_function->curveJet(s + ds);
        m_PointTo = other.isDefined() ? other.point() : KwVector(emptyValue, emptyValue);
        defined = defined && other.isDefined() && !isNoValue(ds);
        if (quotient) {
            run = m_PointTo.x - m_PointAt.x;
            rise = m_PointTo.y - m_PointAt.y;
        }
        m_deltaText = constants && classifyNumberText(m_Delta) != DecimalText ? numberToText(ds) : m_Delta;
    }
    m_twoPoints = quotient;
    // The derivatives hold the digits of the values; what is left of x' or y' beside
    // the other is rounding (4 cos 2 theta at pi/4 is 1e-16), and where both are, the
    // curve stops or turns back on itself there (a cusp), and no line is drawn. One of
    // them running off to infinity while the other stays finite is a line along it
    // (x = y^(1/3) at 0 is level, x = t, y = t^(1/3) vertical there).
    const double size = std::max({1.0, std::fabs(m_PointAt.x), std::fabs(m_PointAt.y)});
    if (defined && !quotient && std::isinf(run) != std::isinf(rise)) {
        run = std::isinf(run) ? 1.0 : 0.0;
        rise = std::isinf(rise) ? 1.0 : 0.0;
    }
    const double speed = std::hypot(run, rise);
    defined = defined && std::isfinite(run) && std::isfinite(rise)
              && speed > (quotient ? 64 * std::numeric_limits<double>::epsilon() : 1e-9) * size;
    const bool vertical = defined && std::fabs(run) <= 1e-10 * std::fabs(rise);
    const bool level = defined && std::fabs(rise) <= 1e-10 * std::fabs(run);
    setDefinedAtPoint(defined);
    m_Slope = level || !defined ? 0.0 : rise / run;
    double slopeError = valueError(m_Slope) * 4;
    double pointError = valueError(m_PointAt.y);
    // x = f(y) at y: the slope is 1/f'(y), as sure as the program's derivative is (its
    // rounding bounded as for y = f(x), with the place's own where it was typed as a
    // decimal), and the point's x as its value.
    if (defined && !quotient && !vertical && !level && m_function->functionKind() == KwFunctionKind::XOfY) {
        KwJetError rounding;
        const KwJet jet = m_function->evaluateJet(s, rounding);
        if (jet.isSmooth() && std::isfinite(rounding.first) && std::isfinite(rounding.value) && jet.first != 0) {
            const double derivativeError = 2 * rounding.first
                                           + std::fabs(jet.second) * placeError(s, classifyNumberText(m_At) == DecimalText);
            slopeError = std::fabs(m_Slope) * (derivativeError / std::fabs(jet.first) + arithmeticError);
            // The intercepts of both lines take the x's error along their slopes.
            pointError = std::max(std::fabs(m_Slope), 1 / std::fabs(m_Slope)) * (2 * rounding.value + valueError(jet.value));
        }
    }
    const QString undefined = QCoreApplication::translate("KwTangentLine", "Undefined");
    const QString value = defined && !vertical ? numberToTextWithin(m_Slope, slopeError) : undefined;
    if (quotient)
        m_DisplayDerivative = QStringLiteral("(triy)/(trix) ") + functionText + QStringLiteral("   @(") + parameter
                              + QStringLiteral(" =") + m_atText + QStringLiteral("  tri") + parameter
                              + QStringLiteral(" =") + m_deltaText + QStringLiteral(") = ") + value;
    else
        m_DisplayDerivative = functionText + QStringLiteral("   @(") + parameter + QStringLiteral(" =") + m_atText
                              + QStringLiteral(") = ") + value;
    setLines(vertical, slopeError, pointError);
}

void KwTangentLine::recompute(KwGraphScene *graph, KwConstantSet *constants)
{
    // A tangent that shows neither line shows the tangent from here on.
    if (!m_showTangent && !m_showNormal)
        m_showTangent = true;
    m_computed = false;
    m_tangentOnPlot = m_normalOnPlot = false;
    m_function = graph && m_f1 >= 0 && m_f1 < graph->functions().size() ? &graph->functions()[m_f1] : nullptr;
    if (!m_function)
        return;
    compute(constants);
    m_computed = true;
    const KwPlane5 &plane = graph->plane();
    if (!m_defined || !plane.xAxis() || !plane.yAxis())
        return;
    // A line that misses the plot keeps its stored ends but is not drawn.
    setTangentOnPlot(clipTangentLine(plane, m_Slope, m_Intercept, m_Start, m_Stop));
    m_normalOnPlot = clipTangentLine(plane, m_normalSlope, m_normalIntercept, m_normalStart, m_normalStop);
    // Where the point of contact lies for a rubber band.
    setScreenAt(plane.toScreen(m_PointAt));
}

void KwTangentLine::draw(QPainter *painter, const KwPlane5 *plane, KwConstantSet *, double scale, bool preview,
                         bool ghost) const
{
    if (!m_computed || !m_defined || !painter || !plane)
        return;
    const auto styled = [&](KwPen pen, double &r) {
        if (preview)
            applyPenStyle(pen, int(Qt::DashLine), 0.5, QColor(150, 0, 0, 255), -1);
        if (ghost)
            applyPenStyle(pen, int(Qt::SolidLine), 0.25, QColor(QStringLiteral("snow")), -1);
        if (m_selected) {
            pen.setPoints(std::max(2.0, 2 * pen.points()));
            r = pen.points();
        }
        return pen;
    };
    double r = 1;
    const KwPen pen = styled(m_Pen, r);
    // A tangent that shows neither line shows the tangent.
    const bool showTangent = m_showTangent || !m_showNormal;
    painter->save();
    painter->setBrush(Qt::NoBrush);
    painter->setPen(pen.pen());
    const KwVector at = plane->toScreen(m_PointAt);
    if (showTangent && m_tangentOnPlot)
        painter->drawLine(m_Start.toQPointF(), m_Stop.toQPointF());
    if (showTangent && m_showNormal && m_showAngleMark && m_tangentOnPlot && m_normalOnPlot) {
        const KwVector d1 = scaledToLength(KwVector(m_Stop.x - m_Start.x, m_Stop.y - m_Start.y), 10);
        const KwVector d2 = scaledToLength(KwVector(m_normalStop.x - m_normalStart.x, m_normalStop.y - m_normalStart.y), 10);
        const QPointF p = at.toQPointF(), a(d1.x, d1.y), b(d2.x, d2.y);
        painter->drawLine(p + a, p + a + b);
        painter->drawLine(p + b, p + a + b);
    }
    if (!ghost) {
        KwPointMark1 mark;
        KwPen markPen;
        markPen.setColor(pen.color());
        mark.setPen(markPen);
        QColor fill = pen.color();
        fill.setAlpha(std::min(255, int(3 * r)));
        mark.setBrush(QBrush(fill, Qt::SolidPattern));
        r *= 3;
        mark.draw(painter, at, 3, r * scale);
        if (m_Style == 1 && (m_twoPoints || m_PointTo.x != m_PointAt.x))
            mark.draw(painter, plane->toScreen(m_PointTo), 3, r * scale);
    }
    double unused = 1;
    const KwPen normalPen = styled(m_normalPen, unused);
    if (m_showNormal && m_normalOnPlot) {
        painter->setPen(normalPen.pen());
        painter->drawLine(m_normalStart.toQPointF(), m_normalStop.toQPointF());
    }
    painter->restore();
}

bool KwTangentLine::selectInRect(const QRect &rect)
{
    m_selected = rect.contains(QPoint(int(m_screenAt.x), int(m_screenAt.y)));
    return m_selected;
}

void KwTangentLine::dragTo(KwMousePoint, KwMousePoint current, double)
{
    if (m_function && m_function->takesPointsByParameter()) {
        const double s = m_function->nearestParameter(current.world);
        if (std::isfinite(s)) {
            m_parameterAt = s;
            m_At = numberToText(s);
        }
        return;
    }
    m_PointAt.x = current.world.x;
    m_At = numberToText(m_PointAt.x);
}

void KwTangentLine::moveBy(double dx, double, double)
{
    // On x = f(y), a polar or a parametric curve the step moves the parameter.
    if (m_function && m_function->takesPointsByParameter()) {
        if (isShiftPressed() || isControlPressed() || m_Style == 0) {
            m_parameterAt += dx;
            m_At = numberToText(m_parameterAt);
        } else {
            m_Delta = numberToText(parseNumberText(m_Delta, m_function->options().constantSet()) + dx);
        }
        return;
    }
    if (isShiftPressed() || isControlPressed() || m_Style == 0)
        m_PointAt.x += dx;
    else
        m_PointTo.x += dx;
    m_At = numberToText(m_PointAt.x);
    m_Delta = numberToText(m_PointTo.x - m_PointAt.x);
}

bool KwTangentLine::usesConstant(const QString &name) const
{
    if (name.isEmpty()) {
        for (const char *letter : {"a", "b", "c", "d", "m"}) {
            if (m_At.contains(QLatin1String(letter)) || m_Delta.contains(QLatin1String(letter)))
                return true;
        }
        return false;
    }
    return m_At.contains(name) || m_Delta.contains(name);
}
