#pragma once

#include "graph/options/kwgraphoverlayoptions.h"
#include "graph/overlays/kwgraphoverlaylist.h"

#include "equation/tokens/kweextent.h"

#include <QtCore/QLineF>
#include <QtCore/QPoint>
#include <QtCore/QSize>
#include <QtCore/QStringList>
#include <QtCore/QVector>

#include <memory>
#include <vector>

class KwEquationEngine;
class KwEOptions;

// A table of values of a function, in a box at a fixed screen position over the graph:
// a column (styles 0-3) or a row (styles 4-7) per variable, the headings first, one
// row (column) per input value. Recompute fills the headings and the cell texts from
// the function; the layout (layoutBox, asked by the graph before it paints, for the
// painter's device and scale) measures every text through the equation engine (headings
// in the graph-label set, cells in the minimal set) and lays the box out around its
// anchor; painting draws that box, the grid of its level (style modulo 4: line, tee,
// ladder, grid) and the texts it was laid out with. Each heading keeps its own engine
// between layouts and every cell its extent, so a layout with the same texts, options
// and device measures nothing again.
class KwTableOfValues : public KwGraphOverlay
{
    Q_OBJECT

public:
    KwTableOfValues();
    ~KwTableOfValues() override;
    void assign(const KwTableOfValues &other);

    void exchangeValues(KwRecord &record, int mode) override;
    void draw(QPainter *painter, const KwPlane5 *plane, KwConstantSet *constants, double scale,
              bool preview, bool ghost) const override;
    void recompute(KwGraphWidget *graph, KwConstantSet *constants) override;
    // Inside the box of the last layout (edges count); gives the pointer its offset from
    // the drawn anchor (grab).
    bool hitTest(KwMousePoint &point, const KwPlane5 *plane) const override;
    bool selectInRect(const QRect &rect) override;
    // The anchor follows the pointer, less the offset the press was given by the hit.
    void dragTo(KwMousePoint press, KwMousePoint current, double viewScale) override;
    void writeStream(QDataStream &stream) const;
    bool readStream(QDataStream &stream);
    // The raw form of the older drawing files (counted tag, 16-bit version above 0, the
    // function, range texts and count, the automatic flag, raw options, the graph anchor
    // and the screen anchor stored 22 times larger with y turned, from version 2 one
    // more number, counted closing tag); true when both tags match. The fields are
    // taken from a block the stream held whole; the table waits for its recompute.
    bool readLegacyStream(QDataStream &stream);

    bool isVertical() const { return m_opt.Style >= 0 && m_opt.Style <= 3; }
    // Vertical and horizontal exchange, the grid level kept.
    void flipOrientation();
    // With SetColorFromFunction: the pen takes the colour, the background an opaque
    // tint of it.
    void applyFunctionColor(const QColor &colour);
    // The dialog's preview: two rows under the x and y headings.
    void fillSample();

    // The clipboard forms of what the table shows: HTML (the vertical form framed by a
    // CF_HTML description whose offsets count UTF-8 bytes, texts escaped) and
    // tab-separated lines ending in CR LF.
    QString verticalHtml() const;
    QString verticalText() const;
    QString horizontalHtml() const;
    QString horizontalText() const;
    // Both forms by orientation; the HTML form of the vertical table without its
    // description header (what the clipboard's text/html carries).
    QString clipboardHtml() const;
    QString clipboardText() const;
    // Puts the table on the application clipboard as HTML and as text.
    void copyToClipboard() const;

    // The most input values a table holds.
    static constexpr int maxCount = 1000;

    QString m_start = QStringLiteral("-5");
    QString m_inc = QStringLiteral("1");
    int m_count = 11;
    bool m_auto = true;
    KwOptionTableOfValues m_opt;
    KwVector m_anchorlogical;
    QPoint m_savedanchorscreen;
    // The anchor at the scale of the last layout.
    QPoint drawnAnchor;

    QStringList column1, column2, column3;
    QString heading1, heading2, heading3;
    // Vertical: offsets[i] the top of row i from the first row (n + 1 entries);
    // horizontal: offsets[i] the right end of column i (n entries).
    QVector<int> offsets;
    int extent1 = 0, extent2 = 0, extent3 = 0;
    int headerExtent = 0;
    QSize headingSize1, headingSize2, headingSize3;

    // The layout for the painter's device at paintScale: measures the texts and sets
    // the box (rect, scale, the extents and offsets, drawnAnchor) that draw paints and
    // the pointer hits. The graph asks it before it lays out its plot area and before
    // every paint.
    void layoutBox(QPainter *painter, double paintScale);
    // Whether the last layout made a box for the painter's device at paintScale and for
    // the table's orientation and row count as they are.
    bool laidOutFor(const QPainter *painter, double paintScale) const;
    // What draw does: draws the box of the last layout, or nothing when that was made
    // for another device, scale or shape (laidOutFor).
    void paintBox(QPainter *painter, double paintScale, bool ghost) const;

private:
    struct Engines;
    // layoutBox; false when there is nothing to draw.
    bool layOut(QPainter *painter, double paintScale);
    // Measures the headings and cells (engines kept per text).
    void measure(QPainter *painter, const KwEOptions &headingStyle, const KwEOptions &cellStyle);
    void drawVertical(QPainter *painter, bool ghost, KwEOptions &headingStyle,
                      KwEOptions &cellStyle) const;
    void drawHorizontal(QPainter *painter, bool ghost, KwEOptions &headingStyle,
                        KwEOptions &cellStyle) const;
    // Box fill, selection outline, and the grid lines of levels 0 to 2 (the frame is
    // level 3) up to the style's level.
    void drawBox(QPainter *painter, bool ghost, const QVector<QLineF> *levels) const;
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
};

class KwTableOfValuesList : public KwGraphOverlayList
{
    Q_OBJECT

public:
    KwTableOfValuesList();
    KwGraphOverlay *createOverlay() const override { return new KwTableOfValues; }
    KwGraphOverlay *copyOverlay(const KwGraphOverlay &source) const override;
    void writeOverlay(QDataStream &stream, const KwGraphOverlay &overlay) const override;
    bool readOverlay(QDataStream &stream, KwGraphOverlay &overlay) const override;
    qint64 smallestOverlayBlock() const override;
    KwTableOfValues *table(int index) const;
    // Forward to the table at the index; nothing for an index outside the list.
    void flipOrientation(int index);
    void copyToClipboard(int index) const;
    // Whether a table's box of the last layout holds the point (truncated to whole pixels).
    bool containsPoint(double x, double y) const;
    // Moves each plot edge a table lies near (within 20 pixels) or beyond inward by the
    // table's unscaled size plus 10; true when an edge moved.
    bool reserveEdges(QRect &plotArea) const;
    // The raw list of the older drawing files, as the marked points' list: the tables
    // replace the list only when the stream held them all; true when the tags match.
    bool readLegacyStream(QDataStream &stream);
    // The drawn tables become copies of the other list's.
    void assign(const KwTableOfValuesList &other) { assignFrom(other); }
};
