/*
 * Draws a dimension marker spanned by three control points and works out the text it shows. While
 * the marker is being created, setCreationPoint places the points and has UpdateGeometryInfo
 * rebuild the stored frame, which Near tests hits against. Painting does not use that stored
 * frame: drawLine builds its own rectangle from the mapped points divided by the scale, draws the
 * extension lines and hands the far edge to drawDimensionLine for the line, arrowheads and text.
 * Pens, font, arrows and the choice of text come from the style record, not from the pen and brush
 * passed in.
 */
#include "figures/marks/kwfigdimension.h"

#include "figures/family/kwfamily.h"
#include "figures/framework/gadfactory.h"
#include "figures/framework/kwfiguretypes.h"
#include "figures/framework/kwfigureannotation.h"
#include "figures/framework/kwfigurepage.h"

#include "equation/engine/kwequationengine.h"
#include "equation/options/kweoptions.h"
#include "equation/paint/kwedrawing.h"
#include "equation/richtext/kwdetectedtext.h"

#include "foundation/marks/kwarrowmark1.h"
#include "foundation/seams/kwdialogs.h"
#include "foundation/units/kwdisplaymetrics.h"
#include "foundation/units/kwscale.h"
#include "foundation/util/kwdrawutil.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>

#include <cmath>

namespace {
// Centred both ways.
constexpr int dimensionTextFlags = 0x84;

// A zero vector has no direction to keep, so it stays zero instead of causing a division by zero.
// (3, 4) brought to length 10 is multiplied by 10 / 5 and gives (6, 8).
KwVector scaledToLength(const KwVector &v, double length)
{
    const double l = v.length();
    return l > 0.0 ? v * (length / l) : KwVector();
}

} // namespace

KwFigDimension::KwFigDimension()
{
    // All three points exist from the start, because drawLine, extent and UpdateGeometryInfo do
    // nothing with fewer.
    controlPointsRef().resize(3);
    setControlPointCount(3);
    setName(QStringLiteral("Dimension"));
    setVariables(QStringLiteral("$scale"));
    setType(71);
    styleRecord()->loadDefaults(false);
    setClassName(QStringLiteral("KwFigDimension"));
}

void KwFigDimension::assign(const KwFigDimension &other)
{
    copyFrom(&other);
}

QString KwFigDimension::variableName(int i) const
{
    return i == 0 ? QStringLiteral("$scale") : QString();
}

// Turns t - s by a quarter and scales it to length 2. From (0, 0) to (10, 0) the result is (0,
// -2), which is upwards where y grows down the page.
KwVector KwFigDimension::textOffset(const KwVector &s, const KwVector &t)
{
    const KwVector d = t - s;
    const double l = d.length();
    return l > 0.0 ? KwVector(2.0 * d.y / l, -2.0 * d.x / l) : KwVector();
}

// Angles from -90 to 90 stay as they are; 135 becomes -45. The offset is reversed together with
// the angle, so it stays on the same side of the text as read. Only one half turn is applied, so
// the angle must come in within -270 to 270.
void KwFigDimension::uprightText(double &angle, KwVector &offset)
{
    if (angle < -90.0) {
        angle += 180.0;
        offset = offset * -1.0;
    } else if (angle > 90.0) {
        angle -= 180.0;
        offset = offset * -1.0;
    }
}

QString KwFigDimension::shownText() const
{
    return shownText(page());
}

// Falls back to the record's own text when measuring is switched off or there are not yet two
// points to measure between. Point 2 plays no part in the length, so moving the dimension line
// away leaves the measurement unchanged.
QString KwFigDimension::shownText(const KwFigurePage *page) const
{
    const KwEditDataDimension &r = *styleRecord();
    if (!r.showMeasurement() || controlPoints().size() < 2)
        return r.info();
    // These values hold when there is no page to supply a drawing scale.
    KwScale scale;
    scale.setText(QStringLiteral("1:1"));
    scale.setUnit(1);
    if (page) {
        scale.setText(page->drawingScaleText());
        scale.setUnit(page->drawingScaleUnit());
    }
    const double length =
        (controlPoints().mappedPoint(1) - controlPoints().mappedPoint(0)).length();
    return scale.lengthText(length, r.decimalPlaces(), r.withUnits());
}

