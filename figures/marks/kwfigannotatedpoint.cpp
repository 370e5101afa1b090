/*
 * Draws, hit-tests and moves a point with a label, held as two control points: 0 is the mark and 1
 * the centre of the label. UpdateGeometryInfo is the hub: it refreshes the point geometry, the
 * base line between the two and the cached label size. The extent, the handles and the hit tests
 * rely on that size, so a change of position or text has to end with that call. One class serves
 * two figure types, which the registration at the end tells apart.
 */
#include "figures/marks/kwfigannotatedpoint.h"

#include "figures/circles/kweditdatacircle.h"
#include "figures/family/kwfamily.h"
#include "figures/family/kwfigurelabel.h"
#include "figures/framework/gadfactory.h"
#include "figures/framework/kwfiguretypes.h"
#include "figures/gad/gadsettings.h"

#include "foundation/marks/kwpointmark1.h"
#include "foundation/seams/kwdialogs.h"
#include "foundation/units/kwdisplaymetrics.h"
#include "foundation/util/kwdrawutil.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <cmath>

namespace {
// A new point read with only its point gets its label this far away.
const KwVector labelOffset(600, 600);

// Scales below 0.05, zero included, count as 1.0, so callers can divide by the result: 0.04 gives
// 1.0, 0.05 stays 0.05.
double arrayScale(const KwControlPointArray &points)
{
    return points.scale() < 0.05 ? 1.0 : points.scale();
}

} // namespace

KwFigAnnotatedPoint::KwFigAnnotatedPoint()
{
    setGeometry(&m_Point);
    controlPointsRef().resize(2);
    setControlPointCount(2);
    setType(27);
    setName(QStringLiteral("Marked Point"));
    setKind(QStringLiteral("Marked Point"));
    styleRecord()->loadDefaults(false);
    setClassName(QStringLiteral("KwFigAnnotatedPoint"));
}

void KwFigAnnotatedPoint::assign(const KwFigAnnotatedPoint &other)
{
    copyFrom(&other);
    // Belongs to this class, so it is copied here beside the common part.
    m_LabelAssigned = other.m_LabelAssigned;
}

// The new text has another size, so the label is measured again through UpdateGeometryInfo;
// without it the hit tests would use the old box.
void KwFigAnnotatedPoint::setLabelText(const QString &text)
{
    styleRecord()->setText(text);
    setChanged(true);
    UpdateGeometryInfo();
}

// The position is divided by the scale but the label size is not, as it is already in display
// units. With scale 2, a mapped centre of (1200, 600) and a label of 40 x 20, the box starts at
// (580, 290).
QRectF KwFigAnnotatedPoint::labelRect(double scale) const
{
    const KwVector c = controlPoints().mappedPoint(1) * (1.0 / scale);
    const double w = m_LabelSize.width();
    const double h = m_LabelSize.height();
    return QRectF(c.x - w / 2, c.y - h / 2, w, h);
}

void KwFigAnnotatedPoint::drawLine(QPainter *painter, const KwPen &pen, const QBrush &,
                                   const KwFigurePage *page) const
{
    // Paint mode 3 leaves out both the mark and the label.
    if (!painter || paintMode(page) == 3)
        return;
    const KwEditDataAnnotatedPoint &r = *styleRecord();
    const QPointF point = KwFamily::displayPoint(controlPoints(), 0);
    const QPointF label = KwFamily::displayPoint(controlPoints(), 1);
    painter->save();
    KwPointMark1 mark;
    mark.setPen(pen);
    QColor fill = pen.pen().color();
    // The mark is filled with the pen's colour at full opacity, even when the pen itself is
    // translucent.
    fill.setAlpha(255);
    mark.setBrush(QBrush(fill));
    mark.draw(painter, KwVector(point.x(), point.y()), r.centreMark(), r.size());
    drawLabel(painter, int(label.x()), int(label.y()));
    painter->restore();
}

QSize KwFigAnnotatedPoint::drawLabel(QPainter *painter, int x, int y) const
{
    const KwEditDataAnnotatedPoint &r = *styleRecord();
    QFont font = r.font();
    // A font sized in pixels reports a point size of -1 and is left alone. Otherwise 12 points at
    // a ratio of 1.5 become 8.
    if (r.renderFlag() && screenScaleRatio > 0.0 && font.pointSizeF() > 0.0)
        font.setPointSizeF(font.pointSizeF() / screenScaleRatio);
    // A single character in mode 2 is drawn as plain text, and a mode other than 1 or 2 also falls
    // back to plain.
    int mode = r.mode() == 2 && r.text().size() == 1 ? 0 : r.mode();
    if (mode != 1 && mode != 2)
        mode = 0;
    QString shown = r.text();
    // In plain text a backtick stands for the degree sign, so "30`" is shown as "30°". The
    // replacement is made on a copy; the stored text keeps the backtick.
    if (mode == 0)
        shown.replace(QChar(0x60), QChar(0xB0));
    return drawFigureLabel(painter, x, y, shown, mode, font, r.fontColor(), 0.0);
}

