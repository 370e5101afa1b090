/*
 * Carries out the table walks' work on one field at a time: std::visit unpacks the pointer variant
 * and the pointer's type picks the code. Record text is left to the KwRecord, which gets the key,
 * the pointer and the mode. settingValue and load are the two directions of the settings form, so
 * the type one stores has to be the type the other looks for. copy and same take two fields, which
 * must hold the same pointer type, as one row gives for two objects.
 */
#include "foundation/record/kwfieldtable.h"

#include "foundation/geometry/kwvector3d.h"
#include "foundation/pen/kwpen.h"
#include "foundation/record/kwrecord.h"

#include <QtGui/QBrush>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QPen>

#include <cmath>
#include <type_traits>

namespace {

// Merges lambdas into one callable with an overload per pointer type. A type added to KwFieldRef
// without a lambda in exchange does not compile.
template <class... Ts>
struct FieldOverloads : Ts...
{
    using Ts::operator()...;
};
template <class... Ts>
FieldOverloads(Ts...) -> FieldOverloads<Ts...>;

// The stored form of a field in the settings; small integers are stored as int.
template <class T>
QVariant settingOf(const T &value)
{
    // A pen goes out as its plain QPen, the type load tests for.
    if constexpr (std::is_same_v<T, qint8> || std::is_same_v<T, quint8>)
        return int(value);
    else if constexpr (std::is_same_v<T, KwPen>)
        return QVariant::fromValue(value.pen());
    else
        return QVariant::fromValue(value);
}

// The range limits are doubles and are cut to int here. Text that is no number counts as 0 before
// the clamp, so under range(1, 5) it reads as 1.
int boundedInt(const QVariant &value, const KwSetting &setting)
{
    const int number = value.toInt();
    if (!setting.bounds())
        return number;
    return qBound(int(setting.bounds()->first), number, int(setting.bounds()->second));
}

} // namespace

