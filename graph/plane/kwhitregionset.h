#pragma once

#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QRectF>

#include <array>
#include <vector>

// One clickable data mark of a statistics graph. A sector keeps its centre in the
// rectangle's left and top and its two limiting angles in width and height: degrees
// clockwise on the screen from the positive x direction, in (-270, 90], either order.
struct KwSRegionRec
{
    QRectF rect;
    int group = 0; // the two identifying numbers of the graph that recorded it
    int item = 0;
    int shape = -1; // -1 rectangle; above 0 a sector of that radius in pixels; else never hit
    // The value the mark's length is measured from: the top of the stack below a stacked
    // bar, else 0. A drag on the mark writes the pointer's value less this.
    double base = 0.0;
};

// Where the clickable things of a plane or statistics graph were laid out and drawn:
// fixed rectangles for the parts of the plane and a list of data-mark records.
class KwHitRegionSet
{
public:
    // Indexes of the fixed rectangles that the plane itself writes; the axes write 5 to 14.
    enum FixedRegion {
        OriginMark = 2,
        PlottedArea = 15,
        FixedRegionCount = 17
    };

    KwHitRegionSet();

    QRect fixedRect(int index) const;
    void setFixedRect(int index, const QRect &rect);

    const std::vector<KwSRegionRec> &regionRecs() const { return m_records; }
    void addRegionRec(const KwSRegionRec &record);
    // The records appended in their order (a graph's marks kept from its last layout).
    void addRegionRecs(const std::vector<KwSRegionRec> &records);
    void clearRegionRecs();

    // Index of the first fixed rectangle holding p (edges included); FixedRegionCount
    // when none does.
    int fixedRegionAt(const QPoint &p) const;
    // The first record hit by p replaces the contents of out; out stays as it was and
    // the result is false when none is hit.
    bool findRegionRec(const QPoint &p, std::vector<KwSRegionRec> &out) const;
    // Appends every record lying wholly inside the selection; out is emptied only when
    // the first such record is found.
    void selectRegionRecs(const QRect &selection, std::vector<KwSRegionRec> &out) const;
    // As selectRegionRecs, but a sector is taken by the extent of the slice it stands
    // for (its centre and arc), not by the numbers it keeps in its rectangle.
    void selectMarksInside(const QRect &selection, std::vector<KwSRegionRec> &out) const;
    // A copy of the record; an index outside the list answers "none": group and item -1
    // and shape 0, which is never hit.
    KwSRegionRec regionRecAt(int index) const;
    // r becomes the normalised union of itself and every fixed rectangle.
    void uniteFixedRects(QRect &r) const;

    static bool sectorContains(const QPoint &p, const KwSRegionRec &record);
    // The smallest rectangle holding the slice of a sector record.
    static QRectF sectorBounds(const KwSRegionRec &record);

private:
    std::array<QRect, FixedRegionCount> m_fixed;
    std::vector<KwSRegionRec> m_records;
};
