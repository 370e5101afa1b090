#pragma once

#include "graph/options/kwgraphoverlayoptions.h"
#include "graph/overlays/kwgraphoverlaylist.h"

#include "foundation/pen/kwpen.h"

class KwFunction5;

// A tangent or secant of a function, with its normal and the right-angle mark between
// them, and the equation texts annotations show for it. New lines start as secants with
// the pens and show flags of the settings group "KwG-Derivative".
class KwTangentLine : public KwGraphOverlay
{
    Q_OBJECT

public:
    KwTangentLine();
    explicit KwTangentLine(const KwOptionDerivative *options);
    // Copies every field but the selection's rectangle, so a copy stores what the
    // original stores; the next recompute and draw rebuild the screen points.
    void assign(const KwTangentLine &other);
    // The pens and show flags of a settings group; the style becomes 1 (secant).
    void loadDefaults(const QString &group);
    void saveDefaults(const QString &group) const;
    // Point of contact, slope, both lines and the texts from the function.
    void compute(KwConstantSet *constants);

    void exchangeValues(KwRecord &record, int mode) override;
    bool usesConstant(const QString &name) const override;
    void draw(QPainter *painter, const KwPlane5 *plane, KwConstantSet *constants, double scale,
              bool preview, bool ghost) const override;
    // Computes from the graph's function m_f1 and clips both lines to the plotted area;
    // a line that does not cross it twice keeps its last screen ends and is not drawn.
    void recompute(KwGraphScene *graph, KwConstantSet *constants) override;
    bool selectInRect(const QRect &rect) override;
    // The point of contact follows the pointer's x (on a polar or parametric curve, the
    // curve's point nearest the pointer); a secant keeps its dx.
    void dragTo(KwMousePoint press, KwMousePoint current, double viewScale) override;
    // A tangent's point moves; a secant's second point, or with Shift or Control its
    // point of contact.
    void moveBy(double dx, double dy, double dz) override;
    // The foot of the perpendicular from the pointer's world point on the tangent, then
    // on the normal, less than sqrt(10) pixels from the pointer; the pointer becomes that
    // foot.
    bool hitTest(KwMousePoint &point, const KwPlane5 *plane) const override;
    // The point of the line at the x of p.
    KwVector pointAt(KwVector p) const override;
    void writeStream(QDataStream &stream) const;
    bool readStream(QDataStream &stream);

