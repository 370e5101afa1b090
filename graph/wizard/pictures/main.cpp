// Draws the pictures of the graph and axes pages of the drawing program's first-run
// interview into the 183 x 183 PNG files beside this file, which graphwizard.qrc lists
// under ":/Wizard/Resources/". Not part of any build target (the library takes no
// main.cpp); run it after changing a picture:
//   g++ -std=c++17 -fPIC main.cpp -o /tmp/makewizardpictures $(pkg-config --cflags --libs Qt5Gui)
//   FONTCONFIG_FILE=$PWD/../../../resources/fonts/fonts.conf QT_QPA_PLATFORM=offscreen \
//       /tmp/makewizardpictures
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <cmath>
#include <functional>

namespace {

// Side of the square images in pixels; the world mapping below derives its scale from it.
constexpr int wizardPictureSize = 183;

// World -5 .. 5 on both axes, drawn into the picture with a margin of 11 pixels.
QPointF wizardPx(double x, double y)
{
    // The two margins leave 183 - 22 = 161 pixels for 10 units, so one unit is 16.1 pixels.
    const double scale = (wizardPictureSize - 22) / 10.0;
    // World y grows upwards and image y downwards, hence 5 - y. The origin lands on (91.5, 91.5)
    // and the corner (5, 5) on (172, 11).
    return QPointF(11 + (x + 5) * scale, 11 + (5 - y) * scale);
}

// Samples f at 201 evenly spaced points, both ends included, and joins neighbours by straight
// lines. Points that cannot be shown split the path into separate pieces.
QPainterPath wizardCurve(const std::function<double(double)> &f, double from, double to)
{
    QPainterPath path;
    bool started = false;
    for (int i = 0; i <= 200; ++i) {
        const double x = from + (to - from) * i / 200.0;
        const double y = f(x);
        // The limit lies 0.6 units, or 9.7 pixels, beyond the plane and so inside the 11 pixel
        // margin. The finiteness test is needed on its own because a NaN compares false with the
        // limit and would slip through.
        if (!std::isfinite(y) || std::fabs(y) > 5.6) {
            // The next usable point then starts a new piece; otherwise a line would bridge the
            // gap.
            started = false;
            continue;
        }
        if (started)
            path.lineTo(wizardPx(x, y));
        else
            path.moveTo(wizardPx(x, y));
        started = true;
    }
    return path;
}

// Draws a filled triangle 9 pixels long and 8 wide. Both points are in pixels, and "from" gives
// the direction alone, so its distance from the tip does not matter.
void wizardArrowHead(QPainter &p, QPointF tip, QPointF from)
{
    const QPointF d = tip - from;
    const double len = std::hypot(d.x(), d.y());
    // Equal points give no direction, and the division below would be by zero.
    if (len <= 0)
        return;
    const QPointF u = d / len;
    const QPointF n(-u.y(), u.x());
    QPolygonF head;
    head << tip << tip - u * 9 + n * 4 << tip - u * 9 - n * 4;
    p.save();
    // The head takes the colour of the current pen. The brush is restored afterwards so that later
    // ellipses and rectangles are not filled by accident.
    p.setBrush(p.pen().color());
    p.drawPolygon(head);
    p.restore();
}

// 0 both ends, 1 positive ends, 2 none (ticks at the ends).
void wizardAxes(QPainter &p, int arrows = 0)
{
    // This pen stays set on return, so callers choose their own pen after drawing the axes, not
    // before.
    p.setPen(QPen(Qt::black, 1.5));
    p.drawLine(wizardPx(-5, 0), wizardPx(5, 0));
    p.drawLine(wizardPx(0, -5), wizardPx(0, 5));
    // Ticks stop at 4 because the ends at 5 get an arrowhead, a longer tick or nothing, depending
    // on the style.
    for (int i = -4; i <= 4; ++i) {
        if (i == 0)
            continue;
        p.drawLine(wizardPx(i, 0) + QPointF(0, -3), wizardPx(i, 0) + QPointF(0, 3));
        p.drawLine(wizardPx(0, i) + QPointF(-3, 0), wizardPx(0, i) + QPointF(3, 0));
    }
    // Styles 0 and 1 share the positive heads; style 0 adds the negative ones below.
    if (arrows <= 1) {
        wizardArrowHead(p, wizardPx(5, 0), wizardPx(4, 0));
        wizardArrowHead(p, wizardPx(0, 5), wizardPx(0, 4));
    }
    if (arrows == 0) {
        wizardArrowHead(p, wizardPx(-5, 0), wizardPx(-4, 0));
        wizardArrowHead(p, wizardPx(0, -5), wizardPx(0, -4));
    }
    if (arrows == 2) {
        for (double e : {-5.0, 5.0}) {
            p.drawLine(wizardPx(e, 0) + QPointF(0, -5), wizardPx(e, 0) + QPointF(0, 5));
            p.drawLine(wizardPx(0, e) + QPointF(-5, 0), wizardPx(0, e) + QPointF(5, 0));
        }
    }
}

void wizardGrid(QPainter &p, bool toEdge)
{
    p.setPen(QPen(QColor(190, 190, 190), 1));
    // Without the edge, the lines end at 4 and the outermost ones close the grid themselves. With
    // it, they run on to 5, where no grid line lies, so the frame has to be drawn separately.
    const double last = toEdge ? 5.0 : 4.0;
    for (int i = -4; i <= 4; ++i) {
        p.drawLine(wizardPx(i, -last), wizardPx(i, last));
        p.drawLine(wizardPx(-last, i), wizardPx(last, i));
    }
    if (toEdge)
        p.drawRect(QRectF(wizardPx(-5, 5), wizardPx(5, -5)));
}

// The centre is in world units but the radius in pixels. An open circle is filled with white to
// hide the curve under it, so it must be drawn after the curve.
void wizardEndCircle(QPainter &p, double x, double y, double radius, bool filled, const QColor &c)
{
    p.save();
    p.setPen(QPen(c, 1.5));
    p.setBrush(filled ? QBrush(c) : QBrush(Qt::white));
    p.drawEllipse(wizardPx(x, y), radius, radius);
    p.restore();
}

const QColor wizardBlue(0, 0, 220);
const QColor wizardShade(0, 200, 0, 90);

// Tests the centre of each cell of 0.1 units, about 1.6 pixels, and fills the whole cell if it
// passes. The stepped border this leaves is covered by the curve drawn over it later.
void wizardShadeWhere(QPainter &p, const std::function<bool(double, double)> &inside,
                      const QColor &colour)
{
    // A coarse cell fill is enough for a picture of a region.
    const double step = 0.1;
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    for (double x = -5; x < 5; x += step) {
        for (double y = -5; y < 5; y += step) {
            // The y axis is flipped, so y + step gives the upper edge of the rectangle.
            if (inside(x + step / 2, y + step / 2))
                p.drawRect(QRectF(wizardPx(x, y + step), wizardPx(x + step, y)));
        }
    }
    p.restore();
}

// The start of the name selects the subject and its last digit the variant. Within a branch the
// order is back to front: shading or grid, axes, curves, then end circles. A name that matches no
// branch leaves the image blank without an error.
void paintWizardPicture(QPainter &p, const QString &name)
{
    p.setRenderHint(QPainter::Antialiasing);
    const QPen curve(wizardBlue, 2);
    const QPen dashed(wizardBlue, 1.5, Qt::DashLine);
    const auto line = [](double x) { return x; };

    if (name == QLatin1String("KwGRegion1") || name == QLatin1String("KwGRegion2")) {
        const bool above = name.endsWith(QLatin1Char('1'));
        wizardShadeWhere(p, [above](double x, double y) { return above ? y >= x : y < x; }, wizardShade);
        wizardAxes(p);
        p.setPen(curve);
        p.drawPath(wizardCurve(line, -5, 5));
    } else if (name.startsWith(QLatin1String("KwGDomainJoin"))) {
        wizardAxes(p);
        p.setPen(curve);
        // At x = 1 the pieces end at 1/2 + 2 = 2.5 and 1/2 - 2 = -1.5, which are the heights used
        // for the dashed join and the two circles. Changing a formula means changing those too.
        p.drawPath(wizardCurve([](double x) { return x / 2 + 2; }, -5, 1));
        p.drawPath(wizardCurve([](double x) { return x / 2 - 2; }, 1, 5));
        if (name.endsWith(QLatin1Char('1'))) {
            p.setPen(dashed);
            p.drawLine(wizardPx(1, 2.5), wizardPx(1, -1.5));
        }
        wizardEndCircle(p, 1, 2.5, 4, false, wizardBlue);
        wizardEndCircle(p, 1, -1.5, 4, true, wizardBlue);
    } else if (name.startsWith(QLatin1String("KwGDomainSize"))) {
        // Circle radius in pixels: 3, 5 or 8 for the pictures 1, 2 and 3.
        const int size = name.endsWith(QLatin1Char('1')) ? 3 : name.endsWith(QLatin1Char('2')) ? 5 : 8;
        wizardAxes(p);
        p.setPen(curve);
        p.drawPath(wizardCurve([](double x) { return 0.25 * x * x - 2; }, -3, 3));
        // The curve gives 0.25 * 9 - 2 = 0.25 at both ends and -2 at its lowest point.
        wizardEndCircle(p, -3, 0.25, size, true, wizardBlue);
        wizardEndCircle(p, 3, 0.25, size, false, wizardBlue);
        wizardEndCircle(p, 0, -2, size, false, wizardBlue);
    } else if (name.startsWith(QLatin1String("KwGOutOfRange"))) {
        wizardAxes(p);
        p.setPen(curve);
        const auto f = [](double x) { return x * x - 3; };
        // The curve stops just below the top edge, as 2.82 squared minus 3 is about 4.95. The
        // arrow tips sit at 2.83, where it reaches 5, and the points at 2.7 give them the slope of
        // the curve.
        p.drawPath(wizardCurve(f, -2.82, 2.82));
        if (name.endsWith(QLatin1Char('1'))) {
            wizardArrowHead(p, wizardPx(2.83, 5), wizardPx(2.7, f(2.7)));
            wizardArrowHead(p, wizardPx(-2.83, 5), wizardPx(-2.7, f(-2.7)));
        }
    } else if (name == QLatin1String("KwGAsymptotes1") || name == QLatin1String("KwGAsymptotes2")) {
        // The condition compares whole names because a test for the common prefix would also catch
        // the "KwGAsymptotesOther" pictures, which have a branch of their own.
        wizardAxes(p);
        const auto f = [](double x) { return std::tan(x * 0.7); };
        // tan(0.7x) has its poles where 0.7x is plus or minus pi/2, at about 2.24 on either side.
        // The next ones, near 6.73, lie outside the plane.
        const double pole = M_PI / 2 / 0.7;
        if (name.endsWith(QLatin1Char('1'))) {
            p.setPen(dashed);
            for (double a : {-pole, pole})
                p.drawLine(wizardPx(a, -5), wizardPx(a, 5));
        }
        p.setPen(curve);
        // Each branch is a path of its own that stops 0.01 short of the pole, so no stroke crosses
        // it. The height limit in wizardCurve trims the steep ends.
        p.drawPath(wizardCurve(f, -5, -pole - 0.01));
        p.drawPath(wizardCurve(f, -pole + 0.01, pole - 0.01));
        p.drawPath(wizardCurve(f, pole + 0.01, 5));
    } else if (name.startsWith(QLatin1String("KwGAsymptotesOther"))) {
        wizardAxes(p);
        if (name.endsWith(QLatin1Char('2'))) {
            p.setPen(dashed);
            p.drawPath(wizardCurve([](double x) { return x / 2; }, -5, 5));
        }
        p.setPen(curve);
        const auto f = [](double x) { return x / 2 + 1 / x; };
        // The gap around 0 avoids dividing by zero. It does not show, since 1 / 0.05 = 20 is
        // already far above the height limit.
        p.drawPath(wizardCurve(f, -5, -0.05));
        p.drawPath(wizardCurve(f, 0.05, 5));
    } else if (name.startsWith(QLatin1String("KwGFeasible"))) {
        const auto lineOk = [](double x, double y) { return y <= x + 1; };
        const auto parabolaOk = [](double x, double y) { return y >= x * x / 2 - 3; };
        if (name.endsWith(QLatin1Char('1')))
            wizardShadeWhere(p, [&](double x, double y) { return lineOk(x, y) && parabolaOk(x, y); }, wizardShade);
        else {
            // Here the shading marks what each inequation excludes, so the solutions stay white.
            // The point (0, 0) satisfies both, 0 <= 1 and 0 >= -3, and is green in picture 1 but
            // unshaded in this one.
            wizardShadeWhere(p, [&](double x, double y) { return !lineOk(x, y); }, QColor(220, 0, 0, 70));
            wizardShadeWhere(p, [&](double x, double y) { return !parabolaOk(x, y); }, QColor(0, 0, 220, 70));
        }
        wizardAxes(p);
        p.setPen(curve);
        p.drawPath(wizardCurve([](double x) { return x + 1; }, -5, 5));
        p.drawPath(wizardCurve([](double x) { return x * x / 2 - 3; }, -5, 5));
    } else if (name.startsWith(QLatin1String("KwAArrows"))) {
        // Pictures 1 to 3 become the arrow styles 0 to 2.
        wizardAxes(p, name.right(1).toInt() - 1);
    } else if (name.startsWith(QLatin1String("KwAGridEdge"))) {
        wizardGrid(p, name.endsWith(QLatin1Char('2')));
        wizardAxes(p, 2);
    } else if (name.startsWith(QLatin1String("KwAOrigin"))) {
        wizardAxes(p, 1);
        p.setPen(QPen(Qt::black, 1.5));
        // Picture 1 has no case here: the bare crossing of the axes is its way of marking the
        // origin.
        if (name.endsWith(QLatin1Char('2'))) {
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(wizardPx(0, 0), 6, 6);
        } else if (name.endsWith(QLatin1Char('3'))) {
            QFont f = p.font();
            f.setPixelSize(14);
            p.setFont(f);
            // The box ends 2 pixels left of the vertical axis and starts 2 below the horizontal
            // one, which puts the digit in the lower left quadrant.
            p.drawText(QRectF(wizardPx(0, 0) + QPointF(-16, 2), QSizeF(14, 16)), Qt::AlignCenter,
                       QStringLiteral("0"));
        }
    } else if (name.startsWith(QLatin1String("KwABrokenScales"))) {
        const int kind = name.right(1).toInt();
        p.setPen(QPen(Qt::black, 1.5));
        // These axes meet at (-4, -4) rather than in the middle, and the break sits 1.2 units,
        // about 19 pixels, to the right of that corner.
        const QPointF corner = wizardPx(-4, -4);
        p.drawLine(corner, wizardPx(5, -4));
        p.drawLine(corner, wizardPx(-4, 5));
        const QPointF at = wizardPx(-2.8, -4);
        if (kind == 0) {
            p.setPen(QPen(QColor(200, 0, 0), 4));
            p.setBrush(Qt::NoBrush);
            const QPointF c = wizardPx(0.5, 0.5);
            p.drawEllipse(c, 40, 40);
            // The stroke reaches about 39.6 pixels from the centre each way, just enough to meet
            // the circle of radius 40.
            p.drawLine(c + QPointF(-28, -28), c + QPointF(28, 28));
        } else if (kind == 1) {
            for (double dx : {-3.0, 3.0})
                p.drawLine(at + QPointF(dx - 4, 7), at + QPointF(dx + 4, -7));
        } else if (kind == 2) {
            // The white stroke wipes out 16 pixels of the axis first; the zigzag then spans the
            // same stretch and meets the axis at both ends. In the other order it would be damaged
            // by the wiping.
            p.setPen(QPen(Qt::white, 3));
            p.drawLine(at + QPointF(-8, 0), at + QPointF(8, 0));
            p.setPen(QPen(Qt::black, 1.5));
            QPolygonF zig;
            zig << at + QPointF(-8, 0) << at + QPointF(-4, -6) << at + QPointF(0, 6)
                << at + QPointF(4, -6) << at + QPointF(8, 0);
            p.drawPolyline(zig);
        } else {
            p.setPen(QPen(Qt::white, 4));
            p.drawLine(at + QPointF(-5, 0), at + QPointF(5, 0));
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    // The names serve both as keys for paintWizardPicture and as file names, so a new picture
    // needs an entry here and a branch there.
    const QStringList names = {"KwGRegion1", "KwGRegion2", "KwGDomainJoin1", "KwGDomainJoin2",
        "KwGDomainSize1", "KwGDomainSize2", "KwGDomainSize3", "KwGOutOfRange1", "KwGOutOfRange2",
        "KwGAsymptotes1", "KwGAsymptotes2", "KwGAsymptotesOther1", "KwGAsymptotesOther2",
        "KwGFeasible1", "KwGFeasible2", "KwAArrows1", "KwAArrows2", "KwAArrows3", "KwAGridEdge1",
        "KwAGridEdge2", "KwAOrigin1", "KwAOrigin2", "KwAOrigin3", "KwABrokenScales0",
        "KwABrokenScales1", "KwABrokenScales2", "KwABrokenScales3"};
    for (const QString &name : names) {
        QImage image(wizardPictureSize, wizardPictureSize, QImage::Format_RGB32);
        // A new QImage has undefined contents. White also has to be the background because the
        // open circles and the axis breaks paint with it.
        image.fill(Qt::white);
        {
            // The block ends the painter before the image is saved.
            QPainter painter(&image);
            paintWizardPicture(painter, name);
        }
        // Files go to the current directory. The first failure stops the run with exit code 1 and
        // leaves the remaining pictures as they were.
        if (!image.save(name + QStringLiteral(".png")))
            return 1;
    }
    return 0;
}
