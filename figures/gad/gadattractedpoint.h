#pragma once

#include "figures/gad/gaddependency.h"

#include "foundation/geometry/kwvector.h"

#include <QtCore/QPointF>
#include <QtCore/QString>
#include <QtCore/QVector>

#include <memory>

class GADBase;
class KwFigure;
class QPainter;
class QPoint;

// A candidate or chosen snap position with everything needed to explain it (name),
// rank it (weight), draw its guide and attach a control point to where it came from
// (dependency). A plain value: copies copy every field; the figure and shape pointers
// are borrowed and valid only until the drawing's figures or snap structures change,
// unless keepShapes made the shapes the point's own.
class GADAttractedPoint
{
public:
    GADAttractedPoint() = default;
    explicit GADAttractedPoint(const KwVector &position) : m_snapPosition(position) {}
    explicit GADAttractedPoint(const QPoint &position);
    GADAttractedPoint(const GADAttractedPoint &) = default;
    GADAttractedPoint &operator=(const GADAttractedPoint &) = default;
    virtual ~GADAttractedPoint();

    // Why the point attracts: the figures it depends on in the attracted colour, the
    // construction lines of its kind and the marker (see the kinds table in
    // kwaoptionarray.h). scale divides every position; zoom sizes pens and the marker.
    // Highlighting paints figures, so this is defined with the figure framework
    // (gadattractedpoint_guide.cpp). Always true.
    virtual bool drawGuide(QPainter *painter, double scale, double zoom) const;
    // weight² / (squared distance from p + 0.05): the one ranking rule of the search.
    virtual double attraction(const KwVector &p) const;
    // Snap marker at q (drawing units): a half-transparent disc of the attracted colour.
    virtual void drawMarkerAt(QPainter *painter, double scale, double zoom, const KwVector &q) const;
    virtual void drawMarker(QPainter *painter, double scale, double zoom) const;

    // Makes shape1 and shape2 point at copies of their shapes that this point and its
    // copies share, so that the point may be kept (and its guide drawn) after the
    // candidate lists the shapes came from are rebuilt or refilled.
    void keepShapes();

    QPointF position() const { return m_snapPosition.toQPointF(); }
    // Takes name and weight (the kind's code) from the attraction kinds table; the kind
    // number itself is left to the caller, since some producers leave it 0.
    void copyKindEntry(int kindNumber);
    // The point as the user reads it: the graph's own coordinates for points on graphs,
    // otherwise the page position in the length unit of the "Measurement" settings.
    KwVector toDisplayUnits() const;

    const QString &name() const { return m_name; }
    void setName(const QString &value) { m_name = value; }
    int weight() const { return m_weight; }
    void setWeight(int value) { m_weight = value; }
    KwFigure *figure1() const { return m_figure1; }
    void setFigure1(KwFigure *value) { m_figure1 = value; }
    KwFigure *figure2() const { return m_figure2; }
    void setFigure2(KwFigure *value) { m_figure2 = value; }
    KwFigure *editedFigure() const { return m_editedFigure; }
    void setEditedFigure(KwFigure *value) { m_editedFigure = value; }
    int kind() const { return m_kind; }
    void setKind(int value) { m_kind = value; }
    const GADDependency &dependency() const { return m_dependency; }
    void setDependency(const GADDependency &value) { m_dependency = value; }
    // The dependency as a point's maker fills it in place.
    GADDependency &editDependency() { return m_dependency; }
    const GADBase *shape1() const { return m_shape1; }
    void setShape1(const GADBase *value) { m_shape1 = value; }
    const GADBase *shape2() const { return m_shape2; }
    void setShape2(const GADBase *value) { m_shape2 = value; }
    const KwVector &snapPosition() const { return m_snapPosition; }
    void setSnapPosition(const KwVector &value) { m_snapPosition = value; }
    const KwVector &rawPosition() const { return m_rawPosition; }
    void setRawPosition(const KwVector &value) { m_rawPosition = value; }
    const KwVector &gridPosition() const { return m_gridPosition; }
    void setGridPosition(const KwVector &value) { m_gridPosition = value; }
    const KwVector &valueCoordinates() const { return m_valueCoordinates; }
    void setValueCoordinates(const KwVector &value) { m_valueCoordinates = value; }
    // Offset from snapPosition to where the label of an automatic marked point goes.
    const KwVector &referencePoint() const { return m_referencePoint; }
    void setReferencePoint(const KwVector &value) { m_referencePoint = value; }
    bool hasValueCoordinates() const { return m_hasValueCoordinates; }
    void setHasValueCoordinates(bool value) { m_hasValueCoordinates = value; }

private:
    QString m_name;
    int m_weight = 0;
    KwFigure *m_figure1 = nullptr;
    KwFigure *m_figure2 = nullptr;
    KwFigure *m_editedFigure = nullptr;
    int m_kind = 0;
    GADDependency m_dependency;
    const GADBase *m_shape1 = nullptr;
    const GADBase *m_shape2 = nullptr;
    KwVector m_snapPosition;
    KwVector m_rawPosition;
    KwVector m_gridPosition;
    KwVector m_valueCoordinates;
    // Offset from m_snapPosition to where the label of an automatic marked point goes.
    KwVector m_referencePoint = KwVector(250, -250);
    bool m_hasValueCoordinates = false;
    std::shared_ptr<const GADBase> m_keptShape1;
    std::shared_ptr<const GADBase> m_keptShape2;
};

using GADAttractedPointArray = QVector<GADAttractedPoint>;

// Walks points in order and takes each one whose attraction at p is strictly above
// bestScore, skipping points whose figure1 is excludedFigure; the last one taken is
// copied into best and bestScore is raised. Callers chain several arrays through one
// running score starting at 0, so earlier arrays win ties and weight 0 never wins.
// Returns whether anything was taken.
bool pickBestAttractedPoint(const GADAttractedPointArray &points, const KwVector &p,
                            GADAttractedPoint &best, double &bestScore,
                            const KwFigure *excludedFigure = nullptr);
