#pragma once

#include "shell/graphics/kwrecordtext.h"

#include <QtCore/QString>
#include <QtCore/QtGlobal>

class QImage;

// One stored graphic, as the local database holds it in its columns of the same names
// and the cloud service sends it as form fields. Plain value type; the three long texts
// read from the local store stay as it holds them until they are read as text.
struct KwGraphicsDatabaseRecord
{
    QString id;          // braced UUID text
    QString owner;
    QString tags;
    QString permissions; // publicPermission() or empty
    KwRecordText meta;
    KwRecordText data;   // compressed compact record text
    KwRecordText thumb;  // base64 PNG with every "+" written as "("
    QString username;
    int product = -1;    // index into the product-name table; -1 unset
    qint64 created = -1; // milliseconds since the epoch, UTC; -1 unset

    // The permissions text of a graphic every user may open.
    static QString publicPermission() { return QStringLiteral("public"); }

    // The thumbnail decoded from thumb; a null image when it does not decode.
    QImage thumbImage() const;

    bool operator==(const KwGraphicsDatabaseRecord &other) const;
    bool operator!=(const KwGraphicsDatabaseRecord &other) const { return !(*this == other); }
};
