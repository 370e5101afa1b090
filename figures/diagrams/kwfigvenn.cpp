/*
 * Draws the two-circle and three-circle Venn diagrams as groups of ordinary figures: filled region
 * polygons, ellipses, rectangles and arcs. afterCreation() builds the members from the rows of the
 * derived class's memberTable(), and from then on member i is styled and shown by row i, so the
 * order of that table matters. Which regions, arcs and label boxes appear is decided at paint time
 * from the flags and texts of the style record; the labels are painted directly and are not
 * members. When a read replaces the member list, the members built earlier are released. Table
 * coordinates are thousandths of the frame, with y growing downwards.
 */
#include "figures/diagrams/kwfigvenn.h"

#include "figures/circles/kweditdataarc.h"
#include "figures/conics/kweditdataconicsection.h"
#include "figures/diagrams/kwdiagramundo.h"
#include "figures/framework/gadfactory.h"
#include "figures/framework/kwfiguretypes.h"
#include "figures/gad/gadattractedpoint.h"
#include "figures/polygons/kweditdatapolygon.h"

#include "foundation/seams/kwdialogs.h"
#include "foundation/util/kwdrawutil.h"

#include <QtCore/QDataStream>
#include <QtGui/QPaintDevice>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Type numbers that buildMember() hands to createFigure(). Universe and Box rows both become a
// rectangleType figure.
constexpr int regionType = 66;
constexpr int ellipseType = 43;
constexpr int rectangleType = 13;
constexpr int arcType = 46;
// The Circle rows of memberTable() describe the same circles as boxes, so both must agree: a
// centre at x = 350 with this radius is the box from 100 to 600.
constexpr double vennRadius = 250.0;

using Kind = KwFigVennBase::Kind;
using Member = KwFigVennBase::Member;
using Label = KwFigVennBase::Label;

// One piece of a region outline: an arc of a set circle from x = a towards x = b in
// steps of 5 (b itself when the steps reach it), or a single point (circle 0).
struct Piece
{
    // The letter picks the centre by its distance from 'A', so 'C' is entry 2.
    char circle;
    // True takes the half of the circle below its centre, where y is larger.
    bool vennLower;
    // For a single point, a and b are its x and y instead of a range.
    int a;
    int b;
};

constexpr Piece vennPoint(int x, int y) { return {0, false, x, y}; }
constexpr Piece vennLower(char c, int a, int b) { return {c, true, a, b}; }
constexpr Piece vennUpper(char c, int a, int b) { return {c, false, a, b}; }

// Strings the pieces together into one outline, so each must begin about where the one before it
// ended. Walking along x gives one y per step, which is why an arc turning at the left or right
// end of its circle needs a lower and an upper piece. With centre (350, 500), x = 500 gives h =
// sqrt(62500 - 22500) = 200: the lower point is (500, 700), the upper (500, 300).
QPolygon buildVennPolygon(const QVector<Piece> &pieces, const QPoint centres[3])
{
    QPolygon polygon;
    for (const Piece &piece : pieces) {
        if (piece.circle == 0) {
            polygon << QPoint(piece.a, piece.b);
            continue;
        }
        const QPoint c = centres[piece.circle - 'A'];
        // The order of a and b sets the direction. The walk never passes b: from 252 to 100 the
        // last x is 102, and the polygon's next or closing edge bridges the rest.
        const int step = piece.b >= piece.a ? 5 : -5;
        for (int x = piece.a; step > 0 ? x <= piece.b : x >= piece.b; x += step) {
            const double dx = x - c.x();
            // At the circle's ends h is 0, so the lower and upper pieces meet in one point. fabs()
            // keeps the root real should x lie beyond them.
            const double h = std::sqrt(std::fabs(vennRadius * vennRadius - dx * dx));
            const double y = piece.vennLower ? c.y() + h : c.y() - h;
            polygon << QPoint(x, int(std::round(y)));
        }
    }
    return polygon;
}

