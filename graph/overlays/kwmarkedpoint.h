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

    KwOptionMarkedPoint options;
    QString m_x;
    QString m_y;
    int m_poiType = 0;
    double parameter = 0;
    bool startsSolution = false;
    KwFunction5 *function = nullptr;
    KwVector world;
    KwVector screen;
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
