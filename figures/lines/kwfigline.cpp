/*
 * Turns the control points into drawn ends, measured values and a bounding rectangle, and turns
 * typed lengths and angles back into control points. Drawing, measuring and length entry go
 * through the virtual drawnEnds, measures and lengthPoints, so a subclass with other ends changes
 * those and inherits the rest. UpdateGeometryInfo copies the drawn ends into the segment kept by
 * the base class, so it has to run after points move and before that segment is read. Page y grows
 * downward while angles and entered y values count upward, which is why sines and y values change
 * sign here.
 */
#include "figures/lines/kwfigline.h"

#include "figures/family/kwvariableframe.h"
#include "figures/framework/kwfiguretypes.h"
#include "figures/framework/kwunitvariable.h"
#include "figures/kwfigureslog.h"

#include "foundation/number/kwemptyvalue.h"
#include "foundation/seams/kwdialogs.h"
#include "foundation/units/kwangle.h"
#include "foundation/units/kwlength.h"

#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>

#include <cmath>

namespace {
// Tests each component against 1e-8, so (0, 1e-9) counts as no direction while (0, 0.001) still
// has one.
bool hasNoDirection(const KwVector &v)
{
    return std::fabs(v.x) <= 1e-8 && std::fabs(v.y) <= 1e-8;
}

// The length a text gives in hundredths of a millimetre (its own suffix or the unit);
// false for a text that is no number.
bool readLength(const QString &text, int unit, double &value)
{
    // The result is stored in value even when the function returns false, so a caller that carries
    // on after a failure has to reset it, as setLengthBetween does.
    KwLength length(unit);
    length.setText(text);
    value = length.value();
    // The bound of 1e9 keeps a single length below the int limit of about 2.1e9; negative lengths
    // pass.
    return std::isfinite(value) && std::fabs(value) < 1e9;
}

} // namespace

KwFigLine::KwFigLine()
{
    // Two points are what setLength, setAngle and the numeric entry rely on when they address
    // indexes 0 and 1. A subclass with more points enlarges the array again in its own
    // constructor.
    controlPointsRef().resize(2);
    setControlPointCount(2);
    setType(1);
    setName(QStringLiteral("Line"));
    setClassName(QStringLiteral("KwFigLine"));
}

void KwFigLine::assign(const KwFigLine &other)
{
    copyFrom(&other);
}

// Works on a copy of the dependency and writes it back, so its other fields stay as they were.
// Parent -1 is the value collectSegmentPoints reads as hanging on nothing. An index outside the
// array changes nothing.
void KwFigLine::releasePoint(int i)
{
    if (i < 0 || i >= controlPoints().size())
        return;
    GADDependency d = controlPoints().at(i).dependency();
    d.setLevel(KwLL_FREE);
    d.setParentID1(-1);
    controlPointsRef().setDependency(i, d);
}

void KwFigLine::drawnEnds(KwVector &first, KwVector &second) const
{
    first = mapped(0);
    second = mapped(1);
}

void KwFigLine::lengthPoints(int &fixed, int &moving) const
{
    fixed = 0;
    moving = 1;
}

// Takes the ends from drawnEnds and not from points 0 and 1, so hit testing and special points in
// the base class follow the line as it is drawn.
void KwFigLine::UpdateGeometryInfo()
{
    KwVector first;
    KwVector second;
    drawnEnds(first, second);
    lineRef().setPoints(first, second);
    lineRef().update();
}

void KwFigLine::setLengthBetween(const QString &text, int fixed, int moving)
{
    double value = 0.0;
    // An unreadable text becomes 0 and so falls under the 1 mm limit below, which leaves the
    // points alone.
    if (!readLength(text, measurementLengthUnit(), value))
        value = 0.0;
    if (value > 100.0 && fixed >= 0 && moving >= 0) {
        const KwVector from =
            fixed < controlPoints().size() ? controlPoints().position(fixed) : KwVector();
        // Keeps the direction from the fixed point to the moving one and replaces the distance.
        // With fixed at (0, 0), moving at (300, 400), an entry of 10 mm and a share of 1, v
        // becomes (600, 800).
        KwVector v =
            (moving < controlPoints().size() ? controlPoints().position(moving) : KwVector())
            - from;
        v.setLength(value * lengthShare());
        // The typed length now decides where the point lies, so its tie to another figure is
        // dropped before it is moved.
        releasePoint(moving);
        setPoint(moving, from + v);
    }
    UpdateGeometryInfo();
}

