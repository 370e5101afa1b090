#pragma once

#include "graph/plane/kwoptionaxis5.h"

#include "foundation/pen/kwpen.h"

#include "equation/engine/kwequationengine.h"
#include "equation/options/kweoptions.h"
#include "foundation/geometry/kwvector.h"

#include <QtCore/QPointF>
#include <QtCore/QRect>
#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtCore/QVector>
#include <QtGui/QPen>

class KwHitRegionSet;
class KwSpace3D;
class QPainter;

// An equation engine member that copies as a fresh engine: what it typeset belongs to
// the last layout, and the next layout typesets again.
struct KwAxisEngine
{
    KwAxisEngine() = default;
    KwAxisEngine(const KwAxisEngine &) {}
    KwAxisEngine &operator=(const KwAxisEngine &) { return *this; }

    // Takes the text and measures it on the painter's device. The engine keeps what it
    // laid out while the text stays, so a text laid out for a device of another
    // resolution is laid out again.
    KwEExtent measure(QPainter *painter, const QString &text, const KwEOptions &options);

    KwEquationEngine engine;

private:
    int m_dpiX = 0;
    int m_dpiY = 0;
};

// One axis of a plane, a 3-D space or a statistics graph: turns a private copy of its
// options into a scale (range, tick steps, logarithmic decades, break, arrow room) and
// maps values to screen points between the two points it was laid out between.
// Coordinates are screen pixels, values world units.
class KwAxis5
{
public:
    KwAxis5();
    KwAxis5(const KwAxis5 &other);
    KwAxis5 &operator=(const KwAxis5 &other);

    virtual ~KwAxis5();
    virtual KwAxis5 &copy(const KwAxis5 &other);
    // Lays the axis out from start to end and returns the depth of the band it needs
    // beside its line. painter may be null: nothing is measured then.
    virtual int layout(KwVector start, KwVector end, QPainter *painter,
                       const KwOptionAxis5 *options, KwHitRegionSet *regions);
    // The scale alone, without screen geometry (3-D space, range queries).
    virtual void setUp(const KwOptionAxis5 *options);
    virtual void orient();
    virtual int measureVerticalBand(QPainter *painter, const KwOptionAxis5 *options, int length);
    virtual int measureHorizontalBand(QPainter *painter, const KwOptionAxis5 *options, int length);
    // Lines across the plane at the grid values: from valueToScreen(v) + from to
    // valueToScreen(v) + to (the other axis's grid offsets).
    virtual void drawGridLines(QPainter *painter, const QPen &minorPen, const QPen &majorPen,
                               KwVector from, KwVector to) const;
    // noNotations leaves out the notations and titles; faint draws only the line and the
    // break glyph in a thin "snow" pen.
    virtual void draw(QPainter *painter, bool noNotations, bool faint) const;
    // draw for one of the two axes of a plane: leaves out a scale notation whose box meets
    // one of otherNotations (the boxes of the other axis's notations) and, when
    // drawnNotations is given, adds the boxes of the notations it drew.
    void drawBeside(QPainter *painter, bool noNotations, bool faint,
                    const QVector<QRect> &otherNotations, QVector<QRect> *drawnNotations) const;
    // Band depth and the title click regions (regions may be null); returns the depth.
    virtual int layoutRegions(KwHitRegionSet *regions);
    // Measures both titles and shortens the scale at its end by the end title.
    virtual void measureTitles(QPainter *painter);

    // The axis of a 3-D view as elements of space: six line pieces, arrows, end title,
    // ticks and notations. Needs a layout in that space first.
    void build3DAxisElements(KwSpace3D *space);
    // One line element per grid value, from the projected axis point of the value plus
    // from to the same point plus to (the other axis's 3-D grid offsets).
    void build3DElements(KwSpace3D *space, const KwPen &minorPen, const KwPen &majorPen,
                         KwVector from, KwVector to);
    // Screen offsets of the grid extent ends from the projected origin, depth dropped.
    KwVector gridLowOffset3D(const KwSpace3D *space) const;
    KwVector gridHighOffset3D(const KwSpace3D *space) const;

