#include "kwtest.h"

#include "graph/plane/kwaxis5.h"
#include "graph/plane/kwplane5.h"
#include "graph/plane/kwtriaxes2.h"

#include <QtCore/QFile>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

#include <cstdlib>

namespace {

constexpr int pictureSize = 360;

QImage blankPage()
{
    QImage image(pictureSize, pictureSize, QImage::Format_ARGB32);
    image.setDotsPerMeterX(3780); // 96 dpi
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    return image;
}

// Pixels whose colour differs from the reference by more than a small step in any
// channel; antialiased edges may move a little between font and rasteriser versions.
double differingShare(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return 1.0;
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    int differing = 0;
    for (int row = 0; row < x.height(); ++row) {
        const QRgb *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
        const QRgb *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            if (std::abs(qRed(p[col]) - qRed(q[col])) > 40 || std::abs(qGreen(p[col]) - qGreen(q[col])) > 40
                || std::abs(qBlue(p[col]) - qBlue(q[col])) > 40)
                ++differing;
        }
    }
    return double(differing) / (x.width() * x.height());
}

// Compares with the stored picture in data/; KW_UPDATE_PICTURES=1 stores the picture
// instead (for a person who has looked at the output and found it right).
void compareWithReference(const QImage &image, const QString &name)
{
    KwTest::saveImage(image, name);
    const QString path = KwTest::dataPath(QStringLiteral("data/%1.png").arg(name));
    if (qEnvironmentVariableIntValue("KW_UPDATE_PICTURES") == 1) {
        QVERIFY(image.save(path));
        return;
    }
    QImage reference(path);
    QVERIFY2(!reference.isNull(), qPrintable(QStringLiteral("no stored picture %1").arg(path)));
    const double share = differingShare(image, reference);
    QVERIFY2(share < 0.004, qPrintable(QStringLiteral("%1: %2 of the pixels differ").arg(name).arg(share)));
}

bool hasColourNear(const QImage &image, QPoint p, QColor colour, int radius = 1, int tolerance = 30)
{
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const QPoint q = p + QPoint(dx, dy);
            if (!image.rect().contains(q))
                continue;
            const QColor c = image.pixelColor(q);
            if (std::abs(c.red() - colour.red()) <= tolerance
                && std::abs(c.green() - colour.green()) <= tolerance
                && std::abs(c.blue() - colour.blue()) <= tolerance)
                return true;
        }
    }
    return false;
}

// A neutral grey pixel with a level in [darkest, lightest] within radius of p: grid lines
// thinner than a pixel come out lighter than their pen.
bool greyNear(const QImage &image, QPoint p, int darkest, int lightest, int radius = 1)
{
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const QPoint q = p + QPoint(dx, dy);
            if (!image.rect().contains(q))
                continue;
            const QColor c = image.pixelColor(q);
            if (c.red() == c.green() && c.green() == c.blue() && c.red() >= darkest && c.red() <= lightest)
                return true;
        }
    }
    return false;
}

QPoint pixel(const KwVector &v)
{
    return QPoint(int(std::floor(v.x)), int(std::floor(v.y)));
}

} // namespace

class TstPlanePicture : public QObject
{
    Q_OBJECT

private slots:
    void planes_data();
    void planes();
    void labelsAndBreak();
    void triangle();
};

void TstPlanePicture::planes_data()
{
    QTest::addColumn<int>("grid"); // 0 lines, 1 dots, 2 polar lines, 3 polar dots
    QTest::addColumn<int>("originStyle");
    QTest::newRow("plane_lines_circle") << 0 << 1;
    QTest::newRow("plane_dots_zero_on_x") << 1 << 2;
    QTest::newRow("plane_polar_zero_on_y") << 2 << 3;
    QTest::newRow("plane_polardots_zero_before") << 3 << 4;
    QTest::newRow("plane_lines_no_origin") << 0 << 0;
}

