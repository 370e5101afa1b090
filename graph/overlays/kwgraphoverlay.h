#pragma once

#include "foundation/record/kwfilebase.h"
#include "foundation/geometry/kwvector.h"
#include "graph/overlays/kwmousepoint.h"

#include <QtCore/QObject>
#include <QtCore/QRect>
#include <QtCore/QString>

class KwConstantSet;
class KwGraphOverlayList;
class KwGraphScene;
class KwPlane5;
class KwSpace3D;
class QPainter;

// An object drawn over a function graph: arc length, tangent, ruler, integral, marked
// point or table of values. The graph keeps one list per kind (KwGraphOverlayList).
// The kinds implement the record exchange and what they draw, compute and grab; the
// base answers "nothing" for each of those.
class KwGraphOverlay : public QObject, public KwFileBase
{
    Q_OBJECT

public:
    KwGraphOverlay();
    ~KwGraphOverlay() override;

    void exchangeValues(KwRecord &record, int mode) override;
    // Forgets the function record.
    virtual void detach();
    // Whether the overlay is complete: by default, whether it names a function record.
    virtual bool isDefined() const;
    virtual void resetScale();
    // Whether an expression text of the overlay uses the constant; an empty name asks
    // for any of a, b, c, d and m.
    virtual bool usesConstant(const QString &name) const;
    // Paints nothing while computed is false. preview: the overlay being created;
    // ghost: the graph's faint drawing.
    virtual void draw(QPainter *painter, const KwPlane5 *plane, KwConstantSet *constants, double scale,
                      bool preview, bool ghost) const;
    // Geometry and texts from the function record m_f1 and the constants.
    virtual void recompute(KwGraphScene *graph, KwConstantSet *constants);
    // Whether the pointer grabs the overlay. The overlay stays as it is: a kind may move
    // the pointer to the grabbed point and give it what its next dragTo needs.
    virtual bool hitTest(KwMousePoint &point, const KwPlane5 *plane) const;
    virtual bool selectInRect(const QRect &rect);
    virtual void dragTo(KwMousePoint press, KwMousePoint current, double viewScale);
    // Keyboard nudges in graph units.
    virtual void moveBy(double dx, double dy, double dz);
    // The overlay's own point for the x of p.
    virtual KwVector pointAt(KwVector p) const;
    virtual void reset();

    // Copies the base fields an overlay's assign copies: m_f1, computed and rect (not the
    // key: a copy is another overlay).
    void assignBase(const KwGraphOverlay &other);

    int m_f1 = -1;
    bool computed = false;
    bool selected = false;
    QRect rect;
    double scale = 1.0;
    KwSpace3D *space = nullptr;
    // The list that owns the overlay, set when a list takes it; undo records of edits
    // reach the list through it.
    KwGraphOverlayList *owner = nullptr;
    // Who the overlay is, whatever its index: labels and points hung on it find it by
    // this (their texts keep it beside the index). Drawn at random when the overlay is
    // made, so a key kept in a text from another session names no overlay here; not
    // stored with the overlay, and given on to the copies of a whole list
    // (KwGraphOverlayList::assignFrom).
    int key;
};
