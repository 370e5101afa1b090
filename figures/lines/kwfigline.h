#pragma once

#include "figures/family/kwfamilyfigure.h"
#include "figures/lines/kweditdataline.h"
#include "figures/lines/kwfiglinebase.h"

#include <memory>

class KwFigurePage;

// The marks of the branches a tree-diagram preview draws (KwFigLine::paintBranchPreview):
// mark styles and sizes as the line record keeps them.
struct KwBranchMarks
{
    int start = 0;
    int stop = 0;
    int mid = 0;
    int startSize = 10;
    int stopSize = 10;
    int midSize = 10;
};

// The segment, and the base of the middle line, the ray and the extended line (and of
// the ruler and the protractors): one style record, one drawing routine with its marks
// and label, the measurement variables, the numeric entry after creation and the
// dividing points. The subclasses differ in which points are the drawn ends.
class KwFigLine : public KwFamilyFigure<KwFigLine, KwEditDataLine, KwFigLineBase>
{
    Q_OBJECT

public:
    KwFigLine();

    using KwFigLineBase::assign;
    // The KwFigure values, the control points and the whole style record.
    virtual void assign(const KwFigLine &other);
    // Puts point moving at the length the text gives from point fixed; a text of 1 mm
    // or less moves nothing. The geometry is refreshed either way.
    virtual void setLengthBetween(const QString &text, int fixed, int moving);
    virtual void setLength(const QString &text);
    // Turns the line about point 0 to the angle of the text (degrees, anticlockwise).
    // The geometry is not refreshed.
    virtual void setAngle(const QString &text);
    // Raw positions of points 0 and 1 (writable access: marks them changed).
    virtual KwVector startPoint();
    virtual KwVector endPoint();
    // "$length" followed by "$u".
    virtual QString lengthWithUnits() const;
    virtual QString angleText() const;
    // Appends the two ends and the n - 1 points that divide the line into n parts, as
    // points on this figure.
    virtual void dividingPoints(int n, GADAttractedPointArray &points);

    // "Line Properties", applied when accepted; 0.
    bool hasPropertiesDialog() const override { return true; }
    // The properties dialog its kinds' rows name (defined with the dialogs).
    static int showProperties(KwFigure &figure, const KwPropertiesRequest &request);
    void addToRightClickMenu(QMenu *menu, QObject *receiver) override;
    // The base style, then the marks and label options of another line.
    void copyStyleFrom(const KwFigure *other) override;
    QString variableValue(const QString &name) const override;
    // Types 4 and 5 ask for the second point by numbers. The line is kept either way:
    // Cancel leaves it as drawn, of its own type.
    bool finishCreationStep(QWidget *parent, int step) override;
    // An end that hangs on another figure is offered with half its kind number.
    void collectSpecialPoints(GADAttractedPointArray &points, int complexity) override;
    QRect extent(int mode) const override;
    bool creationClick() override;
    void UpdateGeometryInfo() override;
    KwVector oppositePoint(int i) const override;
    QString shortTemplate() const override;
    QString infoTemplate() const override;
    void loadStyleDefaults(bool creationFlag) override;
    void drawLine(QPainter *painter, const KwPen &pen, const QBrush &brush,
                  const KwFigurePage *page) const override;

    // Paints the segment from a to b (device positions) with its marks and label; c and
    // d are the same ends on the page, for the measured length.
    void drawSegment(QPainter *painter, const KwPen &pen, const QBrush &brush, const KwVector &a,
                     const KwVector &b, const KwVector &c, const KwVector &d,
                     const KwFigurePage *page) const;

    // The tree-diagram dialog's preview: count branches from the left middle of the area
    // (device pixels) to the centres of count equal bands on its right, drawn as solid
    // lines in the current line colour and thickness with the given marks and fill;
    // narrowed keeps the branches to 1 - fraction of the width.
    using BranchMarks = KwBranchMarks;
    static void paintBranchPreview(QPainter *painter, double left, double top, double right,
                                   double bottom, int count, bool narrowed, double fraction,
                                   const BranchMarks &marks, const QBrush &brush);

protected:
    // The line record the segment is drawn with: the style record, or the one a class
    // whose style record is not a line's keeps aside (keepLineRecordAside).
    KwEditDataLine *lineRecord() { return m_AsideLine ? m_AsideLine.get() : styleRecord(); }
    const KwEditDataLine *lineRecord() const { return m_AsideLine ? m_AsideLine.get() : styleRecord(); }
    // For such a class's constructor (the ruler, the 360-degree protractor): a line
    // record of defaults, for what the line's own operations read.
    void keepLineRecordAside() { m_AsideLine = std::make_unique<KwEditDataLine>(); }

    // What the variables of a line class measure, on the page.
    struct Measures
    {
        KwVector start;
        KwVector stop;
        KwVector direction;
        KwVector mid;
        double length = 0.0;
        // The segment's angle runs 0 to 360; the other classes' 0 to 180.
        bool fullTurn = false;
    };
    virtual Measures measures() const;
    // The first and second drawn end, mapped through the group rectangle.
    virtual void drawnEnds(KwVector &first, KwVector &second) const;
    // The points setLength keeps and moves.
    virtual void lengthPoints(int &fixed, int &moving) const;
    // The part of an entered length between those two points.
    virtual double lengthShare() const { return 1.0; }

    // Frees point i from what it hung on.
    void releasePoint(int i);
    // The angle a typed text gives, in radians (degrees typed); 0 for a text without a
    // number.
    static double enteredAngle(const QString &text);

private:
    bool enterByNumbers(QWidget *parent);
    // The two numbers of the entry dialog, each with its label, as texts: a length, then
    // a length or an angle; false when cancelled. Defined with the dialogs
    // (figures/dialogs/kwfiguredialogtable.cpp).
    static bool askNumbers(QWidget *parent, const QString &firstLabel, QString *first,
                           const QString &secondLabel, QString *second, bool secondIsAngle);

    std::unique_ptr<KwEditDataLine> m_AsideLine;
};