// The circles cross at (500, 300) and (500, 700). The third entry only fills the array
// buildVennPolygon() takes, as no two-set piece names 'C'.
const QPoint centres2[3] = {QPoint(350, 500), QPoint(650, 500), QPoint()};
// A and B cross at (500, 170) and (500, 570), A and C near (598, 400) and (252, 600), B and C near
// (402, 400) and (748, 600). The uneven piece ends in pieces3() are these crossings, so moving a
// centre means working them out again.
const QPoint centres3[3] = {QPoint(350, 370), QPoint(650, 370), QPoint(500, 630)};

// Outlines by polygon number: 0 is A without B, 1 the overlap, 2 B without A, 3 and 4 the outside
// below and above. The outside is cut at y = 500, since one simple outline cannot surround the
// circles as a hole. Its corners at y = 150 and 850 must match the Universe row of
// KwFigVenn2::memberTable().
const QVector<QVector<Piece>> &pieces2()
{
    static const QVector<QVector<Piece>> table = {
        {vennLower('A', 100, 500), vennLower('B', 500, 400), vennUpper('B', 400, 500), vennUpper('A', 500, 100)},
        {vennLower('A', 500, 600), vennUpper('A', 600, 500), vennUpper('B', 500, 400), vennLower('B', 400, 500)},
        {vennLower('B', 500, 900), vennUpper('B', 900, 500), vennUpper('A', 500, 600), vennLower('A', 600, 500)},
        {vennLower('A', 100, 500), vennLower('B', 500, 900), vennPoint(1000, 500), vennPoint(1000, 850),
         vennPoint(0, 850), vennPoint(0, 500), vennPoint(100, 500)},
        {vennUpper('A', 100, 500), vennUpper('B', 500, 900), vennPoint(1000, 500), vennPoint(1000, 150),
         vennPoint(0, 150), vennPoint(0, 500), vennPoint(100, 500)},
    };
    return table;
}

// Polygons 0 to 2 are A, B and C alone, 3 is A and B, 4 is B and C, 5 is A and C, 6 all three, 7
// and 8 the outside above and below y = 370. Numbers 4 and 5 stand the other way round in the
// Shade enum, so a polygon number is no shading index; memberTable() pairs the two.
const QVector<QVector<Piece>> &pieces3()
{
    static const QVector<QVector<Piece>> table = {
        {vennUpper('A', 100, 500), vennUpper('B', 500, 400), vennPoint(400, 370), vennUpper('C', 402, 252),
         vennLower('A', 252, 100)},
        {vennUpper('B', 900, 500), vennUpper('A', 500, 600), vennPoint(600, 370), vennUpper('C', 598, 748),
         vennLower('B', 748, 900)},
        {vennLower('B', 500, 748), vennPoint(748, 598), vennLower('C', 750, 250), vennPoint(250, 630),
         vennLower('A', 252, 500)},
        {vennUpper('A', 500, 600), vennPoint(600, 370), vennUpper('C', 598, 402), vennPoint(402, 402),
         vennUpper('B', 402, 500)},
        {vennUpper('C', 598, 748), vennLower('B', 748, 500), vennLower('A', 500, 598)},
        {vennUpper('C', 252, 402), vennLower('B', 402, 500), vennLower('A', 500, 252)},
        {vennUpper('C', 402, 598), vennLower('A', 598, 500), vennLower('B', 500, 402)},
        {vennUpper('A', 100, 500), vennUpper('B', 500, 900), vennPoint(1000, 370), vennPoint(1000, 0),
         vennPoint(0, 0), vennPoint(0, 370), vennPoint(100, 370)},
        {vennLower('A', 100, 252), vennPoint(252, 598), vennLower('C', 250, 750), vennPoint(750, 630),
         vennLower('B', 748, 900), vennPoint(900, 370), vennPoint(1000, 370), vennPoint(1000, 1000),
         vennPoint(0, 1000), vennPoint(0, 370), vennPoint(100, 370)},
    };
    return table;
}

// Corners run top left, top right, bottom right, bottom left, and buildMember() copies them to
// control points 0 to 3 in that order.
QVector<QPoint> vennBox4(int x0, int y0, int x1, int y1)
{
    return {QPoint(x0, y0), QPoint(x1, y0), QPoint(x1, y1), QPoint(x0, y1)};
}

