// Draws the pictures of the equation option pages and of the style interview into the
// PNG files beside this file, which equationdialogs.qrc lists. Not part of any build
// target (the library takes no main.cpp); run it after changing a picture:
//   g++ -std=c++17 -fPIC main.cpp -o /tmp/makepictures $(pkg-config --cflags --libs Qt5Gui)
//   FONTCONFIG_FILE=$PWD/../../../resources/fonts/fonts.conf QT_QPA_PLATFORM=offscreen \
//       /tmp/makepictures
#include <QtCore/QString>
#include <QtGui/QFont>
#include <QtGui/QFontMetricsF>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <cmath>
#include <functional>

namespace {
// Only the family name is kept at namespace scope: a QString can be built before main, while a
// QFont needs the QGuiApplication, so font() makes each one on request.
const QString serif = QStringLiteral("Times New Roman");

QFont font(double pixels, bool bold = false, bool italic = false)
{
    QFont f(serif);
    f.setPixelSize(std::max(1, int(std::lround(pixels))));
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

// Draws text with its baseline at y, starting at x; returns the advance.
double text(QPainter &p, double x, double y, const QString &s, const QFont &f)
{
    p.setFont(f);
    p.drawText(QPointF(x, y), s);
    return QFontMetricsF(f).horizontalAdvance(s);
}

// The same advance that text() returns, for callers that must know the width before they can
// centre.
double width(const QString &s, const QFont &f)
{
    return QFontMetricsF(f).horizontalAdvance(s);
}

// Fills a triangle in the pen's colour with its point exactly at tip, looking away from from. The
// two back corners lie size away, 0.45 radians to either side of the shaft: for tip (10, 0), from
// (0, 0) and size 4 they are at about (6.4, 1.7) and (6.4, -1.7).
void head(QPainter &p, QPointF tip, QPointF from, double size)
{
    const double angle = std::atan2(tip.y() - from.y(), tip.x() - from.x());
    QPainterPath path(tip);
    path.lineTo(tip - QPointF(std::cos(angle - 0.45), std::sin(angle - 0.45)) * size);
    path.lineTo(tip - QPointF(std::cos(angle + 0.45), std::sin(angle + 0.45)) * size);
    path.closeSubpath();
    p.fillPath(path, p.pen().color());
}

// The heads lie back along the line, so the arrow is no longer than the distance between its ends.
// The second head is the first with the ends swapped.
void arrow(QPainter &p, QPointF from, QPointF to, bool bothEnds, double headSize)
{
    p.drawLine(from, to);
    head(p, to, from, headSize);
    if (bothEnds)
        head(p, from, to, headSize);
}

// A crest over the left half and a trough over the right, y growing downwards. Both curves run
// straight down through the middle point, so they join without a kink. The control points are h
// away, but the wave itself reaches only 0.75 * h from y.
void tilde(QPainter &p, double x, double y, double w, double h)
{
    QPainterPath path(QPointF(x, y));
    path.cubicTo(QPointF(x + w * 0.25, y - h), QPointF(x + w * 0.5, y - h), QPointF(x + w * 0.5, y));
    path.cubicTo(QPointF(x + w * 0.5, y + h), QPointF(x + w * 0.75, y + h), QPointF(x + w, y));
    p.drawPath(path);
}

// Calls draw once, before returning, so the callers' lambdas may capture locals by reference. The
// name is relative to the working directory, and its folder must exist already, as QImage::save
// makes none.
void save(const QString &name, int w, int h, const std::function<void(QPainter &, double, double)> &draw)
{
    QImage image(w, h, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels; without the fill they would show through around the
    // drawing.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Text takes only the colour from this pen; the functions that draw lines set a width of their
    // own first.
    p.setPen(QPen(Qt::black, std::max(1.0, h / 24.0)));
    draw(p, w, h);
    // Painting has to be finished before the image is written.
    p.end();
    image.save(name, "PNG");
}

// "AB" with a decoration above: 0 none, 1 arrow, 2 bar, 3 double arrow.
void capitals(QPainter &p, double w, double h, int decoration)
{
    const QFont f = font(h * 0.55, false, true);
    const double tw = width(QStringLiteral("AB"), f);
    const double x = (w - tw) / 2;
    text(p, x, h * 0.9, QStringLiteral("AB"), f);
    // Set after the text, for the decoration alone; the arrow heads take their colour from it too.
    // Decoration 0 matches no branch below and leaves the letters bare.
    p.setPen(QPen(Qt::black, 1.2));
    const double y = h * 0.28;
    if (decoration == 1)
        arrow(p, QPointF(x, y), QPointF(x + tw, y), false, 4);
    else if (decoration == 2)
        p.drawLine(QPointF(x, y), QPointF(x + tw, y));
    else if (decoration == 3)
        arrow(p, QPointF(x, y), QPointF(x + tw, y), true, 4);
}

// A lower-case r as a vector: 0 bold, 1 line below, 2 tilde below, 3 arrow above.
void vectorR(QPainter &p, double w, double h, int style, bool alwaysBold)
{
    // With alwaysBold every style shows the same bold upright r and only the decoration differs.
    // Without it style 0 is bold upright and the others are regular italic.
    const QFont f = font(h * 0.62, alwaysBold || style == 0, style != 0 && !alwaysBold);
    const double tw = width(QStringLiteral("r"), f);
    const double x = (w - tw) / 2;
    const double base = h * 0.66;
    text(p, x, base, QStringLiteral("r"), f);
    p.setPen(QPen(Qt::black, std::max(1.2, h / 30.0)));
    // An r is narrow, so the decoration gets at least 30% of the picture's width (54.9 of 183) and
    // is centred on its own.
    const double wide = std::max(tw, w * 0.3);
    const double left = (w - wide) / 2;
    if (style == 1)
        p.drawLine(QPointF(left, h * 0.8), QPointF(left + wide, h * 0.8));
    else if (style == 2)
        tilde(p, left, h * 0.82, wide, h * 0.06);
    else if (style == 3)
        arrow(p, QPointF(left, h * 0.2), QPointF(left + wide, h * 0.2), false, std::max(4.0, h / 12));
}

// C with n and r (or 4 and 3): style 0 n raised and r lowered after; 1 n lowered before,
// r lowered after; 2 n raised before, r lowered after.
void combination(QPainter &p, double w, double h, int style, const QString &n, const QString &r)
{
    const QFont big = font(h * 0.6);
    const QFont small = font(h * 0.32);
    const double cw = width(QStringLiteral("C"), big);
    // Both labels get the width of the wider one, which keeps the C in the middle when they stand
    // on either side of it.
    const double sw = std::max(width(n, small), width(r, small));
    const double total = cw + 2 * sw;
    double x = (w - total) / 2;
    const double base = h * 0.72;
    // For a height of 100 the baseline is at 72, the raised label at 34 and the lowered one at 86.
    const double up = base - h * 0.38;
    const double down = base + h * 0.14;
    if (style == 0) {
        // Both labels stand after the C here, so one of the two label columns in total is unused;
        // half of it is moved to the left to centre the rest.
        x += sw / 2;
        text(p, x, base, QStringLiteral("C"), big);
        text(p, x + cw, up, n, small);
        text(p, x + cw, down, r, small);
    } else {
        // Ends n at the C's left edge whatever its width; r starts at the right edge.
        text(p, x + sw - width(n, small), style == 1 ? down : up, n, small);
        text(p, x + sw, base, QStringLiteral("C"), big);
        text(p, x + sw + cw, down, r, small);
    }
}

// An integral sign with limits a and b beside it (style 0) or above and below (style 1),
// followed by body.
void integral(QPainter &p, double w, double h, int style, const QString &a, const QString &b,
              const QString &body)
{
    // Limits above and below need height, so the sign is smaller in that style.
    const QFont sign = font(h * (style == 0 ? 0.7 : 0.6));
    const QFont small = font(h * 0.16);
    const QFont mid = font(h * 0.26, false, true);
    const QString s = QString(QChar(0x222b));
    const double sw = width(s, sign);
    const double lw = std::max(width(a, small), width(b, small));
    const double bw = width(body, mid);
    // Only limits beside the sign add to the width. The gap before the body is counted even when
    // the body is empty.
    const double total = sw + (style == 0 ? lw : 0) + bw + h * 0.05;
    double x = (w - total) / 2;
    const double base = style == 0 ? h * 0.78 : h * 0.7;
    text(p, x, base, s, sign);
    if (style == 0) {
        text(p, x + sw, h * 0.27, b, small);
        // The sign leans to the right, so the lower limit starts further left than the upper one,
        // at 70% of the sign's advance.
        text(p, x + sw * 0.7, h * 0.9, a, small);
        x += sw + lw;
    } else {
        // Centred on the sign, then moved along its slant: the upper limit to the right, the lower
        // to the left.
        text(p, x + (sw - width(b, small)) / 2 + sw * 0.15, h * 0.17, b, small);
        text(p, x + (sw - width(a, small)) / 2 - sw * 0.1, h * 0.95, a, small);
        x += sw;
    }
    text(p, x + h * 0.05, h * 0.58, body, mid);
}

// A negative 2: 0 short minus on the centre line, 1 long minus, 2 short minus raised.
void negative(QPainter &p, double w, double h, int style)
{
    const QFont f = font(h * 0.7);
    const double dw = width(QStringLiteral("2"), f);
    // The minus is a drawn line, not a character, so that its length and height can be chosen
    // freely.
    const double minus = style == 1 ? h * 0.42 : h * 0.22;
    const double gap = h * 0.05;
    const double x = (w - minus - gap - dw) / 2;
    const double base = h * 0.75;
    text(p, x + minus + gap, base, QStringLiteral("2"), f);
    p.setPen(QPen(Qt::black, std::max(1.5, h / 14)));
    // For a height of 100 the baseline is 75, and the minus lies at 51, or at 29 when raised.
    const double y = style == 2 ? base - h * 0.46 : base - h * 0.24;
    p.drawLine(QPointF(x, y), QPointF(x + minus, y));
}

void centred(QPainter &p, double w, double h, const QString &s, double size)
{
    const QFont f = font(h * size);
    const QFontMetricsF m(f);
    // Centres the font's full ascent and descent, not the ink of s: with height 100, ascent 40 and
    // descent 10 the baseline is 65 and the text box runs from 25 to 75.
    text(p, (w - m.horizontalAdvance(s)) / 2, (h + m.ascent() - m.descent()) / 2, s, f);
}

// Only the brackets follow w and h; the digits, arrows and labels are at fixed pixels for the 96
// by 96 picture, so another size needs new positions.
void matrixPicture(QPainter &p, double w, double h)
{
    p.setPen(QPen(Qt::black, 2));
    // Square brackets over the full height.
    p.drawPolyline(QPolygonF({QPointF(14, 2), QPointF(6, 2), QPointF(6, h - 2), QPointF(14, h - 2)}));
    p.drawPolyline(QPolygonF({QPointF(w - 14, 2), QPointF(w - 6, 2), QPointF(w - 6, h - 2), QPointF(w - 14, h - 2)}));
    const QFont f = font(22);
    text(p, 18, 34, QStringLiteral("1"), f);
    text(p, 66, 34, QStringLiteral("2"), f);
    text(p, 18, 84, QStringLiteral("3"), f);
    text(p, 66, 84, QStringLiteral("4"), f);
    // Thinner than the brackets; a marks the gap between columns, b the one between rows.
    p.setPen(QPen(Qt::black, 1.2));
    arrow(p, QPointF(32, 26), QPointF(64, 26), true, 5);
    arrow(p, QPointF(24, 40), QPointF(24, 64), true, 5);
    const QFont label = font(14, false, true);
    text(p, 44, 20, QStringLiteral("a"), label);
    text(p, 30, 57, QStringLiteral("b"), label);
}
}

int main(int argc, char **argv)
{
    // Must exist before the first font is made or measured.
    QGuiApplication app(argc, argv);
    // The order is that of the decoration numbers in capitals(), as the index is passed on;
    // lcNames follows the styles of vectorR() in the same way.
    const char *dcNames[] = {"DCNone", "DCVector", "DCLineSegment", "DCLine"};
    for (int i = 0; i < 4; ++i)
        save(QStringLiteral("options/%1.png").arg(QLatin1String(dcNames[i])), 24, 24,
             [i](QPainter &p, double w, double h) { capitals(p, w, h, i); });
    const char *lcNames[] = {"LCBold", "LCLineBelow", "LCTildeBelow", "LCArrow"};
    for (int i = 0; i < 4; ++i)
        save(QStringLiteral("options/%1.png").arg(QLatin1String(lcNames[i])), 24, 24,
             [i](QPainter &p, double w, double h) { vectorR(p, w, h, i, false); });
    save(QStringLiteral("options/matrixOptions.png"), 96, 96, matrixPicture);
    const QString signs[] = {QString(QChar(0x00d7)), QString(QChar(0x00b7)), QStringLiteral("*")};
    // File numbers start at 1 and styles at 0, here and in the loops below: mult1 shows signs[0].
    for (int i = 0; i < 3; ++i)
        save(QStringLiteral("options/mult%1.png").arg(i + 1), 13, 15,
             [&signs, i](QPainter &p, double w, double h) { centred(p, w, h, signs[i], 1.0); });
    for (int i = 0; i < 3; ++i) {
        save(QStringLiteral("options/negStyle%1.png").arg(i + 1), 24, 24,
             [i](QPainter &p, double w, double h) { negative(p, w, h, i); });
        save(QStringLiteral("options/CPStyle%1.png").arg(i + 1), 24, 24, [i](QPainter &p, double w, double h) {
            combination(p, w, h, i, QStringLiteral("n"), QStringLiteral("r"));
        });
    }
    for (int i = 0; i < 2; ++i)
        save(QStringLiteral("options/integralStyle%1.png").arg(i + 1), 24, 48, [i](QPainter &p, double w, double h) {
            // No body: the small icon shows just the sign and its limits.
            integral(p, w, h, i, QStringLiteral("a"), QStringLiteral("b"), QString());
        });

    const int side = 183;
    // Interview order: comb1 is style 2, comb2 style 0, comb3 style 1.
    const int combStyles[] = {2, 0, 1};
    for (int i = 0; i < 3; ++i)
        save(QStringLiteral("interview/KwEComb%1.png").arg(i + 1), side, side, [&combStyles, i](QPainter &p, double w, double h) {
            combination(p, w, h, combStyles[i], QStringLiteral("4"), QStringLiteral("3"));
        });
    for (int i = 0; i < 2; ++i)
        save(QStringLiteral("interview/KwEIntegral%1.png").arg(i + 1), side, side, [i](QPainter &p, double w, double h) {
            integral(p, w, h, i, QStringLiteral("-2"), QStringLiteral("3"), QStringLiteral("x\u00b2"));
        });
    save(QStringLiteral("interview/KwEDecimal1.png"), side, side,
         [](QPainter &p, double w, double h) { centred(p, w, h, QStringLiteral("2.3"), 0.45); });
    save(QStringLiteral("interview/KwEDecimal2.png"), side, side,
         [](QPainter &p, double w, double h) { centred(p, w, h, QStringLiteral("2\u00b73"), 0.45); });
    const QString products[] = {QStringLiteral("2 \u00d7 4"), QStringLiteral("2 \u00b7 4"), QStringLiteral("2 * 4")};
    for (int i = 0; i < 3; ++i)
        save(QStringLiteral("interview/KwEMultiply%1.png").arg(i + 1), side, side,
             [&products, i](QPainter &p, double w, double h) { centred(p, w, h, products[i], 0.4); });
    for (int i = 0; i < 3; ++i)
        save(QStringLiteral("interview/KwENegative%1.png").arg(i + 1), side, side,
             [i](QPainter &p, double w, double h) { negative(p, w, h, i); });
    // Bold throughout, so KwEVector1 is the plain bold r and 2 to 4 add the line, the tilde and
    // the arrow to it.
    for (int i = 0; i < 4; ++i)
        save(QStringLiteral("interview/KwEVector%1.png").arg(i + 1), side, side,
             [i](QPainter &p, double w, double h) { vectorR(p, w, h, i, true); });
    return 0;
}
