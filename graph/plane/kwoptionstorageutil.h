#pragma once

#include "foundation/pen/kwpen.h"

#include <QtCore/QDataStream>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QFont>

// Shared by the storage code of the axis, grid and plane options.
namespace KwOptionStorage {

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
