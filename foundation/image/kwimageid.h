#pragma once

#include <QtCore/QUuid>

class QBitArray;
class QImage;

// What a picture's edge dots say. A picture that carries no readable identifier gives the
// null UUID and product -1.
class KwImageID
{
public:
    const QUuid &id() const { return m_id; }
    void setId(const QUuid &value) { m_id = value; }
    int product() const { return m_product; }
    void setProduct(int value) { m_product = value; }
    // year of export modulo 16
    int year() const { return m_year; }
    void setYear(int value) { m_year = value; }

private:
    QUuid m_id;
    int m_product = -1;
    int m_year = 0;
};

// Number of bits in the identifier string: 38 hexadecimal digits and one spare 0 bit.
constexpr int kwImageIdBitCount = 153;
// Dots per edge copy; each carries three bits as its red, green and blue channels.
constexpr int kwImageIdDotCount = 51;

// Diameter-sized unit of the dots (pixels) for a picture rendered at dpi dots per inch.
int idMarkSize(int dpi);

// Year digit, CRC digits, product digit and the 32 identifier digits, 4 bits each.
QBitArray idToBits(const QUuid &id, int product, int year);

// The CRC the bit string carries: X.25 CRC-16 of the lower-case braced text form.
quint16 imageIdChecksum(const QUuid &id);

// Paints four copies of the identifier along the edges. transparentScheme selects the
// channel values 255/0 with alpha 1 (for transparent pictures) instead of 255/254 opaque.
// Products 1 and 2 (and negative products, which have no digit) leave the image unchanged.
void encodeImageID(QImage &image, const QUuid &id, bool transparentScheme, int product, int markSize);

KwImageID decodeImageID(const QImage &image);
