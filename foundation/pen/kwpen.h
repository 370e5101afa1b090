#pragma once

#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QPen>

class QDataStream;

// A Qt pen with its width as the user entered it ("1pt", "0.5mm") and in points.
// The pixel width of the Qt pen is always points / 72 x resolution (96 dpi), so a width
// in points draws the same on screen and in exported pictures.
class KwPen
{
public:
    KwPen();
    KwPen(const QColor &colour);
    KwPen(Qt::PenStyle style);
    KwPen(const QPen &pen);

    KwPen &operator=(const QPen &pen);

    const QPen &pen() const { return m_pen; }
    operator const QPen &() const { return m_pen; }

    QString widthText() const { return m_widthText; }
    double points() const { return m_points; }
    double resolution() const { return m_resolution; }
    // Width of the Qt pen in pixels.
    qreal widthF() const { return m_pen.widthF(); }

    void syncFromQPen();
    void setPoints(double points);
    void setPoints(int points);
    void setWidthText(const QString &text);
    void setWidthText(const char *text);
    void updateWidthText();

    // Record form "1pt,1,0,0,0,255": width text, style, red, green, blue, alpha. The
    // width text is written with the decimal point '.' ("0.75pt" also where the
    // machine writes "0,75pt") and read with either point as this machine's.
    QString toText() const;
    bool fromText(const QString &text);

    // Pass-throughs to the Qt pen that leave the width alone.
    QColor color() const { return m_pen.color(); }
    void setColor(const QColor &colour) { m_pen.setColor(colour); }
    Qt::PenStyle style() const { return m_pen.style(); }
    void setStyle(Qt::PenStyle style) { m_pen.setStyle(style); }
    Qt::PenCapStyle capStyle() const { return m_pen.capStyle(); }
    void setCapStyle(Qt::PenCapStyle style) { m_pen.setCapStyle(style); }
    Qt::PenJoinStyle joinStyle() const { return m_pen.joinStyle(); }
    void setJoinStyle(Qt::PenJoinStyle style) { m_pen.setJoinStyle(style); }
    QBrush brush() const { return m_pen.brush(); }
    void setBrush(const QBrush &brush) { m_pen.setBrush(brush); }
    bool isCosmetic() const { return m_pen.isCosmetic(); }
    void setCosmetic(bool cosmetic) { m_pen.setCosmetic(cosmetic); }

    bool operator==(const KwPen &other) const;
    bool operator!=(const KwPen &other) const { return !(*this == other); }

private:
    friend QDataStream &readPen(QDataStream &stream, KwPen &pen);
    void applyPoints();

    QPen m_pen;
    QString m_widthText;
    double m_points = 1.0;
    double m_resolution = 96.0;
};

// Stream form: the QPen in Qt's format, the points (double), the width text (QString,
// with the decimal point '.' as in the record form).
// Reading repairs widths outside 0-25 points and a width text that disagrees with them.
QDataStream &writePen(QDataStream &stream, const KwPen &pen);
QDataStream &readPen(QDataStream &stream, KwPen &pen);
QDataStream &operator<<(QDataStream &stream, const KwPen &pen);
QDataStream &operator>>(QDataStream &stream, KwPen &pen);

// Sets the Qt style, the width in points and the colour; alpha -1 keeps the colour's own.
void applyPenStyle(KwPen &pen, int style, double points, const QColor &colour, int alpha);
void setPenAlpha(QPen &pen, int alpha);
// Pens of the old file formats: styles 0-4 (solid, dash, dot, dash-dot, dash-dot-dot),
// width in the old units (47 per pixel).
QPen penFromOldLineStyle(int style, const QColor &colour, double width);
// Code 54 was the old "no fill"; every other code is solid.
QBrush brushFromOldCode(int code, const QColor &colour);
