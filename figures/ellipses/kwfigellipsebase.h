#pragma once

#include "figures/conics/kweditdataconicsection.h"
#include "figures/framework/kwstyleedit.h"
#include "figures/framework/kwfigure.h"
#include "figures/gad/gadellipse.h"

// What an ellipse measures (KwFigEllipseBase::measures), in page units.
struct KwEllipseMeasures
{
    double a = 0.0; // semi-major axis
    double b = 0.0; // semi-minor axis
    KwVector major; // unit direction of the major axis
    double focal = 0.0; // centre to focus
    double eccentricity = 0.0;
    double circumference = 0.0;
    double area = 0.0;
};

// The base of the three ellipse figures: the embedded ellipse description (centre, the
// semi-axis along the direction, the one across it), the drawing as a closed Bezier
// curve with its construction marks and lines, the extent, the measurement variables
// and the figure record reader that knows the older circle-styled files. The concrete
// classes own the style record and say how their control points give the ellipse.
class KwFigEllipseBase : public KwFigure
{
    Q_OBJECT

public:
    KwFigEllipseBase();
    ~KwFigEllipseBase() override;

    virtual void assign(const KwFigEllipseBase &other);
    // 0 "$centre" ... 7 "$eccentricity"; empty outside.
    virtual QString variableName(int index) const;
    int variableCount() const { return 8; }

    // The measures the variables report, in page units.
    using Measures = KwEllipseMeasures;
    Measures measures() const;

    QString variableValue(const QString &name) const override;
    GADBase *newGeometryCopy() const override;
    // 0: the axis-aligned box round the ellipse on the screen; 1: on the page; else
    // empty.
    QRect extent(int mode) const override;
    bool Near(const KwVector &p, double tolerance) const override;
    bool isRound() const override { return true; }
    void loadStyleDefaults(bool creationFlag) override;
    // The conic section dialog without the parts an ellipse lacks (line of symmetry,
    // asymptotes, end arrows, the hyperbola's options); 0.
    bool hasPropertiesDialog() const override { return true; }
    // The properties dialog its kinds' rows name (defined with the dialogs).
    static int showProperties(KwFigure &figure, const KwPropertiesRequest &request);
    // The whole drawing is the outline pass: fill, stroke, marks and lines.
    void drawLine(QPainter *painter, const KwPen &pen, const QBrush &brush,
                  const KwFigurePage *page) const override;
    QString shortTemplate() const override;
    QString infoTemplate() const override;
    // Outline points from position from to position to of the description (turns),
    // forward or backward in steps of 0.005, wrapping at 0 and 1; stored rounded at
    // points[position] while position < limit (and below 9999). step and closed are not
    // used: the ellipse has its own step.
    void stepAlongFigure(QVector<KwVector> &points, int &position, int limit, double step,
                         double from, double to, bool forward, bool closed, int flags) override;
    // Figure records of current files; those written before 6.3.2 stored a circle style.
    bool read(QDataStream &stream, const KwFileVersion &fileVersion) override;

    // The conic style record the concrete class made (its family's, see setUp).
    const KwEditDataConicSection &style() const { return *conicRecord(); }
    KwStyleEdit<KwEditDataConicSection> editStyle() { return KwStyleEdit<KwEditDataConicSection>(*conicRecord()); }
    // The ellipse as the points last gave it (UpdateGeometryInfo), in page units.
    const GADEllipse &ellipse() const { return m_Ellipse; }

protected:
    KwEditDataConicSection *conicRecord()
    {
        return static_cast<KwEditDataConicSection *>(mutableEditData());
    }
    const KwEditDataConicSection *conicRecord() const
    {
        return static_cast<const KwEditDataConicSection *>(editData());
    }
    // For the concrete constructors: point count, type, and the style record (their
    // family base's) loaded from the "ConicSections" defaults.
    void setUp(int points, int type);
    // The ellipse from a centre, the axis vector h (whose length is the first
    // semi-axis) and a point w (relative to the centre) the ellipse should pass through.
    void setFromAxisAndPoint(const KwVector &centre, const KwVector &h, double radius1,
                             const KwVector &w);

    // Stores the ellipse; an empty one when any value is not a finite number.
    void setEllipse(const KwVector &centre, double radius1, double radius2,
                    const KwVector &direction);

private:
    void readCircleStyle(QDataStream &stream, const KwFileVersion &fileVersion);

    GADEllipse m_Ellipse;
};
