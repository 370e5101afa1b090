// Storage of equation options: keyed record text, the tagged stream block and the
// settings group. The older raw layout is read in kweoptionslegacy.cpp.

#include "equation/options/kweoptions.h"
#include "equation/options/kweoptionrows.h"
#include "equation/options/kweoptionsstreamtag.h"

#include "foundation/pen/kwqtpenstream.h"
#include "foundation/record/kwfileversion.h"
#include "foundation/record/kwrecord.h"

#include <QtCore/QDataStream>
#include <QtCore/QSettings>
#include <QtGui/QPen>

#include <type_traits>
#include <variant>

namespace {

// The values of the rows a stream block of version holds: the rows a later version
// added come after all the others, so an older block is a prefix of a newer one.
bool inBlock(const KwEOptionRow &row, int version)
{
    return row.isStored() && row.since <= version;
}

void writeValue(QDataStream &stream, KwFieldRef field)
{
    std::visit(
        [&](auto *v) {
            using T = std::remove_pointer_t<decltype(v)>;
            if constexpr (std::is_same_v<T, int>)
                stream << qint32(*v);
            else if constexpr (std::is_same_v<T, KwPen>)
                writePen(stream, *v);
            else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, double> || std::is_same_v<T, QString>
                               || std::is_same_v<T, QFont> || std::is_same_v<T, QColor>)
                stream << *v;
            else
                qWarning("writeEOptions: a stored value of a type the block has no form for");
        },
        field);
}

void readValue(QDataStream &stream, int version, KwFieldRef field)
{
    std::visit(
        [&](auto *v) {
            using T = std::remove_pointer_t<decltype(v)>;
            if constexpr (std::is_same_v<T, int>) {
                qint32 value = 0;
                stream >> value;
                *v = value;
            } else if constexpr (std::is_same_v<T, QFont>) {
                stream >> *v;
                *v = fontThroughText(*v);
            } else if constexpr (std::is_same_v<T, QColor>) {
                readQtColor(stream, *v);
            } else if constexpr (std::is_same_v<T, KwPen>) {
                // Versions 5 and 6 stored the plain Qt pen; points and width text derive from it.
                if (version < 7) {
                    QPen pen;
                    if (readQtPen(stream, pen))
                        *v = pen;
                } else {
                    readPen(stream, *v);
                }
            } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, double>
                                 || std::is_same_v<T, QString>) {
                stream >> *v;
            } else {
                qWarning("KwEOptions::readTagged: a stored value of a type the block has no form for");
            }
        },
        field);
}

} // namespace

void KwEOptions::exchangeValues(KwRecord &record, int mode)
{
    KwFields::exchange<KwEOptionsFields>(KwEOptionRows::fieldTable(), *this, record, mode);
}

QDataStream &writeEOptions(QDataStream &stream, const KwEOptions &options)
{
    stream << QString(kwEOptionsStreamTag) << quint8(KwEOptions::streamVersion);
    for (const KwEOptionRow &row : KwEOptionRows::rows()) {
        if (row.isStored())
            writeValue(stream, KwFields::fieldOf<KwEOptionsFields>(row.field, options));
    }
    stream << kwEOptionsEndMarker();
    return stream;
}

QDataStream &readFileBaseObject(QDataStream &stream, KwEOptions &options,
                                const KwFileVersion &fileVersion)
{
    if (!options.readTagged(stream, fileVersion))
        options.readLegacy(stream, fileVersion);
    return stream;
}

QDataStream &operator>>(QDataStream &stream, KwEOptions &options)
{
    return readFileBaseObject(stream, options, KwFileVersion());
}

bool KwEOptions::readTagged(QDataStream &stream, const KwFileVersion &fileVersion)
{
    if (!fileVersion.currentFormat)
        return false;
    QString name;
    stream >> name;
    if (name != kwEOptionsStreamTag)
        return false;
    quint8 version = 0;
    stream >> version;
    if (version < 5)
        return false;

    // A block that turns out damaged must not leave half of its values behind.
    KwEOptionsFields values = *this;
    for (const KwEOptionRow &row : KwEOptionRows::rows()) {
        if (inBlock(row, version))
            readValue(stream, version, row.field.field(values));
    }
    if (version < 7)
        values.m_boxGap = 5;
    QString marker;
    stream >> marker;
    if (stream.status() != QDataStream::Ok || marker != kwEOptionsEndMarker())
        return false;
    KwEOptionsFields::operator=(valuesThroughRecord(values));
    return true;
}

KwEOptionsFields KwEOptions::valuesThroughRecord(const KwEOptionsFields &values)
{
    // A stream block can hold what the record text cannot (a double's last digits, a
    // colour in another model or with 16-bit channels, a damaged value of either): kept,
    // the options would come back otherwise from a document saved in the current form.
    // They are read as that text holds them, so every form gives back the same options.
    KwEOptions through;
    const KwPen freshPen = through.m_generalPen;
    through.KwEOptionsFields::operator=(values);
    const QString text = through.toRecordText(KwRecord::WriteVerbose);
    // The pen's text is its width, style and colour: the rest is a new option set's pen.
    through.m_generalPen = freshPen;
    through.fromRecordText(text);
    return through;
}

void KwEOptions::loadSettings(const QString &group)
{
    QSettings s;
    s.beginGroup(group);
    for (const KwField<KwEOptionsFields> &row : KwEOptionRows::fieldTable()) {
        if (row.setting)
            KwFieldOps::load(s, row.settingsKey(), *row.setting, row.field(*this));
    }
    s.endGroup();
}

void KwEOptions::saveSettings(const QString &group) const
{
    QSettings s;
    s.beginGroup(group);
    for (const KwField<KwEOptionsFields> &row : KwEOptionRows::fieldTable()) {
        if (row.setting)
            s.setValue(row.settingsKey(), KwFieldOps::settingValue(KwFields::fieldOf<KwEOptionsFields>(row, *this)));
    }
    s.endGroup();
    s.sync();
}
