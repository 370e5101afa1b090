#pragma once

#include "text/annotation/kwannoreplace.h"
#include "text/annotation/kwoptionsannotation.h"
#include "text/editor/kwequationmode.h"

#include "equation/tokens/kweextent.h"
#include "figures/framework/kwfigureannotation.h"
#include "foundation/geometry/kwvector.h"
#include "foundation/record/kwfilebase.h"
#include "graph/scene/kwgraphannotation.h"

#include <QtCore/QPointF>
#include <QtCore/QRectF>

#include <functional>
#include <QtCore/QString>
#include <QtCore/QVector>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QImage>

#include <memory>

class KwFileVersion;
class KwRichText;
class QDataStream;
class QPainter;
class QPoint;
class QRect;

// A label of formatted text and equations hung on an item of a graph or a figure: a
// rectangle holding the text and an anchor line to the anchor point, optionally marked.
// Its text may hold "$" codes that the owner keeps replaced by live values through the
// replacement pairs; the HTML itself keeps the codes.
//
// Coordinates: _anchorscreen and _anchorvector are unzoomed screen units; everything
// drawn, _rect and the anchor line's ends are zoomed pixels.
//
// The record (exchangeValues), the streams (kwannotation_stream.cpp) and the drawing
// (kwannotation_draw.cpp) are this class's; the names of the fields are the record keys.
class KwAnnotation : public KwFileBase, public KwFigureAnnotation, public KwGraphAnnotation
{
public:
    KwAnnotation();
    explicit KwAnnotation(const KwOptionsAnnotation *options);
    KwAnnotation(const KwAnnotation &other);
    // Copies the content and the style; keeps this annotation's default font and colour,
    // the results of its last drawing and its laid-out text.
    KwAnnotation &operator=(const KwAnnotation &other);
    ~KwAnnotation() override;

    // As operator=, but also keeps _anchorshow, _rectshow, _margin and _equationMode.
    void copyContent(const KwAnnotation &other);
    // "Font" and "FontColor" of settings group "Default Annotation Font"; then the
    // options, when given.
    void loadDefaultFont(const KwOptionsAnnotation *options);

    // --- Replacement pairs
    // Appends (code, text escaped), even when the code is present already.
    void addReplacement(const QString &code, const QString &text) override;
    // The first pair of the code takes the escaped text; nothing when there is none.
    void setReplacement(const QString &code, const QString &text) override;
    QString replacementFor(const QString &code) const override;
    QString codeAt(int i) const;
    // Every code in list order, case-sensitively; a code that begins another one and
    // stands earlier in the list wins at the shared places ("$a" before "$ab").
    void applyReplacements(QString &text) const;
    const QVector<KwAnnoReplace> &replacements() const { return m_replacements; }
    // Escapes "<" and ">", not "&".
    static QString escaped(const QString &text);

    // Empties the text (and the pairs when asked), hides the annotation and reloads the
    // equation options; returns whether it was displayed.
    bool clear(bool alsoReplacements) override;

    // --- Anchor and placement
    // Type 9 keeps the anchor style; MoveWithPoint is taken as given.
    void setAnchor(const KwVector &logical, const QPointF &screen, int type,
                   bool moveWithPoint) override;
    // The screen point divided by the zoom; type 9 is stored like any other. Returns
    // _anchored.
    bool setAnchorAtZoom(const KwVector &logical, const QPointF &screen, int type, double zoom) override;
    // Converts _anchorvector between an offset from the anchor (on) and an absolute
    // position (off), so that the rectangle stays where it is.
    void setMoveWithPoint(bool on);
    void setAnchorVectorX(int x) { _anchorvector.x = x; }
    void scaleAnchorScreen(double factor);
    KwVector zoomedAnchorScreen() const;
    // Sets _displayed and _active; true when the annotation was not displayed before.
    bool setDisplayed(bool on) override;

    // --- Text and style
    // The text as plain text in _defaultFont and _defaultFontColor; _numLines its
    // paragraphs. reloadFont first reads the default font again.
    void setPlainText(const QString &text, bool reloadFont) override;
    void applyFont(const QFont &font, const QColor &color, bool applySize, bool applyColor);
    KwPen rectPen() const { return _options.rectPen(); }
    QBrush rectBrush() const { return _options.rectBrush(); }

