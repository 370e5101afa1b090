/*
 * Keeps the style of a marked point and carries it between memory, the settings, the current
 * stream format, two older file generations and named record values. The current format is written
 * and read in one fixed field order, with a version number in front that tells the reader which
 * fields follow. Both older generations go through readLegacyFields, which rescales the size and
 * turns an RTF label into plain text. The readers collect these fields in locals and store them
 * only once the reads have succeeded.
 */
#include "figures/marks/kweditdataannotatedpoint.h"

#include "figures/family/kwfamily.h"
#include "figures/kwfigureslog.h"

#include "equation/richtext/crtf_htmlconverter.h"
#include "equation/richtext/kwrichtextdocument.h"

#include "foundation/legacy/kwlegacyreaders.h"
#include "foundation/pen/kwqtpenstream.h"
#include "foundation/record/kwfileversion.h"
#include "foundation/record/kwrecord.h"
#include "foundation/record/kwsettingsbatch.h"

#include <QtCore/QDataStream>
#include <QtCore/QRegularExpression>
#include <QtCore/QSettings>

namespace {

// An RTF underline control word with its number and delimiter: "\ul", "\ul0",
// "\ulnone", "\uldb " ...
const QRegularExpression &underlineWord()
{
    static const QRegularExpression word(QStringLiteral("\\\\ul([a-z]*)(-?\\d+)? ?"));
    return word;
}

// Whether the text switches underline on anywhere.
bool hasUnderline(const QString &rtf)
{
    QRegularExpressionMatchIterator it = underlineWord().globalMatch(rtf);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // Only "none" or a number of 0 switches underline off; the first match that is neither
        // settles the answer.
        if (m.captured(1) != QLatin1String("none") && m.captured(2) != QLatin1String("0"))
            return true;
    }
    return false;
}

// An old formatted label as HTML.
QString htmlOfOldLabel(const QString &rtf)
{
    CRTF_HTMLConverter converter;
    convertRtfText(rtf, converter);
    QString html;
    takeConvertedHtml(html, converter);
    return html;
}

// The plain text of that HTML, as a rich-text editor's plain-text view shows it.
QString plainTextOfOldLabel(const QString &html)
{
    KwRichTextDocument document;
    document.setHtml(html);
    // The converter's line breaks around the text would read as a trailing blank.
    return document.toPlainText().trimmed();
}

} // namespace

KwEditDataAnnotatedPoint::KwEditDataAnnotatedPoint()
{
    setClassName(QStringLiteral("KwEditDataAnnotatedPoint"));
}

// The plain-point flag is copied as well, although no stream or record carries it.
void KwEditDataAnnotatedPoint::assign(const KwEditDataAnnotatedPoint &other)
{
    setPen(other.pen());
    setBrush(other.brush());
    setLineThickness(other.lineThickness());
    m_CentreMark = other.m_CentreMark;
    m_Size = other.m_Size;
    m_Text = other.m_Text;
    m_Font = other.m_Font;
    m_FontColor = other.m_FontColor;
    m_mode = other.m_mode;
    m_PlainPoint = other.m_PlainPoint;
}

// The fallbacks repeat the initial values of the members, so missing settings give the same style
// as a new record. The label text is not a default and stays as it is.
void KwEditDataAnnotatedPoint::loadDefaults(bool)
{
    KwSettingsReader reader;
    QSettings &settings = reader.settings();
    settings.beginGroup(QStringLiteral("Point"));
    m_Size = settings.value(QStringLiteral("Size"), 5).toInt();
    m_CentreMark = settings.value(QStringLiteral("CentreMark"), 2).toInt();
    m_mode = settings.value(QStringLiteral("Mode"), 0).toInt();
    m_Font = settings.value(QStringLiteral("Font"), QFont(QStringLiteral("Times New Roman"), 16))
                 .value<QFont>();
    m_FontColor = settings.value(QStringLiteral("FontColor"), QColor(Qt::black)).value<QColor>();
    settings.endGroup();
}

void KwEditDataAnnotatedPoint::saveDefaults()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("Point"));
    settings.setValue(QStringLiteral("Size"), m_Size);
    settings.setValue(QStringLiteral("Font"), m_Font);
    settings.setValue(QStringLiteral("FontColor"), m_FontColor);
    settings.setValue(QStringLiteral("Mode"), m_mode);
    settings.setValue(QStringLiteral("CentreMark"), m_CentreMark);
    settings.endGroup();
    // Writes the settings out now instead of waiting for Qt to do so.
    settings.sync();
}

bool KwEditDataAnnotatedPoint::write(QDataStream &stream) const
{
    KwEditData::write(stream);
    // This order is the file format, and readCurrent must follow it exactly. The fixed-width casts
    // keep the layout independent of the size of int. A new field needs a higher recordVersion and
    // a matching test in the reader.
    stream << recordVersion << qint32(m_CentreMark) << qint32(m_Size) << m_Text << m_Font
           << m_FontColor << qint8(m_mode);
    return stream.status() == QDataStream::Ok;
}

