/*
 * Builds a graph with known axis ranges, lets a test add functions to it, paints it into an image
 * and looks for a pen's colour in the pixels. Options are changed through a short-lived edit
 * object and then applied to the scene, so painting works from settled values. A test usually adds
 * functions, paints, converts a graph point to pixels and searches around it. The search helpers
 * work on the image alone and don't touch the graph.
 */
#pragma once

#include "graph/functions/kwfunction5.h"
#include "graph/plane/kwaxis5.h"
#include "graph/widget/kwgraphwidget.h"
#include "graph/scene/kwgraphscene.h"
#include "kwtestgraph.h"

#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <cmath>
#include <functional>
#include <memory>

// A graph of fixed ranges, laid out and painted into a picture as a window would.
struct GraphFixture
{
    explicit GraphFixture(double low = -10, double high = 10, int angleSystem = 1)
        : graph(std::make_unique<KwGraphWidget>())
    {
        {
            // The braces end the edit before the options are applied below, so the scene isn't
            // laid out while an edit is still open.
            KwTestGraphEdit edit(graph->scene());
            setRange(edit.options().plane().xOpt(), low, high);
            setRange(edit.options().plane().yOpt(), low, high);
            edit.options().plane().setAngleSystem(angleSystem);
        }
        graph->scene().applyOptions(&graph->scene().options());
    }

    static void setRange(KwOptionAxis5 &axis, double low, double high)
    {
        // The false set here is handed on from flag to flag, so minor, major, max and min all stop
        // being automatic and the texts below decide the range.
        axis.setAutoMinor(false);
        axis.setAutoMajor(axis.autoMinor());
        axis.setAutoMax(axis.autoMajor());
        axis.setAutoMin(axis.autoMax());
        // The limits are stored as text, and QString::number keeps six significant digits:
        // 3.14159265 arrives as 3.14159. Use limits that survive this.
        axis.setMin(QString::number(low));
        axis.setMax(QString::number(high));
        axis.setMajor(QStringLiteral("5"));
        axis.setMinor(QStringLiteral("1"));
        axis.setRestrictGraphToGrid(true);
    }

    // A function in the next slot, with that slot's display options.
    // dress changes the record's options before the graph takes it.
    const KwFunction5 &add(const QString &text, const std::function<void(KwOptionFunction4 &)> &dress = {})
    {
        KwFunction5 f;
        // The size is read before the append, so the first function takes slot 0 and the eleventh
        // takes slot 0 again (10 % 10).
        f.setOptions(graph->scene().options().functionOptions[graph->scene().functions().size() % 10]);
        f.options().setEntered(text);
        if (dress)
            dress(f.options());
        KwTestGraphEdit(graph->scene()).functions().append(f);
        graph->scene().SetAllChange();
        // The result refers into the scene's own list; don't hold it across another add.
        return graph->scene().functions().last();
    }

    QColor colour(int index) const { return graph->scene().functions().at(index).options().pen().color(); }

    QImage paint(QSize size = QSize(600, 600))
    {
        QImage image(size, QImage::Format_ARGB32);
        // A new QImage has undefined pixels, so without the fill stray values could count as ink.
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        graph->paintOn(&painter, QRect(QPoint(0, 0), size));
        return image;
    }

    QPointF screen(double x, double y) const { return graph->scene().plane().toScreen(x, y).toQPointF(); }

    std::unique_ptr<KwGraphWidget> graph;
};

// Whether a pixel near p (within radius) has the colour, as a curve of that pen paints.
inline bool inkOf(const QImage &image, QPointF p, const QColor &colour, int radius = 2)
{
    // With radius 2 this looks at 25 pixels, which absorbs rounding and the width of an
    // antialiased line. Each channel may differ by up to 59, so blended edge pixels still match a
    // strong pen colour.
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const QPoint at(int(std::lround(p.x())) + dx, int(std::lround(p.y())) + dy);
            if (!image.rect().contains(at))
                continue;
            const QColor c = image.pixelColor(at);
            if (std::abs(c.red() - colour.red()) < 60 && std::abs(c.green() - colour.green()) < 60
                && std::abs(c.blue() - colour.blue()) < 60)
                return true;
        }
    }
    return false;
}

// Pixels of the colour inside an area.
inline int inkCount(const QImage &image, const QRect &area, const QColor &colour)
{
    int n = 0;
    // Clipping keeps pixelColor inside the image. An area wholly outside gives an empty rectangle,
    // whose bottom lies above its top, and the count is 0.
    const QRect r = area & image.rect();
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) < 60 && std::abs(c.green() - colour.green()) < 60
                && std::abs(c.blue() - colour.blue()) < 60)
                ++n;
        }
    }
    return n;
}
