/*
 * Builds the option planes that the storage and stream tests start from: one with plain defaults,
 * and one whose axes, grid and own fields have been given other values. A plane needs its defaults
 * first, because changeEverything edits it in place and builds on the text it finds there. Several
 * setters take their value from the getter of a field set just before, so the order of the calls
 * is part of the data. The helpers sit in an unnamed namespace, so each source file that includes
 * the header gets its own copy and the linker meets no duplicates.
 */
#pragma once

// Option records used by the record and the storage tests.

#include "graph/plane/kwoptionplane5.h"

#include <QtGui/QFont>

namespace {

// A test can pass another kind to start from a plane that was not built like the one it compares
// with; streamRoundTrip does so with 3.
KwOptionPlane5 defaultPlane(int kind = 0)
{
    KwOptionPlane5 plane;
    plane.setDefaults(kind, QStringLiteral("Graph"));
    return plane;
}

// Every keyed field of the plane moved away from its default.
void changeEverything(KwOptionPlane5 &p)
{
    for (KwOptionAxis5 *a : {&p.xOpt(), &p.yOpt(), &p.sOpt()}) {
        // Appending makes the end title differ from the default without knowing it: "t" would
        // become "t1". A second call on the same plane would append again.
        a->setNotateEnd(a->notateEnd() + QStringLiteral("1"));
        a->setNotateEndAlt(QStringLiteral("alt"));
        a->setNotateMid(QStringLiteral("mid title"));
        a->setNotateMidEqn(true);
        a->setNotateEndEqn(a->notateMidEqn());
        a->setNotateMidFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        a->setScaleFont(QFont(QStringLiteral("DejaVu Serif"), 11, QFont::Bold));
        a->setNotateEndFont(QFont(QStringLiteral("DejaVu Sans"), 14));
        a->setAutoMin(true);
        // The getter hands on the value just stored, so both switches end up true; moving either
        // line changes the data.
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
        // The false set one line above runs on through both arrow switches.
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
            // auto makes a copy of the pen, so the new colour reaches the axis only through
            // setAxisPen.
            auto value = a->axisPen();
            value.setColor(Qt::red);
            a->setAxisPen(value);
        }
        {
            // The pen is fetched again so that the red set above stays in it while the width
            // changes.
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
    KwOptionPlaneGrid1 &g = p.grid();
    g.setShowGridxy(false);
    g.setShowGrid(g.showGridxy());
    g.setUsePolarGrid(true);
    // From here true is passed on from switch to switch, while the two set before stay false.
    g.setShowGridDots(g.usePolarGrid());
    g.setShowGridxz(g.showGridDots());
    g.setShowGridyz(g.showGridxz());
    g.setPolarRays(36);
    {
        auto value = g.xGridMajorPen();
        value.setColor(Qt::green);
        g.setXGridMajorPen(value);
    }
    {
        auto value = g.xGridMinorPen();
        value.setPoints(1.5);
        g.setXGridMinorPen(value);
    }
    {
        auto value = g.yGridMajorPen();
        value.setStyle(Qt::DotLine);
        g.setYGridMajorPen(value);
    }
    {
        auto value = g.yGridMinorPen();
        value.setColor(Qt::cyan);
        g.setYGridMinorPen(value);
    }
    {
        auto value = g.zGridMajorPen();
        value.setColor(Qt::magenta);
        g.setZGridMajorPen(value);
    }
    {
        auto value = g.zGridMinorPen();
        value.setPoints(3.0);
        g.setZGridMinorPen(value);
    }
    g.setMinorDot(4);
    g.setMajorDot(5);
    // The two dot colours share no component, so swapped channels or swapped colours show up in a
    // comparison.
    g.setMinorDotColor(QColor(1, 2, 3));
    g.setMajorDotColor(QColor(4, 5, 6));
    g.setMinorDotSize(7);
    g.setMajorDotSize(9);
    p.setShowOriginStyle(3);
    p.setShowOriginRadius(8);
    {
        auto value = p.showOriginPen();
        value.setColor(Qt::darkRed);
        p.setShowOriginPen(value);
    }
    p.setStandardGap(11);
    p.setAngleSystem(2);
    p.setScaleRestriction(2);
    // 1250.5 and 800.25 are exact as binary doubles, so storing and loading adds no rounding to
    // the comparison.
    p.setXScaleMeasurement(1250.5);
    p.setYScaleMeasurement(800.25);
    p.setRectBias(true);
    p.setKeyZoomRatio(1.5);
    p.setFillBackground(true);
    p.setBackgroundColor(QColor(10, 20, 30));
    p.setUseSupplementaryAxis(true);
    {
        auto value = p.triGraphGridPen();
        value.setColor(Qt::darkGreen);
        p.setTriGraphGridPen(value);
    }
    p.setTriGraphA(QStringLiteral("Sand"));
    p.setTriGraphB(QStringLiteral("Silt"));
    p.setTriGraphC(QStringLiteral("Clay"));
}

}