void TstPlanePicture::planes()
{
    QFETCH(int, grid);
    QFETCH(int, originStyle);
    KwOptionPlane5 o;
    o.setDefaults(0, QStringLiteral("Picture"));
    o.xOpt().setMin(QStringLiteral("-5"));
    o.xOpt().setMax(QStringLiteral("5"));
    o.yOpt().setMin(QStringLiteral("-5"));
    o.yOpt().setMax(QStringLiteral("5"));
    for (KwOptionAxis5 *axis : {&o.xOpt(), &o.yOpt()}) {
        axis->setAutoMajor(false);
        axis->setAutoMinor(false);
        axis->setMajor(QStringLiteral("2"));
        axis->setMinor(QStringLiteral("1"));
    }
    o.xOpt().setNotateMid(QStringLiteral("time"));
    o.setShowOriginStyle(originStyle);
    o.grid().setShowGridDots(grid == 1 || grid == 3);
    o.grid().setUsePolarGrid(grid >= 2);
    o.grid().setPolarRays(12);

    QImage image = blankPage();
    KwPlane5 plane;
    {
        QPainter painter(&image);
        int rounds = 0;
        while (plane.layoutWithOptions(QRect(0, 0, pictureSize, pictureSize), &o, &painter)
               && ++rounds < 5) {
        }
        plane.drawBackground(&painter);
        plane.drawAxes(&painter, false);
    }
    compareWithReference(image, QString::fromLatin1(QTest::currentDataTag()));

    // The axis lines cross at the origin in black.
    const KwVector origin = plane.toScreen(0, 0);
    QVERIFY(hasColourNear(image, pixel(plane.toScreen(3.5, 0)), Qt::black, 1, 90));
    QVERIFY(hasColourNear(image, pixel(plane.toScreen(0, 3.5)), Qt::black, 1, 90));
    // The pens: majors grey 150 and minors 200, 0.5 pt wide.
    switch (grid) {
    case 0:
        // Major grid line at x = 4 (away from ticks), minor at x = 3.
        QVERIFY(greyNear(image, pixel(plane.toScreen(4, 3.5)), 150, 199));
        QVERIFY(greyNear(image, pixel(plane.toScreen(3, 3.5)), 200, 235));
        QVERIFY(!greyNear(image, pixel(plane.toScreen(3, 3.5)), 150, 199));
        QVERIFY(greyNear(image, pixel(plane.toScreen(1.5, 3)), 200, 235));
        break;
    case 1:
        // A red minor dot at (1, 3), a grey major dot at (2, 4), nothing between them.
        QVERIFY(hasColourNear(image, pixel(plane.toScreen(1, 3)), Qt::red, 1, 60));
        QVERIFY(greyNear(image, pixel(plane.toScreen(2, 4)), 140, 200, 2));
        QVERIFY(!hasColourNear(image, pixel(plane.toScreen(1.5, 3.5)), Qt::red, 1, 60));
        break;
    case 2: {
        // A major ring of radius 4 crosses the diagonal, a ray runs along 30 degrees.
        QVERIFY(greyNear(image, pixel(plane.toScreen(4 * 0.7071, 4 * 0.7071)), 150, 230));
        QVERIFY(greyNear(image, pixel(plane.toScreen(3 * 0.8660, 3 * 0.5)), 150, 230));
        // Between rings and rays the page stays white.
        QVERIFY(!greyNear(image, pixel(plane.toScreen(1.5 * 0.9659, 1.5 * 0.2588)), 0, 250, 1));
        break;
    }
    case 3:
        QVERIFY(hasColourNear(image, pixel(plane.toScreen(3 * 0.8660, 3 * 0.5)), Qt::red, 1, 60));
        break;
    }
    // The origin circle only with style 1: ink on its rim left of the origin.
    const QPoint rim = pixel(origin) + QPoint(-3, -4);
    const QColor rimColour = image.pixelColor(rim);
    QVERIFY2((qGray(rimColour.rgb()) < 200) == (originStyle == 1), qPrintable(rimColour.name()));
    // "0" stands below the x axis (styles 2 and 4) or left of the y axis (style 3); the
    // boxes keep clear of the axis lines and ticks.
    const QRect belowOrigin(pixel(origin) + QPoint(-7, 8), QSize(5, 14));
    const QRect leftOfOrigin(pixel(origin) + QPoint(-20, -7), QSize(12, 5));
    const QRect zeroInk = KwTest::inkBox(image, originStyle == 3 ? leftOfOrigin : belowOrigin, 100);
    QCOMPARE(!zeroInk.isNull(), originStyle >= 2);
}

void TstPlanePicture::labelsAndBreak()
{
    KwOptionPlane5 o;
    o.setDefaults(1, QStringLiteral("Bars"));
    o.xOpt().setCategoryLabels({"January", "February", "March", "April", "May", "June", "July",
                              "August", "September", "October", "November", "December"},
                             {});
    o.yOpt().setMin(QStringLiteral("100"));
    o.yOpt().setMax(QStringLiteral("120"));
    o.yOpt().setAutoMin(true);
    o.grid().setShowGrid(false);
    o.setShowOriginStyle(0);
    QImage image = blankPage();
    KwPlane5 plane;
    {
        QPainter painter(&image);
        int rounds = 0;
        while (plane.layoutWithOptions(QRect(0, 0, pictureSize, pictureSize), &o, &painter)
               && ++rounds < 5) {
        }
        plane.drawBackground(&painter);
        plane.drawAxes(&painter, false);
    }
    compareWithReference(image, QStringLiteral("plane_labels_broken"));
    QVERIFY(plane.yAxis()->isBroken());
    // The slanted month names hang below the x axis, left of their slots.
    const double axisY = plane.xAxis()->outerStart().y;
    const QRect below(0, int(axisY) + 8, pictureSize, pictureSize - int(axisY) - 8);
    const QRect ink = KwTest::inkBox(image, below, 128);
    QVERIFY(!ink.isNull());
    QVERIFY(ink.height() > 30); // slanted text is taller than one line
    // The break glyph stands between the outer start of the y axis and its scale.
    const KwAxis5 &y = *plane.yAxis();
    const QRect gap(int(y.outerStart().x) - 6, int(y.scaleStart().y), 12,
                    int(y.outerStart().y - y.scaleStart().y));
    QVERIFY(!KwTest::inkBox(image, gap, 128).isNull());
}

void TstPlanePicture::triangle()
{
    KwOptionPlane5 o;
    o.setDefaults(0, QStringLiteral("Triangle"));
    o.setTriGraphGridPen(KwPen(QColor(120, 120, 220)));
    QImage image = blankPage();
    KwTriAxes2 axes;
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        axes.layout(QRect(0, 0, pictureSize, pictureSize), &o, &painter);
        axes.draw(&painter);
    }
    compareWithReference(image, QStringLiteral("triaxes"));
    // The grid lies inside the triangle; its bottom side runs from C to B.
    const KwVector c = axes.toScreen(0, 0, 1);
    const KwVector b = axes.toScreen(0, 1, 0);
    QVERIFY(hasColourNear(image, pixel((b + c) * 0.5), QColor(120, 120, 220), 1, 60));
    QVERIFY(hasColourNear(image, pixel(axes.toScreen(1, 1, 1)), Qt::white, 0, 5));
}

KW_TEST_MAIN(TstPlanePicture)
#include "tst_planepicture.moc"
