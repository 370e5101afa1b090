#include "equation/engine/kwequationengine.h"
#include "equation/engine/kwtextstyle.h"
#include "equation/layout/kwebracketpieces.h"
#include "equation/layout/kwelayoutrules.h"
#include "equation/layout/kwematrixcells.h"
#include "equation/options/kweoptions.h"
#include "equation/tokens/kwetoken.h"
#include "equation/tokens/kwetokenfactory.h"
#include "equation/tokens/kwetokenlist.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMutex>
#include <QtGui/QPaintDevice>
#include <QtGui/QPainter>

#include <array>
#include <atomic>
#include <cmath>
#include <optional>

using namespace KwELayout;

namespace {

inline bool hasPieceStyle(const KwEToken *token, const QList<KwTextStyle> &styles)
{
    return token->pieceIndex() >= 0 && token->pieceIndex() < styles.count();
}

// A factor of 1 - level x ratio that would reach zero or below cannot size a font;
// it stops at a tenth of the size instead.
double shrinkFactor(double level, double ratio)
{
    return qMax(0.1, 1.0 - level * ratio);
}

// An empty child keeps a visible box: one average character by one line.
KwEExtent withEmptyFallback(KwEExtent e, const FontSizes &fm)
{
    if (e.width == 0)
        e.width = fm.averageCharWidth;
    if (e.height == 0)
        e.height = fm.height;
    return e;
}

// True when the row is a built-up fraction, alone or in brackets that are not drawn:
// the numerator or denominator of a fraction of fractions.
bool isStackedFraction(const KwETokenList &row)
{
    if (row.count() != 1)
        return false;
    const KwEToken *token = row.at(0);
    if (token->kind() == TK_FRACTION || token->kind() == TK_SMALLFRACTION)
        return true;
    const KwEBracketForm form = token->bracketForm();
    return (form == KwEBracketForm::Hidden || form == KwEBracketForm::Grouping)
        && isStackedFraction(token->row(0));
}

// The option fields a token's style is made from: every one that fontAndColor and
// applyStyle read. The styling reads them through a template that a StyleOptions
// instantiates, so a field read there and missing here does not compile.
#define KW_STYLE_OPTION_FIELDS(X)                                                          \
    X(QFont, font) X(QColor, fontColor) X(int, fracLevelMax) X(double, fracLevelRatio)     \
    X(int, powerLevelMax) X(double, powerLevelRatio) X(bool, useOneFont)                   \
    X(bool, variablesItalic) X(bool, variablesBold) X(QColor, variableColor)               \
    X(QString, functionFont) X(bool, functionsBold) X(bool, functionsItalic)               \
    X(QColor, functionColor) X(QString, quoteFont) X(bool, quoteBold) X(bool, quoteItalic) \
    X(QColor, quoteColor) X(QString, unitsFont) X(bool, unitsBold) X(bool, unitsItalic)    \
    X(QColor, unitColor) X(bool, greekBold) X(bool, greekItalic) X(QColor, greekColor)     \
    X(int, multiplyStyle) X(bool, redTicks) X(KwPen, generalPen) X(bool, thickVinculum)

template <typename T>
bool sameStyleValue(const T &a, const T &b)
{
    return a == b;
}

// Fonts that compare equal but set different attributes make different styles
// (KwETokenStyle::is).
bool sameStyleValue(const QFont &a, const QFont &b)
{
    return a == b && a.resolve() == b.resolve();
}

bool sameStyleValue(const QList<KwTextStyle> &a, const QList<KwTextStyle> &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (!sameStyleValue(a.at(i).font, b.at(i).font) || a.at(i).color != b.at(i).color)
            return false;
    }
    return true;
}

struct StyleOptions
{
#define KW_STYLE_MEMBER(type, name) \
    type m_##name{};                \
    const type &name() const { return m_##name; }
    KW_STYLE_OPTION_FIELDS(KW_STYLE_MEMBER)
#undef KW_STYLE_MEMBER

    void assign(const KwEOptions &o)
    {
#define KW_STYLE_ASSIGN(type, name) m_##name = o.name();
        KW_STYLE_OPTION_FIELDS(KW_STYLE_ASSIGN)
#undef KW_STYLE_ASSIGN
    }
    bool sameAs(const KwEOptions &o) const
    {
#define KW_STYLE_SAME(type, name) &&sameStyleValue(m_##name, o.name())
        return true KW_STYLE_OPTION_FIELDS(KW_STYLE_SAME);
#undef KW_STYLE_SAME
    }
};

// A token style made by a layout, for the tokens of the same kind, meaning, piece and
// levels that follow, in the same pass and in later ones (StyleMemory).
struct LayoutPassStyle
{
    int kind;
    KwEOperator meaning;
    int piece;
    int fractionDepth;
    double scriptLevel;
    KwETokenStyle made;
    double points;
    // The pool's copy of made, for the pool of this style generation (0: the store of
    // tokens laid out without a pool).
    quint64 generation = 0;
    const KwETokenStyle *style = nullptr;
    // Metrics of the font and of its measuring font, read once the first token asks.
    bool measured = false;
    FontSizes sizes;
    FontSizes measuringSizes;
    FontMeasure advances;
};

// What layouts make from the options, the piece styles and the device, kept from one
// layout to the next while those stay the same (most layouts follow one with the same
// options, and making the styles again was most of a short equation's layout): the
// token styles with their metrics, the options' measuring font and its metrics, and the
// bracket texts split. A pass checks once, at its first token, that what it lays out
// with is what the memory was made from, and starts it afresh otherwise.
struct StyleMemory
{
    // Empty until filled: a memory made or dropped holds no font.
    std::optional<StyleOptions> options;
    QList<KwTextStyle> pieceStyles;
    int dpi = 0;
    unsigned metricsGeneration = 0;
    std::vector<LayoutPassStyle> styles;
    // Per kind (modulo the size), 1 + the index of the style a token of it took last.
    std::array<unsigned char, 64> lastStyleOfKind{};
    // Metrics of the measuring font of the options.
    bool measuredBase = false;
    FontSizes base;
    // The measuring font of the options, which every row sets on the painter.
    std::optional<QFont> baseFont;
    double basePoints = -1; // of the options' font; -1 until read
    // Bracket texts split into their opening and closing brackets.
    struct BracketSplit
    {
        QString text;
        QString opening;
        QString closing;
        // The two glyphs bound in the font of a kept style.
        struct Bound
        {
            int style;
            BracketMeasure opening;
            BracketMeasure closing;
        };
        std::vector<Bound> bound;
    };
    std::vector<BracketSplit> splits;

