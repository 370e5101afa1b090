#pragma once

#include "figures/family/kwfamilyfigure.h"
#include "figures/gad/gadrectangle.h"
#include "figures/instruments/kweditdataunitcircle.h"
#include "figures/lines/kwfiglinebase.h"

class QKeyEvent;

// The unit circle (type 61): point 0 the centre, point 1 the point on the circle at the
// angle theta (radians, anticlockwise on the screen, any number of turns), with axes and
// scales, the sine, cosine, tangent and cotangent segments, and an arc or a spiral showing
// the angle. Theta follows the point when it is dragged or created, and the point follows
// theta for the keys and the properties dialog; the record keeps the angle as text.
class KwFigUnitCircle
    : public KwFamilyFigure<KwFigUnitCircle, KwEditDataUnitCircle, KwFigLineBase>
{
    Q_OBJECT

public:
    KwFigUnitCircle();

    using KwFigLineBase::assign;
    // The figure and its record; theta from the record's angle text.
    virtual void assign(const KwFigUnitCircle &other);
    // "$angle" "$degrees" "$radians" "$sin" "$cos" "$tan" "$cot".
    QString variableName(int index) const override;
    int variableCount() const { return 7; }

    double angle() const { return m_Theta; }
    // Sets theta, places the point and rewrites the angle text.
    void setAngle(double radians);
    // Theta from the drawn positions of the two points, in [0, 2 pi).
    void angleFromPoints();
    // Theta from the record's angle text: a grave accent or a degree sign sets degrees,
    // "pi" radians (it wins). False for a text that reads as no number: theta and the
    // text stay.
    bool angleFromText();
    // Whether angleFromText reads the text as an angle.
    static bool readsAsAngle(const QString &text);
    // The record's angle text from theta in its unit.
    void angleToText();
    // Point 1 at theta on the circle through it about point 0.
    void placePointAtAngle();
    // The radian text of an angle: a reduced multiple of pi for whole degrees.
    static QString radianText(double radians);
    // Degrees, whole when within 0.0001 of a whole number.
    static double degreesOf(double radians);

    // The arrow and page keys turn the angle; Home sets it to 0.
    bool takesKeyboard() const override { return true; }
    bool keyPress(QKeyEvent *event, KwUndoStack *undoStack) override;

    QString variableValue(const QString &name) const override;
    // "Unit Circle Properties"; returns 0.
    bool hasPropertiesDialog() const override { return true; }
    // The properties dialog its kinds' rows name (defined with the dialogs).
    static int showProperties(KwFigure &figure, const KwPropertiesRequest &request);
    // The radius line's special points; an attached end offers half its kind.
    void collectSpecialPoints(GADAttractedPointArray &points, int complexity) override;
    // The frame of the last drawing: mode 1 on the page, any other on the screen.
    QRect extent(int mode) const override;
    // Anywhere inside the frame of the last drawing.
    bool Near(const KwVector &p, double tolerance) const override;
    // Point 0 moves the centre; point 1 stays on the circle, turning the radius.
    void ModifyCP(int index, GADAttractedPoint point, KwVector target, bool attach,
                  bool fromUpdate) override;
    // The axes stay level while the radius turns or mirrors with the figure: the angle
    // is taken from the radius (within one turn).
    void rotateControlPoints(double angle, KwVector pivot, double step, bool snap) override;
    void reflectControlPoints(GADLine line) override;
    // The second click turns the radius to a whole degree.
    bool creationClick() override;
    // The radius line, the angle while dragged, and the frame the circle and its lines
    // take (what is hit).
    void UpdateGeometryInfo() override;
    void exchangeValues(KwRecord &record, int mode) override;
    bool read(QDataStream &stream, const KwFileVersion &fileVersion) override;
    // Guides are not taken (KwFamily::dropGuideLink).
    void setCreationPoint(GADAttractedPoint *point) override;
    void attachControlPoint(int index, GADAttractedPoint point, KwVector target, bool attach,
                            bool fromUpdate) override;
    QString shortTemplate() const override;
    QString infoTemplate() const override;
    void drawLine(QPainter *painter, const KwPen &pen, const QBrush &brush,
                  const KwFigurePage *page) const override;

private:
    GADRectangle m_FrameRect;
    GADRectangle m_HitRect;

    // The arc from the positive x axis at radius r/5, a spiral beyond one turn.
    void drawAngleArc(QPainter *painter, const KwVector &c, double unit) const;
    // Theta from a read record's angle text, else from the points.
    void angleFromStoredText();
    // Theta from the drawn positions of the two points; the angle text stays.
    void thetaFromPoints();

    double m_Theta = 0.0;
    double m_Reduced = 0.0;
};
