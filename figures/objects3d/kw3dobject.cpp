/*
 * Turns the text of a solid's description into vectors of points, polygons, circles, cones,
 * frustums and groups of lines, points and circles, and keeps a pen and brush for each drawable
 * element. build() checks the description, expands it and runs the build steps in dependency
 * order, as later steps look up points and circles by number. Elements share one running numbering
 * across the kinds, which the format list and the selection both use. The selection methods read
 * and change the format of one element, where style 1 marks a user's format. Records and streams
 * carry just the description and the formats, so the geometry has to come from build().
 */
#include "figures/objects3d/kw3dobject.h"

#include "graph/space/kw3delement.h"

#include "foundation/number/kwnumberconversion.h"
#include "foundation/record/kwrecord.h"

#include <QtCore/QDataStream>
#include <QtCore/QIODevice>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Angles are divided by this to get radians: 90 / 57.29577951 is about 1.5708.
constexpr double solidDegreesPerRadian = 57.29577951;

} // namespace

Kw3DObject::Kw3DObject()
{
    setClassName(QStringLiteral("Kw3DObject"));
}

// Leaves the member copying to operator=, so a new member has to be added there only.
Kw3DObject::Kw3DObject(const Kw3DObject &other) : KwFileBase(other)
{
    *this = other;
}

Kw3DObject &Kw3DObject::operator=(const Kw3DObject &o)
{
    // Without this test a self-assignment would empty the object's own pick and back lists further
    // down.
    if (&o == this)
        return *this;
    KwFileBase::operator=(o);
    m_selectedElement = o.m_selectedElement;
    m_maxX = o.m_maxX, m_maxY = o.m_maxY, m_maxZ = o.m_maxZ;
    m_minX = o.m_minX, m_minY = o.m_minY, m_minZ = o.m_minZ;
    m_axisFactor = o.m_axisFactor;
    m_buildProblem = o.m_buildProblem;
    m_sourceObjectDescription = o.m_sourceObjectDescription;
    m_elementFormats = o.m_elementFormats;
    m_drawStyle = o.m_drawStyle;
    m_points = o.m_points;
    m_colors = o.m_colors;
    m_polygons = o.m_polygons;
    m_circles = o.m_circles;
    m_circleGroups = o.m_circleGroups;
    m_cones = o.m_cones;
    m_frustums = o.m_frustums;
    m_pointGroups = o.m_pointGroups;
    m_lineGroups = o.m_lineGroups;
    // The element lists belong to the frame of one space: a copy refers to none.
    m_pickList = Kw3DElementList();
    m_backList = Kw3DElementList();
    return *this;
}

// Cuts "(0,1,2)(3, 4,5)" into the groups [0,1,2] and [3,4,5]. A new group starts only where a
// closing bracket meets an opening one of the same kind. Empty groups vanish, but an empty part
// inside a group is kept, so "(1,,2)" still counts three parts.
QVector<QStringList> Kw3DObject::splitGroups(const QString &text)
{
    static const QChar separator(0x1F);
    QString t = text;
    // Spaces go first, so that ") (" is recognised as a group border too.
    t.remove(QLatin1Char(' '));
    t.replace(QLatin1String(")("), QString(separator));
    t.replace(QLatin1String("}{"), QString(separator));
    t.replace(QLatin1String("]["), QString(separator));
    for (const char c : {'(', ')', '{', '}', '[', ']'})
        t.remove(QLatin1Char(c));
    QVector<QStringList> groups;
    const QStringList pieces = t.split(separator, Qt::SkipEmptyParts);
    for (const QString &piece : pieces)
        groups.append(piece.split(QLatin1Char(','), Qt::KeepEmptyParts));
    return groups;
}

// Cuts the fraction off, so "2.9" gives 2. A number that is not finite or does not fit an int
// gives -1; the check comes before the cast because converting such a double to int is undefined.
// Callers must still test the result against their own list.
int Kw3DObject::indexPart(const QString &part)
{
    const double v = std::trunc(textToNumber(part, true));
    if (!std::isfinite(v) || v > double(INT_MAX) || v < double(INT_MIN))
        return -1;
    return int(v);
}

// Recognises a "#n" part. True means only that the part begins with "#": the index may come out
// negative, which the callers have to handle. For a part without "#" the index is left alone, so
// the caller's previous colour stays in force.
bool Kw3DObject::colourPart(const QString &part, int *index)
{
    if (!part.startsWith(QLatin1Char('#')))
        return false;
    *index = indexPart(part.mid(1));
    return true;
}

