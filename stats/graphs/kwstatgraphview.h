#pragma once

#include "graph/functions/kwfunctionsegment.h"

#include "foundation/geometry/kwvector.h"

#include <QtCore/QMetaObject>
#include <QtCore/QPointF>
#include <QtCore/QRect>

#include <memory>

class KwHitRegionSet;
class KwSGraphPreparation;
class KwStatData3;
class KwStatGraphBase;
class KwStatGraphPicture;
class QPainter;

// What the graph needs of an annotation that it anchors to one of its points; the
// drawing's annotation implements it.
class KwStatAnnotation
{
public:
    virtual ~KwStatAnnotation();
    // Empties the text (and the replacement list when asked).
    virtual void clear(bool withReplacements) = 0;
    // The record text of the point the annotation stays attached to.
    virtual void setPointText(const QString &text) = 0;
    virtual void addReplacement(const QString &code, const QString &text) = 0;
    virtual void setPlainText(const QString &text) = 0;
    virtual void setAnchorKind(int kind, int index) = 0;
    virtual void setAnchor(const KwVector &graphPosition, const QPointF &screen, int anchorType,
                           bool moveWithPoint) = 0;
    // Decimals of the annotation's number format.
    virtual int decimals() const { return 2; }
};

// The drawing of a statistics graph without a widget: the kind of its first complete
// data set, what was prepared of the data after its last change and the kept picture of
// the last drawing. It reads the data set and its options and writes neither. The kind
// is chosen when the data or its options change (setData, prepare, the data's refreshed
// signal), never while painting; the kept picture is a pixel cache of the last drawing,
// keyed by the digest of the data and the painter. The statistics figure paints its page
// through one, the editor's graph widget through its own.
class KwStatGraphView
{
public:
    KwStatGraphView();
    ~KwStatGraphView();
    KwStatGraphView(const KwStatGraphView &) = delete;
    KwStatGraphView &operator=(const KwStatGraphView &) = delete;

    // The data set drawn (not owned; null draws nothing); the preparation and the kind
    // follow its refreshed signal. A view that prepared before prepares for the new data
    // at once; a new one chooses its kind at its first prepare.
    void setData(KwStatData3 *data);
    KwStatData3 *data() const { return m_data; }

    // Re-detects the column types, marks the options changed and brings the data's
    // statistics and the preparation up to date, then prepares (on the data's refreshed).
    void refreshData();
    // Chooses the kind for the data as it stands (made anew when the graph type changed)
    // and records on the data what the kind decides of it before a drawing (whether it
    // shows a category axis). Run after the data or its options changed and before they
    // are drawn.
    void prepare();
    // Whether prepare ran since the view was made.
    bool isPrepared() const { return m_prepared; }
    // What was computed of the data after its last change: the drawing reads it and
    // computes nothing more.
    const KwSGraphPreparation &preparation() const { return *m_preparation; }

    // Lays the graph out into rect (graph units) on the painter's device as draw would
    // paint it, onto a device that keeps no ink: title, legend and axes find their places,
    // the points of interest and toWorld follow this layout, the click regions (regions)
    // are those of this layout and of every mark a drawing on that painter shows, and
    // nothing reaches the painter. Data whose graph type changed past prepare is
    // prepared first.
    void layOut(QPainter *painter, const QRect &rect, bool unscaleFonts);
    // The click regions of the last layOut: the title, the legend, the plane's fixed
    // rectangles and every data mark, as a drawing on the painter laid out for shows
    // them; empty until the kind prepare chose is laid out.
    const KwHitRegionSet &regions() const { return *m_regions; }
    // Whether the kind prepare chose was laid out (layOut) for a drawing into rect on this
    // painter: the same device resolution and pixel ratio, painter font and unscaleFonts,
    // over the data as it stands.
    // draw paints the kept kind only then; any other drawing (a print, an export at
    // another resolution) is laid out and painted by a kind made for it alone, so the
    // points of interest, toWorld, the annotations and the regions stay in the layout
    // laid out here.
    bool isLaidOutFor(const QPainter *painter, const QRect &rect, bool unscaleFonts) const;
    // Whether the kept kind was laid out over the data as it stands now (for some area and
    // painter): a layout for another frame needs no prepare first.
    bool isLaidOutForData() const;
    // Paints the graph of the data into rect (graph units) with the kind prepare chose.
    // It records no click regions: those of a drawing laid out for are the layout's.
    void draw(QPainter *painter, const QRect &rect, bool unscaleFonts) const;
    // How often draw made a kind for its drawing alone (not laid out for its painter, or
    // data whose type changed past prepare).
    int kindsMade() const { return m_kindsMade; }
    // How often layOut laid the kept kind out.
    int layoutsMade() const { return m_layoutsMade; }
    // How often the options were digested for the keys of the layout and the picture: once
    // after each change of them, not at each layout or drawing.
    int optionsDigests() const { return m_optionsDigests; }

