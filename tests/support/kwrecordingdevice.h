#pragma once

#include <QtCore/QLineF>
#include <QtCore/QPointF>
#include <QtCore/QRectF>
#include <QtCore/QString>
#include <QtCore/QVector>
#include <QtGui/QBrush>
#include <QtGui/QFont>
#include <QtGui/QPaintDevice>
#include <QtGui/QPainterPath>
#include <QtGui/QPen>

#include <memory>

class KwRecordingEngine;

// A paint device that draws nothing and keeps what was painted on it, in device
// coordinates (the painter's transform applied), with the pen and brush of the moment.
// Text arrives as the text items Qt lays out, so one drawText may give several items.
class KwRecordingDevice : public QPaintDevice
{
public:
    struct Line
    {
        QLineF line;
        QPen pen;
    };
    struct Text
    {
        QPointF position; // baseline start
        QString text;
        QFont font;
        QPen pen;
        double angle = 0; // degrees of the painter's rotation, clockwise on the screen
    };
    struct Shape
    {
        enum Kind { Ellipse, Rect, Polygon, Path, Point };
        Kind kind;
        QRectF bounds; // device bounding rectangle
        QPen pen;
        QBrush brush;
    };

    explicit KwRecordingDevice(int width = 800, int height = 600, int dpi = 96);
    ~KwRecordingDevice() override;

    QPaintEngine *paintEngine() const override;

    void clear();
    QVector<Line> lines;
    QVector<Text> texts;
    QVector<Shape> shapes;

    // Lines whose pen has this colour.
    QVector<Line> linesOfColour(const QColor &colour) const;
    // Text items whose baseline start lies inside area, joined in drawing order.
    QString textIn(const QRectF &area) const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    int m_width;
    int m_height;
    int m_dpi;
    std::unique_ptr<KwRecordingEngine> m_engine;
};