// Takes the description by value, since the expansion below changes it and the caller's object
// must stay as it was. False means refused, with the reason in m_buildProblem.
bool Kw3DObject::build(Kw3DObjectDescription description)
{
    m_buildProblem = description.problem();
    if (!m_buildProblem.isEmpty()) {
        // The description is kept, so that saving writes back what was read; the solid
        // is empty and draws nothing.
        qWarning("Kw3DObject::build: solid \"%s\" refused: %s", qPrintable(description.guid().left(80)),
                 qPrintable(m_buildProblem));
        m_axisFactor = 0.0;
        // Maxima below the minima are the same state that buildPoints() leaves when there are no
        // points.
        m_maxX = m_maxY = m_maxZ = -1e10;
        m_minX = m_minY = m_minZ = 1e10;
        m_points.clear();
        m_colors.clear();
        m_polygons.clear();
        m_circles.clear();
        m_circleGroups.clear();
        m_cones.clear();
        m_frustums.clear();
        m_pointGroups.clear();
        m_lineGroups.clear();
        m_sourceObjectDescription = description;
        m_elementFormats.clear();
        m_selectedElement = -1;
        return false;
    }
    // Has to come before the build steps, which read the expanded lists; the expanded form is also
    // what is stored as the source description.
    description.expandBuiltInShapes();
    m_axisFactor = description.axisFactor();
    // The order matters. Points come first because polygons, circles, cones, lines and point marks
    // look them up; circles come before cones, frustums and circle groups; cubes come after
    // buildPolygons(), which clears the list they are appended to.
    buildPoints(description);
    buildPolygons(description);
    buildCircles(description);
    buildColours(description);
    buildCones(description);
    buildFrustums(description);
    buildCircleGroups(description);
    buildLineGroups(description);
    buildPointGroups(description);
    buildCubes(description);
    m_sourceObjectDescription = description;
    // Resizing keeps the formats already present by position, so formats read before the build
    // survive it, while added elements start with default ones. It needs the final element count
    // and so follows all the build steps.
    m_elementFormats.resize(elementCount());
    m_selectedElement = -1;
    return true;
}

// Parses, rotates and then centres the points. The extents are taken after the rotation but before
// the centring: x values from 0 to 4 leave m_minX = 0 and m_maxX = 4, while the stored points run
// from -2 to 2.
void Kw3DObject::buildPoints(const Kw3DObjectDescription &d)
{
    m_maxX = m_maxY = m_maxZ = -1e10;
    m_minX = m_minY = m_minZ = 1e10;
    m_points.clear();
    const QStringList angles = d.rotatePoints().split(QLatin1Char(','));
    // Rotation needs exactly three angles, in degrees; with another number of parts, as with an
    // empty text, the points stay unrotated.
    const bool rotate = angles.size() == 3;
    double ax = 0, ay = 0, az = 0;
    if (rotate) {
        ax = textToNumber(angles.at(0), true) / solidDegreesPerRadian;
        ay = textToNumber(angles.at(1), true) / solidDegreesPerRadian;
        az = textToNumber(angles.at(2), true) / solidDegreesPerRadian;
    }
    for (const QStringList &g : splitGroups(d.points())) {
        // A group without three parts takes no number: in "(0,0,0)(1,1)(2,2,2)" the last group
        // becomes point 1.
        if (g.size() != 3)
            continue;
        KwVector3D v(textToNumber(g.at(0), true), textToNumber(g.at(1), true),
                     textToNumber(g.at(2), true));
        if (rotate) {
            v.rotateX(ax);
            v.rotateY(ay);
            v.rotateZ(az);
        }
        m_maxX = std::max(m_maxX, v.x), m_maxY = std::max(m_maxY, v.y), m_maxZ = std::max(m_maxZ, v.z);
        m_minX = std::min(m_minX, v.x), m_minY = std::min(m_minY, v.y), m_minZ = std::min(m_minZ, v.z);
        m_points.append(v);
    }
    // With no points the start values cancel out to a centre of 0.
    const KwVector3D centre((m_maxX + m_minX) / 2, (m_maxY + m_minY) / 2, (m_maxZ + m_minZ) / 2);
    for (KwVector3D &v : m_points)
        v = v - centre;
}

