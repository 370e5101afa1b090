#pragma once

#include "equation/options/kweoptions.h"
#include "equation/richtext/kwrichtext.h"
#include "equation/tokens/kweextent.h"
#include "equationapp/kwequationmode.h"
#include "shell/graphics/kwgraphicbase.h"

#include <QtCore/QList>
#include <QtCore/QString>

class KwEquationCollection;
class KwFileVersion;
class QDataStream;

// One entry of an equation document: a formatted text of text and equation runs (the
// HTML of the text bar) drawn with the entry's own equation options.
class KwEquationWidget : public KwGraphicBase
{
    Q_OBJECT

public:
    static constexpr quint8 blockVersion = 1;

    explicit KwEquationWidget(KwEquationCollection *collection);

    // The HTML without carriage returns and line feeds; repaints and announces.
    void setText(const QString &html);
    // Multiplies every font size of the text by factor (a change of the view zoom).
    void scaleTextSizes(double factor);
    QString text() const { return m_text; }
    KwEOptions &options() { return m_options; }
    const KwEOptions &options() const { return m_options; }
    KwEquationMode mode() const { return m_mode; }
    void setMode(KwEquationMode mode) { m_mode = mode; }
    // The mode a stored number stands for: automatic for 2, formatted for any other.
    static KwEquationMode knownMode(qint64 stored);
    KwEquationCollection *equationCollection() const;

    // The next paint draws the baseline marker of an exported image / lays the text out
    // anew; each flag is cleared by that paint.
    void setExportDrawing(bool on) { m_exportDrawing = on; }
    bool exportDrawing() const { return m_exportDrawing; }
    void setRelayout(bool on) { m_relayout = on; }
    bool relayout() const { return m_relayout; }

    int markMargin() const { return m_markMargin; }
    // Width, height and the rest of the last measuring of the formatted text.
    const KwEExtent &measured() const { return m_measured; }
    // 0, then the running total of the line heights: the tops of the lines from the
    // drawing origin, the last value the bottom of the last line.
    const QList<int> &linePositions() const { return m_linePositions; }
    void setLinePositions(const QList<int> &positions) { m_linePositions = positions; }
    KwRichText &richText() { return m_richText; }

    // The clipboard writers (kwequationwidget_copy.cpp): each replaces the clipboard's
    // contents with the entry's whole text in one notation.
    void copyStarMath();
    void copyLaTeX();
    void copyUnwrappedLaTeX();
    void copyMoodle();
    void copyMathML();
    void copyOfficeMath();
    // The XML document of the MathML copy, declared in the given encoding (the
    // clipboard's MathML formats hold UTF-16), and the HTML page of the Office copy.
    QString mathMLDocument(const QString &encoding = QStringLiteral("UTF-16"));
    QString officePage();
    static QByteArray mathMLBytes(const QString &document);

    void drawThumb(QPainter *painter, const QColor &background, int x, int y, int width,
                   int height) override;
    void paintPage(QPainter *painter, const QRect &page) override;
    void selectAll() override;
    void exchangeValues(KwRecord &record, int mode) override;
    int productNumber() const override;
    void updatePageRect() override;

    // Stream block "KwEquationWidget" version 1.
    void writeBlock(QDataStream &stream) const;
    // Reads the block of the current document form; false when the stream failed or the
    // block is not an entry.
    bool readBlock(QDataStream &stream, const KwFileVersion &fileVersion);
    // The single entry of the older documents ("KwE3DOC", "KwE"); false when the stream
    // failed or the block is not one of them.
    bool readVersion3(QDataStream &stream, const KwFileVersion &fileVersion);
    bool readVersion4(QDataStream &stream, const KwFileVersion &fileVersion);

    // The graphic rectangle of a text of the given measured size: the text inside a
    // margin of the mark size on the left and top and twice that on the right and bottom.
    static QRect entryRect(int markMargin, int width, int height);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The mode's record entry, "mode", in any exchange mode.
    void exchangeMode(KwRecord &record, int mode);
    // Imports and measures the formatted text on painter; sets the graphic rectangle.
    void layoutText(QPainter *painter);
    // The older documents' plain lines as the text bar's HTML in the options' font.
    void setFromPlainLines(const QString &plain);

    QString m_text;
    KwEOptions m_options;
    KwEquationMode m_mode = KwEquationModes::automatic;
    KwRichText m_richText;
    bool m_exportDrawing = false;
    bool m_relayout = false;
    int m_markMargin = 20;
    KwEExtent m_measured;
    QList<int> m_linePositions;
};
