/*
 * Keeps a text box's content as HTML beside its source text, margin, mode and equation options,
 * and moves them to and from streams and keyed records. The current format stores the HTML
 * directly, while the readers for generations 4 and 3 build it from old text with one font and
 * colour, through takeOldText. Font changes go to both the HTML and the equation options, because
 * font() answers from either. The stream readers check their input before they fill these fields,
 * so a failed read leaves them alone, though the base part may already have changed.
 */
#include "figurestext/kweditdatatext.h"

#include "figures/family/kwfamily.h"

#include "equation/richtext/crtf_htmlconverter.h"
#include "equation/richtext/kwrichtextdocument.h"
#include "equation/richtext/kwtextresources.h"
#include "foundation/legacy/kwlegacyreaders.h"
#include "foundation/record/kwfileversion.h"
#include "foundation/util/kwhtmlfont.h"

#include <QtCore/QDataStream>
#include <QtGui/QTextCharFormat>
#include <QtGui/QTextCursor>

KwEditDataText::KwEditDataText()
{
    setClassName(QStringLiteral("KwEditDataText"));
    m_EqnOpt.loadSettings(QStringLiteral("Default Equation Options"));
}

// Also carries m_Relayout, which is neither streamed nor exchanged. A new field has to be added
// here as well as in the readers and writers, or copies lose it.
void KwEditDataText::assign(const KwEditDataText &other)
{
    copy(other);
    m_html = other.m_html;
    m_Text = other.m_Text;
    m_Margin = other.m_Margin;
    m_EqnOpt = other.m_EqnOpt;
    m_mode = other.m_mode;
    m_Relayout = other.m_Relayout;
}

bool KwEditDataText::write(QDataStream &stream) const
{
    KwEditData::write(stream);
    stream << recordVersion << m_html << m_Text << qint32(m_mode);
    writeEOptions(stream, m_EqnOpt);
    // The margin follows the equation options, not the mode; readCurrent relies on this order.
    stream << qint32(m_Margin);
    return stream.status() == QDataStream::Ok;
}

bool KwEditDataText::readCurrent(QDataStream &stream, const KwFileVersion &fileVersion)
{
    if (!KwEditData::readCurrent(stream, fileVersion))
        return false;
    qint16 version = 0;
    if (!KwFamily::readRecordVersion(stream, version))
        return false;
    // For versions up to 3 nothing past the number is read, and the present values stay.
    if (version <= 3)
        return true;
    QString html, text;
    qint32 mode = 0, margin = 0;
    stream >> html >> text >> mode;
    KwEOptions options = m_EqnOpt;
    if (stream.status() != QDataStream::Ok || !options.readTagged(stream, fileVersion))
        return false;
    stream >> margin;
    if (stream.status() != QDataStream::Ok)
        return false;
    m_html = html;
    m_Text = text;
    m_mode = mode;
    m_EqnOpt = options;
    m_Margin = margin;
    return true;
}

// Sets m_html alone, from rich or plain text; the callers store the source text, options and mode
// themselves.
void KwEditDataText::takeOldText(const QString &html, const QFont &font, const QColor &colour,
                                 bool equation)
{
    // Rich text beyond the drawing bounds is kept as it is: Qt would overflow the stack
    // writing it out again, and the box shows why it is not shown.
    if (Qt::mightBeRichText(html) && !KwRichTextDocument::htmlProblem(html).isEmpty()) {
        // On this path the font, colour and equation underline are not applied.
        m_html = html;
        return;
    }
    KwSafeTextDocument document;
    if (Qt::mightBeRichText(html))
        document.setHtml(html);
    else
        document.setPlainText(html);
    // The whole document is selected so that the merge reaches existing text; without a selection
    // it would affect only what is inserted next.
    QTextCursor cursor(&document);
    cursor.select(QTextCursor::Document);
    QTextCharFormat format;
    format.setFont(font);
    format.setForeground(colour);
    // Must follow setFont, which writes the font's own underline into the format. An equation is
    // thus underlined and other text is not, whatever the old font says.
    format.setFontUnderline(equation);
    cursor.mergeCharFormat(format);
    m_html = document.toHtml();
}

