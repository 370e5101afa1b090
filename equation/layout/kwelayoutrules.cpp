#include "equation/layout/kwelayoutrules.h"

#include "equation/paint/kwebracketpieces.h"
#include "equation/options/kweoptions.h"
#include "foundation/units/kwdisplaymetrics.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>
#include <QtGui/QPainter>

#include <atomic>
#include <cmath>

namespace KwELayout {

QFont measuringFont(const QFont &font)
{
    if (font.family() != QLatin1String("Cambria Math"))
        return font;
    QFont f = font;
    f.setFamily(QStringLiteral("Cambria"));
    return f;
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

uint qHash(const MetricsKey &key, uint seed = 0)
{
    return ::qHash(key.font, seed) ^ ::qHash(key.text, seed) ^ uint(key.dpi * 31 + key.sizesOnly);
}

struct MetricsValue
{
    int advance = 0;
    FontSizes sizes;
};

QHash<MetricsKey, MetricsValue> &metricsCache()
{
    thread_local QHash<MetricsKey, MetricsValue> cache;
    return cache;
}

// The remembered fonts hold font engines: they go with the application's own fonts, not
// after them at the end of the process. Armed again by the next use, for a later
// application object.
std::atomic<bool> dropArmed{false};

void dropMetricsCache()
{
    metricsCache().clear();
    dropArmed = false;
}

const MetricsValue &cachedMetrics(QPainter *painter, const QFont &font, const QString &text,
                                  bool sizesOnly)
{
    if (!dropArmed.exchange(true))
        qAddPostRoutine(dropMetricsCache);
    const auto measure = [&](MetricsValue &value) {
        const QFontMetrics fm = metrics(painter, font);
        if (sizesOnly) {
            value.sizes.height = fm.height();
            value.sizes.ascent = fm.ascent();
            value.sizes.descent = fm.descent();
        } else {
            value.advance = fm.horizontalAdvance(text);
        }
    };
    // Without a device the font's own resolution counts, which equal fonts need not
    // share: measured every time.
    QPaintDevice *device = painter ? painter->device() : nullptr;
    if (!device) {
        thread_local MetricsValue unkept;
        unkept = MetricsValue();
        measure(unkept);
        return unkept;
    }
    QHash<MetricsKey, MetricsValue> &cache = metricsCache();
    MetricsKey key{font, device->logicalDpiY(), sizesOnly ? QString() : text, sizesOnly};
    auto found = cache.constFind(key);
    if (found != cache.constEnd())
        return *found;
    if (cache.size() >= cacheLimit)
        cache.clear();
    MetricsValue value;
    measure(value);
    return *cache.insert(key, value);
}
}

int textAdvance(QPainter *painter, const QFont &font, const QString &text)
{
    return cachedMetrics(painter, font, text, false).advance;
}

FontSizes fontSizes(QPainter *painter, const QFont &font)
{
    return cachedMetrics(painter, font, QString(), true).sizes;
}

void setPainterFont(QPainter *painter, const QFont &font)
{
    if (painter && painter->isActive())
        painter->setFont(font);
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

int clampedSum(int a, int b)
{
    const qint64 s = qint64(a) + qint64(b);
    return int(qBound<qint64>(-MaxExtent, s, MaxExtent));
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
    const QFontMetrics fm = metrics(painter, font);
    const int d = fm.descent();
    const int wide = qMax(d, int(1.33 * d));
    int room = d;
    switch (decoration) {
    case Decoration::Hat:
        room = d + fm.ascent() / 2;
        break;
    case Decoration::CapitalVector:
        room = options.DoubleCaps == 0 ? 0 : wide;
        break;
    case Decoration::LetterVector:
        switch (options.DisplayVect) {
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
    e.width = qMax(contentWidth, fm.averageCharWidth());
    e.height = clampedSum(contentHeight, room);
    return e;
}

KwEExtent bracketGlyphExtent(QPainter *painter, const QFont &font, const QString &text,
                             const KwEExtent &content)
{
    KwEExtent e;
    if (text.isEmpty())
        return e;
    QFont f = KwEBrackets::symbolFont(font);
    setPainterFont(painter, f);
    const QFontMetrics fm = metrics(painter, f);
    const int h = fm.height();
    const int d = fm.descent();
    const bool doubled = text == QLatin1String("[|") || text == QLatin1String("|]");
    KwEBracketPieces pieces;
    if ((content.height <= 1.2 * h && !doubled) || !KwEBrackets::pieces(text, pieces) || h <= 0) {
        QString shown = text;
        if (shown == QLatin1String("]|") || shown == QLatin1String("|["))
            shown = QStringLiteral("|");
        shown = KwEBrackets::glyphText(f, shown);
        e.width = fm.horizontalAdvance(shown);
        e.height = fm.height();
        e.descent = content.descent;
        return e;
    }
    const int n = qMax(2, content.height / h);
    const int k = (n - 2 + 1) / 2;
    setPointSizeOf(f, qMax(1, int(content.height / ((2 * k + 3) * 0.75))));
    QFont face = KwEBrackets::pieceFont(f);
    setPainterFont(painter, face);
    const QFontMetrics sized = metrics(painter, face);
    if (doubled)
        e.width = sized.averageCharWidth();
    else
        e.width = int(sized.horizontalAdvance(KwEBrackets::glyphText(face, pieces.bottom))
                      * deviceScaleRatio);
    e.height = clampedSum(content.height, d);
    e.descent = d / 2 + content.descent;
    return e;
}

KwEExtent radicalExtent(QPainter *painter, const QFont &font, int width, int height)
{
    const QFontMetrics fm = metrics(painter, measuringFont(font));
    KwEExtent e;
    e.width = int(qMin<double>(MaxExtent, height * 0.46799365 + width));
    e.height = clampedSum(height, fm.descent());
    return e;
}

KwEExtent longDivisionExtent(QPainter *painter, const QFont &font, const KwEExtent &dividend)
{
    const QFontMetrics fm = metrics(painter, font);
    const int h = dividend.height > 0 ? dividend.height : fm.height();
    KwEExtent e;
    e.width = int(qMin<double>(MaxExtent, h * 0.5 + dividend.width));
    e.height = clampedSum(h, fm.descent());
    return e;
}

}
