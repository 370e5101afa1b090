/*
 * Holds shading flags, texts, a font and a colour, and carries them through settings, streams and
 * records. The two concrete classes fix the number of flags and texts in their constructors and
 * name each one in a static table. Copying, settings and record exchange go through that table,
 * while the stream code walks the vectors directly, in the order flags, texts, font, colour. The
 * readers fill local values first and assign them to the fields only after the last read.
 */
#include "figures/diagrams/kweditdatavenn.h"

#include "figures/family/kwfamily.h"

#include "foundation/legacy/kwlegacyreaders.h"
#include "foundation/pen/kwqtpenstream.h"
#include "foundation/record/kwfileversion.h"
#include "foundation/record/kwrecord.h"

#include <QtCore/QDataStream>

namespace {

const QString vennGroup = QStringLiteral("Venn");

} // namespace

// Rows: the shading flags, the texts (both by index), then font and colour, which alone
// the settings keep.
KwFieldTable<KwEditDataVenn> KwEditDataVenn::vennTable(const QStringList &shades,
                                                       const QStringList &texts)
{
    using V = KwEditDataVenn;
    KwFieldTable<V> table;
    // Each row finds its element by index in the object it is handed, so one table serves all
    // objects of a class. A list with more names than the vector has elements would index past its
    // end.
    for (int i = 0; i < shades.size(); ++i)
        table.append(KwField<V>(shades.at(i), [i](V &r) { return KwFieldRef(&r.m_Shade[i]); }));
    for (int i = 0; i < texts.size(); ++i)
        table.append(KwField<V>(texts.at(i), [i](V &r) { return KwFieldRef(&r.m_Text[i]); }));
    // This default repeats the font set in the constructor, so the two change together.
    table.append(KwField<V>("m_Font", &V::m_Font,
                            KwSetting(QFont(QStringLiteral("Times New Roman"), 12)).named("Font")));
    table.append(KwField<V>("m_FontColor", &V::m_FontColor,
                            KwSetting(QColor(Qt::black)).named("FontColor")));
    return table;
}


// The sizes given here decide the stream layout, because the readers size their local vectors from
// these and read that many entries.
KwEditDataVenn::KwEditDataVenn(int flags, int texts)
    : m_Font(QStringLiteral("Times New Roman"), 12), m_Shade(flags, false), m_Text(texts)
{
}

void KwEditDataVenn::assignVenn(const KwEditDataVenn &other)
{
    copy(other);
    KwFields::copy(fieldTable(), *this, other);
    // The version is no row of the table, so it is copied separately.
    m_Version = other.m_Version;
}

void KwEditDataVenn::setFontAndColor(const QFont &font, const QColor &color)
{
    m_Font = font;
    m_FontColor = color;
}

void KwEditDataVenn::scaleFont(double factor)
{
    // Qt reports a point size of -1 for a font sized in pixels, and such a font stays as it is. A
    // 12-point font with factor 1.5 becomes 18 points.
    if (factor > 0.0 && m_Font.pointSizeF() > 0.0)
        m_Font.setPointSizeF(m_Font.pointSizeF() * factor);
}

void KwEditDataVenn::loadDefaults(bool)
{
    KwFields::loadSettings(fieldTable(), *this, vennGroup);
}

void KwEditDataVenn::saveDefaults()
{
    KwFields::saveSettings(fieldTable(), *this, vennGroup);
}

bool KwEditDataVenn::write(QDataStream &stream) const
{
    KwEditData::write(stream);
    // Writing stamps the object with the version written, which takes a cast because write is
    // const.
    const_cast<KwEditDataVenn *>(this)->m_Version = recordVersion;
    stream << recordVersion;
    // No count goes into the stream, so a change in the number of flags or texts shifts everything
    // read after them.
    for (bool flag : m_Shade)
        stream << flag;
    for (const QString &text : m_Text)
        stream << text;
    stream << m_Font << m_FontColor;
    return stream.status() == QDataStream::Ok;
}

