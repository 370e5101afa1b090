#pragma once

#include <QtGui/QPaintDevice>

#include <memory>

class QPaintEngine;

// A paint device that measures as another device does (its size and resolution) and
// paints nothing: a graph drawn on it lays itself out, fills its click regions and
// leaves the other device as it was.
class KwLayoutDevice : public QPaintDevice
{
public:
    explicit KwLayoutDevice(const QPaintDevice *measuredAs);
    ~KwLayoutDevice() override;

    QPaintEngine *paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    const QPaintDevice *m_measuredAs;
    std::unique_ptr<QPaintEngine> m_engine;
};
