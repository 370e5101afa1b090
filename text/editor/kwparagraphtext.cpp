#include "text/editor/kwparagraphtext.h"

#include "equation/options/kweoptions.h"
#include "equation/richtext/kwrichtext.h"
#include "equation/richtext/kwrichtextdocument.h"

#include <QtCore/QStringList>
#include <QtGui/QImage>
#include <QtGui/QPaintEngine>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

// A paragraph drawn on a raster, and what for: the device's scale, resolution and the
// fraction of a pixel its origin fell on, the painter's hints, font, pen and brush.
struct KwParagraphRichText::Picture
{
    QImage image;
    QPoint offset;
    QTransform scale;
    QPointF fraction;
    int dpiX = 0, dpiY = 0;
    QPainter::RenderHints hints;
    QFont font;
    QPen pen;
    QBrush brush;
};

struct KwParagraphRichText::Paragraph
{
    QString html;
    KwRichText text;
    KwEExtent extent;
    bool measured = false;
    // Made by the measure for a paint on its painter at the origin.
    Picture picture;
};

namespace {
const QString bodyEnd = QStringLiteral("</body></html>");

QTransform scaleOf(const QTransform &t)
{
    return QTransform(t.m11(), 0, 0, t.m22(), 0, 0);
}

QPointF fractionOf(const QTransform &t)
{
    const QPointF origin(t.dx(), t.dy());
    return origin - QPointF(std::floor(origin.x()), std::floor(origin.y()));
}

// Device pixels of room around a paragraph's picture for ink beyond its extent (italic
// overhang, tall equation signs).
int pictureMargin(double height)
{
    return 4 + int(std::ceil(std::max(0.0, height) * 0.5));
}
} // namespace

KwParagraphRichText::KwParagraphRichText() = default;
KwParagraphRichText::~KwParagraphRichText() = default;

bool KwParagraphRichText::split(const QString &html, QString &head, QStringList &paragraphs) const
{
    const int body = html.indexOf(QLatin1String("<body"));
    const int open = body < 0 ? -1 : html.indexOf(QLatin1Char('>'), body);
    const int close = html.lastIndexOf(QLatin1String("</body>"));
    if (open < 0 || close < open)
        return false;
    head = html.left(open + 1);
    paragraphs = KwRichText::splitByElement(html.mid(open + 1, close - open - 1), QStringLiteral("p"));
    return !paragraphs.isEmpty()
           && std::all_of(paragraphs.cbegin(), paragraphs.cend(),
                          [](const QString &p) { return p.startsWith(QLatin1String("<p ")); });
}

void KwParagraphRichText::setZoom(double zoom)
{
    if (zoom > 0)
        m_zoom = zoom;
}

void KwParagraphRichText::importHtml(const QString &html, const KwEOptions *options,
                                     bool detectEquations, bool force, bool htmlZoomed,
                                     bool applyScreenRatio)
{
    QString head;
    QStringList paragraphs;
    // Text beyond the rich-text bounds stays whole, so that it shows as the one line that
    // gives the reason: split, each paragraph could pass the bounds the whole exceeds.
    const bool whole = detectEquations || htmlZoomed || (options && options->alignEquals())
                       || !KwRichTextDocument::htmlProblem(html).isEmpty()
                       || !split(html, head, paragraphs);
    if (whole) {
        if (!m_wholeText)
            m_wholeText = std::make_unique<KwRichText>();
        m_paragraphs.clear();
        m_wholeText->setZoom(m_zoom);
        m_importedZoom = m_zoom;
        m_wholeText->importHtml(html, options, detectEquations, force || !m_whole, htmlZoomed,
                                applyScreenRatio);
        m_whole = true;
        m_lastImported = 1;
        return;
    }
    m_wholeText.reset();
    // Options that change how equations lay out reach every paragraph.
    const KwEOptions given = options ? *options : KwEOptions();
    const bool optionsChanged = !m_options || !given.isEquivalent(*m_options);
    const bool again = force || m_whole || head != m_head || optionsChanged
                       || applyScreenRatio != m_screenRatio || m_zoom != m_importedZoom;
    if (optionsChanged)
        m_options = std::make_unique<KwEOptions>(given);
    m_whole = false;
    m_head = head;
    m_screenRatio = applyScreenRatio;
    m_importedZoom = m_zoom;
    m_lastImported = 0;
    // Paragraphs are matched by place: typing changes one, a new line rebuilds the rest.
    if (int(m_paragraphs.size()) > paragraphs.size())
        m_paragraphs.resize(paragraphs.size());
    while (int(m_paragraphs.size()) < paragraphs.size())
        m_paragraphs.push_back(std::make_unique<Paragraph>());
    for (int i = 0; i < paragraphs.size(); ++i) {
        Paragraph &p = *m_paragraphs[i];
        const QString &text = paragraphs.at(i);
        if (!again && p.html == text)
            continue;
        p.html = text;
        p.text.setZoom(m_zoom);
        p.text.importHtml(head + text + bodyEnd, &given, false, true, false, applyScreenRatio);
        p.measured = false;
        p.picture = Picture();
        ++m_lastImported;
    }
}

