#pragma once

#include "foundation/geometry/kwvector.h"
#include "foundation/geometry/kwvector3d.h"
#include "graph/expression/kwexec.h"
#include "graph/expression/kwexpressionreader.h"
#include "graph/expression/kwjet.h"
#include "graph/functions/kwfunctioncomponents.h"
#include "graph/functions/kwfunctioncursor.h"
#include "graph/functions/kwfunctionsegment.h"
#include "graph/functions/kwoptionfunction4.h"
#include "graph/functions/kwparameterrange.h"
#include "graph/space/kw3delementlist.h"

#include <QtCore/QList>
#include <QtCore/QPointF>
#include <QtCore/QString>
#include <QtCore/QVector>

#include <vector>

class Kw3DElement;
class KwConstantSet;
class KwGraphMark;
class KwPlane5;
class KwRelationGrid;
class KwSpace3D;
class KwVariable;
class QDataStream;
class QPainter;
class QPen;

// The point of a plane curve at a value of its parameter, each coordinate with its
// first and second derivatives with respect to that parameter.
struct KwCurveJet
{
    KwJet x;
    KwJet y;

    bool isDefined() const { return x.isDefined() && y.isDefined(); }
    KwVector point() const { return KwVector(x.value, y.value); }
};

// One function of a function graph: what the user typed, its components and kind, its
// compiled programs, the samples of the current view, its display options and its
// points of interest. Graphs keep records by value, so copying and assignment follow
// fixed rules: caches (3-D lists, trace values, scratch steps) are never copied, and
// an assigned record keeps its own prepared flag, space and angle and sign marks.
class KwFunction5
{
public:
    static constexpr int screenPointCapacity = KwFunctionPaintContext::screenPointCapacity;

    KwFunction5();
    explicit KwFunction5(KwPlane5 *plane);
    KwFunction5(const KwFunction5 &other);
    virtual KwFunction5 &operator=(const KwFunction5 &other);
    virtual ~KwFunction5();
    virtual void setSlotNumber(int number) { m_options.setSlotNumber(number); }
    // World x and y to screen coordinates inside the plane's frame. An x outside the
    // frame goes to its left edge; a y is clamped to 15 pixels beyond it.
    virtual double xToScreen(double x) const;
    virtual double yToScreen(double y) const;

    // Resets the per-preparation state for a plane (may be null); segments stay.
    void setPlane(KwPlane5 *plane);
    int slotNumber() const { return m_options.slotNumber(); }

    // Appends a segment and makes it current; the current program records its index.
    KwFunctionSegment &newSegment();
    KwFunctionSegment *currentSegment() const { return m_currentSegment; }
    // Makes segment i current together with the program it was made for.
    void selectSegment(int index);

    // Whether the kind of the function offers that section of the graph editor.
    bool supportsEditorSection(int section) const;

    // Preparation: components, kind, programs, relation, interval and usage marks.
    void prepare(bool space);
    void splitComponents();
    void splitAtRelation(KwExecArray &infix, QString *leftText, QString *rightText);
    int rewriteFunctionNotation(KwExecArray &infix);
    void restoreRelation(KwExecArray &infix);
    // The domain clipped to the plane's view: plotLow and plotHigh, and the end styles
    // of ends the view cuts off or that lie out of the value range. A variable shown
    // up to, at or from its dot bounds the domain there.
    void clipParameterRange();
    void parameterRange(KwParameterRange &range, const QString &intervalText);
    void parameterRangeNarrow(KwParameterRange &range, const QString &intervalText);
    // The entered text with the constants of the set put in (5 digits).
    QString textWithConstants(KwConstantSet *constants) const;
    // Whether (x, y) fails the inequation, the boundary counted on both sides; flip
    // asks for the other side.
    bool pointSatisfies(double x, double y, bool flip) const;
    // The written right side of the equation (after the first "="), kept for display.
    QString writtenRightSide() const { return m_writtenRightSide; }

    // Completion and classification of the infix program of an equation.
    void completeEquation(KwExecArray &infix);
    int classifyVariables(KwExecArray &infix, bool space);
    int classifySides(KwExecArray &infix, bool keepSpace, int requestedKind);
    void expandCis(KwExecArray &infix);

    // A point or vector "(1,2)", "<a,2b,3>" of constant coordinates; (0, 0, 0) for
    // any other text.
    KwVector3D pointFromText(const QString &text) const;
    // The value of an infix program of constants, or emptyValue.
    static double evaluateConstantItems(const KwExecArray &infix, const KwPlane5 *plane,
                                        KwConstantSet *constants);
    // The text through the equation engine (function option set) as calculator text.
    static QString calculatorForm(const QString &text);

