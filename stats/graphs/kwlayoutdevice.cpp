/*
 * Lets drawing code run for its measurements without leaving a mark. A QPainter opened on the
 * device gets from paintEngine an engine that swallows its calls, while metric answers for size
 * and resolution from another device or, without one, from fixed values. The measured device is
 * kept as a plain pointer and not owned, so it must outlive this one.
 */
#include "stats/graphs/kwlayoutdevice.h"

#include <QtGui/QPaintEngine>

namespace {

// Takes every drawing call and draws nothing. All features are claimed so that the
// painter hands everything over as it is instead of emulating it on an image.
class NullEngine : public QPaintEngine
{
public:
    NullEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    // QPainter::begin fails when the engine returns false here.
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    void drawRects(const QRect *, int) override {}
    void drawRects(const QRectF *, int) override {}
    void drawLines(const QLine *, int) override {}
    void drawLines(const QLineF *, int) override {}
    void drawEllipse(const QRectF &) override {}
    void drawEllipse(const QRect &) override {}
    void drawPath(const QPainterPath &) override {}
    void drawPoints(const QPointF *, int) override {}
    void drawPoints(const QPoint *, int) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint *, int, PolygonDrawMode) override {}
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawTextItem(const QPointF &, const QTextItem &) override {}
    void drawTiledPixmap(const QRectF &, const QPixmap &, const QPointF &) override {}
    void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override {}
    // Not Raster, so code that asks for the type, as KwPointSprites::copiesOn does, takes its
    // direct drawing path.
    Type type() const override { return QPaintEngine::User; }
};

} // namespace

KwLayoutDevice::KwLayoutDevice(const QPaintDevice *measuredAs)
    : m_measuredAs(measuredAs), m_engine(std::make_unique<NullEngine>())
{
}

// Defined here because the header only declares QPaintEngine, and unique_ptr needs the full type
// to delete it.
KwLayoutDevice::~KwLayoutDevice() = default;

QPaintEngine *KwLayoutDevice::paintEngine() const
{
    return m_engine.get();
}

int KwLayoutDevice::metric(PaintDeviceMetric metric) const
{
    if (m_measuredAs) {
        // QPaintDevice::metric is protected; the public accessors give the same values.
        switch (metric) {
        case PdmWidth: return m_measuredAs->width();
        case PdmHeight: return m_measuredAs->height();
        case PdmWidthMM: return m_measuredAs->widthMM();
        case PdmHeightMM: return m_measuredAs->heightMM();
        case PdmNumColors: return m_measuredAs->colorCount();
        case PdmDepth: return m_measuredAs->depth();
        case PdmDpiX: return m_measuredAs->logicalDpiX();
        case PdmDpiY: return m_measuredAs->logicalDpiY();
        case PdmPhysicalDpiX: return m_measuredAs->physicalDpiX();
        case PdmPhysicalDpiY: return m_measuredAs->physicalDpiY();
        case PdmDevicePixelRatio: return m_measuredAs->devicePixelRatio();
        // Scaled before the cut to int, so a ratio of 1.5 keeps its fraction.
        case PdmDevicePixelRatioScaled: return int(m_measuredAs->devicePixelRatioF() * devicePixelRatioFScale());
        default: break;
        }
    }
    // Without a measured device a layout finds 1000 by 1000 pixels at 96 dpi, 32 bits deep; the
    // default also answers for the sizes in millimetres and the colour count.
    switch (metric) {
    case PdmDepth: return 32;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return 96;
    default: return 1000;
    }
}
