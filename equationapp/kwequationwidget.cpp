#include "equationapp/kwequationwidget.h"

#include "equationapp/kwequationapplog.h"
#include "equationapp/kwequationcollection.h"
#include "foundation/image/kwimageid.h"
#include "foundation/legacy/kwlegacyreaders.h"
#include "foundation/record/kwfileversion.h"
#include "foundation/util/kwimageformats.h"
#include "foundation/util/kwtextutil.h"
#include "foundation/record/kwrecord.h"
#include "shell/mainwindow/kwproductidentity.h"

#include <QtCore/QDataStream>
#include <QtCore/QRegularExpression>
#include <QtGui/QImage>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QTextEdit>

#include <algorithm>
#include <cmath>

namespace {
const QString entryTag = QStringLiteral("KwEquationWidget");
const QString entryEnd = QStringLiteral("/KwEquationWidget/");
const QString entryOptionsGroup = QStringLiteral("Default Equation Options");
// Resolution whose identification marks set the margin around an entry's text.
constexpr int markResolution = 300;
// Anchor of KwRichText::draw: x is the left edge, y the top.
constexpr int topLeftAnchor = 0x20 | 0x1;

QString withoutLineBreaks(QString html)
{
    html.remove(QLatin1Char('\r'));
    html.remove(QLatin1Char('\n'));
    return html;
}
} // namespace

KwEquationMode KwEquationWidget::knownMode(qint64 stored)
{
    // Only 2 finds equations by itself; every other number has always read as formatted
    // text, and is kept as the one number for it.
    return stored == KwEquationModes::automatic ? KwEquationModes::automatic
                                                : KwEquationModes::formatted;
}

KwEquationWidget::KwEquationWidget(KwEquationCollection *collection)
    : KwGraphicBase(collection)
{
    setObjectName(QStringLiteral("KwEquationWidget"));
    resize(619, 554);
    setWindowTitle(QStringLiteral("KwEquationWidget"));
    setRecordName(QStringLiteral("KwEquationWidget"));
    setViewScale(1.0);
    setFocusPolicy(Qt::StrongFocus);
    setCollection(collection);
    createUndoStack();
    m_options.loadSettings(entryOptionsGroup);
    m_markMargin = idMarkSize(markResolution);
    updatePageRect();
}

KwEquationCollection *KwEquationWidget::equationCollection() const
{
    return qobject_cast<KwEquationCollection *>(collection());
}

void KwEquationWidget::setText(const QString &html)
{
    setContent(html, m_mode, false);
}

void KwEquationWidget::setMode(KwEquationMode mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    updatePageRect();
}

void KwEquationWidget::setContent(const QString &html, KwEquationMode mode, bool relayout)
{
    const QString text = withoutLineBreaks(html);
    if (relayout || text != m_text || mode != m_mode) {
        m_text = text;
        m_mode = mode;
        layoutText(logicalDpiX(), relayout);
    }
    updateAll();
}

void KwEquationWidget::relayout()
{
    layoutText(logicalDpiX(), true);
}

void KwEquationWidget::scaleTextSizes(double factor)
{
    static const QRegularExpression size(QStringLiteral("font-size:\\s*([0-9]+(?:\\.[0-9]+)?)pt"));
    QString scaled;
    int last = 0;
    QRegularExpressionMatchIterator it = size.globalMatch(m_text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        scaled += m_text.midRef(last, match.capturedStart(1) - last);
        scaled += QString::number(std::round(match.captured(1).toDouble() * factor * 100) / 100, 'g', 8);
        last = match.capturedEnd(1);
    }
    if (last == 0)
        return;
    scaled += m_text.midRef(last);
    setText(scaled);
}

QRect KwEquationWidget::entryRect(int markMargin, int width, int height)
{
    return QRect(0, 0, 3 * markMargin + width, 3 * markMargin + height);
}

double KwEquationWidget::viewZoom() const
{
    const KwEquationCollection *owner = equationCollection();
    return owner ? owner->chosenZoom() : KwGraphicCollection::storedViewZoom();
}

namespace {

// Nothing is drawn on the device: it only gives the measuring its resolution.
QImage measuringDevice(int dpi)
{
    QImage device(1, 1, QImage::Format_ARGB32_Premultiplied);
    const int dotsPerMetre = qRound(dpi / 0.0254);
    device.setDotsPerMeterX(dotsPerMetre);
    device.setDotsPerMeterY(dotsPerMetre);
    return device;
}

} // namespace

