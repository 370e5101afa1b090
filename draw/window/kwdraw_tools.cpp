// The tool slots of the drawing window. Each names its row of the tool table; the
// common steps are in chooseTool.
#include "draw/window/kwdraw.h"

#include "draw/page/kwdrawpage.h"
#include "draw/page/kwdrawpagecollection.h"

#include "figures/gad/gadsettings.h"

#include <QtCore/QSettings>
#include <QtWidgets/QAction>
#include <QtWidgets/QToolButton>

using namespace KwDrawActionTable;

void KwDraw::chooseTool(const char *slot)
{
    const QString name = QString::fromLatin1(slot);
    suspendFocusIn();
    const ToolGroup group = m_groupOfSlot.value(name, ToolGroup::None);
    QAction *action = toolAction(name);
    if (action && group != ToolGroup::None)
        m_toolButtons[size_t(group)]->setDefaultAction(action);
    if (action)
        action->setChecked(true);
    if (KwDrawPage *drawing = currentDrawing())
        drawing->setTool(m_toolOfSlot.value(name, KwDrawTools::Select));
}

void KwDraw::toolSelect()
{
    chooseTool("toolSelect");
}

void KwDraw::toolLine()
{
    chooseTool("toolLine");
}

void KwDraw::toolLineMidPoint()
{
    chooseTool("toolLineMidPoint");
}

void KwDraw::toolLineThreePoint()
{
    chooseTool("toolLineThreePoint");
}

void KwDraw::toolLineExtended()
{
    chooseTool("toolLineExtended");
}

void KwDraw::toolLineXY()
{
    chooseTool("toolLineXY");
}

void KwDraw::toolLineRTH()
{
    chooseTool("toolLineRTH");
}

void KwDraw::toolRuler()
{
    chooseTool("toolRuler");
}

void KwDraw::toolDimension()
{
    chooseTool("toolDimension");
}

void KwDraw::toolCircleCentreRadius()
{
    chooseTool("toolCircleCentreRadius");
}

void KwDraw::toolCircleDiameter()
{
    chooseTool("toolCircleDiameter");
}

void KwDraw::toolCircleThreePoint()
{
    chooseTool("toolCircleThreePoint");
}

void KwDraw::toolCircleBoundingRect()
{
    chooseTool("toolCircleBoundingRect");
}

void KwDraw::toolCircleCompass()
{
    chooseTool("toolCircleCompass");
}

void KwDraw::toolRectangle()
{
    chooseTool("toolRectangle");
}

void KwDraw::toolRectangleAngled()
{
    chooseTool("toolRectangleAngled");
}

void KwDraw::toolParallelogram()
{
    chooseTool("toolParallelogram");
}

void KwDraw::toolRhombus()
{
    chooseTool("toolRhombus");
}

void KwDraw::toolKite1()
{
    chooseTool("toolKite1");
}

void KwDraw::toolKite2()
{
    chooseTool("toolKite2");
}

void KwDraw::toolTrapezium()
{
    chooseTool("toolTrapezium");
}

void KwDraw::toolRectangleRounded()
{
    chooseTool("toolRectangleRounded");
}

void KwDraw::toolPicture()
{
    chooseTool("toolPicture");
}

void KwDraw::toolAutoquate()
{
    chooseTool("toolAutoquate");
}

void KwDraw::toolText()
{
    chooseTool("toolText");
}

void KwDraw::toolEquation()
{
    chooseTool("toolEquation");
}

void KwDraw::toolTextFilled()
{
    chooseTool("toolTextFilled");
}

void KwDraw::toolEquationFilled()
{
    chooseTool("toolEquationFilled");
}

void KwDraw::toolMarkedPoint()
{
    chooseTool("toolMarkedPoint");
}

void KwDraw::toolFreehand()
{
    chooseTool("toolFreehand");
}

void KwDraw::toolEraser()
{
    chooseTool("toolEraser");
}

void KwDraw::toolTriangleScalene()
{
    chooseTool("toolTriangleScalene");
}

void KwDraw::toolTriangleIsoscelesBase()
{
    chooseTool("toolTriangleIsoscelesBase");
}

void KwDraw::toolTriangleIsoscelesSide()
{
    chooseTool("toolTriangleIsoscelesSide");
}

void KwDraw::toolTriangleEquilateral()
{
    chooseTool("toolTriangleEquilateral");
}

void KwDraw::toolTriangleRightBase()
{
    chooseTool("toolTriangleRightBase");
}

void KwDraw::toolTriangleRightHypotenuse()
{
    chooseTool("toolTriangleRightHypotenuse");
}

void KwDraw::toolPolygon()
{
    chooseTool("toolPolygon");
}

void KwDraw::toolPolygonRegularCentre()
{
    chooseTool("toolPolygonRegularCentre");
}

void KwDraw::toolPolygonRegularSide()
{
    chooseTool("toolPolygonRegularSide");
}

void KwDraw::toolSmoothedCurve()
{
    chooseTool("toolSmoothedCurve");
}

void KwDraw::toolBezierCurve()
{
    chooseTool("toolBezierCurve");
}

void KwDraw::toolEllipseAxis()
{
    chooseTool("toolEllipseAxis");
}

void KwDraw::toolEllipseFoci()
{
    chooseTool("toolEllipseFoci");
}

void KwDraw::toolEllipseBoundingRect()
{
    chooseTool("toolEllipseBoundingRect");
}

