#pragma once

#include "figures/polygons/kweditdatapolygon.h"

// The style record of the regular polygons: the number of sides and one edge style per
// side. Defaults in settings group "RegPoly" ("Sides", 5); the properties dialog writes
// "Sides" when asked, so saving defaults does nothing here.
class KwEditDataRegPoly : public KwEditDataPolygon
{
public:
    static constexpr int minimumSides = 3;
    static constexpr int maximumSides = 1000;
    // The older files always hold this many edge styles.
    static constexpr int legacySides = 30;

    KwEditDataRegPoly();

    // Every read of the count goes through here: a stored or typed count outside 3 to
    // 1000 would degenerate the shape or divide by zero.
    int sides() const { return clampedSides(m_Sides); }
    // "m_Sides" as given, clamped only when read.
    void setSides(int sides) { m_Sides = sides; }
    static int clampedSides(int sides);

    void assign(const KwEditDataRegPoly &other);
    KwEditData &copy(const KwEditData &other) override;
    void loadDefaults(bool creationFlag) override;

    // "m_Sides", "listSize", "~0" ...
    void exchangeValues(KwRecord &record, int mode) override;
    bool write(QDataStream &stream) const override;
    bool readCurrent(QDataStream &stream, const KwFileVersion &fileVersion) override;
    bool readVersion4(QDataStream &stream, const KwFileVersion &fileVersion) override;
    bool readVersion3(QDataStream &stream, const KwFileVersion &fileVersion) override;

private:
    int m_Sides = 5;

    bool readLegacy(QDataStream &stream, const KwFileVersion &fileVersion, bool reversedOrder);
};