    void clear()
    {
        options.reset();
        pieceStyles.clear();
        styles.clear();
        lastStyleOfKind.fill(0);
        measuredBase = false;
        baseFont.reset();
        basePoints = -1;
        splits.clear();
    }
};

// Styles kept; past this many (options that keep changing between layouts, or many
// levels) the next pass starts afresh, and a pass that fills it makes the rest each time.
constexpr size_t passStyleLimit = 128;
static_assert(passStyleLimit < 255, "lastStyleOfKind holds 1 + an index in a byte");
// Bracket texts kept split, likewise.
constexpr size_t splitLimit = 16;

// One layout pass: from the outermost layout call to its end. The options and piece
// styles stay the same through it; the painter's style is set once at the end.
struct LayoutPassState
{
    int depth = 0;
    QPainter *painter = nullptr;
    const KwEOptions *options = nullptr;
    const QList<KwTextStyle> *pieceStyles = nullptr;
    // The memory was checked against the pass's options, piece styles and device.
    bool adopted = false;
    // The style the token being laid out took, or -1.
    int current = -1;
    // Where the painter style is noted while the pass runs.
    DeferredPainterStyle *deferred = nullptr;
    StyleMemory memory;
};

LayoutPassState &layoutPass()
{
    thread_local LayoutPassState pass;
    return pass;
}

// The pass running on this thread, or null; trivially built, so that reading it takes
// no guard (a token's styling asks for it).
thread_local LayoutPassState *activePass = nullptr;

// The kept fonts hold font engines: like the metrics, they go with the application's
// own fonts (this thread's memory, the one that ends the application). Armed again by
// the next fill.
std::atomic<bool> memoryDropArmed{false};

void dropStyleMemory()
{
    layoutPass().memory.clear();
    memoryDropArmed = false;
}

// The memory made afresh unless it was made from these options, piece styles and
// device, with the metrics as they are now.
void adoptMemory(LayoutPassState &pass, const KwEOptions &options,
                 const QList<KwTextStyle> &pieceStyles)
{
    pass.adopted = true;
    StyleMemory &memory = pass.memory;
    QPaintDevice *device = pass.painter ? pass.painter->device() : nullptr;
    const int dpi = device ? device->logicalDpiY() : -1;
    const unsigned generation = metricsGeneration();
    if (memory.options && memory.dpi == dpi && memory.metricsGeneration == generation
        && memory.styles.size() < passStyleLimit && memory.options->sameAs(options)
        && sameStyleValue(memory.pieceStyles, pieceStyles)) {
        if (memory.splits.size() >= splitLimit)
            memory.splits.clear();
        return;
    }
    memory.clear();
    memory.options.emplace();
    memory.options->assign(options);
    memory.pieceStyles = pieceStyles;
    memory.dpi = dpi;
    memory.metricsGeneration = generation;
    if (!memoryDropArmed.load(std::memory_order_relaxed) && !memoryDropArmed.exchange(true))
        qAddPostRoutine(dropStyleMemory);
}

// True when the pass running keeps what is made for this painter, options and piece
// styles: the first that ask are the pass's own.
inline bool passKeeps(LayoutPassState &pass, QPainter *painter, const KwEOptions &options,
               const QList<KwTextStyle> &pieceStyles)
{
    if (pass.depth == 0)
        return false;
    if (!pass.options) {
        pass.options = &options;
        pass.pieceStyles = &pieceStyles;
    }
    if (pass.painter != painter || pass.options != &options || pass.pieceStyles != &pieceStyles)
        return false;
    if (!pass.adopted)
        adoptMemory(pass, options, pieceStyles);
    return true;
}

inline FontSizes baseSizes(LayoutPassState &pass, QPainter *painter, const KwEOptions &options,
                    const QList<KwTextStyle> &pieceStyles)
{
    if (!passKeeps(pass, painter, options, pieceStyles))
        return fontSizes(painter, measuringFont(options.font()));
    StyleMemory &memory = pass.memory;
    if (!memory.measuredBase) {
        memory.base = fontSizes(painter, measuringFont(options.font()));
        memory.measuredBase = true;
    }
    return memory.base;
}

class LayoutPassScope
{
public:
    explicit LayoutPassScope(QPainter *painter) : m_pass(layoutPass())
    {
        m_deferred.emplace(painter);
        if (m_pass.depth++ == 0) {
            m_pass.painter = painter;
            m_pass.deferred = DeferredPainterStyle::outermost();
            activePass = &m_pass;
        }
    }
    ~LayoutPassScope()
    {
        LayoutPassState &pass = m_pass;
        // The painter takes the style noted before what it names is cleared.
        m_deferred.reset();
        if (--pass.depth == 0) {
            pass.painter = nullptr;
            pass.options = nullptr;
            pass.pieceStyles = nullptr;
            pass.adopted = false;
            pass.current = -1;
            pass.deferred = nullptr;
            activePass = nullptr;
            // Without a device the metrics are the fonts' own, not kept (fontSizes).
            if (pass.memory.dpi < 0)
                pass.memory.clear();
        }
    }
    LayoutPassScope(const LayoutPassScope &) = delete;
    LayoutPassScope &operator=(const LayoutPassScope &) = delete;
    LayoutPassState &state() const { return m_pass; }

private:
    LayoutPassState &m_pass;
    std::optional<DeferredPainterStyle> m_deferred;
};

// Sets a font that stays unchanged to the pass's end (the token's own, or the pass's
// measuring font) on the painter: noted by its address while the pass defers.
inline void setLastingFont(LayoutPassState &pass, QPainter *painter, const QFont &font)
{
    if (pass.deferred && pass.deferred->painter() == painter)
        pass.deferred->noteFont(font);
    else
        setPainterFont(painter, font);
}

inline void setLastingStyle(LayoutPassState &pass, QPainter *painter, const QFont &font,
                     const QPen &pen, const QBrush &brush)
{
    if (pass.depth > 0 && pass.deferred && pass.deferred->painter() == painter)
        pass.deferred->noteStyle(font, pen, brush);
    else
        setPainterStyle(painter, font, pen, brush);
}

// The point size of the options' font, read once per memory.
inline double basePoints(LayoutPassState &pass, QPainter *painter, const KwEOptions &options,
                         const QList<KwTextStyle> &pieceStyles)
{
    if (!passKeeps(pass, painter, options, pieceStyles))
        return pointSizeOf(options.font());
    if (pass.memory.basePoints < 0)
        pass.memory.basePoints = pointSizeOf(options.font());
    return pass.memory.basePoints;
}

// Sets the measuring font of the options on the painter, made once per memory.
void setBaseFont(LayoutPassState &pass, QPainter *painter, const KwEOptions &options,
                 const QList<KwTextStyle> &pieceStyles)
{
    if (!passKeeps(pass, painter, options, pieceStyles)) {
        setPainterFont(painter, measuringFont(options.font()));
        return;
    }
    StyleMemory &memory = pass.memory;
    if (!memory.baseFont)
        memory.baseFont = measuringFont(options.font());
    setLastingFont(pass, painter, *memory.baseFont);
}

// The opening and closing bracket of a group's text, split once per memory and text.
StyleMemory::BracketSplit &bracketSplit(LayoutPassState &pass, const QString &text)
{
    std::vector<StyleMemory::BracketSplit> &splits = pass.memory.splits;
    for (StyleMemory::BracketSplit &split : splits) {
        if (split.text == text)
            return split;
    }
    StyleMemory::BracketSplit split;
    split.text = text;
    splitBracketText(text, split.opening, split.closing);
    // Only the first few distinct texts are kept.
    if (pass.depth == 0 || !pass.adopted || splits.size() >= splitLimit) {
        thread_local StyleMemory::BracketSplit last;
        last = split;
        return last;
    }
    splits.push_back(split);
    return splits.back();
}

KwEExtent layoutToken(LayoutPassState &pass, KwEToken *token, QPainter *painter, int x,
                      const KwEExtent &previous, const KwEOptions &options,
                      KwETokenFactory *factory, const QList<KwTextStyle> &pieceStyles);

KwEExtent layoutRow(LayoutPassState &pass, KwETokenList &row, QPainter *painter,
                    const KwEOptions &options, KwETokenFactory *factory,
                    const QList<KwTextStyle> &pieceStyles)
{
    if (!row.isLayoutDirty())
        return row.extent();
    setBaseFont(pass, painter, options, pieceStyles);

    KwEExtent e;
    int ascent = 0;
    int largestDescent = 0;
    // An empty row, or a font too small to have a line height, gives an empty extent.
    const FontSizes fm = row.isEmpty() ? FontSizes() : baseSizes(pass, painter, options, pieceStyles);
    if (!row.isEmpty() && basePoints(pass, painter, options, pieceStyles) > 0 && fm.height > 0) {
        e.descent = fm.descent;
        KwEExtent previous;
        for (KwEToken *token : row) {
            const KwEExtent t = layoutToken(pass, token, painter, e.width, previous, options,
                                            factory, pieceStyles);
            e.width = clampedSum(e.width, t.width);
            if (token->kind() == TK_HLINE || token->kind() == TK_REMOVED) {
                e.height = qMax(e.height, t.height);
            } else {
                ascent = qMax(e.height - e.descent, t.height - t.descent);
                largestDescent = qMax(largestDescent, t.descent);
                e.height = clampedSum(ascent, largestDescent);
                e.descent = largestDescent;
            }
            previous = t;
        }
    }
    e.offset = row.extent().offset;
    row.setExtent(e);
    row.setLayoutDirty(false);
    return e;
}

bool isShortLetter(QChar c)
{
    return QStringLiteral("acegijmnoqrsuvwxyz").contains(c);
}

}

