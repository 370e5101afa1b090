#pragma once

#include "foundation/pen/kwpen.h"
#include "foundation/record/kwfilebase.h"

#include <QtCore/QPoint>
#include <QtCore/QPointF>
#include <QtCore/QString>
#include <QtCore/QVector>
#include <QtGui/QColor>

class KwFileVersion;
class QDataStream;
class QPainter;

// The background grid of a drawing page: square or isometric lines drawn faintly behind
// the figures, and the lattice pointer positions snap to. Lengths are in hundredths of a
// millimetre on the page square of 30000 units. The page owns one, copies it by
// assignment when it is cloned, draws it before its figures and saves it with itself.
class KwGrid : public KwFileBase
{
public:
    enum Type { Square = 0, Isometric = 1 };
    // Smallest spacing the grid accepts: 2 mm.
    static constexpr int minimumSize = 200;
    // 10 m: keeps doubling and pixel arithmetic of absurd stored sizes in range.
    static constexpr int maximumSize = 1000000;
    static constexpr int pageSize = 30000;

    KwGrid();

    int gridType() const { return m_gridType; }
    void setGridType(int type);
    bool isIsometric() const { return m_gridType == Isometric; }
    int size() const { return m_size; }
    // Spacing in length units, at least minimumSize; rewrites sizeText in the user's
    // measurement unit.
    void setSize(int size);
    // A length text; a unit written in it wins over the user's measurement unit.
    void setSizeFromText(const QString &text);
    QString sizeText() const { return m_sizeText; }
    bool use() const { return m_use; }
    void setUse(bool use) { m_use = use; }
    bool isShown() const { return m_show; }
    void setShown(bool show);
    // Kept, copied and saved; the grid's drawing does not use it.
    bool bigDots() const { return m_bigDots; }
    void setBigDots(bool bigDots) { m_bigDots = bigDots; }
    QColor color() const { return m_color; }
    void setColor(const QColor &color) { m_color = color; }
    // Line opacity 0 to 255.
    int alpha() const { return m_alpha; }
    void setAlpha(int alpha) { m_alpha = qBound(0, alpha, 255); }
    bool needsRebuild() const { return m_rebuild; }
    void setRebuild() { m_rebuild = true; }

    // The defaults of new pages: settings group "BackgroundGrid" ("Size", "Isometric",
    // "ShowGrid", "Color", "Alpha"). use and bigDots keep their values.
    void loadDefaults();

    // scale: device pixels per painter unit, so that lines stay one device pixel wide.
    // layOutFor keeps the lines for a device of dpi, paint draws them (lines of its own
    // on a device of another resolution); draw keeps them for the painter's device and
    // draws them.
    void layOutFor(double dpi, double scale) { keepLinesFor(dpi, scale); }
    void paint(QPainter *painter, double scale) const;
    void draw(QPainter *painter, double scale) const;
    // Pairs of end points, in pixels of the resolution last laid out for.
    const QVector<QPointF> &lines() const { return m_lines; }
    static double deviceDpi(const QPainter *painter);

    QPointF snapPoint(const QPoint &point) const;

    void exchangeValues(KwRecord &record, int mode) override;
    // gridType, size, use, show, bigDots, sizeText; no tag or version of its own.
    void write(QDataStream &stream) const;
    // Reads only files of generation 5 or more and of a major version up to 7; on
    // failure the grid stays as it was.
    bool read(QDataStream &stream, const KwFileVersion &fileVersion);

private:
    void keepLinesFor(double dpi, double scale) const;
    bool holdsLinesFor(double dpi, double scale) const;
    QVector<QPointF> linesFor(double dpi) const;
    static void addSquareLines(QVector<QPointF> *lines, double s, double toPixels);
    static void addIsometricLines(QVector<QPointF> *lines, double s, double toPixels);
    void refreshSizeText();

    int m_gridType = Isometric;
    int m_size = 500;
    bool m_use = true;
    bool m_show = true;
    bool m_bigDots = true;
    QString m_sizeText;
    QColor m_color = QColor(0, 0, 255, 255);
    int m_alpha = 25;
    // A pixel cache that only the drawing reads: the lines in pixels of the device last
    // drawn on (lines() shows them), and whether they must be built again.
    mutable bool m_rebuild = true;
    mutable QVector<QPointF> m_lines;
    mutable double m_builtScale = 0;
    mutable double m_builtDpi = 0;
};