bool KwEditDataText::readVersion4(QDataStream &stream, const KwFileVersion &fileVersion)
{
    if (fileVersion.generation != 4 || !KwEditData::readVersion4(stream, fileVersion))
        return false;
    qint16 version = 0;
    if (!KwFamily::readRawRecordVersion(stream, version))
        return false;
    if (version < 3)
        return true;
    qint32 equation = 0, ignored = 0;
    bool flag = false;
    QString rtf;
    QFont font;
    QColor colour;
    KwEOptions options = m_EqnOpt;
    // The chain runs left to right and stops at the first failure, so its order is the record's
    // field order, ignored values included.
    if (!readRawInt32(stream, equation) || !readLegacyString(stream, rtf)
        || !readLegacyTextFont(stream, font, colour) || !readRawInt32(stream, ignored)
        || !readRawBool8(stream, flag) || !readRawInt32(stream, ignored)
        || !readRawInt32(stream, ignored) || !options.readLegacy(stream, fileVersion))
        return false;
    // The source text is kept as read; the marking below touches only the copy given to the
    // converter.
    m_Text = rtf;
    // The converter takes "\\" for an escape of its own: doubled backslashes are kept
    // apart while it runs.
    QString marked = rtf;
    marked.replace(QLatin1String("\\\\"), QLatin1String("#@#"));
    CRTF_HTMLConverter converter;
    convertRtfText(marked, converter);
    QString html;
    takeConvertedHtml(html, converter);
    // A doubled backslash comes out single: a\\b goes to the converter as a#@#b and ends as a\b in
    // the HTML.
    html.replace(QLatin1String("#@#"), QLatin1String("\\"));
    m_EqnOpt = options;
    takeOldText(html, font, colour, equation == 1);
    m_mode = 2;
    return true;
}

bool KwEditDataText::readVersion3(QDataStream &stream, const KwFileVersion &fileVersion)
{
    if (fileVersion.generation != 3 || !KwEditData::readVersion3(stream, fileVersion))
        return false;
    qint16 version = 0;
    if (!KwFamily::readRawRecordVersion(stream, version))
        return false;
    if (version != 1 && version != 2)
        return true;
    qint32 equation = 0, ignored = 0;
    bool flag = false;
    QString text;
    QFont font;
    QColor colour;
    KwEOptions options = m_EqnOpt;
    if (!readRawInt32(stream, equation) || !readLegacyString(stream, text)
        || !readLegacyTextFont(stream, font, colour) || !readRawInt32(stream, ignored)
        || !readRawBool8(stream, flag))
        return false;
    // Version 2 holds two more integers and its own equation options. Version 1 ends before them,
    // so its options take the text's font.
    if (version == 2) {
        if (!readRawInt32(stream, ignored) || !readRawInt32(stream, ignored)
            || !options.readLegacy(stream, fileVersion))
            return false;
    } else {
        options.setFont(font);
    }
    // Each backslash is doubled in both the stored text and the HTML made from it: \alpha becomes
    // \\alpha.
    text.replace(QLatin1String("\\"), QLatin1String("\\\\"));
    m_Text = text;
    m_EqnOpt = options;
    m_mode = 0;
    takeOldText(text, font, colour, equation == 1);
    return true;
}

void KwEditDataText::exchangeValues(KwRecord &record, int mode)
{
    KwEditData::exchangeValues(record, mode);
    record.exchangeString(QStringLiteral("m_html"), &m_html, mode);
    record.exchangeString(QStringLiteral("m_Text"), &m_Text, mode);
    record.exchangeInt(QStringLiteral("m_Margin"), &m_Margin, mode);
    exchangeObject(record, QStringLiteral("m_EqnOpt"), m_EqnOpt, mode);
    record.exchangeInt(QStringLiteral("m_mode"), &m_mode, mode);
}

void KwEditDataText::setFont(const QFont &font)
{
    m_html = applyFontToHtml(m_html, font, QColor(), false);
    // The options are given black here, so this call replaces their colour too; setFontAndColor is
    // the way to choose one.
    m_EqnOpt.setFontAndColor(font, QColor(Qt::black));
}

void KwEditDataText::setFontAndColor(const QFont &font, const QColor &color)
{
    m_html = applyFontToHtml(m_html, font, color, true);
    m_EqnOpt.setFontAndColor(font, color);
}

QFont KwEditDataText::font() const
{
    // An empty box keeps its font in the equation options, which every font change sets.
    if (m_html.isEmpty() || !KwRichTextDocument::htmlProblem(m_html).isEmpty())
        return m_EqnOpt.font();
    KwSafeTextDocument document;
    document.setHtml(m_html);
    QTextCursor cursor(&document);
    cursor.setPosition(0);
    // Selects the first character, whose format stands for the box. characterCount includes the
    // closing paragraph mark: "abc" counts 4, giving min(1, 3) = 1, while an empty document counts
    // 1, giving 0 and no move past the end.
    cursor.setPosition(qMin(1, document.characterCount() - 1), QTextCursor::KeepAnchor);
    return cursor.charFormat().font();
}
