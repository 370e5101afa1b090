#pragma once

#include "figures/family/kwfamilyfigure.h"
#include "figures/gad/gadpoint.h"

class QPainter;

// A click region (type 53): a seed point that, whenever the page is painted into a
// picture (draw mode 3, the page's raster pass), flood-fills the closed area around it in
// the fill's colour and pattern. Only the seed and the fill are stored; an area open to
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
    // In draw mode 3: the fill of the target picture at the seed, which the painter's
    // transform places in the picture. Nothing in the other modes.
    void drawLine(QPainter *painter, const KwPen &pen, const QBrush &brush,
                  const KwFigurePage *page) const override;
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

    // Whether the last raster pass filled the area.
    bool lastFillSucceeded() const { return m_Filled; }

    GADPoint m_Point;

private:
    // What the last raster pass found in the target image it coloured: a report of that
    // pass for its caller, which nothing the figure draws or saves depends on.
    mutable bool m_Filled = false;
};

void registerClickRegionFigures();
