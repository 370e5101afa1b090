#pragma once

#include "figures/family/kwfamilyfigure.h"
#include "figures/instruments/kweditdatagriddot.h"
#include "figures/lines/kwfignorotaterectbase.h"

#include <QtCore/QLine>
#include <QtCore/QPointF>
#include <QtCore/QVector>

#include <array>
#include <memory>

struct KwPaperDotBatch;

// A grid paper's frame in ordered form: left, top, right, bottom, origin (bottom-left;
// the centre for polar paper).
struct KwGridFrame
{
    double left = 0, top = 0, right = 0, bottom = 0;
    KwVector origin;
    bool valid = false;
};

// What one drawing of a grid paper paints, in widget units: the dot centres and the lines
// with the pen index (0 x major, 1 x minor, 2 y major, 3 y minor) they are drawn with, and
// the circles (centre, radius, pen index). Only parts of at least the asked spacing are
// made, so there is never more than one primitive per pixel.
struct KwGridRuling
{
    QVector<QPointF> dots;
    QVector<QPointF> smallDots;
    QVector<QLine> lines[4];
    struct Circle
    {
        QPointF centre;
        int radius;
        int pen;
    };
    QVector<Circle> circles;
};

// Grid and dot paper (type 60): square, triangular, polar or hexagonal ruling filling an
// axis-parallel frame, drawn as lines or dots at the major and minor spacings of its
// style record. Its lattice points are snapping targets (kind 33), stored as offsets
// from the paper's origin, so attached points follow the paper.
class KwFigGridDot : public KwFamilyFigure<KwFigGridDot, KwEditDataGridDot, KwFigNoRotateRectBase>
{
    Q_OBJECT

public:
    // The dialog lives with the drawing window, which names it here at start-up; true
    // when the user accepted, the record then holding the new values.
    using PropertiesDialog = bool (*)(QWidget *parent, KwEditDataGridDot *record);
    static void setPropertiesDialog(PropertiesDialog dialog);

    KwFigGridDot();
    ~KwFigGridDot() override;

    using KwFigNoRotateRectBase::assign;
    virtual void assign(const KwFigGridDot &other);

    // The frame in ordered form (KwGridFrame), page units when onPage, else widget
    // units; frame() without an argument is the rectangle's.
    using Frame = KwGridFrame;
    using KwFigNoRotateRectBase::frame;
    Frame frame(bool onPage) const;
    // The major and minor spacings in hundredths of a millimetre; a spacing that is not
    // a positive finite length is 0.
    double majorSpacing() const;
    double minorSpacing() const;

    // What one drawing paints (KwGridRuling), of the parts of at least minPixels spacing.
    using Ruling = KwGridRuling;
    Ruling ruling(double minPixels) const;
    // The lattice point nearest to p (page units) as an offset from the origin; false
    // where the paper has no lattice there (a kind outside 0..4, a spacing of 0).
    bool snapOffset(const KwVector &p, KwVector &offset) const;

    bool hasPlotArea() const override { return true; }
    // "Dots / Grid Properties"; returns 0.
    int editProperties(QWidget *parent, KwFigurePage *page, KwUndoStack *undoStack, int mode,
                       bool preview) override;
    bool hasPropertiesDialog() const override { return true; }
    // The common style part; the four pens too from another paper.
    void copyStyleFrom(const KwFigure *other) override;
    // The paper offers only its lattice point nearest the pointer, and no frame points.
    void collectPointsOnFigure(const KwVector &p, GADAttractedPointArray &points,
                               int complexity) override;
    void collectSpecialPoints(GADAttractedPointArray &points, int complexity) override;
    // The origin (polar: the centre) plus the stored offset.
    KwVector pointAtParameter(KwParameter parameter) const override;
    QString shortTemplate() const override;
    QString infoTemplate() const override;
    // The frame, then what the page's paint draws at the page's device scale.
    void UpdateGeometryInfo() override;
    // Whether what the page's paint draws is made for the paper as it stands and the
    // page's device scale.
    bool isPaintPrepared() const;
    void pageDeviceChanged() override;
    void setDrawMode(int mode) override;
    void drawFill(QPainter *painter, const KwPen &pen, const QBrush &brush) const override;
    void drawLine(QPainter *painter, const KwPen &pen, const QBrush &brush,
                  const KwFigurePage *page) const override;

private:
    // What the page's paint draws (the ruling, the dots' stamps and their placements),
    // made from the record, the frame, the scale and the page's device scale whenever one
    // of them changes. A paint for another device, pen or hints makes its own and keeps
    // nothing.
    struct PaintCache;
    std::unique_ptr<PaintCache> m_paintCache;
    std::array<double, 15> rulingKey(double minPixels) const;
    void preparePaint();
    void drawDots(QPainter *painter, const QVector<QPointF> &dots, const KwPaperDotBatch *prepared,
                  const KwPen &pen, const QBrush &brush, double size) const;
};
