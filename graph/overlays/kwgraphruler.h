#pragma once

#include "graph/options/kwgraphoverlayoptions.h"
#include "graph/overlays/kwgraphoverlaylist.h"

class KwFunction5;

// A ruler between two points of the graph, each free or on a function: an end on a
// function follows it to its nearest point of interest of the end's kind at every
// recompute. Drawn as a line with an arrowhead at each end and the distance in graph
// units along it. An end whose texts are no numbers has no place: nothing is measured
// or drawn then.
class KwGraphRuler : public KwGraphOverlay
{
    Q_OBJECT

public:
    KwGraphRuler();
    explicit KwGraphRuler(const KwOptionGraphRuler &options);
    void assign(const KwGraphRuler &other);

    void exchangeValues(KwRecord &record, int mode) override;
    // A ruler is complete once its first end is placed and differs from the second.
    bool isDefined() const override;
    // preview: the ruler being made, a grey dotted line alone.
    void draw(QPainter *painter, const KwPlane5 *plane, KwConstantSet *constants, double scale,
              bool preview, bool ghost) const override;
    void recompute(KwGraphScene *graph, KwConstantSet *constants) override;
    // Within a 5-pixel band along the ruler, not beyond its ends by more than the band.
    bool hitTest(KwMousePoint &point, const KwPlane5 *plane) const override;
    // Both ends inside (edges count).
    bool selectInRect(const QRect &rect) override;
    // The texts of the end the press took (press.end) become the point under the
    // pointer, with decimalPlaces.
    void dragTo(KwMousePoint press, KwMousePoint current, double viewScale) override;
    // 0 the first end, 1 the second (which wins when both are near), -1 none: the end
    // strictly less than 10 pixels from the pointer.
    int endAt(const QPoint &pointer) const;
    // Whether both ends have a place.
    bool hasPlace() const;
    // The distance of the two ends: "0" up to 0.001, else 3 decimals, or a fraction when
    // exact is asked and both ends lie on functions; "Undefined" while an end has no
    // place.
    QString lengthText(bool exact) const;
    // "(x;y)" with the locale's list separator; the setters split such a text at the
    // separator and leave the texts unchanged when it holds none.
    QString startPointText() const;
    QString finishPointText() const;
    void setStartPointText(const QString &text);
    void setFinishPointText(const QString &text);
    void writeStream(QDataStream &stream) const;
    bool readStream(QDataStream &stream);

    KwOptionGraphRuler options;
    QString m_x1, m_y1;
    int m_poiType1 = 0;
    int m_poiRef1 = 0;
    double m_parameter1 = 0;
    int m_f2 = -1;
    QString m_x2, m_y2;
    int m_poiRef2 = 0;
    double m_parameter2 = 0;
    KwFunction5 *firstFunction = nullptr;
    KwFunction5 *secondFunction = nullptr;
    int m_poiType2 = 0;
    KwVector world1, world2;
    KwVector screen1, screen2;
};

class KwGraphRulerList : public KwGraphOverlayList
{
    Q_OBJECT

public:
    KwGraphRulerList();
    KwGraphOverlay *createOverlay() const override { return new KwGraphRuler; }
    KwGraphOverlay *copyOverlay(const KwGraphOverlay &source) const override;
    void assignOverlay(KwGraphOverlay &target, const KwGraphOverlay &source) const override;
    void writeOverlay(QDataStream &stream, const KwGraphOverlay &overlay) const override;
    bool readOverlay(QDataStream &stream, KwGraphOverlay &overlay) const override;
    qint64 smallestOverlayBlock() const override;
    KwGraphRuler *ruler(int index) const;
    // The ruler's lengthText; empty for an index outside the list.
    QString lengthText(int index, bool exact) const;
};
