#pragma once

#include "foundation/pen/kwpen.h"
#include "foundation/record/kwsettingsbatch.h"

#include <QtCore/QMetaType>
#include <QtCore/QSettings>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtCore/QVector>

#include <functional>
#include <optional>
#include <variant>

Q_DECLARE_METATYPE(KwPen)

class KwRecord;
class KwVector3D;
class QBrush;
class QColor;
class QFont;

// The field table of an option record: one row per stored field, in the order of the
// record text (the compact form numbers its keys in that order, so rows are appended,
// never reordered). The record text, the settings group, the defaults (a row's preset,
// see KwPreset) and the copy and comparison of the fields all walk the same rows, so each
// field is named once. Stream blocks keep their fixed hand-written order where it is not
// the record's (a test walks the table to prove each field is streamed); the equation
// options, whose block has the record's order, stream from their rows too.
//
//     {"TickStyle", &KwOptionAxis5::TickStyle, KwSetting(0).range(0, 4)},
//     {"Log", &KwOptionAxis5::Log, KwSetting(false).named("LogScale")},
//     {"ReverseScale", &KwOptionAxis5::ReverseScale},   // record text only
//     {"General_TitleFont_Color", &KwOptionStat3::titleColor, KwSetting(black), KwField<R>::SettingsOnly},
//     {"Size", &KwOptionMarkedPoint::m_size, KwSetting(6).range(0, 50).byDefault()},   // setDefaults gives 6
//     {"arrowStyle", &KwOptionGraphArcLength::m_arrowStyle, KwSetting(8).range(0, 21).byDefault(6)},

// Where a row's field lies in the record: a pointer of one of the stored types.
using KwFieldRef = std::variant<bool *, qint8 *, quint8 *, int *, double *, QString *, QFont *,
                                QColor *, QBrush *, KwPen *, KwVector3D *>;

// How the settings group holds a field. A missing key reads as the fallback; a value of
// the wrong type reads as 0, false or an empty text (numbers, switches, texts) or as the
// fallback (fonts, colours, pens, brushes); a number that is no number (NaN) reads as
// the fallback; numbers are then clamped into the range, where one is given.
class KwSetting
{
public:
    // The fallback is the value the record holds when it reads.
    static KwSetting held()
    {
        KwSetting s(0);
        s.m_fallback = QVariant();
        return s;
    }
    template <class T>
    KwSetting(const T &fallback) : m_fallback(QVariant::fromValue(fallback))
    {
    }
    KwSetting(const char *fallback) : m_fallback(QString::fromLatin1(fallback)) {}

    KwSetting range(double low, double high) const
    {
        KwSetting s = *this;
        s.m_range = {low, high};
        return s;
    }
    // A settings key that differs from the record key.
    KwSetting named(const char *key) const
    {
        KwSetting s = *this;
        s.m_key = QString::fromLatin1(key);
        return s;
    }
    // What the record's setDefaults gives the field (its preset): the fallback, or a
    // value of its own where the two differ.
    KwSetting byDefault() const
    {
        KwSetting s = *this;
        s.m_preset = s.m_fallback;
        return s;
    }
    template <class T>
    KwSetting byDefault(const T &preset) const
    {
        KwSetting s = *this;
        s.m_preset = QVariant::fromValue(preset);
        return s;
    }

    const QVariant &fallback() const { return m_fallback; }
    const std::optional<std::pair<double, double>> &bounds() const { return m_range; }
    const QString &key() const { return m_key; }
    const QVariant &preset() const { return m_preset; }

private:
    QVariant m_fallback;
    std::optional<std::pair<double, double>> m_range;
    QString m_key;
    QVariant m_preset;
};

// What a record's setDefaults gives a field: the value of the variant asked for (an
// option set, a kind of record) where the row has one, else the value of every variant
// where it has one, else nothing (the field keeps its value, or the record sets it in
// code).
struct KwPreset
{
    static constexpr int variantCount = 7;

    QVariant every;
    QVariant perVariant[variantCount];

    const QVariant &valueFor(int variant) const
    {
        if (variant >= 0 && variant < variantCount && perVariant[variant].isValid())
            return perVariant[variant];
        return every;
    }
    bool isGiven() const
    {
        if (every.isValid())
            return true;
        for (const QVariant &v : perVariant) {
            if (v.isValid())
                return true;
        }
        return false;
    }
};

// One row: the key, the field (a member pointer, or a function giving the field for an
// element of an array) and, for a field the settings hold, how they hold it.
template <class R>
struct KwField
{
    // InRecord: the record text holds the field (and the settings too, given a setting).
    enum Forms { InRecord, SettingsOnly };