void KwFigAnnotatedPoint::drawHandles(QPainter *painter, double zoom) const
{
    if (!showHandles() || !painter || zoom <= 0.0 || controlPoints().size() < 2)
        return;
    const double scale = arrayScale(controlPoints());
    const QPointF p0 = KwFamily::displayPoint(controlPoints(), 0);
    const QPointF p1 = KwFamily::displayPoint(controlPoints(), 1);
    painter->save();
    KwPen guide(GADSettings::workingLineColor());
    // Widths and handle sizes are divided by the zoom so that they keep their size on a painter
    // scaled by it: at zoom 2 the pen is 0.375 points.
    guide.setPoints(0.75 / zoom);
    painter->setPen(guide.pen());
    painter->drawLine(p0, p1);
    KwPen outline{QColor(Qt::black)};
    outline.setPoints(0.75 / zoom);
    painter->setPen(outline.pen());
    const bool locked = editData() && editData()->isLocked();
    for (int i = 0; i < 2; ++i) {
        if (!controlPoints().at(i).drawSelect())
            continue;
        QColor colour = locked ? QColor(150, 150, 150) : controlPointColor(i);
        colour.setAlpha(150);
        painter->setBrush(QBrush(colour));
        if (i == 0) {
            // Half the side of the square, so the handle is twice this wide.
            const double h = GADSettings::controlPointSize() / zoom;
            // The label's handle is its whole box, and an empty label gets none.
            painter->drawRect(QRectF(p0.x() - h, p0.y() - h, 2 * h, 2 * h));
        } else if (!styleRecord()->text().isEmpty()) {
            painter->drawRect(labelRect(scale));
        }
    }
    painter->restore();
}

void KwFigAnnotatedPoint::copyStyleFrom(const KwFigure *other)
{
    KwFigLineBase::copyStyleFrom(other);
    if (!other || other->type() < 8 || other->type() > 12)
        return;
    // The type range alone does not prove what record the figure carries, so the cast is checked
    // before the mark is taken.
    if (const auto *circle = dynamic_cast<const KwEditDataCircle *>(other->editData()))
        styleRecord()->setCentreMark(circle->centreMark());
}

// Mode 0 answers in display units and mode 1 in those of the mapped points; other modes give an
// empty rectangle. The two parts are converted in opposite ways: with scale 2 and a label of 40 x
// 20, mode 0 halves the points and keeps the label, while mode 1 keeps the points and makes the
// label 80 x 40.
QRect KwFigAnnotatedPoint::extent(int mode) const
{
    if (controlPoints().size() != 2 || (mode != 0 && mode != 1))
        return QRect();
    const double scale = arrayScale(controlPoints());
    const double f = mode == 0 ? 1.0 / scale : 1.0;
    const KwVector a = controlPoints().mappedPoint(0) * f;
    const KwVector b = controlPoints().mappedPoint(1) * f;
    const QRectF points = QRectF(a.toQPointF(), b.toQPointF()).normalized();
    const double w = m_LabelSize.width() * (mode == 1 ? scale : 1.0);
    const double h = m_LabelSize.height() * (mode == 1 ? scale : 1.0);
    const QRectF label(b.x - w / 2, b.y - h / 2, w, h);
    return points.united(label).toAlignedRect();
}

// On a hit, p is replaced by the exact position of the control point; on a miss it is left as it
// was. The label is tested first, so it wins where its box covers the point.
int KwFigAnnotatedPoint::controlPointAt(KwVector *p) const
{
    if (!p || !showHandles() || controlPoints().size() < 2)
        return -1;
    const double scale = arrayScale(controlPoints());
    const KwVector label = controlPoints().mappedPoint(1);
    const double w = m_LabelSize.width() * scale;
    const double h = m_LabelSize.height() * scale;
    if (std::fabs(p->x - label.x) <= w / 2 && std::fabs(p->y - label.y) <= h / 2) {
        *p = controlPoints().position(1);
        return 1;
    }
    const int t = GADSettings::selectTolerance();
    const KwVector d = *p - controlPoints().position(0);
    // Compares squares to avoid a root; the radius is about half the tolerance. The division is in
    // whole numbers: a tolerance of 5 gives 25 / 4 = 6, a radius of roughly 2.4.
    if (d.x * d.x + d.y * d.y <= double((t * t) / 4)) {
        *p = controlPoints().position(0);
        return 0;
    }
    return -1;
}