namespace KwFieldOps {

void exchange(KwRecord &record, const QString &key, KwFieldRef field, int mode)
{
    std::visit(FieldOverloads{
                   [&](bool *v) { record.exchangeBool(key, v, mode); },
                   [&](qint8 *v) { record.exchangeChar(key, v, mode); },
                   [&](quint8 *v) { record.exchangeUChar(key, v, mode); },
                   [&](int *v) { record.exchangeInt(key, v, mode); },
                   [&](double *v) { record.exchangeDouble(key, v, mode); },
                   [&](QString *v) { record.exchangeString(key, v, mode); },
                   [&](QFont *v) { record.exchangeFont(key, v, mode); },
                   [&](QColor *v) { record.exchangeColor(key, v, mode); },
                   [&](QBrush *v) { record.exchangeBrush(key, v, mode); },
                   [&](KwPen *v) { record.exchangePen(key, v, mode); },
                   [&](KwVector3D *v) { record.exchangeVector3D(key, v, mode); },
               },
               field);
}

void load(const QSettings &s, const QString &key, const KwSetting &setting, KwFieldRef field)
{
    // The bool branch has to precede the integral one: bool is an integral type as well and would
    // otherwise be read as a clamped number.
    std::visit(
        [&](auto *v) {
            using T = std::remove_pointer_t<decltype(v)>;
            // Without a fallback in the setting (KwSetting::held) the field's present value takes
            // its place.
            const bool given = setting.fallback().isValid();
            if constexpr (std::is_same_v<T, bool>) {
                *v = s.value(key, given ? setting.fallback() : QVariant(*v)).toBool();
            } else if constexpr (std::is_same_v<T, QString>) {
                *v = s.value(key, given ? setting.fallback() : QVariant(*v)).toString();
            } else if constexpr (std::is_integral_v<T>) {
                // Clamping comes before the narrowing cast: under range(0, 200) a stored 300 gives
                // 200, where a quint8 cast first would wrap it to 44.
                const QVariant fallback = given ? setting.fallback() : QVariant(int(*v));
                *v = T(boundedInt(s.value(key, fallback), setting));
            } else if constexpr (std::is_same_v<T, double>) {
                const double fallback = given ? setting.fallback().toDouble() : *v;
                double number = s.value(key, fallback).toDouble();
                // NaN compares false with every number, so the clamp could not turn it into the
                // fallback; it is replaced first, and the fallback is then clamped too.
                if (std::isnan(number))
                    number = fallback;
                if (setting.bounds())
                    number = qBound(setting.bounds()->first, number, setting.bounds()->second);
                *v = number;
            } else if constexpr (std::is_same_v<T, QFont>) {
                const QFont fallback = given ? setting.fallback().value<QFont>() : *v;
                const QVariant value = s.value(key, QVariant::fromValue(fallback));
                *v = value.canConvert<QFont>() ? value.value<QFont>() : fallback;
            } else if constexpr (std::is_same_v<T, QColor>) {
                const QColor fallback = given ? setting.fallback().value<QColor>() : *v;
                // A value that converts to no colour comes back as an invalid QColor, which the
                // next line replaces.
                const QColor colour = s.value(key, QVariant::fromValue(fallback)).value<QColor>();
                *v = colour.isValid() ? colour : fallback;
            } else if constexpr (std::is_same_v<T, KwPen>) {
                // The stored Qt pen replaces the pen; points and width text follow from it.
                const KwPen fallback = given ? setting.fallback().value<KwPen>() : *v;
                const QVariant value = s.value(key, QVariant::fromValue(fallback.pen()));
                KwPen pen = fallback;
                // value<QPen>() on an unrelated type would give a default pen, hence the type
                // test. A missing key passes it, carrying the fallback's own QPen.
                if (value.userType() == QMetaType::QPen)
                    pen = value.value<QPen>();
                *v = pen;
            } else if constexpr (std::is_same_v<T, QBrush>) {
                const QBrush fallback = given ? setting.fallback().value<QBrush>() : *v;
                // No default is passed: a missing key gives an invalid QVariant, which fails the
                // type test just as a wrong type does.
                const QVariant value = s.value(key);
                *v = value.userType() == QMetaType::QBrush ? value.value<QBrush>() : fallback;
            } else {
                // Of the types in KwFieldRef only KwVector3D gets here; the field keeps its value.
                qWarning("KwFieldOps::load: %s has no settings form", qPrintable(key));
            }
        },
        field);
}

QVariant settingValue(KwFieldRef field)
{
    return std::visit(
        [](auto *v) {
            using T = std::remove_pointer_t<decltype(v)>;
            // Both branches return a QVariant, since std::visit needs one result type for all
            // alternatives.
            if constexpr (std::is_same_v<T, KwVector3D>)
                return QVariant(v->toText());
            else
                return settingOf(*v);
        },
        field);
}

void copy(KwFieldRef to, KwFieldRef from)
{
    // std::get throws std::bad_variant_access when the two fields differ in type.
    std::visit(
        [&](auto *target) {
            using P = decltype(target);
            *target = *std::get<P>(from);
        },
        to);
}

void assign(KwFieldRef field, const QVariant &value)
{
    // Small integers go through toInt because a preset written as a plain literal, such as
    // KwSetting(0), is held as an int.
    std::visit(
        [&](auto *v) {
            using T = std::remove_pointer_t<decltype(v)>;
            if constexpr (std::is_same_v<T, KwVector3D>)
                qWarning("KwFieldOps::assign: a point has no preset form");
            else if constexpr (std::is_same_v<T, qint8> || std::is_same_v<T, quint8>)
                *v = T(value.toInt());
            else
                *v = value.value<T>();
        },
        field);
}

bool same(KwFieldRef a, KwFieldRef b)
{
    return std::visit(
        [&](auto *left) {
            using P = decltype(left);
            const auto *right = std::get<P>(b);
            // Numbers are compared exactly, with no tolerance, so a NaN differs even from itself.
            if constexpr (std::is_same_v<P, KwVector3D *>)
                return left->x == right->x && left->y == right->y && left->z == right->z;
            else
                return *left == *right;
        },
        a);
}

} // namespace KwFieldOps