    // The kind prepare chose (null for a type without one) and its graph type.
    KwStatGraphBase *kind() const { return m_kind.get(); }
    int kindType() const { return m_kindType; }

    // In the layout of the last layOut: where a point of interest lies now, the graph units
    // under a point, and an annotation anchored at the plane's grid point nearest to it
    // (true in every case).
    KwPointOfInterest pointOfInterest(const KwPointOfInterest &point) const;
    KwVector toWorld(const QPointF &point) const;
    bool attachAnnotation(KwStatAnnotation *annotation, const QPointF &point) const;

private:
    void followData();
    // KwStatGraphPicture::dataKey of the data as it stands, the options' part kept from one
    // change of the options to the next (their revision, or a prepare).
    quint64 currentDataKey() const;
    // What a layout depends on of the painter, the area and the font choice.
    static quint64 layoutKey(const QPainter *painter, const QRect &area, bool unscaleFonts);
    bool isLaidOutFor(const QPainter *painter, const QRect &area, bool unscaleFonts, quint64 dataKey) const;
    // The same three with the data's digest (KwStatGraphPicture::dataKey) made once,
    // under the caller's selection snapshot, for an area already normalized.
    void layOut(QPainter *painter, const QRect &area, bool unscaleFonts, quint64 dataKey);
    void draw(QPainter *painter, const QRect &area, bool unscaleFonts, quint64 dataKey) const;

    KwStatData3 *m_data = nullptr;
    int m_kindType = 0;
    bool m_prepared = false;
    std::unique_ptr<KwStatGraphBase> m_kind;
    std::unique_ptr<KwSGraphPreparation> m_preparation;
    std::unique_ptr<KwStatGraphPicture> m_picture;
    // The click regions of the last layOut.
    std::unique_ptr<KwHitRegionSet> m_regions;
    // layoutKey of the kept kind's layout; 0 before the first layOut and after a new kind.
    quint64 m_laidOutFor = 0;
    // KwStatGraphPicture::dataKey of the data the kept kind was laid out over.
    quint64 m_laidOutData = 0;
    int m_layoutsMade = 0;
    // The digest of the options (KwStatGraphPicture::optionsKey) at their revision, a cache
    // of what serialising them gives.
    mutable quint64 m_optionsKey = 0;
    mutable quint64 m_optionsRevision = 0;
    mutable bool m_optionsKeyKept = false;
    mutable int m_optionsDigests = 0;
    // Counts the drawings by a kind of their own; no layout state.
    mutable int m_kindsMade = 0;
    // Whether the kept picture holds a drawing of the kept kind, which it may repaint
    // over in part; a pixel-cache mark.
    mutable bool m_pictureOfKept = false;
    QMetaObject::Connection m_refreshed;
};

// The text form of a point of interest ("POI4" with px, py, type, fn, fn2, id, parameter).
QString pointOfInterestText(const KwPointOfInterest &point);
bool readPointOfInterestText(const QString &text, KwPointOfInterest &point);
// "( x , y )" with the given decimals.
QString pointOfInterestCoordinates(const KwPointOfInterest &point, int decimals);