// Corners are copied from m_points, so the points must already be centred. Unusable indices are
// dropped, yet every group makes a polygon, even one with no corners left. The colour carries on
// to later groups: in "(0,1,2,#3)(3,4,5)" both polygons get colour 3.
void Kw3DObject::buildPolygons(const Kw3DObjectDescription &d)
{
    m_polygons.clear();
    int colour = 0;
    for (const QStringList &g : splitGroups(d.drawPolygons())) {
        Polygon polygon;
        for (const QString &part : g) {
            if (colourPart(part, &colour))
                continue;
            const int i = indexPart(part);
            if (i >= 0 && i < m_points.size())
                polygon.corners.append(m_points.at(i));
        }
        if (colour < 0)
            colour = 0;
        polygon.colourIndex = colour;
        m_polygons.append(polygon);
    }
}

// Each group names three points: the centre, p1 and p2. Whatever a group does not supply is taken
// over from the circle before it, so "(0,1,2)(3)" gives two equal circles. One circle is appended
// per group, which keeps the circle numbers in step with the text.
void Kw3DObject::buildCircles(const Kw3DObjectDescription &d)
{
    m_circles.clear();
    Circle last;
    for (const QStringList &g : splitGroups(d.circles())) {
        if (g.size() == 3) {
            KwVector3D *targets[3] = {&last.centre, &last.p1, &last.p2};
            for (int k = 0; k < 3; ++k) {
                const int i = indexPart(g.at(k));
                if (i >= 0 && i < m_points.size())
                    *targets[k] = m_points.at(i);
            }
        }
        m_circles.append(last);
    }
}

// Three parts are red, green and blue, a single part is a colour name or "#rrggbb", and other
// sizes become gray. Each group yields one entry, so an odd group does not shift the colour
// numbers after it.
void Kw3DObject::buildColours(const Kw3DObjectDescription &d)
{
    m_colors.clear();
    for (const QStringList &g : splitGroups(d.colors())) {
        if (g.size() == 3)
            m_colors.append(QColor(int(textToNumber(g.at(0), true)), int(textToNumber(g.at(1), true)),
                                 int(textToNumber(g.at(2), true)), 255));
        else if (g.size() == 1)
            m_colors.append(QColor(g.at(0)));
        else
            m_colors.append(QColor(QStringLiteral("gray")));
    }
}

// A group is a circle number, a point number for the tip and an optional "#n" colour. Circle and
// point are copied into the cone, so both lists must be final.
void Kw3DObject::buildCones(const Kw3DObjectDescription &d)
{
    m_cones.clear();
    int colour = 0;
    for (const QStringList &g : splitGroups(d.circleToPoint())) {
        if (g.size() < 2)
            continue;
        const int c = indexPart(g.at(0));
        const int v = indexPart(g.at(1));
        // The colour is taken before the range test, so a group that is then skipped still sets
        // the colour for those after it.
        if (g.size() == 3)
            colourPart(g.at(2), &colour);
        if (c < 0 || c >= m_circles.size() || v < 0 || v >= m_points.size())
            continue;
        if (colour < 0)
            colour = 0;
        m_cones.append({m_circles.at(c), m_points.at(v), colour});
    }
}

// Works like buildCones(), but both numbers refer to circles: "(0,1,#2)" joins circle 0 to circle
// 1 in colour 2.
void Kw3DObject::buildFrustums(const Kw3DObjectDescription &d)
{
    m_frustums.clear();
    int colour = 0;
    for (const QStringList &g : splitGroups(d.circleToCircle())) {
        if (g.size() < 2)
            continue;
        const int a = indexPart(g.at(0));
        const int b = indexPart(g.at(1));
        if (g.size() == 3)
            colourPart(g.at(2), &colour);
        if (a < 0 || a >= m_circles.size() || b < 0 || b >= m_circles.size())
            continue;
        m_frustums.append({m_circles.at(a), m_circles.at(b), colour});
    }
}

// Stores numbers into m_circles rather than copies. A group with only a colour makes no element
// but still sets the colour for what follows: "(#2)(0)(1)" gives two groups, both in colour 2.
void Kw3DObject::buildCircleGroups(const Kw3DObjectDescription &d)
{
    m_circleGroups.clear();
    int colour = 0;
    for (const QStringList &g : splitGroups(d.drawCircles())) {
        IndexGroup group;
        for (const QString &part : g) {
            if (colourPart(part, &colour))
                continue;
            const int i = indexPart(part);
            if (i >= 0 && i < m_circles.size())
                group.indices.append(i);
        }
        if (colour < 0)
            colour = 0;
        group.colourIndex = colour;
        if (!group.indices.isEmpty())
            m_circleGroups.append(group);
    }
}

