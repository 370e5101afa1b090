#pragma once

#include <QtCore/QList>
#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <algorithm>
#include <vector>

// The glyphs of a picture as a reader tells them apart, for the tests that check where
// an equation's parts stand in a window or a copied picture.
namespace KwTest {

// The glyphs of a picture (a transparent one laid on white), as boxes of 8-connected
// dark pixels, left to right.
inline QList<QRect> glyphBoxes(const QImage &picture)
{
    QImage paper(picture.size(), QImage::Format_ARGB32_Premultiplied);
    paper.fill(Qt::white);
    {
        QPainter p(&paper);
        p.drawImage(0, 0, picture);
    }
    const QImage grey = paper.convertToFormat(QImage::Format_Grayscale8);
    const int w = grey.width();
    const int h = grey.height();
    std::vector<char> seen(size_t(w) * size_t(h), 0);
    auto dark = [&grey](int x, int y) { return grey.constScanLine(y)[x] < 140; };
    QList<QRect> boxes;
    std::vector<QPoint> stack;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (seen[size_t(y) * size_t(w) + size_t(x)] || !dark(x, y))
                continue;
            QRect box;
            stack.push_back(QPoint(x, y));
            seen[size_t(y) * size_t(w) + size_t(x)] = 1;
            while (!stack.empty()) {
                const QPoint p = stack.back();
                stack.pop_back();
                box |= QRect(p, QSize(1, 1));
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = p.x() + dx;
                        const int ny = p.y() + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h
                            || seen[size_t(ny) * size_t(w) + size_t(nx)] || !dark(nx, ny))
                            continue;
                        seen[size_t(ny) * size_t(w) + size_t(nx)] = 1;
                        stack.push_back(QPoint(nx, ny));
                    }
                }
            }
            boxes << box;
        }
    }
    std::sort(boxes.begin(), boxes.end(), [](const QRect &a, const QRect &b) { return a.left() < b.left(); });
    return boxes;
}

// Where the power of a line that ends bracket^script stands: the closing bracket is the
// last of the tallest glyphs, the script every glyph whose middle is right of the
// bracket's. "" when the script stands clear right of the bracket's ink, its bottom
// above the bracket's middle; otherwise what is wrong.
inline QString scriptBesideBracket(const QImage &picture)
{
    const QList<QRect> boxes = glyphBoxes(picture);
    int tallest = 0;
    for (const QRect &b : boxes)
        tallest = qMax(tallest, b.height());
    QRect bracket;
    for (const QRect &b : boxes) {
        if (b.height() >= tallest * 9 / 10 && b.center().x() > bracket.center().x())
            bracket = b;
    }
    QRect script;
    for (const QRect &b : boxes) {
        if (b.center().x() > bracket.right())
            script |= b;
    }
    const QString seen = QStringLiteral("bracket %1..%2 x %3..%4, script %5..%6 x %7..%8")
                             .arg(bracket.left()).arg(bracket.right()).arg(bracket.top())
                             .arg(bracket.bottom()).arg(script.left()).arg(script.right())
                             .arg(script.top()).arg(script.bottom());
    if (bracket.isNull() || script.isNull() || script.left() <= bracket.right() + 1
        || script.bottom() >= bracket.center().y())
        return seen;
    return QString();
}

}
