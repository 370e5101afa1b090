#pragma once

#include "foundation/record/kwfilebase.h"
#include "foundation/util/kwobjectvector.h"

#include <QtCore/QString>
#include <QtCore/QVector>

class GADFactory;
class KwConstantSet;
class KwFigure;
class KwFileVersion;
class QDataStream;

// A page's (or a selection's, a group's, the clipboard's) list of figures in paint
// order. It refers to the figures; the registry owns them. Readers make figures through
// the list's registry, the global one unless set.
class KwFigureVector : public KwObjectVector<KwFigure>, public KwFileBase
{
public:
    KwFigureVector();
    KwFigureVector(const KwFigureVector &other) = default;
    KwFigureVector &operator=(const KwFigureVector &other) = default;

    GADFactory *factory() const;
    void setFactory(GADFactory *factory) { m_Factory = factory; }

    // Deep copies of other's figures (and of its store), made through the registry.
    void assign(const KwFigureVector &other);
    void setConstants(KwConstantSet *constants);
    // Erases the first entry that is figure; unlike remove() it keeps no copy in the
    // store of removed figures.
    void removeFigure(KwFigure *figure)
    {
        const int index = indexOf(figure);
        if (index >= 0)
            erase(index);
    }

    // Tag "KwFigureVector", version 1, count, then type and record per figure, then
    // "/KwFigureVector/".
    bool write(QDataStream &stream);
    // One reader per file generation; each refuses another one. A count that the bytes
    // left cannot hold, a type the registry cannot make (a record carries no length, so
    // it cannot be skipped) or a record that cannot be read fails the read and leaves
    // the list as it was.
    bool read(QDataStream &stream, const KwFileVersion &fileVersion);
    bool readVersion4(QDataStream &stream, const KwFileVersion &fileVersion);
    bool readVersion3(QDataStream &stream, const KwFileVersion &fileVersion);

    // "listSize", "types" ("13,8,1"), then every figure under "~0", "~1" ... Reading
    // loads nothing, and leaves the list as it was, when the two counts disagree, a type
    // cannot be made, or a figure's entry is missing or not a whole record: a list read
    // in part would lose figures without a word, and a later save would make that final.
    void exchangeValues(KwRecord &record, int mode) override;
    // Whether the last keyed read took every figure it was told of.
    bool lastReadWhole() const { return m_lastReadWhole; }
    // For holders that read the list's figures themselves (groups).
    void setLastReadWhole(bool whole) { m_lastReadWhole = whole; }

    // Logs "Figure Report" and one line per figure; returns an empty text.
    QString report() const;

    // "types": the figures' type numbers as the last keyed write or read held them.
    const QVector<int> &types() const { return m_Types; }

private:
    QVector<int> m_Types;
    GADFactory *m_Factory = nullptr;
    bool m_lastReadWhole = true;
};