KwEExtent KwETokenList::layout(QPainter *painter, const KwEOptions &options,
                               KwETokenFactory *factory, const QList<KwTextStyle> &pieceStyles)
{
    if (!m_layoutDirty)
        return m_extent;
    const LayoutPassScope pass(painter);
    return layoutRow(pass.state(), *this, painter, options, factory, pieceStyles);
}

namespace {
void styleRow(KwETokenList &row, QPainter *painter, const KwEOptions &options,
              KwETokenFactory *factory, const QList<KwTextStyle> &pieceStyles)
{
    for (KwEToken *token : row) {
        if (token->kind() < 1 || token->kind() > 60)
            continue;
        token->applyStyle(painter, options, pieceStyles, factory);
        for (int r = 0; r < 3; ++r)
            styleRow(token->row(r), painter, options, factory, pieceStyles);
    }
}
}

void KwETokenList::styleForPaint(QPainter *painter, const KwEOptions &options,
                                 KwETokenFactory *factory, const QList<KwTextStyle> &pieceStyles)
{
    // In a pass, each token takes the kept style of its kind and levels, as the layout
    // does, instead of making its font, pen and brush anew and setting them on the
    // painter; the painter ends with the last token's style all the same.
    const LayoutPassScope pass(painter);
    styleRow(*this, painter, options, factory, pieceStyles);
}

namespace {
// Options: KwEOptions, or the StyleOptions a memory keeps of them.
template <typename Options>
QPair<QFont, QColor> tokenFontAndColor(const KwEToken &token, const Options &o,
                                       const QList<KwTextStyle> &pieceStyles, bool shrink)
{
    QFont f = o.font();
    QColor colour = o.fontColor();
    const bool piece = hasPieceStyle(&token, pieceStyles);
    if (piece) {
        f = pieceStyles.at(token.pieceIndex()).font;
        f.setUnderline(false);
        colour = pieceStyles.at(token.pieceIndex()).color;
    }
    if (shrink) {
        const double size = pointSizeOf(f)
            * shrinkFactor(qMin(token.fractionDepth(), o.fracLevelMax()), o.fracLevelRatio())
            * shrinkFactor(qMin(token.scriptLevel(), double(o.powerLevelMax())),
                           o.powerLevelRatio());
        setPointSizeOf(f, size);
    }
    QFont math = f;
    math.setFamily(QStringLiteral("Cambria Math"));
    QFont letters = f;
    if (o.variablesItalic() && f.family().startsWith(QLatin1String("Cambria")))
        letters.setFamily(QStringLiteral("Times New Roman"));

    const bool ownStyle = !o.useOneFont() && !piece;
    auto styled = [&](QFont font, const QString &family, bool bold, bool italic,
                      const QColor &c) {
        if (ownStyle && !family.isEmpty())
            font.setFamily(family);
        // A piece style's own bold or italic stays; the options can only add to it.
        font.setBold(bold || (piece && font.bold()));
        font.setItalic(italic || (piece && font.italic()));
        if (ownStyle && c.isValid())
            colour = c;
        return font;
    };

    switch (token.kind()) {
    case TK_FUNCTION:
        f = styled(f, o.functionFont(), o.functionsBold(), o.functionsItalic(), o.functionColor());
        break;
    case TK_QUOTED:
        f = styled(f, o.quoteFont(), o.quoteBold(), o.quoteItalic(), o.quoteColor());
        break;
    case TK_UNIT:
        f = styled(f, o.unitsFont(), o.unitsBold(), o.unitsItalic(), o.unitColor());
        break;
    case TK_BIGOP:
        if (shrink && (token.operatorKind() == KwEOperator::Sum
                       || token.operatorKind() == KwEOperator::Product))
            setPointSizeOf(f, pointSizeOf(f) * 3);
        break;
    case TK_SYMBOL:
    case TK_RELATION:
        f = math;
        f.setBold(true);
        break;
    case TK_GREEK:
        f = math;
        f.setBold(o.greekBold() || (piece && f.bold()));
        f.setItalic(o.greekItalic() || (piece && f.italic()));
        if (!o.useOneFont() && o.greekColor().isValid())
            colour = o.greekColor();
        break;
    case TK_TIMES:
        f = math;
        if (o.multiplyStyle() == 1 && !piece)
            f.setBold(true);
        break;
    case TK_LETTERS:
        f = letters;
        f.setBold(o.variablesBold() || (piece && f.bold()));
        f.setItalic(o.variablesItalic() || (piece && f.italic()));
        if (ownStyle && o.variableColor().isValid())
            colour = o.variableColor();
        break;
    case TK_BOLDVECTOR:
    case TK_PERMUTATION:
    case TK_COMBINATION:
        f.setBold(true);
        break;
    case TK_NUMERAL:
        setPointSizeOf(f, pointSizeOf(f) * 1.45);
        break;
    case TK_MARK:
        f = math;
        if (o.redTicks())
            colour = QColor(QStringLiteral("red"));
        break;
    case TK_SYMBOL2:
    case TK_SETLETTER:
    case TK_SYMBOL3:
    case TK_CIRCLED:
        f = math;
        break;
    default:
        break;
    }
    // A piece style's strike-out is drawn as a cancel stroke instead.
    f.setStrikeOut(false);
    return qMakePair(f, colour);
}
}