    // --- What figures see (KwFigureAnnotation)
    void loadDefaultFont() override { loadDefaultFont(nullptr); }
    int replacementCount() const override { return m_replacements.size(); }
    QString replacementCode(int i) const override { return codeAt(i); }
    QColor fontColor() const override { return _defaultFontColor; }
    void setFontColor(const QColor &color) override { _defaultFontColor = color; }
    // The colour of the equations.
    QColor secondColor() const override { return _options.equationOptions().fontColor(); }
    void setSecondColor(const QColor &color) override { _options.editEquationOptions().setFontColor(color); }
    void setFont(const QFont &font) override { _defaultFont = font; }
    void setRectanglePen(const KwPen &pen) override { _options.setRectPen(pen); }
    void setRectangleBrush(const QBrush &brush) override { _options.setRectBrush(brush); }

    // --- What graphs see (KwGraphAnnotation): the record fields of the described item
    void setPenColors(const QColor &colour) override;
    int itemKind() const override { return _type; }
    void setItemKind(int kind) override { _type = kind; }
    void setItemReference(int reference) override { _ref = reference; }
    QString itemText() const override { return _paramstr; }
    void setItemText(const QString &text) override { _paramstr = text; }
    void setItemSource(const QString &source) override { _source = source; }
    bool followsItem() const override { return _anchored; }
    int anchorType() const override { return _options.anchorType(); }
    int pointDecimals() const override { return _options.decimalPoint(); }
    KwVector anchorLogical() const override { return _anchorlogical; }
    QPointF anchorScreen() const override { return _anchorscreen; }
    KwVector boxCorner() const override { return _anchorvector; }
    void setBoxCorner(const KwVector &corner) override { _anchorvector = corner; }

    // --- Drawing and mouse (kwannotation_draw.cpp)
    // Lays out and paints a displayed, active annotation (layOutFor, then
    // paintLaidOut); always true.
    bool draw(QPainter *painter, double zoom, bool renderFlag);
    // Paints a displayed, active annotation as the last layOutFor placed it.
    void paintLaidOut(QPainter *painter, bool renderFlag) const;
    // Whether layOutFor(painter, zoom, renderFlag) would change nothing: the text, the
    // resolution and the kept picture's scale it was laid out for, and the frame and
    // anchor line placed, are this paint's. paintLaidOut then paints what draw would.
    bool isLaidOutFor(const QPainter *painter, double zoom, bool renderFlag) const;
    void drawFrame(QPainter *painter) const;
    void drawAnchorLine(QPainter *painter) const;
    void drawAnchorMarks(QPainter *painter) const;
    // On the anchor line (within 10 pixels) or inside the rectangle, as last drawn; records
    // the drag origin first.
    bool hitTest(const QPoint &p);
    // _anchorvector = the drag origin + d (unzoomed).
    void moveBy(const KwVector &d);
    void selectIfInside(const QRect &r);
    // The HTML that drawing lays out: _textHTML with the codes replaced.
    QString shownHtml() const;
    // The text as the last layout left it; null before the first one.
    const KwRichText *laidOutText() const { return m_richText.get(); }
    // Lays the shown text out for the painter's device, and places the frame and the
    // anchor line at zoom, as draw does: the size and places are known before it is
    // drawn, and a paint on another device's resolution (an export, a print) is laid
    // out for that device first. Only the zoom while hidden or inactive.
    void layOutFor(QPainter *painter, double zoom, bool renderFlag);
    // As layOutFor, with the box hung on the anchor at offset (unzoomed units, to the right
    // of and below it) while it fits inside within (zoomed pixels): across the right or
    // the bottom edge it goes to the other side of the anchor, and a box that has no room
    // on either side stays inside within as far as it can. An empty within leaves it at
    // offset. For a box that follows the pointer, as the information tip does. blocked,
    // when given, tells whether a box (zoomed pixels) lies over the lines of what the box
    // describes: such a place gives way to the nearest one clear of them, on any side of
    // the anchor and a little farther off, inside within; with none clear the box stays
    // where the rule above puts it.
    void layOutBeside(QPainter *painter, double zoom, const KwVector &offset, const QRectF &within,
                      const std::function<bool(const QRectF &)> &blocked = {});

