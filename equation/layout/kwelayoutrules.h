#pragma once

#include "equation/tokens/kweextent.h"
#include "equation/tokens/kweoperatorwords.h"

#include <QtCore/QString>
#include <QtGui/QFont>
#include <QtGui/QBrush>
#include <QtGui/QFontMetrics>
#include <QtGui/QPen>

#include <optional>

class KwEOptions;
class QPainter;

// Extent rules shared by several token kinds and by drawing. All sizes are device
// pixels of the painter's device (96 dpi when there is no painter).
namespace KwELayout {

// Largest width or height a row keeps; sums stay far from integer overflow.
constexpr int MaxExtent = 1 << 24;

// Maths faces ("Cambria Math", "STIX Math") measure as their text faces.
QFont measuringFont(const QFont &font);
// A number's text as measured and drawn by the negative number style: the leading "-"
// typed for a negative number becomes the minus sign U+2212 (style 0, the short minus
// on the line where + and = sit; the hyphen that was typed sits lower and is no minus)
// or the long dash U+2013 (style 1). Style 2 draws the raised "-" itself.
QString shownNumber(const QString &text, int negativeStyle);
// Metrics of the font on the painter's device.
QFontMetrics metrics(QPainter *painter, const QFont &font);
// What metrics(painter, font) answers, remembered per font, resolution and text for
// the thread: the same few fonts and short texts come back in every equation, and
// shaping them again costs more than the rest of a layout.
struct FontSizes
{
    int height = 0;
    int ascent = 0;
    int descent = 0;
    int averageCharWidth = 0;
    // The middle of "=" above the baseline: the axis on which fraction bars and the
    // middles of matrices sit.
    int axis = 0;
};
int textAdvance(QPainter *painter, const QFont &font, const QString &text);
FontSizes fontSizes(QPainter *painter, const QFont &font);
// Counts the times this thread's remembered metrics were dropped: what was read from
// them before holds while it stays the same.
unsigned metricsGeneration();
struct FontMetricsEntry;
// textAdvance for many texts in one font: the font is looked up once, at bind.
class FontMeasure
{
public:
    void bind(QPainter *painter, const QFont &font);
    // What textAdvance(painter, font, text) answers; painter and font as bound.
    int advance(QPainter *painter, const QFont &font, const QString &text) const;

private:
    FontMetricsEntry *m_entry = nullptr;
    const unsigned *m_generation = nullptr;
    unsigned m_bound = 0;
};
// Sets the font on the painter when it is active.
void setPainterFont(QPainter *painter, const QFont &font);
// Sets font, pen and brush on the painter when it is active.
void setPainterStyle(QPainter *painter, const QFont &font, const QPen &pen, const QBrush &brush);

// Measuring reads only the painter's device, yet the rules set each token's style on
// the painter as they go, and QPainter resolves every font it is given. While one of
// these lives, setPainterFont and setPainterStyle on its painter only note what they
// set; when the outermost one ends, the painter gets the last font, pen and brush
// noted, the state the setting as it went would have left. Nothing inside may read
// the painter's font, pen or brush.
class DeferredPainterStyle
{
public:
    explicit DeferredPainterStyle(QPainter *painter);
    ~DeferredPainterStyle();
    DeferredPainterStyle(const DeferredPainterStyle &) = delete;
    DeferredPainterStyle &operator=(const DeferredPainterStyle &) = delete;

