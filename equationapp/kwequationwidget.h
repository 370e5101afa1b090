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

    // The HTML without carriage returns and line feeds; lays the text out when it
    // changed, repaints and announces.
    void setText(const QString &html);
    // The text bar's HTML and mode in one change, laid out once; relayout lays the text
    // out also when neither changed (options edited in place).
    void setContent(const QString &html, KwEquationMode mode, bool relayout);
    // Multiplies every font size of the text by factor (a change of the view zoom).
    void scaleTextSizes(double factor);
    QString text() const { return m_text; }
    const KwEOptions &options() const { return m_options; }
    // The options as the button bar and the interview edit them in place; whoever does
    // so calls relayout() after.
    KwEOptions &editOptions() { return m_options; }
    KwEquationMode mode() const { return m_mode; }
    // Lays the text out when the mode changed.
    void setMode(KwEquationMode mode);
    // The mode a stored number stands for: automatic for 2, formatted for any other.
    static KwEquationMode knownMode(qint64 stored);
    KwEquationCollection *equationCollection() const;

    // Paints draw the baseline marker of an exported image while this is on; the
    // writer of the picture turns it on around its rendering.
    void setExportDrawing(bool on) { m_exportDrawing = on; }
    bool exportDrawing() const { return m_exportDrawing; }
    // Builds and lays the formatted text out anew, whatever changed.
    void relayout();
    // The picture of an inserted object: the entry at dpi on white (a BMP has no alpha
    // channel, and a transparent one would reach the add-in as black ink on black),
    // padded to a whole number of points below its baseline (*lowering: minus those
    // points, at the resolution the picture was made with, lower for a wide entry). The
    // baseline marker it is drawn with for that is taken out again.
    QImage insertedObjectPicture(int dpi, int cropMargin, int *lowering);

    int markMargin() const { return m_markMargin; }
    // Width, height and the rest of the formatted text as laid out.
    const KwEExtent &measured() const { return m_measured; }
    // 0, then the running total of the line heights: the tops of the lines from the
    // drawing origin, the last value the bottom of the last line.
    const QList<int> &linePositions() const { return m_linePositions; }
    void setLinePositions(const QList<int> &positions) { m_linePositions = positions; }
    const KwRichText &richText() const { return m_richText; }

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
    QString mathMLDocument(const QString &encoding = QStringLiteral("UTF-16")) const;
    QString officePage() const;
    static QByteArray mathMLBytes(const QString &document);

    // A long line reads from its beginning: its thumbnails show that, not the whole line
    // shrunk to a stroke.
    bool thumbnailShowsBeginning() const override { return true; }
    // Draws the text as laid out (a copy laid out for a device of another resolution);
    // changes nothing.
    void paintPage(QPainter *painter, const QRect &page) const override;
    void selectAll() override;
    void exchangeValues(KwRecord &record, int mode) override;
    int productNumber() const override;
    // Lays the text out when the text, mode, options or zoom changed since the last
    // layout, which sets the page rectangle.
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
    // Imports the text (again when relayout) and measures it for a device of dpi dots per
    // inch; sets the measured size, the line positions and the graphic rectangle, and
    // lets the collection fit the current entry.
    void layoutText(int dpi, bool relayout);
    // Imports the entry's text into text at zoom and measures it as layoutText does; the
    // extent.
    KwEExtent buildText(KwRichText &text, double zoom, QPainter *measuring, bool relayout) const;
    // The view zoom of the sizes in the text: the collection's.
    double viewZoom() const;
    // The older documents' plain lines as the text bar's HTML in the options' font.
    void setFromPlainLines(const QString &plain);

    QString m_text;
    KwEOptions m_options;
    KwEquationMode m_mode = KwEquationModes::automatic;
    KwRichText m_richText;
    bool m_exportDrawing = false;
    int m_markMargin = 20;
    // The resolution the text is laid out for paint at.
    int m_layoutDpi = 0;
    KwEExtent m_measured;
    QList<int> m_linePositions;
};