KwEExtent KwEquationWidget::buildText(KwRichText &text, double zoom, QPainter *measuring,
                                      bool relayout) const
{
    // The HTML carries the zoomed sizes of the text bar, which are drawn as they are.
    text.setZoom(zoom);
    text.importHtml(m_text, &m_options, m_mode == KwEquationModes::automatic, relayout, false,
                    false);
    // Measured twice, as a paint measures: the second sees the equals signs lined up.
    text.measure(measuring);
    return text.measure(measuring);
}

void KwEquationWidget::layoutText(int dpi, bool relayout)
{
    QImage device = measuringDevice(dpi);
    QPainter painter(&device);
    m_measured = buildText(m_richText, viewZoom(), &painter, relayout);
    // Laid out for a paint on a device of the resolution measured at: the screen.
    m_richText.layoutForPaint(&painter);
    m_layoutDpi = dpi;
    QList<int> positions {0};
    int total = 0;
    for (const KwTextLine *line : m_richText.lines()) {
        total += line->extent().height;
        positions.append(total);
    }
    m_linePositions = positions;
    setPageRect(entryRect(m_markMargin, m_measured.width, m_measured.height));
    KwEquationCollection *owner = equationCollection();
    if (owner && owner->currentEntry() == this)
        owner->fitToCurrentEntry();
}

QImage KwEquationWidget::insertedObjectPicture(int dpi, int cropMargin, int *lowering)
{
    m_exportDrawing = true;
    relayout();
    QImage image = render(dpi, cropMargin, true, false, false, 0);
    // A picture that could not be made was never painted: the marker line it asked for
    // must not show on the screen instead.
    m_exportDrawing = false;
    const int points = padImageToBaseline(image, int(lastRenderDpi()));
    removeBaselineMarker(image, QColor(Qt::white).rgba());
    if (lowering)
        *lowering = points;
    return image;
}

void KwEquationWidget::updatePageRect()
{
    layoutText(logicalDpiX(), false);
}

void KwEquationWidget::paintPage(QPainter *painter, const QRect &page) const
{
    Q_UNUSED(page);
    if (!painter)
        return;
    const int m = m_markMargin;
    const QPaintDevice *device = painter->device();
    if (!device || (device->logicalDpiX() == m_layoutDpi && device->logicalDpiY() == m_layoutDpi)) {
        m_richText.paint(painter, m, m, topLeftAnchor, 0, m_exportDrawing);
        return;
    }
    // A device of another resolution (a print): a copy of the text measured as the
    // entry is, then laid out for the device; the entry's own layout stays.
    KwRichText copy;
    {
        QImage measuring = measuringDevice(m_layoutDpi);
        QPainter measuringPainter(&measuring);
        buildText(copy, m_richText.zoom(), &measuringPainter, false);
    }
    copy.layoutForPaint(painter);
    copy.paint(painter, m, m, topLeftAnchor, 0, m_exportDrawing);
}

void KwEquationWidget::selectAll()
{
}

void KwEquationWidget::exchangeValues(KwRecord &record, int mode)
{
    QRect rect = pageRectangle();
    record.exchangeRect(QStringLiteral("graphicRect"), &rect, mode);
    qCDebug(kwEquationAppLog) << "KwEquationWidget::manageEntries" << m_text.left(200);
    QString optionsText;
    if (KwRecord::isReadMode(mode)) {
        record.exchangeString(QStringLiteral("html"), &m_text, mode);
        // An entry whose text is not in its record lost its equation: not read.
        if (!record.wasParsed(QStringLiteral("html")))
            markReadIncomplete();
        m_text = withoutLineBreaks(m_text);
        record.exchangeString(QStringLiteral("opt"), &optionsText, mode);
        if (!optionsText.isEmpty())
            m_options.fromRecordText(optionsText);
        exchangeMode(record, mode);
        // The layout of the text read gives the rectangle; the stored one was its last.
        relayout();
        // An entry read for the current place goes to the bars now; one read before it
        // is added reaches them when the collection adds it.
        KwEquationCollection *owner = equationCollection();
        if (owner && owner->currentEntry() == this)
            owner->loadEntryIntoBars(this);
        return;
    }
    record.exchangeString(QStringLiteral("html"), &m_text, mode);
    if (mode != KwRecord::RegisterKeys)
        optionsText = m_options.toRecordText(mode);
    record.exchangeString(QStringLiteral("opt"), &optionsText, mode);
    exchangeMode(record, mode);
}

void KwEquationWidget::exchangeMode(KwRecord &record, int mode)
{
    // Stored after the other keys, so that they keep their short keys: a file without it
    // leaves the mode the entry was made with, and readers without it ignore it.
    record.exchangeInt(QStringLiteral("mode"), &m_mode, mode);
    m_mode = knownMode(m_mode);
}