    // The plane's angle system (0 degrees, 1 radians, 2 gradians): trigonometric items
    // take and give angles in its unit. Without one the unit is the radian. A plane
    // given with setPlane is asked again at each preparation.
    void setAngleSystem(int angleSystem);
    int angleSystem() const { return m_angleSystem; }
    bool hasAngleSystem() const { return m_hasAngleSystem; }

    // Reads the calculator text into an infix program and sets the usage marks.
    void readExpression(const QString &text, KwExecArray &program);
    // Why the graph cannot read a function text (its first token that no rule knows, or
    // the machine's separators when it reads only in the other convention), or an empty
    // text when it can. Such a record is not prepared and plots nothing.
    static QString readMessage(const QString &entered);
    // Whether a function text reads with this machine's separators: its pieces and
    // bracket groups are well formed, an equation or a bracket form is there, every
    // equation reads to its end and no number holds two decimal points.
    static bool readsWithMachineSeparators(const QString &entered);
    // Texts read from a form that kept them as typed (options.textsAsTyped) are taken
    // as this machine types them; one that does not read so but reads in the other
    // convention (a decimal comma for a decimal point, or the reverse) is turned into
    // this machine's convention. The flag is cleared.
    void settleStoredTexts();
    // Item code of one token (0 when nothing matches); sets the usage marks.
    int itemCode(const QString &token);
    // Clears the usage marks, as preparation does before reading a function's texts.
    void clearMarks() { m_marks = KwExpressionMarks(); }

    // Runs the current program at (x, y) and returns (x, value); y is kwAbsentValue when
    // the caller has no second argument. Without a current program the value is 0.
    KwVector evaluate(double x, double y = kwAbsentValue) const
    {
        if (!m_currentProgram)
            return KwVector(x, 0.0);
        return KwVector(x, evaluateProgram(*m_currentProgram, x, y, m_angleFactor, m_options.constantSet()));
    }
    // evaluate with the first and second derivatives with respect to the argument.
    KwJet evaluateJet(double x, double y = kwAbsentValue) const
    {
        if (!m_currentProgram)
            return KwJet{0.0, 0.0, 0.0};
        return evaluateProgramJet(*m_currentProgram, x, y, m_angleFactor, m_options.constantSet());
    }
    // evaluateJet with bounds on the rounding of each part.
    KwJet evaluateJet(double x, KwJetError &error) const
    {
        error = KwJetError();
        if (!m_currentProgram)
            return KwJet{0.0, 0.0, 0.0};
        return evaluateProgramJet(*m_currentProgram, x, kwAbsentValue, m_angleFactor, m_options.constantSet(), error);
    }
    // Whether the curve is traced by a parameter of its own: r = f(theta), theta = f(r)
    // or x(t), y(t). Its points, tangents, lengths and points of interest are those of
    // the point (x(s), y(s)) it draws, not of the programs' values.
    bool isParameterCurve() const;
    // Whether the overlays on the curve (tangents, secants, arc lengths, their drags) take
    // its point by the parameter, the point of curveJet there: x = f(y), whose parameter
    // is y and whose point is (f(y), y), and the polar and parametric curves. y = f(x)
    // keeps the paths of its own, which bound the rounding of each digit shown.
    bool takesPointsByParameter() const;
    // The point of a curve of kinds 1 to 5 at the parameter s, with its derivatives by s,
    // carried through the programs' own (evaluateProgramJet): (s, f(s)), (f(s), s),
    // (r cos theta, r sin theta) with theta in the plane's angle unit, (x(t), y(t)).
    // branch is the program (a parametric pair's x program). Undefined where the curve
    // draws no point there (a negative radius that "UKPolar" leaves out too).
    KwCurveJet curveJet(double s, int branch = 0) const;
    // The parameter's name as the function's text writes it: x, y, the theta sign, r, t.
    QString parameterName() const;
    // The parameter inside the domain at which the branch's curve comes nearest to a
    // plane point: the nearest sample of the view, refined between its neighbours; NaN
    // when the branch has no samples. On x = f(y) the point's own y, as y = f(x) takes
    // a pointer's x.
    double nearestParameter(const KwVector &world, int branch = 0) const;
    // evaluate on the program of a cursor instead of the record's current one.
    KwVector evaluate(const KwFunctionCursor &cursor, double x, double y = kwAbsentValue) const
    {
        if (!cursor.program)
            return KwVector(x, 0.0);
        return KwVector(x, evaluateProgram(*cursor.program, x, y, m_angleFactor, m_options.constantSet()));
    }
    // evaluate over a row of arguments: values[i] is evaluate(x[i], y).y (y[i] with the
    // second form); values may be x.
    void evaluateRow(const double *x, double *values, int count, double y = kwAbsentValue) const
    {
        evaluateRowAt(x, nullptr, y, values, count);
    }
    void evaluateRow(const double *x, const double *y, double *values, int count) const
    {
        evaluateRowAt(x, y, 0.0, values, count);
    }