constexpr int vennLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr int vennRight = Qt::AlignRight | Qt::AlignVCenter;
constexpr int vennCentred = Qt::AlignHCenter | Qt::AlignVCenter;

} // namespace

// Builds no members: the tables come from virtual functions of the derived classes, which cannot
// be reached while the base is being constructed. afterCreation() does it later.
KwFigVennBase::KwFigVennBase() = default;

// The member list goes into the undo record along with the diagram's own copy, because styling
// changes the members and not just the group.
KwUndoRec *KwFigVenn2::makeUndoCopy()
{
    return new KwDiagramUndo(KwFamilyFigure::makeUndoCopy(), m_Members);
}

KwUndoRec *KwFigVenn3::makeUndoCopy()
{
    return new KwDiagramUndo(KwFamilyFigure::makeUndoCopy(), m_Members);
}

// Makes the figure for one table row and appends it to the group. It has to be called in table
// order, because styleMembers() and drawRegions() match members to rows by index alone.
void KwFigVennBase::buildMember(const Member &row)
{
    KwFigure *member = registry()->createFigure(
        row.kind == Kind::Region   ? regionType
        : row.kind == Kind::Circle ? ellipseType
        : row.kind == Kind::Arc    ? arcType
                                   : rectangleType,
        false, 0);
    if (!member)
        return;
    member->setGroupCount(1);
    m_Members.append(member);
    // Null for a member without a style record; the styling steps below check for that, and a
    // dynamic_cast of null gives null again.
    KwEditData *record = member->editData() ? &*member->editStyle() : nullptr;
    if (row.kind == Kind::Region) {
        // Through the region's own creation steps, a click per vertex.
        const QPolygon polygon = regionPolygon(row.polygon);
        // The last vertex is placed but not clicked, so a polygon of n vertices takes n points and
        // n - 1 clicks.
        for (int i = 0; i < polygon.size(); ++i) {
            GADAttractedPoint vertex(KwVector(polygon.at(i).x(), polygon.at(i).y()));
            member->setCreationPoint(&vertex);
            if (i + 1 < polygon.size())
                member->creationClick();
        }
        if (record) {
            if (record->brush().style() == Qt::NoBrush)
                record->setBrushStyle(Qt::SolidPattern);
            // An invalid or pure black fill becomes gray; on black, labels in the default black
            // font colour could not be read.
            const QColor fill = record->brush().color();
            if (!fill.isValid() || (fill.red() == 0 && fill.green() == 0 && fill.blue() == 0))
                record->setBrushColor(Qt::gray);
            // The visible lines come from the circles and the universe, which stand after the
            // regions in the table and are painted over them.
            record->setPenStyle(Qt::NoPen);
        }
        return;
    }
    member->resizeControlPoints(row.points.size());
    for (int i = 0; i < row.points.size(); ++i) {
        member->setControlPointPosition(i, KwVector(row.points.at(i).x(), row.points.at(i).y()));
    }
    if (row.kind == Kind::Circle) {
        // The set circles show no centre, whatever the ellipse defaults say.
        if (auto *conic = dynamic_cast<KwEditDataConicSection *>(record)) {
            conic->setCentreShow(false);
            conic->setFociShow(false);
            conic->setVerticesShow(false);
        }
    }
    // Marks, arrows and closing lines from the arc defaults are cleared in the same way, leaving a
    // bare open curve.
    if (row.kind == Kind::Arc) {
        if (auto *arc = dynamic_cast<KwEditDataArc *>(record)) {
            arc->setCentreMark(0);
            arc->setStartArrow(0);
            arc->setMidArrow(0);
            arc->setStopArrow(0);
            arc->setCloseType(KwEditDataArc::Open);
        }
    }
    // These members are painted after the regions, so a fill here would cover the shading.
    if (record)
        record->setBrushStyle(Qt::NoBrush);
    member->setChanged(true);
}

// Builds the members first and updates the geometry afterwards, so that the update already scales
// and styles them.
bool KwFigVennBase::afterCreation()
{
    for (const Member &row : memberTable())
        buildMember(row);
    UpdateGeometryInfo();
    return true;
}