    // --- Record and streams (kwannotation_stream.cpp)
    void exchangeValues(KwRecord &record, int mode) override;
    // The current tagged form (record version 5); always true.
    bool write(QDataStream &stream) const;
    // Files of generation 5 and later; false at once for older files. A block of another
    // tag is left unread (true); a block that cannot be read whole changes nothing and
    // gives false.
    bool read(QDataStream &stream, const KwFileVersion &fileVersion);
    // Raw old layouts of generation 4 and 3 files; false for other generations.
    bool readVersion4(QDataStream &stream, const KwFileVersion &fileVersion);
    bool readVersion3(QDataStream &stream, const KwFileVersion &fileVersion);
    bool readGraphAnnotation(QDataStream &stream, const KwFileVersion &fileVersion);
    bool readTipInfo(QDataStream &stream);

    // --- The record fields (named after their record keys) and what lives in memory
    int ref() const { return _ref; }
    double param() const { return _param; }
    void setParam(double param) { _param = param; }
    void setAnchorScreen(const QPointF &screen) { _anchorscreen = screen; }
    const QFont &defaultFont() const { return _defaultFont; }
    void setDefaultFont(const QFont &font) { _defaultFont = font; }
    void setAnchorLogical(const KwVector &logical) { _anchorlogical = logical; }
    // Whether the annotation moves with its point ("_anchored").
    bool isAnchored() const { return _anchored; }
    void setAnchored(bool on) { _anchored = on; }
    const QString &source() const { return _source; }
    int equationType() const { return _equationtype; }
    void setEquationType(int type) { _equationtype = type; }
    bool isAnchorShown() const { return _anchorshow; }
    void setAnchorShown(bool on) { _anchorshow = on; }
    bool isActive() const { return _active; }
    void setActive(bool on) { _active = on; }
    int margin() const { return _margin; }
    void setMargin(int margin) { _margin = margin; }
    bool isRectShown() const { return _rectshow; }
    void setRectShown(bool on) { _rectshow = on; }
    bool isSelected() const { return _selected; }
    void setSelected(bool on) { _selected = on; }
    KwVector rectCentre() const { return _rectcentre; }
    void setRectCentre(const KwVector &centre) { _rectcentre = centre; }
    KwVector anchorOffset() const { return _anchoroffset; }
    void setAnchorOffset(const KwVector &offset) { _anchoroffset = offset; }
    double zoom() const { return _zoom; }
    void setZoom(double zoom) { _zoom = zoom; }
    const QString &textHTML() const { return _textHTML; }
    void setTextHTML(const QString &html) { _textHTML = html; }
    int numLines() const { return _numLines; }
    void setNumLines(int lines) { _numLines = lines; }
    bool isDisplayed() const { return _displayed; }
    // The flag alone; setDisplayed sets the active flag with it.
    void setDisplayedFlag(bool on) { _displayed = on; }
    const KwOptionsAnnotation &options() const { return _options; }
    void setOptions(const KwOptionsAnnotation &options) { _options = options; }
    // The equation options, for an editor that changes them in place while the
    // annotation is edited (the text panel, the equation preferences).
    const KwEOptions &equationOptions() const { return _options.equationOptions(); }
    void setEquationOptions(const KwEOptions &options) { _options.setEquationOptions(options); }
    // The equation options as a text editor lent them edits them in place.
    KwEOptions &editEquationOptions() { return _options.editEquationOptions(); }
    // The frame as last drawn or laid out (zoomed pixels).
    const QRectF &rect() const { return _rect; }
    void setRect(const QRectF &rect) { _rect = rect; }
    // The anchor line's ends as last placed.
    KwVector lineAnchorEnd() const { return _lineAnchorEnd; }
    KwVector lineFrameEnd() const { return _lineFrameEnd; }
    KwEquationMode equationMode() const { return _equationMode; }
    void setEquationMode(KwEquationMode mode) { _equationMode = mode; }
    // The text's size as last measured.
    const KwEExtent &textSize() const { return _textSize; }

    // Every stored field of other, the ones assignment leaves alone included (default font
    // and colour, frame centre, gap point): how a reader commits what it read.
    void takeStoredFrom(const KwAnnotation &other) { takeStored(other); }

