#pragma once

// Walks an option record's field table (foundation/record/kwfieldtable.h): every field
// of the record text must reach the stream block and read back, and every field of the
// settings must read back what was saved.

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

} // namespace KwTest
