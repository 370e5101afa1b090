#pragma once

#include "foundation/geometry/kwvector.h"
#include "foundation/record/kwfilebase.h"

#include <QtCore/QPoint>
#include <QtCore/QString>
#include <QtCore/QVector>
#include <QtCore/QLineF>
#include <QtGui/QColor>

class QPainter;

// The background grid of a drawing page: square or isometric lines at a spacing in
// page units (hundredths of a millimetre), drawn faintly behind the figures, and the
// lattice the canvas snaps pointer positions to while it is in use. Copies copy every
// value, the line list included.
class KwGrid : public KwFileBase
{
public:
    KwGrid();

    // A length text in the unit of "Measurement/Length" (a unit in the text wins); at
    // least 200 units.
    void setSizeFromText(const QString &text);
    void setSize(int size);
    // The "BackgroundGrid" defaults of new pages.
    void readDefaults();

    // One device pixel wide lines; scale is device pixels per painter unit, dpi the
    // device's logical resolution.
    void draw(QPainter *painter, double scale, int dpi);
    // The nearest lattice point; p unchanged while the grid is not in use.
    KwVector snapPoint(const QPoint &p) const;

    // "m_size", "m_use", "m_show", "m_bigdots", "m_sizestring", "m_gridtype".
    void exchangeValues(KwRecord &record, int mode) override;

    int gridType = 1;
    int size = 500;
    bool use = true;
    bool show = true;
    bool bigDots = true;
    QString sizeText;
    QColor color = QColor(0, 0, 255, 255);
    int alpha = 25;
    bool rebuild = true;

private:
    void buildLines(double pixelsPerUnit);

    QVector<QLineF> m_lines;
    double m_builtScale = -1.0;
};
