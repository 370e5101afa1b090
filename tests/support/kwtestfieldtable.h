#pragma once

// Walks an option record's field table (foundation/record/kwfieldtable.h): every field
// of the record text must reach the stream block and read back, every field of the
// settings must read back what was saved, and every preset must fit its field.

#include "foundation/geometry/kwvector3d.h"
#include "foundation/record/kwfieldtable.h"

#include <QtCore/QByteArray>
#include <QtCore/QDataStream>
#include <QtGui/QBrush>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtTest/QtTest>

#include <limits>
#include <type_traits>

namespace KwTest {

// Another value of the field's type, inside the range the settings clamp it to.
inline void changeField(KwFieldRef field, const std::optional<KwSetting> &setting)
{
    const bool bounded = setting && setting->bounds();
    const double low = bounded ? setting->bounds()->first : 0;
    const double high = bounded ? setting->bounds()->second : 0;
    std::visit(
        [&](auto *v) {
            using T = std::remove_pointer_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>) {
                *v = !*v;
            } else if constexpr (std::is_integral_v<T>) {
                if (bounded)
                    *v = T(*v == T(low) ? T(high) : T(low));
                else
                    *v = T(*v == std::numeric_limits<T>::max() ? *v - 1 : *v + 1);
            } else if constexpr (std::is_same_v<T, double>) {
                *v = bounded ? (*v == low ? high : low) : *v + 0.5;
            } else if constexpr (std::is_same_v<T, QString>) {
                *v += QStringLiteral("x");
            } else if constexpr (std::is_same_v<T, QFont>) {
                const bool sans = v->family() == QLatin1String("DejaVu Sans");
                *v = QFont(sans ? QStringLiteral("DejaVu Serif") : QStringLiteral("DejaVu Sans"), 13);
            } else if constexpr (std::is_same_v<T, QColor>) {
                *v = QColor(v->red() ^ 0x55, v->green() ^ 0x33, v->blue() ^ 0x11);
            } else if constexpr (std::is_same_v<T, QBrush>) {
                const bool dense = v->style() == Qt::Dense3Pattern;
                *v = QBrush(QColor(10, 20, 30), dense ? Qt::Dense4Pattern : Qt::Dense3Pattern);
            } else if constexpr (std::is_same_v<T, KwPen>) {
                v->setPoints(v->points() + 1.0);
                v->setColor(QColor(v->color().red() ^ 0x55, 7, 9));
            } else {
                v->x += 0.5;
            }
        },
        field);
}

// For each record field in turn, a copy of base with that field changed must write a
// different block, which reads back into a copy of base with every field equal.
// Table is the table's record type, Object the record (the same, or derived from it).
template <class Table, class Object, class Write, class Read>
void checkEveryFieldStreamed(const KwFieldTable<Table> &table, const Object &base, Write write, Read read)
{
    auto bytesOf = [&](const Object &o) {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        write(out, o);
        return bytes;
    };
    const QByteArray baseBytes = bytesOf(base);
    for (const KwField<Table> &row : table) {
        if (!row.inRecord)
            continue;
        Object changed = base;
        changeField(row.field(changed), row.setting);
        QVERIFY2(!KwFields::differing<Table>(table, changed, base).isEmpty(), qPrintable(row.key));
        const QByteArray bytes = bytesOf(changed);
        QVERIFY2(bytes != baseBytes, qPrintable(row.key + QStringLiteral(" is not in the stream block")));
        Object back = base;
        QDataStream in(bytes);
        QVERIFY2(read(in, back), qPrintable(row.key));
        QVERIFY2(in.atEnd(), qPrintable(row.key));
        QCOMPARE(KwFields::differing<Table>(table, back, changed), QStringList());
    }
}

// For each settings field in turn, a changed field saved and loaded into a copy of base
// comes back as the settings hold it (a pen as its Qt pen); settings-only fields included.
template <class Table, class Object, class Save, class Load>
void checkEverySettingReadBack(const KwFieldTable<Table> &table, const Object &base, Save save, Load load)
{
    for (const KwField<Table> &row : table) {
        if (!row.setting)
            continue;
        Object changed = base;
        changeField(row.field(changed), row.setting);
        save(changed);
        Object back = base;
        load(back);
        for (const KwField<Table> &other : table) {
            if (!other.setting)
                continue;
            QVERIFY2(KwFieldOps::settingValue(other.field(back)) == KwFieldOps::settingValue(other.field(changed)),
                     qPrintable(row.key + QStringLiteral(" changed, ") + other.key
                                + QStringLiteral(" does not read back from the settings")));
        }
    }
}

// The metatype a preset or settings fallback of the field must have.
inline int fieldType(KwFieldRef field)
{
    return std::visit(
        [](auto *v) {
            using T = std::remove_pointer_t<decltype(v)>;
            if constexpr (std::is_same_v<T, KwVector3D>)
                return int(QMetaType::UnknownType); // no preset form
            else if constexpr (std::is_same_v<T, qint8> || std::is_same_v<T, quint8>)
                return int(QMetaType::Int); // small numbers are given as int
            else
                return qMetaTypeId<T>();
        },
        field);
}

// Each row's preset of every variant and its settings fallback are values of the field's
// own type (a preset of another type would be converted, or read as 0, by setDefaults),
// and a preset lies inside the range the settings clamp to (else it would not come back
// from them). A row that gets either wrong is named by its key.
template <class Table, class Object>
void checkPresetsFit(const KwFieldTable<Table> &table, const Object &base)
{
    Object object = base;
    for (const KwField<Table> &row : table) {
        const KwFieldRef field = row.field(object);
        const std::optional<KwSetting> &setting = row.setting;
        if (setting && setting->fallback().isValid())
            QVERIFY2(setting->fallback().userType() == fieldType(field),
                     qPrintable(row.key + QStringLiteral(": the settings fallback is a ")
                                + QString::fromLatin1(setting->fallback().typeName())));
        for (int variant = -1; variant < KwPreset::variantCount; ++variant) {
            const QVariant value = row.preset.valueFor(variant);
            if (!value.isValid())
                continue;
            QVERIFY2(value.userType() == fieldType(field),
                     qPrintable(row.key + QStringLiteral(": the preset of variant %1 is a %2")
                                              .arg(variant)
                                              .arg(QString::fromLatin1(value.typeName()))));
            if (setting && setting->bounds())
                QVERIFY2(value.toDouble() >= setting->bounds()->first && value.toDouble() <= setting->bounds()->second,
                         qPrintable(row.key + QStringLiteral(": the preset of variant %1, %2, lies outside the settings' range")
                                              .arg(variant)
                                              .arg(value.toString())));
        }
    }
}

} // namespace KwTest
