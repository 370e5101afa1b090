#pragma once

#include "graph/options/kwgraphoverlayoptions.h"
#include "graph/overlays/kwgraphoverlaylist.h"

class KwFunction5;

// A point marked on the graph: free, following a point of interest of a function (the
// function moves it onto its nearest point of that kind at every recompute, so it
// jumps between such points while dragged), or the start of a slope field's solution
// curve. Its texts are the place asked for; world is where it stands.
class KwMarkedPoint : public KwGraphOverlay
{
    Q_OBJECT

public:
    KwMarkedPoint();
    explicit KwMarkedPoint(const KwOptionMarkedPoint &options);
    void assign(const KwMarkedPoint &other);

    void exchangeValues(KwRecord &record, int mode) override;
    // With an empty name: whether a text holds any of a, b, c, d, m.
    bool usesConstant(const QString &name) const override;
    // The mark, and with showConstruction dashed lines to x = 0 and y = 0; nothing in a
    // faint drawing.
    void draw(QPainter *painter, const KwPlane5 *plane, KwConstantSet *constants, double scale,
              bool preview, bool ghost) const override;
    void recompute(KwGraphScene *graph, KwConstantSet *constants) override;
    // Less than sqrt(10) pixels from the point's screen position.
    bool hitTest(KwMousePoint &point, const KwPlane5 *plane) const override;
    bool selectInRect(const QRect &rect) override;
    // The texts become the point under the pointer; the next recompute snaps it.
    void dragTo(KwMousePoint press, KwMousePoint current, double viewScale) override;
    // Adds to the texts' values; dz moves the parameter.
    void moveBy(double dx, double dy, double dz) override;
    // "t = " and the parameter with 8 decimals.
    QString parameterText() const;
    // "( x , y )" of world with 8 decimals, the comma the locale's list separator.
    QString coordinatesText() const;
    void writeStream(QDataStream &stream) const;
    bool readStream(QDataStream &stream);
    // The raw form of the older drawing files (counted tag, 16-bit version above 0, the
    // texts, function, a dropped point-of-interest kind, the selection byte, the raw
    // options, counted closing tag); true when both tags match. The fields are taken
    // from a block the stream held whole.
    bool readLegacyStream(QDataStream &stream);

    const KwOptionMarkedPoint &options() const { return m_options; }
    KwOptionMarkedPoint &options() { return m_options; }
    void setOptions(const KwOptionMarkedPoint &value) { m_options = value; }
    const QString &x() const { return m_x; }
    void setX(const QString &value) { m_x = value; }
    const QString &y() const { return m_y; }
    void setY(const QString &value) { m_y = value; }
    int poiType() const { return m_poiType; }
    void setPoiType(int value) { m_poiType = value; }
    double parameter() const { return m_parameter; }
    void setParameter(double value) { m_parameter = value; }
    bool startsSolution() const { return m_startsSolution; }
    void setStartsSolution(bool value) { m_startsSolution = value; }
    KwFunction5 *function() const { return m_function; }
    void setFunction(KwFunction5 *value) { m_function = value; }
    const KwVector &world() const { return m_world; }
    void setWorld(const KwVector &value) { m_world = value; }
    const KwVector &screen() const { return m_screen; }
    void setScreen(const KwVector &value) { m_screen = value; }

private:
    KwOptionMarkedPoint m_options;
    QString m_x;
    QString m_y;
    int m_poiType = 0;
    double m_parameter = 0;
    bool m_startsSolution = false;
    KwFunction5 *m_function = nullptr;
    KwVector m_world;
    KwVector m_screen;
};

// The marked points; notes a drag or nudge until the next recomputation.
class KwMarkedPointList : public KwGraphOverlayList
{
    Q_OBJECT

public:
    KwMarkedPointList();
    void recomputeAll(KwGraphScene *graph, KwConstantSet *constants) override;
    // Notes the move also for an index outside the list.
    void dragOverlay(int index, KwMousePoint press, KwMousePoint current, double viewScale) override;
    // The world position of an entry; out unchanged for an index outside the list.
    void worldPosition(int index, KwVector &out) const;
    // The raw list of the older drawing files: counted tag, 16-bit version above 0, a
    // count (checked against the bytes left), the points, counted closing tag. The
    // points replace the list only when the stream held them all; true when the list's
    // tags match.
    bool readLegacyStream(QDataStream &stream);
    // The drawn points become copies of the other list's.
    void assign(const KwMarkedPointList &other) { assignFrom(other); }
    KwGraphOverlay *createOverlay() const override { return new KwMarkedPoint; }
    KwGraphOverlay *copyOverlay(const KwGraphOverlay &source) const override;
    void assignOverlay(KwGraphOverlay &target, const KwGraphOverlay &source) const override;
    void writeOverlay(QDataStream &stream, const KwGraphOverlay &overlay) const override;
    bool readOverlay(QDataStream &stream, KwGraphOverlay &overlay) const override;
    qint64 smallestOverlayBlock() const override;
    KwMarkedPoint *markedPoint(int index) const;

    bool movedSinceRecompute = false;

protected:
    void overlayMoved() override { movedSinceRecompute = true; }
};
