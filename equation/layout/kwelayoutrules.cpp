#include "equation/layout/kwelayoutrules.h"

#include "equation/layout/kwebracketpieces.h"
#include "equation/options/kweoptions.h"
#include "foundation/units/kwdisplaymetrics.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <algorithm>
#include <atomic>
#include <iterator>
#include <vector>
#include <optional>
#include <cmath>

namespace KwELayout {

QString shownNumber(const QString &text, int negativeStyle)
{
    if (!text.startsWith(QLatin1Char('-')) || (negativeStyle != 0 && negativeStyle != 1))
        return text;
    return QChar(negativeStyle == 0 ? 0x2212 : 0x2013) + text.mid(1);
}

namespace {
// Maths faces whose lines are made tall enough for their tallest signs, some two ems:
// measured by them, a row would be as tall, and a script over a letter or a bracket
// would stand far above it. Each measures as the text face it is drawn like.
struct MeasuringFace
{
    const char *family;
    const char *measuredAs;
};

const MeasuringFace measuringFaces[] = {
    {"Cambria Math", "Cambria"},
    {"STIX Math", "STIX"},
};
} // namespace

QFont measuringFont(const QFont &font)
{
    const QString family = font.family();
    for (const MeasuringFace &face : measuringFaces) {
        if (family == QLatin1String(face.family)) {
            QFont f = font;
            f.setFamily(QLatin1String(face.measuredAs));
            return f;
        }
    }
    return font;
}

QFontMetrics metrics(QPainter *painter, const QFont &font)
{
    QPaintDevice *device = painter ? painter->device() : nullptr;
    return device ? QFontMetrics(font, device) : QFontMetrics(font);
}

namespace {
// Entries kept per thread before the cache starts afresh.
constexpr int cacheLimit = 8192;

struct MetricsKey
{
    QFont font;
    int dpi;
    QString text;
    bool sizesOnly;

    bool operator==(const MetricsKey &o) const
    {
        return dpi == o.dpi && sizesOnly == o.sizesOnly && text == o.text && font == o.font;
    }
};

uint fontHash(const QFont &f, uint seed);

uint qHash(const MetricsKey &key, uint seed = 0)
{
    return fontHash(key.font, seed) ^ ::qHash(key.text, seed) ^ uint(key.dpi * 31 + key.sizesOnly);
}

}

// What one font measures on one device: its sizes once asked, and the advance of each
// text asked. Found by font first, so that many texts in one font look the font up once.
struct FontMetricsEntry
{
    FontMetricsEntry() { std::fill(std::begin(asciiAdvances), std::end(asciiAdvances), -1); }
    bool measuredSizes = false;
    FontSizes sizes;
    // Single ASCII characters, most of a row, by code (-1: not measured yet).
    int asciiAdvances[128];
    QHash<QString, int> advances;
};

namespace {
// Fonts kept per thread before the cache starts afresh.
constexpr int fontLimit = 512;

struct FontKey
{
    QFont font;
    int dpi;

