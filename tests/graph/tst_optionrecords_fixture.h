#pragma once

// Option records used by the record and the storage tests.

#include "graph/plane/kwoptionplane5.h"

#include <QtGui/QFont>

namespace {

KwOptionPlane5 defaultPlane(int kind = 0)
{
    KwOptionPlane5 plane;
    plane.setDefaults(kind, QStringLiteral("Graph"));
    return plane;
}

// Every keyed field of the plane moved away from its default.
void changeEverything(KwOptionPlane5 &p)
{
    for (KwOptionAxis5 *a : {&p.xOpt, &p.yOpt, &p.sOpt}) {
        a->NotateEnd += QStringLiteral("1");
        a->NotateEndAlt = QStringLiteral("alt");
        a->NotateMid = QStringLiteral("mid title");
        a->NotateEndEqn = a->NotateMidEqn = true;
        a->NotateMidFont = QFont(QStringLiteral("DejaVu Sans"), 9);
        a->ScaleFont = QFont(QStringLiteral("DejaVu Serif"), 11, QFont::Bold);
        a->NotateEndFont = QFont(QStringLiteral("DejaVu Sans"), 14);
        a->AutoMax = a->AutoMin = true;
        a->Max = QStringLiteral("2pi");
        a->Min = QStringLiteral("-3/4");
        a->AutoMajor = a->AutoMinor = false;
        a->Major = QStringLiteral("pi/2");
        a->Minor = QStringLiteral("pi/6");
        a->TickStyle = 2;
        a->AxisPipSize = 7;
        a->ShowNegativeArrow = a->ShowPositiveArrow = a->ExpandScaleForArrows = false;
        a->ArrowSize = 12;
        a->ArrowRatio = 2.5;
        a->ArrowType = 3;
        a->AllowBreakScale = false;
        a->BreakType = 2;
        a->BreakWidth = 6;
        a->BreakHeight = 8;
        a->StandardGap = 9;
        a->ScaleGap = 4;
        a->Log = true;
        a->ShowAxis = a->ShowTicks = a->ShowScale = false;
        a->AxisPen.setColor(Qt::red);
        a->AxisPen.setPoints(2.0);
        a->MinorTickPen.setStyle(Qt::DashLine);
        a->MajorTickPen.setColor(Qt::blue);
        a->BlankUnderScale = a->ShowZero = true;
        a->RotateNotations = a->RotateScale = false;
        a->AxisType = 3;
        a->LabelTickLocation = false;
        a->ShowTickAtZero = a->LargeGrid = a->ShowAsTime = a->Use24HourTime = true;
        a->ShowSeconds = a->DetectAngleCues = a->ReverseScale = a->restrictGraphToGrid = true;
    }
    KwOptionPlaneGrid1 &g = p.Grid;
    g.ShowGrid = g.showGridxy = false;
    g.showGridyz = g.showGridxz = g.ShowGridDots = g.UsePolarGrid = true;
    g.PolarRays = 36;
    g.xGridMajorPen.setColor(Qt::green);
    g.xGridMinorPen.setPoints(1.5);
    g.yGridMajorPen.setStyle(Qt::DotLine);
    g.yGridMinorPen.setColor(Qt::cyan);
    g.zGridMajorPen.setColor(Qt::magenta);
    g.zGridMinorPen.setPoints(3.0);
    g.MinorDot = 4;
    g.MajorDot = 5;
    g.MinorDotColor = QColor(1, 2, 3);
    g.MajorDotColor = QColor(4, 5, 6);
    g.MinorDotSize = 7;
    g.MajorDotSize = 9;
    p.ShowOriginStyle = 3;
    p.ShowOriginRadius = 8;
    p.ShowOriginPen.setColor(Qt::darkRed);
    p.StandardGap = 11;
    p.AngleSystem = 2;
    p.ScaleRestriction = 2;
    p.xScaleMeasurement = 1250.5;
    p.yScaleMeasurement = 800.25;
    p.RectBias = true;
    p.KeyZoomRatio = 1.5;
    p.FillBackground = true;
    p.BackgroundColor = QColor(10, 20, 30);
    p.UseSupplementaryAxis = true;
    p.TriGraph_GridPen.setColor(Qt::darkGreen);
    p.TriGraph_A = QStringLiteral("Sand");
    p.TriGraph_B = QStringLiteral("Silt");
    p.TriGraph_C = QStringLiteral("Clay");
}

}