void KwFigDimension::drawLine(QPainter *painter, const KwPen &, const QBrush &,
                              const KwFigurePage *page) const
{
    if (!painter || controlPoints().size() < 3)
        return;
    const double scale = controlPoints().usableScale();
    const double f = 1.0 / scale;
    // Dividing by the scale gives painter coordinates. The frame kept by UpdateGeometryInfo is not
    // divided, so the two must not be mixed.
    const GADRectangle frame(controlPoints().mappedPoint(0) * f, controlPoints().mappedPoint(1) * f,
                             controlPoints().mappedPoint(2) * f);
    const KwVector c0 = frame.corner(0), c1 = frame.corner(1), c2 = frame.corner(2),
                   c3 = frame.corner(3);
    const KwEditDataDimension &r = *styleRecord();
    if (r.showExtensionLines()) {
        painter->setPen(r.extensionPen().pen());
        // One arrow size in the direction from the measured side to the dimension line. With an
        // arrow size of 5 each extension line starts 10 away from the measured side and runs 5
        // past the dimension line. If point 2 adds no distance, this vector is zero.
        const KwVector e = scaledToLength(c2 - c1, r.arrowSize());
        painter->drawLine((c0 + e * 2.0).toQPointF(), (c3 + e).toQPointF());
        painter->drawLine((c1 + e * 2.0).toQPointF(), (c2 + e).toQPointF());
    }
    // The ends of the line are already divided by the scale, but the two measured points are
    // passed undivided; drawDimensionLine divides them itself.
    drawDimensionLine(painter, c2, c3, controlPoints().mappedPoint(0),
                      controlPoints().mappedPoint(1), page);
}

