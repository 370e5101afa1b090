#pragma once

#include "figures/circles/kweditdatacircle.h"
#include "figures/framework/kwstyleedit.h"
#include "figures/framework/kwfigure.h"
#include "figures/gad/gadbeziercurve.h"
#include "figures/gad/gadcircle.h"

#include <array>

// The base of the five circle figures: the embedded circle description, the outline as
// a closed Bezier curve through four points a quarter turn apart, the centre mark, the
// measurement variables and the dividing points. The concrete classes own the style
// record and say how their control points give the centre, the radius and the four
// outline points.
class KwFigCircleBase : public KwFigure
{
    Q_OBJECT

public:
    KwFigCircleBase();
    ~KwFigCircleBase() override;

    virtual void assign(const KwFigCircleBase &other);
    // 0 "$centre", 1 "$radius", 2 "$diameter", 3 "$circumference", 4 "$area".
    virtual QString variableName(int index) const;
    int variableCount() const { return 5; }
    // Appends n points on the circle, the first straight below the centre and the
    // others clockwise on the page, each linked to this circle at the parameter of its
    // own position; at least the first point.
    virtual void dividingPoints(int n, GADAttractedPointArray &points);

    // The circle's outline from parameter from to parameter to (through from + 0.01 when
    // forward, else from - 0.01) as whole page positions appended at points[count...],
    // in that order whichever way the curve was laid out; count stops at
    // tracedPointRoom. True, adding nothing, for parameters that agree within 1e-8.
    virtual bool buildParameterList(double from, double to, bool forward, QPoint *points,
                                    int &count);
    // Runs "Circle Properties" on the centre mark; 0 whether accepted or not.

    static constexpr int tracedPointRoom = 9999;

    void addToRightClickMenu(QMenu *menu, QObject *receiver) override;
    bool hasPropertiesDialog() const override { return true; }
    // The properties dialog its kinds' rows name (defined with the dialogs).
    static int showProperties(KwFigure &figure, const KwPropertiesRequest &request);
    // The base style; the centre mark and size too from another circle (types 8-12).
    void copyStyleFrom(const KwFigure *other) override;
    QString variableValue(const QString &name) const override;
    GADBase *newGeometryCopy() const override;
    // 0: the square round the circle on the screen; 1: on the page; else empty.
    QRect extent(int mode) const override;
    bool Near(const KwVector &p, double tolerance) const override;
    bool isRound() const override { return true; }
    // The mapped point 1 - i.
    KwVector oppositePoint(int i) const override;
    void loadStyleDefaults(bool creationFlag) override;
    // Samples the outline for the paint when the circle changed since it was sampled.
    void prepareForPaint(QPainter *painter) override;
    void drawFill(QPainter *painter, const KwPen &pen, const QBrush &brush) const override;
    void drawLine(QPainter *painter, const KwPen &pen, const QBrush &brush,
                  const KwFigurePage *page) const override;
    QString shortTemplate() const override;
    QString infoTemplate() const override;

    // The circle style record the concrete class made (its family's, see setUp).
    const KwEditDataCircle &style() const { return *circleRecord(); }
    KwStyleEdit<KwEditDataCircle> editStyle() { return KwStyleEdit<KwEditDataCircle>(*circleRecord()); }
    // The circle as the points last gave it (UpdateGeometryInfo), in page units.
    const GADCircle &circle() const { return m_Circle; }

protected:
    KwEditDataCircle *circleRecord() { return static_cast<KwEditDataCircle *>(mutableEditData()); }
    const KwEditDataCircle *circleRecord() const
    {
        return static_cast<const KwEditDataCircle *>(editData());
    }
    // For the concrete classes' UpdateGeometryInfo.
    void setCircle(const KwVector &centre, double radius)
    {
        m_Circle.setCentre(centre);
        m_Circle.setRadius(radius);
    }
    // Four points of the circle a quarter turn apart, from which the outline is built.
    virtual std::array<KwVector, 4> outlinePoints() const;
    // Where the centre mark goes, before division by the scale.
    virtual KwVector markPosition() const { return m_Circle.centre(); }
    // For the concrete constructors: point count, type, and the style record (their
    // family base's) loaded from the "Circle" defaults.
    void setUp(int points, int type);

private:
    GADCircle m_Circle;

    // The outline curve as the paint draws it, from these four points at this sampling
    // scale (1 / the control points' scale), or null.
    const GADBezierCurve *sampledOutline(const std::array<KwVector, 4> &points, double scale) const;

    // The outline sampled before the paint (prepareForPaint) and what it was sampled
    // from; a paint that finds other points or another scale samples a curve of its own.
    struct SampledOutline
    {
        // The circle's centre and radius then.
        KwVector centre;
        double radius = 0.0;
        std::array<KwVector, 4> points;
        double scale = 0.0;
        GADBezierCurve curve;
        bool sampled = false;
    };
    SampledOutline m_Outline;
};
