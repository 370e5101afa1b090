/*
 * Computes a following label by cutting the text into prefix, core and suffix, advancing the core
 * and joining the three again. The two splitters shorten the string they are given, so what
 * remains after both is the core. The core is advanced as one Greek code if it matches a table,
 * otherwise character by character from the right.
 */
#include "figures/dialogs/kwnextlabel.h"

namespace {

// Greek letter codes in the order of the alphabet: capitals, then small letters.
const char *const greekCapitals[24] = {"A",  "B", "GA", "DE", "E",  "Z",  "H", "TH",
                                       "I",  "K", "LA", "M",  "N",  "XI", "O", "PI",
                                       "P",  "SI", "T", "Y",  "PH", "X",  "PS", "OM"};
// Has to stay as long as the capitals, since one index walks both tables.
const char *const greekSmall[24] = {"al", "be", "ga", "de", "ep", "ze", "et", "th",
                                    "io", "ka", "la", "mu", "nu", "xi", "o",  "pi",
                                    "rh", "si", "ta", "up", "ph", "ch", "ps", "om"};

// Only the unaccented Latin letters and the digits count.
bool isLabelCharacter(QChar c)
{
    const ushort u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9');
}

} // namespace

// Text without a letter or digit goes whole into the suffix and leaves an empty core.
QString splitLabelSuffix(QString &text)
{
    int start = text.size();
    while (start > 0 && !isLabelCharacter(text.at(start - 1)))
        --start;
    const QString suffix = text.mid(start);
    text.truncate(start);
    return suffix;
}

QString splitLabelPrefix(QString &text)
{
    int end = 0;
    while (end < text.size() && !isLabelCharacter(text.at(end)))
        ++end;
    const QString prefix = text.left(end);
    text.remove(0, end);
    return prefix;
}

// Returns true on wrapping round, which is the carry to the character on the left.
bool advanceLabelChar(QChar &character)
{
    const ushort u = character.unicode();
    if (u >= 'A' && u <= 'Z') {
        character = u == 'Z' ? QChar('A') : QChar(u + 1);
        return u == 'Z';
    }
    if (u >= 'a' && u <= 'z') {
        character = u == 'z' ? QChar('a') : QChar(u + 1);
        return u == 'z';
    }
    if (u >= '0' && u <= '9') {
        character = u == '9' ? QChar('0') : QChar(u + 1);
        return u == '9';
    }
    return false;
}

void advanceLabelCore(QString &core, bool greek)
{
    if (greek) {
        // Stops at 22 because it reads entry i + 1; the last codes wrap below. With greek set Z
        // gives H, while A1 matches no code and becomes A2.
        for (int i = 0; i < 23; ++i) {
            if (core == QLatin1String(greekCapitals[i])) {
                core = QLatin1String(greekCapitals[i + 1]);
                return;
            }
            if (core == QLatin1String(greekSmall[i])) {
                core = QLatin1String(greekSmall[i + 1]);
                return;
            }
        }
        if (core == QLatin1String(greekCapitals[23])) {
            core = QLatin1String(greekCapitals[0]);
            return;
        }
        if (core == QLatin1String(greekSmall[23])) {
            core = QLatin1String(greekSmall[0]);
            return;
        }
    }
    // The length is fixed: ZZ gives AA and 99 gives 00. An inner sign ends the carry, so A-9 gives
    // A-0.
    for (int i = core.size() - 1; i >= 0; --i) {
        QChar c = core.at(i);
        const bool carry = advanceLabelChar(c);
        core[i] = c;
        if (!carry)
            return;
    }
}

QString nextLabel(QString label, bool greek)
{
    const QString suffix = splitLabelSuffix(label);
    const QString prefix = splitLabelPrefix(label);
    advanceLabelCore(label, greek);
    return prefix + label + suffix;
}
