#pragma once

#include "figures/family/kwfamilyfigure.h"
#include "figures/lines/kwfigrectbase.h"
#include "figures/pictures/kweditdatabitmap.h"

// A picture (type 21): an image stretched into an axis-parallel frame dragged out on the
// page. Corner 0 is where the drag began and corner 2 where it ended; the corners are
// never reordered, so a frame dragged leftwards or upwards shows the image mirrored. It
// moves with a rotation but never turns, and offers nothing to snapping.
class KwFigBitmap : public KwFamilyFigure<KwFigBitmap, KwEditDataBitmap, KwFigRectBase>
{
    Q_OBJECT

public:
    KwFigBitmap();

    using KwFigRectBase::assign;
    virtual void assign(const KwFigBitmap &other);
    int variableCount() const { return 4; }

    // The open-file dialog; the picture is kept only when the chosen file loads.
    bool finishCreationStep(QWidget *parent, int step) override;
    // Mode 0 the image (or the "File Load Failed" box), mode 1 a dotted outline, other
    // modes nothing.
    void drawLine(QPainter *painter, const KwPen &pen, const QBrush &brush,
                  const KwFigurePage *page) const override;
    // The frame's centre turns about the pivot; the frame keeps its size and stays upright.
    void rotateControlPoints(double angle, KwVector pivot, double step, bool snap) override;
    // Anywhere inside the four corners.
    bool Near(const KwVector &p, double tolerance) const override;
    // No automatic marks on a picture.
    bool allowsFreeTransform() const override { return false; }
    bool controlPointsUnlocked() const override { return false; }
    QString shortTemplate() const override;
    QString infoTemplate() const override;

    // A picture offers no points, shapes or guides to snapping.
    void collectPointsOnFigure(const KwVector &p, GADAttractedPointArray &points,
                               int complexity) override;
    void collectSpecialPoints(GADAttractedPointArray &points, int complexity) override;
    void collectPairCandidates(KwFigure *other, GADCandidateList &candidates,
                               int complexity) override;
    void collectRelativePoints(const KwVector &p, GADAttractedPointArray &points,
                               KwFigure *edited, int complexity) override;
    void collectRelativeCandidates(const KwVector &p, GADCandidateList &candidates,
                                   KwFigure *edited, int complexity) override;
    void collectShapeCandidate(GADCandidateList &candidates, int shapeNumber) override;

    // The frame in widget units as drawn: corner 0 top left, corner 2 bottom right,
    // before the mirrored sides are put right.
    QRect drawnRect() const;

};

void registerPictureFigures();