KwEExtent KwParagraphRichText::measure(QPainter *painter)
{
    const QPaintDevice *device = painter ? painter->device() : nullptr;
    m_dpiX = device ? device->logicalDpiX() : 0;
    m_dpiY = device ? device->logicalDpiY() : 0;
    // The extent a text is sized by is that of its first measure; the paint places its
    // lines by a second one, which counts the spacers the equals alignment put in.
    if (m_whole) {
        if (!m_wholeText)
            return KwEExtent();
        const KwEExtent e = m_wholeText->measure(painter);
        m_wholeText->layoutForPaint(painter);
        return e;
    }
    KwEExtent result;
    bool first = true;
    for (auto &p : m_paragraphs) {
        if (!p->measured) {
            p->extent = p->text.measure(painter);
            p->text.layoutForPaint(painter);
            p->measured = true;
        }
        result.width = std::max(result.width, p->extent.width);
        if (first)
            result.descent = p->extent.descent;
        else
            result.descent += p->extent.height;
        result.height += p->extent.height;
        first = false;
    }
    m_extent = result;
    // The pictures for a paint on this painter at the origin.
    double top = 0;
    for (auto &p : m_paragraphs) {
        const QTransform t =
            QTransform::fromTranslate(lineLeft(*p, result), top) * painter->deviceTransform();
        if (!pictureFits(p->picture, painter, t))
            makePicture(painter, t, *p, p->picture);
        top += p->extent.height;
    }
    return result;
}

double KwParagraphRichText::lineLeft(const Paragraph &p, const KwEExtent &whole)
{
    const KwTextLine *line = p.text.lines().isEmpty() ? nullptr : p.text.lines().first();
    if (line && line->alignment() == KwTextLine::Right)
        return whole.width - p.extent.width;
    if (line && line->alignment() == KwTextLine::Centred)
        return (whole.width - p.extent.width) * 0.5;
    return 0;
}

bool KwParagraphRichText::pictureFits(const Picture &picture, const QPainter *painter,
                                      const QTransform &t)
{
    const QPaintDevice *device = painter->device();
    return !picture.image.isNull() && device && picture.scale == scaleOf(t)
        && picture.fraction == fractionOf(t) && picture.dpiX == device->logicalDpiX()
        && picture.dpiY == device->logicalDpiY() && picture.hints == painter->renderHints()
        && picture.font == painter->font() && picture.pen == painter->pen()
        && picture.brush == painter->brush();
}

