#pragma once

#include "kwtest.h"

#include "stats/data/kwstatdata3.h"
#include "stats/graphs/kwstatwidget.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <initializer_list>

// Small statistics data sets and their pictures for the graph tests.
namespace StatGraphFixture {

inline void fillColumn(KwStatData3 &data, int column, std::initializer_list<double> values)
{
    KwStatColumn3 &c = data.editColumn(column);
    c.clear();
    int row = 0;
    for (double v : values)
        c.setCellNumber(row++, v);
    c.markChanged();
}

inline void fillLabels(KwStatData3 &data, int column, std::initializer_list<const char *> labels)
{
    KwStatColumn3 &c = data.editColumn(column);
    int row = 0;
    for (const char *text : labels)
        c.setCellText(row++, QString::fromLatin1(text));
    c.markChanged();
}

// Data set k draws column k of the given graph type; the other sets stay unassigned.
inline void useSets(KwStatData3 &data, int type, std::initializer_list<int> columns)
{
    data.setGraphType(type);
    int k = 0;
    for (int column : columns) {
        data.options().dataSet(k).setColumn(0, column);
        ++k;
    }
}

// Data sets 0 to count - 1 of the given graph type: set c reads columns c, c + 1 and
// c + 2 (round to 0 past count - 1), as kinds that pair columns take them.
inline void pairSets(KwStatData3 &data, int type, int count)
{
    data.setGraphType(type);
    for (int c = 0; c < count; ++c) {
        KwOptionDataSet &set = data.options().dataSet(c);
        set.setColumn(0, c);
        set.setColumn(1, (c + 1) % count);
        set.setColumn(2, (c + 2) % count);
    }
}

inline QImage blank(QSize size = QSize(480, 360))
{
    QImage image(size, QImage::Format_ARGB32);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    return image;
}

// The graph as it stands painted into the whole image, as the figure draws it onto a
// canvas: laid out for the image (where it was not), then painted from what the graph
// was last told.
inline QImage paintAsTold(KwStatWidget &widget, QSize size = QSize(480, 360))
{
    QImage image = blank(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    widget.layOutGraph(&painter, QRect(QPoint(0, 0), size), false);
    widget.drawGraph(&painter, QRect(QPoint(0, 0), size), false);
    return image;
}

// The data were set past the editor: the graph is told of the change as the editor
// tells it after each of its own (updateAll), then painted.
inline QImage render(KwStatWidget &widget, QSize size = QSize(480, 360))
{
    widget.updateAll();
    return paintAsTold(widget, size);
}

// Share of the pixels near colour within tolerance in each channel, inside area.
inline int pixelsNear(const QImage &image, const QRect &area, const QColor &colour, int tolerance = 40)
{
    int count = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) <= tolerance && std::abs(c.green() - colour.green()) <= tolerance
                && std::abs(c.blue() - colour.blue()) <= tolerance)
                ++count;
        }
    }
    return count;
}

} // namespace StatGraphFixture
