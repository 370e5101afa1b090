#pragma once

#include "equation/options/kweoptionfields.h"

#include "foundation/pen/kwpen.h"
#include "foundation/record/kwfilebase.h"

#include <QtCore/QChar>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVector>
#include <QtGui/QColor>
#include <QtGui/QFont>

#include <type_traits>

class KwFileVersion;
class KwRecord;
class QDataStream;

// The value type an accessor of the options takes and gives: scalars by value, the rest
// by const reference.
template <class T>
using KwEOptionArg = std::conditional_t<std::is_scalar_v<T> || std::is_same_v<T, QChar>, T, const T &>;

struct KwEOptionRow;
namespace KwEOptionRows {
const QVector<KwEOptionRow> &rows();
}

// Every field of the equation options, declared with its accessors by its row in
// kweoptionfields.h (LowerCase: lowerCase() and setLowerCase()). They live in their own
// class so that copying options copies every field in one step while the record name of
// KwFileBase stays out of the copy; the rows (kweoptionrows.h) point at the members.
class KwEOptionsFields
{
public:
#define KW_EOPTION_ACCESSORS(type, getter, Name, initial, ...) \
    KwEOptionArg<type> getter() const { return m_##getter; } \
    void set##Name(KwEOptionArg<type> value) { m_##getter = value; }
#define KW_EOPTION_NO_ACCESSORS(...)
    KW_EOPTION_FIELDS(KW_EOPTION_ACCESSORS, KW_EOPTION_NO_ACCESSORS)
#undef KW_EOPTION_ACCESSORS
#undef KW_EOPTION_NO_ACCESSORS

    // 0 = 'A' .. 25 = 'Z': letters taken as vectors when LowerCase is 2.
    bool letters(int index) const { return m_letters[index]; }
    void setLetters(int index, bool on) { m_letters[index] = on; }

private:
    friend class KwEOptions;
    friend const QVector<KwEOptionRow> &KwEOptionRows::rows();

#define KW_EOPTION_MEMBER(type, getter, Name, initial, ...) type m_##getter initial;
#define KW_EOPTION_LETTER_MEMBERS(initial, since) bool m_letters[26] initial;
    KW_EOPTION_FIELDS(KW_EOPTION_MEMBER, KW_EOPTION_LETTER_MEMBERS)
#undef KW_EOPTION_MEMBER
#undef KW_EOPTION_LETTER_MEMBERS
};

// Styles and steers the equation engine. Built from one of seven option sets:
// 0 ordinary equations, 1 and 2 Symbol-font codes, 3 compact, 4 plain text for axes,
// 5 function entry for graphs, 6 statistics formulas.
class KwEOptions : public KwFileBase, public KwEOptionsFields
{
public:
    // Set 0 with the record name "KwEOptions".
    KwEOptions();
    // The given set; the record name stays empty.
    explicit KwEOptions(int set);
    // Copies every field but not the record name.
    KwEOptions(const KwEOptions &other);
    KwEOptions &operator=(const KwEOptions &other);
    ~KwEOptions() override;
    // Every field the same bytes (texts, fonts and pens the same shared data): options
    // an assignment would leave as they are. False may still mean equal values.
    bool holdsSameFields(const KwEOptions &other) const;

    void exchangeValues(KwRecord &record, int mode) override;
    virtual void setFontAndColor(const QFont &font, const QColor &color);
    virtual QFont baseFont() const;
    // Multiplies the base font's point size and resets the base colour to black.
    virtual void scaleFont(double factor);
    // Stream block "KwEOptions" (versions 5 to 9); only from a current-format file.
    // On failure the options keep the values they had before the call.
    virtual bool readTagged(QDataStream &stream, const KwFileVersion &fileVersion);
    // The older raw layout; only from a file of the older format. On failure the
    // options keep the values they had before the call.
    virtual bool readLegacy(QDataStream &stream, const KwFileVersion &fileVersion);
    // values as the record text holds them: what a stream block read holds beyond that
    // text is let go, so that the options come back the same from every form.
    static KwEOptionsFields valuesThroughRecord(const KwEOptionsFields &values);

    void setDefaults(int set);
    // True when an unchanged text needs no new parse under the other options.
    bool isEquivalent(const KwEOptions &other) const;
    // "_and,<code>,_or,<code>,..." for the logic symbols.
    QString logicNames() const;
    // MacroList split at every '%', empty parts included.
    QStringList macroParts() const;

    void loadSettings(const QString &group);
    void saveSettings(const QString &group) const;

    static constexpr int streamVersion = 9;
};

QDataStream &writeEOptions(QDataStream &stream, const KwEOptions &options);
// Tries the tagged block, then the raw layout; reports nothing.
QDataStream &readFileBaseObject(QDataStream &stream, KwEOptions &options,
                                const KwFileVersion &fileVersion);

inline QDataStream &operator<<(QDataStream &stream, const KwEOptions &options)
{
    return writeEOptions(stream, options);
}

// The block of a current-format stream.
QDataStream &operator>>(QDataStream &stream, KwEOptions &options);
