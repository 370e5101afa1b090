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
    // The point of contact follows the pointer's x; a secant keeps its dx.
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
    QString atText;
    QString m_Delta = QStringLiteral("1");
    QString deltaText;
    KwFunction5 *function = nullptr;
    KwPen m_Pen;
    KwPen m_normalPen;
    int m_Style = 0;
    bool m_showTangent = true;
    bool m_showNormal = false;
    bool m_showAngleMark = true;
    KwVector screenAt;
    // Set by compute: the function is defined at the point of contact (and at a
    // secant's second point) and the slope is a number; otherwise nothing is drawn.
    bool defined = true;
    // Set by recompute: the line crosses the plotted area, so it is drawn.
    bool tangentOnPlot = false;
    bool normalOnPlot = false;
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
