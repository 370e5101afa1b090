#pragma once

#include "figures/framework/kweditdata.h"

#include <QtGui/QImage>

// The style record of a picture: the image itself, so that a drawing never depends on
// the file the picture was loaded from. The base style values are kept and saved but
// not drawn with.
class KwEditDataBitmap : public KwEditData
{
public:
    static constexpr qint16 recordVersion = 2;
    // Pixel data above this many bytes is reduced in the graphics store's record text.
    static constexpr qint64 recordTextLimit = 999999;

    KwEditDataBitmap();

    // The loaded flag and the image, with the base style values.
    void assign(const KwEditDataBitmap &other);
    // Takes the image; loaded tells whether it is a real picture.
    void setImage(const QImage &image);
    // Loads an image file (format found from its content).
    bool loadFile(const QString &path);

    // The image as the record text stores it: in the graphics store's record (the
    // record purpose Store) reduced above recordTextLimit bytes, keeping its aspect
    // ratio; in a document's whole.
    QImage recordTextImage() const;

    bool write(QDataStream &stream) const override;
    bool readCurrent(QDataStream &stream, const KwFileVersion &fileVersion) override;
    bool readVersion4(QDataStream &stream, const KwFileVersion &fileVersion) override;
    bool readVersion3(QDataStream &stream, const KwFileVersion &fileVersion) override;
    // "m_bitmap": the image as PNG in Base64.
    void exchangeValues(KwRecord &record, int mode) override;

    // Whether the image is a real picture, and "m_bitmap", the image (both set by
    // setImage and the readers).
    bool isLoaded() const { return m_loaded; }
    const QImage &bitmap() const { return m_bitmap; }

private:
    bool m_loaded = false;
    QImage m_bitmap;

    // The old files' block after the base part: presence value, an ignored header and
    // the Windows BITMAP structure with its pixel rows.
    bool readRawBitmap(QDataStream &stream);
};