void KwFigLine::setLength(const QString &text)
{
    int fixed = 0;
    int moving = 1;
    lengthPoints(fixed, moving);
    setLengthBetween(text, fixed, moving);
}

double KwFigLine::enteredAngle(const QString &text)
{
    KwAngle angle;
    angle.setText(text);
    // The empty-value marker would turn the line to a meaningless direction.
    if (std::fabs(angle.valueInUnit() - emptyValue) < 1.0 || !std::isfinite(angle.radians()))
        return 0.0;
    return angle.radians();
}

// Keeps the distance between points 0 and 1 and replaces the direction. From (0, 0) with r = 100,
// 90 degrees puts point 1 at (0, -100), which is up on the page. A text without a number gives
// angle 0, a line to the right.
void KwFigLine::setAngle(const QString &text)
{
    const double theta = enteredAngle(text);
    const KwVector p0 = controlPointsRef().pointAt(0);
    const double r = (controlPointsRef().pointAt(1) - p0).length();
    setPoint(1, p0 + KwVector(std::cos(theta), -std::sin(theta)) * r);
}

KwVector KwFigLine::startPoint()
{
    setChanged(true);
    return controlPointsRef().pointAt(0);
}

KwVector KwFigLine::endPoint()
{
    setChanged(true);
    return controlPointsRef().pointAt(1);
}

// Built from variableValue, so it reports what measures() of the actual class returns, which need
// not be the distance between points 0 and 1.
QString KwFigLine::lengthWithUnits() const
{
    return variableValue(QStringLiteral("$length")) + variableValue(QStringLiteral("$u"));
}

QString KwFigLine::angleText() const
{
    return variableValue(QStringLiteral("$angle"));
}

void KwFigLine::dividingPoints(int n, GADAttractedPointArray &points)
{
    // The lambda below reads line(), so the segment has to match the current points first.
    UpdateGeometryInfo();
    // A point hangs on the drawn line by its place between the drawn ends, which for the
    // middle line, the ray and the extended line are not points 0 and 1.
    const KwVector from = mapped(0);
    const KwVector along = mapped(1) - from;
    const KwVector drawn = line().directionFrom();
    const double drawnSquared = drawn.x * drawn.x + drawn.y * drawn.y;
    // Takes t as a fraction between points 0 and 1 and projects that place onto the drawn line to
    // get the fraction stored in the dependency. With the points at x = 100 and 200 and a line
    // drawn from x = 0 to 400, t = 0.5 lies at 150 and is stored as 0.375. For the plain segment t
    // comes out unchanged.
    auto pointOnLine = [&](const KwVector &p, double t) {
        GADAttractedPoint point(p);
        point.copyKindEntry(8);
        point.setKind(8);
        point.setFigure1(this);
        point.editDependency().setLevel(KwLL_ONFIGURE);
        point.editDependency().setParentID1(int(uniqueId()));
        // The bound is the square of 1e-8. A drawn line shorter than that keeps t as given, which
        // avoids dividing by almost zero.
        if (drawnSquared > 1e-16) {
            const KwVector onPage = from + along * t - line().start();
            t = (onPage.x * drawn.x + onPage.y * drawn.y) / drawnSquared;
        }
        point.editDependency().editParameter().setD1(t);
        return point;
    };
    // Both calls mark the figure as changed, so asking for dividing points is not a pure read.
    const KwVector start = startPoint();
    const KwVector end = endPoint();
    points.append(pointOnLine(start, 0.0));
    points.append(pointOnLine(end, 1.0));
    // Below 1 the result is just the two ends, and the division by n is never reached. For n = 4
    // the loop adds 0.25, 0.5 and 0.75 after the ends, five points in all.
    if (n < 1)
        return;
    const KwVector step = (end - start) * (1.0 / n);
    KwVector p = start;
    for (int i = 1; i < n; ++i) {
        p += step;
        points.append(pointOnLine(p, double(i) / n));
    }
}

