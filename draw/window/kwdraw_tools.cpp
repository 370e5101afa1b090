// How the drawing window picks a tool: the common steps in chooseTool, the variants
// some tool rows name, and the line-default entries of the line tools' menu.
#include "draw/window/kwdraw.h"

#include "draw/page/kwdrawpage.h"
#include "draw/page/kwdrawpagecollection.h"

#include <QtCore/QSettings>
#include <QtWidgets/QAction>
#include <QtWidgets/QToolButton>

using namespace KwDrawActionTable;

// The common steps behind the pick variants below. The button of the tool's group takes over the
// action, the action is checked, and the page gets the tool last. A tool without an action or a
// group still reaches the page, and without a page only the buttons change.
void KwDraw::chooseTool(KwDrawTool tool)
{
    suspendFocusIn();
    QAction *action = actionForTool(tool);
    // A tool missing from the map counts as None, which is ruled out before the group is used as
    // an index into the buttons.
    const ToolGroup group = m_groupOfTool.value(tool, ToolGroup::None);
    if (action && group != ToolGroup::None)
        m_toolButtons[size_t(group)]->setDefaultAction(action);
    if (action)
        action->setChecked(true);
    if (KwDrawPage *drawing = currentDrawing())
        drawing->setTool(tool);
}

void KwDraw::chooseAngleTool(KwDrawTool tool)
{
    setSnapLevel(2);
    chooseTool(tool);
}

// The galleries are requested before the page receives the tool. Without a collection the tool is
// still chosen.
void KwDraw::choose3DObjectTool(KwDrawTool tool)
{
    suspendFocusIn();
    if (KwDrawPageCollection *collection = drawCollection())
        collection->load3DGalleries();
    chooseTool(tool);
}

// The tool passed in is current only while the page runs gallerySelect; the second chooseTool
// replaces it on the page.
void KwDraw::chooseGalleryTool(KwDrawTool tool)
{
    chooseTool(tool);
    if (KwDrawPage *drawing = currentDrawing())
        drawing->gallerySelect();
    // Whatever the dialog answered, the next click places the chosen gallery figure.
    chooseTool(KwFigureType::GalleryUse);
}

// The page owns the setting; the menu entry only mirrors it through showLineDefaults.
void KwDraw::toggleLineDefaults()
{
    suspendFocusIn();
    KwDrawPage *drawing = currentDrawing();
    if (!drawing) {
        // Triggering the checkable action has toggled it already: undo that.
        if (m_lineDefaults)
            m_lineDefaults->setChecked(m_lineDefaultsShown);
        return;
    }
    drawing->setUseLineDefaults(!drawing->useLineDefaults());
    showLineDefaults(drawing->useLineDefaults());
}

// The remembered value is what toggleLineDefaults falls back on when there is no page to ask.
void KwDraw::showLineDefaults(bool on)
{
    m_lineDefaultsShown = on;
    if (m_lineDefaults)
        m_lineDefaults->setChecked(on);
}

// Turns the line defaults on for the current page and stores the row as those defaults. Without a
// page nothing is stored.
void KwDraw::writeLineType(const LineTypeRow &row)
{
    KwDrawPage *drawing = currentDrawing();
    if (!drawing)
        return;
    drawing->setUseLineDefaults(true);
    QSettings settings;
    settings.beginGroup(QStringLiteral("Line"));
    settings.setValue(QStringLiteral("Start"), row.start);
    settings.setValue(QStringLiteral("Stop"), row.stop);
    settings.setValue(QStringLiteral("Mid"), row.mid);
    // A negative number in the row means that the stored value stays. The vector line has -1 and 4
    // for its start and stop sizes, so only Stop_Size is written and an earlier Start_Size
    // survives.
    if (row.startSize >= 0)
        settings.setValue(QStringLiteral("Start_Size"), row.startSize);
    if (row.stopSize >= 0)
        settings.setValue(QStringLiteral("Stop_Size"), row.stopSize);
    if (row.midSize >= 0)
        settings.setValue(QStringLiteral("Mid_Size"), row.midSize);
    if (row.midPos >= 0)
        settings.setValue(QStringLiteral("Mid_Pos"), row.midPos);
    settings.setValue(QStringLiteral("Info"), QString());
    settings.setValue(QStringLiteral("ShowMeasurement"), row.showMeasurement);
    // Three states in one int: -1 leaves the setting alone, 0 stores false and another
    // non-negative value stores true.
    if (row.withUnits >= 0)
        settings.setValue(QStringLiteral("WithUnits"), row.withUnits != 0);
    if (row.angled >= 0)
        settings.setValue(QStringLiteral("Angled"), row.angled != 0);
    settings.endGroup();
    // Hands the values to permanent storage now rather than at Qt's next flush.
    settings.sync();
    showLineDefaults(true);
}
