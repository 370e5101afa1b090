#include "figures/framework/kwdrawingstyle.h"
#include "figures/instruments/kwfigunitcircle.h"

#include <QtCore/QFile>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include "bench/benchapp.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

QImage &canvas()
{
    static QImage image(800, 800, QImage::Format_ARGB32_Premultiplied);
    return image;
}

// A unit circle of radius 300 pixels at an angle of 3600 radians: its spiral makes 573
// turns between r/5 and r/5 + r/10 / 128 per turn.
void unitCircleSpiral(benchmark::State &state)
{
    KwDrawingStyle &style = currentDrawingStyle();
    style.lineColor = Qt::black;
    style.lineStyle = int(Qt::SolidLine);
    style.thickness = QStringLiteral("1pt");
    KwFigUnitCircle unit;
    unit.setControlPointPosition(0, KwVector(400, 400));
    unit.setControlPointPosition(1, KwVector(700, 400));
    unit.setScale(1.0);
    unit.setAngle(3600.0);
    for (auto _ : state) {
        canvas().fill(Qt::white);
        QPainter painter(&canvas());
        painter.setRenderHint(QPainter::Antialiasing, true);
        unit.paintScaled(&painter, false, nullptr);
    }
}
BENCHMARK(unitCircleSpiral)->Unit(benchmark::kMillisecond);

// The same spiral drawn as the plain polyline of a point every degree (206265 points):
// what drawing it without leaving out the points closer than a pixel costs.
void unitCircleSpiralEveryDegree(benchmark::State &state)
{
    const double unit = 30.0;
    double g = unit;
    double reduced = 3600.0;
    while (reduced > 37.69911184307752) {
        reduced /= 2.0;
        g /= 2.0;
    }
    QPolygonF points;
    double length = 2.0 * unit;
    double angle = 0.0;
    for (double k = 0.0; k <= 3600.0; k += 0.017453292) {
        points << QPointF(400 + length * std::cos(angle), 400 - length * std::sin(angle));
        angle += 0.017453292519943295;
        length += g / 360.0;
    }
    QPen pen(Qt::black);
    pen.setWidthF(1.0);
    for (auto _ : state) {
        canvas().fill(Qt::white);
        QPainter painter(&canvas());
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(pen);
        painter.drawPolyline(points);
    }
}
BENCHMARK(unitCircleSpiralEveryDegree)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return KwBench::runWithApplication<QGuiApplication>(argc, argv);
}
