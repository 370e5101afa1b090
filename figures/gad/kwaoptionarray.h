#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVector>

// One attraction kind: the name shown when its point wins, the weight of its points in
// the attraction score, and the largest drawing complexity at which it is offered.
struct KwAttractionKind
{
    QString name;
    int code = 0;
    int level = 20;
};

// The table of attraction kinds, indexed by kind number. One instance for the program,
// empty until the first drawing page fills it; filling again rewrites the same values.
class KwAOptionArray : public QObject
{
    Q_OBJECT
public:
    static constexpr int kindCount = 40;
    // Level of the kinds offered at any complexity.
    static constexpr int unlimitedLevel = 1000000;

    // Kind numbers the geometry layer produces itself.
    enum Kind {
        GridPoint = 1,
        EndOfLine = 2,
        MidPoint = 3,
        Quarter = 4,
        Third = 5,
        ParallelToLine = 6,
        PerpendicularToLine = 7,
        PointOnFigure = 8,
        Intersection = 9,
        AngleBisector = 10,
        Centre = 15,
        Tangent = 16,
        LineThroughCentre = 17,
        TangentToBothCircles = 18,
        Point = 23,
        AngleMark = 31,
        // Has no table entry: its producers carry their own name and weight.
        EqualLength = 34
    };

    static KwAOptionArray &instance();

    void fill();
    int size() const { return m_kinds.size(); }
    // Kinds outside the table (or before fill) read as an unset entry.
    const KwAttractionKind &entry(int kind) const;
    // unlimitedLevel in attraction mode 3 or more, otherwise the entry's level.
    int attractionLevel(const KwAttractionKind &entry) const;
    int attractionLevel(int kind) const { return attractionLevel(entry(kind)); }
    // A kind is offered while its attraction level is at least the drawing complexity.
    bool isOffered(int kind, int complexity) const { return attractionLevel(kind) >= complexity; }

private:
    QVector<KwAttractionKind> m_kinds;
};