    // Makes entry i of programs current; null (and -1) for an index out of range. With
    // linkSegment the segment the program records becomes current (none without a
    // program; unchanged when its index is out of range).
    void selectProgram(int index, bool linkSegment = true);
    // Makes one of the record's own programs current (program, rightProgram, auxProgram
    // or an entry of programs); null clears.
    void setCurrentProgram(KwExecArray *program);
    KwExecArray *currentProgram() const { return m_currentProgram; }
    // The entry of programs whose samples segment holds, or -1.
    int programOfSegment(int segment) const;
    int currentProgramIndex() const { return m_currentProgramIndex; }
    bool severalPrograms() const { return m_severalPrograms; }

    // Whether the function uses the constant of that item code (7-11, 63), also
    // through its point step text; any other code asks for any constant.
    bool usesConstant(int code) const;
    bool usesConstants(int index) const { return m_marks.usesConstants[index]; }
    bool usesTrigonometry() const { return m_marks.usesTrigonometry; }
    bool usesSign() const { return m_marks.usesSign; }
    bool rewrittenByAlgebra() const { return m_rewrittenByAlgebra; }
    void setRewrittenByAlgebra(bool rewritten) { m_rewrittenByAlgebra = rewritten; }
    bool isHidden() const { return m_hidden; }
    void setHidden(bool hidden) { m_hidden = hidden; }

    // The function kind (0 to 19) of the component marks.
    int functionKind() const { return m_components.functionKind(); }
    void setFunctionKind(int kind) { m_components.setKind(kind, true); }
    // The variable a function of this kind runs over, from the options' constant set:
    // kind 1 x, 2 y, 3 theta, 4 r, 5 t; null otherwise or without a set.
    KwVariable *independentVariable() const;

    // Sampling for the current view: every program of the function gets a segment of
    // samples by kind; program 0 is current afterwards. for3D: drawn in a 3-D space.
    void plot(bool for3D);
    // Samples the current program by kind; returns how many programs it used.
    int plotProgram(bool for3D);
    void plotExplicit(bool for3D);
    void plotExplicitInverse(bool for3D);
    void plotPolar();
    // Samples the pair of programs 0 and 1 over t; leaves program 0 current.
    int plotParametric();
    void plotComplexRoots();
    // Vector diagrams; polar reads each vector as (magnitude, direction).
    void plotVectors(bool polar, bool for3D);
    void plotSlopeField();
    void plotRelation(double xLow, double xHigh, double yLow, double yHigh);

    // The abscissas of an explicit function over the x axis (or the y axis), limited
    // to a ... b: at most 501 steps plus the upper end; every other member is zero.
    void makeAbscissas(std::vector<KwFunctionSample> &samples, double a, double b, bool overYAxis,
                       bool use3DResolution) const;
    // The start and spacing of a function shown as points, from "PointDelta".
    void alignToPointDelta(double &start, double &step) const;
    // Moves the samples where the curve enters or leaves the plotted range onto the
    // range's edge (current segment).
    void snapRangeEdges();
    // Edge snapping, then for explicit functions the jumps between samples.
    void locateJumps();
    // The samples of the current segment from the form's own order to plane (x, y).
    void toPlaneCoordinates();
    // After toPlaneCoordinates: what the marks of the current segment read from its
    // program at the constants' values of now (its exit arrows, its range ends and the
    // side of each located jump), kept in the segment for the paint, which evaluates
    // nothing. A segment made otherwise paints none of these.
    void evaluateMarks();

    // Steps of the relation tracer on relationGrid, with column and row set to the
    // current cell.
    void evaluateCell(double x0, double x1, double y0, double y1);
    bool cellCrossings(double xLeft, double xRight, double yBottom, double yTop, int entryEdgeWanted);
    void traceRelation(double x, double y, int entryEdge, bool reverse);
    // The relation's value at (x, y): left side minus right side.
    double relationValue(double x, double y) const
    {
        return evaluateProgram(m_program, x, y, m_angleFactor, m_options.constantSet())
                - evaluateProgram(m_rightProgram, x, y, m_angleFactor, m_options.constantSet());
    }

