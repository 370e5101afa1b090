#pragma once

#include "figures/framework/kweditdata.h"

#include <memory>

class KwGraph;

// The style record of a graph figure: the base style values and the model of the function
// graph the figure shows (the figure's scene shows it), so copying a record copies data. The graph uses the drawing's constants, handed over with the page's, so it writes
// none of its own; its 3-D view keeps closer to its axes than a graph of its own window
// does.
class KwEditDataFunction : public KwEditData
{
public:
    static constexpr qint16 recordVersion = 2;

    KwEditDataFunction();
    ~KwEditDataFunction() override;

    // The base style values, then the other graph's content (KwGraph::assign).
    void assign(const KwEditDataFunction &other);

    void setFont(const QFont &font) override;
    void setFontAndColor(const QFont &font, const QColor &color) override;
    QFont font() const override;

    // The base part, the record version, the graph's stream block.
    bool write(QDataStream &stream) const override;
    // A graph block that is damaged or refused fails the record (and marks the stream),
    // so the drawing being read is refused whole and the open page stays as it was.
    bool readCurrent(QDataStream &stream, const KwFileVersion &fileVersion) override;
    // The graphs of the older files are not read yet: a record that holds one fails.
    bool readVersion4(QDataStream &stream, const KwFileVersion &fileVersion) override;
    bool readVersion3(QDataStream &stream, const KwFileVersion &fileVersion) override;
    // The base keys, then "m_Graph": the graph's record text.
    void exchangeValues(KwRecord &record, int mode) override;

    // The graph the figure shows; the figure's scene lays it out and samples it.
    KwGraph &graph() { return *m_Graph; }
    const KwGraph &graph() const { return *m_Graph; }

private:
    // The raw presence value, then the graph's "KwFuncGraph4" block (fourth) or its
    // "KwGraphData3" block; a graph that does not read fails the stream.
    bool readOldGraph(QDataStream &stream, const KwFileVersion &fileVersion, bool fourth);

    // Made with the record and kept for its whole life.
    std::unique_ptr<KwGraph> m_Graph;
};
