#pragma once

#include "figures/framework/kweditdata.h"

// The style record of the circle figures: the centre mark and its size, with the
// "Circle" settings defaults.
class KwEditDataCircle : public KwEditData
{
public:
    // Written by write; version 1 had no size and the styles 4 and 6 the other way
    // round, version 2 stored the size at a third of today's scale.
    static constexpr qint16 recordVersion = 3;

    KwEditDataCircle();

    // Pen, brush, thickness, centre mark and size; not the lock or the version.
    void assign(const KwEditDataCircle &other);

    void loadDefaults(bool creationFlag) override;
    void saveDefaults() override;
    bool write(QDataStream &stream) const override;
    bool readCurrent(QDataStream &stream, const KwFileVersion &fileVersion) override;
    bool readVersion4(QDataStream &stream, const KwFileVersion &fileVersion) override;
    bool readVersion3(QDataStream &stream, const KwFileVersion &fileVersion) override;
    // Base part, then "m_CentreMark", "m_Size".
    void exchangeValues(KwRecord &record, int mode) override;

    // The version the record was read with (recordVersion for a new one).
    qint16 version() const { return Version; }
    // "m_CentreMark": a KwPointMark1 style; 0 draws no mark.
    int centreMark() const { return m_CentreMark; }
    void setCentreMark(int mark) { m_CentreMark = mark; }
    // "m_Size": the KwPointMark1 size at scale 1.
    int size() const { return m_Size; }
    void setSize(int size) { m_Size = size; }

private:
    qint16 Version = recordVersion;
    int m_CentreMark = 2;
    int m_Size = 100;

    bool readOlderLayout(QDataStream &stream);
};
