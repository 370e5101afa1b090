#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

// QSettings turns a value written "@Variant(...)" in an INI file into its object with
// Qt's own data-stream readers, for a whole section as soon as one of its keys is read
// and for every section when the file is written. Those readers trust the counts they
// find (a pen's dashes, a gradient's stops, a list's items) and reserve storage for them
// first, so one damaged value anywhere in the file brings the program down. An INI text
// from outside (the settings file, the copy the options service sends) is therefore
// checked before QSettings sees it: each entry is read as Qt reads it, and an entry that
// holds a "@Variant" value of a type the programs do not store, or a damaged one, is
// taken out of the text, so that its readers keep their defaults.
namespace KwSettingsCheck {

// One "key=value" entry of an INI text as Qt's INI reader cuts it: the section and key
// as they stand in the text (trimmed), the value's strings after Qt's unescaping (several
// for a list), and the entry's bytes [start, end) including its line end.
struct Entry
{
    QByteArray section;
    QByteArray key;
    QStringList strings;
    int start = 0;
    int end = 0;
};
QList<Entry> entries(const QByteArray &ini);

// Whether the string of a value (as Qt unescaped it) is a "@Variant(...)" value that Qt
// would decode, and if so whether its bytes hold a sound value of a type the programs
// store: a number, text, date, time, point, size or rectangle, or a colour, pen, brush
// or font that passes the checked readers (and a font of a size the font dialogs give).
bool isVariantValue(const QString &string);
bool isSoundVariantValue(const QString &string);

// ini without its entries that hold a refused "@Variant" value; each one refused is
// logged with place (what the text is: the settings file's path, the options service)
// and its section and key. Texts without such entries come back unchanged.
QByteArray withoutDamagedValues(const QByteArray &ini, const QString &place,
                                QStringList *refusedKeys = nullptr);

// The settings file at path checked so, and written again (in place, whole or not at
// all) when an entry was taken out. False when it held refused entries and could not be
// written; a missing file is sound.
bool refuseDamagedValuesInFile(const QString &path, QStringList *refusedKeys = nullptr);

} // namespace KwSettingsCheck
