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

    int f1() const { return m_f1; }
    void setF1(int value) { m_f1 = value; }
    bool isComputed() const { return m_computed; }
    void setComputed(bool value) { m_computed = value; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool value) { m_selected = value; }
    const QRect &rect() const { return m_rect; }
    void setRect(const QRect &value) { m_rect = value; }
    double scale() const { return m_scale; }
    void setScale(double value) { m_scale = value; }
    KwSpace3D *space() const { return m_space; }
    void setSpace(KwSpace3D *value) { m_space = value; }
    // The list that owns the overlay, set when a list takes it; undo records of edits
    // reach the list through it.
    KwGraphOverlayList *owner() const { return m_owner; }
    void setOwner(KwGraphOverlayList *value) { m_owner = value; }
    // Who the overlay is, whatever its index: labels and points hung on it find it by
    // this (their texts keep it beside the index). Drawn at random when the overlay is
    // made, so a key kept in a text from another session names no overlay here; not
    // stored with the overlay, and given on to the copies of a whole list
    // (KwGraphOverlayList::assignFrom).
    int key() const { return m_key; }
    void setKey(int value) { m_key = value; }

protected:
    int m_f1 = -1;
    bool m_computed = false;
    bool m_selected = false;
    QRect m_rect;
    double m_scale = 1.0;
    KwSpace3D *m_space = nullptr;
    KwGraphOverlayList *m_owner = nullptr;
    int m_key;
};