// Here the colour starts again at 0 for each group, unlike in the other build steps that carry it
// along.
void Kw3DObject::buildLineGroups(const Kw3DObjectDescription &d)
{
    m_lineGroups.clear();
    for (const QStringList &g : splitGroups(d.drawLines())) {
        IndexGroup group;
        int colour = 0;
        for (const QString &part : g) {
            if (colourPart(part, &colour))
                continue;
            const int i = indexPart(part);
            if (i >= 0 && i < m_points.size())
                group.indices.append(i);
        }
        group.colourIndex = std::max(colour, 0);
        // Fewer than two usable points give no line, so the group takes no element number.
        if (group.indices.size() >= 2)
            m_lineGroups.append(group);
    }
}

// The colour carries over between groups as in buildCircleGroups(), and a single usable point is
// enough for an element.
void Kw3DObject::buildPointGroups(const Kw3DObjectDescription &d)
{
    m_pointGroups.clear();
    int colour = 0;
    for (const QStringList &g : splitGroups(d.drawPoints())) {
        IndexGroup group;
        for (const QString &part : g) {
            if (colourPart(part, &colour))
                continue;
            const int i = indexPart(part);
            if (i >= 0 && i < m_points.size())
                group.indices.append(i);
        }
        if (colour < 0)
            colour = 0;
        group.colourIndex = colour;
        if (!group.indices.isEmpty())
            m_pointGroups.append(group);
    }
}

// Adds six polygons per cube directly, without m_points: cubes are neither rotated nor centred and
// do not widen the extents. A group with fewer than three parts reuses the previous centre, at
// first the origin.
void Kw3DObject::buildCubes(const Kw3DObjectDescription &d)
{
    double cx = 0, cy = 0, cz = 0;
    for (const QStringList &g : splitGroups(d.drawCubes())) {
        if (g.size() >= 3) {
            cx = textToNumber(g.at(0), true);
            cy = textToNumber(g.at(1), true);
            cz = textToNumber(g.at(2), true);
        }
        // The fourth part is the edge length and h is half of it, with an edge of 1 when it is
        // absent. "(1,0,0,4)" gives h = 2, so x runs from -1 to 3.
        const double h = g.size() >= 4 ? textToNumber(g.at(3), true) * 0.5 : 0.5;
        auto v = [&](double sx, double sy, double sz) {
            return KwVector3D(cx + sx * h, cy + sy * h, cz + sz * h);
        };
        // Opposite faces share a colour index: 0 for the two x sides, 2 for the y sides and 4 for
        // the z sides.
        m_polygons.append({{v(-1, -1, -1), v(-1, 1, -1), v(-1, 1, 1), v(-1, -1, 1)}, 0});
        m_polygons.append({{v(1, -1, -1), v(1, 1, -1), v(1, 1, 1), v(1, -1, 1)}, 0});
        m_polygons.append({{v(1, -1, -1), v(-1, -1, -1), v(-1, -1, 1), v(1, -1, 1)}, 2});
        m_polygons.append({{v(1, 1, -1), v(-1, 1, -1), v(-1, 1, 1), v(1, 1, 1)}, 2});
        m_polygons.append({{v(1, -1, -1), v(-1, -1, -1), v(-1, 1, -1), v(1, 1, -1)}, 4});
        m_polygons.append({{v(1, -1, 1), v(-1, -1, 1), v(-1, 1, 1), v(1, 1, 1)}, 4});
    }
}

// The order of this sum is the element numbering: polygons (cubes included), circle groups, cones,
// frustums, line groups, point groups. The format methods below add up the same sizes, so a new
// kind has to be fitted into both.
int Kw3DObject::elementCount() const
{
    return m_polygons.size() + m_circleGroups.size() + m_cones.size() + m_frustums.size()
            + m_lineGroups.size() + m_pointGroups.size();
}

// Only the mark is taken away; pen and brush stay stored in each format.
void Kw3DObject::clearUserFormats()
{
    for (KwPenBrush &format : m_elementFormats)
        format.setStyle(0);
}

// The list can be shorter than the element numbering, for instance after reading and before a
// build; such numbers get a default format.
KwPenBrush Kw3DObject::formatAt(int index) const
{
    return index >= 0 && index < m_elementFormats.size() ? m_elementFormats.at(index) : KwPenBrush();
}

KwPenBrush Kw3DObject::circleFormat(int i) const
{
    return formatAt(i + m_polygons.size());
}

KwPenBrush Kw3DObject::coneFormat(int i) const
{
    return formatAt(i + m_polygons.size() + m_circleGroups.size());
}