// There is no dialog to ask here: the content is set by the tables and the style record, so the
// step only refreshes the geometry.
bool KwFigVennBase::finishCreationStep(QWidget *, int)
{
    UpdateGeometryInfo();
    return true;
}

// Refreshing after every new point lets the members follow the frame while it is being dragged.
void KwFigVennBase::setCreationPoint(GADAttractedPoint *vennPoint)
{
    KwFigRectBase::setCreationPoint(vennPoint);
    UpdateGeometryInfo();
}

// Styling comes second, so it has the last word over what the group's own update does to the
// members.
void KwFigVennBase::UpdateGeometryInfo()
{
    KwFigGroup::UpdateGeometryInfo();
    styleMembers();
}

// Puts back what makes the members a Venn diagram after the group was restyled or resized: regions
// without outline, everything else without fill. A region keeps its own brush, but an empty one
// turns solid, because hiding a region is the job of the record's shading flag and not of its
// brush.
void KwFigVennBase::styleMembers()
{
    const double scale = controlPoints().scale();
    const QVector<Member> &table = memberTable();
    // Both bounds are needed, as a member list that came from a read need not be as long as the
    // table.
    for (int i = 0; i < m_Members.size() && i < table.size(); ++i) {
        KwFigure *member = m_Members.at(i);
        if (member->controlPoints().scale() != scale)
            member->setScale(scale);
        member->setDrawMode(drawMode());
        switch (table.at(i).kind) {
        case Kind::Region:
            member->setLineStyle(Qt::NoPen);
            if (member->editData() && member->editData()->brush().style() == Qt::NoBrush)
                member->setFillStyle(Qt::SolidPattern);
            break;
        case Kind::Circle:
        case Kind::Universe:
            member->setFillStyle(Qt::NoBrush);
            break;
        case Kind::Arc:
        case Kind::Box:
            member->setFillStyle(Qt::NoBrush);
            member->setChanged(true);
            break;
        }
    }
}

// Paints the members in table order, regions at the bottom, and then the labels on top. It changes
// the painter's font and pen without restoring them; paintScaled() saves and restores around the
// call.
void KwFigVennBase::drawRegions(QPainter *painter, bool atUnitScale, const KwFigurePage *page) const
{
    const KwEditDataVenn *record = vennRecord();
    const QVector<Member> &table = memberTable();
    for (int i = 0; i < m_Members.size() && i < table.size(); ++i) {
        const KwFigure *member = m_Members.at(i);
        const Member &row = table.at(i);
        bool shown = true;
        bool piece = false;
        switch (row.kind) {
        case Kind::Region:
            shown = record->shade(row.condition);
            // Counts the region rows that share this row's flag. With two sets, polygons 3 and 4
            // both carry ShadeNotANotB and count 2, so they are pieces; the overlap counts 1 and
            // is painted normally.
            piece = std::count_if(table.cbegin(), table.cend(), [&](const Member &other) {
                        return other.kind == Kind::Region && other.condition == row.condition;
                    }) > 1;
            break;
        // Always shown. Their condition is -1 and must not be used as an index into the record.
        case Kind::Circle:
        case Kind::Universe:
            break;
        case Kind::Arc:
        case Kind::Box:
            // An arc or box only sets off the place of its label, so it disappears when that text
            // is empty.
            shown = !record->text(row.condition).isEmpty();
            break;
        }
        if (!shown)
            continue;
        // The pieces of the outside region meet on a line no outline covers: two
        // antialiased edges there would leave a pale seam, aliased ones tile.
        if (!piece) {
            member->paintScaled(painter, atUnitScale, page);
            continue;
        }
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        member->paintScaled(painter, atUnitScale, page);
        painter->restore();
    }

    QFont font = record->font();
    if (record->renderFlag() && painter->device()) {
        // Takes the device resolution out of the point size: 12 points at 192 dpi gives a factor
        // of 2 and a 6 point font, which covers as many pixels as 12 points at 96 dpi. A font
        // sized in pixels reports a point size of -1 and stays as it is.
        const double factor = painter->device()->logicalDpiX() / 96.0;
        if (factor > 0.0 && font.pointSizeF() > 0.0)
            font.setPointSizeF(font.pointSizeF() / factor);
    }
    painter->setFont(font);
    painter->setPen(record->fontColor());
    for (const Label &label : labelTable()) {
        const QString &text = record->text(label.text);
        if (text.isEmpty())
            continue;
        // Anchors are stored in the group's coordinates and mapped to the page at each paint, so
        // the labels move with the frame while their font size does not depend on it.
        drawRotatedText(painter, int(localToPageX(label.at.x())), int(localToPageY(label.at.y())),
                        label.flags, text, 0.0);
    }
}

