/*
 * Carries graph options into the fields of a wizard and back again. addPages must run first, since
 * a QWizard knows only the fields of its pages; setFields then presets the buttons from the
 * options, and readFields writes the choices back once the user is done. Presetting looks at the
 * first function and the x axis alone, while reading back writes to every function and both axes,
 * so differences between them are levelled. The field names are plain strings shared by both
 * directions and the pages, so a renamed field must be changed in all of them.
 */
#include "graph/wizard/kwginterviewfields.h"

#include "graph/options/kwoptiongraph4.h"
#include "graph/wizard/kwgraphwizardpages.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QWizard>

namespace KwGInterviewFields {

namespace {

// A field set false must also clear a button an earlier run left checked, which an
// exclusive group refuses through setField.
void setGraphField(QWizard &wizard, const char *name, bool checked)
{
    const QString field = QLatin1String(name);
    if (checked) {
        wizard.setField(field, true);
        return;
    }
    // A field that is already false needs no work, and an unknown one also ends here, because its
    // empty QVariant converts to false.
    if (!wizard.field(field).toBool())
        return;
    // The lookup goes by object name, so clearing works only for a button whose object name equals
    // its field name.
    if (auto *button = wizard.findChild<QAbstractButton *>(field)) {
        const bool exclusive = button->autoExclusive();
        // Qt refuses to uncheck the checked button of an exclusive group, so exclusivity is lifted
        // for this one change and then put back as it was.
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(exclusive);
    }
}

// QWizard gives an invalid QVariant for a name no page registered, so such a field reads as false.
bool graphField(const QWizard &wizard, const char *name)
{
    return wizard.field(QLatin1String(name)).toBool();
}

// The functions are visited by reference, so what apply sets lands in the options themselves.
template <typename Apply>
void everyFunction(KwOptionGraph4 &options, Apply apply)
{
    for (KwOptionFunction4 &f : options.functionOptions)
        apply(f);
}

template <typename Apply>
void bothAxes(KwOptionGraph4 &options, Apply apply)
{
    apply(options.plane().xOpt());
    apply(options.plane().yOpt());
}

} // namespace

// The wizard takes ownership of the pages. Without explicit ids they are numbered in the order
// added, which is also the default order of display.
void addPages(QWizard &wizard)
{
    wizard.addPage(new KwGWizardPageShading);
    wizard.addPage(new KwGWizardPageDomainJoin);
    wizard.addPage(new KwGWizardPageDomainSize);
    wizard.addPage(new KwGWizardPageOutOfRange);
    wizard.addPage(new KwGWizardPageVerticalAsymptotes);
    wizard.addPage(new KwGWizardPageOtherAsymptotes);
    wizard.addPage(new KwGWizardPageFeasibleRegion);
    wizard.addPage(new KwAWizardPageArrows);
    wizard.addPage(new KwAWizardPageGridEdge);
    wizard.addPage(new KwAWizardPageOrigin);
    wizard.addPage(new KwAWizardPageBrokenScales);
}

// The options must hold at least one function, since the first is read without a check.
void setFields(QWizard &wizard, const KwOptionGraph4 &o)
{
    const KwOptionFunction4 &first = o.functionOptions[0];
    const KwOptionAxis5 &x = o.plane().xOpt();
    // Unchecking before checking keeps an exclusive group from fighting the order.
    const auto pair = [&wizard](const char *on, const char *off, bool value) {
        // With joinDomainJumps true, domainNotJoin is cleared first and domainJoin checked after
        // it; with false the two change roles.
        setGraphField(wizard, value ? off : on, false);
        setGraphField(wizard, value ? on : off, true);
    };
    pair("shadeAgree", "shadeNotAgree", o.frAgree());
    pair("domainJoin", "domainNotJoin", o.joinDomainJumps());
    pair("feasibleRegionOn", "feasibleRegionOff", o.frOnly());
    pair("outOfRangeOn", "outOfRangeOff", first.showFunctionArrows());
    pair("vertAsymptotesOn", "vertAsymptotesOff", first.vAsym());
    pair("otherAsymptotesOn", "otherAsymptotesOff", first.hAsym());
    pair("gridEdgeOn", "gridEdgeOff", x.largeGrid());

    // Two passes over the fields: all the false ones are cleared before a true one is checked.
    // When no entry is true, the whole group ends up unchecked.
    const auto group = [&wizard](std::initializer_list<std::pair<const char *, bool>> fields) {
        for (const auto &f : fields) {
            if (!f.second)
                setGraphField(wizard, f.first, false);
        }
        for (const auto &f : fields) {
            if (f.second)
                setGraphField(wizard, f.first, true);
        }
    };
    // Only the sizes 3, 5 and 8 have a button; a size of 4, for example, presets none.
    group({{"domainSize1", first.endCircleSize() == 3},
           {"domainSize2", first.endCircleSize() == 5},
           {"domainSize3", first.endCircleSize() == 8}});
    const bool shown = x.expandScaleForArrows();
    // Shown arrows with only the negative end on match no button, so none is preset and readFields
    // leaves the axes alone unless the user chooses.
    group({{"arrowsBoth", shown && x.showNegativeArrow() && x.showPositiveArrow()},
           {"arrowsPositive", shown && !x.showNegativeArrow() && x.showPositiveArrow()},
           {"arrowsNone", !shown}});
    const int origin = o.plane().showOriginStyle();
    // The origin labelled by the x or the y axis (2, 3) has no picture: none is preset, and
    // finishing without a choice keeps the style.
    group({{"origin1", origin == 0}, {"origin2", origin == 1}, {"origin3", origin == 4}});
    const bool broken = x.allowBreakScale();
    // The button numbers are not the break types: broken1 stands for type 1, broken2 for type 0
    // and broken3 for type 4. The table in readFields must keep the same pairing.
    group({{"brokenNone", !broken},
           {"broken1", broken && x.breakType() == 1},
           {"broken2", broken && x.breakType() == 0},
           {"broken3", broken && x.breakType() == 4}});
}

void readFields(const QWizard &wizard, KwOptionGraph4 &o)
{
    // Only the on button of each pair is read; when it is unchecked the option becomes false,
    // whatever the off button says.
    o.setFrAgree(graphField(wizard, "shadeAgree"));
    o.setJoinDomainJumps(graphField(wizard, "domainJoin"));
    o.setFrOnly(graphField(wizard, "feasibleRegionOn"));

    // The size is 3 whenever neither of the two larger buttons is checked, so this group always
    // writes a value, unlike the arrows and origin below.
    const int size = graphField(wizard, "domainSize3")   ? 8
                     : graphField(wizard, "domainSize2") ? 5
                                                         : 3;
    const bool arrows = graphField(wizard, "outOfRangeOn");
    const bool vertical = graphField(wizard, "vertAsymptotesOn");
    const bool other = graphField(wizard, "otherAsymptotesOn");
    // Each function gets the same values, and the one size serves both the end circles and the
    // point discontinuities.
    everyFunction(o, [&](KwOptionFunction4 &f) {
        f.setEndCircleSize(size);
        f.setPointDiscontinuitySize(size);
        f.setShowFunctionArrows(arrows);
        f.setVAsym(vertical);
        f.setHAsym(other);
    });

    // The arrow choices are separate tests without a fallback, so with none checked both axes keep
    // their settings.
    if (graphField(wizard, "arrowsBoth")) {
        bothAxes(o, [](KwOptionAxis5 &a) {
            a.setExpandScaleForArrows(true);
            a.setShowNegativeArrow(true);
            a.setShowPositiveArrow(true);
        });
    }
    if (graphField(wizard, "arrowsPositive")) {
        bothAxes(o, [](KwOptionAxis5 &a) {
            a.setExpandScaleForArrows(true);
            a.setShowNegativeArrow(false);
            a.setShowPositiveArrow(true);
        });
    }
    // Hiding the arrows keeps the end flags, so showing them again restores both ends.
    if (graphField(wizard, "arrowsNone"))
        bothAxes(o, [](KwOptionAxis5 &a) { a.setExpandScaleForArrows(false); });

    const bool edge = graphField(wizard, "gridEdgeOn");
    bothAxes(o, [edge](KwOptionAxis5 &a) { a.setLargeGrid(edge); });

    // The numbers match those in setFields; a style of 2 or 3 stays unless one of these buttons is
    // checked.
    if (graphField(wizard, "origin1"))
        o.plane().setShowOriginStyle(0);
    if (graphField(wizard, "origin2"))
        o.plane().setShowOriginStyle(1);
    if (graphField(wizard, "origin3"))
        o.plane().setShowOriginStyle(4);

    // Only the permission is withdrawn here; the break type stays stored for when breaks are
    // allowed again.
    if (graphField(wizard, "brokenNone"))
        bothAxes(o, [](KwOptionAxis5 &a) { a.setAllowBreakScale(false); });
    const std::pair<const char *, int> breaks[] = {{"broken1", 1}, {"broken2", 0}, {"broken3", 4}};
    for (const auto &b : breaks) {
        // For broken2, both axes get breaks allowed and type 0. With no button checked the loop
        // changes nothing.
        if (graphField(wizard, b.first)) {
            const int type = b.second;
            bothAxes(o, [type](KwOptionAxis5 &a) {
                a.setAllowBreakScale(true);
                a.setBreakType(type);
            });
        }
    }
}

} // namespace KwGInterviewFields