    const KwVector &pointAt() const { return m_PointAt; }
    void setPointAt(const KwVector &value) { m_PointAt = value; }
    const KwVector &pointTo() const { return m_PointTo; }
    void setPointTo(const KwVector &value) { m_PointTo = value; }
    const KwVector &start() const { return m_Start; }
    void setStart(const KwVector &value) { m_Start = value; }
    const KwVector &stop() const { return m_Stop; }
    void setStop(const KwVector &value) { m_Stop = value; }
    const KwVector &normalStart() const { return m_normalStart; }
    void setNormalStart(const KwVector &value) { m_normalStart = value; }
    const KwVector &normalStop() const { return m_normalStop; }
    void setNormalStop(const KwVector &value) { m_normalStop = value; }
    double slope() const { return m_Slope; }
    void setSlope(double value) { m_Slope = value; }
    double intercept() const { return m_Intercept; }
    void setIntercept(double value) { m_Intercept = value; }
    double normalSlope() const { return m_normalSlope; }
    void setNormalSlope(double value) { m_normalSlope = value; }
    double normalIntercept() const { return m_normalIntercept; }
    void setNormalIntercept(double value) { m_normalIntercept = value; }
    const QString &displayDerivative() const { return m_DisplayDerivative; }
    void setDisplayDerivative(const QString &value) { m_DisplayDerivative = value; }
    const QString &displayTangentLine() const { return m_DisplayTangentLine; }
    void setDisplayTangentLine(const QString &value) { m_DisplayTangentLine = value; }
    const QString &displayNormalLine() const { return m_DisplayNormalLine; }
    void setDisplayNormalLine(const QString &value) { m_DisplayNormalLine = value; }
    const QString &at() const { return m_At; }
    void setAt(const QString &value) { m_At = value; }
    const QString &atText() const { return m_atText; }
    void setAtText(const QString &value) { m_atText = value; }
    const QString &delta() const { return m_Delta; }
    void setDelta(const QString &value) { m_Delta = value; }
    const QString &deltaText() const { return m_deltaText; }
    void setDeltaText(const QString &value) { m_deltaText = value; }
    KwFunction5 *function() const { return m_function; }
    void setFunction(KwFunction5 *value) { m_function = value; }
    const KwPen &pen() const { return m_Pen; }
    void setPen(const KwPen &value) { m_Pen = value; }
    const KwPen &normalPen() const { return m_normalPen; }
    void setNormalPen(const KwPen &value) { m_normalPen = value; }
    int style() const { return m_Style; }
    void setStyle(int value) { m_Style = value; }
    bool showTangent() const { return m_showTangent; }
    void setShowTangent(bool value) { m_showTangent = value; }
    bool showNormal() const { return m_showNormal; }
    void setShowNormal(bool value) { m_showNormal = value; }
    bool showAngleMark() const { return m_showAngleMark; }
    void setShowAngleMark(bool value) { m_showAngleMark = value; }
    const KwVector &screenAt() const { return m_screenAt; }
    void setScreenAt(const KwVector &value) { m_screenAt = value; }
    // Set by compute: the function is defined at the point of contact (and at a
    // secant's second point) and the slope is a number; otherwise nothing is drawn.
    bool isDefinedAtPoint() const { return m_defined; }
    // Set by compute: a secant through two distinct points, also where the two share their
    // x (a vertical secant of x = f(y), a polar or a parametric curve).
    bool isSecantThroughTwoPoints() const { return m_twoPoints; }
    void setDefinedAtPoint(bool value) { m_defined = value; }
    // Set by recompute: the line crosses the plotted area, so it is drawn.
    bool isTangentOnPlot() const { return m_tangentOnPlot; }
    void setTangentOnPlot(bool value) { m_tangentOnPlot = value; }
    bool isNormalOnPlot() const { return m_normalOnPlot; }
    void setNormalOnPlot(bool value) { m_normalOnPlot = value; }

private:
    // compute for a polar or parametric curve: the point of contact is the curve's point
    // at the parameter m_At, the slope y'/x' (a secant's through the points m_Delta apart
    // in the parameter), "x = a" where x' is 0, no line where both are.
    void computeOnCurve(KwConstantSet *constants);
    // Both lines and their texts from the point of contact and the slope (of the given
    // error, the point's value off by pointError), or the vertical line x = a;
    // "Undefined" where the point has no line.
    void setLines(bool vertical, double slopeError, double pointError);

    KwVector m_PointAt;
    KwVector m_PointTo;
    KwVector m_Start;
    KwVector m_Stop;
    KwVector m_normalStart;
    KwVector m_normalStop;
    double m_Slope = 0;
    double m_Intercept = 0;
    double m_normalSlope = 0;
    double m_normalIntercept = 0;
    QString m_DisplayDerivative;
    QString m_DisplayTangentLine;
    QString m_DisplayNormalLine;
    QString m_At;
    QString m_atText;
    QString m_Delta = QStringLiteral("1");
    QString m_deltaText;
    KwFunction5 *m_function = nullptr;
    KwPen m_Pen;
    KwPen m_normalPen;
    int m_Style = 0;
    bool m_showTangent = true;
    bool m_showNormal = false;
    bool m_showAngleMark = true;
    KwVector m_screenAt;
    bool m_defined = true;
    bool m_tangentOnPlot = false;
    bool m_normalOnPlot = false;
    // The parameter of the point of contact on a polar or parametric curve, as computed.
    double m_parameterAt = 0;
    bool m_twoPoints = false;
};

class KwDerivativeList : public KwGraphOverlayList
{
    Q_OBJECT

public:
    KwDerivativeList();
    KwGraphOverlay *createOverlay() const override { return new KwTangentLine; }
    KwGraphOverlay *copyOverlay(const KwGraphOverlay &source) const override;
    void assignOverlay(KwGraphOverlay &target, const KwGraphOverlay &source) const override;
    void writeOverlay(QDataStream &stream, const KwGraphOverlay &overlay) const override;
    bool readOverlay(QDataStream &stream, KwGraphOverlay &overlay) const override;
    qint64 smallestOverlayBlock() const override;
    KwTangentLine *tangent(int index) const;
    // The texts of "$equation", "$tangentline" and "$normalline" with the constants put
    // in; empty for an index outside the list. A tangent's equation is its derivative
    // text after "d/dx ", a secant's the difference quotient as it stands.
    QString equationText(int index, KwConstantSet *constants) const;
    // Moves the point to the foot of its perpendicular on the line of entry index;
    // nothing for an index outside the list.
    void updatePointOfInterest(KwVector &point, int index) const;
    QString tangentLineText(int index, KwConstantSet *constants) const;
    QString normalLineText(int index, KwConstantSet *constants) const;
};