QPair<QFont, QColor> KwEToken::fontAndColor(const KwEOptions &o,
                                            const QList<KwTextStyle> &pieceStyles,
                                            bool shrink) const
{
    return tokenFontAndColor(*this, o, pieceStyles, shrink);
}

namespace {
// The general pen at the width that follows a token's font size. Setting a width also
// writes it as text, which cost more than the rest of a token's style, so the last pen
// made is kept for the next token of the same size.
KwPen tokenPen(const KwPen &general, double points)
{
    thread_local bool made = false;
    thread_local KwPen lastGeneral;
    thread_local double lastPoints = 0.0;
    thread_local KwPen lastPen;
    if (!made || !(lastPoints == points) || !(lastGeneral == general)) {
        lastGeneral = general;
        lastPoints = points;
        lastPen = general;
        lastPen.setPoints(points);
        made = true;
    }
    return lastPen;
}

// The style kept by the factory; a token styled without one keeps its style in a
// store of the process, which only grows by the distinct styles made so.
const KwETokenStyle *keptStyle(KwETokenFactory *factory, const QFont &font, const KwPen &pen,
                               const QBrush &brush)
{
    if (factory)
        return factory->style(font, pen, brush);
    static QMutex mutex;
    static KwETokenFactory *const shared = new KwETokenFactory;
    const QMutexLocker lock(&mutex);
    return shared->style(font, pen, brush);
}

// The font, pen and brush of a token; points: the font's point size.
template <typename Options>
KwETokenStyle tokenStyle(const KwEToken &token, const Options &o,
                         const QList<KwTextStyle> &pieceStyles, double &points)
{
    const QPair<QFont, QColor> made = tokenFontAndColor(token, o, pieceStyles, true);
    points = pointSizeOf(made.first);
    KwPen pen = tokenPen(o.generalPen(), o.thickVinculum() ? points / 8.0 : points / 16.0);
    pen.setColor(made.second);
    return KwETokenStyle{made.first, pen, QBrush(made.second, Qt::SolidPattern)};
}
}

void KwEToken::applyStyle(QPainter *painter, const KwEOptions &options,
                          const QList<KwTextStyle> &pieceStyles, KwETokenFactory *factory)
{
    LayoutPassState &pass = activePass ? *activePass : layoutPass();
    const bool kept = passKeeps(pass, painter, options, pieceStyles);
    const int piece = hasPieceStyle(this, pieceStyles) ? m_pieceIndex : -1;
    pass.current = -1;
    // Styled from the options themselves, outside the pass's memory.
    const auto styleAnew = [&] {
        double points = 0;
        const KwETokenStyle made = tokenStyle(*this, options, pieceStyles, points);
        // Drawing styles every token again: the style it has mostly stays.
        if (!m_style->is(made.font, made.pen, made.brush))
            m_style = keptStyle(factory, made.font, made.pen, made.brush);
        setLastingStyle(pass, painter, m_style->font, m_style->pen.pen(), m_style->brush);
    };
    if (!kept) {
        styleAnew();
        return;
    }
    StyleMemory &memory = pass.memory;
    const auto matches = [&](const LayoutPassStyle &s) {
        return s.kind == m_kind && s.meaning == m_operator && s.piece == piece
            && s.fractionDepth == m_fractionDepth && s.scriptLevel == m_scriptLevel;
    };
    // Styles are distinct, so the one found by kind is the one the walk would find.
    unsigned char &last = memory.lastStyleOfKind[size_t(m_kind) % memory.lastStyleOfKind.size()];
    int found = -1;
    if (last > 0 && matches(memory.styles[last - 1u])) {
        found = last - 1;
    } else {
        for (size_t i = 0; i < memory.styles.size(); ++i) {
            if (matches(memory.styles[i])) {
                found = int(i);
                break;
            }
        }
    }
    if (found < 0 && memory.styles.size() < passStyleLimit) {
        double points = 0;
        // Made from the memory's copy of the options, which are the same.
        KwETokenStyle made = tokenStyle(*this, *memory.options, pieceStyles, points);
        memory.styles.push_back({m_kind, m_operator, piece, m_fractionDepth, m_scriptLevel,
                                 std::move(made), points});
        found = int(memory.styles.size()) - 1;
    }
    if (found < 0) {
        styleAnew();
        return;
    }
    LayoutPassStyle &style = memory.styles[size_t(found)];
    const quint64 generation = factory ? factory->styleGeneration() : 0;
    if (!style.style || style.generation != generation) {
        style.style = keptStyle(factory, style.made.font, style.made.pen, style.made.brush);
        style.generation = generation;
    }
    m_style = style.style;
    pass.current = found;
    last = (unsigned char)(found + 1);
    setLastingStyle(pass, painter, m_style->font, m_style->pen.pen(), m_style->brush);
}