KwPenBrush Kw3DObject::frustumFormat(int i) const
{
    return formatAt(i + m_polygons.size() + m_circleGroups.size() + m_cones.size());
}

// With 6 polygons, 2 circle groups, 1 cone and 3 frustums, line group 0 has format 12.
KwPenBrush Kw3DObject::lineFormat(int i) const
{
    return formatAt(i + m_polygons.size() + m_circleGroups.size() + m_cones.size() + m_frustums.size());
}

KwPenBrush Kw3DObject::pointMarkFormat(int i) const
{
    return formatAt(i + m_polygons.size() + m_circleGroups.size() + m_cones.size() + m_frustums.size()
                    + m_lineGroups.size());
}

// Tests against the format list, not the pick list, because the setters write into the former.
bool Kw3DObject::selectionValid() const
{
    return m_selectedElement >= 0 && m_selectedElement < m_elementFormats.size();
}

const Kw3DElement *Kw3DObject::selectedDrawn() const
{
    // The pick list refers to live elements only after a solid generation.
    if (m_drawStyle < 1 || m_drawStyle > 3 || m_selectedElement < 0
        || m_selectedElement >= m_pickList.size())
        return nullptr;
    return m_pickList.at(m_selectedElement);
}

// A stored user format wins; otherwise the format of the drawn element is used. On false, out is
// untouched and the getters below fall back to their own defaults. The cast also yields null when
// selectedDrawn() gives null, so no separate test is needed.
bool Kw3DObject::selectedSource(KwPenBrush *out) const
{
    if (!selectionValid())
        return false;
    const KwPenBrush &stored = m_elementFormats.at(m_selectedElement);
    if (stored.style() == 1) {
        *out = stored;
        return true;
    }
    if (const auto *drawn = dynamic_cast<const Kw3DElementUserFormatted *>(selectedDrawn())) {
        *out = drawn->format();
        return true;
    }
    return false;
}

KwPenBrush Kw3DObject::selectedFormat() const
{
    KwPenBrush format;
    if (m_selectedElement >= m_pickList.size() || !selectedSource(&format))
        return KwPenBrush();
    return format;
}

QColor Kw3DObject::selectedFillColor() const
{
    KwPenBrush f;
    return selectedSource(&f) ? f.brush().color() : QColor(QStringLiteral("lightgray"));
}

Qt::BrushStyle Kw3DObject::selectedFillStyle() const
{
    KwPenBrush f;
    return selectedSource(&f) ? f.brush().style() : Qt::SolidPattern;
}

QColor Kw3DObject::selectedLineColor() const
{
    KwPenBrush f;
    return selectedSource(&f) ? f.pen().color() : QColor(QStringLiteral("lightgray"));
}

QString Kw3DObject::selectedLineThickness() const
{
    KwPenBrush f;
    return selectedSource(&f) ? f.pen().widthText() : QStringLiteral("1pt");
}

Qt::PenStyle Kw3DObject::selectedLineStyle() const
{
    KwPenBrush f;
    return selectedSource(&f) ? f.pen().style() : Qt::SolidLine;
}

// Stores a copy marked with style 1, whatever style came in, so that selectedSource() prefers it
// from then on.
void Kw3DObject::setSelectedFormat(const KwPenBrush &format)
{
    if (!selectionValid())
        return;
    KwPenBrush stored = format;
    stored.setStyle(1);
    m_elementFormats[m_selectedElement] = stored;
}

// Like the setters after it, this changes one property of what selectedFormat() gives and stores
// the whole as a user format. The old brush's alpha is kept and that of the given colour is
// ignored, since setSelectedFillAlpha() sets it separately.
void Kw3DObject::setSelectedFillColor(const QColor &colour)
{
    if (!selectionValid())
        return;
    KwPenBrush f = selectedFormat();
    QBrush brush = f.brush();
    QColor c = colour;
    c.setAlpha(brush.color().alpha());
    brush.setColor(c);
    f.setBrush(brush);
    setSelectedFormat(f);
}

void Kw3DObject::setSelectedFillStyle(Qt::BrushStyle style)
{
    if (!selectionValid())
        return;
    KwPenBrush f = selectedFormat();
    QBrush brush = f.brush();
    brush.setStyle(style);
    f.setBrush(brush);
    setSelectedFormat(f);
}