    void drawTitles(QPainter *painter) const;
    void drawLineAndBreak(QPainter *painter, const KwPen &pen) const;
    // The size factor the laid-out axis is drawn with; the scale notations take it too.
    void setSizeFactor(double factor);

    // Position of v along the scale, 0..1; emptyValue when v has no position.
    double valueToFraction(double v) const;
    // Screen point of v; (emptyValue, emptyValue) when v has no position. Valid after layout.
    // A linear scale maps the values in its range here, inline: the curves map thousands.
    KwVector valueToScreen(double v) const
    {
        if (!logScale && scaleMaximum != scaleMinimum && v >= scaleMinimum - scaleOvershoot
            && v <= scaleMaximum + scaleOvershoot)
            return scaleStart + (scaleEnd - scaleStart) * ((v - scaleMinimum) / (scaleMaximum - scaleMinimum));
        return valueToScreenElsewhere(v);
    }
    // Value at a screen point, the inverse of valueToScreen. On a logarithmic scale a
    // point outside the span between scaleStart and scaleEnd gives -1.
    double screenToValue(QPointF p) const;
    double graphMinimum() const;
    double graphMaximum() const;
    void chooseSteps(bool degreeMarker);
    // One world unit on paper, in hundredths of a millimetre.
    double unitLength(QPainter *painter) const;
    // Makes one unit target hundredths of a millimetre long, by changing the range
    // (changeRange, or when the unit is too short) or by shrinking the pixel extent.
    void fitUnitLength(QPainter *painter, double target, bool changeRange, int *shift,
                       int *zeroShift);

    KwVector gridLowOffset;
    KwVector gridHighOffset;
    double gridLowValue = 0.0;
    double gridHighValue = 0.0;
    int firstMinorIndex = 0;
    int lastMinorIndex = 0;
    KwOptionAxis5 options;
    double logLowPos = 1.0;
    double logHighPos = 1.0;
    double logLowNeg = 1.0;
    double logHighNeg = 1.0;
    int topDecadePos = -1;
    int bottomDecadePos = -1;
    int topDecadeNeg = -1;
    int bottomDecadeNeg = -1;
    double unforcedMinimum = 0.0; // before zero was forced into the range
    bool logScale = false;
    double readMinimum = 0.0;
    double readMaximum = 0.0;
    bool showZeroNotation = false;
    bool zeroTickAllowed = false;
    bool zeroNotationBefore = false;
    int breakType = 0;
    QString majorText;
    QString minorText;
    QString maximumText; // range texts without the degree marker
    QString minimumText;
    double minorStepValue = 0.0;
    double scaleMinimum = 0.0; // the plotted range, arrow room included
    double scaleMaximum = 0.0;
    double alignedMinimum = 0.0; // rounded out to whole minor steps
    double alignedMaximum = 0.0;
    KwVector outerStart;
    KwVector outerEnd;
    KwVector scaleStart; // screen points of scaleMinimum and scaleMaximum
    KwVector scaleEnd;
    KwVector breakPoint;
    bool broken = false;
    QSize endTitleSize;
    QSize midTitleSize;
    int midTitleDistance = 0;
    QRect midTitleRect;
    KwVector direction;
    KwVector normal;
    KwVector tickNormal;
    double lowFraction = 0.0;
    double highFraction = 0.0;
    int stepKind = 2; // 0 multiples of pi, 1 degrees, 2 decimal
    QSize notationSize;
    int pipLength = 0;
    int arrowLength = 0;
    int arrowRatio = 0;
    int standardGap = 0;
    int scaleGap = 0;
    int bandDepth = 0;
    int maxNotationWidth = 0;
    int minNotationWidth = 0;
    KwAxisEngine titleEngine;
    KwEOptions endTitleOptions;
    KwEOptions midTitleOptions;
    KwAxisEngine scaleEngine;
    KwEOptions scaleOptions; // from the scale font and size factor: layout, setSizeFactor

protected:
    // What one draw carries from notation to notation: the box of the last notation, and an
    // engine and options of its own, since typesetting writes to the engine and, while it
    // draws, to the options.
    struct NotationPass
    {
        explicit NotationPass(const KwEOptions &scaleOptions) : options(scaleOptions) {}
        KwAxisEngine engine;
        KwEOptions options;
        QRect lastNotation; // empty before the first notation
        QVector<QRect> otherNotations; // of the plane's other axis, kept clear of
        QVector<QRect> *drawn = nullptr; // collects the boxes drawn when given
        // Whether a notation's box meets the box of one of the other axis's notations.
        bool meetsOtherAxis(const QRect &box) const;
        void record(const QRect &box);
    };

private:
    // Values this far outside the range are still extrapolated instead of clamped.
    static constexpr double scaleOvershoot = 0.101;
    // valueToScreen for a logarithmic scale and for values outside the range or undefined.
    KwVector valueToScreenElsewhere(double v) const;