void KwEquationWidget::writeBlock(QDataStream &stream) const
{
    stream << entryTag << blockVersion << m_text;
    writeEOptions(stream, m_options);
    stream << qint32(m_mode) << entryEnd;
}

bool KwEquationWidget::readBlock(QDataStream &stream, const KwFileVersion &fileVersion)
{
    QString tag;
    stream >> tag;
    if (stream.status() != QDataStream::Ok)
        return false;
    // Entries are read only inside a collection that counted them: an entry without its
    // tag is a damaged one, and reading on would leave it empty.
    if (tag != entryTag)
        return false;
    quint8 version = 0;
    stream >> version;
    if (stream.status() != QDataStream::Ok)
        return false;
    if (version == 0)
        return true;
    QString text;
    stream >> text;
    if (stream.status() != QDataStream::Ok)
        return false;
    KwEOptions options = m_options;
    readFileBaseObject(stream, options, fileVersion);
    qint32 mode = 0;
    QString end;
    stream >> mode >> end;
    if (stream.status() != QDataStream::Ok)
        return false;
    m_text = withoutLineBreaks(text);
    m_options = options;
    m_mode = knownMode(mode);
    relayout();
    return true;
}

namespace {
// Lines of text an older document holds, whatever their content.
constexpr int olderLineCount = 20;
// Byte 0xBB, the old editor's tab mark, read as UTF-8.
constexpr char16_t oldTabMark = 0xFFFD;
}

void KwEquationWidget::setFromPlainLines(const QString &plain)
{
    QString text = plain;
    trimTrailingChar(text, QLatin1Char('\n'));
    QTextEdit editor;
    editor.setPlainText(text);
    editor.selectAll();
    QFont font = m_options.font();
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * viewZoom());
    editor.setCurrentFont(font);
    m_text = withoutLineBreaks(editor.toHtml());
    relayout();
}

bool KwEquationWidget::readVersion3(QDataStream &stream, const KwFileVersion &fileVersion)
{
    QString tag;
    if (!readLegacyString(stream, tag) || tag != QLatin1String("KwE3DOC"))
        return false;
    qint16 version = 0;
    if (!readRawInt16(stream, version) || version != 1)
        return false;
    QString plain;
    for (int i = 0; i < olderLineCount; ++i) {
        QString line;
        if (!readLegacyString(stream, line))
            return false;
        plain += line + QLatin1Char('\n');
    }
    KwEOptions options = m_options;
    options.readLegacy(stream, fileVersion);
    QString dropped;
    readLegacyString(stream, dropped);
    if (stream.status() != QDataStream::Ok)
        return false;
    m_options = options;
    setFromPlainLines(plain);
    return true;
}

bool KwEquationWidget::readVersion4(QDataStream &stream, const KwFileVersion &fileVersion)
{
    QString tag;
    if (!readLegacyString(stream, tag) || tag != QLatin1String("KwE"))
        return false;
    qint16 marker = 0;
    qint16 version = 0;
    if (!readRawInt16(stream, marker) || marker <= 0 || !readRawInt16(stream, version)
        || version != 1) {
        return false;
    }
    QString plain;
    for (int i = 0; i < olderLineCount; ++i) {
        QString line;
        bool flag = false;
        QColor colour;
        if (!readLegacyString(stream, line))
            return false;
        for (int b = 0; b < 4; ++b)
            readRawBool8(stream, flag);
        readLegacyColorRef(stream, colour);
        if (stream.status() != QDataStream::Ok)
            return false;
        plain += line + QLatin1Char('\n');
    }
    KwEOptions options = m_options;
    options.readLegacy(stream, fileVersion);
    QString dropped;
    readLegacyString(stream, dropped);
    if (stream.status() != QDataStream::Ok)
        return false;
    m_options = options;
    plain.replace(QChar(oldTabMark), QLatin1Char('\t'));
    setFromPlainLines(plain);
    return true;
}

void KwEquationWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The line positions start at the text, which is drawn one margin below the top.
    const int y = event->pos().y() - m_markMargin;
    const auto found = std::find_if(m_linePositions.cbegin(), m_linePositions.cend(),
                                    [y](int position) { return position >= y; });
    const int i = int(found - m_linePositions.cbegin());
    KwEquationCollection *owner = equationCollection();
    if (owner && i - 1 >= 0)
        owner->moveCursorToBlock(i - 1);
}

void KwEquationWidget::keyPressEvent(QKeyEvent *event)
{
    Q_UNUSED(event);
    updateAll();
}

int KwEquationWidget::productNumber() const
{
    return KwProductIdentity::equation().number();
}