    template <class T>
    KwField(const char *key, T R::*member, std::optional<KwSetting> setting = std::nullopt,
            Forms forms = InRecord)
        : KwField(QString::fromLatin1(key), [member](R &r) { return KwFieldRef(&(r.*member)); },
                  std::move(setting), forms)
    {
    }
    KwField(const QString &key, std::function<KwFieldRef(R &)> field,
            std::optional<KwSetting> setting = std::nullopt, Forms forms = InRecord)
        : key(key), field(std::move(field)), setting(std::move(setting)),
          inRecord(forms == InRecord)
    {
        if (this->setting)
            preset.every = this->setting->preset();
    }

    QString settingsKey() const { return setting && !setting->key().isEmpty() ? setting->key() : key; }

    // The row with what setDefaults gives the field, for a field the settings do not hold.
    template <class T>
    KwField withPreset(const T &value) const
    {
        KwField row = *this;
        row.preset.every = QVariant::fromValue(value);
        return row;
    }
    // The row with a preset of its own for one variant (a kind of record), which goes
    // before the preset of every variant.
    template <class T>
    KwField withPreset(int variant, const T &value) const
    {
        KwField row = *this;
        row.preset.perVariant[variant] = QVariant::fromValue(value);
        return row;
    }

    QString key;
    std::function<KwFieldRef(R &)> field;
    std::optional<KwSetting> setting;
    bool inRecord;
    KwPreset preset;
};

template <class R>
using KwFieldTable = QVector<KwField<R>>;

// One field at a time; the walks below apply them to a whole table.
namespace KwFieldOps {
void exchange(KwRecord &record, const QString &key, KwFieldRef field, int mode);
void load(const QSettings &settings, const QString &key, const KwSetting &setting, KwFieldRef field);
QVariant settingValue(KwFieldRef field);
void copy(KwFieldRef to, KwFieldRef from);
bool same(KwFieldRef a, KwFieldRef b);
// Writes a preset (a value of the field's own type) into the field.
void assign(KwFieldRef field, const QVariant &value);
} // namespace KwFieldOps

namespace KwFields {

// The walks over a const record only read through the field pointers.
template <class R>
KwFieldRef fieldOf(const KwField<R> &row, const R &object)
{
    return row.field(const_cast<R &>(object));
}

// The record text: exchangeValues of the record calls this for its own fields.
template <class R>
void exchange(const KwFieldTable<R> &table, R &object, KwRecord &record, int mode)
{
    for (const KwField<R> &row : table) {
        if (row.inRecord)
            KwFieldOps::exchange(record, row.key, row.field(object), mode);
    }
}

template <class R>
void loadSettings(const KwFieldTable<R> &table, R &object, const QString &group)
{
    KwSettingsReader reader;
    QSettings &s = reader.settings();
    s.beginGroup(group);
    for (const KwField<R> &row : table) {
        if (row.setting)
            KwFieldOps::load(s, row.settingsKey(), *row.setting, row.field(object));
    }
    s.endGroup();
}

template <class R>
void saveSettings(const KwFieldTable<R> &table, const R &object, const QString &group)
{
    KwSettingsWriter writer;
    QSettings &s = writer.settings();
    s.beginGroup(group);
    for (const KwField<R> &row : table) {
        if (row.setting)
            s.setValue(row.settingsKey(), KwFieldOps::settingValue(fieldOf(row, object)));
    }
    s.endGroup();
}

// setDefaults of the record: every row's preset of that variant (see KwPreset).
template <class R>
void applyPresets(const KwFieldTable<R> &table, R &object, int variant = -1)
{
    for (const KwField<R> &row : table) {
        const QVariant &value = row.preset.valueFor(variant);
        if (value.isValid())
            KwFieldOps::assign(row.field(object), value);
    }
}

// A reset of part of a record: the presets of the rows named by keys alone.
template <class R>
void applyPresets(const KwFieldTable<R> &table, R &object, int variant, const QStringList &keys)
{
    for (const KwField<R> &row : table) {
        const QVariant &value = row.preset.valueFor(variant);
        if (value.isValid() && keys.contains(row.key))
            KwFieldOps::assign(row.field(object), value);
    }
}

template <class R>
void copy(const KwFieldTable<R> &table, R &to, const R &from)
{
    for (const KwField<R> &row : table)
        KwFieldOps::copy(row.field(to), fieldOf(row, from));
}

// The keys of the fields whose values differ.
template <class R>
QStringList differing(const KwFieldTable<R> &table, const R &a, const R &b)
{
    QStringList keys;
    for (const KwField<R> &row : table) {
        if (!KwFieldOps::same(fieldOf(row, a), fieldOf(row, b)))
            keys.append(row.key);
    }
    return keys;
}

} // namespace KwFields
