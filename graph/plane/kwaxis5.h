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
    // Moves the laid-out line (its outer and scale ends) by offset.
    void shiftLine(const KwVector &offset);

    // Position of v along the scale, 0..1; emptyValue when v has no position.
    double valueToFraction(double v) const;
    // Screen point of v; (emptyValue, emptyValue) when v has no position. Valid after layout.
    // A linear scale maps the values in its range here, inline: the curves map thousands.
    KwVector valueToScreen(double v) const
    {
        if (!m_logScale && m_scaleMaximum != m_scaleMinimum && v >= m_scaleMinimum - scaleOvershoot
            && v <= m_scaleMaximum + scaleOvershoot)
            return m_scaleStart + (m_scaleEnd - m_scaleStart) * ((v - m_scaleMinimum) / (m_scaleMaximum - m_scaleMinimum));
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

    const KwVector &gridLowOffset() const { return m_gridLowOffset; }
    const KwVector &gridHighOffset() const { return m_gridHighOffset; }
    double gridLowValue() const { return m_gridLowValue; }
    double gridHighValue() const { return m_gridHighValue; }
    int firstMinorIndex() const { return m_firstMinorIndex; }
    int lastMinorIndex() const { return m_lastMinorIndex; }
    const KwOptionAxis5 &options() const { return m_options; }
    void setOptions(const KwOptionAxis5 &options) { m_options = options; }
    double logLowPos() const { return m_logLowPos; }
    double logHighPos() const { return m_logHighPos; }
    double logLowNeg() const { return m_logLowNeg; }
    double logHighNeg() const { return m_logHighNeg; }
    int topDecadePos() const { return m_topDecadePos; }
    int bottomDecadePos() const { return m_bottomDecadePos; }
    int topDecadeNeg() const { return m_topDecadeNeg; }
    int bottomDecadeNeg() const { return m_bottomDecadeNeg; }
    // before zero was forced into the range
    double unforcedMinimum() const { return m_unforcedMinimum; }
    bool isLogScale() const { return m_logScale; }
    double readMinimum() const { return m_readMinimum; }
    double readMaximum() const { return m_readMaximum; }
    bool showZeroNotation() const { return m_showZeroNotation; }
    void setShowZeroNotation(bool showZeroNotation) { m_showZeroNotation = showZeroNotation; }
    bool zeroTickAllowed() const { return m_zeroTickAllowed; }
    bool zeroNotationBefore() const { return m_zeroNotationBefore; }
    void setZeroNotationBefore(bool zeroNotationBefore)
    {
        m_zeroNotationBefore = zeroNotationBefore;
    }
    int breakType() const { return m_breakType; }
    void setBreakType(int breakType) { m_breakType = breakType; }
    const QString &majorText() const { return m_majorText; }
    const QString &minorText() const { return m_minorText; }
    // range texts without the degree marker
    const QString &maximumText() const { return m_maximumText; }
    const QString &minimumText() const { return m_minimumText; }
    double minorStepValue() const { return m_minorStepValue; }
    void setMinorStepValue(double minorStepValue) { m_minorStepValue = minorStepValue; }
    // the plotted range, arrow room included
    double scaleMinimum() const { return m_scaleMinimum; }
    double scaleMaximum() const { return m_scaleMaximum; }
    // rounded out to whole minor steps
    double alignedMinimum() const { return m_alignedMinimum; }
    double alignedMaximum() const { return m_alignedMaximum; }
    const KwVector &outerStart() const { return m_outerStart; }
    const KwVector &outerEnd() const { return m_outerEnd; }
    // screen points of scaleMinimum and scaleMaximum
    const KwVector &scaleStart() const { return m_scaleStart; }
    const KwVector &scaleEnd() const { return m_scaleEnd; }
    const KwVector &breakPoint() const { return m_breakPoint; }
    void setBreakPoint(const KwVector &breakPoint) { m_breakPoint = breakPoint; }
    bool isBroken() const { return m_broken; }
    const QSize &endTitleSize() const { return m_endTitleSize; }
    const QSize &midTitleSize() const { return m_midTitleSize; }
    int midTitleDistance() const { return m_midTitleDistance; }
    const QRect &midTitleRect() const { return m_midTitleRect; }
    const KwVector &direction() const { return m_direction; }
    void setDirection(const KwVector &direction) { m_direction = direction; }
    const KwVector &normal() const { return m_normal; }
    void setNormal(const KwVector &normal) { m_normal = normal; }
    const KwVector &tickNormal() const { return m_tickNormal; }
    void setTickNormal(const KwVector &tickNormal) { m_tickNormal = tickNormal; }
    double lowFraction() const { return m_lowFraction; }
    double highFraction() const { return m_highFraction; }
    // 0 multiples of pi, 1 degrees, 2 decimal
    int stepKind() const { return m_stepKind; }
    const QSize &notationSize() const { return m_notationSize; }
    int pipLength() const { return m_pipLength; }
    int arrowLength() const { return m_arrowLength; }
    int arrowRatio() const { return m_arrowRatio; }
    void setArrowRatio(int arrowRatio) { m_arrowRatio = arrowRatio; }
    int standardGap() const { return m_standardGap; }
    void setStandardGap(int standardGap) { m_standardGap = standardGap; }
    int scaleGap() const { return m_scaleGap; }
    void setScaleGap(int scaleGap) { m_scaleGap = scaleGap; }
    int bandDepth() const { return m_bandDepth; }
    int maxNotationWidth() const { return m_maxNotationWidth; }
    int minNotationWidth() const { return m_minNotationWidth; }
    const KwAxisEngine &titleEngine() const { return m_titleEngine; }
    const KwEOptions &endTitleOptions() const { return m_endTitleOptions; }
    const KwEOptions &midTitleOptions() const { return m_midTitleOptions; }
    const KwAxisEngine &scaleEngine() const { return m_scaleEngine; }
    // from the scale font and size factor: layout, setSizeFactor
    const KwEOptions &scaleOptions() const { return m_scaleOptions; }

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
    double axisCoordinate(const KwVector &v) const { return m_options.isVertical() ? v.y : v.x; }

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

    KwVector m_gridLowOffset;
    KwVector m_gridHighOffset;
    double m_gridLowValue = 0.0;
    double m_gridHighValue = 0.0;
    int m_firstMinorIndex = 0;
    int m_lastMinorIndex = 0;
    KwOptionAxis5 m_options;
    double m_logLowPos = 1.0;
    double m_logHighPos = 1.0;
    double m_logLowNeg = 1.0;
    double m_logHighNeg = 1.0;
    int m_topDecadePos = -1;
    int m_bottomDecadePos = -1;
    int m_topDecadeNeg = -1;
    int m_bottomDecadeNeg = -1;
    double m_unforcedMinimum = 0.0;
    bool m_logScale = false;
    double m_readMinimum = 0.0;
    double m_readMaximum = 0.0;
    bool m_showZeroNotation = false;
    bool m_zeroTickAllowed = false;
    bool m_zeroNotationBefore = false;
    int m_breakType = 0;
    QString m_majorText;
    QString m_minorText;
    QString m_maximumText;
    QString m_minimumText;
    double m_minorStepValue = 0.0;
    double m_scaleMinimum = 0.0;
    double m_scaleMaximum = 0.0;
    double m_alignedMinimum = 0.0;
    double m_alignedMaximum = 0.0;
    KwVector m_outerStart;
    KwVector m_outerEnd;
    KwVector m_scaleStart;
    KwVector m_scaleEnd;
    KwVector m_breakPoint;
    bool m_broken = false;
    QSize m_endTitleSize;
    QSize m_midTitleSize;
    int m_midTitleDistance = 0;
    QRect m_midTitleRect;
    KwVector m_direction;
    KwVector m_normal;
    KwVector m_tickNormal;
    double m_lowFraction = 0.0;
    double m_highFraction = 0.0;
    int m_stepKind = 2;
    QSize m_notationSize;
    int m_pipLength = 0;
    int m_arrowLength = 0;
    int m_arrowRatio = 0;
    int m_standardGap = 0;
    int m_scaleGap = 0;
    int m_bandDepth = 0;
    int m_maxNotationWidth = 0;
    int m_minNotationWidth = 0;
    KwAxisEngine m_titleEngine;
    KwEOptions m_endTitleOptions;
    KwEOptions m_midTitleOptions;
    KwAxisEngine m_scaleEngine;
    KwEOptions m_scaleOptions;
};
