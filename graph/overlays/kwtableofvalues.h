#pragma once

#include "graph/options/kwgraphoverlayoptions.h"
#include "graph/overlays/kwgraphoverlaylist.h"

#include <QtCore/QPoint>
#include <QtCore/QStringList>

#include <vector>

class KwTableLayout;

// A table of values of a function, in a box at a fixed screen position over the graph:
// a column (styles 0-3) or a row (styles 4-7) per variable, the headings first, one
// row (column) per input value. Recompute fills the headings and the cell texts from
// the function. The box is laid out, painted and hit by a KwTableLayout, which whoever
// shows the table keeps for the painter's device and scale (the graph's view, one per
// table): the table holds what is stored and what the compute made of it.
class KwTableOfValues : public KwGraphOverlay
{
    Q_OBJECT

public:
    KwTableOfValues();
    ~KwTableOfValues() override;
    void assign(const KwTableOfValues &other);

    void exchangeValues(KwRecord &record, int mode) override;
    void recompute(KwGraphScene *graph, KwConstantSet *constants) override;
    // The anchor follows the pointer, less the offset from the drawn anchor that the hit
    // on the table's box found (press.grab).
    void dragTo(KwMousePoint press, KwMousePoint current, double viewScale) override;
    void writeStream(QDataStream &stream) const;
    bool readStream(QDataStream &stream);
    // The raw form of the older drawing files (counted tag, 16-bit version above 0, the
    // function, range texts and count, the automatic flag, raw options, the graph anchor
    // and the screen anchor stored 22 times larger with y turned, from version 2 one
    // more number, counted closing tag); true when both tags match. The fields are
    // taken from a block the stream held whole; the table waits for its recompute.
    bool readLegacyStream(QDataStream &stream);

    bool isVertical() const { return m_opt.style() >= 0 && m_opt.style() <= 3; }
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

    const QString &start() const { return m_start; }
    void setStart(const QString &value) { m_start = value; }
    const QString &inc() const { return m_inc; }
    void setInc(const QString &value) { m_inc = value; }
    int count() const { return m_count; }
    void setCount(int value) { m_count = value; }
    bool isAuto() const { return m_auto; }
    void setAuto(bool value) { m_auto = value; }
    // The table's look, edited in place by the dialog, the gestures and the tests.
    const KwOptionTableOfValues &opt() const { return m_opt; }
    KwOptionTableOfValues &opt() { return m_opt; }
    void setOpt(const KwOptionTableOfValues &value) { m_opt = value; }
    const KwVector &anchorLogical() const { return m_anchorlogical; }
    void setAnchorLogical(const KwVector &value) { m_anchorlogical = value; }
    const QPoint &savedAnchorScreen() const { return m_savedanchorscreen; }
    void setSavedAnchorScreen(const QPoint &value) { m_savedanchorscreen = value; }

    const QStringList &column1() const { return m_column1; }
    void setColumn1(const QStringList &value) { m_column1 = value; }
    const QStringList &column2() const { return m_column2; }
    void setColumn2(const QStringList &value) { m_column2 = value; }
    const QStringList &column3() const { return m_column3; }
    void setColumn3(const QStringList &value) { m_column3 = value; }
    const QString &heading1() const { return m_heading1; }
    void setHeading1(const QString &value) { m_heading1 = value; }
    const QString &heading2() const { return m_heading2; }
    void setHeading2(const QString &value) { m_heading2 = value; }
    const QString &heading3() const { return m_heading3; }
    void setHeading3(const QString &value) { m_heading3 = value; }

private:
    QString m_start = QStringLiteral("-5");
    QString m_inc = QStringLiteral("1");
    int m_count = 11;
    bool m_auto = true;
    KwOptionTableOfValues m_opt;
    KwVector m_anchorlogical;
    QPoint m_savedanchorscreen;
    QStringList m_column1;
    QStringList m_column2;
    QStringList m_column3;
    QString m_heading1;
    QString m_heading2;
    QString m_heading3;
};

class KwTableOfValuesList : public KwGraphOverlayList
{
    Q_OBJECT

public:
    KwTableOfValuesList();
    KwGraphOverlay *createOverlay() const override { return new KwTableOfValues; }
    KwGraphOverlay *copyOverlay(const KwGraphOverlay &source) const override;
    void assignOverlay(KwGraphOverlay &target, const KwGraphOverlay &source) const override;
    void writeOverlay(QDataStream &stream, const KwGraphOverlay &overlay) const override;
    bool readOverlay(QDataStream &stream, KwGraphOverlay &overlay) const override;
    qint64 smallestOverlayBlock() const override;
    KwTableOfValues *table(int index) const;
    // Forward to the table at the index; nothing for an index outside the list.
    void flipOrientation(int index);
    void copyToClipboard(int index) const;
    // Moves each plot edge a table's box (layouts, by table index) lies near (within 20
    // pixels) or beyond inward by the box's unscaled size plus 10; true when an edge moved.
    bool reserveEdges(QRect &plotArea, const std::vector<KwTableLayout> &layouts) const;
    // The raw list of the older drawing files, as the marked points' list: the tables
    // replace the list only when the stream held them all; true when the tags match.
    bool readLegacyStream(QDataStream &stream);
    // The drawn tables become copies of the other list's.
    void assign(const KwTableOfValuesList &other) { assignFrom(other); }
};
