#include "equation/richtext/kwrichtextdocument.h"

#include "equation/kwequationlog.h"

#include <QtCore/QBuffer>
#include <QtCore/QByteArray>
#include <QtCore/QDebug>
#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QUrl>
#include <QtGui/QFontMetricsF>
#include <QtGui/QImage>
#include <QtGui/QImageReader>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCharFormat>
#include <QtGui/QTextFragment>
#include <QtWidgets/QTextEdit>

#include <algorithm>

namespace {

// A resource file of the program is small; anything larger is no resource of ours.
constexpr qint64 maximumResourceBytes = 32 * 1024 * 1024;

QImage placeholderImage()
{
    QImage image(1, 1, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// The payload of a "data:" address, as Qt decodes it: everything after the first comma,
// base64 when the header ends in ";base64", else percent-decoded.
bool decodeDataUrl(const QUrl &url, QByteArray *payload)
{
    QByteArray data = QByteArray::fromPercentEncoding(
        url.url(QUrl::FullyEncoded | QUrl::RemoveScheme).toLatin1());
    const int comma = data.indexOf(',');
    if (comma < 0)
        return false;
    *payload = data.mid(comma + 1);
    const QByteArray header = data.left(comma).trimmed().toLower();
    if (header.endsWith(";base64"))
        *payload = QByteArray::fromBase64(*payload);
    return true;
}

// The bytes of a "qrc:" resource; empty when there is none.
QByteArray resourceBytes(const QUrl &url)
{
    QFile file(QLatin1Char(':') + url.path());
    if (file.size() > maximumResourceBytes || !file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

QByteArray bytesOf(const QUrl &url)
{
    if (url.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) == 0) {
        QByteArray payload;
        return decodeDataUrl(url, &payload) ? payload : QByteArray();
    }
    return resourceBytes(url);
}

// The image the bytes hold, when its size is within the limits.
QImage imageFrom(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return QImage();
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > KwRichTextDocument::maximumImageSide
        || size.height() > KwRichTextDocument::maximumImageSide
        || qint64(size.width()) * size.height() > KwRichTextDocument::maximumImagePixels) {
        qWarning("KwRichTextDocument: image of %dx%d refused", size.width(), size.height());
        return QImage();
    }
    return reader.read();
}

} // namespace

namespace {

bool isLetterOrDigit(QChar c)
{
    const ushort u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9');
}

bool isTag(const QStringRef &name, const char *const *names)
{
    for (; *names; ++names) {
        if (name.compare(QLatin1String(*names), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

QString KwRichTextDocument::htmlProblem(const QString &html)
{
    static const char *const blockTags[] = {"p", "br", "li", "div", "tr", "h1", "h2", "h3",
                                            "h4", "h5", "h6", "pre", "blockquote", "dt",
                                            "dd", "hr", nullptr};
    static const char *const cellTags[] = {"td", "th", nullptr};
    static const char *const underlineTags[] = {"u", "ins", nullptr};
    const auto tooLarge = [](const QString &what, int bound) {
        return QStringLiteral("This text is too large to show: it has more than %1 %2.")
                .arg(bound).arg(what);
    };
    if (html.size() > maximumHtmlLength)
        return tooLarge(QStringLiteral("characters of formatting"), maximumHtmlLength);

    int tableDepth = 0, tags = 0, blocks = 0, cells = 0, equations = 0, text = 0;
    const QLatin1String underlineStyle("text-decoration: underline");
    const int n = html.size();
    for (int i = 0; i < n; ++i) {
        if (html.at(i) != QLatin1Char('<')) {
            // An entity ("&amp;", "&#38;") is one character of the text: Qt writes every
            // "&" of a typed a&b&c... so, and five times its length is not its size.
            if (html.at(i) == QLatin1Char('&')) {
                int k = i + 1;
                while (k < n && k - i <= 10
                       && (isLetterOrDigit(html.at(k)) || html.at(k) == QLatin1Char('#')))
                    ++k;
                if (k > i + 1 && k < n && html.at(k) == QLatin1Char(';'))
                    i = k;
            }
            ++text;
            continue;
        }
        const int end = html.indexOf(QLatin1Char('>'), i + 1);
        if (end < 0)
            break; // the rest is no tag: Qt reads it as text or drops it
        int start = i + 1;
        const bool closing = start < end && html.at(start) == QLatin1Char('/');
        if (closing)
            ++start;
        int stop = start;
        while (stop < end && isLetterOrDigit(html.at(stop)))
            ++stop;
        const QStringRef name = html.midRef(start, stop - start);
        i = end;
        if (name.isEmpty())
            continue; // a comment, a declaration or a stray "<"
        if (name.compare(QLatin1String("table"), Qt::CaseInsensitive) == 0) {
            tableDepth = closing ? std::max(0, tableDepth - 1) : tableDepth + 1;
            if (tableDepth > maximumTableDepth)
                return QStringLiteral("This text cannot be shown: it has tables nested more "
                                      "than %1 deep.").arg(maximumTableDepth);
        }
        if (closing)
            continue;
        if (++tags > maximumTags)
            return tooLarge(QStringLiteral("formatting elements"), maximumTags);
        if (isTag(name, blockTags) && ++blocks > maximumBlocks)
            return tooLarge(QStringLiteral("paragraphs"), maximumBlocks);
        if (isTag(name, cellTags) && ++cells > maximumCells)
            return tooLarge(QStringLiteral("table cells"), maximumCells);
        const bool underlined = isTag(name, underlineTags)
                || html.midRef(stop, end - stop).contains(underlineStyle, Qt::CaseInsensitive);
        if (underlined && ++equations > maximumEquations)
            return tooLarge(QStringLiteral("equations"), maximumEquations);
    }
    if (text > maximumTextLength)
        return tooLarge(QStringLiteral("characters"), maximumTextLength);
    return QString();
}

double KwRichTextDocument::laidOutHeightBound(const QTextDocument &document)
{
    // A table cell or a frame adds its border, padding and spacing around its paragraph;
    // none of the editors' texts comes near this.
    constexpr double decorationAllowance = 50;
    QHash<QString, double> spacings;
    const QFont base = document.defaultFont();
    const auto lineSpacing = [&](const QTextCharFormat &format) {
        const QFont font = format.font().resolve(base);
        const QString key = font.key();
        auto found = spacings.constFind(key);
        if (found == spacings.constEnd())
            found = spacings.insert(key, QFontMetricsF(font).lineSpacing());
        return *found;
    };
    double height = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat format = block.blockFormat();
        height += std::max(0.0, format.topMargin()) + std::max(0.0, format.bottomMargin())
                + decorationAllowance;
        // The paragraph's end (or its only, empty line).
        height += lineSpacing(block.charFormat());
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const QTextCharFormat charFormat = fragment.charFormat();
            if (charFormat.isImageFormat()) {
                const double image = charFormat.toImageFormat().height();
                height += fragment.length() * (image > 0 ? image : double(maximumImageSide));
            } else {
                height += fragment.length() * lineSpacing(charFormat);
            }
        }
    }
    return height;
}

QString KwRichTextDocument::documentProblem(const QTextDocument &document)
{
    const auto tooLarge = [](const QString &what, int bound) {
        return QStringLiteral("This text is too large to show: it has more than %1 %2.")
                .arg(bound).arg(what);
    };
    // The characters less the paragraphs' ends, as Qt counts them.
    if (document.characterCount() - document.blockCount() > maximumTextLength)
        return tooLarge(QStringLiteral("characters"), maximumTextLength);
    if (document.blockCount() > maximumBlocks)
        return tooLarge(QStringLiteral("paragraphs"), maximumBlocks);
    if (laidOutHeightBound(document) > maximumLaidOutHeight)
        return QStringLiteral("This text is too large to show at its size: laid out, it "
                              "could be more than %1 pixels high.")
                .arg(qint64(maximumLaidOutHeight));
    return QString();
}

KwRichTextDocument::KwRichTextDocument(QObject *parent)
    : QTextDocument(parent)
{
}

bool KwRichTextDocument::isResolvable(const QUrl &url)
{
    const QString scheme = url.scheme();
    return scheme.compare(QLatin1String("data"), Qt::CaseInsensitive) == 0
        || scheme.compare(QLatin1String("qrc"), Qt::CaseInsensitive) == 0;
}

QVariant KwRichTextDocument::resolveResource(int type, const QUrl &url)
{
    QByteArray bytes;
    if (isResolvable(url))
        bytes = bytesOf(url);
    else
        qCDebug(kwEquationLog) << "KwRichTextDocument: resource not read" << url.toString().left(80);
    if (type == QTextDocument::ImageResource) {
        const QImage image = imageFrom(bytes);
        return image.isNull() ? placeholderImage() : image;
    }
    return bytes;
}

void KwRichTextDocument::install(QTextEdit *edit)
{
    if (!edit || qobject_cast<KwRichTextDocument *>(edit->document()))
        return;
    // The edit deletes the document it made itself when given another.
    edit->setDocument(new KwRichTextDocument(edit));
}

QVariant KwRichTextDocument::loadResource(int type, const QUrl &name)
{
    // Qt names a ":/" image by its "qrc:" address; a relative name stays relative.
    const QVariant value = resolveResource(type, name);
    // Kept until the document is cleared, so a picture is decoded once, not per paint.
    addResource(type, name, value);
    return value;
}