void KwFigVennBase::paintScaled(QPainter *painter, bool atUnitScale, const KwFigurePage *page) const
{
    // The dragged outline and the turned preview are the group's.
    if (paintMode(page) == 1 || isRotating()) {
        KwFigGroup::paintScaled(painter, atUnitScale, page);
        return;
    }
    painter->save();
    drawRegions(painter, atUnitScale, page);
    painter->restore();
}

// The labels are painted with the record's font, so no member has to change.
void KwFigVennBase::shrinkText()
{
    vennRecord()->scaleFont(0.8);
}

// Releases the members in built that a successful read dropped from the group. After a failed read
// nothing is released, since the group may still list them.
bool KwFigVennBase::replaceBuiltMembers(bool read, const QVector<KwFigure *> &built)
{
    if (!read)
        return false;
    // Only figures missing from the current list are collected; releasing one that is still listed
    // would leave the group with a dangling pointer.
    QVector<KwFigure *> gone;
    for (KwFigure *member : built) {
        if (m_Members.indexOf(member) < 0)
            gone.append(member);
    }
    registry()->releaseFigures(gone);
    return true;
}

namespace {

// A snapshot of the pointers; the figures themselves are not copied.
QVector<KwFigure *> vennMemberList(const KwFigureVector &members)
{
    QVector<KwFigure *> list;
    for (KwFigure *member : members)
        list.append(member);
    return list;
}

} // namespace

bool KwFigVennBase::read(QDataStream &stream, const KwFileVersion &fileVersion)
{
    // The snapshot must be a statement of its own before the base call, because that call may
    // already have changed m_Members by the time replaceBuiltMembers() runs.
    const QVector<KwFigure *> built = vennMemberList(m_Members);
    return replaceBuiltMembers(KwFigGroup::read(stream, fileVersion), built);
}

bool KwFigVennBase::readVersion4(QDataStream &stream, const KwFileVersion &fileVersion)
{
    const QVector<KwFigure *> built = vennMemberList(m_Members);
    return replaceBuiltMembers(KwFigGroup::readVersion4(stream, fileVersion), built);
}

bool KwFigVennBase::readVersion3(QDataStream &stream, const KwFileVersion &fileVersion)
{
    const QVector<KwFigure *> built = vennMemberList(m_Members);
    return replaceBuiltMembers(KwFigGroup::readVersion3(stream, fileVersion), built);
}

// There is no result to tell whether members were replaced, so the lists before and after are
// compared. If they are equal, as when the exchange leaves the members alone, nothing is released.
void KwFigVennBase::exchangeValues(KwRecord &record, int mode)
{
    const QVector<KwFigure *> built = vennMemberList(m_Members);
    KwFigGroup::exchangeValues(record, mode);
    if (vennMemberList(m_Members) != built)
        replaceBuiltMembers(true, built);
}

// --- Two sets

KwFigVenn2::KwFigVenn2()
{
    setType(57);
    setClassName(QStringLiteral("KwFigVenn2"));
    styleRecord()->loadDefaults(false);
}

QPolygon KwFigVenn2::regionPolygon(int index) const
{
    // value() yields an empty piece list for an index outside the table, and so an empty polygon
    // instead of an invalid access.
    return buildVennPolygon(pieces2().value(index), centres2);
}

