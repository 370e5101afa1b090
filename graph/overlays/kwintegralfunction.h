#pragma once

#include "graph/options/kwgraphoverlayoptions.h"
#include "graph/overlays/kwgraphoverlaylist.h"

#include "foundation/pen/kwpen.h"

#include <QtGui/QBrush>
#include <QtGui/QPolygonF>
#include <QtGui/QRegion>

class KwFunction5;

// The integral of a function, or between two, over an interval, and its solid of
// revolution. What it stores, copies and reads; its shapes, numbers and texts come with
// the overlay's own behaviour.
class KwIntegralFunction : public KwGraphOverlay
{
    Q_OBJECT

public:
    KwIntegralFunction();
    explicit KwIntegralFunction(const KwOptionIntegral &options);
    void assign(const KwIntegralFunction &other);

    void exchangeValues(KwRecord &record, int mode) override;
    // Also forgets the second function, the between-two and y-axis flags and the
    // computed result.
    void detach() override;
    // A crossing-number test of the pointer against all shaded shapes together.
    bool hitTest(KwMousePoint &point, KwPlane5 *plane) override;
    // "rotated around x axis" or "rotated around y axis" for a solid, else empty.
    QString aroundText() const;
    // Whether the screen region of the solid's faces holds the pointer.
    virtual bool regionContains(KwMousePoint &point, KwPlane5 *plane) const;
    void writeStream(QDataStream &stream) const;
    bool readStream(QDataStream &stream);

    int m_Type = 0;
    bool m_BetweenTwo = false;
    QString m_Low = QStringLiteral("-1");
    QString m_High = QStringLiteral("1");
    QString m_DisplayLow;
    QString m_DisplayHigh;
    int m_f2 = -2;
    double m_DefiniteIntegral = 0;
    double m_Area = 0;
    bool m_AreaDifferent = false;
    bool m_ShowArea = true;
    KwPen m_Pen;
    QBrush m_Brush;
    bool m_yaxis = false;
    int m_RenderType = 0;
    QString m_Divisions = QStringLiteral("10");
    int m_rotate = 0;
    double volume = 0;
    bool m_showEndCaps = true;
    KwFunction5 *firstRecord = nullptr;
    KwFunction5 *secondRecord = nullptr;
    // The shaded shapes on the screen.
    QVector<QPolygonF> polygons;
    // The screen region the solid's faces cover, made with them.
    QRegion region;
};

class KwIntegralList : public KwGraphOverlayList
{
    Q_OBJECT

public:
    KwIntegralList();
    KwGraphOverlay *createOverlay() const override { return new KwIntegralFunction; }
    KwGraphOverlay *copyOverlay(const KwGraphOverlay &source) const override;
    void writeOverlay(QDataStream &stream, const KwGraphOverlay &overlay) const override;
    bool readOverlay(QDataStream &stream, KwGraphOverlay &overlay) const override;
    qint64 smallestOverlayBlock() const override;
    KwIntegralFunction *integral(int index) const;
    // Whether some integral is turned into a solid.
    bool hasSolid() const;
    // The last integral whose solid region holds the pointer, or -1.
    int indexAtPoint(KwMousePoint &point, KwSpace3D *space) const;

    // The texts of the annotation codes; empty for an index outside the list.
    // "$equation": the integral written out (or "Sum" for the rectangle sums).
    QString equationText(int index, KwConstantSet *constants) const;
    // "$integral" with the default decimals, "$area" with 4.
    QString integralText(int index) const;
    QString areaText(int index) const;
    QString volumeText(int index) const;
    QString aroundText(int index) const;
    // Whether the area is shown apart: it differs from the integral and is to be shown.
    bool showsSeparateArea(int index) const;
};