void KwFigLine::addToRightClickMenu(QMenu *menu, QObject *receiver)
{
    qCDebug(kwFiguresLog) << "KwFigLine::addToRightClickMenu";
    if (!menu)
        return;
    // The entry is added even without a receiver and then does nothing when chosen. The connection
    // is by name at run time, so the receiver needs a slot spelled divideLine(); the compiler does
    // not check it.
    QAction *action = menu->addAction(KwFigure::tr("Add Dividing Points..."));
    if (receiver)
        connect(action, SIGNAL(triggered()), receiver, SLOT(divideLine()));
}

void KwFigLine::copyStyleFrom(const KwFigure *other)
{
    if (!other || !other->editData())
        return;
    // The common part is copied from a figure of any kind. The line settings follow when the
    // source record is a line record and its type is 1 to 6 or 72; otherwise the marks and label
    // options set below are skipped.
    lineRecord()->copy(*other->editData());
    const int type = other->type();
    const auto *from = dynamic_cast<const KwEditDataLine *>(other->editData());
    if (!from || !((type >= 1 && type <= 6) || type == 72))
        return;
    KwEditDataLine &to = *lineRecord();
    to.setStart(from->start());
    to.setStartSize(from->startSize());
    to.setStop(from->stop());
    to.setStopSize(from->stopSize());
    to.setMid(from->mid());
    to.setMidSize(from->midSize());
    to.setMidPos(from->midPos());
    to.setTextHorizontal(from->textHorizontal());
    to.setTextVertical(from->textVertical());
    to.setEquationMode(from->equationMode());
    to.setFont(from->font());
    to.setFontColor(from->fontColor());
    to.setClearBackground(from->clearBackground());
    to.setAngled(from->angled());
    to.setShowMeasurement(from->showMeasurement());
    to.setDecimalPlaces(from->decimalPlaces());
    to.setWithUnits(from->withUnits());
}

// Uses points mapped through the group rectangle, so the variables report the size on the page and
// not the raw positions.
KwFigLine::Measures KwFigLine::measures() const
{
    Measures m;
    m.start = mapped(0);
    m.stop = mapped(1);
    m.direction = m.stop - m.start;
    m.mid = m.start + m.direction * 0.5;
    m.length = m.direction.length();
    m.fullTurn = true;
    return m;
}

QString KwFigLine::variableValue(const QString &name) const
{
    // The name is normalised before the comparisons, and a name that matches none of them, such as
    // "$u", is left to KwVariableFrame::otherText.
    const QString n = KwVariableFrame::key(name);
    const KwVariableFrame frame(*this);
    const Measures m = measures();
    if (n == QLatin1String("$start"))
        return frame.pointText(m.start);
    if (n == QLatin1String("$stop"))
        return frame.pointText(m.stop);
    if (n == QLatin1String("$length"))
        return frame.lengthText(m.length, lineRecord()->decimalPlaces());
    if (n == QLatin1String("$angle")) {
        // A line without length has no direction.
        if (hasNoDirection(m.direction))
            return QString();
        // The arc cosine cannot tell up from down: (0, 1) and (0, -1) both give 90 degrees. The
        // full-turn branch keeps them apart.
        const double radians = m.fullTurn
                                   ? 2.0 * M_PI - m.direction.angleTo(KwVector(1.0, 0.0))
                                   : std::acos(m.direction.cosAngleTo(1.0, 0.0));
        return KwVariableFrame::angleText(radians);
    }
    if (n == QLatin1String("$mid"))
        return frame.pointText(m.mid);
    return KwVariableFrame::otherText(n);
}

// Types other than the two numeric ones are finished at once. enterByNumbers returns true on each
// of its paths, so creation is never refused here.
bool KwFigLine::finishCreationStep(QWidget *parent, int)
{
    if (type() != KwFigureType::LineXY && type() != KwFigureType::LineRTH)
        return true;
    return enterByNumbers(parent);
}