namespace {

// The rules per kind; the token's style is already on the painter.
class TokenLayout
{
public:
    // keptStyle: the token has just taken the pass's style pass.current.
    TokenLayout(LayoutPassState &pass, KwEToken *token, QPainter *painter, int x,
                const KwEExtent &previous, const KwEOptions &options, KwETokenFactory *factory,
                const QList<KwTextStyle> &styles, bool keptStyle)
        : pass(pass), t(token), p(painter), x(x), prev(previous), o(options),
          factory(factory), styles(styles), baseFm(baseSizes(pass, painter, options, styles))
    {
        // The style the token has just taken carries its metrics.
        if (keptStyle) {
            style = pass.current;
            LayoutPassStyle &style = pass.memory.styles[size_t(pass.current)];
            if (!style.measured) {
                style.sizes = fontSizes(painter, style.made.font);
                style.measuringSizes = fontSizes(painter, measuringFont(style.made.font));
                style.advances.bind(painter, style.made.font);
                style.measured = true;
            }
            fm = style.sizes;
            measuringFm = style.measuringSizes;
            advances = style.advances;
        } else {
            fm = fontSizes(painter, token->font());
            measuringFm = fontSizes(painter, measuringFont(token->font()));
        }
    }

    KwEExtent run();

private:
    KwEExtent child(int n) { return layoutRow(pass, t->row(n), p, o, factory, styles); }
    KwEExtent rowExtent(KwETokenList &row) { return layoutRow(pass, row, p, o, factory, styles); }
    KwEExtent tokenExtent(KwEToken *token, int x, const KwEExtent &previous)
    {
        return layoutToken(pass, token, p, x, previous, o, factory, styles);
    }
    // What textAdvance(p, t->font(), text) answers.
    int advance(const QString &text) const { return advances.advance(p, t->font(), text); }
    // The token's own font back on the painter after its children set theirs.
    void restoreFont() { setLastingFont(pass, p, t->font()); }
    // Heights and descents are the measuring font's for every kind ("Cambria Math" has
    // lines far taller than its glyphs), so that a number stands in a row as a letter does.
    KwEExtent textSize(const QString &text) const
    {
        KwEExtent e;
        e.width = advance(text);
        e.height = measuringFm.height;
        e.descent = measuringFm.descent;
        return e;
    }
    KwEExtent plainText() const;
    KwEExtent operatorSign(const QString &sign) const;
    KwEExtent power();
    KwEExtent inverseFunction();
    KwEExtent squareRoot();
    KwEExtent root();
    KwEExtent bigOperator();
    KwEExtent modifier();
    KwEExtent group();
    KwEExtent bracketMatrix();
    KwEExtent permComb();