void KwFigDimension::drawDimensionLine(QPainter *painter, const KwVector &s, const KwVector &t,
                                       const KwVector &m0, const KwVector &m1,
                                       const KwFigurePage *page) const
{
    const KwEditDataDimension &r = *styleRecord();
    painter->setPen(r.dimensionPen().pen());
    painter->setBrush(r.brush());
    if (!std::isnan(s.x) && !std::isnan(t.x))
        painter->drawLine(s.toQPointF(), t.toQPointF());
    KwArrowMark1 mark;
    mark.setPen(r.dimensionPen());
    mark.setSolidColour(r.dimensionPen().pen().color(), 255);
    // Two calls with the ends swapped give one arrowhead at each end.
    mark.draw(painter, t, s, r.arrowType(), int(r.arrowSize() * 2.0), false);
    mark.draw(painter, s, t, r.arrowType(), int(r.arrowSize() * 2.0), false);

    const KwVector d = t - s;
    const KwVector a = s + d * 0.5;
    // The figure's own page decides the scale of the text; the page being painted is used only
    // when the figure has none.
    const QString text = shownText(this->page() ? this->page() : page);
    if (text.isEmpty() || paintMode(page) != 0)
        return;

    painter->save();
    // For plain text within the line, the opaque background covers the piece of line behind it.
    painter->setBackgroundMode(r.measurementInLine() ? Qt::OpaqueMode : Qt::TransparentMode);
    QFont font = r.font();
    // A font sized in pixels reports a point size of -1 in Qt, so it is left alone. A 12 point
    // font at a ratio of 1.5 is drawn at 8 points.
    if (r.renderFlag() && screenScaleRatio > 0.0 && font.pointSizeF() > 0.0)
        font.setPointSizeF(font.pointSizeF() / screenScaleRatio);
    painter->setFont(font);
    painter->setPen(r.fontColor());
    KwEOptions options;
    options.setFontAndColor(font, r.fontColor());

    KwVector o = textOffset(s, t);
    // Radians to degrees with the sign turned: an angle of 3.0 becomes about -171.9, which
    // uprightText then turns to about 8.1.
    double angle = -57.29577951 * d.angle();
    // Coinciding ends have no direction. The marker value must be replaced before uprightText sees
    // it, and the text is then level.
    if (d.angle() == KwVector::noDirection)
        angle = 0.0;
    uprightText(angle, o);
    if (r.measurementInLine()) {
        o = KwVector();
    } else {
        // Upright, on the side of the line away from what it measures (not over the
        // figures there), and clear of the line and its arrowheads by a quarter of its
        // height.
        const KwVector measured = (m0 + m1) * (0.5 / controlPoints().usableScale()) - a;
        // A positive dot product means the offset points towards the measured points. With
        // measured (0, 30), an offset of (0, 2) gives 60 and is reversed, while (0, -2) gives -60
        // and stays.
        if (o.x * measured.x + o.y * measured.y > 0)
            o = o * -1.0;
        // The text is centred on the offset point, so half its height reaches back to the line. A
        // height of 16 gives an offset of 12 and leaves a gap of 4.
        const double h = QFontMetrics(font).size(0, text).height();
        o = scaledToLength(o, h * 0.75);
    }
    const int x = int(a.x + o.x);
    const int y = int(a.y + o.y);
    if (r.equationMode() == 0) {
        drawRotatedText(painter, x, y, dimensionTextFlags, text, angle);
    } else if (r.equationMode() == 1 || r.equationMode() == 2) {
        // A double quote opens a piece of text in the equation reading: the inch mark of a
        // measurement is written as the double prime, or the unit would vanish.
        QString measured = text;
        // Only a measured text is changed. In the user's own text a double quote keeps its meaning
        // for the equation reading.
        if (r.showMeasurement())
            measured.replace(QLatin1Char('"'), QChar(0x2033));
        const QString equation = r.equationMode() == 2 ? KwDetectedText().quotedText(measured) : measured;
        KwEquationEngine engine;
        engine.setText(equation, options);
        if (r.measurementInLine()) {
            // Within the line the label hides it, as a plain text's opaque background does.
            const KwEExtent e = engine.measure(painter, options);
            // The move and rotation serve the background alone; drawEquationRotated receives
            // position and angle itself, so they must be undone before it runs.
            painter->save();
            painter->translate(x, y);
            painter->rotate(angle);
            painter->fillRect(QRectF(-e.width / 2.0, -e.height / 2.0, e.width, e.height),
                              painter->background());
            painter->restore();
        }
        KwEDraw::drawEquationRotated(painter, x, y, dimensionTextFlags, engine, options, angle);
    }
    painter->restore();
}

// Answers only to $scale, in any letter case, and only on a page. A scale of 1:100 is returned as
// 1":"100.
QString KwFigDimension::variableValue(const QString &name) const
{
    if (name.toLower() != QLatin1String("$scale") || !page())
        return QString();
    QString text = page()->drawingScaleText();
    text.replace(QLatin1Char(':'), QStringLiteral("\":\""));
    return text;
}

void KwFigDimension::refreshAnnotation(KwFigureAnnotation *annotation)
{
    for (int i = 0; i < annotation->replacementCount(); ++i) {
        const QString code = annotation->replacementCode(i);
        annotation->setReplacement(code, variableValue(code));
    }
}

void KwFigDimension::collectSpecialPoints(GADAttractedPointArray &, int)
{
}

// Builds a frame from the unmapped positions, unlike drawing and hit testing. Modes other than 0
// and 1 give an empty rectangle.
QRect KwFigDimension::extent(int mode) const
{
    if (controlPoints().size() < 3 || (mode != 0 && mode != 1))
        return QRect();
    const GADRectangle frame(controlPoints().position(0), controlPoints().position(1),
                             controlPoints().position(2));
    return frameExtent(frame, mode);
}

bool KwFigDimension::Near(const KwVector &p, double tolerance) const
{
    const GADLine line(frame().corner(2), frame().corner(3));
    return KwFamily::isNear(&line, p, tolerance);
}