// Shows the drawn second point as two numbers, x and y or length and angle, and rebuilds point 1
// from what comes back. Point 0 stays where it is.
bool KwFigLine::enterByNumbers(QWidget *parent)
{
    const KwVector p0 = controlPointsRef().pointAt(0);
    KwVector d = controlPointsRef().pointAt(1) - p0;
    const int unit = measurementLengthUnit();
    KwLength length(unit);
    QString firstText;
    QString secondText;
    bool entered = false;
    if (type() == KwFigureType::LineXY) {
        firstText = length.setValue(d.x);
        // The y offset is shown positive upward and negated again when p1 is built: d = (300,
        // -400) is shown as 300 and 400, and typing those back gives the same point.
        secondText = length.setValue(-d.y);
        entered = askNumbers(parent, QStringLiteral("x"), &firstText, QStringLiteral("y"), &secondText, false);
    } else {
        KwAngle angle;
        angle.setRadians(d.angle());
        firstText = length.setValue(d.length());
        // A line without length has no direction to show.
        if (!hasNoDirection(d))
            secondText = angle.toText(1);
        entered = askNumbers(parent, KwFigure::tr("Length"), &firstText, KwFigure::tr("Angle"),
                             &secondText, true);
    }
    // Cancel takes back only what was typed into the dialog, not the line drawn.
    if (!entered)
        return true;

    KwVector p1;
    double first = 0.0;
    double second = 0.0;
    const bool secondIsLength = type() == KwFigureType::LineXY;
    // An unreadable angle is not rejected here; enteredAngle turns it into 0.
    if (!readLength(firstText, unit, first)
        || (secondIsLength && !readLength(secondText, unit, second))) {
        // Numbers that cannot be read leave the line as it was drawn.
        KwDialogs::instance()->beep();
        setType(1);
        return true;
    }
    if (type() == KwFigureType::LineXY) {
        p1 = p0 + KwVector(first, -second);
    } else {
        const double theta = enteredAngle(secondText);
        // A line made by a click alone has no direction yet; the entry gives it one.
        if (hasNoDirection(d))
            d = KwVector(1.0, 0.0);
        d.setLength(first);
        // Just the length of d is used; its direction is replaced by the entered angle.
        d = KwVector(std::cos(theta), -std::sin(theta)) * d.length();
        p1 = p0 + d;
    }
    if (controlPoints().size() > 1)
        releasePoint(1);
    setPoint(1, p1);
    UpdateGeometryInfo();
    // As type 1 the line passes finishCreationStep without asking for numbers again.
    setType(1);
    return true;
}

void KwFigLine::collectSpecialPoints(GADAttractedPointArray &points, int complexity)
{
    collectSegmentPoints(points, complexity);
}

QRect KwFigLine::extent(int mode) const
{
    if (mode != 0 && mode != 1)
        return QRect();
    KwVector a;
    KwVector b;
    drawnEnds(a, b);
    if (mode == 0) {
        // Mode 0 gives device units by dividing by the scale, mode 1 stays in page units: at scale
        // 20 an end at x = 2000 becomes 100. Other modes get an empty rectangle.
        const double scale = controlPoints().usableScale();
        a = a * (1.0 / scale);
        b = b * (1.0 / scale);
    }
    return extentBetween(a, b);
}

bool KwFigLine::creationClick()
{
    const int placed = currentControlPoint();
    setCurrentControlPoint(placed + 1);
    if (placed != 1)
        return false;
    UpdateGeometryInfo();
    // The label offset in drawSegment is perpendicular to the line and flips with its direction.
    // Side -1 for a line drawn right to left cancels that, so the label lies on the same side
    // either way.
    const bool rightToLeft =
        controlPoints().size() > 1 && controlPoints().position(0).x > controlPoints().position(1).x;
    lineRecord()->setTextSide(rightToLeft ? -1 : 1);
    return true;
}

KwVector KwFigLine::oppositePoint(int i) const
{
    // Pairs 0 with 1. A higher index gives a negative j and goes to the base class.
    const int j = 1 - i;
    if (j < 0 || j >= controlPoints().size())
        return KwFigure::oppositePoint(i);
    return controlPoints().mappedPoint(j);
}

QString KwFigLine::shortTemplate() const
{
    return KwFigure::tr("Line - Length = $length$u Angle = $angle");
}

QString KwFigLine::infoTemplate() const
{
    return KwFigure::tr("$start - $stop\n\"Length\" = $length$u\nAngle = $angle");
}

void KwFigLine::loadStyleDefaults(bool creationFlag)
{
    // Goes through lineRecord(), so a class that keeps its line record aside gets the defaults
    // loaded there.
    lineRecord()->loadDefaults(creationFlag);
}