    LayoutPassState &pass;
    KwEToken *t;
    QPainter *p;
    int x;
    KwEExtent prev;
    const KwEOptions &o;
    KwETokenFactory *factory;
    const QList<KwTextStyle> &styles;
    FontSizes baseFm;
    FontSizes fm;
    FontSizes measuringFm; // of measuringFont(token font)
    FontMeasure advances;  // of the token font, when its style is kept
    int style = -1;        // the pass's style the token took, when kept
};

KwEExtent TokenLayout::plainText() const
{
    KwEExtent e;
    e.width = advance(t->text());
    e.height = measuringFm.height;
    e.descent = measuringFm.descent;
    return e;
}

KwEExtent TokenLayout::operatorSign(const QString &sign) const
{
    KwEExtent e;
    e.width = advance(sign);
    e.height = measuringFm.height;
    e.descent = baseFm.descent;
    return e;
}

KwEExtent TokenLayout::power()
{
    const KwEExtent c = child(0);
    const double H = measuringFm.height;
    const double D = measuringFm.descent;
    KwEExtent e;
    e.raise = int(c.descent + (prev.height - prev.descent) - 0.3 * H - D);
    e.height = int(c.height + (prev.height - 0.3 * H - D));
    e.descent = prev.descent;
    e.width = c.width;
    return e;
}

KwEExtent TokenLayout::inverseFunction()
{
    KwEExtent e = textSize(t->text().left(3));
    KwETokenList &index = t->row(0);
    // The "-1" is made afresh from the token's own levels; one made by an earlier
    // layout is reused, so repeated layouts do not grow the pool.
    KwEToken *minusOne = nullptr;
    if (index.count() == 1 && index.first()->kind() == TK_NUMBER
        && index.first()->text() == QLatin1String("-1"))
        minusOne = index.first();
    else if (factory)
        minusOne = factory->newToken(TK_NUMBER);
    index.clear();
    if (minusOne) {
        minusOne->setText(QStringLiteral("-1"));
        minusOne->setScriptLevel(t->scriptLevel() + 1);
        minusOne->setFractionDepth(t->fractionDepth());
        minusOne->setPieceIndex(t->pieceIndex());
        minusOne->setLayoutDirty(true);
        index.append(minusOne);
    }
    index.setLayoutDirty(true);
    e.width += rowExtent(index).width;
    restoreFont();
    const int raise = int(0.3 * e.height);
    e.height += raise;
    e.descent = fm.descent - raise;
    return e;
}

KwEExtent TokenLayout::squareRoot()
{
    KwEExtent c = child(0);
    if (c.width == 0) {
        const int penPoints = int(t->pen().points());
        c.width = fm.averageCharWidth;
        c.height = fm.height + 2 * penPoints;
        c.descent = fm.descent + penPoints;
    }
    const KwEExtent r = radicalExtent(p, t->font(), c.width, c.height);
    c.width = r.width;
    c.height = r.height;
    c.offset = 0;
    c.raise = 0;
    return c;
}

KwEExtent TokenLayout::root()
{
    const KwEExtent radicand = child(0);
    const KwEExtent index = child(1);
    const KwEExtent r = radicalExtent(p, t->font(), radicand.width, radicand.height);
    KwEExtent e;
    e.width = clampedSum(r.width, index.width);
    e.height = qMax(r.height, clampedSum(r.height / 3, index.height));
    e.descent = radicand.descent;
    return e;
}

KwEExtent TokenLayout::bigOperator()
{
    KwEExtent lower = child(0);
    if (lower.height == 0)
        lower.descent = 0;
    const KwEExtent upper = child(1);
    const KwEExtent operand = child(2);
    // The limits have set their own fonts on the painter.
    restoreFont();
    // The line of the face the sign is measured as: a maths face's own line is some two
    // ems tall, and a sign or a limit placed by it would stand lines away.
    const int fd = measuringFm.descent;
    const int L = measuringFm.height;
    KwEExtent e;
    bool withOperand = false;
    switch (t->operatorKind()) {
    case KwEOperator::Integral: {
        KwEExtent target;
        if (o.integralStyle() == 0)
            target.height = int(qMax(1.2 * (lower.height + upper.height), 2.0 * L));
        else
            target.height = 2 * L;
        target.descent = int(0.33 * target.height);
        const KwEExtent sign = bracketGlyphExtent(p, t->font(), QString(QChar(242)), target);
        restoreFont();
        if (o.integralStyle() == 0) {
            e.width = sign.width + qMax(lower.width, upper.width);
            e.descent = int(sign.height * 0.3333 + lower.height * 0.5);
            e.height = int(upper.height * 0.2 + lower.height * 0.5 + sign.height);
        } else {
            e.width = qMax(sign.width, qMax(lower.width, upper.width));
            e.descent = int(sign.height * 0.3333 + lower.height);
            e.height = sign.height + upper.height + lower.height;
        }
        withOperand = true;
        break;
    }
    case KwEOperator::Sum:
    case KwEOperator::Product: {
        const QString sign(QChar(t->operatorKind() == KwEOperator::Product ? 0x03A0 : 0x03A3));
        const int ws = advance(sign);
        const int hs = L;
        e.width = qMax(ws, qMax(upper.width, lower.width));
        e.descent = fd + lower.height;
        e.height = int(hs + upper.height + lower.height - 1.5 * fd);
        withOperand = true;
        break;
    }
    case KwEOperator::Limit: {
        const QString lim = QStringLiteral("lim");
        e.width = qMax(advance(lim), lower.width);
        e.descent = fd + lower.height - lower.descent;
        e.height = L;
        if (lower.height > 0)
            e.height = L + lower.height - fd;
        break;
    }
    case KwEOperator::Box: {
        const int g = o.boxGap();
        const QString two = QStringLiteral("2");
        e.width = 2 * g + qMax(lower.width, advance(two));
        e.height = 2 * g + qMax(lower.height, L);
        e.descent = int(0.5 * g + lower.descent);
        break;
    }
    case KwEOperator::Cancel:
        e.width = qMax(lower.width, advance(QStringLiteral("2")));
        e.height = qMax(lower.height, L);
        e.descent = lower.descent;
        break;
    case KwEOperator::EvaluationBar: {
        const int w2 = advance(QStringLiteral("2"));
        e.width = int(0.25 * w2 + lower.width);
        const int H = qMax(L, lower.height);
        e.height = int(1.6 * H);
        e.descent = int(0.6 * H);
        break;
    }
    default:
        break;
    }
    if (withOperand) {
        t->setOperatorWidth(e.width);
        e.width = clampedSum(e.width, operand.width);
        e.height = qMax(e.height, operand.height);
    }
    return e;
}

KwEExtent TokenLayout::modifier()
{
    KwETokenList &content = t->row(0);
    KwEExtent c;
    if (content.count() == 1 && content.first()->kind() == TK_LETTERS
        && !content.first()->text().isEmpty() && isShortLetter(content.first()->text().at(0))) {
        c = rowExtent(content);
        c.height = int(0.75 * c.height);
    } else {
        c = rowExtent(content);
    }
    restoreFont();
    c = withEmptyFallback(c, fm);
    const KwEExtent d = decoratedExtent(p, t->font(), c.width, c.height,
                                        accentDecoration(t->operatorKind()), o,
                                        hasDescender(t->text()));
    c.width = d.width;
    c.height = d.height;
    c.offset = 0;
    c.raise = 0;
    return c;
}

KwEExtent TokenLayout::group()
{
    KwEExtent e = child(0);
    e.offset = 0;
    e.raise = 0;
    if (t->text().isEmpty())
        return e;
    // Copies, not references: laying out the limits below runs group() for the groups
    // inside them, which may add to the pass's splits and to their bound glyphs, or
    // reuse the one split kept beyond the pass's few.
    QString opening;
    QString closing;
    std::optional<StyleMemory::BracketSplit::Bound> bound;
    {
        StyleMemory::BracketSplit &split = bracketSplit(pass, t->text());
        opening = split.opening;
        closing = split.closing;
        // The glyphs of a kept style's font are looked up once per pass.
        if (style >= 0) {
            for (const StyleMemory::BracketSplit::Bound &b : split.bound) {
                if (b.style == style)
                    bound = b;
            }
            if (!bound && split.bound.size() < 8) {
                StyleMemory::BracketSplit::Bound b{style, {}, {}};
                b.opening.bind(p, t->font(), opening);
                b.closing.bind(p, t->font(), closing);
                split.bound.push_back(b);
                bound = b;
            }
        }
    }
    const KwETokenList &limits = t->row(1);
    if (limits.count() == 2) {
        const KwEExtent upper = tokenExtent(limits.at(0), 0, KwEExtent());
        const KwEExtent lower = tokenExtent(limits.at(1), 0, KwEExtent());
        e.width = clampedSum(e.width, int(qMax(lower.width, upper.width) * 1.2));
        const int extra = int((lower.height + upper.height) * 1.2) - e.height;
        if (extra > 0) {
            e.height += extra;
            e.descent = int(extra * 0.25 + e.descent);
        }
    }
    const KwEExtent content = e;
    const KwEExtent open = bound ? bound->opening.extent(p, t->font(), opening, content)
                                 : bracketGlyphExtent(p, t->font(), opening, content);
    e.width = clampedSum(e.width, open.width);
    const KwEExtent close = bound
        ? bound->closing.extent(p, t->font(), closing, content, BracketSide::Closing)
        : bracketGlyphExtent(p, t->font(), closing, content, BracketSide::Closing);
    const int closeWidth = close.width;
    e.width = clampedSum(e.width, closeWidth);
    if (closeWidth > 0) {
        e.height = close.height;
        e.descent = close.descent;
    }
    restoreFont();
    return e;
}

KwEExtent TokenLayout::bracketMatrix()
{
    KwETokenList &cells = t->row(0);
    const KwEMatrixCells placed = KwEMatrixCells::place(cells);
    std::vector<int> cellRow(size_t(cells.count()), -1);
    std::vector<int> cellColumn(size_t(cells.count()), -1);
    for (size_t c = 0; c < placed.columns.size(); ++c) {
        const KwEMatrixCells::Column &column = placed.columns[c];
        for (int r = 0; r < column.length; ++r) {
            cellRow[size_t(column.first + r)] = r;
            cellColumn[size_t(column.first + r)] = int(c);
        }
    }
    struct Line
    {
        int height = 0;
        int descent = 0;
    };
    std::vector<Line> rows(size_t(placed.rowCount));
    std::vector<int> widths(placed.columns.size(), 0);
    int running = 0;
    KwEExtent previous;
    for (int i = 0; i < cells.count(); ++i) {
        KwEToken *cell = cells.at(i);
        const KwEExtent c = tokenExtent(cell, running, previous);
        running = clampedSum(running, c.width);
        previous = c;
        const int r = cellRow[size_t(i)];
        if (r < 0)
            continue;
        Line &line = rows[size_t(r)];
        line.height = qMax(line.height, c.height);
        line.descent = qMax(line.descent, c.descent);
        int &columnWidth = widths[size_t(cellColumn[size_t(i)])];
        columnWidth = qMax(columnWidth, c.width);
    }
    restoreFont();

    int largestDescent = 0;
    for (const Line &line : rows)
        largestDescent = qMax(largestDescent, line.descent);
    for (int i = 0; i < cells.count(); ++i) {
        const int r = cellRow[size_t(i)];
        if (r < 0 || rows[size_t(r)].descent >= largestDescent)
            continue;
        KwEExtent e = cells.at(i)->extent();
        e.descent += largestDescent - rows[size_t(r)].descent;
        cells.at(i)->setExtent(e);
    }

    // Spacing is kept in hundredths of a millimetre. The option pages and records limit
    // nothing, and a gap below zero would lay cells over one another and outside the
    // brackets: it counts as no gap.
    const QPaintDevice *device = p ? p->device() : nullptr;
    const double dpiX = device ? device->logicalDpiX() : 96.0;
    const double dpiY = device ? device->logicalDpiY() : 96.0;
    const double sh = qMax(0, o.matrixHorizontalSpacing()) / (2540.0 / dpiX);
    const double sv = qMax(0, o.matrixVerticalSpacing()) / (2540.0 / dpiY);

    auto geometry = std::make_unique<KwEMatrixGeometry>();
    double width = 0;
    for (size_t c = 0; c < widths.size(); ++c) {
        geometry->columnWidths.push_back(widths[c]);
        const int extraHalves = placed.columns[c].extraHalves;
        if (c == 0) {
            geometry->columnLefts.push_back(0);
            width = widths[0] + extraHalves * sh / 2;
        } else if (widths[c] > 0) {
            geometry->columnLefts.push_back(int(qMin<double>(MaxExtent, width + sh)));
            width += widths[c] + sh + extraHalves * sh / 2;
        } else {
            geometry->columnLefts.push_back(int(qMin<double>(MaxExtent, width)));
            width += extraHalves * sh / 2;
        }
    }
    double height = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        double top = height;
        if (r == 0) {
            height = rows[0].height;
        } else if (rows[r].height > 0) {
            top = height + sv;
            height += rows[r].height + sv;
        }
        geometry->rowBaselines.push_back(
            int(qMin<double>(MaxExtent, top + rows[r].height - rows[r].descent)));
    }
    geometry->cellRows = std::move(cellRow);
    geometry->cellColumns = std::move(cellColumn);
    t->setMatrixGeometry(std::move(geometry));
    KwEExtent e;
    e.width = int(qMin<double>(MaxExtent, width));
    e.height = int(qMin<double>(MaxExtent, height));
    // Centred on the axis of "=", as a fraction's bar.
    e.descent = qMax(0, int(e.height * 0.5) - fm.axis);
    return e;
}