void Kw3DObject::setSelectedFillAlpha(int alpha)
{
    if (!selectionValid())
        return;
    KwPenBrush f = selectedFormat();
    QBrush brush = f.brush();
    QColor c = brush.color();
    // QColor accepts alpha from 0 to 255 only, so 300 becomes 255.
    c.setAlpha(std::clamp(alpha, 0, 255));
    brush.setColor(c);
    f.setBrush(brush);
    setSelectedFormat(f);
}

void Kw3DObject::setSelectedLineColor(const QColor &colour)
{
    if (!selectionValid())
        return;
    KwPenBrush f = selectedFormat();
    f.pen().setColor(colour);
    setSelectedFormat(f);
}

void Kw3DObject::setSelectedLineThickness(const QString &thickness)
{
    if (!selectionValid())
        return;
    KwPenBrush f = selectedFormat();
    f.pen().setWidthText(thickness);
    setSelectedFormat(f);
}

void Kw3DObject::setSelectedLineStyle(Qt::PenStyle style)
{
    if (!selectionValid())
        return;
    KwPenBrush f = selectedFormat();
    f.pen().setStyle(style);
    setSelectedFormat(f);
}

// Serves both directions, depending on mode. The count goes first, then each format under numbered
// keys such as "pen0", "brush0" and "used0"; these names are the file format. Reading does not
// rebuild the geometry.
void Kw3DObject::exchangeValues(KwRecord &record, int mode)
{
    exchangeObject(record, QStringLiteral("sourceObjectDescription"), m_sourceObjectDescription, mode);
    int count = m_elementFormats.size();
    record.exchangeInt(QStringLiteral("listSize"), &count, mode);
    if (KwRecord::isReadMode(mode)) {
        // A damaged count makes no more formats than the object can have.
        count = std::clamp(count, 0, 1000000);
        // Clearing before the resize makes every entry start from a default format instead of
        // keeping an old one.
        m_elementFormats.clear();
        m_elementFormats.resize(count);
    }
    for (int i = 0; i < m_elementFormats.size(); ++i) {
        const QString n = numberToText(i);
        KwPenBrush &f = m_elementFormats[i];
        // Pen and brush are exchanged through local copies, which go back into the format only
        // when reading.
        KwPen pen = f.pen();
        QBrush brush = f.brush();
        bool used = f.style() == 1;
        record.exchangePen(QStringLiteral("pen") + n, &pen, mode);
        record.exchangeBrush(QStringLiteral("brush") + n, &brush, mode);
        record.exchangeBool(QStringLiteral("used") + n, &used, mode);
        if (KwRecord::isReadMode(mode)) {
            f.setPen(pen);
            f.setBrush(brush);
            f.setStyle(used ? 1 : 0);
        }
    }
}

// The order is version, description, count, then pen data and user mark for each format;
// read3DObject() must take them in the same order.
void write3DObject(QDataStream &stream, const Kw3DObject &object)
{
    stream << Kw3DObject::streamVersion;
    writeDescription(stream, object.m_sourceObjectDescription);
    stream << qint32(object.m_elementFormats.size());
    for (const KwPenBrush &format : object.m_elementFormats) {
        writePen(stream, format);
        stream << (format.style() == 1);
    }
}

// Reads into local values and assigns them only at the end, so a false result leaves the object
// unchanged. The geometry is not built here.
bool read3DObject(QDataStream &stream, Kw3DObject &object)
{
    qint32 version = 0;
    stream >> version;
    if (stream.status() != QDataStream::Ok)
        return false;
    // Such a version has nothing after it to read: the formats are dropped, the description stays
    // and the read counts as successful.
    if (version <= 0) {
        object.m_elementFormats.clear();
        return true;
    }
    Kw3DObjectDescription description;
    if (!readDescription(stream, description))
        return false;
    qint32 count = 0;
    stream >> count;
    // A format takes more than a byte: a count beyond the bytes left is damage.
    const qint64 left = stream.device() ? stream.device()->bytesAvailable() : 0;
    if (stream.status() != QDataStream::Ok || count < 0 || count > left)
        return false;
    QVector<KwPenBrush> formats;
    formats.reserve(count);
    for (qint32 i = 0; i < count; ++i) {
        KwPenBrush format;
        readPen(stream, format);
        bool used = false;
        // Version 1 data has no user mark, so its formats come in with style 0; reading a flag
        // there would shift everything after it.
        if (version > 1)
            stream >> used;
        if (stream.status() != QDataStream::Ok)
            return false;
        format.setStyle(used ? 1 : 0);
        formats.append(format);
    }
    object.m_sourceObjectDescription = description;
    object.m_elementFormats = formats;
    return true;
}