    bool operator==(const FontKey &o) const { return dpi == o.dpi && font == o.font; }
};

// Qt's hash of a font hashes its family names, more than the rest of a look-up. Equal
// fonts have equal sizes, weight and slant, so these alone hash consistently; the few
// fonts of an equation that share them are told apart by comparing.
uint fontHash(const QFont &f, uint seed)
{
    return ::qHash(f.pointSizeF(), seed) ^ uint(f.pixelSize() * 131)
        ^ uint(f.weight() * 7 + (f.italic() ? 1 : 0));
}

uint qHash(const FontKey &key, uint seed = 0)
{
    return fontHash(key.font, seed) ^ uint(key.dpi * 31);
}

struct FontTable
{
    QHash<FontKey, FontMetricsEntry> fonts;
    // Counts the times the fonts were dropped; a FontMeasure bound before is stale.
    unsigned generation = 0;
};

FontTable &fontTable()
{
    thread_local FontTable table;
    return table;
}

}

// What a bracket text measures, whatever the content: the plain glyph in the token font
// it is drawn in, the pieces in the token font's Symbol face.
struct BracketGlyph
{
    QFont symbol;
    // Line sizes of the Symbol face, which size the pieces.
    int height = 0;
    int descent = 0;
    int ascent = 0;
    // The plain glyph: its advance, the line of the font it is drawn in (as the content
    // measures it), and the right edge of its ink from the pen position.
    int plainWidth = 0;
    int plainHeight = 0;
    int plainAscent = 0;
    int plainDescent = 0;
    int plainInkRight = 0;
    bool hasPieces = false;
    KwEBracketPieces pieces;
    // Where a stack of pieces of one height inks, from its pen position: the room
    // before the ink and the ink's right edge.
    struct StackInk
    {
        int count;
        int step;
        int left;
        int right;
    };
    std::vector<StackInk> stackInks;
    // The integral sign's size at one point size: its face and width (the bottom
    // piece's advance before the device scale).
    struct PieceSize
    {
        int points;
        QFont face;
        int width;
    };
    std::vector<PieceSize> pieceSizes;
};

namespace {
// Stack and piece sizes kept per bracket glyph.
constexpr size_t pieceSizeLimit = 32;

struct BracketTable
{
    QHash<MetricsKey, BracketGlyph> glyphs;
    // Counts the times the glyphs were dropped; a BracketMeasure bound before is stale.
    unsigned generation = 0;
};

BracketTable &bracketTable()
{
    thread_local BracketTable table;
    return table;
}

// The remembered fonts hold font engines: they go with the application's own fonts, not
// after them at the end of the process. Armed again by the next use, for a later
// application object.
std::atomic<bool> dropArmed{false};

void dropMetricsCache()
{
    fontTable().fonts.clear();
    ++fontTable().generation;
    bracketTable().glyphs.clear();
    ++bracketTable().generation;
    dropArmed = false;
}

void armDrop()
{
    if (!dropArmed.load(std::memory_order_relaxed) && !dropArmed.exchange(true))
        qAddPostRoutine(dropMetricsCache);
}

// The entry of the font on the painter's device; null without a device, where the
// font's own resolution counts, which equal fonts need not share.
FontMetricsEntry *fontEntry(QPainter *painter, const QFont &font)
{
    QPaintDevice *device = painter ? painter->device() : nullptr;
    if (!device)
        return nullptr;
    armDrop();
    FontTable &table = fontTable();
    FontKey key{font, device->logicalDpiY()};
    auto found = table.fonts.find(key);
    if (found != table.fonts.end())
        return &*found;
    if (table.fonts.size() >= fontLimit) {
        table.fonts.clear();
        ++table.generation;
    }
    return &*table.fonts.insert(key, FontMetricsEntry());
}

int entryAdvance(FontMetricsEntry *entry, QPainter *painter, const QFont &font,
                 const QString &text)
{
    if (!entry)
        return metrics(painter, font).horizontalAdvance(text);
    if (text.size() == 1 && text.at(0).unicode() < 128) {
        int &advance = entry->asciiAdvances[text.at(0).unicode()];
        if (advance < 0)
            advance = metrics(painter, font).horizontalAdvance(text);
        return advance;
    }
    auto found = entry->advances.constFind(text);
    if (found != entry->advances.constEnd())
        return *found;
    if (entry->advances.size() >= cacheLimit)
        entry->advances.clear();
    const int advance = metrics(painter, font).horizontalAdvance(text);
    entry->advances.insert(text, advance);
    return advance;
}

// The middle of the ink of "=" above the baseline, found by drawing it at the device's
// resolution (the glyph boxes fonts report are often the whole em). Once per font.
int equalsAxis(QPainter *painter, const QFont &font, const QFontMetrics &fm)
{
    const int margin = 2;
    QImage image(qMax(4, 2 * fm.averageCharWidth() + 2 * margin), fm.height() + 2 * margin,
                 QImage::Format_Grayscale8);
    if (QPaintDevice *device = painter ? painter->device() : nullptr) {
        image.setDotsPerMeterX(qRound(device->logicalDpiX() / 0.0254));
        image.setDotsPerMeterY(qRound(device->logicalDpiY() / 0.0254));
    }
    image.fill(255);
    const int baseline = margin + fm.ascent();
    {
        QPainter p(&image);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(margin, baseline, QStringLiteral("="));
    }
    int top = -1;
    int bottom = -1;
    for (int row = 0; row < image.height(); ++row) {
        const uchar *line = image.constScanLine(row);
        if (std::any_of(line, line + image.width(), [](uchar v) { return v < 128; })) {
            if (top < 0)
                top = row;
            bottom = row;
        }
    }
    return top < 0 ? fm.ascent() / 3 : baseline - (top + bottom + 1) / 2;
}

FontSizes measureSizes(QPainter *painter, const QFont &font)
{
    const QFontMetrics fm = metrics(painter, font);
    FontSizes sizes;
    sizes.height = fm.height();
    sizes.ascent = fm.ascent();
    sizes.descent = fm.descent();
    sizes.averageCharWidth = fm.averageCharWidth();
    sizes.axis = equalsAxis(painter, font, fm);
    return sizes;
}
}

int textAdvance(QPainter *painter, const QFont &font, const QString &text)
{
    return entryAdvance(fontEntry(painter, font), painter, font, text);
}

FontSizes fontSizes(QPainter *painter, const QFont &font)
{
    FontMetricsEntry *entry = fontEntry(painter, font);
    if (!entry)
        return measureSizes(painter, font);
    if (!entry->measuredSizes) {
        entry->sizes = measureSizes(painter, font);
        entry->measuredSizes = true;
    }
    return entry->sizes;
}

unsigned metricsGeneration()
{
    return fontTable().generation;
}

void FontMeasure::bind(QPainter *painter, const QFont &font)
{
    m_entry = fontEntry(painter, font);
    m_generation = &fontTable().generation;
    m_bound = *m_generation;
}

int FontMeasure::advance(QPainter *painter, const QFont &font, const QString &text) const
{
    if (!m_entry || !m_generation || *m_generation != m_bound)
        return textAdvance(painter, font, text);
    return entryAdvance(m_entry, painter, font, text);
}

namespace {
// Trivially built, so that reading it takes no guard.
thread_local DeferredPainterStyle *outermostDeferred = nullptr;
}

DeferredPainterStyle::DeferredPainterStyle(QPainter *painter)
{
    if (outermostDeferred)
        return;
    m_painter = painter;
    m_active = painter && painter->isActive();
    outermostDeferred = this;
}

DeferredPainterStyle::~DeferredPainterStyle()
{
    if (outermostDeferred != this)
        return;
    outermostDeferred = nullptr;
    if (m_painter && m_painter->isActive()) {
        if (m_font)
            m_painter->setFont(*m_font);
        if (m_pen)
            m_painter->setPen(*m_pen);
        if (m_brush)
            m_painter->setBrush(*m_brush);
    }
}

DeferredPainterStyle *DeferredPainterStyle::outermost()
{
    return outermostDeferred;
}

void DeferredPainterStyle::noteFont(const QFont &font)
{
    if (m_active)
        m_font = &font;
}

void DeferredPainterStyle::noteStyle(const QFont &font, const QPen &pen, const QBrush &brush)
{
    if (!m_active)
        return;
    m_font = &font;
    m_pen = &pen;
    m_brush = &brush;
}

void setPainterFont(QPainter *painter, const QFont &font)
{
    DeferredPainterStyle *deferred = outermostDeferred;
    if (deferred && deferred->m_painter == painter) {
        if (deferred->m_active) {
            deferred->m_fontCopy = font;
            deferred->m_font = &*deferred->m_fontCopy;
        }
        return;
    }
    if (painter && painter->isActive())
        painter->setFont(font);
}

void setPainterStyle(QPainter *painter, const QFont &font, const QPen &pen, const QBrush &brush)
{
    DeferredPainterStyle *deferred = outermostDeferred;
    if (deferred && deferred->m_painter == painter) {
        if (deferred->m_active) {
            deferred->m_fontCopy = font;
            deferred->m_penCopy = pen;
            deferred->m_brushCopy = brush;
            deferred->m_font = &*deferred->m_fontCopy;
            deferred->m_pen = &*deferred->m_penCopy;
            deferred->m_brush = &*deferred->m_brushCopy;
        }
        return;
    }
    if (painter && painter->isActive()) {
        painter->setFont(font);
        painter->setPen(pen);
        painter->setBrush(brush);
    }
}

bool hasDescender(const QString &text)
{
    for (const QChar c : text) {
        if (QStringLiteral("gjpqy").contains(c))
            return true;
    }
    return false;
}

double pointSizeOf(const QFont &font)
{
    if (font.pointSizeF() > 0)
        return font.pointSizeF();
    if (font.pixelSize() > 0)
        return font.pixelSize() * 72.0 / 96.0;
    return 0.0;
}

void setPointSizeOf(QFont &font, double points)
{
    if (points <= 0)
        return;
    if (font.pointSizeF() > 0)
        font.setPointSizeF(points);
    else
        font.setPixelSize(qMax(1, int(std::lround(points * 96.0 / 72.0))));
}

void splitBracketText(const QString &text, QString &opening, QString &closing)
{
    const int comma = text.indexOf(QLatin1Char(','));
    opening = comma < 0 ? text : text.left(comma);
    closing = comma < 0 ? QString() : text.mid(comma + 1);
    if (opening == QLatin1String("#"))
        opening.clear();
    if (closing == QLatin1String("#"))
        closing.clear();
}

Decoration accentDecoration(KwEOperator accent)
{
    switch (accent) {
    case KwEOperator::Bar: return Decoration::Bar;
    case KwEOperator::Hat: return Decoration::Hat;
    case KwEOperator::Dot: return Decoration::Dot;
    case KwEOperator::DoubleDot: return Decoration::DoubleDot;
    default: return Decoration::None;
    }
}

KwEExtent decoratedExtent(QPainter *painter, const QFont &font, int contentWidth,
                          int contentHeight, Decoration decoration, const KwEOptions &options,
                          bool descender)
{
    const FontSizes fm = fontSizes(painter, font);
    const int d = fm.descent;
    const int wide = qMax(d, int(1.33 * d));
    int room = d;
    switch (decoration) {
    case Decoration::Hat:
        room = d + fm.ascent / 2;
        break;
    case Decoration::CapitalVector:
        room = options.doubleCaps() == 0 ? 0 : wide;
        break;
    case Decoration::LetterVector:
        switch (options.displayVect()) {
        case 2:
            room = descender ? int(1.5 * d) : int(0.5 * d);
            break;
        case 3:
            room = wide;
            break;
        default:
            room = 0;
        }
        break;
    case Decoration::Arc:
    case Decoration::ArrowRight:
    case Decoration::ArrowLeft:
    case Decoration::ArrowBoth:
        room = wide;
        break;
    default:
        break;
    }
    KwEExtent e;
    e.width = qMax(contentWidth, fm.averageCharWidth);
    e.height = clampedSum(contentHeight, room);
    return e;
}

namespace {
// The columns the ink of text drawn at pen position 0 covers, [left, right), found by
// drawing it at the device's resolution: the boxes fonts report for brackets and bars
// are not their ink, and what stands beside a bracket must stay clear of the ink.
// The advance when nothing is inked.
struct InkSpan
{
    int left = 0;
    int right = 0;
};

InkSpan inkSpan(QPainter *painter, const QFont &font, const QString &text)
{
    const QFontMetrics fm = metrics(painter, font);
    const int advance = fm.horizontalAdvance(text);
    const int margin = qMax(2, fm.height());
    const qint64 width = qint64(advance) + 2 * margin;
    const qint64 height = qint64(fm.height()) + 2 * margin;
    if (text.isEmpty() || width * height > (qint64(1) << 24))
        return {0, advance};
    QImage image(int(width), int(height), QImage::Format_Grayscale8);
    if (QPaintDevice *device = painter ? painter->device() : nullptr) {
        image.setDotsPerMeterX(qRound(device->logicalDpiX() / 0.0254));
        image.setDotsPerMeterY(qRound(device->logicalDpiY() / 0.0254));
    }
    image.fill(255);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(margin, margin + fm.ascent(), text);
    }
    // Row by row, as the image lies in memory: a glyph of a tall stack at a large size
    // is drawn into an image of millions of pixels, which a walk down each column read
    // one cache line per pixel.
    int left = image.width();
    int right = -1;
    for (int row = 0; row < image.height(); ++row) {
        const uchar *line = image.constScanLine(row);
        int first = 0;
        while (first < left && line[first] >= 192)
            ++first;
        if (first < left)
            left = first;
        int last = image.width() - 1;
        while (last > right && line[last] >= 192)
            --last;
        if (last > right)
            right = last;
    }
    if (right < 0)
        return {0, advance};
    return {left - margin, right + 1 - margin};
}

bool isDoubledBracket(const QString &text)
{
    return text == QLatin1String("[|") || text == QLatin1String("|]");
}

BracketGlyph measureBracketGlyph(QPainter *painter, const QFont &font, const QString &text)
{
    BracketGlyph g;
    g.symbol = KwEBrackets::symbolFont(font);
    const FontSizes sizes = fontSizes(painter, g.symbol);
    g.height = sizes.height;
    g.descent = sizes.descent;
    g.hasPieces = KwEBrackets::pieces(text, g.pieces);
    QString shown = text;
    if (shown == QLatin1String("]|") || shown == QLatin1String("|["))
        shown = QStringLiteral("|");
    g.ascent = sizes.ascent;
    g.plainWidth = textAdvance(painter, font, shown);
    const FontSizes line = fontSizes(painter, measuringFont(font));
    g.plainHeight = line.height;
    g.plainAscent = line.ascent;
    g.plainDescent = line.descent;
    g.plainInkRight = inkSpan(painter, font, shown).right;
    return g;
}

// Pieces of about the Symbol face's ascent each, never fewer than the bracket needs.
PieceStack stackShape(const BracketGlyph &glyph, int contentHeight)
{
    PieceStack stack;
    if (!glyph.hasPieces || glyph.ascent <= 0 || contentHeight <= 0)
        return stack;
    stack.count = int(std::ceil(qMax(double(contentHeight) / glyph.ascent,
                                     double(glyph.pieces.minimumCount))));
    stack.step = contentHeight / stack.count;
    return stack;
}

PieceStack stackOf(QPainter *painter, const BracketGlyph &glyph, int contentHeight)
{
    PieceStack stack = stackShape(glyph, contentHeight);
    if (stack.count > 0)
        stack.face = fontFittedToAscent(painter, KwEBrackets::pieceFont(glyph.symbol), stack.step);
    return stack;
}

// Where a stack inks from its pen position: the pieces stand a quarter of the bottom
// piece's advance in, a double bracket's strokes span one average width.
BracketGlyph::StackInk stackInk(QPainter *painter, const BracketGlyph &glyph,
                                const QString &text, const PieceStack &stack)
{
    const QFontMetrics fm = metrics(painter, stack.face);
    if (isDoubledBracket(text))
        return {stack.count, stack.step, 0, fm.averageCharWidth() + 1};
    const QFont &face = stack.face;
    const KwEBracketPieces &pieces = glyph.pieces;
    InkSpan ink = inkSpan(painter, face, KwEBrackets::glyphText(face, pieces.bottom));
    auto add = [&](int code) {
        const InkSpan piece = inkSpan(painter, face, KwEBrackets::glyphText(face, code));
        ink.left = qMin(ink.left, piece.left);
        ink.right = qMax(ink.right, piece.right);
    };
    add(pieces.top);
    if (stack.count > 2)
        add(pieces.extension);
    if (pieces.middle != pieces.extension)
        add(pieces.middle);
    const int in = fm.horizontalAdvance(KwEBrackets::glyphText(face, pieces.bottom)) / 4;
    return {stack.count, stack.step, qMax(0, in + ink.left), in + ink.right};
}

BracketGlyph::StackInk keptStackInk(QPainter *painter, BracketGlyph &glyph, bool kept,
                                    const QString &text, int contentHeight)
{
    const PieceStack shape = stackShape(glyph, contentHeight);
    for (const BracketGlyph::StackInk &known : glyph.stackInks) {
        if (known.step == shape.step && known.count == shape.count)
            return known;
    }
    const BracketGlyph::StackInk ink =
        stackInk(painter, glyph, text, stackOf(painter, glyph, contentHeight));
    if (kept && glyph.stackInks.size() < pieceSizeLimit)
        glyph.stackInks.push_back(ink);
    return ink;
}

// Pieces once the content is taller than the plain glyph's line allows; the double
// brackets are always drawn with lines.
bool usesPieces(const BracketGlyph &glyph, const QString &text, const KwEExtent &content)
{
    if (!glyph.hasPieces || glyph.height <= 0)
        return false;
    return isDoubledBracket(text) || content.height > 1.2 * glyph.plainHeight;
}

// Remembered like the metrics, per font, resolution and text; valid until the next
// call. Null without a device: nothing is kept then.
BracketGlyph *keptBracketGlyph(QPainter *painter, const QFont &font, const QString &text)
{
    QPaintDevice *device = painter ? painter->device() : nullptr;
    if (!device)
        return nullptr;
    armDrop();
    BracketTable &table = bracketTable();
    MetricsKey key{font, device->logicalDpiY(), text, false};
    auto found = table.glyphs.find(key);
    if (found != table.glyphs.end())
        return &*found;
    if (table.glyphs.size() >= cacheLimit) {
        table.glyphs.clear();
        ++table.generation;
    }
    return &*table.glyphs.insert(key, measureBracketGlyph(painter, font, text));
}

// kept: the glyph is the cache's, which keeps its piece sizes too.
KwEExtent glyphExtent(QPainter *painter, BracketGlyph &glyph, bool kept, const QString &text,
                      const KwEExtent &content, BracketSide side)
{
    KwEExtent e;
    const int h = glyph.height;
    const int d = glyph.descent;
    // A closing bracket lets what follows, a power above all, move in over the room
    // its advance leaves right of the ink, and never onto the ink itself.
    const int clearance = qMax(1, glyph.plainHeight / 24);
    if (!usesPieces(glyph, text, content)) {
        setPainterFont(painter, glyph.symbol);
        e.width = glyph.plainWidth;
        if (side == BracketSide::Closing)
            e.width = qMax(int(glyph.plainWidth * 0.8333), glyph.plainInkRight + clearance);
        // The glyph's line and the content, whichever reaches further: a power after
        // the bracket rises from the bracket's top, also over content that reaches low
        // (subscripts), and the row keeps room for all of it.
        e.descent = qMax(glyph.plainDescent, content.descent);
        e.height = clampedSum(qMax(glyph.plainAscent, content.height - content.descent),
                              e.descent);
        return e;
    }
    setPainterFont(painter, glyph.symbol);
    if (!KwEBrackets::isIntegral(text)) {
        // Pieces are as wide as they are drawn: the content starts as far right of the
        // opening stack's ink as the stack stands in from its pen position, and what
        // follows a closing one starts just clear of its ink.
        const BracketGlyph::StackInk ink = keptStackInk(painter, glyph, kept, text, content.height);
        e.width = clampedSum(ink.right, side == BracketSide::Closing ? clearance
                                                                     : qMax(clearance, ink.left));
    } else {
        // The integral sign keeps the width its limits and operand are placed by: the
        // bottom piece's advance on this device, in a face sized by the content's height
        // at the reference resolution, so that a sign laid out on a printer's or a
        // picture's device is as wide as the screen's, scaled.
        const int n = qMax(2, content.height / h);
        const int k = (n - 2 + 1) / 2;
        const QPaintDevice *device = painter ? painter->device() : nullptr;
        const double toReference =
            device && device->logicalDpiY() > 0 ? double(referenceDpi) / device->logicalDpiY() : 1.0;
        const int points = qMax(1, int(content.height * toReference / ((2 * k + 3) * 0.75)));
        const BracketGlyph::PieceSize *size = nullptr;
        for (const BracketGlyph::PieceSize &known : glyph.pieceSizes) {
            if (known.points == points)
                size = &known;
        }
        std::optional<BracketGlyph::PieceSize> made;
        if (!size) {
            QFont f = glyph.symbol;
            setPointSizeOf(f, points);
            made = BracketGlyph::PieceSize{points, KwEBrackets::pieceFont(f), 0};
            made->width = textAdvance(painter, made->face,
                                      KwEBrackets::glyphText(made->face, glyph.pieces.bottom));
            if (kept && glyph.pieceSizes.size() < pieceSizeLimit) {
                glyph.pieceSizes.push_back(*made);
                size = &glyph.pieceSizes.back();
            } else {
                size = &*made;
            }
        }
        setPainterFont(painter, size->face);
        e.width = size->width;
    }
    e.height = clampedSum(content.height, d);
    e.descent = d / 2 + content.descent;
    return e;
}

}