KwEExtent TokenLayout::permComb()
{
    const KwEExtent r = child(0);
    const KwEExtent n = child(1);
    QFont bold = t->font();
    bold.setBold(true);
    setPainterFont(p, bold);
    const FontSizes lm = fontSizes(p, bold);
    const QString letter = t->kind() == TK_PERMUTATION ? QStringLiteral("P") : QStringLiteral("C");
    const int wl = textAdvance(p, bold, letter);
    KwEExtent e;
    if (o.permCombStyle() == 0) {
        e.width = wl + qMax(r.width, n.width);
        e.height = lm.height + lm.descent;
    } else {
        e.width = wl + r.width + n.width;
        e.height = lm.height;
    }
    e.descent = 2 * fm.descent;
    e.height += fm.descent;
    return e;
}

KwEExtent TokenLayout::run()
{
    const QString text = t->text();
    switch (t->kind()) {
    case TK_NUMBER: {
        KwEExtent e = textSize(text);
        const QString shown = shownNumber(text, o.negativeNumberStyle());
        if (shown != text)
            e.width = advance(shown);
        return e;
    }
    case TK_POWER:
        return power();
    case TK_SUBSCRIPT: {
        const KwEExtent c = child(0);
        KwEExtent e;
        e.raise = -prev.descent;
        e.height = c.height + prev.descent + c.descent;
        e.descent = prev.descent + c.descent;
        e.width = c.width;
        return e;
    }
    case TK_INVFUNCTION:
        return inverseFunction();
    case TK_SQRT:
        return squareRoot();
    case TK_ROOT:
        return root();
    case TK_BIGOP:
        return bigOperator();
    case TK_RELATION:
    case TK_PLUS:
    case TK_EQUALS:
    case TK_GREATER:
    case TK_LESS: {
        KwEExtent e = operatorSign(text);
        if (o.spacedOperators() && !t->isCharge())
            e.width = x == 0 ? int(e.width * 1.5) : e.width * 2;
        return e;
    }
    case TK_TIMES: {
        static const QString cross(QChar(0x00D7));
        static const QString dot(QChar(0x00B7));
        static const QString star(QLatin1Char('*'));
        KwEExtent e = operatorSign(o.multiplyStyle() == 0 ? cross
                                   : o.multiplyStyle() == 1 ? dot
                                                          : star);
        e.width *= 2;
        return e;
    }
    case TK_MINUS: {
        static const QString dash(QChar(0x2013));
        KwEExtent e = textSize(o.expandSubtract() ? dash : text);
        if (!t->isCharge())
            e.width *= 2;
        return e;
    }
    case TK_MODIFIER:
        return modifier();
    case TK_QUOTED: {
        QString shown = text;
        shown.remove(QLatin1Char('"'));
        if (shown != text)
            t->setText(shown);
        return textSize(shown);
    }
    case TK_VECTOR: {
        KwEExtent e = withEmptyFallback(textSize(text), fm);
        e.descent = baseFm.descent;
        const KwEExtent d = decoratedExtent(p, t->font(), e.width, e.height,
                                            Decoration::CapitalVector, o, false);
        e.width = d.width;
        e.height = d.height;
        return e;
    }
    case TK_BOLDVECTOR: {
        KwEExtent e = withEmptyFallback(textSize(text), fm);
        const bool descender = hasDescender(text);
        e.descent = int(1.5 * fm.descent);
        if (descender && o.displayVect() == 2)
            e.descent += int(1.5 * fm.descent);
        const KwEExtent d = decoratedExtent(p, t->font(), e.width, e.height,
                                            Decoration::LetterVector, o, descender);
        e.width = d.width;
        e.height = d.height;
        return e;
    }
    case TK_GROUP:
        return group();
    case TK_FRACTION:
    case TK_SMALLFRACTION: {
        const KwEExtent n = withEmptyFallback(child(0), fm);
        const KwEExtent d = withEmptyFallback(child(1), fm);
        restoreFont();
        KwEExtent e;
        e.width = qMax(n.width, d.width);
        // Over fractions the main bar reaches past theirs on both sides, so a reader
        // tells it from the bars it holds; the parts stay centred on it.
        if (t->kind() == TK_FRACTION && (isStackedFraction(t->row(0)) || isStackedFraction(t->row(1))))
            e.width = clampedSum(e.width, 2 * qMax(2, fm.averageCharWidth / 2));
        if (t->kind() == TK_FRACTION) {
            e.height = clampedSum(clampedSum(n.height, 2 * o.fractionGap()), d.height);
        } else {
            e.height =
                int(qMin<double>(MaxExtent, 2 * o.fractionGap() * 0.3 + n.height + d.height));
            t->setBarPosition(int(o.fractionGap() * 0.3 + d.height));
        }
        // The bar, drawn 2 above the denominator, sits on the axis of "=", however tall
        // the denominator (a fraction of fractions included).
        e.descent = t->kind() == TK_FRACTION ? qMax(0, clampedSum(d.height, 2) - fm.axis)
                                             : int(0.8 * d.height);
        return e;
    }
    case TK_MATRIX: {
        const KwEExtent first = child(0);
        const KwEExtent rest = withEmptyFallback(child(1), fm);
        restoreFont();
        KwEExtent e;
        e.width = qMax(first.width, rest.width);
        e.height = clampedSum(clampedSum(first.height, 2 * o.fractionGap()), rest.height);
        t->setBarPosition(o.fractionGap() + rest.height);
        // Stacked rows are centred on the axis of "=" (a column vector): the rows as
        // drawn, the first 4 above the others, like a fraction without its bar.
        e.descent = qMax(0, clampedSum(clampedSum(first.height, rest.height), 4) / 2 - fm.axis);
        return e;
    }
    case TK_ARROWRIGHT:
    case TK_ARROWLEFT:
    case TK_ARROWBOTH:
    case TK_ARC: {
        KwEExtent c = withEmptyFallback(child(0), fm);
        restoreFont();
        // Every arrow over takes the same room.
        const Decoration decoration = t->kind() == TK_ARC ? Decoration::Arc : Decoration::ArrowLeft;
        const KwEExtent d = decoratedExtent(p, t->font(), c.width, c.height, decoration, o, false);
        c.width = d.width;
        c.height = d.height;
        c.offset = 0;
        c.raise = 0;
        return c;
    }
    case TK_DEGREE: {
        const QString degree(QChar(0x00B0));
        if (text != degree)
            t->setText(degree);
        KwEExtent e = textSize(degree);
        e.descent = 0;
        return e;
    }
    case TK_TABMARK: {
        KwEExtent e;
        if (o.tabWidth() > 0)
            e.width = o.tabWidth() - (x % o.tabWidth());
        return e;
    }
    case TK_BRACKETMATRIX:
        return bracketMatrix();
    case TK_LONGDIV: {
        KwEExtent e = child(0);
        const KwEExtent divisor = child(1);
        restoreFont();
        const KwEExtent sign = longDivisionExtent(p, t->font(), e);
        e.width = clampedSum(sign.width, divisor.width);
        e.height = sign.height;
        return e;
    }
    case TK_PERMUTATION:
    case TK_COMBINATION:
        return permComb();
    case TK_REMOVED: {
        KwEExtent e;
        e.height = fm.height;
        e.descent = baseFm.descent;
        e.width = t->barPosition();
        return e;
    }
    case TK_HLINE: {
        KwEExtent e;
        e.width = 1;
        e.height = 5;
        return e;
    }
    case TK_NONE: {
        // The blank the mixed-number pass left between a whole number and its
        // fraction: a thin gap (about 0.12 em, the room TeX leaves beside a fraction),
        // so the fraction clears the whole number.
        KwEExtent e;
        e.width = qMax(1, qRound(0.11 * fm.height));
        return e;
    }
    case TK_ROOTBASE:
    case TK_DIVIDE:
    case TK_HARDSPACE:
    case 25:
    case 26:
    case 35:
    case TK_BAR:
    case TK_HASH:
    case TK_AMPERSAND:
        return KwEExtent();
    default:
        if (t->kind() < 1 || t->kind() > 60)
            return KwEExtent();
        return plainText();
    }
}

}

