#pragma once

#include "figures/family/kwfamilyfigure.h"
#include "figures/gad/gadpoint.h"

class QImage;
class QPainter;
class QTransform;

// A click region (type 53): a seed point that, whenever the page paints its fill mask
// (KwFigurePage::fillMask, the page's raster pass), flood-fills the closed area around it
// in the fill's colour and pattern. Only the seed and the fill are stored; an area open to
// the picture's border is left unfilled. It offers nothing to snapping and is hit only on
// its handle. Its style record is the plain KwEditData, owned by the family base, which
// also makes the undo record, KwUndoEdit<KwFigClickRegion>.
class KwFigClickRegion : public KwFamilyFigure<KwFigClickRegion, KwEditData>
{
    Q_OBJECT

public:
    KwFigClickRegion();
    ~KwFigClickRegion() override;

    // The KwFigure part (control point, style record): what undo restores.
    void assign(const KwFigClickRegion &other);

    bool isClickRegion() const override { return true; }
    // On the page's fill mask: fillPicture on it, with the painter's transform. Nothing on
    // any other paint.
    void drawLine(QPainter *painter, const KwPen &pen, const QBrush &brush,
                  const KwFigurePage *page) const override;
    // Fills the picture at the seed, which the device transform places in it, in the
    // region's fill; true when it filled an area (false where the area reaches the
    // picture's border or already has the colour).
    bool fillPicture(QImage &picture, const QTransform &device) const;
    // A cross at the seed: white over a dark solid fill, black otherwise, both at alpha
    // 150, the arms "CPSize" / zoom long. Nothing while the figure is inactive.
    void drawMarkers(QPainter *painter, double zoom) const;
    void setCreationPoint(GADAttractedPoint *point) override;
    // One click makes the region.
    bool creationClick() override;
    void UpdateGeometryInfo() override;
    // On the seed's handle only, never inside the filled area.
    bool Near(const KwVector &p, double tolerance) const override;
    GADBase *newGeometryCopy() const override;
    QRect extent(int mode) const override;
    int editProperties(QWidget *parent, KwFigurePage *page, KwUndoStack *undoStack, int mode,
                       bool preview) override;
    bool hasPropertiesDialog() const override { return true; }
    bool controlPointsUnlocked() const override { return false; }
    bool allowsFreeTransform() const override { return false; }
    int oppositeIndex(int) const override { return 0; }
    QString shortTemplate() const override;
    QString infoTemplate() const override;

    // A click region offers no points, shapes or guides to snapping.
    void collectPointsOnFigure(const KwVector &, GADAttractedPointArray &, int) override {}
    void collectSpecialPoints(GADAttractedPointArray &, int) override {}
    void collectPairCandidates(KwFigure *, GADCandidateList &, int) override {}
    void collectRelativePoints(const KwVector &, GADAttractedPointArray &, KwFigure *, int) override {}
    void collectPairPoints(KwFigure *, GADAttractedPointArray &, int) override {}
    void collectRelativeCandidates(const KwVector &, GADCandidateList &, KwFigure *, int) override {}
    void collectShapeCandidate(GADCandidateList &, int) override {}

private:
    GADPoint m_Point;
};

void registerClickRegionFigures();