KwEExtent bracketGlyphExtent(QPainter *painter, const QFont &font, const QString &text,
                             const KwEExtent &content, BracketSide side)
{
    if (text.isEmpty())
        return KwEExtent();
    BracketGlyph *kept = keptBracketGlyph(painter, font, text);
    if (kept)
        return glyphExtent(painter, *kept, true, text, content, side);
    BracketGlyph unkept = measureBracketGlyph(painter, font, text);
    return glyphExtent(painter, unkept, false, text, content, side);
}

QFont fontFittedToAscent(QPainter *painter, const QFont &font, int target)
{
    QFont f = font;
    auto ascentOf = [painter](const QFont &font) { return metrics(painter, measuringFont(font)).ascent(); };
    auto apply = [&f](double size) {
        setPointSizeOf(f, size);
        f.setWeight(99);
    };
    double size = pointSizeOf(f);
    if (size <= 0)
        return f;
    // Bounds the walk for absurd targets; a sane one takes a few steps.
    constexpr int MaxSteps = 4000;
    int ascent = ascentOf(f);
    if (ascent > target) {
        // Down in steps of 0.25 to the first size whose ascent is the target or less (or
        // none), then one step back up. The ascent grows with the size, so that step is
        // found by halving: a bracket at hundreds of points would otherwise load a font
        // at each of the thousands of sizes on the way.
        const double start = size;
        auto sizeAt = [start](int step) { return start - 0.25 * step; };
        int steps = 0; // steps the walk may take: while the size is above 0.25
        while (steps < MaxSteps && sizeAt(steps) > 0.25)
            ++steps;
        auto stops = [&](int step) {
            apply(sizeAt(step));
            const int a = ascentOf(f);
            return a <= target || a <= 0;
        };
        int low = 1;
        int high = steps; // the walk ends at the first step that stops, else at the last
        if (steps > 0 && stops(high)) {
            while (low < high) {
                const int middle = low + (high - low) / 2;
                if (stops(middle))
                    high = middle;
                else
                    low = middle + 1;
            }
        }
        size = sizeAt(high) + 0.25;
        apply(size);
    } else {
        for (int i = 0; i < 10 && ascent < target; ++i) {
            size += 0.25;
            apply(size);
            ascent = ascentOf(f);
        }
    }
    return f;
}