    // Numeric searches. Each evaluates the current program with fixed step sizes and
    // iteration counts; one that does not converge marks its point kind 5 or leaves the
    // result absent.
    double slope(double x) const;
    // slopes[i] is slope(x[i]), the values evaluated a row at a time; slopes may be x.
    void slopeRow(const double *x, double *slopes, int count) const;
    // The forward second difference of the samples: the second derivative one
    // difference step ahead of x.
    double secondDifference(double x) const;
    // The derivatives at x itself, for the searches that place turning points and
    // inflections: differences over steps on both sides of x, scaled to the sampling.
    double searchStep() const;
    double centredSlope(double x) const;
    double centredSecondDifference(double x) const;
    double bisectSidesInX(double a, double da, double c, double y);
    double bisectSidesInY(double a, double da, double c, double x);
    KwVector intersectionNear(KwFunction5 &other, double x0, double y0);
    // Candidates of kind 15 become vertical asymptotes (27) or point gaps (16).
    void classifyAsymptotes();
    void refineToSecondDifference(int index, double target);
    void refineToSlope(int index, double target);
    // Whether a turning point found at argument lies where the curve is plotted: along
    // the x axis for y = f(x), the y axis for x = f(y), over the domain otherwise.
    bool argumentPlotted(double argument) const;
    // Twenty halvings of the bracket in extraPoint1, keeping a change of sign (else the
    // end with the smaller value): the point takes the last midpoint, extraPoint1 the
    // last bracket.
    void refineRoot(int index);
    void refineToValue(int index, double target);
    // x near a where the current program reaches v, or kwAbsentValue.
    double solveNear(double a, double v) const;
    // curve 0 the function, 1 its slope, 2 its second derivative.
    void snapToSegment(KwVector &point, int segmentIndex, int curve);
    void nearestPointOfInterest(KwVector &point, int kind, double x);
    // Appends the points of interest within the pick distance of a screen point, with
    // fn set to functionIndex; a result list stops at 200.
    virtual void pointsOfInterestNear(const QPointF &point, QVector<KwPointOfInterest> &result,
                                      int functionIndex) const;
    // Candidates found on the samples of the current view, refined by the searches
    // above. The auxiliary program's sign changes give asymptote candidates (kind 15)
    // before the programs are sampled; the rest runs after plot.
    void findAuxiliaryPoints();
    void findPointsOfInterest();
    void findProgramPoints();
    void findCurvePoints();
    // Intercepts, turning points, inflections, asymptotes and holes of y = f(x) or
    // x = f(y) over the samples of the current segment, from the program's derivatives
    // (KwCurveAnalysis), each placed to its last digit and given once.
    void findExplicitCurvePoints();
    // The intercepts with the axes and the highest, lowest, leftmost and rightmost points
    // of a polar or parametric curve (where y or x turns), on the curve and inside its
    // domain, each place once; the current program's branch over its segment.
    void findParameterCurvePoints();
    // Appends a point of a parameter curve unless its place is taken (kinds 1, 2, 6, 7,
    // 9 and 14, the polar turning point standing for the intercept at its place).
    void addCurvePointOfInterest(int kind, const KwVector &position, const KwVector &place,
                                 double parameter, double tolerance);
    // addPointOfInterest, unless a point of the kind already stands at the place.
    void addDistinctPointOfInterest(int kind, const KwVector &position);
    // Whether the domain takes in x (an open end leaves its bound out).
    bool domainContains(double x) const;
    void findRootPoints();
    void findVectorPoints();
    void findSlopeFieldPoints();
    bool noAsymptoteNear(double x, double distance) const;
    // Whether the current program lies beyond one edge of the y range at a and beyond
    // the other at b (either order), or is undefined at one of them.
    bool crossesViewBetween(double a, double b) const;
    // Puts the points found in the form's own coordinates on the plane.
    void placePointsOfInterest();
    void addPointOfInterest(int kind, const KwVector &position, double parameter = 0.0);
    void setDifferenceSteps();
    // A pick of a curve under the pointer: the point of the drawn curve nearest a click
    // (or of its shown derivative curves, where the curve itself is not near), measured
    // across the ink in pixels, as graph and screen point, with its segment, the
    // variable's value there (x, y, the angle of r = f(theta), the radius of theta =
    // f(r), t) and the curve it lies on (0 the function, 1 its slope, 2 its second
    // derivative). A polar point's world is (r, theta) in the plane's angle unit, every
    // other one the point of the plane.
    struct CurvePick
    {
        KwVector world;
        QPointF screen;
        int segment = -1;
        double parameter = 0.0;
        int curve = 0;
        double distance = 0.0; // pixels from the click
    };
    // The pick within reach pixels of the click, false when the drawn curve passes
    // farther away. Where the curve's point at the grid's tenth-of-a-minor-step x (y for
    // x = f(y)) next to the nearest point lies within reach too, that round point is
    // taken. The record stays as it is: its segments are walked with a cursor of the
    // pick's own.
    bool pickCurve(const QPointF &click, double reach, CurvePick &pick) const;
    // pickCurve within the graph's pick reach, field by field.
    bool nearestPoint(const QPointF &click, KwVector &world, QPointF &screen, int &segmentIndex,
                      double &parameter, int *curve = nullptr) const;
    bool nearestVector(const QPointF &click, QPointF &screen, int &segmentIndex, double &parameter) const;
    // Defaults of a new table of values and the pair shown in a row.
    QString tableStartText();
    QString tableStepText() const;
    int tableRowCount();
    KwVector tableRowValues(double t);
    // y at x for ordering functions, or 1000000000001.1 when there is none.
    double valueForOrdering(double x) const;
    // The arrow-key step along the function.
    double keyboardStep() const;
    // The world point at a parameter: (a, b) a point near it, whose x is the argument of
    // y = f(x) and whose y that of x = f(y); c the angle, radius or t of the polar and
    // parametric kinds.
    KwVector pointOnProgram(int index, double a, double b, double c);
    KwVector pointAtParameter(double a, double b, double c);
    KwVector polarPoint(double c) const;
    KwVector parametricPoint(double c);
    // Painting the samples of the view (in plane coordinates) onto the graph. alpha is
    // 0-255, width the curve pen width in points, scale the graph's factor for mark
    // sizes. plain asks for a bare rendering: every curve 0.01 pt wide in "snow", no
    // derivative curves, exit arrows or marks. Jump circles, connectors, end marks and
    // direction arrows go to marks, which the graph draws over all functions.
    // allDerivatives draws the first derivative whatever ShowDerivative says (the
    // graph's "show all derivatives").
    // Painting leaves the record as it was: the segment and program it walks, the points
    // it marks and its screen points are its own (a KwFunctionPaintContext), so one
    // record may be painted by two painters at once.
    void paint(QPainter *painter, QVector<KwGraphMark> &marks, int alpha, double width,
               double scale, bool plain, bool allDerivatives = false) const;
    // One curve per step of the swept constant of the options' constant set (the
    // family), faded towards both ends by base^|step| when fade is set; a plain paint
    // without a family. Draws the members `sampleFamily` made with their marks; samples
    // and evaluates nothing.
    void paintFamily(QPainter *painter, QVector<KwGraphMark> &marks, bool fade, double base,
                     double scale, bool plain, bool allDerivatives = false) const;
    // The segment of the context's cursor, with the context's points of interest.
    void paintSegment(QPainter *painter, KwFunctionPaintContext &context, QVector<KwGraphMark> &marks, int alpha,
                      double width, bool first, double scale, bool plain) const;
    void paintCurve(QPainter *painter, KwFunctionPaintContext &context, const QPen &pen,
                    QVector<KwGraphMark> &marks, int alpha, double scale, bool plain) const;
    void paintFirstDerivative(QPainter *painter, KwFunctionPaintContext &context, bool always = false) const;
    void paintSecondDerivative(QPainter *painter, KwFunctionPaintContext &context) const;
    // Arrows where the segment leaves or enters the view near its rim.
    void paintExitArrows(QPainter *painter, const KwFunctionSegment &segment, int alpha, double scale) const;
    // Whether an arrow goes at the world point: in the view and near its rim (0.8 times
    // a bound), and not on a polar curve.
    bool arrowNearRim(const KwVector &point) const;
    // The arrow at the world point pointing away from the next point of the curve, which
    // lies ahead (towards greater parameter) when ahead is set; false where none goes.
    // For the kinds with one value per argument that next point is the current
    // program's, a 70th of the x range on (as far as neighbour on a log scale); for
    // parametric curves and relations it is neighbour.
    bool endArrow(const KwVector &point, const KwVector &neighbour, bool ahead, KwCurveArrow &arrow) const;
    void paintEndArrow(QPainter *painter, const KwCurveArrow &arrow, int alpha, double scale) const;
    // Discontinuities and asymptotes among the points of interest.
    void paintMarks(QPainter *painter, const QVector<KwPointOfInterest> &points, const QPen &pen, int alpha,
                    double scale) const;
    void paintPointList(QPainter *painter, const KwFunctionSegment &segment, const QPen &pen, int alpha,
                        double scale, bool polar) const;
    void paintRelation(QPainter *painter, KwFunctionPaintContext &context, const QPen &pen, int alpha,
                       double scale, bool plain) const;
    void paintVectors(QPainter *painter, const KwFunctionSegment &segment, const QPen &pen, int alpha,
                      double scale) const;
    void paintSlopeField(QPainter *painter, const KwFunctionSegment &segment, const QPen &pen, double scale) const;
    // The solution of a slope field through a world point, as a new segment (kind 11
    // only). Returns the function kind.
    int traceSolutionCurve(double x0, double y0);
    // points[0 .. n-1] as a polyline, or as point marks when "PlotAsPoints" is on; at
    // most screenPointCapacity of them.
    void drawScreenRun(QPainter *painter, QPen pen, const QPointF *points, int n) const;
    // Three arrows along a parametric curve in the direction of increasing t.
    void addDirectionArrows(const KwFunctionSegment &segment, int alpha, QVector<KwGraphMark> &marks) const;
    // Which side of a located jump between samples a and b (in the form's own order)
    // owns the value at the jump: 1 b, 0 a, -1 not recognised.
    int jumpSide(const KwFunctionSample &a, const KwFunctionSample &b) const;
    bool nearerRightSample(const KwFunctionSample &a, const KwFunctionSample &b,
                           double fraction) const;

