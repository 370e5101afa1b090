#pragma once

#include "figures/gad/gaddependency.h"

#include "foundation/geometry/kwvector.h"
#include "foundation/record/kwfilebase.h"

#include <QtGui/QColor>

class KwFileVersion;
class QDataStream;

// One control point of a figure: its position in page units in the figure's own frame,
// the cached position mapped through the array's group rectangle, and what the point is
// attached to. Every write access to the position marks the cache stale.
class KwControlPoint : public KwFileBase
{
public:
    KwControlPoint();
    KwControlPoint(const KwControlPoint &other);
    KwControlPoint &operator=(const KwControlPoint &other);

    const KwVector &position() const { return m_ControlPoint; }
    // Writable position; marks the mapped position stale.
    KwVector &positionRef()
    {
        m_Changed = true;
        return m_ControlPoint;
    }
    void setPosition(const KwVector &p)
    {
        m_ControlPoint = p;
        m_Changed = true;
    }

    const KwVector &mappedPosition() const { return m_Mapped; }
    void setMappedPosition(const KwVector &p)
    {
        m_Mapped = p;
        m_Changed = false;
    }
    bool isChanged() const { return m_Changed; }
    void setChanged(bool changed) { m_Changed = changed; }

    bool drawSelect() const { return m_DrawSelect; }
    void setDrawSelect(bool on) { m_DrawSelect = on; }
    // Copied with the point, never saved; its use is the families'.
    bool userFlag() const { return m_UserFlag; }
    void setUserFlag(bool on) { m_UserFlag = on; }

    GADDependency &dependency() { return m_Dependency; }
    const GADDependency &dependency() const { return m_Dependency; }

    // Handle colour by link level: green free, red 8 to 11, blue outside 0 to 16, else
    // orange (255, 200, 0).
    QColor markerColor() const;

    // Keys "m_ControlPoint", "m_DrawSelect", "m_Dependency" (the comma form).
    void exchangeValues(KwRecord &record, int mode) override;

    // Position, draw select, free flag, and for an attached point its dependency.
    bool write(QDataStream &stream) const;
    // One reader per file generation; each refuses another one. The current reader puts
    // a coordinate outside 0..30000 (or not a number) at 0; the older ones keep it.
    bool read(QDataStream &stream, const KwFileVersion &fileVersion);
    bool readVersion4(QDataStream &stream, const KwFileVersion &fileVersion);
    bool readVersion3(QDataStream &stream, const KwFileVersion &fileVersion);
    bool readAnyGeneration(QDataStream &stream, const KwFileVersion &fileVersion);

    // The fewest bytes any generation stores for one point.
    static constexpr int minimumStreamSize = 18;

private:
    bool readLegacy(QDataStream &stream, const KwFileVersion &fileVersion);

    KwVector m_ControlPoint;
    KwVector m_Mapped;
    bool m_Changed = false;
    bool m_DrawSelect = true;
    bool m_UserFlag = true;
    GADDependency m_Dependency;
};
