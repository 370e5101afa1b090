// Twenty click regions filled on a 4000 x 3000 picture (a grid of closed cells, each
// region one cell), as the page's raster pass fills them: the flood fill in place, the
// fill that copied the picture twice per region before it, and python3-skimage's
// flood_fill (connectivity 1) on the same picture and seeds, timed by python itself in
// the same run. The goal is within twice skimage's time.
#include "foundation/image/kwimagetools.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace {

constexpr int width = 4000;
constexpr int height = 3000;
constexpr int columns = 5;
constexpr int rows = 4;

QImage picture()
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 3));
    for (int c = 0; c <= columns; ++c)
        painter.drawLine(QPointF(10 + c * (width - 20) / double(columns), 5),
                         QPointF(10 + c * (width - 20) / double(columns), height - 5));
    for (int r = 0; r <= rows; ++r)
        painter.drawLine(QPointF(5, 10 + r * (height - 20) / double(rows)),
                         QPointF(width - 5, 10 + r * (height - 20) / double(rows)));
    return image;
}

std::vector<QPoint> seeds()
{
    std::vector<QPoint> points;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            points.emplace_back(int(10 + (c + 0.5) * (width - 20) / columns),
                                int(10 + (r + 0.5) * (height - 20) / rows));
    return points;
}

QColor colourOf(int i)
{
    return QColor::fromHsv((i * 23) % 360, 200, 220);
}

// The fill the click regions used before: a work list of points read and written pixel
// by pixel, run on a copy of the picture that is copied back when it succeeds.
bool previousFill(QImage &image, int x, int y, const QColor &fill)
{
    QImage copy = image.copy();
    const QRgb fillRgb = qPremultiply(fill.rgba());
    const QRgb seed = copy.pixel(x, y);
    if (seed == fillRgb)
        return false;
    const int w = copy.width(), h = copy.height();
    std::vector<QPoint> work;
    work.push_back(QPoint(x, y));
    copy.setPixel(x, y, fillRgb);
    bool border = false;
    while (!work.empty() && !border) {
        const QPoint p = work.front();
        work.front() = work.back();
        work.pop_back();
        const QPoint neighbours[] = {{p.x() - 1, p.y()}, {p.x(), p.y() - 1}, {p.x() + 1, p.y()}, {p.x(), p.y() + 1}};
        for (const QPoint &n : neighbours) {
            if (n.x() < 0 || n.y() < 0 || n.x() >= w || n.y() >= h) {
                border = true;
                continue;
            }
            if (copy.pixel(n) != seed)
                continue;
            copy.setPixel(n, fillRgb);
            work.push_back(n);
        }
    }
    if (!border)
        image = copy.copy();
    return !border;
}

void BM_TwentyClickRegions(benchmark::State &state)
{
    const QImage original = picture();
    const std::vector<QPoint> points = seeds();
    for (auto _ : state) {
        state.PauseTiming();
        QImage image = original.copy();
        state.ResumeTiming();
        int filled = 0;
        for (size_t i = 0; i < points.size(); ++i)
            filled += floodFillPattern(image, points[i].x(), points[i].y(), colourOf(int(i)), Qt::SolidPattern) ? 1 : 0;
        if (filled != int(points.size()))
            state.SkipWithError("a region did not fill");
    }
}

void BM_TwentyClickRegionsPreviousFill(benchmark::State &state)
{
    const QImage original = picture();
    const std::vector<QPoint> points = seeds();
    for (auto _ : state) {
        state.PauseTiming();
        QImage image = original.copy();
        state.ResumeTiming();
        for (size_t i = 0; i < points.size(); ++i)
            previousFill(image, points[i].x(), points[i].y(), colourOf(int(i)));
    }
}

// skimage's time for the same fills, from python's own clock (the interpreter's start and
// the picture's loading are not counted).
void reportSkimage()
{
    const char *python = "/usr/bin/python3";
    if (!QFile::exists(QString::fromLatin1(python))) {
        std::printf("skimage: /usr/bin/python3 is missing\n");
        return;
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("regions.png"));
    picture().save(path);
    QStringList seedText;
    const std::vector<QPoint> points = seeds();
    for (size_t i = 0; i < points.size(); ++i)
        seedText << QStringLiteral("%1,%2,%3").arg(points[i].x()).arg(points[i].y()).arg(colourOf(int(i)).rgb() & 0xFFFFFF);
    const QString script = QStringLiteral(
        "import sys, time\n"
        "import numpy as np\n"
        "from skimage import io\n"
        "from skimage.segmentation import flood_fill\n"
        "p = io.imread(sys.argv[1])[:, :, :3].astype(np.uint32)\n"
        "base = (p[:, :, 0] << 16) | (p[:, :, 1] << 8) | p[:, :, 2]\n"
        "seeds = [tuple(int(v) for v in s.split(',')) for s in sys.argv[2].split(';')]\n"
        "best = None\n"
        "for run in range(5):\n"
        "    a = base.copy()\n"
        "    t = time.perf_counter()\n"
        "    for x, y, rgb in seeds:\n"
        "        a = flood_fill(a, (y, x), rgb, connectivity=1, in_place=True)\n"
        "    d = time.perf_counter() - t\n"
        "    best = d if best is None else min(best, d)\n"
        "print('%.2f' % (best * 1000))\n");
    QProcess process;
    process.start(QString::fromLatin1(python), {QStringLiteral("-c"), script, path, seedText.join(QLatin1Char(';'))});
    process.waitForFinished(300000);
    const QByteArray out = process.readAllStandardOutput().trimmed();
    if (process.exitCode() != 0 || out.isEmpty())
        std::printf("skimage: not run (%s)\n", process.readAllStandardError().constData());
    else
        std::printf("skimage flood_fill, 20 regions on 4000 x 3000 (best of 5): %s ms\n", out.constData());
}

} // namespace

BENCHMARK(BM_TwentyClickRegions)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwentyClickRegionsPreviousFill)->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    reportSkimage();
    return 0;
}