    static constexpr int maxPointsOfInterest = 2000;
    static constexpr int maxPointsPerSearch = 200;

    // The stream form of a function is that of its options.
    bool readLegacyOptions(QDataStream &stream) { return m_options.readLegacy(stream); }
    // The oldest function form; its options need a seekable stream.
    bool readFunctionData3(QDataStream &stream);

    // The components, options, points found, samples, 3-D elements and programs are
    // also edited in place (by the graph's preparation, the 3-D plot and the tests that
    // build programs item by item), so each has a non-const getter beside its const one.
    const KwFunctionComponents &components() const { return m_components; }
    KwFunctionComponents &components() { return m_components; }
    void setComponents(const KwFunctionComponents &value) { m_components = value; }
    double sampleStep() const { return m_sampleStep; }
    void setSampleStep(double value) { m_sampleStep = value; }
    // Owned by the relation sweep while it runs; a record destroyed meanwhile deletes it.
    KwRelationGrid *relationGrid() const { return m_relationGrid; }
    void setRelationGrid(KwRelationGrid *value) { m_relationGrid = value; }
    const KwOptionFunction4 &options() const { return m_options; }
    KwOptionFunction4 &options() { return m_options; }
    void setOptions(const KwOptionFunction4 &value) { m_options = value; }
    const QVector<KwPointOfInterest> &pointsOfInterest() const { return m_pointsOfInterest; }
    QVector<KwPointOfInterest> &pointsOfInterest() { return m_pointsOfInterest; }
    void setPointsOfInterest(const QVector<KwPointOfInterest> &value) { m_pointsOfInterest = value; }
    // Where an explicit curve stops inside the view at a point of its own (sqrt(x) at
    // the origin), in plane coordinates: the graph looks for crossings there too.
    const QVector<KwVector> &curveEnds() const { return m_curveEnds; }
    void setCurveEnds(const QVector<KwVector> &value) { m_curveEnds = value; }
    // Where the graph found this function crossing another one (kind 8).
    const QVector<KwPointOfInterest> &crossings() const { return m_crossings; }
    QVector<KwPointOfInterest> &crossings() { return m_crossings; }
    void setCrossings(const QVector<KwPointOfInterest> &value) { m_crossings = value; }
    // Owned by the space; plot watches the record's space, which empties the list
    // whenever it deletes its elements.
    const Kw3DElementList &surfaceElements() const { return m_surfaceElements; }
    Kw3DElementList &surfaceElements() { return m_surfaceElements; }
    void setSurfaceElements(const Kw3DElementList &value) { m_surfaceElements = value; }
    KwPlane5 *plane() const { return m_plane; }
    // The plane alone, without the reset of setPlane.
    void setPlanePointer(KwPlane5 *value) { m_plane = value; }
    KwSpace3D *space() const { return m_space; }
    void setSpace(KwSpace3D *value) { m_space = value; }
    const QVector<KwFunctionSegment> &segments() const { return m_segments; }
    QVector<KwFunctionSegment> &segments() { return m_segments; }
    void setSegments(const QVector<KwFunctionSegment> &value) { m_segments = value; }
    // One member of a family of a constant: the constant's value and what sampling at
    // that value gave (a plane's samples with what their marks read from the programs,
    // and the points of interest the sampling found).
    struct FamilyMember
    {
        QString value;
        QVector<KwFunctionSegment> segments;
        QVector<KwPointOfInterest> pointsOfInterest;
    };
    // The members from -N to N steps of the options' constant set's family constant,
    // made by `sampleFamily`; empty when the set draws no family.
    const QVector<FamilyMember> &familyMembers() const { return m_familyMembers; }
    void setFamilyMembers(const QVector<FamilyMember> &value) { m_familyMembers = value; }
    // Samples every member of the family in the plane with its marks (evaluateMarks) at
    // the member's value, and then the record again at the constant's saved value,
    // keeping its points of interest. Clears the members when the set draws no family.
    void sampleFamily();
    const QVector<KwExecArray> &programs() const { return m_programs; }
    QVector<KwExecArray> &programs() { return m_programs; }
    void setPrograms(const QVector<KwExecArray> &value) { m_programs = value; }
    // the main program; for a relation its left side
    const KwExecArray &program() const { return m_program; }
    KwExecArray &program() { return m_program; }
    void setProgram(const KwExecArray &value) { m_program = value; }
    // the right side of a relation or inequation
    const KwExecArray &rightProgram() const { return m_rightProgram; }
    KwExecArray &rightProgram() { return m_rightProgram; }
    void setRightProgram(const KwExecArray &value) { m_rightProgram = value; }
    const KwExecArray &auxProgram() const { return m_auxProgram; }
    KwExecArray &auxProgram() { return m_auxProgram; }
    void setAuxProgram(const KwExecArray &value) { m_auxProgram = value; }
    int relation() const { return m_relation; }
    void setRelation(int value) { m_relation = value; }
    bool isDomainValid() const { return m_domainValid; }
    void setDomainValid(bool value) { m_domainValid = value; }
    double domainLow() const { return m_domainLow; }
    void setDomainLow(double value) { m_domainLow = value; }
    double domainHigh() const { return m_domainHigh; }
    void setDomainHigh(double value) { m_domainHigh = value; }
    const QString &domainLowText() const { return m_domainLowText; }
    void setDomainLowText(const QString &value) { m_domainLowText = value; }
    const QString &domainHighText() const { return m_domainHighText; }
    void setDomainHighText(const QString &value) { m_domainHighText = value; }
    int domainLowEnd() const { return m_domainLowEnd; }
    void setDomainLowEnd(int value) { m_domainLowEnd = value; }
    int domainHighEnd() const { return m_domainHighEnd; }
    void setDomainHighEnd(int value) { m_domainHighEnd = value; }
    int domainVariable() const { return m_domainVariable; }
    void setDomainVariable(int value) { m_domainVariable = value; }
    bool hasExcludedPoint() const { return m_hasExcludedPoint; }
    void setHasExcludedPoint(bool value) { m_hasExcludedPoint = value; }
    double excludedPoint() const { return m_excludedPoint; }
    void setExcludedPoint(double value) { m_excludedPoint = value; }
    double plotLow() const { return m_plotLow; }
    void setPlotLow(double value) { m_plotLow = value; }
    double plotHigh() const { return m_plotHigh; }
    void setPlotHigh(double value) { m_plotHigh = value; }
    bool isPrepared() const { return m_prepared; }
    void setPrepared(bool value) { m_prepared = value; }
    int textRelation() const { return m_textRelation; }
    void setTextRelation(int value) { m_textRelation = value; }
    const QPointF &tracePoint() const { return m_tracePoint; }
    void setTracePoint(const QPointF &value) { m_tracePoint = value; }
    const KwVector &traceValue() const { return m_traceValue; }
    void setTraceValue(const KwVector &value) { m_traceValue = value; }
    double traceParameter() const { return m_traceParameter; }
    void setTraceParameter(double value) { m_traceParameter = value; }
    const KwVector3D &traceValue3D() const { return m_traceValue3D; }
    void setTraceValue3D(const KwVector3D &value) { m_traceValue3D = value; }
    const QVector<KwVector3D> &sectionAtX() const { return m_sectionAtX; }
    void setSectionAtX(const QVector<KwVector3D> &value) { m_sectionAtX = value; }
    const QVector<KwVector3D> &sectionAtY() const { return m_sectionAtY; }
    void setSectionAtY(const QVector<KwVector3D> &value) { m_sectionAtY = value; }
    double diffStep() const { return m_diffStep; }
    void setDiffStep(double value) { m_diffStep = value; }
    double diffStep2() const { return m_diffStep2; }
    void setDiffStep2(double value) { m_diffStep2 = value; }
    double diffStepSquared() const { return m_diffStepSquared; }
    void setDiffStepSquared(double value) { m_diffStepSquared = value; }

private:
    void copyMembers(const KwFunction5 &other, bool copyConstruct);
    void evaluateRowAt(const double *x, const double *y, double yFixed, double *values, int count) const;
    void refreshAngleSystem();
    // Painting helpers (kwfunction5_paint.cpp).
    void appendRunPoint(QPainter *painter, KwFunctionPaintContext &context, const QPen &pen,
                        const QPointF &point) const;
    void finishRun(QPainter *painter, KwFunctionPaintContext &context, const QPen &pen) const;
    // paint over the given samples and points of interest (the record's, or a family
    // member's).
    void paintSamples(QPainter *painter, QVector<KwGraphMark> &marks, const QVector<KwFunctionSegment> &samples,
                      const QVector<KwPointOfInterest> &points, int alpha, double width, double scale,
                      bool plain, bool allDerivatives) const;
    KwVector curvePointAt(double parameter) const;
    // The curve's point of the plane at a value of its variable on the cursor's program
    // (and the one after it, y(t), for a parametric curve); undefined where there is none.
    KwVector curvePointOn(const KwFunctionCursor &cursor, double parameter) const;
    // pickCurve on the curve's drawn segments, and on its drawn derivative curves.
    bool pickOnSegments(const QPointF &click, double reach, CurvePick &pick) const;
    bool pickOnDerivatives(const QPointF &click, double reach, CurvePick &pick) const;
    bool screenPointAt(const KwVector &world, QPointF &screen) const;
    void paintDerivative(QPainter *painter, KwFunctionPaintContext &context, bool second, bool always = false) const;
    void resampleInPlane();
    void compileSide(const QString &name, bool swap, KwExecArray &target);
    // The first equation's text as the reader takes it (notations rewritten).
    QString firstEquationText(const KwFunctionComponent &first);
    void parameterRangeWith(KwParameterRange &range, const QString &intervalText, bool narrow);
    double variableValue(const char *name) const;
    void plotExplicitCurve(bool for3D, bool inverse);
    // The current segment's curve in a 3-D space: at z = 0, or extruded along z.
    void extrudeCurve();
    double scalarValue(const KwExec &item, bool *isValue) const;
    void applyRangeTest(KwFunctionSample &sample, bool inverse) const;
    double bisectEdge(double low, double high, double fixed, bool horizontal, double lowValue) const;
    static bool usesVariables(const KwExecArray &program);