namespace {
KwEExtent layoutToken(LayoutPassState &pass, KwEToken *token, QPainter *painter, int x,
                      const KwEExtent &previous, const KwEOptions &options,
                      KwETokenFactory *factory, const QList<KwTextStyle> &pieceStyles)
{
    if (!token->isLayoutDirty())
        return token->extent();
    token->applyStyle(painter, options, pieceStyles, factory);
    const bool keptStyle = pass.current >= 0 && passKeeps(pass, painter, options, pieceStyles);
    const double points =
        keptStyle ? pass.memory.styles[size_t(pass.current)].points : pointSizeOf(token->font());
    KwEExtent e;
    if (points > 0)
        e = TokenLayout(pass, token, painter, x, previous, options, factory, pieceStyles,
                        keptStyle)
                .run();
    token->setExtent(e);
    token->setLayoutDirty(false);
    return e;
}
}

KwEExtent KwEToken::layout(QPainter *painter, int x, const KwEExtent &previous,
                           const KwEOptions &options, KwETokenFactory *factory,
                           const QList<KwTextStyle> &pieceStyles)
{
    if (!m_layoutDirty)
        return m_extent;
    const LayoutPassScope pass(painter);
    return layoutToken(pass.state(), this, painter, x, previous, options, factory, pieceStyles);
}

void KwEquationEngine::layOut(QPainter *painter, const KwEOptions &options)
{
    m_extent = m_tokens.layout(painter, options, &pool(), fonts());
    m_extentDirty = false;
    const QPaintDevice *device = painter ? painter->device() : nullptr;
    const int dpi = device ? device->logicalDpiY() : 0;
    // A layout styles the tokens it lays out, for its device: all of them after a parse,
    // only the changed ones otherwise, which leaves a tree of two resolutions when the
    // device is another one's.
    if (m_treeDirty) {
        m_styledDpi = dpi;
        m_styledOptions = options;
    } else if (dpi != m_styledDpi || !options.holdsSameFields(m_styledOptions)) {
        m_styledDpi = 0;
    }
    m_treeDirty = false;
}

KwEExtent KwEquationEngine::measure(QPainter *painter, const KwEOptions &options)
{
    if (m_extentDirty && painter && painter->isActive())
        layOut(painter, options);
    return m_extent;
}

KwEExtent KwEquationEngine::measureUnchecked(QPainter *painter, const KwEOptions &options)
{
    if (m_extentDirty)
        layOut(painter, options);
    return m_extent;
}
