#pragma once

#include "foundation/pen/kwpen.h"

#include <QtCore/QDataStream>
#include <QtCore/QSettings>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QFont>

// Shared by the storage code of the axis, grid and plane options.
namespace KwOptionStorage {

// Settings values of the wrong type read as 0, false or an empty text and are then
// bounded like any other value.
int settingInt(const QSettings &s, const char *key, int fallback, int low, int high);
double settingDouble(const QSettings &s, const char *key, double fallback, double low,
                     double high);
bool settingBool(const QSettings &s, const char *key, bool fallback);
QString settingString(const QSettings &s, const char *key, const QString &fallback);
QFont settingFont(const QSettings &s, const char *key, const QFont &fallback);
QColor settingColor(const QSettings &s, const char *key, const QColor &fallback);
// The stored Qt pen replaces the pen; points and width text follow from it.
KwPen settingPen(const QSettings &s, const char *key, const KwPen &fallback);

KwPen thinBlackPen(); // black, solid, 0.5 pt
KwPen greyPen(int level, double points);

// Field readers of the Qt data-stream blocks; int fields are stored as int32.
struct StreamIn
{
    QDataStream &stream;

    StreamIn &operator>>(int &v);
    StreamIn &operator>>(bool &v);
    StreamIn &operator>>(double &v);
    StreamIn &operator>>(QString &v);
    StreamIn &operator>>(QFont &v);
    StreamIn &operator>>(QColor &v);
    // qtPen: the plain Qt pen of the older block versions.
    void pen(KwPen &v, bool qtPen);
};

// Field readers of the old raw blocks; divisor is the factor old sizes were stored with
// (twentieths of a pixel), divided out with truncation toward zero.
struct RawIn
{
    QDataStream &stream;

    void string(QString &v);
    void flag(bool &v);
    void int32(int &v, int divisor = 1);
    void real(double &v);
    void font(QFont &font, QColor &colour);
    void colour(QColor &v);
    void pen(KwPen &v);
};

} // namespace KwOptionStorage
