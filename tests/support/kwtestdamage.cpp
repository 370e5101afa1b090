/*
 * Makes the damaged copies in four groups: cuts, flipped bits, zeroed runs and overwritten counts.
 * Each copy starts from the intact file and is named after its damage, so a failing test can tell
 * which one it was. The random groups draw from one generator, so the same file, seed and tags
 * give the same copies, and an added draw changes those after it.
 */
#include "kwtestdamage.h"

#include <QtCore/QRandomGenerator>

namespace KwTest {

namespace {

// Writes the highest byte first and stops at the end of the array, so the copy keeps its length.
void putCount(QByteArray &bytes, int at, quint32 value)
{
    for (int i = 0; i < 4 && at + i < bytes.size(); ++i)
        bytes[at + i] = char((value >> (24 - 8 * i)) & 0xFF);
}

} // namespace

QVector<Damage> damagedCopies(const QByteArray &file, quint32 seed, const QList<QByteArray> &countTags)
{
    QVector<Damage> copies;
    // Runs from an empty copy at 0% to 99%, so the whole file is never among the cuts.
    for (int percent = 0; percent < 100; ++percent)
        copies.append({QStringLiteral("cut at %1%").arg(percent), file.left(file.size() * percent / 100)});
    QRandomGenerator random(seed);
    for (int i = 0; i < 100; ++i) {
        QByteArray bytes = file;
        // The position indexes the copy directly, so the file must hold at least one byte.
        const int at = random.bounded(bytes.size());
        const int bit = random.bounded(8);
        bytes[at] = char(bytes.at(at) ^ (1 << bit));
        copies.append({QStringLiteral("bit %1 of byte %2").arg(bit).arg(at), bytes});
    }
    for (int i = 0; i < 50; ++i) {
        QByteArray bytes = file;
        const int at = random.bounded(bytes.size());
        const int length = 1 + random.bounded(64);
        // A run is clipped at the end of the file, though the name gives its full drawn length.
        for (int j = at; j < qMin(bytes.size(), at + length); ++j)
            bytes[j] = 0;
        copies.append({QStringLiteral("%1 bytes zeroed at %2").arg(length).arg(at), bytes});
    }
    // A QString tag is its byte count and UTF-16; a count follows it (and a version byte).
    QVector<int> countPlaces;
    for (const QByteArray &tag : countTags) {
        QByteArray utf16;
        for (char c : tag)
            utf16 += QByteArray(1, '\0') + c;
        // Searching on from at + 1 finds every occurrence, also inside longer tags: "Collection"
        // matches the end of "KwDrawCollection".
        for (int at = file.indexOf(utf16); at >= 0; at = file.indexOf(utf16, at + 1)) {
            countPlaces.append(at + utf16.size());
            countPlaces.append(at + utf16.size() + 1);
        }
    }
    // Read as signed 32-bit numbers, these include the largest value, -1 and the smallest value.
    const quint32 huge[] = {0x7FFFFFFFu, 0xFFFFFFFFu, 0x40000000u, 0x00FFFFFFu, 0x80000000u};
    for (int i = 0; i < 50; ++i) {
        QByteArray bytes = file;
        // Odd rounds, and all rounds when no tag was found, draw from the whole file. The bound
        // leaves room for four bytes, and qMax keeps it positive for tiny files.
        const int at = (i % 2 == 0 && !countPlaces.isEmpty())
            ? countPlaces.at(random.bounded(countPlaces.size()))
            : random.bounded(qMax(1, bytes.size() - 4));
        const quint32 value = huge[random.bounded(5)];
        putCount(bytes, at, value);
        copies.append({QStringLiteral("count %1 at %2").arg(value).arg(at), bytes});
    }
    return copies;
}

} // namespace KwTest