const QVector<Member> &KwFigVenn2::memberTable() const
{
    using V = KwEditDataVenn2;
    // Columns are kind, polygon number, control points and condition. The condition is a Shade
    // index for regions, a Text index for arcs and boxes, and -1 where nothing is asked. The
    // second row, for example, paints polygon 1 when ShadeAandB is set. The first four points of
    // an arc are the box of its full curve: for A the box from -50 to 200 reaches x = 200 on the
    // middle line.
    static const QVector<Member> table = {
        {Kind::Region, 0, {}, V::ShadeAnotB},
        {Kind::Region, 1, {}, V::ShadeAandB},
        {Kind::Region, 2, {}, V::ShadeBnotA},
        {Kind::Region, 3, {}, V::ShadeNotANotB},
        {Kind::Region, 4, {}, V::ShadeNotANotB},
        {Kind::Circle, -1, vennBox4(100, 250, 600, 750), -1},
        {Kind::Circle, -1, vennBox4(400, 250, 900, 750), -1},
        {Kind::Universe, -1, vennBox4(0, 150, 1000, 850), -1},
        {Kind::Arc, -1,
         {QPoint(-50, 375), QPoint(200, 375), QPoint(200, 625), QPoint(-50, 625), QPoint(145, 650),
          QPoint(127, 386), QPoint(150, 600)},
         V::TextA},
        {Kind::Arc, -1,
         {QPoint(1050, 375), QPoint(800, 375), QPoint(800, 625), QPoint(1050, 625),
          QPoint(873, 386), QPoint(855, 650), QPoint(850, 645)},
         V::TextB},
        {Kind::Box, -1, vennBox4(850, 150, 1000, 260), V::TextU},
    };
    return table;
}

const QVector<Label> &KwFigVenn2::labelTable() const
{
    using V = KwEditDataVenn2;
    static const QVector<Label> table = {
        // The names in the middle of the caps their arcs cut off (100..200 and 800..900 on
        // the middle line), so that neither the circle nor the arc runs through them.
        {V::TextA, QPoint(150, 500), vennCentred},       {V::TextB, QPoint(850, 500), vennCentred},
        {V::TextAandB, QPoint(500, 500), vennCentred},   {V::TextAnotB, QPoint(300, 500), vennCentred},
        {V::TextBnotA, QPoint(700, 500), vennCentred},   {V::TextnotAnotB, QPoint(980, 800), vennRight},
        {V::TextU, QPoint(980, 210), vennRight},
    };
    return table;
}

// --- Three sets

KwFigVenn3::KwFigVenn3()
{
    setType(58);
    setClassName(QStringLiteral("KwFigVenn3"));
    styleRecord()->loadDefaults(false);
}

QPolygon KwFigVenn3::regionPolygon(int index) const
{
    return buildVennPolygon(pieces3().value(index), centres3);
}

