#pragma once

#include "figures/framework/kweditdata.h"

// The base of a style record whose own values all stand in its keyed field table
// (Self::fieldTable()) and whose older stream forms are read by one
// Self::readLegacy(stream, fileVersion, generation). The members are defined in
// kwtablededitdata_impl.h, instantiated once beside each record.
template<class Self>
class KwTabledEditData : public KwEditData
{
public:
    // Pen, brush, thickness text and every field of the table (not the lock).
    void assign(const Self &other);

    void exchangeValues(KwRecord &record, int mode) override;
    bool readVersion4(QDataStream &stream, const KwFileVersion &fileVersion) override;
    bool readVersion3(QDataStream &stream, const KwFileVersion &fileVersion) override;

private:
    Self &self() { return static_cast<Self &>(*this); }
};
