#pragma once

#include "figures/angles/kweditdataangle.h"
#include "figures/family/kwfamilyfigure.h"
#include "figures/framework/kwfigure.h"
#include "figures/gad/gadangle.h"
#include "figures/gad/gadline.h"

// An angle mark where two straight lines meet: one of fifteen mark styles (arcs, ticks,
// a sector, a point, a rhombus, text or measured labels) or a right-angle square. The
// vertex (control point 0) is locked to the crossing of the two parent lines; point 1
// on the bisector sets the arc's radius and point 2 the label's centre; both are put
// back on the bisector by every update, the label clear of its arc. Type 48 is placed with one click on a crossing
// the page's angle search found; type 49 by a click on each line.
class KwFigAngleMark : public KwFamilyFigure<KwFigAngleMark, KwEditDataAngle>
{
    Q_OBJECT

public:
    KwFigAngleMark();

    // The figure values, the control points and the whole style record; the derived
    // members follow at the next update.
    virtual void assign(const KwFigAngleMark &other);

    // Re-derives the arms, angle, bisector and control points 1 and 2 from the lines.
    void UpdateGeometryInfo() override;
    void setCreationPoint(GADAttractedPoint *point) override;
    bool creationClick() override;
    // The one-click mark is complete as soon as the page releases it. A mark that found
    // no vertex on two lines, or no angle there, answers false: it is not made.
    bool finishCreationStep(QWidget *parent, int step) override;
    // Point 1 or 2 dragged: the size in steps of 200 (free with Control), and a drag
    // across to the other side of the lines switches to the reflex angle.
    void ModifyCP(int index, GADAttractedPoint point, KwVector target, bool attach,
                  bool fromUpdate) override;
    // On the arc's circle or at the label, on the marked side of the lines.
    bool Near(const KwVector &p, double tolerance) const override;
    QRect extent(int mode) const override;
    void drawLine(QPainter *painter, const KwPen &pen, const QBrush &brush,
                  const KwFigurePage *page) const override;
    bool hasPropertiesDialog() const override { return true; }
    // The properties dialog its kinds' rows name (defined with the dialogs).
    static int showProperties(KwFigure &figure, const KwPropertiesRequest &request);
    // The base record; from a one-click mark also the font and the style choices.
    void copyStyleFrom(const KwFigure *other) override;
    void shrinkText() override;
    // Keeps the mark, silent and without handles, while a parent line is off the page.
    bool survivesDeletion(const QSet<int> &idsOnPage) override;
    // The record's parent IDs follow the vertex's renumbered link.
    void remapDependencies(KwIdTable *table) override;
    // The mark offers its three points, but no shape to meet other figures.
    void collectShapeCandidate(GADCandidateList &candidates, int shapeNumber) override;
    bool controlPointsUnlocked() const override { return false; }
    // No control point is offered as an anchor for snapping, and none has an other end.
    KwVector oppositePoint(int i) const override;
    int oppositeIndex(int i) const override;
    QString shortTemplate() const override;
    QString infoTemplate() const override;

    // Whether both parents of the vertex's link lie on the page (see survivesDeletion).
    bool isActive() const { return m_Active; }

    // What the last update derived from the lines: the two lines, the arms from the
    // vertex (length m_Size), the angle between them in radians (0 to pi, or 2 pi less
    // that for a reflex mark), whether it is drawn as a right angle, whether the lines
    // gave a vertex, and whether the vertex has been placed at all.
    const GADLine &line1() const { return m_Line1; }
    const GADLine &line2() const { return m_Line2; }
    KwVector arm1() const { return m_Arm1; }
    KwVector arm2() const { return m_Arm2; }
    double angle() const { return m_Angle; }
    bool isRightAngle() const { return m_RightAngle; }
    bool isValid() const { return m_Valid; }
    bool isPlaced() const { return m_Placed; }
    // The two-click mark starts unplaced (its maker sets it), the one-click one placed.
    void setPlaced(bool placed) { m_Placed = placed; }
    // Arms and angle given instead of derived, for a mark drawn without lines (the
    // properties dialog's style pictures); the next update derives them again.
    void setShownArms(const KwVector &arm1, const KwVector &arm2, double angle, bool rightAngle);

private:
    // The two-click mark's vertex, sizes and quadrant from the two clicks; false, with
    // nothing placed, when the clicked parts are not two lines that meet.
    bool completeFromParents();
    void orderSizes();
    void updateHandleVisibility();
    // At a corner of a closed figure (both lines its sides, meeting end to end at v) the
    // quadrant of the angle inside it, reflex or not: the mark shows the inside angle
    // wherever a vertex is dragged. 0 anywhere else.
    int interiorCornerQuadrant(int parent1, int parent2, const KwVector &v) const;
    // The first shape the parent offers under that number, when it is a line.
    bool parentLine(int id, int shapeNumber, GADLine &line) const;
    KwFigure *figureOf(int id) const;
    // Back from mapped to stored position (the group frame's inverse).
    KwVector unmapped(const KwVector &p) const;

    // The label of a style with both (4, 6, 7, 8) kept off its arc, as drawn at the
    // current scale: an outside label moves out along the bisector (l), an arc round an
    // inside label grows (j and the arms).
    void clearLabelOfArc(KwVector &j, KwVector &l);
    // The label the style shows and its mode (plain text, equation, detected equations);
    // false when it shows none.
    bool labelContent(QString &text, int &mode) const;
    // The record's label font, for output at the device's resolution when reduceFont.
    QFont labelFont(bool reduceFont, const QPaintDevice *device) const;

    // Painting, in widget coordinates.
    void drawArc(QPainter *painter, const KwPen &pen, const QBrush &brush, double factor,
                 bool filled) const;
    void drawRightAngle(QPainter *painter, const KwPen &pen, const QBrush &brush) const;
    void drawRhombus(QPainter *painter, const KwPen &pen, const QBrush &brush) const;
    void drawTick(QPainter *painter, const KwPen &pen, double rotation) const;
    void drawLabel(QPainter *painter, bool reduceFont) const;

    GADAngle m_AngleGeometry;
    GADLine m_Line1;
    GADLine m_Line2;
    KwVector m_Arm1;
    KwVector m_Arm2;
    double m_Angle = 0.0;
    bool m_RightAngle = false;
    bool m_Valid = false;
    bool m_Placed = true;
    bool m_Active = true;
};

void registerAngleMarkFigures();