bool KwFigAnnotatedPoint::Near(const KwVector &p, double tolerance) const
{
    if (KwFigLineBase::Near(p, tolerance))
        return true;
    // controlPointAt overwrites its argument on a hit, so it gets a copy. It reports nothing while
    // the handles are hidden, so the label box counts here just when they are shown.
    KwVector q = p;
    return controlPointAt(&q) == 1;
}

// The nearer of the label's centre and the point itself decides; the line between them plays no
// part.
double KwFigAnnotatedPoint::boundedDistance(const KwVector &p, KwFigure **figure)
{
    if (figure)
        *figure = this;
    return std::min((p - controlPoints().mappedPoint(1)).length(), m_Point.distance(p));
}

void KwFigAnnotatedPoint::ModifyCP(int index, GADAttractedPoint point, KwVector target,
                                   bool attach, bool fromUpdate)
{
    if (index < 0 || index >= controlPoints().size()
        || !mayMoveControlPoint(index, point, target, attach, fromUpdate))
        return;
    setChanged(true);
    if (index == 0 && controlPoints().size() > 1) {
        // The offset must be taken before point 0 moves. With the point at (100, 100) and the
        // label at (700, 700), a move to (200, 100) puts the label at (800, 700).
        const KwVector offset = controlPointsRef().pointAt(1) - controlPointsRef().pointAt(0);
        setControlPointPosition(0, point.snapPosition());
        setControlPointPosition(1, point.snapPosition() + offset);
    } else {
        setControlPointPosition(index, point.snapPosition());
    }
    UpdateGeometryInfo();
    // Attaching comes last, when the position and geometry are already up to date.
    attachControlPoint(index, point, target, attach, fromUpdate);
}

void KwFigAnnotatedPoint::setCreationPoint(GADAttractedPoint *point)
{
    KwFigure::setCreationPoint(point);
    if (!point || currentControlPoint() < 0 || currentControlPoint() > 1)
        return;
    setChanged(true);
    setControlPointPosition(currentControlPoint(), point->snapPosition());
    UpdateGeometryInfo();
}

void KwFigAnnotatedPoint::UpdateGeometryInfo()
{
    if (controlPoints().size() == 0)
        return;
    m_Point.setPoint(controlPoints().mappedPoint(0));
    // A figure holding just its point gets a second one here: a point at (1000, 1000) puts the
    // label at (1600, 1600). This must precede the line below, which reads both points.
    if (controlPoints().size() == 1) {
        controlPointsRef().resize(2);
        setControlPointPosition(1, controlPointsRef().pointAt(0) + labelOffset);
        setChanged(true);
        setControlPointCount(2);
    }
    lineRef().setPoints(controlPoints().mappedPoint(0), controlPoints().mappedPoint(1));
    // The label measured as the page draws it: what the hit tests and the extent use.
    QImage device = KwFamily::measuringDevice();
    // The image is declared before the painter, so the painter is destroyed first, as Qt requires
    // of a paint device.
    QPainter measuring(&device);
    m_LabelSize = drawLabel(&measuring, 0, 0);
}

QString KwFigAnnotatedPoint::shortTemplate() const
{
    return KwFigure::tr("Marked Point");
}

QString KwFigAnnotatedPoint::infoTemplate() const
{
    return KwFigure::tr("");
}

void registerMarkedPointFigures()
{
    // The page makes type 69, the plain point of the divide commands and automatic
    // labels; the user's tool makes 27.
    const GADFigureMaker make = [](int type) -> KwFigure * {
        auto *point = new KwFigAnnotatedPoint;
        // The constructor sets type 27, so the requested type is put over it.
        point->setType(type);
        point->editStyle()->setPlainPoint(type == KwFigureType::AnnotatedPoint);
        return point;
    };
    const KwFigureKind kinds[] = {
        {KwFigureType::MarkedPoint, "KwFigAnnotatedPoint", make, KwFigureKind::Plain, 13,
         &showPropertiesOf<KwFigAnnotatedPoint>,
         {"toolMarkedPoint", KW_TOOL_TEXT("Marked Point"), nullptr, KwToolGroup::None}},
        {KwFigureType::AnnotatedPoint, "KwFigAnnotatedPoint", make, KwFigureKind::Plain, 11,
         &showPropertiesOf<KwFigAnnotatedPoint>, KwFigureKind::noTool},
    };
    GADFactory::registerKinds(kinds);
}
