/*
 * Records what a QPainter does instead of drawing it. The painter reports state changes to the
 * engine's updateState() and then calls its draw methods, which map the coordinates with the
 * current transform and append lines, shapes and texts to the device's public vectors. Tests read
 * those vectors directly or through linesOfColour() and textIn(). The records pile up over
 * successive painters until clear() is called.
 */
#include "kwrecordingdevice.h"

#include <QtGui/QPaintEngine>
#include <QtGui/QPainter>
#include <QtGui/QTextItem>

#include <cmath>

class KwRecordingEngine : public QPaintEngine
{
public:
    // Claiming AllFeatures makes QPainter hand over transforms and the rest instead of emulating
    // them, so coordinates arrive untransformed and each draw method has to apply m_transform
    // itself. The device owns the engine, hence the plain back pointer.
    explicit KwRecordingEngine(KwRecordingDevice *device)
        : QPaintEngine(QPaintEngine::AllFeatures)
        , m_device(device)
    {
    }

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState &state) override
    {
        // Only the parts flagged as dirty are taken over; the others keep the value of an earlier
        // call.
        const QPaintEngine::DirtyFlags flags = state.state();
        if (flags & DirtyPen)
            m_pen = state.pen();
        if (flags & DirtyBrush)
            m_brush = state.brush();
        if (flags & DirtyTransform)
            m_transform = state.transform();
        if (flags & DirtyFont)
            m_font = state.font();
    }

    void drawLines(const QLineF *lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            m_device->lines.append({m_transform.map(lines[i]), m_pen});
    }
    void drawLines(const QLine *lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            m_device->lines.append({m_transform.map(QLineF(lines[i])), m_pen});
    }
    void drawEllipse(const QRectF &r) override { addShape(KwRecordingDevice::Shape::Ellipse, QPainterPath(), r); }
    void drawEllipse(const QRect &r) override { drawEllipse(QRectF(r)); }
    void drawRects(const QRectF *rects, int count) override
    {
        for (int i = 0; i < count; ++i)
            addShape(KwRecordingDevice::Shape::Rect, QPainterPath(), rects[i]);
    }
    void drawRects(const QRect *rects, int count) override
    {
        for (int i = 0; i < count; ++i)
            addShape(KwRecordingDevice::Shape::Rect, QPainterPath(), QRectF(rects[i]));
    }
    void drawPolygon(const QPointF *points, int count, PolygonDrawMode mode) override
    {
        QPolygonF polygon;
        for (int i = 0; i < count; ++i)
            polygon << points[i];
        // An open polyline is recorded as its segments, so n points give n - 1 entries in lines
        // and linesOfColour() finds them. The other modes give one Polygon shape that keeps only
        // the bounding box.
        if (mode == PolylineMode) {
            for (int i = 1; i < count; ++i)
                m_device->lines.append({m_transform.map(QLineF(points[i - 1], points[i])), m_pen});
            return;
        }
        addShape(KwRecordingDevice::Shape::Polygon, QPainterPath(), polygon.boundingRect());
    }
    void drawPolygon(const QPoint *points, int count, PolygonDrawMode mode) override
    {
        QVector<QPointF> converted;
        for (int i = 0; i < count; ++i)
            converted << QPointF(points[i]);
        drawPolygon(converted.constData(), count, mode);
    }
    void drawPath(const QPainterPath &path) override
    {
        addShape(KwRecordingDevice::Shape::Path, path, QRectF());
    }
    void drawPoints(const QPointF *points, int count) override
    {
        // A point is a rectangle of zero size, so its bounds hold just the mapped position.
        for (int i = 0; i < count; ++i)
            addShape(KwRecordingDevice::Shape::Point, QPainterPath(), QRectF(points[i], QSizeF(0, 0)));
    }
    void drawTextItem(const QPointF &p, const QTextItem &item) override
    {
        KwRecordingDevice::Text text;
        text.position = m_transform.map(p);
        text.text = item.text();
        text.font = item.font();
        text.pen = m_pen;
        // The transform takes the x direction to (m11, m12), so this is the direction of the
        // baseline: rotate(90) gives (0, 1) and 90 degrees, rotate(-90) gives -90. A uniform
        // positive scale does not change it.
        text.angle = std::atan2(m_transform.m12(), m_transform.m11()) * 180.0 / M_PI;
        m_device->texts.append(text);
    }
    void drawPixmap(const QRectF &r, const QPixmap &, const QRectF &) override
    {
        // Only the target rectangle of a picture is kept, as a Rect like those of drawRects().
        addShape(KwRecordingDevice::Shape::Rect, QPainterPath(), r);
    }
    void drawImage(const QRectF &r, const QImage &, const QRectF &, Qt::ImageConversionFlags) override
    {
        addShape(KwRecordingDevice::Shape::Rect, QPainterPath(), r);
    }

private:
    void addShape(KwRecordingDevice::Shape::Kind kind, const QPainterPath &path, const QRectF &rect)
    {
        // A path is mapped before its bounds are taken, which fits closer under rotation than
        // mapping its bounding box. The other kinds pass an empty path and use rect; a 10 by 10
        // rectangle turned by 45 degrees gets bounds about 14.14 wide.
        const QRectF bounds = path.isEmpty() ? m_transform.mapRect(rect)
                                             : m_transform.map(path).boundingRect();
        m_device->shapes.append({kind, bounds, m_pen, m_brush});
    }

    KwRecordingDevice *m_device;
    QPen m_pen;
    QBrush m_brush;
    QTransform m_transform;
    QFont m_font;
};

KwRecordingDevice::KwRecordingDevice(int width, int height, int dpi)
    : m_width(width)
    , m_height(height)
    , m_dpi(dpi)
    , m_engine(new KwRecordingEngine(this))
{
}

// Defined here because unique_ptr needs the complete KwRecordingEngine to delete it, and the
// header only declares that class.
KwRecordingDevice::~KwRecordingDevice() = default;

QPaintEngine *KwRecordingDevice::paintEngine() const
{
    return m_engine.get();
}

void KwRecordingDevice::clear()
{
    lines.clear();
    texts.clear();
    shapes.clear();
}

QVector<KwRecordingDevice::Line> KwRecordingDevice::linesOfColour(const QColor &colour) const
{
    QVector<Line> found;
    for (const Line &line : lines) {
        // rgb() leaves out the alpha, so a half-transparent red line is found when asking for red.
        if (line.pen.color().rgb() == colour.rgb())
            found.append(line);
    }
    return found;
}

QString KwRecordingDevice::textIn(const QRectF &area) const
{
    QString joined;
    for (const Text &text : texts) {
        // A position on the edge of area counts as inside. The pieces are joined without a
        // separator, so items "12" and "mm" give "12mm".
        if (area.contains(text.position))
            joined += text.text;
    }
    return joined;
}

int KwRecordingDevice::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        return m_width;
    case PdmHeight:
        return m_height;
    case PdmWidthMM:
        // Whole millimetres, rounded down: 800 dots at 96 dpi are 211.67 mm and give 211.
        return int(m_width * 25.4 / m_dpi);
    case PdmHeightMM:
        return int(m_height * 25.4 / m_dpi);
    case PdmNumColors:
        return 0x7fffffff;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return m_dpi;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        // Qt divides this metric by the same scale, so the ratio comes out as 1.
        return int(QPaintDevice::devicePixelRatioFScale());
    }
    return 0;
}