void KwFigDimension::ModifyCP(int index, GADAttractedPoint point, KwVector target, bool attach,
                              bool fromUpdate)
{
    KwFamily::moveFreePoint(this, index, 3, point, target, attach, fromUpdate);
}

void KwFigDimension::setCreationPoint(GADAttractedPoint *point)
{
    KwFigure::setCreationPoint(point);
    if (!point)
        return;
    const KwVector p = point->snapPosition();
    setChanged(true);
    // Points not yet placed follow the current one, so the frame never spans leftover positions.
    // After a first point at (10, 10), moving to (50, 10) puts points 1 and 2 both there, a frame
    // without depth; the third step moves point 2 alone.
    if (currentControlPoint() == 0) {
        for (int i = 0; i < 3; ++i)
            setControlPointPosition(i, p);
    } else if (currentControlPoint() == 1) {
        setControlPointPosition(1, p);
        setControlPointPosition(2, p);
    } else if (currentControlPoint() == 2) {
        // The offset point follows the grid only and never hangs on another figure.
        setControlPointPosition(2, point->gridPosition());
        GADDependency &dep = controlPointsRef().point(2).dependency();
        dep.setLevel(0);
        dep.setParentID1(-1);
    }
    // Near reads the stored frame, so it has to be rebuilt after the points change.
    UpdateGeometryInfo();
}

bool KwFigDimension::creationClick()
{
    return KwFamily::advanceThreeClicks(this);
}

void KwFigDimension::UpdateGeometryInfo()
{
    if (controlPoints().size() < 3)
        return;
    const GADRectangle frame(mappedCorner(0), mappedCorner(1), mappedCorner(2));
    setFrame(frame.corner(0), frame.corner(1), frame.corner(2), frame.corner(3));
}

// The two measured points are each other's opposite; another index gets its own corner back.
KwVector KwFigDimension::oppositePoint(int i) const
{
    if (i == 0)
        return mappedCorner(1);
    if (i == 1)
        return mappedCorner(0);
    return mappedCorner(i);
}

// The pens are edited as copies, so both must be put back into the record. The arrowheads follow,
// since they take their colour from the dimension pen; the text keeps its font colour.
void KwFigDimension::setLineColor(const QColor &color)
{
    KwEditDataDimension &r = *styleRecord();
    KwPen extension = r.extensionPen();
    KwPen dimension = r.dimensionPen();
    extension.setColor(color);
    dimension.setColor(color);
    r.setExtensionPen(extension);
    r.setDimensionPen(dimension);
}

void KwFigDimension::setLineStyle(int style)
{
    KwEditDataDimension &r = *styleRecord();
    KwPen extension = r.extensionPen();
    KwPen dimension = r.dimensionPen();
    extension.setStyle(Qt::PenStyle(style));
    dimension.setStyle(Qt::PenStyle(style));
    r.setExtensionPen(extension);
    r.setDimensionPen(dimension);
}

// The thickness is given to the record and to the dimension pen; the extension pen is not set
// here.
void KwFigDimension::setLineThickness(const QString &thickness)
{
    KwEditDataDimension &r = *styleRecord();
    r.setLineThickness(thickness);
    KwPen dimension = r.dimensionPen();
    dimension.setWidthText(thickness);
    r.setDimensionPen(dimension);
}

QString KwFigDimension::shortTemplate() const
{
    return KwFigure::tr("Dimension");
}

QString KwFigDimension::infoTemplate() const
{
    return KwFigure::tr("Scale $scale");
}

void registerDimensionFigures()
{
    // Listed with the line tools.
    static const KwFigureKind kinds[] = {
        {KwFigureType::Dimension, "KwFigDimension", makeKind<KwFigDimension>, KwFigureKind::Plain, 8,
         &showPropertiesOf<KwFigDimension>,
         {"toolDimension", KW_TOOL_TEXT("Dimension"), KW_TOOL_TEXT("Add a dimension"), KwToolGroup::Line}},
    };
    GADFactory::registerKinds(kinds);
}
