// Replacing the members that cannot be stretched unevenly by their general forms,
// before a corner of the group is dragged without Shift.
#include "figures/groups/kwfiggroup.h"

#include "figures/circles/kwfigarcbase.h"
#include "figures/circles/kwfigcirclebase.h"
#include "figures/framework/gadfactory.h"
#include "figures/framework/kwidtable.h"

#include "foundation/record/kwrecord.h"

#include <cmath>

namespace {
constexpr int ellipseType = 43;
constexpr int triangleType = 30;
constexpr int ellipticalArcType = 46;

// The circle's marks as the conic fields of the ellipse's record. The conic record is
// reached through its keyed form (its keys are the field names), so this needs
// nothing of the ellipse family but its type number; keys a record lacks are ignored.
void transferCircleMarks(const KwFigCircleBase &circle, KwEditData &conic)
{
    KwRecord record(conic.className());
    bool centreShow = true;
    int centrePointType = circle.style().centreMark();
    record.exchangeBool(QStringLiteral("centreShow"), &centreShow, KwRecord::WriteVerbose);
    record.exchangeInt(QStringLiteral("centrePointType"), &centrePointType, KwRecord::WriteVerbose);
    static const char *const hidden[] = {
        "verticesShow", "fociShow", "lineOfSymmetryShow", "directrixShow", "asymptoteShow",
        "axesShow", "arrowsShow", "showHyperbolaReflection", "showHyperbolaConjugate",
    };
    for (const char *key : hidden) {
        bool off = false;
        record.exchangeBool(QString::fromLatin1(key), &off, KwRecord::WriteVerbose);
    }
    conic.fromRecordText(record.write(KwRecord::WriteVerbose));
}

double memberScale(KwFigure *member)
{
    return member->controlPoints().scale();
}

// Renames the link IDs the map lists and leaves every other link as it is.
void renameLinks(KwFigure *figure, const KwIdTable &map)
{
    for (int i = 0; i < figure->controlPoints().size(); ++i) {
        KwControlPoint point = figure->controlPoints().at(i);
        GADDependency &d = point.dependency();
        d.clearCachedFigures();
        for (int k = 0; k < GADDependency::linkIdCount; ++k) {
            const int at = d.linkId(k) == -1 ? -1 : map.indexOfOld(d.linkId(k));
            if (at >= 0)
                d.setLinkId(k, map.newIds[std::size_t(at)]);
        }
        figure->setControlPoint(i, point);
    }
}

} // namespace

void KwFigGroup::generaliseMembers()
{
    GADFactory *factory = registry();
    KwIdTable map;
    for (int i = 0; i < 4; ++i)
        controlPointsRef().point(i);
    GADRectangle frame;
    frame.setCorners(controlPoints().position(0), controlPoints().position(1),
                     controlPoints().position(2), controlPoints().position(3));
    // The square round a circle or arc keeps its sides along the group's first edge.
    const KwVector e = controlPoints().position(1) - controlPoints().position(0);
    const double length = std::hypot(e.x, e.y);
    auto g = [&](double r) { return length == 0.0 ? KwVector() : e * (r / length); };
    auto l = [&](double r) {
        return length == 0.0 ? KwVector() : KwVector(-e.y, e.x) * (r / length);
    };

    for (int k = 0; k < m_Members.size(); ++k) {
        KwFigure *member = m_Members.at(k);
        const int type = member->type();
        KwFigure *general = nullptr;
        if (type >= 8 && type <= 11) {
            auto *circle = qobject_cast<KwFigCircleBase *>(member);
            if (!circle || !(general = factory->createFigure(ellipseType, false, 0)))
                continue;
            if (general->editData() && member->editData()) {
                // The ellipse keeps the circle's pen, brush and thickness.
                auto style = general->editStyle();
                style->KwEditData::copy(*member->editData());
                transferCircleMarks(*circle, *style);
            }
            general->setGroupCount(member->groupCount());
            general->setScale(memberScale(member));
            const KwVector c = circle->circle().centre();
            const double r = circle->circle().radius();
            const KwVector corners[4] = {c - g(r) - l(r), c - g(r) + l(r), c + g(r) + l(r),
                                         c + g(r) - l(r)};
            for (int i = 0; i < 4; ++i)
                general->setControlPointPosition(i, frame.toLocalPoint(corners[i]));
        } else if (type >= 31 && type <= 35) {
            if (!(general = factory->createFigure(triangleType, false, 0)))
                continue;
            general->copyStyleFrom(member->editData());
            general->setGroupCount(member->groupCount());
            general->setScale(memberScale(member));
            for (int i = 0; i < 3 && i < member->controlPoints().size(); ++i)
                general->setControlPointPosition(i, member->controlPoints().position(i));
            map.add(int(member->uniqueId()), int(general->uniqueId()));
        } else if (type == 44 || type == 45) {
            auto *arc = qobject_cast<KwFigArcBase *>(member);
            if (!arc || !(general = factory->createFigure(ellipticalArcType, false, 0)))
                continue;
            general->copyStyleFrom(member->editData());
            general->setGroupCount(member->groupCount());
            general->setScale(memberScale(member));
            const KwVector c = arc->arc().centre();
            const double a = arc->arc().firstSemiAxis();
            const double b = arc->arc().secondSemiAxis();
            const KwVector points[7] = {c - g(a) - l(b), c - g(a) + l(b), c + g(a) + l(b),
                                        c + g(a) - l(b), arc->arc().startPoint(),
                                        arc->arc().endPoint(), arc->arc().throughPoint()};
            for (int i = 0; i < 7; ++i)
                general->setControlPointPosition(i, points[i]);
            general->UpdateGeometryInfo();
            for (int i = 0; i < 7; ++i)
                general->setControlPointPosition(
                    i, frame.toLocalPoint(general->controlPoints().position(i)));
        } else {
            continue;
        }
        general->setConstants(member->constants());
        general->setPage(member->page());
        general->setGroupRectangle(member->controlPoints().groupRectangle());
        m_Members.set(k, general);
    }
    if (map.count == 0)
        return;
    // A replacement starts with no dependents: the links now naming it register with it,
    // so that it moves what hangs on it once the group is dissolved.
    for (KwFigure *member : m_Members) {
        renameLinks(member, map);
        member->registerWithParents();
    }
}
