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

    const KwOptionGraphRuler &options() const { return m_options; }
    KwOptionGraphRuler &options() { return m_options; }
    void setOptions(const KwOptionGraphRuler &value) { m_options = value; }
    const QString &x1() const { return m_x1; }
    void setX1(const QString &value) { m_x1 = value; }
    const QString &y1() const { return m_y1; }
    void setY1(const QString &value) { m_y1 = value; }
    int poiType1() const { return m_poiType1; }
    void setPoiType1(int value) { m_poiType1 = value; }
    int poiRef1() const { return m_poiRef1; }
    void setPoiRef1(int value) { m_poiRef1 = value; }
    double parameter1() const { return m_parameter1; }
    void setParameter1(double value) { m_parameter1 = value; }
    int f2() const { return m_f2; }
    void setF2(int value) { m_f2 = value; }
    const QString &x2() const { return m_x2; }
    void setX2(const QString &value) { m_x2 = value; }
    const QString &y2() const { return m_y2; }
    void setY2(const QString &value) { m_y2 = value; }
    int poiRef2() const { return m_poiRef2; }
    void setPoiRef2(int value) { m_poiRef2 = value; }
    double parameter2() const { return m_parameter2; }
    void setParameter2(double value) { m_parameter2 = value; }
    KwFunction5 *firstFunction() const { return m_firstFunction; }
    void setFirstFunction(KwFunction5 *value) { m_firstFunction = value; }
    KwFunction5 *secondFunction() const { return m_secondFunction; }
    void setSecondFunction(KwFunction5 *value) { m_secondFunction = value; }
    int poiType2() const { return m_poiType2; }
    void setPoiType2(int value) { m_poiType2 = value; }
    const KwVector &world1() const { return m_world1; }
    void setWorld1(const KwVector &value) { m_world1 = value; }
    const KwVector &world2() const { return m_world2; }
    void setWorld2(const KwVector &value) { m_world2 = value; }
    const KwVector &screen1() const { return m_screen1; }
    void setScreen1(const KwVector &value) { m_screen1 = value; }
    const KwVector &screen2() const { return m_screen2; }
    void setScreen2(const KwVector &value) { m_screen2 = value; }

private:
    KwOptionGraphRuler m_options;
    QString m_x1;
    QString m_y1;
    int m_poiType1 = 0;
    int m_poiRef1 = 0;
    double m_parameter1 = 0;
    int m_f2 = -1;
    QString m_x2;
    QString m_y2;
    int m_poiRef2 = 0;
    double m_parameter2 = 0;
    KwFunction5 *m_firstFunction = nullptr;
    KwFunction5 *m_secondFunction = nullptr;
    int m_poiType2 = 0;
    KwVector m_world1;
    KwVector m_world2;
    KwVector m_screen1;
    KwVector m_screen2;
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