const QVector<Member> &KwFigVenn3::memberTable() const
{
    using V = KwEditDataVenn3;
    // The conditions of polygons 4 and 5 follow the outlines in pieces3() and not the order of the
    // Shade enum. The last two regions share one flag, so the outside is shaded as a whole.
    static const QVector<Member> table = {
        {Kind::Region, 0, {}, V::ShadeAnotBnotC},
        {Kind::Region, 1, {}, V::ShadeBnotAnotC},
        {Kind::Region, 2, {}, V::ShadeCnotAnotB},
        {Kind::Region, 3, {}, V::ShadeAandBnotC},
        {Kind::Region, 4, {}, V::ShadeBandCnotA},
        {Kind::Region, 5, {}, V::ShadeAandCnotB},
        {Kind::Region, 6, {}, V::ShadeAandBandC},
        {Kind::Region, 7, {}, V::ShadeNotANotBNotC},
        {Kind::Region, 8, {}, V::ShadeNotANotBNotC},
        {Kind::Circle, -1, vennBox4(100, 120, 600, 620), -1},
        {Kind::Circle, -1, vennBox4(400, 120, 900, 620), -1},
        {Kind::Circle, -1, vennBox4(250, 380, 750, 880), -1},
        {Kind::Universe, -1, vennBox4(0, 0, 1000, 1000), -1},
        {Kind::Arc, -1,
         {QPoint(30, 76), QPoint(280, 76), QPoint(280, 326), QPoint(30, 326), QPoint(106, 316),
          QPoint(260, 137), QPoint(110, 326)},
         V::TextA},
        {Kind::Arc, -1,
         {QPoint(720, 76), QPoint(970, 76), QPoint(970, 326), QPoint(720, 326), QPoint(740, 137),
          QPoint(894, 316), QPoint(750, 150)},
         V::TextB},
        {Kind::Arc, -1,
         {QPoint(375, 780), QPoint(625, 780), QPoint(625, 1030), QPoint(375, 1030),
          QPoint(612, 851), QPoint(386, 853), QPoint(396, 853)},
         V::TextC},
        {Kind::Arc, -1,
         {QPoint(380, 30), QPoint(620, 30), QPoint(620, 270), QPoint(380, 270), QPoint(430, 250),
          QPoint(570, 250), QPoint(440, 250)},
         V::TextAandB},
        {Kind::Arc, -1,
         {QPoint(117, 486), QPoint(357, 486), QPoint(357, 726), QPoint(117, 726),
          QPoint(353, 616), QPoint(289, 495), QPoint(299, 500)},
         V::TextAandC},
        {Kind::Arc, -1,
         {QPoint(883, 486), QPoint(643, 486), QPoint(643, 726), QPoint(883, 726),
          QPoint(711, 495), QPoint(645, 620), QPoint(650, 610)},
         V::TextBandC},
        {Kind::Box, -1, vennBox4(850, 0, 1000, 110), V::TextU},
    };
    return table;
}

const QVector<Label> &KwFigVenn3::labelTable() const
{
    using V = KwEditDataVenn3;
    // Names and pair labels sit between a set's edge and its arc. For A and B the circles cross at
    // y = 170 and the arc's box ends at y = 270, so the text stands at 225. Moving an arc in
    // memberTable() means moving its label here too.
    static const QVector<Label> table = {
        {V::TextA, QPoint(215, 240), vennCentred},         {V::TextB, QPoint(785, 240), vennCentred},
        {V::TextC, QPoint(500, 830), vennCentred},         {V::TextAandB, QPoint(500, 225), vennCentred},
        {V::TextAandC, QPoint(300, 570), vennCentred},     {V::TextBandC, QPoint(700, 570), vennCentred},
        {V::TextAnotBnotC, QPoint(350, 370), vennRight},   {V::TextBnotAnotC, QPoint(650, 370), vennLeft},
        {V::TextCnotAnotB, QPoint(500, 700), vennCentred}, {V::TextAandBnotC, QPoint(500, 320), vennCentred},
        {V::TextAandCnotB, QPoint(375, 500), vennCentred}, {V::TextBandCnotA, QPoint(625, 500), vennCentred},
        {V::TextAandBandC, QPoint(500, 450), vennCentred}, {V::TextnotAnotBnotC, QPoint(980, 920), vennRight},
        {V::TextU, QPoint(980, 60), vennRight},
    };
    return table;
}

void registerVennFigures()
{
    // The class names repeat those the constructors set with setClassName().
    static const KwFigureKind kinds[] = {
        {KwFigureType::Venn2, "KwFigVenn2", makeKind<KwFigVenn2>, KwFigureKind::Plain, 0, &showPropertiesOf<KwFigVenn2>,
         {"toolVenn2", KW_TOOL_TEXT("Two Circle Venn Diagram"), nullptr, KwToolGroup::Graph}},
        {KwFigureType::Venn3, "KwFigVenn3", makeKind<KwFigVenn3>, KwFigureKind::Plain, 0, &showPropertiesOf<KwFigVenn3>,
         {"toolVenn3", KW_TOOL_TEXT("Three Circle Venn Diagram"), nullptr, KwToolGroup::Graph}},
    };
    GADFactory::registerKinds(kinds);
}

QString KwFigVenn2::shortTemplate() const
{
    // The same words as the tool text in registerVennFigures(), looked up through KwFigure rather
    // than through this class.
    return KwFigure::tr("Two Circle Venn Diagram");
}

QString KwFigVenn3::shortTemplate() const
{
    return KwFigure::tr("Three Circle Venn Diagram");
}
