// The curved sides of cones, cylinders and frustums: two flat halves bounded by the
// silhouette lines of the current view, the near half drawn over the far one.
#include "figures/objects3d/kw3dobject.h"

#include "figures/kwfigureslog.h"
#include "graph/space/kw3delement.h"
#include "graph/space/kwspace3d.h"

#include "foundation/number/kwnumberconversion.h"

#include <cmath>

namespace {

// Radians, so silFullTurn / n is the angle between neighbouring samples: 10 degrees for n = 36, 5
// degrees for n = 72.
constexpr double silFullTurn = 6.283185307179586;
// The answer of circleOutline's measure for each sample when the projected axis has no length,
// where a distance from it would divide by zero.
constexpr double silEmptyMeasure = 1000000000001.2;
// Added to the depth of hidden-overlay elements. A greater depth counts as nearer here, so the
// lift moves them towards the viewer.
constexpr double silOverlayLift = 50.0;

KwVector3D silCross(const KwVector3D &a, const KwVector3D &b)
{
    return KwVector3D(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

// The sign tells on which side of u the vector v lies; the size is the length of u times the
// distance of v from its line. For u = (4,0) and v = (1,3) it is 12, and 12 / 4 gives the distance
// 3.
double silCross2(QPointF u, QPointF v)
{
    return u.x() * v.y() - u.y() * v.x();
}

QPoint silScreenPoint(const KwVector3D &p)
{
    // Cuts towards zero, 3.9 to 3 and -3.9 to -3. The test polygons in findCommonTangents and
    // addCones are cut the same way, so tangents and containment are decided on the very points
    // that are drawn.
    return QPoint(int(p.x), int(p.y));
}

// Samples an outline and marks its two local maxima of measure.
template <typename Measure>
void silSampleOutline(KwSpace3D *space, QVector<KwVector3D> &outline, int &index1, int &index2,
                   const KwVector3D &centre, const KwVector3D &point1, const KwVector3D &point2,
                   int n, Measure measure)
{
    outline.clear();
    // Two samples are taken before the loop, so a smaller n leaves the outline empty and both
    // indices as the caller set them.
    if (n < 2)
        return;
    const double step = silFullTurn / n;
    KwVector3D r = point1 - centre;
    // The normal of the circle's plane. point2 serves only to fix that plane; the radius and the
    // place of sample 0 come from point1.
    KwVector3D axis = silCross(point2 - centre, r);
    // Each call also moves r on by one step, so the k-th call yields the sample at index k. The
    // calls must stay separate and in order, or indices and samples no longer agree.
    auto sample = [&]() {
        const KwVector3D p = space->project(centre.add(r));
        outline.append(p);
        r.rotateAboutAxis(axis, step);
        return measure(p);
    };
    const double m0 = sample();
    const double m1 = sample();
    bool falling = m0 > m1;
    double best = m0;
    for (int k = 2; k < n; ++k) {
        const double m = sample();
        if (falling) {
            if (m < best)
                best = m;
            else
                falling = false;
        } else if (m > best) {
            best = m;
        } else {
            // Sample k is the first that does not rise, so the maximum was one before it. Both
            // indices must come in as -1: the first maximum goes to index1, and a later one
            // overwrites index2.
            falling = true;
            if (index1 == -1)
                index1 = k - 1;
            else
                index2 = k - 1;
        }
    }
    // The loop cannot see a maximum at sample 0, since no rise leads up to it. With the measures
    // 5, 3, 1, 2, 4, 3 it records index 4 when the last 3 arrives, and the missing second maximum
    // is taken to be sample 0.
    if (index2 == -1)
        index2 = 0;
}

// Samples from first forward (modulo n) while the index differs from stop; with
// inclusive the stop sample is added too. Answers the number of samples added.
int silWalk(Kw3DUFPolygonBase *element, const QVector<KwVector3D> &outline, int first, int stop,
         bool inclusive, int direction)
{
    const int n = outline.size();
    int added = 0;
    // Adding n keeps the index from going negative when walking backwards: from 0 with n = 36 it
    // goes to 35. The limit on added ends the walk even if stop is never met.
    for (int i = first; added <= n; i = (i + direction + n) % n) {
        // With first equal to stop, an exclusive walk adds nothing, while an inclusive one adds
        // that single sample.
        if (i == stop && !inclusive)
            break;
        element->pushPoint(silScreenPoint(outline.at(i)));
        ++added;
        if (i == stop)
            break;
    }
    return added;
}

// Call it after setDepth and applyElementFormat: the lift is added to the depth already set, and
// the brush is cleared in the format already applied. Done earlier, either could be overwritten.
void silFinishElement(Kw3DPolygon *element, bool hiddenOverlay, bool noFill, bool highlighted)
{
    if (hiddenOverlay) {
        element->setDotted(true);
        element->setDepth(element->depth() + silOverlayLift);
    }
    if (noFill) {
        // Only the style changes; colour and the other brush settings stay in the format.
        QBrush none = element->format().brush();
        none.setStyle(Qt::NoBrush);
        {
            auto value = element->format();
            value.setBrush(none);
            element->setFormat(value);
        }
    }
    element->setHighlighted(highlighted);
}

} // namespace

// The measure is a sample's distance on screen from the line through the projected centre and
// towards. Taking it without sign gives one maximum on either side of that line, and these two are
// the first guesses for the silhouette points.
void Kw3DObject::circleOutline(KwSpace3D *space, QVector<KwVector3D> &outline, int &index1,
                               int &index2, const KwVector3D &centre, const KwVector3D &point1,
                               const KwVector3D &point2, const KwVector3D &towards, int n)
{
    const KwVector3D c = space->project(centre);
    const KwVector3D t = space->project(towards);
    const QPointF from(c.x, c.y);
    const QPointF d(t.x - c.x, t.y - c.y);
    const double length = std::hypot(d.x(), d.y());
    silSampleOutline(space, outline, index1, index2, centre, point1, point2, n,
                  [&](const KwVector3D &p) {
                      // Seen straight along the axis, centre and towards project to one point and
                      // there is no line to measure from.
                      if (length == 0.0)
                          return silEmptyMeasure;
                      return std::fabs(silCross2(QPointF(p.x, p.y) - from, d)) / length;
                  });
}

// Here the measure is the angle at the projected apex between the base centre and the sample. It
// peaks where a line from the apex just grazes the base outline, which is where the silhouette
// lines of a cone touch it.
void Kw3DObject::coneBaseOutline(KwSpace3D *space, QVector<KwVector3D> &outline, int &index1,
                                 int &index2, const KwVector3D &centre, const KwVector3D &point1,
                                 const KwVector3D &point2, const KwVector3D &towards, int n)
{
    const KwVector3D c = space->project(centre);
    const KwVector3D a = space->project(towards);
    auto unit = [](QPointF v) {
        const double l = std::hypot(v.x(), v.y());
        // A sample that falls on the apex has no direction; the zero vector is kept, its product
        // is 0 and nothing is divided by zero.
        return l > 0 ? v / l : v;
    };
    const QPointF toCentre = unit(QPointF(c.x - a.x, c.y - a.y));
    // The larger the angle at the apex, the smaller its cosine: the measure is minus it.
    silSampleOutline(space, outline, index1, index2, centre, point1, point2, n,
                  [&](const KwVector3D &p) {
                      const QPointF toSample = unit(QPointF(p.x - a.x, p.y - a.y));
                      // With the centre in direction (1,0), a sample at (0.8,0.6) measures -0.8
                      // and one at (0.6,0.8), which is further off, measures -0.6, the larger
                      // value.
                      return -QPointF::dotProduct(toCentre, toSample);
                  });
}

void Kw3DObject::findCommonTangents(const QVector<KwVector3D> &outlineA,
                                    const QVector<KwVector3D> &outlineB, QPolygonF &polygonA,
                                    QPolygonF &polygonB, int &a1, int &a2, int &b1, int &b2,
                                    bool &aInsideB, bool &bInsideA)
{
    polygonA.clear();
    polygonB.clear();
    for (const KwVector3D &p : outlineA)
        polygonA.append(QPointF(int(p.x), int(p.y)));
    for (const KwVector3D &p : outlineB)
        polygonB.append(QPointF(int(p.x), int(p.y)));
    // The two flags are only ever cleared here, so the caller must pass them in as true. One point
    // outside is enough to clear a flag; an empty outline leaves its flag true and ends in the
    // early return below.
    for (const QPointF &p : qAsConst(polygonA))
        if (!polygonB.containsPoint(p, Qt::WindingFill)) {
            aInsideB = false;
            break;
        }
    for (const QPointF &p : qAsConst(polygonB))
        if (!polygonA.containsPoint(p, Qt::WindingFill)) {
            bInsideA = false;
            break;
        }
    if (aInsideB || bInsideA || polygonA.isEmpty() || polygonB.isEmpty())
        return;
    qCDebug(kwFiguresLog) << "Start search";
    // A silhouette line touches both outlines with both on one side of it: an outer
    // common tangent. (The line through a and b with A on one side and B on the other
    // would be an inner tangent, which crosses between the ends of the body.)
    const int na = polygonA.size();
    const int nb = polygonB.size();
    // The indices come in as the guesses of circleOutline. They are kept because the search
    // overwrites a1 to b2, and the fallback at the end needs the old values.
    const int guessA[2] = {a1, a2};
    const int guessB[2] = {b1, b2};
    bool firstHit = false, secondHit = false;
    // The nearest neighbours that differ from the point: truncation repeats points.
    auto neighbour = [](const QPolygonF &polygon, int i, int step) {
        const int n = polygon.size();
        for (int k = 1; k < n; ++k) {
            // The remainder keeps its sign in C++, so n is added and the remainder taken again: i
            // = 0 with step -1 gives -1, then 35 for n = 36.
            const QPointF q = polygon.at(((i + step * k) % n + n) % n);
            if (q != polygon.at(i))
                return q;
        }
        // All points coincide. Both products for this end are then 0, so the strict sum test below
        // never accepts it as a touch.
        return polygon.at(i);
    };
    for (int i = 0; i < na; ++i) {
        const QPointF a = polygonA.at(i);
        const QPointF aPrev = neighbour(polygonA, i, -1);
        const QPointF aNext = neighbour(polygonA, i, 1);
        for (int j = 0; j < nb; ++j) {
            const QPointF b = polygonB.at(j);
            const QPointF d = b - a;
            if (d.isNull())
                continue;
            // The products for B are also taken from a: b lies on the line too, so either origin
            // gives the same sign.
            const double ap = silCross2(d, aPrev - a);
            const double an = silCross2(d, aNext - a);
            const double bp = silCross2(d, neighbour(polygonB, j, -1) - a);
            const double bn = silCross2(d, neighbour(polygonB, j, 1) - a);
            // Neighbours on the line itself (a straight run of the outline) still touch.
            // The neighbours only say the line touches near a and b; it must also leave
            // every other point of both outlines on that side.
            auto allOnSide = [&](double sign) {
                for (const QPolygonF *polygon : {&polygonA, &polygonB})
                    for (const QPointF &q : *polygon)
                        if (sign * silCross2(d, q - a) < 0)
                            return false;
                return true;
            };
            // One neighbour may lie on the line, but the sums require the other to be off it, so
            // the middle of a straight run is passed over and its ends count. The scan of all
            // points stands last because it is the costly test. If several pairs pass, the last
            // one stays.
            if (ap >= 0 && an >= 0 && bp >= 0 && bn >= 0 && ap + an > 0 && bp + bn > 0
                && allOnSide(1.0)) {
                a1 = i;
                b1 = j;
                firstHit = true;
                qCDebug(kwFiguresLog) << "AA found" << i << j;
            }
            // The mirror case, with both outlines on the negative side of the line from a to b.
            // The sign is what keeps the two silhouette lines apart.
            if (ap <= 0 && an <= 0 && bp <= 0 && bn <= 0 && ap + an < 0 && bp + bn < 0
                && allOnSide(-1.0)) {
                a2 = i;
                b2 = j;
                secondHit = true;
                qCDebug(kwFiguresLog) << "BB found" << i << j;
            }
        }
    }
    // One line found: the other is the guess on the far side of the outline from it.
    auto apart = [na](int x, int y) {
        // Distance around the ring: for 36 samples, 2 and 34 are 4 apart, not 32. It is used for
        // indices of B as well, so both outlines need the same number of samples.
        const int d = std::abs(x - y) % na;
        return std::min(d, na - d);
    };
    if (firstHit != secondHit) {
        // Samples of the two outlines at one index lie at one angle of their circles.
        const int found = firstHit ? a1 : a2;
        // With found = 4, guessA = {5, 22} and guessB = {6, 23}, the distances to 4 are 1 and 18,
        // so 22 is taken; then 23 is taken for B, being 1 away from 22 while 6 is 16 away. If
        // neither line was found, the guesses simply stay in place.
        const int k = apart(guessA[0], found) >= apart(guessA[1], found) ? 0 : 1;
        const int b = apart(guessB[0], guessA[k]) <= apart(guessB[1], guessA[k]) ? 0 : 1;
        (firstHit ? a2 : a1) = guessA[k];
        (firstHit ? b2 : b1) = guessB[b];
    }
}

void Kw3DObject::addFrustums(KwSpace3D *space, int style, const QBrush &brush,
                             const QVector<QColor> &palette, const KwPen &pen, bool hiddenOverlay,
                             bool noFill, QList<Kw3DElement *> &out)
{
    const int start = out.size();
    for (int i = 0; i < m_frustums.size(); ++i) {
        const Frustum &f = m_frustums.at(i);
        int a1 = -1, a2 = -1, b1 = -1, b2 = -1;
        bool aInsideB = true, bInsideA = true;
        QVector<KwVector3D> outlineA, outlineB;
        circleOutline(space, outlineA, a1, a2, f.a.centre, f.a.p1, f.a.p2, f.b.centre, 36);
        circleOutline(space, outlineB, b1, b2, f.b.centre, f.b.p1, f.b.p2, f.a.centre, 36);
        QPolygonF polygonA, polygonB;
        findCommonTangents(outlineA, outlineB, polygonA, polygonB, a1, a2, b1, b2, aInsideB,
                           bInsideA);
        // Holds because each frustum adds exactly one element to out, the whole outline or the
        // near half. The far half goes to m_backList and does not shift the positions, yet is
        // highlighted along with the near one.
        const bool highlighted = start + i == m_selectedElement;
        const bool tangentsFound = a1 >= 0 && a2 >= 0 && b1 >= 0 && b2 >= 0 && a1 < 36 && a2 < 36
                                   && b1 < 36 && b2 < 36;
        if (aInsideB || bInsideA || !tangentsFound) {
            // One outline inside the other, or no silhouette found: the body is its outline.
            qCDebug(kwFiguresLog) << "Circle to circle fault detected";
            auto *element = static_cast<Kw3DPolygon *>(space->createElement(1));
            // The enclosing outline is drawn, since the inner one lies within it.
            element->addPolygon(aInsideB ? polygonB : polygonA);
            element->setDepth((space->project(f.a.centre).z + space->project(f.b.centre).z) * 0.5);
            element->setName(QStringLiteral("Circle to Circle Fault"));
            element->setExtra(f.colourIndex);
            applyElementFormat(style, space, element, brush, palette, frustumFormat(i), pen);
            silFinishElement(element, hiddenOverlay, noFill, highlighted);
            out.append(element);
            continue;
        }
        Kw3DPolygon *halves[2];
        // Each half runs forward along A between the tangent points, then backward along B, so the
        // polygon does not cross itself. With a1 = 5, a2 = 22, b1 = 6, b2 = 23, the first takes A
        // 5 to 22 and B 23 down to 6; the second takes A 22 over 35 to 5 and B 6 down over 0 to
        // 23.
        const int firsts[2] = {a1, a2};
        const int lasts[2] = {a2, a1};
        const int backFirst[2] = {b2, b1};
        const int backLast[2] = {b1, b2};
        for (int h = 0; h < 2; ++h) {
            auto *element = static_cast<Kw3DPolygon *>(space->createElement(1));
            silWalk(element, outlineA, firsts[h], lasts[h], true, 1);
            silWalk(element, outlineB, backFirst[h], backLast[h], true, -1);
            // Number of steps along A, wrapped past the end. From 22 to 5 it is 19, so the depth
            // is taken at sample (22 + 9) % 36 = 31, the middle of the arc.
            const int m = (lasts[h] - firsts[h] + 36) % 36;
            element->setDepth(outlineA.at((firsts[h] + m / 2) % 36).z);
            element->setExtra(f.colourIndex);
            applyElementFormat(style, space, element, brush, palette, frustumFormat(i), pen);
            silFinishElement(element, hiddenOverlay, noFill, highlighted);
            element->setName(QStringLiteral("Circle to Circle") + numberToText(i)
                            + QStringLiteral("a zvalue = ") + numberToText(element->depth()));
            halves[h] = element;
        }
        // Both halves carry the same overlay lift, so it does not affect the choice. On equal
        // depths the second half is taken as the near one.
        const bool firstNear = halves[0]->depth() > halves[1]->depth();
        out.append(firstNear ? halves[0] : halves[1]);
        m_backList.append(firstNear ? halves[1] : halves[0]);
    }
}

void Kw3DObject::addCones(KwSpace3D *space, int style, const QBrush &brush,
                          const QVector<QColor> &palette, const KwPen &pen, bool hiddenOverlay,
                          bool noFill, QList<Kw3DElement *> &out)
{
    const int start = out.size();
    for (int i = 0; i < m_cones.size(); ++i) {
        const Cone &cone = m_cones.at(i);
        int t1 = -1, t2 = -1;
        QVector<KwVector3D> outline;
        coneBaseOutline(space, outline, t1, t2, cone.base.centre, cone.base.p1, cone.base.p2,
                        cone.apex, 72);
        QPolygonF polygon;
        for (const KwVector3D &p : qAsConst(outline))
            polygon.append(QPointF(int(p.x), int(p.y)));
        const KwVector3D apex = space->project(cone.apex);
        const QPoint apexPoint = silScreenPoint(apex);
        const bool highlighted = start + i == m_selectedElement;
        const bool tangentsFound = t1 >= 0 && t2 >= 0 && t1 < 72 && t2 < 72 && t1 != t2;
        // An apex inside the base outline has no tangent to it, so the base is drawn whole with a
        // marker at the apex. Equal indices are refused too, as the exclusive walk between them
        // would add no samples.
        if (polygon.containsPoint(apexPoint, Qt::WindingFill) || !tangentsFound) {
            qCDebug(kwFiguresLog) << "Apex fault";
            auto *element = static_cast<Kw3DPolygon *>(space->createElement(1));
            element->addPolygon(polygon);
            element->setMarker(apexPoint);
            element->setShowMarker(true);
            element->setDepth(apex.z);
            element->setName(QStringLiteral("Apex Fault"));
            element->setExtra(cone.colourIndex);
            applyElementFormat(style, space, element, brush, palette, coneFormat(i), pen);
            silFinishElement(element, hiddenOverlay, noFill, highlighted);
            out.append(element);
            continue;
        }
        Kw3DPolygon *halves[2];
        const int firsts[2] = {t1, t2};
        const int stops[2] = {t2, t1};
        const char *const names[2] = {"a zvalue = ", "b zvalue = "};
        for (int h = 0; h < 2; ++h) {
            auto *element = static_cast<Kw3DPolygon *>(space->createElement(1));
            element->pushPoint(apexPoint);
            const int m = silWalk(element, outline, firsts[h], stops[h], false, 1);
            // m counts the samples without the stop. For a walk from 60 to 20 it is 32, and the
            // depth is read at (60 + 16) % 72 = 4.
            element->setDepth(outline.at((firsts[h] + m / 2) % 72).z);
            element->setExtra(cone.colourIndex);
            applyElementFormat(style, space, element, brush, palette, coneFormat(i), pen);
            silFinishElement(element, hiddenOverlay, noFill, highlighted);
            element->setName(QStringLiteral("Circle to Point") + numberToText(i)
                            + QLatin1String(names[h]) + numberToText(element->depth()));
            halves[h] = element;
        }
        const bool firstNear = halves[0]->depth() > halves[1]->depth();
        out.append(firstNear ? halves[0] : halves[1]);
        m_backList.append(firstNear ? halves[1] : halves[0]);
    }
}