void KwParagraphRichText::makePicture(const QPainter *painter, const QTransform &t,
                                      const Paragraph &p, Picture &picture)
{
    picture = Picture();
    const QPaintEngine *engine = painter->paintEngine();
    const QPaintDevice *device = painter->device();
    if (!engine || engine->type() != QPaintEngine::Raster || !device || t.type() > QTransform::TxScale
        || !(t.m11() > 0) || !(t.m22() > 0) || !(p.extent.width > 0) || !(p.extent.height > 0))
        return;
    const QPointF fraction = fractionOf(t);
    const int margin = pictureMargin(p.extent.height * std::max(t.m11(), t.m22()));
    const double width = std::ceil(p.extent.width * t.m11()) + 2 * margin + 1;
    const double height = std::ceil(p.extent.height * t.m22()) + 2 * margin + 1;
    if (width > 8192 || height > 8192)
        return;
    picture.scale = scaleOf(t);
    picture.fraction = fraction;
    picture.dpiX = device->logicalDpiX();
    picture.dpiY = device->logicalDpiY();
    picture.hints = painter->renderHints();
    picture.font = painter->font();
    picture.pen = painter->pen();
    picture.brush = painter->brush();
    picture.offset = QPoint(-margin, -margin);
    picture.image = QImage(int(width), int(height), QImage::Format_ARGB32_Premultiplied);
    // The text measures its fonts at the device's resolution.
    picture.image.setDotsPerMeterX(int(std::lround(picture.dpiX / 0.0254)));
    picture.image.setDotsPerMeterY(int(std::lround(picture.dpiY / 0.0254)));
    picture.image.fill(Qt::transparent);
    QPainter on(&picture.image);
    on.setRenderHints(picture.hints);
    on.setFont(picture.font);
    on.setPen(picture.pen);
    on.setBrush(picture.brush);
    on.setTransform(QTransform(t.m11(), 0, 0, t.m22(), margin + fraction.x(), margin + fraction.y()));
    p.text.paint(&on, 0, 0, 0x01 | 0x20, 0.0, false);
}

bool KwParagraphRichText::isLaidOutFor(const QPaintDevice *device) const
{
    return device && device->logicalDpiX() == m_dpiX && device->logicalDpiY() == m_dpiY;
}

void KwParagraphRichText::draw(QPainter *painter, int x, int y, double angle) const
{
    if (m_whole) {
        if (m_wholeText)
            m_wholeText->paint(painter, x, y, 0x01 | 0x20, angle, false);
        return;
    }
    const KwEExtent &whole = m_extent;
    painter->save();
    painter->translate(x, y);
    painter->rotate(angle);
    double top = 0;
    for (const auto &p : m_paragraphs) {
        const double left = lineLeft(*p, whole);
        // KwRichText places a line at fractions of a pixel.
        painter->save();
        painter->translate(left, top);
        if (!drawPicture(painter, *p))
            p->text.paint(painter, 0, 0, 0x01 | 0x20, 0.0, false);
        painter->restore();
        top += p->extent.height;
    }
    painter->restore();
}

bool KwParagraphRichText::drawPicture(QPainter *painter, const Paragraph &p)
{
    // Pictures serve raster devices, unturned, blending over what lies below; vector
    // output keeps the text as text.
    const QPaintEngine *engine = painter->paintEngine();
    const QPaintDevice *device = painter->device();
    const QTransform t = painter->deviceTransform();
    if (!engine || engine->type() != QPaintEngine::Raster || !device || t.type() > QTransform::TxScale
        || !(t.m11() > 0) || !(t.m22() > 0) || painter->compositionMode() != QPainter::CompositionMode_SourceOver
        || !(p.extent.width > 0) || !(p.extent.height > 0))
        return false;
    bool invertible = false;
    const QTransform world = painter->worldTransform();
    const QTransform rest = world.inverted(&invertible) * t;
    if (!invertible)
        return false;
    // The picture the measure made, when it was made for this paint; else one for it.
    Picture made;
    const Picture *picture = &p.picture;
    if (!pictureFits(p.picture, painter, t)) {
        makePicture(painter, t, p, made);
        picture = &made;
    }
    if (picture->image.isNull())
        return false;
    // The picture lands pixel for pixel: the device transform it is drawn with is the
    // translation to its corner, else the paragraph is drawn as text.
    const QPoint corner(int(std::floor(t.dx())), int(std::floor(t.dy())));
    const QTransform place = QTransform::fromTranslate(corner.x() + picture->offset.x(),
                                                       corner.y() + picture->offset.y())
                             * rest.inverted();
    if ((place * rest).type() > QTransform::TxTranslate)
        return false;
    painter->setWorldTransform(place);
    painter->drawImage(QPointF(0, 0), picture->image);
    return true;
}