bool KwEditDataVenn::readCurrent(QDataStream &stream, const KwFileVersion &fileVersion)
{
    if (!KwEditData::readCurrent(stream, fileVersion))
        return false;
    qint16 version = 0;
    if (!KwFamily::readRecordVersion(stream, version))
        return false;
    // An older block ends here as a success: nothing more is read, and the fields and m_Version
    // stay as they were.
    if (version < recordVersion)
        return true;
    QVector<bool> shades(m_Shade.size());
    QVector<QString> texts(m_Text.size());
    QFont font;
    QColor colour;
    for (int i = 0; i < shades.size(); ++i) {
        bool flag = false;
        stream >> flag;
        shades[i] = flag;
    }
    for (QString &text : texts)
        stream >> text;
    readFontThroughText(stream, font);
    readQtColor(stream, colour);
    // A block that cannot be read whole changes nothing.
    if (stream.status() != QDataStream::Ok)
        return false;
    m_Shade = shades;
    m_Text = texts;
    m_Font = font;
    m_FontColor = colour;
    m_Version = version;
    return true;
}

bool KwEditDataVenn::readVersion4(QDataStream &stream, const KwFileVersion &fileVersion)
{
    // The generation is checked first, so on a mismatch nothing is taken from the stream.
    if (fileVersion.generation != 4 || !KwEditData::readVersion4(stream, fileVersion))
        return false;
    return readLegacyFields(stream);
}

bool KwEditDataVenn::readVersion3(QDataStream &stream, const KwFileVersion &fileVersion)
{
    if (fileVersion.generation != 3 || !KwEditData::readVersion3(stream, fileVersion))
        return false;
    return readLegacyFields(stream);
}

bool KwEditDataVenn::readLegacyFields(QDataStream &stream)
{
    qint16 version = 0;
    if (!readRawInt16(stream, version))
        return false;
    // A block below version 1 counts as read, and the present values stay.
    if (version < 1)
        return true;
    QVector<bool> shades(m_Shade.size());
    QVector<QString> texts(m_Text.size());
    // Font and colour start from the present values, so whatever the reader below does not set is
    // kept.
    QFont font = m_Font;
    QColor colour = m_FontColor;
    for (int i = 0; i < shades.size(); ++i) {
        bool flag = false;
        // A failed read returns before the assignments at the end, so a block cut short leaves
        // these fields unchanged.
        if (!readRawBool8(stream, flag))
            return false;
        shades[i] = flag;
    }
    for (QString &text : texts) {
        if (!readLegacyString(stream, text))
            return false;
    }
    if (!readLegacyTextFont(stream, font, colour))
        return false;
    m_Shade = shades;
    m_Text = texts;
    m_Font = font;
    m_FontColor = colour;
    return true;
}

void KwEditDataVenn::exchangeValues(KwRecord &record, int mode)
{
    KwEditData::exchangeValues(record, mode);
    KwFields::exchange(fieldTable(), *this, record, mode);
}

// The four flags and seven texts match the names listed in table.
KwEditDataVenn2::KwEditDataVenn2() : KwEditDataVenn(4, 7)
{
    setClassName(QStringLiteral("KwEditDataVenn2"));
}

const KwFieldTable<KwEditDataVenn> &KwEditDataVenn2::table()
{
    // The place of a name in its list is its index in the vector, and the stream follows that
    // index. Moving a name would attach it to another value in streams already written.
    static const KwFieldTable<KwEditDataVenn> rows = vennTable(
        {"ShadeAnotB", "ShadeBnotA", "ShadeAandB", "ShadeNotANotB"},
        {"TextAandB", "TextAnotB", "TextBnotA", "TextnotAnotB", "TextU", "TextA", "TextB"});
    return rows;
}

KwEditDataVenn3::KwEditDataVenn3() : KwEditDataVenn(8, 15)
{
    setClassName(QStringLiteral("KwEditDataVenn3"));
}

const KwFieldTable<KwEditDataVenn> &KwEditDataVenn3::table()
{
    // Indexes do not carry over from the two-set table: TextU is text 4 there and text 11 here,
    // counted from 0. The lists hold eight and fifteen names, as the constructor asks.
    static const KwFieldTable<KwEditDataVenn> rows = vennTable(
        {"ShadeAnotBnotC", "ShadeBnotAnotC", "ShadeCnotAnotB", "ShadeAandBnotC", "ShadeAandCnotB",
         "ShadeBandCnotA", "ShadeAandBandC", "ShadeNotANotBNotC"},
        {"TextAandBnotC", "TextAandCnotB", "TextBandCnotA", "TextAandB", "TextAandC", "TextBandC",
         "TextAnotBnotC", "TextBnotAnotC", "TextCnotAnotB", "TextnotAnotBnotC", "TextAandBandC",
         "TextU", "TextA", "TextB", "TextC"});
    return rows;
}
