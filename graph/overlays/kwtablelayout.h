#pragma once

#include <QtCore/QLineF>
#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtCore/QVector>

#include <memory>

class KwEquationEngine;
class KwEOptions;
class KwTableOfValues;
class QPainter;
struct KwEExtent;

// The box a table of values is laid out in for one painter's device and scale, kept by
// whoever shows the table (the graph's view keeps one per table index), not by the table:
// layOut measures every heading and cell of the const table through the equation engine
// (headings in the graph-label set, cells in the minimal set) and lays the box out around
// the table's anchor; paint draws that box, the grid of its level (style modulo 4: line,
// tee, ladder, grid) and the texts it was laid out with; the pointer hits rect. Each
// heading keeps its own engine between layouts and every cell its extent, so a layout
// with the same texts, options and device measures nothing again.
//
// Not copyable: what it measured belongs to the device it was made for, and a copy of a
// graph is laid out fresh.
class KwTableLayout
{
public:
    KwTableLayout();
    ~KwTableLayout();
    KwTableLayout(KwTableLayout &&) noexcept;
    KwTableLayout &operator=(KwTableLayout &&) noexcept;
    KwTableLayout(const KwTableLayout &) = delete;
    KwTableLayout &operator=(const KwTableLayout &) = delete;

    // The layout for the painter's device at paintScale: measures the texts and sets the
    // box (rect, scale, the extents and offsets, drawnAnchor) that paint draws and the
    // pointer hits. A table not computed, or without a painter, leaves the box as it
    // was; a table without rows gets no box to paint. frame (painter coordinates, none:
    // no bound) is the graph the table stands on: a horizontal table wider than the graph
    // goes on in bands below, a vertical one taller than the graph in bands beside, each
    // band as wide (tall) as the graph allows, with the headings again and the values
    // shared out evenly; a table whose anchor lies on the graph is then moved in from the
    // edges it would run past, as far as the graph's other edges allow. drawnAnchor, which
    // the pointer grabs, stays where the table was put.
    void layOut(const KwTableOfValues &table, QPainter *painter, double paintScale,
                const QRect &frame = QRect());
    // Whether the last layout made a box for the painter's device at paintScale and for
    // the table's orientation and row count as they are.
    bool isFor(const KwTableOfValues &table, const QPainter *painter, double paintScale) const;
    // Draws the box of the last layout, or nothing when that was made for another
    // device, scale or shape (isFor).
    void paint(const KwTableOfValues &table, QPainter *painter, double paintScale, bool ghost) const;

    const QRect &rect() const { return m_rect; }
    // The box, its scale and anchor set by hand, for a table placed without a layout.
    void setRect(const QRect &value) { m_rect = value; }
    double scale() const { return m_scale; }
    void setScale(double value) { m_scale = value; }
    // The table's anchor at the scale of the last layout.
    const QPoint &drawnAnchor() const { return m_drawnAnchor; }
    void setDrawnAnchor(const QPoint &value) { m_drawnAnchor = value; }
    // Vertical: offsets[i] the top of row i from the first row (n + 1 entries);
    // horizontal: offsets[i] the right end of column i (n entries).
    const QVector<int> &offsets() const { return m_offsets; }
    int extent1() const { return m_extent1; }
    int extent2() const { return m_extent2; }
    int extent3() const { return m_extent3; }
    int headerExtent() const { return m_headerExtent; }
    const QSize &headingSize1() const { return m_headingSize1; }
    const QSize &headingSize2() const { return m_headingSize2; }
    const QSize &headingSize3() const { return m_headingSize3; }
    // The first column (horizontal) or row (vertical) of each band, {0} for one band, and
    // the boxes of the bands, top to bottom or left to right; rect holds them all.
    const QVector<int> &bandStarts() const { return m_bandStarts; }
    const QVector<QRect> &bands() const { return m_bands; }

private:
    struct Engines;
    // layOut; false when there is nothing to draw.
    bool layOutBox(const KwTableOfValues &table, QPainter *painter, double paintScale, const QRect &frame);
    // Horizontal: the bands' first columns and boxes, from the anchor down, for bands of
    // at most available pixels' width.
    void layOutBands(const KwTableOfValues &table, int available);
    // Vertical: the bands' first rows and boxes, from the anchor to the right, for bands
    // of at most available pixels' height.
    void layOutRowBands(const KwTableOfValues &table, int available);
    // Runs fill(cap) (which lays out m_bands taking at most cap items a band) once without
    // a cap, then again with the items spread evenly over as many bands; m_rect unites them.
    template <typename Fill>
    void fillBalanced(int n, const Fill &fill);
    // The bands and rect moved into frame where they run past its edges.
    void keepInside(const QRect &frame);
    // Measures the headings and cells (engines kept per text).
    void measure(const KwTableOfValues &table, QPainter *painter, const KwEOptions &headingStyle,
                 const KwEOptions &cellStyle);
    void drawVertical(const KwTableOfValues &table, QPainter *painter, bool ghost,
                      KwEOptions &headingStyle, KwEOptions &cellStyle) const;
    void drawHorizontal(const KwTableOfValues &table, QPainter *painter, bool ghost,
                        KwEOptions &headingStyle, KwEOptions &cellStyle) const;
    // Fill, selection outline and frame (level 3) of each box, and the grid lines of
    // levels 0 to 2 up to the style's level.
    void drawBox(const KwTableOfValues &table, QPainter *painter, bool ghost,
                 const QVector<QLineF> *levels, const QVector<QRect> &boxes) const;
    // The text laid out by engine, right-aligned at right, top-aligned at top.
    static void drawText(QPainter *painter, KwEquationEngine &engine, const QString &text, KwEOptions &style,
                         int right, int top);
    KwEquationEngine &headingEngine(int k);
    // The cell's extent, measured again only when its text or the style changed.
    KwEExtent cellExtent(QPainter *painter, int column, int row, const QString &text,
                         const KwEOptions &cellStyle);
    // The text of a cell as the last layout measured it.
    const QString &laidOutCell(int column, int row) const;

    std::unique_ptr<Engines> m_engines;

private:
    QRect m_rect;
    double m_scale = 1.0;
    QPoint m_drawnAnchor;
    QVector<int> m_offsets;
    int m_extent1 = 0;
    int m_extent2 = 0;
    int m_extent3 = 0;
    int m_headerExtent = 0;
    QSize m_headingSize1;
    QSize m_headingSize2;
    QSize m_headingSize3;
    QVector<int> m_bandStarts;
    QVector<QRect> m_bands;
};