    // The outermost one of the thread, or null.
    static DeferredPainterStyle *outermost();
    QPainter *painter() const { return m_painter; }
    // As setPainterFont and setPainterStyle on this one's painter, but only the
    // addresses are noted, not copies: what they name must stay alive and unchanged
    // until this one ends, or be noted again when it changes (a token's own style,
    // which only its next styling rewrites, and that notes it again).
    void noteFont(const QFont &font);
    void noteStyle(const QFont &font, const QPen &pen, const QBrush &brush);

private:
    friend void setPainterFont(QPainter *painter, const QFont &font);
    friend void setPainterStyle(QPainter *painter, const QFont &font, const QPen &pen,
                                const QBrush &brush);
    QPainter *m_painter = nullptr;
    bool m_active = false;
    const QFont *m_font = nullptr;
    const QPen *m_pen = nullptr;
    const QBrush *m_brush = nullptr;
    // Copies of what was set by value; optional, so that nothing holds a font engine
    // between passes.
    std::optional<QFont> m_fontCopy;
    std::optional<QPen> m_penCopy;
    std::optional<QBrush> m_brushCopy;
};
// True for the letters that reach below the baseline: g j p q y.
bool hasDescender(const QString &text);
// Point size of a font sized in points or pixels (pixels read at 96 dpi).
double pointSizeOf(const QFont &font);
void setPointSizeOf(QFont &font, double points);
// Saturating sum for running widths and heights.
inline int clampedSum(int a, int b)
{
    const qint64 s = qint64(a) + qint64(b);
    return s > MaxExtent ? MaxExtent : s < -MaxExtent ? -MaxExtent : int(s);
}
// A bracket group's text: opening and closing bracket around the first ','; "#" or a
// missing part means no bracket.
void splitBracketText(const QString &text, QString &opening, QString &closing);

// What is drawn over content (under it for LetterVector): the accents, the mark of a
// capital-letter vector (TK_VECTOR) and of a vector letter (TK_BOLDVECTOR), arcs and
// arrows over.
enum class Decoration : unsigned char {
    None,
    Bar,
    Hat,
    Dot,
    DoubleDot,
    CapitalVector,
    LetterVector,
    Arc,
    ArrowRight,
    ArrowLeft,
    ArrowBoth,
};
// The decoration of an accent token's meaning; None for an accent word without one.
Decoration accentDecoration(KwEOperator accent);

// Content of an accent, bar or arrow with the room above it for the decoration;
// the painter holds the token font.
KwEExtent decoratedExtent(QPainter *painter, const QFont &font, int contentWidth,
                          int contentHeight, Decoration decoration, const KwEOptions &options,
                          bool descender);
// Which side of its content a bracket stands on. A closing bracket's extent is as wide
// as what follows it is moved on: most of the advance, and always past the ink, so that
// a power after it sits beside it.
enum class BracketSide : unsigned char { Opening, Closing };
// A bracket or the integral sign around content of the given extent: the plain glyph,
// measured in the font it is drawn in, while the content is short (no taller than 1.2
// of that font's lines), otherwise a stack of pieces.
KwEExtent bracketGlyphExtent(QPainter *painter, const QFont &font, const QString &text,
                             const KwEExtent &content,
                             BracketSide side = BracketSide::Opening);
// True when bracketGlyphExtent gives a stack of pieces rather than the plain glyph.
bool isTallBracket(QPainter *painter, const QFont &font, const QString &text,
                   const KwEExtent &content);
// The font with its point size moved in steps of 0.25 until its ascent is target (just
// below it when it starts above), at weight 99.
QFont fontFittedToAscent(QPainter *painter, const QFont &font, int target);
// How a tall bracket's pieces stand around content of the given height: their number,
// the height of each, and the face fitted to that height. The drawing stacks them so,
// and the layout measures from it how far the stack inks.
struct PieceStack
{
    int count = 0;
    int step = 0;
    QFont face;
};
PieceStack pieceStack(QPainter *painter, const QFont &font, const QString &text,
                      int contentHeight);
struct BracketGlyph;
// bracketGlyphExtent for many contents of one font and bracket text: the glyph is looked
// up once, at bind.
class BracketMeasure
{
public:
    void bind(QPainter *painter, const QFont &font, const QString &text);
    // What bracketGlyphExtent(painter, font, text, content) answers; painter, font and
    // text as bound.
    KwEExtent extent(QPainter *painter, const QFont &font, const QString &text,
                     const KwEExtent &content,
                     BracketSide side = BracketSide::Opening) const;

private:
    BracketGlyph *m_glyph = nullptr;
    const unsigned *m_generation = nullptr;
    unsigned m_bound = 0;
};
KwEExtent radicalExtent(QPainter *painter, const QFont &font, int width, int height);
KwEExtent longDivisionExtent(QPainter *painter, const QFont &font, const KwEExtent &dividend);

}
