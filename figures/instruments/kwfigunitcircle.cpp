#include "figures/instruments/kwfigunitcircle.h"
#include "figures/kwfigureslog.h"

#include "figures/family/kwfamily.h"
#include "figures/family/kwvariableframe.h"
#include "figures/gad/gadcircle.h"

#include "foundation/marks/kwarrowmark1.h"
#include "foundation/number/kwnumberconversion.h"
#include "foundation/seams/kwdialogs.h"

#include "shell/undo/kwundostack.h"

#include <QtCore/QDebug>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <cmath>
#include <numeric>

namespace {
constexpr double unitCircleDegreesPerRadian = 57.29577951;
constexpr double unitCircleTwoPi = 6.283185307179586;
constexpr double oneDegree = 0.017453292519943295;
constexpr double tenDegrees = 0.17453292519943295;
constexpr double unitCircleHandle = 0.5522847498;
constexpr int tickLimit = 99;

QPointF unitCircleTruncated(double x, double y)
{
    return QPointF(std::trunc(x), std::trunc(y));
}

void drawTruncatedLine(QPainter *painter, double x1, double y1, double x2, double y2)
{
    painter->drawLine(unitCircleTruncated(x1, y1), unitCircleTruncated(x2, y2));
}

KwPen flatPen(KwPen pen)
{
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

int tickHalfLength(int i)
{
    if (i % 10 == 0)
        return 7;
    return i % 5 == 0 ? 6 : 3;
}

// One of the two mirrored tangent branches of the unit circle. Positions are given as u
// along the branch's line and w across it from the centre c: the cotangent's line lies
// at w = -r across the top (u along x), the tangent's at w = r down the right (u along y).
struct UnitCircleBranch
{
    KwVector c;
    double r;
    double unit;
    bool alongY;
    bool showAxis;
    bool showScale;

    KwVector at(double u, double w) const
    {
        return alongY ? KwVector(c.x + w, c.y + u) : KwVector(c.x + u, c.y + w);
    }
    void line(QPainter *painter, const KwVector &a, const KwVector &b) const
    {
        drawTruncatedLine(painter, a.x, a.y, b.x, b.y);
    }
    // The extent of the branch's line as low and high along it: the circle's, reaching
    // past where the ray meets the line (u from the centre; 0 when the ray runs almost
    // parallel).
    void extent(double u, bool parallel, double &low, double &high) const
    {
        if (parallel)
            u = 0.0;
        low = std::min(-r, u);
        high = std::max(r, u);
        if (u > r)
            high = 1.1 * u;
        if (u < -r)
            low = 1.1 * u;
    }
    // The line from p to where its ray meets the branch's line (p itself when the ray runs
    // almost parallel), then the line over its extent with its axis and scale.
    void draw(QPainter *painter, const KwVector &p, double u, bool parallel, const KwPen &pen,
              const KwPen &framePen) const
    {
        const double side = alongY ? r : -r;
        KwVector q = at(u, side);
        if (parallel)
            q = p;
        painter->setPen(pen.pen());
        line(painter, p, q);
        double low = 0.0;
        double high = 0.0;
        extent(u, parallel, low, high);
        painter->setPen(framePen.pen());
        if (showAxis)
            line(painter, at(high, side), at(low, side));
        if (!showScale || !(unit > 0.0))
            return;
        for (int i = 1; i <= tickLimit && i * unit <= 1.01 * high; ++i)
            line(painter, at(i * unit, side - tickHalfLength(i)), at(i * unit, side + tickHalfLength(i)));
        for (int i = 1; i <= tickLimit && i * unit <= 1.01 * -low; ++i)
            line(painter, at(-i * unit, side - tickHalfLength(i)), at(-i * unit, side + tickHalfLength(i)));
    }
};

} // namespace

KwFigUnitCircle::KwFigUnitCircle()
{
    setType(61);
    setName(QStringLiteral("UnitCircle"));
    setVariables(QStringLiteral("$angle,$degrees,$radians,$sin,$cos,$tan,$cot"));
    controlPointsRef().resize(2);
    setControlPointCount(2);
    styleRecord()->loadDefaults(false);
    setClassName(QStringLiteral("KwFigUnitCircle"));
}

void KwFigUnitCircle::assign(const KwFigUnitCircle &other)
{
    copyFrom(&other);
    m_Theta = other.m_Theta;
    m_Reduced = other.m_Reduced;
}

QString KwFigUnitCircle::variableName(int index) const
{
    static const char *const names[] = {"$angle", "$degrees", "$radians", "$sin",
                                        "$cos",   "$tan",     "$cot"};
    if (index < 0 || index >= 7)
        return QString();
    return QString::fromLatin1(names[index]);
}

double KwFigUnitCircle::degreesOf(double radians)
{
    const double degrees = radians * unitCircleDegreesPerRadian;
    // A point dragged round to within 0.01 of a full turn reads 0, not 360 or 2pi.
    if (std::fabs(degrees - 360.0) < 0.01)
        return 0.0;
    const double whole = std::round(degrees);
    return std::fabs(degrees - whole) <= 0.0001 ? whole : degrees;
}

QString KwFigUnitCircle::radianText(double radians)
{
    const double degrees = degreesOf(radians);
    if (degrees != std::round(degrees) || std::fabs(degrees) > 1e9)
        return numberToText(radians, -1);
    // n degrees are n/180 of pi, in lowest terms.
    long long numerator = (long long)degrees;
    long long denominator = 180;
    const long long g = std::gcd(std::llabs(numerator), denominator);
    if (numerator == 0)
        return QStringLiteral("0");
    numerator /= g;
    denominator /= g;
    QString text;
    if (numerator == -1)
        text = QStringLiteral("-");
    else if (numerator != 1)
        text = QString::number(numerator);
    text += QStringLiteral("pi");
    if (denominator != 1)
        text += QLatin1Char('/') + QString::number(denominator);
    return text;
}

void KwFigUnitCircle::setAngle(double radians)
{
    if (!std::isfinite(radians))
        return;
    m_Theta = radians;
    placePointAtAngle();
    angleToText();
}

void KwFigUnitCircle::angleFromPoints()
{
    if (controlPoints().size() < 2)
        return;
    thetaFromPoints();
    angleToText();
}

void KwFigUnitCircle::thetaFromPoints()
{
    const KwVector v = KwVector(KwFamily::displayPoint(controlPointsRef(), 1))
                       - KwVector(KwFamily::displayPoint(controlPointsRef(), 0));
    double a = std::atan2(-v.y, v.x);
    if (a < 0.0)
        a += unitCircleTwoPi;
    if (degreesOf(a) == 0.0)
        a = 0.0;
    m_Theta = a;
    m_Reduced = a;
}

namespace {

// An angle text as the circle reads it: the sign of pi as "pi", and without the grave
// accent or the degree sign that ask for degrees (degrees says whether one was there).
QString angleNumberText(const QString &typed, bool *degrees)
{
    QString text = typed;
    text.replace(QChar(0x03C0), QLatin1String("pi"));
    *degrees = text.contains(QChar(0x60)) || text.contains(QChar(0x00B0));
    text.remove(QChar(0x60));
    text.remove(QChar(0x00B0));
    return text;
}

} // namespace

bool KwFigUnitCircle::readsAsAngle(const QString &text)
{
    bool degrees = false;
    const double value = textToNumber(angleNumberText(text, &degrees), true);
    return !text.trimmed().isEmpty() && value != emptyValue && std::isfinite(value);
}

bool KwFigUnitCircle::angleFromText()
{
    KwEditDataUnitCircle &r = *styleRecord();
    // The sign reads as "pi": a shown text typed back in means the same angle.
    bool degrees = false;
    const QString text = angleNumberText(r.angle(), &degrees);
    if (degrees)
        r.setAngleType(0);
    if (text.contains(QLatin1String("pi")))
        r.setAngleType(1);
    const double value = textToNumber(text, true);
    // An unreadable text keeps the angle held.
    if (value == emptyValue || !std::isfinite(value))
        return false;
    m_Theta = r.angleType() != 0 ? value : value / unitCircleDegreesPerRadian;
    return true;
}

void KwFigUnitCircle::angleToText()
{
    KwEditDataUnitCircle &r = *styleRecord();
    if (r.angleType() == 0)
        r.setAngle(numberToText(degreesOf(m_Theta), -1));
    else if (r.angleType() == 1)
        r.setAngle(radianText(m_Theta));
}

void KwFigUnitCircle::placePointAtAngle()
{
    if (controlPoints().size() < 2)
        return;
    m_Reduced = std::fmod(m_Theta, unitCircleTwoPi);
    const KwVector c = controlPoints().position(0);
    const double rho = (controlPoints().position(1) - c).length();
    setPoint(1, c + KwVector(rho * std::cos(m_Reduced), -rho * std::sin(m_Reduced)));
    controlPointsRef().markAllChanged();
    UpdateGeometryInfo();
}

bool KwFigUnitCircle::keyPress(QKeyEvent *event, KwUndoStack *undoStack)
{
    qCDebug(kwFiguresLog) << "Start angle" << m_Theta;
    // The copy for undo is taken before the key moves the point.
    KwUndoRec *record = makeUndoCopy();
    const bool shiftOnly = event->modifiers() == Qt::ShiftModifier;
    bool used = true;
    switch (event->key()) {
    case Qt::Key_Home:
        m_Theta = 0.0;
        break;
    case Qt::Key_Up:
        m_Theta += shiftOnly ? tenDegrees : oneDegree;
        break;
    case Qt::Key_Down:
        m_Theta -= shiftOnly ? tenDegrees : oneDegree;
        break;
    case Qt::Key_PageUp:
        m_Theta += tenDegrees;
        break;
    case Qt::Key_PageDown:
        m_Theta -= tenDegrees;
        break;
    default:
        used = false;
        break;
    }
    placePointAtAngle();
    angleToText();
    if (used) {
        updateDependents(0);
        if (undoStack) {
            undoStack->beginGroup();
            if (!undoStack->addRecord(record))
                delete record;
            record = nullptr;
            undoStack->endGroup();
        }
    }
    delete record;
    qCDebug(kwFiguresLog) << "Stop angle" << m_Theta;
    return used;
}

QString KwFigUnitCircle::variableValue(const QString &name) const
{
    const QString n = KwVariableFrame::key(name);
    const int type = styleRecord()->angleType();
    if (n == QLatin1String("$degrees") || (n == QLatin1String("$angle") && type == 0))
        return numberToText(degreesOf(m_Theta), -1) + QChar(0x00B0);
    // The stored angle text keeps "pi", which files and the angle field read; what
    // the annotations show has the sign.
    if (n == QLatin1String("$radians") || (n == QLatin1String("$angle") && type == 1))
        return radianText(m_Theta).replace(QLatin1String("pi"), QString(QChar(0x03C0)));
    if (n == QLatin1String("$sin"))
        return numberToText(std::sin(m_Theta), -1);
    if (n == QLatin1String("$cos"))
        return numberToText(std::cos(m_Theta), -1);
    if (n == QLatin1String("$tan") || n == QLatin1String("$cot")) {
        const double t = std::tan(m_Theta);
        const bool tangent = n == QLatin1String("$tan");
        if (std::fabs(t) > 1000000.0)
            return tangent ? QStringLiteral("***") : QStringLiteral("0");
        if (std::fabs(t) > 1e-8)
            return numberToText(tangent ? t : 1.0 / t, -1);
        return tangent ? QStringLiteral("0") : QStringLiteral("***");
    }
    return KwVariableFrame::otherText(n);
}

void KwFigUnitCircle::collectSpecialPoints(GADAttractedPointArray &points, int complexity)
{
    collectSegmentPoints(points, complexity);
}

QRect KwFigUnitCircle::extent(int mode) const
{
    if (mode != 1)
        return m_FrameRect.boundingRect(1.0);
    const double scale = controlPoints().usableScale();
    return m_FrameRect.boundingRect(1.0 / scale);
}

bool KwFigUnitCircle::Near(const KwVector &p, double) const
{
    return m_HitRect.containsPoint(p);
}

void KwFigUnitCircle::ModifyCP(int index, GADAttractedPoint point, KwVector target, bool attach,
                               bool fromUpdate)
{
    if (controlPoints().size() < 2
        || !mayMoveControlPoint(index, point, target, attach, fromUpdate))
        return;
    // The dependency update hands the new position as the target.
    const KwVector to = fromUpdate ? target : point.snapPosition();
    const KwVector c = controlPoints().position(0);
    const double rho = (controlPoints().position(1) - c).length();
    if (index == 0) {
        setPoint(0, to);
    } else if (index == 1) {
        KwVector v = to - c;
        if (v.length() > 0.0 && rho > 0.0)
            v.setLength(rho);
        setPoint(1, c + v);
    }
    controlPointsRef().updateMappedPoints();
    angleFromPoints();
    UpdateGeometryInfo();
    attachControlPoint(index, point, target, attach, fromUpdate);
}

void KwFigUnitCircle::rotateControlPoints(double angle, KwVector pivot, double step, bool snap)
{
    KwFigLineBase::rotateControlPoints(angle, pivot, step, snap);
    if (controlPoints().size() < 2)
        return;
    controlPointsRef().updateMappedPoints();
    angleFromPoints();
    UpdateGeometryInfo();
}

void KwFigUnitCircle::reflectControlPoints(GADLine line)
{
    KwFigLineBase::reflectControlPoints(line);
    if (controlPoints().size() < 2)
        return;
    controlPointsRef().updateMappedPoints();
    angleFromPoints();
    UpdateGeometryInfo();
}

bool KwFigUnitCircle::creationClick()
{
    const bool complete = KwFigLineBase::creationClick();
    if (complete && controlPoints().size() >= 2) {
        UpdateGeometryInfo();
        const KwVector c = controlPoints().position(0);
        KwVector v = controlPoints().position(1) - c;
        v.roundAngle(1);
        setPoint(1, c + v);
        controlPointsRef().updateMappedPoints();
        angleFromPoints();
        UpdateGeometryInfo();
    }
    return complete;
}

void KwFigUnitCircle::UpdateGeometryInfo()
{
    if (controlPoints().size() < 2)
        return;
    lineRef().setPoints(mapped(0), mapped(1));
    // Dragged, the angle follows the radius.
    if (drawMode() == 1)
        angleFromPoints();
    // The frame round the circle and the tangent and cotangent lines it shows.
    const KwEditDataUnitCircle &d = *styleRecord();
    const KwVector c(KwFamily::displayPoint(controlPointsRef(), 0));
    const KwVector p(KwFamily::displayPoint(controlPointsRef(), 1));
    const double r = (p - c).length();
    const double unit = r / 10.0;
    double xL = -r, xR = r, yT = -r, yB = r;
    const double dx = p.x - c.x;
    const double dy = p.y - c.y;
    const bool hasDx = std::fabs(dx) > 1e-8;
    const bool hasDy = std::fabs(dy) > 1e-8;
    if (d.showCot() && hasDx && hasDy) {
        const UnitCircleBranch cotBranch{c, r, unit, false, d.showAxes(), d.showScale()};
        cotBranch.extent(-r * dx / dy, std::fabs(dy) <= 0.01, xL, xR);
    }
    if (d.showTan() && hasDx && hasDy) {
        const UnitCircleBranch tanBranch{c, r, unit, true, d.showAxes(), d.showScale()};
        tanBranch.extent(r * dy / dx, std::fabs(dx) <= 0.01, yT, yB);
    }
    m_FrameRect.setCorners(KwVector(c.x + xL - 7.5, c.y + yT - 7.5),
                           KwVector(c.x + xR + 7.5, c.y + yT - 7.5),
                           KwVector(c.x + xR + 7.5, c.y + yB + 7.5),
                           KwVector(c.x + xL - 7.5, c.y + yB + 7.5));
    const double s = controlPoints().scale();
    m_HitRect.setCorners(m_FrameRect.corner(0) * s, m_FrameRect.corner(1) * s,
                         m_FrameRect.corner(2) * s, m_FrameRect.corner(3) * s);
}

void KwFigUnitCircle::exchangeValues(KwRecord &record, int mode)
{
    KwFigLineBase::exchangeValues(record, mode);
    angleFromStoredText();
}

bool KwFigUnitCircle::read(QDataStream &stream, const KwFileVersion &fileVersion)
{
    const bool ok = KwFigLineBase::read(stream, fileVersion);
    if (ok)
        angleFromStoredText();
    return ok;
}

void KwFigUnitCircle::angleFromStoredText()
{
    // A stored text that reads as no number (an empty one included) gives the angle at
    // which the point stands, not the 0 of a new figure; the text stays as stored.
    if (!angleFromText() && controlPoints().size() >= 2)
        thetaFromPoints();
}

QString KwFigUnitCircle::shortTemplate() const
{
    return tr("Unit Circle");
}

QString KwFigUnitCircle::infoTemplate() const
{
    return tr("x = $angle\nsin x = $sin\ncos x = $cos\ntan x = $tan");
}

void KwFigUnitCircle::drawLine(QPainter *painter, const KwPen &, const QBrush &brush,
                               const KwFigurePage *page) const
{
    if (controlPoints().size() < 2)
        return;
    const KwEditDataUnitCircle &d = *styleRecord();
    const KwVector c(KwFamily::displayPoint(controlPoints(), 0));
    const KwVector p(KwFamily::displayPoint(controlPoints(), 1));
    const KwVector v = p - c;
    const double r = v.length();
    const double unit = r / 10.0;
    const KwPen framePen = drawingPen(paintMode(page));

    painter->save();
    painter->setBrush(Qt::NoBrush);
    painter->setPen(framePen.pen());
    if (d.showAxes()) {
        drawTruncatedLine(painter, c.x - r + 1, c.y, c.x + r, c.y);
        drawTruncatedLine(painter, c.x, c.y - r + 1, c.x, c.y + r);
    }
    if (d.showScale() && paintMode(page) != 3) {
        for (int i = 1; i <= 9; ++i) {
            const double a = i * r / 10.0;
            const int h = i == 5 ? 6 : 3;
            for (double sgn : {1.0, -1.0}) {
                drawTruncatedLine(painter, c.x + sgn * a, c.y - h, c.x + sgn * a, c.y + h);
                drawTruncatedLine(painter, c.x - h, c.y + sgn * a, c.x + h, c.y + sgn * a);
            }
        }
    }
    // The circle through four points a quarter turn apart, as four cubic segments.
    {
        const KwVector k[4] = {c + v, c + KwVector(v.y, -v.x), c - v, c - KwVector(v.y, -v.x)};
        QPainterPath circle(k[0].toQPointF());
        for (int i = 0; i < 4; ++i) {
            const KwVector a = k[i], b = k[(i + 1) % 4];
            const KwVector ta = KwVector(-(a - c).y, (a - c).x) * -unitCircleHandle;
            const KwVector tb = KwVector(-(b - c).y, (b - c).x) * -unitCircleHandle;
            circle.cubicTo((a + ta).toQPointF(), (b - tb).toQPointF(), b.toQPointF());
        }
        painter->setPen(framePen.pen());
        painter->drawPath(circle);
    }

    const double dx = p.x - c.x;
    const double dy = p.y - c.y;
    const bool hasDx = std::fabs(dx) > 1e-8;
    const bool hasDy = std::fabs(dy) > 1e-8;
    // The cotangent runs along the line through the top of the circle, the tangent along
    // the one through its right-hand side.
    if (d.showCot() && hasDx && hasDy) {
        const UnitCircleBranch cotBranch{c, r, unit, false, d.showAxes(), d.showScale()};
        cotBranch.draw(painter, p, -r * dx / dy, std::fabs(dy) <= 0.01, flatPen(d.cotPen()), framePen);
    }
    if (d.showTan() && hasDx && hasDy) {
        const UnitCircleBranch tanBranch{c, r, unit, true, d.showAxes(), d.showScale()};
        tanBranch.draw(painter, p, r * dy / dx, std::fabs(dx) <= 0.01, flatPen(d.tanPen()), framePen);
    }
    if (m_Theta != 0.0) {
        if (d.arcType() == 1) {
            drawAngleArc(painter, c, unit);
        } else if (d.arcType() == 2) {
            const double radius = 1.5 * unit;
            const double sweep = std::fmod(m_Theta, unitCircleTwoPi) * unitCircleDegreesPerRadian;
            QPainterPath sector(c.toQPointF());
            sector.arcTo(QRectF(c.x - radius, c.y - radius, 2 * radius, 2 * radius), 0.0, sweep);
            sector.closeSubpath();
            const QBrush fill = brush.style() == Qt::NoBrush ? QBrush(QColor(0, 0, 0, 128)) : brush;
            painter->fillPath(sector, fill);
        }
    }
    if (d.showSin() && hasDy) {
        painter->setPen(flatPen(d.sinPen()).pen());
        drawTruncatedLine(painter, p.x, c.y, p.x, p.y);
    }
    if (d.showCos() && hasDx) {
        painter->setPen(flatPen(d.cosPen()).pen());
        drawTruncatedLine(painter, c.x, p.y, p.x, p.y);
    }
    painter->setPen(flatPen(d.linePen()).pen());
    drawTruncatedLine(painter, c.x, c.y, p.x, p.y);
    painter->restore();
}

namespace {
// Turns of the spiral lie closer together than this part of the pen's width: every point
// between the first and the last turn is covered by a stroke.
constexpr double overlappingTurns = 0.5;

// The pen strokes a band of touching turns alike: a solid, opaque colour.
bool strokesSolidBand(const QPen &pen)
{
    return pen.style() == Qt::SolidLine && pen.brush().style() == Qt::SolidPattern
            && pen.color().alpha() == 255;
}

// The spacing of neighbouring turns in the pen's own units.
double spacingInPenUnits(const QPainter *painter, const QPen &pen, double spacing)
{
    if (!pen.isCosmetic() && pen.widthF() > 0.0)
        return spacing;
    const QTransform t = painter->deviceTransform();
    return spacing * std::sqrt(std::fabs(t.determinant()));
}

} // namespace

void KwFigUnitCircle::drawAngleArc(QPainter *painter, const KwVector &c, double unit) const
{
    double g = unit;
    double reduced = m_Theta;
    while (std::fabs(reduced) > 37.69911184307752) {
        reduced /= 2.0;
        g /= 2.0;
    }
    const double growth = std::fabs(m_Theta) > unitCircleTwoPi ? g / 360.0 : 0.0;
    const double sweep = std::min(3600.0, std::fabs(m_Theta));
    const double turn = m_Theta > 0.0 ? 1.0 : -1.0;
    const double cs = std::cos(oneDegree);
    const double sn = std::sin(oneDegree) * turn;
    const QPen pen = styleRecord()->arcPen().pen();
    const double penWidth = pen.widthF() > 0.0 ? pen.widthF() : 1.0;
    // Turns that overlap their neighbours make one solid band. It is drawn as the turns
    // that reach the band's inner and outer edge (within a pen width and two pixels,
    // whose antialiased edges add up at the rim as those of all turns do) with the band
    // between them filled: the same pixels as stroking every turn.
    const double spacing = spacingInPenUnits(painter, pen, g);
    const double devicePixel = spacing > 0.0 ? g / spacing : 1.0;
    const double rimTurns = spacing > 0.0 ? std::ceil((penWidth + 2.0 * devicePixel) / g) + 1.0 : 0.0;
    const bool band = growth > 0.0 && strokesSolidBand(pen) && spacing < overlappingTurns * penWidth
            && sweep > (2.0 * rimTurns + 2.0) * unitCircleTwoPi;
    const double firstTurnsTo = rimTurns * unitCircleTwoPi + oneDegree;
    const double lastTurnsFrom = sweep - rimTurns * unitCircleTwoPi - 2.0 * oneDegree;
    KwVector s(2.0 * unit, 0.0);
    double length = s.length();
    QPolygonF points;
    QPolygonF firstTurns;
    // The innermost turn ends and the outermost begins at these points.
    int innerEnd = 0;
    int outerStart = 0;
    points.reserve(band ? int(2.0 * (rimTurns + 1.0) * 361.0) : int(sweep / 0.017453292) + 2);
    firstTurns.reserve(band ? int((rimTurns + 1.0) * 361.0) : 0);
    // Points closer than a pixel to the last one kept add nothing to the drawing.
    QPointF last(1e300, 1e300);
    QPointF current;
    qint64 n = 0;
    bool skipped = false;
    for (double k = 0.0; k <= sweep; k += 0.017453292, ++n) {
        if (band && k > firstTurnsTo && k < lastTurnsFrom) {
            // The turns inside the band are not drawn: only the angle steps are counted.
            skipped = true;
            continue;
        }
        if (skipped) {
            // Where the turns n steps on stand: n degrees round, n growths long.
            length = 2.0 * unit + double(n) * growth;
            s = KwVector(length * std::cos(double(n) * oneDegree),
                         -turn * length * std::sin(double(n) * oneDegree));
            skipped = false;
        }
        current = (c + s).toQPointF();
        const QPointF step = current - last;
        if (step.x() * step.x() + step.y() * step.y() >= 1.0) {
            if (!band || k >= lastTurnsFrom)
                points << current;
            if (band && k <= firstTurnsTo)
                firstTurns << current;
            if (band && k <= unitCircleTwoPi + oneDegree)
                innerEnd = firstTurns.size();
            if (band && k < sweep - unitCircleTwoPi - 2.0 * oneDegree)
                outerStart = points.size();
            last = current;
        }
        // A turn anticlockwise on the screen (y grows downwards).
        s = KwVector(s.x * cs + s.y * sn, -s.x * sn + s.y * cs);
        if (growth > 0.0) {
            length += growth;
            s.setLength(length);
        }
    }
    if (points.isEmpty() || points.last() != current)
        points << current;
    if (band) {
        // Between the innermost and the outermost turn.
        QPainterPath between;
        between.addPolygon(firstTurns.mid(0, innerEnd));
        between.closeSubpath();
        between.addPolygon(points.mid(std::max(0, outerStart - 1)));
        between.closeSubpath();
        between.setFillRule(Qt::OddEvenFill);
        painter->fillPath(between, pen.color());
        painter->setPen(pen);
        painter->drawPolyline(firstTurns);
    }
    painter->setPen(pen);
    painter->drawPolyline(points);
    if (styleRecord()->arcArrow() && points.size() >= 2) {
        KwArrowMark1 arrow;
        arrow.setPen(styleRecord()->arcPen());
        arrow.setSolidColour(styleRecord()->arcPen().color(), 255);
        arrow.draw(painter, KwVector(points.last()), KwVector(points.at(points.size() - 2)), 3, 10,
                   false);
    }
}

void KwFigUnitCircle::setCreationPoint(GADAttractedPoint *point)
{
    KwFamily::dropGuideLink(point);
    KwFigLineBase::setCreationPoint(point);
}

void KwFigUnitCircle::attachControlPoint(int index, GADAttractedPoint point, KwVector target, bool attach,
                            bool fromUpdate)
{
    KwFamily::dropGuideLink(&point);
    KwFigLineBase::attachControlPoint(index, point, target, attach, fromUpdate);
}
