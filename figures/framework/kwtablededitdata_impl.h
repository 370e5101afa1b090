/*
 * Gives a table-driven style record its copying, its keyed exchange and its reading of old
 * streams. Base values go through KwEditData's own members, and the record's own values go through
 * its field table.
 */
#pragma once

#include "figures/framework/kwtablededitdata.h"

#include "foundation/record/kwfieldtable.h"

template<class Self>
void KwTabledEditData<Self>::assign(const Self &other)
{
    if (&other == this)
        return;
    setPen(other.pen());
    setBrush(other.brush());
    setLineThickness(other.lineThickness());
    KwFields::copy(Self::fieldTable(), self(), other);
}

template<class Self>
void KwTabledEditData<Self>::exchangeValues(KwRecord &record, int mode)
{
    KwEditData::exchangeValues(record, mode);
    KwFields::exchange(Self::fieldTable(), self(), record, mode);
}

template<class Self>
bool KwTabledEditData<Self>::readVersion4(QDataStream &stream, const KwFileVersion &fileVersion)
{
    /* The last argument tells the record's single readLegacy which old form to expect. */
    return self().readLegacy(stream, fileVersion, 4);
}

template<class Self>
bool KwTabledEditData<Self>::readVersion3(QDataStream &stream, const KwFileVersion &fileVersion)
{
    return self().readLegacy(stream, fileVersion, 3);
}
