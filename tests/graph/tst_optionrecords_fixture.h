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
        a->setNotateEnd(a->notateEnd() + QStringLiteral("1"));
        a->setNotateEndAlt(QStringLiteral("alt"));
        a->setNotateMid(QStringLiteral("mid title"));
        a->setNotateMidEqn(true);
        a->setNotateEndEqn(a->notateMidEqn());
        a->setNotateMidFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        a->setScaleFont(QFont(QStringLiteral("DejaVu Serif"), 11, QFont::Bold));
        a->setNotateEndFont(QFont(QStringLiteral("DejaVu Sans"), 14));
        a->setAutoMin(true);
        a->setAutoMax(a->autoMin());
        a->setMax(QStringLiteral("2pi"));
        a->setMin(QStringLiteral("-3/4"));
        a->setAutoMinor(false);
        a->setAutoMajor(a->autoMinor());
        a->setMajor(QStringLiteral("pi/2"));
        a->setMinor(QStringLiteral("pi/6"));
        a->setTickStyle(2);
        a->setAxisPipSize(7);
        a->setExpandScaleForArrows(false);
        a->setShowPositiveArrow(a->expandScaleForArrows());
        a->setShowNegativeArrow(a->showPositiveArrow());
        a->setArrowSize(12);
        a->setArrowRatio(2.5);
        a->setArrowType(3);
        a->setAllowBreakScale(false);
        a->setBreakType(2);
        a->setBreakWidth(6);
        a->setBreakHeight(8);
        a->setStandardGap(9);
        a->setScaleGap(4);
        a->setLog(true);
        a->setShowScale(false);
        a->setShowTicks(a->showScale());
        a->setShowAxis(a->showTicks());
        {
            auto value = a->axisPen();
            value.setColor(Qt::red);
            a->setAxisPen(value);
        }
        {
            auto value = a->axisPen();
            value.setPoints(2.0);
            a->setAxisPen(value);
        }
        {
            auto value = a->minorTickPen();
            value.setStyle(Qt::DashLine);
            a->setMinorTickPen(value);
        }
        {
            auto value = a->majorTickPen();
            value.setColor(Qt::blue);
            a->setMajorTickPen(value);
        }
        a->setShowZero(true);
        a->setBlankUnderScale(a->showZero());
        a->setRotateScale(false);
        a->setRotateNotations(a->rotateScale());
        a->setAxisType(3);
        a->setLabelTickLocation(false);
        a->setUse24HourTime(true);
        a->setShowAsTime(a->use24HourTime());
        a->setLargeGrid(a->showAsTime());
        a->setShowTickAtZero(a->largeGrid());
        a->setRestrictGraphToGrid(true);
        a->setReverseScale(a->restrictGraphToGrid());
        a->setDetectAngleCues(a->reverseScale());
        a->setShowSeconds(a->detectAngleCues());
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