bool KwEditDataAnnotatedPoint::readCurrent(QDataStream &stream, const KwFileVersion &fileVersion)
{
    if (!KwEditData::readCurrent(stream, fileVersion))
        return false;
    qint16 version = 0;
    if (!KwFamily::readRecordVersion(stream, version))
        return false;
    // Records below version 2 have none of the fields that follow, so the present values stand and
    // the read succeeds.
    if (version < 2)
        return true;
    qint32 mark = 0, size = 0;
    QString text;
    QFont font;
    QColor colour;
    stream >> mark >> size >> text;
    readFontThroughText(stream, font);
    stream >> colour;
    qint8 mode = 0;
    // A version 2 record ends with the colour. Reading a mode there would take a byte of whatever
    // comes next, so m_mode is left alone.
    if (version >= 3)
        stream >> mode;
    // Tested before the first assignment, so a short or damaged stream leaves the fields of this
    // class unchanged; the base class part has been read by then.
    if (stream.status() != QDataStream::Ok)
        return false;
    m_CentreMark = mark;
    m_Size = size;
    m_Text = text;
    m_Font = font;
    m_FontColor = colour;
    if (version >= 3)
        m_mode = mode;
    return true;
}

bool KwEditDataAnnotatedPoint::readVersion4(QDataStream &stream, const KwFileVersion &fileVersion)
{
    // The generation is tested first, so a file of another generation is refused before anything
    // is taken from the stream.
    if (fileVersion.generation != 4 || !KwEditData::readVersion4(stream, fileVersion))
        return false;
    return readLegacyFields(stream, 5, true);
}

bool KwEditDataAnnotatedPoint::readVersion3(QDataStream &stream, const KwFileVersion &fileVersion)
{
    if (fileVersion.generation != 3 || !KwEditData::readVersion3(stream, fileVersion))
        return false;
    return readLegacyFields(stream, 10, false);
}

// Reads the part that both old generations share. sizeDivisor turns the stored size into today's
// unit, and formattedModes, set for version 4 only, makes underlining decide the mode.
bool KwEditDataAnnotatedPoint::readLegacyFields(QDataStream &stream, int sizeDivisor,
                                                bool formattedModes)
{
    qint16 version = 0;
    if (!KwFamily::readRawRecordVersion(stream, version))
        return false;
    if (version <= 0)
        return true;
    qint32 mark = 0, size = 0;
    if (!readRawInt32(stream, mark) || !readRawInt32(stream, size))
        return false;
    // A plain point has no label to read, so its block ends after the size. The flag must
    // therefore be set before the read.
    if (m_PlainPoint) {
        m_CentreMark = mark;
        m_Size = size / sizeDivisor;
        return true;
    }
    QString text;
    QFont font = m_Font;
    QColor colour = m_FontColor;
    // Read whole or not at all: a damaged block leaves the record as it was.
    if (!readLegacyString(stream, text) || !readLegacyTextFont(stream, font, colour))
        return false;
    m_CentreMark = mark;
    // Integer division: a version 4 size of 25 and a version 3 size of 50 both become 5, and a
    // remainder is dropped.
    m_Size = size / sizeDivisor;
    // A label without this prefix is already plain text and is stored unchanged, and m_mode then
    // keeps its value.
    if (text.startsWith(QLatin1String("{\\rtf1"))) {
        QString rtf = text;
        if (formattedModes) {
            // Underlined runs were equations. The underline words go whole: cutting only
            // "\ul" would leave the "none" of "\ulnone" (or the 0 of "\ul0") as text.
            m_mode = hasUnderline(rtf) ? 1 : 0;
            rtf.remove(underlineWord());
        }
        QString html = htmlOfOldLabel(rtf);
        if (formattedModes) {
            html.remove(QLatin1String("<p>"));
            qCDebug(kwFiguresLog) << "KwD4 annotated point" << html;
        }
        text = plainTextOfOldLabel(html);
    }
    m_Text = text;
    m_Font = font;
    // In version 4 files underlining stood for an equation, so it must not remain as a look of the
    // font, whether or not the label was RTF.
    if (formattedModes)
        m_Font.setUnderline(false);
    m_FontColor = colour;
    return true;
}

// The quoted names identify the values in the record, so renaming a member must not change them.
// The mode argument belongs to the exchange and has nothing to do with m_mode.
void KwEditDataAnnotatedPoint::exchangeValues(KwRecord &record, int mode)
{
    KwEditData::exchangeValues(record, mode);
    record.exchangeInt(QStringLiteral("m_CentreMark"), &m_CentreMark, mode);
    record.exchangeInt(QStringLiteral("m_Size"), &m_Size, mode);
    record.exchangeString(QStringLiteral("m_Text"), &m_Text, mode);
    record.exchangeFont(QStringLiteral("m_Font"), &m_Font, mode);
    record.exchangeColor(QStringLiteral("m_FontColor"), &m_FontColor, mode);
    record.exchangeInt(QStringLiteral("m_mode"), &m_mode, mode);
    qCDebug(kwFiguresLog) << "KwEditDataAnnotatedPoint" << m_Text << m_Font.family();
}

void KwEditDataAnnotatedPoint::setFont(const QFont &font)
{
    m_Font = font;
}

// Sets both together, whereas setFont leaves the label colour alone.
void KwEditDataAnnotatedPoint::setFontAndColor(const QFont &font, const QColor &color)
{
    m_Font = font;
    m_FontColor = color;
}

QFont KwEditDataAnnotatedPoint::font() const
{
    return m_Font;
}
