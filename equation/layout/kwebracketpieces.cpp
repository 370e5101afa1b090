/*
 * Finds the pieces a tall bracket is stacked from, and a font and character that can draw them.
 * Two fixed tables map bracket texts to Symbol codes and those codes to Unicode; what a face can
 * draw is read from its character map and cached. The Symbol face from symbolFont goes through
 * pieceFont, and glyphText must then be given the face that came out, because the choice between
 * raw code and Unicode character depends on the font that draws.
 */
#include "equation/layout/kwebracketpieces.h"

#include <QtCore/QHash>
#include <QtCore/QtEndian>
#include <QtGui/QFont>
#include <QtGui/QFontInfo>
#include <QtGui/QRawFont>

namespace {

struct PieceRow
{
    const char *texts; // bracket texts separated by ' '
    KwEBracketPieces pieces;
};

// Pieces stand in the order bottom, middle, extension, top, minimum count. Where a bracket has no
// middle piece of its own, middle repeats the extension, which stackInk relies on to skip
// measuring it twice.
const PieceRow pieceRows[] = {
    {"(", {232, 231, 231, 230, 2}},
    {")", {248, 247, 247, 246, 2}},
    {"[ [|", {235, 234, 234, 233, 2}},
    {"] |]", {251, 250, 250, 249, 2}},
    {"{", {238, 237, 239, 236, 3}},
    {"}", {254, 253, 239, 252, 3}},
    {"| |[ ]|", {239, 239, 239, 239, 2}},
};

// Kept out of the table because it is matched by the first character, not by the whole text.
const KwEBracketPieces integralPieces = {245, 244, 244, 243, 2};
constexpr int IntegralCode = 242;

// Symbol code and the Unicode character drawing the same glyph.
struct UnicodeRow
{
    int code;
    int unicode;
};

const UnicodeRow unicodeRows[] = {
    {230, 0x239B}, {231, 0x239C}, {232, 0x239D}, // ( top, extension, bottom
    {233, 0x23A1}, {234, 0x23A2}, {235, 0x23A3}, // [
    {236, 0x23A7}, {237, 0x23A8}, {238, 0x23A9}, // { top, middle, bottom
    {239, 0x23AA},                               // brace extension and bars
    {242, 0x222B},                               // integral sign
    {243, 0x2320}, {244, 0x23AE}, {245, 0x2321}, // integral top, extension, bottom
    {246, 0x239E}, {247, 0x239F}, {248, 0x23A0}, // )
    {249, 0x23A4}, {250, 0x23A5}, {251, 0x23A6}, // ]
    {252, 0x23AB}, {253, 0x23AC}, {254, 0x23AD}, // }
};

struct FaceInfo
{
    bool symbolEncoded = false;
    bool hasUnicodePieces = false;
};

// Keyed by the requested family and weight; asking the font files once per face keeps
// measuring cheap.
FaceInfo faceInfo(const QFont &font)
{
    static QHash<QString, FaceInfo> cache;
    // Size is left out of the key, since a character map is the same at every size.
    const QString key = font.family() + QLatin1Char('/') + QString::number(font.weight());
    auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return *it;
    FaceInfo info;
    QFont probe = font;
    probe.setPointSize(12);
    const QRawFont raw = QRawFont::fromFont(probe);
    if (raw.isValid()) {
        const QByteArray cmap = raw.fontTable("cmap");
        // The table starts with a version and a record count of two bytes each, followed by
        // records of eight bytes. The loop also checks the length, so a truncated table ends it
        // early: the second record is read only if 20 bytes are there.
        if (cmap.size() >= 4) {
            const uchar *data = reinterpret_cast<const uchar *>(cmap.constData());
            const int tables = qFromBigEndian<quint16>(data + 2);
            for (int i = 0; i < tables && 4 + 8 * i + 8 <= cmap.size(); ++i) {
                const int platform = qFromBigEndian<quint16>(data + 4 + 8 * i);
                const int encoding = qFromBigEndian<quint16>(data + 6 + 8 * i);
                if (platform == 3 && encoding == 0)
                    info.symbolEncoded = true;
            }
        }
        // One bracket piece and the integral extension stand for the whole set; the other pieces
        // are not checked.
        info.hasUnicodePieces = raw.supportsCharacter(uint(0x239B))
            && raw.supportsCharacter(uint(0x23AE));
    }
    // A face without a valid raw font is stored too, with both flags false, and is not probed
    // again.
    cache.insert(key, info);
    return info;
}

}

namespace KwEBrackets {

bool pieces(const QString &text, KwEBracketPieces &out)
{
    if (text.isEmpty())
        return false;
    if (text.at(0).unicode() == IntegralCode) {
        out = integralPieces;
        return true;
    }
    for (const PieceRow &row : pieceRows) {
        const QStringList texts = QString::fromLatin1(row.texts).split(QLatin1Char(' '));
        if (texts.contains(text)) {
            out = row.pieces;
            return true;
        }
    }
    // Here out keeps whatever the caller had in it.
    return false;
}

bool isIntegral(const QString &text)
{
    return !text.isEmpty() && text.at(0).unicode() == IntegralCode;
}

bool isSymbolEncoded(const QFont &font)
{
    return faceInfo(font).symbolEncoded;
}

int unicodeForSymbolCode(int code)
{
    for (const UnicodeRow &row : unicodeRows) {
        if (row.code == code)
            return row.unicode;
    }
    return 0;
}

QString glyphText(const QFont &font, int code)
{
    // Code 232 stays 232 in a symbol-encoded face and becomes U+239D in another; a code outside
    // the map is used as it is.
    const int unicode = isSymbolEncoded(font) ? 0 : unicodeForSymbolCode(code);
    return QString(QChar(unicode ? unicode : code));
}

QString glyphText(const QFont &font, const QString &text)
{
    if (isSymbolEncoded(font))
        return text;
    QString out = text;
    for (QChar &c : out) {
        const int unicode = unicodeForSymbolCode(c.unicode());
        if (unicode)
            c = QChar(unicode);
    }
    return out;
}

QFont symbolFont(const QFont &font)
{
    QFont f = font;
    f.setFamily(QStringLiteral("Symbol"));
    f.setBold(true);
    return f;
}

QFont pieceFont(const QFont &symbolFace)
{
    const FaceInfo info = faceInfo(symbolFace);
    if (info.symbolEncoded || info.hasUnicodePieces)
        return symbolFace;
    // Only the family is remembered, so size and style come from the font passed in each time.
    static QHash<QString, QString> chosen;
    const QString key = symbolFace.family() + QLatin1Char('/') + QString::number(symbolFace.weight());
    auto it = chosen.constFind(key);
    if (it == chosen.constEnd()) {
        // The resolved family name is kept, so that measuring does not swap it for
        // "Cambria" the way it does for a requested "Cambria Math".
        static const char *const fallbacks[] = {"Cambria Math", "DejaVu Sans"};
        // Stays the result when no fallback has the pieces, and is remembered like any other
        // choice.
        QString family = symbolFace.family();
        for (const char *candidate : fallbacks) {
            QFont f = symbolFace;
            f.setFamily(QString::fromLatin1(candidate));
            f.setFamily(QFontInfo(f).family());
            if (faceInfo(f).hasUnicodePieces) {
                family = f.family();
                break;
            }
        }
        it = chosen.insert(key, family);
    }
    QFont f = symbolFace;
    f.setFamily(*it);
    return f;
}

}