PieceStack pieceStack(QPainter *painter, const QFont &font, const QString &text,
                      int contentHeight)
{
    if (text.isEmpty())
        return PieceStack();
    if (BracketGlyph *kept = keptBracketGlyph(painter, font, text))
        return stackOf(painter, *kept, contentHeight);
    return stackOf(painter, measureBracketGlyph(painter, font, text), contentHeight);
}

bool isTallBracket(QPainter *painter, const QFont &font, const QString &text,
                   const KwEExtent &content)
{
    if (text.isEmpty())
        return false;
    if (BracketGlyph *kept = keptBracketGlyph(painter, font, text))
        return usesPieces(*kept, text, content);
    return usesPieces(measureBracketGlyph(painter, font, text), text, content);
}

void BracketMeasure::bind(QPainter *painter, const QFont &font, const QString &text)
{
    m_glyph = text.isEmpty() ? nullptr : keptBracketGlyph(painter, font, text);
    m_generation = &bracketTable().generation;
    m_bound = *m_generation;
}

KwEExtent BracketMeasure::extent(QPainter *painter, const QFont &font, const QString &text,
                                 const KwEExtent &content, BracketSide side) const
{
    if (!m_glyph || !m_generation || *m_generation != m_bound)
        return bracketGlyphExtent(painter, font, text, content, side);
    return glyphExtent(painter, *m_glyph, true, text, content, side);
}

KwEExtent radicalExtent(QPainter *painter, const QFont &font, int width, int height)
{
    const FontSizes fm = fontSizes(painter, measuringFont(font));
    KwEExtent e;
    e.width = int(qMin<double>(MaxExtent, height * 0.46799365 + width));
    e.height = clampedSum(height, fm.descent);
    return e;
}

KwEExtent longDivisionExtent(QPainter *painter, const QFont &font, const KwEExtent &dividend)
{
    const FontSizes fm = fontSizes(painter, font);
    const int h = dividend.height > 0 ? dividend.height : fm.height;
    KwEExtent e;
    e.width = int(qMin<double>(MaxExtent, h * 0.5 + dividend.width));
    e.height = clampedSum(h, fm.descent);
    return e;
}

}