    // The scale from the range texts: break, zero, steps, decades, alignment, arrow
    // room, logarithmic bounds, zero tick. laidOut: called from layout, not setUp.
    // low and high: the range rounded out to whole minor steps (the read range on a
    // logarithmic scale). painter only measures the titles of a layout.
    void computeScale(QPainter *painter, bool laidOut, double &low, double &high);
    void readRange(bool &degreeMarker);
    void chooseDecades();
    void measureNotations(QPainter *painter);
    int measureBand(QPainter *painter, const KwOptionAxis5 *options, KwVector start, KwVector end);
    void drawLogarithmicScale(QPainter *painter, NotationPass &pass, const KwVector &tm,
                              const KwVector &tp, bool noNotations) const;
    QString titleText(bool end) const;
    double axisCoordinate(const KwVector &v) const { return options.vertical ? v.y : v.x; }

protected:
    // A notation of a linear scale: tick index k (the value is k major steps), where it
    // stands and its text.
    struct Notation
    {
        int k;
        KwVector at;
        QString text;
        bool before;
    };
    // Lays a notation out in the pass's engine: its box, the x it is drawn at and the
    // gap it keeps to its neighbours.
    QRect placeNotation(QPainter *painter, NotationPass &pass, const KwVector &at,
                        const QString &text, bool before, int *x, int *gap) const;
    // Draws one notation unless it would touch the one drawn before it in this pass:
    // crowded labels thin out instead of running together.
    void drawNotation(QPainter *painter, NotationPass &pass, const KwVector &at,
                      const QString &text, bool before) const;
    // Draws the notations whose tick index is a multiple of the smallest step at which
    // no two drawn ones touch.
    void drawEveryNthNotation(QPainter *painter, NotationPass &pass,
                              const QVector<Notation> &notations) const;
    // Whether a tick or grid line at v lies outside the aligned range (tolerance for grid
    // lines).
    bool outsideFractions(double v, double tolerance) const;
    // Unit offset from a tick to its notation, on the side the notation alignment expects.
    KwVector notationDirection() const;
    void writeAxisRegions(KwHitRegionSet *regions) const;
    void takeOptions(const KwOptionAxis5 *source);
    // The pixel measures: pip, arrow, gaps, break type and the zero notation switch.
    void readPixelMeasures();
    void prepareScaleOptions();
    // The scale notation with its clock-time form and degree marker, as drawn.
    QString notationText(const QString &runningText, double value) const;
    void drawArrows(QPainter *painter, const KwPen &linePen) const;
    // The two halves of a major tick, pip long along and against tickNormal; TickStyle
    // 1 drops the one against it, 2 the one along it.
    void tickVectors(KwVector &tm, KwVector &tp) const;
};
