#pragma once

#include "equation/engine/kwtextstyle.h"
#include "equation/options/kweoptions.h"
#include "equation/richtext/kwdetectedtext.h"
#include "equation/tokens/kweextent.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QColor>
#include <QtGui/QFont>

class KwAEBase;
class KwAEEquationString;
class KwEquationEngine;
class QPainter;
class KwRichTextDocument;

// The equation objects that line up their relation signs, and the largest shift any
// of them took since the last build (pixels).
struct KwEqualsAlignment
{
    QList<KwEquationEngine *> objects;
    int largestOffset = 0;
};

// One paragraph of a formatted text: its runs in order (owned).
class KwTextLine
{
public:
    enum Alignment { Left = 1, Right = 2, Centred = 4 };

    KwTextLine();
    ~KwTextLine();

    // spares: equation runs of the text's last build, taken in order for this line's
    // equations (see KwRichText::importHtml).
    void setFromHtml(const QString &html, const KwTextStyle &base, KwEqualsAlignment &alignment,
                     const KwEOptions &options, bool applyScreenRatio,
                     QList<KwAEEquationString *> &spares);
    // Hands the line's equation runs to spares, in order; the line keeps its other runs.
    void releaseEquations(QList<KwAEEquationString *> &spares);
    KwEExtent measure(QPainter *painter);
    // Readies the measured runs for painting on the painter's device; width is the width
    // of the whole text, which aligned lines are placed within.
    void layoutForPaint(QPainter *painter, double width);
    // Paints at *x with the baseline at *bottom minus the line's descent, as
    // layoutForPaint left the line for width.
    void draw(QPainter *painter, double *x, double *bottom, double width) const;
    void resolveFonts(QPainter *painter) const;

    const QList<KwAEBase *> &runs() const { return m_runs; }
    // The line in one notation: every run's own output, nothing between runs.
    QString exportText() const;
    QString exportLaTeX() const;
    // As exportLaTeX, with "&" before the line's first relation sign (marked: there is one).
    QString exportLaTeXMarkingRelation(bool &marked) const;
    QString exportStarMath() const;
    QString exportMathML() const;
    QString exportOfficeMath(double zoom) const;
    int alignment() const { return m_alignment; }
    const KwEExtent &extent() const { return m_extent; }

private:
    KwTextLine(const KwTextLine &) = delete;
    KwTextLine &operator=(const KwTextLine &) = delete;
    void clear();

    KwEExtent m_extent;
    QList<KwAEBase *> m_runs;
    int m_alignment = Left;
};

// The formatted text of an annotation or a text figure: the rich-text editor's HTML
// cut into lines of plain-text and equation runs. Underlined text is equation text.
class KwRichText
{
public:
    KwRichText();
    ~KwRichText();

    // Rebuilds the document; returns at once when nothing changed, the zoom included
    // (and force and htmlZoomed are off). Always true. HTML beyond KwRichTextDocument's bounds (or with
    // more detected equations than they allow) is not parsed: the text shows problem().
    bool importHtml(const QString &html, const KwEOptions *options, bool detectEquations,
                    bool force, bool htmlZoomed, bool applyScreenRatio);
    // Width, total height and the depth below the first baseline (descent entry).
    KwEExtent measure(QPainter *painter);
    // Measures for the painter's device and readies every line for painting there: all
    // that paint reads. Returns the extent paint places the text by.
    KwEExtent layoutForPaint(QPainter *painter);
    // Paints the text as layoutForPaint left it. Anchor bits: 0x20 y is the top, 0x40 the
    // bottom, 1 x is the left edge, 2 the right edge, 0x10 y is the first baseline; none
    // centres on (x, y). angle in degrees.
    void paint(QPainter *painter, int x, int y, int anchor, double angle,
               bool baselineMarker) const;

    const QList<KwTextLine *> &lines() const { return m_lines; }

    // The whole text in one notation (kwrichtext_export.cpp). LaTeX and Moodle put
    // several lines in a gathered block, since a bare line break does nothing in
    // display mathematics.
    QString exportText() const;
    QString exportLaTeX() const;
    QString exportUnwrappedLaTeX() const;
    QString exportMoodle() const;
    QString exportStarMath() const;
    QString exportMathML() const;
    QString exportOfficeMath() const;

    const QString &lastHtml() const { return m_lastHtml; }
    const QString &plainText() const { return m_plainText; }
    // Why the last HTML was not shown; empty when it was.
    const QString &problem() const { return m_problem; }
    QFont font() const { return m_font; }
    QColor color() const { return m_color; }
    // The view zoom of the editor the HTML comes from (1.5 until set; a zoom that is
    // not positive is not taken): zoomed HTML has its sizes divided by it, and otherwise
    // the options' font is multiplied by it. The holder knows it; the next import
    // rebuilds when it changed.
    double zoom() const { return m_zoom; }
    void setZoom(double zoom);
    const KwEqualsAlignment &alignment() const { return m_alignment; }
    const KwEOptions &drawOptions() const { return m_drawOptions; }
    int buildCount() const { return m_buildCount; }
    // How often the text was measured (measure, layoutForPaint).
    int measureCount() const { return m_measureCount; }
    // The editor's HTML of the last build, with the underlines detection added.
    QString editorHtml() const;

    QString unzoomFontSizes(const QString &html) const;
    static KwTextStyle bodyStyle(const QString &style);
    static QStringList splitByElement(const QString &html, const QString &tag);
    static void alignEqualSigns(KwEqualsAlignment &alignment);

private:
    KwRichText(const KwRichText &) = delete;
    KwRichText &operator=(const KwRichText &) = delete;
    void clearLines();

    QString m_lastHtml;
    QString m_plainText;
    QString m_problem;
    QFont m_font;
    QColor m_color;
    double m_zoom = 1.5;
    double m_builtZoom = 0; // the zoom of the last build
    QList<KwTextLine *> m_lines;
    // The equation runs of the last build while the next is made: each equation of the new
    // build takes the next one, so that an unchanged line is not parsed again and a
    // changed one is parsed in an engine whose tokens are there to be recycled.
    QList<KwAEEquationString *> m_spareEquations;
    KwRichTextDocument *m_document = nullptr;
    KwDetectedText m_detected;
    KwEqualsAlignment m_alignment;
    KwEOptions m_options;
    KwEOptions m_drawOptions;
    bool m_lastDetect = false;
    int m_buildCount = 0;
    int m_measureCount = 0;
    KwEExtent m_paintExtent; // of the last layoutForPaint
};
