/*
 * Turns painting into text that a test can compare. A painter opened on the device is handed the
 * engine the device owns; state changes arrive through updateState and are kept, and each
 * primitive then appends to one log, with the kept brush written after filled shapes. The log runs
 * on across painters, so a test clears it between drawings it wants to look at apart.
 */
#pragma once

#include <QtGui/QPaintDevice>
#include <QtGui/QPaintEngine>
#include <QtGui/QPainterPath>
#include <QtGui/QPen>
#include <QtGui/QBrush>
#include <QtCore/QStringList>

#include <cmath>

// A paint device that keeps a text line per primitive the painter hands to its engine,
// so tests compare what was drawn rather than counting pixels. Coordinates are rounded to
// hundredths; filled shapes also name their brush ("none" or the colour as #aarrggbb).
class RecordingEngine : public QPaintEngine
{
public:
    // With all features claimed, QPainter has no cause to emulate a missing one, which could turn
    // a line or rectangle into some other primitive before it reaches the log.
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    // Copies just the parts flagged as changed, so pen and brush keep their last value from one
    // call to the next.
    void updateState(const QPaintEngineState &state) override
    {
        if (state.state() & DirtyPen)
            pen = state.pen();
        if (state.state() & DirtyBrush)
            brush = state.brush();
    }

    void drawLines(const QLineF *lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            log << QStringLiteral("line %1 %2").arg(point(lines[i].p1()), point(lines[i].p2()));
    }
    void drawLines(const QLine *lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            log << QStringLiteral("line %1 %2").arg(point(lines[i].p1()), point(lines[i].p2()));
    }
    void drawRects(const QRectF *rects, int count) override
    {
        for (int i = 0; i < count; ++i)
            log << QStringLiteral("rect %1 %2").arg(rect(rects[i]), brushText());
    }
    void drawRects(const QRect *rects, int count) override
    {
        for (int i = 0; i < count; ++i)
            log << QStringLiteral("rect %1 %2").arg(rect(QRectF(rects[i])), brushText());
    }
    void drawEllipse(const QRectF &r) override
    {
        log << QStringLiteral("ellipse %1 %2").arg(rect(r), brushText());
    }
    void drawEllipse(const QRect &r) override { drawEllipse(QRectF(r)); }
    // An open polyline has no fill, so it is logged without brush or fill rule. Of the other modes
    // only OddEvenMode is told apart; convex polygons read as winding.
    void drawPolygon(const QPointF *points, int count, PolygonDrawMode mode) override
    {
        QStringList parts;
        for (int i = 0; i < count; ++i)
            parts << point(points[i]);
        const QString kind = mode == PolylineMode ? QStringLiteral("polyline")
                                                  : QStringLiteral("polygon");
        QString line = kind + QLatin1Char(' ') + parts.join(QLatin1Char(' '));
        if (mode != PolylineMode)
            line += (mode == OddEvenMode ? QStringLiteral(" oddeven ") : QStringLiteral(" winding "))
                    + brushText();
        log << line;
    }
    void drawPolygon(const QPoint *points, int count, PolygonDrawMode mode) override
    {
        QVector<QPointF> f;
        for (int i = 0; i < count; ++i)
            f << QPointF(points[i]);
        drawPolygon(f.constData(), count, mode);
    }
    // Paths are logged by their end points: control points of curves are left out.
    void drawPath(const QPainterPath &path) override
    {
        QStringList parts;
        for (int i = 0; i < path.elementCount(); ++i) {
            const QPainterPath::Element e = path.elementAt(i);
            // A cubic is stored as one CurveToElement and two CurveToDataElements, the last being
            // its end point. For a move and one cubic the elements are 0 to 3: index 3 qualifies
            // because nothing follows it, index 2 does not because more curve data does.
            const bool lastOfCurve = e.type == QPainterPath::CurveToDataElement
                && (i + 1 == path.elementCount()
                    || path.elementAt(i + 1).type != QPainterPath::CurveToDataElement);
            if (e.type == QPainterPath::MoveToElement || e.type == QPainterPath::LineToElement
                || lastOfCurve)
                parts << point(QPointF(e.x, e.y));
        }
        log << QStringLiteral("path %1 %2").arg(parts.join(QLatin1Char(' ')), brushText());
    }
    void drawPixmap(const QRectF &r, const QPixmap &, const QRectF &) override
    {
        log << QStringLiteral("pixmap %1").arg(rect(r));
    }

    static QString number(double v)
    {
        const double rounded = std::round(v * 100) / 100;
        // -0.004 rounds to negative zero, which equals 0 and is replaced here so that no sign can
        // reach the text.
        QString text = QString::number(rounded == 0 ? 0.0 : rounded, 'f', 2);
        // Two decimals are always printed, so the point stops this loop before the whole digits:
        // 100.00 becomes "100." and then "100", while 1.50 becomes "1.5".
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
        return text;
    }
    static QString point(const QPointF &p) { return number(p.x()) + QLatin1Char(',') + number(p.y()); }
    static QString rect(const QRectF &r)
    {
        return point(r.topLeft()) + QLatin1Char(' ') + number(r.width()) + QLatin1Char('x')
               + number(r.height());
    }
    QString brushText() const
    {
        if (brush.style() == Qt::NoBrush)
            return QStringLiteral("none");
        return brush.color().name(QColor::HexArgb);
    }

    QPen pen;
    QBrush brush;
    QStringList log;
};

class RecordingDevice : public QPaintDevice
{
public:
    QPaintEngine *paintEngine() const override { return &m_engine; }
    QStringList log() const { return m_engine.log; }
    // Pen and brush the painter last gave the engine.
    QPen pen() const { return m_engine.pen; }
    QBrush brush() const { return m_engine.brush; }
    // Pen and brush stay as last set.
    void clear() { m_engine.log.clear(); }

protected:
    // The sizes agree with one another: 100000 pixels at 96 per inch are 100000 / 96 * 25.4, about
    // 26458 millimetres.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return 100000;
        case PdmWidthMM:
        case PdmHeightMM:
            return 26458;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // Qt divides this metric by the same factor, so the fractional ratio also comes out as
            // 1.
            return int(devicePixelRatioFScale());
        case PdmNumColors:
            return INT_MAX;
        case PdmDepth:
            return 32;
        }
        return 0;
    }

private:
    // Mutable because paintEngine() is const yet has to return a pointer through which the painter
    // changes the engine.
    mutable RecordingEngine m_engine;
};