void KwDraw::toolConicSection()
{
    chooseTool("toolConicSection");
}

void KwDraw::toolParabolaFocusVertex()
{
    chooseTool("toolParabolaFocusVertex");
}

void KwDraw::toolParabolaFocusDirectrix()
{
    chooseTool("toolParabolaFocusDirectrix");
}

void KwDraw::toolHyperbola()
{
    chooseTool("toolHyperbola");
}

void KwDraw::tool3PointParabola()
{
    chooseTool("tool3PointParabola");
}

void KwDraw::toolArcThreePoint()
{
    chooseTool("toolArcThreePoint");
}

void KwDraw::toolArcCentre()
{
    chooseTool("toolArcCentre");
}

void KwDraw::toolArcElliptical()
{
    chooseTool("toolArcElliptical");
}

void KwDraw::toolArcCompass()
{
    chooseTool("toolArcCompass");
}

void KwDraw::toolProtractor180()
{
    chooseTool("toolProtractor180");
}

void KwDraw::toolProtractor360()
{
    chooseTool("toolProtractor360");
}

void KwDraw::toolBearings()
{
    chooseTool("toolBearings");
}

void KwDraw::toolFloodFill()
{
    chooseTool("toolFloodFill");
}

void KwDraw::toolFunctionGraph()
{
    chooseTool("toolFunctionGraph");
}

void KwDraw::toolStatGraph()
{
    chooseTool("toolStatGraph");
}

void KwDraw::toolNormalCurve()
{
    chooseTool("toolNormalCurve");
}

void KwDraw::toolVenn2()
{
    chooseTool("toolVenn2");
}

void KwDraw::toolVenn3()
{
    chooseTool("toolVenn3");
}

void KwDraw::toolNumberLine()
{
    chooseTool("toolNumberLine");
}

void KwDraw::toolGridPapers()
{
    chooseTool("toolGridPapers");
}

void KwDraw::toolUnitCircle()
{
    chooseTool("toolUnitCircle");
}

void KwDraw::toolTreeDiagram()
{
    chooseTool("toolTreeDiagram");
}

void KwDraw::toolClock()
{
    chooseTool("toolClock");
}

void KwDraw::toolGalleryUse()
{
    chooseTool("toolGalleryUse");
}

void KwDraw::toolAngleOneClick()
{
    setSnapLevel(2);
    chooseTool("toolAngleOneClick");
}

void KwDraw::toolAngleTwoClick()
{
    setSnapLevel(2);
    chooseTool("toolAngleTwoClick");
}

void KwDraw::tool3DObject()
{
    suspendFocusIn();
    if (KwDrawPageCollection *collection = drawCollection())
        collection->load3DGalleries();
    chooseTool("tool3DObject");
}

void KwDraw::toolGallerySelect()
{
    chooseTool("toolGallerySelect");
    if (KwDrawPage *drawing = currentDrawing())
        drawing->gallerySelect();
    // Whatever the dialog answered, the next click places the chosen gallery figure.
    toolGalleryUse();
}

void KwDraw::toolLineFromDefault()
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

void KwDraw::showLineDefaults(bool on)
{
    m_lineDefaultsShown = on;
    if (m_lineDefaults)
        m_lineDefaults->setChecked(on);
}

void KwDraw::writeLineType(const char *slot)
{
    KwDrawPage *drawing = currentDrawing();
    if (!drawing)
        return;
    const LineTypeRow *row = nullptr;
    for (int i = 0; i < lineTypeRowCount; ++i) {
        if (qstrcmp(lineTypeRows[i].slot, slot) == 0)
            row = &lineTypeRows[i];
    }
    if (!row)
        return;
    drawing->setUseLineDefaults(true);
    QSettings settings;
    settings.beginGroup(QStringLiteral("Line"));
    settings.setValue(QStringLiteral("Start"), row->start);
    settings.setValue(QStringLiteral("Stop"), row->stop);
    settings.setValue(QStringLiteral("Mid"), row->mid);
    if (row->startSize >= 0)
        settings.setValue(QStringLiteral("Start_Size"), row->startSize);
    if (row->stopSize >= 0)
        settings.setValue(QStringLiteral("Stop_Size"), row->stopSize);
    if (row->midSize >= 0)
        settings.setValue(QStringLiteral("Mid_Size"), row->midSize);
    if (row->midPos >= 0)
        settings.setValue(QStringLiteral("Mid_Pos"), row->midPos);
    settings.setValue(QStringLiteral("Info"), QString());
    settings.setValue(QStringLiteral("ShowMeasurement"), row->showMeasurement);
    if (row->withUnits >= 0)
        settings.setValue(QStringLiteral("WithUnits"), row->withUnits != 0);
    if (row->angled >= 0)
        settings.setValue(QStringLiteral("Angled"), row->angled != 0);
    settings.endGroup();
    settings.sync();
    showLineDefaults(true);
}

void KwDraw::toolLineNetwork()
{
    writeLineType("toolLineNetwork");
}

void KwDraw::toolLineDirectedNetwork()
{
    writeLineType("toolLineDirectedNetwork");
}

void KwDraw::toolLineVector()
{
    writeLineType("toolLineVector");
}

void KwDraw::toolLineDoubleArrow()
{
    writeLineType("toolLineDoubleArrow");
}

void KwDraw::toolLineMidArrow()
{
    writeLineType("toolLineMidArrow");
}

void KwDraw::toolLineMeasured()
{
    writeLineType("toolLineMeasured");
}