    // The segment and program that preparation, sampling and the searches work on; the
    // const walks (painting, the nearest point) keep a KwFunctionCursor of their own.
    KwExecArray *m_currentProgram = nullptr;
    KwFunctionSegment *m_currentSegment = nullptr;
    int m_currentProgramIndex = -1;
    bool m_severalPrograms = false;
    bool m_hidden = false;
    bool m_rewrittenByAlgebra = false;
    bool m_hasAngleSystem = false;
    int m_angleSystem = 1;
    double m_angleFactor = 1.0;
    KwExpressionMarks m_marks;
    QString m_writtenRightSide;
    // The first unknown token of the last readExpression.
    QString m_unknownToken;

private:
    KwFunctionComponents m_components;
    double m_sampleStep = 0.0001;
    KwRelationGrid *m_relationGrid = nullptr;
    KwOptionFunction4 m_options;
    QVector<KwPointOfInterest> m_pointsOfInterest;
    QVector<KwVector> m_curveEnds;
    QVector<KwPointOfInterest> m_crossings;
    Kw3DElementList m_surfaceElements;
    KwPlane5 *m_plane = nullptr;
    KwSpace3D *m_space = nullptr;
    QVector<KwFunctionSegment> m_segments;
    QVector<FamilyMember> m_familyMembers;
    QVector<KwExecArray> m_programs;
    KwExecArray m_program;
    KwExecArray m_rightProgram;
    KwExecArray m_auxProgram;
    int m_relation = KwItem::Equals;
    bool m_domainValid = true;
    double m_domainLow = -100000000.0;
    double m_domainHigh = 10000000.0;
    QString m_domainLowText;
    QString m_domainHighText;
    int m_domainLowEnd = 1;
    int m_domainHighEnd = 1;
    int m_domainVariable = 0;
    bool m_hasExcludedPoint = false;
    double m_excludedPoint = 0.0;
    double m_plotLow = 0.0;
    double m_plotHigh = 0.0;
    bool m_prepared = false;
    int m_textRelation = 0;
    QPointF m_tracePoint;
    KwVector m_traceValue;
    double m_traceParameter = 0.0;
    KwVector3D m_traceValue3D;
    QVector<KwVector3D> m_sectionAtX;
    QVector<KwVector3D> m_sectionAtY;
    double m_diffStep = 0.0;
    double m_diffStep2 = 0.0;
    double m_diffStepSquared = 0.0;
};