    // Stream block layout versions.
    static constexpr quint8 streamVersion = 5;

private:
    void copyFrom(const KwAnnotation &other, bool content);
    // Every stored field, the ones assignment leaves alone included: how a reader
    // commits the copy it filled.
    void takeStored(const KwAnnotation &other);
    KwRichText &richText();
    // The stream fields of record version 5 after the tag and version, read into this
    // annotation (the caller works on a copy).
    bool readCurrentFields(QDataStream &stream);
    bool readRecordVersion4(QDataStream &stream);

    // Imports the shown text again only when it, the equation mode, the render flag or
    // the options changed since the last drawing, and lays it out for the device
    // (KwRichText::layoutForPaint) only then or on another device resolution: a page
    // repaints hundreds of unchanged annotations.
    void layOut(QPainter *painter, const QString &html, bool renderFlag);
    // The frame at the zoom with the text's size, and the anchor line's ends (the frame
    // side, the gap point, the end at the anchor or the gap).
    void place();
    // What place sets; the line's fields only when the style draws the line.
    struct Placement
    {
        QRectF rect;
        bool line = false;
        KwVector rectcentre;
        KwVector anchoroffset;
        KwVector lineAnchorEnd;
        KwVector lineFrameEnd;
    };
    Placement placement() const;
    // Whether the text was laid out (imported, measured, laid out for where drawText
    // paints it) for html on this painter, as layOut would leave it.
    bool isTextLaidOutFor(const QPainter *painter, const QString &html, bool renderFlag) const;
    // The text as layOut left it, with its top-left corner at (x, y). On a raster device
    // under a plain scale it is painted once into a picture at the device's pixels and
    // the picture is drawn from then on; printing, vector output and rendering for output
    // paint it afresh every time.
    void drawText(QPainter *painter, int x, int y, bool renderFlag) const;
    // Whether drawText paints the text through its kept picture on this painter.
    bool paintsThroughPicture(const QPainter *painter, bool renderFlag) const;

    // Record fields, in record order.
    int _type = 0;
    int _ref = 0;
    double _param = 0.0;
    QPointF _anchorscreen;
    KwVector _anchorvector = KwVector(300, 600);
    QFont _defaultFont;
    QColor _defaultFontColor;
    KwVector _anchorlogical;
    bool _anchored = false;
    QString _source;
    int _equationtype = 0;
    bool _anchorshow = false;
    bool _active = false;
    int _margin = 14;
    // The frame is RectPen's (a width of 0 hides it), so the flag stays true: a false
    // flag in a current stream block is an older writer's hidden frame, which reading
    // turns into RectPen, and every reader leaves the flag true, so that both file forms
    // give back the annotation they were given.
    bool _rectshow = true;
    bool _selected = false;
    KwVector _rectcentre;
    KwVector _anchoroffset;
    double _zoom = 1.0;
    QString _textHTML;
    int _numLines = 0;
    QString _paramstr;
    bool _displayed = false;
    KwOptionsAnnotation _options;

    // In memory only.
    QRectF _rect;
    KwVector _dragOrigin;
    KwVector _lineAnchorEnd;
    KwVector _lineFrameEnd;
    KwEquationMode _equationMode = EquationModeAuto;
    KwEExtent _textSize;

    QVector<KwAnnoReplace> m_replacements;
    // Made at the first drawing: it holds a text document.
    std::unique_ptr<KwRichText> m_richText;
    // What the laid-out text was made from, the resolution it was measured at and what
    // it was laid out for.
    struct Layout
    {
        QString html;
        KwEquationMode mode = -1;
        bool renderFlag = false;
        std::unique_ptr<KwEOptions> options;
        int dpiX = 0;
        int dpiY = 0;
        bool measured = false;
        // Where the text was laid out for: the kept picture at a device scale, or the
        // device itself (scales 0).
        bool laidOut = false;
        bool picture = false;
        double scaleX = 0;
        double scaleY = 0;
    };
    Layout m_layout;
    // The laid-out text painted at a device's scale in a pen colour (its corner 2 pixels
    // in): pixels only a paint can make, so the const paint fills it; dropped whenever the
    // text is laid out or measured again.
    struct TextPicture
    {
        QImage picture;
        double scaleX = 0;
        double scaleY = 0;
        QRgb colour = 0;
        bool valid = false;
    };
    mutable TextPicture m_picture;
};
